/*
 * Compares names and builds their keys by one rule: base reduces a character to its unaccented
 * capital, and chave and compara both apply it after leaving out trailing spaces, so compara gives
 * 0 exactly when the keys are equal.
 */
#include "OrdemNomes.h"

namespace OrdemNomes {

namespace {

QChar base(QChar c)
{
    if (c.unicode() < 0x80)
        return c.toUpper();
    if (c.unicode() == 0x00DF)   // ß weighs as S
        return u'S';
    QChar b = c;
    // a precomposed letter decomposes to its base letter followed by its marks
    while (b.decompositionTag() == QChar::Canonical) {
        // One step may leave an accented letter: U+1EA4 gives U+00C2 and a mark, then U+00C2 gives
        // "A".
        const QString d = b.decomposition();
        if (d.isEmpty())
            break;
        b = d.at(0);
    }
    return b.toUpper();
}

} // namespace

QString chave(const QString &nome)
{
    int fim = int(nome.size());
    while (fim > 0 && nome.at(fim - 1) == u' ')
        --fim;
    QString r;
    r.reserve(fim);
    for (int i = 0; i < fim; ++i)
        r += base(nome.at(i));
    return r;
}

int compara(const QString &a, const QString &b)
{
    int fa = int(a.size()), fb = int(b.size());
    while (fa > 0 && a.at(fa - 1) == u' ')
        --fa;
    while (fb > 0 && b.at(fb - 1) == u' ')
        --fb;
    const int n = qMin(fa, fb);
    for (int i = 0; i < n; ++i) {
        const char16_t x = base(a.at(i)).unicode(), y = base(b.at(i)).unicode();
        if (x != y)
            return x < y ? -1 : 1;
    }
    // The shorter name sorts first when it begins the other.
    return fa == fb ? 0 : (fa < fb ? -1 : 1);
}

} // namespace OrdemNomes
