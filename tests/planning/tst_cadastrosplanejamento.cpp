// The registers of the planning lists: what each adds to the register pattern (its texts, its
// required value and message, the series and subject of a theme, the area of a competence), and
// the main menu entries that open them and the plan editors for each type of user.
#include "../core/ApoioCadastro.h"
#include "ApoioPlanos.h"
#include "CompeteEsp.h"
#include "ComboPesquisa.h"
#include "Consulta.h"
#include "Ganchos.h"
#include "JanelasCore.h"
#include "JanelasPlanejamento.h"
#include "Ligacoes.h"
#include "ListasReferencia.h"
#include "Mensagens.h"
#include "Principal.h"
#include "RegistroJanelas.h"
#include "UnidadesTematicas.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>

namespace {

using Fabrica = std::function<TF_Cadastro *()>;

} // namespace

class TesteCadastrosPlanejamento : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { f.abre(); }
    void cleanupTestCase() { f.fecha(); }
    void init() { f.prepara(); }
    void cleanup()
    {
        delete F_Consulta;
        f.encerra();
    }

    void listasDeReferencia_data();
    void listasDeReferencia();
    void unidadesTematicas();
    void competenciasEspecificas();
    void menus_data();
    void menus();

private:
    BaseCadastro f;
};

void TesteCadastrosPlanejamento::listasDeReferencia_data()
{
    QTest::addColumn<Fabrica>("fabrica");
    QTest::addColumn<QString>("titulos");     // caption | header | label
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("leitura");     // the rows stored, "code=text" in code order
    QTest::newRow("metodologias")
        << Fabrica([] { return new TF_Metodologia; })
        << "Metodologia de Ensino|Cadastro de Atividades e Metodologias|Atividade/Metodologia"
        << "O Campo METODOLOGIA Precisa ser Preenchido"
        << "select group_concat(id, '=', metodologia order by id) from tmetodologia";
    QTest::newRow("recursos") << Fabrica([] { return new TF_Recursos; })
                              << "Recursos Didáticos|Cadastro de Recursos Didáticos|Recurso"
                              << "O Campo RECURSO Precisa ser Preenchido"
                              << "select group_concat(id, '=', recurso order by id) from trecursos";
    QTest::newRow("itens de avaliação")
        << Fabrica([] { return new TF_Avaliacao; })
        << "Itens de avaliação|Cadastro de Itens de Avaliação (Plano de Aula)|Item de avaliação"
        << "O Campo ITEM AVALIAÇÃO Precisa ser Preenchido"
        << "select group_concat(codigo, '=', avaliacao order by codigo) from tavaliacao";
}

void TesteCadastrosPlanejamento::listasDeReferencia()
{
    QFETCH(Fabrica, fabrica);
    QFETCH(QString, titulos);
    QFETCH(QString, mensagem);
    QFETCH(QString, leitura);
    std::unique_ptr<TF_Cadastro> w(fabrica());
    QVERIFY(mostra(*w));
    auto *nome = w->findChild<QLineEdit *>(QStringLiteral("EditNome"));
    QVERIFY(nome);
    const QStringList t = titulos.split(u'|');
    QCOMPARE(w->windowTitle(), t.at(0));
    QCOMPARE(w->LbCabecalho->text(), t.at(1));
    auto *rotulo = qobject_cast<QLabel *>(w->Grupo1->findChildren<QLabel *>().value(0));
    QVERIFY(rotulo && rotulo->buddy() == nome);
    QCOMPARE(rotulo->text(), t.at(2));
    QCOMPARE(w->Grade1->model()->headerData(1, Qt::Horizontal).toString(), t.at(2));

    // the text is required; the new row stays in insert until it is typed
    Mensagens::Gravador msgs;
    clica(w->BtNovo);
    QVERIFY(!w->BtGravarClick());
    QCOMPARE(msgs.textos(), QStringList{mensagem});
    QCOMPARE(w->estado(), TF_Cadastro::Estado::Inserindo);
    QCOMPARE(QApplication::focusWidget(), nome);
    QCOMPARE(nome->maxLength(), 50);
    QTest::keyClicks(nome, QStringLiteral("Aula expositiva"));
    QVERIFY(w->BtGravarClick());
    // the same text again: a row of its own, with its own code, which the code box shows
    clica(w->BtNovo);
    QTest::keyClicks(nome, QStringLiteral("Aula expositiva"));
    QVERIFY(w->BtGravarClick());
    QCOMPARE(f.texto(leitura), QStringLiteral("1=Aula expositiva,2=Aula expositiva"));
    QCOMPARE(w->DBZeros1->text().toInt(), 2);
    QCOMPARE(colunaDaLista(*w, 1), (QStringList{"Aula expositiva", "Aula expositiva"}));
}

void TesteCadastrosPlanejamento::unidadesTematicas()
{
    QVERIFY(f.banco->exec(QStringLiteral("insert into tserie (Codigo, Serie) values ('001', '6º ANO'), ('002', '7º ANO')")));
    QVERIFY(f.banco->exec(QStringLiteral("insert into tdisciplina (Codigo, Disciplina) values ('000010', 'CIÊNCIAS'), "
                                         "('000020', 'ARTE')")));
    F_Consulta = new TF_Consulta(nullptr, f.con);
    TF_Temas w;
    QVERIFY(mostra(w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Cadastramento de Unidades Temáticas"));
    QCOMPARE(w.LbCabecalho->text(), QStringLiteral("Cadastro de Unidades Temáticas"));
    QCOMPARE(w.DBEdit1->maxLength(), 90);

    // a name alone is enough: series and subject stay empty, and so do their cells in the list
    Mensagens::Gravador msgs;
    clica(w.BtNovo);
    QVERIFY(!w.BtGravarClick());
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("O Campo UNIDADE TEMÁTICA Precisa ser Preenchido")});
    QCOMPARE(QApplication::focusWidget(), w.DBEdit1);
    digita(w.DBEdit1, QStringLiteral("Vida e evolução"));
    QVERIFY(w.BtGravarClick());
    QCOMPARE(f.texto(QStringLiteral("select concat_ws('|', ifnull(serie, '-'), ifnull(disciplina, '-'), tema) from ttemas")),
             QStringLiteral("-|-|Vida e evolução"));

    // the search is open only while a theme is inserted or edited
    QVERIFY(!w.SpeedButton1->isEnabled());

    // a series picked in its box and a subject found through the search go with the theme
    clica(w.BtNovo);
    w.DBLookupComboBox2->setKeyValue(QStringLiteral("002"));
    QCOMPARE(w.DBLookupComboBox2->currentText(), QStringLiteral("7º ANO"));
    respondeConsulta(QStringLiteral("000010"));
    w.SpeedButton1Click();
    QCOMPARE(w.DBLookupComboBox1->currentText(), QStringLiteral("CIÊNCIAS"));
    QCOMPARE(Contexto().TipoConsulta, int(ModoConsulta::Disciplinas));
    QVERIFY(Contexto().TurmaSelecionada.isEmpty());
    // a search closed without a choice changes nothing
    respondeConsulta(QStringLiteral("nenhum"));
    w.SpeedButton1Click();
    QCOMPARE(w.DBLookupComboBox1->currentText(), QStringLiteral("CIÊNCIAS"));
    QTest::keyClicks(w.DBEdit1, QStringLiteral("Terra e universo"));
    QVERIFY(w.BtGravarClick());
    QCOMPARE(f.texto(QStringLiteral("select concat_ws('|', serie, disciplina, tema) from ttemas where tema like 'Terra%'")),
             QStringLiteral("002|000010|Terra e universo"));
    const QStringList nomes = colunaDaLista(w, 1) + colunaDaLista(w, 2);
    QCOMPARE(nomes, (QStringList{"", "7º ANO", "", "CIÊNCIAS"}));
    QVERIFY(msgs.textos().size() == 1);
}

void TesteCadastrosPlanejamento::competenciasEspecificas()
{
    QVERIFY(f.banco->exec(QStringLiteral("insert into tareas (id, area) values (12, 'Área de teste') "
                                         "on duplicate key update area = 'Área de teste'")));
    TF_CompeteEsp w;
    QVERIFY(mostra(w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Competências Específicas"));
    QCOMPARE(w.LbCabecalho->text(), QStringLiteral("Cadastro de Competências Específicas"));

    // the area is required, whatever the text; the focus stays where it was
    Mensagens::Gravador msgs;
    clica(w.BtNovo);
    QCOMPARE(QApplication::focusWidget(), w.DBLookupComboBox1);
    // Enter in the area box moves on to the text
    QTest::keyClick(w.DBLookupComboBox1, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.DBMemo1);
    QTest::keyClicks(w.DBMemo1, QStringLiteral("Compreender"));
    // Enter in the text breaks the line
    QTest::keyClick(w.DBMemo1, Qt::Key_Return);
    digita(w.DBMemo1, QStringLiteral("as ciências"));
    QVERIFY(!w.BtGravarClick());
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("O Campo DISCIPLINA Precisa ser Preenchido")});
    QCOMPARE(QApplication::focusWidget(), w.DBMemo1);

    // area 12 is stored as the text 12; the list names the area
    w.DBLookupComboBox1->setKeyValue(12);
    QVERIFY(w.BtGravarClick());
    QCOMPARE(f.texto(QStringLiteral("select concat(disciplina, '|', competencia) from tcompeteesp")),
             QStringLiteral("12|Compreender\nas ciências"));
    QCOMPARE(colunaDaLista(w, 1), QStringList{QStringLiteral("Área de teste")});

    // an area with no text is accepted; a very long text is stored whole
    clica(w.BtNovo);
    w.DBLookupComboBox1->setKeyValue(3);
    QVERIFY(w.BtGravarClick());
    clica(w.BtNovo);
    w.DBLookupComboBox1->setKeyValue(3);
    const QString longo = QStringLiteral("Competência com acentuação; ").repeated(8000);
    w.DBMemo1->setPlainText(longo);
    QVERIFY(w.BtGravarClick());
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tcompeteesp where disciplina = '3' and ifnull(competencia, '') = ''")),
             1);
    QCOMPARE(f.texto(QStringLiteral("select competencia from tcompeteesp where char_length(competencia) > 1000")), longo);
    QCOMPARE(msgs.textos().size(), 1);
}

void TesteCadastrosPlanejamento::menus_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<bool>("cadastros");   // the registers of the lists open
    QTest::addColumn<bool>("docencia");    // the plan editors open
    QTest::newRow("administrador") << "A" << true << true;
    QTest::newRow("operador") << "O" << true << false;
    QTest::newRow("professor") << "P" << false << true;
    QTest::newRow("coordenação") << "D" << false << true;
    QTest::newRow("visualizador") << "V" << false << false;
}

void TesteCadastrosPlanejamento::menus()
{
    QFETCH(QString, tipo);
    QFETCH(bool, cadastros);
    QFETCH(bool, docencia);
    RegistroJanelas::limpa();
    GanchosPrincipal() = TGanchosPrincipal();
    LigaModulosPrincipais();
    RegistraJanelasCore();
    RegistraJanelasPlanejamento();
    {
        TF_Principal principal;
        Contexto().TipoUsuario = tipo;
        Contexto().ProfessorVinculado = tipo == QLatin1String("P") ? QStringLiteral("000001") : QString();
        principal.AplicaDireitosUsuario();

        // Each entry opens its window modally; the window is released when it closes.
        auto abre = [&](QAction *a) {
            QString aberta;
            QTimer::singleShot(0, this, [&aberta] {
                QWidget *w = QApplication::activeModalWidget();
                if (!w)
                    return;
                aberta = w->metaObject()->className();
                w->close();
            });
            a->trigger();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return aberta;
        };
        const struct
        {
            QStringList caminho;
            const char *janela;
            bool alcanca;
        } entradas[] = {
            {{"Cadastros", "Tabelas", "Metodologias"}, "TF_Metodologia", cadastros},
            {{"Cadastros", "Tabelas", "Recursos Didáticos"}, "TF_Recursos", cadastros},
            {{"Cadastros", "Tabelas", "Itens avaliação plano de aula"}, "TF_Avaliacao", cadastros},
            {{"Cadastros", "Tabelas", "Unidades Temáticas"}, "TF_Temas", cadastros},
            {{"Cadastros", "Tabelas", "Competências Específicas BNCC"}, "TF_CompeteEsp", cadastros},
            {{"Docência", "Elaboração de Planejamento Anual"}, "TF_PlanoAnual", docencia},
            {{"Docência", "Elaboração do Plano  Bimestral"}, "TF_PlanoBimestre", docencia},
            {{"Docência", "Elaboração de Plano de Aula"}, "TF_PlanoAula", docencia},
        };
        for (const auto &e : entradas) {
            QAction *a = principal.acao(e.caminho);
            QVERIFY2(a, qPrintable(e.caminho.join(u'>')));
            QAction *topo = principal.acao({e.caminho.first()});
            const bool alcancavel = a->isEnabled() && topo->isEnabled() && topo->isVisible();
            QCOMPARE(alcancavel, e.alcanca);
            if (alcancavel)
                QCOMPARE(abre(a), QLatin1String(e.janela));
        }
    }
    RegistroJanelas::limpa();
    GanchosPrincipal() = TGanchosPrincipal();
}

QTEST_MAIN(TesteCadastrosPlanejamento)
#include "tst_cadastrosplanejamento.moc"
