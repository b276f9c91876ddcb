#pragma once
#include "RegrasQuadro.h"
#include "Relatorio.h"

#include <QList>
#include <QString>
#include <array>
#include <memory>

// The three printed timetables, each on A4 landscape pages with the school header (Cabecalho1,
// Cabecalho2, the school's name and both logos, stretched to their frames). They print what the
// boards of the timetable window hold; nothing else is read.
//
// Item ids: the school header [Cabecalho1, Cabecalho2, Empresa, logo, logodireita]; the class
// print [ppLabel2] "TURMA : ..." and per cell code [Disciplina21 .. Disciplina65] and
// [Professor21 .. Professor65]; the teacher print [ppLabel69] "PROFESSOR: ..." and per shift
// letter and cell code [M21 .. N65]; the shift print [ppLabel175] its title, the class names
// [turma01 .. turma09] and the cells [D211 .. D659] (cell code and column); the title of the
// first two [lbTitulo], the headings [lbTempo1 ..], [lbDia2 ..].
namespace ImpressosHorario {

// A cell of the class board as it shows: the subject in bold, the teacher under it.
struct CelulaTurma
{
    QString disciplina, professor;
};
// The class timetable: `turma` is the class's name as the class selector shows it; the cells
// in cell order (21 .. 65). One page.
std::unique_ptr<Relatorio> QuadroTurma(const Relatorio::Escola &escola, const QString &turma,
                                       const std::array<CelulaTurma, 25> &celulas);

// The teacher timetable: the class of each cell of the teacher board, in its order (weekday,
// shift line, period; RegrasQuadro::indiceQuadroProfessor). One page.
std::unique_ptr<Relatorio> QuadroProfessor(const Relatorio::Escola &escola, const QString &professor,
                                           const std::array<QString, RegrasQuadro::CelulasProfessor> &celulas);

// A class of the shift board as its print takes it: its name and its 25 cell texts in cell order.
struct ColunaTurno
{
    QString turma;
    std::array<QString, 25> celulas;
};
// The shift timetable: nine classes a page, in the order given; a tenth class and those after
// it go on further pages of nine columns, each with the header and the title. Without classes,
// one page with nine empty columns.
std::unique_ptr<Relatorio> QuadroTurno(const Relatorio::Escola &escola, const QString &titulo,
                                       const QList<ColunaTurno> &turmas);

} // namespace ImpressosHorario
