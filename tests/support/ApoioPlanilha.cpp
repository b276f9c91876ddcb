/*
 * Unpacks the parts of an .xlsx package with the unzip program and turns the first sheet into
 * tables keyed by cell reference, column and row. The constructor does all the reading, in an
 * order that matters: shared strings and styles go into local lists first, because the cells read
 * last hold only indexes into them. A package without a readable workbook or sheet part sets
 * `erro` and leaves the tables empty, while missing strings or styles only leave texts and
 * formatting at their defaults.
 */
#include "ApoioPlanilha.h"

#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

// A text as stored, its escaped characters ("_x000D_", "_x005F_") turned back into what they are.
QString semEscapes(const QString &t)
{
    if (!t.contains(QStringLiteral("_x")))
        return t;
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString r;
    qsizetype de = 0;
    // Matches come from the stored text, left to right and without overlap, so a decoded character
    // is not scanned again: "_x005F_x000D_" matches once, at "_x005F_", and gives the literal text
    // "_x000D_" instead of a carriage return.
    for (auto it = escape.globalMatch(t); it.hasNext();) {
        const auto m = it.next();
        r += t.mid(de, m.capturedStart() - de);
        r += QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
        de = m.capturedEnd();
    }
    return r + t.mid(de);
}

} // namespace

// Runs `unzip -p`, which writes the part's bytes to standard output, so nothing is unpacked to
// disk. The same empty result stands for a program that does not start, a wait over 30 seconds, a
// crash, a non-zero exit code and a part that is itself empty.
QByteArray PlanilhaLida::parte(const QString &arquivo, const QString &nome)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), arquivo, nome});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

PlanilhaLida::PlanilhaLida(const QString &arquivo)
{
    const QByteArray livro = parte(arquivo, QStringLiteral("xl/workbook.xml"));
    xmlAba = parte(arquivo, QStringLiteral("xl/worksheets/sheet1.xml"));
    if (livro.isEmpty() || xmlAba.isEmpty()) {
        erro = QStringLiteral("não é uma planilha legível: ") + arquivo;
        return;
    }
    // The name comes from the first `sheet` element, the cells from the fixed path sheet1.xml, so
    // both describe one sheet as long as the first one is stored under that path.
    for (QXmlStreamReader x(livro); !x.atEnd();)
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("sheet")) {
            nomeAba = x.attributes().value(QStringLiteral("name")).toString();
            break;
        }

    QStringList compartilhados;
    QXmlStreamReader ss(parte(arquivo, QStringLiteral("xl/sharedStrings.xml")));
    QString atual;
    // Cells refer to a shared string by its position, so each `si` adds one entry, even an empty
    // one. A text with mixed formatting is split into several `t` elements, which are joined until
    // the `si` closes.
    while (!ss.atEnd()) {
        const auto t = ss.readNext();
        if (t == QXmlStreamReader::StartElement && ss.name() == QLatin1String("si"))
            atual.clear();
        else if (t == QXmlStreamReader::StartElement && ss.name() == QLatin1String("t"))
            atual += semEscapes(ss.readElementText());
        else if (t == QXmlStreamReader::EndElement && ss.name() == QLatin1String("si"))
            compartilhados << atual;
    }

    // styles: cell format -> fill, font, border and alignment
    auto rgb = [](const QXmlStreamAttributes &a) {
        // Colours are stored with the alpha byte in front: "FFFF0000" becomes "FF0000".
        return a.value(QStringLiteral("rgb")).toString().right(6).toUpper();
    };
    struct Fonte
    {
        QString cor;
        bool negrito = false;
    };
    // `lados` counts the sides that have a line style; `linhas` and `cores` get one entry for each
    // of those sides.
    struct Borda
    {
        int lados = 0;
        QStringList linhas, cores;
    };
    // These lists keep the order of the styles part, since fillId, fontId and borderId are
    // positions in them and a cell's `s` is a position in `formatos`.
    QStringList fundos;
    QList<Fonte> fontes;
    QList<Borda> bordas;
    struct Xf
    {
        int fill = 0, border = 0, font = 0;
        bool quebra = false;
        QString horizontal, vertical;
    };
    QList<Xf> formatos;
    QXmlStreamReader st(parte(arquivo, QStringLiteral("xl/styles.xml")));
    // Holds the last section opened. It keeps the `xf` entries of cellStyleXfs out of `formatos`,
    // where they would shift the positions the cells refer to, and fonts found outside `fonts` out
    // of `fontes`.
    QString secao;
    bool emFill = false, emBorda = false, emFonte = false, emXf = false;
    QString lado; // the side of a border being read
    while (!st.atEnd()) {
        const auto t = st.readNext();
        if (t == QXmlStreamReader::StartElement) {
            const auto n = st.name();
            const QXmlStreamAttributes a = st.attributes();
            if (n == QLatin1String("fills") || n == QLatin1String("borders") || n == QLatin1String("cellXfs")
                || n == QLatin1String("cellStyleXfs") || n == QLatin1String("fonts"))
                secao = n.toString();
            else if (n == QLatin1String("fill")) {
                emFill = true;
                // A fill without an rgb colour still takes its place, as an empty string, so that
                // the fills after it keep their positions.
                fundos << QString();
            } else if (n == QLatin1String("fgColor") && emFill && a.hasAttribute(QStringLiteral("rgb")))
                fundos.last() = rgb(a);
            else if (n == QLatin1String("font") && secao == QLatin1String("fonts")) {
                emFonte = true;
                // Bold is on for a bare `b` element too: its missing `val` differs from "0".
                fontes << Fonte{};
            } else if (emFonte && n == QLatin1String("b"))
                fontes.last().negrito = a.value(QStringLiteral("val")) != QLatin1String("0");
            else if (emFonte && n == QLatin1String("color") && a.hasAttribute(QStringLiteral("rgb")))
                fontes.last().cor = rgb(a);
            else if (n == QLatin1String("border")) {
                emBorda = true;
                bordas << Borda{};
            } else if (emBorda
                       && (n == QLatin1String("left") || n == QLatin1String("right") || n == QLatin1String("top")
                           || n == QLatin1String("bottom"))) {
                // A side without a style draws no line and is not counted. Clearing `lado` first
                // keeps a colour inside such a side from landing on the previous one.
                lado.clear();
                if (a.hasAttribute(QStringLiteral("style"))) {
                    lado = n.toString();
                    ++bordas.last().lados;
                    bordas.last().linhas << a.value(QStringLiteral("style")).toString();
                    // The placeholder keeps `cores` as long as `linhas` when the side's colour is
                    // missing or not given as rgb.
                    bordas.last().cores << QString();
                }
            } else if (emBorda && !lado.isEmpty() && n == QLatin1String("color")
                       && a.hasAttribute(QStringLiteral("rgb")))
                bordas.last().cores.last() = rgb(a);
            else if (n == QLatin1String("xf") && secao == QLatin1String("cellXfs")) {
                emXf = true;
                // A missing id reads as 0, which points at the first fill, border or font.
                formatos << Xf{a.value(QStringLiteral("fillId")).toInt(), a.value(QStringLiteral("borderId")).toInt(),
                               a.value(QStringLiteral("fontId")).toInt()};
            } else if (emXf && n == QLatin1String("alignment")) {
                formatos.last().quebra = a.value(QStringLiteral("wrapText")) == QLatin1String("1");
                formatos.last().horizontal = a.value(QStringLiteral("horizontal")).toString();
                formatos.last().vertical = a.value(QStringLiteral("vertical")).toString();
            }
        } else if (t == QXmlStreamReader::EndElement) {
            // The reader reports an end event for a self-closed element as well, so `<left
            // style="thin"/>` also clears `lado`.
            const auto n = st.name();
            if (n == QLatin1String("fill"))
                emFill = false;
            else if (n == QLatin1String("font"))
                emFonte = false;
            else if (n == QLatin1String("border"))
                emBorda = false;
            else if (emBorda
                     && (n == QLatin1String("left") || n == QLatin1String("right") || n == QLatin1String("top")
                         || n == QLatin1String("bottom")))
                lado.clear();
            else if (n == QLatin1String("xf"))
                emXf = false;
        }
    }
    // one value when the four sides share it
    auto unico = [](const QStringList &v) { return v.size() == 4 && v.count(v.first()) == 4 ? v.first() : QString(); };

    QXmlStreamReader x(xmlAba);
    QString ref;
    // Only start elements matter here. `ref` carries the cell's reference from `c` to the `f`, `v`
    // and `t` elements inside it.
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t != QXmlStreamReader::StartElement)
            continue;
        const auto n = x.name();
        const QXmlStreamAttributes a = x.attributes();
        if (n == QLatin1String("row")) {
            if (a.hasAttribute(QStringLiteral("ht")))
                alturas.insert(a.value(QStringLiteral("r")).toInt(), a.value(QStringLiteral("ht")).toDouble());
        } else if (n == QLatin1String("col")) {
            // One `col` element covers a range: min 2 and max 4 give columns 2, 3 and 4 the same
            // width.
            const int de = a.value(QStringLiteral("min")).toInt(), ate = a.value(QStringLiteral("max")).toInt();
            for (int c = de; c <= ate; ++c)
                larguras.insert(c, a.value(QStringLiteral("width")).toDouble());
        } else if (n == QLatin1String("mergeCell")) {
            mesclas << a.value(QStringLiteral("ref")).toString();
        } else if (n == QLatin1String("c")) {
            ref = a.value(QStringLiteral("r")).toString();
            CelulaLida c;
            c.tipo = a.value(QStringLiteral("t")).toString();
            const int s = a.value(QStringLiteral("s")).toInt();
            // A cell without `s` uses format 0. A format out of range leaves the defaults, and so
            // does a fill, border or font id, through value().
            if (s >= 0 && s < formatos.size()) {
                const Xf f = formatos[s];
                c.fundo = fundos.value(f.fill);
                const Borda b = bordas.value(f.border);
                // `borda` needs only a line on each side: three "thin" sides and one "medium" set
                // it but leave `linhaBorda` empty.
                c.borda = b.lados == 4;
                c.linhaBorda = unico(b.linhas);
                c.corBorda = unico(b.cores);
                c.corFonte = fontes.value(f.font).cor;
                c.negrito = fontes.value(f.font).negrito;
                c.quebra = f.quebra;
                c.horizontal = f.horizontal;
                c.vertical = f.vertical;
            }
            // Stored before its contents are read, so that the branches below find the cell under
            // `ref` and add to it.
            celulas.insert(ref, c);
        } else if (n == QLatin1String("f")) {
            celulas[ref].formula = true;
        } else if (n == QLatin1String("v")) {
            const QString v = x.readElementText();
            // For type "s" the value is a position, "3" being the fourth shared string, and one
            // out of range gives an empty text. Other types keep the value as written, which for a
            // formula is its stored result.
            CelulaLida &c = celulas[ref];
            c.texto = c.tipo == QLatin1String("s") ? compartilhados.value(v.toInt()) : v;
        } else if (n == QLatin1String("t")) {   // inline string
            celulas[ref].texto += semEscapes(x.readElementText());
        }
    }
}
