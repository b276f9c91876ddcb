// The student register on a 1280x720 screen, as the menu opens it: the focus after Novo and
// Editar, the order Tab takes through the form and out of it, and fields wide enough for what
// they hold without a horizontal scroll bar.
#include "ApoioAlunos.h"
#include "Aluno.h"
#include "JanelasAlunos.h"
#include "RegistroJanelas.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>

namespace {

const QString kNomeLongo = QStringLiteral("ANA LUÍSA CONCEIÇÃO DE ASSUNÇÃO");

QString nome(const QWidget *w)
{
    if (!w)
        return QStringLiteral("(nenhum)");
    if (auto *barra = qobject_cast<const QTabBar *>(w))
        return QStringLiteral("abas:") + barra->parentWidget()->objectName();
    if (auto *b = qobject_cast<const QAbstractButton *>(w); b && w->objectName().isEmpty())
        return QStringLiteral("opção:") + b->text();
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

QString foco() { return nome(QApplication::focusWidget()); }

// The register as the menu makes it, shown and active.
std::unique_ptr<TF_Aluno> abreRegistro()
{
    std::unique_ptr<TF_Aluno> w(qobject_cast<TF_Aluno *>(RegistroJanelas::cria(QStringLiteral("TF_Aluno"), nullptr)));
    if (w && mostra(*w))
        w->setAttribute(Qt::WA_DeleteOnClose, false);
    return w;
}

// The scroll area a control of the form sits in.
QScrollArea *rolagemDe(QWidget *w)
{
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (auto *a = qobject_cast<QScrollArea *>(p))
            return a;
    return nullptr;
}

} // namespace

class TesteFormAluno : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::primaryScreen()->size(), QSize(1280, 720));
        f.abre();
        RegistraJanelasAlunos();
    }
    void cleanupTestCase() { f.fecha(); }
    void init()
    {
        f.prepara();
        QVERIFY(f.exec({QStringLiteral("insert into taluno (Codigo, Aluno, Telefone, ufnasce) values "
                                       "('000001', '%1', '(31)99999-9999', 'MG')")
                            .arg(kNomeLongo)}));
    }
    void cleanup() { f.encerra(); }

    void teclas_data();
    void teclas();
    void tabPercorreSemLaco();
    void larguras();

private:
    BaseAlunos f;
};

// Key sequences from a starting control (the register in Browse): where the focus goes.
void TesteFormAluno::teclas_data()
{
    QTest::addColumn<QString>("botao");      // pressed first with Enter: "BtEditar", "BtNovo" or none
    QTest::addColumn<QString>("inicio");     // the control focused before the keys (none: where the button left it)
    QTest::addColumn<QList<int>>("teclas");
    QTest::addColumn<QStringList>("focos");  // the focus after each key (after the button when no keys)
    const int tab = Qt::Key_Tab, volta = Qt::Key_Backtab;
    QTest::newRow("Editar: no nome") << "BtEditar" << "" << QList<int>{} << QStringList{"Edit1"};
    QTest::newRow("Novo: no nome") << "BtNovo" << "" << QList<int>{} << QStringList{"Edit1"};
    QTest::newRow("linha do nascimento") << "BtEditar" << "" << QList<int>{tab, tab, tab, tab, tab}
                                         << QStringList{"DataNasc", "Nacionalidade", "Naturalidade", "ufnasce", "Endereco"};
    QTest::newRow("CEP vazio não prende o Tab") << "BtEditar" << "Cep" << QList<int>{tab, volta, volta}
                                                << QStringList{"Telefone", "Cep", "Estado"};
    QTest::newRow("cada X depois da sua caixa")
        << "BtEditar" << "necessidade" << QList<int>{tab, tab, tab, tab, tab, tab, tab, tab, tab}
        << QStringList{"Dispensa01", "BtLimpaDispensa01", "Dispensa02", "BtLimpaDispensa02", "Dispensa03",
                       "BtLimpaDispensa03", "Oficina", "BtLimpaOficina", "Observacoes1"};
    QTest::newRow("Shift+Tab volta pela linha") << "BtEditar" << "Dispensa02" << QList<int>{volta, volta}
                                                << QStringList{"BtLimpaDispensa01", "Dispensa01"};
    QTest::newRow("Enter segue como o Tab") << "BtEditar" << "Estado" << QList<int>{Qt::Key_Return, Qt::Key_Return}
                                            << QStringList{"Cep", "Telefone"};
}

void TesteFormAluno::teclas()
{
    QFETCH(QString, botao);
    QFETCH(QString, inicio);
    QFETCH(QList<int>, teclas);
    QFETCH(QStringList, focos);
    auto w = abreRegistro();
    QVERIFY(w);
    QVERIFY(w->dataset()->Locate(QStringLiteral("Codigo"), QStringLiteral("000001")));
    if (!botao.isEmpty()) {
        auto *b = w->findChild<QPushButton *>(botao);
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Return);
        QVERIFY(w->estado() != TF_Cadastro::Estado::Navegando);
    }
    if (!inicio.isEmpty())
        w->campo(inicio)->setFocus();
    QStringList vistos;
    for (int t : teclas) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(t));
        vistos << foco();
    }
    if (teclas.isEmpty())
        vistos << foco();
    QCOMPARE(vistos, focos);
}

// From the name, Tab goes through every stop once, reaching "Gravar" and the tabs, and comes back
// to the name: no loop inside the form.
void TesteFormAluno::tabPercorreSemLaco()
{
    auto w = abreRegistro();
    QVERIFY(w);
    QVERIFY(w->dataset()->Locate(QStringLiteral("Codigo"), QStringLiteral("000001")));
    w->BtEditar->setFocus();
    QTest::keyClick(w->BtEditar, Qt::Key_Return);
    QCOMPARE(foco(), QStringLiteral("Edit1"));
    QStringList vistos;
    for (int i = 0; i < 200 && (vistos.isEmpty() || QApplication::focusWidget() != w->EditNome); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QString agora = foco();
        QVERIFY2(!vistos.contains(agora) || agora == QStringLiteral("Edit1"), qPrintable(vistos.join(u' ') + u' ' + agora));
        vistos << agora;
    }
    QCOMPARE(vistos.last(), QStringLiteral("Edit1"));
    for (const char *parada : {"Observacoes1", "BtGravar", "BtCancelar", "BtFechar", "abas:PageControl1", "abas:PageControl2"})
        QVERIFY2(vistos.contains(QLatin1String(parada)), parada);
    // in the order they are shown: the form, the bar, the outer tabs, the inner tabs
    QVERIFY(vistos.indexOf(QStringLiteral("Observacoes1")) < vistos.indexOf(QStringLiteral("BtGravar")));
    QVERIFY(vistos.indexOf(QStringLiteral("BtGravar")) < vistos.indexOf(QStringLiteral("abas:PageControl1")));
    QVERIFY(vistos.indexOf(QStringLiteral("abas:PageControl1")) < vistos.indexOf(QStringLiteral("abas:PageControl2")));
    // a disabled control is no stop
    QVERIFY(!vistos.contains(QStringLiteral("BtNovo")));
}

// The fields show what they hold, measured with the window's fonts; no tab of the form scrolls
// sideways.
void TesteFormAluno::larguras()
{
    auto w = abreRegistro();
    QVERIFY(w);
    QVERIFY(w->dataset()->Locate(QStringLiteral("Codigo"), QStringLiteral("000001")));
    QVERIFY(w->width() <= 1280 && w->height() <= 720);
    QCOMPARE(w->EditNome->text(), kNomeLongo);
    const struct
    {
        const char *campo;
        QString texto;
    } cabem[] = {{"Aluno", kNomeLongo},
                 {"Telefone", QStringLiteral("(31)99999-9999")},
                 {"ufnasce", QStringLiteral("MG")},
                 {"Cep", QStringLiteral("35500-000")}};
    for (const auto &c : cabem) {
        auto *e = qobject_cast<QLineEdit *>(w->campo(QLatin1String(c.campo)));
        QVERIFY2(e, c.campo);
        const int texto = e->fontMetrics().horizontalAdvance(c.texto);
        QVERIFY2(texto < e->width() - 8, qPrintable(QStringLiteral("%1: %2 px para %3 px").arg(c.campo).arg(texto).arg(e->width())));
    }
    for (int i = 0; i < w->PageControl2->count(); ++i) {
        w->PageControl2->setCurrentIndex(i);
        QCoreApplication::processEvents();
        for (QScrollArea *a : w->PageControl2->widget(i)->findChildren<QScrollArea *>())
            QVERIFY2(!a->horizontalScrollBar()->isVisible(), qPrintable(w->PageControl2->tabText(i)));
    }
    // the inner tabs take the window's height: no empty band below them
    const int fimDasAbas = w->PageControl2->mapTo(w->Cadastro, QPoint(0, w->PageControl2->height())).y();
    QVERIFY2(w->Cadastro->height() - fimDasAbas < 30, qPrintable(QString::number(w->Cadastro->height() - fimDasAbas)));
    // the last choice of "Cor/Raça" and the birth state whole on the screen
    w->PageControl2->setCurrentIndex(0);
    QCoreApplication::processEvents();
    const QList<QRadioButton *> cores = w->campo(QStringLiteral("CorRaca"))->findChildren<QRadioButton *>();
    QVERIFY(!cores.isEmpty());
    for (QWidget *c : {static_cast<QWidget *>(cores.last()), w->campo(QStringLiteral("ufnasce"))}) {
        QScrollArea *a = rolagemDe(c);
        const QRect r(c->mapTo(a->viewport(), QPoint(0, 0)), c->size());
        QVERIFY2(r.right() < a->viewport()->width(), qPrintable(nome(c)));
    }
}

int main(int argc, char **argv)
{
    // a 1280x720 screen
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" SORVANTECA_FONTES "/tests/support/tela-1280x720.json");
    QApplication app(argc, argv);
    TesteFormAluno teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_formaluno.moc"
