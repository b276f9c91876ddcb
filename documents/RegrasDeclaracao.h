#pragma once
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <utility>

// The declarations of one student: enrolment, pass or fail, dropping out, transfer and two
// kinds of suspension notice. Each kind is a fixed text template whose placeholders ("#ANO#")
// are filled from the student's record and enrolment of a year, the student's year result, the
// school record and the window's inputs; the page is the report Declara (DeclaracaoImpressa.h). A
// seventh kind fills
// the word-processor template "modelo.odt" delivered beside the program. No widgets here.

// The kinds, in the order of the window's choice.
enum TipoDeclaracao {
    DeclaracaoEscolaridade = 0,
    DeclaracaoAprovacao = 1,
    DeclaracaoDesistencia = 2,
    DeclaracaoTransferencia = 3,
    DeclaracaoSuspensao = 4,
    DeclaracaoSuspensaoZdq = 5,
    DeclaracaoWordTeste = 6,
};

// One grade row of the student in the year (the memory table tblnotasaluno), in the order the
// grade book holds them.
struct NotaDeclaracao
{
    QString disciplina; // subject code
    QString reprova;    // "S" when the subject can fail the year, "N" when not, empty when not registered
    QString mediaFinal; // the final exam, else the final average, with one decimal; "-" without
                        // either; empty for an exempt subject
    QString resultado;  // the row's result; "DISPENSADO(A)" for an exempt subject
};

// The student as loaded for the declarations.
struct AlunoDeclaracao
{
    // Codigo, Aluno, DataNasc, Endereco, Bairro, Cidade, Cep, Telefone, Pai, Mae, Estado,
    // MatriculaEscola, Naturalidade, Responsavel (taluno) and Aluno1, Turma, Turma1,
    // DataMatricula, Ano, Matricula of the enrolment (tmatricula1); nulls kept
    QVariantMap cadastro;
    QString nomeTurma;     // the class name of the enrolment (Turma1)
    QStringList dispensas; // Dispensa01..03 of the student
    QList<NotaDeclaracao> notas;
    QString resultado; // the year result (SituacaoDeclaracao)
};

// The student's enrolment of year `ano` with his grade rows and year result. Empty when the
// student has no enrolment in that year (with two, the last one made), or when a read failed:
// *erro then gets the database's message.
std::optional<AlunoDeclaracao> CarregaAlunoDeclaracao(const QSqlDatabase &db, const QString &aluno, int ano,
                                                      QString *erro);

// The student's grade rows of year `ano` in the grade book's order, with their final mark and
// result calculated with that year's settings; exempt subjects marked. *erro as above.
QList<NotaDeclaracao> CarregaNotasDeclaracao(const QSqlDatabase &db, const QString &aluno, int ano,
                                             const QStringList &dispensas, QString *erro);

// What the window gives besides the student.
struct EntradasDeclaracao
{
    int tipo = DeclaracaoEscolaridade;
    bool continuum = false; // "Continuum curricular": "Sim"
    int ano = 0;            // "Ano referência"
    QString serieAtual;     // "Série atual" (#SERIES#)
    QString serieACursar;   // "Série a cursar" (#SERIEA#)
    QString tipoEnsino;     // beside it (#TIPOENSINO#)
    QString prazoTexto;     // "Prazo entrega histórico" as typed
    int prazo = 60;         // the same as a number
    QString dias;           // "Dias ->" as typed
    QDate inicio, termino, retorno;
    QString diretorDisciplina; // the school record's discipline director
    QString citacao;           // the regulation cited by the continuum enrolment (CitacaoContinuum)
};

// The end date of a suspension of `dias` school days from `inicio`: the dias-th weekday after
// it; with 0 days or less, inicio + dias moved to the next Monday when it is a Saturday or a
// Sunday. Null for a null start.
QDate SomaDiasUteis(int dias, const QDate &inicio);

// "Dias ->" as a number: 1 when it is not an integer.
int DiasSuspensao(const QString &texto);

// A number in words, lower case, without the blank at the end: 1 gives "um", 60 "sessenta".
QString NumeroPorExtenso(int numero);

// Replaces the placeholder by the value in every line, each line read once from left to right:
// a value holding the placeholder is not replaced again.
void SubstituiEtiqueta(const QString &etiqueta, const QString &valor, QStringList &memo);

// The template of a kind, line by line (blanks count); empty for the word-processor kind.
QStringList ModeloDeclaracao(int tipo, bool continuum, const QString &citacao);

// The twenty placeholders with their values, in the order they are replaced.
QList<std::pair<QString, QString>> EtiquetasDeclaracao(const AlunoDeclaracao &aluno, const EntradasDeclaracao &e);

// The chosen template filled (the working memo).
QStringList MontaDeclaracao(const AlunoDeclaracao &aluno, const EntradasDeclaracao &e);

// The citation that ends the continuum enrolment declaration: [Declaracao] CitacaoContinuum of
// padroes.ini beside the program, or a neutral text when it holds none.
QString CitacaoContinuum();

// The word-processor kind: the template `modelo` filled with the student's name (and the
// template's fixed texts) into the student's name made safe + ".odt" in the documents folder.
// The path written, or empty with the reason in *erro.
QString DeclaracaoWord(const QString &modelo, const QString &nomeAluno, QString *erro);
