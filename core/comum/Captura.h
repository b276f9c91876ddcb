#pragma once
#include "Janela.h"

#include <QImage>
#include <QString>

#include <optional>

class QCamera;
class QLabel;
class QMediaCaptureSession;
class QPushButton;
class QVideoFrame;
class QVideoSink;

// Where the photo of a register goes: its table and the column of the record's code.
struct DestinoFoto
{
    QString tabela;
    QString colunaCodigo;
};

// The register named by OrigemFoto: "A" students, "D" former students, "P" teachers,
// "F" employees; nothing for any other value.
std::optional<DestinoFoto> DestinoDaFoto(const QString &origem);

// Box-averaging reduction of a picture: each target pixel is the average of the source
// block it covers, the blocks of neighbouring pixels sharing their border row and column;
// sums and span ends are rounded half to even.
QImage ResizeBitmap(const QImage &origem, int largura = 92, int altura = 116);

// The photo file of a record: folder + "/" + code + ".bmp". Empty when the code is not a
// plain file name (empty, a path separator, "..") or the folder is not set.
QString ArquivoFoto(const QString &pasta, const QString &codigo);

// The photo window ("Captura imagem de webcam"): a photo from a picture file or from the
// webcam, reduced to 92 x 116, stored with the record whose code the caller gives, in the
// register that Contexto().OrigemFoto names. Shown modally by the registers.
class Tf_Captura : public TJanela
{
    Q_OBJECT
public:
    explicit Tf_Captura(const QString &codigo, const QString &conexao = TJanela::conexaoPrograma(),
                        QWidget *pai = nullptr);
    ~Tf_Captura() override;

    // Starts the first camera of the machine (nothing when one is already started). Without
    // a camera the window says so and the webcam capture stays disabled.
    void IniciarWebCam();
    void DesconectarWebCam();
    bool webcamConectada() const { return m_camera != nullptr; }
    // True while the camera started here has delivered a frame.
    bool temQuadro() const { return !m_quadro.isNull(); }

    // "Capturar via WebCam": the last camera frame, reduced, saved as the record's photo file.
    // Without a frame nothing is stored and the window says so.
    bool CapturarWebCam();
    // Saves a frame as the record's photo file (PastaFotos + code + ".bmp") and stores the
    // file's path in foto. An unusable code, folder or file is reported; the row is kept.
    bool GravaFotoWebcam(const QImage &quadro);

    // "Capturar de arquivo": the picture dialog, then CarregaArquivo.
    void CapturarDeArquivo();
    // Loads a picture file, reduces it and stores the reduced picture (BMP) in foto.
    bool CarregaArquivo(const QString &arquivo);

    QLabel *Image1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QWidget *sPanel1 = nullptr;
    QLabel *Previa = nullptr;
    QPushButton *BtIniciar = nullptr;
    QPushButton *BtDesconectar = nullptr;
    QPushButton *BtCapturarWebCam = nullptr;
    QPushButton *BtCapturarArquivo = nullptr;
    QPushButton *BtFecha = nullptr;

protected:
    void aoMostrar() override;
    void closeEvent(QCloseEvent *e) override;

private:
    void quadroDaCamera(const QVideoFrame &quadro);
    bool gravaFoto(const QVariant &valor);

    QString m_codigo;
    QCamera *m_camera = nullptr;
    QMediaCaptureSession *m_sessao = nullptr;
    QVideoSink *m_sink = nullptr;
    QImage m_quadro;
};

extern Tf_Captura *f_Captura;

// How a register opens the window: modal, released when closed.
void CapturaFoto(const QString &codigo, const QString &conexao = TJanela::conexaoPrograma(), QWidget *pai = nullptr);
