#pragma once
#include "CalculoNotas.h"
#include "DadosImpressao.h"
#include "SituacaoAnual.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>

class Relatorio;

// The report card of a student: its rows (the memory table TblNotasAluno), the year result,
// the approval texts of the "CORR" classes, the signatures and the layout TF_RNota1.

// The rows of a student's report card, one per subject of the class curriculum, by subject
// code. Fields: Codigo, Ano, Bimestre, Aluno, Aluno1, Turma, Turma1, Serie, Grau, Diciplina,
// Diciplina1, Sequencia, Reprova, Nota1..Nota5 and NotaN1..NotaN5, F1..F5, CH1..CH5,
// MediaParcial(N), ProvaFinal(N), MediaFinal(N), HorasAnual, Faltas, Resultado.
struct BoletimAluno
{
    QList<QVariantMap> linhas;
    QStringList dispensas;   // the student's exempt subjects
    bool temNotas = false;   // the student has grade rows in the year
};

// Fills the rows from what the print read: the student's grade rows with their calculated
// fields (document variant, the year's settings `ano`), only subjects of the row's class
// curriculum, blanked as the card prints them ("-", "DISP", "DISPENSADO(A)"), the council
// mark in place of the final exam and final average. A period mark of 0 (or below) prints "-"
// on the card; with 'marcaZero' (the documents hub's grade list) every mark that is not null
// is written, 0 as "0.0".
BoletimAluno MontaBoletimAluno(const DadosImpressao::NotasAlunos &dados, const QString &aluno,
                               const ParametrosNotas &ano, bool marcaZero = false);

// The rows as the year result reads them.
QList<LinhaSituacao> LinhasSituacao(const QList<QVariantMap> &linhas);

// The year result of the card (every step, for the working year); empty when there are no rows.
std::optional<QString> SituacaoBoletim(const QSqlDatabase &db, const BoletimAluno &b, int ano);

// "CORR" classes: an approved student's card asks which grade the approval is for.
bool PedeAprovacao(const QString &resultado, const QString &turma1);
// The choices of "Opções de aprovação" and the result for the choice (-1: none, the result stays).
const QStringList &OpcoesAprovacao();
QString ResultadoAprovacao(const QString &resultado, int opcao);

// The two signature pictures of the card: the secretary's on the left, the signer's on the
// right (the director's, or the vice-director's when the vice-director signs; none when the
// school record has none), white drawn transparent; none without the digital signature.
struct AssinaturasBoletim
{
    QByteArray esquerda, direita;
};
AssinaturasBoletim AssinaturasDoBoletim(const QVariantMap &escola, bool digital, bool vice);
// A picture with its white pixels transparent, as PNG; empty for data that is no picture.
QByteArray BrancoTransparente(const QByteArray &dados);

struct OpcoesBoletim
{
    int ano = 0;
    int media = 500;            // pass mark, hundredths
    int notaProvaFinal = 500;   // final-exam pass mark, hundredths
    QString situacao;           // the year result
    bool final = true;          // "Assinale se boletim final": the result, else "Parcial"
    bool vice = false;          // signed by the vice-director
    AssinaturasBoletim assinaturas;
};

// The layout TF_RNota1 of the rows of one student (A4 portrait, "Boletim Escolar").
std::unique_ptr<Relatorio> TF_RNota1(const QList<QVariantMap> &linhas, const QVariantMap &escola,
                                     const OpcoesBoletim &opcoes);
