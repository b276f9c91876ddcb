/*
 * Describes a report as bands of items whose content comes from functions, and sends it to a PDF,
 * a printer, a preview or a list of drawn items. The bands, items and rows are set first; the
 * content is worked out when an output composes the document for its device through
 * ComposicaoRelatorio. Relatorio and LoteRelatorios share the same output functions, which take a
 * list of borrowed documents, a single report being a list of one. A document for which
 * temRegistros is false is not output, and a bundle leaves it out.
 */
#include "Relatorio.h"
#include "ComposicaoRelatorio.h"
#include "Dataset.h"
#include "EscritorPdf.h"
#include "Mensagens.h"
#include "Numeros.h"

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QFileDialog>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>
#include <QWindow>

#ifdef __GLIBC__
#include <malloc.h>
#endif

// ---------------------------------------------------------------- statics

const QString &Relatorio::mensagemVazia()
{
    static const QString t = QStringLiteral("Não existe Registros para serem exibidos.");
    return t;
}

// ---------------------------------------------------------------- Ambiente

const QVariantMap &Relatorio::Ambiente::registro() const
{
    // Static, because the function returns a reference: a row outside the list gives this empty
    // record, and valor then finds no field.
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
    // Runs only when the exact name is missing, as it compares the keys one by one. Among keys
    // that differ only in case the first in map order wins.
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
    // A copy moves through the rows, so the caller's current row stays where it is. The range is
    // half open: inicio 2 and fim 5 add rows 2, 3 and 4. A value that is no number adds 0.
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
    // A horizontal flag alone would leave the vertical place open; AlignRight becomes AlignRight
    // with AlignVCenter.
    if (!(a & Qt::AlignVertical_Mask))
        a |= Qt::AlignVCenter;
    m_alinha = a;
    return *this;
}
Relatorio::Item &Relatorio::Item::estica(bool sim) { m_estica = sim; return *this; }
Relatorio::Item &Relatorio::Item::ocupaQuadro(bool sim) { m_ocupaQuadro = sim; return *this; }
Relatorio::Item &Relatorio::Item::borda(double espessuraMm) { m_borda = espessuraMm; return *this; }
Relatorio::Item &Relatorio::Item::recuo(double mm) { m_recuo = mm; return *this; }
Relatorio::Item &Relatorio::Item::casas(int n) { m_casas = n; return *this; }
Relatorio::Item &Relatorio::Item::cor(QColor c)
{
    // A fixed colour is stored as a function too, so the item has one kind of colour rule, and the
    // last call to cor or vermelhoAbaixo wins.
    m_cor = [c](const Ambiente &) { return c; };
    return *this;
}
Relatorio::Item &Relatorio::Item::cor(FnCor f) { m_cor = std::move(f); return *this; }
Relatorio::Item &Relatorio::Item::preenche(QColor c) { m_preenche = c; return *this; }
Relatorio::Item &Relatorio::Item::preenche(FnCor f) { m_fnPreenche = std::move(f); return *this; }
Relatorio::Item &Relatorio::Item::id(const QString &novo) { m_id = novo; return *this; }
Relatorio::Item &Relatorio::Item::mostraSe(std::function<bool(const Ambiente &)> condicao)
{
    m_mostraSe = std::move(condicao);
    return *this;
}

// Captures the value function the item has now and compares in whole hundredths: with limit 5
// (500), 4.99 gives 499 and is red, while 4.995 rounds to 500 and stays black. A null or
// non-numeric value is black, and so is an item built from a text function, which has no value.
Relatorio::Item &Relatorio::Item::vermelhoAbaixo(double limite)
{
    auto valor = m_valor;
    const qint64 limiteCentesimos = Numeros::centesimos(limite);
    m_cor = [valor, limiteCentesimos](const Ambiente &a) {
        const std::optional<qint64> c = Numeros::centesimos(valor ? valor(a) : QVariant());
        return (c && *c < limiteCentesimos) ? QColor(Qt::red) : QColor(Qt::black);
    };
    return *this;
}

namespace {

// "dd/MM/yyyy" written by hand: QDate::toString goes through the locale's calendar for every
// date of a long list.
QString diaMesAno(const QDate &d)
{
    int ano = 0, mes = 0, dia = 0;
    d.getDate(&ano, &mes, &dia);
    // Only valid dates with a year of one to four digits fit the ten fixed places below; others go
    // through Qt.
    if (!d.isValid() || ano < 1 || ano > 9999)
        return d.toString(QStringLiteral("dd/MM/yyyy"));
    // Each digit is cut out by division: for 2024, 2024 / 1000 = 2, 2024 / 100 % 10 = 0, 2024 / 10
    // % 10 = 2 and 2024 % 10 = 4.
    const char16_t t[10] = {char16_t(u'0' + dia / 10),   char16_t(u'0' + dia % 10),        u'/',
                            char16_t(u'0' + mes / 10),   char16_t(u'0' + mes % 10),        u'/',
                            char16_t(u'0' + ano / 1000), char16_t(u'0' + ano / 100 % 10), char16_t(u'0' + ano / 10 % 10),
                            char16_t(u'0' + ano % 10)};
    // QChar has the layout of char16_t, and QString copies the ten characters, so the local array
    // may end here.
    return QString(reinterpret_cast<const QChar *>(t), 10);
}

} // namespace

// A text function wins over a value function; a value is then formatted by its decimals if any
// were asked for, else by its type. Null gives an empty text.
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
        // Blank text would convert to 0 and print as "0.00"; it stays blank instead.
        if (v.toString().trimmed().isEmpty())
            return {};
        return Numeros::formata(v.toDouble(), m_casas);
    }
    switch (v.typeId()) {
    case QMetaType::QDate:
        return diaMesAno(v.toDate());
    case QMetaType::QDateTime:
        return diaMesAno(v.toDateTime().date());
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("hh:mm"));
    default:
        return v.toString();
    }
}

// Starts from the item's own font, or the one passed in, and changes only what was set on the
// item: size, bold and italic are each optional.
QFont Relatorio::Item::fonteEm(const QFont &padrao) const
{
    QFont f = m_fonte.value_or(padrao);
    // Set again here because a font given to the item may not ask for it.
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
    // Every builder of the band goes through here; the returned reference is what lets settings be
    // chained after the call.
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
    // The sum is taken when the item is drawn, over the row range of the Ambiente it is drawn
    // with, not when the band is built.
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
    // Decided once per item: a second arg() on a text without "%2" would find no marker and make
    // Qt print a warning. "%1/%2" on page 3 of 12 gives "3/12".
    const bool total = formato.contains(QLatin1String("%2"));
    it.m_texto = [formato, total](const Ambiente &a) {
        return total ? formato.arg(a.pagina).arg(a.totalPaginas) : formato.arg(a.pagina);
    };
    it.m_usaPaginas = true;
    return it;
}

Relatorio::Item &Relatorio::Banda::data(const QString &id, QRectF mm)
{
    // Takes the moment carried by the Ambiente, as hora does, rather than reading the clock, so
    // the two come from the same instant.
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
    // Keeps the field's name instead of picture bytes, as the row is not known while the band is
    // being built.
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
    // Set as a text function, so textoEm returns the field as it stands, without the rules for
    // decimals and dates.
    it.m_texto = [campo](const Ambiente &a) { return a.valor(campo).toString(); };
    return it;
}

bool Relatorio::temRegistros() const
{
    // A report with no detail bands and no groups does not depend on rows, so it counts as having
    // something to print even when the list is empty.
    if (m_semRegistrosImprime || (m_detalhe.vazia() && m_detalheSegue.vazia() && m_grupos.empty()))
        return true;
    return !m_linhas.isEmpty();
}

// True means the user was told and the caller must stop; false means the output can go on.
bool Relatorio::avisaSeVazio(QWidget *pai) const
{
    if (temRegistros())
        return false;
    Mensagens::informa(mensagemVazia(), pai);
    return true;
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
Relatorio &Relatorio::papel(QPageSize::PageSizeId tamanho) { m_papel = tamanho; return *this; }
Relatorio &Relatorio::margens(double e, double t, double d, double b)
{
    // The order is that of QMarginsF: left, top, right, bottom.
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
    // Keeps the strategy flags of the given font and adds the no-shaping one, as the constructor
    // does for the default font.
    m_fonte.setStyleStrategy(QFont::StyleStrategy(f.styleStrategy() | QFont::PreferNoShaping));
    return *this;
}

Relatorio &Relatorio::semRegistrosImprime(bool sim)
{
    m_semRegistrosImprime = sim;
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
    // Heading and detail cell share this rectangle, so they line up. m_xColuna is the running left
    // edge: widths 20 and 50 start at 0 and 20, and the next column at 70, or at 75 after
    // espacoColunas(5).
    const QRectF r(m_xColuna, 0, largura, 0);
    m_xColuna += largura;
    m_colunas.texto(QStringLiteral("cab_") + campo, titulo, r).negrito().alinha(alinha);
    // The caller gets the detail item, so settings chained after coluna do not reach the heading.
    return m_detalhe.campo(campo, campo, r).alinha(alinha);
}

Relatorio &Relatorio::espacoColunas(double largura)
{
    m_xColuna += largura;
    return *this;
}

Relatorio &Relatorio::dados(const QList<QVariantMap> &linhas)
{
    m_linhas = linhas;
    return *this;
}

Relatorio &Relatorio::dados(Dataset &dataset)
{
    // The old rows go first, so a closed dataset leaves the report without rows.
    m_linhas.clear();
    if (!dataset.Active())
        return *this;
    const QStringList campos = dataset.nomesCampos();
    // Copies every row, which moves the dataset's cursor and leaves it at the end. Values are read
    // by position, so Fields must count in the order of nomesCampos.
    for (dataset.First(); !dataset.Eof(); dataset.Next()) {
        QVariantMap m;
        for (int i = 0; i < campos.size(); ++i)
            m.insert(campos[i], dataset.Fields(i).Value());
        m_linhas.append(m);
    }
    return *this;
}

QPageLayout Relatorio::paginaLayout() const
{
    // The layout has no margins of its own: the report's margins lie inside the full page, and
    // setting them here as well would count them twice.
    return QPageLayout(QPageSize(m_papel),
                       m_paisagem ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

double Relatorio::larguraUtil() const
{
    // The full rectangle already follows the orientation: A4 with side margins of 10 mm gives 210
    // - 20 = 190 upright and 297 - 20 = 277 in landscape.
    return paginaLayout().fullRect(QPageLayout::Millimeter).width() - m_margens.left() - m_margens.right();
}

// ---------------------------------------------------------------- outputs

namespace {

using Documentos = std::vector<Relatorio *>;

// A PDF takes a new page layout while it is drawn; a printer (and the preview) keeps the one
// it started with.
bool mudaPaginaAoImprimir(QPagedPaintDevice *dev)
{
    // A device that is no QPrinter gives null here and counts as able to change.
    auto *impressora = dynamic_cast<QPrinter *>(dev);
    return !impressora || impressora->outputFormat() == QPrinter::PdfFormat;
}

// The documents one after another on the device, each from a page of its own, in its own
// orientation where the device allows it; the pictures decoded once for all of them.
// Qt's PDF engine compresses every page through two buffers of 10 MB that it takes and frees
// again. With glibc's adaptive thresholds those land at the top of the heap and are handed
// back to the system after each page, to be faulted in again on the next one: most of the time
// of a long list went there. Freed memory up to 64 MB is kept for reuse instead (once per run).
void guardaMemoriaEntrePaginas()
{
#ifdef __GLIBC__
    static const bool feito = [] {
        // Blocks below 32 MB come from the heap instead of being mapped one by one, so the page
        // buffers can be reused; the trim limit then keeps the freed space in the process.
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
        return true;
    }();
    Q_UNUSED(feito);
#endif
}

bool desenhaDocumentos(const Documentos &docs, QPagedPaintDevice *dev)
{
    if (docs.empty())
        return false;
    guardaMemoriaEntrePaginas();
    ImagensImpressao imagens;
    QPainter p;
    bool primeira = true;
    const bool mudaPagina = mudaPaginaAoImprimir(dev);
    for (Relatorio *doc : docs) {
        // Must come before the document is composed, which measures the device, and before
        // newPage, which starts the page with this layout. The first document's layout is set by
        // gravaPdf or imprimeDocumentos.
        if (!primeira && mudaPagina)
            dev->setPageLayout(doc->paginaLayout());
        const ComposicaoRelatorio c(*doc, dev);
        if (primeira) {
            // The painter is opened once for all documents, and a device that cannot be opened
            // ends the job with false.
            if (!p.begin(dev))
                return false;
            p.setRenderHint(QPainter::Antialiasing);
        }
        for (size_t i = 0; i < c.paginas().size(); ++i) {
            // Opening the painter already started the first page; calling newPage for it would
            // leave a blank sheet in front.
            if (!primeira)
                dev->newPage();
            primeira = false;
            c.desenhaPagina(p, int(i), imagens);
        }
    }
    return p.end();
}

// The items of the documents as drawn on a PDF page of their paper (nothing is written).
QList<Relatorio::Desenhado> itensDe(const Documentos &docs, const std::vector<int> &posicoes, int *paginas = nullptr)
{
    QList<Relatorio::Desenhado> lista;
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    // A PDF writer on a memory buffer serves as the device to measure with, so composing needs
    // neither a file nor a printer.
    QPdfWriter w(&buf);
    ImagensImpressao imagens;
    int pagina = 1;
    for (size_t i = 0; i < docs.size(); ++i) {
        w.setPageLayout(docs[i]->paginaLayout());
        const ComposicaoRelatorio c(*docs[i], &w);
        // With `paginas` given, only the pages are counted and the list stays empty. Otherwise
        // posicoes runs parallel to docs and must have the same length.
        if (!paginas) {
            c.listaItens(imagens, posicoes[i], pagina, lista);
            // the documents of a bundle are alike (the sheets of a class): room for all of them at once
            if (i == 0 && docs.size() > 1)
                lista.reserve(lista.size() * qsizetype(docs.size()));
        }
        // Holds the number of the next document's first page: after documents of 3 and 2 pages it
        // is 6, hence the minus 1 in the total.
        pagina += int(c.paginas().size());
    }
    if (paginas)
        *paginas = pagina - 1;
    return lista;
}

bool gravaPdf(const Documentos &docs, const QString &nome, const QString &arquivo)
{
    if (docs.empty())
        return false;
    EscritorPdf w(arquivo);
    w.setPageLayout(docs.front()->paginaLayout());
    w.setTitle(nome);
    w.setCreator(QStringLiteral("Quintarelo"));
    // The writer is asked only after drawing has ended the painter; both must succeed.
    return desenhaDocumentos(docs, &w) && w.ok();
}

bool imprimeDocumentos(const Documentos &docs, const QString &nome, QPrinter *impressora)
{
    if (docs.empty())
        return false;
    // Puts the origin at the corner of the paper rather than of the printable area, as the report
    // applies its own margins.
    impressora->setFullPage(true);
    impressora->setPageLayout(docs.front()->paginaLayout());
    impressora->setDocName(nome);
    return desenhaDocumentos(docs, impressora);
}

// Fits a window, frame included, to its screen's available area when it is first shown (the
// frame is known only then).
class TelaDisponivel : public QObject
{
public:
    explicit TelaDisponivel(QObject *dono) : QObject(dono) {}

protected:
    bool eventFilter(QObject *alvo, QEvent *e) override
    {
        if (e->type() != QEvent::Show || !alvo->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(alvo);
        // Acts on the first show only, so a size the user chooses later is kept.
        w->removeEventFilter(this);
        if (const QScreen *tela = w->screen()) {
            const QMargins moldura = w->windowHandle() ? w->windowHandle()->frameMargins() : QMargins();
            // setGeometry sets the window without its frame, so the frame is taken off first: 1080
            // available pixels less a 30 pixel title bar leave 1050.
            const QRect area = tela->availableGeometry().marginsRemoved(moldura);
            const Qt::WindowStates estado = w->windowState();
            if (w->geometry() != area && !(estado & Qt::WindowFullScreen)) {
                w->setGeometry(area);
                // a new geometry clears the maximised state, which stays asked for
                w->setWindowState(estado);
            }
        }
        // The event is only observed and goes on to the window.
        return false;
    }
};

// The one preview of the engine. What it shows lives in the two functions, which hold the
// report (or bundle) alive: they go with the dialog's connections when the dialog goes.
QPrintPreviewDialog *abrePrevia(const QString &nome, const QPageLayout &layout,
                                std::function<bool(QPrinter *)> imprime,
                                std::function<bool(const QString &)> pdf, QWidget *pai)
{
    auto *dlg = new QPrintPreviewDialog(pai);
    QPrinter *impressora = dlg->printer();
    impressora->setFullPage(true);
    impressora->setPageLayout(layout);
    impressora->setDocName(nome);
    dlg->setWindowTitle(nome);
    // Emitted each time the preview needs its pages, so the report is composed and drawn again for
    // the printer it is given.
    QObject::connect(dlg, &QPrintPreviewDialog::paintRequested, dlg, [imprime](QPrinter *pr) { imprime(pr); });
    // The dialog has no public access to its toolbar, so it is looked up among the children; if
    // none is found, the preview works without the PDF button.
    if (QToolBar *barra = dlg->findChild<QToolBar *>()) {
        // the page number box of the toolbar, named for screen readers
        for (QLineEdit *pagina : barra->findChildren<QLineEdit *>())
            if (pagina->accessibleName().isEmpty() && !qobject_cast<QComboBox *>(pagina->parentWidget()))
                pagina->setAccessibleName(QStringLiteral("Página"));
        QAction *salvar = barra->addAction(QStringLiteral("Salvar PDF"));
        salvar->setObjectName(QStringLiteral("salvarPdf"));
        QObject::connect(salvar, &QAction::triggered, dlg, [dlg, nome, pdf] {
            const QString arq = QFileDialog::getSaveFileName(
                dlg, QStringLiteral("Salvar PDF"), nome.isEmpty() ? QStringLiteral("relatorio.pdf") : nome + QStringLiteral(".pdf"),
                QStringLiteral("PDF (*.pdf)"));
            // An empty name means the file dialog was cancelled, which is no error.
            if (!arq.isEmpty() && !pdf(arq))
                Mensagens::erro(QStringLiteral("Não foi possível gravar o arquivo ") + arq, dlg);
        });
    }
    // large enough to read: the whole screen, the page as wide as the window; the size is set
    // as well as the state, for a desktop whose window manager does not maximise
    const QScreen *tela = pai && pai->screen() ? pai->screen() : QGuiApplication::primaryScreen();
    if (tela)
        dlg->setGeometry(tela->availableGeometry());
    // The filter is a child of the dialog and goes with it.
    dlg->installEventFilter(new TelaDisponivel(dlg));
    dlg->setWindowState(dlg->windowState() | Qt::WindowMaximized);
    // The action is found by the object name Qt gives it; the preview widget's own call is the
    // fallback.
    if (auto *larguraToda = dlg->findChild<QAction *>(QStringLiteral("fitWidthAction")))
        larguraToda->trigger();
    else if (auto *w = dlg->findChild<QPrintPreviewWidget *>())
        w->fitToWidth();
    return dlg;
}

} // namespace

QList<Relatorio::Desenhado> Relatorio::itens()
{
    if (avisaSeVazio(nullptr))
        return {};
    return itensDe({this}, {0});
}

int Relatorio::paginas()
{
    // Asks temRegistros directly, so counting pages shows no message to the user.
    if (!temRegistros())
        return 0;
    int n = 0;
    itensDe({this}, {0}, &n);
    return n;
}

bool Relatorio::pdf(const QString &arquivo)
{
    if (avisaSeVazio(nullptr))
        return false;
    return gravaPdf({this}, m_nome, arquivo);
}

bool Relatorio::imprime(QPrinter *impressora)
{
    if (avisaSeVazio(nullptr))
        return false;
    return imprimeDocumentos({this}, m_nome, impressora);
}

QPrintPreviewDialog *Relatorio::previa(std::unique_ptr<Relatorio> relatorio, QWidget *pai)
{
    if (!relatorio || relatorio->avisaSeVazio(pai))
        return nullptr;
    // Shared, because both functions handed to the preview need the report and std::function must
    // be copyable. The report is freed when the last of them goes.
    std::shared_ptr<Relatorio> r(std::move(relatorio));
    return abrePrevia(
        r->nome(), r->paginaLayout(), [r](QPrinter *pr) { return imprimeDocumentos({r.get()}, r->nome(), pr); },
        [r](const QString &arquivo) { return r->pdf(arquivo); }, pai);
}

QWidget *Relatorio::mostraPrevia(QWidget *previa)
{
    if (previa) {
        // Closing the window deletes the dialog, and with it the functions that keep the report
        // alive.
        previa->setAttribute(Qt::WA_DeleteOnClose);
        previa->show();
    }
    return previa;
}

bool Relatorio::visualiza(std::unique_ptr<Relatorio> relatorio, QWidget *pai)
{
    // The dialog is deleted on return even when it has a parent, so closed previews do not pile up
    // under the parent.
    std::unique_ptr<QPrintPreviewDialog> dlg(previa(std::move(relatorio), pai));
    if (!dlg)
        return false;
    dlg->exec();
    return true;
}

namespace {
// Notes an Esc pressed in a preview itself (which closes it), not in a dialog it opened.
class FiltroEsc : public QObject
{
public:
    explicit FiltroEsc(QWidget *janela) : m_janela(janela) {}
    bool esc = false;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) {
            auto *w = qobject_cast<QWidget *>(o);
            // Overwritten at each delivery, so the last Esc decides: one that closed a file dialog
            // leaves false, and a later one in the preview sets true.
            esc = w && w->window() == m_janela;
        }
        return false;
    }

private:
    QWidget *m_janela;
};
} // namespace

bool Relatorio::visualiza(QPrintPreviewDialog *previa, bool *comEsc)
{
    // Set before the null check, so the caller's flag has a value on every path.
    if (comEsc)
        *comEsc = false;
    // Takes ownership of the dialog, which is deleted on return; the caller must not use it
    // afterwards.
    std::unique_ptr<QPrintPreviewDialog> dlg(previa);
    if (!dlg)
        return false;
    FiltroEsc filtro(dlg.get());
    // the key reaches the focused child first: watch every key event of the application
    // while the preview is up
    qApp->installEventFilter(&filtro);
    dlg->exec();
    qApp->removeEventFilter(&filtro);
    // Both are needed: an Esc may have been pressed without closing the preview, and a rejected
    // dialog may have been closed by other means.
    if (comEsc)
        *comEsc = filtro.esc && dlg->result() == QDialog::Rejected;
    return true;
}

// ---------------------------------------------------------------- LoteRelatorios

LoteRelatorios::LoteRelatorios(const QString &nome) : m_nome(nome) {}

LoteRelatorios::~LoteRelatorios() = default;

Relatorio &LoteRelatorios::adiciona(std::unique_ptr<Relatorio> documento)
{
    m_documentos.push_back(std::move(documento));
    // The document lives on the heap, so this reference stays valid when the vector grows.
    return *m_documentos.back();
}

// Positions count from 0 in the order of adiciona, so the caller can tell which documents will be
// left out.
QList<int> LoteRelatorios::vazios() const
{
    QList<int> r;
    for (size_t i = 0; i < m_documentos.size(); ++i)
        if (!m_documentos[i]->temRegistros())
            r << int(i);
    return r;
}

// The pointers are borrowed from the bundle, which must outlive their use; the order of addition
// is kept.
std::vector<Relatorio *> LoteRelatorios::aImprimir() const
{
    std::vector<Relatorio *> r;
    for (const auto &d : m_documentos)
        if (d->temRegistros())
            r.push_back(d.get());
    return r;
}

bool LoteRelatorios::temDocumentos() const { return !aImprimir().empty(); }

QList<Relatorio::Desenhado> LoteRelatorios::itens()
{
    // Built with the same test as aImprimir, so the two lists match: with the second of three
    // documents empty, the positions are 0 and 2, and each item keeps its document's place in the
    // bundle.
    std::vector<int> posicoes;
    for (size_t i = 0; i < m_documentos.size(); ++i)
        if (m_documentos[i]->temRegistros())
            posicoes.push_back(int(i));
    return itensDe(aImprimir(), posicoes);
}

int LoteRelatorios::paginas()
{
    const Documentos docs = aImprimir();
    int n = 0;
    // Counting does not read the positions, so zeros will do.
    itensDe(docs, std::vector<int>(docs.size()), &n);
    return n;
}

// With nothing to print this returns false and shows no message, unlike Relatorio::pdf.
bool LoteRelatorios::pdf(const QString &arquivo) { return gravaPdf(aImprimir(), m_nome, arquivo); }

bool LoteRelatorios::imprime(QPrinter *impressora) { return imprimeDocumentos(aImprimir(), m_nome, impressora); }

QPrintPreviewDialog *LoteRelatorios::previa(std::unique_ptr<LoteRelatorios> lote, QWidget *pai)
{
    // Also ensures that front() below has a document to give the page layout.
    if (!lote || !lote->temDocumentos())
        return nullptr;
    std::shared_ptr<LoteRelatorios> l(std::move(lote));
    return abrePrevia(
        l->nome(), l->aImprimir().front()->paginaLayout(), [l](QPrinter *pr) { return l->imprime(pr); },
        [l](const QString &arquivo) { return l->pdf(arquivo); }, pai);
}
