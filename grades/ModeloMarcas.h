#pragma once
#include "ModeloLinhas.h"

#include <optional>

// A grid of students with a few marks each (grade components, remote-teaching marks): the
// code and name, the mark columns and the sum of some of them. A row's key is the student's
// code, value 0 the name and value 1 + k the mark k in hundredths (null: no mark). Typed marks
// are checked in the cell (a refused one keeps the old value, the message goes out by
// 'recusado'); an empty cell is an empty mark, 0 is 0.
//
//   using M = ModeloMarcas;
//   auto *m = new ModeloMarcas({M::colunaCodigo("Código"), M::colunaNome("Aluno"),
//                               M::colunaNota("T", 0, verde), M::colunaNota("P", 1, verde),
//                               M::colunaSoma("RT", {0, 1})}, this);
//   m->carrega({M::linha("000001", "ANA", {600, std::nullopt})});
class ModeloMarcas : public ModeloLinhas
{
    Q_OBJECT
public:
    using ModeloLinhas::ModeloLinhas;

    static Coluna colunaCodigo(const QString &titulo);
    static Coluna colunaNome(const QString &titulo);
    static Coluna colunaNota(const QString &titulo, int indice, const QColor &fundo = {});
    // The sum of the marks 'somados' that hold one (0 when none), in bold when asked, its text
    // coloured by 'cor' (invalid: the grid's own).
    static Coluna colunaSoma(const QString &titulo, const QList<int> &somados, const QColor &fundo = {},
                             std::function<QColor(qint64 soma)> cor = {}, bool negrito = false);

    static Linha linha(const QString &codigo, const QString &nome, const QList<std::optional<qint64>> &notas);
    QString codigo(int linha) const { return chave(linha).toString(); }
    QString nome(int linha) const { return valor(linha, 0).toString(); }
    std::optional<qint64> nota(int linha, int indice) const;
};

// The mark columns of the grade grids: a mark typed with "," or "." before its decimals, kept
// in hundredths (null: empty), shown "##0.0"; a count of lessons or absences, a whole number.
namespace ColunasNota {

ModeloLinhas::Coluna nota(const QString &titulo, int campo, const QColor &fundo = {});
ModeloLinhas::Coluna inteiro(const QString &titulo, int campo, const QColor &fundo = {});
// Hundredths of a mark value (null: none), and back.
std::optional<qint64> centesimos(const QVariant &valor);
QVariant valor(std::optional<qint64> centesimos);

} // namespace ColunasNota
