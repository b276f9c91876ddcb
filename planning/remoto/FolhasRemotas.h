#pragma once
#include "RegrasRemotas.h"
#include "Relatorio.h"

#include <QDate>
#include <QList>
#include <QString>
#include <memory>

// The paper forms of remote teaching, one class each, and what the remote-teaching sheets
// share of their layouts.
namespace FolhasRemotas {

// The school header of a sheet that prints the logos and the three header lines, not the
// school's name.
Relatorio::Escola cabecalhoSemEscola(const Relatorio::Escola &escola);

// A student of a form: the name as printed, and the address of the hand-out and return sheet.
struct Aluno
{
    QString codigo, nome, endereco, bairro;
};
// The name on the hand-out and return sheet of a student whose status in the year is
// "transferred".
QString nomeTransferido(const QString &nome);

// "ENTREGA DOS LIVROS DIDÁTICOS", A4 portrait: the declaration, and per student a blank date
// and the room for the signature.
std::unique_ptr<Relatorio> EntregaLivro(const Relatorio::Escola &escola, const QString &turma,
                                        const QList<Aluno> &alunos);
// "FICHA DEVOLUTIVA DE ATIVIDADES" of a week, A4 portrait.
std::unique_ptr<Relatorio> Devolutiva(const Relatorio::Escola &escola, const QString &turma, const QString &semana,
                                      const QList<Aluno> &alunos);
// "ENTREGA/DEVOLUÇÃO DE ATIVIDADES PARA PAIS, RESPONSÁVEL E ALUNO", A4 landscape: per student
// the name and address, a block for the return week and one for the hand-out week.
std::unique_ptr<Relatorio> EntregaDevolucao(const Relatorio::Escola &escola, const QString &turma,
                                            const QString &semanaDevolucao, const QString &semanaEntrega,
                                            const QList<Aluno> &alunos);

// A student's row of the questionnaire on internet use.
struct LinhaQuestionario
{
    QString aluno, telefone;
    RegrasRemotas::MarcasQuestionario marcas;
};
// "QUESTIONÁRIO SOBRE USO E ACESSO A INTERNET", A4 landscape; a ticked box prints "X".
std::unique_ptr<Relatorio> Questionario(const Relatorio::Escola &escola, const QString &turma,
                                        const QList<LinhaQuestionario> &linhas);

// The student and week columns of a weekly sheet's page header at height y: "ALUNO" (largNome
// wide), "SEMANAS" over one frame per week (semanas of largSemana), and in each chosen week's
// frame its Monday and Saturday (segundas: the chosen weeks' Mondays, at most semanas), aligned
// as asked and kept recuo from the frame's right edge.
void ColunasSemanas(Relatorio::Banda &cab, double y, double largNome, double largSemana, int semanas,
                    const QList<QDate> &segundas, Qt::Alignment alinhaDatas, double recuo = 0);

} // namespace FolhasRemotas
