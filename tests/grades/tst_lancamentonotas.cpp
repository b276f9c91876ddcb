// Grade entry by subject and by student against the real server: a teacher reaches only the
// teacher's own classes and subjects by every path, the office reaches all; typed marks with
// the calculated fields; a mark cleared or set to 0 stored as typed; refused input keeps the
// old value; closing with unsaved marks asks; a mark a colleague saved meanwhile is never
// replaced unseen.
#include "ApoioLancamento.h"
#include "DadosLancamento.h"
#include "Mensagens.h"
#include "NotasAluno.h"
#include "NotasAlunoGrade.h"
#include "NotasDisciplina.h"
#include "NotasDisciplinaGrade.h"
#include "OpcaoNota.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTableView>

using namespace ApoioNotas;
using ApoioLancamento::usuario;

namespace {

// The code '000001' also names a class, a subject and a teacher in these tests, so this constant
// marks the places where the student is meant. The SQL statements still spell the code out.
const QString Ana = QStringLiteral("000001");

// Finds a row by the text of column 0, so the tests do not depend on the order in which the grid
// lists its rows. The first match wins.
int linhaDe(const ModeloLancamento *m, const QString &nome)
{
    for (int i = 0; i < m->rowCount(); ++i)
        if (m->index(i, 0).data().toString() == nome)
            return i;
    // The helpers below hand this value straight to index() without checking it, so a name given
    // to them has to be in the grid.
    return -1;
}

// Reads the cell as displayed, rounded to one decimal: a stored 8.25 comes back as "8.3". A test
// that needs the second decimal asks the model for Qt::EditRole instead.
QString celula(const ModeloLancamento *m, const QString &nome, int coluna)
{
    return m->index(linhaDe(m, nome), coluna).data().toString();
}

// Goes through setData() and returns its answer, false when the model refuses the text. The grid's
// current cell does not move, so nothing is saved by leaving a row; the test has to change the
// current row, call gravaPendentes() or close the window.
bool digita(ModeloLancamento *m, const QString &nome, int coluna, const QString &texto)
{
    return m->setData(m->index(linhaDe(m, nome), coluna), texto);
}

// Takes column 0 in row order, so comparing the list checks both which rows got through and how
// they are sorted. The rows are students in the by-subject grid and subjects in the by-student
// grid.
QStringList nomes(const ModeloLancamento *m)
{
    QStringList r;
    for (int i = 0; i < m->rowCount(); ++i)
        r << m->index(i, 0).data().toString();
    return r;
}

// Value-initialised options, which means the type's own defaults. The tests about lessons and
// periods take theirs from TF_OpcaoNota::opcoes() instead, because there the choices made in the
// window are what matters.
OpcoesLancamento todasAsOpcoes()
{
    return {};
}

} // namespace

// Every test sets its own user with usuario() before it opens a window or reads grades, because
// what can be reached depends on who is logged in. Tests are free to alter settings, students or
// marks without restoring them, since init() prepares the school again for the next one.
class TesteLancamentoNotas : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void professorNaPropriaTurma();
    void professorNaoAlcancaOutraTurma_data();
    void professorNaoAlcancaOutraTurma();
    void professorPelaEscolha();
    void professorPorAluno();
    void trocaDeUsuarioAntesDeGravar();
    void escritorioLimpaEZera();
    void entradaRecusadaMantemValor();
    void cargaHorariaDosPeriodosMarcados();
    void cargaHorariaDeOutroUsuario_data();
    void cargaHorariaDeOutroUsuario();
    void periodosDoAno_data();
    void periodosDoAno();
    void fecharComNotasPorGravar();
    void notaDeOutroUsuario_data();
    void notaDeOutroUsuario();
    void dispensadoEmAzul();
    void alunoSemMatricula();

private:
    // Shared by all tests and replaced by init(). The windows receive only its connection name and
    // are locals of the tests, so they are gone before the database object they work on is
    // replaced.
    std::unique_ptr<BancoTeste> b;
};

// Qt Test runs this before each test function and again before each row of a data-driven one, so
// no data row sees what the previous row wrote. If the check here fails, the test function itself
// is not run.
void TesteLancamentoNotas::init()
{
    // The new object is built before the assignment destroys the previous one, so for a moment
    // both exist.
    b = std::make_unique<BancoTeste>();
    QVERIFY(ApoioLancamento::escola(*b));
}

// Follows one student through typing, recalculation and saving, as the teacher who holds class
// 000001 and subject 000001. The calculated fields are expected to change with each typed mark,
// before anything is stored.
void TesteLancamentoNotas::professorNaPropriaTurma()
{
    usuario(QStringLiteral("P"), QStringLiteral("000001"));
    Mensagens::Gravador msgs;
    TF_NotasDisciplina1 g(2023, QStringLiteral("000001"), QStringLiteral("000001"), todasAsOpcoes(), nullptr,
                          b->nomeConexao());
    QVERIFY(g.abre());
    QCOMPARE(nomes(g.Modelo), (QStringList{"ANA", "BRUNO", "CARLA"}));
    QCOMPARE(g.LbTurma->text(), QStringLiteral("1º ANO A"));
    QCOMPARE(g.LbDisciplina->text(), QStringLiteral("MATEMÁTICA"));
    // 6.0 stored in period 1; "3,5" typed in period 2: MP at once 4.75 -> "4.8", below 5.0 in red
    QCOMPARE(celula(g.Modelo, "ANA", ModeloLancamento::MP), QStringLiteral("6.0"));
    QVERIFY(digita(g.Modelo, "ANA", ModeloLancamento::colunaNota(2), QStringLiteral("3,5")));
    QCOMPARE(celula(g.Modelo, "ANA", ModeloLancamento::colunaNota(2)), QStringLiteral("3.5"));
    QCOMPARE(celula(g.Modelo, "ANA", ModeloLancamento::MP), QStringLiteral("4.8"));
    QCOMPARE(celula(g.Modelo, "ANA", ModeloLancamento::MF), QStringLiteral("4.8"));
    QCOMPARE(g.Modelo->campos(linhaDe(g.Modelo, "ANA")).resultado, QStringLiteral("REPROVADO(A)"));
    // The colour is read from the model as the foreground brush, so the window need not be shown
    // or painted for this check.
    const QModelIndex mp = g.Modelo->index(linhaDe(g.Modelo, "ANA"), ModeloLancamento::MP);
    QCOMPARE(mp.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    // a final exam of 6 decides
    QVERIFY(digita(g.Modelo, "ANA", ModeloLancamento::PF, QStringLiteral("6")));
    // The exam mark replaces the average and is not combined with it: a mean of 4.75 and 6 would
    // show 5.4 here, not 6.0.
    QCOMPARE(celula(g.Modelo, "ANA", ModeloLancamento::MF), QStringLiteral("6.0"));
    QCOMPARE(g.Modelo->campos(linhaDe(g.Modelo, "ANA")).resultado, QStringLiteral("APROVADO(A)"));
    // leaving the row saves it
    g.Grade->setCurrentIndex(g.Modelo->index(linhaDe(g.Modelo, "ANA"), ModeloLancamento::colunaNota(2)));
    // The call before this one only places the current cell in ANA's row, which digita() does not
    // do. Moving on to BRUNO's row is what triggers the save; gravaPendentes() is not called in
    // this test.
    g.Grade->setCurrentIndex(g.Modelo->index(linhaDe(g.Modelo, "BRUNO"), ModeloLancamento::colunaNota(2)));
    QCOMPARE(linhas(*b, "select Nota1, Nota2, ProvaFinal from tnota where Aluno = '000001' and Diciplina = '000001'"),
             QStringList{"6/3.5/6"});
    // Saving on a change of row is silent when it succeeds.
    QVERIFY(msgs.textos().isEmpty());
}

// Teacher 000001 holds the pair class 000001 and subject 000001. A check of the subject code alone
// would let the first row through, and a check of the class code alone would let the second
// through, so the rows together require both to be compared.
void TesteLancamentoNotas::professorNaoAlcancaOutraTurma_data()
{
    QTest::addColumn<QString>("turma");
    QTest::addColumn<QString>("disciplina");
    QTest::newRow("outra turma, a mesma disciplina") << "000002" << "000001";
    QTest::newRow("a propria turma, outra disciplina") << "000001" << "000003";
    QTest::newRow("turma de outro professor") << "000002" << "000003";
}

// Tries the same forbidden pair at three levels: the grid window, the options window that leads to
// it, and the read function underneath. The last check uses a pair that teacher 000001 does hold,
// so there only the missing teacher code can be the reason for the empty list.
void TesteLancamentoNotas::professorNaoAlcancaOutraTurma()
{
    // opened from the working context's selection or the options window: refused, nothing read
    QFETCH(QString, turma);
    QFETCH(QString, disciplina);
    usuario(QStringLiteral("P"), QStringLiteral("000001"));
    // The forbidden pair is also placed in the shared context, so a selection left there by other
    // work must not count as permission.
    Contexto().TurmaSelecionada = turma;
    Contexto().DisciplinaSelecionada = disciplina;
    Mensagens::Gravador msgs;
    TF_NotasDisciplina1 g(2023, turma, disciplina, todasAsOpcoes(), nullptr, b->nomeConexao());
    QVERIFY(!g.abre());
    // A refused opening must leave the model without rows, because a window that says no could
    // otherwise still hold the marks.
    QCOMPARE(g.Modelo->rowCount(), 0);
    QCOMPARE(msgs.ultimo(), DadosLancamento::MensagemSemAtribuicao());
    // the lessons of the options window were not written either
    QCOMPARE(b->valor(QStringLiteral("select count(*) from tnota where CH1 is not null")).toInt(), 0);

    msgs.limpa();
    TF_OpcaoNota opcao(TF_OpcaoNota::Modo::Disciplina, 2023, turma, disciplina, nullptr, b->nomeConexao());
    bool gradeMostrada = false;
    // The hook receives the grid window that BtOkClick() makes. Its flag shows that the click got
    // as far as making the grid, so the false result comes from the refusal there and not from an
    // earlier check of the options.
    opcao.aoAbrirGrade = [&](JanelaLancamento *) { gradeMostrada = true; };
    QVERIFY(!opcao.BtOkClick());
    QVERIFY(gradeMostrada);   // made, refused before it is shown
    QCOMPARE(msgs.ultimo(), DadosLancamento::MensagemSemAtribuicao());

    // the read itself lets nothing through for the teacher
    DadosLancamento::FiltroEntrada f{2023, turma, disciplina};
    // Starts as false so that the check after the read proves the function set it.
    bool ok = false;
    QVERIFY(DadosLancamento::leEntrada(b->db(), f, RestricaoProfessor(QStringLiteral("000001"), 2023), &ok, nullptr)
                .isEmpty());
    // An empty list alone could also mean that the query failed. With ok true it means that the
    // query ran and the restriction left no row.
    QVERIFY(ok);
    // a teacher user with no teacher linked reaches nothing at all
    QVERIFY(DadosLancamento::leEntrada(b->db(), {2023, QStringLiteral("000001"), QStringLiteral("000001")},
                                       RestricaoProfessor(QString(), 2023), &ok, nullptr)
                .isEmpty());
}

// Covers the window where class and subject are picked. The class is chosen first, because a
// subject is judged together with the class already held by the window.
void TesteLancamentoNotas::professorPelaEscolha()
{
    usuario(QStringLiteral("P"), QStringLiteral("000001"));
    Mensagens::Gravador msgs;
    TF_NotasDisciplina w(nullptr, b->nomeConexao());
    // another teacher's class, as a search could hand it: refused, the choice unchanged
    w.EscolheTurma(QStringLiteral("000002"));
    QCOMPARE(msgs.ultimo(), DadosLancamento::MensagemSemAtribuicao());
    // The held code and the visible text are both checked, since a refused class must neither be
    // used later nor appear as if it had been chosen.
    QVERIFY(w.turma().isEmpty());
    QVERIFY(w.EditTurma->text().isEmpty());
    w.EscolheTurma(QStringLiteral("000001"));
    QCOMPARE(w.turma(), QStringLiteral("000001"));
    // An accepted class is also written to the shared context, where a later window can pick it
    // up.
    QCOMPARE(Contexto().TurmaSelecionada, QStringLiteral("000001"));
    msgs.limpa();
    w.EscolheDisciplina(QStringLiteral("000003"));
    // The class was accepted just before, so this refusal concerns the subject alone.
    QCOMPARE(msgs.ultimo(), DadosLancamento::MensagemSemAtribuicao());
    QVERIFY(w.disciplina().isEmpty());
    w.EscolheDisciplina(QStringLiteral("000001"));
    QCOMPARE(w.EditDisciplina->text(), QStringLiteral("MATEMÁTICA"));

    // the office chooses any class; a class without enrolments and a subject outside the
    // curriculum are said
    usuario(QStringLiteral("O"));
    // The new class gets no enrolments, which is the one condition the next message depends on.
    QVERIFY(b->exec(QStringLiteral("insert into tturma (Codigo, Descricao) values ('000003', 'VAZIA')")));
    msgs.limpa();
    TF_NotasDisciplina o(nullptr, b->nomeConexao());
    o.EscolheTurma(QStringLiteral("000003"));
    QCOMPARE(msgs.textos(), QStringList{"Turma sem alunos matriculados!"});
    o.EscolheTurma(QStringLiteral("000002"));
    o.EscolheDisciplina(QStringLiteral("000002"));
    // The teacher restriction does not apply to the office, so the refusal here is a different
    // one: subject 000002 is not in the curriculum of class 000002.
    QCOMPARE(msgs.ultimo(), QStringLiteral("Disciplina não cadastrada na grade da turma!"));
}

// In this grid the rows are the subjects of one student, so the restriction works twice: it
// removes the other teachers' subjects from a student the teacher has, and refuses a student of
// whom no subject would remain.
void TesteLancamentoNotas::professorPorAluno()
{
    usuario(QStringLiteral("P"), QStringLiteral("000001"));
    Mensagens::Gravador msgs;
    // ANA, of the teacher's class: only the teacher's subject
    TF_NotasAluno1 g(2023, Ana, todasAsOpcoes(), nullptr, b->nomeConexao());
    QVERIFY(g.abre());
    QCOMPARE(nomes(g.Modelo), QStringList{"MATEMÁTICA"});
    QCOMPARE(g.LbTurma->text(), QStringLiteral("1º ANO A"));
    // DANIEL, of another teacher's class: refused, nothing read
    TF_NotasAluno1 outro(2023, QStringLiteral("000004"), todasAsOpcoes(), nullptr, b->nomeConexao());
    QVERIFY(!outro.abre());
    QCOMPARE(outro.Modelo->rowCount(), 0);
    QCOMPARE(msgs.ultimo(), DadosLancamento::MensagemSemAtribuicao());

    // the office sees every subject, in the order chosen
    usuario(QStringLiteral("O"));
    TF_NotasAluno1 e(2023, Ana, todasAsOpcoes(), nullptr, b->nomeConexao());
    QVERIFY(e.abre());
    QCOMPARE(nomes(e.Modelo), (QStringList{"MATEMÁTICA", "ARTES", "PORTUGUÊS"}));
    // The order before the click is not alphabetical, as MATEMÁTICA precedes ARTES. Option 0 sorts
    // by name, so only the first two rows change places and PORTUGUÊS stays last.
    e.OrdenaClick(0);
    QCOMPARE(nomes(e.Modelo), (QStringList{"ARTES", "MATEMÁTICA", "PORTUGUÊS"}));
    // F5 is typed by student only
    QVERIFY(e.Modelo->editavel(15));
    QVERIFY(!e.Modelo->editavel(3));
}

// Permission is judged by the user at the moment of saving, not by the one who opened the grid.
// The same window is therefore refused for teacher 000002 and accepted for teacher 000001, with
// the typed mark kept in between.
void TesteLancamentoNotas::trocaDeUsuarioAntesDeGravar()
{
    // opened by the office, saved after a teacher of another class logged in: refused at save
    usuario(QStringLiteral("O"));
    Mensagens::Gravador msgs(false);
    TF_NotasDisciplina1 g(2023, QStringLiteral("000001"), QStringLiteral("000001"), todasAsOpcoes(), nullptr,
                          b->nomeConexao());
    QVERIFY(g.abre());
    QVERIFY(digita(g.Modelo, "BRUNO", ModeloLancamento::colunaNota(1), QStringLiteral("9")));
    usuario(QStringLiteral("P"), QStringLiteral("000002"));
    QVERIFY(!g.gravaPendentes());
    // Compares only the end, because the save puts other text in front of the reason.
    QVERIFY(msgs.ultimo().endsWith(DadosLancamento::MensagemSemAtribuicao()));
    QCOMPARE(b->valor(QStringLiteral("select Nota1 from tnota where Aluno = '000002' and Diciplina = '000001'")).toString(),
             QStringLiteral("6"));
    // the typed value is still there, and closing asks (answered "Não": nothing written)
    QCOMPARE(celula(g.Modelo, "BRUNO", ModeloLancamento::colunaNota(1)), QStringLiteral("9.0"));
    // A refused save must leave the change pending; otherwise the second gravaPendentes() below
    // would have nothing to write and the mark would be lost without notice.
    QVERIFY(g.Modelo->temAlteracoes());
    // the teacher of the class saves it
    usuario(QStringLiteral("P"), QStringLiteral("000001"));
    QVERIFY(g.gravaPendentes());
    QCOMPARE(b->valor(QStringLiteral("select Nota1 from tnota where Aluno = '000002' and Diciplina = '000001'")).toString(),
             QStringLiteral("9"));
}

// An empty mark and a mark of 0 are different facts: the first is stored as null, the second as
// 0.00. The test follows both from typing to storage and back into a newly opened grid.
void TesteLancamentoNotas::escritorioLimpaEZera()
{
    usuario(QStringLiteral("O"));
    Mensagens::Gravador msgs;
    TF_NotasDisciplina1 g(2023, QStringLiteral("000001"), QStringLiteral("000001"), todasAsOpcoes(), nullptr,
                          b->nomeConexao());
    QVERIFY(g.abre());
    QVERIFY(digita(g.Modelo, "ANA", ModeloLancamento::colunaNota(1), QString()));          // cleared
    QVERIFY(digita(g.Modelo, "BRUNO", ModeloLancamento::colunaNota(1), QStringLiteral("0")));   // set to 0
    QVERIFY(digita(g.Modelo, "CARLA", ModeloLancamento::colunaNota(3), QStringLiteral("7,255")));
    // ANA had only the mark of period 1, so clearing it leaves no mark at all, and the average
    // then shows 0.0 and not a blank.
    QCOMPARE(celula(g.Modelo, "ANA", ModeloLancamento::MP), QStringLiteral("0.0"));
    // The three changes are in three different rows, and a single call writes them all.
    QVERIFY(g.gravaPendentes());
    // coalesce() with the text 'null' turns the mark into text with its two decimals, hence "6.00"
    // where a plain select in the other tests gives "6". The typed 7,255 is stored rounded as
    // 7.26. Sorting by name keeps the expected list stable.
    QCOMPARE(linhas(*b, "select Aluno1, coalesce(Nota1, 'null'), coalesce(Nota3, 'null') from tnota where "
                        "Diciplina = '000001' and Turma = '000001' order by Aluno1"),
             (QStringList{"ANA/null/null", "BRUNO/0.00/null", "CARLA/6.00/7.26"}));
    // what was saved is what shows when the grid opens again
    TF_NotasDisciplina1 de(2023, QStringLiteral("000001"), QStringLiteral("000001"), todasAsOpcoes(), nullptr,
                           b->nomeConexao());
    QVERIFY(de.abre());
    QCOMPARE(celula(de.Modelo, "ANA", ModeloLancamento::colunaNota(1)), QString());
    QCOMPARE(celula(de.Modelo, "BRUNO", ModeloLancamento::colunaNota(1)), QStringLiteral("0.0"));
    // The display text would be rounded to one decimal, so the edit value is read to see that the
    // second decimal survived.
    QCOMPARE(de.Modelo->index(linhaDe(de.Modelo, "CARLA"), ModeloLancamento::colunaNota(3)).data(Qt::EditRole).toString(),
             QStringLiteral("7.26"));
    QVERIFY(msgs.textos().isEmpty());
}

// Runs the refusals through the model first and then types through the real cell editor, since the
// conversion of the comma and the move to the next cell happen only there.
void TesteLancamentoNotas::entradaRecusadaMantemValor()
{
    usuario(QStringLiteral("O"));
    Mensagens::Gravador msgs;
    TF_NotasDisciplina1 g(2023, QStringLiteral("000001"), QStringLiteral("000001"), todasAsOpcoes(), nullptr,
                          b->nomeConexao());
    QVERIFY(g.abre());
    struct Caso
    {
        int coluna;
        const char *texto;
        const char *mensagem;
    };
    // The marks and the final exam share the range 0 to 10. 10.01 lies just above it, and 75 is
    // refused, not read as 7.5. The last case is a lessons column, which has its own rule: no
    // upper limit is tested, only that the value is not negative.
    const Caso casos[] = {
        {ModeloLancamento::colunaNota(1), "seis", "Nota inválida: \"seis\". Digite apenas números, com \",\" ou \".\" antes dos décimos."},
        {ModeloLancamento::colunaNota(1), "-1", "Nota deve estar entre 0 e 10"},
        {ModeloLancamento::colunaNota(1), "10.01", "Nota deve estar entre 0 e 10"},
        {ModeloLancamento::colunaNota(1), "11", "Nota deve estar entre 0 e 10"},
        {ModeloLancamento::colunaNota(1), "75", "Nota deve estar entre 0 e 10"},
        {ModeloLancamento::colunaNota(1), "123456", "Nota deve estar entre 0 e 10"},
        {ModeloLancamento::PF, "11", "Nota deve estar entre 0 e 10"},
        {ModeloLancamento::PF, "x", "Nota inválida: \"x\". Digite apenas números, com \",\" ou \".\" antes dos décimos."},
        {ModeloLancamento::colunaNota(1) + 1, "-3", "O valor não pode ser negativo."},
    };
    for (const Caso &c : casos) {
        // Cleared for each case so that the comparison also proves that exactly one message was
        // shown.
        msgs.limpa();
        QVERIFY(!digita(g.Modelo, "ANA", c.coluna, QString::fromUtf8(c.texto)));
        QCOMPARE(msgs.textos(), QStringList{QString::fromUtf8(c.mensagem)});
    }
    // ANA's mark was the target of most of the refused texts, so finding 6.0 here shows that none
    // of them reached the cell.
    QCOMPARE(celula(g.Modelo, "ANA", ModeloLancamento::colunaNota(1)), QStringLiteral("6.0"));
    QVERIFY(!g.Modelo->temAlteracoes());
    // 10 is the top of the scale
    msgs.limpa();
    QVERIFY(digita(g.Modelo, "ANA", ModeloLancamento::colunaNota(1), QStringLiteral("10")));
    QVERIFY(msgs.textos().isEmpty());
    QCOMPARE(celula(g.Modelo, "ANA", ModeloLancamento::colunaNota(1)), QStringLiteral("10.0"));
    QVERIFY(digita(g.Modelo, "ANA", ModeloLancamento::colunaNota(1), QStringLiteral("6")));
    // Going from 6 to 10 and back to 6 leaves nothing to save: a change is judged against the
    // value that was read, not by whether the cell was ever typed into.
    QVERIFY(!g.Modelo->temAlteracoes());
    // absences of the by-subject grid and the calculated fields are not typed
    QVERIFY(!(g.Modelo->flags(g.Modelo->index(0, ModeloLancamento::colunaNota(1) + 2)) & Qt::ItemIsEditable));
    QVERIFY(!(g.Modelo->flags(g.Modelo->index(0, ModeloLancamento::MP)) & Qt::ItemIsEditable));
    // typed through the cell editor, a "," becomes "."
    g.show();
    // The cell editor is a real widget that takes key events, so the window is shown and the grid
    // given the focus before editing starts.
    g.Grade->setFocus();
    const QModelIndex i = g.Modelo->index(linhaDe(g.Modelo, "BRUNO"), ModeloLancamento::colunaNota(2));
    g.Grade->setCurrentIndex(i);
    g.Grade->edit(i);
    // edit() creates the line edit as a descendant of the view, where findChild() can reach it. It
    // exists only while the cell is being edited.
    auto *editor = g.Grade->findChild<QLineEdit *>();
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("8,25"));
    // Checked before Enter is pressed, so the comma is already replaced while typing and not when
    // the value is handed to the model.
    QCOMPARE(editor->text(), QStringLiteral("8.25"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(celula(g.Modelo, "BRUNO", ModeloLancamento::colunaNota(2)), QStringLiteral("8.3"));
    // Enter moved on to the next column typed into (CH2)
    QCOMPARE(g.Grade->currentIndex().column(), ModeloLancamento::colunaNota(2) + 1);
    // Enter stayed in BRUNO's row, so the mark has not been saved by a change of row. Closing asks
    // about it, and this answer makes the window save 8.25.
    msgs.responde({true});
    g.close();
    QCOMPARE(b->valor(QStringLiteral("select Nota2 from tnota where Aluno = '000002' and Diciplina = '000001'")).toString(),
             QStringLiteral("8.25"));
}

// Lessons are entered per period in the options window and written to the grade rows when the grid
// opens. A period that is not ticked is left out completely: its field is not validated, its
// stored value is not overwritten and its column is hidden.
void TesteLancamentoNotas::cargaHorariaDosPeriodosMarcados()
{
    usuario(QStringLiteral("O"));
    Mensagens::Gravador msgs;
    // Gives every row of the subject a known value for period 3, in both classes, which the
    // options window should then offer.
    QVERIFY(b->exec(QStringLiteral("update tnota set CH3 = 12 where Diciplina = '000001'")));
    TF_OpcaoNota opcao(TF_OpcaoNota::Modo::Disciplina, 2023, QStringLiteral("000001"), QStringLiteral("000001"), nullptr,
                       b->nomeConexao());
    QCOMPARE(opcao.Edit[2]->value(), 12);   // from the first grade row
    opcao.Edit[0]->setValue(40);
    opcao.CheckPeriodo[2]->setChecked(false);
    QVERIFY(opcao.Edit[2]->isHidden());
    opcao.Edit[2]->setValue(-1);   // ignored: its period is cleared
    opcao.Edit[1]->setValue(-5);
    // Only the -5 of period 2 can cause this refusal. The -1 of period 3 is still in its field
    // when the options are accepted below.
    QVERIFY(!opcao.BtOkClick());
    QCOMPARE(msgs.ultimo(), QStringLiteral("A Carga Horária não pode ser menor que 0"));
    opcao.Edit[1]->setValue(30);
    TF_NotasDisciplina1 g(2023, QStringLiteral("000001"), QStringLiteral("000001"), opcao.opcoes(), nullptr,
                          b->nomeConexao());
    QVERIFY(g.abre());
    // 40 and 30 are the values entered, 12 is the stored value that the unticked period 3 must
    // keep, and 0 comes from period 4, ticked but left untouched. With distinct, a single line in
    // the result means that all students of the class received the same values.
    QCOMPARE(linhas(*b, "select distinct CH1, CH2, CH3, coalesce(CH4, 'null') from tnota where Diciplina = '000001' "
                        "and Turma = '000001'"),
             QStringList{"40/30/12/0"});
    // The choice of periods reaches the grid too: 3 is hidden while 4, still ticked, stays
    // visible.
    QVERIFY(g.Grade->isColumnHidden(ModeloLancamento::colunaNota(3)));
    QVERIFY(!g.Grade->isColumnHidden(ModeloLancamento::colunaNota(4)));
    // the other class's rows are untouched
    QCOMPARE(b->valor(QStringLiteral("select count(*) from tnota where CH1 is not null and Turma = '000002'")).toInt(), 0);
    // by student, the lessons are not asked
    TF_OpcaoNota porAluno(TF_OpcaoNota::Modo::Aluno, 2023, QStringLiteral("000001"), Ana, nullptr, b->nomeConexao());
    QVERIFY(porAluno.GrupoCargaHoraria->isHidden());
}

// The lessons of period 1 are written over the rows read; another workstation changes ANA's row
// in between.
void TesteLancamentoNotas::cargaHorariaDeOutroUsuario_data()
{
    QTest::addColumn<QString>("colega");          // its statement, if any
    QTest::addColumn<QStringList>("conflitos");   // student/position/stored value
    QTest::addColumn<QString>("ana");             // ANA's CH1/CH2 afterwards
    const QString muda = QStringLiteral("update tnota set %1 where Aluno = '000001' and Diciplina = '000001'");
    // This side read null and wants 40. A stored 30 differs from both, so it is a conflict and
    // stays; a stored 40 is already the wanted value; a change to CH2 concerns a field this save
    // does not touch, so both values survive as 40/20. In the expected conflict "000001/5/30", 5
    // is the position reported for CH1.
    QTest::newRow("a mesma carga alterada") << muda.arg("CH1 = 30") << QStringList{"000001/5/30"} << "30/null";
    QTest::newRow("o mesmo valor pelos dois") << muda.arg("CH1 = 40") << QStringList{} << "40/null";
    QTest::newRow("outra carga da linha") << muda.arg("CH2 = 20") << QStringList{} << "40/20";
    QTest::newRow("inalterada") << QString() << QStringList{} << "40/null";
}

// Reads the rows, lets the colleague change one on a second connection, then saves with the rows
// as they were first read. Those old rows let the save tell a value changed meanwhile from one
// that is still as it was.
void TesteLancamentoNotas::cargaHorariaDeOutroUsuario()
{
    QFETCH(QString, colega);
    QFETCH(QStringList, conflitos);
    QFETCH(QString, ana);
    usuario(QStringLiteral("O"));
    // Both fields start from null, so any number found later was written either by the colleague
    // or by the save under test.
    QVERIFY(b->exec(QStringLiteral("update tnota set CH1 = null, CH2 = null")));
    bool ok = false;
    const QList<DadosLancamento::LinhaEntrada> lidas = DadosLancamento::leEntrada(
        b->db(), {2023, QStringLiteral("000001"), QStringLiteral("000001")}, RestricaoProfessor::doUsuario(2023), &ok,
        nullptr);
    // More than one row is needed, because the final check counts the other students and would
    // prove nothing for a class of one.
    QVERIFY(ok && lidas.size() > 1);
    if (!colega.isEmpty()) {
        QSqlQuery q(b->outraConexao(QStringLiteral("colega")));
        QVERIFY(q.exec(colega));
    }
    QString erro;
    QList<DadosLancamento::ConflitoEntrada> achados;
    // One entry per period. An empty optional leaves that period's field alone, which is how the
    // colleague's CH2 of 20 survives.
    const bool gravou = DadosLancamento::gravaCargaHoraria(b->db(), 2023, {40, std::nullopt, std::nullopt, std::nullopt,
                                                                           std::nullopt},
                                                           lidas, RestricaoProfessor::doUsuario(2023), &erro, &achados);
    // A conflict is not an error: the function returns false with an empty error text and reports
    // the rows in the conflict list.
    QCOMPARE(erro, QString());
    QCOMPARE(gravou, conflitos.isEmpty());
    QStringList ditos;
    // The index in each conflict refers to the list of rows passed in. A stored null would appear
    // as -1, which cannot be mistaken for a real number of lessons.
    for (const DadosLancamento::ConflitoEntrada &c : std::as_const(achados))
        ditos << QStringLiteral("%1/%2/%3").arg(lidas[c.indice].aluno).arg(c.posicao).arg(c.armazenado.value_or(-1));
    QCOMPARE(ditos, conflitos);
    QCOMPARE(linhas(*b, "select coalesce(CH1, 'null'), coalesce(CH2, 'null') from tnota where Aluno = '000001' and "
                        "Diciplina = '000001'"),
             QStringList{ana});
    // nothing is written for the others when the save found a conflict
    QCOMPARE(b->valor(QStringLiteral("select count(*) from tnota where Diciplina = '000001' and Turma = '000001' and "
                                     "Aluno <> '000001' and CH1 = 40"))
                 .toInt(),
             gravou ? int(lidas.size()) - 1 : 0);
}

// The options offer the year's periods only: a mark typed in a period the year lacks would
// count in the average, which divides by the year's number of periods.
void TesteLancamentoNotas::periodosDoAno_data()
{
    // The setting is held as text. Where it cannot be understood, or the year has no settings row
    // at all, all five periods are offered, so no period is taken away by a missing setting.
    QTest::addColumn<QString>("ajuste");
    QTest::addColumn<int>("oferecidos");
    QTest::newRow("quatro") << "update tanounidade set tipounidade = '4'" << 4;
    QTest::newRow("tres") << "update tanounidade set tipounidade = '3'" << 3;
    QTest::newRow("cinco") << "update tanounidade set tipounidade = '5'" << 5;
    QTest::newRow("valor desconhecido") << "update tanounidade set tipounidade = 'X'" << 5;
    QTest::newRow("ano sem parametros") << "delete from tanounidade" << 5;
}

void TesteLancamentoNotas::periodosDoAno()
{
    QFETCH(QString, ajuste);
    QFETCH(int, oferecidos);
    usuario(QStringLiteral("O"));
    Mensagens::Gravador msgs;
    QVERIFY(b->exec(ajuste));
    TF_OpcaoNota opcao(TF_OpcaoNota::Modo::Disciplina, 2023, QStringLiteral("000001"), QStringLiteral("000001"),
                       nullptr, b->nomeConexao());
    // isVisible() is false for every child of a window that has not been shown, so without this
    // call the checks below would fail even for the periods on offer.
    opcao.show();
    for (int k = 0; k < 5; ++k) {
        // The window's arrays count from 0: with 3 periods, indexes 0 to 2 are offered and 3 and 4
        // are not.
        const bool oferecido = k < oferecidos;
        QCOMPARE(opcao.CheckPeriodo[k]->isVisible(), oferecido);
        QCOMPARE(opcao.CheckPeriodo[k]->isChecked(), oferecido);
        QCOMPARE(opcao.Edit[k]->isVisible(), oferecido);
    }
    // The final exam does not depend on the number of periods and is offered in every case.
    QVERIFY(opcao.CheckProvaFinal->isVisible() && opcao.CheckProvaFinal->isChecked());
    TF_NotasDisciplina1 g(2023, QStringLiteral("000001"), QStringLiteral("000001"), opcao.opcoes(), nullptr,
                          b->nomeConexao());
    QVERIFY(g.abre());
    // colunaNota() counts periods from 1, unlike the arrays above. With 3 periods, columns 4 and 5
    // must be hidden.
    for (int k = 1; k <= 5; ++k)
        QCOMPARE(g.Grade->isColumnHidden(ModeloLancamento::colunaNota(k)), k > oferecidos);
}

// Covers the three ways out of the closing question: marks given up, a save that fails and keeps
// the window open, and a save that succeeds once the row is free again.
void TesteLancamentoNotas::fecharComNotasPorGravar()
{
    usuario(QStringLiteral("O"));
    Mensagens::Gravador msgs;
    {
        TF_NotasDisciplina1 g(2023, QStringLiteral("000001"), QStringLiteral("000001"), todasAsOpcoes(), nullptr,
                              b->nomeConexao());
        QVERIFY(g.abre());
        g.show();
        QVERIFY(digita(g.Modelo, "ANA", ModeloLancamento::colunaNota(1), QStringLiteral("2")));
        msgs.responde({false});   // "Não": the user gives the marks up
        // Giving the marks up still counts as a successful close; only a failed save holds the
        // window open.
        QVERIFY(g.close());
        QCOMPARE(msgs.textos(), QStringList{"Existem notas alteradas que não foram gravadas. Deseja gravá-las?"});
    }
    QCOMPARE(b->valor(QStringLiteral("select Nota1 from tnota where Aluno = '000001' and Diciplina = '000001'")).toString(),
             QStringLiteral("6"));
    // "Sim" with a save that fails: the window stays open with the mark
    TF_NotasDisciplina1 g(2023, QStringLiteral("000001"), QStringLiteral("000001"), todasAsOpcoes(), nullptr,
                          b->nomeConexao());
    QVERIFY(g.abre());
    g.show();
    QVERIFY(digita(g.Modelo, "ANA", ModeloLancamento::colunaNota(1), QStringLiteral("2")));
    QSqlDatabase outra = b->outraConexao(QStringLiteral("trava"));
    QSqlQuery trava(outra);
    // The row lock below lasts only as long as its transaction. Without this statement it would be
    // released as soon as the select ended, and the save would go through.
    QVERIFY(trava.exec(QStringLiteral("start transaction")));
    // Locks ANA's row from a separate connection, as another workstation editing it would. A lock
    // taken on the window's own connection would not stand in its way.
    QVERIFY(trava.exec(QStringLiteral("select * from tnota where Aluno = '000001' and Diciplina = '000001' for update")));
    msgs.limpa();
    msgs.responde({true});
    QVERIFY(!g.close());
    QVERIFY(g.isVisible());
    QCOMPARE(msgs.ultimo(), QStringLiteral("Impossivel Editar o Registro atual.\nRegistro sendo editado por outro usuario."));
    // The mark typed is still in the grid, so the user can try again without entering it a second
    // time.
    QCOMPARE(celula(g.Modelo, "ANA", ModeloLancamento::colunaNota(1)), QStringLiteral("2.0"));
    // Ends the transaction and frees the row, so the same window can now save and close.
    QVERIFY(trava.exec(QStringLiteral("rollback")));
    msgs.responde({true});
    QVERIFY(g.close());
    QCOMPARE(b->valor(QStringLiteral("select Nota1 from tnota where Aluno = '000001' and Diciplina = '000001'")).toString(),
             QStringLiteral("2"));
}

void TesteLancamentoNotas::notaDeOutroUsuario_data()
{
    // ANA's MATEMÁTICA row holds Nota1 6 and Nota2 empty; both grids read it, the colleague's
    // (another connection) saves first, then this one saves what was typed here
    QTest::addColumn<int>("colunaColega");
    // A null string and an empty one mean different things here: QString() is a colleague who
    // saves nothing, while "" is a colleague who clears the mark.
    QTest::addColumn<QString>("digitadoColega"); // nothing: the colleague saves nothing
    QTest::addColumn<int>("coluna");
    QTest::addColumn<QString>("digitado");
    // Most rows expect no question and carry false. The answer matters only where a question is
    // listed.
    QTest::addColumn<bool>("resposta");
    QTest::addColumn<QStringList>("perguntas");
    QTest::addColumn<QString>("notas");    // Nota1/Nota2 stored afterwards
    QTest::addColumn<QString>("mostrada"); // the cell typed here, as the grid shows it afterwards
    const int n1 = ModeloLancamento::colunaNota(1), n2 = ModeloLancamento::colunaNota(2);
    // %1 is the colleague's mark as the grid would display it, so a stored 8 is quoted as 8.0 and
    // an empty one as (em branco).
    const QString pergunta = QStringLiteral("A nota foi alterada por outro usuário: %1. Deseja substituir?");
    QTest::newRow("a mesma celula, substitui")
        << n2 << "8" << n2 << "7" << true << QStringList{pergunta.arg("8.0")} << "6/7"
        << "7.0";
    QTest::newRow("a mesma celula, mantem a do colega")
        << n2 << "8" << n2 << "7" << false << QStringList{pergunta.arg("8.0")} << "6/8"
        << "8.0";
    // The mark read was 6 and the colleague removed it. A removal counts as a change like any
    // other, so the question is asked, and keeping the colleague's version leaves the cell empty.
    QTest::newRow("a mesma celula apagada pelo colega")
        << n1 << "" << n1 << "7" << false << QStringList{pergunta.arg("(em branco)")} << "null/null"
        << "";
    QTest::newRow("a mesma nota nos dois") << n2 << "7" << n2 << "7" << false << QStringList{} << "6/7"
                                           << "7.0";
    // Conflicts are judged by cell, not by row: the colleague's 9 in period 1 and the 7 typed here
    // in period 2 are both kept, without a question.
    QTest::newRow("outra celula da linha") << n1 << "9" << n2 << "7" << false << QStringList{} << "9/7"
                                           << "7.0";
    QTest::newRow("inalterada") << n1 << QString() << n2 << "7" << false << QStringList{} << "6/7"
                                << "7.0";
}

// Two grids on two connections stand for two workstations. Both are opened before either saves, so
// each holds the marks as they were at the start and the second save meets a row that may have
// changed.
void TesteLancamentoNotas::notaDeOutroUsuario()
{
    QFETCH(int, colunaColega);
    QFETCH(QString, digitadoColega);
    QFETCH(int, coluna);
    QFETCH(QString, digitado);
    QFETCH(bool, resposta);
    QFETCH(QStringList, perguntas);
    QFETCH(QString, notas);
    QFETCH(QString, mostrada);
    usuario(QStringLiteral("O"));
    Mensagens::Gravador msgs;
    // Opened first because the second window is given this connection by name.
    b->outraConexao(QStringLiteral("colega"));
    TF_NotasDisciplina1 aqui(2023, QStringLiteral("000001"), QStringLiteral("000001"), todasAsOpcoes(), nullptr,
                             b->nomeConexao());
    TF_NotasDisciplina1 colega(2023, QStringLiteral("000001"), QStringLiteral("000001"), todasAsOpcoes(), nullptr,
                               QStringLiteral("colega"));
    QVERIFY(aqui.abre());
    QVERIFY(colega.abre());
    // isNull() and not isEmpty(), since an empty text is a real action here: the colleague
    // clearing a mark.
    if (!digitadoColega.isNull()) {
        QVERIFY(digita(colega.Modelo, "ANA", colunaColega, digitadoColega));
        QVERIFY(colega.gravaPendentes());
    }
    QVERIFY(digita(aqui.Modelo, "ANA", coluna, digitado));
    msgs.responde({resposta});
    // True also when the answer keeps the colleague's mark: the question has been settled, so the
    // save counts as complete.
    QVERIFY(aqui.gravaPendentes());
    QCOMPARE(msgs.textos(), perguntas);
    QCOMPARE(linhas(*b, "select Nota1, Nota2 from tnota "
                        "where Aluno = '000001' and Diciplina = '000001'"),
             QStringList{notas});
    // When the colleague's mark is kept, the cell must change to it; otherwise the grid would go
    // on showing a mark that is not stored.
    QCOMPARE(celula(aqui.Modelo, "ANA", coluna), mostrada);
    // what was saved or kept is now what the grid compares with: nothing more to save or ask
    QVERIFY(!aqui.Modelo->temAlteracoes());
    msgs.limpa();
    // Closing without a question shows that the grid now compares with the values as they stand
    // after the save, not with those first read.
    QVERIFY(aqui.close());
    QVERIFY(msgs.textos().isEmpty());
}

void TesteLancamentoNotas::dispensadoEmAzul()
{
    usuario(QStringLiteral("O"));
    // The exemption is recorded on the student, as the code of the exempted subject, not on the
    // grade row.
    QVERIFY(b->exec(QStringLiteral("update taluno set Dispensa02 = '000001' where Codigo = '000003'")));
    TF_NotasDisciplina1 g(2023, QStringLiteral("000001"), QStringLiteral("000001"), todasAsOpcoes(), nullptr,
                          b->nomeConexao());
    QVERIFY(g.abre());
    const int carla = linhaDe(g.Modelo, "CARLA");
    // The colours are read from the model's background role: this one marks the exempt student's
    // name, while ANA's mark cell below has the ordinary colour of a column that is typed into.
    QCOMPARE(g.Modelo->index(carla, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(166, 202, 240));
    QCOMPARE(g.Modelo->index(carla, ModeloLancamento::Dispensa).data().toString(), QStringLiteral("S"));
    QCOMPARE(g.Modelo->index(linhaDe(g.Modelo, "ANA"), ModeloLancamento::colunaNota(1)).data(Qt::BackgroundRole)
                 .value<QBrush>()
                 .color(),
             QColor(204, 255, 204));
    // The column is hidden from the user, but its value can still be read through the model, as
    // the check for "S" above does.
    QVERIFY(g.Grade->isColumnHidden(ModeloLancamento::Dispensa));
}

// Walks through the refusals in order: no student chosen, a student never enrolled, and one
// enrolled only in another year. Choosing a student is accepted in each case; the enrolment is
// examined when OK is pressed.
void TesteLancamentoNotas::alunoSemMatricula()
{
    usuario(QStringLiteral("O"));
    Mensagens::Gravador msgs;
    QVERIFY(b->exec(QStringLiteral("insert into taluno (Codigo, Aluno) values ('000009', 'NOVO'), ('000008', 'ANTIGO')")));
    // Enrolled in 2022 only, so the student is known to the school but absent from the year being
    // worked on. That separates the last message from the one for a student without any enrolment.
    QVERIFY(matricula(*b, QStringLiteral("000008"), QStringLiteral("000001"), 2022));
    TF_NotasAluno w(nullptr, b->nomeConexao());
    w.BtOkClick();
    QCOMPARE(msgs.ultimo(), QStringLiteral("Selecione um aluno!"));
    w.EscolheAluno(QStringLiteral("000009"));
    QCOMPARE(w.EditAluno->text(), QStringLiteral("NOVO"));
    w.BtOkClick();
    QCOMPARE(msgs.ultimo(), QStringLiteral("Aluno não tem matrícula na escola!"));
    w.EscolheAluno(QStringLiteral("000008"));
    w.BtOkClick();
    QCOMPARE(msgs.ultimo(), QStringLiteral("Aluno não está matriculado neste ano!"));
}

// Supplies main() with the application object the windows need. The .moc file is included after it
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TesteLancamentoNotas)
#include "tst_lancamentonotas.moc"
