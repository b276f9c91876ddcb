// The register window pattern, on the levels and series registers (and the subjects register
// where a variant point differs), against the test server.
#include "ApoioCadastro.h"
#include "Conexao.h"
#include "Disciplina.h"
#include "Grau.h"
#include "Mensagens.h"
#include "Principal.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QStringListModel>
#include <QToolButton>
#include <QVBoxLayout>

// A test register on a table whose codes come from a counter.
TF_Cadastro::Configuracao configTeste(const QString &titulo, Tabela *tabela, Contador contador)
{
    // Window title and header share one text here. Fields not set keep the defaults of the
    // configuration, and a register that needs more changes its copy afterwards, as
    // RegistroVariante does.
    TF_Cadastro::Configuracao c;
    c.titulo = c.cabecalho = titulo;
    c.dataset = tabela;
    c.chave = TF_Cadastro::ChaveNova::Contador;
    c.contador = contador;
    return c;
}

// A register that uses the variant points of Excluir and of the list, recording their calls.
class RegistroVariante : public TF_Cadastro
{
public:
    // config() is static because it runs to build the argument of the base class, before this
    // object exists.
    RegistroVariante() : TF_Cadastro(config())
    {
        adicionaCampo(QStringLiteral("Descrição do ensino"), QStringLiteral("Grau"), new QLineEdit);
        // A count above zero for the current code refuses the deletion with this text. The check
        // comes after the question and before podeExcluir(), which the expected call lists in
        // exclusaoDoRegistro_data rely on.
        verificaExclusao(QStringLiteral("select count(*) from tturma where Grau = :codigo"), QStringLiteral("Em uso"));
    }
    // Replaces the base behaviour without calling it, so a double click records itself and does
    // not bring up the record tab.
    void Grade1DblClick() override { chamadas << QStringLiteral("duplo"); }

    // Holds the calls in the order they arrive, so the tests can check both which variant points
    // ran and in what sequence.
    QStringList chamadas;
    // Set by the test before the deletion: permite is the answer of podeExcluir(), and falha makes
    // excluiRegistro() fail without touching the table.
    bool permite = true, falha = false;

protected:
    // Builds the question from the current record, so for FUNDAMENTAL it reads "Apagar
    // FUNDAMENTAL?" in place of the standard text.
    QString perguntaExclusao() override
    {
        chamadas << QStringLiteral("pergunta");
        return QStringLiteral("Apagar ") + dataset()->FieldByName(QStringLiteral("Grau")).AsString() + u'?';
    }
    // A refusal shows its own message here. The tests expect exactly one message after the
    // question, so the base class must add none.
    bool podeExcluir() override
    {
        chamadas << QStringLiteral("pode");
        if (!permite)
            Mensagens::avisa(QStringLiteral("Recusada"), this);
        return permite;
    }
    // On failure the reason goes into *erro and the caller shows it, which is how "Falhou" reaches
    // the recorder. The pointer is written without a check, so callers must pass a valid one.
    bool excluiRegistro(QString *erro) override
    {
        chamadas << QStringLiteral("exclui");
        if (!falha)
            return TF_Cadastro::excluiRegistro(erro);
        *erro = QStringLiteral("Falhou");
        return false;
    }

private:
    static Configuracao config()
    {
        Configuracao c = configTeste(QStringLiteral("Variante"), Dm_Base->TGrau, Contador::UltimoGrau);
        // With this set, a deletion without a stored record ends before the question;
        // exclusaoSemRegistroNaoPergunta covers both an empty table and a record being inserted.
        c.comportamento.exclusaoExigeRegistro = true;
        return c;
    }
};

// A register with inner tabs laid out only through the pattern's calls.
class RegistroComAbas : public TF_Cadastro
{
public:
    RegistroComAbas() : TF_Cadastro(config())
    {
        // The returned Aba gives access to the tab's layout and group; um is needed further down
        // to place a label below its group.
        const Aba um = adicionaAba(QStringLiteral("Um"), QStringLiteral("Um"));
        const Aba dois = adicionaAba(QStringLiteral("Dois"), QStringLiteral("Dois"), QStringLiteral("Grupo2"));
        // A third tab with no fields; the test stands on it before pressing Novo, to see the
        // window return to the first tab.
        adicionaAba(QStringLiteral("Tres"), QStringLiteral("Tres"));
        // Has to be set before the fields below, which receive it as the group to live in; fields
        // added without a group go to Grupo1 on the first tab.
        Grupo2 = dois.grupo;
        Nome = adicionaCampo(QStringLiteral("Nome"), QStringLiteral("Disciplina"), CampoTexto(40, Caixa::Maiuscula));
        Sigla = adicionaCampo(QStringLiteral("Sigla"), QStringLiteral("Abreviatura"), CampoTexto(10), Grupo2);
        // The label is empty because the check box brings its own text.
        Reprova = adicionaCampo(QString(), QStringLiteral("Reprova"), new TCaixaSN(QStringLiteral("Reprova")), Grupo2);
        Letra = new TCampoLista({QStringLiteral("A"), QStringLiteral("B")});
        BtLetra = new QToolButton;
        // A row of several controls takes no field name, so the list is tied to its column by the
        // separate vinculaCampo() call below.
        LinhaLetra = adicionaLinha(QStringLiteral("Sequência"), {Letra, BtLetra}, Grupo2);
        vinculaCampo(QStringLiteral("Sequencia"), Letra);
        Painel = new QLabel(QStringLiteral("painel"));
        // A panel is not an edit group: it stays enabled while the groups follow the edit state.
        adicionaPainel(Painel);
        um.layout->addWidget(new QLabel(QStringLiteral("abaixo do grupo")));
        // The required field sits on the second tab, so an empty value makes the window change
        // tabs before it can put the focus there.
        exigeCampo(QStringLiteral("Abreviatura"), QStringLiteral("Sigla vazia"));
        BtAntes = adicionaBotao(QStringLiteral("Antes"), QStringLiteral("BtAntes"));
        // The final true places the button after Fechar; without it, as for BtAntes, the button
        // goes before.
        BtDepois = adicionaBotao(QStringLiteral("Depois"), QStringLiteral("BtDepois"), {}, true);
        // The last argument is the option chosen at the start, here index 1, "Nome". The search
        // returns to it whenever the list is entered anew.
        Procura = adicionaPesquisa(QStringLiteral("Procura"), QStringLiteral("EditProcura"), Caixa::Maiuscula,
                                   {QStringLiteral("Código"), QStringLiteral("Nome")}, 1);
        // Records each notice as text/option, so "A/1" means the text A searched by name.
        connect(this, &TF_Cadastro::pesquisaMudou, this, [this] { pesquisas << Procura->text() + u'/' + QString::number(opcaoPesquisa()); });
        atalho(Qt::Key_F3, [this] { ++f3; });
    }

    // These initialisers run after the base constructor but before the constructor body, so they
    // do not undo the assignments made there. The widgets are kept so the test can reach them
    // directly.
    QGroupBox *Grupo2 = nullptr;
    QLineEdit *Nome = nullptr, *Sigla = nullptr, *Procura = nullptr;
    TCaixaSN *Reprova = nullptr;
    TCampoLista *Letra = nullptr;
    QToolButton *BtLetra = nullptr;
    QWidget *LinhaLetra = nullptr, *Painel = nullptr;
    QPushButton *BtAntes = nullptr, *BtDepois = nullptr;
    QStringList pesquisas;
    int f3 = 0;

private:
    static Configuracao config() { return configTeste(QStringLiteral("Com abas"), Dm_Base->TDisciplina, Contador::UltimoDisciplina); }
};

// The fixture opens once for the class, is prepared before each test or data row and is closed
// down after it. The windows are locals of the tests, so they are gone before cleanup() runs.
class TesteCadastro : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { f.abre(); }
    void cleanupTestCase() { f.fecha(); }
    void init() { f.prepara(); }
    void cleanup() { f.encerra(); }

    void tabelaDeHabilitacao_data();
    void tabelaDeHabilitacao();
    void codigosDoContador();
    void novoCanceladoNaoDeixaNada();
    void campoObrigatorio_data();
    void campoObrigatorio();
    void exclusao_data();
    void exclusao();
    void exclusaoRecusadaEmUso_data();
    void exclusaoRecusadaEmUso();
    void exclusaoDoRegistro_data();
    void exclusaoDoRegistro();
    void exclusaoSemRegistroNaoPergunta();
    void listaPropria();
    void teclaF2DescartaInclusao();
    void enterEditaEPassaAoProximo();
    void enterNumBotaoOPressiona();
    void duploCliqueMostraORegistro();
    void navegadorDescartaAlteracao();
    void editarSemRegistro();
    void gravacaoRecusadaMantemValores_data();
    void gravacaoRecusadaMantemValores();
    void usuarioVisualizador();
    void leituraQueFalhaNaoEListaVazia_data();
    void leituraQueFalhaNaoEListaVazia();
    void proximoCodigoSerie_data();
    void proximoCodigoSerie();
    void serieAlteradaAvisaENaoMudaTurmas();
    void registroComAbasPelasChamadas();

private:
    BaseCadastro f;
};

void TesteCadastro::tabelaDeHabilitacao_data()
{
    QTest::addColumn<QString>("janela");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("acao");
    // One digit per control, 1 for enabled. "101110011" is browsing: code, navigator, Editar,
    // Novo, Excluir and Fechar enabled; the group, Gravar and Cancelar not. "010101101" is
    // inserting: the group, Editar, Gravar, Cancelar and Fechar enabled, the rest not.
    QTest::addColumn<QString>("esperado");   // code, group, navigator, Editar, Novo, Gravar, Cancelar, Excluir, Fechar
    QTest::addColumn<int>("estado");

    const int nav = int(TF_Cadastro::Estado::Navegando), ins = int(TF_Cadastro::Estado::Inserindo),
              edi = int(TF_Cadastro::Estado::Editando);
    QTest::newRow("níveis, ao abrir") << "grau" << "A" << "" << "101110011" << nav;
    QTest::newRow("níveis, Novo") << "grau" << "A" << "Novo" << "010101101" << ins;
    QTest::newRow("níveis, Editar") << "grau" << "A" << "Editar" << "010101111" << edi;
    // Enter in the code field starts editing, with the same result as the Editar button in the row
    // above.
    QTest::newRow("níveis, Enter no código") << "grau" << "A" << "Enter" << "010101111" << edi;
    QTest::newRow("níveis, Novo e Cancelar") << "grau" << "A" << "Novo Cancelar" << "101110011" << nav;
    QTest::newRow("níveis, Editar e Gravar") << "grau" << "A" << "Editar Gravar" << "101110011" << nav;
    // F2 goes to the list and drops the new record, so the controls end as they were at opening.
    QTest::newRow("níveis, Novo e F2") << "grau" << "A" << "Novo F2" << "101110011" << nav;
    // Alt and the underlined letter of each button
    QTest::newRow("níveis, Alt+N") << "grau" << "A" << "Alt+N" << "010101101" << ins;
    QTest::newRow("níveis, Alt+N e Alt+C") << "grau" << "A" << "Alt+N Alt+C" << "101110011" << nav;
    QTest::newRow("níveis, Alt+E e Alt+G") << "grau" << "A" << "Alt+E Alt+G" << "101110011" << nav;
    QTest::newRow("níveis, Alt+E") << "grau" << "A" << "Alt+E" << "010101111" << edi;
    // For the viewing user the letter belongs to a disabled button, so the key must leave
    // everything as it was.
    QTest::newRow("visualizador, Alt+N") << "grau" << "V" << "Alt+N" << "101000001" << nav;
    QTest::newRow("disciplinas, ao abrir") << "disciplina" << "A" << "" << "101110011" << nav;
    // The last digit is 0 here: the subjects register locks Fechar while a change is open, and the
    // levels register does not.
    QTest::newRow("disciplinas, Novo (Fechar travado)") << "disciplina" << "A" << "Novo" << "010101100" << ins;
    QTest::newRow("disciplinas, Editar (Fechar travado)") << "disciplina" << "A" << "Editar" << "010101110" << edi;
    QTest::newRow("visualizador, ao abrir") << "grau" << "V" << "" << "101000001" << nav;
    // The rows of the viewing user expect the string they have at opening, whatever the action
    // tried.
    QTest::newRow("visualizador, Novo") << "grau" << "V" << "Novo" << "101000001" << nav;
    QTest::newRow("visualizador, Editar") << "grau" << "V" << "Editar" << "101000001" << nav;
    QTest::newRow("visualizador, Enter no código") << "disciplina" << "V" << "Enter" << "101000001" << nav;
}

void TesteCadastro::tabelaDeHabilitacao()
{
    QFETCH(QString, janela);
    QFETCH(QString, tipo);
    QFETCH(QString, acao);
    QFETCH(QString, esperado);
    QFETCH(int, estado);
    // The user type goes into the context before the window is built and shown, since the controls
    // enabled at opening depend on it.
    Contexto().TipoUsuario = tipo;
    // Both tables get a record, because Editar on an empty register shows a message and the test
    // expects none.
    QVERIFY(f.banco->exec(QStringLiteral("insert into tgrau (Codigo, Grau) values ('000001', 'FUNDAMENTAL')")));
    QVERIFY(f.banco->exec(QStringLiteral("insert into tdisciplina (Codigo, Disciplina) values ('000001', 'ARTES')")));
    std::unique_ptr<TF_Cadastro> w;
    if (janela == QLatin1String("grau"))
        w = std::make_unique<TF_Grau>();
    else
        w = std::make_unique<TF_Disciplina>();
    QVERIFY(mostra(*w));
    Mensagens::Gravador msgs;
    // The steps are separated by blanks and run in order, so "Novo Cancelar" is two presses; an
    // empty action leaves the window as it opened.
    for (const QString &a : acao.split(u' ', Qt::SkipEmptyParts)) {
        if (a == QLatin1String("Novo"))
            clica(w->BtNovo);
        else if (a == QLatin1String("Editar"))
            w->BtEditarClick();   // also when the button is disabled: the handler itself refuses
        else if (a == QLatin1String("Cancelar"))
            clica(w->BtCancelar);
        else if (a == QLatin1String("Gravar"))
            clica(w->BtGravar);
        else if (a == QLatin1String("Enter"))
            QTest::keyClick(w->DBZeros1, Qt::Key_Return);
        else if (a == QLatin1String("F2"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        else if (a.startsWith(QLatin1String("Alt+"))) {
            // the button of the letter is pressed as by a click, a moment after the key
            const QHash<QChar, QPushButton *> botoes{
                {u'N', w->BtNovo}, {u'E', w->BtEditar}, {u'C', w->BtCancelar}, {u'G', w->BtGravar}};
            // A letter outside the map gives a null pointer, caught by the next line before the
            // button is used.
            QPushButton *b = botoes.value(a.back());
            QVERIFY(b);
            // Connected before the key is sent, so a click that comes at once is counted too.
            QSignalSpy clique(b, &QAbstractButton::clicked);
            // The key is worked out from the letter: N is 13 places after A, so Key_A + 13 is
            // Key_N. The window itself receives the key when no widget has the focus.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.get(),
                            Qt::Key(Qt::Key_A + (a.back().unicode() - u'A')), Qt::AltModifier);
            // The click may have arrived already or may come from the event loop, so the count is
            // looked at before waiting. There is nothing to wait for once the button is disabled.
            if (b->isEnabled())
                QVERIFY(clique.count() == 1 || clique.wait());
        }
    }
    // A mouse click does not get through a disabled button, so the handler is called directly to
    // see that it refuses by itself.
    if (tipo == QLatin1String("V"))
        w->BtNovoClick();
    QCOMPARE(habilitados(*w), esperado);
    QCOMPARE(int(w->estado()), estado);
    // The window and its dataset each keep a state; both are mapped to the same numbers, so a
    // window that changed without its dataset fails here.
    const Dataset::Estado ds = w->dataset()->State();
    QCOMPARE(ds == Dataset::Inserindo ? int(TF_Cadastro::Estado::Inserindo)
             : ds == Dataset::Editando ? int(TF_Cadastro::Estado::Editando)
                                       : int(TF_Cadastro::Estado::Navegando),
             estado);
    QVERIFY2(msgs.textos().isEmpty(), qPrintable(msgs.textos().join(u'|')));
    // The window was declared before the recorder and would otherwise be destroyed after it; this
    // ends it while messages are still recorded.
    w.reset();
}

void TesteCadastro::codigosDoContador()
{
    // From 40, the two records saved below must take 41 and 42.
    QVERIFY(f.banco->exec(QStringLiteral("update tconf set UltimoGrau = 40")));
    TF_Grau w;
    QVERIFY(mostra(w));
    // The global pointer must refer to the open window.
    QCOMPARE(F_Grau, &w);
    QCOMPARE(w.windowTitle(), QStringLiteral("Cadastro de Ensino"));
    QCOMPARE(w.LbCabecalho->text(), QStringLiteral("Cadastro de Tipo de Ensino"));
    for (const char *nome : {"FUNDAMENTAL", "MEDIO"}) {
        clica(w.BtNovo);
        // The code shows as zeros until the record is saved, so a cancelled record uses up no
        // number.
        QCOMPARE(w.DBZeros1->text(), QStringLiteral("000000"));
        QCOMPARE(QApplication::focusWidget(), w.Edit1);
        QTest::keyClicks(w.Edit1, QLatin1String(nome));
        // Called directly to get its result: true says that the record was stored.
        QVERIFY(w.BtGravarClick());
        QCOMPARE(QApplication::focusWidget(), w.DBZeros1);
    }
    QCOMPARE(f.texto(QStringLiteral("select group_concat(Codigo, '=', Grau order by Codigo) from tgrau")),
             QStringLiteral("000041=FUNDAMENTAL,000042=MEDIO"));
    // The counter keeps the last code given out, not the next one to use.
    QCOMPARE(f.numero(QStringLiteral("select UltimoGrau from tconf")), 42);
    QCOMPARE(w.DBZeros1->text(), QStringLiteral("000042"));
    // Position and total: the record just saved is the current one, second of two.
    QCOMPARE(w.LbRegistro->text(), QStringLiteral("2/2"));
    QCOMPARE(colunaDaLista(w, 1), (QStringList{QStringLiteral("FUNDAMENTAL"), QStringLiteral("MEDIO")}));
    QCOMPARE(w.Grade1->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Ensino"));
}

void TesteCadastro::novoCanceladoNaoDeixaNada()
{
    QVERIFY(f.banco->exec(QStringLiteral("update tconf set UltimoGrau = 40")));
    TF_Grau w;
    QVERIFY(mostra(w));
    clica(w.BtNovo);
    QTest::keyClicks(w.Edit1, QStringLiteral("INFANTIL"));
    clica(w.BtCancelar);
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tgrau")), 0);
    // The counter has not moved, so the next record saved would still get 41.
    QCOMPARE(f.numero(QStringLiteral("select UltimoGrau from tconf")), 40);
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Navegando);
    // The table is empty, so after the cancel there is no record whose value the field could show.
    QVERIFY(w.Edit1->text().isEmpty());
}

void TesteCadastro::campoObrigatorio_data()
{
    QTest::addColumn<QString>("janela");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("tabela");
    QTest::newRow("níveis") << "grau" << "O Campo Descrição Precisa ser Preenchido" << "tgrau";
    QTest::newRow("séries") << "serie" << "O Campo série Precisa ser Preenchido" << "tserie";
    QTest::newRow("disciplinas") << "disciplina" << "O Campo Descrição da Disciplina Precisa ser Preenchido"
                                 << "tdisciplina";
}

void TesteCadastro::campoObrigatorio()
{
    QFETCH(QString, janela);
    QFETCH(QString, mensagem);
    QFETCH(QString, tabela);
    // The counters start at 7 and 9, so one sum of 16 further down shows that neither was used.
    QVERIFY(f.banco->exec(QStringLiteral("update tconf set UltimoGrau = 7, UltimoDisciplina = 9")));
    std::unique_ptr<TF_Cadastro> w;
    if (janela == QLatin1String("grau"))
        w = std::make_unique<TF_Grau>();
    else if (janela == QLatin1String("serie"))
        w = std::make_unique<TF_Series>();
    else
        w = std::make_unique<TF_Disciplina>();
    QVERIFY(mostra(*w));
    clica(w->BtNovo);
    // The field is found by its object name because the pointer is of the base class, which serves
    // three different windows here.
    QLineEdit *nome = w->findChild<QLineEdit *>(QStringLiteral("Edit1"));
    QTest::keyClicks(nome, QStringLiteral("   "));   // blanks only count as empty
    Mensagens::Gravador msgs;
    clica(w->BtGravar);
    // One message and no database error: the check takes place before anything is sent to the
    // server.
    QCOMPARE(msgs.textos(), QStringList{mensagem});
    QCOMPARE(w->estado(), TF_Cadastro::Estado::Inserindo);
    QCOMPARE(w->dataset()->State(), Dataset::Inserindo);
    // The focus goes to the empty field, so the user can type on without looking for it.
    QCOMPARE(QApplication::focusWidget(), nome);
    QCOMPARE(f.numero(QStringLiteral("select count(*) from ") + tabela), 0);
    // 7 + 9: a save that was refused must not use up a code.
    QCOMPARE(f.numero(QStringLiteral("select UltimoGrau + UltimoDisciplina from tconf")), 16);
    w.reset();
}

void TesteCadastro::exclusao_data()
{
    QTest::addColumn<bool>("resposta");
    QTest::newRow("Não") << false;
    QTest::newRow("Sim") << true;
}

void TesteCadastro::exclusao()
{
    QFETCH(bool, resposta);
    QVERIFY(f.banco->exec(QStringLiteral("insert into tgrau (Codigo, Grau) values ('000001', 'INFANTIL'), "
                                         "('000002', 'FUNDAMENTAL')")));
    TF_Grau w;
    QVERIFY(mostra(w));
    // Moves to the second record, so a deletion that took the first one instead would be noticed.
    w.dataset()->Last();
    QCOMPARE(w.DBZeros1->text(), QStringLiteral("000002"));
    Mensagens::Gravador msgs;
    msgs.responde({resposta});
    clica(w.BtExcluir);
    // "Não" changes nothing and shows nothing beyond the question.
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Confirma a eliminação do Registro?")});
    // With "Sim" just 000001 is left; with "Não" both records stay.
    QCOMPARE(f.texto(QStringLiteral("select group_concat(Codigo order by Codigo) from tgrau")),
             resposta ? QStringLiteral("000001") : QStringLiteral("000001,000002"));
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Navegando);
    // After the deletion the counter has to show the record that remains, 1/1, and not a position
    // that no longer exists.
    QCOMPARE(w.LbRegistro->text(), resposta ? QStringLiteral("1/1") : QStringLiteral("2/2"));
}

void TesteCadastro::exclusaoRecusadaEmUso_data()
{
    // turma is the statement that creates the class using the record; each row fills just the
    // column that its register checks, Grau or Serie.
    QTest::addColumn<QString>("janela");
    QTest::addColumn<QString>("turma");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("tabela");
    QTest::newRow("nível de uma turma")
        << "grau" << "insert into tturma (Codigo, Descricao, Grau) values ('000009', '1 ANO A', '000003')"
        << "Impossivel Excluir esse ensino, existe turma cadastrada \npara esse ensino" << "tgrau";
    QTest::newRow("série de uma turma")
        << "serie" << "insert into tturma (Codigo, Descricao, Serie) values ('000009', '1 ANO A', '000003')"
        << "Impossivel Excluir essa série, existe turma cadastrada \npara ela" << "tserie";
}

void TesteCadastro::exclusaoRecusadaEmUso()
{
    QFETCH(QString, janela);
    QFETCH(QString, turma);
    QFETCH(QString, mensagem);
    QFETCH(QString, tabela);
    // Both tables hold a code and one descriptive column, and that column's name is the one thing
    // the insert needs besides the table.
    const QString coluna = janela == QLatin1String("grau") ? QStringLiteral("Grau") : QStringLiteral("Serie");
    QVERIFY(f.banco->exec(QStringLiteral("insert into %1 (Codigo, %2) values ('000003', 'X')").arg(tabela, coluna)));
    QVERIFY(f.banco->exec(turma));
    std::unique_ptr<TF_Cadastro> w;
    if (janela == QLatin1String("grau"))
        w = std::make_unique<TF_Grau>();
    else
        w = std::make_unique<TF_Series>();
    QVERIFY(mostra(*w));
    // No answer is queued in this test: it counts on the recorder accepting the question, as the
    // deletion at the end shows.
    Mensagens::Gravador msgs;
    clica(w->BtExcluir);
    // The order is part of the check: the question comes first, and the use by a class is looked
    // up after the answer.
    QCOMPARE(msgs.textos(), (QStringList{QStringLiteral("Confirma a eliminação do Registro?"), mensagem}));
    QCOMPARE(f.numero(QStringLiteral("select count(*) from ") + tabela), 1);
    // Once no class uses it, it goes.
    QVERIFY(f.banco->exec(QStringLiteral("delete from tturma")));
    // Empties the record of messages, so the next comparison sees just what the second attempt
    // shows.
    msgs.limpa();
    clica(w->BtExcluir);
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Confirma a eliminação do Registro?")});
    QCOMPARE(f.numero(QStringLiteral("select count(*) from ") + tabela), 0);
    w.reset();
}

void TesteCadastro::exclusaoDoRegistro_data()
{
    QTest::addColumn<bool>("resposta");
    QTest::addColumn<bool>("emUso");
    QTest::addColumn<bool>("permite");
    QTest::addColumn<bool>("falha");
    QTest::addColumn<QStringList>("mensagens");   // after the question
    QTest::addColumn<QStringList>("chamadas");
    QTest::addColumn<QString>("restam");
    // An empty list with its type spelled out, for the rows that show nothing after the question.
    const QStringList nada;
    // The rows follow the steps of a deletion: question, check of use, podeExcluir(),
    // excluiRegistro(). Each refusal stops the chain, so the expected calls grow from one to
    // three.
    QTest::newRow("Não") << false << false << true << false << nada << QStringList{"pergunta"} << "000001,000002";
    QTest::newRow("verificação recusa antes do registro")
        << true << true << true << false << QStringList{"Em uso"} << QStringList{"pergunta"} << "000001,000002";
    QTest::newRow("registro recusa") << true << false << false << false << QStringList{"Recusada"}
                                     << QStringList{"pergunta", "pode"} << "000001,000002";
    QTest::newRow("exclusão do registro falha") << true << false << true << true << QStringList{"Falhou"}
                                                << QStringList{"pergunta", "pode", "exclui"} << "000001,000002";
    QTest::newRow("excluído") << true << false << true << false << nada << QStringList{"pergunta", "pode", "exclui"}
                              << "000001";
}

void TesteCadastro::exclusaoDoRegistro()
{
    QFETCH(bool, resposta);
    QFETCH(bool, emUso);
    QFETCH(bool, permite);
    QFETCH(bool, falha);
    QFETCH(QStringList, mensagens);
    QFETCH(QStringList, chamadas);
    QFETCH(QString, restam);
    QVERIFY(f.banco->exec(QStringLiteral("insert into tgrau (Codigo, Grau) values ('000001', 'INFANTIL'), "
                                         "('000002', 'FUNDAMENTAL')")));
    // The class refers to 000002, the record that Last() makes current below; with another code
    // the check would find nothing.
    if (emUso)
        QVERIFY(f.banco->exec(QStringLiteral("insert into tturma (Codigo, Descricao, Grau) values ('000009', 'A', '000002')")));
    RegistroVariante w;
    // Set after construction and before the click, since the variant points read them during the
    // deletion.
    w.permite = permite;
    w.falha = falha;
    QVERIFY(mostra(w));
    w.dataset()->Last();
    Mensagens::Gravador msgs;
    msgs.responde({resposta});
    clica(w.BtExcluir);
    // The register's own question stands in place of the standard one, followed by the messages of
    // the row.
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Apagar FUNDAMENTAL?")} + mensagens);
    QCOMPARE(w.chamadas, chamadas);
    QCOMPARE(f.texto(QStringLiteral("select group_concat(Codigo order by Codigo) from tgrau")), restam);
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Navegando);
    // One code is 6 characters long and "000001,000002" is 13, so a length above 6 means that both
    // records are left.
    QCOMPARE(w.LbRegistro->text(), restam.size() > 6 ? QStringLiteral("2/2") : QStringLiteral("1/1"));
}

void TesteCadastro::exclusaoSemRegistroNaoPergunta()
{
    RegistroVariante w;
    QVERIFY(mostra(w));
    Mensagens::Gravador msgs;
    // The handler is called directly, as in the second attempt, so the refusal does not depend on
    // the button being disabled.
    w.BtExcluirClick();   // no record
    clica(w.BtNovo);
    w.BtExcluirClick();   // the record being inserted
    QVERIFY(msgs.textos().isEmpty());
    QVERIFY(w.chamadas.isEmpty());
    // The refused deletion must not disturb the insertion in progress.
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Inserindo);
}

void TesteCadastro::listaPropria()
{
    QVERIFY(f.banco->exec(QStringLiteral("insert into tgrau (Codigo, Grau) values ('000001', 'INFANTIL'), "
                                         "('000002', 'FUNDAMENTAL')")));
    RegistroVariante w;
    // A model unrelated to the dataset: two rows of plain text, so a movement shared by both would
    // be easy to see. It is destroyed before the window, and a Qt view lets go of a model that is
    // destroyed.
    QStringListModel modelo({QStringLiteral("B"), QStringLiteral("A")});
    // Given before the window is shown, so that opening it does not put the dataset's list in the
    // grid.
    w.listaPropria(&modelo);
    QVERIFY(mostra(w));
    w.dataset()->First();
    // Compared by address: the grid has to show this very model, not a copy of its rows.
    QCOMPARE(w.Grade1->model(), &modelo);
    QTest::keyClick(w.DBZeros1, Qt::Key_F2);
    QVERIFY(naLista(w));
    // a row of the register's own list moves neither the register nor the tab; a double click
    // goes to the register's handler alone
    const QPoint p = w.Grade1->visualRect(modelo.index(1, 0)).center();
    QTest::mouseClick(w.Grade1->viewport(), Qt::LeftButton, {}, p);
    // The click does select the row in the grid; the lines after it check that the register stayed
    // at its first record.
    QCOMPARE(w.Grade1->currentIndex().row(), 1);
    QCOMPARE(w.DBZeros1->text(), QStringLiteral("000001"));
    QTest::mouseDClick(w.Grade1->viewport(), Qt::LeftButton, {}, p);
    // A single entry: the double click reached the register's handler once, and the plain click
    // before it did not.
    QCOMPARE(w.chamadas, QStringList{QStringLiteral("duplo")});
    QVERIFY(naLista(w));
    QCOMPARE(w.DBZeros1->text(), QStringLiteral("000001"));
    // the register moving does not touch the list either
    QTest::mouseClick(w.Grade1->viewport(), Qt::LeftButton, {}, w.Grade1->visualRect(modelo.index(0, 0)).center());
    QCOMPARE(w.Grade1->currentIndex().row(), 0);
    w.dataset()->Last();
    QCOMPARE(w.DBZeros1->text(), QStringLiteral("000002"));
    // The dataset went to its last record and the selection in the list stayed on row 0, so the
    // two are independent in both directions.
    QCOMPARE(w.Grade1->currentIndex().row(), 0);
}

void TesteCadastro::teclaF2DescartaInclusao()
{
    QVERIFY(f.banco->exec(QStringLiteral("insert into tgrau (Codigo, Grau) values ('000001', 'INFANTIL')")));
    TF_Grau w;
    QVERIFY(mostra(w));
    clica(w.BtNovo);
    QTest::keyClicks(w.Edit1, QStringLiteral("SUPERIOR"));
    QTest::keyClick(w.Edit1, Qt::Key_F2);
    QVERIFY(naLista(w));
    // F2 drops the typed record without asking; window and dataset both return to browsing.
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Navegando);
    QCOMPARE(w.dataset()->State(), Dataset::Navegando);
    QVERIFY(w.DBZeros1->isEnabled());
    QVERIFY(!w.Grupo1->isEnabled());
    // The list shows stored records, so the text typed into the dropped one must not appear.
    QCOMPARE(colunaDaLista(w, 1), QStringList{QStringLiteral("INFANTIL")});
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tgrau")), 1);
    // F2 from the list itself stays on the list; a new record and the list tab's entry reset it too
    clica(w.BtNovo);
    QVERIFY(!naLista(w));
    // Enters the list through the tab instead of the key; both ways have to drop the record being
    // inserted.
    w.PageControl1->setCurrentWidget(w.Consulta);
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Navegando);
    QCOMPARE(w.dataset()->State(), Dataset::Navegando);
}

void TesteCadastro::enterEditaEPassaAoProximo()
{
    QVERIFY(f.banco->exec(QStringLiteral("insert into tdisciplina (Codigo, Disciplina, Abreviatura) values "
                                         "('000001', 'ARTES', 'ART')")));
    TF_Disciplina w;
    QVERIFY(mostra(w));
    // The code field has the focus when the window opens, which makes Enter there the shortest way
    // to start editing.
    QCOMPARE(QApplication::focusWidget(), w.DBZeros1);
    QTest::keyClick(w.DBZeros1, Qt::Key_Return);
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Editando);
    QCOMPARE(QApplication::focusWidget(), w.Edit1);
    QTest::keyClick(w.Edit1, Qt::Key_Return);
    // Enter moves on from one field to the next as Tab would.
    QCOMPARE(QApplication::focusWidget(), w.Edit2);
    // Enter moves the focus and does nothing else: no save, no button pressed
    QTest::keyClick(w.Edit2, Qt::Key_Enter);
    // The next widget is not named, just that the focus left the last field; the two states below
    // show that nothing was saved.
    QVERIFY(QApplication::focusWidget() != w.Edit2);
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Editando);
    QCOMPARE(w.dataset()->State(), Dataset::Editando);
    // Escape neither closes the window nor drops the change
    QTest::keyClick(w.Edit1, Qt::Key_Escape);
    // The key goes to the field first and then to the window itself, as a dialog would close on
    // it.
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(w.isVisible());
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Editando);
}

// Enter on a focused button presses it, from the bar and from the register's own buttons; the
// navigator's glyph buttons have names.
void TesteCadastro::enterNumBotaoOPressiona()
{
    // The codes start at 000101 so that the new subject, which takes 000001 from the counter,
    // neither repeats one nor sorts after them.
    QVERIFY(f.banco->exec(QStringLiteral("insert into tdisciplina (Codigo, Disciplina, Abreviatura) values "
                                         "('000101', 'ARTES', 'ART'), ('000102', 'BIOLOGIA', 'BIO')")));
    TF_Disciplina w;
    QVERIFY(mostra(w));
    Mensagens::Gravador msgs;
    // The focus is set by hand, because these keys must reach the button and not the field that
    // would normally have it.
    w.BtNovo->setFocus();
    QTest::keyClick(w.BtNovo, Qt::Key_Return);
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Inserindo);
    QTest::keyClicks(w.Edit1, QStringLiteral("QUIMICA"));
    w.BtGravar->setFocus();
    QTest::keyClick(w.BtGravar, Qt::Key_Enter);
    // The recorded messages serve as the explanation here: a refused save would have shown its
    // reason there.
    QVERIFY2(w.estado() == TF_Cadastro::Estado::Navegando, qPrintable(msgs.textos().join(u'|')));
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tdisciplina where Disciplina = 'QUIMICA'")), 1);
    w.BtPrimeiro->setFocus();
    QTest::keyClick(w.BtPrimeiro, Qt::Key_Return);
    // The new subject has the lowest code, so the button for the first record must lead to it.
    QCOMPARE(w.DBZeros1->text(), QStringLiteral("000001"));
    // These buttons show a glyph and no text, so without an accessible name a screen reader could
    // not tell them apart.
    for (QToolButton *b : {w.BtPrimeiro, w.BtAnterior, w.BtProximo, w.BtUltimo})
        QVERIFY(!b->accessibleName().isEmpty());
    w.BtFechar->setFocus();
    QTest::keyClick(w.BtFechar, Qt::Key_Return);
    QVERIFY(!w.isVisible());
    QVERIFY2(msgs.textos().isEmpty(), qPrintable(msgs.textos().join(u'|')));
}

void TesteCadastro::duploCliqueMostraORegistro()
{
    QVERIFY(f.banco->exec(QStringLiteral("insert into tgrau (Codigo, Grau) values ('000001', 'INFANTIL'), "
                                         "('000002', 'FUNDAMENTAL'), ('000003', 'MEDIO')")));
    TF_Grau w;
    QVERIFY(mostra(w));
    QTest::keyClick(w.DBZeros1, Qt::Key_F2);
    QVERIFY(naLista(w));
    // The second of three rows, so that staying on the first record or jumping to the last one is
    // noticed.
    const QModelIndex i = w.Grade1->model()->index(1, 0);
    const QPoint p = w.Grade1->visualRect(i).center();
    // The row is selected by a plain click before the double click, the order in which a user's
    // mouse would deliver them.
    QTest::mouseClick(w.Grade1->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(w.Grade1->viewport(), Qt::LeftButton, {}, p);
    QVERIFY(!naLista(w));
    QCOMPARE(w.DBZeros1->text(), QStringLiteral("000002"));
    QCOMPARE(w.Edit1->text(), QStringLiteral("FUNDAMENTAL"));
    // A double click shows the record and does not start editing it.
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Navegando);
}

void TesteCadastro::navegadorDescartaAlteracao()
{
    QVERIFY(f.banco->exec(QStringLiteral("insert into tgrau (Codigo, Grau) values ('000001', 'INFANTIL'), "
                                         "('000002', 'FUNDAMENTAL')")));
    TF_Grau w;
    QVERIFY(mostra(w));
    QCOMPARE(w.BtProximo->toolTip(), QStringLiteral("Próximo Registro"));
    clica(w.BtEditar);
    QTest::keyClicks(w.Edit1, QStringLiteral(" MUDADO"));
    w.Navegador1->setEnabled(true);   // as a click that arrives while editing
    // The move drops the open change and still goes on to the next record, with the focus back in
    // the code field.
    QTest::mouseClick(w.BtProximo, Qt::LeftButton);
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Navegando);
    QCOMPARE(w.DBZeros1->text(), QStringLiteral("000002"));
    QCOMPARE(QApplication::focusWidget(), w.DBZeros1);
    // Read from the server, because the window already shows another record.
    QCOMPARE(f.texto(QStringLiteral("select Grau from tgrau where Codigo = '000001'")), QStringLiteral("INFANTIL"));
}

void TesteCadastro::editarSemRegistro()
{
    TF_Series w;
    QVERIFY(mostra(w));
    Mensagens::Gravador msgs;
    clica(w.BtEditar);
    // The table is empty, so there is no code to name; the two blanks in a row belong to the
    // expected text.
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("O Código  não foi encontrado")});
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Navegando);
}

void TesteCadastro::gravacaoRecusadaMantemValores_data()
{
    QTest::addColumn<bool>("inclusao");
    QTest::newRow("código repetido numa inclusão") << true;
    QTest::newRow("gatilho que recusa uma alteração") << false;
}

void TesteCadastro::gravacaoRecusadaMantemValores()
{
    QFETCH(bool, inclusao);
    // The code 000 makes the window propose 001 for a new record, the code that is then taken from
    // outside.
    QVERIFY(f.banco->exec(QStringLiteral("insert into tserie (Codigo, Serie) values ('000', '1 ANO')")));
    // The trigger refuses just the value PROIBIDA on an update, with a custom error (SQLSTATE
    // 45000) whose text must reach the user.
    QVERIFY(f.banco->exec(QStringLiteral(
        "create trigger recusa_serie before update on tserie for each row "
        "if new.Serie = 'PROIBIDA' then signal sqlstate '45000' set message_text = 'Serie recusada pelo banco'; end if")));
    TF_Series w;
    QVERIFY(mostra(w));
    Mensagens::Gravador msgs;
    QString digitado;
    if (inclusao) {
        clica(w.BtNovo);
        QCOMPARE(w.DBZeros1->text(), QStringLiteral("001"));
        // another workstation takes the same code first
        QVERIFY(f.banco->exec(QStringLiteral("insert into tserie (Codigo, Serie) values ('001', 'OUTRA')")));
        digitado = QStringLiteral("2 ANO");
    } else {
        clica(w.BtEditar);
        // Cleared before typing, so that the field holds the forbidden word alone and the trigger
        // recognises it.
        w.Edit1->clear();
        digitado = QStringLiteral("PROIBIDA");
    }
    QTest::keyClicks(w.Edit1, digitado);
    // Messages from before the save are dropped, so that the count below belongs to the save.
    msgs.limpa();
    QVERIFY(!w.BtGravarClick());
    // (a changed series is announced before its save)
    QCOMPARE(msgs.textos().size(), inclusao ? 1 : 2);
    // An inserted duplicate gives one message, the server's; an edit gives two, the notice and
    // then the error. The last one is the error in both cases.
    QVERIFY2(msgs.ultimo().contains(inclusao ? QStringLiteral("Duplicate") : QStringLiteral("Serie recusada pelo banco")),
             qPrintable(msgs.ultimo()));
    // still inserting or editing, with what the user typed
    QCOMPARE(w.estado(), inclusao ? TF_Cadastro::Estado::Inserindo : TF_Cadastro::Estado::Editando);
    QCOMPARE(w.dataset()->State(), inclusao ? Dataset::Inserindo : Dataset::Editando);
    QCOMPARE(w.Edit1->text(), digitado);
    // Gravar stays enabled, so the user can correct the value and try again.
    QVERIFY(w.BtGravar->isEnabled());
    QCOMPARE(f.texto(QStringLiteral("select group_concat(Codigo, '=', Serie order by Codigo) from tserie")),
             inclusao ? QStringLiteral("000=1 ANO,001=OUTRA") : QStringLiteral("000=1 ANO"));
    // Cancelling has to work after a refused save too, and it takes the typed text with it.
    clica(w.BtCancelar);
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Navegando);
    QVERIFY(w.Edit1->text() != digitado);
}

void TesteCadastro::usuarioVisualizador()
{
    Contexto().TipoUsuario = QStringLiteral("V");
    QVERIFY(f.banco->exec(QStringLiteral("insert into tgrau (Codigo, Grau) values ('000001', 'INFANTIL'), "
                                         "('000002', 'FUNDAMENTAL')")));
    Mensagens::Gravador msgs;
    {
        // The window lives in an inner block, so that what it did to the shared dataset can be
        // checked after it is gone.
        TF_Grau w;
        QVERIFY(mostra(w));
        for (QPushButton *b : {w.BtEditar, w.BtNovo, w.BtGravar, w.BtCancelar, w.BtExcluir})
            QVERIFY(!b->isEnabled());
        // no path starts a change: handlers, keys, double click, the dataset layer
        w.BtNovoClick();
        w.BtEditarClick();
        w.BtExcluirClick();
        QTest::keyClick(w.DBZeros1, Qt::Key_Return);
        QCOMPARE(w.estado(), TF_Cadastro::Estado::Navegando);
        // Below the window the dataset refuses as well: Edit(), Append() and Delete() return false
        // and leave it browsing.
        QVERIFY(!w.dataset()->Edit());
        QVERIFY(!w.dataset()->Append());
        QVERIFY(!w.dataset()->Delete());
        QCOMPARE(w.dataset()->State(), Dataset::Navegando);
        // browsing, the list and closing work
        clica(w.BtFechar);   // (checked below: the window closes)
        QVERIFY(!w.isVisible());
        // Shown again after closing: the same object continues with the checks on browsing.
        w.show();
        QTest::mouseClick(w.BtUltimo, Qt::LeftButton);
        QCOMPARE(w.DBZeros1->text(), QStringLiteral("000002"));
        QTest::keyClick(w.DBZeros1, Qt::Key_F2);
        QVERIFY(naLista(w));
        const QPoint p = w.Grade1->visualRect(w.Grade1->model()->index(0, 0)).center();
        // A double click in the list may show a record but must not open it for editing.
        QTest::mouseDClick(w.Grade1->viewport(), Qt::LeftButton, {}, p);
        QCOMPARE(w.estado(), TF_Cadastro::Estado::Navegando);
    }
    QVERIFY2(msgs.textos().isEmpty(), qPrintable(msgs.textos().join(u'|')));
    QCOMPARE(f.texto(QStringLiteral("select group_concat(Codigo, '=', Grau order by Codigo) from tgrau")),
             QStringLiteral("000001=INFANTIL,000002=FUNDAMENTAL"));
    // the register's dataset is writable again for the next user once the window is gone
    Contexto().TipoUsuario = QStringLiteral("A");
    // TGrau belongs to the data module and outlives the window, so a read-only mark left on it
    // would stop the next user from saving.
    QVERIFY(!Dm_Base->TGrau->somenteLeitura());
}

void TesteCadastro::proximoCodigoSerie_data()
{
    QTest::addColumn<QStringList>("existentes");
    QTest::addColumn<QString>("proposto");
    // The first code is 000 and later ones are the highest plus one, with three digits: after 007
    // comes 008, even though 002 to 006 are free.
    QTest::newRow("tabela vazia") << QStringList{} << "000";
    QTest::newRow("uma série") << QStringList{"000"} << "001";
    QTest::newRow("maior 007") << QStringList{"001", "007"} << "008";
    // As text "003" is greater than "000009", because the third characters are 3 and 0; the
    // proposal is therefore 004 and not 010.
    QTest::newRow("códigos comparados como texto") << QStringList{"000009", "003"} << "004";
    // "ABC" sorts after "005" and cannot be counted on from, so the numbering starts again at 000.
    QTest::newRow("maior não é número") << QStringList{"005", "ABC"} << "000";
}

void TesteCadastro::proximoCodigoSerie()
{
    QFETCH(QStringList, existentes);
    QFETCH(QString, proposto);
    for (const QString &c : existentes)
        QVERIFY(f.banco->exec(QStringLiteral("insert into tserie (Codigo, Serie) values ('%1', 'S%1')").arg(c)));
    TF_Series w;
    QVERIFY(mostra(w));
    QCOMPARE(F_Series, &w);
    clica(w.BtNovo);
    QCOMPARE(w.DBZeros1->text(), proposto);
    QTest::keyClicks(w.Edit1, QStringLiteral("NOVA"));
    // False for the present rows. A row with "000" and "ABC" would make it true: the highest is
    // not a number, 000 is proposed, and that code is already there.
    const bool repetido = existentes.contains(proposto);
    Mensagens::Gravador msgs;
    // Run before the count below, which reads what it stored.
    QCOMPARE(w.BtGravarClick(), !repetido);
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tserie where Serie = 'NOVA' and Codigo = '%1'").arg(proposto)),
             repetido ? 0 : 1);
}

void TesteCadastro::serieAlteradaAvisaENaoMudaTurmas()
{
    QVERIFY(f.banco->exec(QStringLiteral("insert into tserie (Codigo, Serie) values ('000', '1 ANO'), ('001', '2 ANO')")));
    // The class holds the code of the series in Serie and a copy of its description in Serie1; the
    // copy is what the test watches.
    QVERIFY(f.banco->exec(QStringLiteral("insert into tturma (Codigo, Descricao, Serie, Serie1) values "
                                         "('000001', 'TURMA A', '001', '2 ANO')")));
    TF_Series w;
    QVERIFY(mostra(w));
    // ordered by code once the code field has the focus
    QCOMPARE(colunaDaLista(w, 0), (QStringList{QStringLiteral("000"), QStringLiteral("001")}));
    w.dataset()->Last();
    clica(w.BtEditar);
    QVERIFY(!naLista(w));
    w.Edit1->clear();
    QTest::keyClicks(w.Edit1, QStringLiteral("2 SERIE"));
    Mensagens::Gravador msgs;
    QVERIFY(w.BtGravarClick());
    // The save goes through and the user is told that the description changed.
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Descrição da série Modificada")});
    QCOMPARE(f.texto(QStringLiteral("select Serie from tserie where Codigo = '001'")), QStringLiteral("2 SERIE"));
    // The copy in the class keeps the old text, so renaming a series does not reach classes that
    // already exist.
    QCOMPARE(f.texto(QStringLiteral("select Serie1 from tturma")), QStringLiteral("2 ANO"));
    // a new series saves without the message
    msgs.limpa();
    clica(w.BtNovo);
    QTest::keyClicks(w.Edit1, QStringLiteral("3 ANO"));
    QVERIFY(w.BtGravarClick());
    QVERIFY(msgs.textos().isEmpty());
    // The highest code is 001, so the new series gets 002.
    QCOMPARE(f.texto(QStringLiteral("select Codigo from tserie where Serie = '3 ANO'")), QStringLiteral("002"));
}

void TesteCadastro::registroComAbasPelasChamadas()
{
    QVERIFY(f.banco->exec(QStringLiteral("insert into tdisciplina (Codigo, Disciplina, Abreviatura, Reprova, Sequencia) values "
                                         "('000001', 'ARTES', 'ART', 'S', 'A')")));
    // The counter is brought into line with the record inserted above, so that the new subject
    // does not try to take 000001 again.
    QVERIFY(f.banco->exec(QStringLiteral("update tconf set UltimoDisciplina = 1")));
    RegistroComAbas w;
    QVERIFY(mostra(w));
    QCOMPARE(w.PageControl2->count(), 3);
    QCOMPARE(w.PageControl2->currentIndex(), 0);
    // The standard group of the pattern moves into the first inner tab, and fields placed in
    // Grupo2 appear on the second.
    QVERIFY(w.PageControl2->widget(0)->isAncestorOf(w.Grupo1));
    QVERIFY(w.PageControl2->widget(1)->isAncestorOf(w.Letra));
    QVERIFY(w.Cadastro->isAncestorOf(w.Painel));
    // every edit group follows the edit state; the panel does not
    QVERIFY(!w.Grupo1->isEnabled());
    QVERIFY(!w.Grupo2->isEnabled());
    QVERIFY(w.Painel->isEnabled());
    // The stored value reached the list, which shows that vinculaCampo() works for a control added
    // as part of a row.
    QCOMPARE(w.Letra->Valor(), QStringLiteral("A"));
    // the bar: a button before Fechar, one after it
    QList<QPushButton *> barra;
    // findChildren() goes through all levels, so the parent is compared to keep the buttons of the
    // bar and leave out those inside the tabs.
    for (QPushButton *b : w.findChildren<QPushButton *>())
        if (b->parentWidget() == &w && b->isVisible())
            barra << b;
    // findChildren() does not return widgets in screen order, so they are sorted from left to
    // right before positions are compared.
    std::sort(barra.begin(), barra.end(), [](QWidget *a, QWidget *b) { return a->x() < b->x(); });
    QCOMPARE(barra.mid(barra.size() - 3), (QList<QPushButton *>{w.BtAntes, w.BtFechar, w.BtDepois}));
    // a key of the register works anywhere in the window
    QTest::keyClick(w.DBZeros1, Qt::Key_F3);
    QCOMPARE(w.f3, 1);

    Mensagens::Gravador msgs;
    // Leaves the first tab on purpose; otherwise the return to index 0 after Novo would prove
    // nothing.
    w.PageControl2->setCurrentIndex(2);
    clica(w.BtNovo);
    QVERIFY(w.Grupo1->isEnabled());
    QVERIFY(w.Grupo2->isEnabled());
    QCOMPARE(w.PageControl2->currentIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), w.Nome);
    // Typed in small letters: the field is set to capitals, so FISICA is what has to be stored.
    QTest::keyClicks(w.Nome, QStringLiteral("fisica"));
    // a required field on another tab: that tab is shown with the focus in the field
    clica(w.BtGravar);
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Sigla vazia")});
    QCOMPARE(w.PageControl2->currentIndex(), 1);
    QCOMPARE(QApplication::focusWidget(), w.Sigla);
    // a choice the user makes is in the record at once; a row of several controls can be hidden
    QTest::mouseClick(w.Reprova, Qt::LeftButton);
    // Compared before any save, with the field still open in the record.
    QCOMPARE(w.dataset()->FieldByName(QStringLiteral("Reprova")).AsString(), w.Reprova->Valor());
    // Any control of the row stands for the whole row: hiding it through Letra has to hide the
    // button beside it too.
    w.mostraLinha(w.Letra, false);
    // isVisibleTo() asks about the widget's own visibility within the window, so the answer does
    // not depend on the window being on screen.
    QVERIFY(!w.BtLetra->isVisibleTo(&w));
    w.mostraLinha(w.Letra, true);
    QVERIFY(w.BtLetra->isVisibleTo(&w));
    // This field has no capitals setting, so "fis" is stored as typed, unlike the name.
    QTest::keyClicks(w.Sigla, QStringLiteral("fis"));
    w.Letra->setValor(QStringLiteral("B"));
    QVERIFY2(w.BtGravarClick(), qPrintable(msgs.textos().join(u'|')));
    // concat_ws skips NULL, so an unsaved column would leave fewer parts and the comparison would
    // fail.
    QCOMPARE(f.texto(QStringLiteral("select concat_ws('|', Disciplina, Abreviatura, Reprova, Sequencia) from tdisciplina "
                                    "where Disciplina = 'FISICA'")),
             QStringLiteral("FISICA|fis|") + w.Reprova->Valor() + QStringLiteral("|B"));
    QVERIFY(!w.Grupo2->isEnabled());

    // the search above the list: F2 puts the focus in it; entering the list starts it anew
    QTest::keyClick(w.DBZeros1, Qt::Key_F2);
    QVERIFY(naLista(w));
    QCOMPARE(QApplication::focusWidget(), w.Procura);
    QCOMPARE(w.opcaoPesquisa(), 1);
    // The first entry to the list finds the search already at its starting values and so sends no
    // notice.
    QVERIFY(w.pesquisas.isEmpty());
    QTest::keyClicks(w.Procura, QStringLiteral("a"));
    QTest::mouseClick(w.opcoesPesquisa().at(0), Qt::LeftButton);
    // Typing "a" gives "A/1" because the field turns to capitals; choosing the first option then
    // gives "A/0" with the same text.
    QCOMPARE(w.pesquisas, (QStringList{QStringLiteral("A/1"), QStringLiteral("A/0")}));
    QTest::keyClick(w.Procura, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.Grade1);
    w.PageControl1->setCurrentWidget(w.Cadastro);
    // Leaving and returning clears the text and puts the option back to 1, which gives "/1".
    w.PageControl1->setCurrentWidget(w.Consulta);
    QCOMPARE(w.pesquisas.last(), QStringLiteral("/1"));
    // Two notices from before and one for the return: text and option are reset together, with a
    // single notice.
    QCOMPARE(w.pesquisas.size(), 3);
    QVERIFY(w.Procura->text().isEmpty());
}

// The macro needs just the class declaration above, so member functions can still be defined after
// it; the moc include has to follow the class as well.
QTEST_MAIN(TesteCadastro)
// A register whose rows cannot be read (its table gone from under the program) says why, once,
// and its counter says that nothing was read: "0/0" never stands alone as an empty table. The
// next opening of the window reads its rows again.
void TesteCadastro::leituraQueFalhaNaoEListaVazia_data()
{
    // registro chooses the window: 0 for subjects, 1 for levels and 2 for series. linha inserts
    // the one record that makes a good reading show 1/1.
    QTest::addColumn<int>("registro");
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("linha");
    QTest::newRow("disciplinas, com lista propria")
        << 0 << "tdisciplina"
        << "insert into tdisciplina (Codigo, Disciplina) values ('000001', 'ARTES')";
    QTest::newRow("graus") << 1 << "tgrau"
                           << "insert into tgrau (Codigo, Grau) values ('01', 'FUNDAMENTAL')";
    QTest::newRow("series") << 2 << "tserie"
                            << "insert into tserie (Codigo, Serie) values ('01', '1º ANO')";
}

void TesteCadastro::leituraQueFalhaNaoEListaVazia()
{
    QFETCH(int, registro);
    QFETCH(QString, tabela);
    QFETCH(QString, linha);
    QVERIFY(f.banco->exec(linha));
    // The subjects window reads two datasets on the same table, so both have to be closed before
    // an opening counts as the first.
    const QList<Tabela *> datasets = registro == 0   ? QList<Tabela *>{f.dm->TDisciplina, f.dm->TDisciplina1}
                                     : registro == 1 ? QList<Tabela *>{f.dm->TGrau}
                                                     : QList<Tabela *>{f.dm->TSerie};
    // the window, shown; with 'fecha', its datasets closed first (a first opening)
    auto abre = [&](bool fecha = true) -> std::unique_ptr<TF_Cadastro> {
        for (Tabela *t : datasets)
            if (fecha)
                t->Close();
        // The window is returned to the caller, who decides how long it lives; the datasets belong
        // to the data module and stay as they are when it goes.
        std::unique_ptr<TF_Cadastro> w;
        if (registro == 0)
            w = std::make_unique<TF_Disciplina>();
        else if (registro == 1)
            w = std::make_unique<TF_Grau>();
        else
            w = std::make_unique<TF_Series>();
        w->show();
        // Lets the pending show and paint events run, so that reads started by the view also
        // happen before the caller looks.
        QCoreApplication::processEvents();
        return w;
    };
    // Puts in place the handlers that turn a failed opening into a message; they are shared by the
    // whole program and are removed at the end of the test.
    InstalaAvisosBanco();
    Mensagens::Gravador msgs;
    // The window is a temporary here and is destroyed at the end of the statement, before the
    // table is renamed.
    QCOMPARE(abre()->LbRegistro->text(), QStringLiteral("1/1"));

    // Renaming makes the reading fail while the row itself is kept, so that the same record can
    // come back afterwards.
    QVERIFY(f.banco->exec(QStringLiteral("rename table %1 to %1_fora").arg(tabela)));
    {
        Conexao::novaAcao();
        const std::unique_ptr<TF_Cadastro> w = abre();
        // One message, even for the window with two datasets on the missing table.
        QCOMPARE(msgs.textos().size(), 1);
        QVERIFY2(msgs.ultimo().contains(tabela), qPrintable(msgs.ultimo()));
        QCOMPARE(w->LbRegistro->text(), QStringLiteral("0/0 (não lido)"));
        // The reason stays available in the tooltip after the message has been closed.
        QCOMPARE(w->LbRegistro->toolTip(), msgs.ultimo());
        // the view asks nothing more, and says nothing more
        w->repaint();
        QCoreApplication::processEvents();
        QCOMPARE(msgs.textos().size(), 1);
    }
    QVERIFY(f.banco->exec(QStringLiteral("rename table %1_fora to %1").arg(tabela)));
    // opened again while the datasets still hold the failed read: read again
    Conexao::novaAcao();
    // The precondition of the next step: the window is gone, but the dataset still carries the
    // failed reading.
    QVERIFY(datasets.first()->leituraFalhou());
    // The datasets are not closed this time, so the window itself has to notice the failure and
    // read again.
    const std::unique_ptr<TF_Cadastro> w = abre(false);
    QCOMPARE(w->LbRegistro->text(), QStringLiteral("1/1"));
    // A good reading also removes the reason left by the failed one.
    QVERIFY(w->LbRegistro->toolTip().isEmpty());
    QCOMPARE(msgs.textos().size(), 1);
    // Empty handlers take out what InstalaAvisosBanco() put in place, so the tests that follow run
    // without those notices.
    Dataset::defineAvisoFalhaAbertura({});
    Conexao::defineAvisoReconexao({});
}

#include "tst_cadastro.moc"
