#pragma once
#include "Relatorio.h"

#include <memory>

class Dataset;
class QSqlDatabase;

// The student's sheets printed from the student register, and the same layouts printed blank
// to be filled in by hand: the health sheet, the enrolment sheet's front and back, and the
// declaration of a student in the 2020/2021 continuum. Each is one A4 page drawn in the title
// band. Items are named after what they print: a student's value by its column ("Aluno",
// "cartaosus", "Turma"), a caption "lb" + its column (or a name of its own), a tick box by its
// column and the value that ticks it ("CorRaca=P"): "cx:CorRaca=P" is the box, "lb:CorRaca=P"
// its caption, and "CorRaca=P" the "X" drawn in it, only when the student's value is that one.
struct DadosFicha
{
    QVariantMap aluno;               // the student's columns as printed; empty on a blank form
    Relatorio::Escola escola;        // logos and header lines
    QByteArray timbre;               // the school's letterhead picture
    QString diretor;
    QString linhaData;               // the line with the town and the date
    bool comTimbre = true;           // the letterhead is drawn (front and declaration)
    QString titulo;                  // title of the front and of the back
};

// The student on the current record of `aluno` (the register cursor, with its calculated
// Turma and MassaMuscular) and the school of `db`; the date line reads the school's town and
// state and today's date in words.
DadosFicha DadosFichaAluno(Dataset &aluno, const QSqlDatabase &db);
// A blank form of the school of `db`: no student, and the date line of the default town and
// state of new students, to be dated by hand.
DadosFicha DadosFichaEmBranco(const QSqlDatabase &db, const QString &cidade, const QString &estado);

// The school's date line: "<Cidade>/<Estado>,<date in words>".
QString LinhaDataEscola(const QString &cidade, const QString &estado, const QDate &data);
// The date line of a blank form: "<cidade> (<estado>), ____/____/____".
QString LinhaDataEmBranco(const QString &cidade, const QString &estado);

// "FICHA DE ACOMPANHAMENTO DE SAÚDE DO ALUNO".
std::unique_ptr<Relatorio> FichaSaude(const DadosFicha &d);
// The enrolment sheet's front: items 1 to 38 under the title given.
std::unique_ptr<Relatorio> FichaMatriculaFrente(const DadosFicha &d);
// The enrolment sheet's back: items 35 to 51, the term of responsibility and the school rules.
std::unique_ptr<Relatorio> FichaMatriculaVerso(const DadosFicha &d);
// "DECLARAÇÃO DE ALUNO EM CONTINUUM - 2020/2021" (its title is always this one).
std::unique_ptr<Relatorio> DeclaracaoContinuum(const DadosFicha &d);
