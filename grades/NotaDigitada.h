#pragma once
#include <QString>
#include <QVariant>
#include <optional>

// What a user types into a mark or lessons cell, read before anything reaches the row: a
// mark with "," or "." before its decimals, more than two decimals rounded half up to
// hundredths; an empty cell clears the value. Letters, a negative value or one the column
// cannot hold are refused with the message to show, and the cell keeps its old value.
namespace NotaDigitada {

// The largest mark a decimal(6,2) column holds, in hundredths.
inline constexpr qint64 MaiorNota = 999999;

struct Leitura
{
    bool aceita = false;
    std::optional<qint64> centesimos;   // empty: the cell was cleared
    QString mensagem;                   // why it was refused
};
Leitura nota(const QString &texto, qint64 maior = MaiorNota);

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
