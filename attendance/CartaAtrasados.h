#pragma once
#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>

class Relatorio;

// The letter to a late student's guardian (A4 portrait, printed even without late arrivals):
// the school's name [Empresa], the school's rules for late arrivals [lbTexto], "Nome do Aluno..:"
// [lbAluno] with the name [Aluno], "Turma...................:" [lbTurma] with the class [Turma1];
// "Faltas na 1ª Aula" [lbFaltas], "Mês..:" [lbMes] with the month [Mes], "Data das Faltas"
// [lbDatas] and "Ano" [lbAno] between two rules; a line per late arrival, its day [Data] and
// year [Ano]; "Quantidade de Faltas:" [lbQuantidade] with their number [Quantidade], the
// signature lines "Assinatura do Aluno" [lbAssinaAluno] and "Assinatura do Responsável"
// [lbAssinaResponsavel], "O aluno só entrará na escola após apresentar esta correspondência
// assinada" [lbAviso]; "Página:" [lbPagina] with the number [Pagina] at the foot of every page.
// `atrasos`: the rows of the late arrivals (Data, Ano).
std::unique_ptr<Relatorio> CartaAtrasados(const QString &escola, const QString &aluno, const QString &turma,
                                          const QString &mes, const QList<QVariantMap> &atrasos);

// The school's rules as the letter prints them, one line each.
const QStringList &TextoCartaAtrasados();
