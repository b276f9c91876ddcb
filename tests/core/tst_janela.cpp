// The base of the windows that are not registers: Enter as every window takes it, made directly
// and through the registry; a window kept open while a run of it is under way; a viewer who
// cannot change anything; the hook run as the window shows; the preview kept beside it.
#include "Contexto.h"
#include "Dataset.h"
#include "ExecucaoLonga.h"
#include "Janela.h"
#include "Mensagens.h"
#include "RegistroJanelas.h"
#include "Relatorio.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>
#include <optional>

// A window as a feature writes it: fields, a grid, a check box, buttons; nothing of its own for
// Enter or Escape.
class TF_JanelaTeste : public TJanela
{
    Q_OBJECT
public:
    explicit TF_JanelaTeste(QWidget *pai = nullptr) : TJanela(pai)
    {
        setObjectName(QStringLiteral("TF_JanelaTeste"));
        setWindowTitle(QStringLiteral("Janela de teste"));
        auto *form = new QFormLayout(this);
        auto campo = [&](QWidget *w, const char *nome) {
            w->setObjectName(QLatin1String(nome));
            form->addRow(QString::fromLatin1(nome), w);
            return w;
        };
        Edit1 = static_cast<QLineEdit *>(campo(new QLineEdit, "Edit1"));
        Marca = static_cast<QCheckBox *>(campo(new QCheckBox(QStringLiteral("Ativo")), "Marca"));
        Opcao = static_cast<QRadioButton *>(campo(new QRadioButton(QStringLiteral("Manhã")), "Opcao"));
        Grade = static_cast<QTableView *>(campo(new QTableView, "Grade"));
        auto *m = new QStandardItemModel(2, 1, Grade);
        m->setItem(0, 0, new QStandardItem(QStringLiteral("ANA")));
        m->setItem(1, 0, new QStandardItem(QStringLiteral("BRUNO")));
        Grade->setModel(m);
        // as every grid of the programs: Tab leaves it
        Grade->setTabKeyNavigation(false);
        Grade->setCurrentIndex(m->index(0, 0));
        Obs = static_cast<QPlainTextEdit *>(campo(new QPlainTextEdit, "Obs"));
        Edit2 = static_cast<QLineEdit *>(campo(new QLineEdit, "Edit2"));
        BtBusca = static_cast<QToolButton *>(campo(new QToolButton, "BtBusca"));
        BtBusca->setText(QStringLiteral("..."));
        BtGravar = static_cast<QPushButton *>(campo(new QPushButton(QStringLiteral("Gravar")), "BtGravar"));
        BtFechar = static_cast<QPushButton *>(campo(new QPushButton(QStringLiteral("Fechar")), "BtFechar"));
        connect(BtFechar, &QPushButton::clicked, this, &QDialog::close);
        controlesDeAlteracao({BtGravar});
    }

    QLineEdit *Edit1, *Edit2;
    QCheckBox *Marca;
    QRadioButton *Opcao;
    QTableView *Grade;
    QPlainTextEdit *Obs;
    QToolButton *BtBusca;
    QPushButton *BtGravar, *BtFechar;
    int mostrada = 0;
    int botoesAoMostrar = -1;

    using TJanela::mostraPrevia;

protected:
    void aoMostrar() override
    {
        ++mostrada;
        botoesAoMostrar = BtGravar->isVisible() ? 1 : 0;
    }
};

class TesteJanela : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void enter_data();
    void enter();
    void fechaSoDepoisDaExecucao_data();
    void fechaSoDepoisDaExecucao();
    void visualizador_data();
    void visualizador();
    void aoMostrar();
    void previaAoLado();
    void achadaPelaClasse();
    // last: it forgets every registration at its end
    void janelaMantida_data();
    void janelaMantida();
};

void TesteJanela::initTestCase()
{
    RegistroJanelas::registra<TF_JanelaTeste>(QStringLiteral("TF_JanelaTeste"));
}

void TesteJanela::init()
{
    Contexto().TipoUsuario = QStringLiteral("A");
    Dataset::defineSomenteLeituraGeral(false);
}

void TesteJanela::cleanupTestCase()
{
    RegistroJanelas::limpa();
}

void TesteJanela::enter_data()
{
    QTest::addColumn<bool>("peloRegistro");
    QTest::addColumn<QString>("foco");
    QTest::addColumn<QString>("focoDepois");
    QTest::addColumn<QString>("apertados");
    QTest::addColumn<QString>("texto");   // what the multi-line text holds after

    for (const bool registro : {false, true}) {
        const QString como = registro ? QStringLiteral(" (registro)") : QStringLiteral(" (direta)");
        auto linha = [&](const char *nome) -> QTestData & {
            return QTest::newRow(qPrintable(QLatin1String(nome) + como)) << registro;
        };
        linha("campo segue") << "Edit1" << "Marca" << "" << "";
        linha("marcação não muda e segue") << "Marca" << "Opcao" << "" << "";
        linha("opção não muda e segue") << "Opcao" << "Grade" << "" << "";
        linha("grade fica com o Enter") << "Grade" << "Grade" << "" << "";
        linha("célula em edição grava e fica na grade") << "Celula" << "Grade" << "" << "";
        linha("texto de várias linhas quebra a linha") << "Obs" << "Obs" << "" << "\n";
        linha("último campo segue sem apertar") << "Edit2" << "BtBusca" << "" << "";
        linha("botão de pesquisa apertado") << "BtBusca" << "BtBusca" << "BtBusca" << "";
        linha("botão apertado uma vez") << "BtGravar" << "BtGravar" << "BtGravar" << "";
    }
}

// Enter on the focused control: what is pressed, where the focus goes, what is left unchanged.
void TesteJanela::enter()
{
    QFETCH(bool, peloRegistro);
    QFETCH(QString, foco);
    QFETCH(QString, focoDepois);
    QFETCH(QString, apertados);
    QFETCH(QString, texto);

    std::unique_ptr<QWidget> criada(peloRegistro ? RegistroJanelas::cria(QStringLiteral("TF_JanelaTeste"), nullptr)
                                                 : new TF_JanelaTeste);
    criada->setAttribute(Qt::WA_DeleteOnClose, false);
    auto *j = static_cast<TF_JanelaTeste *>(criada.get());
    j->show();
    j->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(j));

    QStringList apertou;
    for (QAbstractButton *b : {static_cast<QAbstractButton *>(j->BtBusca), static_cast<QAbstractButton *>(j->BtGravar)})
        connect(b, &QAbstractButton::clicked, this, [&apertou, b] { apertou << b->objectName(); });
    QSignalSpy ativada(j->Grade, &QAbstractItemView::activated);

    const bool celula = foco == QLatin1String("Celula");
    QWidget *w = nullptr;
    if (celula) {
        j->Grade->setFocus();
        j->Grade->edit(j->Grade->model()->index(1, 0));
        w = QApplication::focusWidget();
        QVERIFY(w && j->Grade->isAncestorOf(w));
        QTest::keyClick(w, Qt::Key_End);
        QTest::keyClicks(w, QStringLiteral(" S"));
    } else {
        w = j->findChild<QWidget *>(foco);
        QVERIFY(w);
        w->setFocus();
    }
    QVERIFY(w->hasFocus());
    QTest::keyClick(w, Qt::Key_Return);
    QCoreApplication::processEvents();

    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), focoDepois);
    QCOMPARE(apertou.join(u','), apertados);
    QVERIFY(!j->Marca->isChecked());
    QVERIFY(!j->Opcao->isChecked());
    QCOMPARE(j->Obs->toPlainText(), texto);
    QCOMPARE(j->Edit1->text(), QString());
    // the grid's own Enter: its row's action, or the commit of the cell
    QCOMPARE(ativada.count(), foco == QLatin1String("Grade") ? 1 : 0);
    QCOMPARE(j->Grade->model()->index(1, 0).data().toString(), celula ? QStringLiteral("BRUNO S") : QStringLiteral("BRUNO"));
    QVERIFY(j->isVisible());
}

void TesteJanela::fechaSoDepoisDaExecucao_data()
{
    QTest::addColumn<bool>("comEspera");
    QTest::newRow("execução da janela") << false;
    QTest::newRow("execução longa, com a janela de espera") << true;
}

// While a run of the window is under way, neither Fechar, nor Escape, nor the title bar close it,
// and a second run of the window is not started (a long run inside a short one is part of it);
// once it ends, the window closes.
void TesteJanela::fechaSoDepoisDaExecucao()
{
    QFETCH(bool, comEspera);
    TF_JanelaTeste j;
    j.show();
    j.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&j));
    {
        std::optional<TJanela::Execucao> curta;
        std::optional<ExecucaoLonga> longa;
        if (comEspera) {
            // started from a control of the window: the run is the window's
            longa.emplace(QStringLiteral("TesteJanela"), j.BtGravar, QList<QWidget *>{j.BtGravar});
            QVERIFY(longa->iniciada());
            QVERIFY(!j.BtGravar->isEnabled());
        } else {
            curta.emplace(&j);
            QVERIFY(curta->iniciada());
        }
        QVERIFY(j.emExecucao());
        TJanela::Execucao segunda(&j);
        QVERIFY(!segunda.iniciada());
        {
            // a long run started inside a run of the window is part of it, unless a long run
            // of the window is under way; a second long run is never started
            ExecucaoLonga dentro(QStringLiteral("OutraDaJanela"), &j);
            QCOMPARE(dentro.iniciada(), !comEspera);
            ExecucaoLonga terceira(QStringLiteral("TerceiraDaJanela"), &j);
            QVERIFY(!terceira.iniciada());
            QVERIFY(!ExecucaoLonga::emAndamento(QStringLiteral("TerceiraDaJanela")));
        }
        QVERIFY(!ExecucaoLonga::emAndamento(QStringLiteral("OutraDaJanela")));
        QVERIFY(j.emExecucao());

        QVERIFY(!j.close());
        j.BtFechar->click();
        QTest::keyClick(&j, Qt::Key_Escape);
        j.reject();
        QVERIFY(j.isVisible());
    }
    QVERIFY(!j.emExecucao());
    QVERIFY(j.BtGravar->isEnabled());
    QTest::keyClick(j.Edit1, Qt::Key_Escape);
    QVERIFY(!j.isVisible());
    QCOMPARE(j.result(), int(QDialog::Rejected));
    // a window gone before its run ended is not touched by the run's end
    auto *outra = new TF_JanelaTeste;
    auto execucao = std::make_unique<TJanela::Execucao>(outra);
    QVERIFY(execucao->iniciada());
    delete outra;
    execucao.reset();
}

void TesteJanela::visualizador_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<bool>("tudoSomenteLeitura");
    QTest::addColumn<bool>("altera");

    QTest::newRow("administrador") << "A" << false << true;
    QTest::newRow("operador") << "O" << false << true;
    QTest::newRow("professor") << "P" << false << true;
    QTest::newRow("visualizador") << "V" << false << false;
    QTest::newRow("programa só de leitura") << "A" << true << false;
}

// A viewer's window: the controls that change the data are disabled and stay so when the window
// enables them again; a change reached another way is refused with the read-only message.
void TesteJanela::visualizador()
{
    QFETCH(QString, tipo);
    QFETCH(bool, tudoSomenteLeitura);
    QFETCH(bool, altera);
    Contexto().TipoUsuario = tipo;
    Dataset::defineSomenteLeituraGeral(tudoSomenteLeitura);
    Mensagens::Gravador msgs;

    TF_JanelaTeste j;
    j.show();
    QCOMPARE(j.BtGravar->isEnabled(), altera);
    j.BtGravar->setEnabled(true);
    QCOMPARE(j.BtGravar->isEnabled(), altera);
    j.setEnabled(false);
    j.setEnabled(true);
    QCOMPARE(j.BtGravar->isEnabled(), altera);
    QVERIFY(j.BtFechar->isEnabled());
    QCOMPARE(j.podeAlterar(), altera);
    QCOMPARE(msgs.textos(), altera ? QStringList() : QStringList{Dataset::mensagemSomenteLeitura()});
    // the control may still be disabled and enabled by the window for its own reasons
    j.BtGravar->setEnabled(false);
    j.BtGravar->setEnabled(true);
    QCOMPARE(j.BtGravar->isEnabled(), altera);
}

// The hook runs each time the program shows the window, before it is drawn, with its controls
// shown; Enter presses a button that the hook made.
void TesteJanela::aoMostrar()
{
    struct ComBotaoAoMostrar : TF_JanelaTeste
    {
        QPushButton *BtNovo = nullptr;
        int novos = 0;
        void aoMostrar() override
        {
            TF_JanelaTeste::aoMostrar();
            if (BtNovo)
                return;
            BtNovo = new QPushButton(QStringLiteral("Novo"), this);
            layout()->addWidget(BtNovo);
            connect(BtNovo, &QPushButton::clicked, this, [this] { ++novos; });
        }
    } j;
    QCOMPARE(j.mostrada, 0);
    j.show();
    QCOMPARE(j.mostrada, 1);
    QCOMPARE(j.botoesAoMostrar, 1);
    j.hide();
    j.show();
    QCOMPARE(j.mostrada, 2);
    j.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&j));
    j.BtNovo->setFocus();
    QTest::keyClick(j.BtNovo, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(j.novos, 1);
}

// The preview of a print shows beside the window, which stays usable; a new print replaces it;
// nothing to list shows the empty-list message and no preview.
void TesteJanela::previaAoLado()
{
    Mensagens::Gravador msgs;
    TF_JanelaTeste j;
    j.show();
    auto relatorio = [](int linhas) {
        auto r = std::make_unique<Relatorio>(QStringLiteral("Lista"));
        QList<QVariantMap> l;
        for (int i = 0; i < linhas; ++i)
            l << QVariantMap{{QStringLiteral("Nome"), QStringLiteral("ALUNO %1").arg(i)}};
        r->detalhe().campo(QStringLiteral("gNome"), QStringLiteral("Nome"), {0, 0, 100, 5});
        r->dados(l);
        return r;
    };
    QVERIFY(!j.previa());
    QPrintPreviewDialog *primeira = j.mostraPrevia(relatorio(2));
    QVERIFY(primeira);
    QCOMPARE(j.previa(), primeira);
    QVERIFY(primeira->isVisible());
    QVERIFY(!primeira->isModal());
    QVERIFY(j.impresso());
    QCOMPARE(j.impresso()->linhas().size(), 2);
    QPointer<QPrintPreviewDialog> antes = primeira;
    QPrintPreviewDialog *segunda = j.mostraPrevia(relatorio(3));
    QVERIFY(segunda && segunda != antes);
    QCOMPARE(j.impresso()->linhas().size(), 3);
    QVERIFY(!antes || !antes->isVisible());
    QVERIFY(msgs.textos().isEmpty());

    QVERIFY(!j.mostraPrevia(relatorio(0)));
    QCOMPARE(msgs.ultimo(), Relatorio::mensagemVazia());
    QCOMPARE(j.previa(), segunda);
    segunda->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!j.previa());
    QVERIFY(!j.impresso());
}

void TesteJanela::janelaMantida_data()
{
    QTest::addColumn<bool>("mantem");
    QTest::addColumn<bool>("dialogo");
    QTest::addColumn<bool>("naoModal");
    QTest::newRow("mantida, diálogo") << true << true << false;
    QTest::newRow("mantida, janela simples") << true << false << false;
    QTest::newRow("mantida, não modal") << true << true << true;
    QTest::newRow("liberada ao fechar") << false << true << false;
    QTest::newRow("liberada ao fechar, janela simples") << false << false << false;
}

// A window registered as kept is made once: closing it hides it, the next opening shows the same
// window with what it held and runs its show hook again; a modal one ends the opener's wait when
// it closes. A window that is not kept is released and made anew. Forgetting the registrations
// releases the kept windows.
void TesteJanela::janelaMantida()
{
    QFETCH(bool, mantem);
    QFETCH(bool, dialogo);
    QFETCH(bool, naoModal);
    const QString classe = QStringLiteral("TF_Mantida");
    int feitas = 0;
    RegistroJanelas::registra(classe,
                              [&feitas, dialogo](QWidget *pai) -> QWidget * {
                                  ++feitas;
                                  if (dialogo)
                                      return new TF_JanelaTeste(pai);
                                  auto *w = new QWidget(pai);
                                  auto *l = new QFormLayout(w);
                                  auto *e = new QLineEdit(w);
                                  e->setObjectName(QStringLiteral("Edit1"));
                                  l->addRow(QStringLiteral("Edit1"), e);
                                  return w;
                              },
                              {.naoModal = naoModal, .mantem = mantem});

    QWidget principal;
    QStringList vistos;
    // what the user does in the open window: reads the field, types on, closes it
    auto usaEFecha = [&vistos, classe] {
        QWidget *w = RegistroJanelas::aberta(classe);
        QVERIFY(w && w->isVisible());
        auto *edit = w->findChild<QLineEdit *>(QStringLiteral("Edit1"));
        vistos << edit->text();
        edit->setText(edit->text() + QStringLiteral("x"));
        w->close();
    };
    QPointer<QWidget> primeira;
    for (int vez = 0; vez < 2; ++vez) {
        if (!naoModal)
            QTimer::singleShot(0, this, usaEFecha);
        QVERIFY(RegistroJanelas::abre(classe, &principal));
        if (naoModal)
            usaEFecha();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QWidget *depois = RegistroJanelas::aberta(classe);
        QCOMPARE(bool(depois), mantem);
        if (mantem) {
            QVERIFY(!depois->isVisible());
            if (vez == 0)
                primeira = depois;
            QCOMPARE(depois, primeira.data());
        }
    }
    QCOMPARE(feitas, mantem ? 1 : 2);
    // the text typed before it closed is there at the next opening
    QCOMPARE(vistos, mantem ? (QStringList{QString(), QStringLiteral("x")}) : (QStringList{QString(), QString()}));
    if (mantem && dialogo)
        QCOMPARE(static_cast<TF_JanelaTeste *>(primeira.data())->mostrada, 2);

    RegistroJanelas::limpa();
    QVERIFY(!primeira);
    QVERIFY(!RegistroJanelas::aberta(classe));
    RegistroJanelas::registra<TF_JanelaTeste>(QStringLiteral("TF_JanelaTeste"));
// An open window is found by its class, however it was made; no global of its own is needed.
void TesteJanela::achadaPelaClasse()
{
    const QString classe = QStringLiteral("TF_JanelaTeste");
    QVERIFY(!RegistroJanelas::aberta(classe));
    QPointer<TJanela> feita = new TF_JanelaTeste;
    feita->setAttribute(Qt::WA_DeleteOnClose);
    QVERIFY(!RegistroJanelas::aberta(classe));   // made, not shown yet
    feita->show();
    QCOMPARE(RegistroJanelas::aberta(classe), feita.data());
    // a window of its base class is another class
    TJanela outra;
    QVERIFY(!RegistroJanelas::aberta(QStringLiteral("TJanela")));
    outra.show();
    QCOMPARE(RegistroJanelas::aberta(QStringLiteral("TJanela")), &outra);
    QCOMPARE(RegistroJanelas::aberta(classe), feita.data());
    feita->close();
    QVERIFY(!RegistroJanelas::aberta(classe));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!feita);
    // made by the registry
    std::unique_ptr<QWidget> criada(RegistroJanelas::cria(classe, nullptr));
    criada->setAttribute(Qt::WA_DeleteOnClose, false);
    criada->show();
    QCOMPARE(RegistroJanelas::aberta(classe), criada.get());
}

QTEST_MAIN(TesteJanela)
#include "tst_janela.moc"
