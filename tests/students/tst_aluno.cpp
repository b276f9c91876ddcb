// The student register: a student added (code drawn at Novo, defaults, access code, photo from a
// file), edited and renamed (the copies follow only a save that succeeds), deleted behind its
// guard; the status panel, the history tab, the list's search, the route, the keys, a viewer,
// bad input and the size of the window.
#include "ApoioAlunos.h"
#include "Aluno.h"
#include "Captura.h"
#include "ComboPesquisa.h"
#include "ConsultaAluno.h"
#include "EditData.h"
#include "JanelasAlunos.h"
#include "LinhaFoto.h"
#include "ModeloDataset.h"
#include "PainelDetalhe.h"
#include "PainelSituacao.h"
#include "PesquisaAlunos.h"
#include "RegistroJanelas.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Eight characters from capitals and digits, without I, O, 0 and 1, which are easily mistaken for
// one another. A birth date such as 20100315 cannot match because of its zeros and ones, and
// neither can the older-style code XYZ123, which is too short and has a 1.
const QRegularExpression kCodigoValidacao(QStringLiteral("^[A-HJ-NP-Z2-9]{8}$"));

// Moves the window's own dataset, so the bound controls follow. Callers wrap it in QVERIFY: when
// the code is not found the test must stop there, or its clicks would land on another student.
bool localiza(TF_Aluno &w, const char *codigo)
{
    return w.dataset()->Locate(QStringLiteral("Codigo"), QString::fromLatin1(codigo));
}

// Replaces the text of an edit. Clearing first matters when the edit already holds a value: "ANA
// SILVA SOUZA" typed over "ANA SILVA" must not be joined to it.
void digita(QLineEdit *e, const QString &texto)
{
    e->clear();
    digitaTexto(e, texto);
}

// One string per row, in the model's order, with the displayed texts joined by "|". Empty cells
// keep their bars, so a student without birth date and telephone reads "000112|ANA SILVEIRA|Não
// matriculado||". Comparing the whole list checks the content, the number of rows and their order
// together.
QStringList linhasDaGrade(QTableView *g)
{
    QStringList r;
    const QAbstractItemModel *m = g->model();
    for (int i = 0; i < m->rowCount(); ++i) {
        QStringList c;
        for (int j = 0; j < m->columnCount(); ++j)
            c << m->index(i, j).data().toString();
        r << c.join(u'|');
    }
    return r;
}

// The three copies of a student's name.
QString copiasDoNome(const BaseAlunos &f, const char *codigo)
{
    // Several rows in one table come out joined by commas, and the tables are separated by "|". A
    // table without rows for the student gives null, which concat_ws skips together with its bar:
    // two grade rows, one enrolment and one history row read "ANA,ANA|ANA|ANA", while a student
    // without history has just two parts.
    return f.texto(QStringLiteral("select concat_ws('|', (select group_concat(Aluno1) from tnota where Aluno = '%1'), "
                                  "(select group_concat(Aluno1) from tmatricula1 where Aluno = '%1'), "
                                  "(select group_concat(Aluno1) from thistorico1 where Aluno = '%1'))")
                       .arg(QLatin1String(codigo)));
}

} // namespace

// QtTest runs the private slots in the order declared here. A slot ending in _data supplies the
// rows for the slot of the same name, which then runs once per row, with init and cleanup around
// each run. A new test has to be declared here to be run at all.
class TesteAluno : public QObject
{
    Q_OBJECT
private slots:
    // Runs once, ahead of the first test. The database stays open for the whole program, so tests
    // part their data through init and cleanup, not by opening it again.
    void initTestCase()
    {
        f.abre();
        RegistraJanelasAlunos();
    }
    void cleanupTestCase() { f.fecha(); }
    // Called before each test and each data row. The tests insert the same codes (000001, 000002)
    // again and count whole tables, so they depend on starting without the rows of the one before.
    // They also take 2026 as the working year.
    void init() { f.prepara(); }
    void cleanup() { f.encerra(); }

    void novoAlunoComCodigoEPadroes();
    void duasEstacoesNovoAoMesmoTempo();
    void nomeRepetido();
    void renomeia_data();
    void renomeia();
    void exclusao_data();
    void exclusao();
    void fotoDeArquivo();
    void painelDeSituacao();
    void situacaoQueNaoGrava();
    void situacaoRecusadaTemSaida();
    void abaInformacoes();
    void codigosDeValidacaoAoFechar();
    void senhaNuncaAparece();
    void entradaRuim();
    void dataImpossivel_data();
    void dataImpossivel();
    void valorQueNaoConverte_data();
    void valorQueNaoConverte();
    void pesquisaNaLista();
    void rotaETransporte();
    void exportaEmail();
    void teclaEnter();
    void teclaCtrl();
    void visualizador();
    void cabeNaTela();

private:
    BaseAlunos f;
};

// Follows one window through Novo, cancel, Novo again, a refused save and a good one. The number
// is taken from tconf at Novo and not at the save, so the cancelled student uses up 42 and the
// saved one gets 43.
void TesteAluno::novoAlunoComCodigoEPadroes()
{
    // With the counter at 41 the first student drawn must be 42, shown with zeros on the left to
    // six digits.
    QVERIFY(f.exec({QStringLiteral("update tconf set UltimoAluno = 41")}));
    TF_Aluno w;
    QVERIFY(mostra(w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Cadastramento de Alunos"));
    QCOMPARE(w.PageControl2->count(), 6);
    Mensagens::Gravador msgs;
    // Another tab is put in front on purpose, so that the later check of index 0 proves that Novo
    // went back to the first tab.
    w.PageControl2->setCurrentIndex(3);
    clica(w.BtNovo);
    // the code is drawn at once
    QCOMPARE(w.DBZeros1->text(), QStringLiteral("000042"));
    // Read from the database while the student is still unsaved: the new counter value is already
    // stored, where another workstation can see it.
    QCOMPARE(f.numero(QStringLiteral("select UltimoAluno from tconf where Controle = 1")), 42);
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Inserindo);
    QCOMPARE(w.PageControl2->currentIndex(), 0);
    QCOMPARE(w.focusWidget(), w.EditNome);
    Dataset *t = w.dataset();
    // Pairs of field and expected text. Nothing after the "=" means that the field has to start
    // empty, so no option is chosen for the user.
    const QStringList padroes = {"DataCadastro=" + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")),
                                 "Sexo=M", "Localizacao=U", "EnsReligioso=S", "TipoTransp=A", "ParticipaPSl=N",
                                 "alfibrose=N", "DoencaAsma=N", "VacinaTetonica=N", "ContagiosaRubeula=N",
                                 "DeficienciaAuditiva=N", "Cidade=Vila Serena", "Estado=MG", "Cep=35500-000",
                                 "especial=", "alimentoesp=", "teccelular=", "alespecial=", "TransporteEscolar="};
    // The field name is cut from the pair and put back in front of the actual value. For "Sexo=M"
    // the comparison is of "Sexo=" plus the field's text with "Sexo=M", so a failure shows which
    // field was wrong.
    for (const QString &p : padroes)
        QCOMPARE(p.section(u'=', 0, 0) + u'=' + t->FieldByName(p.section(u'=', 0, 0)).AsString(), p);
    // the family's access code: random, shown and not typed
    const QString validacao = t->FieldByName(QStringLiteral("validacao")).AsString();
    QVERIFY2(kCodigoValidacao.match(validacao).hasMatch(), qPrintable(validacao));
    QCOMPARE(w.EditValidacao->text(), validacao);
    QVERIFY(w.EditValidacao->isReadOnly());

    // cancelled: no student, and the number stays taken
    clica(w.BtCancelar);
    // Nothing reaches taluno before Gravar, so cancelling leaves no row behind. The counter is not
    // moved back, since another window could have drawn the following number by then.
    QCOMPARE(f.numero(QStringLiteral("select count(*) from taluno")), 0);
    QCOMPARE(f.numero(QStringLiteral("select UltimoAluno from tconf where Controle = 1")), 42);

    clica(w.BtNovo);
    QCOMPARE(w.DBZeros1->text(), QStringLiteral("000043"));
    // Saving without a name is refused with a message. The window stays in insertion with the
    // focus on the name, so the user can go on from there with the same code.
    clica(w.BtGravar);
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("O Campo Nome do Aluno Precisa ser Preenchido")});
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Inserindo);
    QCOMPARE(w.focusWidget(), w.EditNome);
    digitaTexto(w.EditNome, QStringLiteral("Maria da Conceição"));
    // The button with id 1 is the one that stores "F". Changing the default "M" proves that the
    // choice made on the screen is what gets saved.
    QTest::mouseClick(w.campo<TGrupoOpcoes>(QStringLiteral("Sexo"))->grupo()->button(1), Qt::LeftButton);
    QVERIFY(w.BtGravarClick());
    // The count is still the one message of the refused save, so the successful save said nothing.
    QCOMPARE(msgs.textos().size(), 1);
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Navegando);
    // The row as stored, in one string. concat_ws leaves out nulls, so a column that was not
    // filled shortens the string and fails the comparison. The date is in ISO form here, though
    // the field shows it as dd/MM/yyyy, and MatriculaEscola is expected to repeat the new code.
    QCOMPARE(f.texto(QStringLiteral("select concat_ws('|', Aluno, Sexo, Localizacao, EnsReligioso, Cidade, Estado, Cep, "
                                    "MatriculaEscola, DataCadastro, DoencaAsma, TipoTransp, validacao) from taluno")),
             QStringList({"Maria da Conceição", "F", "U", "S", "Vila Serena", "MG", "35500-000", "000043",
                          QDate::currentDate().toString(Qt::ISODate), "N", "A", w.EditValidacao->text()})
                 .join(u'|'));
    QCOMPARE(f.numero(QStringLiteral("select UltimoAluno from tconf where Controle = 1")), 43);
    QCOMPARE(w.EditTurma->text(), QStringLiteral("Não matriculado"));
    QCOMPARE(w.RadioAtivo->Valor(), QStringLiteral("A"));
    // the statuses in two columns, in their order, row by row
    auto *grade = qobject_cast<QGridLayout *>(w.RadioAtivo->layout());
    QVERIFY(grade);
    const QList<QAbstractButton *> situacoes = w.RadioAtivo->grupo()->buttons();
    // Two buttons would fill just the first row of the grid, and the check of the row order below
    // would prove nothing.
    QVERIFY(situacoes.size() > 2);
    for (int i = 0; i < situacoes.size(); ++i) {
        int linha = -1, coluna = -1, linhas = 0, colunas = 0;
        grade->getItemPosition(grade->indexOf(situacoes[i]), &linha, &coluna, &linhas, &colunas);
        // The point is column first, then row. Button 0 belongs at (0, 0), button 1 at (1, 0),
        // button 2 at (0, 1) and button 3 at (1, 1).
        QCOMPARE(QPoint(coluna, linha), QPoint(i % 2, i / 2));
    }
}

// Two registers, each on its own connection, press Novo before either has saved. They must draw
// different codes, and both saves must succeed.
void TesteAluno::duasEstacoesNovoAoMesmoTempo()
{
    QVERIFY(f.exec({QStringLiteral("update tconf set UltimoAluno = 41")}));
    TF_Aluno w1;
    // the second workstation: its own connection and data module
    f.banco->outraConexao(QStringLiteral("estacao2"));
    {
        // The inner block sets the lifetimes: the second window goes first, then its data module,
        // and the connection can be removed only after both, because Qt requires that nothing
        // still uses a connection when it is removed.
        TDm_Base dm2(QStringLiteral("estacao2"));
        // Dm_Base is global, so it points to the second module just while the second window is
        // built and is put back right away. The first window was built before the change and stays
        // on the main module.
        Dm_Base = &dm2;
        TF_Aluno w2;
        Dm_Base = f.dm.get();
        QVERIFY(mostra(w1));
        clica(w1.BtNovo);
        w2.show();
        clica(w2.BtNovo);
        QCOMPARE(w1.DBZeros1->text(), QStringLiteral("000042"));
        QCOMPARE(w2.DBZeros1->text(), QStringLiteral("000043"));
        digitaTexto(w1.EditNome, QStringLiteral("PRIMEIRO"));
        digitaTexto(w2.EditNome, QStringLiteral("SEGUNDO"));
        // The second window saves first, in the opposite order of the Novo clicks. The codes must
        // still follow the clicks, 42 for PRIMEIRO and 43 for SEGUNDO.
        QVERIFY(w2.BtGravarClick());
        QVERIFY(w1.BtGravarClick());
        w2.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("estacao2"));
    QCOMPARE(f.texto(QStringLiteral("select group_concat(concat(Codigo, '=', Aluno) order by Codigo) from taluno")),
             QStringLiteral("000042=PRIMEIRO,000043=SEGUNDO"));
}

// The check for a repeated name applies to a new student and not to a rename. It ignores letter
// case and spaces at the end, but tells accents apart. The window stays in the same insertion
// through both refusals until a name is accepted.
void TesteAluno::nomeRepetido()
{
    QVERIFY(f.exec({QStringLiteral("insert into taluno (Codigo, Aluno) values ('000001', 'ANA SILVA'), ('000002', 'BIA')"),
                    QStringLiteral("update tconf set UltimoAluno = 2")}));
    TF_Aluno w;
    QVERIFY(mostra(w));
    Mensagens::Gravador msgs;
    // a new student may not take a name in use, whatever its letter case
    clica(w.BtNovo);
    // Differs from "ANA SILVA" in its case and by a space at the end, and must count as the same
    // name.
    digitaTexto(w.EditNome, QStringLiteral("ana silva "));
    QVERIFY(!w.BtGravarClick());
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Já existe um Aluno cadastrado com esse Nome")});
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Inserindo);
    QCOMPARE(w.focusWidget(), w.EditNome);
    // a character the name's column cannot hold: a message naming the field, still in insertion
    msgs.limpa();
    digita(w.EditNome, QStringLiteral("ANA "));
    // This emoji takes two UTF-16 units, so it is sent as one key event carrying the whole text
    // instead of character by character.
    QTest::sendKeyEvent(QTest::Click, w.EditNome, Qt::Key_unknown, QStringLiteral("😀"), Qt::NoModifier);
    QCOMPARE(w.EditNome->text(), QStringLiteral("ANA 😀"));
    QVERIFY(!w.BtGravarClick());
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("O campo Aluno não aceita um dos caracteres digitados (símbolos "
                                                       "como emojis não podem ser gravados).")});
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Inserindo);
    // The refused text stays in the edit, so the user can correct it without typing the name
    // again.
    QCOMPARE(w.EditNome->text(), QStringLiteral("ANA 😀"));
    // a name that differs only by its accents is another name
    digita(w.EditNome, QStringLiteral("ANÁ SILVA"));
    // Still the insertion begun by the first Novo: this becomes student 000003.
    QVERIFY(w.BtGravarClick());
    // an existing student may take another student's name
    QVERIFY(localiza(w, "000002"));
    clica(w.BtEditar);
    digita(w.EditNome, QStringLiteral("ANA SILVA"));
    QVERIFY(w.BtGravarClick());
    // The codes are listed so that student 000003, ANÁ SILVA, stays out of the count even if the
    // column's collation treats accented letters as equal.
    QCOMPARE(f.numero(QStringLiteral("select count(*) from taluno where Aluno = 'ANA SILVA' and Codigo in ('000001', '000002')")), 2);
    QCOMPARE(msgs.ultimo(), QStringLiteral("Nome Modificado"));
}

// The word after "recusa " in the first column is the table whose updates the server will refuse.
// The third column gives one name per table, and the test itself doubles the first, as ANA has two
// grade rows.
void TesteAluno::renomeia_data()
{
    QTest::addColumn<QString>("como");
    QTest::addColumn<QString>("nome");       // in taluno afterwards
    QTest::addColumn<QString>("copias");     // in tnota|tmatricula1|thistorico1 afterwards
    QTest::addColumn<QStringList>("mensagens");
    QTest::newRow("grava") << "grava" << "ANA SILVA SOUZA" << "ANA SILVA SOUZA|ANA SILVA SOUZA|ANA SILVA SOUZA"
                           << QStringList{QStringLiteral("Nome Modificado")};
    QTest::newRow("cancela") << "cancela" << "ANA SILVA" << "ANA SILVA|ANA SILVA|ANA SILVA" << QStringList();
    QTest::newRow("gravação recusada") << "recusa taluno" << "ANA SILVA" << "ANA SILVA|ANA SILVA|ANA SILVA"
                                       << QStringList{QStringLiteral("recusado pelo servidor")};
    // The refusal hits one of the copies, not the student's own row. Even so taluno and the other
    // copies must keep the old name: the save and its copies succeed or fail as a whole.
    QTest::newRow("cópia recusada") << "recusa thistorico1" << "ANA SILVA" << "ANA SILVA|ANA SILVA|ANA SILVA"
                                    << QStringList{QStringLiteral("recusado pelo servidor")};
    // Saved without touching the name: no copy is rewritten with another value, and there is no
    // "Nome Modificado" message.
    QTest::newRow("nome igual") << "mesmo nome" << "ANA SILVA" << "ANA SILVA|ANA SILVA|ANA SILVA" << QStringList();
}

// Each row renames ANA in a different way and then compares three things: the messages, the name
// in taluno and the copies in the other tables. BIA is there to show that the update of the copies
// is limited to one student.
void TesteAluno::renomeia()
{
    QFETCH(QString, como);
    QFETCH(QString, nome);
    QFETCH(QString, copias);
    QFETCH(QStringList, mensagens);
    QVERIFY(f.exec({QStringLiteral("insert into taluno (Codigo, Aluno) values ('000001', 'ANA SILVA'), ('000002', 'BIA')"),
                    QStringLiteral("insert into tnota (Ano, Aluno, Aluno1, Diciplina) values (2026, '000001', 'ANA SILVA', '000001'), "
                                   "(2025, '000001', 'ANA SILVA', '000001'), (2026, '000002', 'BIA', '000001')"),
                    QStringLiteral("insert into tmatricula1 (Aluno, Aluno1, Ano) values ('000001', 'ANA SILVA', 2026), "
                                   "('000002', 'BIA', 2026)"),
                    QStringLiteral("insert into thistorico1 (Aluno, Aluno1, Ano) values ('000001', 'ANA SILVA', 2025)")}));
    // "recusa thistorico1" gives "thistorico1", the part after the space. The refusal is set up
    // after the fixture rows are in place and before the window opens.
    if (como.startsWith(QLatin1String("recusa ")))
        QVERIFY(f.recusa(como.section(u' ', 1), QStringLiteral("update")));
    TF_Aluno w;
    QVERIFY(mostra(w));
    Mensagens::Gravador msgs;
    QVERIFY(localiza(w, "000001"));
    clica(w.BtEditar);
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Editando);
    if (como != QLatin1String("mesmo nome"))
        digita(w.EditNome, QStringLiteral("ANA SILVA SOUZA"));
    if (como == QLatin1String("cancela")) {
        clica(w.BtCancelar);
    } else {
        const bool gravou = w.BtGravarClick();
        // The save has to report failure for both refusals, the one on the student and the one on
        // a copy.
        QCOMPARE(gravou, !como.startsWith(QLatin1String("recusa")));
        if (!gravou) {
            // still in edit with what was typed
            QCOMPARE(w.estado(), TF_Cadastro::Estado::Editando);
            QCOMPARE(w.EditNome->text(), QStringLiteral("ANA SILVA SOUZA"));
        }
    }
    QCOMPARE(msgs.textos(), mensagens);
    QCOMPARE(f.texto(QStringLiteral("select Aluno from taluno where Codigo = '000001'")), nome);
    // Builds the expected text from the one-name-per-table form. "X|X|X" becomes "X,X|X|X": the
    // first part twice for the grades of 2026 and 2025, then the remaining two parts as they are.
    QCOMPARE(copiasDoNome(f, "000001"), copias.section(u'|', 0, 0) + u',' + copias.section(u'|', 0, 0) + u'|' + copias.section(u'|', 1));
    // another student's copies are never touched
    QCOMPARE(copiasDoNome(f, "000002"), QStringLiteral("BIA|BIA"));
}

// An empty table name means that the student has status rows and nothing else. The answer matters
// just in those two rows, because with data in another table the window informs and asks nothing.
void TesteAluno::exclusao_data()
{
    QTest::addColumn<QString>("tabela");   // where the student has data besides the status rows
    QTest::addColumn<bool>("resposta");
    QTest::newRow("matrícula") << "tmatricula1" << true;
    QTest::newRow("notas") << "tnota" << true;
    QTest::newRow("histórico") << "thistorico1" << true;
    QTest::newRow("só situações, não") << QString() << false;
    QTest::newRow("só situações, sim") << QString() << true;
}

// A student with an enrolment, a grade or a history row cannot be deleted. Status rows alone do
// not prevent it, but they lead to a question first, and they remain in tsituacao after the
// student is gone.
void TesteAluno::exclusao()
{
    QFETCH(QString, tabela);
    QFETCH(bool, resposta);
    QVERIFY(f.exec({QStringLiteral("insert into taluno (Codigo, Aluno) values ('000001', 'ANA SILVA'), ('000002', 'BIA')"),
                    QStringLiteral("insert into tsituacao (Aluno, Ano, data, Ativo) values ('000001', 2026, '2026-02-01', 'A')"),
                    QStringLiteral("insert into tmatricula1 (Aluno, Ano) values ('000002', 2026)")}));
    // The three tables share the columns Aluno and Ano, so one statement serves them. The year is
    // 2025, not the working year: data of a past year blocks the deletion too.
    if (!tabela.isEmpty())
        QVERIFY(f.banco->exec(QStringLiteral("insert into %1 (Aluno, Ano) values ('000001', 2025)").arg(tabela)));
    TF_Aluno w;
    QVERIFY(mostra(w));
    // The recorder also answers questions, here with the "Sim" or "Não" of the data row.
    Mensagens::Gravador msgs(resposta);
    QVERIFY(localiza(w, "000001"));
    clica(w.BtExcluir);
    if (!tabela.isEmpty()) {
        QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Impossivel Excluir o aluno ANA SILVA, existem dados cadastrados \n"
                                                           "em outras tabelas para o aluno selecionado")});
        // An information and not a question: the user is offered no way past the guard.
        QCOMPARE(msgs.tipos(), QList<Mensagens::Tipo>{Mensagens::Tipo::Informacao});
    } else {
        QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Deseja excluir o aluno ANA SILVA?")});
    }
    const bool excluido = tabela.isEmpty() && resposta;
    QCOMPARE(f.numero(QStringLiteral("select count(*) from taluno where Codigo = '000001'")), excluido ? 0 : 1);
    // the status rows stay
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tsituacao where Aluno = '000001'")), 1);
    // BIA must survive in each case, so the total falls from 2 to 1 at most. This would show a
    // deletion that reached more than the chosen row.
    QCOMPARE(f.numero(QStringLiteral("select count(*) from taluno")), excluido ? 1 : 2);
}

// A photo taken for a student who is not saved yet. The window saves the student before storing
// the photo, and it ends in editing, so the photo can still be cleared and saved again.
void TesteAluno::fotoDeArquivo()
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("retrato.png"));
    // Twice the size of the 92 by 116 preview checked below, with the same proportions, so the
    // picture must be scaled by half and not cut.
    QImage img(184, 232, QImage::Format_RGB32);
    img.fill(Qt::darkBlue);
    QVERIFY(img.save(arquivo));
    QVERIFY(f.exec({QStringLiteral("update tconf set UltimoAluno = 9")}));
    TF_Aluno w;
    QVERIFY(mostra(w));
    Mensagens::Gravador msgs;
    clica(w.BtNovo);
    digitaTexto(w.EditNome, QStringLiteral("CAIO"));
    // the new student is saved first, then the photo is stored with it
    QString origem;
    // The click on BtFoto comes back only after the capture window closes, so the steps inside
    // that window are queued beforehand and run while it is open. If it did not open, the function
    // leaves early, origem stays empty and the comparison after the click fails.
    QTimer::singleShot(0, this, [&] {
        if (!f_Captura)
            return;
        origem = Contexto().OrigemFoto;
        f_Captura->CarregaArquivo(arquivo);
        f_Captura->close();
    });
    clica(w.LinhaFoto->BtFoto);
    QCOMPARE(origem, QStringLiteral("A"));
    QVERIFY(msgs.textos().isEmpty());
    // The counter stood at 9, so the student saved on the way to the photo has code 000010. One
    // query checks that the name and the picture are in the same row.
    QVERIFY(f.numero(QStringLiteral("select length(foto) from taluno where Codigo = '000010' and Aluno = 'CAIO'")) > 0);
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Editando);
    QCOMPARE(w.LinhaFoto->ImageFoto->pixmap().size(), QSize(92, 116));
    // cleared and saved
    clica(w.LinhaFoto->BtLimpaFoto);
    QVERIFY(w.BtGravarClick());
    // The cleared photo has to be null in the database, not an empty value.
    QCOMPARE(f.numero(QStringLiteral("select foto is null from taluno where Codigo = '000010'")), 1);
}

// Drives the status panel from the register: opened by its button, a row added and deleted, and a
// row for a student without an enrolment. The register's status follows the rows in tsituacao and
// goes back to "A" when none is left.
void TesteAluno::painelDeSituacao()
{
    QVERIFY(f.exec({QStringLiteral("insert into taluno (Codigo, Aluno) values ('000001', 'ANA SILVA'), ('000002', 'BIA')"),
                    QStringLiteral("insert into tturma (Codigo, Descricao) values ('000012', '5º ANO A'), ('000013', '6º ANO A')"),
                    QStringLiteral("insert into tmatricula1 (Aluno, Turma, Turma1, Ano) values ('000001', '000013', '6º ANO A', 2025), "
                                   "('000001', '000012', '5º ANO A', 2026)")}));
    TF_Aluno w;
    QVERIFY(mostra(w));
    // There are enrolments in 2025 and 2026, and the one of the working year is shown.
    QCOMPARE(w.EditTurma->text(), QStringLiteral("5º ANO A - 2026"));
    Mensagens::Gravador msgs;
    // "Situação" opens the panel in front of the window, and "Fechar" closes it
    bool aberto = false;
    // Opened by the button, the panel keeps control until it is closed, so its "Fechar" is queued
    // first. The later steps call show(), which returns at once and lets the test work the
    // controls directly.
    QTimer::singleShot(0, this, [&] {
        aberto = w.PainelSituacao->isVisible();
        clica(w.PainelSituacao->BtFechar);
    });
    clica(w.BtSituacao);
    QVERIFY(aberto);
    QVERIFY(!w.PainelSituacao->isVisible());

    // a new row of the working year, dated today, in the class of the year's enrolment
    TPainelSituacao &p = *w.PainelSituacao;
    p.show();
    clica(p.BtNova);
    QCOMPARE(p.EditAno->value(), 2026);
    QCOMPARE(p.EditData->Data(), QDate::currentDate());
    QCOMPARE(p.LookTurma->KeyValue().toString(), QStringLiteral("000012"));
    QCOMPARE(p.LookTurma->currentText(), QStringLiteral("5º ANO A"));   // the class by its name
    QCOMPARE(p.focusWidget(), p.EditAno);
    QTest::mouseClick(p.RadioSituacao->grupo()->button(1), Qt::LeftButton);   // Transferido
    digitaTexto(p.MemoObserva, QStringLiteral("mudou de cidade"));
    // Closing the panel is also what saves the row being typed: there is no separate save step
    // here.
    QVERIFY(p.BtFecharClick());
    QVERIFY(!p.isVisible());
    QVERIFY(msgs.textos().isEmpty());
    QCOMPARE(f.texto(QStringLiteral("select concat_ws('|', Aluno, Ano, data, Ativo, observa, turma) from tsituacao")),
             QStringLiteral("000001|2026|") + QDate::currentDate().toString(Qt::ISODate)
                 + QStringLiteral("|T|mudou de cidade|000012"));
    // The register's dataset was read before the panel wrote its row, so it is read again before
    // its status is compared.
    w.dataset()->Refresh();
    QCOMPARE(w.RadioAtivo->Valor(), QStringLiteral("T"));
    QCOMPARE(linhasDaGrade(w.GradeSituacao),
             QStringList{QStringLiteral("2026|") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))
                         + QStringLiteral("|5º ANO A|Transferido")});

    // the only row deleted: active again
    p.show();
    QCOMPARE(p.RadioSituacao->Valor(), QStringLiteral("T"));
    QCOMPARE(p.LookTurma->currentText(), QStringLiteral("5º ANO A"));
    msgs.responde({true});
    clica(p.BtExcluir);
    QCOMPARE(msgs.ultimo(), QStringLiteral("Tem certeza que deseja excluir esta situação do aluno?"));
    QVERIFY(p.BtFecharClick());
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tsituacao")), 0);
    w.dataset()->Refresh();
    QCOMPARE(w.RadioAtivo->Valor(), QStringLiteral("A"));

    // a student not enrolled in the working year: no class proposed
    QVERIFY(localiza(w, "000002"));
    p.show();
    clica(p.BtNova);
    QVERIFY(p.LookTurma->KeyValue().toString().isEmpty());
    QVERIFY(p.BtFecharClick());
    // A missing class may be stored as null or as empty text. Both are turned into "-", because
    // concat_ws would otherwise drop a null and hide the difference from a shorter row.
    QCOMPARE(f.texto(QStringLiteral("select concat_ws('|', Aluno, Ano, coalesce(nullif(turma, ''), '-')) from tsituacao")),
             QStringLiteral("000002|2026|-"));
}

// A status row that cannot be saved keeps the panel open with what was typed, as long as the user
// answers "Não" to discarding it. Once the server accepts the row, the same panel saves it on
// closing.
void TesteAluno::situacaoQueNaoGrava()
{
    QVERIFY(f.exec({QStringLiteral("insert into taluno (Codigo, Aluno) values ('000001', 'ANA SILVA')")}));
    QVERIFY(f.recusa(QStringLiteral("tsituacao"), QStringLiteral("insert")));
    TF_Aluno w;
    QVERIFY(mostra(w));
    Mensagens::Gravador msgs;
    TPainelSituacao &p = *w.PainelSituacao;
    p.show();
    clica(p.BtNova);
    QTest::mouseClick(p.RadioSituacao->grupo()->button(4), Qt::LeftButton);   // Desistente
    // refused: said, then asked; "Não" stays with what was typed
    msgs.responde({false});
    QVERIFY(!p.BtFecharClick());
    // The order counts: first the reason of the refusal, then the question whether to discard.
    QCOMPARE(msgs.textos(), (QStringList{QStringLiteral("recusado pelo servidor"), TPainelSituacao::TextoDescarta}));
    QVERIFY(p.isVisible());
    QCOMPARE(p.RadioSituacao->Valor(), QStringLiteral("E"));
    // an empty date is refused before the server sees it
    p.EditData->setData(QDate());
    msgs.responde({false});
    QVERIFY(!p.BtFecharClick());
    // The first two messages belong to the refusal above and are skipped. The server still refuses
    // inserts at this point, yet its message does not appear, so the date was checked first.
    QCOMPARE(msgs.textos().mid(2), (QStringList{QStringLiteral("O Campo Data Precisa ser Preenchido"), TPainelSituacao::TextoDescarta}));
    p.EditData->setData(QDate(2026, 3, 2));
    QVERIFY(f.libera(QStringLiteral("tsituacao")));
    QVERIFY(p.BtFecharClick());
    // "E" was chosen before both refusals and is still what gets saved, with the date put in
    // afterwards.
    QCOMPARE(f.texto(QStringLiteral("select concat_ws('|', data, Ativo) from tsituacao")), QStringLiteral("2026-03-02|E"));
}

void TesteAluno::situacaoRecusadaTemSaida()
{
    // while the server keeps refusing the row, Escape and the close box ask too, and "Sim"
    // drops the row and closes: nothing written, the register free to go on
    QVERIFY(f.exec({QStringLiteral("insert into taluno (Codigo, Aluno) values ('000001', 'ANA SILVA')")}));
    QVERIFY(f.recusa(QStringLiteral("tsituacao"), QStringLiteral("insert")));
    TF_Aluno w;
    QVERIFY(mostra(w));
    Mensagens::Gravador msgs;
    TPainelSituacao &p = *w.PainelSituacao;
    p.show();
    clica(p.BtNova);
    QTest::mouseClick(p.RadioSituacao->grupo()->button(4), Qt::LeftButton);
    msgs.responde({false});
    // The three ways out are tried in turn while the insert is refused: Escape with "Não", the
    // close box with "Não", and the close box with "Sim". Just the last one may close the panel.
    QTest::keyClick(&p, Qt::Key_Escape);
    QVERIFY(p.isVisible());
    QCOMPARE(msgs.ultimo(), TPainelSituacao::TextoDescarta);
    msgs.responde({false});
    QVERIFY(!p.close());
    QVERIFY(p.isVisible());
    msgs.responde({true});
    QVERIFY(p.close());
    QVERIFY(!p.isVisible());
    QVERIFY(!p.Detalhe->editando());
    // The server accepts inserts again from here, so a row wrongly kept by the panel or by the
    // register could now be written, and the two counts would show it.
    QVERIFY(f.libera(QStringLiteral("tsituacao")));
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tsituacao")), 0);
    // the register closes without a word about the dropped row
    msgs.limpa();
    QVERIFY(w.close());
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tsituacao")), 0);
}

// The history tab merges the enrolments and the status rows of one student into a single list by
// year and date. The class name and the shift come from tturma through the class code.
void TesteAluno::abaInformacoes()
{
    // The 2026 enrolment is inserted ahead of the 2025 one, so the expected order cannot come from
    // the order of insertion. The counter is set to 1 to keep the code drawn by Novo further down
    // from meeting student 000001.
    QVERIFY(f.exec({QStringLiteral("insert into taluno (Codigo, Aluno) values ('000001', 'ANA SILVA')"),
                    QStringLiteral("update tconf set UltimoAluno = 1"),
                    QStringLiteral("insert into tturma (Codigo, Descricao, Turno) values ('000012', '5º ANO A', 'Manhã'), "
                                   "('000013', '6º ANO A', 'Tarde')"),
                    QStringLiteral("insert into tmatricula1 (Aluno, Turma, Turma1, Ano, DataMatricula) values "
                                   "('000001', '000013', '6º ANO A', 2026, '2026-01-15'), ('000001', '000012', '5º ANO A', 2025, '2025-01-20')"),
                    QStringLiteral("insert into tsituacao (Aluno, Ano, data, Ativo, observa, turma) values "
                                   "('000001', 2025, '2025-11-03', 'S', 'suspenso por uma semana', '000012')")}));
    TF_Aluno w;
    QVERIFY(mostra(w));
    w.PageControl2->setCurrentIndex(5);
    QCOMPARE(w.LbCodigoHistorico->text(), QStringLiteral("000001"));
    QCOMPARE(w.LbNomeHistorico->text(), QStringLiteral("ANA SILVA"));
    // the year result stays empty until the grades subsystem gives it
    QCOMPARE(linhasDaGrade(w.GradeHistorico),
             (QStringList{QStringLiteral("2025|20/01/2025|5º ANO A|Manhã|"),
                          QStringLiteral("2025|03/11/2025|5º ANO A|Manhã|Suspenso(a)  suspenso por uma semana"),
                          QStringLiteral("2026|15/01/2026|6º ANO A|Tarde|")}));
    // a new student has no history
    clica(w.BtNovo);
    w.PageControl2->setCurrentIndex(5);
    // The grid must not keep the rows of the student shown before Novo. After the cancel that
    // student is current again, and the three rows come back.
    QCOMPARE(w.GradeHistorico->model()->rowCount(), 0);
    clica(w.BtCancelar);
    w.PageControl2->setCurrentIndex(5);
    QCOMPARE(w.GradeHistorico->model()->rowCount(), 3);
    // Enter in the history grid opens the list's student
    w.TeclaF2();
    // The student is chosen on the list, and the test then returns to the history tab. Enter there
    // must lead to the first tab with the focus on the code.
    w.Grade1->setCurrentIndex(w.Grade1->model()->index(0, 0));
    w.PageControl1->setCurrentWidget(w.Cadastro);
    w.PageControl2->setCurrentIndex(5);
    w.GradeHistorico->setFocus();
    QTest::keyClick(w.GradeHistorico, Qt::Key_Return);
    QCOMPARE(w.PageControl2->currentIndex(), 0);
    QCOMPARE(w.focusWidget(), w.DBZeros1);
}

// Students without an access code get one in two ways: when the register closes, for those whose
// code is null or empty, and when one of them is edited and saved. A code that exists is kept,
// even one that does not follow the present pattern.
void TesteAluno::codigosDeValidacaoAoFechar()
{
    QVERIFY(f.exec({QStringLiteral("insert into taluno (Codigo, Aluno, DataNasc, validacao) values "
                                   "('000001', 'ANA', '2010-03-15', null), ('000002', 'BIA', null, ''), "
                                   "('000003', 'CAIO', '2011-01-02', 'XYZ123')")}));
    {
        // The window has its own block, so it is closed and destroyed before the codes are read
        // from the database.
        TF_Aluno w;
        QVERIFY(mostra(w));
        w.close();
    }
    const QString a = f.texto(QStringLiteral("select validacao from taluno where Codigo = '000001'"));
    const QString b = f.texto(QStringLiteral("select validacao from taluno where Codigo = '000002'"));
    QVERIFY2(kCodigoValidacao.match(a).hasMatch(), qPrintable(a));
    QVERIFY2(kCodigoValidacao.match(b).hasMatch(), qPrintable(b));
    QVERIFY(a != b);
    // ANA was born on 2010-03-15: the code must not be her birth date, which others could know.
    QVERIFY(a != QLatin1String("20100315"));
    QCOMPARE(f.texto(QStringLiteral("select validacao from taluno where Codigo = '000003'")), QStringLiteral("XYZ123"));
    // an edited student without one gets one at its save
    QVERIFY(f.exec({QStringLiteral("update taluno set validacao = null where Codigo = '000003'")}));
    TF_Aluno w;
    QVERIFY(mostra(w));
    QVERIFY(localiza(w, "000003"));
    clica(w.BtEditar);
    // Nothing was changed in the student, and the save must still fill in the missing code.
    QVERIFY(w.BtGravarClick());
    QVERIFY(kCodigoValidacao.match(f.texto(QStringLiteral("select validacao from taluno where Codigo = '000003'"))).hasMatch());
}

// Looks for the stored password wherever the window shows text: the line edits and labels on each
// tab, and the columns of the list. The search uses the value without its last character, so a
// text cut short by one would be found too.
void TesteAluno::senhaNuncaAparece()
{
    QVERIFY(f.exec({QStringLiteral("insert into taluno (Codigo, Aluno, senha) values ('000001', 'ANA', 'S3gr3d0!')")}));
    TF_Aluno w;
    QVERIFY(mostra(w));
    // No control may be bound to the column at all, not even one that masks what it shows.
    QVERIFY(!w.campo(QStringLiteral("senha")));
    for (int i = 0; i < w.PageControl2->count(); ++i) {
        // Each tab is brought to the front before the search, in case its controls take their
        // texts when shown.
        w.PageControl2->setCurrentIndex(i);
        for (const QLineEdit *e : w.findChildren<QLineEdit *>())
            QVERIFY2(!e->text().contains(QLatin1String("S3gr3d0")), qPrintable(e->objectName()));
        for (const QLabel *l : w.findChildren<QLabel *>())
            QVERIFY(!l->text().contains(QLatin1String("S3gr3d0")));
    }
    w.TeclaF2();
    for (int c = 0; c < w.Grade1->model()->columnCount(); ++c)
        QVERIFY(!w.Grade1->model()->index(0, c).data().toString().contains(QLatin1String("S3gr3d0")));
}

// Unusual input goes through typing, saving and searching. Text is kept as typed, numbers drop the
// characters that do not belong, and an impossible date is held back at its field.
void TesteAluno::entradaRuim()
{
    TF_Aluno w;
    QVERIFY(mostra(w));
    Mensagens::Gravador msgs;
    clica(w.BtNovo);
    // a name with quotes, wildcards and accents is stored as typed
    const QString nome = QStringLiteral("JOÃO D'ÁVILA \"50%\" _X; drop");
    // The quotes would end an SQL text too early and the "%" and "_" are wildcards of like, so a
    // name put into a statement without care would fail or match other rows.
    digitaTexto(w.EditNome, nome);
    // a height with letters or a sign takes only its digits; "," is the decimal separator
    digitaTexto(w.EditAltura, QStringLiteral("-1,5a"));
    // From "-1,5a" the sign and the letter are dropped and the comma becomes a point, which leaves
    // 1.5.
    QCOMPARE(w.EditAltura->text(), QStringLiteral("1.5"));
    QLineEdit *peso = w.campo<QLineEdit>(QStringLiteral("Peso"));
    digitaTexto(peso, QStringLiteral("abc"));
    QVERIFY(peso->text().isEmpty());
    digitaTexto(peso, QStringLiteral("45.5"));
    // an impossible date is refused, naming its field; an empty one stays empty
    TXDBDateEdit *nascimento = w.campo<TXDBDateEdit>(QStringLiteral("DataNasc"));
    nascimento->setFocus();
    digitaTexto(nascimento, QStringLiteral("31022015"));
    // Leaving the field is what sets off the check of the date, so the message appears before any
    // save.
    w.EditNome->setFocus();
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Data inválida no campo \"Data de Nascimento\": 31/02/2015.")});
    // The focus may return only after pending events are handled, so this waits for it instead of
    // checking once.
    QTRY_VERIFY(nascimento->hasFocus());
    QVERIFY(!nascimento->Data().isValid());
    msgs.limpa();
    // The refused digits are still in the edit and are selected, so that the new date replaces
    // them.
    nascimento->selectAll();
    digitaTexto(nascimento, QStringLiteral("28022015"));
    w.EditNome->setFocus();
    QCOMPARE(nascimento->Data(), QDate(2015, 2, 28));
    QVERIFY(w.BtGravarClick());
    QVERIFY(msgs.textos().isEmpty());
    // DataExpRG was not filled in and must be null. It is turned into "nulo" because concat_ws
    // would leave a null out. The other values show the two decimals of their columns, 1.50 and
    // 45.50.
    QCOMPARE(f.texto(QStringLiteral("select concat_ws('|', Aluno, Altura, Peso, DataNasc, coalesce(DataExpRG, 'nulo')) from taluno")),
             nome + QStringLiteral("|1.50|45.50|2015-02-28|nulo"));
    // a height of 0 is stored as typed: no body-mass index
    clica(w.BtEditar);
    digita(w.EditAltura, QStringLiteral("0"));
    QVERIFY(w.BtGravarClick());
    QCOMPARE(f.texto(QStringLiteral("select concat(Altura, '') from taluno")), QStringLiteral("0.00"));
    // The index divides by the height, so a height of 0 needs its own result: 0, not a division by
    // zero.
    QCOMPARE(w.dataset()->FieldByName(QStringLiteral("MassaMuscular")).AsFloat(), 0.0);
    // the search finds it by its accents and wildcards taken as letters
    w.TeclaF2();
    // Typed in small letters against a name stored in capitals: the search ignores case, and the
    // apostrophe is an ordinary character.
    digitaTexto(w.Edit2, QStringLiteral("d'ávila"));
    QCOMPARE(w.Grade1->model()->rowCount(), 1);
}

void TesteAluno::dataImpossivel_data()
{
    // typed into the date of birth and saved at once, the focus still in the edit
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("gravada");   // "recusada": nothing saved
    // February 31 exists in no year, while February 29 depends on it: 2024 is a leap year and
    // takes the date, 2023 is not and refuses it. Day 00 is refused as well, and an empty date is
    // valid and stored as null.
    QTest::newRow("31/02") << "31022024" << "recusada";
    QTest::newRow("29/02 bissexto") << "29022024" << "2024-02-29";
    QTest::newRow("29/02 comum") << "29022023" << "recusada";
    QTest::newRow("00/01") << "00012024" << "recusada";
    QTest::newRow("vazia") << "" << "nula";
}

void TesteAluno::dataImpossivel()
{
    QFETCH(QString, digitado);
    QFETCH(QString, gravada);
    TF_Aluno w;
    QVERIFY(mostra(w));
    Mensagens::Gravador msgs;
    clica(w.BtNovo);
    digitaTexto(w.EditNome, QStringLiteral("ANA"));
    TXDBDateEdit *nascimento = w.campo<TXDBDateEdit>(QStringLiteral("DataNasc"));
    nascimento->setFocus();
    digitaTexto(nascimento, digitado);
    // The focus has not left the date, so the check made on leaving the field has not run. The
    // save has to check the pending text itself, or it would store the student without the date
    // typed.
    QCOMPARE(w.BtGravarClick(), gravada != QLatin1String("recusada"));
    if (gravada == QLatin1String("recusada")) {
        QCOMPARE(msgs.textos().size(), 1);
        // Just the beginning is compared, because the rest of the message repeats the date typed,
        // which differs from row to row.
        QVERIFY2(msgs.textos().constFirst().startsWith(QStringLiteral("Data inválida no campo \"Data de Nascimento\": ")),
                 qPrintable(msgs.textos().constFirst()));
        QCOMPARE(f.numero(QStringLiteral("select count(*) from taluno")), 0);
        QCOMPARE(w.estado(), TF_Cadastro::Estado::Inserindo);
        // The focus stays on the wrong date and the window in insertion, ready for a correction.
        QCOMPARE(w.focusWidget(), nascimento);
        return;
    }
    QVERIFY(msgs.textos().isEmpty());
    QCOMPARE(f.texto(QStringLiteral("select coalesce(DataNasc, 'nula') from taluno")), gravada);
}

void TesteAluno::valorQueNaoConverte_data()
{
    // a value put on a bound control past its own input check (as assistive technology sets
    // it) that its column cannot take
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("decimal com letras") << "Altura" << "abc" << "Valor inválido no campo \"Altura\": abc.";
    QTest::newRow("decimal com dois pontos") << "Peso" << "4.5.1" << "Valor inválido no campo \"Peso\": 4.5.1.";
    QTest::newRow("data impossivel") << "DataNasc" << "31/02/2024"
                                     << "Data inválida no campo \"Data de Nascimento\": 31/02/2024.";
}

// The last check before the database: a value that slipped past the control's own filter must stop
// the save and name its field, instead of being stored as zero, null or a different number.
void TesteAluno::valorQueNaoConverte()
{
    QFETCH(QString, campo);
    QFETCH(QString, valor);
    QFETCH(QString, mensagem);
    QVERIFY(f.exec({QStringLiteral("insert into taluno (Codigo, Aluno, Altura, Peso, DataNasc) values "
                                   "('000001', 'ANA', 1.2, 30, '2015-05-05')")}));
    TF_Aluno w;
    QVERIFY(mostra(w));
    Mensagens::Gravador msgs;
    QVERIFY(localiza(w, "000001"));
    clica(w.BtEditar);
    auto *controle = w.campo<QLineEdit>(campo);
    QVERIFY(controle);
    // setText puts in the value without key presses, so the filtering that turned "-1,5a" into 1.5
    // elsewhere does not take part.
    controle->setText(valor);
    QVERIFY(!w.BtGravarClick());
    QCOMPARE(msgs.textos(), QStringList{mensagem});
    QCOMPARE(w.focusWidget(), controle);
    QCOMPARE(controle->text(), valor);
    // Compares the three columns, not just the one of the data row: a refused save may not write
    // the fields that were valid either.
    QCOMPARE(f.texto(QStringLiteral("select concat_ws('|', Altura, Peso, DataNasc) from taluno")),
             QStringLiteral("1.20|30.00|2015-05-05"));
    // put right, it saves
    msgs.limpa();
    // Corrected in the same control, without leaving editing: the earlier refusal must not keep
    // the next save from going through.
    controle->setText(campo == QLatin1String("DataNasc") ? QStringLiteral("28/02/2024") : QStringLiteral("1.5"));
    QVERIFY(w.BtGravarClick());
    QVERIFY(msgs.textos().isEmpty());
}

// The list searched by name and by code, a student opened from it, and the separate search dialog.
// Names match anywhere in the text, and each kind of search sorts by its own column.
void TesteAluno::pesquisaNaLista()
{
    // The code 000200 is the one that does not contain "12". ANA SILVEIRA is enrolled in 2025 and
    // not in the working year, so the list must show her as not enrolled.
    QVERIFY(f.exec({QStringLiteral("insert into taluno (Codigo, Aluno, DataNasc, Telefone) values "
                                   "('000012', 'JOÃO DA SILVA', '2012-05-06', '3333-1111'), ('000112', 'ANA SILVEIRA', null, null), "
                                   "('000120', 'CONCEIÇÃO PEREIRA', null, null), ('000200', 'BETO', null, null)"),
                    QStringLiteral("insert into tmatricula1 (Aluno, Turma, Turma1, Ano) values ('000012', '000001', '5º ANO A', 2026), "
                                   "('000112', '000001', '4º ANO A', 2025)")}));
    TF_Aluno w;
    QVERIFY(mostra(w));
    QTest::keyClick(w.DBZeros1, Qt::Key_F2);
    QVERIFY(naLista(w));
    QCOMPARE(w.focusWidget(), w.Edit2);
    QCOMPARE(w.Grade1->model()->rowCount(), 4);
    QCOMPARE(w.Grade1->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Turma"));
    // Finds SILVA in the middle of one name and SILVEIRA in the other. ANA comes before JOÃO
    // although her code is higher, because the order is by name.
    digitaTexto(w.Edit2, QStringLiteral("sil"));
    QCOMPARE(linhasDaGrade(w.Grade1),
             (QStringList{QStringLiteral("000112|ANA SILVEIRA|Não matriculado||"),
                          QStringLiteral("000012|JOÃO DA SILVA|5º ANO A - 2026|06/05/2012|3333-1111")}));
    digita(w.Edit2, QStringLiteral("conceição"));
    QCOMPARE(colunaDaLista(w, 1), QStringList{QStringLiteral("CONCEIÇÃO PEREIRA")});
    // by code: every code that contains the text, in code order
    w.opcoesPesquisa()[0]->click();
    digita(w.Edit2, QStringLiteral("12"));
    QCOMPARE(colunaDaLista(w, 0), (QStringList{QStringLiteral("000012"), QStringLiteral("000112"), QStringLiteral("000120")}));
    // Enter in the list: that student on the "Aluno" tab, in browse state
    w.Grade1->setFocus();
    // Row 1 of the code search is 000112, after 000012. A different row than the first shows that
    // Enter opens the row selected.
    w.Grade1->setCurrentIndex(w.Grade1->model()->index(1, 0));
    QTest::keyClick(w.Grade1, Qt::Key_Return);
    QCOMPARE(w.PageControl1->currentWidget(), w.Cadastro);
    QCOMPARE(w.DBZeros1->text(), QStringLiteral("000112"));
    QCOMPARE(w.EditNome->text(), QStringLiteral("ANA SILVEIRA"));
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Navegando);
    // entering the list again starts from the names, with nothing typed
    w.PageControl1->setCurrentWidget(w.Consulta);
    QVERIFY(w.Edit2->text().isEmpty());
    // The search by code was still chosen when the list was left. Coming back resets both the
    // option and the text, so the four students are listed again.
    QCOMPARE(w.opcaoPesquisa(), 1);
    QCOMPARE(w.Grade1->model()->rowCount(), 4);
    // the search dialog's student mode finds the student by an accented name
    QTimer::singleShot(0, this, [] {
        F_Consulta->Edit1->setText(QStringLiteral("CONCEIÇÃO"));
        F_Consulta->Edit1Change();
        F_Consulta->Grade1->setCurrentIndex(F_Consulta->Grade1->model()->index(0, 0));
        F_Consulta->Grade1DblClick();
    });
    QCOMPARE(AbreConsulta({.modo = ModoConsulta::Alunos}), QStringLiteral("000120"));
}

// The route is picked in a dialog and is not typed. Picking one puts the student into editing, and
// the save then marks the use of transport. Emptying the route does not take the mark away.
void TesteAluno::rotaETransporte()
{
    // The student starts with "N" for school transport, so the "S" found later can only come from
    // saving with a route.
    QVERIFY(f.exec({QStringLiteral("insert into taluno (Codigo, Aluno, TransporteEscolar) values ('000001', 'ANA', 'N')"),
                    QStringLiteral("insert into trotas (RotaTransporte) values ('ROTA NORTE')")}));
    TF_Aluno w;
    QVERIFY(mostra(w));
    // picked in browse state: the student goes into editing with the route; saved, it uses transport
    QTimer::singleShot(0, this, [] {
        F_Consulta->Grade1->setCurrentIndex(F_Consulta->Grade1->model()->index(0, 0));
        F_Consulta->Grade1DblClick();
    });
    clica(w.BtRota);
    QCOMPARE(Contexto().TipoConsulta, 6);
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Editando);
    QCOMPARE(w.EditRota->text(), QStringLiteral("ROTA NORTE"));
    QVERIFY(w.BtGravarClick());
    QCOMPARE(f.texto(QStringLiteral("select concat_ws('|', RotaTransporte, TransporteEscolar) from taluno")),
             QStringLiteral("ROTA NORTE|S"));
    // the dialog left with "Fechar": the route is emptied, the flag stays
    QTimer::singleShot(0, this, [] { F_Consulta->BitBtn1Click(); });
    clica(w.BtRota);
    QCOMPARE(Contexto().CodigoConsulta, QString());
    QVERIFY(w.EditRota->text().isEmpty());
    QVERIFY(w.BtGravarClick());
    // The emptied route must be null and not empty text, which coalesce makes visible as "nula".
    QCOMPARE(f.texto(QStringLiteral("select concat_ws('|', coalesce(RotaTransporte, 'nula'), TransporteEscolar) from taluno")),
             QStringLiteral("nula|S"));
}

// Three clicks give two messages: the address is added, then recognised as already in the list,
// and a student without e-mail adds nothing and causes no message.
void TesteAluno::exportaEmail()
{
    QVERIFY(f.exec({QStringLiteral("insert into taluno (Codigo, Aluno, Email) values ('000001', 'ANA', 'ana@familia.br'), "
                                   "('000002', 'BIA', null)")}));
    TF_Aluno w;
    QVERIFY(mostra(w));
    Mensagens::Gravador msgs;
    clica(w.BtExportaEmail);
    clica(w.BtExportaEmail);
    QVERIFY(localiza(w, "000002"));
    clica(w.BtExportaEmail);
    QCOMPARE(msgs.textos(), (QStringList{QStringLiteral("Exportado para a lista de e-mails!"), QStringLiteral("E-mail já importado!")}));
    QCOMPARE(Contexto().ListBox2, QStringList{QStringLiteral("ana@familia.br")});
    QCOMPARE(w.BtExportaEmail->toolTip(), QStringLiteral("Adiciona e-mail na lista de emails a serem enviados."));
}

// Enter works as Tab in the single-line fields and as a line break in a memo. In the code field it
// moves on without starting an edit.
void TesteAluno::teclaEnter()
{
    QVERIFY(f.exec({QStringLiteral("insert into taluno (Codigo, Aluno) values ('000001', 'ANA')")}));
    TF_Aluno w;
    QVERIFY(mostra(w));
    // Enter in the code field only moves on: no editing starts
    w.DBZeros1->setFocus();
    QTest::keyClick(w.DBZeros1, Qt::Key_Return);
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Navegando);
    QVERIFY(w.focusWidget() != w.DBZeros1);
    clica(w.BtEditar);
    // in a field: the next field
    w.EditNome->setFocus();
    QTest::keyClick(w.EditNome, Qt::Key_Return);
    QCOMPARE(w.focusWidget(), w.campo(QStringLiteral("DataNasc")));
    // in a memo: a line break
    auto *memo = w.campo<QPlainTextEdit>(QStringLiteral("Observacoes1"));
    memo->setFocus();
    digitaTexto(memo, QStringLiteral("alergia"));
    QTest::keyClick(memo, Qt::Key_Return);
    digitaTexto(memo, QStringLiteral("a camarão"));
    // The focus is still in the memo after Enter, so the second text went to the same field, and
    // the stored value has the break between the two parts.
    QCOMPARE(w.focusWidget(), memo);
    QVERIFY(w.BtGravarClick());
    QCOMPARE(f.texto(QStringLiteral("select Observacoes1 from taluno")), QStringLiteral("alergia\na camarão"));
}

// Ctrl on its own, pressed and released, opens the quick search. Together with another key, with a
// click in between, or in the list grid, it must not.
void TesteAluno::teclaCtrl()
{
    QVERIFY(f.exec({QStringLiteral("insert into taluno (Codigo, Aluno) values ('000001', 'ANA')")}));
    TF_Aluno w;
    QVERIFY(mostra(w));
    int abertas = 0;
    // Queues a visit to the quick search: if it is open when the timer fires, it is counted and
    // closed. The key click that opens it waits for it to close, so this has to be called before
    // that key click.
    auto conta = [&] {
        QTimer::singleShot(0, this, [&] {
            if (f_consultaaluno) {
                ++abertas;
                f_consultaaluno->close();
            }
        });
    };
    clica(w.BtEditar);
    // Ctrl pressed and released alone: the quick search
    conta();
    QTest::keyClick(w.EditNome, Qt::Key_Control);
    QCOMPARE(abertas, 1);
    // A closed window that deletes itself later waits for an event loop, which the test does not
    // return to here. Delivering the deferred deletions by hand lets the next line check that the
    // global pointer was cleared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!f_consultaaluno);
    // Ctrl+C, Ctrl+A, Ctrl+X and Ctrl+V keep their meaning in the edits
    w.EditNome->selectAll();
    QTest::keyClick(w.EditNome, Qt::Key_C, Qt::ControlModifier);
    // End drops the selection and puts the cursor after the text, so the paste adds to "ANA" and
    // gives "ANAANA" instead of replacing it.
    QTest::keyClick(w.EditNome, Qt::Key_End);
    QTest::keyClick(w.EditNome, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w.EditNome->text(), QStringLiteral("ANAANA"));
    QTest::keyClick(w.EditNome, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w.EditNome, Qt::Key_X, Qt::ControlModifier);
    QVERIFY(w.EditNome->text().isEmpty());
    QCOMPARE(abertas, 1);
    // the modifier pressed down and a click in between: no search either
    QTest::keyPress(w.EditNome, Qt::Key_Control);
    // The click falls between the press and the release, so the release no longer counts as Ctrl
    // pressed alone.
    QTest::mouseClick(w.EditNome, Qt::LeftButton);
    QTest::keyRelease(w.EditNome, Qt::Key_Control);
    QCOMPARE(abertas, 1);
    // the list grid keeps its keys
    clica(w.BtCancelar);
    w.TeclaF2();
    w.Grade1->setFocus();
    QTest::keyClick(w.Grade1, Qt::Key_Control);
    QCOMPARE(abertas, 1);
    w.PageControl1->setCurrentWidget(w.Cadastro);
    conta();
    QTest::keyClick(w.DBZeros1, Qt::Key_Control);
    QCOMPARE(abertas, 2);
}

// A viewer can look through students, the list and the status panel, but not change anything. This
// is checked on the buttons, on the handlers and on the rows in the database.
void TesteAluno::visualizador()
{
    // init has already prepared the test for the default user, so that preparation is ended and
    // made again with the type "V" before a window is built.
    f.encerra();
    f.prepara(QStringLiteral("V"));
    Dataset::defineSomenteLeituraGeral(true);
    QVERIFY(f.exec({QStringLiteral("insert into taluno (Codigo, Aluno) values ('000001', 'ANA'), ('000002', 'BIA')"),
                    QStringLiteral("insert into tsituacao (Aluno, Ano, data, Ativo) values ('000001', 2026, '2026-02-01', 'A')")}));
    TF_Aluno w;
    QVERIFY(mostra(w));
    // Called again after each move, because the change of tab, the search and the change of
    // student are moments when a window may enable its buttons again.
    auto nadaAltera = [&] {
        for (QPushButton *b : {w.BtEditar, w.BtNovo, w.BtExcluir, w.BtGravar, w.BtCancelar, w.PainelSituacao->BtNova,
                               w.PainelSituacao->BtExcluir})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    };
    nadaAltera();
    w.TeclaF2();
    QTest::keyClick(w.Edit2, Qt::Key_B);
    nadaAltera();
    w.PageControl1->setCurrentWidget(w.Cadastro);
    w.BtProximo->click();
    nadaAltera();
    // the panel shows the status rows and changes nothing
    QVERIFY(localiza(w, "000001"));
    w.PainelSituacao->show();
    // For a viewer the panel must open without starting a row, and closing it then has nothing to
    // save or to ask about.
    QVERIFY(!w.PainelSituacao->Detalhe->editando());
    QVERIFY(w.PainelSituacao->BtFecharClick());
    QTest::keyClick(w.DBZeros1, Qt::Key_Return);
    // Calls the handler directly, past the disabled button. It must refuse by itself, since other
    // paths such as a shortcut could reach it.
    w.BtNovoClick();
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Navegando);
    QCOMPARE(f.numero(QStringLiteral("select count(*) from taluno")), 2);
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tsituacao")), 1);
}

// The window has to fit a screen of 1280 by 720, both as it opens and with each tab in front.
void TesteAluno::cabeNaTela()
{
    TF_Aluno w;
    QVERIFY(mostra(w));
    QVERIFY(w.width() <= 1280 && w.height() <= 720);
    for (int i = 0; i < w.PageControl2->count(); ++i) {
        w.PageControl2->setCurrentIndex(i);
        // The minimum size is taken again for each tab, as the contents in front can ask for more
        // room. A tab that needs too much would keep the user from making the window small enough,
        // and the message gives its title and size.
        const QSize m = w.minimumSizeHint();
        QVERIFY2(m.width() <= 1280 && m.height() <= 720,
                 qPrintable(QStringLiteral("%1: %2x%3").arg(w.PageControl2->tabText(i)).arg(m.width()).arg(m.height())));
    }
}

QTEST_MAIN(TesteAluno)
#include "tst_aluno.moc"
