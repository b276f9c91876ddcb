/*
 * Turns RTF into plain text in a single pass over the characters, without building a tree of
 * groups. Three pieces of state steer the pass: the flag pula, which mutes output, the stack
 * pilha, which brings the flag back when a group closes, and pularChars, a count of characters
 * still to drop. Visible characters go out through emite, which applies both filters.
 */
#include "LeitorRtf.h"

#include <QStringList>

QString textoDeRtf(const QString &rtf)
{
    // Keeps the visible text: drops control words, destinations ({\*...}, font and colour
    // tables, pictures) and turns \par, \line and \tab into breaks and tabs.
    static const QStringList destinos = {
        QStringLiteral("fonttbl"),   QStringLiteral("colortbl"),  QStringLiteral("stylesheet"),
        QStringLiteral("info"),      QStringLiteral("pict"),      QStringLiteral("header"),
        QStringLiteral("footer"),    QStringLiteral("listtable"), QStringLiteral("listoverridetable"),
        QStringLiteral("generator"), QStringLiteral("themedata"), QStringLiteral("latentstyles")};
    QString saida;
    // Holds the value of pula from before each open group. In {a{\fonttbl x}b} the inner brace
    // saves false, \fonttbl mutes the x, and the closing brace restores false, so the result is
    // "ab".
    QList<bool> pilha;
    bool pula = false;
    int pularChars = 0;
    const int n = rtf.size();
    auto emite = [&](QChar c) {
        if (pularChars > 0) {
            --pularChars;
            return;
        }
        if (!pula)
            saida += c;
    };
    for (int i = 0; i < n; ++i) {
        const QChar c = rtf.at(i);
        if (c == u'{') {
            pilha.append(pula);
        } else if (c == u'}') {
            // A closing brace without an opening one finds the stack empty and turns output on.
            pula = pilha.isEmpty() ? false : pilha.takeLast();
        } else if (c == u'\\' && i + 1 < n) {
            const QChar d = rtf.at(i + 1);
            if (d == u'\\' || d == u'{' || d == u'}') {
                emite(d);
                ++i;
            } else if (d == u'*') {
                pula = true;
                ++i;
            } else if (d == u'\'' && i + 3 < n) {
                bool ok = false;
                const int cod = rtf.mid(i + 2, 2).toInt(&ok, 16);
                if (ok) {
                    // the usual code page of such texts; 0x80-0x9f differ little in practice
                    emite(QChar(cod));
                }
                // Steps over the quote and both digits even when they are not hexadecimal. \'e3
                // gives 0xE3 = 227, "ã".
                i += 3;
            } else if (d.isLetter()) {
                int j = i + 1;
                while (j < n && rtf.at(j).isLetter())
                    ++j;
                const QString palavra = rtf.mid(i + 1, j - i - 1);
                int k = j;
                if (k < n && (rtf.at(k) == u'-' || rtf.at(k).isDigit())) {
                    ++k;
                    while (k < n && rtf.at(k).isDigit())
                        ++k;
                }
                const QString num = rtf.mid(j, k - j);
                if (k < n && rtf.at(k) == u' ')
                    ++k;
                // The loop's own ++i then lands on k. In "\par Texto" the space at 4 belongs to
                // the control word, so k is 5 and reading goes on at the "T".
                i = k - 1;
                if (palavra == QLatin1String("par") || palavra == QLatin1String("line")) {
                    emite(u'\n');
                } else if (palavra == QLatin1String("tab")) {
                    emite(u'\t');
                } else if (palavra == QLatin1String("u")) {
                    // RTF writes the code as a signed 16-bit number: -4064 stands for 65536 - 4064
                    // = 61472.
                    int v = num.toInt();
                    if (v < 0)
                        v += 65536;
                    emite(QChar(v));
                    pularChars = 1; // the fallback character after \uN
                } else if (destinos.contains(palavra)) {
                    pula = true;
                }
            } else {
                ++i; // other control symbols (\~, \-, ...)
            }
        } else if (c != u'\r' && c != u'\n') {
            emite(c);
        }
    }
    while (saida.endsWith(u'\n'))
        saida.chop(1);
    return saida;
}
