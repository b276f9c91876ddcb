/*
 * Runs the main window of a school management program, from start-up and login to shut-down. The
 * constructor builds the widgets from the MenusPrincipal tables and registers the database
 * connection. After it, inicia() reads Pele.ini, takes the one-copy lock, opens the database and
 * asks for the login, returning false when the program must end. Menu entries and buttons go
 * through executa(), which opens windows and runs routines by their names in RegistroJanelas. An
 * entry is enabled only when the user's rights and that registry both allow it. Closing and
 * quitting both reach FormClose(), and m_fechado lets its work happen once.
 */
#include "Principal.h"
#include "NomesAcessiveis.h"
#include "Dataset.h"
#include "DireitosPrincipal.h"
#include "Formatos.h"
#include "Empresa.h"
#include "MenusPrincipal.h"

#include "Conexao.h"
#include "Contexto.h"
#include "Ganchos.h"
#include "IniFile.h"
#include "Inicio.h"
#include "ListaImpressa.h"
#include "Mensagens.h"
#include "Pasta.h"
#include "Pele.h"
#include "RegistroJanelas.h"
#include "Senha.h"
#include "SenhaProtegida.h"
#include "SessaoAberta.h"
#include "SinalEncerramento.h"
#include "TeclaCtrl.h"
#include "Tela.h"
#include "TravaExecucao.h"

#include <QFontMetrics>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QSessionManager>
#include <QSqlError>
#include <QSqlQuery>
#include <QStatusBar>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// Set by the constructor and cleared by the destructor, so it is null before the window exists and
// after it is gone.
TF_Principal *F_Principal = nullptr;

namespace {

// Object name of a menu entry, from its caption: letters and digits without accents, plus a number.
QString nomeDoTexto(const QString &texto, QHash<QString, int> &usados)
{
    // Form D splits an accented letter into the plain letter and a combining mark, and the filter
    // below drops the mark. "Docência" gives "Docencia1" the first time and "Docencia2" the
    // second.
    QString base;
    for (QChar c : texto.normalized(QString::NormalizationForm_D)) {
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
            base += c;
    }
    // A caption without a single usable letter or digit still needs a name, so it counts under
    // "Item".
    if (base.isEmpty())
        base = QStringLiteral("Item");
    // The count is kept per base in the caller's hash, so one hash has to serve the whole menu for
    // the numbers to tell equal captions apart.
    return base + QString::number(++usados[base]);
}

const QString kSairPergunta = QStringLiteral("Deseja realmente sair do sistema?");
// Why an entry or a toolbar button is disabled, in its tooltip.
const QString kMotivoNaoDisponivel = QStringLiteral("Esta opção ainda não está disponível nesta versão do sistema.");
// Chosen by motivoDesabilitado() while the context holds no user name; once somebody is in, the
// text about the user type takes its place.
const QString kMotivoSemEntrada = QStringLiteral("Disponível depois que um usuário entra no sistema (login).");
const QString kMotivoTipoUsuario = QStringLiteral("O seu tipo de usuário não tem acesso a esta opção.");
// Shown when the start-up row of tconf can be neither updated nor inserted.
const QString kProblemaBase = QStringLiteral("Problema para abrir a base de dados.\nEntre em contato com o suporte!");

} // namespace

TF_Principal::TF_Principal(QWidget *pai) : QMainWindow(pai)
{
    F_Principal = this;
    setObjectName(QStringLiteral("F_Principal"));
    setWindowTitle(QStringLiteral("Sistema Integrado de Gerenciamento Escolar"));
    resize(1168, 855);
    // The connection is registered once under its name and reused if it is already there; adding
    // the same name again would replace the existing one.
    if (!QSqlDatabase::contains(nomeConexao()))
        QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nomeConexao());
    ADConnection().close();

    // The order matters: montaMenus() creates m_topo, which montaBarra() fills and installs, and
    // atualizaDisponiveis() needs the entries and buttons that the earlier steps recorded.
    montaMenus();
    montaBarra();
    montaCorpo();
    montaStatus();
    atualizaDisponiveis();

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    // Half a minute between ticks; each tick refreshes the notice board and confirms the open
    // session.
    m_timer->setInterval(30000);
    connect(m_timer, &QTimer::timeout, this, &TF_Principal::Timer1Timer);
    m_timer->start();

    // Ctrl pressed and released alone opens the quick student search (shortcuts keep their meaning).
    new TTeclaCtrl(this, [this] {
        // The registry is asked at each press, so the key does nothing while the search window is
        // not registered.
        const QString consulta = QLatin1String(MenusPrincipal::kConsultaAlunos);
        if (RegistroJanelas::existe(consulta))
            RegistroJanelas::abre(consulta, this);
    });

    // A desktop log-out closes the main window as its close box does; so do SIGTERM and SIGHUP,
    // and an application told to quit records the logout and makes the backup all the same.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &) { close(); });
    connect(SinalEncerramento::instancia(), &SinalEncerramento::pedido, this, &TF_Principal::encerraDeFora);
    // After a normal close this signal calls FormClose() a second time, which m_fechado turns into
    // a no-op.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &TF_Principal::FormClose);

    // Only created here; the lock is taken in tomaPerfil(), when the server, port and database are
    // known.
    m_trava = new TravaExecucao(this);
    connect(m_trava, &TravaExecucao::trazerParaFrente, this, &TF_Principal::TrazParaFrente);
}

TF_Principal::~TF_Principal()
{
    // Another window may have become the current one in the meantime; its pointer is left alone.
    if (F_Principal == this)
        F_Principal = nullptr;
    {
        // The inner block ends the life of this handle before removeDatabase(), because Qt warns
        // and leaves queries unusable when a connection is removed while a handle still refers to
        // it.
        QSqlDatabase db = QSqlDatabase::database(nomeConexao(), false);
        db.close();
    }
    QSqlDatabase::removeDatabase(nomeConexao());
}

// The false argument keeps Qt from opening the connection just because somebody asked for the
// handle; opening is left to AbreBase().
QSqlDatabase TF_Principal::ADConnection() const { return QSqlDatabase::database(nomeConexao(), false); }

// ---- layout ----

namespace {

// The caption with "&" before its first letter that no caption before it took: Alt and that
// letter open the menu; the caption reads the same.
QString comAtalho(const QString &texto, QString &tomadas)
{
    // With "Arquivo" already placed as "&Arquivo", a later "Avisos" finds its "a" taken and
    // becomes "A&visos". The comparison is in lower case, and a caption whose letters are all
    // taken comes back without a shortcut.
    for (int i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i].toLower();
        if (!c.isLetter() || tomadas.contains(c))
            continue;
        tomadas += c;
        return texto.left(i) + u'&' + texto.mid(i);
    }
    return texto;
}

} // namespace

void TF_Principal::montaMenus()
{
    // Both are shared by the whole method: usados keeps the object names apart, atalhos collects
    // the shortcut letters of the menu bar.
    QHash<QString, int> usados;
    QString atalhos;
    // The menu bar and the toolbar panel share the top of the window.
    m_topo = new QWidget(this);
    auto *tl = new QVBoxLayout(m_topo);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->setSpacing(0);
    auto *barra = new QMenuBar(m_topo);
    barra->setObjectName(QStringLiteral("MainMenu1"));
    NomesAcessiveis::descreveDesabilitadas(barra);
    tl->addWidget(barra);
    for (const char *t : MenusPrincipal::menus()) {
        const QString texto = QString::fromUtf8(t);
        QMenu *m = barra->addMenu(comAtalho(texto, atalhos));
        m->setObjectName(nomeDoTexto(texto, usados));
        m->setToolTipsVisible(true);   // a disabled entry tells why
        NomesAcessiveis::descreveDesabilitadas(m);   // to a screen reader too
        // The key is the caption without "&", so menuTopo() and acao() find a menu by its plain
        // text.
        m_menus.insert(texto, m);
    }
    // Opening one of these menus calls Arquivo1Click(), which asks for the login only while it is
    // still pending.
    for (const char *t : MenusPrincipal::menusComLogin())
        connect(m_menus.value(QString::fromUtf8(t)), &QMenu::aboutToShow, this, &TF_Principal::Arquivo1Click);

    for (const MenusPrincipal::Entrada &e : MenusPrincipal::entradas()) {
        // The menu of each entry must be among those created above, since the pointer is used
        // without a test.
        QMenu *m = m_menus.value(QString::fromUtf8(e.menu));
        QStringList caminho;
        for (const char *c : e.caminho)
            caminho << QString::fromUtf8(c);
        // Submenus along the path, made on first use.
        for (int i = 0; i + 1 < caminho.size(); ++i) {
            // For a path of three captions this loop runs twice and goes down two submenus; the
            // third caption becomes the entry itself. A submenu made for an earlier entry is found
            // by its caption and shared.
            QMenu *sub = nullptr;
            for (QAction *a : m->actions()) {
                if (a->menu() && a->text() == caminho[i]) {
                    sub = a->menu();
                    break;
                }
            }
            if (!sub) {
                sub = m->addMenu(caminho[i]);
                sub->setObjectName(nomeDoTexto(caminho[i], usados));
                sub->setToolTipsVisible(true);
                NomesAcessiveis::descreveDesabilitadas(sub);
            }
            m = sub;
        }
        // The path needs at least one caption, because last() on an empty list is not allowed.
        QAction *a = m->addAction(caminho.last());
        const QString abre = QString::fromUtf8(e.abre);
        a->setObjectName(e.nome ? QString::fromLatin1(e.nome) : nomeDoTexto(caminho.last(), usados));
        a->setVisible(e.mostra);
        // This record is what disponivel() is asked about later; the click handler below carries
        // its own copy of the same text.
        m_abre.insert(a, abre);
        connect(a, &QAction::triggered, this, [this, abre] { executa(abre); });
    }
    // A submenu whose entries are all hidden is hidden too.
    for (QMenu *topo : std::as_const(m_menus)) {
        for (QAction *a : topo->actions()) {
            if (!a->menu())
                continue;
            // One visible entry is enough to keep the submenu.
            bool algum = false;
            for (QAction *f : a->menu()->actions())
                algum = algum || f->isVisible();
            a->setVisible(algum);
        }
    }
    // A plain action in the bar, not a menu, so it is absent from m_menus and acao() has to treat
    // it apart. It takes its letter from the same atalhos and cannot clash with a menu.
    m_sair = barra->addAction(comAtalho(QStringLiteral("Sair"), atalhos));
    m_sair->setObjectName(QStringLiteral("Sair1"));
    connect(m_sair, &QAction::triggered, this, &TF_Principal::Sair1Click);
}

void TF_Principal::montaBarra()
{
    auto *barra = new QFrame(m_topo);
    barra->setObjectName(QStringLiteral("Panel1"));
    barra->setFixedHeight(61);
    barra->setAutoFillBackground(true);
    QPalette p = barra->palette();
    p.setColor(QPalette::Window, Qt::white);
    barra->setPalette(p);
    auto *l = new QHBoxLayout(barra);
    l->setContentsMargins(2, 2, 2, 2);
    l->setSpacing(2);
    for (const MenusPrincipal::Botao &d : MenusPrincipal::botoes()) {
        Botao b;
        b.texto = QString::fromUtf8(d.texto);
        b.abre = QString::fromUtf8(d.abre);
        // Each button sits in a frame of its own; mostraBotao() hides the frame, and the layout
        // closes the gap.
        b.slot = new QFrame(barra);
        b.slot->setObjectName(QStringLiteral("Slot") + QLatin1String(d.nome));
        auto *sl = new QVBoxLayout(b.slot);
        sl->setContentsMargins(0, 0, 0, 0);
        b.botao = new QToolButton(b.slot);
        b.botao->setObjectName(QLatin1String(d.nome));
        // The caption on the button may be the shorter legenda, but b.texto stays its identity:
        // botao(), habilitaBotao() and the rights lists search by it.
        b.botao->setText(d.legenda ? QString::fromUtf8(d.legenda) : b.texto);
        b.botao->setAccessibleName(b.texto);
        b.botao->setIcon(QIcon(QStringLiteral(":/icones/") + QLatin1String(d.nome) + QStringLiteral(".svg")));
        b.botao->setIconSize(QSize(22, 22));
        b.botao->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b.botao->setAutoRaise(true);
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(12);
        b.botao->setFont(f);
        b.botao->setEnabled(false); // until the first login
        sl->addWidget(b.botao);
        l->addWidget(b.slot);
        const QString oQue = b.abre;
        connect(b.botao, &QToolButton::clicked, this, [this, oQue] { executa(oQue); });
        m_botoes.append(b);
    }
    l->addStretch();
    // The layout is the one montaMenus() gave to m_topo, with the menu bar already in it, so the
    // toolbar lands below the menus.
    m_topo->layout()->addWidget(barra);
    // The panel takes the place of the window's own menu bar. Calling menuBar() afterwards would
    // make Qt create an empty bar and put it here instead.
    setMenuWidget(m_topo);
}

void TF_Principal::montaCorpo()
{
    auto *corpo = new QWidget(this);
    auto *l = new QVBoxLayout(corpo);
    l->setContentsMargins(0, 0, 0, 0);

    // Header with the school record.
    auto *cab = new QFrame(corpo);
    cab->setObjectName(QStringLiteral("Panel4"));
    auto *cl = new QGridLayout(cab);
    // Makes a label in the middle column and records it in m_cabecalho under its object name,
    // where carregaCabecalho() looks for it. The last argument only turns word wrap on.
    auto rotulo = [&](const QString &nome, int linha, int tamanho, bool grande = false) {
        auto *r = new QLabel(cab);
        r->setObjectName(nome);
        QFont f(QStringLiteral("Arial"));
        f.setBold(true);
        f.setPixelSize(tamanho);
        r->setFont(f);
        r->setStyleSheet(QStringLiteral("color: navy"));
        r->setAlignment(Qt::AlignCenter);
        r->setWordWrap(grande);
        cl->addWidget(r, linha, 1);
        m_cabecalho.insert(nome, r);
        return r;
    };
    rotulo(QStringLiteral("Cabecalho1"), 0, 13);
    rotulo(QStringLiteral("Cabecalho2"), 1, 13);
    rotulo(QStringLiteral("Empresa"), 2, 20, true);
    rotulo(QStringLiteral("Sistema"), 3, 13)->setText(QStringLiteral("SISTEMA DE SORVANTECA"));
    rotulo(QStringLiteral("Cabecalho3"), 4, 13);
    // The logos take columns 0 and 2 and span the five text rows. The 90 by 90 size holds until
    // TamanhoLogos() sets another.
    for (const QString &nome : {QStringLiteral("logo"), QStringLiteral("logodireita")}) {
        auto *img = new QLabel(cab);
        img->setObjectName(nome);
        img->setScaledContents(true);
        img->setFixedSize(90, 90);
        cl->addWidget(img, 0, nome == QLatin1String("logo") ? 0 : 2, 5, 1);
        m_cabecalho.insert(nome, img);
    }
    cl->setColumnStretch(1, 1);
    l->addWidget(cab);

    auto *baixo = new QHBoxLayout;
    auto *esquerda = new QVBoxLayout;
    m_avisos = new QListWidget(corpo);
    m_avisos->setObjectName(QStringLiteral("ListBox3"));
    m_avisos->setFixedWidth(480);
    // List rows count from 0, while ListBox3DblClick() and the Msg arrays of the context count
    // from 1, hence the added 1.
    connect(m_avisos, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { ListBox3DblClick(m_avisos->row(item) + 1); });
    esquerda->addWidget(m_avisos, 1);

    auto *anoPainel = new QHBoxLayout;
    auto *rotAno = new QLabel(QStringLiteral("ANO:"), corpo);
    m_ano = new QLabel(corpo);
    m_ano->setObjectName(QStringLiteral("Label3"));
    QFont fa = m_ano->font();
    fa.setBold(true);
    fa.setPointSize(20);
    m_ano->setFont(fa);
    // Room for five digits in the bold font, so that the two year buttons stay in place when the
    // number changes.
    m_ano->setMinimumWidth(QFontMetrics(fa).horizontalAdvance(QStringLiteral("00000")));
    rotAno->setBuddy(m_ano);
    auto *menos = new QToolButton(corpo);
    menos->setObjectName(QStringLiteral("SpeedButton1"));
    menos->setText(QStringLiteral("<<"));
    menos->setAccessibleName(QStringLiteral("Ano anterior"));
    menos->setToolTip(QStringLiteral("Ano anterior"));
    auto *mais = new QToolButton(corpo);
    mais->setObjectName(QStringLiteral("SpeedButton2"));
    mais->setText(QStringLiteral(">>"));
    mais->setAccessibleName(QStringLiteral("Próximo ano"));
    mais->setToolTip(QStringLiteral("Próximo ano"));
    connect(menos, &QToolButton::clicked, this, &TF_Principal::SpeedButton1Click);
    connect(mais, &QToolButton::clicked, this, &TF_Principal::SpeedButton2Click);
    anoPainel->addWidget(rotAno);
    anoPainel->addWidget(m_ano);
    anoPainel->addWidget(menos);
    anoPainel->addWidget(mais);
    anoPainel->addStretch();
    esquerda->addLayout(anoPainel);
    esquerda->addWidget(new QLabel(QStringLiteral("CTRL para consultar alunos"), corpo));
    baixo->addLayout(esquerda);

    m_fundo = new QLabel(corpo);
    m_fundo->setObjectName(QStringLiteral("Image1"));
    m_fundo->setScaledContents(true);
    // A label otherwise asks for at least the size of its picture, and a large background would
    // keep the window from shrinking.
    m_fundo->setMinimumSize(1, 1);
    baixo->addWidget(m_fundo, 1);
    l->addLayout(baixo, 1);

    m_progresso = new QProgressBar(corpo);
    m_progresso->setObjectName(QStringLiteral("Progresso1"));
    // The bar is part of the layout from the start but takes no room while hidden.
    m_progresso->hide();
    l->addWidget(m_progresso);
    setCentralWidget(corpo);
    setFocusPolicy(Qt::StrongFocus);
}

void TF_Principal::montaStatus()
{
    // One minimum width for each of the five panels; the array and the loop limit have to change
    // together.
    const int larguras[] = {150, 110, 210, 180, 50};
    for (int i = 0; i < 5; ++i) {
        auto *p = new QLabel(statusBar());
        p->setObjectName(QStringLiteral("Painel%1").arg(i));
        p->setAlignment(Qt::AlignCenter);
        p->setMinimumWidth(larguras[i]);
        p->setFrameShape(QFrame::StyledPanel);
        statusBar()->addWidget(p);
        m_paineis.append(p);
    }
    m_paineis[0]->setText(QStringLiteral("Kestrovian Zivevidi"));
}

// value() gives a null pointer for an index outside the list, so an unknown panel reads as empty
// text.
QString TF_Principal::textoPainel(int painel) const { return m_paineis.value(painel) ? m_paineis[painel]->text() : QString(); }

QString TF_Principal::anoMostrado() const { return m_ano->text(); }

QMenu *TF_Principal::menuTopo(const QString &texto) const { return m_menus.value(texto); }

// Finds an entry by its captions from the top menu down, and returns null as soon as one of them
// is not found. A path with one caption gives the menu's own action, or the exit action for
// "Sair".
QAction *TF_Principal::acao(const QStringList &caminho) const
{
    if (caminho.isEmpty())
        return nullptr;
    if (caminho.size() == 1 && caminho[0] == QLatin1String("Sair"))
        return m_sair;
    QMenu *m = menuTopo(caminho[0]);
    if (!m)
        return nullptr;
    if (caminho.size() == 1)
        return m->menuAction();
    for (int i = 1; i < caminho.size(); ++i) {
        QAction *achada = nullptr;
        const bool ultimo = i + 1 == caminho.size();
        for (QAction *a : m->actions()) {
            // On the way down only submenus; at the end, a plain entry before a submenu of the same name.
            if (a->text() != caminho[i] || (!ultimo && !a->menu()))
                continue;
            // The first match is kept, unless it opens a submenu and a plain entry with the same
            // caption turns up later at the last level.
            if (!achada || (achada->menu() && !a->menu()))
                achada = a;
        }
        if (!achada)
            return nullptr;
        if (ultimo)
            return achada;
        m = achada->menu();
    }
    return nullptr;
}

QToolButton *TF_Principal::botao(const QString &texto) const
{
    for (const Botao &b : m_botoes)
        if (b.texto == texto)
            return b.botao;
    return nullptr;
}

QWidget *TF_Principal::slotBotao(const QString &texto) const
{
    for (const Botao &b : m_botoes)
        if (b.texto == texto)
            return b.slot;
    return nullptr;
}

// Lists without repeats each window and routine that the menus, the toolbar and this window's own
// calls refer to. Routines keep their "#" mark.
QStringList TF_Principal::classesUsadas() const
{
    QStringList todas;
    // "#Encerrar" is left out because executa() handles it itself and never looks it up in the
    // registry.
    auto junta = [&todas](const QString &abre) {
        for (const QString &p : abre.split(u' ', Qt::SkipEmptyParts))
            if (!todas.contains(p) && p != QLatin1String("#Encerrar"))
                todas << p;
    };
    for (const QString &abre : m_abre)
        junta(abre);
    for (const Botao &b : m_botoes)
        junta(b.abre);
    // These two are opened from code and not from an entry: one by the Ctrl key, the other by a
    // double click on a notice.
    junta(QLatin1String(MenusPrincipal::kConsultaAlunos));
    junta(QLatin1String(MenusPrincipal::kMostraMensagem));
    return todas;
}

// ---- opening windows ----

bool TF_Principal::disponivel(const QString &abre) const
{
    // The text is a list of steps separated by blanks; "#" marks a routine, looked up without the
    // mark, and the rest are windows. One missing step makes the whole entry unavailable. An empty
    // text would pass as available, so callers test for it first.
    for (const QString &p : abre.split(u' ', Qt::SkipEmptyParts)) {
        if (p == QLatin1String("#Encerrar"))
            continue;
        if (p.startsWith(u'#') ? !RegistroJanelas::existeAcao(p.mid(1)) : !RegistroJanelas::existe(p))
            return false;
    }
    return true;
}

QString TF_Principal::motivoDesabilitado(bool direito, const QString &abre) const
{
    // This test comes before the rights, so an entry that could not work for anybody says so,
    // whoever is logged in. An empty result means the entry is usable, and both mostraEstado()
    // methods enable by that alone.
    if (abre.isEmpty() || !disponivel(abre))
        return kMotivoNaoDisponivel;
    if (!direito)
        return Contexto().NomeUsuario.isEmpty() ? kMotivoSemEntrada : kMotivoTipoUsuario;
    return QString();
}

void TF_Principal::mostraEstado(QAction *a)
{
    // An entry without a record in m_direito counts as allowed, which is why clearing that map
    // gives all rights back.
    const QString motivo = motivoDesabilitado(m_direito.value(a, true), m_abre.value(a));
    a->setEnabled(motivo.isEmpty());
    a->setToolTip(motivo);   // empty: the caption
    a->setStatusTip(motivo); // and what a screen reader says of a disabled entry
}

void TF_Principal::mostraEstado(Botao &b)
{
    const QString motivo = motivoDesabilitado(b.direito, b.abre);
    b.botao->setEnabled(motivo.isEmpty());
    // A usable button shows its full text here, which may be longer than the caption on it.
    b.botao->setToolTip(motivo.isEmpty() ? b.texto : motivo);
}

void TF_Principal::habilita(QAction *a, bool sim)
{
    // acao() returns null for a path that is not in the menus, and such an entry is passed over.
    if (!a)
        return;
    // The right is stored before the state is shown, because mostraEstado() reads it back from the
    // map.
    m_direito.insert(a, sim);
    mostraEstado(a);
}

void TF_Principal::habilitaBotao(const QString &texto, bool sim)
{
    for (Botao &b : m_botoes) {
        if (b.texto != texto)
            continue;
        // The right is kept apart from the enabled state: a button allowed here still stays
        // disabled if its window is not registered.
        b.direito = sim;
        mostraEstado(b);
    }
}

void TF_Principal::mostraBotao(const QString &texto, bool sim)
{
    if (QWidget *s = slotBotao(texto))
        s->setVisible(sim);
}

// An entry is usable when the user's rights allow it and its windows and routines are registered.
void TF_Principal::atualizaDisponiveis()
{
    for (auto it = m_abre.cbegin(); it != m_abre.cend(); ++it)
        mostraEstado(it.key());
    for (Botao &b : m_botoes)
        mostraEstado(b);
}

void TF_Principal::executa(const QString &abre)
{
    // Handled before the availability test, as this step belongs to the window itself.
    if (abre == QLatin1String("#Encerrar")) {
        Bt9Click();
        return;
    }
    // All steps are checked before the first one runs, so an entry with a missing step does
    // nothing instead of stopping halfway.
    if (abre.isEmpty() || !disponivel(abre))
        return;
    // Each step in its order; a window kept closed ends the entry.
    for (const QString &p : abre.split(u' ', Qt::SkipEmptyParts)) {
        // A routine has no say over the rest of the sequence, but a window does: with a routine
        // and two windows in a row, a false from the first window leaves the second unopened.
        if (p.startsWith(u'#'))
            RegistroJanelas::executa(p.mid(1), this);
        else if (!RegistroJanelas::abre(p, this))
            return;
    }
}

void TF_Principal::RecarregaEmpresa()
{
    m_paineis[1]->setText(QStringLiteral("Ano Base - ") + QString::number(Contexto().AnoBase));
    // The photo folder is read again as well, since it is looked up through the same database.
    Contexto().PastaFotos = PastaFotosEscola(nomeConexao());
    // the logos at 60 per cent of the size given in the school record
    QSqlQuery q(ADConnection());
    // A null or zero measure reads as 0 and leaves the logos at their present size. A height of
    // 150 becomes 150 * 60 / 100 = 90, in whole numbers.
    if (q.exec(QStringLiteral("select Altura, Largura from tempresa order by Codigo limit 1")) && q.next()
        && q.value(0).toInt() > 0 && q.value(1).toInt() > 0)
        TamanhoLogos(q.value(0).toInt() * 60 / 100, q.value(1).toInt() * 60 / 100);
    carregaCabecalho();
}

void TF_Principal::MostraImagemFundo(const QString &arquivo)
{
    const QPixmap fundo(arquivo);
    // A file that cannot be read as an image leaves the present background in place.
    if (!fundo.isNull())
        m_fundo->setPixmap(fundo);
}

void TF_Principal::TamanhoLogos(int altura, int largura)
{
    // The height comes first in the arguments but the width comes first in setFixedSize();
    // negative values are raised to 0.
    for (const QString &nome : {QStringLiteral("logo"), QStringLiteral("logodireita")})
        if (QLabel *l = m_cabecalho.value(nome))
            l->setFixedSize(qMax(0, largura), qMax(0, altura));
}

void TF_Principal::RecarregaAno()
{
    // Shows the year already in the context. The hook gets false here, while start-up passes true.
    mostraAno(Contexto().AnoBase);
    if (GanchosPrincipal().carregaParametrosAno)
        GanchosPrincipal().carregaParametrosAno(false);
}

// ---- rights ----

void TF_Principal::AplicaDireitosUsuario()
{
    const TContextoTrabalho &ctx = Contexto();
    // A viewer changes nothing, whatever window or path a write comes through.
    Dataset::defineSomenteLeituraGeral(ctx.ehVisualizador());
    // The result lists what has to be taken away, so everything is first restored and then
    // reduced; without that, the limits of the previous user would remain.
    const DireitosMenu d = DireitosDoUsuario(ctx);

    // The base state.
    for (QMenu *m : std::as_const(m_menus)) {
        m->menuAction()->setEnabled(true);
        m->menuAction()->setToolTip(QString());
        m->menuAction()->setStatusTip(QString());
    }
    m_sair->setEnabled(true);
    // The entries keep showing their old state after this, until atualizaDisponiveis() at the end
    // goes through them again.
    m_direito.clear();
    for (const Botao &b : std::as_const(m_botoes)) {
        mostraBotao(b.texto, true);
        habilitaBotao(b.texto, b.texto != QLatin1String("Escolas"));
    }
    // What the type takes away.
    for (const QString &m : d.menusDesabilitados) {
        // The result of acao() is used without a test, so each caption in this list must be that
        // of an existing top menu.
        acao({m})->setEnabled(false);
        acao({m})->setToolTip(kMotivoTipoUsuario);
        acao({m})->setStatusTip(kMotivoTipoUsuario);
    }
    acao({QStringLiteral("Docência")})->setVisible(d.docencia);
    // Unlike the menus above, these go through habilita(), which records the right so that later
    // refreshes respect it.
    for (const QStringList &e : d.entradasDesabilitadas)
        habilita(acao(e), false);
    for (const QString &b : d.botoesDesabilitados)
        habilitaBotao(b, false);
    for (const QString &b : d.botoesOcultos)
        mostraBotao(b, false);
    // Has to come last: it turns the recorded rights into what the user sees, including entries
    // that no list above mentions.
    atualizaDisponiveis();
}

// ---- login switch ----

void TF_Principal::Arquivo1Click()
{
    // AbreBase() sets m_senhaConf to 1 and a completed login sets it to 0, so opening the menus
    // later does not ask again. Nothing is asked once the program is ending.
    if (m_senhaConf != 1 || m_encerrar)
        return;
    TF_Senha janela(ADConnection(), this);
    janela.exec();
    // Only a confirmed login goes on; the other results end the program, and only the inactive
    // user gets a message from here.
    switch (janela.resultado()) {
    case TF_Senha::Resultado::Confirmado:
        break;
    case TF_Senha::Resultado::Inativo:
        Mensagens::erro(QStringLiteral("Usuário não está ativo!"), this);
        encerraPrograma();
        return;
    case TF_Senha::Resultado::Cancelado:
    case TF_Senha::Resultado::NaoAutorizado:
        encerraPrograma();
        return;
    }
    for (const Botao &b : std::as_const(m_botoes))
        habilitaBotao(b.texto, b.texto != QLatin1String("Escolas") || Contexto().QtdeEscolas > 2);
    AplicaDireitosUsuario();
    QSqlQuery q(ADConnection());
    q.exec(QStringLiteral("update tconf set Senha = 0 where Controle = 1"));
    // The copy in memory is what the test at the top reads, so it is cleared along with the switch
    // in tconf.
    m_senhaConf = 0;
}

void TF_Principal::encerraPrograma()
{
    // During start-up the flag is enough, because inicia() tests it and returns false. Later the
    // close is queued, so that the menu or dialog handler now running can return first.
    m_encerrar = true;
    if (!m_iniciando)
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

// ---- settings file and connection ----

bool TF_Principal::MudaPele()
{
    TContextoTrabalho &ctx = Contexto();
    IniFile ini(Pasta::noPrograma(QStringLiteral("Pele.ini")));
    // Returning false here ends the start-up in inicia(), before any connection is tried.
    if (!ini.carrega()) {
        // Kept as it is: nothing is written into a file that was not understood.
        Mensagens::erro(ini.erro(), this);
        return false;
    }
    const QString secao = QStringLiteral("BASE DE DADOS");
    ctx.ArquivoSkin = ini.le(QStringLiteral("Skin"), QStringLiteral("Skin"));
    ctx.ImagemFundo = ini.le(QStringLiteral("Skin"), QStringLiteral("Imagem"));
    ctx.BDServidor = ini.le(secao, QStringLiteral("Servidor"));
    ctx.BDDatabase = ini.le(secao, QStringLiteral("Database"));
    ctx.BDPorta = ini.le(secao, QStringLiteral("Porta"));
    ctx.BDUsuario = ini.le(secao, QStringLiteral("Usuario"));
    ctx.OpcaoBackup = ini.le(secao, QStringLiteral("Backup"));
    // The longest wait for each answer of the server, in seconds (a slow link may need more).
    bool limiteLido = false;
    // "45" gives 45 seconds; a missing, non-numeric, zero or negative value gives 120.
    const int limite = ini.le(secao, QStringLiteral("LimiteResposta")).trimmed().toInt(&limiteLido);
    Conexao::defineLimiteResposta(limiteLido && limite > 0 ? limite : 120);

    bool mudou = false;
    // A password typed in the clear is sealed in the file now; a sealed one that this
    // installation's key cannot open is reported.
    const QString senhaArmazenada = ini.le(secao, QStringLiteral("Senha"));
    const SenhaProtegida::Lida senha = SenhaProtegida::leDoIni(ini, secao, QStringLiteral("Senha"), &mudou);
    ctx.BDSenha = senha.senha;
    if (senha.forma == SenhaProtegida::Forma::Ilegivel)
        Mensagens::erro(SenhaProtegida::mensagemIlegivel(QStringLiteral("Pele.ini ([BASE DE DADOS] Senha)")), this);
    // Completes one setting: an empty field gets the value both in the context and in the file,
    // and a filled one is left alone.
    auto padrao = [&](const QString &chave, QString &campo, const QString &valor) {
        if (!campo.isEmpty())
            return;
        campo = valor;
        ini.escreve(secao, chave, valor);
        mudou = true;
    };
    padrao(QStringLiteral("Servidor"), ctx.BDServidor, QStringLiteral("localhost"));
    padrao(QStringLiteral("Database"), ctx.BDDatabase, QStringLiteral("sorvantec"));
    padrao(QStringLiteral("Porta"), ctx.BDPorta, QStringLiteral("3306"));
    padrao(QStringLiteral("Usuario"), ctx.BDUsuario, QStringLiteral("root"));
    if (senhaArmazenada.isEmpty()) {
        // The installation's default database password, written only in the protected form.
        ctx.BDSenha = leIni(Pasta::noPrograma(QStringLiteral("padroes.ini")), QStringLiteral("Instalacao"),
                            QStringLiteral("SenhaBanco"));
        // Without a protected form the password still serves this run through the context, but is
        // not written to the file.
        const std::optional<QString> protegida = SenhaProtegida::protege(ctx.BDSenha);
        if (protegida && !ctx.BDSenha.isEmpty()) {
            ini.escreve(secao, QStringLiteral("Senha"), *protegida);
            mudou = true;
        }
    }
    padrao(QStringLiteral("Backup"), ctx.OpcaoBackup, QStringLiteral("Não"));
    // A file with a value that cannot be used is left as it is: nothing is sealed or completed.
    const QString invalido = valorConexaoInvalido(ctx.BDServidor, ctx.BDPorta);
    if (!invalido.isEmpty()) {
        Mensagens::erro(invalido + QStringLiteral(" em [BASE DE DADOS] do arquivo Pele.ini (")
                            + QDir::toNativeSeparators(ini.caminho()) + QStringLiteral(")."),
                        this);
        return false;
    }
    // The one place where the changes collected above reach the disk, after the server and port
    // were accepted.
    if (mudou)
        ini.grava();

    // A value that begins with a blank counts as no picture.
    if (!ctx.ImagemFundo.isEmpty() && !ctx.ImagemFundo.startsWith(u' ')) {
        const QPixmap fundo(ctx.ImagemFundo);
        if (!fundo.isNull())
            m_fundo->setPixmap(fundo);
    }
    // The skin: a full file name, or the name of a skin delivered in "skins".
    if (!ctx.ArquivoSkin.trimmed().isEmpty()) {
        const QString arquivo = QFileInfo::exists(ctx.ArquivoSkin) ? ctx.ArquivoSkin : Pele::arquivoDoNome(ctx.ArquivoSkin);
        Pele::aplicaArquivo(arquivo);
    }
    return true;
}

bool TF_Principal::AbreBase()
{
    TContextoTrabalho &ctx = Contexto();
    QSqlDatabase db = ADConnection();
    // Closed before it is configured, because Qt applies connection settings only when a
    // connection is opened.
    db.close();
    const ParametrosConexao p = ctx.parametrosConexao();
    Conexao::configura(db, p);

    if (!Conexao::abre(db)) {
        Mensagens::erro(QStringLiteral("Base de dados ") + ctx.BDDatabase + QStringLiteral(" não pode ser aberta!"), this);
        return false;
    }
    Conexao::preparaSessao(db, true);   // a held row fails in seconds, for every write of the program
    if (GanchosPrincipal().abreTabelas) {
        // The hook answers with an error text, and an empty one means success.
        const QString erro = GanchosPrincipal().abreTabelas();
        if (!erro.isEmpty()) {
            Mensagens::erro(erro, this);
            return false;
        }
    }
    // Login switch on and one more start counted, in one statement, so that two workstations
    // starting at once each add 1.
    QSqlQuery q(db);
    // In SQL null + 1 stays null, so coalesce() makes a counter that was never set start from 0.
    if (!q.exec(QStringLiteral("update tconf set Senha = 1, Trava = coalesce(Trava, 0) + 1 where Controle = 1"))) {
        Mensagens::erro(kProblemaBase, this);
        return false;
    }
    // Trava grows with every update, so a row that exists is always counted as affected. Zero
    // therefore means the row is absent, and it is inserted with its first start counted.
    if (q.numRowsAffected() == 0) {
        QSqlQuery ins(db);
        if (!ins.exec(QStringLiteral("insert into tconf (Controle, Senha, Trava) values (1, 1, 1)"))) {
            Mensagens::erro(kProblemaBase, this);
            return false;
        }
    }
    // From here the login is pending, and the next call of Arquivo1Click() asks for it.
    m_senhaConf = 1;
    return true;
}

void TF_Principal::FechaBase()
{
    // The tables are closed while their connection is still there.
    if (GanchosPrincipal().fechaTabelas)
        GanchosPrincipal().fechaTabelas();
    ADConnection().close();
}

// ---- start-up ----

bool TF_Principal::inicia()
{
    m_iniciando = true;
    // Clears m_iniciando on every return below. If it stayed true, a login refused later would set
    // m_encerrar without ever closing the window.
    struct Fim
    {
        bool &f;
        ~Fim() { f = false; }
    } fim{m_iniciando};
    TContextoTrabalho &ctx = Contexto();
    TGanchosPrincipal &g = GanchosPrincipal();

    // On a screen less than 800 wide the window shrinks by a sixth: 1168 by 855 becomes 973 by
    // 712, with fractions dropped.
    if (QScreen *tela = screen(); tela && tela->availableGeometry().width() < 800)
        resize(width() * 5 / 6, height() * 5 / 6);
    Tela::ajustaAbertura(this);
    setWindowState(Qt::WindowNoState);
    FechaBase();
    if (!MudaPele()) {
        m_encerrar = true;
        return false;
    }
    m_progresso->hide();
    ctx.CaminhoPrograma = Pasta::noPrograma(QStringLiteral("Quintarelo"));
    m_paineis[2]->setText(QStringLiteral("Versão: ") + QStringLiteral(SORVANTECA_VERSAO) + QStringLiteral(" de 04/03/2022"));

    // One running copy per profile: known now, or once the school is chosen.
    const bool escolheEscola = QFileInfo::exists(Pasta::noPrograma(QStringLiteral("Configura.cfg"))) && g.escolheEscola;
    // The lock is tied to the server, port and database in the context, so when a school has to be
    // chosen it waits for that choice.
    if (!escolheEscola && !tomaPerfil())
        return false;
    // A hook that returns true ends the start-up; the same holds for the schema hook further down.
    if (g.verificaAtualizacao && g.verificaAtualizacao(this)) {
        m_encerrar = true;
        return false;
    }
    if (escolheEscola) {
        g.escolheEscola(this);
        // The choice can end the program through the context, or through m_encerrar if a request
        // to quit arrived meanwhile.
        if (ctx.EncerraEscola || m_encerrar) {
            m_encerrar = true;
            return false;
        }
        if (!tomaPerfil())
            return false;
    }
    // Runs before AbreBase(), so any change to the schema is done before the program opens its
    // tables.
    if ((g.atualizaEsquema && g.atualizaEsquema(this)) || m_encerrar) {
        m_encerrar = true;
        return false;
    }
    if (!AbreBase()) {
        m_encerrar = true;
        return false;
    }
    carregaCabecalho();
    ctx.PastaFotos = PastaFotosEscola(nomeConexao());
    CarregaMensagens();

    ctx.UsuarioAtivo = QStringLiteral("S");
    // Called directly instead of waiting for a menu to open. A refusal only sets m_encerrar here,
    // as m_iniciando is still true, and the next line tests it.
    Arquivo1Click();
    if (m_encerrar)
        return false;
    m_ano->setText(QString::number(ctx.AnoBase));
    m_paineis[1]->setText(QStringLiteral("Usuário: ") + ctx.NomeUsuario);

    // Stays at 0 when the count cannot be read; that does not stop the start-up.
    int logados = 0;
    {
        QSqlQuery q(ADConnection());
        if (q.exec(QStringLiteral("select count(*) as total from tsenha where datalogado is not null  ")) && q.next())
            logados = q.value(0).toInt();
    }
    m_paineis[4]->setText(QStringLiteral("Usuários logados: ") + QString::number(logados));
    // The year parameters are loaded after the login, with true to mark the start-up.
    if (g.carregaParametrosAno)
        g.carregaParametrosAno(true);
    TrazParaFrente();
    AplicaDireitosUsuario();
    return true;
}

bool TF_Principal::tomaPerfil()
{
    const TContextoTrabalho &ctx = Contexto();
    if (m_trava->toma(TravaExecucao::chave(ctx.BDServidor, ctx.BDPorta, ctx.BDDatabase)))
        return true;
    // the copy that runs goes on; this one connected to nothing and has nothing to close
    m_encerrar = true;
    // With this set, FormClose() returns at once: no logout record, no backup.
    m_fechado = true;
    return false;
}

void TF_Principal::TrazParaFrente()
{
    // Only the minimized bit is removed, so a window that was maximized comes back maximized.
    if (isMinimized())
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    raise();
    activateWindow();
    // An open modal dialog holds the input, so it has to end up above the main window or the user
    // would face a window that does not answer.
    if (QWidget *dialogo = QApplication::activeModalWidget(); dialogo && dialogo != this) {
        dialogo->raise();
        dialogo->activateWindow();
    }
}

void TF_Principal::carregaCabecalho()
{
    const ListaImpressa::Escola e = ListaImpressa::escola(ADConnection());
    // Without a school record the header keeps what it shows.
    if (e.linha.isEmpty())
        return;
    m_cabecalho[QStringLiteral("Cabecalho1")]->setText(e.Cabecalho1);
    m_cabecalho[QStringLiteral("Cabecalho2")]->setText(e.Cabecalho2);
    m_cabecalho[QStringLiteral("Empresa")]->setText(e.Empresa);
    m_cabecalho[QStringLiteral("Cabecalho3")]->setText(e.Cabecalho3);
    // Bytes that are not an image give an empty pixmap, which clears the logo. The names must be
    // the ones montaCorpo() put in the map.
    const auto figura = [this](const QString &id, const QByteArray &dados) {
        QPixmap img;
        img.loadFromData(dados);
        m_cabecalho[id]->setPixmap(img);
    };
    figura(QStringLiteral("logo"), e.logo);
    figura(QStringLiteral("logodireita"), e.logodireita);
}

// ---- status bar, notice board, year ----

void TF_Principal::Timer1Timer()
{
    m_paineis[1]->setText(QStringLiteral("Ano Base - ") + QString::number(Contexto().AnoBase));
    // Without an open connection the tick leaves the notices as they are and touches no session;
    // the year is refreshed either way.
    if (ADConnection().isOpen()) {
        CarregaMensagens();
        SessaoAberta::confirma(ADConnection());
    }
}

void TF_Principal::CarregaMensagens()
{
    TContextoTrabalho &ctx = Contexto();
    // The board and the arrays are emptied together before the query, so a failed query leaves
    // both empty and never out of step.
    m_avisos->clear();
    for (int i = 1; i <= 10; ++i) {
        ctx.MsgData[i].clear();
        ctx.MsgHora[i].clear();
        ctx.MsgAssunto[i].clear();
    }
    QSqlQuery q(ADConnection());
    // The ten newest notices, and nothing more, at every tick.
    if (!q.exec(QStringLiteral("select Data, Hora, Assunto from tmensagens order by Data desc limit 10")))
        return;
    const QDate hoje = QDate::currentDate();
    // Row k of the result goes to position k of the arrays and to list row k - 1;
    // ListBox3DblClick() depends on this match.
    for (int k = 1; k <= 10 && q.next(); ++k) {
        const QDate data = q.value(0).toDate();
        const QString textoData = data.toString(QStringLiteral("dd/MM/yyyy"));
        // Kept as text, and ListBox3DblClick() turns it back into a date with the same pattern, so
        // the two patterns must stay equal.
        ctx.MsgData[k] = textoData;
        ctx.MsgHora[k] = q.value(1).toString();
        ctx.MsgAssunto[k] = q.value(2).toString();
        // Giving the list as parent both adds the item and hands over its ownership.
        auto *item = new QListWidgetItem(textoData + u' ' + ctx.MsgHora[k] + u' ' + ctx.MsgAssunto[k], m_avisos);
        // Future notices blue, today's green, older ones red.
        item->setForeground(data > hoje ? QColor(Qt::blue) : data == hoje ? QColor(Qt::darkGreen) : QColor(Qt::red));
    }
}

void TF_Principal::ListBox3DblClick(int linha)
{
    const TContextoTrabalho &ctx = Contexto();
    // The line counts from 1 and must fit both the ten array positions and the rows now on the
    // board.
    if (linha < 1 || linha > 10 || linha > m_avisos->count())
        return;
    const QDate data = QDate::fromString(ctx.MsgData[linha], QStringLiteral("dd/MM/yyyy"));
    QSqlQuery q(ADConnection());
    // The notice may have been deleted or changed since the last tick, so the table is asked
    // before the window opens; with no match the double click does nothing.
    q.prepare(QStringLiteral("select count(*) from tmensagens where Data = :data and Hora = :hora and Assunto = :assunto"));
    q.bindValue(QStringLiteral(":data"), data);
    q.bindValue(QStringLiteral(":hora"), ctx.MsgHora[linha]);
    q.bindValue(QStringLiteral(":assunto"), ctx.MsgAssunto[linha]);
    if (!q.exec() || !q.next() || q.value(0).toInt() == 0)
        return;
    // The table is searched by these three values, and the window receives them in the same order:
    // date, time, subject.
    const QVariantList chave{data, ctx.MsgHora[linha], ctx.MsgAssunto[linha]};
    RegistroJanelas::abre(QLatin1String(MenusPrincipal::kMostraMensagem), this, chave);
}

void TF_Principal::mostraAno(int ano)
{
    // Changes the display only; the year in the context is set by the callers.
    m_ano->setText(QString::number(ano));
    m_paineis[1]->setText(QStringLiteral("Ano Base - ") + QString::number(ano));
}

void TF_Principal::SpeedButton1Click()
{
    // Steps from the year on screen: 2022 gives 2021.
    const int ano = m_ano->text().toInt() - 1;
    // The context gets the new year before the hook runs, so whatever the hook reads from there is
    // already up to date.
    Contexto().AnoBase = ano;
    mostraAno(ano);
    if (GanchosPrincipal().mudaAno)
        GanchosPrincipal().mudaAno(ano);
}

void TF_Principal::SpeedButton2Click()
{
    // The same steps as for the previous year, one up: 2022 gives 2023.
    const int ano = m_ano->text().toInt() + 1;
    Contexto().AnoBase = ano;
    mostraAno(ano);
    if (GanchosPrincipal().mudaAno)
        GanchosPrincipal().mudaAno(ano);
}

// ---- shut-down ----

void TF_Principal::Bt9Click()
{
    // The question belongs to this path only; closing by the window's own close box goes straight
    // to closeEvent(), which does not ask.
    if (Mensagens::pergunta(kSairPergunta, this))
        close();
}

void TF_Principal::Sair1Click() { Bt9Click(); }

void TF_Principal::encerraDeFora()
{
    // Set first, so that a start-up still in progress stops at its next test and no login is asked
    // any more.
    m_encerrar = true;
    // FormClose() runs inside this call, before the event loop is told to end. The loop level is
    // tested next because exit() has no effect without a running loop.
    close();
    // the windows open over the main one end with it
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

void TF_Principal::closeEvent(QCloseEvent *e)
{
    // The work is done before the event is accepted, and the close is never refused.
    FormClose();
    e->accept();
}

void TF_Principal::FormClose()
{
    if (m_fechado)
        return;
    // Set before the work and not after it, so that a second call arriving during the backup or
    // from aboutToQuit returns at once.
    m_fechado = true;
    // No tick may read notices or confirm the session while the connection is being closed.
    m_timer->stop();
    const TContextoTrabalho &ctx = Contexto();
    QSqlDatabase db = ADConnection();
    // Without a user name nobody logged in, so there is no logout to record.
    if (db.isValid() && !ctx.NomeUsuario.isEmpty()) {
        // Logout record; a connection lost since is made again once. When the server is still
        // down, the next login writes it.
        if (SessaoAberta::registraSaida(db, ctx.NomeUsuario, ctx.CodigoUsuario, QDateTime::currentDateTime()))
            SessaoAberta::desmarca(db);
    }
    // "Sim" and "sim" both count, while the default "Não" does not. The backup comes before
    // FechaBase(), with the connection not yet closed.
    if (ctx.OpcaoBackup.toUpper() == QLatin1String("SIM") && GanchosPrincipal().backupAutomatico)
        GanchosPrincipal().backupAutomatico(this);
    FechaBase();
    // The lock goes last, so another copy for the same database cannot take it while this one is
    // still saving or closing.
    m_trava->solta();
}

// ---- entry ----

void InstalaAvisosBanco()
{
    // one bound on each click or key against a lost or refusing server
    Conexao::acompanhaAcoes();
    // Keeps the number of the last action and the last text. Five datasets failing alike on one
    // click give one message, while a different text or a new click gives another.
    Dataset::defineAvisoFalhaAbertura([](const QString &mensagem) {
        // the datasets of a window that could not be read all say the same: once per action
        static int acao = -1;
        static QString dita;
        if (acao == Conexao::acaoAtual() && dita == mensagem)
            return;
        // Noted before the message is shown, so that an equal failure arriving while it is on
        // screen is already recognised.
        acao = Conexao::acaoAtual();
        dita = mensagem;
        Mensagens::erro(mensagem, QApplication::activeWindow());
    });
    Conexao::defineAvisoReconexao([](const QString &) {
        // every connection of the program falls with the server: one message for all of them
        static bool pendente = false;
        if (pendente)
            return;
        pendente = true;
        // A delay of 0 puts the message off until control is back in the event loop, so the
        // connections that report in the meantime share it.
        QTimer::singleShot(0, qApp, [] {
            // Cleared before the message appears, so a connection lost while it is open is
            // announced again.
            pendente = false;
            Mensagens::informa(QString::fromUtf8(Conexao::TextoReconexao), QApplication::activeWindow());
        });
    });
}

TF_Principal *CriaJanelaPrincipal(TF_Inicio *splash)
{
    // The splash window is optional; without it the steps just run.
    auto passo = [splash](int valor) {
        if (splash)
            splash->posicao(valor);
    };
    TGanchosPrincipal &g = GanchosPrincipal();
    AcertaPadraoData();
    passo(15);
    // Created without a parent, so the caller owns the result. Its constructor registers the
    // connection and sets F_Principal, so both are there for the hooks below.
    auto *principal = new TF_Principal;
    passo(45);
    if (g.criaDmBase)
        g.criaDmBase();
    passo(65);
    if (g.criaDmHistorico)
        g.criaDmHistorico();
    passo(75);
    if (g.criaDmNotas)
        g.criaDmNotas();
    passo(100);
    if (g.criaDmTransf)
        g.criaDmTransf();
    // The window is neither shown nor started here; the login and the opening of the database wait
    // for inicia().
    return principal;
}
