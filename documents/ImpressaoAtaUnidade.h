#pragma once
#include "ListaImpressa.h"
#include "ProvaFinal.h"
#include "Relatorio.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>
#include <memory>

class LoteRelatorios;

// The minutes of results per period of a class in a year: one row per enrolled student with the
// five period marks of each subject of the class's curriculum, and its print.
namespace AtaUnidade {

// The students enrolled in the class in the year, whatever their status, by name: Aluno (code),
// Aluno1 (name), dispensa01..dispensa03 and, for the s-th subject of `disciplinas` (from 1),
// the cells Disc{s}_1..Disc{s}_5 (CelulasAtaUnidade::celulas). Every subject is filled, however
// many. A failed read gives no rows and *erro.
QList<QVariantMap> monta(const QSqlDatabase &db, const QString &turma, int ano,
                         const QList<ProvaFinal::Disciplina> &disciplinas, QString *erro);

// The field of a cell: subject s (from 1), period m (1 to 5).
QString campo(int disciplina, int periodo);

// The print, A4 landscape: one document per band of ten subjects (at least one), each with
// the same students. First page: the school header (Empresa, Cabecalho1, Cabecalho2 between the
// logos), "ATA DE RESULTADOS", "TURMA: " and the class [QRLabel1]. Every page: "NOME DO ALUNO",
// the band's subject names [D1..D10] over the periods "1º".."5º". Per student the name and the
// fifty cells (ids as the layout names them, by column and period: celula()), red below the pass
// mark `mediaCentesimos` less 0.05. After the last student the closing sentence [QRLabel26]
// and the secretary's and director's signatures; at the foot of every page "Página:" with the
// number, the date and the time.
std::unique_ptr<LoteRelatorios> ata(const QSqlDatabase &db, const QString &nomeTurma,
                                    const QList<ProvaFinal::Disciplina> &disciplinas, const QList<QVariantMap> &linhas,
                                    qint64 mediaCentesimos);

// The id of the cell of column c (1 to 10) and period m (1 to 5) of a band.
QString celula(int coluna, int periodo);

// A signature: the line at y, under it the name of the school record's column `quem`
// ("Secretario", "Diretor") and its two registration numbers, "Reg. Nº " and "Aut. Nº ",
// centred in [x, x + largura] (other captions for the numbers when given).
void assinatura(Relatorio::Banda &b, const ListaImpressa::Escola &escola, const QString &quem, double x, double y,
                double largura, const QString &registro = QStringLiteral("Reg. Nº "),
                const QString &autorizacao = QStringLiteral("Aut. Nº "));

// The closing sentence, signed by the school's secretary.
QString encerramento(const QString &secretario);

} // namespace AtaUnidade
