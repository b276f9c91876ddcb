#include "ComposicaoRelatorio.h"
#include "EscritorPdf.h"
#include "LeitorRtf.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {

constexpr double mmPorPonto = 25.4 / 72.0;

void preparaDocumento(QTextDocument &doc, const QString &texto, const QFont &fonte, QPaintDevice *dev, double largura,
                      bool html = true, Qt::Alignment alinha = Qt::AlignLeft)
{
    doc.setDocumentMargin(0);
    doc.setDefaultFont(fonte);
    doc.documentLayout()->setPaintDevice(dev);
    if (!html) {
        QTextOption op(alinha & Qt::AlignHorizontal_Mask);
        op.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        doc.setDefaultTextOption(op);
        doc.setPlainText(texto);
    } else if (ehRtf(texto))
        doc.setPlainText(textoDeRtf(texto));
    else if (Qt::mightBeRichText(texto))
        doc.setHtml(texto);
    else
        doc.setPlainText(texto);
    doc.setTextWidth(largura);
}

// The lines of a laid-out document, to cut a long text between lines.
struct LinhaDoc
{
    double topo, base;
    QString texto;
    bool novoBloco;
};

std::vector<LinhaDoc> linhasDoc(QTextDocument &doc)
{
    std::vector<LinhaDoc> ls;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextLayout *lay = b.layout();
        if (!lay)
            continue;
        const QRectF br = doc.documentLayout()->blockBoundingRect(b);
        for (int i = 0; i < lay->lineCount(); ++i) {
            const QTextLine ln = lay->lineAt(i);
            ls.push_back({br.top() + ln.y(), br.top() + ln.y() + ln.height(),
                          b.text().mid(ln.textStart(), ln.textLength()), i == 0});
        }
    }
    return ls;
}

// End of the slice that starts at `ini` and has room for `cabe`: after the last whole line
// that fits; with no whole line, `ini` itself when `podeVazia`, else a hard cut.
double proximoCorte(const std::vector<LinhaDoc> &ls, double ini, double cabe, double total, bool podeVazia,
                    QString *texto)
{
    double fim = -1;
    for (const LinhaDoc &l : ls)
        if (l.base > ini + 0.01 && l.base <= ini + cabe + 0.01)
            fim = std::max(fim, l.base);
    if (fim < 0)
        fim = podeVazia ? ini : ini + cabe;
    fim = std::min(fim, total);
    texto->clear();
    for (const LinhaDoc &l : ls)
        if (l.topo >= ini - 0.01 && l.base <= fim + 0.01) {
            if (!texto->isEmpty())
                *texto += l.novoBloco ? QStringLiteral("\n") : QStringLiteral(" ");
            *texto += l.texto.trimmed();
        }
    return fim;
}

// Draws a text laid out as a document, from `desloc` on, inside the rectangle.
// The slice of a laid-out document that starts `desloc` down it, drawn in px.
void desenhaDocumento(QPainter &p, QTextDocument &doc, const QRectF &px, double desloc, QColor cor)
{
    const double d = std::max(0.0, desloc);
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.palette.setColor(QPalette::Text, cor);
    // lines that only touch the slice's edges belong to the slice beside it
    ctx.clip = QRectF(0, d + 1, px.width(), std::max(0.0, px.height() - 2));
    p.save();
    p.translate(px.left(), px.top() - d);
    p.setClipRect(QRectF(0, d, px.width(), px.height()));
    doc.documentLayout()->draw(&p, ctx);
    p.restore();
}

void desenhaDocumento(QPainter &p, const QString &texto, const QFont &fonte, QPaintDevice *dev, const QRectF &px,
                      double desloc, QColor cor, bool html, Qt::Alignment alinha)
{
    QTextDocument doc;
    preparaDocumento(doc, texto, fonte, dev, px.width(), html, alinha);
    desenhaDocumento(p, doc, px, desloc, cor);
}

// The picture data an item draws: its own, or the row's field.
QByteArray dadosImagem(const ComposicaoRelatorio::Posto &po)
{
    const Relatorio::Item &it = *po.item;
    return it.m_campoImagem.isEmpty() ? it.m_imagem : po.amb.valor(it.m_campoImagem).toByteArray();
}

} // namespace

// ---------------------------------------------------------------- pictures

const QImage &ImagensImpressao::imagem(const QByteArray &dados)
{
    auto it = m_imagens.find(dados);
    if (it == m_imagens.end())
        it = m_imagens.insert(dados, dados.isEmpty() ? QImage() : QImage::fromData(dados));
    return it.value();
}

QTextDocument &ImagensImpressao::documento(const void *item, const QString &texto, double largura,
                                           const std::function<void(QTextDocument &)> &prepara)
{
    for (const Documento &d : m_documentos)
        if (d.item == item && d.largura == largura && d.texto.size() == texto.size()
            && (d.texto.constData() == texto.constData() || d.texto == texto))
            return *d.doc;
    auto doc = std::make_shared<QTextDocument>();
    prepara(*doc);
    m_documentos.push_back({item, texto, largura, doc});
    return *doc;
}

// ---------------------------------------------------------------- composition

// A stretching text taller than a page, being cut into slices page after page.
struct ComposicaoRelatorio::Corte
{
    Posto p;
    std::vector<LinhaDoc> ls;
    double total = 0, ini = 0;
};

ComposicaoRelatorio::ComposicaoRelatorio(const Relatorio &relatorio, QPagedPaintDevice *dispositivo)
    : m_rel(relatorio), m_dev(dispositivo), m_n(int(relatorio.m_linhas.size()))
{
    m_pxmm = m_dev->logicalDpiX() / 25.4;
    m_momento = QDateTime::currentDateTime();
    const QRectF papelMm(QPointF(0, 0), m_dev->pageLayout().fullRectPoints().size() * mmPorPonto);
    const QRectF areaMm = papelMm.marginsRemoved(m_rel.m_margens);
    m_area = QRectF(areaMm.topLeft() * m_pxmm, areaMm.size() * m_pxmm);

    montaEscola(areaMm.width());
    reservaRodape();
    abrePagina(0);
    colocaLinhas();
    colocaSumario();
    fechaPaginas();
}

// The school header as a band: logos at the sides, the lines centred between them.
void ComposicaoRelatorio::montaEscola(double larg)
{
    if (!m_rel.m_escola)
        return;
    const Relatorio::Escola &e = *m_rel.m_escola;
    m_escola.imagem(QStringLiteral("logo"), e.logo, {0, 0, 22, 20}).alinha(Qt::AlignLeft | Qt::AlignTop);
    m_escola.imagem(QStringLiteral("logodireita"), e.logodireita, {larg - 22, 0, 22, 20})
        .alinha(Qt::AlignRight | Qt::AlignTop);
    double y = 0;
    auto linhaEscola = [&](const char *id, const QString &t, double pt, bool negrito) {
        if (t.trimmed().isEmpty())
            return;
        m_escola.texto(QLatin1String(id), t, {24, y, larg - 48, 0}).fonte(pt, negrito).alinha(Qt::AlignCenter);
        y += pt * mmPorPonto * 1.5;
    };
    linhaEscola("Empresa", e.Empresa, 12, true);
    linhaEscola("Cabecalho1", e.Cabecalho1, 10, false);
    linhaEscola("Cabecalho2", e.Cabecalho2, 10, false);
    linhaEscola("Cabecalho3", e.Cabecalho3, 10, false);
    m_escola.altura(std::max(22.0, y + 2));
}

// The page footer's height is kept free at the bottom of every page.
void ComposicaoRelatorio::reservaRodape()
{
    double alturaRodape = 0;
    std::vector<Posto> tmp;
    if (!m_rel.m_rodape.vazia())
        alturaRodape = prepara(m_rel.m_rodape, ambiente(0, 0, m_n), tmp);
    m_limite = m_area.bottom() - alturaRodape;
}

// A new page with the school header, the page header, the title (first page only) and the
// column header.
void ComposicaoRelatorio::abrePagina(int linha)
{
    m_paginas.emplace_back();
    // a page of a list holds about as many items as the one before it
    if (m_paginas.size() > 1)
        m_paginas.back().reserve(m_paginas[m_paginas.size() - 2].size());
    m_y = m_area.top();
    const Ambiente a = ambiente(linha, 0, m_n);
    if (m_rel.m_escola && (m_rel.m_escolaTodas || m_paginas.size() == 1))
        coloca(m_escola, a, false);
    coloca(m_rel.m_cabPagina, a, false);
    m_topoCorpo = m_inicioPagina = m_y;
    bool comTitulo = false;
    if (!m_tituloFeito) {
        m_tituloFeito = true;
        comTitulo = !m_rel.m_titulo.vazia();
        coloca(m_rel.m_titulo, a, true); // a title taller than the page goes on over the next
    }
    coloca(m_rel.m_colunas, a, false);
    if (!comTitulo)
        m_inicioPagina = m_y; // the title, when there is one, is already body
    m_topoCorpo = m_y;
}

// The rows: group headers and footers around the detail band of each row.
void ComposicaoRelatorio::colocaLinhas()
{
    const auto &grupos = m_rel.m_grupos;
    const int G = int(grupos.size());
    const int n = m_n;
    if (n == 0 || (m_rel.m_detalhe.vazia() && m_rel.m_detalheSegue.vazia() && G == 0))
        return;
    auto chave = [&](int i, int g) { return ambiente(i, 0, n).valor(grupos[g].campo); };
    auto mesmoGrupo = [&](int i, int j, int g) {
        for (int k = 0; k <= g; ++k)
            if (chave(i, k) != chave(j, k))
                return false;
        return true;
    };
    std::vector<int> inicio(G), fim(G);
    auto abre = [&](int de, int i) {
        for (int g = de; g < G; ++g) {
            inicio[g] = i;
            int j = i + 1;
            while (j < n && mesmoGrupo(i, j, g))
                ++j;
            fim[g] = j;
            if (grupos[g].novaPagina && m_y > m_inicioPagina + 0.5)
                abrePagina(i);
            coloca(grupos[g].m_cabecalho, ambiente(i, inicio[g], fim[g]), true);
        }
    };
    auto fecha = [&](int ate, int ultima) {
        for (int g = G - 1; g >= ate; --g)
            coloca(grupos[g].m_rodape, ambiente(ultima, inicio[g], fim[g]), true);
    };
    for (int i = 0; i < n; ++i) {
        if (i == 0) {
            abre(0, 0);
        } else {
            int g = 0;
            while (g < G && chave(i, g) == chave(i - 1, g))
                ++g;
            if (g < G) {
                fecha(g, i - 1);
                abre(g, i);
            }
        }
        const Ambiente a = G > 0 ? ambiente(i, inicio[G - 1], fim[G - 1]) : ambiente(i, 0, n);
        coloca(m_rel.m_detalhe, a, true);
        coloca(m_rel.m_detalheSegue, a, true);
    }
    fecha(0, n - 1);
}

void ComposicaoRelatorio::colocaSumario() { coloca(m_rel.m_sumario, ambiente(m_n - 1, 0, m_n), true); }

// Page footers, and the texts that depend on the page count.
void ComposicaoRelatorio::fechaPaginas()
{
    const int total = int(m_paginas.size());
    for (int i = 0; i < total; ++i) {
        Ambiente a = ambiente(m_n - 1, 0, m_n);
        a.pagina = i + 1;
        std::vector<Posto> ps;
        if (!m_rel.m_rodape.vazia()) {
            prepara(m_rel.m_rodape, a, ps);
            for (auto &p : ps) {
                p.px.translate(m_area.left(), m_limite);
                m_paginas[i].push_back(std::move(p));
            }
        }
        for (auto &p : m_paginas[i]) {
            p.amb.totalPaginas = total;
            if (p.item->m_usaPaginas) {
                p.texto = p.visto = p.item->textoEm(p.amb);
                if (p.item->m_cor)
                    p.cor = p.item->m_cor(p.amb);
            }
        }
    }
}

Relatorio::Ambiente ComposicaoRelatorio::ambiente(int linha, int inicio, int fim) const
{
    Ambiente a;
    a.linhas = &m_rel.m_linhas;
    a.linha = (linha >= 0 && linha < m_n) ? linha : (m_n > 0 ? 0 : -1);
    a.inicio = inicio;
    a.fim = fim;
    a.pagina = std::max<int>(1, int(m_paginas.size()));
    a.momento = m_momento;
    return a;
}

double ComposicaoRelatorio::alturaLinha(const QFont &fonte) const
{
    for (const auto &[f, altura] : m_alturas)
        if (f == fonte)
            return altura;
    const double altura = QFontMetricsF(fonte, m_dev).height();
    if (m_alturas.size() >= 8)
        m_alturas.erase(m_alturas.begin());
    m_alturas.emplace_back(fonte, altura);
    return altura;
}

// Items that only change the size or weight of the report's font share one font of each kind:
// a sheet of a thousand cells then copies a few fonts instead of building a thousand.
QFont ComposicaoRelatorio::fonteDe(const Item &it) const
{
    if (it.m_fonte)
        return it.fonteEm(m_rel.m_fonte);
    for (const FonteFeita &f : m_fontes)
        if (f.pontos == it.m_pontos && f.negrito == it.m_negrito && f.italico == it.m_italico)
            return f.fonte;
    m_fontes.push_back({it.m_pontos, it.m_negrito, it.m_italico, it.fonteEm(m_rel.m_fonte)});
    return m_fontes.back().fonte;
}

// Lays a band out at y = 0; returns its height in pixels.
double ComposicaoRelatorio::prepara(const Banda &b, const Ambiente &a, std::vector<Posto> &out) const
{
    double declarada = b.m_altura * m_pxmm;
    double altura = declarada;
    const size_t primeiro = out.size();
    out.reserve(primeiro + b.m_itens.size());
    for (const Item &it : b.m_itens) {
        if (it.m_mostraSe && !it.m_mostraSe(a))
            continue;
        Posto p;
        p.item = &it;
        p.amb = a;
        p.fonte = fonteDe(it);
        QRectF r(it.m_mm.topLeft() * m_pxmm, it.m_mm.size() * m_pxmm);
        if (it.m_mm.width() <= 0 && it.m_tipo != Relatorio::Tipo::Linha)
            r.setRight(m_area.width());
        const bool temTexto = it.m_tipo == Relatorio::Tipo::Texto || it.m_tipo == Relatorio::Tipo::Html;
        if (it.m_mm.height() <= 0 && temTexto)
            r.setHeight(alturaLinha(p.fonte) * 1.15);
        declarada = std::max(declarada, r.bottom());
        if (temTexto) {
            p.texto = it.textoEm(a);
            p.visto = p.texto;
        }
        if (it.m_tipo == Relatorio::Tipo::Texto && it.m_estica && !p.texto.isEmpty()) {
            const QRectF med =
                QFontMetricsF(p.fonte, m_dev)
                    .boundingRect(QRectF(0, 0, r.width() - 2 * it.m_recuo * m_pxmm, 1e7),
                                  int(it.m_alinha) | Qt::TextWordWrap, p.texto);
            r.setHeight(std::max(r.height(), med.height()));
        } else if (it.m_tipo == Relatorio::Tipo::Html) {
            QTextDocument doc;
            preparaDocumento(doc, p.texto, p.fonte, m_dev, r.width());
            p.visto = doc.toPlainText();
            r.setHeight(std::max(r.height(), doc.size().height()));
        }
        p.cor = it.m_cor ? it.m_cor(a) : QColor(Qt::black);
        if (it.m_tipo == Relatorio::Tipo::Caixa)
            p.preenche = it.m_fnPreenche ? it.m_fnPreenche(a) : it.m_preenche;
        p.px = r;
        altura = std::max(altura, r.bottom());
        out.push_back(std::move(p));
    }
    // framed items follow their band as it grows
    if (altura > declarada)
        for (size_t i = primeiro; i < out.size(); ++i)
            if (out[i].item->m_borda > 0 && out[i].item->m_tipo == Relatorio::Tipo::Texto)
                out[i].px.setHeight(out[i].px.height() + altura - declarada);
    return altura;
}

void ComposicaoRelatorio::assenta(std::vector<Posto> &ps, double y)
{
    for (auto &p : ps) {
        p.px.translate(m_area.left(), y);
        m_paginas.back().push_back(std::move(p));
    }
}

// A band at the current position; a band that does not fit starts the next page (when it may).
void ComposicaoRelatorio::coloca(const Banda &b, Ambiente a, bool podeQuebrar)
{
    if (b.vazia())
        return;
    std::vector<Posto> ps;
    a.pagina = int(m_paginas.size());
    double h = prepara(b, a, ps);
    const double corpo = m_limite - m_topoCorpo;
    const bool cabeNumaPagina = h <= corpo + 0.5;
    // a band taller than a page starts where it is unless little room is left
    const bool quebra =
        b.m_novaPagina
        || (cabeNumaPagina ? m_y + h > m_limite + 0.5 : m_limite - m_y < std::min(15 * m_pxmm, corpo / 4));
    if (podeQuebrar && quebra && m_y > m_inicioPagina + 0.5) {
        abrePagina(a.linha);
        ps.clear();
        a.pagina = int(m_paginas.size());
        h = prepara(b, a, ps);
    }
    if (cabeNumaPagina || !podeQuebrar) {
        assenta(ps, m_y);
        m_y += h;
        return;
    }
    colocaEmVariasPaginas(ps, a.linha);
}

// A band too tall for any page: its stretching texts go on over the next pages, cut between
// lines; its other items stay where the band starts.
void ComposicaoRelatorio::colocaEmVariasPaginas(std::vector<Posto> &ps, int linha)
{
    std::vector<Corte> cortes;
    const double y0 = m_y;
    double fimUltima = y0;
    for (auto &p : ps) {
        const Item &it = *p.item;
        const bool corta = (it.m_tipo == Relatorio::Tipo::Html || (it.m_tipo == Relatorio::Tipo::Texto && it.m_estica))
                           && y0 + p.px.bottom() > m_limite + 0.5;
        if (!corta) {
            std::vector<Posto> um{p};
            assenta(um, y0);
            fimUltima = std::max(fimUltima, y0 + p.px.bottom());
            continue;
        }
        QTextDocument doc;
        preparaDocumento(doc, p.texto, p.fonte, m_dev, p.px.width() - 2 * it.m_recuo * m_pxmm,
                         it.m_tipo == Relatorio::Tipo::Html, it.m_alinha);
        Corte k{p, linhasDoc(doc), doc.size().height(), 0};
        fatia(k, y0 + p.px.top(), true, fimUltima);
        cortes.push_back(std::move(k));
    }
    auto falta = [&] {
        for (const Corte &k : cortes)
            if (k.ini < k.total - 0.5)
                return true;
        return false;
    };
    while (falta()) {
        abrePagina(linha);
        fimUltima = m_y;
        for (Corte &k : cortes)
            if (k.ini < k.total - 0.5)
                fatia(k, m_topoCorpo, false, fimUltima);
    }
    m_y = fimUltima;
}

// The next slice of a cut text, from `topo` down to the page's limit, on the current page.
void ComposicaoRelatorio::fatia(Corte &k, double topo, bool primeira, double &fimUltima)
{
    QString t;
    const double fim = proximoCorte(k.ls, k.ini, m_limite - topo, k.total, primeira, &t);
    if (fim > k.ini) {
        Posto f = k.p;
        f.desloc = k.ini;
        f.visto = t;
        f.amb.pagina = int(m_paginas.size());
        f.px = QRectF(k.p.px.left() + m_area.left(), topo, k.p.px.width(), fim - k.ini);
        fimUltima = std::max(fimUltima, f.px.bottom());
        m_paginas.back().push_back(std::move(f));
    }
    k.ini = fim;
}

// ---------------------------------------------------------------- output

void ComposicaoRelatorio::listaItens(ImagensImpressao &imagens, int documento, int primeiraPagina,
                                     QList<Relatorio::Desenhado> &lista) const
{
    const bool temLinhas = !m_rel.m_linhas.isEmpty();
    qsizetype n = 0;
    for (const Pagina &pg : m_paginas)
        n += qsizetype(pg.size());
    if (lista.capacity() < lista.size() + n)
        lista.reserve(std::max(lista.size() + n, 2 * lista.size()));
    for (size_t i = 0; i < m_paginas.size(); ++i)
        for (const Posto &p : m_paginas[i]) {
            if (p.item->m_tipo == Relatorio::Tipo::Imagem && imagens.imagem(dadosImagem(p)).isNull())
                continue; // nothing is drawn for an empty picture
            if (p.item->m_tipo == Relatorio::Tipo::Caixa && p.item->m_borda <= 0 && !p.preenche.isValid())
                continue; // nor for a box without frame or fill
            Relatorio::Desenhado d;
            d.id = p.item->m_id;
            d.texto = p.visto;
            d.pagina = primeiraPagina + int(i);
            d.documento = documento;
            d.linha = (p.amb.linha >= 0 && temLinhas) ? p.amb.linha : -1;
            d.cor = p.cor;
            d.fundo = p.preenche;
            d.mm = QRectF(p.px.topLeft() / m_pxmm, p.px.size() / m_pxmm);
            lista.append(std::move(d));
        }
}

void ComposicaoRelatorio::desenhaPagina(QPainter &p, int pagina, ImagensImpressao &imagens) const
{
    // A PDF of the engine writes a plain line by itself, without a text layout.
    auto *pdf = dynamic_cast<EscritorPdf *>(p.device());
    for (const Posto &po : m_paginas[size_t(pagina)]) {
        const Item &it = *po.item;
        auto caneta = [&] { return QPen(po.cor, std::max(1.0, it.m_borda * m_pxmm)); };
        switch (it.m_tipo) {
        case Relatorio::Tipo::Texto: {
            const double recuo = it.m_recuo * m_pxmm;
            const QRectF area = po.px.adjusted(recuo, 0, -recuo, 0);
            if (po.desloc >= 0) {
                // a slice of a text cut over pages: the text is laid out once for all its slices
                p.setPen(po.cor);
                QTextDocument &doc = imagens.documento(&it, po.texto, area.width(), [&](QTextDocument &d) {
                    preparaDocumento(d, po.texto, po.fonte, m_dev, area.width(), false, it.m_alinha);
                });
                desenhaDocumento(p, doc, area, po.desloc, po.cor);
                if (it.m_borda > 0) {
                    p.setPen(QPen(Qt::black, it.m_borda * m_pxmm));
                    p.drawRect(po.px);
                }
                break;
            }
            int flags = int(it.m_alinha);
            if (it.m_estica)
                flags |= Qt::TextWordWrap;
            if (!pdf || !pdf->desenhaLinha(p, area, flags, po.texto, po.fonte, po.cor)) {
                p.setFont(po.fonte);
                p.setPen(po.cor);
                p.drawText(area, flags, po.texto);
            }
            if (it.m_borda > 0) {
                p.setPen(QPen(Qt::black, it.m_borda * m_pxmm));
                p.setBrush(Qt::NoBrush);
                p.drawRect(po.px);
            }
            break;
        }
        case Relatorio::Tipo::Html:
            if (po.desloc >= 0) {
                QTextDocument &doc = imagens.documento(&it, po.texto, po.px.width(), [&](QTextDocument &d) {
                    preparaDocumento(d, po.texto, po.fonte, m_dev, po.px.width(), true, it.m_alinha);
                });
                desenhaDocumento(p, doc, po.px, po.desloc, po.cor);
            } else {
                desenhaDocumento(p, po.texto, po.fonte, m_dev, po.px, po.desloc, po.cor, true, it.m_alinha);
            }
            break;
        case Relatorio::Tipo::Linha:
            p.setPen(caneta());
            p.drawLine(po.px.topLeft(), po.px.bottomRight());
            break;
        case Relatorio::Tipo::Caixa:
            p.setPen(it.m_borda > 0 ? caneta() : QPen(Qt::NoPen));
            p.setBrush(po.preenche.isValid() ? QBrush(po.preenche) : QBrush(Qt::NoBrush));
            p.drawRect(po.px);
            p.setBrush(Qt::NoBrush);
            break;
        case Relatorio::Tipo::Imagem: {
            // the decoded picture of the print: drawn again, it is the same image
            const QImage &img = imagens.imagem(dadosImagem(po));
            if (img.isNull())
                break;
            QSizeF tam = img.size();
            tam.scale(po.px.size(), it.m_ocupaQuadro ? Qt::IgnoreAspectRatio : Qt::KeepAspectRatio);
            QRectF alvo(po.px.topLeft(), tam);
            if (it.m_alinha & Qt::AlignRight)
                alvo.moveRight(po.px.right());
            else if (it.m_alinha & Qt::AlignHCenter)
                alvo.moveLeft(po.px.left() + (po.px.width() - tam.width()) / 2);
            if (it.m_alinha & Qt::AlignBottom)
                alvo.moveBottom(po.px.bottom());
            else if (it.m_alinha & Qt::AlignVCenter)
                alvo.moveTop(po.px.top() + (po.px.height() - tam.height()) / 2);
            p.drawImage(alvo, img);
            break;
        }
        }
    }
}
