#pragma once
#include "TabelaAtaFinal.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>
#include <memory>

class LoteRelatorios;
class Relatorio;

// The two prints of the final-results minutes of a class.
namespace AtaFinal {

inline constexpr int ColunasPorBanda = 12;

// The analytic minutes, A4 landscape: one document per band of twelve subject columns (at least
// one), each with every student. First page: the school header [Empresa, Cabecalho1, Cabecalho2,
// logo, logodireita], "ATA DOS RESULTADOS FINAIS" [lbTitulo], the opening sentence `abertura`
// [Titulo1] and "Pág.:" [lbPagina] with the page number [lbNumPagina]. Every page: "NOME DO
// ALUNO", the band's twelve headings [D1..D12] (empty past the curriculum), "RESULTADO". Per
// student the name [Aluno1], the twelve cells [idCelula(1..12)] and the result [QRDBText12]: a
// cell red when it holds a mark below the table's pass mark, the result red when it begins
// "REPRO". After the last student the closing sentence [QRLabel26] and the secretary's and
// director's signatures.
std::unique_ptr<LoteRelatorios> analitica(const QSqlDatabase &db, const TabelaAtaFinal &tabela,
                                          const QString &abertura);
// The id of the cell of column c (1 to 12) of a band.
QString idCelula(int coluna);

// The four paragraphs of the synthetic minutes with the civil year filled in, separated and
// followed by an empty line.
QString paragrafosSintetica(int ano);

// The synthetic minutes, A4 portrait: the secretariat's header, "ATA DE RESULTADOS FINAIS DO ANO
// LETIVO DE " + the year [ppLabel4], the school [Empresa], the class [ppLabel11] and its shift
// [ppLabel13], the paragraphs [ppMemo1]; "CÓDIGO" and "ALUNO" over the students `alunos`
// (Codigo, Aluno) [codigo, aluno]; the closing memo [ppMemo2] (empty) and the signatures.
std::unique_ptr<Relatorio> sintetica(const QSqlDatabase &db, int ano, const QString &turma, const QString &turno,
                                     const QList<QVariantMap> &alunos);

} // namespace AtaFinal
