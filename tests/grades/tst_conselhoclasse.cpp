// The class-council window through its buttons: it opens on the student and subject last
// chosen, saves and deletes only the decision it shows, refuses a mark that is not a number
// and keeps what was typed when the server refuses it.
#include "ApoioNotas.h"
#include "CamposNotaDataset.h"
#include "ConselhoClasse.h"
#include "Consulta.h"
#include "Contexto.h"
#include "Dataset.h"
#include "Mensagens.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>
#include <memory>

using namespace ApoioNotas;

namespace {

// Name of the second connection. initTestCase opens it, gravaUmaDecisaoEAtualiza reads tnota
// through it and cleanupTestCase removes it, so the three places must agree on the string.
const QString ConexaoTeste = QStringLiteral("ADConnection");
// The order by keeps whole-list comparisons stable. A row reads "2023/000001/000003/3.25/REP", and
// init leaves four of them, which is where the counts of 3, 4 and 5 in the tests come from.
const QString Decisoes = QStringLiteral(
    "select Ano, Aluno, Disciplina, Conceito1, Situacao from tconceitos order by Ano, Aluno, Disciplina");

// The click goes through Qt's event handling, so a disabled button ignores it. A test that wants
// the handler to run anyway has to call it directly.
void clica(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton); }

// The texts of a list, one "a/b/c" per row.
QStringList linhasDa(QTableView *g)
{
    QStringList r;
    QAbstractItemModel *m = g->model();
    for (int i = 0; i < m->rowCount(); ++i) {
        QStringList c;
        // An empty cell still adds its part, so the number of slashes in a row always equals the
        // number of columns minus one.
        for (int j = 0; j < m->columnCount(); ++j)
            c << m->index(i, j).data().toString();
        r << c.join(u'/');
    }
    return r;
}

} // namespace

// The tests share one database object, but init refills the tables and resets Contexto before each
// of them, so none depends on what ran before. A test normally sets the student and subject in
// Contexto, builds TF_Conceitos, works its buttons, then checks both the widgets and the rows in
// tconceitos.
class TesteConselhoClasse : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt runs init and cleanup around each test function, and around each data row of
    // decisaoDeOutroUsuario, so a row never sees the decision the previous one changed.
    void init();
    void cleanup();

    void abreNoAlunoEDisciplinaEscolhidos();
    void semAlunoOuDisciplinaNaoGrava();
    void gravaUmaDecisaoEAtualiza();
    void notaInvalidaOuRecusada();
    void decisaoDeOutroUsuario_data();
    void decisaoDeOutroUsuario();
    void gravaOQueMostraNaoOContexto();
    void excluir();
    void pesquisasEListas();
    void visualizadorNaoAltera();

private:
    // Held by pointer so that cleanupTestCase can destroy it at a chosen moment, before the second
    // connection is removed.
    std::unique_ptr<BancoTeste> m_banco;
};

void TesteConselhoClasse::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    m_banco->outraConexao(ConexaoTeste);
}

void TesteConselhoClasse::cleanupTestCase()
{
    // The search window is a global that outlives the tests using it. It is deleted before the
    // database goes, and the pointer is cleared so nothing can reach the freed object; deleting a
    // null pointer does nothing.
    delete F_Consulta;
    F_Consulta = nullptr;
    m_banco.reset();
    // Qt expects nothing to be using a connection when it is removed, so this comes after the
    // objects that might hold it.
    QSqlDatabase::removeDatabase(ConexaoTeste);
}

void TesteConselhoClasse::init()
{
    // The reset has to precede the assignments below. It also drops the student and subject chosen
    // by the previous test, which pesquisasEListas relies on to open an empty window.
    Contexto().reinicia();
    Contexto().AnoBase = 2023;
    Contexto().MediaAno = 5.0;
    Contexto().NotaProvaFinalAno = 5.0;
    Contexto().TipoUsuario = QStringLiteral("A");
    // Clears rows that tests add themselves, such as those gravaUmaDecisaoEAtualiza puts in
    // tanounidade and tnota, before escola fills the registers again.
    for (const char *t : {"tconceitos", "tnota", "taluno", "tturma", "tturmaano", "tdisciplina", "tanounidade"})
        QVERIFY(m_banco->exec(QStringLiteral("delete from %1").arg(QLatin1String(t))));
    QVERIFY(escola(*m_banco));
    // The values are chosen for the checks: 3.25 shows the difference between the stored mark and
    // the one-decimal display, and the 2022 row must stay out of the lists of 2023.
    QVERIFY(executa(*m_banco,
                    {QStringLiteral("insert into tconceitos (Ano, Aluno, Disciplina, Situacao, Conceito1) values "
                                    "(2023, '000001', '000001', 'APR', 6), (2023, '000001', '000003', 'REP', 3.25), "
                                    "(2023, '000002', '000001', 'APR', 7), (2022, '000003', '000001', 'APR', 8)")}));
}

void TesteConselhoClasse::cleanup()
{
    // The read-only switch is static, so it would outlast the window of visualizadorNaoAltera and
    // block the saves of later tests.
    Dataset::defineSomenteLeituraGeral(false);
    // Qt calls cleanup even when a test stops at a failed check, so the trigger goes here and not
    // at the end of excluir. Left in place, it would refuse init's delete from tconceitos. Tests
    // that never create it need the "if exists".
    QVERIFY(m_banco->exec(QStringLiteral("drop trigger if exists recusa_conceito")));
}

void TesteConselhoClasse::abreNoAlunoEDisciplinaEscolhidos()
{
    Contexto().AlunoSelecionado = QStringLiteral("000001");
    Contexto().DisciplinaSelecionada = QStringLiteral("000003");
    TF_Conceitos w;
    // The window must be shown before isVisible is checked, because a child widget does not count
    // as visible until its window is.
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("Lançamento de conselho de classe"));
    QCOMPARE(w.LbAno->text(), QStringLiteral("2023"));
    QCOMPARE(w.EdAluno->text(), QStringLiteral("ANA"));
    QCOMPARE(w.EdDisciplina->text(), QStringLiteral("PORTUGUÊS"));
    QCOMPARE(w.EdNota->text(), QStringLiteral("3.3"));   // 3.25 with one decimal, half up
    QVERIFY(w.RbNao->isChecked());
    QVERIFY(w.GbConselho->isVisible());
    QVERIFY(w.BtGravar->isEnabled() && w.BtExcluir->isEnabled());
    // the student's decisions of the year, positioned on the subject shown
    QCOMPARE(linhasDa(w.GradeDecisoes), QStringList({"000001/6/APR", "000003/3.25/REP"}));
    // The list is in subject order, so 000003 is the second row, index 1. The list keeps the
    // stored 3.25 while the edit shows 3.3.
    QCOMPARE(w.GradeDecisoes->currentIndex().row(), 1);

    // clicking the other subject of the list shows its decision
    w.GradeDecisoes->setCurrentIndex(w.GradeDecisoes->model()->index(0, 0));
    QCOMPARE(w.disciplinaMostrada(), QStringLiteral("000001"));
    QCOMPARE(w.EdDisciplina->text(), QStringLiteral("MATEMÁTICA"));
    QCOMPARE(w.EdNota->text(), QStringLiteral("6.0"));
    QVERIFY(w.RbSim->isChecked());
    // The choice made in the list is written back to Contexto, so a window opened afterwards
    // starts on this subject.
    QCOMPARE(Contexto().DisciplinaSelecionada, QStringLiteral("000001"));
}

void TesteConselhoClasse::semAlunoOuDisciplinaNaoGrava()
{
    // Created before both windows, so the empty list checked at the end covers everything they do,
    // including the refused saves and deletions.
    Mensagens::Gravador msgs;
    {
        // nothing chosen, or a code the registers do not hold: nothing shown, nothing to save
        Contexto().AlunoSelecionado = QStringLiteral("000099");
        Contexto().DisciplinaSelecionada = QStringLiteral("000001");
        TF_Conceitos w;
        w.show();
        QVERIFY(w.EdAluno->text().isEmpty());
        QVERIFY(!w.GbConselho->isVisible());
        QVERIFY(!w.BtGravar->isEnabled());
        QVERIFY(!w.BtExcluir->isEnabled());
    }
    // The subject is still 000001 from the block above, so this window opens on BRUNO's decision
    // and saving is enabled.
    Contexto().AlunoSelecionado = QStringLiteral("000002");
    TF_Conceitos w;
    w.show();
    QVERIFY(w.BtGravar->isEnabled());
    // "Nova Disciplina" clears the subject: nothing can be saved until one is chosen
    clica(w.BtNovaDisciplina);
    QVERIFY(w.EdDisciplina->text().isEmpty());
    QVERIFY(!w.GbConselho->isVisible());
    QVERIFY(!w.BtGravar->isEnabled() && !w.BtExcluir->isEnabled());
    // The handlers are called directly because a click on the disabled buttons would never reach
    // them. They must refuse on their own when no subject is shown, silently and without touching
    // a row.
    w.BtGravarClick();
    w.BtExcluirClick();
    // "Novo" clears both
    Contexto().DisciplinaSelecionada = QStringLiteral("000001");
    TF_Conceitos w2;
    w2.show();
    QVERIFY(w2.BtGravar->isEnabled());
    clica(w2.BtNovo);
    QVERIFY(w2.EdAluno->text().isEmpty() && w2.EdDisciplina->text().isEmpty());
    QVERIFY(!w2.GradeDecisoes->isVisible());
    QVERIFY(!w2.BtGravar->isEnabled() && !w2.BtExcluir->isEnabled());
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(linhas(*m_banco, Decisoes).size(), 4);
}

void TesteConselhoClasse::gravaUmaDecisaoEAtualiza()
{
    QVERIFY(m_banco->exec(QStringLiteral("insert into tanounidade (Ano, Media, NotaProvaFinal, Un1DE) values (2023, 5, 5, '2023-02-01')")));
    // Marks 3 and 4 are picked so that neither they nor their mean, 3.5, can be mistaken for the
    // 4.5 that the council decision gives further down.
    QVERIFY(m_banco->exec(QStringLiteral("insert into tnota (Ano, Aluno, Turma, Diciplina, Nota1, Nota2) values "
                                         "(2023, '000002', '000001', '000003', 3, 4)")));
    Contexto().AlunoSelecionado = QStringLiteral("000002");
    Contexto().DisciplinaSelecionada = QStringLiteral("000003");
    TF_Conceitos w;
    w.show();
    // This pair has no decision yet: the mark starts empty and "Sim" is preselected.
    QVERIFY(w.EdNota->text().isEmpty());
    QVERIFY(w.RbSim->isChecked());
    // "4,5" typed: the comma is the decimal point
    QTest::keyClicks(w.EdNota, QStringLiteral("4,5"));
    QCOMPARE(w.EdNota->text(), QStringLiteral("4.5"));
    // Moves away from the preselected "Sim", so the REP stored below proves that the radio button
    // is read. "Sim" is stored as APR and "Não" as REP.
    clica(w.RbNao);
    clica(w.BtGravar);
    QCOMPARE(linhas(*m_banco, QStringLiteral("select Conceito1, Situacao from tconceitos where Aluno = '000002' and Disciplina = '000003'")),
             QStringList{QStringLiteral("4.5/REP")});
    QCOMPARE(w.EdNota->text(), QStringLiteral("4.5"));
    QVERIFY(w.RbNao->isChecked());
    QCOMPARE(linhasDa(w.GradeDecisoes), QStringList({"000001/7/APR", "000003/4.5/REP"}));

    // the entry grid of that subject: MF 4.5 and "C.CLASSE"
    Tabela notas(ConexaoTeste, QStringLiteral("tnota"));
    InstalaCamposNota(notas, VarianteNota::Entrada);
    QVERIFY(notas.Open());
    // init emptied tnota, so the row inserted above is the only one and the first.
    notas.First();
    QCOMPARE(notas.FieldByName(QStringLiteral("MediaFinal")).AsFloat(), 4.5);
    QCOMPARE(notas.FieldByName(QStringLiteral("Resultado")).AsString(), QStringLiteral("C.CLASSE"));

    // saving again for the same student and subject: one row, updated
    w.EdNota->setText(QStringLiteral("6"));
    clica(w.RbSim);
    clica(w.BtGravar);
    QCOMPARE(linhas(*m_banco, QStringLiteral("select Conceito1, Situacao from tconceitos where Aluno = '000002' and Disciplina = '000003'")),
             QStringList{QStringLiteral("6/APR")});
    // The four decisions of init plus this one; a second insert for the same pair would give six.
    QCOMPARE(linhas(*m_banco, Decisoes).size(), 5);
}

void TesteConselhoClasse::notaInvalidaOuRecusada()
{
    Contexto().AlunoSelecionado = QStringLiteral("000001");
    Contexto().DisciplinaSelecionada = QStringLiteral("000001");
    TF_Conceitos w;
    w.show();
    // Taken before any attempt, so the last check proves that none of the refused saves wrote
    // anything.
    const QStringList antes = linhas(*m_banco, Decisoes);
    Mensagens::Gravador msgs;
    // Text that is not a number and an empty mark take the same path, and the message quotes
    // whatever was typed: for the empty one it begins with ''.
    for (const QString &texto : {QStringLiteral("ABC"), QString()}) {
        w.EdNota->setText(texto);
        clica(w.BtGravar);
        QCOMPARE(msgs.ultimo(), u'\'' + texto + QStringLiteral("' não é um valor numérico válido."));
        QCOMPARE(w.EdNota->text(), texto);
    }
    // a mark the column cannot hold: the server's message, the typed mark kept, nothing written
    w.EdNota->setText(QStringLiteral("123456"));
    // Differs from the APR the window loaded, so the check after the refusal also shows that the
    // chosen button is kept, not reloaded.
    clica(w.RbNao);
    msgs.limpa();
    clica(w.BtGravar);
    QCOMPARE(msgs.textos().size(), 1);
    // Only the column name is looked for, since the rest of the wording belongs to the server.
    QVERIFY2(msgs.ultimo().contains(QStringLiteral("Conceito1")), qPrintable(msgs.ultimo()));
    QCOMPARE(w.EdNota->text(), QStringLiteral("123456"));
    QVERIFY(w.RbNao->isChecked());
    QCOMPARE(linhas(*m_banco, Decisoes), antes);
}

void TesteConselhoClasse::decisaoDeOutroUsuario_data()
{
    // ANA's decision in MATEMÁTICA (APR 6) is on screen; another workstation (another connection)
    // changes it before this one saves 7, approved
    QTest::addColumn<QString>("colega");   // the other workstation's statement, if any
    // The answer given if the window asks. Where perguntas is empty it is false, so an unexpected
    // question would show up in the messages.
    QTest::addColumn<bool>("resposta");
    QTest::addColumn<QStringList>("perguntas");
    // Expected row as "Conceito1/Situacao" after the save; empty means that no row may exist.
    QTest::addColumn<QString>("armazenada");
    QTest::addColumn<QString>("mostrada");
    // %1 is the mark now stored, with one decimal as on screen, or "(em branco)" when the row has
    // gone.
    const QString pergunta = QStringLiteral("A nota foi alterada por outro usuário: %1. Deseja substituir?");
    const QString muda = QStringLiteral(
        "update tconceitos set Conceito1 = %1, Situacao = '%2' where Ano = 2023 and Aluno = '000001' and Disciplina = "
        "'000001'");
    QTest::newRow("alterada, substitui") << muda.arg("8", "APR") << true << QStringList{pergunta.arg("8.0")}
                                         << "7/APR" << "7.0";
    QTest::newRow("alterada, mantem a do colega")
        << muda.arg("8", "REP") << false << QStringList{pergunta.arg("8.0")} << "8/REP" << "8.0";
    // The mark stays 6 and only the situation changes. The question still comes, so the comparison
    // covers both columns even though the text shows just the mark.
    QTest::newRow("so a situacao alterada") << muda.arg("6", "REP") << false << QStringList{pergunta.arg("6.0")}
                                            << "6/REP" << "6.0";
    QTest::newRow("apagada pelo colega")
        << QStringLiteral("delete from tconceitos where Ano = 2023 and Aluno = '000001' and Disciplina = '000001'")
        << false << QStringList{pergunta.arg("(em branco)")} << "" << "";
    // Three values matter: the one loaded (6/APR), the one stored now and the one being saved
    // (7/APR). The question comes only when the stored one differs from both others. Here it
    // already equals the new one, so nothing is asked; in the first row 8/APR differs from both.
    QTest::newRow("o mesmo valor pelos dois") << muda.arg("7", "APR") << false << QStringList{} << "7/APR" << "7.0";
    QTest::newRow("outra decisao do aluno")
        << QStringLiteral("update tconceitos set Conceito1 = 9 where Aluno = '000001' and Disciplina = '000003'")
        << false << QStringList{} << "7/APR" << "7.0";
    QTest::newRow("inalterada") << QString() << false << QStringList{} << "7/APR" << "7.0";
}

void TesteConselhoClasse::decisaoDeOutroUsuario()
{
    QFETCH(QString, colega);
    QFETCH(bool, resposta);
    QFETCH(QStringList, perguntas);
    QFETCH(QString, armazenada);
    QFETCH(QString, mostrada);
    Contexto().AlunoSelecionado = QStringLiteral("000001");
    Contexto().DisciplinaSelecionada = QStringLiteral("000001");
    TF_Conceitos w;
    w.show();
    QCOMPARE(w.EdNota->text(), QStringLiteral("6.0"));
    // Runs after the window has loaded 6.0, so the window is holding an outdated value when it
    // saves.
    if (!colega.isEmpty())
        QVERIFY(m_banco->exec(colega));
    Mensagens::Gravador msgs;
    msgs.responde({resposta});
    w.EdNota->setText(QStringLiteral("7"));
    clica(w.RbSim);
    clica(w.BtGravar);
    QCOMPARE(msgs.textos(), perguntas);
    QCOMPARE(linhas(*m_banco, QStringLiteral("select Conceito1, Situacao from tconceitos where Ano = 2023 and "
                                             "Aluno = '000001' and Disciplina = '000001'")),
             armazenada.isEmpty() ? QStringList{} : QStringList{armazenada});
    QCOMPARE(w.EdNota->text(), mostrada);
    // what is shown now is what the next save compares with: saving it asks nothing
    msgs.limpa();
    // Skipped when the colleague deleted the decision: the mark is then empty, and saving it would
    // bring the message for an invalid number.
    if (!mostrada.isEmpty()) {
        clica(w.BtGravar);
        QCOMPARE(msgs.textos(), QStringList{});
    }
}

void TesteConselhoClasse::gravaOQueMostraNaoOContexto()
{
    Contexto().AlunoSelecionado = QStringLiteral("000003");
    Contexto().DisciplinaSelecionada = QStringLiteral("000002");
    TF_Conceitos w;
    w.show();
    // another window chooses another student and subject meanwhile
    Contexto().AlunoSelecionado = QStringLiteral("000001");
    Contexto().DisciplinaSelecionada = QStringLiteral("000001");
    w.EdNota->setText(QStringLiteral("9.5"));
    clica(w.BtGravar);
    // The 9.5 goes to 000003/000002, the pair on screen, while the pair now in Contexto,
    // 000001/000001, keeps its 6.
    QCOMPARE(linhas(*m_banco, Decisoes),
             QStringList({"2022/000003/000001/8/APR", "2023/000001/000001/6/APR", "2023/000001/000003/3.25/REP",
                          "2023/000002/000001/7/APR", "2023/000003/000002/9.5/APR"}));
    Mensagens::Gravador msgs(true);
    clica(w.BtExcluir);
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Confirma a eliminação do Registro?")});
    QCOMPARE(linhas(*m_banco, Decisoes).size(), 4);
    // The count of four alone would not tell which row went; this shows that the deletion did not
    // follow Contexto either.
    QCOMPARE(m_banco->valor(QStringLiteral("select count(*) from tconceitos where Aluno = '000001' and Disciplina = '000001'")).toInt(), 1);
}

void TesteConselhoClasse::excluir()
{
    Contexto().AlunoSelecionado = QStringLiteral("000001");
    Contexto().DisciplinaSelecionada = QStringLiteral("000003");
    {
        // "Não": nothing deleted, no message but the question
        TF_Conceitos w;
        w.show();
        Mensagens::Gravador msgs(false);
        clica(w.BtExcluir);
        QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Confirma a eliminação do Registro?")});
        QCOMPARE(linhas(*m_banco, Decisoes).size(), 4);
    }
    {
        // a subject without a decision: nothing deleted, no error
        Contexto().DisciplinaSelecionada = QStringLiteral("000002");
        TF_Conceitos w;
        w.show();
        Mensagens::Gravador msgs(true);
        clica(w.BtExcluir);
        // The single message is the confirmation, which is asked even though there is no decision
        // to delete.
        QCOMPARE(msgs.textos().size(), 1);
        QCOMPARE(linhas(*m_banco, Decisoes).size(), 4);
    }
    // "Sim": the decision shown goes; the window then shows nothing
    Contexto().DisciplinaSelecionada = QStringLiteral("000003");
    TF_Conceitos w;
    w.show();
    Mensagens::Gravador msgs(true);
    clica(w.BtExcluir);
    QCOMPARE(msgs.textos().size(), 1);
    // Of the student's two decisions only the one for 000001 is left, as the next check confirms.
    QCOMPARE(m_banco->valor(QStringLiteral("select count(*) from tconceitos where Aluno = '000001'")).toInt(), 1);
    QCOMPARE(m_banco->valor(QStringLiteral("select Disciplina from tconceitos where Aluno = '000001'")).toString(),
             QStringLiteral("000001"));
    QVERIFY(w.EdAluno->text().isEmpty() && w.EdDisciplina->text().isEmpty());
    QVERIFY(!w.GbConselho->isVisible());
    QVERIFY(!w.BtExcluir->isEnabled());

    // a deletion the server refuses: the message of the window and the server's
    QVERIFY(m_banco->exec(QStringLiteral("create trigger recusa_conceito before delete on tconceitos for each row "
                                         "signal sqlstate '45000' set message_text = 'exclusao recusada'")));
    Contexto().AlunoSelecionado = QStringLiteral("000002");
    Contexto().DisciplinaSelecionada = QStringLiteral("000001");
    TF_Conceitos w2;
    w2.show();
    // The recorder that answers yes is still in use; clearing it leaves only the messages of the
    // refused deletion.
    msgs.limpa();
    clica(w2.BtExcluir);
    QCOMPARE(msgs.textos().mid(0, 2), QStringList({QStringLiteral("Confirma a eliminação do Registro?"),
                                                   QStringLiteral("Aconteceu algum problema ao tentar excluir o conceito")}));
    QVERIFY(msgs.ultimo().contains(QStringLiteral("exclusao recusada")));
    // A successful deletion empties the window, but a refused one keeps the student shown. Three
    // rows remain because the first deletion of this test did succeed.
    QCOMPARE(w2.EdAluno->text(), QStringLiteral("BRUNO"));
    QCOMPARE(linhas(*m_banco, Decisoes).size(), 3);
}

void TesteConselhoClasse::pesquisasEListas()
{
    TF_Conceitos w;
    w.show();
    QVERIFY(!w.BtGravar->isEnabled());
    // the student's search: the student shown, the subject to choose
    int modo = 0;
    // Prepared before the click, so the choice is ready when the search opens. It also reports in
    // modo which search was opened: 1 for students, 2 for subjects.
    escolheNaConsulta(this, QStringLiteral("000001"), &modo);
    clica(w.BtPesquisaAluno);
    QCOMPARE(modo, 1);
    QCOMPARE(w.EdAluno->text(), QStringLiteral("ANA"));
    QCOMPARE(Contexto().AlunoSelecionado, QStringLiteral("000001"));
    // With a student but no subject the box is visible while saving stays disabled, so visibility
    // alone does not mean that a decision can be saved.
    QVERIFY(w.GbConselho->isVisible());
    QCOMPARE(linhasDa(w.GradeDecisoes).size(), 2);
    QVERIFY(!w.BtGravar->isEnabled());
    // the subject's search: the decision recorded for the pair is shown
    escolheNaConsulta(this, QStringLiteral("000001"), &modo);
    clica(w.BtPesquisaDisciplina);
    QCOMPARE(modo, 2);
    QCOMPARE(w.EdDisciplina->text(), QStringLiteral("MATEMÁTICA"));
    QCOMPARE(w.EdNota->text(), QStringLiteral("6.0"));
    QVERIFY(w.BtGravar->isEnabled());

    // "Consulta": every decision of the year of the students whose name holds the text, in any case
    w.PageControl1->setCurrentWidget(w.Consulta);
    // Three of the four decisions, because the one of 2022 is outside the base year.
    QCOMPARE(linhasDa(w.GradeConsulta).size(), 3);
    QTest::keyClicks(w.EdPesquisa, QStringLiteral("run"));
    QCOMPARE(linhasDa(w.GradeConsulta), QStringList{QStringLiteral("000002/BRUNO/000001/7/APR")});
    // a double click there: that decision in "Cadastro"
    w.GradeConsulta->setCurrentIndex(w.GradeConsulta->model()->index(0, 0));
    // The handler acts on the current row, so the row has to be selected first.
    w.GradeConsultaDblClick();
    QCOMPARE(w.PageControl1->currentWidget(), w.Cadastro);
    QCOMPARE(w.EdAluno->text(), QStringLiteral("BRUNO"));
    QCOMPARE(w.EdDisciplina->text(), QStringLiteral("MATEMÁTICA"));
    QCOMPARE(w.EdNota->text(), QStringLiteral("7.0"));
    QCOMPARE(Contexto().AlunoSelecionado, QStringLiteral("000002"));
}

void TesteConselhoClasse::visualizadorNaoAltera()
{
    Contexto().AlunoSelecionado = QStringLiteral("000001");
    Contexto().DisciplinaSelecionada = QStringLiteral("000001");
    Contexto().TipoUsuario = QStringLiteral("V");
    // Set before the window is built, so the window is read-only from the start. cleanup turns it
    // off again.
    Dataset::defineSomenteLeituraGeral(true);
    TF_Conceitos w;
    w.show();
    const QStringList antes = linhas(*m_banco, Decisoes);
    Mensagens::Gravador msgs(true);
    w.EdNota->setText(QStringLiteral("1"));
    clica(w.BtGravar);
    clica(w.BtExcluir);
    // One refusal for each button. The confirmation question is absent, so the deletion is refused
    // before the user is asked, although the recorder would have answered yes.
    QCOMPARE(msgs.textos(), QStringList(2, Dataset::mensagemSomenteLeitura()));
    QCOMPARE(linhas(*m_banco, Decisoes), antes);
}

// Supplies main with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TesteConselhoClasse)
#include "tst_conselhoclasse.moc"
