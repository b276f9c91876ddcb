// Grade components against the real server: the grid of a period (exempt and inactive
// students, a component cleared or set to 0), the copy of the sums into the grade book, the
// teacher's reach, and the two sheets read by item and from the PDF.
#include "ApoioImpressao.h"
#include "ApoioLancamento.h"
#include "DadosLancamento.h"
#include "EscolhaComponentesNota.h"
#include "Escolhas.h"
#include "FichaProfessor.h"
#include "FichasComponentes.h"
#include "LancamentoComponentesNota.h"
#include "Mensagens.h"
#include "ModeloMarcas.h"
#include "RegistraComponentesNota.h"
#include "Relatorio.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

using namespace ApoioNotas;
using ApoioLancamento::usuario;

namespace {

// Scans from the top and returns the first row whose display text in the column equals the name,
// so names must be unique in the data. Column 1 holds the student's name in the component grid.
// Tests look rows up this way instead of fixing row numbers that depend on the grid's order.
int linhaDe(const QAbstractItemModel *m, const QString &nome, int coluna = 1)
{
    for (int i = 0; i < m->rowCount(); ++i)
        if (m->index(i, coluna).data().toString() == nome)
            return i;
    // The -1 is passed on unchecked by the callers: a student missing from the grid then surfaces
    // as a failed comparison or edit, not as a message about the row.
    return -1;
}

// Returns the texts in model order, one entry per row, so comparing the result checks row count
// and order along with the contents. A null cell becomes "".
QStringList coluna(const QAbstractItemModel *m, int c)
{
    QStringList r;
    for (int i = 0; i < m->rowCount(); ++i)
        r << m->index(i, c).data().toString();
    return r;
}

// The texts of an item by row of the data ("" where the row drew none).
QStringList porLinha(const QList<Relatorio::Desenhado> &itens, const QString &id, int linhas)
{
    // Filled with empty strings first so that each data row keeps its position even when it drew
    // nothing; otherwise a blank in the middle would shift the later students up.
    QStringList r;
    for (int i = 0; i < linhas; ++i)
        r << QString();
    // Items outside 0..linhas-1 are dropped, and if a row drew the same id twice the last text
    // wins.
    for (const auto &d : ApoioImpressao::comId(itens, id))
        if (d.linha >= 0 && d.linha < linhas)
            r[d.linha] = d.texto;
    return r;
}

// The coalesce turns a null component into the word null, which keeps "nothing typed" apart from a
// stored 0: a row may read 000001/2/0.00/null/1.00/1.00. The order by makes the comparison
// independent of the server's row order.
const QString Componentes = QStringLiteral(
    "select aluno, unidade, coalesce(atividade, 'null'), coalesce(teste, 'null'), coalesce(teste2, 'null'), "
    "coalesce(prova, 'null') from ttestes order by aluno, unidade");

} // namespace

// Qt Test finds the test functions among the private slots and pairs each one with the slot of the
// same name plus _data, running it once per data row. Renaming one of a pair breaks the link. No
// test function relies on what another one stored.
class TesteComponentesNota : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls the slot with this exact name before each test function, and again before each
    // data row.
    void init();
    void gradeDoPeriodo();
    void limpaEZeraComponente();
    void componenteDeOutroUsuario_data();
    void componenteDeOutroUsuario();
    void professorDeOutraTurma();
    void registraSomas_data();
    void registraSomas();
    void montaUsaTurmaDaJanela();
    void periodosDoAno_data();
    void periodosDoAno();
    void periodoForaDoAno();
    void fichaDoAno();
    void fichaEmBranco();

private:
    // Replaced by init(). The windows and grids are locals of the test functions, so they are gone
    // before the database they are connected to is replaced.
    std::unique_ptr<BancoTeste> b;
};

// Every function and data row starts from a newly filled school and the same user, so a test can
// insert, delete or switch user without restoring anything.
void TesteComponentesNota::init()
{
    // The new BancoTeste is fully constructed before the assignment destroys the previous one, so
    // for a moment both exist.
    b = std::make_unique<BancoTeste>();
    QVERIFY(ApoioLancamento::escola(*b));
    // The user is set outside the database object, and professorDeOutraTurma switches it to "P";
    // setting it here keeps that choice from reaching the next function.
    usuario(QStringLiteral("O"));
}

// Follows one grid from loading to closing: which students it lists, what loading itself deletes,
// a refused value, and which rows closing writes.
void TesteComponentesNota::gradeDoPeriodo()
{
    // CARLA exempt (with an old row that goes), BRUNO transferred then back ("A" latest),
    // DANIEL moved to 1º ANO A and dropped out
    QVERIFY(executa(*b, {QStringLiteral("update taluno set dispensa03 = '000001' where Codigo = '000003'"),
                         QStringLiteral("insert into tmatricula1 (Aluno, Turma, Ano) values ('000004', '000001', 2023)"),
                         QStringLiteral("insert into tsituacao (Aluno, Ano, data, Ativo) values "
                                        "('000002', 2023, '2023-03-01', 'T'), ('000002', 2023, '2023-04-01', 'A'), "
                                        "('000004', 2023, '2023-03-01', 'E')"),
                         QStringLiteral("insert into ttestes (ano, aluno, unidade, disciplina, atividade, teste, teste2, "
                                        "prova) values (2023, '000001', 1, '000001', 2, null, 1.5, 3), "
                                        "(2023, '000003', 1, '000001', 1, 1, 1, 1), (2023, '000004', 1, '000001', 4, 4, 4, 4), "
                                        "(2023, '000003', 2, '000001', 1, 1, 1, 1)")}));
    // Created before the grid so that it also catches messages from loading; the later comparison
    // with exactly one text therefore proves that loading was silent.
    Mensagens::Gravador msgs;
    TF_Lancamento g(2023, QStringLiteral("000001"), QStringLiteral("000001"), 1, nullptr, b->nomeConexao());
    // Loading is not read-only: by the time it returns, the exempt student's row of this period
    // has been deleted, which the table check below confirms before anything is typed or saved.
    QVERIFY(g.CarregaLancamentos());
    QCOMPARE(coluna(g.Modelo, 1), (QStringList{"ANA", "BRUNO"}));
    QCOMPARE(g.LbTurma->text(), QStringLiteral("1º ANO A"));
    QCOMPARE(g.LbUnidade->text(), QStringLiteral("1"));
    // a stored null component shows empty; RT adds the others
    const int ana = linhaDe(g.Modelo, "ANA");
    QCOMPARE(g.Modelo->index(ana, 3).data().toString(), QString());
    // Column 6 is the sum of the components: 2 + 1.5 + 3 = 6.5, the null one adding nothing.
    QCOMPARE(g.Modelo->index(ana, 6).data().toString(), QStringLiteral("6.5"));
    // A student without any stored row still gets a sum of 0.0, although a single empty component
    // shows as blank.
    QCOMPARE(g.Modelo->index(linhaDe(g.Modelo, "BRUNO"), 6).data().toString(), QStringLiteral("0.0"));
    // the exempt student's row of the period is gone, the other period's and the dropped-out
    // student's stay
    QCOMPARE(linhas(*b, "select aluno, unidade from ttestes order by aluno, unidade"),
             (QStringList{"000001/1", "000003/2", "000004/1"}));
    // a component above 10 is refused and the cell keeps its value
    QVERIFY(!g.Modelo->setData(g.Modelo->index(ana, 2), QStringLiteral("75")));
    // The whole list is compared, so the refusal must give one message and no more.
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Nota deve estar entre 0 e 10")});
    QCOMPARE(g.Modelo->index(ana, 2).data().toString(), QStringLiteral("2.0"));
    // Emptied so that the last check of the function covers only the accepted edit and the
    // closing.
    msgs.limpa();
    // closing saves only what was typed: BRUNO gets his row, ANA's is as it was
    QVERIFY(g.Modelo->setData(g.Modelo->index(linhaDe(g.Modelo, "BRUNO"), 2), QStringLiteral("2,5")));
    // The sum follows the edit at once, before anything is saved. The typed decimal comma is
    // accepted and shown as a point.
    QCOMPARE(g.Modelo->index(linhaDe(g.Modelo, "BRUNO"), 6).data().toString(), QStringLiteral("2.5"));
    // close() returns true only if the window accepts the closing, so a save that kept the window
    // open would fail here.
    QVERIFY(g.close());
    // BRUNO's new row holds 2.50 and nulls for the components he was not given, not zeros. ANA
    // keeps 2.00, so the refused 75 left no trace.
    QCOMPARE(linhas(*b, Componentes),
             (QStringList{"000001/1/2.00/null/1.50/3.00", "000002/1/2.50/null/null/null", "000003/2/1.00/1.00/1.00/1.00",
                          "000004/1/4.00/4.00/4.00/4.00"}));
    QVERIFY(msgs.textos().isEmpty());
}

// Each row is one outcome of two users saving the same student. A question is expected only if the
// cell edited here was changed in the database after this grid read it.
void TesteComponentesNota::componenteDeOutroUsuario_data()
{
    // ANA's row of period 1 holds atividade 2, teste empty; both grids read it, the colleague's
    // (another connection) saves first, then this one saves 7 typed in atividade
    QTest::addColumn<int>("colunaColega"); // 0: the colleague saves nothing
    // An empty text clears the component, so a colleague's deletion can be tested as well as a new
    // value.
    QTest::addColumn<QString>("digitadoColega");
    // Queued in every row, even where no question is expected; there the empty list of questions
    // shows that it was not needed.
    QTest::addColumn<bool>("resposta");
    QTest::addColumn<QStringList>("perguntas");
    QTest::addColumn<QString>("armazenados"); // atividade/teste afterwards
    QTest::addColumn<QString>("mostrada");    // atividade as the grid shows it afterwards
    // %1 takes the colleague's value as the grid would show it, hence 8.0 for a typed 8 and a
    // fixed text for a cleared cell.
    const QString pergunta = QStringLiteral("A nota foi alterada por outro usuário: %1. Deseja substituir?");
    QTest::newRow("a mesma celula, substitui") << 2 << "8" << true << QStringList{pergunta.arg("8.0")} << "7/null"
                                               << "7.0";
    // Answering no drops the 7 and also refreshes the cell, which then shows the colleague's 8.0.
    QTest::newRow("a mesma celula, mantem a do colega")
        << 2 << "8" << false << QStringList{pergunta.arg("8.0")} << "8/null"
        << "8.0";
    // Going from 2 to null counts as a change too, so the question is still asked.
    QTest::newRow("a mesma celula apagada pelo colega")
        << 2 << "" << false << QStringList{pergunta.arg("(em branco)")} << "null/null"
        << "";
    // The conflict is judged per component, not per row: the colleague's 9 in teste and the 7 in
    // atividade both survive, giving 7/9.
    QTest::newRow("outra celula da linha") << 3 << "9" << false << QStringList{} << "7/9"
                                           << "7.0";
    QTest::newRow("inalterada") << 0 << QString() << false << QStringList{} << "7/null"
                                << "7.0";
}

// Two grids on separate connections stand for two users. The order matters: both load, the
// colleague saves, then this grid saves.
void TesteComponentesNota::componenteDeOutroUsuario()
{
    QFETCH(int, colunaColega);
    QFETCH(QString, digitadoColega);
    QFETCH(bool, resposta);
    QFETCH(QStringList, perguntas);
    QFETCH(QString, armazenados);
    QFETCH(QString, mostrada);
    // Stored before either grid loads, so both start from the same value, 2, against which a later
    // change is detected.
    QVERIFY(b->exec(QStringLiteral("insert into ttestes (ano, aluno, unidade, disciplina, atividade) values "
                                   "(2023, '000001', 1, '000001', 2)")));
    Mensagens::Gravador msgs;
    b->outraConexao(QStringLiteral("colega"));
    TF_Lancamento aqui(2023, QStringLiteral("000001"), QStringLiteral("000001"), 1, nullptr, b->nomeConexao());
    TF_Lancamento colega(2023, QStringLiteral("000001"), QStringLiteral("000001"), 1, nullptr,
                         QStringLiteral("colega"));
    QVERIFY(aqui.CarregaLancamentos());
    // Both grids must have read the table before either saves; one loaded after the colleague's
    // save would already know the new value and have no conflict to report.
    QVERIFY(colega.CarregaLancamentos());
    if (colunaColega) {
        QVERIFY(
            colega.Modelo->setData(colega.Modelo->index(linhaDe(colega.Modelo, "ANA"), colunaColega), digitadoColega));
        QVERIFY(colega.GravaLancamentos());
    }
    const int ana = linhaDe(aqui.Modelo, "ANA");
    QVERIFY(aqui.Modelo->setData(aqui.Modelo->index(ana, 2), QStringLiteral("7")));
    // The answer is queued before saving because the question comes up inside GravaLancamentos.
    msgs.responde({resposta});
    // Keeping the colleague's value is not a failure: the save returns true for either answer.
    QVERIFY(aqui.GravaLancamentos());
    QCOMPARE(msgs.textos(), perguntas);
    QCOMPARE(linhas(*b, "select atividade, teste from ttestes where aluno = '000001' and unidade = 1"),
             QStringList{armazenados});
    QCOMPARE(aqui.Modelo->index(ana, 2).data().toString(), mostrada);
    // Nothing stays pending whichever way the conflict ended, not even a 7 the user chose to give
    // up.
    QVERIFY(!aqui.Modelo->temAlteracoes());
}

// Separates the two ways of emptying a component: a typed 0 is stored as 0.00, while an empty text
// is stored as null.
void TesteComponentesNota::limpaEZeraComponente()
{
    // There is no column list, so the values follow the table's order: year, student, period,
    // subject, then the four components.
    QVERIFY(b->exec(QStringLiteral("insert into ttestes values (2023, '000001', 2, '000001', 7.5, 2, 1, 1)")));
    TF_Lancamento g(2023, QStringLiteral("000001"), QStringLiteral("000001"), 2, nullptr, b->nomeConexao());
    QVERIFY(g.CarregaLancamentos());
    const int ana = linhaDe(g.Modelo, "ANA");
    QVERIFY(g.Modelo->setData(g.Modelo->index(ana, 2), QStringLiteral("0")));
    QVERIFY(g.Modelo->setData(g.Modelo->index(ana, 3), QString()));
    // Recording starts after the two valid edits, so the single message counted below belongs to
    // the text that is not a number.
    Mensagens::Gravador msgs;
    QVERIFY(!g.Modelo->setData(g.Modelo->index(ana, 4), QStringLiteral("um")));
    QCOMPARE(msgs.textos().size(), 1);
    QVERIFY(g.GravaLancamentos());
    QCOMPARE(linhas(*b, Componentes), QStringList{"000001/2/0.00/null/1.00/1.00"});
    // the next opening shows what was stored
    TF_Lancamento de(2023, QStringLiteral("000001"), QStringLiteral("000001"), 2, nullptr, b->nomeConexao());
    // A second grid reads from the database again, which shows that the difference between 0 and
    // empty survives storage and is not just left in the first model.
    QVERIFY(de.CarregaLancamentos());
    QCOMPARE(de.Modelo->index(linhaDe(de.Modelo, "ANA"), 2).data().toString(), QStringLiteral("0.0"));
    QCOMPARE(de.Modelo->index(linhaDe(de.Modelo, "ANA"), 3).data().toString(), QString());
    // 0 + 1 + 1 = 2.0; the cleared component adds nothing.
    QCOMPARE(de.Modelo->index(linhaDe(de.Modelo, "ANA"), 6).data().toString(), QStringLiteral("2.0"));
}

// The restriction is checked at each entry point in turn: the grid, the direct write and the list
// for the grade book. The grid is then tried with a user who does have the class.
void TesteComponentesNota::professorDeOutraTurma()
{
    usuario(QStringLiteral("P"), QStringLiteral("000002"));
    Mensagens::Gravador msgs;
    TF_Lancamento g(2023, QStringLiteral("000001"), QStringLiteral("000001"), 1, nullptr, b->nomeConexao());
    QVERIFY(!g.CarregaLancamentos());
    // A refused load leaves no rows behind that could be edited and saved.
    QCOMPARE(g.Modelo->rowCount(), 0);
    QCOMPARE(msgs.ultimo(), DadosLancamento::MensagemSemAtribuicao());
    // nor written behind the grid's back
    QString erro;
    DadosLancamento::Componentes c;
    c.aluno = QStringLiteral("000001");
    c.valor[0] = 500;
    // Calls the data layer without a window, so the refusal has to come from the restriction
    // passed in and not from the interface.
    QVERIFY(!DadosLancamento::gravaComponentes(b->db(), 2023, 1, QStringLiteral("000001"), QStringLiteral("000001"), {c},
                                               RestricaoProfessor::doUsuario(2023), &erro));
    QCOMPARE(erro, DadosLancamento::MensagemSemAtribuicao());
    QCOMPARE(b->valor(QStringLiteral("select count(*) from ttestes")).toInt(), 0);
    // nor listed or copied into the grade book
    QVERIFY(b->exec(QStringLiteral("insert into ttestes values (2023, '000001', 1, '000001', 5, null, null, null)")));
    bool ok = false;
    QVERIFY(DadosLancamento::listaParaRegistro(b->db(), 2023, 1, QStringLiteral("000001"), QString(),
                                               RestricaoProfessor::doUsuario(2023), &ok, &erro)
                .isEmpty());
    // The list is also empty when the reading fails, so ok is what shows that the query ran and
    // the restriction removed the row.
    QVERIFY(ok);
    // the teacher's own class is the teacher's
    usuario(QStringLiteral("P"), QStringLiteral("000001"));
    TF_Lancamento p(2023, QStringLiteral("000001"), QStringLiteral("000001"), 1, nullptr, b->nomeConexao());
    QVERIFY(p.CarregaLancamentos());
    // No one is exempt or inactive in this test, so all three students of the class appear, with
    // or without stored components.
    QCOMPARE(p.Modelo->rowCount(), 3);
}

// The expected lists cover every grade row of the class, so a value written to the wrong subject
// or student, or a row created by mistake, also fails.
void TesteComponentesNota::registraSomas_data()
{
    QTest::addColumn<bool>("naoGravarZero");
    QTest::addColumn<bool>("sobrepor");
    QTest::addColumn<QStringList>("notas");   // Aluno/Diciplina/Turma/Nota2 of the grade rows of 1º ANO A
    // ANA: sum 8.5 over a stored Nota2 of 3; BRUNO: components typed as 0; CARLA: a key-only
    // row (nothing typed) and no grade row of ARTES
    QTest::newRow("como a janela abre")
        << true << false
        << QStringList{"000001/000001/000001/3.00", "000001/000002/000001/null", "000001/000003/000001/null",
                       "000002/000001/000001/null", "000002/000002/000001/null", "000002/000003/000001/null",
                       "000003/000001/000001/null", "000003/000003/000001/null"};
    // ANA's 2 + 2.5 + 1 + 3 = 8.50 now replaces the 3. BRUNO stays null because his sum of 0 is
    // still held back by the other option.
    QTest::newRow("sobrepor")
        << true << true
        << QStringList{"000001/000001/000001/8.50", "000001/000002/000001/null", "000001/000003/000001/null",
                       "000002/000001/000001/null", "000002/000002/000001/null", "000002/000003/000001/null",
                       "000003/000001/000001/null", "000003/000003/000001/null"};
    // BRUNO's typed zeros now reach the grade book as 0.00. CARLA's row has only nulls, so it
    // counts as nothing typed: no zero is written and her missing ARTES row is not created.
    QTest::newRow("gravar zero")
        << false << true
        << QStringList{"000001/000001/000001/8.50", "000001/000002/000001/null", "000001/000003/000001/null",
                       "000002/000001/000001/0.00", "000002/000002/000001/null", "000002/000003/000001/null",
                       "000003/000001/000001/null", "000003/000003/000001/null"};
}

// Goes through the window as a user would: options, Monta to build the list, Registra to copy the
// sums. Period 2 is copied into Nota2.
void TesteComponentesNota::registraSomas()
{
    QFETCH(bool, naoGravarZero);
    QFETCH(bool, sobrepor);
    QFETCH(QStringList, notas);
    // Prepares one case per student: a grade to overwrite, a sum of zero, a student with neither
    // components nor a grade row, and one from another class whose 9 must not be copied.
    QVERIFY(executa(*b, {QStringLiteral("update tnota set Nota2 = 3 where Aluno = '000001' and Diciplina = '000001'"),
                         QStringLiteral("delete from tnota where Aluno = '000003' and Diciplina = '000002'"),
                         QStringLiteral("insert into ttestes values (2023, '000001', 2, '000001', 2, 2.5, 1, 3), "
                                        "(2023, '000002', 2, '000001', 0, 0, null, null), "
                                        "(2023, '000003', 2, '000002', null, null, null, null), "
                                        "(2023, '000004', 2, '000001', 9, 0, 0, 0)")}));
    Mensagens::Gravador msgs;
    TF_RegistraNota w(nullptr, b->nomeConexao());
    w.show();
    QCOMPARE(w.Escolha->EditDisciplina->text(), QStringLiteral("Todas as disciplinas"));
    // Registra works on the list built by Monta, so before the first Monta it has nothing to write
    // and only gives a message.
    w.RegistraClick();
    QCOMPARE(msgs.ultimo(), QStringLiteral("Nenhuma lançamento selecionado!"));
    w.Escolha->escolheTurma(QStringLiteral("000001"));
    w.Periodo->escolhe(2);
    w.CheckNaoGravarZero->setChecked(naoGravarZero);
    w.CheckSobrepor->setChecked(sobrepor);
    QVERIFY(w.MontaClick());
    // DANIEL, of another class, is not listed
    QCOMPARE(coluna(w.ModeloLista, 0), (QStringList{"ANA", "BRUNO", "CARLA"}));
    // With no subject chosen the list spans all of them, so MATEMÁTICA and ARTES appear together.
    QCOMPARE(coluna(w.ModeloLista, 1), (QStringList{"MATEMÁTICA", "MATEMÁTICA", "ARTES"}));
    // Column 3 is the teste component, not the sum. A typed 0 is listed as 0.0 and a null as
    // blank, and the options do not filter the list: BRUNO appears even when his zero will not be
    // written.
    QCOMPARE(coluna(w.ModeloLista, 3), (QStringList{"2.5", "0.0", ""}));
    // Succeeds even in the first data row, where the options leave nothing to write.
    QVERIFY(w.RegistraClick());
    QCOMPARE(linhas(*b, "select Aluno, Diciplina, Turma, coalesce(Nota2, 'null') from tnota where Turma = '000001' "
                        "order by Aluno, Diciplina"),
             notas);
    QVERIFY(b->valor(QStringLiteral("select Nota2 from tnota where Aluno = '000004' and Diciplina = '000001'")).isNull());
    // The one message is the refusal from before Monta; a successful copy is silent.
    QCOMPARE(msgs.textos().size(), 1);
}

// Guards the source of the class: it comes from this window's own choice, not from the shared
// context, and is fixed at the moment Monta runs.
void TesteComponentesNota::montaUsaTurmaDaJanela()
{
    QVERIFY(b->exec(QStringLiteral("insert into ttestes values (2023, '000004', 1, '000001', 9, 0, 0, 0)")));
    Mensagens::Gravador msgs;
    TF_RegistraNota w(nullptr, b->nomeConexao());
    w.show();
    // a class left in the working context by another window is not taken
    Contexto().TurmaSelecionada = QStringLiteral("000002");
    QVERIFY(!w.MontaClick());
    QCOMPARE(msgs.ultimo(), QStringLiteral("Informe a turma!"));
    w.Escolha->escolheTurma(QStringLiteral("000002"));
    // Lets the sum through whatever Nota1 already holds, so the result depends only on the class
    // used.
    w.CheckSobrepor->setChecked(true);
    QVERIFY(w.MontaClick());
    QCOMPARE(coluna(w.ModeloLista, 0), QStringList{"DANIEL"});
    // the class chosen after "Monta" is not the one "Registra" writes to
    w.Escolha->escolheTurma(QStringLiteral("000001"));
    // The window now shows 000001, but the list was built for 000002 and the grade goes to that
    // class. Following the current choice would put DANIEL's 9 under a class he is not in.
    QVERIFY(w.RegistraClick());
    QCOMPARE(linhas(*b, "select Aluno, Turma, Nota1 from tnota where Aluno = '000004' and Diciplina = '000001'"),
             QStringList{"000004/000002/9"});
    // a subject chosen lists that subject only; "T" lists them all again
    w.Escolha->escolheDisciplina(QStringLiteral("000003"));
    // An empty result is still a successful Monta; false is kept for a missing choice such as the
    // class.
    QVERIFY(w.MontaClick());
    QCOMPARE(w.ModeloLista->rowCount(), 0);
    w.BtTodas->click();
    // An empty subject code stands for all subjects.
    QCOMPARE(w.Escolha->disciplina(), QString());
    QVERIFY(w.MontaClick());
    QCOMPARE(w.ModeloLista->rowCount(), 0);   // 1º ANO A has no components of period 1
}

// The digit in tipounidade is the number of periods offered, and an unknown value offers none.
// Without a row for the year the two windows fall back to different numbers, 4 and 5, hence the
// two expected columns.
void TesteComponentesNota::periodosDoAno_data()
{
    QTest::addColumn<QString>("preparo");
    QTest::addColumn<int>("lancaTestes");
    QTest::addColumn<int>("registraNota");
    QTest::newRow("quatro") << "update tanounidade set tipounidade = '4'" << 4 << 4;
    QTest::newRow("tres") << "update tanounidade set tipounidade = '3'" << 3 << 3;
    QTest::newRow("cinco") << "update tanounidade set tipounidade = '5'" << 5 << 5;
    QTest::newRow("outro valor") << "update tanounidade set tipounidade = 'X'" << 0 << 0;
    QTest::newRow("sem linha do ano") << "delete from tanounidade" << 4 << 5;
}

void TesteComponentesNota::periodosDoAno()
{
    QFETCH(QString, preparo);
    QFETCH(int, lancaTestes);
    QFETCH(int, registraNota);
    // Runs before the windows are built, so they read the changed settings.
    QVERIFY(b->exec(preparo));
    Mensagens::Gravador msgs;
    TF_LancaTestes l(nullptr, b->nomeConexao());
    l.show();
    QCOMPARE(l.Periodo->itens(), lancaTestes);
    // The first period is preselected when there is one; 0 means that none is chosen.
    QCOMPARE(l.Periodo->periodo(), lancaTestes ? 1 : 0);
    TF_RegistraNota r(nullptr, b->nomeConexao());
    r.show();
    QCOMPARE(r.Periodo->itens(), registraNota);
    // without a period nothing is built
    if (lancaTestes == 0) {
        // Class and subject are filled in so that the period is the only thing missing; otherwise
        // an earlier prompt would hide the one tested.
        l.Escolha->escolheTurma(QStringLiteral("000001"));
        l.Escolha->escolheDisciplina(QStringLiteral("000001"));
        QVERIFY(!l.MontarClick());
        QCOMPARE(msgs.ultimo(), QStringLiteral("Informe a unidade!"));
    }
}

void TesteComponentesNota::periodoForaDoAno()
{
    // a four-period year: period 5 is refused by the grid and by the writes
    Mensagens::Gravador msgs;
    TF_Lancamento g(2023, QStringLiteral("000001"), QStringLiteral("000001"), 5, nullptr, b->nomeConexao());
    QVERIFY(!g.CarregaLancamentos());
    QCOMPARE(msgs.ultimo(), DadosLancamento::MensagemPeriodoForaDoAno());
    QCOMPARE(g.Modelo->rowCount(), 0);
    DadosLancamento::Componentes c;
    c.aluno = QStringLiteral("000001");
    c.valor[0] = 500;
    QString erro;
    // Period 6 tries the write above the range, and period 0 in registraComponentes below tries it
    // under the range.
    QVERIFY(!DadosLancamento::gravaComponentes(b->db(), 2023, 6, QStringLiteral("000001"), QStringLiteral("000001"), {c},
                                               RestricaoProfessor::doUsuario(2023), &erro));
    QCOMPARE(erro, DadosLancamento::MensagemPeriodoForaDoAno());
    DadosLancamento::LancamentoListado l;
    l.aluno = c.aluno;
    l.disciplina = QStringLiteral("000001");
    l.c = c;
    // Starts at -1 so that the 0 checked afterwards must have been set by the call, even though it
    // was refused.
    int gravadas = -1;
    QVERIFY(!DadosLancamento::registraComponentes(b->db(), 2023, 0, QStringLiteral("000001"), {l}, {},
                                                  RestricaoProfessor::doUsuario(2023), &gravadas, &erro));
    QCOMPARE(gravadas, 0);
    QCOMPARE(b->valor(QStringLiteral("select count(*) from ttestes")).toInt(), 0);
}

// Covers the filled sheet: the prompts before printing, the rows that printing creates, the drawn
// items with their colours, the text of the PDF, and a second printing.
void TesteComponentesNota::fichaDoAno()
{
    // ANA with periods 1, 2 and 4; BRUNO exempt and then transferred; CARLA dropped out;
    // a row of period 5 fills nothing
    QVERIFY(executa(*b, {QStringLiteral("update taluno set dispensa01 = '000001' where Codigo = '000002'"),
                         QStringLiteral("insert into tsituacao (Aluno, Ano, data, Ativo) values "
                                        "('000002', 2023, '2023-05-01', 'T'), ('000003', 2023, '2023-05-01', 'E')"),
                         QStringLiteral("insert into ttestes values (2023, '000001', 1, '000001', 2, 0, 1.5, 3), "
                                        "(2023, '000001', 2, '000001', 1, 1, 1, 1), "
                                        "(2023, '000001', 4, '000001', 4, 4, 4, 4), "
                                        "(2023, '000001', 5, '000001', 5, 5, 5, 5), "
                                        "(2023, '000003', 1, '000001', 3, 3, 3, 3)")}));
    Mensagens::Gravador msgs;
    TF_LancaTestes w(nullptr, b->nomeConexao());
    w.show();
    // The class is asked for before the subject; each refusal leaves the window usable for the
    // next attempt.
    QVERIFY(!w.ImprimirClick());
    QCOMPARE(msgs.ultimo(), QStringLiteral("Informe a turma!"));
    w.Escolha->escolheTurma(QStringLiteral("000001"));
    QVERIFY(!w.ImprimirClick());
    QCOMPARE(msgs.ultimo(), QStringLiteral("Informe a disciplina!"));
    w.Escolha->escolheDisciplina(QStringLiteral("000001"));
    // The chosen period is the last one printed, so the sheet shows 1 to 3.
    w.Periodo->escolhe(3);
    std::unique_ptr<Relatorio> folha;
    // The window hands over the finished report and its ownership, which lets the test inspect it
    // after ImprimirClick has returned.
    w.aoImprimir = [&](std::unique_ptr<Relatorio> r) { folha = std::move(r); };
    QVERIFY(w.ImprimirClick());
    QVERIFY(folha);
    // key-only rows of period 3 for every enrolled student, the exempt one included
    QCOMPARE(linhas(*b, "select aluno from ttestes where unidade = 3 and atividade is null order by aluno"),
             (QStringList{"000001", "000002", "000003"}));
    const auto itens = folha->itens();
    const auto id = ApoioImpressao::porId(itens);
    QCOMPARE(id.value("TURMA"), QStringList{"Turma: 1º ANO A"});
    QCOMPARE(id.value("DISCIPLINA"), QStringList{"Disciplina: MATEMÁTICA"});
    QCOMPARE(porLinha(itens, "aluno", 3), (QStringList{"ANA", "BRUNO", "CARLA"}));
    // BRUNO is both exempt and transferred; the transfer is what prints.
    QCOMPARE(porLinha(itens, "lbSituacao", 3), (QStringList{"", "TRANSFERIDO(A)", "DESISTENTE"}));
    // periods 1 to 3 print, a 0 or an empty value prints nothing; period 4 is not printed
    QCOMPARE(porLinha(itens, "atividade1", 3), (QStringList{"2.0", "", "3.0"}));
    QCOMPARE(porLinha(itens, "teste1", 3), (QStringList{"", "", "3.0"}));
    // ANA: 2 + 0 + 1.5 + 3 = 6.5. CARLA: four times 3 = 12.0, still drawn although she dropped
    // out. BRUNO has nothing typed, so his sum is blank and not 0.0.
    QCOMPARE(porLinha(itens, "resultado1", 3), (QStringList{"6.5", "", "12.0"}));
    QCOMPARE(porLinha(itens, "resultado2", 3), (QStringList{"4.0", "", ""}));
    QVERIFY(!id.contains(QStringLiteral("resultado4")));
    QVERIFY(!id.contains(QStringLiteral("atividade4")));
    // an inactive student's values are printed in white
    for (const auto &i : ApoioImpressao::comId(itens, QStringLiteral("resultado1")))
        if (i.linha == 0 || i.linha == 2)
            QCOMPARE(i.cor, i.linha == 2 ? QColor(Qt::white) : QColor(Qt::black));
    // read back as a person sees it
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("ficha.pdf"));
    QVERIFY(folha->pdf(pdf));
    const QString texto = ApoioImpressao::textoPdf(pdf);
    QVERIFY(texto.contains(QStringLiteral("FICHA DE ANOTAÇÕES DE ATIVIDADES, TESTES E PROVAS")));
    QVERIFY(texto.contains(QStringLiteral("1º TRIMESTRE")));
    QVERIFY(texto.contains(QStringLiteral("DESISTENTE")));
    QVERIFY(texto.contains(QStringLiteral("PROVÃO")));
    // printed again, nothing is added
    QVERIFY(w.ImprimirClick());
    // Five rows inserted at the start plus three key-only rows for period 3 make 8; a second set
    // of key rows would make 11.
    QCOMPARE(b->valor(QStringLiteral("select count(*) from ttestes")).toInt(), 8);
}

// Covers the sheet without marks: a class must be chosen and have students, and the situation
// column combines exemption with enrolment status.
void TesteComponentesNota::fichaEmBranco()
{
    QVERIFY(executa(*b, {QStringLiteral("update taluno set dispensa02 = '000002' where Codigo in ('000001', '000003')"),
                         QStringLiteral("update tmatricula1 m join taluno a on a.Codigo = m.Aluno set m.Aluno1 = a.Aluno"),
                         QStringLiteral("insert into tsituacao (Aluno, Ano, data, Ativo) values "
                                        "('000003', 2023, '2023-05-01', 'D')")}));
    Mensagens::Gravador msgs;
    TF_FichaProfessor w(nullptr, b->nomeConexao());
    w.show();
    QVERIFY(!w.ImprimirClick());
    QCOMPARE(msgs.ultimo(), QStringLiteral("Informe a turma para emitir a relação!"));
    // A class with no enrolments, to reach the second refusal, which differs from the one for no
    // class chosen.
    QVERIFY(b->exec(QStringLiteral("insert into tturma (Codigo, Descricao) values ('000003', 'VAZIA')")));
    w.Escolha->escolheTurma(QStringLiteral("000003"));
    QVERIFY(!w.ImprimirClick());
    QCOMPARE(msgs.ultimo(), QStringLiteral("Não existe Alunos Cadastrados para serem exibidos por essa Turma."));
    w.Escolha->escolheTurma(QStringLiteral("000001"));
    w.Escolha->escolheDisciplina(QStringLiteral("000002"));
    w.Periodo->escolhe(2);
    w.RadioOrdem->button(1)->setChecked(true);
    std::unique_ptr<Relatorio> folha;
    w.aoImprimir = [&](std::unique_ptr<Relatorio> r) { folha = std::move(r); };
    QVERIFY(w.ImprimirClick());
    const auto itens = folha->itens();
    const auto id = ApoioImpressao::porId(itens);
    QCOMPARE(porLinha(itens, "Aluno", 3), (QStringList{"ANA", "BRUNO", "CARLA"}));
    // CARLA is exempt from this subject and also has status D; the status takes precedence, while
    // ANA, who is only exempt, shows the exemption.
    QCOMPARE(porLinha(itens, "situacao", 3), (QStringList{"Dispensado(a)", "", "DESLIGADO(A)"}));
    QCOMPARE(id.value("UNIDADE"), QStringList{"UN/TRIM: 2"});
    QCOMPARE(id.value("lbObservacoes"), QStringList{"OBSERVAÇÕES"});
}

// QTEST_MAIN creates a QApplication, which the windows here need. The moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TesteComponentesNota)
#include "tst_componentesnota.moc"
