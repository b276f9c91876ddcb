// The teacher timetable: the teacher board as it shows, one landscape page.

#include "CelulasQuadro.h"
#include "ImpressosHorario.h"
#include "LayoutHorario.h"

namespace ImpressosHorario {

std::unique_ptr<Relatorio> QuadroProfessor(const Relatorio::Escola &escola, const QString &professor,
                                           const std::array<QString, RegrasQuadro::CelulasProfessor> &celulas)
{
    using namespace CelulasQuadro;
    using RegrasQuadro::TurnosProfessor;
    // The five days share the height between Topo and Base: 80.7 / 5 = 16.14 each, split again
    // among the shifts. The 5 is fixed, so the range from PrimeiroDia to UltimoDia must cover five
    // days for the last block to end at Base.
    constexpr double ColunaDia = 22, ColunaTurno = 16, ColunaTempo = 44, Topo = 40.0, Base = 120.7;
    constexpr double LarguraGrade = ColunaDia + ColunaTurno + Tempos * ColunaTempo;
    constexpr double X0 = (LayoutHorario::Largura - LarguraGrade) / 2;
    constexpr double Bloco = (Base - Topo) / 5, Linha = Bloco / TurnosProfessor;
    constexpr double Celula = 38.1;

    auto r = LayoutHorario::nova(QStringLiteral("Horário do professor"));
    Relatorio::Banda &b = LayoutHorario::pagina(*r, 131.2, escola, QStringLiteral("ppLabel69"),
                                                QStringLiteral("PROFESSOR: ") + professor, X0, LarguraGrade);
    const double xTempos = X0 + ColunaDia + ColunaTurno;
    // xs and ys gather the grid's line positions for the final call to grade. The first y, 33.3,
    // is the top of the heading row, 6.7 above the first day.
    QList<double> xs{X0, X0 + ColunaDia, xTempos}, ys{33.3};
    LayoutHorario::tempos(b, xTempos, ColunaTempo, xs);
    // Indexed by the same s as turnosDoProfessor, so both lists must keep the same order and this
    // one needs an entry for each shift.
    const char *const turnos[] = {"Manhã", "Tarde", "Noite"};
    for (int d = PrimeiroDia; d <= UltimoDia; ++d) {
        const double y = Topo + (d - PrimeiroDia) * Bloco;
        ys << y;
        b.texto(QStringLiteral("lbDia%1").arg(d), LayoutHorario::nomeDia(d), {X0, y, ColunaDia, Bloco})
            .fonte(9, true)
            .alinha(Qt::AlignCenter);
        for (int s = 0; s < TurnosProfessor; ++s) {
            const QString letra = RegrasQuadro::turnosDoProfessor().at(s);
            const double yl = y + s * Linha;
            b.texto(QStringLiteral("lbTurno%1%2").arg(letra).arg(d), QString::fromUtf8(turnos[s]),
                    {X0 + ColunaDia + 1, yl, ColunaTurno - 1, Linha})
                .fonte(10);
            // The first shift needs no line, as the day's own line runs there. The others start
            // right of the day column, so the day's cell stays undivided.
            if (s > 0)
                b.linha(QStringLiteral("lnTurno%1%2").arg(letra).arg(d),
                        {X0 + ColunaDia, yl, LarguraGrade - ColunaDia, 0});
            for (int t = 1; t <= Tempos; ++t) {
                const QString c = codigo(d, t);
                // Centres the text box in its column: (44 - 38.1) / 2 leaves 2.95 on each side.
                const double x = xTempos + (t - 1) * ColunaTempo + (ColunaTempo - Celula) / 2;
                // Shift letter and cell code together pick the text, and the same pair makes the
                // item's name unique on the page.
                b.texto(letra + c, celulas[size_t(RegrasQuadro::indiceQuadroProfessor(letra, c))],
                        {x, yl, Celula, Linha})
                    .fonte(10, true)
                    .alinha(Qt::AlignCenter);
            }
        }
    }
    // The loop adds only the top of each day, so the bottom line is added here.
    ys << Base;
    LayoutHorario::grade(b, QStringLiteral("ln"), xs, ys);
    return r;
}

} // namespace ImpressosHorario
