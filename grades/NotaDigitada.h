#pragma once
#include <QString>
#include <QVariant>
#include <optional>

// What a user types into a mark or lessons cell, read before anything reaches the row: a
// mark with "," or "." before its decimals, more than two decimals rounded half up to
// hundredths; an empty cell clears the value. Letters and a mark outside 0 to 10 are refused
// with the message to show, and the cell keeps its old value.
namespace NotaDigitada {

// The largest mark, in hundredths.
inline constexpr qint64 MaiorNota = 1000;
inline const QString ForaDaEscala = QStringLiteral("Nota deve estar entre 0 e 10");

struct Leitura
{
    bool aceita = false;
    std::optional<qint64> centesimos;   // empty: the cell was cleared
    QString mensagem;                   // why it was refused
};
Leitura nota(const QString &texto);

struct LeituraInteiro
{
    bool aceita = false;
    std::optional<int> valor;   // empty: cleared
    QString mensagem;
};
// A count of lessons or absences: a whole number from 0 to 32767.
LeituraInteiro inteiro(const QString &texto);

// A stored mark as it shows in a grid ("##0.0"): empty for NULL.
QString mostra(const QVariant &valor);
QString mostra(std::optional<qint64> centesimos);
// A mark in an edit: every decimal the value holds ("7.25", "7.5", "8").
QString paraEdicao(std::optional<qint64> centesimos);
// Hundredths as the value a statement binds (NULL when empty).
QVariant valor(std::optional<qint64> centesimos);

} // namespace NotaDigitada
