/*
 * Takes a photo for one record, from a camera or a picture file, shrinks it and writes it to the
 * record's foto column. Camera frames arrive in quadroDaCamera, the last one waits in m_quadro,
 * and CapturarWebCam hands it to GravaFotoWebcam, which writes a file and stores its path. A
 * chosen file goes through CarregaArquivo, which stores the picture bytes themselves. Both paths
 * meet in gravaFoto, which finds table and column from Contexto().OrigemFoto. The camera objects
 * exist only between IniciarWebCam and DesconectarWebCam, and m_camera being null is what marks
 * the camera as off.
 */
#include "Captura.h"

#include "Banco.h"
#include "Contexto.h"
#include "Mensagens.h"
#include "Numeros.h"

#include <QBuffer>
#include <QCamera>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>
#include <QVideoFrame>
#include <QVideoSink>

#include <cmath>

// Set by the constructor and cleared by the destructor, so it is null while no window exists.
Tf_Captura *f_Captura = nullptr;

namespace {

// Half to even, the default rounding mode.
int arredonda(double v) { return int(std::nearbyint(v)); }

// Kilobytes with two decimals and thousands separators ("1,234.56").
QString tamanhoEmKB(qint64 bytes) { return Numeros::formata(double(bytes) / 1024.0, 2); }

const QString kSemCamera = QStringLiteral("Nenhuma câmera encontrada.");
const QString kSemQuadro = QStringLiteral("Nenhuma imagem da câmera para capturar: a foto não foi alterada.");

QPushButton *botao(const QString &nome, const QString &texto, QWidget *pai)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    // In a dialog, push buttons are auto-default unless told otherwise, and Enter would then press
    // one of them.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// The comparison is exact, so "a" or an empty text gives nullopt. Both GravaFotoWebcam and
// gravaFoto take that as a reason to stop before anything is stored.
std::optional<DestinoFoto> DestinoDaFoto(const QString &origem)
{
    if (origem == QLatin1String("A"))
        return DestinoFoto{QStringLiteral("taluno"), QStringLiteral("Codigo")};
    if (origem == QLatin1String("D"))
        return DestinoFoto{QStringLiteral("tantigos_alunos"), QStringLiteral("Codigo")};
    if (origem == QLatin1String("P"))
        return DestinoFoto{QStringLiteral("tprofessor"), QStringLiteral("Codigo")};
    if (origem == QLatin1String("F"))
        return DestinoFoto{QStringLiteral("tfuncionarios"), QStringLiteral("codigo")};
    return std::nullopt;
}

// The target is cut into equal fractional steps, and each step's ends are rounded to whole source
// pixels. For a 640 x 480 source and the default 92 x 116 target the steps are 6.957 columns and
// 4.138 rows, so the first pixel averages columns 0 to 7 and rows 0 to 4, 40 pixels in all. The
// second one starts at column 7 again. A null source gives an all-black picture of the requested
// size.
QImage ResizeBitmap(const QImage &origem, int largura, int altura)
{
    QImage alvo(largura, altura, QImage::Format_RGB32);
    alvo.fill(Qt::black);
    if (origem.isNull() || largura <= 0 || altura <= 0)
        return alvo;
    // One 32-bit value per pixel is what the QRgb casts of the scan lines below rely on; any alpha
    // channel is dropped.
    const QImage fonte = origem.convertToFormat(QImage::Format_RGB32);
    const int W = fonte.width();
    const int H = fonte.height();
    const double passoLinha = double(H) / altura;
    const double passoColuna = double(W) / largura;

    double y0 = 0;
    for (int i = 0; i < altura; ++i) {
        double y1 = y0 + passoLinha;
        // The last step ends at H, one past the last row, so it is pulled back to H - 1.
        if (y1 >= H)
            y1 = H - 1;
        const int ya = qBound(0, arredonda(y0), H - 1);
        // The lower bound ya keeps at least one row in the block, also when enlarging, where a
        // step is shorter than a pixel. Thus n below cannot be zero. The upper bound catches a sum
        // that ends just under H and rounds up to it.
        const int yb = qBound(ya, arredonda(y1), H - 1);
        auto *linhaAlvo = reinterpret_cast<QRgb *>(alvo.scanLine(i));
        double x0 = 0;
        for (int j = 0; j < largura; ++j) {
            double x1 = x0 + passoColuna;
            if (x1 >= W)
                x1 = W - 1;
            const int xa = qBound(0, arredonda(x0), W - 1);
            const int xb = qBound(xa, arredonda(x1), W - 1);
            qint64 r = 0, g = 0, b = 0;
            for (int y = ya; y <= yb; ++y) {
                const auto *linha = reinterpret_cast<const QRgb *>(fonte.constScanLine(y));
                for (int x = xa; x <= xb; ++x) {
                    r += qRed(linha[x]);
                    g += qGreen(linha[x]);
                    b += qBlue(linha[x]);
                }
            }
            // A double, so that the divisions below keep their fraction until arredonda rounds it.
            const double n = double(yb - ya + 1) * (xb - xa + 1);
            linhaAlvo[j] = qRgb(arredonda(r / n), arredonda(g / n), arredonda(b / n));
            x0 = x1;
        }
        y0 = y1;
    }
    return alvo;
}

QString ArquivoFoto(const QString &pasta, const QString &codigo)
{
    // The code becomes part of a path, so whatever could lead to another folder or cut the name
    // short is refused. An empty result means "no file" to the caller.
    if (pasta.trimmed().isEmpty() || codigo.isEmpty() || codigo.contains(u'/') || codigo.contains(u'\\')
        || codigo.contains(QLatin1String("..")) || codigo.contains(QChar(0)))
        return QString();
    // A folder given with a trailing slash works too: "fotos/" and code "12" make "fotos//12.bmp",
    // which cleanPath turns into "fotos/12.bmp".
    const QString caminho = QDir::cleanPath(pasta + u'/' + codigo + QStringLiteral(".bmp"));
    // Still a file directly inside the folder.
    if (QFileInfo(caminho).absolutePath() != QDir(pasta).absolutePath())
        return QString();
    return caminho;
}

Tf_Captura::Tf_Captura(const QString &codigo, const QString &conexao, QWidget *pai)
    : TJanela(pai, conexao), m_codigo(codigo)
{
    f_Captura = this;
    setObjectName(QStringLiteral("f_Captura"));
    setWindowTitle(QStringLiteral("Captura imagem de webcam"));
    setModal(true);

    auto *geral = new QHBoxLayout(this);
    auto *esquerda = new QVBoxLayout;
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(278, 337);
    Image1->setFrameShape(QFrame::Box);
    // The picture is stretched to the fixed label size, whatever its own size: a whole camera
    // frame or the 92 x 116 reduction.
    Image1->setScaledContents(true);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    esquerda->addWidget(Image1);
    esquerda->addWidget(Label1);
    esquerda->addWidget(Label2);
    esquerda->addStretch();
    geral->addLayout(esquerda);

    auto *direita = new QVBoxLayout;
    sPanel1 = new QWidget(this);
    sPanel1->setObjectName(QStringLiteral("sPanel1"));
    sPanel1->setFixedSize(358, 297);
    Previa = new QLabel(sPanel1);
    Previa->setObjectName(QStringLiteral("Previa"));
    Previa->setGeometry(0, 0, 320, 240);
    Previa->setScaledContents(true);
    direita->addWidget(sPanel1);

    auto *botoes = new QGridLayout;
    BtIniciar = botao(QStringLiteral("BtIniciar"), QStringLiteral("Iniciar WebCam"), this);
    BtDesconectar = botao(QStringLiteral("BtDesconectar"), QStringLiteral("Desconectar WebCam"), this);
    BtCapturarWebCam = botao(QStringLiteral("BtCapturarWebCam"), QStringLiteral("Capturar via WebCam"), this);
    BtCapturarArquivo = botao(QStringLiteral("BtCapturarArquivo"), QStringLiteral("Capturar de arquivo"), this);
    BtFecha = botao(QStringLiteral("BtFecha"), QStringLiteral("Fecha"), this);
    // Stays off until quadroDaCamera has a frame to offer.
    BtCapturarWebCam->setEnabled(false);
    // a viewer changes no photo
    controlesDeAlteracao({BtCapturarWebCam, BtCapturarArquivo});
    botoes->addWidget(BtIniciar, 0, 0);
    botoes->addWidget(BtDesconectar, 0, 1);
    botoes->addWidget(BtCapturarWebCam, 1, 0);
    botoes->addWidget(BtCapturarArquivo, 1, 1);
    botoes->addWidget(BtFecha, 2, 1);
    direita->addLayout(botoes);
    direita->addStretch();
    geral->addLayout(direita);

    connect(BtIniciar, &QPushButton::clicked, this, &Tf_Captura::IniciarWebCam);
    connect(BtDesconectar, &QPushButton::clicked, this, &Tf_Captura::DesconectarWebCam);
    connect(BtCapturarWebCam, &QPushButton::clicked, this, &Tf_Captura::CapturarWebCam);
    connect(BtCapturarArquivo, &QPushButton::clicked, this, &Tf_Captura::CapturarDeArquivo);
    connect(BtFecha, &QPushButton::clicked, this, &QDialog::close);
}

Tf_Captura::~Tf_Captura()
{
    // The labels and buttons are child widgets that the base class deletes later, so they can
    // still be used by this call.
    DesconectarWebCam();
    // If another window has been created since, the pointer belongs to that one and is left alone.
    if (f_Captura == this)
        f_Captura = nullptr;
}

// The camera starts on showing, not on construction, so building the window alone does not switch
// it on.
void Tf_Captura::aoMostrar() { IniciarWebCam(); }

void Tf_Captura::closeEvent(QCloseEvent *e)
{
    TJanela::closeEvent(e);
    // The base class may refuse the close; the window then stays open and its camera keeps
    // running.
    if (e->isAccepted())
        DesconectarWebCam();
}

void Tf_Captura::IniciarWebCam()
{
    Label1->clear();
    // One camera at a time: a second start would overwrite the three pointers while the first set
    // is still running.
    if (m_camera)
        return;
    const QCameraDevice dispositivo = QMediaDevices::defaultVideoInput();
    if (dispositivo.isNull()) {
        Label1->setText(kSemCamera);
        return;
    }
    m_camera = new QCamera(dispositivo, this);
    m_sessao = new QMediaCaptureSession(this);
    m_sink = new QVideoSink(this);
    m_sessao->setCamera(m_camera);
    m_sessao->setVideoSink(m_sink);
    connect(m_sink, &QVideoSink::videoFrameChanged, this, &Tf_Captura::quadroDaCamera);
    connect(m_camera, &QCamera::errorOccurred, this, [this](QCamera::Error, const QString &texto) {
        DesconectarWebCam();
        Label1->setText(QStringLiteral("Câmera indisponível: ") + texto);
    });
    // When the camera stops by itself, the last frame is dropped, so that an old picture cannot be
    // captured later.
    connect(m_camera, &QCamera::activeChanged, this, [this](bool ativa) {
        if (!ativa) {
            m_quadro = QImage();
            BtCapturarWebCam->setEnabled(false);
        }
    });
    m_camera->start();
}

// May be called repeatedly and without a camera, as happens when the close is followed by the
// destructor: the null pointers skip the release, and the rest only clears the display.
void Tf_Captura::DesconectarWebCam()
{
    if (m_camera) {
        m_camera->stop();
        // The session refers to both the sink and the camera, so it goes first.
        delete m_sessao;
        delete m_sink;
        delete m_camera;
        m_sessao = nullptr;
        m_sink = nullptr;
        m_camera = nullptr;
    }
    m_quadro = QImage();
    if (Previa)
        Previa->clear();
    if (BtCapturarWebCam)
        BtCapturarWebCam->setEnabled(false);
}

void Tf_Captura::quadroDaCamera(const QVideoFrame &quadro)
{
    // A frame that was still queued when the camera was released is ignored; it would otherwise
    // bring back the preview and enable the capture button. An invalid frame leaves the previous
    // one in place.
    if (!m_camera || !quadro.isValid())
        return;
    const QImage imagem = quadro.toImage();
    if (imagem.isNull())
        return;
    m_quadro = imagem;
    Previa->setPixmap(QPixmap::fromImage(imagem));
    BtCapturarWebCam->setEnabled(true);
}

bool Tf_Captura::CapturarWebCam()
{
    Label1->clear();
    Label2->clear();
    if (!m_camera || m_quadro.isNull()) {
        // The label tells a missing camera from a camera without a frame yet, while the message
        // box has one text for both.
        Label1->setText(m_camera ? kSemQuadro : kSemCamera);
        Mensagens::avisa(kSemQuadro, this);
        return false;
    }
    return GravaFotoWebcam(m_quadro);
}

bool Tf_Captura::GravaFotoWebcam(const QImage &quadro)
{
    if (quadro.isNull())
        return false;
    // The label gets the full frame before any check, so the picture appears even when nothing is
    // stored afterwards.
    Image1->setPixmap(QPixmap::fromImage(quadro));
    const QImage reduzida = ResizeBitmap(quadro);
    // Checked before the file is written, because gravaFoto would refuse the row for the same
    // reasons and leave a file that no row refers to.
    if (!DestinoDaFoto(Contexto().OrigemFoto) || somenteLeitura())
        return false;
    const QString arquivo = ArquivoFoto(Contexto().PastaFotos, m_codigo);
    if (arquivo.isEmpty()) {
        Mensagens::erro(QStringLiteral("Código inválido para o nome do arquivo da foto: ") + m_codigo, this);
        return false;
    }
    // The file comes before the row: if saving fails, foto keeps its old value.
    if (!reduzida.save(arquivo, "BMP")) {
        Mensagens::erro(QStringLiteral("Não foi possível gravar o arquivo ") + QDir::toNativeSeparators(arquivo), this);
        return false;
    }
    // The path is bound as UTF-8 bytes. CarregaArquivo puts BMP data in the same column, so a
    // reader of foto has to handle both a path and a picture.
    return gravaFoto(QDir::toNativeSeparators(arquivo).toUtf8());
}

void Tf_Captura::CapturarDeArquivo()
{
    Label1->clear();
    Label2->clear();
    // Builds a filter such as "Imagens (*.bmp *.png)" from the formats that Qt can read on this
    // machine.
    QStringList padroes;
    for (const QByteArray &f : QImageReader::supportedImageFormats())
        padroes << QStringLiteral("*.") + QString::fromLatin1(f);
    const QString arquivo = QFileDialog::getOpenFileName(this, QStringLiteral("Capturar de arquivo"), QString(),
                                                         QStringLiteral("Imagens (") + padroes.join(u' ') + u')');
    // A cancelled dialog returns an empty name, and the stored photo stays as it is.
    if (!arquivo.isEmpty())
        CarregaArquivo(arquivo);
}

bool Tf_Captura::CarregaArquivo(const QString &arquivo)
{
    Label1->clear();
    Label2->clear();
    QImage imagem;
    if (!imagem.load(arquivo)) {
        Mensagens::erro(QStringLiteral("Não foi possível carregar a imagem ") + QDir::toNativeSeparators(arquivo), this);
        return false;
    }
    // This is the size of the chosen file, not of the reduced picture: 1536 bytes show as 1.50 KB.
    Label1->setText(QStringLiteral("Tamanho: ") + tamanhoEmKB(QFileInfo(arquivo).size()) + QStringLiteral(" KB"));
    const QImage reduzida = ResizeBitmap(imagem);
    Image1->setPixmap(QPixmap::fromImage(reduzida));

    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    if (!reduzida.save(&buffer, "BMP"))
        return false;
    return gravaFoto(bmp);
}

// Stores the value for the record m_codigo. CarregaArquivo makes no check of its own, so the
// read-only and register tests here are what stop it. True means that the statement ran, not that
// a row had this code.
bool Tf_Captura::gravaFoto(const QVariant &valor)
{
    if (somenteLeitura())
        return false;
    const std::optional<DestinoFoto> destino = DestinoDaFoto(Contexto().OrigemFoto);
    if (!destino)
        return false;
    // Table and column come from the fixed list above, never from input.
    QSqlQuery q(db());
    q.prepare(QStringLiteral("update ") + destino->tabela + QStringLiteral(" set foto = :foto where ") + destino->colunaCodigo
              + QStringLiteral(" = :codigo"));
    q.bindValue(QStringLiteral(":foto"), valor);
    q.bindValue(QStringLiteral(":codigo"), m_codigo);
    if (!q.exec()) {
        Mensagens::erro(MensagemBanco(q.lastError()), this);
        return false;
    }
    return true;
}

// The window lives on the stack: exec returns once it is closed, and its destructor then releases
// the camera.
void CapturaFoto(const QString &codigo, const QString &conexao, QWidget *pai)
{
    Tf_Captura janela(codigo, conexao, pai);
    janela.exec();
}
