// The long runs of the grade book through their windows and commands: curriculum processing,
// "Atualiza faltas", partial averages, final results and their clearing. Each runs in the wait
// window with its buttons disabled, cannot start twice, and reports a failure with nothing
// half written; the menus find every window and command registered.
#include "ApoioEspera.h"
#include "ApoioNotas.h"
#include "ComandosNotas.h"
#include "ComboPesquisa.h"
#include "Contexto.h"
#include "Dataset.h"
#include "JanelaEspera.h"
#include "JanelaMediaParcial.h"
#include "JanelaProcessaGrade.h"
#include "JanelaResultadoFinal.h"
#include "MenusPrincipal.h"
#include "Mensagens.h"
#include "RegistraNotas.h"
#include "RegistroJanelas.h"

#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <memory>

using namespace ApoioNotas;

namespace {

// Name of the second connection, opened by initTestCase on the test database. The windows and
// commands below run on it, while the checks read the tables through m_banco.
const QString ConexaoTeste = QStringLiteral("grade_execucoes");
// The order by keeps the result in a fixed order, so it can be compared with a literal list. Each
// row comes back from linhas as one string with its columns joined by "/".
const QString Notas = QStringLiteral("select Ano, Aluno, Turma, Diciplina from tnota order by Ano, Aluno, Diciplina");

// A click on a disabled button has no effect, so a test that wants to start a run a second time
// has to call the window's click handler directly.
void clica(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton); }

// Runs 'durante' once, the first time the run lets window messages through.
void durante(QObject *contexto, std::function<void()> f) { QTimer::singleShot(0, contexto, std::move(f)); }

} // namespace

// One database serves all the tests of the class: init empties the tables and fills in the same
// school before each test, and cleanup takes back what a test switched on. The runs are
// synchronous, so a test looks inside one by queueing a callback with durante before the click or
// command that starts it.
class TesteExecucoesNotas : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void processaGrade();
    void processaGradeEscolhasEFalha();
    void atualizaFaltas();
    void resultadosFinais();
    void mediaParcial();
    void limpaResultados();
    void interrompidas_data();
    void interrompidas();
    void menusEncontramJanelas();

private:
    QSqlDatabase db() const { return QSqlDatabase::database(ConexaoTeste); }
    // Owned from initTestCase to cleanupTestCase. It has to be released before the connection name
    // is removed.
    std::unique_ptr<BancoTeste> m_banco;
};

// Runs once before the first test. The second connection must exist before a window or command is
// given its name.
void TesteExecucoesNotas::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    m_banco->outraConexao(ConexaoTeste);
}

// Qt warns when a connection is removed while something still uses it, so the owner of the
// database goes first and the name afterwards.
void TesteExecucoesNotas::cleanupTestCase()
{
    m_banco.reset();
    QSqlDatabase::removeDatabase(ConexaoTeste);
}

// Runs before each test; a QVERIFY that fails here keeps the test itself from running. tempresa is
// not among the emptied tables, so atualizaFaltas, resultadosFinais and interrompidas write the
// settings they need themselves.
void TesteExecucoesNotas::init()
{
    Contexto().reinicia();
    Contexto().AnoBase = 2023;
    Contexto().TipoUsuario = QStringLiteral("A");
    for (const char *t : {"titemturma", "tnota", "taluno", "tturma", "tturmaano", "tdisciplina", "tmatricula1", "chamada",
                          "tresultado", "tanounidade"})
        QVERIFY(m_banco->exec(QStringLiteral("delete from %1").arg(QLatin1String(t))));
    // class 000001 with MATEMÁTICA and ARTES, ANA and BRUNO enrolled; class 000002 without a curriculum
    QVERIFY(escola(*m_banco));
    // The arguments are the student and then the class. Student 000003 is alone in class 000002,
    // which gives the runs over several classes a second one to work on.
    QVERIFY(matricula(*m_banco, QStringLiteral("000001"), QStringLiteral("000001")));
    QVERIFY(matricula(*m_banco, QStringLiteral("000002"), QStringLiteral("000001")));
    QVERIFY(matricula(*m_banco, QStringLiteral("000003"), QStringLiteral("000002")));
    // Two subjects for a class with two students: processing this curriculum has to give 2 x 2 = 4
    // grade rows.
    QVERIFY(m_banco->exec(QStringLiteral("insert into titemturma (Turma, Disciplina) values ('000001', '000001'), ('000001', '000002')")));
}

// Qt Test calls this after a failed test too, so a trigger or the read-only switch left behind by
// one test does not reach the next.
void TesteExecucoesNotas::cleanup()
{
    // The switch is static and holds for the whole process. Left on, it would make later runs
    // refuse to write.
    Dataset::defineSomenteLeituraGeral(false);
    QVERIFY(m_banco->exec(QStringLiteral("drop trigger if exists recusa_nota")));
    // frmAtualizando is the global pointer to the wait window. It has to be null again once a run
    // ends, whether the run succeeded, failed or was interrupted.
    QVERIFY(!frmAtualizando);
}

// Takes the same window through a refused and an accepted confirmation. The checks made during the
// run sit in a callback that fires inside the click, before clica returns.
void TesteExecucoesNotas::processaGrade()
{
    TF_ProcessaGrade w(nullptr, ConexaoTeste);
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("Processa Grade Escolar da Turma"));
    w.LookTurma->setKeyValue(QStringLiteral("000001"));
    QCOMPARE(w.LookTurma->currentText(), QStringLiteral("1º ANO A"));
    Mensagens::Gravador msgs(false);
    // "Não": nothing is done
    clica(w.BtProcessar);
    // The question is the one message: after "Não" there is no notice of success or failure.
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Atenção, processo pode demorar\nDeseja Continuar?")});
    QCOMPARE(linhas(*m_banco, Notas), QStringList());

    // "Sim": the run in the wait window, its buttons disabled; a second start and closing the
    // window while it runs do nothing
    msgs.limpa();
    // Replaces the "no" that msgs was built with. Two messages follow, the confirmation and the
    // notice at the end.
    msgs.responde({true, true});
    bool visto = false;
    // The callback must be queued before the click, because the click returns only when the run is
    // over. A QVERIFY that fails in here leaves just the lambda, and visto shows afterwards that
    // the lambda was entered at all.
    durante(this, [&] {
        visto = true;
        QVERIFY(frmAtualizando && frmAtualizando->isVisible());
        QCOMPARE(frmAtualizando->windowModality(), Qt::ApplicationModal);
        QVERIFY(!w.BtProcessar->isEnabled() && !w.BtFechar->isEnabled());
        QVERIFY(w.emExecucao());
        // Called directly because the button is disabled. If this call got through, it would ask
        // the confirmation again, and the list of two messages checked after the run would be
        // longer.
        w.BtProcessarClick();
        w.close();
        QVERIFY(w.isVisible());
    });
    clica(w.BtProcessar);
    // Stays false if the run never handles events, in which case none of the checks inside the
    // callback would have been made.
    QVERIFY(visto);
    QCOMPARE(msgs.textos(), QStringList({QStringLiteral("Atenção, processo pode demorar\nDeseja Continuar?"),
                                         QStringLiteral("Operação Realizada com sucesso.")}));
    QCOMPARE(linhas(*m_banco, Notas), QStringList({"2023/000001/000001/000001", "2023/000001/000001/000002",
                                                    "2023/000002/000001/000001", "2023/000002/000001/000002"}));
    // The window is ready for another run: the buttons work again, the bars are hidden and
    // emExecucao is false.
    QVERIFY(w.BtProcessar->isEnabled() && w.BtFechar->isEnabled());
    QVERIFY(!w.ProgressBar1->isVisible() && !w.ProgressBar2->isVisible());
    QVERIFY(!w.emExecucao());
}

// Goes through the ways a run can end without writing: no class chosen, a class without a
// curriculum, a refusal by the server and the read-only switch. The messages are cleared between
// the steps so that each count belongs to one click.
void TesteExecucoesNotas::processaGradeEscolhasEFalha()
{
    TF_ProcessaGrade w(nullptr, ConexaoTeste);
    w.show();
    Mensagens::Gravador msgs(true);
    clica(w.BtProcessar);
    // The choice is checked before the confirmation: msgs would answer "yes", yet no question is
    // recorded.
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Selecione uma turma.")});

    // a class without a curriculum
    msgs.limpa();
    w.LookTurma->setKeyValue(QStringLiteral("000002"));
    clica(w.BtProcessar);
    QCOMPARE(msgs.ultimo(), QStringLiteral("Turma não possui grade escolar."));

    // a grade row the server refuses: the window's message, the server's, and no row written
    QVERIFY(m_banco->exec(QStringLiteral("create trigger recusa_nota before insert on tnota for each row "
                                         "if new.Aluno = '000002' then signal sqlstate '45000' set message_text = 'nota recusada'; end if")));
    msgs.limpa();
    w.LookTurma->setKeyValue(QStringLiteral("000001"));
    clica(w.BtProcessar);
    // The question is at index 0, the window's own message at 1 and the server's text last.
    QCOMPARE(msgs.textos().size(), 3);
    QCOMPARE(msgs.textos()[1], QStringLiteral("Aconteceu algum problema durante a operação. Operação Cancelada."));
    QVERIFY(msgs.ultimo().contains(QStringLiteral("nota recusada")));
    // The trigger refuses only the rows of student 000002. The table is still empty, so a row of
    // student 000001 accepted before the refusal does not survive it.
    QCOMPARE(linhas(*m_banco, Notas), QStringList());
    QVERIFY(w.BtProcessar->isEnabled());

    // a viewer changes nothing
    QVERIFY(m_banco->exec(QStringLiteral("drop trigger recusa_nota")));
    // With the trigger dropped, the empty table below is due to this switch alone. The single
    // message shows that the switch is checked before the confirmation is asked.
    Dataset::defineSomenteLeituraGeral(true);
    msgs.limpa();
    clica(w.BtProcessar);
    QCOMPARE(msgs.textos(), QStringList{Dataset::mensagemSomenteLeitura()});
    QCOMPARE(linhas(*m_banco, Notas), QStringList());
}

// Runs the command first with an incomplete period and then with a complete one, over the same
// roll call. In period 1, from 2023-02-01 to 2023-04-30, student 000001 has two marks on
// 2023-03-10 and student 000003 has one.
void TesteExecucoesNotas::atualizaFaltas()
{
    QVERIFY(executa(*m_banco,
                    {QStringLiteral("update tempresa set tipofalta = 'C', Un1DE = null, Un1AT = '2023-04-30'"),
                     QStringLiteral("insert into chamada (Data, Turma, Disciplina, CodAluno, Ch1, Ch2) values "
                                    "('2023-03-10', '000001', '000001', '000001', 'F', 'F'), "
                                    "('2023-03-10', '000002', '000001', '000003', 'F', '')")}));
    {
        // no start of the first period: the message once for the run, nothing counted
        Mensagens::Gravador msgs;
        AtualizaFaltasComando(nullptr, ConexaoTeste);
        QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Informações sobre período das unidades para o ano deve ser configurado.")});
        QCOMPARE(linhas(*m_banco, Notas), QStringList());
    }
    // Only the missing date is filled in. The roll call inserted above is now counted without
    // being entered again.
    QVERIFY(m_banco->exec(QStringLiteral("update tempresa set Un1DE = '2023-02-01'")));
    Mensagens::Gravador msgs;
    bool visto = false;
    durante(this, [&] {
        visto = true;
        // The pointer is kept so that the check after the nested call can tell that the wait
        // window is still the same one, neither replaced nor closed.
        TfrmAtualizando *janela = frmAtualizando;
        QVERIFY(janela && janela->isVisible());
        // started again while it runs: nothing
        AtualizaFaltasComando(nullptr, ConexaoTeste);
        QCOMPARE(frmAtualizando, janela);
    });
    AtualizaFaltasComando(nullptr, ConexaoTeste);
    QVERIFY(visto);
    QCOMPARE(msgs.textos(), QStringList());
    // The table was empty, so both rows were created by the run. Student 000002 is enrolled too,
    // but has neither absences nor a grade row and gets none.
    QCOMPARE(linhas(*m_banco, QStringLiteral("select Aluno, Turma, Diciplina, F1 from tnota order by Aluno")),
             QStringList({"000001/000001/000001/2", "000003/000002/000001/1"}));
    // The run leaves the last student it recounted selected in the context. That is the student of
    // class 000002, which comes after class 000001.
    QCOMPARE(Contexto().AlunoSelecionado, QStringLiteral("000003"));
}

// Compares the three scopes of the window on one mark, 5.99 against a required 6.0. By class it
// passes, since the limit there is 5.95; by student, and for all students, it fails, since 5.99 is
// below 6.0.
void TesteExecucoesNotas::resultadosFinais()
{
    QVERIFY(executa(*m_banco,
                    {QStringLiteral("update tempresa set Media = 6.0, NotaProvaFinal = 5.0"),
                     QStringLiteral("insert into tanounidade (Ano, Media, NotaProvaFinal) values (2023, 6.0, 5.0)"),
                     QStringLiteral("insert into tnota (Ano, Aluno, Aluno1, Turma, Diciplina, MediaParcial) values "
                                    "(2023, '000001', 'ANA', '000001', '000001', 5.99), "
                                    "(2023, '000003', 'CARLA', '000002', '000001', 7), "
                                    "(2022, '000001', 'ANA', '000001', '000001', 9)"),
                     QStringLiteral("insert into tresultado (Ano, Aluno, Turma, Disciplina) values (2022, '000001', '000001', '000009')")}));
    // coalesce shows an empty mark or result as "-", so a row that exists without a result can be
    // told from a row that is missing.
    const QString resultados = QStringLiteral(
        "select Ano, Aluno, Disciplina, coalesce(round(MediaFinal, 2), '-'), coalesce(Resultado, '-') from tresultado "
        "order by Ano, Aluno, Disciplina");
    TF_CalcResultFinal w(nullptr, ConexaoTeste);
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("Calcula Resultado Final"));
    QVERIFY(w.RbAluno->isChecked());
    QVERIFY(w.LookAluno->isVisible() && !w.LookTurma->isVisible());
    Mensagens::Gravador msgs;
    clica(w.BtOK);
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Selecione um Aluno")});
    clica(w.RbTurma);
    QVERIFY(!w.LookAluno->isVisible() && w.LookTurma->isVisible());
    msgs.limpa();
    clica(w.BtOK);
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Selecione uma Turma")});

    // a class: the year's marks with the tolerance (5.99 is not below 5.95)
    w.LookTurma->setKeyValue(QStringLiteral("000001"));
    // Setting the key also brings up the name that belongs to it, just as a choice made by the
    // user would.
    QCOMPARE(w.LookTurma->currentText(), QStringLiteral("1º ANO A"));
    msgs.limpa();
    bool visto = false;
    durante(this, [&] {
        visto = true;
        QVERIFY(frmAtualizando && frmAtualizando->isVisible());
        QVERIFY(!w.BtOK->isEnabled() && !w.BtFechar->isEnabled() && !w.RgSelecione->isEnabled());
        QVERIFY(w.ProgressBar1->isVisible());
        // The handler is called directly because BtOK is disabled. The run already under way has
        // to ignore it.
        w.BtOKClick();
    });
    clica(w.BtOK);
    QVERIFY(visto);
    QCOMPARE(msgs.textos(), QStringList());
    // The row of student 000003 in class 000002 is left out because only class 000001 was chosen,
    // and the 2022 row shows that the run keeps to the base year.
    QCOMPARE(linhas(*m_banco, resultados), QStringList({"2022/000001/000009/-/-", "2023/000001/000001/-/APROVADO(A)"}));
    QVERIFY(w.BtOK->isEnabled() && !w.ProgressBar1->isVisible());

    // one student: the school record's marks, no tolerance
    clica(w.RbAluno);
    w.LookAluno->setKeyValue(QStringLiteral("000001"));
    QCOMPARE(w.LookAluno->currentText(), QStringLiteral("ANA"));
    clica(w.BtOK);
    // The result of the class run is replaced, not joined by a second one: there is still a single
    // 2023 row for the student and subject.
    QCOMPARE(linhas(*m_banco, resultados), QStringList({"2022/000001/000009/-/-", "2023/000001/000001/-/REPROVADO"}));

    // every student: other years untouched
    clica(w.RbTodos);
    QVERIFY(w.LbTodos->isVisible() && !w.LookAluno->isVisible());
    clica(w.BtOK);
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(linhas(*m_banco, resultados), QStringList({"2022/000001/000009/-/-", "2023/000001/000001/-/REPROVADO",
                                                         "2023/000003/000001/7.00/APROVADO(A)"}));

    // a student without grade rows of the year
    clica(w.RbAluno);
    w.LookAluno->setKeyValue(QStringLiteral("000004"));
    clica(w.BtOK);
    // msgs was last cleared before the class run, so this one message also shows that the runs in
    // between finished without any.
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Aluno não possui notas cadastradas para este ano.")});
}

// The average is taken over the marks that are filled in: (6 + 8) / 2 = 7 for student 000001, and
// 5 / 1 = 5 for student 000002, whose Nota3 is null and does not count as zero.
void TesteExecucoesNotas::mediaParcial()
{
    QVERIFY(m_banco->exec(QStringLiteral("insert into tnota (Ano, Aluno, Turma, Diciplina, Nota1, Nota3) values "
                                         "(2023, '000001', '000001', '000001', 6, 8), (2023, '000002', '000001', '000001', 5, null)")));
    const QString medias = QStringLiteral("select Aluno, round(MediaParcial, 4) from tnota order by Aluno");
    TF_ResultFinal w(nullptr, ConexaoTeste);
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("Calcula Média Parcial"));
    Mensagens::Gravador msgs;
    w.LookAluno->setKeyValue(QStringLiteral("000001"));
    clica(w.BtOK);
    QCOMPARE(linhas(*m_banco, medias), QStringList({"000001/7", "000002/null"}));
    // every student: nothing is done
    clica(w.RbTodos);
    clica(w.BtOK);
    // Student 000002 still has no average, which is how a run that does nothing can be told from
    // one that calculates.
    QCOMPARE(linhas(*m_banco, medias), QStringList({"000001/7", "000002/null"}));
    clica(w.RbTurma);
    w.LookTurma->setKeyValue(QStringLiteral("000001"));
    clica(w.BtOK);
    QCOMPARE(linhas(*m_banco, medias), QStringList({"000001/7", "000002/5"}));
    // a class without grade rows of the year
    w.LookTurma->setKeyValue(QStringLiteral("000002"));
    clica(w.BtOK);
    // The list was not cleared in this test, so the earlier clicks, the one with "every student"
    // included, gave no message.
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Turma não possui notas cadastradas para este ano.")});
}

// The command clears the results of the base year, 2023 here, and leaves the 2022 row. It has no
// window of its own, so the two messages are what the user sees of it.
void TesteExecucoesNotas::limpaResultados()
{
    QVERIFY(m_banco->exec(QStringLiteral("insert into tresultado (Ano, Aluno, Disciplina) values "
                                         "(2023, '000001', '000001'), (2023, '000002', '000001'), (2022, '000001', '000001')")));
    Mensagens::Gravador msgs;
    LimpaResultadoFinalComando(nullptr, ConexaoTeste);
    QCOMPARE(msgs.textos(), QStringList({QStringLiteral("Atenção, operação pode demorar alguns minutos não utilize,\n"
                                                        "o computador até que seja mostrado a mensagem de concluido."),
                                         QStringLiteral("Operação realizada com sucesso.")}));
    QCOMPARE(linhas(*m_banco, QStringLiteral("select Ano from tresultado")), QStringList{QStringLiteral("2022")});
    // a viewer changes nothing
    Dataset::defineSomenteLeituraGeral(true);
    QVERIFY(m_banco->exec(QStringLiteral("insert into tresultado (Ano, Aluno, Disciplina) values (2023, '000001', '000001')")));
    msgs.limpa();
    LimpaResultadoFinalComando(nullptr, ConexaoTeste);
    QCOMPARE(msgs.textos(), QStringList{Dataset::mensagemSomenteLeitura()});
    QCOMPARE(linhas(*m_banco, QStringLiteral("select Ano from tresultado order by Ano")), QStringList({"2022", "2023"}));
}

// Each row describes a run over two classes that Escape stops after the first. The values are
// streamed in the order of the columns, so a new column needs its value at the same position in
// both rows.
void TesteExecucoesNotas::interrompidas_data()
{
    QTest::addColumn<QString>("execucao");
    // This query runs before the run, when it has to give "antes", and after it, when it has to
    // give "depois".
    QTest::addColumn<QString>("consulta");
    QTest::addColumn<QStringList>("antes");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QStringList>("depois");
    // Escape once the first class is under way: that class is done, the second stays as it was
    QTest::newRow("atualiza faltas")
        << "faltas" << "select Aluno, Turma, Diciplina, F1 from tnota order by Aluno" << QStringList()
        << "Atualização de faltas interrompida! Foram atualizadas 1 de 2 turmas; as demais ficaram como estavam."
        << QStringList{"000001/000001/000001/2"};
    // Student 000003 of the second class already has a 2023 row without a result. It has to be
    // there unchanged after the interruption, neither filled in nor deleted.
    QTest::newRow("resultado final de todos")
        << "resultados" << "select Ano, Aluno, coalesce(Resultado, '-') from tresultado order by Ano, Aluno"
        << QStringList({"2022/000001/-", "2023/000003/-"})
        << "Cálculo interrompido! Foram calculados os resultados de 1 de 2 turmas; as demais ficaram como estavam."
        << QStringList({"2022/000001/-", "2023/000001/APROVADO(A)", "2023/000003/-"});
}

// One body serves both runs. execucao chooses the data, the way to start and the rows expected
// from the complete run at the end.
void TesteExecucoesNotas::interrompidas()
{
    QFETCH(QString, execucao);
    QFETCH(QString, consulta);
    QFETCH(QStringList, antes);
    QFETCH(QString, mensagem);
    QFETCH(QStringList, depois);
    QVERIFY(executa(*m_banco,
                    {QStringLiteral("update tempresa set tipofalta = 'C', Un1DE = '2023-02-01', Un1AT = '2023-04-30', "
                                    "Media = 6.0, NotaProvaFinal = 5.0"),
                     QStringLiteral("insert into chamada (Data, Turma, Disciplina, CodAluno, Ch1, Ch2) values "
                                    "('2023-03-10', '000001', '000001', '000001', 'F', 'F'), "
                                    "('2023-03-10', '000002', '000001', '000003', 'F', '')"),
                     QStringLiteral("insert into tanounidade (Ano, Media, NotaProvaFinal) values (2023, 6.0, 5.0)")}));
    // These rows belong to the results case alone. The absences case starts from an empty tnota,
    // as its "antes" says.
    if (execucao == QLatin1String("resultados"))
        QVERIFY(executa(*m_banco,
                        {QStringLiteral("insert into tnota (Ano, Aluno, Aluno1, Turma, Diciplina, MediaParcial) values "
                                        "(2023, '000001', 'ANA', '000001', '000001', 7), "
                                        "(2023, '000003', 'CARLA', '000002', '000001', 7)"),
                         QStringLiteral("insert into tresultado (Ano, Aluno, Turma, Disciplina) values "
                                        "(2022, '000001', '000001', '000001'), (2023, '000003', '000002', '000001')")}));
    // Fixes the starting point, so that a row still unchanged after the interruption is known to
    // have been there before it.
    QCOMPARE(linhas(*m_banco, consulta), antes);

    Mensagens::Gravador msgs;
    bool pressionado = false;
    // Has to be set up before the start, since the command and the click return only when the run
    // is over. pressionado tells whether Escape was really sent, so a run that ended too soon is
    // not taken for an interrupted one.
    ApoioEspera::escapeApos(this, 1, &pressionado);
    if (execucao == QLatin1String("faltas")) {
        AtualizaFaltasComando(nullptr, ConexaoTeste);
    } else {
        TF_CalcResultFinal w(nullptr, ConexaoTeste);
        w.show();
        clica(w.RbTodos);
        clica(w.BtOK);
        // An interruption has to release the window just as a normal end does.
        QVERIFY(w.BtOK->isEnabled() && w.BtFechar->isEnabled() && !w.emExecucao());
    }
    QVERIFY(pressionado);
    // The interruption gives exactly one message, with the number of classes done out of the
    // total.
    QCOMPARE(msgs.textos(), QStringList{mensagem});
    QCOMPARE(linhas(*m_banco, consulta), depois);

    // the next run, not interrupted, does every class
    msgs.limpa();
    if (execucao == QLatin1String("faltas")) {
        AtualizaFaltasComando(nullptr, ConexaoTeste);
        // The first class keeps its total of 2 after being counted a second time, and the second
        // class now gets its own.
        QCOMPARE(linhas(*m_banco, consulta), QStringList({"000001/000001/000001/2", "000003/000002/000001/1"}));
    } else {
        TF_CalcResultFinal w(nullptr, ConexaoTeste);
        w.show();
        clica(w.RbTodos);
        clica(w.BtOK);
        QCOMPARE(linhas(*m_banco, consulta),
                 QStringList({"2022/000001/-", "2023/000001/APROVADO(A)", "2023/000003/APROVADO(A)"}));
    }
    QCOMPARE(msgs.textos(), QStringList());
}

// The registry is static, so it is emptied before the registration under test and again at the
// end. The names asked for are plain strings that have to match those in RegistraNotas and in the
// menus.
void TesteExecucoesNotas::menusEncontramJanelas()
{
    RegistroJanelas::limpa();
    RegistraNotas();
    for (const char *classe : {"TF_Grade", "TF_ProcessaGrade", "TF_ResultFinal", "TF_CalcResultFinal", "TF_Conceitos"})
        QVERIFY2(RegistroJanelas::existe(QLatin1String(classe)), classe);
    for (const char *acao : {"AtualizaFaltas", "LimpaResultadoFinal", "CopiaNomesNotas"})
        QVERIFY2(RegistroJanelas::existeAcao(QLatin1String(acao)), acao);
    // every entry of the curriculum menu, and the grade entries of the menus, open what is registered
    int achadas = 0;
    for (const MenusPrincipal::Entrada &e : MenusPrincipal::entradas()) {
        const QString abre = QString::fromUtf8(e.abre);
        // In the menus an action is written with a leading "#", while existeAcao takes the name
        // without it. CopiaNomesNotas is registered but not looked for among the entries.
        for (const char *nome : {"TF_Grade", "TF_ProcessaGrade", "TF_ResultFinal", "TF_CalcResultFinal", "TF_Conceitos",
                                 "#AtualizaFaltas", "#LimpaResultadoFinal"})
            if (abre == QLatin1String(nome))
                ++achadas;
    }
    // Five windows and two actions are looked for, which gives seven entries.
    QCOMPARE(achadas, 7);
    RegistroJanelas::limpa();
}

// Creates a QApplication, which the windows need. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TesteExecucoesNotas)
#include "tst_execucoesnotas.moc"
