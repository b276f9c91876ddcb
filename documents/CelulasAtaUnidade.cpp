/*
 * Turns a student's marks in a subject into printable cells and decides which print in red; the
 * colour is judged from the printed text, so both functions depend on the same markers and number
 * format.
 */
#include "CelulasAtaUnidade.h"

#include "Numeros.h"
#include "TextosDocumentos.h"

namespace CelulasAtaUnidade {

std::array<QString, Periodos> celulas(const LinhaNota *linha, const QStringList &dispensas)
{
    std::array<QString, Periodos> r;
    r.fill(TextosDocumentos::NaoCursada);
    if (!linha)
        return r;
    // An empty exemption is ignored, or it would match a row without a subject code.
    for (const QString &d : dispensas)
        if (!d.isEmpty() && d == linha->disciplina) {
            r.fill(TextosDocumentos::Dispensada);
            return r;
        }
    for (int m = 0; m < Periodos; ++m)
        if (const std::optional<qint64> c = Numeros::centesimos(linha->notas[size_t(m)]))
            r[size_t(m)] = Numeros::textoCentesimos(*c, 1);
    return r;
}

bool vermelha(const QString &celula, qint64 mediaCentesimos)
{
    const QString t = celula.trimmed();
    if (t.isEmpty() || t == TextosDocumentos::NaoCursada || t == TextosDocumentos::Dispensada)
        return false;
    const std::optional<qint64> c = Numeros::centesimos(QVariant(QString(t).remove(Numeros::SeparadorMilhares)));
    // A pass mark of 500 sets the limit at 495: "4.9" reads as 490 and is red.
    return c && *c < mediaCentesimos - 5;
}

} // namespace CelulasAtaUnidade
