// Every window the menus open, as the registry makes it, on a 1280x720 screen with the delivered
// skin: it fits the screen with its buttons on it, opens showing its whole form when the screen
// has room, its grids let Tab go on and have names, their columns show their titles whole, and a
// button named only by a sign has a name for screen readers, and so has every input (edit,
// drop-down, spin or date box, text box, grid, list). Windows registered later are checked the
// same way.
#include "BancoTeste.h"
#include "Contexto.h"
#include "Ganchos.h"
#include "Grade.h"
#include "JanelasAlunos.h"
#include "JanelasCore.h"
#include "JanelasDocumentos.h"
#include "JanelasFrequencia.h"
#include "JanelasPlanejamento.h"
#include "Ligacoes.h"
#include "Mensagens.h"
#include "Pele.h"
#include "Principal.h"
#include "RegistraHorarios.h"
#include "RegistraNotas.h"
#include "RegistroJanelas.h"
#include "Tela.h"
#include "Turma.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTextEdit>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest/QTest>

namespace {

QString descreve(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

QString nomeAcessivel(QWidget *w)
{
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

int letras(const QString &texto)
{
    int n = 0;
    for (QChar c : texto)
        n += c.isLetter() ? 1 : 0;
    return n;
}

// A window of a feature as a developer writes it, with nothing of its own for Enter, grid names
// or column widths; it counts the Enters that reach it.
class JanelaSimples : public QWidget
{
public:
    explicit JanelaSimples(QWidget *pai) : QWidget(pai)
    {
        setWindowTitle(QStringLiteral("Janela simples"));
        auto *l = new QVBoxLayout(this);
        edit = new QLineEdit(this);
        gravar = new QPushButton(QStringLiteral("Gravar"), this);
        procura = new QToolButton(this);
        procura->setText(QStringLiteral("..."));
        procura->setToolTip(QStringLiteral("Procura o arquivo"));
        fechar = new QToolButton(this);
        fechar->setText(QStringLiteral("X"));
        fechar->setAccessibleName(QStringLiteral("Fecha a janela"));
        marca = new QCheckBox(QStringLiteral("Ativo"), this);
        auto *abas = new QTabWidget(this);
        grade = new QTableView;
        abas->addTab(new QWidget, QStringLiteral("&Cadastro"));
        abas->addTab(grade, QStringLiteral("&Consulta - (F2)"));
        auto *m = new QStandardItemModel(1, 2, grade);
        m->setHorizontalHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Cód")});
        m->setItem(0, 0, new QStandardItem(QStringLiteral("MARIA DA CONCEIÇÃO DE ASSUNÇÃO GONÇALVES")));
        m->setItem(0, 1, new QStandardItem(QStringLiteral("000001")));
        grade->setModel(m);
        lista = new QTableView(this);
        lista->setAccessibleName(QStringLiteral("Turmas"));
        for (QWidget *w : std::initializer_list<QWidget *>{edit, gravar, procura, fechar, marca, abas, lista})
            l->addWidget(w);
    }
    QLineEdit *edit;
    QPushButton *gravar;
    QToolButton *procura, *fechar;
    QCheckBox *marca;
    QTableView *grade, *lista;
    int enters = 0;

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
            ++enters;
        QWidget::keyPressEvent(e);
    }
};

// What a screen reader must be able to name: an edit (not the one inside a drop-down or spin
// box), a drop-down, a spin or date box, a text box, a grid or a list.
bool ehEntrada(const QWidget *w)
{
    if (qobject_cast<const QLineEdit *>(w))
        return !qobject_cast<const QComboBox *>(w->parentWidget())
               && !qobject_cast<const QAbstractSpinBox *>(w->parentWidget());
    return (qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
            || qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w)
            || qobject_cast<const QAbstractItemView *>(w))
           && !qobject_cast<const QHeaderView *>(w);
}

bool dentroDeRolagem(const QWidget *w, const QWidget *janela)
{
    for (const QWidget *p = w->parentWidget(); p && p != janela; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea *>(p))
            return true;
    return false;
}

} // namespace

class TesteJanelas : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cabeNaTela_data();
    void cabeNaTela();
    void principalCabeNaTela();
    void tabSaiDoQuadroDeHorarios();
    // last: it registers a window of its own
    void janelaComoORegistroAbre();

private:
    std::unique_ptr<BancoTeste> m_banco;
};

void TesteJanelas::initTestCase()
{
    QCOMPARE(QGuiApplication::primaryScreen()->size(), QSize(1280, 720));
    m_banco = std::make_unique<BancoTeste>();
    // a few rows, so the printed lists have something to show and the grids something to measure
    QVERIFY(m_banco->exec(QStringLiteral("insert into tdisciplina (Codigo, Disciplina, Abreviatura) values "
                                         "('000001', 'LÍNGUA PORTUGUESA E LITERATURA', 'LPL')")));
    QVERIFY(m_banco->exec(
        QStringLiteral("insert into tturma (Codigo, Descricao, Turma) values ('000001', '9º ANO A', 'A')")));
    QVERIFY(
        m_banco->exec(QStringLiteral("insert into tturmaano (turma, ano, turno) values ('000001', 2026, 'Manhã')")));
    QVERIFY(m_banco->exec(QStringLiteral("insert into tprofessor (Codigo, Professor) values "
                                         "('000001', 'MARIA DA CONCEIÇÃO DE ASSUNÇÃO GONÇALVES')")));
    m_banco->outraConexao(TF_Principal::nomeConexao());
    // what the program's entry does: the start-up steps, every folder's windows, the data modules
    LigaModulosPrincipais();
    RegistraJanelasCore();
    RegistraJanelasAlunos();
    RegistraNotas();
    RegistraJanelasFrequencia();
    RegistraJanelasDocumentos();
    RegistraJanelasHorarios();
    RegistraJanelasPlanejamento();
    TGanchosPrincipal &g = GanchosPrincipal();
    for (const auto &cria : {g.criaDmBase, g.criaDmHistorico, g.criaDmNotas, g.criaDmTransf})
        cria();
    QCOMPARE(g.abreTabelas(), QString());
    TContextoTrabalho &ctx = Contexto();
    ctx.TipoUsuario = QStringLiteral("A");
    ctx.NomeUsuario = QStringLiteral("ADMIN");
    ctx.AnoBase = 2026;
    QVERIFY(Pele::aplicaArquivo(QStringLiteral(SORVANTECA_FONTES "/skins/MACOS.qss")));
}

void TesteJanelas::cleanupTestCase()
{
    GanchosPrincipal().fechaTabelas();
    m_banco.reset();
}

void TesteJanelas::cabeNaTela_data()
{
    QTest::addColumn<QString>("classe");
    QStringList classes = RegistroJanelas::classes();
    classes.sort();
    QVERIFY(classes.size() > 15);
    for (const QString &c : classes)
        QTest::newRow(qPrintable(c)) << c;
}

void TesteJanelas::cabeNaTela()
{
    QFETCH(QString, classe);
    Mensagens::Gravador msgs(false);
    // A window that asks something as it opens (a dialog of its own over it) is answered "no",
    // so the row goes on to measure the window.
    QPointer<QWidget> janela;
    QStringList perguntas;
    QTimer responde;
    connect(&responde, &QTimer::timeout, this, [&] {
        QWidget *dialogo = QApplication::activeModalWidget();
        if (!dialogo || dialogo == janela)
            return;
        perguntas << dialogo->windowTitle();
        dialogo->close();
    });
    responde.start(100);
    janela = RegistroJanelas::cria(classe, nullptr);
    QVERIFY2(janela, qPrintable(msgs.textos().join(u'|')));
    janela->show();
    QCoreApplication::processEvents();
    // a window with nothing to show (no classes, no year) may say so and close as it opens
    if (!janela || !janela->isVisible())
        QSKIP(qPrintable(QStringLiteral("fechou-se ao abrir: ") + (msgs.textos() + perguntas).join(u'|')));
    QVERIFY(QTest::qWaitForWindowExposed(janela));
    QCoreApplication::processEvents();
    QVERIFY(janela);

    const QRect livre = janela->screen()->availableGeometry();
    const QSize maximo(livre.width() - Tela::kMolduraLargura, livre.height() - Tela::kMolduraAltura);
    const QSize minimo = janela->minimumSizeHint().expandedTo(janela->minimumSize());
    QVERIFY2(minimo.height() <= maximo.height() && minimo.width() <= maximo.width(),
             qPrintable(QStringLiteral("mínimo %1x%2").arg(minimo.width()).arg(minimo.height())));
    // a maximised window (a print preview) is fitted by the window manager
    const bool maximizada = janela->isMaximized();
    QVERIFY2(maximizada || (janela->height() <= maximo.height() && janela->width() <= maximo.width()),
             qPrintable(QStringLiteral("aberta com %1x%2").arg(janela->width()).arg(janela->height())));
    // the whole form at first, when the screen has room for it
    const QSize pedido = janela->sizeHint();
    if (!maximizada && pedido.height() <= maximo.height() && pedido.width() <= maximo.width())
        QVERIFY2(janela->height() >= pedido.height() && janela->width() >= pedido.width(),
                 qPrintable(QStringLiteral("aberta com %1x%2, o formulário pede %3x%4")
                                .arg(janela->width())
                                .arg(janela->height())
                                .arg(pedido.width())
                                .arg(pedido.height())));

    for (QAbstractButton *b : janela->findChildren<QAbstractButton *>()) {
        // a grid's corner button is part of the grid
        if (!b->isVisibleTo(janela) || b->window() != janela || qobject_cast<QAbstractItemView *>(b->parentWidget()))
            continue;
        // the buttons outside a scrolled form are on the window, whole
        if (!dentroDeRolagem(b, janela)) {
            const QRect r(b->mapTo(janela.data(), QPoint(0, 0)), b->size());
            QVERIFY2(janela->rect().contains(r), qPrintable(descreve(b)));
        }
        // a button named by a sign alone ("<<", "X", "...") has a name for screen readers
        if (letras(b->text()) < 2)
            QVERIFY2(letras(nomeAcessivel(b)) >= 2, qPrintable(descreve(b) + QStringLiteral(": ") + b->text()));
    }
    // every input a screen reader reaches has a name
    QStringList semNome;
    for (QWidget *w : janela->findChildren<QWidget *>())
        if (ehEntrada(w) && w->window() == janela && w->isVisibleTo(janela) && nomeAcessivel(w).trimmed().isEmpty())
            semNome << descreve(w);
    QVERIFY2(semNome.isEmpty(), qPrintable(QStringLiteral("sem nome: ") + semNome.join(QStringLiteral(", "))));
    for (QAbstractItemView *v : janela->findChildren<QAbstractItemView *>()) {
        if (v->window() != janela || qobject_cast<QHeaderView *>(v))
            continue; // the list of a drop-down box; the headers of a grid
        QVERIFY2(!v->tabKeyNavigation(), qPrintable(descreve(v)));
        QVERIFY2(!nomeAcessivel(v).isEmpty(), qPrintable(descreve(v)));
        auto *t = qobject_cast<QTableView *>(v);
        if (!t || !t->model())
            continue;
        QHeaderView *h = t->horizontalHeader();
        for (int c = 0; c < t->model()->columnCount(); ++c) {
            if (t->isColumnHidden(c) || (h->stretchLastSection() && c == h->count() - 1))
                continue;
            const QString titulo = t->model()->headerData(c, Qt::Horizontal).toString();
            QVERIFY2(h->sectionSize(c) >= h->sectionSizeHint(c),
                     qPrintable(descreve(t) + QStringLiteral(": ") + titulo));
            // what the rows show is not cut (up to the widest a column grows by itself)
            if (h->sectionSize(c) >= Grade::kLarguraMaxima)
                continue;
            const QFontMetrics fm(t->font());
            for (int r = 0; r < qMin(t->model()->rowCount(), Grade::kLinhasMedidas); ++r) {
                const QString celula = t->model()->index(r, c).data().toString();
                QVERIFY2(fm.horizontalAdvance(celula) < h->sectionSize(c),
                         qPrintable(descreve(t) + QStringLiteral(": ") + celula));
            }
        }
    }
    janela->close();
    delete janela;
}

void TesteJanelas::principalCabeNaTela()
{
    TF_Principal principal;
    const QRect livre = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(principal.minimumSizeHint().height() <= livre.height() - Tela::kMolduraAltura);
    Tela::ajustaAbertura(&principal);
    QVERIFY(principal.height() <= livre.height() - Tela::kMolduraAltura);
}

// Tab goes on past the timetable board of the classes register; its days are whole.
void TesteJanelas::tabSaiDoQuadroDeHorarios()
{
    Mensagens::Gravador msgs(false);
    std::unique_ptr<QWidget> janela(RegistroJanelas::cria(QStringLiteral("TF_Turma"), nullptr));
    janela->setAttribute(Qt::WA_DeleteOnClose, false);
    auto *turma = qobject_cast<TF_Turma *>(janela.get());
    QVERIFY(turma);
    janela->show();
    janela->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(janela.get()));
    turma->Quadro->setFocus();
    turma->Quadro->setCurrentCell(0, 0);
    QVERIFY(turma->Quadro->hasFocus());
    QTest::keyClick(turma->Quadro, Qt::Key_Tab);
    QVERIFY(!turma->Quadro->hasFocus());
    QCOMPARE(turma->Quadro->currentColumn(), 0);
    const QFontMetrics fm(turma->Quadro->horizontalHeader()->font());
    QVERIFY(turma->Quadro->columnWidth(0) > fm.horizontalAdvance(QStringLiteral("SEGUNDA-FEIRA")));
}

// Any window the registry opens: Enter presses its focused button (not a check box) and reaches
// the window from anywhere else; its grids let Tab go, have names and columns that show their
// rows; a sign-only button is named by its tooltip.
void TesteJanelas::janelaComoORegistroAbre()
{
    RegistroJanelas::registra(QStringLiteral("TF_JanelaSimples"),
                              [](QWidget *pai) -> QWidget * { return new JanelaSimples(pai); });
    std::unique_ptr<QWidget> criada(RegistroJanelas::cria(QStringLiteral("TF_JanelaSimples"), nullptr));
    criada->setAttribute(Qt::WA_DeleteOnClose, false);
    auto *j = static_cast<JanelaSimples *>(criada.get());
    j->show();
    j->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(j));
    int gravou = 0, procurou = 0, fechou = 0;
    connect(j->gravar, &QPushButton::clicked, this, [&] { ++gravou; });
    connect(j->procura, &QToolButton::clicked, this, [&] { ++procurou; });
    connect(j->fechar, &QToolButton::clicked, this, [&] { ++fechou; });

    const struct
    {
        QWidget *w;
        Qt::Key tecla;
        Qt::KeyboardModifiers mod;
    } enters[] = {{j->gravar, Qt::Key_Return, Qt::NoModifier},
                  {j->procura, Qt::Key_Enter, Qt::KeypadModifier},
                  {j->fechar, Qt::Key_Return, Qt::NoModifier},
                  {j->marca, Qt::Key_Return, Qt::NoModifier}};
    for (const auto &e : enters) {
        e.w->setFocus();
        QVERIFY(e.w->hasFocus());
        QTest::keyClick(e.w, e.tecla, e.mod);
    }
    QCOMPARE(QList<int>({gravou, procurou, fechou}), QList<int>({1, 1, 1}));
    QVERIFY(!j->marca->isChecked());
    QCOMPARE(j->enters, 1); // the check box's
    j->edit->setFocus();
    QVERIFY(j->edit->hasFocus());
    QTest::keyClick(j->edit, Qt::Key_Return);
    // an Enter that reaches the window from elsewhere leaves the focused button alone
    j->gravar->setFocus();
    QTest::keyClick(j->marca, Qt::Key_Return);
    QCOMPARE(j->enters, 3);
    QCOMPARE(gravou, 1);

    QCOMPARE(j->procura->accessibleName(), QStringLiteral("Procura o arquivo"));
    QCOMPARE(j->fechar->accessibleName(), QStringLiteral("Fecha a janela"));
    QCOMPARE(j->grade->accessibleName(), QStringLiteral("Consulta - (F2)"));
    QVERIFY(!j->grade->tabKeyNavigation());
    const QFontMetrics fm(j->grade->font());
    QVERIFY(j->grade->columnWidth(0)
            > fm.horizontalAdvance(QStringLiteral("MARIA DA CONCEIÇÃO DE ASSUNÇÃO GONÇALVES")));
    QCOMPARE(j->lista->accessibleName(), QStringLiteral("Turmas"));
    QVERIFY(!j->lista->tabKeyNavigation());
}

int main(int argc, char **argv)
{
    // a 1280x720 screen
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" SORVANTECA_FONTES "/tests/support/tela-1280x720.json");
    QApplication app(argc, argv);
    TesteJanelas teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_janelas.moc"
