/*
 * Turns a record's photo column into picture bytes, shows them in a label and runs a register's
 * row of photo buttons. The column may hold the picture itself or a file path, and both ways end
 * in the same decoding test before bytes are returned. The row keeps no state of the picture:
 * signals of the register's dataset make it read the column again. Its buttons go through the
 * register's own edit and save handlers, and the state these leave decides whether the work goes
 * on.
 */
#include "LinhaFoto.h"

#include "Cadastro.h"
#include "Captura.h"
#include "Contexto.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {

// A picture file is never larger than this; a bigger "photo" is not read.
constexpr qint64 kMaiorFoto = 16 * 1024 * 1024;

// canRead() looks only at the start of the data, so read() then decodes the picture and gives a
// null image when that fails.
bool ehImagem(const QByteArray &dados)
{
    QBuffer buf;
    buf.setData(dados);
    buf.open(QIODevice::ReadOnly);
    QImageReader leitor(&buf);
    return leitor.canRead() && !leitor.read().isNull();
}

// The file a stored path names, when it lies inside the folder (links resolved); empty otherwise.
QString arquivoNaPasta(const QString &caminho, const QString &pasta)
{
    if (pasta.trimmed().isEmpty() || caminho.isEmpty() || caminho.contains(QChar(0)))
        return {};
    const QString raiz = QFileInfo(pasta).canonicalFilePath();
    if (raiz.isEmpty())
        return {};
    // A relative path is joined to raiz and an absolute one is kept; canonicalFilePath() then
    // resolves ".." and gives an empty string for a file that does not exist.
    const QString alvo = QFileInfo(QDir(raiz).absoluteFilePath(QDir::fromNativeSeparators(caminho))).canonicalFilePath();
    // The slash keeps sibling folders out: with raiz "/dados/fotos", "/dados/fotos2/a.jpg" begins
    // with raiz but not with "/dados/fotos/".
    if (alvo.isEmpty() || !alvo.startsWith(raiz + u'/'))
        return {};
    return alvo;
}

} // namespace

QByteArray DadosFoto(const QVariant &foto, const QString &pasta)
{
    if (foto.isNull())
        return {};
    const QByteArray dados = foto.toByteArray();
    if (dados.isEmpty())
        return {};
    if (ehImagem(dados))
        return dados;
    // the webcam stores the picture file's path
    if (dados.size() > 4096)
        return {};
    const QString arquivo = arquivoNaPasta(QString::fromUtf8(dados).trimmed(), pasta);
    if (arquivo.isEmpty())
        return {};
    QFile f(arquivo);
    // The size is checked before reading, so a file over the limit is not loaded into memory;
    // isFile() turns away a subfolder, which the path test lets through.
    if (!QFileInfo(arquivo).isFile() || f.size() > kMaiorFoto || !f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray lido = f.readAll();
    return ehImagem(lido) ? lido : QByteArray();
}

void MostraFoto(QLabel *alvo, const QVariant &foto)
{
    QPixmap p;
    const QByteArray dados = DadosFoto(foto, Contexto().PastaFotos);
    if (!dados.isEmpty())
        p.loadFromData(dados);
    // Without data p is still null, and setting it removes the picture of the record shown before.
    alvo->setPixmap(p);
}

TLinhaFoto::TLinhaFoto(TF_Cadastro *registro, const QString &campoCodigo, const QString &origem, QWidget *pai)
    : QWidget(pai), m_registro(registro), m_campoCodigo(campoCodigo), m_origem(origem)
{
    setObjectName(QStringLiteral("LinhaFoto"));
    auto *lf = new QHBoxLayout(this);
    lf->setContentsMargins(0, 0, 0, 0);
    ImageFoto = new QLabel(this);
    ImageFoto->setObjectName(QStringLiteral("ImageFoto"));
    ImageFoto->setFixedSize(92, 116);
    ImageFoto->setFrameShape(QFrame::Box);
    BtFoto = new QPushButton(QStringLiteral("Foto"), this);
    BtFoto->setObjectName(QStringLiteral("BtFoto"));
    BtFoto->setToolTip(QStringLiteral("Utilize imagens na proporção de 3x4 em baixa resolução com tamanho até 30 kb."));
    BtFoto->setAutoDefault(false);
    BtLimpaFoto = new QPushButton(QStringLiteral("Limpar"), this);
    BtLimpaFoto->setObjectName(QStringLiteral("BtLimpaFoto"));
    BtLimpaFoto->setAutoDefault(false);
    lf->addWidget(ImageFoto);
    lf->addWidget(BtFoto);
    lf->addWidget(BtLimpaFoto);
    lf->addStretch(1);
    // Set once, when the row is built; the click handlers ask somenteLeitura() again.
    BtFoto->setEnabled(!registro->somenteLeitura());
    BtLimpaFoto->setEnabled(!registro->somenteLeitura());
    connect(BtFoto, &QPushButton::clicked, this, &TLinhaFoto::BtFotoClick);
    connect(BtLimpaFoto, &QPushButton::clicked, this, &TLinhaFoto::BtLimpaFotoClick);
    Dataset *t = registro->dataset();
    for (auto sinal : {&Dataset::registroMudou, &Dataset::dadosMudaram, &Dataset::estadoMudou})
        connect(t, sinal, this, &TLinhaFoto::mostra);
    mostra();
}

void TLinhaFoto::mostra()
{
    Dataset *t = m_registro->dataset();
    const bool tem = t->Active() && t->State() != Dataset::Inserindo && !t->IsEmpty();
    MostraFoto(ImageFoto, tem ? t->FieldByName(QStringLiteral("foto")).Value() : QVariant());
}

void TLinhaFoto::BtLimpaFotoClick()
{
    if (m_registro->somenteLeitura())
        return;
    if (m_registro->estado() == TF_Cadastro::Estado::Navegando)
        m_registro->BtEditarClick();
    // BtEditarClick() can leave the register browsing, so the state is asked again before the
    // field is touched.
    if (m_registro->estado() == TF_Cadastro::Estado::Navegando)
        return;
    m_registro->dataset()->FieldByName(QStringLiteral("foto")).Clear();
    ImageFoto->clear();
}

void TLinhaFoto::BtFotoClick()
{
    if (m_registro->somenteLeitura())
        return;
    // the photo belongs to a saved record: a pending one goes through Gravar first
    if (m_registro->estado() != TF_Cadastro::Estado::Navegando && !m_registro->BtGravarClick())
        return;
    Dataset *t = m_registro->dataset();
    if (t->IsEmpty())
        return;
    // Copied before the photo window opens, because after Refresh() Locate() needs it to find the
    // same record.
    const QString codigo = t->FieldByName(m_campoCodigo).AsString();
    Contexto().OrigemFoto = m_origem;
    CapturaFoto(codigo, t->conexao(), m_registro);
    t->Refresh();
    t->Locate(m_campoCodigo, codigo);
    m_registro->BtEditarClick();
}
