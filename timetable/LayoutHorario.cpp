/*
 * Draws the parts that the printed timetables have in common, with positions in millimetres inside
 * the page margins. pagina() builds the whole top of a page and calls escola() itself, while
 * tempos() adds the headings under that title. tempos() also collects column edges in the list
 * form that grade() turns into lines.
 */
#include "LayoutHorario.h"

namespace LayoutHorario {

std::unique_ptr<Relatorio> nova(const QString &nome)
{
    auto r = std::make_unique<Relatorio>(nome);
    r->paisagem().margens(6.35, 6.35, 6.35, 6.35).fontePadrao(QFont(QStringLiteral("Arial"), 10));
    return r;
}

void escola(Relatorio::Banda &b, const Relatorio::Escola &e)
{
    b.imagem(QStringLiteral("logo"), e.logo, {3.4, 2.1, 19.8, 22.5}).ocupaQuadro();
    b.imagem(QStringLiteral("logodireita"), e.logodireita, {259, 2.1, 19.8, 22.5}).ocupaQuadro();
    // the lines between the logos, each centred on the page's axis
    const QRectF faixa(24, 0, Largura - 48, 0);
    // The strip starts at 24 and is 284.3 - 48 = 236.3 wide, so its middle is 24 + 118.15 =
    // 142.15, half of Largura. Changing the 24 without the 48 moves the three lines off the axis.
    b.texto(QStringLiteral("Cabecalho1"), e.Cabecalho1, faixa.translated(0, 4)).fonte(10, true).alinha(Qt::AlignCenter);
    b.texto(QStringLiteral("Cabecalho2"), e.Cabecalho2, faixa.translated(0, 8)).fonte(10).alinha(Qt::AlignCenter);
    b.texto(QStringLiteral("Empresa"), e.Empresa, faixa.translated(0, 13)).fonte(13, true).alinha(Qt::AlignCenter);
}

Relatorio::Banda &pagina(Relatorio &r, double altura, const Relatorio::Escola &e, const QString &id,
                         const QString &linha, double x, double largura)
{
    Relatorio::Banda &b = r.cabecalhoPagina();
    b.altura(altura);
    escola(b, e);
    b.texto(id, linha, {28, 22, 200, 0}).fonte(10);
    b.linha(QStringLiteral("lnTitulo1"), {x, 26.7, largura, 0});
    b.texto(QStringLiteral("lbTitulo"), QStringLiteral("HORÁRO DE AULAS"), {x, 26.7, largura, 6.6})
        .fonte(14, true)
        .alinha(Qt::AlignCenter);
    b.linha(QStringLiteral("lnTitulo2"), {x, 33.3, largura, 0});
    return b;
}

void tempos(Relatorio::Banda &b, double x, double largura, QList<double> &xs)
{
    const char *const titulos[] = {" 1º TEMPO", " 2º TEMPO", "3º TEMPO", "4º TEMPO", "5º TEMPO"};
    for (int t = 1; t <= 5; ++t) {
        const double xt = x + (t - 1) * largura;
        b.texto(QStringLiteral("lbTempo%1").arg(t), QString::fromUtf8(titulos[t - 1]), {xt, 33.3, largura, 6.7})
            .fonte(11, true)
            .alinha(Qt::AlignCenter);
        // Only right edges are added, so the left edge of the first period must already be in the
        // list: from x 50 with 40 each, it gains 90, 130, 170, 210 and 250.
        xs << xt + largura;
    }
}

QString nomeDia(int dia)
{
    static const char *const nomes[] = {"SEGUNDA", "TERÇA", "QUARTA", "QUINTA", "SEXTA"};
    if (dia < 2 || dia > 6)
        return {};
    // Digit 2 is the first name, so 4 takes nomes[2], "QUARTA".
    return QString::fromUtf8(nomes[dia - 2]) + QStringLiteral("\nFEIRA");
}

void grade(Relatorio::Banda &b, const QString &prefixo, const QList<double> &xs, const QList<double> &ys)
{
    // first() and last() need a filled list, and a single point spans nothing.
    if (xs.size() < 2 || ys.size() < 2)
        return;
    for (int i = 0; i < ys.size(); ++i)
        b.linha(prefixo + QStringLiteral("H%1").arg(i), {xs.first(), ys[i], xs.last() - xs.first(), 0});
    for (int i = 0; i < xs.size(); ++i)
        b.linha(prefixo + QStringLiteral("V%1").arg(i), {xs[i], ys.first(), 0, ys.last() - ys.first()});
}

} // namespace LayoutHorario
