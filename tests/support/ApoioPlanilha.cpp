#include "ApoioPlanilha.h"

#include <QProcess>
#include <QXmlStreamReader>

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
    for (QXmlStreamReader x(livro); !x.atEnd();)
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("sheet")) {
            nomeAba = x.attributes().value(QStringLiteral("name")).toString();
            break;
        }

    QStringList compartilhados;
    QXmlStreamReader ss(parte(arquivo, QStringLiteral("xl/sharedStrings.xml")));
    QString atual;
    while (!ss.atEnd()) {
        const auto t = ss.readNext();
        if (t == QXmlStreamReader::StartElement && ss.name() == QLatin1String("si"))
            atual.clear();
        else if (t == QXmlStreamReader::StartElement && ss.name() == QLatin1String("t"))
            atual += ss.readElementText();
        else if (t == QXmlStreamReader::EndElement && ss.name() == QLatin1String("si"))
            compartilhados << atual;
    }

    // styles: cell format -> fill colour and border
    QStringList fundos;
    QList<bool> bordas;
    struct Xf { int fill, border; };
    QList<Xf> formatos;
    QXmlStreamReader st(parte(arquivo, QStringLiteral("xl/styles.xml")));
    QString secao;
    bool emFill = false, emBorda = false;
    int lados = 0;
    while (!st.atEnd()) {
        const auto t = st.readNext();
        if (t == QXmlStreamReader::StartElement) {
            const auto n = st.name();
            if (n == QLatin1String("fills") || n == QLatin1String("borders") || n == QLatin1String("cellXfs")
                || n == QLatin1String("cellStyleXfs"))
                secao = n.toString();
            else if (n == QLatin1String("fill")) {
                emFill = true;
                fundos << QString();
            } else if (n == QLatin1String("fgColor") && emFill && st.attributes().hasAttribute(QStringLiteral("rgb")))
                fundos.last() = st.attributes().value(QStringLiteral("rgb")).toString().right(6).toUpper();
            else if (n == QLatin1String("border")) {
                emBorda = true;
                lados = 0;
            } else if (emBorda && (n == QLatin1String("left") || n == QLatin1String("right") || n == QLatin1String("top")
                                   || n == QLatin1String("bottom"))
                       && st.attributes().hasAttribute(QStringLiteral("style")))
                ++lados;
            else if (n == QLatin1String("xf") && secao == QLatin1String("cellXfs"))
                formatos << Xf{st.attributes().value(QStringLiteral("fillId")).toInt(),
                               st.attributes().value(QStringLiteral("borderId")).toInt()};
        } else if (t == QXmlStreamReader::EndElement) {
            if (st.name() == QLatin1String("fill"))
                emFill = false;
            else if (st.name() == QLatin1String("border")) {
                emBorda = false;
                bordas << (lados == 4);
            }
        }
    }

    QXmlStreamReader x(xmlAba);
    QString ref;
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t != QXmlStreamReader::StartElement)
            continue;
        const auto n = x.name();
        const QXmlStreamAttributes a = x.attributes();
        if (n == QLatin1String("col")) {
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
            if (s >= 0 && s < formatos.size()) {
                const Xf f = formatos[s];
                c.fundo = fundos.value(f.fill);
                c.borda = bordas.value(f.border, false);
            }
            celulas.insert(ref, c);
        } else if (n == QLatin1String("f")) {
            celulas[ref].formula = true;
        } else if (n == QLatin1String("v")) {
            const QString v = x.readElementText();
            CelulaLida &c = celulas[ref];
            c.texto = c.tipo == QLatin1String("s") ? compartilhados.value(v.toInt()) : v;
        } else if (n == QLatin1String("t")) {   // inline string
            celulas[ref].texto += x.readElementText();
        }
    }
}
