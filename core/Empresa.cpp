/*
 * Edits the school's row of tempresa in a modal window that has no save button: closing it saves.
 * Static tables of column names drive the layout and the data alike. monta() makes the widgets and
 * files them in maps keyed by column, aoMostrar() fills them from the first row by Codigo and
 * remembers what it read, and valores() gathers the same columns for Grava() to compare and write.
 * Image bytes live in m_imagens, the labels being mere previews. done() ties this together and
 * refuses to close when saving fails.
 */
#include "Empresa.h"

#include "Contexto.h"
#include "ControlesVinculados.h"
#include "Dm_Base.h"
#include "EditData.h"
#include "GravaColunas.h"
#include "Mensagens.h"
#include "Pasta.h"
#include "Rotinas.h"
#include "Tela.h"
#include "Transacao.h"

#include <QBuffer>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QVBoxLayout>

TF_Empresa1 *F_Empresa1 = nullptr;

// The connection is looked up without being opened, so a closed one makes the query fail. That
// failure, a missing row and a null or blank path all end in the program's own "imagens" folder.
QString PastaFotosEscola(const QString &conexao)
{
    QSqlQuery q(QSqlDatabase::database(conexao, false));
    if (q.exec(QStringLiteral("select CaminhoFotos from tempresa order by Codigo limit 1")) && q.next()
        && !q.value(0).toString().trimmed().isEmpty())
        return q.value(0).toString();
    return Pasta::noPrograma(QStringLiteral("imagens"));
}

namespace {

struct CampoEscola
{
    // Serves as table column, widget object name and key of m_textos at once, so it must be
    // spelled as in tempresa.
    const char *coluna;
    const char *rotulo;
    // Limits typing only where there is neither a mask nor the phone flag: the 25 of CGC has no
    // effect, its mask fixing 18 characters.
    int tamanho;
    const char *mascara; // Qt input mask; the separators are stored with the digits
    bool telefone = false; // a phone number (eight or nine digits after the area code)
};

// In tab order.
const CampoEscola kIdentidade[] = {
    {"Empresa", "Escola", 60, nullptr},
    {"CGC", "CNPJ", 25, "00.000.000/0000-00"},
    {"Rua", "Logradouro", 40, nullptr},
    {"Bairro", "Bairro", 30, nullptr},
    {"Cidade", "Cidade", 30, nullptr},
    {"Estado", "Estado", 3, nullptr},
    {"Cep", "Cep", 11, "00.000-000"},
    {"Telefone", "Telefone", 16, nullptr, true},
    {"Fax", "Fax", 16, nullptr, true},
    {"Inscricao", "Autorização", 25, nullptr},
    {"AtoCriacao", "Ato de criação", 25, nullptr},
    {"DiarioOficial", "Diário Oficial", 25, nullptr},
    {"inep", "INEP", 10, nullptr},
};

// Order matters to monta(): the first three entries take a row each, the rest are laid out in
// threes as name, Reg. and Aut. An entry put in between shifts all the signers after it.
const CampoEscola kRelatorio[] = {
    {"Cabecalho1", "Cabeçalho 1", 50, nullptr},
    {"Cabecalho2", "Cabeçalho 2", 50, nullptr},
    {"Cabecalho3", "Cabeçalho 3", 50, nullptr},
    {"Secretario", "Secretário (a)", 40, nullptr},
    {"SecretarioRegN", "Reg. Nº", 25, nullptr},
    {"SecretarioAutN", "Aut. Nº", 25, nullptr},
    {"Diretor", "Diretor(a)", 40, nullptr},
    {"DiretorRegN", "Reg. Nº", 25, nullptr},
    {"DiretorAutN", "Aut. Nº", 25, nullptr},
    {"subdiretor", "Vice-Diretor(a)", 40, nullptr},
    {"subdiretorregn", "Reg. Nº", 25, nullptr},
    {"subdiretorautn", "Aut. Nº", 25, nullptr},
    {"diretordisciplina", "Diretor de disciplina", 50, nullptr},
};

struct CampoImagem
{
    const char *coluna;
    const char *rotulo;
};

// Used by position: 0 and 1 go to the logo panel, 2 to 7 to the report group. An entry added at
// the end would be read and saved through ColunasImagem() but get no preview or buttons until the
// loop in monta() is widened.
const CampoImagem kImagens[] = {
    {"logo", "Logo esquerda"},
    {"logodireita", "Logo direita:"},
    {"as_diretor", "Assinatura Digital Diretor(a)"},
    {"as_subdiretor", "Assinatura Digital Vice-Diretor(a)"},
    {"as_secretario", "Assinatura Digital Secretario(a)"},
    {"as_dalvo", "Assinatura Digital Dalvo"},
    {"timbre", "Timbre 1"},
    {"timbre2", "Timbre 2"},
};

const char *const kDatas[][2] = {{"datacenso", "Data último censo"}, {"dtdistribui", "Dt Inicial (considera nº semana)"}};

// Matches by prefix, so both timbre and timbre2 get the larger size limit and its message.
bool ehTimbre(const QString &coluna) { return coluna.startsWith(QLatin1String("timbre")); }


} // namespace

// Only builds the widgets; the row is read later, in aoMostrar().
TF_Empresa1::TF_Empresa1(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    F_Empresa1 = this;
    setObjectName(QStringLiteral("F_Empresa1"));
    setWindowTitle(QStringLiteral("Cadastramento da Escola"));
    setModal(true);
    monta();
}

TF_Empresa1::~TF_Empresa1()
{
    // Another window may have taken the pointer over since, so it is cleared only while it still
    // points here.
    if (F_Empresa1 == this)
        F_Empresa1 = nullptr;
}

QStringList TF_Empresa1::ColunasImagem()
{
    QStringList r;
    for (const CampoImagem &c : kImagens)
        r << QString::fromLatin1(c.coluna);
    return r;
}

// In bytes; 307200 is 300 x 1024. A file of exactly the limit is accepted.
qint64 TF_Empresa1::LimiteImagem(const QString &coluna) { return ehTimbre(coluna) ? 307200 : 100000; }

QString TF_Empresa1::MensagemLimite(const QString &coluna)
{
    return ehTimbre(coluna) ? QStringLiteral("A resolução da imagem é muito grande. \rConsidere utilizar imagens até 300 kb")
                            : QStringLiteral("A resolução da imagem é muito grande. \rConsidere utilizar imagens até 30 kb");
}

void TF_Empresa1::monta()
{
    auto *raiz = new QVBoxLayout(this);
    // the form scrolls above "Fechar" when the screen is shorter than it
    auto *corpo = new QWidget;
    auto *l = new QVBoxLayout(corpo);
    raiz->addWidget(new TAreaRolagem(corpo, this), 1);

    // colunas: the columns of the grid the edit spans (a long line of text spans the row)
    auto texto = [this](QGridLayout *g, const CampoEscola &c, int linha, int coluna, int colunas = 1) {
        // The phone edit is left to its own rules and gets neither mask nor maximum length below.
        QLineEdit *e = c.telefone ? new TEditTelefone(g->parentWidget()) : new QLineEdit(g->parentWidget());
        e->setObjectName(QString::fromLatin1(c.coluna));
        if (c.mascara)
            e->setInputMask(QString::fromLatin1(c.mascara));
        else if (!c.telefone)
            e->setMaxLength(c.tamanho);
        // Labels hold accented letters and are decoded as UTF-8, while the column names are plain
        // ASCII.
        auto *r = new QLabel(QString::fromUtf8(c.rotulo), g->parentWidget());
        r->setBuddy(e);
        g->addWidget(r, linha, coluna);
        g->addWidget(e, linha, coluna + 1, 1, colunas);
        m_textos.insert(QString::fromLatin1(c.coluna), e);
    };

    auto *identidade = new QWidget(corpo);
    auto *gi = new QGridLayout(identidade);
    int linha = 0;
    for (const CampoEscola &c : kIdentidade) {
        // Two label and edit pairs per row: entry 3 lands in row 1, grid column 2.
        texto(gi, c, linha / 2, (linha % 2) * 2);
        ++linha;
    }
    // First free row, rounded up for an odd count: 13 entries fill rows 0 to 6, so base is 7.
    int base = (linha + 1) / 2;
    for (int i = 0; i < 2; ++i) {
        auto *d = new TXDBDateEdit(identidade);
        d->setObjectName(QString::fromLatin1(kDatas[i][0]));
        auto *r = new QLabel(QString::fromUtf8(kDatas[i][1]), identidade);
        r->setBuddy(d);
        gi->addWidget(r, base, i * 2);
        gi->addWidget(d, base, i * 2 + 1);
        m_datas.insert(QString::fromLatin1(kDatas[i][0]), d);
    }
    // Though not in a table, this column enters m_textos like the others, so it is read and saved
    // with them; BotaoCarregaClick() finds it there by name.
    texto(gi, {"dirimagens", "Diretório Imagens:", 100, nullptr}, base + 1, 0, 3);
    l->addWidget(identidade);

    // Each block takes three grid rows (caption, preview, buttons) and two columns, which the
    // callers' row arithmetic relies on.
    auto imagem = [this](QGridLayout *g, const CampoImagem &c, int linha, int coluna) {
        const QString col = QString::fromLatin1(c.coluna);
        auto *r = new QLabel(QString::fromUtf8(c.rotulo), g->parentWidget());
        auto *p = new QLabel(g->parentWidget());
        p->setObjectName(col == QLatin1String("logo") ? QStringLiteral("DBImage1")
                         : col == QLatin1String("logodireita") ? QStringLiteral("DBImage2")
                                                               : QStringLiteral("Image_") + col);
        // The picture is stretched to the label's size, so its proportions are not kept.
        p->setScaledContents(true);
        p->setFrameShape(QFrame::Box);
        p->setFixedSize(120, 90);
        r->setBuddy(p);
        auto *carrega = new QPushButton(QStringLiteral("Carregar"), g->parentWidget());
        carrega->setObjectName(QStringLiteral("Carrega_") + col);
        auto *limpa = new QPushButton(QStringLiteral("Limpar"), g->parentWidget());
        limpa->setObjectName(QStringLiteral("Limpa_") + col);
        if (!col.startsWith(QLatin1String("logo")))
            carrega->setToolTip(
                QStringLiteral("Utilize imagens na proporção de 3x4 em baixa resolução com tamanho até 30 kb."));
        // The column name is captured by value because the click comes long after this function
        // has returned.
        connect(carrega, &QPushButton::clicked, this, [this, col] { BotaoCarregaClick(col); });
        connect(limpa, &QPushButton::clicked, this, [this, col] { LimpaImagem(col); });
        g->addWidget(r, linha, coluna, 1, 2);
        g->addWidget(p, linha + 1, coluna, 1, 2);
        g->addWidget(carrega, linha + 2, coluna);
        g->addWidget(limpa, linha + 2, coluna + 1);
        m_previas.insert(col, p);
    };

    // Logo panel: the two logos, and the size they are shown at.
    auto *painel = new QGroupBox(corpo);
    painel->setObjectName(QStringLiteral("PainelLogo"));
    auto *gl = new QGridLayout(painel);
    imagem(gl, kImagens[0], 0, 0);
    imagem(gl, kImagens[1], 0, 2);
    // Must follow the two calls above, which fill m_previas, and precede the spin edit signals,
    // whose handler uses both labels.
    DBImage1 = m_previas.value(QStringLiteral("logo"));
    DBImage2 = m_previas.value(QStringLiteral("logodireita"));
    RxSpinEdit1 = new QSpinBox(painel);
    RxSpinEdit1->setObjectName(QStringLiteral("RxSpinEdit1"));
    RxSpinEdit1->setRange(0, 2000);
    RxSpinEdit2 = new QSpinBox(painel);
    RxSpinEdit2->setObjectName(QStringLiteral("RxSpinEdit2"));
    RxSpinEdit2->setRange(0, 2000);
    auto *ra = new QLabel(QStringLiteral("Altura "), painel);
    ra->setBuddy(RxSpinEdit1);
    auto *rl = new QLabel(QStringLiteral("Largura"), painel);
    rl->setBuddy(RxSpinEdit2);
    // Row 3 is the first one below the logo blocks, which occupy rows 0 to 2.
    gl->addWidget(ra, 3, 0);
    gl->addWidget(RxSpinEdit1, 3, 1);
    gl->addWidget(rl, 3, 2);
    gl->addWidget(RxSpinEdit2, 3, 3);
    connect(RxSpinEdit1, &QSpinBox::valueChanged, this, [this] { dimensionaPrevias(); });
    connect(RxSpinEdit2, &QSpinBox::valueChanged, this, [this] { dimensionaPrevias(); });
    l->addWidget(painel);

    auto *relatorio = new QGroupBox(QStringLiteral("Dados para Relatório"), corpo);
    relatorio->setObjectName(QStringLiteral("GroupBox1"));
    auto *gr = new QGridLayout(relatorio);
    int i = 0;
    for (const CampoEscola &c : kRelatorio) {
        // header lines one per row; each signer with the two numbers on its row
        const int n = i < 3 ? i : 3 + (i - 3) / 3;
        const int col = i < 3 ? 0 : ((i - 3) % 3) * 2;
        texto(gr, c, n, col, i < 3 ? 5 : 1);
        ++i;
    }
    // First row below the signers, rounding up a partly filled one: i ends at 13, giving 3 + 12 /
    // 3 = 7. The images then go three across, so k = 5 starts at row 10, column 0.
    int li = 3 + (i - 3 + 2) / 3;
    for (int k = 2; k < 8; ++k)
        imagem(gr, kImagens[k], li + ((k - 2) / 3) * 3, ((k - 2) % 3) * 2);
    l->addWidget(relatorio);

    BtFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BtFechar->setObjectName(QStringLiteral("BtFechar"));
    BtFechar->setToolTip(QStringLiteral("Volta a Tela Inicial"));
    // Keeps Enter in an edit from pressing this button, which would save and close.
    BtFechar->setAutoDefault(false);
    connect(BtFechar, &QPushButton::clicked, this, &TF_Empresa1::BtFecharClick);
    auto *baixo = new QHBoxLayout;
    baixo->addStretch();
    baixo->addWidget(BtFechar);
    raiz->addLayout(baixo);
}

void TF_Empresa1::aoMostrar()
{
    // Tells done() that the widgets were loaded; a window closed without being shown must not
    // write its empty edits over the row.
    m_lido = true;
    QStringList colunas{QStringLiteral("Codigo"), QStringLiteral("Altura"), QStringLiteral("Largura")};
    colunas << m_textos.keys() << m_datas.keys() << ColunasImagem();
    m_lidos = LeLinha(db(), colunas, QStringLiteral("tempresa"),
                      QStringLiteral("order by Codigo limit 1"));
    // Decides between update and insert in Grava(); m_codigo is the key the update uses.
    m_existe = !m_lidos.isEmpty();
    m_codigo = m_lidos.value(QStringLiteral("Codigo"));
    for (auto it = m_textos.cbegin(); it != m_textos.cend(); ++it)
        it.value()->setText(m_lidos.value(it.key()).toString());
    for (auto it = m_datas.cbegin(); it != m_datas.cend(); ++it)
        it.value()->setData(m_lidos.value(it.key()).toDate());
    for (const QString &c : ColunasImagem()) {
        m_imagens.insert(c, m_lidos.value(c).toByteArray());
        mostraImagem(c);
    }
    int altura = m_lidos.value(QStringLiteral("Altura")).toInt();
    int largura = m_lidos.value(QStringLiteral("Largura")).toInt();
    if (!m_existe) {
        // a new row: nothing is preset; the logos are previewed at the usual size
        m_lidos.insert(QStringLiteral("Altura"), 170);
        m_lidos.insert(QStringLiteral("Largura"), 187);
    }
    // A null or zero size is shown as the default. For an existing row m_lidos keeps the stored
    // value, so Grava() then compares 170 with 0.
    if (altura == 0)
        altura = 170;
    if (largura == 0)
        largura = 187;
    RxSpinEdit1->setValue(altura);
    RxSpinEdit2->setValue(largura);
    // setValue() signals only a real change, so the previews are sized here too for values already
    // in the spin edits.
    dimensionaPrevias();
}

void TF_Empresa1::dimensionaPrevias()
{
    // the spin edits give the size in pixels at which the two logos are shown
    for (QLabel *p : {DBImage1, DBImage2})
        p->setFixedSize(qMax(1, RxSpinEdit2->value()), qMax(1, RxSpinEdit1->value()));
}

void TF_Empresa1::mostraImagem(const QString &coluna)
{
    QLabel *p = m_previas.value(coluna);
    if (!p)
        return;
    QPixmap img;
    // Empty or unreadable bytes leave the pixmap null, which blanks the preview.
    img.loadFromData(m_imagens.value(coluna));
    p->setPixmap(img);
}

// Returns false for an empty path, an unknown column, a file over the limit or one that cannot be
// decoded, and the earlier image then stays. On success only memory and preview change; the table
// is written when the window closes.
bool TF_Empresa1::CarregaImagem(const QString &coluna, const QString &arquivo)
{
    if (arquivo.isEmpty() || !m_previas.contains(coluna))
        return false;
    // Measures the chosen file, not the bitmap made from it below, which can be much larger for a
    // compressed format.
    if (tbFileSize(arquivo) > LimiteImagem(coluna)) {
        Mensagens::avisa(MensagemLimite(coluna), this);
        return false;
    }
    QImageReader leitor(arquivo);
    const QImage img = leitor.read();
    if (img.isNull()) {
        Mensagens::erro(QStringLiteral("Não foi possível ler a imagem ") + arquivo + QStringLiteral(": ")
                            + leitor.errorString(),
                        this);
        return false;
    }
    // stored as a bitmap
    QByteArray dados;
    QBuffer buf(&dados);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "BMP");
    m_imagens.insert(coluna, dados);
    mostraImagem(coluna);
    return true;
}

void TF_Empresa1::BotaoCarregaClick(const QString &coluna)
{
    // Starts in the folder now typed in the edit, even if it is not saved yet.
    const QString pasta = m_textos.value(QStringLiteral("dirimagens"))->text().trimmed();
    const QString arquivo =
        QFileDialog::getOpenFileName(this, QString(), pasta, QStringLiteral("Bitmaps (*.bmp)"));
    if (arquivo.isEmpty())
        return;
    CarregaImagem(coluna, arquivo);
}

void TF_Empresa1::LimpaImagem(const QString &coluna)
{
    // An empty array is stored instead of removing the key, so valores() still reports the column
    // and the stored image can be cleared.
    m_imagens.insert(coluna, QByteArray());
    mostraImagem(coluna);
}

// Returns the columns aoMostrar() reads, except Codigo, in a form comparable with m_lidos. A
// column added to one has to be added to the other.
QVariantMap TF_Empresa1::valores() const
{
    QVariantMap v;
    for (auto it = m_textos.cbegin(); it != m_textos.cend(); ++it)
        v.insert(it.key(), TextoDoEdit(it.value()));
    for (auto it = m_datas.cbegin(); it != m_datas.cend(); ++it)
        v.insert(it.key(), it.value()->Data());
    // No image becomes a null value, not an empty block of bytes.
    for (auto it = m_imagens.cbegin(); it != m_imagens.cend(); ++it)
        v.insert(it.key(), it.value().isEmpty() ? QVariant() : QVariant(it.value()));
    v.insert(QStringLiteral("Altura"), RxSpinEdit1->value());
    v.insert(QStringLiteral("Largura"), RxSpinEdit2->value());
    return v;
}

// Returns false when no valid connection is obtained or the write fails, leaving m_lidos as it
// was, so a later attempt compares against the same values.
bool TF_Empresa1::Grava(QString *erro)
{
    QSqlDatabase db = Transacao::foraDeTransacao(conexao(), erro);
    if (!db.isValid())
        return false;
    const QVariantMap alterados = ColunasAlteradas(m_lidos, valores());
    bool ok;
    if (m_existe) {
        ok = AtualizaColunas(db, QStringLiteral("tempresa"), QStringLiteral("Codigo"), m_codigo, alterados, erro);
    } else {
        ok = InsereColunas(db, QStringLiteral("tempresa"), alterados, erro);
        if (ok) {
            // Fetches the new row's key so that a further Grava() updates this row instead of
            // inserting another.
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("select Codigo from tempresa order by Codigo limit 1")) && q.next())
                m_codigo = q.value(0);
            m_existe = true;
        }
    }
    if (!ok)
        return false;
    // The saved values become the new basis of comparison, so a repeated call finds only later
    // edits.
    m_lidos = valores();
    if (Dm_Base && Dm_Base->conexao() == conexao()) {
        // A refresh is made only while the dataset is browsing, so as not to disturb an edit in
        // progress there. Modules on another connection are left alone.
        if (Dm_Base->TEmpresa->Active() && Dm_Base->TEmpresa->State() == Dataset::Navegando)
            Dm_Base->TEmpresa->Refresh();
        if (Dm_Base->QryEmpresa->Active())
            Dm_Base->QryEmpresa->Refresh();
    }
    return true;
}

void TF_Empresa1::BtFecharClick() { close(); }

// The close button's close() arrives here through QDialog's reject(), so saving here covers it as
// well as a direct done().
void TF_Empresa1::done(int r)
{
    if (m_lido && !m_gravado) {
        QString erro;
        if (!Grava(&erro)) {
            // nothing is lost: the window stays open with what the user typed
            Mensagens::erro(erro, this);
            return;
        }
        // Set only after success: a failed save is tried again at the next close, a successful one
        // is not repeated.
        m_gravado = true;
        // Read again from the table so the running program uses the folder now in force.
        Contexto().PastaFotos = PastaFotosEscola(conexao());
    }
    TJanela::done(r);
}
