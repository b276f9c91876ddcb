#include "EscritorPdf.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRawFont>
#include <cmath>
#include <map>
#include <vector>
#include <zlib.h>

namespace {

// Numbers of a content stream: at most three decimals, no trailing zeros.
void numero(QByteArray &b, double v)
{
    qint64 m = qRound64(v * 1000);
    if (m < 0) {
        b += '-';
        m = -m;
    }
    char buf[24];
    int n = 0;
    qint64 inteiro = m / 1000;
    int fracao = int(m % 1000);
    do {
        buf[n++] = char('0' + inteiro % 10);
        inteiro /= 10;
    } while (inteiro);
    while (n)
        b += buf[--n];
    if (fracao) {
        b += '.';
        int casas = 3;
        while (fracao % 10 == 0)
            fracao /= 10, --casas;
        char f[3];
        for (int i = casas - 1; i >= 0; --i, fracao /= 10)
            f[i] = char('0' + fracao % 10);
        b.append(f, casas);
    }
    b += ' ';
}

void cor(QByteArray &b, const QColor &c, const char *op)
{
    numero(b, c.redF());
    numero(b, c.greenF());
    numero(b, c.blueF());
    b += op;
    b += '\n';
}

// The zlib streams of a file (what FlateDecode reads), through one compressor and one output
// buffer for the whole file: a page is written at once, at the fastest level.
class Compressor
{
public:
    Compressor() = default;
    Compressor(const Compressor &) = delete;
    Compressor &operator=(const Compressor &) = delete;
    ~Compressor()
    {
        if (m_pronto)
            deflateEnd(&m_z);
    }

    // The data compressed; the result lasts until the next call. Empty when zlib fails.
    const QByteArray &comprime(const QByteArray &dados)
    {
        if (!m_pronto)
            m_pronto = deflateInit(&m_z, 1) == Z_OK;
        else
            deflateReset(&m_z);
        m_saida.resize(0);
        if (!m_pronto)
            return m_saida;
        m_saida.resize(qsizetype(deflateBound(&m_z, uLong(dados.size()))));
        m_z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(dados.constData()));
        m_z.avail_in = uInt(dados.size());
        m_z.next_out = reinterpret_cast<Bytef *>(m_saida.data());
        m_z.avail_out = uInt(m_saida.size());
        const bool ok = deflate(&m_z, Z_FINISH) == Z_STREAM_END;
        m_saida.resize(ok ? qsizetype(m_z.total_out) : 0);
        return m_saida;
    }

private:
    z_stream m_z{};
    bool m_pronto = false;
    QByteArray m_saida;
};

void caminho(QByteArray &b, const QPainterPath &p)
{
    for (int i = 0; i < p.elementCount(); ++i) {
        const QPainterPath::Element &e = p.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            numero(b, e.x);
            numero(b, e.y);
            b += "m\n";
            break;
        case QPainterPath::LineToElement:
            numero(b, e.x);
            numero(b, e.y);
            b += "l\n";
            break;
        case QPainterPath::CurveToElement:
            for (int k = 0; k < 3 && i + k < p.elementCount(); ++k) {
                numero(b, p.elementAt(i + k).x);
                numero(b, p.elementAt(i + k).y);
            }
            b += "c\n";
            i += 2;
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
}

QByteArray hex16(uint v)
{
    return QByteArray::number(v, 16).rightJustified(4, '0').toUpper();
}

} // namespace

// The codes of a font of the file: printable bytes, so a run is a literal string of one byte a
// letter (only the parentheses and the backslash escaped).
constexpr int kPrimeiroCodigo = 33;
constexpr size_t kCodigosPorFonte = 256 - kPrimeiroCodigo;

// A font of the file: the outlines of the letters used of one face, codes from kPrimeiroCodigo
// to 255 in the order first drawn (a face with more letters goes on in another font).
struct FontePdf
{
    int objeto = 0;
    QString face;     // family, style, weight and slant of the face
    QRawFont fonte;   // at a pixel size of `unidades`: outlines and advances in units of glyph space
    double unidades = 1000;   // units of glyph space to the em
    double subida = 0, descida = 0;   // ascent and descent, in ems
    QHash<quint32, int> codigos;   // glyph -> code
    std::vector<int> porCaractere; // character -> code of the face (0: not looked up, -1: none)
    std::vector<quint32> glifos;   // code - kPrimeiroCodigo -> glyph
    std::vector<double> larguras;  // code - kPrimeiroCodigo -> advance, in units of the em
    std::vector<uint> caracteres;  // code - kPrimeiroCodigo -> the character it gives back
};

class MotorPdf : public QPaintEngine
{
public:
    MotorPdf(EscritorPdf *dispositivo, const QString &arquivo)
        : QPaintEngine(PaintEngineFeatures(AllFeatures) & ~PaintEngineFeatures(PorterDuff | PerspectiveTransform
                                                                                  | ConicalGradientFill | BlendModes
                                                                                  | RasterOpModes)),
          m_dispositivo(dispositivo), m_arquivo(arquivo)
    {
    }

    bool ok() const { return m_ok; }

    bool begin(QPaintDevice *) override
    {
        m_saida.setFileName(m_arquivo);
        m_ok = m_saida.open(QIODevice::WriteOnly | QIODevice::Truncate);
        if (!m_ok)
            return false;
        m_offsets.assign(5, 0);   // 1 catalog, 2 page tree, 3 resources, 4 document info
        escreve("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
        iniciaPagina();
        return true;
    }

    bool end() override
    {
        if (!m_ok)
            return false;
        fechaPagina();
        fechaArquivo();
        m_saida.close();
        return m_ok;
    }

    void novaPagina()
    {
        if (!isActive())
            return;
        fechaPagina();
        iniciaPagina();
    }

    Type type() const override { return User; }

    void updateState(const QPaintEngineState &s) override
    {
        const DirtyFlags f = s.state();
        if (f & DirtyPen)
            m_caneta = s.pen();
        if (f & DirtyBrush)
            m_pincel = s.brush();
        if (f & DirtyTransform)
            m_matriz = s.transform();
        if (f & DirtyClipEnabled)
            m_recorteLigado = s.isClipEnabled(), m_recorteMudou = true;
        if (f & DirtyClipPath)
            recorta(s.clipPath(), s.clipOperation());
        if (f & DirtyClipRegion) {
            QPainterPath p;
            p.addRegion(s.clipRegion());
            recorta(p, s.clipOperation());
        }
    }

    void drawPath(const QPainterPath &p) override
    {
        const bool enche = m_pincel.style() != Qt::NoBrush;
        const bool traca = m_caneta.style() != Qt::NoPen;
        if (!enche && !traca)
            return;
        preparaEstado();
        fechaTexto();
        if (enche) {
            cor(m_pagina, m_pincel.color(), "rg");
            m_corTexto = QColor();
        }
        if (traca)
            preparaCaneta();
        caminho(m_pagina, m_matriz.map(p));
        const bool par = p.fillRule() == Qt::OddEvenFill;
        m_pagina += enche ? (traca ? (par ? "B*\n" : "B\n") : (par ? "f*\n" : "f\n")) : "S\n";
    }

    void drawPolygon(const QPointF *pontos, int n, PolygonDrawMode modo) override
    {
        if (n < 2)
            return;
        QPainterPath p;
        p.moveTo(pontos[0]);
        for (int i = 1; i < n; ++i)
            p.lineTo(pontos[i]);
        if (modo == PolylineMode) {
            const QBrush antes = m_pincel;
            m_pincel = Qt::NoBrush;
            drawPath(p);
            m_pincel = antes;
            return;
        }
        p.closeSubpath();
        p.setFillRule(modo == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
        drawPath(p);
    }

    void drawLines(const QLineF *linhas, int n) override
    {
        if (m_caneta.style() == Qt::NoPen)
            return;
        preparaEstado();
        fechaTexto();
        preparaCaneta();
        for (int i = 0; i < n; ++i) {
            const QLineF l = m_matriz.map(linhas[i]);
            numero(m_pagina, l.x1());
            numero(m_pagina, l.y1());
            m_pagina += "m ";
            numero(m_pagina, l.x2());
            numero(m_pagina, l.y2());
            m_pagina += "l\n";
        }
        m_pagina += "S\n";
    }

    void drawRects(const QRectF *retangulos, int n) override
    {
        for (int i = 0; i < n; ++i) {
            QPainterPath p;
            p.addRect(retangulos[i]);
            drawPath(p);
        }
    }

    void drawPixmap(const QRectF &r, const QPixmap &pm, const QRectF &sr) override
    {
        drawImage(r, pm.toImage(), sr, Qt::AutoColor);
    }

    void drawImage(const QRectF &r, const QImage &img, const QRectF &sr, Qt::ImageConversionFlags) override
    {
        if (img.isNull())
            return;
        const QRect parte = sr.toAlignedRect().intersected(img.rect());
        const int nome = imagem(img, parte);
        if (!nome)
            return;
        preparaEstado();
        fechaTexto();
        // The unit square of the picture onto the rectangle, its first row at the top.
        const QTransform t = QTransform(r.width(), 0, 0, -r.height(), r.left(), r.bottom()) * m_matriz;
        m_pagina += "q ";
        for (double v : {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()})
            numero(m_pagina, v);
        m_pagina += "cm /Im" + QByteArray::number(nome) + " Do Q\n";
    }

    void drawTextItem(const QPointF &p, const QTextItem &ti) override
    {
        Texto &t = m_texto;
        if ((ti.renderFlags() & QTextItem::RightToLeft) || !codigosDe(ti.font(), ti.text(), t)) {
            // Letters this way cannot carry (another script, a letter from a fallback font):
            // their outlines.
            QPaintEngine::drawTextItem(p, ti);
            return;
        }
        preparaEstado();
        emite(t, m_matriz, p, ti.width(), m_caneta.color());
    }

    // One line of text in a rectangle, aligned as QPainter::drawText aligns it, written without
    // a text layout; false when it is not such a line (more lines, a line wider than the
    // rectangle, letters this way does not carry, a clip) and QPainter must draw it.
    bool linha(const QPainter &p, const QRectF &r, int alinha, const QString &texto, const QFont &fonte, const QColor &c)
    {
        if (p.hasClipping() || (alinha & (Qt::TextWordWrap | Qt::AlignJustify)) || texto.contains(u'\n')
            || texto.contains(u'\t'))
            return false;
        Texto &t = m_texto;
        if (!codigosDe(fonte, texto, t))
            return false;
        const double largura = t.larguraEm * t.px;
        if (largura > r.width() + 0.5)
            return false;
        double x = r.left();
        if (alinha & Qt::AlignRight)
            x = r.right() - largura;
        else if (alinha & Qt::AlignHCenter)
            x = r.left() + (r.width() - largura) / 2;
        const double subida = t.fonte->subida * t.px, altura = (t.fonte->subida + t.fonte->descida) * t.px;
        double y = r.top() + subida;
        if (alinha & Qt::AlignBottom)
            y = r.bottom() - altura + subida;
        else if (alinha & Qt::AlignVCenter)
            y = r.top() + (r.height() - altura) / 2 + subida;
        // A clip the painter has taken off and not yet handed over is taken off here.
        if (m_recorteLigado && !m_recortes.isEmpty()) {
            fechaTexto();
            m_pagina += "Q\nq\n";
            m_canetaEscrita = false;
            m_corTexto = QColor();
            m_recorteMudou = true;
        } else {
            preparaEstado();
        }
        emite(t, p.transform(), QPointF(x, y), largura, c);
        return true;
    }

private:
    // A run of text as codes of a face's fonts.
    struct Texto
    {
        FontePdf *fonte = nullptr;
        std::vector<int> codigos;
        double larguraEm = 0;   // the advances, in ems
        double px = 0;          // the size, in device pixels
    };

    bool codigosDe(const QFont &fonte, const QString &texto, Texto &t)
    {
        t.codigos.clear();
        t.larguraEm = 0;
        if (texto.isEmpty())
            return false;
        for (QChar c : texto)
            if (c.unicode() >= 0x0590 || c.isSurrogate())
                return false; // scripts that are shaped
        FontePdf *f = fonteDe(fonte);
        if (!f)
            return false;
        if (f->porCaractere.empty())
            f->porCaractere.assign(0x0590, 0);
        t.fonte = f;
        t.codigos.reserve(texto.size());
        for (QChar ch : texto) {
            int &c = f->porCaractere[ch.unicode()];
            if (c == 0) {
                const QList<quint32> g = f->fonte.glyphIndexesForString(QString(ch));
                c = (g.size() == 1 && (g[0] != 0 || ch.isSpace())) ? codigo(f, g[0], ch.unicode()) : 0;
                if (c == 0)
                    c = -1;
            }
            if (c < 0)
                return false;
            t.codigos.push_back(c);
            t.larguraEm += fonteDoCodigo(f, c)->larguras[size_t((c & 0xff) - kPrimeiroCodigo)];
        }
        t.px = tamanhoPx(fonte);
        return true;
    }

    // The run with its baseline starting at `origem` (coordinates of `matriz`), as wide as
    // `largura` (the layout's width: hinting makes it differ a little from the outlines').
    void emite(const Texto &t, const QTransform &matriz, const QPointF &origem, double largura, const QColor &c)
    {
        // The texts of a page share one text object until something else is drawn.
        if (!m_emTexto) {
            m_pagina += "BT\n";
            m_emTexto = true;
            m_fonteTexto = -1;
            m_temLinha = false;
        }
        if (c != m_corTexto) {
            cor(m_pagina, c, "rg");
            m_corTexto = c;
        }
        const double propria = t.larguraEm * t.px;
        const double escala = propria > 0 && largura > 0 ? largura / propria * 100 : 100;
        const bool estica = std::abs(escala - 100) > 0.05;
        if (estica) {
            numero(m_pagina, escala);
            m_pagina += "Tz\n";
        }
        const QPointF o = matriz.map(origem);
        const double a = t.px * matriz.m11(), b = t.px * matriz.m12(), cc = -t.px * matriz.m21(),
                     d = -t.px * matriz.m22();
        if (m_temLinha && a == m_linhaA && b == 0 && cc == 0 && d == m_linhaD && a != 0 && d != 0) {
            // the same size as the run before: a move from where that one started, in text
            // space, kept from the position as written so the rounding does not add up
            const double dx = std::round((o.x() - m_linhaX) / a * 1000) / 1000;
            const double dy = std::round((o.y() - m_linhaY) / d * 1000) / 1000;
            numero(m_pagina, dx);
            numero(m_pagina, dy);
            m_pagina += "Td";
            m_linhaX += dx * a;
            m_linhaY += dy * d;
        } else {
            for (double v : {a, b, cc, d, o.x(), o.y()})
                numero(m_pagina, v);
            m_pagina += "Tm";
            m_temLinha = b == 0 && cc == 0;
            m_linhaA = a;
            m_linhaD = d;
            m_linhaX = std::round(o.x() * 1000) / 1000;
            m_linhaY = std::round(o.y() * 1000) / 1000;
        }
        bool aberto = false;
        for (int c : t.codigos) {
            const FontePdf *fc = fonteDoCodigo(t.fonte, c);
            if (fc->objeto != m_fonteTexto) {
                if (aberto)
                    m_pagina += ") Tj";
                m_pagina += " /F";
                m_pagina += QByteArray::number(fc->objeto);
                m_pagina += " 1 Tf";
                m_fonteTexto = fc->objeto;
                aberto = false;
            }
            if (!aberto) {
                m_pagina += " (";
                aberto = true;
            }
            const char byte = char(c & 0xff);
            if (byte == '(' || byte == ')' || byte == '\\')
                m_pagina += '\\';
            m_pagina += byte;
        }
        m_pagina += ") Tj\n";
        if (estica)
            m_pagina += "100 Tz\n";
    }

    // Ends the text object of the page before anything else is written.
    void fechaTexto()
    {
        if (m_emTexto)
            m_pagina += "ET\n";
        m_emTexto = false;
    }

    // ---- the file

    void escreve(const QByteArray &b)
    {
        if (m_saida.write(b) != b.size())
            m_ok = false;
        m_posicao += b.size();
    }

    int novoObjeto()
    {
        m_offsets.push_back(0);
        return int(m_offsets.size()) - 1;
    }

    void abreObjeto(int n)
    {
        m_offsets[size_t(n)] = m_posicao;
        escreve(QByteArray::number(n) + " 0 obj\n");
    }

    void objeto(int n, const QByteArray &corpo)
    {
        abreObjeto(n);
        escreve(corpo);
        escreve("\nendobj\n");
    }

    // Data compressed for a stream; a failure of the compressor fails the file.
    const QByteArray &comprimido(const QByteArray &dados)
    {
        const QByteArray &r = m_compressor.comprime(dados);
        if (r.isEmpty())
            m_ok = false;
        return r;
    }

    void fluxo(int n, const QByteArray &dicionario, const QByteArray &dados)
    {
        abreObjeto(n);
        escreve("<<" + dicionario + " /Length " + QByteArray::number(dados.size()) + ">>\nstream\n");
        escreve(dados);
        escreve("\nendstream\nendobj\n");
    }

    // ---- pages

    void iniciaPagina()
    {
        const QPageLayout layout = m_dispositivo->pageLayout();
        const QRectF folha = layout.fullRectPoints();
        const QRectF area = layout.paintRectPoints();
        const double s = 72.0 / m_dispositivo->resolution();
        m_tamanhos.push_back(folha.size());
        m_pagina.resize(0);   // its memory kept for the next page
        // Device pixels from the top left of the paintable area, y downwards.
        m_pagina += "q ";
        for (double v : {s, 0.0, 0.0, -s, area.left(), folha.height() - area.top()})
            numero(m_pagina, v);
        m_pagina += "cm\nq\n";
        m_recorteMudou = !m_recortes.isEmpty();
        m_canetaEscrita = false;
        m_corTexto = QColor();
    }

    void fechaPagina()
    {
        fechaTexto();
        m_pagina += "Q\nQ\n";
        const int n = novoObjeto();
        fluxo(n, " /Filter /FlateDecode", comprimido(m_pagina));
        m_conteudos.push_back(n);
        m_pagina.resize(0);   // its memory kept for the next page
    }

    void fechaArquivo()
    {
        // fonts
        QByteArray fontes;
        for (const auto &f : m_fontes)
            fontes += " /F" + QByteArray::number(f->objeto) + ' ' + QByteArray::number(f->objeto) + " 0 R";
        for (const auto &f : m_fontes)
            escreveFonte(*f);
        QByteArray imagens;
        for (const auto &[chave, n] : m_imagens)
            imagens += " /Im" + QByteArray::number(n) + ' ' + QByteArray::number(n) + " 0 R";
        objeto(3, "<< /ProcSet [/PDF /Text /ImageB /ImageC] /Font <<" + fontes + " >> /XObject <<" + imagens + " >> >>");

        QByteArray filhos;
        for (size_t i = 0; i < m_conteudos.size(); ++i) {
            const int n = novoObjeto();
            QByteArray caixa = "[0 0 ";
            numero(caixa, m_tamanhos[i].width());
            numero(caixa, m_tamanhos[i].height());
            caixa.chop(1);
            caixa += ']';
            objeto(n, "<< /Type /Page /Parent 2 0 R /MediaBox " + caixa + " /Resources 3 0 R /Contents "
                          + QByteArray::number(m_conteudos[i]) + " 0 R >>");
            filhos += QByteArray::number(n) + " 0 R ";
        }
        objeto(2, "<< /Type /Pages /Kids [" + filhos + "] /Count " + QByteArray::number(qulonglong(m_conteudos.size()))
                      + " >>");
        objeto(1, "<< /Type /Catalog /Pages 2 0 R >>");
        objeto(4, "<< /Title " + textoPdf(m_dispositivo->title()) + " /Creator " + textoPdf(m_dispositivo->creator())
                      + " /Producer " + textoPdf(QStringLiteral("Quintarelo")) + " >>");

        const qint64 xref = m_posicao;
        QByteArray tabela = "xref\n0 " + QByteArray::number(qulonglong(m_offsets.size())) + "\n0000000000 65535 f \n";
        for (size_t i = 1; i < m_offsets.size(); ++i)
            tabela += QByteArray::number(m_offsets[i]).rightJustified(10, '0') + " 00000 n \n";
        escreve(tabela);
        escreve("trailer\n<< /Size " + QByteArray::number(qulonglong(m_offsets.size())) + " /Root 1 0 R /Info 4 0 R >>\n"
                "startxref\n" + QByteArray::number(xref) + "\n%%EOF\n");
    }

    static QByteArray textoPdf(const QString &s)
    {
        // UTF-16 with its byte order mark, in hex.
        QByteArray b = "<FEFF";
        for (QChar c : s)
            b += hex16(c.unicode());
        return b + '>';
    }

    // ---- state

    void recorta(const QPainterPath &p, Qt::ClipOperation op)
    {
        if (op == Qt::NoClip) {
            m_recortes.clear();
        } else {
            if (op == Qt::ReplaceClip)
                m_recortes.clear();
            // a clip in the coordinates of the transformation it was set under
            m_recortes << m_matriz.map(p);
            m_recorteLigado = true;
        }
        m_recorteMudou = true;
    }

    // Before a drawing: the clip of the state, when it changed.
    void preparaEstado()
    {
        if (!m_recorteMudou)
            return;
        fechaTexto();
        m_recorteMudou = false;
        m_pagina += "Q\nq\n";
        m_canetaEscrita = false;
        m_corTexto = QColor();
        if (!m_recorteLigado)
            return;
        for (const QPainterPath &r : std::as_const(m_recortes)) {
            caminho(m_pagina, r);
            m_pagina += r.fillRule() == Qt::OddEvenFill ? "W* n\n" : "W n\n";
        }
    }

    void preparaCaneta()
    {
        cor(m_pagina, m_caneta.color(), "RG");
        double largura = m_caneta.widthF();
        if (!m_caneta.isCosmetic())
            largura *= std::sqrt(std::abs(m_matriz.determinant()));
        if (largura <= 0)
            largura = 1;
        const int ponta = m_caneta.capStyle() == Qt::RoundCap ? 1 : m_caneta.capStyle() == Qt::SquareCap ? 2 : 0;
        const int juncao = m_caneta.joinStyle() == Qt::RoundJoin ? 1 : m_caneta.joinStyle() == Qt::BevelJoin ? 2 : 0;
        if (m_canetaEscrita && largura == m_largura && ponta == m_ponta && juncao == m_juncao)
            return;
        numero(m_pagina, largura);
        m_pagina += "w " + QByteArray::number(ponta) + " J " + QByteArray::number(juncao) + " j\n";
        m_largura = largura;
        m_ponta = ponta;
        m_juncao = juncao;
        m_canetaEscrita = true;
    }

    // ---- pictures

    int imagem(const QImage &origem, const QRect &parte)
    {
        const QString chave = QString::number(origem.cacheKey()) + u'/' + QString::number(parte.x()) + u','
                              + QString::number(parte.y()) + u',' + QString::number(parte.width()) + u','
                              + QString::number(parte.height());
        if (const auto it = m_imagens.find(chave); it != m_imagens.end())
            return it->second;
        const QImage img = (parte == origem.rect() ? origem : origem.copy(parte));
        const bool alfa = img.hasAlphaChannel();
        const QImage rgb = img.convertToFormat(QImage::Format_RGB888);
        QByteArray amostras;
        amostras.reserve(rgb.width() * rgb.height() * 3);
        for (int y = 0; y < rgb.height(); ++y)
            amostras.append(reinterpret_cast<const char *>(rgb.constScanLine(y)), rgb.width() * 3);
        int mascara = 0;
        if (alfa) {
            const QImage a = img.convertToFormat(QImage::Format_Alpha8);
            QByteArray opacidade;
            for (int y = 0; y < a.height(); ++y)
                opacidade.append(reinterpret_cast<const char *>(a.constScanLine(y)), a.width());
            mascara = novoObjeto();
            fluxo(mascara,
                  " /Type /XObject /Subtype /Image /Width " + QByteArray::number(a.width()) + " /Height "
                      + QByteArray::number(a.height()) + " /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /FlateDecode",
                  comprimido(opacidade));
        }
        const int n = novoObjeto();
        fluxo(n,
              " /Type /XObject /Subtype /Image /Width " + QByteArray::number(rgb.width()) + " /Height "
                  + QByteArray::number(rgb.height()) + " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode"
                  + (mascara ? " /SMask " + QByteArray::number(mascara) + " 0 R" : QByteArray()),
              comprimido(amostras));
        m_imagens.emplace(chave, n);
        return n;
    }

    // ---- fonts

    double tamanhoPx(const QFont &f) const
    {
        if (f.pointSizeF() > 0)
            return f.pointSizeF() * m_dispositivo->logicalDpiY() / 72.0;
        return f.pixelSize();
    }

    // The first font object of the face of the font (null when the face has no outlines).
    FontePdf *fonteDe(const QFont &fonte)
    {
        if (m_temUltima && fonte == m_ultimaFonte)
            return m_ultimaPdf;
        FontePdf *f = procuraFonte(fonte);
        m_ultimaFonte = fonte;
        m_ultimaPdf = f;
        m_temUltima = true;
        return f;
    }

    FontePdf *procuraFonte(const QFont &fonte)
    {
        const QString chave = fonte.key();
        if (const auto it = m_porFonte.find(chave); it != m_porFonte.end())
            return it->second;
        QRawFont bruta = QRawFont::fromFont(fonte);
        FontePdf *f = nullptr;
        if (bruta.isValid()) {
            const QString face = bruta.familyName() + u'/' + bruta.styleName() + u'/' + QString::number(bruta.weight())
                                 + u'/' + QString::number(int(bruta.style()));
            const auto it = m_porFace.find(face);
            if (it != m_porFace.end()) {
                f = it->second;
            } else {
                // glyph space of 1000 units to the em, as the usual font matrix has it
                bruta.setPixelSize(1000);
                f = novaFonte(bruta, face);
                m_porFace.emplace(face, f);
            }
        }
        m_porFonte.emplace(chave, f);
        return f;
    }

    FontePdf *novaFonte(const QRawFont &bruta, const QString &face)
    {
        auto f = std::make_unique<FontePdf>();
        f->face = face;
        f->objeto = novoObjeto();
        f->fonte = bruta;
        f->unidades = bruta.pixelSize();
        f->subida = bruta.ascent() / f->unidades;
        f->descida = bruta.descent() / f->unidades;
        m_fontes.push_back(std::move(f));
        return m_fontes.back().get();
    }

    // The font object of a code: the face's first, or the one after it for codes past 255
    // (code = 256 * position + the code within the object).
    FontePdf *fonteDoCodigo(FontePdf *primeira, int codigo) const
    {
        FontePdf *f = primeira;
        for (int i = 0; i < (codigo >> 8); ++i)
            f = m_seguinte.at(f);
        return f;
    }

    // The code of a glyph of the face, made on first use; 0 when it cannot be given one.
    int codigo(FontePdf *primeira, quint32 glifo, uint caractere)
    {
        FontePdf *f = primeira;
        for (int nivel = 0; nivel < 64; ++nivel) {
            if (const auto it = f->codigos.constFind(glifo); it != f->codigos.constEnd())
                return (nivel << 8) | *it;
            if (f->glifos.size() < kCodigosPorFonte) {
                const QList<QPointF> avanco = f->fonte.advancesForGlyphIndexes(QList<quint32>{glifo}, QRawFont::UseDesignMetrics);
                f->glifos.push_back(glifo);
                f->larguras.push_back(avanco.isEmpty() ? 0 : avanco.first().x() / f->unidades);
                f->caracteres.push_back(caractere);
                const int c = int(f->glifos.size()) - 1 + kPrimeiroCodigo;
                f->codigos.insert(glifo, c);
                return (nivel << 8) | c;
            }
            auto it = m_seguinte.find(f);
            if (it == m_seguinte.end()) {
                FontePdf *nova = novaFonte(f->fonte, f->face);
                it = m_seguinte.emplace(f, nova).first;
            }
            f = it->second;
        }
        return 0;
    }

    // The drawing of a letter of a font: its advance and its outline, in glyph space. The same
    // letter of a face is drawn alike in every file: it is made once for the program's run.
    static QByteArray desenhoGlifo(const FontePdf &f, size_t i)
    {
        static QMutex guarda;
        static QHash<QString, QByteArray> feitos;
        const QString chave = f.face + u'#' + QString::number(f.glifos[i]);
        const QMutexLocker trava(&guarda);
        if (const auto it = feitos.constFind(chave); it != feitos.constEnd())
            return *it;
        QByteArray g;
        numero(g, f.larguras[i] * f.unidades);
        g += "0 d0\n";
        QPainterPath p = f.fonte.pathForGlyph(f.glifos[i]);
        // glyph outlines have y downwards; glyph space has it upwards
        p = QTransform(1, 0, 0, -1, 0, 0).map(p);
        if (!p.isEmpty()) {
            caminho(g, p);
            g += "f\n";
        }
        feitos.insert(chave, g);
        return g;
    }

    void escreveFonte(const FontePdf &f)
    {
        QByteArray procs, diferencas, larguras;
        for (size_t i = 0; i < f.glifos.size(); ++i) {
            // a few hundred bytes each: not worth a compressor
            const int n = novoObjeto();
            fluxo(n, QByteArray(), desenhoGlifo(f, i));
            procs += " /g" + QByteArray::number(qulonglong(i)) + ' ' + QByteArray::number(n) + " 0 R";
            diferencas += " /g" + QByteArray::number(qulonglong(i));
            numero(larguras, f.larguras[i] * f.unidades);
        }
        QByteArray mapa = "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
                          "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                          "/CMapName /Adobe-Identity-UCS def /CMapType 2 def\n"
                          "1 begincodespacerange <00> <FF> endcodespacerange\n";
        for (size_t i = 0; i < f.caracteres.size(); i += 100) {
            const size_t fim = std::min(f.caracteres.size(), i + 100);
            mapa += QByteArray::number(qulonglong(fim - i)) + " beginbfchar\n";
            for (size_t k = i; k < fim; ++k)
                mapa += '<' + QByteArray::number(qulonglong(k + kPrimeiroCodigo), 16).toUpper() + "> <"
                        + hex16(f.caracteres[k]) + ">\n";
            mapa += "endbfchar\n";
        }
        mapa += "endcmap CMapName currentdict /CMap defineresource pop end end\n";
        const int unicode = novoObjeto();
        fluxo(unicode, " /Filter /FlateDecode", comprimido(mapa));
        const QByteArray escala = QByteArray::number(1.0 / f.unidades, 'g', 8);
        objeto(f.objeto, "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 0 0] /FontMatrix [" + escala + " 0 0 " + escala
                             + " 0 0] /CharProcs <<" + procs + " >> /Encoding << /Type /Encoding /Differences [" + QByteArray::number(kPrimeiroCodigo) + diferencas
                             + "] >> /FirstChar " + QByteArray::number(kPrimeiroCodigo) + " /LastChar "
                             + QByteArray::number(qulonglong(f.glifos.size() - 1 + kPrimeiroCodigo))
                             + " /Widths [" + larguras + "] /Resources << >> /ToUnicode " + QByteArray::number(unicode)
                             + " 0 R >>");
    }

    EscritorPdf *m_dispositivo;
    QString m_arquivo;
    QFile m_saida;
    bool m_ok = false;
    qint64 m_posicao = 0;
    std::vector<qint64> m_offsets;
    std::vector<int> m_conteudos;
    std::vector<QSizeF> m_tamanhos;
    QByteArray m_pagina;
    Compressor m_compressor;

    QPen m_caneta;
    QBrush m_pincel;
    QTransform m_matriz;
    QList<QPainterPath> m_recortes;
    bool m_recorteLigado = false;
    bool m_recorteMudou = false;
    bool m_canetaEscrita = false;
    QColor m_corTexto;   // the fill colour of the page's state, when it is a text's
    bool m_emTexto = false;   // a text object is open
    int m_fonteTexto = -1;    // its font
    // the size and the start of its last run, as written (a run of the same size moves from there)
    bool m_temLinha = false;
    double m_linhaA = 0, m_linhaD = 0, m_linhaX = 0, m_linhaY = 0;
    Texto m_texto;            // the run being written
    double m_largura = -1;
    int m_ponta = -1, m_juncao = -1;

    std::map<QString, int> m_imagens;
    std::vector<std::unique_ptr<FontePdf>> m_fontes;
    std::map<QString, FontePdf *> m_porFonte, m_porFace;
    QFont m_ultimaFonte;
    FontePdf *m_ultimaPdf = nullptr;
    bool m_temUltima = false;
    std::map<const FontePdf *, FontePdf *> m_seguinte;
};

EscritorPdf::EscritorPdf(const QString &arquivo) : QPdfWriter(arquivo), m_motor(std::make_unique<MotorPdf>(this, arquivo)) {}

EscritorPdf::~EscritorPdf() = default;

bool EscritorPdf::newPage()
{
    m_motor->novaPagina();
    return true;
}

bool EscritorPdf::ok() const { return m_motor->ok(); }

bool EscritorPdf::desenhaLinha(const QPainter &p, const QRectF &r, int alinha, const QString &texto, const QFont &fonte,
                               const QColor &cor)
{
    return p.isActive() && p.paintEngine() == m_motor.get() && m_motor->linha(p, r, alinha, texto, fonte, cor);
}

QPaintEngine *EscritorPdf::paintEngine() const { return m_motor.get(); }
