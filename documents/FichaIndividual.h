#pragma once
#include "ListaImpressa.h"
#include "Progresso.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

class LoteRelatorios;
class Relatorio;

// The individual record sheets of the working year ("Ficha Individual"): one sheet per student
// with grade rows of curriculum subjects, with the student's identity and photo, the grid of
// subjects by five periods (marks and absences, the final exam, final average and absences of
// the year), the closing sentence with the student's year result, the place and date and the
// two signatures.
//
//   OpcoesFicha o;
//   o.ano = Contexto().AnoBase;
//   o.turma = turmaEscolhida;                 // or o.aluno = codigo, o.todaTurma = false
//   o.descricaoTurma = Edit3->text();
//   o.data = DateEdit1->Data();
//   o.vice = RadioGroup3->checkedId() == 1;
//   FichasIndividuais f = FichaIndividual(db(), o, execucao.progresso());
//   if (!f.mensagem.isEmpty()) { Mensagens::avisa(f.mensagem, this); return; }
//   Relatorio::mostraPrevia(LoteRelatorios::previa(std::move(f.fichas), this));

// The values of the documents hub's controls that the sheets use.
struct OpcoesFicha
{
    int ano = 0;                       // the working year: grade rows, council, status, settings
    bool todaTurma = true;             // "Todos os Alunos da Turma": every student of `turma`
    QString turma;                     // the chosen class's code (whole class)
    QString descricaoTurma;            // the chosen class's description, as its box shows it
    QString aluno;                     // the chosen student's code (one student)
    QDate data;                        // "Data para exibição": the date under the sheet
    bool vice = false;                 // "Assinado pelo": the vice-director signs, else the director
    bool assinaturaDigital = false;    // "Assinatura digital": the stored signature pictures
    bool continuum = true;             // "Continuun Curricular "
    QString anos;                      // the "Ano" box's text ("5º/6º anos"...), may be empty
};

// The level phrase of the closing sentence: "Continuun Curricular 2020/2021 " + anos +
// " do Ensino Fundamental", or anos + " do Ensino Fundamental" without the continuum.
QString NivelEnsino(const OpcoesFicha &o);

struct FichasIndividuais
{
    // One document per sheet, the class's students in name order; null when the run stopped.
    std::unique_ptr<LoteRelatorios> fichas;
    // Why nothing is printed, to be shown as it stands: "Selecione uma Turma", "Selecione um
    // Aluno", "Turma sem aluno matriculado.", "Aluno não encontrado.", or the database's message
    // when a read failed (no sheet is issued on a half-known year result). Empty when printed.
    QString mensagem;
    // The names of the students read who get no sheet (no grade row of a curriculum subject in
    // the year).
    QStringList semFicha;
};

// The sheets of the whole class (its students enrolled in the year, by name) or of the one
// student. A student with more than 16 subjects goes on over further grids of 16 on the
// following pages, none left out. Progress: one step per student.
FichasIndividuais FichaIndividual(const QSqlDatabase &db, const OpcoesFicha &opcoes, const Progresso &progresso = {});

// The layout of one student's sheet (A4 portrait), for the sheets above and for a print made
// from rows read otherwise.
struct EscolaFicha
{
    ListaImpressa::Escola escola;      // the school record: header, address, signers
    int media = 500;                   // the year's pass mark, hundredths: marks below it in red
    QByteArray assinaturaEsquerda;     // the secretary's signature picture (none: nothing printed)
    QByteArray assinaturaDireita;      // the signer's signature picture
    QString pastaFotos;                // the school's photo folder: a photo's file is read only inside it
};
// The school's part of the sheets with these options: its record, the year's pass mark, the
// signature pictures when the digital signature is ticked (the vice-director's when the
// vice-director signs). *erro: the database's message when the school record cannot be read.
EscolaFicha EscolaDaFicha(const QSqlDatabase &db, const OpcoesFicha &opcoes, QString *erro = nullptr);

struct FolhaFicha
{
    // The student's register columns: Codigo, Aluno, Endereco, Bairro, Cidade, foto (picture data
    // or its file's path), Naturalidade, Pai, Mae, DataNasc.
    QVariantMap aluno;
    QString turma1;   // the class name of the student's first curriculum grade row
    // The grades in print order, one per subject: Diciplina1, Nota1..Nota5, F1..F5, ProvaFinal,
    // MediaFinal, Faltas as texts (a null field prints nothing).
    QList<QVariantMap> notas;
    QString situacao;   // the year result of the closing sentence
};
// The sheet: the page header, the student, a grid per 16 subjects (each further grid on a page
// of its own), the closing sentence, place and date, signatures.
std::unique_ptr<Relatorio> TF_Certificado2(const OpcoesFicha &opcoes, const EscolaFicha &escola, const FolhaFicha &folha);
