// The class timetable: the class board as it shows, one landscape page.

#include "CelulasQuadro.h"
#include "ImpressosHorario.h"
#include "LayoutHorario.h"

namespace ImpressosHorario {

std::unique_ptr<Relatorio> QuadroTurma(const Relatorio::Escola &escola, const QString &turma,
                                       const std::array<CelulaTurma, 25> &celulas)
{
    using namespace CelulasQuadro;
    // Each day gets (102.4 - 40) / 5 = 12.48 of height, enough for the subject line and the
    // teacher line below it. X0 centres the grid on the page width.
    constexpr double ColunaDia = 24.3, ColunaTempo = 51, Topo = 40.0, Base = 102.4;
    constexpr double LarguraGrade = ColunaDia + Tempos * ColunaTempo;
    constexpr double X0 = (LayoutHorario::Largura - LarguraGrade) / 2;
    constexpr double Linha = (Base - Topo) / 5;

    auto r = LayoutHorario::nova(QStringLiteral("Horário da turma"));
    Relatorio::Banda &b = LayoutHorario::pagina(*r, 105.8, escola, QStringLiteral("ppLabel2"),
                                                QStringLiteral("TURMA : ") + turma, X0, LarguraGrade);
    QList<double> xs{X0, X0 + ColunaDia}, ys{33.3};
    LayoutHorario::tempos(b, X0 + ColunaDia, ColunaTempo, xs);
    for (int d = PrimeiroDia; d <= UltimoDia; ++d) {
        const double y = Topo + (d - PrimeiroDia) * Linha;
        ys << y;
        b.texto(QStringLiteral("lbDia%1").arg(d), LayoutHorario::nomeDia(d), {X0, y, ColunaDia, Linha})
            .fonte(9, true)
            .alinha(Qt::AlignCenter);
        for (int t = 1; t <= Tempos; ++t) {
            const QString c = codigo(d, t);
            // The cell's place in the array comes from its code through indice, not from counting
            // in the loops, so it must stay within the 25 entries.
            const CelulaTurma &celula = celulas[size_t(indice(c))];
            // With a text width of 49.2 in a column of 51, the offset of 0.9 leaves the same
            // margin on the right.
            const double x = X0 + ColunaDia + (t - 1) * ColunaTempo + 0.9;
            b.texto(QStringLiteral("Disciplina") + c, celula.disciplina, {x, y + 1, 49.2, 5.5}).fonte(10, true);
            // The subject ends at y + 6.5 and the teacher runs from y + 6.8 to y + 11.3, so the
            // two do not overlap and both stay inside the 12.48 of the row.
            b.texto(QStringLiteral("Professor") + c, celula.professor, {x, y + 6.8, 49.2, 4.5}).fonte(7);
        }
    }
    // Closes the last day; the tops gathered in ys run from 40.0 to 89.92.
    ys << Base;
    LayoutHorario::grade(b, QStringLiteral("ln"), xs, ys);
    return r;
}

} // namespace ImpressosHorario
