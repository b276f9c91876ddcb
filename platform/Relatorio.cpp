#include "Relatorio.h"
#include "Mensagens.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QBuffer>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolBar>
#include <cmath>

namespace {

constexpr double mmPorPonto = 25.4 / 72.0;

double arredonda(double v, int casas)
{
    const double p = std::pow(10.0, casas);
    const double s = v * p;
    // a small relative nudge so that 1.005 (stored as 1.00499...) rounds up, as typed
    double r = std::round(s + std::copysign(1e-9 * std::max(1.0, std::abs(s)), s));
    if (r == 0)
        r = 0;   // no "-0.00"
    return r / p;
}

bool ehRtf(const QString &t) { return t.startsWith(QLatin1String("{\\rtf")); }

} // namespace

// ---------------------------------------------------------------- statics

QString Relatorio::numero(double valor, int casas)
{
    static const QLocale ingles(QLocale::English, QLocale::UnitedStates);
    return ingles.toString(arredonda(valor, casas), 'f', casas);
}

const QString &Relatorio::mensagemVazia()
{
    static const QString t = QStringLiteral("Não existe Registros para serem exibidos.");
    return t;
}

QString Relatorio::textoDeRtf(const QString &rtf)
{
    // Keeps the visible text: drops control words, destinations ({\*...}, font and colour
    // tables, pictures) and turns \par, \line and \tab into breaks and tabs.
    static const QStringList destinos = {
        QStringLiteral("fonttbl"), QStringLiteral("colortbl"), QStringLiteral("stylesheet"),
        QStringLiteral("info"), QStringLiteral("pict"), QStringLiteral("header"),
        QStringLiteral("footer"), QStringLiteral("listtable"), QStringLiteral("listoverridetable"),
        QStringLiteral("generator"), QStringLiteral("themedata"), QStringLiteral("latentstyles")};
    QString saida;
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
                i = k - 1;
                if (palavra == QLatin1String("par") || palavra == QLatin1String("line")) {
                    emite(u'\n');
                } else if (palavra == QLatin1String("tab")) {
                    emite(u'\t');
                } else if (palavra == QLatin1String("u")) {
                    int v = num.toInt();
                    if (v < 0)
                        v += 65536;
                    emite(QChar(v));
                    pularChars = 1;   // the fallback character after \uN
                } else if (destinos.contains(palavra)) {
                    pula = true;
                }
            } else {
                ++i;   // other control symbols (\~, \-, ...)
            }
        } else if (c != u'\r' && c != u'\n') {
            emite(c);
        }
    }
    while (saida.endsWith(u'\n'))
        saida.chop(1);
    return saida;
}

Relatorio::Escola Relatorio::escolaDoRegistro(const QSqlRecord &r)
{
    auto v = [&r](const char *nome) {
        const int i = r.indexOf(QLatin1String(nome));
        return i < 0 ? QVariant() : r.value(i);
    };
    Escola e;
    e.Empresa = v("Empresa").toString();
    e.Cabecalho1 = v("Cabecalho1").toString();
    e.Cabecalho2 = v("Cabecalho2").toString();
    e.Cabecalho3 = v("Cabecalho3").toString();
    e.logo = v("logo").toByteArray();
    e.logodireita = v("logodireita").toByteArray();
    return e;
}

// ---------------------------------------------------------------- Ambiente

const QVariantMap &Relatorio::Ambiente::registro() const
{
    static const QVariantMap vazio;
    if (!linhas || linha < 0 || linha >= linhas->size())
        return vazio;
    return linhas->at(linha);
}

QVariant Relatorio::Ambiente::valor(const QString &campo) const
{
    const QVariantMap &r = registro();
    auto it = r.constFind(campo);
    if (it != r.constEnd())
        return it.value();
    for (auto i = r.constBegin(); i != r.constEnd(); ++i)
        if (i.key().compare(campo, Qt::CaseInsensitive) == 0)
            return i.value();
    return {};
}

double Relatorio::Ambiente::soma(const QString &campo) const
{
    if (!linhas)
        return 0;
    double t = 0;
    Ambiente a = *this;
    for (int i = inicio; i < fim && i < linhas->size(); ++i) {
        a.linha = i;
        t += a.valor(campo).toDouble();
    }
    return t;
}

// ---------------------------------------------------------------- Item

Relatorio::Item &Relatorio::Item::fonte(double pontos, bool negrito, bool italico)
{
    m_pontos = pontos;
    m_negrito = negrito;
    m_italico = italico;
    return *this;
}

Relatorio::Item &Relatorio::Item::fonte(const QFont &f) { m_fonte = f; return *this; }
Relatorio::Item &Relatorio::Item::negrito(bool sim) { m_negrito = sim; return *this; }
Relatorio::Item &Relatorio::Item::alinha(Qt::Alignment a)
{
    if (!(a & Qt::AlignVertical_Mask))
        a |= Qt::AlignVCenter;
    m_alinha = a;
    return *this;
}
Relatorio::Item &Relatorio::Item::estica(bool sim) { m_estica = sim; return *this; }
Relatorio::Item &Relatorio::Item::borda(double espessuraMm) { m_borda = espessuraMm; return *this; }
Relatorio::Item &Relatorio::Item::casas(int n) { m_casas = n; return *this; }
Relatorio::Item &Relatorio::Item::cor(QColor c)
{
    m_cor = [c](const Ambiente &) { return c; };
    return *this;
}
Relatorio::Item &Relatorio::Item::cor(FnCor f) { m_cor = std::move(f); return *this; }
Relatorio::Item &Relatorio::Item::preenche(QColor c) { m_preenche = c; return *this; }
Relatorio::Item &Relatorio::Item::id(const QString &novo) { m_id = novo; return *this; }

Relatorio::Item &Relatorio::Item::vermelhoAbaixo(double limite)
{
    auto valor = m_valor;
    m_cor = [valor, limite](const Ambiente &a) {
        const QVariant v = valor ? valor(a) : QVariant();
        bool ok = false;
        const double d = v.toString().trimmed().isEmpty() ? 0 : v.toDouble(&ok);
        return (ok && arredonda(d, 2) < limite) ? QColor(Qt::red) : QColor(Qt::black);
    };
    return *this;
}

QString Relatorio::Item::textoEm(const Ambiente &a) const
{
    if (m_texto)
        return m_texto(a);
    if (!m_valor)
        return {};
    const QVariant v = m_valor(a);
    if (!v.isValid() || v.isNull())
        return {};
    if (m_casas >= 0) {
        if (v.toString().trimmed().isEmpty())
            return {};
        return numero(v.toDouble(), m_casas);
    }
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("hh:mm"));
    default:
        return v.toString();
    }
}

QFont Relatorio::Item::fonteEm(const QFont &padrao) const
{
    QFont f = m_fonte.value_or(padrao);
    f.setStyleStrategy(QFont::StyleStrategy(f.styleStrategy() | QFont::PreferNoShaping));
    if (m_pontos)
        f.setPointSizeF(*m_pontos);
    if (m_negrito)
        f.setBold(*m_negrito);
    if (m_italico)
        f.setItalic(*m_italico);
    return f;
}

// ---------------------------------------------------------------- Banda

Relatorio::Item &Relatorio::Banda::novo(const QString &id, Tipo t, QRectF mm)
{
    Item &it = m_itens.emplace_back();
    it.m_id = id;
    it.m_tipo = t;
    it.m_mm = mm;
    return it;
}

Relatorio::Item &Relatorio::Banda::texto(const QString &id, const QString &fixo, QRectF mm)
{
    Item &it = novo(id, Tipo::Texto, mm);
    it.m_texto = [fixo](const Ambiente &) { return fixo; };
    return it;
}

Relatorio::Item &Relatorio::Banda::campo(const QString &id, const QString &campo, QRectF mm)
{
    Item &it = novo(id, Tipo::Texto, mm);
    it.m_valor = [campo](const Ambiente &a) { return a.valor(campo); };
    return it;
}

Relatorio::Item &Relatorio::Banda::calculo(const QString &id, FnTexto f, QRectF mm)
{
    Item &it = novo(id, Tipo::Texto, mm);
    it.m_texto = std::move(f);
    return it;
}

Relatorio::Item &Relatorio::Banda::soma(const QString &id, const QString &campo, QRectF mm, int casas)
{
    Item &it = novo(id, Tipo::Texto, mm);
    it.m_valor = [campo](const Ambiente &a) { return QVariant(a.soma(campo)); };
    it.m_casas = casas;
    return it;
}

Relatorio::Item &Relatorio::Banda::contagem(const QString &id, QRectF mm)
{
    Item &it = novo(id, Tipo::Texto, mm);
    it.m_valor = [](const Ambiente &a) { return QVariant(a.contagem()); };
    return it;
}

Relatorio::Item &Relatorio::Banda::pagina(const QString &id, QRectF mm, const QString &formato)
{
    Item &it = novo(id, Tipo::Texto, mm);
    const bool total = formato.contains(QLatin1String("%2"));
    it.m_texto = [formato, total](const Ambiente &a) {
        return total ? formato.arg(a.pagina).arg(a.totalPaginas) : formato.arg(a.pagina);
    };
    it.m_usaPaginas = true;
    return it;
}

Relatorio::Item &Relatorio::Banda::data(const QString &id, QRectF mm)
{
    return calculo(id, [](const Ambiente &a) { return a.momento.toString(QStringLiteral("dd/MM/yyyy")); }, mm);
}

Relatorio::Item &Relatorio::Banda::hora(const QString &id, QRectF mm)
{
    return calculo(id, [](const Ambiente &a) { return a.momento.toString(QStringLiteral("hh:mm")); }, mm);
}

Relatorio::Item &Relatorio::Banda::imagem(const QString &id, const QByteArray &dados, QRectF mm)
{
    Item &it = novo(id, Tipo::Imagem, mm);
    it.m_imagem = dados;
    it.m_alinha = Qt::AlignCenter;
    return it;
}

Relatorio::Item &Relatorio::Banda::imagemCampo(const QString &id, const QString &campo, QRectF mm)
{
    Item &it = novo(id, Tipo::Imagem, mm);
    it.m_campoImagem = campo;
    it.m_alinha = Qt::AlignCenter;
    return it;
}

Relatorio::Item &Relatorio::Banda::linha(const QString &id, QRectF mm)
{
    Item &it = novo(id, Tipo::Linha, mm);
    it.m_borda = 0.2;
    return it;
}

Relatorio::Item &Relatorio::Banda::caixa(const QString &id, QRectF mm, double espessuraMm)
{
    Item &it = novo(id, Tipo::Caixa, mm);
    it.m_borda = espessuraMm;
    return it;
}

Relatorio::Item &Relatorio::Banda::html(const QString &id, const QString &html, QRectF mm)
{
    Item &it = novo(id, Tipo::Html, mm);
    it.m_texto = [html](const Ambiente &) { return html; };
    return it;
}

Relatorio::Item &Relatorio::Banda::htmlCampo(const QString &id, const QString &campo, QRectF mm)
{
    Item &it = novo(id, Tipo::Html, mm);
    it.m_texto = [campo](const Ambiente &a) { return a.valor(campo).toString(); };
    return it;
}

// ---------------------------------------------------------------- composition

struct Relatorio::Pagina
{
    struct Posto
    {
        const Item *item = nullptr;
        QRectF px;          // on the page, device pixels
        QFont fonte;
        Ambiente amb;
        QString texto;      // text or html as given
        QString visto;      // what a reader sees
        QColor cor;
        double desloc = -1; // a slice of a text taller than a page: its start in the text
    };
    std::vector<Posto> postos;
};

struct Relatorio::Composicao
{
    QPagedPaintDevice *dev = nullptr;
    double pxmm = 1;          // device pixels per millimetre
    QRectF area;              // inside the margins, pixels
    std::vector<Pagina> paginas;
    double y = 0, limite = 0;
    double topoCorpo = 0;    // where the rows of a page start, below the page's header bands
    double inicioPagina = 0; // below it, the page holds something of the body
    bool tituloFeito = false;
    QDateTime momento;
    Banda escola;
};

namespace {

void preparaDocumento(QTextDocument &doc, const QString &texto, const QFont &fonte,
                      QPaintDevice *dev, double largura, bool html = true,
                      Qt::Alignment alinha = Qt::AlignLeft)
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
        doc.setPlainText(Relatorio::textoDeRtf(texto));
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
double proximoCorte(const std::vector<LinhaDoc> &ls, double ini, double cabe, double total,
                    bool podeVazia, QString *texto)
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
void desenhaDocumento(QPainter &p, const QString &texto, const QFont &fonte, QPaintDevice *dev,
                      const QRectF &px, double desloc, QColor cor, bool html, Qt::Alignment alinha)
{
    QTextDocument doc;
    preparaDocumento(doc, texto, fonte, dev, px.width(), html, alinha);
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

} // namespace

void Relatorio::compoe(QPagedPaintDevice *dev, Composicao &c)
{
    c.dev = dev;
    c.pxmm = dev->logicalDpiX() / 25.4;
    c.momento = QDateTime::currentDateTime();
    const QRectF papelMm(QPointF(0, 0), dev->pageLayout().fullRectPoints().size() * mmPorPonto);
    const QRectF areaMm = papelMm.marginsRemoved(m_margens);
    c.area = QRectF(areaMm.topLeft() * c.pxmm, areaMm.size() * c.pxmm);
    const int n = int(m_linhas.size());

    // the school header as a band: logos at the sides, the lines centred between them
    if (m_escola) {
        const double larg = areaMm.width();
        c.escola.m_itens.clear();
        c.escola.imagem(QStringLiteral("logo"), m_escola->logo, {0, 0, 22, 20}).alinha(Qt::AlignLeft | Qt::AlignTop);
        c.escola.imagem(QStringLiteral("logodireita"), m_escola->logodireita, {larg - 22, 0, 22, 20})
            .alinha(Qt::AlignRight | Qt::AlignTop);
        double y = 0;
        auto linhaEscola = [&](const char *id, const QString &t, double pt, bool negrito) {
            if (t.trimmed().isEmpty())
                return;
            c.escola.texto(QLatin1String(id), t, {24, y, larg - 48, 0}).fonte(pt, negrito).alinha(Qt::AlignCenter);
            y += pt * mmPorPonto * 1.5;
        };
        linhaEscola("Empresa", m_escola->Empresa, 12, true);
        linhaEscola("Cabecalho1", m_escola->Cabecalho1, 10, false);
        linhaEscola("Cabecalho2", m_escola->Cabecalho2, 10, false);
        linhaEscola("Cabecalho3", m_escola->Cabecalho3, 10, false);
        c.escola.altura(std::max(22.0, y + 2));
    }

    auto ambiente = [&](int linha, int inicio, int fim) {
        Ambiente a;
        a.linhas = &m_linhas;
        a.linha = (linha >= 0 && linha < n) ? linha : (n > 0 ? 0 : -1);
        a.inicio = inicio;
        a.fim = fim;
        a.pagina = std::max<int>(1, int(c.paginas.size()));
        a.momento = c.momento;
        return a;
    };

    // Lays a band out at y = 0; returns its height in pixels.
    auto prepara = [&](const Banda &b, const Ambiente &a, std::vector<Pagina::Posto> &out) {
        double declarada = b.m_altura * c.pxmm;
        double altura = declarada;
        const size_t primeiro = out.size();
        for (const Item &it : b.m_itens) {
            Pagina::Posto p;
            p.item = &it;
            p.amb = a;
            p.fonte = it.fonteEm(m_fonte);
            QRectF r(it.m_mm.topLeft() * c.pxmm, it.m_mm.size() * c.pxmm);
            if (it.m_mm.width() <= 0 && it.m_tipo != Tipo::Linha)
                r.setRight(c.area.width());
            const bool temTexto = it.m_tipo == Tipo::Texto || it.m_tipo == Tipo::Html;
            const QFontMetricsF fm(p.fonte, dev);
            if (it.m_mm.height() <= 0 && temTexto)
                r.setHeight(fm.height() * 1.15);
            declarada = std::max(declarada, r.bottom());
            if (temTexto) {
                p.texto = it.textoEm(a);
                p.visto = p.texto;
            }
            if (it.m_tipo == Tipo::Texto && it.m_estica && !p.texto.isEmpty()) {
                const QRectF med = fm.boundingRect(QRectF(0, 0, r.width(), 1e7),
                                                   int(it.m_alinha) | Qt::TextWordWrap, p.texto);
                r.setHeight(std::max(r.height(), med.height()));
            } else if (it.m_tipo == Tipo::Html) {
                QTextDocument doc;
                preparaDocumento(doc, p.texto, p.fonte, dev, r.width());
                p.visto = doc.toPlainText();
                r.setHeight(std::max(r.height(), doc.size().height()));
            }
            p.cor = it.m_cor ? it.m_cor(a) : QColor(Qt::black);
            p.px = r;
            altura = std::max(altura, r.bottom());
            out.push_back(std::move(p));
        }
        // framed items follow their band as it grows
        if (altura > declarada)
            for (size_t i = primeiro; i < out.size(); ++i)
                if (out[i].item->m_borda > 0 && out[i].item->m_tipo == Tipo::Texto)
                    out[i].px.setHeight(out[i].px.height() + altura - declarada);
        return altura;
    };

    auto assenta = [&](std::vector<Pagina::Posto> &ps, double y) {
        for (auto &p : ps) {
            p.px.translate(c.area.left(), y);
            c.paginas.back().postos.push_back(std::move(p));
        }
    };

    // band height of the page footer: space kept at the bottom of every page
    double alturaRodape = 0;
    {
        std::vector<Pagina::Posto> tmp;
        if (!m_rodape.vazia())
            alturaRodape = prepara(m_rodape, ambiente(0, 0, n), tmp);
    }
    c.limite = c.area.bottom() - alturaRodape;

    std::function<void(const Banda &, Ambiente, bool)> coloca;

    auto abrePagina = [&](int linha) {
        c.paginas.emplace_back();
        c.y = c.area.top();
        const Ambiente a = ambiente(linha, 0, n);
        if (m_escola && (m_escolaTodas || c.paginas.size() == 1))
            coloca(c.escola, a, false);
        coloca(m_cabPagina, a, false);
        c.topoCorpo = c.inicioPagina = c.y;
        bool comTitulo = false;
        if (!c.tituloFeito) {
            c.tituloFeito = true;
            comTitulo = !m_titulo.vazia();
            coloca(m_titulo, a, true);   // a title taller than the page goes on over the next
        }
        coloca(m_colunas, a, false);
        if (!comTitulo)
            c.inicioPagina = c.y;   // the title, when there is one, is already body
        c.topoCorpo = c.y;
    };

    coloca = [&](const Banda &b, Ambiente a, bool podeQuebrar) {
        if (b.vazia())
            return;
        std::vector<Pagina::Posto> ps;
        a.pagina = int(c.paginas.size());
        double h = prepara(b, a, ps);
        const double corpo = c.limite - c.topoCorpo;
        const bool cabeNumaPagina = h <= corpo + 0.5;
        // a band taller than a page starts where it is unless little room is left
        const bool quebra = b.m_novaPagina
            || (cabeNumaPagina ? c.y + h > c.limite + 0.5 : c.limite - c.y < std::min(15 * c.pxmm, corpo / 4));
        if (podeQuebrar && quebra && c.y > c.inicioPagina + 0.5) {
            abrePagina(a.linha);
            ps.clear();
            a.pagina = int(c.paginas.size());
            h = prepara(b, a, ps);
        }
        if (cabeNumaPagina || !podeQuebrar) {
            assenta(ps, c.y);
            c.y += h;
            return;
        }
        // Too tall for any page: stretching texts continue on the next pages, cut between lines.
        struct Corte
        {
            Pagina::Posto p;
            std::vector<LinhaDoc> ls;
            double total = 0, ini = 0;
        };
        std::vector<Corte> cortes;
        const double y0 = c.y;
        double fimUltima = y0;
        auto fatia = [&](Corte &k, double topo, bool primeira) {
            QString t;
            const double fim = proximoCorte(k.ls, k.ini, c.limite - topo, k.total, primeira, &t);
            if (fim > k.ini) {
                Pagina::Posto f = k.p;
                f.desloc = k.ini;
                f.visto = t;
                f.amb.pagina = int(c.paginas.size());
                f.px = QRectF(k.p.px.left() + c.area.left(), topo, k.p.px.width(), fim - k.ini);
                fimUltima = std::max(fimUltima, f.px.bottom());
                c.paginas.back().postos.push_back(std::move(f));
            }
            k.ini = fim;
        };
        for (auto &p : ps) {
            const Item &it = *p.item;
            const bool corta = (it.m_tipo == Tipo::Html || (it.m_tipo == Tipo::Texto && it.m_estica))
                && y0 + p.px.bottom() > c.limite + 0.5;
            if (!corta) {
                std::vector<Pagina::Posto> um{p};
                assenta(um, y0);
                fimUltima = std::max(fimUltima, y0 + p.px.bottom());
                continue;
            }
            QTextDocument doc;
            preparaDocumento(doc, p.texto, p.fonte, dev, p.px.width(), it.m_tipo == Tipo::Html, it.m_alinha);
            Corte k{p, linhasDoc(doc), doc.size().height(), 0};
            fatia(k, y0 + p.px.top(), true);
            cortes.push_back(std::move(k));
        }
        auto falta = [&] {
            for (const Corte &k : cortes)
                if (k.ini < k.total - 0.5)
                    return true;
            return false;
        };
        while (falta()) {
            abrePagina(a.linha);
            fimUltima = c.y;
            for (Corte &k : cortes)
                if (k.ini < k.total - 0.5)
                    fatia(k, c.topoCorpo, false);
        }
        c.y = fimUltima;
    };

    abrePagina(0);

    const int G = int(m_grupos.size());
    if (n > 0 && (!m_detalhe.vazia() || G > 0)) {
        auto chave = [&](int i, int g) { return ambiente(i, 0, n).valor(m_grupos[g].campo); };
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
                if (m_grupos[g].novaPagina && c.y > c.inicioPagina + 0.5)
                    abrePagina(i);
                coloca(m_grupos[g].m_cabecalho, ambiente(i, inicio[g], fim[g]), true);
            }
        };
        auto fecha = [&](int ate, int ultima) {
            for (int g = G - 1; g >= ate; --g)
                coloca(m_grupos[g].m_rodape, ambiente(ultima, inicio[g], fim[g]), true);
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
            if (G > 0)
                coloca(m_detalhe, ambiente(i, inicio[G - 1], fim[G - 1]), true);
            else
                coloca(m_detalhe, ambiente(i, 0, n), true);
        }
        fecha(0, n - 1);
    }
    coloca(m_sumario, ambiente(n - 1, 0, n), true);

    // page footers and the texts that depend on the page count
    const int total = int(c.paginas.size());
    for (int i = 0; i < total; ++i) {
        Ambiente a = ambiente(n - 1, 0, n);
        a.pagina = i + 1;
        std::vector<Pagina::Posto> ps;
        if (!m_rodape.vazia()) {
            prepara(m_rodape, a, ps);
            for (auto &p : ps) {
                p.px.translate(c.area.left(), c.limite);
                c.paginas[i].postos.push_back(std::move(p));
            }
        }
        for (auto &p : c.paginas[i].postos) {
            p.amb.totalPaginas = total;
            if (p.item->m_usaPaginas) {
                p.texto = p.visto = p.item->textoEm(p.amb);
                if (p.item->m_cor)
                    p.cor = p.item->m_cor(p.amb);
            }
        }
    }
}

bool Relatorio::temRegistros() const
{
    if (m_detalhe.vazia() && m_grupos.empty())
        return true;
    return !m_linhas.isEmpty();
}

bool Relatorio::avisaSeVazio(QWidget *pai) const
{
    if (temRegistros())
        return false;
    Mensagens::informa(mensagemVazia(), pai);
    return true;
}

// ---------------------------------------------------------------- drawing

bool Relatorio::desenha(QPagedPaintDevice *dev)
{
    Composicao c;
    compoe(dev, c);
    QPainter p;
    if (!p.begin(dev))
        return false;
    p.setRenderHint(QPainter::Antialiasing);
    for (size_t i = 0; i < c.paginas.size(); ++i) {
        if (i > 0)
            dev->newPage();
        for (const auto &po : c.paginas[i].postos) {
            const Item &it = *po.item;
            const QPen caneta(po.cor, std::max(1.0, it.m_borda * c.pxmm));
            switch (it.m_tipo) {
            case Tipo::Texto: {
                if (po.desloc >= 0) {
                    p.setPen(po.cor);
                    desenhaDocumento(p, po.texto, po.fonte, dev, po.px, po.desloc, po.cor, false, it.m_alinha);
                    if (it.m_borda > 0) {
                        p.setPen(QPen(Qt::black, it.m_borda * c.pxmm));
                        p.drawRect(po.px);
                    }
                    break;
                }
                p.setFont(po.fonte);
                p.setPen(po.cor);
                int flags = int(it.m_alinha);
                if (it.m_estica)
                    flags |= Qt::TextWordWrap;
                p.drawText(po.px, flags, po.texto);
                if (it.m_borda > 0) {
                    p.setPen(QPen(Qt::black, it.m_borda * c.pxmm));
                    p.setBrush(Qt::NoBrush);
                    p.drawRect(po.px);
                }
                break;
            }
            case Tipo::Html:
                desenhaDocumento(p, po.texto, po.fonte, dev, po.px, po.desloc, po.cor, true, it.m_alinha);
                break;
            case Tipo::Linha:
                p.setPen(caneta);
                p.drawLine(po.px.topLeft(), po.px.bottomRight());
                break;
            case Tipo::Caixa:
                p.setPen(it.m_borda > 0 ? caneta : QPen(Qt::NoPen));
                p.setBrush(it.m_preenche.isValid() ? QBrush(it.m_preenche) : QBrush(Qt::NoBrush));
                p.drawRect(po.px);
                p.setBrush(Qt::NoBrush);
                break;
            case Tipo::Imagem: {
                const QByteArray dados = it.m_campoImagem.isEmpty()
                    ? it.m_imagem : po.amb.valor(it.m_campoImagem).toByteArray();
                const QImage img = QImage::fromData(dados);
                if (img.isNull())
                    break;
                QSizeF tam = img.size();
                tam.scale(po.px.size(), Qt::KeepAspectRatio);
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
    return p.end();
}

// ---------------------------------------------------------------- Relatorio

Relatorio::Relatorio(const QString &nome)
    : m_nome(nome)
{
    m_fonte = QFont(QStringLiteral("Arial"));
    // no shaping: no "fi" ligatures, so the PDF text reads and searches as typed
    m_fonte.setStyleHint(QFont::SansSerif, QFont::PreferNoShaping);
    m_fonte.setPointSizeF(9);
}

Relatorio::~Relatorio() = default;

Relatorio &Relatorio::paisagem(bool sim) { m_paisagem = sim; return *this; }
Relatorio &Relatorio::margens(double e, double t, double d, double b)
{
    m_margens = QMarginsF(e, t, d, b);
    return *this;
}
Relatorio &Relatorio::escola(const Escola &e, bool todasPaginas)
{
    m_escola = e;
    m_escolaTodas = todasPaginas;
    return *this;
}
Relatorio &Relatorio::fontePadrao(const QFont &f)
{
    m_fonte = f;
    m_fonte.setStyleStrategy(QFont::StyleStrategy(f.styleStrategy() | QFont::PreferNoShaping));
    return *this;
}

Relatorio::Grupo &Relatorio::grupo(const QString &campo)
{
    Grupo &g = m_grupos.emplace_back();
    g.campo = campo;
    return g;
}

Relatorio::Item &Relatorio::coluna(const QString &titulo, const QString &campo, double largura,
                                   Qt::Alignment alinha)
{
    const QRectF r(m_xColuna, 0, largura, 0);
    m_xColuna += largura;
    m_colunas.texto(QStringLiteral("cab_") + campo, titulo, r).negrito().alinha(alinha);
    return m_detalhe.campo(campo, campo, r).alinha(alinha);
}

Relatorio &Relatorio::dados(const QList<QVariantMap> &linhas)
{
    m_linhas = linhas;
    return *this;
}

Relatorio &Relatorio::dados(QSqlQuery &query)
{
    m_linhas.clear();
    if (!query.isActive() || !query.isSelect())
        return *this;
    // from the first row; a forward-only query already on a row is read from that row
    if (query.at() != QSql::BeforeFirstRow && !query.isForwardOnly())
        query.seek(QSql::BeforeFirstRow);
    bool temLinha = query.isValid() || query.next();
    while (temLinha) {
        const QSqlRecord r = query.record();
        QVariantMap m;
        for (int i = 0; i < r.count(); ++i)
            m.insert(r.fieldName(i), r.value(i));
        m_linhas.append(m);
        temLinha = query.next();
    }
    return *this;
}

QPageLayout Relatorio::paginaLayout() const
{
    return QPageLayout(QPageSize(QPageSize::A4),
                       m_paisagem ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QList<Relatorio::Desenhado> Relatorio::itens()
{
    QList<Desenhado> lista;
    if (avisaSeVazio(nullptr))
        return lista;
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    QPdfWriter w(&buf);
    w.setPageLayout(paginaLayout());
    Composicao c;
    compoe(&w, c);
    for (size_t i = 0; i < c.paginas.size(); ++i)
        for (const auto &p : c.paginas[i].postos) {
            if (p.item->m_tipo == Tipo::Imagem) {
                const QByteArray dados = p.item->m_campoImagem.isEmpty()
                    ? p.item->m_imagem : p.amb.valor(p.item->m_campoImagem).toByteArray();
                if (QImage::fromData(dados).isNull())
                    continue;   // nothing is drawn for an empty picture
            }
            Desenhado d;
            d.id = p.item->m_id;
            d.texto = p.visto;
            d.pagina = int(i) + 1;
            d.linha = (p.amb.linha >= 0 && !m_linhas.isEmpty()) ? p.amb.linha : -1;
            d.cor = p.cor;
            d.mm = QRectF(p.px.topLeft() / c.pxmm, p.px.size() / c.pxmm);
            lista.append(d);
        }
    return lista;
}

int Relatorio::paginas()
{
    if (!temRegistros())
        return 0;
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    QPdfWriter w(&buf);
    w.setPageLayout(paginaLayout());
    Composicao c;
    compoe(&w, c);
    return int(c.paginas.size());
}

bool Relatorio::pdf(const QString &arquivo)
{
    if (avisaSeVazio(nullptr))
        return false;
    QPdfWriter w(arquivo);
    w.setPageLayout(paginaLayout());
    w.setTitle(m_nome);
    w.setCreator(QStringLiteral("Quintarelo"));
    return desenha(&w);
}

bool Relatorio::imprime(QPrinter *impressora)
{
    if (avisaSeVazio(nullptr))
        return false;
    impressora->setFullPage(true);
    impressora->setPageLayout(paginaLayout());
    impressora->setDocName(m_nome);
    return desenha(impressora);
}

std::unique_ptr<QPrintPreviewDialog> Relatorio::visualizacao(QWidget *pai)
{
    if (avisaSeVazio(pai))
        return nullptr;
    auto dlg = std::make_unique<QPrintPreviewDialog>(pai);
    QPrinter *impressora = dlg->printer();
    impressora->setFullPage(true);
    impressora->setPageLayout(paginaLayout());
    impressora->setDocName(m_nome);
    dlg->setWindowTitle(m_nome);
    QPrintPreviewDialog *d = dlg.get();
    QObject::connect(d, &QPrintPreviewDialog::paintRequested, d, [this](QPrinter *pr) {
        pr->setFullPage(true);
        desenha(pr);
    });
    if (QToolBar *barra = d->findChild<QToolBar *>()) {
        QAction *salvar = barra->addAction(QStringLiteral("Salvar PDF"));
        salvar->setObjectName(QStringLiteral("salvarPdf"));
        QObject::connect(salvar, &QAction::triggered, d, [this, d] {
            const QString arq = QFileDialog::getSaveFileName(
                d, QStringLiteral("Salvar PDF"), m_nome.isEmpty() ? QStringLiteral("relatorio.pdf") : m_nome + QStringLiteral(".pdf"),
                QStringLiteral("PDF (*.pdf)"));
            if (!arq.isEmpty() && !pdf(arq))
                Mensagens::erro(QStringLiteral("Não foi possível gravar o arquivo ") + arq, d);
        });
    }
    return dlg;
}

bool Relatorio::visualiza(QWidget *pai)
{
    auto dlg = visualizacao(pai);
    if (!dlg)
        return false;
    dlg->exec();
    return true;
}
