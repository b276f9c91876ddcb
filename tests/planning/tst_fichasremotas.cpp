// The paper forms of remote teaching (textbook hand-out, activity return, hand-out and return,
// the questionnaire on internet use) printed from their windows, and the main menu entries that
// open every remote-teaching window for each type of user.
#include "ApoioImpressao.h"
#include "ApoioPlanos.h"
#include "ApoioRemoto.h"
#include "Consulta.h"
#include "Dm_Base.h"
#include "Ganchos.h"
#include "JanelasCore.h"
#include "JanelasPlanejamento.h"
#include "Ligacoes.h"
#include "Principal.h"
#include "RegistroJanelas.h"
#include "Tela.h"
#include "remoto/EntregaDevolutiva.h"
#include "remoto/Questionario.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

using namespace ApoioRemoto;

namespace {

// A text that does not fit dd/MM/yyyy gives a null date, which compares equal to the date of an
// empty box, so a mistyped expected date can hide a failure.
QDate dia(const char *texto) { return QDate::fromString(QLatin1String(texto), QStringLiteral("dd/MM/yyyy")); }

// The texts of an id in one document of a bundle.
QStringList doDocumento(const QList<Relatorio::Desenhado> &itens, const QString &id, int documento)
{
    // Document numbers start at 0. An id never drawn and a document that does not exist both give
    // an empty list, so a caller that expects nothing cannot tell the two apart.
    QStringList r;
    for (const auto &d : ApoioImpressao::comId(itens, id))
        if (d.documento == documento)
            r << d.texto;
    return r;
}

} // namespace

// Every test works on one database, created once and emptied and filled again before each test.
// The windows are driven through their own controls and the printed sheets are read back as drawn
// items, by id, instead of going to a printer.
class TesteFichasRemotas : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void entregaDeLivros();
    void semanasDaDevolutiva();
    void entregaEDevolucao();
    void questionario_data();
    void questionario();
    void questionarioEmPdf();
    void menus_data();
    void menus();

private:
    // Created in initTestCase and kept until the test object goes; the tables change from test to
    // test, the database does not.
    std::unique_ptr<BancoTeste> m_banco;
    // The connection name given to each form under test; the menu test uses the program's own
    // connection instead.
    QString m_con;
    // The batches the windows hand over through aoImprimir. The list owns them, so they can still
    // be read after the click that made them; back() is the latest one.
    std::vector<std::unique_ptr<LoteRelatorios>> m_impressos;
};

void TesteFichasRemotas::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    // The name is built from the database's name, so the database must exist first.
    m_con = QStringLiteral("janela_") + m_banco->nome();
    m_banco->outraConexao(m_con);
}

void TesteFichasRemotas::init()
{
    // The order matters: context first, then empty tables, then the school's rows, then the
    // changes to them. An update run before the rows exist would succeed and change nothing.
    contexto();
    m_banco->esvaziaTabelas();
    QVERIFY(escola(*m_banco));
    QVERIFY(m_banco->exec(QStringLiteral("update tempresa set Empresa = 'ESCOLA MUNICIPAL RIO CLARO', "
                                         "Cabecalho1 = 'PREFEITURA MUNICIPAL'")));
    // The search window is a global without a parent: cleanup has to delete it, and questionario
    // picks its class through it.
    F_Consulta = new TF_Consulta(nullptr, m_con);
    m_impressos.clear();
}

void TesteFichasRemotas::cleanup()
{
    delete F_Consulta;
    // Set to null so that nothing between two tests can reach the deleted window.
    F_Consulta = nullptr;
    m_impressos.clear();
    Contexto().reinicia();
}

void TesteFichasRemotas::entregaDeLivros()
{
    Mensagens::Gravador msgs;
    TF_EntregaLivro w(nullptr, m_con);
    w.show();
    // Must be set before the print button is clicked: it moves the batch into the test's list,
    // which outlives the window.
    w.aoImprimir = [this](std::unique_ptr<LoteRelatorios> l) { m_impressos.push_back(std::move(l)); };
    QCOMPARE(w.windowTitle(), QStringLiteral("Entrega de LIvro Didático"));
    QCOMPARE(w.CheckListBox2->count(), 4);
    // With no class ticked the click returns false and gives a message. The count of one batch
    // further down also shows that this refused click printed nothing.
    QVERIFY(!w.BitBtn5Click());
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Selecione uma Turma")});

    // Ticked against the list's order: 000003 (2º ANO A) first, then 000001 (1º ANO A). The sheets
    // below come out the other way round, so the order of ticking has no effect.
    w.marcaTurma(QStringLiteral("000003"));
    w.marcaTurma(QStringLiteral("000001"));
    QVERIFY(w.BitBtn5Click());
    QCOMPARE(m_impressos.size(), size_t(1));
    LoteRelatorios &lote = *m_impressos.front();
    QCOMPARE(lote.documentos(), 2);
    const auto itens = lote.itens();
    // one sheet per class, in the order of the list
    QCOMPARE(doDocumento(itens, QStringLiteral("Turma"), 0), QStringList{"TURMA : 1º ANO A"});
    QCOMPARE(doDocumento(itens, QStringLiteral("aluno"), 0), (QStringList{"ANA", "BRUNO", "CARLA"}));
    QCOMPARE(doDocumento(itens, QStringLiteral("Turma"), 1), QStringList{"TURMA : 2º ANO A"});
    // CARLA is on both sheets: a student is listed under each class ticked, not once per batch.
    QCOMPARE(doDocumento(itens, QStringLiteral("aluno"), 1), (QStringList{"CARLA", "FELIPE"}));
    // One blank date per student, so two for this class.
    QCOMPARE(doDocumento(itens, QStringLiteral("Data"), 1), (QStringList{"____/____/_______", "____/____/_______"}));
    // Here the texts of both documents are together under each id, and value(0) is the one from
    // the first sheet. A missing id gives an empty text and a failed comparison, not a crash.
    const auto porId = ApoioImpressao::porId(itens);
    QCOMPARE(porId.value(QStringLiteral("lbTitulo")).value(0), QStringLiteral("ENTREGA DOS LIVROS DIDÁTICOS"));
    QVERIFY(porId.value(QStringLiteral("Declaracao"))
                .value(0)
                .startsWith(QStringLiteral(
                    "ASSUMO, SOB AS PENALIDADES DA LEI, A RESPONSABILIDADE DE DEVOLVER OS LIVROS DIDÁTICOS")));
    QCOMPARE(porId.value(QStringLiteral("lbAssinatura")).value(0), QStringLiteral("ASSINATURA DO RESPONSÁVEL"));
    // the header lines of the school record, not its name
    QCOMPARE(porId.value(QStringLiteral("Cabecalho1")).value(0), QStringLiteral("PREFEITURA MUNICIPAL"));
    QVERIFY(!porId.contains(QStringLiteral("Empresa")));
}

void TesteFichasRemotas::semanasDaDevolutiva()
{
    Mensagens::Gravador msgs;
    TF_Devolutiva w(nullptr, m_con);
    w.show();
    // The dates are typed into the boxes in this test, so the window has to be active first;
    // entregaEDevolucao sets its dates with setData and does without it.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.aoImprimir = [this](std::unique_ptr<LoteRelatorios> l) { m_impressos.push_back(std::move(l)); };
    w.marcaTurma(QStringLiteral("000001"));
    // a box never filled: the week is empty
    QVERIFY(w.BitBtn5Click());
    // The label is still printed, with its trailing space, and no week after it.
    QCOMPARE(ApoioImpressao::porId(m_impressos.back()->itens()).value(QStringLiteral("Semana")),
             QStringList{"SEMANA DE "});

    // a Wednesday typed becomes the next Monday, and the week runs to the Saturday
    digitaData(w.DateEdit1, QStringLiteral("03032021"), w.CheckListBox2);
    // 3 March 2021 plus 5 days is Monday the 8th; the 8th plus 5 is Saturday the 13th.
    QCOMPARE(w.DateEdit1->Data(), dia("08/03/2021"));
    QCOMPARE(w.DateEdit1->text(), QStringLiteral("08/03/2021"));
    QCOMPARE(w.semanaEntrega(), QStringLiteral("08/03/2021 a 13/03/2021"));
    // The two weeks are independent: filling the first box leaves the second week empty.
    QCOMPARE(w.semanaDevolucao(), QString());
    // 1 March 2021 is already a Monday, so it stays and is not pushed to the 8th.
    digitaData(w.DateEdit2, QStringLiteral("01032021"), w.CheckListBox2);
    QCOMPARE(w.semanaDevolucao(), QStringLiteral("01/03/2021 a 06/03/2021"));
    // an emptied box gives no week again, never a week of 1900
    digitaData(w.DateEdit2, QString(), w.CheckListBox2);
    QCOMPARE(w.DateEdit2->Data(), QDate());
    QCOMPARE(w.semanaDevolucao(), QString());

    QVERIFY(w.BitBtn5Click());
    const auto porId = ApoioImpressao::porId(m_impressos.back()->itens());
    // The activity-return sheet takes its week from DateEdit1; DateEdit2 is empty at this point
    // and leaves no trace.
    QCOMPARE(porId.value(QStringLiteral("Semana")), QStringList{"SEMANA DE 08/03/2021 a 13/03/2021"});
    QCOMPARE(porId.value(QStringLiteral("Turma")), QStringList{"TURMA : 1º ANO A"});
    QCOMPARE(porId.value(QStringLiteral("lbTitulo")), QStringList{"FICHA DEVOLUTIVA DE ATIVIDADES"});
    QCOMPARE(porId.value(QStringLiteral("Empresa")), QStringList{"ESCOLA MUNICIPAL RIO CLARO"});
    QCOMPARE(porId.value(QStringLiteral("lbMantenedora")),
             QStringList{"ENTIDADE MANTENEDORA: PREFEITURA MUNICIPAL DE MURUTANÃ"});
    QCOMPARE(porId.value(QStringLiteral("Data")).value(0), QStringLiteral("___/____/______"));
    // Neither an empty week nor a successful print shows a message.
    QCOMPARE(msgs.textos(), QStringList());
}

void TesteFichasRemotas::entregaEDevolucao()
{
    // BRUNO's last status of the year is "transferred"; CARLA was transferred in 2020 only
    QVERIFY(executa(*m_banco,
                    {QStringLiteral("insert into tsituacao (Aluno, Ano, data, Ativo) values "
                                    "('000002', 2021, '2021-02-01', 'A'), ('000002', 2021, '2021-05-10', 'T'), "
                                    "('000003', 2020, '2020-06-01', 'T'), ('000003', 2021, '2021-02-01', 'A')")}));
    Mensagens::Gravador msgs;
    TF_Devolutiva w(nullptr, m_con);
    w.show();
    w.aoImprimir = [this](std::unique_ptr<LoteRelatorios> l) { m_impressos.push_back(std::move(l)); };
    // Both dates are Mondays, so they stand as given. The weeks differ, which would expose a swap:
    // DateEdit1 feeds the hand-out week and DateEdit2 the return week.
    w.DateEdit1->setData(dia("15/03/2021"));
    w.DateEdit2->setData(dia("08/03/2021"));
    w.marcaTurma(QStringLiteral("000001"));
    QVERIFY(w.BitBtn1Click());
    const auto porId = ApoioImpressao::porId(m_impressos.back()->itens());
    // BRUNO has 'A' in February and 'T' in May of 2021, and the later row decides. The mark is
    // compared to the letter, including the space before the last bracket.
    QCOMPARE(porId.value(QStringLiteral("aluno")), (QStringList{"ANA", "BRUNO (Transferido(a) )", "CARLA"}));
    // CARLA has no address, yet an empty text is drawn for her. Without it the lists would no
    // longer line up with the names by position.
    QCOMPARE(porId.value(QStringLiteral("endereco")), (QStringList{"RUA UM, 10", "RUA DOIS, 20", ""}));
    QCOMPARE(porId.value(QStringLiteral("bairro")), (QStringList{"CENTRO", "VILA NOVA", ""}));
    QCOMPARE(porId.value(QStringLiteral("SemanaDevolucao")), QStringList{"08/03/2021 a 13/03/2021"});
    QCOMPARE(porId.value(QStringLiteral("SemanaEntrega")), QStringList{"15/03/2021 a 20/03/2021"});
    // The class is printed here without the "TURMA : " the other sheets put before it.
    QCOMPARE(porId.value(QStringLiteral("Turma")), QStringList{"1º ANO A"});
    QCOMPARE(porId.value(QStringLiteral("Empresa")), QStringList{"ESCOLA MUNICIPAL RIO CLARO"});
    QCOMPARE(porId.value(QStringLiteral("lbEntregaDevolucao")),
             QStringList{"ENTREGA/DEVOLUÇÃO DE ATIVIDADES PARA PAIS, RESPONSÁVEL E ALUNO"});
    QCOMPARE(porId.value(QStringLiteral("lbGestoras")), QStringList{"ASSINATURAS DAS GESTORAS"});
    // the return block shaded light orange, the hand-out block light green, on every row
    const auto devolucao = ApoioImpressao::comId(m_impressos.back()->itens(), QStringLiteral("cxDataDevolucao"));
    const auto entrega = ApoioImpressao::comId(m_impressos.back()->itens(), QStringLiteral("cxDataEntrega"));
    // The sizes are checked before first() is called, which must not be used on an empty list.
    QCOMPARE(devolucao.size(), 3);
    QCOMPARE(entrega.size(), 3);
    // The shades are told apart by comparing red with green, not by exact colour, so a slightly
    // different tint still passes. Only the first row's colour is looked at.
    QVERIFY(devolucao.first().fundo.red() > devolucao.first().fundo.green());
    QVERIFY(entrega.first().fundo.green() > entrega.first().fundo.red());

    // the activity-return sheet shows the names alone
    QVERIFY(w.BitBtn5Click());
    // Same window and same class, other button: BRUNO comes without the transfer mark.
    QCOMPARE(ApoioImpressao::porId(m_impressos.back()->itens()).value(QStringLiteral("aluno")),
             (QStringList{"ANA", "BRUNO", "CARLA"}));
    QCOMPARE(msgs.textos(), QStringList());
}

void TesteFichasRemotas::questionario_data()
{
    QTest::addColumn<bool>("vazio");
    QTest::addColumn<QStringList>("linhas"); // name, ticked boxes, phone
    // ANA: computer, cable, no cell phone; BRUNO: no computer, mobile data, cell phone;
    // CARLA: no internet; DANIEL never answered (not of this class)
    QTest::newRow("preenchido") << false
                                << QStringList{"ANA|CompSim NetSim Cabo CelNao|(51) 99999-0001",
                                               "BRUNO|CompNao NetSim Dados CelSim|(51) 3333-0000",
                                               "CARLA|NetNao Nenhuma|"};
    // The same answers are stored for this row, but the box for a blank form is ticked: only the
    // names remain, and even the phones are left out.
    QTest::newRow("vazio") << true << QStringList{"ANA||", "BRUNO||", "CARLA||"};
}

void TesteFichasRemotas::questionario()
{
    QFETCH(bool, vazio);
    QFETCH(QStringList, linhas);
    // The three columns give the expected boxes: S, C, N for ANA becomes CompSim, NetSim, Cabo,
    // CelNao. For CARLA only the internet type is written, so neither a computer nor a cell phone
    // box is ticked. ANA's phone is not set here; it comes from the school's rows.
    QVERIFY(executa(*m_banco, {QStringLiteral("update taluno set teccomputador = 'S', tipointernet = 'C', "
                                              "teccelular = 'N' where Codigo = '000001'"),
                               QStringLiteral("update taluno set teccomputador = 'N', tipointernet = 'D', "
                                              "teccelular = 'S', Telefone = '(51) 3333-0000' where Codigo = '000002'"),
                               QStringLiteral("update taluno set tipointernet = 'N' where Codigo = '000003'")}));
    Mensagens::Gravador msgs;
    TF_Questiona w(nullptr, m_con);
    w.show();
    QVERIFY(!w.CheckBox1->isChecked());
    QVERIFY(!w.BitBtn5Click());
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Informe a turma para a impressão!")});
    // Cleared so that the later check for no messages covers only the search and the print.
    msgs.limpa();
    // The answer has to be prepared before the click that opens the search.
    respondeConsulta(QStringLiteral("000001"));
    w.SpeedButton2Click();
    QCOMPARE(Contexto().TipoConsulta, int(ModoConsulta::TurmasDoAno));
    QCOMPARE(w.Edit3->text(), QStringLiteral("1º ANO A"));
    w.CheckBox1->setChecked(vazio);
    QVERIFY(w.BitBtn5Click());
    QCOMPARE(msgs.textos(), QStringList());
    // This window keeps its last batch, so it is read from there and no callback is set.
    const auto porId = ApoioImpressao::porId(w.impresso()->itens());
    QCOMPARE(porId.value(QStringLiteral("Turma")), QStringList{"1º ANO A"});
    QCOMPARE(porId.value(QStringLiteral("lbTitulo")), QStringList{"QUESTIONÁRIO SOBRE USO E ACESSO A INTERNET"});
    QStringList obtidas;
    // Position i stands for the same student in every list. This holds because a box left unticked
    // is still drawn, with an empty text; if it were skipped, later students' marks would move up
    // a row.
    for (int i = 0; i < porId.value(QStringLiteral("aluno")).size(); ++i) {
        QStringList marcadas;
        // The order here is the order of the marks in the expected rows of questionario_data.
        for (const char *c :
             {"CompSim", "CompNao", "NetSim", "NetNao", "Cabo", "Wifi", "Dados", "Nenhuma", "CelSim", "CelNao"}) {
            const QString t = porId.value(QLatin1String(c)).value(i);
            QVERIFY(t.isEmpty() || t == u"X");
            if (t == u"X")
                marcadas << QLatin1String(c);
        }
        obtidas << porId.value(QStringLiteral("aluno")).at(i) + u'|' + marcadas.join(u' ') + u'|'
                       + porId.value(QStringLiteral("telefone")).value(i);
    }
    QCOMPARE(obtidas, linhas);
}

void TesteFichasRemotas::questionarioEmPdf()
{
    // The sheet is built straight from a row in memory, with no window and no query, to check what
    // reaches the PDF.
    FolhasRemotas::LinhaQuestionario ana;
    ana.aluno = QStringLiteral("ANA CONCEIÇÃO");
    ana.telefone = QStringLiteral("(51) 99999-0001");
    ana.marcas = RegrasRemotas::marcasQuestionario(QStringLiteral("S"), QStringLiteral("W"), QStringLiteral("N"));
    Relatorio::Escola escola;
    escola.Cabecalho1 = QStringLiteral("PREFEITURA MUNICIPAL");
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("questionario.pdf"));
    QVERIFY(FolhasRemotas::Questionario(escola, QStringLiteral("1º ANO A"), {ana})->pdf(arquivo));
    const QStringList paginas = ApoioImpressao::paginasPdf(arquivo);
    // Checked before first(), which needs at least one page.
    QCOMPARE(paginas.size(), 1);
    const QString &t = paginas.first();
    for (const char *s : {"PREFEITURA MUNICIPAL", "QUESTIONÁRIO SOBRE USO E ACESSO A INTERNET", "1º ANO A",
                          "ANA CONCEIÇÃO", "(51) 99999-0001", "CABO", "WIFI", "NENHUMA", "SIM", "NÃO"})
        QVERIFY2(t.contains(QString::fromUtf8(s)), s);
    // computer yes, internet yes, wifi, cell phone no: four boxes ticked on the student's line
    const QString linha = t.split(u'\n').filter(QStringLiteral("ANA CONCEIÇÃO")).value(0);
    // Counting works because neither the name nor the phone contains an X. If the line were not
    // found, the count would be 0 and the test would fail.
    QCOMPARE(linha.count(u'X'), 4);
}

void TesteFichasRemotas::menus_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<bool>("secretaria"); // the entries of the office's menu open
    QTest::addColumn<bool>("docencia");   // those of the teaching menu
    // The user type goes to contexto, and the two flags say which menus that type can use. Type V
    // reaches neither, so for it no window is opened at all.
    QTest::newRow("administrador") << "A" << true << true;
    QTest::newRow("operador") << "O" << true << false;
    QTest::newRow("professor") << "P" << false << true;
    QTest::newRow("direção") << "D" << true << true;
    QTest::newRow("visualizador") << "V" << false << false;
}

void TesteFichasRemotas::menus()
{
    QFETCH(QString, tipo);
    QFETCH(bool, secretaria);
    QFETCH(bool, docencia);
    // The size check below means something only on this screen, which main sets up; on a larger
    // one an oversized form would pass.
    QCOMPARE(QGuiApplication::primaryScreen()->size(), QSize(1280, 720));
    // The connection must be open before the data module is built on it.
    m_banco->outraConexao(TJanela::conexaoPrograma());
    TDm_Base dm(TJanela::conexaoPrograma());
    Dm_Base = &dm;
    // The registry and the hooks are global and this test runs once per user type, so each run
    // starts from empty ones before the modules are linked and the windows registered.
    RegistroJanelas::limpa();
    GanchosPrincipal() = TGanchosPrincipal();
    LigaModulosPrincipais();
    RegistraJanelasCore();
    RegistraJanelasPlanejamento();
    {
        // The inner block makes the main window go before the registry, the hooks and the data
        // module pointer are cleared.
        TF_Principal principal;
        // the main window's connection, on the test's database
        m_banco->outraConexao(TJanela::conexaoPrograma());
        contexto(tipo);
        // The rights are applied after contexto has set the user type, since they depend on it.
        principal.AplicaDireitosUsuario();
        Mensagens::Gravador msgs;
        // each entry opens its window modally, fitted to the screen; it goes when it closes
        auto abre = [&](QAction *a) {
            QString aberta;
            QSize tamanho;
            // The trigger does not return while a modal window is open, so the work is queued
            // first and runs inside that window's event loop: it notes the class and the size,
            // then closes the window so the trigger can return.
            QTimer::singleShot(0, this, [&] {
                QWidget *w = QApplication::activeModalWidget();
                if (!w)
                    return;
                aberta = QString::fromLatin1(w->metaObject()->className());
                // the whole form on the screen, not cut to fit it
                tamanho = w->frameGeometry().size().expandedTo(w->minimumSizeHint());
                w->close();
            });
            a->trigger();
            // Deferred deletions wait for the event loop, so they are carried out here by hand and
            // the closed window is gone before the next entry opens.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            const QSize tela = QGuiApplication::primaryScreen()->availableSize();
            // Too large a form is reported as a text in place of the class name, so the comparison
            // in the loop fails and shows the reason.
            if (tamanho.width() > tela.width() || tamanho.height() > tela.height())
                return QStringLiteral("grande demais");
            return aberta;
        };
        const QString aulas = QStringLiteral("Aulas remotas");
        const struct
        {
            // The path must match the menu texts exactly, including the two spaces after
            // "Secretaria".
            QStringList caminho;
            const char *janela;
            bool alcanca;
        } entradas[] = {
            {{"Secretaria  ", aulas, "Registro de distribuição de material didático"}, "Tf_distribui", secretaria},
            {{"Secretaria  ", aulas, "Planilha de Aproveitamento das Aulas Remotas"}, "TF_Aproveita", secretaria},
            {{"Secretaria  ", aulas, "Monitoramento do Acesso e Participação nas APNPs"},
             "TF_Monitoramento",
             secretaria},
            {{"Secretaria  ", aulas, "Entrega/Devolução Atividades Remotas"}, "TF_Devolutiva", secretaria},
            {{"Secretaria  ", "Entrega de Livro Didático"}, "TF_EntregaLivro", secretaria},
            {{"Docência", "Cadastro de Informações - Uso de Internet/Modalidade"}, "TF_UsoInternet", docencia},
            {{"Docência", "Questionário sobre uso Internet"}, "TF_Questiona", docencia},
        };
        for (const auto &e : entradas) {
            QAction *a = principal.acao(e.caminho);
            QVERIFY2(a, qPrintable(e.caminho.join(u'>')));
            QAction *topo = principal.acao({e.caminho.first()});
            // An entry enabled under a top menu that is hidden or disabled is still out of the
            // user's reach, so both are looked at.
            const bool alcancavel = a->isEnabled() && topo->isEnabled() && topo->isVisible();
            QCOMPARE(alcancavel, e.alcanca);
            // Entries out of reach are only checked as such, never triggered.
            if (alcancavel)
                QCOMPARE(abre(a), QLatin1String(e.janela));
        }
    }
    RegistroJanelas::limpa();
    GanchosPrincipal() = TGanchosPrincipal();
    // Cleared before dm goes out of scope, so the global never points to a destroyed module.
    Dm_Base = nullptr;
}

int main(int argc, char **argv)
{
    // a 1280x720 screen
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" SORVANTECA_FONTES "/tests/support/tela-1280x720.json");
    // The platform is read when the application is built, so the variable has to be set before
    // this line; that is why main is written out here.
    QApplication app(argc, argv);
    // Declared after the application so that it is destroyed first, and its database with it.
    TesteFichasRemotas teste;
    return QTest::qExec(&teste, argc, argv);
}
#include "tst_fichasremotas.moc"
