#pragma once
#include "GanchoSituacaoAnual.h"
#include "SituacaoNoAno.h"
#include "TextosResultado.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

// The year result of a student: "APROVADO(A)", "REPROVADO(A)", a status of the year, or a
// council approval, from the student's grade rows of the year, exemptions, status history,
// special-needs flag and council decisions. Each caller runs its own list of steps (the
// presets below); AjustaSituacaoAluno re-applies the overriding steps with two more rules.
//
// Steps of SituacaoAnualAluno, each replacing the text an earlier one set:
//   1. no rows: no result (or, for the history, start from approval anyway);
//   2. start: "APROVADO(A)";
//   3. failed subject: the first row not exempt, with Reprova "S" and a result beginning "R";
//   4. missing final average: the first row with Reprova "S" and "-" as final average;
//   5. status of the year: "T", "S", "E" (and "D") give their texts;
//   6. special-needs student: "APROVADO(A)";
//   7. class council: "REPROVADO(A)" with any "REP", else "APROVADO(A) POR CONSELHO DE CLASSE".
// Steps of AjustaSituacaoAluno: A1. status as step 5, also "F"; A2. as step 6; A3. as step 7
// with "APROVADO(A) POR CONSELHO CLASSE".

// One subject of the year, as the caller filled it: LinhaSituacao (GanchoSituacaoAnual.h).

struct OpcoesSituacao
{
    bool semLinhasNaoDecide = true; // no rows: no result (step 1); otherwise start from approval
    bool mediaFaltando = true;      // a failing subject with "-" as final average fails (step 4)
    bool desligado = true;          // the status letter "D" counts, besides "T", "S" and "E"
    // Steps 3 and 4 as one scan of the rows in their order, the first row that meets a test
    // deciding: a result beginning with "R" or "r" fails the year whatever the row's Reprova; a
    // row with Reprova "S" and "-" as final average leaves the blank line (LinhaEmBranco), as
    // does a student without rows. Exempt rows never decide.
    bool varreduraEmOrdem = false;
    bool sobrepoe = true; // steps 5 to 7 here; without them the caller runs AjustaSituacaoAluno

    static OpcoesSituacao boletim() { return {}; }
    static OpcoesSituacao historico() { return {false, false, true}; }
    // the documents hub and its prints: steps 1, 2, 3, 5, 6 and 7 (see SituacaoDocumentos)
    static OpcoesSituacao certificado() { return {true, false, true}; }
    // step 5 knows only "T", "S" and "E"
    static OpcoesSituacao fichaIndividual() { return {true, true, false}; }
    // the declarations: the scan in order, then AjustaSituacaoAluno with its declaration options
    // (see SituacaoDeclaracao)
    static OpcoesSituacao declaracao() { return {false, false, true, true, false}; }
};

// The look-ups of the year result read at once for many students (the documents of a class):
// their status of the year, special-needs flags and council decisions of the year, one statement
// each per 500 students. erro: the first failed read's message (what it held is then missing).
struct LeiturasSituacao
{
    SituacoesAno situacoes;
    QHash<QString, QString> especial;     // student -> alespecial, for the students in the register
    QHash<QString, QStringList> conselho; // student -> the Situacao of each council decision
    QString erro;
};
LeiturasSituacao LeSituacoes(const QSqlDatabase &db, const QStringList &alunos, int ano);

// The year result of student 'aluno' (whose rows 'linhas' are); empty when the options say
// so and there are no rows. The look-ups of year 'ano' (status, flag, council) that fail
// leave the result as it was; with 'erro' given, *erro gets the first failure's message (a
// document that must not stand on a half-known result stops on it). With 'lidas' (read by
// LeSituacoes for the year, the student among them) the look-ups come from there.
std::optional<QString> SituacaoAnualAluno(const QSqlDatabase &db, const QString &aluno,
                                          const QList<LinhaSituacao> &linhas, const QStringList &dispensas, int ano,
                                          const OpcoesSituacao &opcoes = OpcoesSituacao::boletim(),
                                          QString *erro = nullptr, const LeiturasSituacao *lidas = nullptr);

struct OpcoesAjuste
{
    bool falecido = true; // status "F" gives "FALECIDO(A)"
    bool especial = true; // the special-needs flag approves
    // the text of a council approval
    QString aprovadoConselho = TextosResultado::AprovadoConselhoClasse;

    static OpcoesAjuste completo() { return {}; }
    // status "T", "S", "E" and "D", then the council, each once
    static OpcoesAjuste declaracao() { return {false, false}; }
    // the final-results minutes: "APR CONSELHO CLASSE"
    static OpcoesAjuste ataFinal() { return {true, true, TextosResultado::AprConselhoClasse}; }
};

// Status of the year (with "F"), special-needs flag and council ("APROVADO(A) POR CONSELHO
// CLASSE", or the options' text) applied to a result; failed look-ups as above. With 'lidas'
// (read by LeSituacoes for the year, the student among them) the look-ups come from there.
QString AjustaSituacaoAluno(const QSqlDatabase &db, const QString &aluno, int ano, const QString &resultado,
                            const OpcoesAjuste &opcoes = OpcoesAjuste::completo(), QString *erro = nullptr,
                            const LeiturasSituacao *lidas = nullptr);

// The result of the documents hub (certificates and the class lists): the two routines one
// after the other, always both: SituacaoAnualAluno with the certificate's steps, then
// AjustaSituacaoAluno, which also runs for a student without rows, whose result starts empty
// (so a student of a class never takes the previous student's result). A failed look-up gives
// an empty result and its message in *erro (when given): no document stands on a half-known
// result. 'lidas' as for SituacaoAnualAluno.
QString SituacaoDocumentos(const QSqlDatabase &db, const QString &aluno, const QList<LinhaSituacao> &linhas,
                           const QStringList &dispensas, int ano, QString *erro = nullptr,
                           const LeiturasSituacao *lidas = nullptr);

// The result text of a status letter of the year ("T", "E", "S", and "D" and "F" when asked);
// empty for the letters that leave the result.
QString textoStatus(const QString &letra, bool desligado = true, bool falecido = true);

// The result of a declaration: SituacaoAnualAluno with the declaration's scan (a student
// without rows gets the blank line), then AjustaSituacaoAluno with the declaration's options:
// status of the year without "F", no special-needs step, the council last ("APROVADO(A) POR
// CONSELHO CLASSE"). The look-ups that fail leave the result as it was (*erro as above).
QString SituacaoDeclaracao(const QSqlDatabase &db, const QString &aluno, const QList<LinhaSituacao> &linhas,
                           const QStringList &dispensas, int ano, QString *erro = nullptr);
