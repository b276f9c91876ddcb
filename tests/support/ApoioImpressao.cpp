/*
 * Reads a print back in two ways: from a PDF, through the command-line tools pdftotext and
 * pdfimages, and from the list of items a report drew. The item list can be filtered by id and
 * document, or turned into one text line per item and compared with a reference file kept under
 * the test sources. Failures come back as values (an empty list, -1 or a message), so the caller
 * has to check them. With SORVANTECA_GRAVA_REFERENCIAS=1 the comparison writes the reference
 * instead of reading it.
 */
#include "ApoioImpressao.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSet>

namespace ApoioImpressao {

namespace {

// `ok` is true only when the program started, ended within 60 seconds and returned 0; otherwise
// the result is empty, whatever it had printed.
QString executa(const QString &programa, const QStringList &argumentos, bool *ok)
{
    QProcess p;
    p.start(programa, argumentos);
    *ok = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return *ok ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
}

QString linhaDoItem(const Relatorio::Desenhado &d, const QStringList &variaveis)
{
    // A variable item shows "*" for its text, but its page, left position and colour are still
    // compared.
    QString texto = variaveis.contains(d.id) ? QStringLiteral("*") : d.texto;
    // One item must stay on one line, because the reference file is split at line breaks.
    texto.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    QString linha = QStringLiteral("%1 | %2 | %3 | %4").arg(d.pagina).arg(d.id).arg(d.mm.left(), 0, 'f', 1).arg(texto);
    // a colour other than black is part of what the reader sees
    if (d.cor.isValid() && d.cor.rgb() != QColor(Qt::black).rgb())
        linha += QStringLiteral(" | ") + d.cor.name();
    return linha;
}

// The lines that differ between two lists, in order: "-" only in the reference, "+" only
// in the print (a longest common subsequence between the parts that differ).
QStringList diferencas(const QStringList &esperadas, const QStringList &lidas)
{
    // The equal start and end are cut off first, so the table below covers only the middle. With A
    // B C against A X C, ini is 1 and both ends are 2, leaving B against X: "2 - B", then "2 + X".
    int ini = 0;
    while (ini < esperadas.size() && ini < lidas.size() && esperadas[ini] == lidas[ini])
        ++ini;
    int fimE = int(esperadas.size()), fimL = int(lidas.size());
    while (fimE > ini && fimL > ini && esperadas[fimE - 1] == lidas[fimL - 1]) {
        --fimE;
        --fimL;
    }
    const int n = fimE - ini, m = fimL - ini;
    QStringList r;
    auto menos = [&](int i) { r << QStringLiteral("  %1 - %2").arg(ini + i + 1, 4).arg(esperadas[ini + i]); };
    auto mais = [&](int j) { r << QStringLiteral("  %1 + %2").arg(ini + j + 1, 4).arg(lidas[ini + j]); };
    // The product is taken in 64 bits so that long lists can't overflow int. 2000 by 2000 lines
    // are still aligned.
    if (qint64(n) * m > 4'000'000) { // too far apart to align: everything in between differs
        for (int i = 0; i < n; ++i)
            menos(i);
        for (int j = 0; j < m; ++j)
            mais(j);
        return r;
    }
    // The extra row and column stay 0: nothing is in common with an empty tail.
    std::vector<int> lcs(size_t(n + 1) * size_t(m + 1), 0);
    auto at = [&](int i, int j) -> int & { return lcs[size_t(i) * size_t(m + 1) + size_t(j)]; };
    // Filled backwards, so at(i, j) is the longest match between the tails starting at i and j,
    // which lets the walk below go forwards and give the lines in order.
    for (int i = n - 1; i >= 0; --i)
        for (int j = m - 1; j >= 0; --j)
            at(i, j) =
                esperadas[ini + i] == lidas[ini + j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
    int i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && esperadas[ini + i] == lidas[ini + j]) {
            ++i;
            ++j;
        } else if (i < n && (j == m || at(i + 1, j) >= at(i, j + 1))) {
            menos(i++);
        } else {
            mais(j++);
        }
    }
    return r;
}

} // namespace

QStringList paginasPdf(const QString &arquivo)
{
    bool ok = false;
    const QString texto =
        executa(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")}, &ok);
    if (!ok)
        return {};
    // pdftotext ends each page with a form feed, so the split leaves an empty piece after the last
    // page. Only that one is removed: a blank page in the middle keeps its place.
    QStringList paginas = texto.split(QLatin1Char('\f'));
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    return paginas;
}

QString textoPdf(const QString &arquivo) { return paginasPdf(arquivo).join(QLatin1Char('\f')); }

// Returns the number of distinct image objects, and in `desenhos` how often they are drawn: one
// logo on three pages gives 1 and 3. On failure it returns -1 and leaves `desenhos` untouched.
int imagensPdf(const QString &arquivo, int *desenhos)
{
    bool ok = false;
    const QString lista = executa(QStringLiteral("pdfimages"), {QStringLiteral("-list"), arquivo}, &ok);
    if (!ok)
        return -1;
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
    QSet<QString> objetos;
    int vezes = 0;
    const QStringList linhas = lista.split(QLatin1Char('\n'));
    for (const QString &l : linhas) {
        const QStringList c = l.simplified().split(QLatin1Char(' '));
        // Columns up to index 11 are read below; the type test also drops the header and the
        // masks.
        if (c.size() < 12 || c[2] != QLatin1String("image"))
            continue;
        bool numero = false;
        c[0].toInt(&numero);
        if (!numero)
            continue;
        ++vezes;
        // Object number and generation together identify the image.
        objetos.insert(c[10] + QLatin1Char(' ') + c[11]);
    }
    if (desenhos)
        *desenhos = vezes;
    return int(objetos.size());
}

QHash<QString, QStringList> porId(const QList<Relatorio::Desenhado> &itens)
{
    QHash<QString, QStringList> m;
    for (const auto &d : itens)
        m[d.id] << d.texto;
    return m;
}

QList<Relatorio::Desenhado> comId(const QList<Relatorio::Desenhado> &itens, const QString &id)
{
    QList<Relatorio::Desenhado> r;
    for (const auto &d : itens)
        if (d.id == id)
            r.append(d);
    return r;
}

QStringList textosNoDocumento(const QList<Relatorio::Desenhado> &itens, const QString &id, int documento)
{
    QStringList r;
    for (const auto &d : itens)
        if (d.id == id && d.documento == documento)
            r << d.texto;
    return r;
}

// Same filter and order as textosNoDocumento, so equal positions in the two lists belong to the
// same item.
QList<QColor> coresNoDocumento(const QList<Relatorio::Desenhado> &itens, const QString &id, int documento)
{
    QList<QColor> r;
    for (const auto &d : itens)
        if (d.id == id && d.documento == documento)
            r << d.cor;
    return r;
}

QByteArray png(int largura, int altura, QColor cor)
{
    QImage img(largura, altura, QImage::Format_RGB32);
    img.fill(cor);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return b;
}

// An empty result means the print matches, or that the reference was just written.
QString confereReferencia(const QList<Relatorio::Desenhado> &itens, const QString &referencia,
                          const QStringList &variaveis)
{
    const QString caminho = QStringLiteral(SORVANTECA_FONTES "/tests/") + referencia;
    QStringList lidas;
    for (const auto &d : itens)
        lidas << linhaDoItem(d, variaveis);

    if (qEnvironmentVariableIntValue("SORVANTECA_GRAVA_REFERENCIAS") == 1) {
        QDir().mkpath(QFileInfo(caminho).absolutePath());
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QStringLiteral("Não foi possível gravar a referência ") + caminho;
        f.write((lidas.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        return {};
    }

    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("Referência ausente: %1 (grave-a com SORVANTECA_GRAVA_REFERENCIAS=1 e revise-a)")
            .arg(caminho);
    QStringList esperadas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    // Drops the empty piece left by the final line break; an item's line always has its
    // separators, so none is lost.
    while (!esperadas.isEmpty() && esperadas.last().isEmpty())
        esperadas.removeLast();
    const QStringList d = diferencas(esperadas, lidas);
    if (d.isEmpty())
        return {};
    const int mostradas = 40;
    QString r = QStringLiteral("A impressão difere de %1 (%2 linhas esperadas, %3 impressas); "
                               "linha, - referência, + impressão:\n")
                    .arg(referencia)
                    .arg(esperadas.size())
                    .arg(lidas.size());
    r += d.mid(0, mostradas).join(QLatin1Char('\n'));
    // The cut is announced: 45 differences show 40 and then "mais 5".
    if (d.size() > mostradas)
        r += QStringLiteral("\n  ... e mais %1 linhas diferentes").arg(d.size() - mostradas);
    return r;
}

} // namespace ApoioImpressao
