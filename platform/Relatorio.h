#pragma once
// Report engine: every printed list and document is a layout of bands on a page (A4 unless it asks for another).
//
// A complete small layout (positions and sizes in millimetres, inside the margins):
//
//   auto rel = std::make_unique<Relatorio>(QStringLiteral("Listagem das Disciplinas"));
//   rel->escola(escola);                                          // school header, every page
//   auto &cab = rel->cabecalhoPagina();
//   cab.texto("lbTitulo", "Listagem das Disciplinas", {0, 0, 0, 7}).fonte(12, true).alinha(Qt::AlignCenter);
//   cab.data("lbData", {0, 0, 25, 5});
//   cab.texto("lbPagina", "Página:", {160, 0, 15, 5});
//   cab.pagina("lbNumero", {175, 0, 15, 5}, "%1");               // "%1 de %2" = page N of M
//   rel->coluna("Cód.", "Codigo", 20);                            // header label + detail field,
//   rel->coluna("Descrição da Disciplina", "Disciplina", 120).estica(); // left to right
//   rel->coluna("Média", "Media", 20, Qt::AlignRight).casas(2).vermelhoAbaixo(5.0);
//   rel->detalhe().calculo("Situacao", [](const Relatorio::Ambiente &a) {   // any text from the row
//       return a.valor("Media").toDouble() >= 5 ? "APROVADO(A)" : "REPROVADO(A)"; }, {160, 0, 30, 0});
//   auto &g = rel->grupo("Turma");                                 // a group per value of a field
//   g.cabecalho().campo("gTurma", "Turma1", {0, 1, 0, 5}).fonte(10, true);
//   g.rodape().soma("gTotal", "Media", {150, 0, 40, 5}, 2).alinha(Qt::AlignRight);
//   rel->sumario().texto("lbQtd", "Quantidade de Registros:", {0, 2, 50, 5});
//   rel->sumario().contagem("qtd", {50, 2, 20, 5});
//   rel->dados(consulta);                  // the rows of a dataset; or a QList<QVariantMap>
//   Relatorio::visualiza(std::move(rel), this);   // preview; or pdf(file), imprime(printer), itens()
//
// Printed lists (school header, title, time, date, page number, count) start from the kit in
// ListaImpressa.h. Also: titulo(), colunas(), rodapePagina(), grupo(...).quebraPagina(),
// Banda::novaPagina(), imagem/linha/caixa/html items, paisagem(), margens(); see below.
// Escola: clear Cabecalho3 or a logo where a layout does not print it; empty lines and pictures
// are not drawn; a picture is decoded once per print and drawn as one image on every page.
// A width of 0 runs to the right margin; a height of 0 is one line of the item's font.
// Item ids are the caller's names; itens() lists every item drawn with its text, page and colour
// (a box with neither frame nor fill on a row draws nothing there and is not listed).
// A layout with a detail band and no rows shows "Não existe Registros para serem exibidos."
// and prints nothing, unless it prints its other bands alone (semRegistrosImprime); in a bundle of documents (LoteRelatorios) such a document is left out
// and reported to the caller instead.

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QVariantMap>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Dataset;
class QPagedPaintDevice;
class QPrinter;
class QPrintPreviewDialog;
class QWidget;

class Relatorio
{
public:
    // The school header at the top of the page, from the columns of the school record.
    struct Escola
    {
        QString Empresa, Cabecalho1, Cabecalho2, Cabecalho3;
        QByteArray logo, logodireita;   // image data (any format QImage reads)
    };

    // What an item's callback sees when the item is drawn.
    class Ambiente
    {
    public:
        QVariant valor(const QString &campo) const;   // field of the current row
        QString texto(const QString &campo) const { return valor(campo).toString(); }
        const QVariantMap &registro() const;
        // Over the rows of the band's scope: the group of a group band, the whole list for
        // title, summary and page bands, the innermost group for the detail.
        double soma(const QString &campo) const;
        int contagem() const { return fim - inicio; }
        int linha = -1;   // index of the current row (-1 when there are no rows)
        int inicio = 0, fim = 0;
        int pagina = 1, totalPaginas = 1;
        QDateTime momento;   // when the print began
        const QList<QVariantMap> *linhas = nullptr;
    };
    using FnTexto = std::function<QString(const Ambiente &)>;
    using FnCor = std::function<QColor(const Ambiente &)>;

    enum class Tipo { Texto, Imagem, Linha, Caixa, Html };

    class Item
    {
    public:
        Item &fonte(double pontos, bool negrito = false, bool italico = false);
        Item &fonte(const QFont &f);
        Item &negrito(bool sim = true);
        Item &alinha(Qt::Alignment a);
        Item &estica(bool sim = true);   // word wrap; the band grows to fit the text
        Item &ocupaQuadro(bool sim = true);   // a picture fills its frame, its proportions not kept
        Item &borda(double espessuraMm = 0.2);   // frame; a framed item grows with its band
        Item &recuo(double mm);          // room between a text and its frame, left and right
        Item &casas(int n);              // numeric value with n decimals ("1,234.50", Numeros::formata)
        Item &cor(QColor c);
        Item &cor(FnCor f);
        // Red when the item's numeric value, in hundredths rounded half up, is below the limit.
        Item &vermelhoAbaixo(double limite);
        Item &preenche(QColor c);        // box fill
        Item &preenche(FnCor f);         // box fill chosen per row (none when invalid)
        Item &id(const QString &novo);
        // Drawn only on the rows for which the condition holds; elsewhere the item is not placed
        // (it takes no room in its band and is not listed), so one band can show rows of
        // different kinds.
        Item &mostraSe(std::function<bool(const Ambiente &)> condicao);

        // used by the engine
        QString m_id;
        Tipo m_tipo = Tipo::Texto;
        QRectF m_mm;
        std::optional<QFont> m_fonte;
        std::optional<double> m_pontos;
        std::optional<bool> m_negrito, m_italico;
        Qt::Alignment m_alinha = Qt::AlignLeft | Qt::AlignVCenter;
        bool m_estica = false;
        bool m_ocupaQuadro = false;
        double m_borda = 0;
        double m_recuo = 0;
        int m_casas = -1;
        bool m_usaPaginas = false;
        FnTexto m_texto;          // text, html or (for a picture field) ignored
        std::function<QVariant(const Ambiente &)> m_valor;   // raw value (fields, sums)
        FnCor m_cor;
        QColor m_preenche;
        FnCor m_fnPreenche;
        std::function<bool(const Ambiente &)> m_mostraSe;
        QByteArray m_imagem;
        QString m_campoImagem;

        QString textoEm(const Ambiente &a) const;
        QFont fonteEm(const QFont &padrao) const;
    };

    class Banda
    {
    public:
        Banda &altura(double mm) { m_altura = mm; return *this; }
        Banda &novaPagina(bool sim = true) { m_novaPagina = sim; return *this; }   // starts a page
        Item &texto(const QString &id, const QString &fixo, QRectF mm);
        Item &campo(const QString &id, const QString &campo, QRectF mm);
        Item &calculo(const QString &id, FnTexto f, QRectF mm);
        Item &soma(const QString &id, const QString &campo, QRectF mm, int casas = 2);
        Item &contagem(const QString &id, QRectF mm);
        // "Página %1 de %2" with page number and page count.
        Item &pagina(const QString &id, QRectF mm, const QString &formato = QStringLiteral("Página %1 de %2"));
        Item &data(const QString &id, QRectF mm);   // print date dd/mm/yyyy
        Item &hora(const QString &id, QRectF mm);   // print time hh:mm
        Item &imagem(const QString &id, const QByteArray &dados, QRectF mm);
        Item &imagemCampo(const QString &id, const QString &campo, QRectF mm);
        Item &linha(const QString &id, QRectF mm);  // from top-left to bottom-right (h 0 = horizontal)
        Item &caixa(const QString &id, QRectF mm, double espessuraMm = 0.2);
        // Rich text: HTML from the rich-text editor; a text starting "{\rtf" prints as its plain text.
        Item &html(const QString &id, const QString &html, QRectF mm);
        Item &htmlCampo(const QString &id, const QString &campo, QRectF mm);

        bool vazia() const { return m_itens.empty() && m_altura <= 0; }
        double m_altura = 0;
        bool m_novaPagina = false;
        std::deque<Item> m_itens;

    private:
        Item &novo(const QString &id, Tipo t, QRectF mm);
    };

    struct Grupo
    {
        QString campo;
        bool novaPagina = false;   // each group starts on a new page
        Banda &cabecalho() { return m_cabecalho; }
        Banda &rodape() { return m_rodape; }
        Grupo &quebraPagina(bool sim = true) { novaPagina = sim; return *this; }
        Banda m_cabecalho, m_rodape;
    };

    // An item as drawn: for tests and checks.
    struct Desenhado
    {
        QString id;
        QString texto;
        int pagina = 0;   // page of the print (of the whole bundle for LoteRelatorios)
        int documento = 0;   // document of a bundle, from 0
        int linha = -1;   // row of the data when drawn in a row band
        QColor cor;
        QColor fundo;     // fill of a box (invalid: none)
        QRectF mm;        // on the page, from its top-left corner
    };

    explicit Relatorio(const QString &nome = QString());
    ~Relatorio();
    Relatorio(const Relatorio &) = delete;
    Relatorio &operator=(const Relatorio &) = delete;

    Relatorio &paisagem(bool sim = true);
    // The paper: A4 unless a layout asks for another (a certificate on Letter).
    Relatorio &papel(QPageSize::PageSizeId tamanho);
    Relatorio &margens(double esquerda, double topo, double direita, double base);
    Relatorio &escola(const Escola &e, bool todasPaginas = true);
    Relatorio &fontePadrao(const QFont &f);
    // Without rows the layout still prints, its bands without the rows (a letter, a list whose
    // header is printed even when nothing falls in its period).
    Relatorio &semRegistrosImprime(bool sim = true);

    Banda &cabecalhoPagina() { return m_cabPagina; }   // every page, below the school header
    Banda &titulo() { return m_titulo; }                // first page only
    Banda &colunas() { return m_colunas; }              // every page, above the rows
    Banda &detalhe() { return m_detalhe; }              // once per row
    // Once per row, right under the row's detail band as it grew (a signature under a text).
    Banda &detalheSegue() { return m_detalheSegue; }
    Banda &sumario() { return m_sumario; }              // after the last row
    Banda &rodapePagina() { return m_rodape; }          // bottom of every page
    Grupo &grupo(const QString &campo);                 // groups nest in the order added

    // A column: a header label in colunas() and a field in detalhe() at the next free x.
    // Ids: the field's name for the detail item, "cab_" + field for the label.
    Item &coluna(const QString &titulo, const QString &campo, double largura,
                 Qt::Alignment alinha = Qt::AlignLeft);
    // Leaves a blank of the given width before the next column.
    Relatorio &espacoColunas(double largura);

    // The rows: every row of an open dataset, from its first (the cursor ends past the last),
    // with its calculated and lookup fields; or rows made in memory.
    Relatorio &dados(Dataset &dataset);
    Relatorio &dados(const QList<QVariantMap> &linhas);
    const QList<QVariantMap> &linhas() const { return m_linhas; }
    // False when the layout lists rows and there are none (and does not print without them).
    bool temRegistros() const;

    // Outputs. Each one with no rows to list shows the empty-list message and returns false.
    QList<Desenhado> itens();
    int paginas();
    bool pdf(const QString &arquivo);
    bool imprime(QPrinter *impressora);
    // The preview, which owns the report from now on (it goes with the dialog; the caller owns
    // the dialog). It opens maximised with the page fitted to the width, and has a "Salvar PDF"
    // button. Null, after the empty-list message, when there is nothing to list.
    static QPrintPreviewDialog *previa(std::unique_ptr<Relatorio> relatorio, QWidget *pai = nullptr);
    // Shows a preview without blocking its window; the preview goes when it is closed. Null
    // stays null.
    static QWidget *mostraPrevia(QWidget *previa);
    // The same preview, modal; false when it was not shown.
    static bool visualiza(std::unique_ptr<Relatorio> relatorio, QWidget *pai = nullptr);
    // A preview shown modally and then deleted; *comEsc tells whether the user closed it with
    // Esc (a run printing one preview after another stops there). False when it is null.
    static bool visualiza(QPrintPreviewDialog *previa, bool *comEsc);

    const QString &nome() const { return m_nome; }
    QPageLayout paginaLayout() const;
    double larguraUtil() const;   // millimetres between the side margins (190 portrait, 277 landscape)

    static const QString &mensagemVazia();

private:
    friend class ComposicaoRelatorio;
    bool avisaSeVazio(QWidget *pai) const;

    QString m_nome;
    bool m_paisagem = false;
    QPageSize::PageSizeId m_papel = QPageSize::A4;
    QMarginsF m_margens{10, 10, 10, 10};
    std::optional<Escola> m_escola;
    bool m_escolaTodas = true;
    bool m_semRegistrosImprime = false;
    QFont m_fonte;
    Banda m_cabPagina, m_titulo, m_colunas, m_detalhe, m_detalheSegue, m_sumario, m_rodape;
    std::deque<Grupo> m_grupos;
    double m_xColuna = 0;
    QList<QVariantMap> m_linhas;
};

// Many documents in one print (the report cards of a class, the sheets of a list of
// students): each document starts on a page of its own, with its own page numbers, and in
// its own orientation in a PDF (a printer and the preview keep the first document's); a
// picture they share (the school's logo) is decoded and embedded once.
// A document with no rows to list is left out of the print and reported by vazios(): no
// message is shown, the caller says what it means. Outputs return false when no document
// is left to print.
class LoteRelatorios
{
public:
    explicit LoteRelatorios(const QString &nome = QString());
    ~LoteRelatorios();
    LoteRelatorios(const LoteRelatorios &) = delete;
    LoteRelatorios &operator=(const LoteRelatorios &) = delete;

    Relatorio &adiciona(std::unique_ptr<Relatorio> documento);
    int documentos() const { return int(m_documentos.size()); }
    Relatorio &documento(int i) { return *m_documentos[size_t(i)]; }
    // Positions (from 0, in the order added) of the documents with no rows to list.
    QList<int> vazios() const;
    bool temDocumentos() const;   // at least one document prints

    // Items of every document that prints; Desenhado::documento is its position in the bundle.
    QList<Relatorio::Desenhado> itens();
    int paginas();
    bool pdf(const QString &arquivo);
    bool imprime(QPrinter *impressora);
    // The preview of the bundle, which owns it from now on; null when no document prints.
    static QPrintPreviewDialog *previa(std::unique_ptr<LoteRelatorios> lote, QWidget *pai = nullptr);

    const QString &nome() const { return m_nome; }

private:
    std::vector<Relatorio *> aImprimir() const;
    QString m_nome;
    std::vector<std::unique_ptr<Relatorio>> m_documentos;
};
