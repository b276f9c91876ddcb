#pragma once
// Inside the report engine: a document laid out on pages, and the pictures of one print.
// Callers use Relatorio and LoteRelatorios; this header is for the engine's own files.

#include "Relatorio.h"

#include <QHash>
#include <QImage>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QTextDocument;

// The pictures of one print, each decoded once: the same picture drawn on every page, or in
// every document of a bundle, is one image, which a PDF then holds once.
class ImagensImpressao
{
public:
    // A null image for empty data or data that is no picture.
    const QImage &imagem(const QByteArray &dados);
    // A text cut over many pages, laid out once for the whole print: the document 'prepara'
    // made the first time this item drew this text, at this width.
    QTextDocument &documento(const void *item, const QString &texto, double largura,
                             const std::function<void(QTextDocument &)> &prepara);

private:
    QHash<QByteArray, QImage> m_imagens;
    struct Documento
    {
        const void *item;
        QString texto;   // held, so that its data is not another text's while the print lasts
        double largura;
        std::shared_ptr<QTextDocument> doc;
    };
    std::vector<Documento> m_documentos;
};

// One document laid out on the pages of a device, in named steps: the school header as a band,
// room kept for the page footer, then page by page the header bands, the title, the rows with
// their groups, the summary; last the page footers and the texts that need the page count.
// A band that does not fit goes to the next page; a text taller than a page goes on over the
// next pages, cut between lines.
class ComposicaoRelatorio
{
public:
    // An item placed on a page.
    struct Posto
    {
        const Relatorio::Item *item = nullptr;
        QRectF px; // on the page, device pixels
        QFont fonte;
        Relatorio::Ambiente amb;
        QString texto; // text or html as given
        QString visto; // what a reader sees
        QColor cor;
        QColor preenche; // fill of a box
        double desloc = -1; // a slice of a text taller than a page: its start in the text
    };
    using Pagina = std::vector<Posto>;

    // Lays the document out on the device's page layout.
    ComposicaoRelatorio(const Relatorio &relatorio, QPagedPaintDevice *dispositivo);

    const std::vector<Pagina> &paginas() const { return m_paginas; }

    // The items as drawn, pages numbered from `primeiraPagina`; pictures without data are left out.
    void listaItens(ImagensImpressao &imagens, int documento, int primeiraPagina,
                    QList<Relatorio::Desenhado> &lista) const;
    void desenhaPagina(QPainter &p, int pagina, ImagensImpressao &imagens) const;

private:
    using Ambiente = Relatorio::Ambiente;
    using Banda = Relatorio::Banda;
    using Item = Relatorio::Item;
    struct Corte;

    // the steps, in the order they run
    void montaEscola(double larguraMm);
    void reservaRodape();
    void abrePagina(int linha);
    void colocaLinhas();
    void colocaSumario();
    void fechaPaginas();

    // placing a band
    void coloca(const Banda &b, Ambiente a, bool podeQuebrar);
    void colocaEmVariasPaginas(std::vector<Posto> &ps, int linha);
    void fatia(Corte &k, double topo, bool primeira, double &fimUltima);
    double prepara(const Banda &b, const Ambiente &a, std::vector<Posto> &out) const;
    void assenta(std::vector<Posto> &ps, double y);
    Ambiente ambiente(int linha, int inicio, int fim) const;
    // The line height of a font on the device (the last few fonts asked for are kept).
    double alturaLinha(const QFont &fonte) const;
    // The font an item is drawn in (fonts made from the report's own are kept).
    QFont fonteDe(const Item &it) const;

    const Relatorio &m_rel;
    QPagedPaintDevice *m_dev;
    const int m_n;     // rows
    double m_pxmm = 1; // device pixels per millimetre
    QRectF m_area;     // inside the margins, pixels
    std::vector<Pagina> m_paginas;
    double m_y = 0, m_limite = 0;
    double m_topoCorpo = 0;    // where the rows of a page start, below the page's header bands
    double m_inicioPagina = 0; // below it, the page holds something of the body
    bool m_tituloFeito = false;
    QDateTime m_momento;
    Banda m_escola;
    mutable std::vector<std::pair<QFont, double>> m_alturas;
    struct FonteFeita
    {
        std::optional<double> pontos;
        std::optional<bool> negrito, italico;
        QFont fonte;
    };
    mutable std::vector<FonteFeita> m_fontes;
};
