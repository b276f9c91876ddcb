/*
 * Lets the user pick the school whose database the run will use and leaves the answer in
 * Contexto(). EscolheEscola is the way in: it builds the window, whose constructor calls Inicia to
 * parse Configura.cfg, and shows it only if that gave no error. Row i of ListBox1 is always entry
 * i of m_perfis, which MostraPerfil and Button1Click rely on through perfilSelecionado.
 * Button1Click copies the connection fields to Contexto(), while Button2Click sets EncerraEscola,
 * the flag EscolheEscola turns into its result. No connection is opened here.
 */
#include "EscolhaEscola.h"

#include "Contexto.h"
#include "IniFile.h"
#include "Mensagens.h"
#include "Pasta.h"
#include "SenhaProtegida.h"
#include "Teclas.h"

#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSqlDatabase>
#include <QVBoxLayout>

Tf_Escola *f_Escola = nullptr;

QList<PerfilEscola> lePerfisEscola(const QByteArray &conteudo)
{
    const TextoConfiguracao lido = TextoConfiguracao::deBytes(conteudo);
    // Any state other than Lido gives an empty list, so this overload does not tell a refused file
    // from one without profiles; Inicia reads the state itself for that.
    return lido.estado == TextoConfiguracao::Estado::Lido ? lePerfisEscola(lido.texto) : QList<PerfilEscola>();
}

QList<PerfilEscola> lePerfisEscola(const QString &texto)
{
    // Splitting on LF and then dropping one CR makes both line endings read alike. The name is not
    // trimmed later, so a CR left here would stay at its end.
    QStringList linhas = texto.split(u'\n');
    for (QString &l : linhas)
        if (l.endsWith(u'\r'))
            l.chop(1);

    QList<PerfilEscola> perfis;
    const int n = int(linhas.size());
    // An index past the end gives an empty string, so a profile cut short is still kept: if the
    // file ends after the port line, user and password are empty.
    auto valor = [&](int i) { return i < n ? linhas.at(i).trimmed() : QString(); };
    for (int i = 0; i < n; ++i) {
        const QString &linha = linhas.at(i);
        if (linha.startsWith(QStringLiteral("//")) || !linha.startsWith(u'#'))
            continue;
        // Tested only when another profile starts: with a limit of 31, the 32nd "#" line ends the
        // scan.
        if (perfis.size() >= Tf_Escola::maxPerfis)
            break;
        PerfilEscola p;
        // Only the "#" is removed: "# Centro" gives " Centro", with the blank.
        p.nome = linha.mid(1);
        p.servidor = valor(i + 1);
        p.banco = valor(i + 2);
        p.porta = valor(i + 3);
        p.usuario = valor(i + 4);
        // A password that cannot be unsealed does not drop the profile. It is flagged and still
        // listed, and Button1Click refuses it with an explanation.
        const SenhaProtegida::Lida senha = SenhaProtegida::abre(valor(i + 5));
        p.senha = senha.senha;
        p.senhaIlegivel = senha.forma == SenhaProtegida::Forma::Ilegivel;
        perfis << p;
        i += 5;
    }
    return perfis;
}

QString Tf_Escola::arquivoConfigura() { return Pasta::noPrograma(QStringLiteral("Configura.cfg")); }

Tf_Escola::Tf_Escola(QWidget *pai) : TJanela(pai)
{
    f_Escola = this;
    setObjectName(QStringLiteral("f_Escola"));
    setWindowTitle(QStringLiteral("Seleção de escola"));
    // Customized hints without the close button leave a title bar with no close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(1072, 673);

    auto *geral = new QVBoxLayout(this);

    // Top: title, version and the information box of the selected school.
    auto *topo = new QHBoxLayout;
    auto *titulos = new QVBoxLayout;
    auto *titulo = new QLabel(QStringLiteral("SISTEMA DE SORVANTECA"), this);
    QFont grande = font();
    grande.setPointSize(grande.pointSize() + 12);
    grande.setBold(true);
    titulo->setFont(grande);
    titulo->setAlignment(Qt::AlignCenter);
    titulos->addWidget(titulo);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    titulos->addWidget(Label2);
    topo->addLayout(titulos, 1);
    auto *info = new QGroupBox(QStringLiteral("INFORMAÇÕES"), this);
    auto *infoLayout = new QVBoxLayout(info);
    LabelServidor = new QLabel(QStringLiteral("Servidor:"), info);
    LabelPorta = new QLabel(QStringLiteral("Porta:"), info);
    LabelBase = new QLabel(QStringLiteral("Base de dados:"), info);
    LabelUsuario = new QLabel(QStringLiteral("UserId"), info);
    for (QLabel *l : {LabelServidor, LabelPorta, LabelBase, LabelUsuario})
        infoLayout->addWidget(l);
    info->setMinimumWidth(300);
    topo->addWidget(info);
    geral->addLayout(topo);

    // Middle: the list of schools and the picture.
    auto *meio = new QHBoxLayout;
    auto *esquerda = new QVBoxLayout;
    auto *cabeca = new QLabel(QStringLiteral("Seleção de Escola"), this);
    esquerda->addWidget(cabeca);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    QFont lista = font();
    lista.setPointSize(lista.pointSize() + 4);
    lista.setBold(true);
    ListBox1->setFont(lista);
    cabeca->setBuddy(ListBox1);
    esquerda->addWidget(ListBox1);
    meio->addLayout(esquerda, 1);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    // The picture is stretched to the size of the label, without keeping its proportions.
    Image1->setScaledContents(true);
    Image1->setMinimumWidth(400);
    meio->addWidget(Image1, 1);
    geral->addLayout(meio, 1);

    // Bottom: the two buttons.
    auto *baixo = new QHBoxLayout;
    baixo->addStretch();
    Button1 = new QPushButton(QStringLiteral("Acesso"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Encerra"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    for (QPushButton *b : {Button1, Button2}) {
        b->setAutoDefault(false);
        baixo->addWidget(b);
    }
    geral->addLayout(baixo);

    connect(Button1, &QPushButton::clicked, this, &Tf_Escola::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tf_Escola::Button2Click);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &Tf_Escola::Button1Click);
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, &Tf_Escola::MostraPerfil);
    // Enter in the list moves on to "Acesso"
    ListBox1->installEventFilter(this);

    // Must come after the widgets exist, as it fills ListBox1. From here on erro() tells whether
    // there is something to choose.
    Inicia();
}

Tf_Escola::~Tf_Escola()
{
    // A window created later may have taken over the pointer; only the one still registered clears
    // it.
    if (f_Escola == this)
        f_Escola = nullptr;
}

// Can be called again, as it empties the old profiles, error and rows first. It ends with either a
// reason in m_erro or at least one row to choose.
void Tf_Escola::Inicia()
{
    m_perfis.clear();
    m_erro.clear();
    ListBox1->clear();
    // Read with a bound on its size and lines: a file of megabytes is refused unread.
    const TextoConfiguracao lido = TextoConfiguracao::le(arquivoConfigura());
    if (lido.estado == TextoConfiguracao::Estado::Recusado)
        m_erro = TextoConfiguracao::mensagem(arquivoConfigura(), lido.motivo);
    else
        m_perfis = lePerfisEscola(lido.texto);
    // A refusal already has its message and keeps it. Otherwise blank text is reported as an empty
    // file, and text without a profile as no school found.
    if (m_erro.isEmpty() && m_perfis.isEmpty())
        m_erro = TextoConfiguracao::mensagem(
            arquivoConfigura(), lido.texto.trimmed().isEmpty()
                                    ? QStringLiteral("o arquivo está vazio")
                                    : QStringLiteral("nenhuma escola encontrada (linha que começa com \"#\")"));
    for (const PerfilEscola &p : std::as_const(m_perfis))
        ListBox1->addItem(p.nome);
}

void Tf_Escola::aoMostrar()
{
    // The shared connection is opened again, with the chosen school, by the start-up.
    const QString compartilhada = QStringLiteral("ADConnection");
    // Asking contains() first avoids Qt's warning about an unknown connection name, and the false
    // keeps database() from opening the connection just to close it.
    if (QSqlDatabase::contains(compartilhada))
        QSqlDatabase::database(compartilhada, false).close();

    Label2->setText(QStringLiteral("Versão: ") + QStringLiteral(SORVANTECA_VERSAO) + QStringLiteral(" de 20/08/2019"));

    const QString imagem = leIni(Pasta::noPrograma(QStringLiteral("Pele.ini")), QStringLiteral("Skin"),
                                 QStringLiteral("Imagem"));
    // A name that starts with a blank is ignored, and an empty or unloadable one leaves the label
    // without a picture.
    if (!imagem.startsWith(u' ')) {
        QPixmap figura;
        if (!imagem.isEmpty() && figura.load(imagem))
            Image1->setPixmap(figura);
    }
    ListBox1->setFocus();
}

bool Tf_Escola::eventFilter(QObject *alvo, QEvent *e)
{
    if (alvo == ListBox1 && e->type() == QEvent::KeyPress && Teclas::ehEnter(static_cast<QKeyEvent *>(e))) {
        focusNextChild();
        // Returning true consumes the key, so neither the list nor the dialog acts on it as well.
        return true;
    }
    return TJanela::eventFilter(alvo, e);
}

void Tf_Escola::MostraPerfil()
{
    const int i = perfilSelecionado();
    if (i < 0)
        return;
    const PerfilEscola &p = m_perfis.at(i);
    LabelServidor->setText(QStringLiteral("Servidor: ") + p.servidor);
    LabelPorta->setText(QStringLiteral("Porta: ") + p.porta);
    LabelBase->setText(QStringLiteral("Database: ") + p.banco);
    LabelUsuario->setText(QStringLiteral("UserID: ") + p.usuario);
}

// The list keeps a current row without selection when it gets the focus: only a
// selected row counts.
int Tf_Escola::perfilSelecionado() const
{
    const int i = ListBox1->currentRow();
    const QListWidgetItem *item = ListBox1->currentItem();
    // The bound on m_perfis protects the at() calls of the callers, who need to test only for -1.
    return i >= 0 && i < m_perfis.size() && item && item->isSelected() ? i : -1;
}

void Tf_Escola::Button1Click()
{
    const int i = perfilSelecionado();
    if (i < 0) {
        Mensagens::informa(QStringLiteral("Selecione a escola para acesso a base de dados"), this);
        return;
    }
    const PerfilEscola &p = m_perfis.at(i);
    // Refused before Contexto() is touched, so its connection fields keep their former values.
    if (p.senhaIlegivel) {
        Mensagens::erro(SenhaProtegida::mensagemIlegivel(QStringLiteral("Configura.cfg (escola ") + p.nome + u')'), this);
        return;
    }
    TContextoTrabalho &c = Contexto();
    c.BDDatabase = p.banco;
    c.BDServidor = p.servidor;
    c.BDPorta = p.porta;
    c.BDUsuario = p.usuario;
    c.BDSenha = p.senha;
    accept();
}

void Tf_Escola::Button2Click()
{
    // The flag is set before the dialog ends because EscolheEscola reads it right after exec().
    // done() is called directly, as reject() is overridden to do nothing.
    Contexto().EncerraEscola = true;
    done(QDialog::Rejected);
}

// No close box and no Escape: the window ends only by "Acesso" or "Encerra".
void Tf_Escola::reject() {}

// True means the start-up may go on; without the file the connection fields of Contexto() stay as
// they are.
bool EscolheEscola(QWidget *dono)
{
    if (!QFile::exists(Tf_Escola::arquivoConfigura()))
        return true;
    {
        Tf_Escola janela(dono);
        if (!janela.erro().isEmpty()) {
            // No school to choose: the program ends rather than open a database not chosen.
            Mensagens::erro(janela.erro(), dono);
            Contexto().EncerraEscola = true;
            return false;
        }
        janela.exec();
    }
    // The block above has already destroyed the window, so the answer comes from the shared flag
    // and not from the dialog.
    return !Contexto().EncerraEscola;
}
