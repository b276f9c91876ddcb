// Remote-teaching marks against the real server: the grid of a bimester and of the general
// exam, the save into tdiagnostico and the grade book (what was typed, nothing for untouched
// rows), the teacher's reach, the automatic save and its failure shown once, and the sheets.
#include "ApoioImpressao.h"
#include "ApoioLancamento.h"
#include "DadosLancamento.h"
#include "FolhasConceito.h"
#include "LancConceito.h"
#include "Mensagens.h"
#include "ModeloMarcas.h"
#include "Relatorio.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

using namespace ApoioNotas;
using ApoioLancamento::usuario;

namespace {

// The values are the column numbers passed to the model's index() and to Grade->isColumnHidden(),
// so their order has to follow the grid's: cCodigo is 0, cRB 7 and cProvao 8. No mark column is 0,
// which leaves 0 free to mean "no column" in the rows of notaDeOutroUsuario.
enum { cCodigo, cNome, cDA, cAA, cTR, cT, cP, cRB, cProvao };

// Scans from the top and returns the first row whose name matches, so the names used in a test
// must be unique in the class. An unknown name gives -1, which the callers hand on to index()
// without a check.
int linhaDe(const ModeloMarcas *m, const QString &nome)
{
    for (int i = 0; i < m->rowCount(); ++i)
        if (m->index(i, cNome).data().toString() == nome)
            return i;
    return -1;
}

// Writes through setData() with its default edit role, so the text is parsed and checked by the
// model as an edit would be. The result is false when the model refuses the text, which corDoRB
// relies on.
bool digita(ModeloMarcas *m, const QString &nome, int coluna, const QString &texto)
{
    return m->setData(m->index(linhaDe(m, nome), coluna), texto);
}

// The window with class 1º ANO A, MATEMÁTICA and PAULA chosen, shown, on a bimester.
void prepara(TF_LancConceito &w, int bimestre)
{
    // Nothing is read into the grid here: each test calls MontaTurmaClick() itself, after it has
    // prepared the tables or the timer.
    w.show();
    w.escolheTurma(QStringLiteral("000001"));
    w.escolheDisciplina(QStringLiteral("000001"));
    w.escolheProfessor(QStringLiteral("000001"));
    // setChecked() raises toggled but not clicked, unlike the click() used in limparTudoEProvao.
    w.RadioBimestre->button(bimestre)->setChecked(true);
}

// coalesce turns an empty mark into the text 'null', so a row compares a mark never typed
// differently from a typed 0. linhas() joins the columns with "/":
// "000001/2/000001/1.5/null/null/2/3.26/null" is pupil, bimester, teacher, then DA 1.5, T 2 and P
// 3.26, with the general exam last.
const QString Diagnostico = QStringLiteral(
    "select aluno, bimestre, professor, coalesce(entregaativ, 'null'), coalesce(atividade, 'null'), "
    "coalesce(trabalho, 'null'), coalesce(teste, 'null'), coalesce(prova, 'null'), coalesce(provao, 'null') "
    "from tdiagnostico order by aluno, bimestre");

} // namespace

// Qt Test runs init() before each test function, and again before each row of a _data function, so
// no test sees marks saved by another. The windows are locals of the tests and are gone before the
// database they use is replaced.
class TesteLancConceito : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void bimestresDoAno();
    void bimestresPeloTipoUnidade_data();
    void bimestresPeloTipoUnidade();
    void gravaBimestre();
    void notaDeOutroUsuario_data();
    void notaDeOutroUsuario();
    void limparTudoEProvao();
    void colunasPeloRemoto();
    void professorGravaComoProfessor();
    void professorDeOutraTurma();
    void gravacaoAutomatica();
    void falhaAutomaticaMostradaUmaVez();
    void nuncaDuranteUmaGravacao();
    void corDoRB();
    void folhas();
    void mediaDaFolhaGeral_data();
    void mediaDaFolhaGeral();

private:
    // Owns the database of the running test. The assignment in init() builds the new object before
    // the former one is destroyed, so two of them exist for a moment.
    std::unique_ptr<BancoTeste> b;
};

void TesteLancConceito::init()
{
    // The database comes first because escola() fills it and every window opens on its connection
    // name. If the QVERIFY below fails, Qt Test skips the test function instead of running it on a
    // half-filled school.
    b = std::make_unique<BancoTeste>();
    QVERIFY(ApoioLancamento::escola(*b));
    // Set again for each test, because the teacher tests change the user to "P" and the user is
    // not kept in the database object.
    usuario(QStringLiteral("O"));
}

void TesteLancConceito::bimestresDoAno()
{
    // Collects the messages the window raises, so they can be compared afterwards through ultimo()
    // and textos().
    Mensagens::Gravador msgs;
    TF_LancConceito w(nullptr, b->nomeConexao());
    w.show();
    // a four-period year: its four bimesters and the general exam
    QCOMPARE(w.RadioBimestre->buttons().size(), 5);
    QCOMPARE(w.RadioBimestre->button(1)->text(), QStringLiteral("1º - 01/02/2023 a 30/04/2023"));
    // The third period has no dates, and its label keeps the separators around the two empty
    // places, hence the double space and the one at the end.
    QCOMPARE(w.RadioBimestre->button(3)->text(), QStringLiteral("3º -  a "));
    QCOMPARE(w.RadioBimestre->button(6)->text(), QStringLiteral("Provão"));
    QVERIFY(!w.RadioBimestre->checkedButton());
    // The button is off while no bimester is chosen. The checks below are still reached because
    // the test calls MontaTurmaClick() directly rather than clicking.
    QVERIFY(!w.BtMonta->isEnabled());
    // the checks of "Monta Turma", in their order
    QVERIFY(!w.MontaTurmaClick());
    QCOMPARE(msgs.ultimo(), QStringLiteral("Turma não identificada!"));
    w.escolheTurma(QStringLiteral("000001"));
    QVERIFY(!w.MontaTurmaClick());
    QCOMPARE(msgs.ultimo(), QStringLiteral("Professor não identificado!"));
    w.escolheProfessor(QStringLiteral("000001"));
    QVERIFY(!w.MontaTurmaClick());
    QCOMPARE(msgs.ultimo(), QStringLiteral("Disciplina não identificada!"));
    // Chosen twice on purpose: the second choice has to replace the first and leave the form ready
    // for the next check, the one on the bimester.
    w.escolheDisciplina(QStringLiteral("000002"));
    w.escolheDisciplina(QStringLiteral("000001"));
    QVERIFY(!w.MontaTurmaClick());
    QCOMPARE(msgs.ultimo(), QStringLiteral("Bimestre não identificada!"));
    // a year without settings offers no bimester
    QVERIFY(b->exec(QStringLiteral("delete from tanounidade")));
    // A second window is needed because the settings were deleted after the first one had built
    // its buttons. With no row to read, remoto() falls back to "N".
    TF_LancConceito s(nullptr, b->nomeConexao());
    s.show();
    QCOMPARE(s.RadioBimestre->buttons().size(), 0);
    QCOMPARE(s.remoto(), QStringLiteral("N"));
}

// The bimesters offered are the year's periods (a fifth one would count in a four-period
// year's average); "Provão" stays the sixth item.
void TesteLancConceito::bimestresPeloTipoUnidade_data()
{
    QTest::addColumn<QString>("tipounidade");
    // These are button ids, not positions: "Provão" keeps id 6 even when only three periods come
    // before it, and the same 6 is what tdiagnostico stores in bimestre.
    QTest::addColumn<QList<int>>("itens");
    QTest::newRow("tres") << "3" << QList<int>{1, 2, 3, 6};
    QTest::newRow("quatro") << "4" << QList<int>{1, 2, 3, 4, 6};
    QTest::newRow("cinco") << "5" << QList<int>{1, 2, 3, 4, 5, 6};
    // A value that is not a known number of periods gives the widest offer, five bimesters and the
    // general exam, rather than none.
    QTest::newRow("valor desconhecido") << "X" << QList<int>{1, 2, 3, 4, 5, 6};
}

void TesteLancConceito::bimestresPeloTipoUnidade()
{
    QFETCH(QString, tipounidade);
    QFETCH(QList<int>, itens);
    QSqlQuery q(b->db());
    // The setting is changed before the window is built, since the buttons are made from it.
    q.prepare(QStringLiteral("update tanounidade set tipounidade = :t"));
    q.bindValue(QStringLiteral(":t"), tipounidade);
    QVERIFY(q.exec());
    TF_LancConceito w(nullptr, b->nomeConexao());
    w.show();
    QList<int> ids;
    for (QAbstractButton *bt : w.RadioBimestre->buttons())
        ids << w.RadioBimestre->id(bt);
    // Sorted so that this comparison is only about which ids exist. The order on the screen is
    // checked apart, through the layout index of the last button.
    std::sort(ids.begin(), ids.end());
    QCOMPARE(ids, itens);
    QCOMPARE(w.RadioBimestre->button(6)->text(), QStringLiteral("Provão"));
    // shown in order, the general exam last
    auto *caixa = w.RadioBimestre->button(1)->parentWidget();
    QCOMPARE(caixa->layout()->indexOf(w.RadioBimestre->button(6)), caixa->layout()->count() - 1);
}

void TesteLancConceito::gravaBimestre()
{
    Mensagens::Gravador msgs;
    // BRUNO's grade book rows point to another class and carry an old class name. He must still
    // appear in the grid, and the save must bring both columns up to date in the row it writes.
    QVERIFY(b->exec(QStringLiteral("update tnota set Turma = '000002', Turma1 = 'VELHA' where Aluno = '000002'")));
    TF_LancConceito w(nullptr, b->nomeConexao());
    prepara(w, 2);
    QVERIFY(w.MontaTurmaClick());
    QCOMPARE(w.Modelo->rowCount(), 3);
    QVERIFY(!w.BtMonta->isEnabled());
    QVERIFY(w.BtGrava->isEnabled());
    QVERIFY(digita(w.Modelo, "ANA", cDA, QStringLiteral("1,5")));
    QVERIFY(digita(w.Modelo, "ANA", cT, QStringLiteral("2")));
    // Comma and point are both taken as the decimal separator. 3.255 is rounded to 3.26, so ANA's
    // sum is 1.5 + 2 + 3.26 = 6.76: RB shows 6.8 with one decimal, while Nota2 receives 6.76.
    QVERIFY(digita(w.Modelo, "ANA", cP, QStringLiteral("3.255")));
    QCOMPARE(w.Modelo->index(linhaDe(w.Modelo, "ANA"), cRB).data().toString(), QStringLiteral("6.8"));
    QVERIFY(digita(w.Modelo, "BRUNO", cT, QStringLiteral("0")));
    QVERIFY(w.GravaNotasClick());
    QVERIFY(msgs.textos().isEmpty());
    // A save ends the editing: the two buttons swap back, and the grid has to be built again
    // before the next one, as done further down.
    QVERIFY(w.BtMonta->isEnabled());
    QVERIFY(!w.BtGrava->isEnabled());
    // CARLA, untouched, got no row; BRUNO's 0 typed is a mark of 0
    QCOMPARE(linhas(*b, Diagnostico),
             (QStringList{"000001/2/000001/1.5/null/null/2/3.26/null", "000002/2/000001/null/null/null/0/null/null"}));
    // Nota1 stays 6 in all three rows because only the column of the chosen bimester is written.
    // CARLA's Turma1 stays null, which shows that her grade book row was not touched either.
    QCOMPARE(linhas(*b, "select Aluno, Turma, Turma1, coalesce(Nota2, 'null'), Nota1 from tnota where Diciplina = '000001' "
                        "and Aluno in ('000001', '000002', '000003') order by Aluno"),
             (QStringList{"000001/000001/1º ANO A/6.76/6", "000002/000001/1º ANO A/0.00/6",
                          "000003/000001/null/null/6"}));
    // a second save finds the same rows
    QVERIFY(w.MontaTurmaClick());
    QVERIFY(digita(w.Modelo, "ANA", cDA, QStringLiteral("2")));
    QVERIFY(w.GravaNotasClick());
    // Still two rows: the second save updates ANA's row instead of inserting another. Her mark
    // becomes 2 + 2 + 3.26 = 7.26.
    QCOMPARE(b->valor(QStringLiteral("select count(*) from tdiagnostico")).toInt(), 2);
    QCOMPARE(b->valor(QStringLiteral("select Nota2 from tnota where Aluno = '000001' and Diciplina = '000001'")).toString(),
             QStringLiteral("7.26"));
}

void TesteLancConceito::notaDeOutroUsuario_data()
{
    // ANA's row of bimester 1 holds DA 2, T empty; both windows read it, the colleague's (another
    // connection) saves first, then this one saves 7 typed in DA
    QTest::addColumn<int>("colunaColega");   // 0: the colleague saves nothing
    QTest::addColumn<QString>("digitadoColega");
    // The answer queued for the question. Where no question is expected it is never used, and
    // perguntas is then an empty list, so a needless question fails the test.
    QTest::addColumn<bool>("resposta");
    QTest::addColumn<QStringList>("perguntas");
    QTest::addColumn<QString>("armazenados");   // DA/T/Nota1 afterwards
    QTest::addColumn<QString>("mostrada");      // DA as the grid shows it afterwards
    // %1 is the value now stored, not the one first read: 8 is shown as "8.0", and a mark the
    // colleague cleared as "(em branco)".
    const QString pergunta = QStringLiteral("A nota foi alterada por outro usuário: %1. Deseja substituir?");
    QTest::newRow("a mesma celula, substitui")
        << int(cDA) << "8" << true << QStringList{pergunta.arg("8.0")} << "7/null/7.00" << "7.0";
    // Answering no still lets the save succeed. The stored 8 remains, the period mark follows it
    // (8.00), and the grid takes 8.0 in place of the 7 typed.
    QTest::newRow("a mesma celula, mantem a do colega")
        << int(cDA) << "8" << false << QStringList{pergunta.arg("8.0")} << "8/null/8.00" << "8.0";
    // With the colleague's blank kept, the row has no component left, and Nota1 is then null and
    // not 0.
    QTest::newRow("a mesma celula apagada pelo colega")
        << int(cDA) << "" << false << QStringList{pergunta.arg("(em branco)")} << "null/null/null" << "";
    // The stored value differs from the one first read but equals the one typed here, so there is
    // nothing to ask.
    QTest::newRow("o mesmo valor digitado pelos dois") << int(cDA) << "7" << true << QStringList{} << "7/null/7.00"
                                                       << "7.0";
    // The clash is judged per cell, so T and DA do not collide. The period mark must be summed
    // from the stored row: 7 + 9 = 16.00. Summing this window's older copy, where T is empty,
    // would give 7.00.
    QTest::newRow("outra celula da linha")
        << int(cT) << "9" << false << QStringList{} << "7/9/16.00" << "7.0";
    QTest::newRow("inalterada") << 0 << QString() << false << QStringList{} << "7/null/7.00" << "7.0";
}

void TesteLancConceito::notaDeOutroUsuario()
{
    QFETCH(int, colunaColega);
    QFETCH(QString, digitadoColega);
    QFETCH(bool, resposta);
    QFETCH(QStringList, perguntas);
    QFETCH(QString, armazenados);
    QFETCH(QString, mostrada);
    // Nota1 is set to 2 to agree with the DA of 2 inserted beside it, so both tables tell the same
    // story before either window reads them.
    QVERIFY(executa(*b, {QStringLiteral("insert into tdiagnostico (aluno, disciplina, professor, ano, bimestre, "
                                        "entregaativ) values ('000001', '000001', '000001', 2023, 1, 2)"),
                         QStringLiteral("update tnota set Nota1 = 2 where Aluno = '000001' and Diciplina = '000001'")}));
    Mensagens::Gravador msgs;
    b->outraConexao(QStringLiteral("colega"));
    TF_LancConceito aqui(nullptr, b->nomeConexao());
    TF_LancConceito colega(nullptr, QStringLiteral("colega"));
    prepara(aqui, 1);
    prepara(colega, 1);
    // Both windows must read before either saves. If the colleague saved first, this window would
    // read the new value and no clash would arise.
    QVERIFY(aqui.MontaTurmaClick());
    QVERIFY(colega.MontaTurmaClick());
    if (colunaColega) {
        QVERIFY(digita(colega.Modelo, "ANA", colunaColega, digitadoColega));
        QVERIFY(colega.GravaNotasClick());
    }
    QVERIFY(digita(aqui.Modelo, "ANA", cDA, QStringLiteral("7")));
    // Queued before the save, because the question is raised and answered inside
    // GravaNotasClick().
    msgs.responde({resposta});
    QVERIFY(aqui.GravaNotasClick());
    QCOMPARE(msgs.textos(), perguntas);
    QCOMPARE(linhas(*b, "select coalesce(d.entregaativ, 'null'), coalesce(d.teste, 'null'), coalesce(n.Nota1, 'null') "
                        "from tdiagnostico d join tnota n on n.Aluno = d.aluno and n.Diciplina = d.disciplina "
                        "where d.aluno = '000001' and d.bimestre = 1"),
             QStringList{armazenados});
    QCOMPARE(aqui.Modelo->index(linhaDe(aqui.Modelo, "ANA"), cDA).data().toString(), mostrada);
    // Nothing may stay pending, whichever answer was given: a cell left marked as changed would be
    // saved again later.
    QVERIFY(!aqui.Modelo->temAlteracoes());
}

void TesteLancConceito::limparTudoEProvao()
{
    // Components and period mark agree at the start: 3 + 4 = 7, which is the RB of 7.0 expected
    // below.
    QVERIFY(executa(*b, {QStringLiteral("insert into tdiagnostico (aluno, disciplina, professor, ano, bimestre, teste, prova) "
                                        "values ('000001', '000001', '000001', 2023, 1, 3, 4)"),
                         QStringLiteral("update tnota set Nota1 = 7, ProvaFinal = 2 where Diciplina = '000001'")}));
    Mensagens::Gravador msgs;
    TF_LancConceito w(nullptr, b->nomeConexao());
    prepara(w, 1);
    QVERIFY(w.MontaTurmaClick());
    QCOMPARE(w.Modelo->index(linhaDe(w.Modelo, "ANA"), cRB).data().toString(), QStringLiteral("7.0"));
    // every cell of ANA's row cleared: components empty, the period mark cleared with them
    QVERIFY(digita(w.Modelo, "ANA", cT, QString()));
    QVERIFY(digita(w.Modelo, "ANA", cP, QString()));
    QVERIFY(w.GravaNotasClick());
    // Clearing every mark leaves the row in place with its columns null; it is not deleted.
    QCOMPARE(linhas(*b, Diagnostico), QStringList{"000001/1/000001/null/null/null/null/null/null"});
    QCOMPARE(linhas(*b, "select Aluno, coalesce(Nota1, 'null') from tnota where Diciplina = '000001' and Turma = '000001' "
                        "order by Aluno"),
             (QStringList{"000001/null", "000002/7.00", "000003/7.00"}));
    // the general exam: above 0 becomes the final exam, 0 is kept as 0 and leaves it
    w.RadioBimestre->button(6)->click();
    // The columns have already changed and typing goes on without MontaTurmaClick(), so the click
    // on "Provão" has to load the grid of the general exam by itself.
    QVERIFY(w.Grade->isColumnHidden(cT));
    QVERIFY(!w.Grade->isColumnHidden(cProvao));
    QVERIFY(digita(w.Modelo, "ANA", cProvao, QStringLiteral("8,5")));
    QVERIFY(digita(w.Modelo, "BRUNO", cProvao, QStringLiteral("0")));
    QVERIFY(w.GravaNotasClick());
    QCOMPARE(linhas(*b, "select aluno, bimestre, provao from tdiagnostico where bimestre = 6 order by aluno"),
             (QStringList{"000001/6/8.5", "000002/6/0"}));
    // ProvaFinal was 2 for everyone. ANA's 8.5 replaces it, BRUNO's 0 does not, and CARLA was not
    // typed. Nota1 keeps what the bimester left in it, as the general exam does not write there.
    QCOMPARE(linhas(*b, "select Aluno, coalesce(Nota1, 'null'), ProvaFinal from tnota where Diciplina = '000001' and "
                        "Turma = '000001' order by Aluno"),
             (QStringList{"000001/null/8.5", "000002/7.00/2", "000003/7.00/2"}));
    QVERIFY(msgs.textos().isEmpty());
}

void TesteLancConceito::colunasPeloRemoto()
{
    QVERIFY(b->exec(QStringLiteral("update tanounidade set remoto = 'N'")));
    // The DA of 2 is stored beforehand because, with remoto at 'N', its column is hidden and could
    // not be filled on the screen. With T at 3, RB has to give 5.0.
    QVERIFY(b->exec(QStringLiteral("insert into tdiagnostico (aluno, disciplina, ano, bimestre, entregaativ, teste) "
                                   "values ('000001', '000001', 2023, 1, 2, 3)")));
    Mensagens::Gravador msgs;
    TF_LancConceito w(nullptr, b->nomeConexao());
    prepara(w, 1);
    QVERIFY(w.MontaTurmaClick());
    QVERIFY(w.Grade->isColumnHidden(cDA));
    QVERIFY(w.Grade->isColumnHidden(cTR));
    QVERIFY(!w.Grade->isColumnHidden(cT));
    QVERIFY(w.Grade->isColumnHidden(cProvao));
    // RB still adds the hidden component
    QCOMPARE(w.Modelo->index(linhaDe(w.Modelo, "ANA"), cRB).data().toString(), QStringLiteral("5.0"));
}

void TesteLancConceito::professorGravaComoProfessor()
{
    // The second argument ties the user to teacher 000001, who is PAULA. It must be set before the
    // window is built, since the constructor already fills in and locks the teacher.
    usuario(QStringLiteral("P"), QStringLiteral("000001"));
    Mensagens::Gravador msgs;
    TF_LancConceito w(nullptr, b->nomeConexao());
    // the teacher is the user's, and its checks cannot be switched off
    QCOMPARE(w.EditProfessor->text(), QStringLiteral("PAULA"));
    QVERIFY(!w.BtProfessor->isEnabled());
    QVERIFY(!w.CheckProfTurma->isEnabled());
    QVERIFY(w.CheckProfTurma->isChecked());
    QVERIFY(!w.CheckGrade->isEnabled());
    w.show();
    w.escolheTurma(QStringLiteral("000001"));
    w.escolheDisciplina(QStringLiteral("000001"));
    w.escolheProfessor(QStringLiteral("000002"));   // another teacher: ignored
    QCOMPARE(w.EditProfessor->text(), QStringLiteral("PAULA"));
    w.RadioBimestre->button(1)->setChecked(true);
    QVERIFY(w.MontaTurmaClick());
    QVERIFY(digita(w.Modelo, "CARLA", cT, QStringLiteral("4")));
    QVERIFY(w.GravaNotasClick());
    QCOMPARE(linhas(*b, Diagnostico), QStringList{"000003/1/000001/null/null/null/4/null/null"});
}

void TesteLancConceito::professorDeOutraTurma()
{
    // Teacher 000002 has class 000002 with one pupil, DANIEL, and no assignment to class 000001.
    usuario(QStringLiteral("P"), QStringLiteral("000002"));
    Mensagens::Gravador msgs;
    TF_LancConceito w(nullptr, b->nomeConexao());
    w.show();
    // the class of another teacher cannot be chosen...
    w.escolheTurma(QStringLiteral("000001"));
    QCOMPARE(msgs.ultimo(), DadosLancamento::MensagemSemAtribuicao());
    QVERIFY(w.EditTurma->text().isEmpty());
    // ... nor saved into, when the assignment went away after the grid was read
    w.escolheTurma(QStringLiteral("000002"));
    w.escolheDisciplina(QStringLiteral("000003"));
    w.RadioBimestre->button(1)->setChecked(true);
    QVERIFY(w.MontaTurmaClick());
    QCOMPARE(w.Modelo->rowCount(), 1);
    QVERIFY(digita(w.Modelo, "DANIEL", cT, QStringLiteral("4")));
    // Removed between reading and saving, so only a check made by the save itself can notice it.
    QVERIFY(b->exec(QStringLiteral("delete from tprofessorturmas where CodProfessor = '000002'")));
    // Emptied so that the message compared below can only come from the save, not from the refused
    // class earlier.
    msgs.limpa();
    QVERIFY(!w.GravaNotasClick());
    QCOMPARE(msgs.ultimo(), QStringLiteral("As notas não foram gravadas.\n") + DadosLancamento::MensagemSemAtribuicao());
    QCOMPARE(b->valor(QStringLiteral("select count(*) from tdiagnostico")).toInt(), 0);
    // The refused save writes no row and leaves the typed 4 on the screen, so the teacher's work
    // is not lost.
    QCOMPARE(w.Modelo->index(0, cT).data().toString(), QStringLiteral("4.0"));
}

void TesteLancConceito::gravacaoAutomatica()
{
    Mensagens::Gravador msgs;
    TF_LancConceito w(nullptr, b->nomeConexao());
    prepara(w, 1);
    // Shortened to 20 ms so that the test need not wait for the normal interval.
    w.Timer1->setInterval(20);
    QCOMPARE(w.Timer1->interval(), 20);
    QVERIFY(w.MontaTurmaClick());
    // Building the grid does not start the timer; only the check box does.
    QVERIFY(!w.Timer1->isActive());
    w.CheckAutomatica->setChecked(true);
    QVERIFY(w.Timer1->isActive());
    QVERIFY(digita(w.Modelo, "BRUNO", cP, QStringLiteral("6,5")));
    // QTRY_ macros run the event loop while they wait. A plain comparison would fail here, because
    // the timer could not fire.
    QTRY_COMPARE(b->valor(QStringLiteral("select prova from tdiagnostico where aluno = '000002'")).toString(),
                 QStringLiteral("6.5"));
    QCOMPARE(b->valor(QStringLiteral("select Nota1 from tnota where Aluno = '000002' and Diciplina = '000001'")).toString(),
             QStringLiteral("6.5"));
    // the grid is read again from the saved rows and the timer goes on
    QTRY_VERIFY(!w.Modelo->temAlteracoes());
    QCOMPARE(w.Modelo->index(linhaDe(w.Modelo, "BRUNO"), cP).data().toString(), QStringLiteral("6.5"));
    QTRY_VERIFY(w.Timer1->isActive());
    QVERIFY(msgs.textos().isEmpty());
    w.CheckAutomatica->setChecked(false);
    QVERIFY(!w.Timer1->isActive());
    // closing stops it
    w.CheckAutomatica->setChecked(true);
    QVERIFY(w.close());
    QVERIFY(!w.Timer1->isActive());
}

void TesteLancConceito::falhaAutomaticaMostradaUmaVez()
{
    Mensagens::Gravador msgs;
    TF_LancConceito w(nullptr, b->nomeConexao());
    prepara(w, 1);
    QVERIFY(w.MontaTurmaClick());
    QVERIFY(digita(w.Modelo, "ANA", cT, QStringLiteral("3")));
    // the table cannot take the rows: every tick fails
    QVERIFY(b->exec(QStringLiteral("rename table tdiagnostico to tdiagnostico_fora")));
    w.Timer1->setInterval(10);
    w.CheckAutomatica->setChecked(true);
    // At least four ticks give the failure the chance to repeat. A single message after them shows
    // that it is reported once and not on each tick.
    QTRY_VERIFY(w.ticks() >= 4);
    QCOMPARE(msgs.textos().size(), 1);
    QVERIFY(msgs.ultimo().startsWith(QStringLiteral("A gravação automática das notas falhou; as notas continuam na tela.")));
    QCOMPARE(w.Modelo->index(linhaDe(w.Modelo, "ANA"), cT).data().toString(), QStringLiteral("3.0"));
    QVERIFY(w.Modelo->temAlteracoes());
    // once the table is back, the next tick saves
    QVERIFY(b->exec(QStringLiteral("rename table tdiagnostico_fora to tdiagnostico")));
    // Nobody clicks or types again: the pending mark is kept through the failures and the running
    // timer saves it as soon as the table can be written.
    QTRY_COMPARE(b->valor(QStringLiteral("select count(*) from tdiagnostico")).toInt(), 1);
    QCOMPARE(b->valor(QStringLiteral("select Nota1 from tnota where Aluno = '000001' and Diciplina = '000001'")).toString(),
             QStringLiteral("3"));
    w.CheckAutomatica->setChecked(false);
    QCOMPARE(msgs.textos().size(), 1);
}

void TesteLancConceito::nuncaDuranteUmaGravacao()
{
    TF_LancConceito w(nullptr, b->nomeConexao());
    {
        // The recorder lives only in this block, so it is gone before the test sets its own
        // interceptor below.
        Mensagens::Gravador g;
        prepara(w, 1);
        QVERIFY(w.MontaTurmaClick());
    }
    QVERIFY(digita(w.Modelo, "ANA", cT, QStringLiteral("3")));
    QVERIFY(b->exec(QStringLiteral("rename table tdiagnostico to tdiagnostico_fora")));
    // while the failure of a save is on the screen, a tick does nothing
    QStringList mensagens;
    // Runs in the middle of GravaNotasClick(), when the failure message is raised. Calling
    // Timer1Timer() from here stands for a timer tick that arrives while a message box is still
    // open.
    Mensagens::defineInterceptador([&](Mensagens::Tipo, const QString &t) {
        mensagens << t;
        w.Timer1Timer();
        return true;
    });
    QVERIFY(!w.GravaNotasClick());
    // Taken out again because the lambda refers to mensagens and w, which end with this function.
    Mensagens::defineInterceptador({});
    QCOMPARE(mensagens.size(), 1);
    // The tick is counted and also counted as ignored. Had it tried to save, the missing table
    // would have raised a second message and come back into the interceptor.
    QCOMPARE(w.ticks(), 1);
    QCOMPARE(w.ticksIgnorados(), 1);
    QVERIFY(b->exec(QStringLiteral("rename table tdiagnostico_fora to tdiagnostico")));
}

void TesteLancConceito::corDoRB()
{
    Mensagens::Gravador msgs;
    TF_LancConceito w(nullptr, b->nomeConexao());
    prepara(w, 1);
    QVERIFY(w.MontaTurmaClick());
    QVERIFY(digita(w.Modelo, "ANA", cT, QStringLiteral("5")));
    QVERIFY(digita(w.Modelo, "BRUNO", cT, QStringLiteral("4,9")));
    // Looks the row up by name each time and reads the colour as the view would, from the brush of
    // the foreground role.
    auto cor = [&](const char *nome) {
        return w.Modelo->index(linhaDe(w.Modelo, nome), cRB).data(Qt::ForegroundRole).value<QBrush>().color();
    };
    // The limit belongs to the blue side: a sum of exactly 5 is blue and 4.9 is already red.
    QCOMPARE(cor("ANA"), QColor(Qt::blue));
    QCOMPARE(cor("BRUNO"), QColor(Qt::red));
    QVERIFY(w.Modelo->index(0, cRB).data(Qt::FontRole).value<QFont>().bold());
    // refused input keeps the old value
    for (const char *texto : {"-5", "10.01", "75"}) {
        // Each text lies outside 0 to 10, 10.01 by the smallest step of two decimals. The edit
        // returns false and raises its message, and T keeps the 5 typed before.
        QVERIFY(!digita(w.Modelo, "ANA", cT, QString::fromLatin1(texto)));
        QCOMPARE(msgs.ultimo(), QStringLiteral("Nota deve estar entre 0 e 10"));
        QCOMPARE(w.Modelo->index(linhaDe(w.Modelo, "ANA"), cT).data().toString(), QStringLiteral("5.0"));
    }
}

void TesteLancConceito::folhas()
{
    // bimester 1 summing 6, bimester 2 summing 0 (typed), 3 and 4 with nothing; general exam 7
    QVERIFY(b->exec(QStringLiteral(
        "insert into tdiagnostico (aluno, disciplina, ano, bimestre, teste, prova, provao) values "
        "('000001', '000001', 2023, 1, 2, 4, null), ('000001', '000001', 2023, 2, 0, null, null), "
        "('000001', '000001', 2023, 3, null, null, null), ('000001', '000001', 2023, 6, null, null, 7), "
        "('000002', '000001', 2023, 1, 1, 1, null)")));
    Mensagens::Gravador msgs;
    TF_LancConceito w(nullptr, b->nomeConexao());
    prepara(w, 6);
    std::unique_ptr<Relatorio> folha;
    // Takes the finished sheet in place of a printer. folha owns it, and each new print replaces
    // the one before, so itens has to be read again after each call.
    w.aoImprimir = [&](std::unique_ptr<Relatorio> r) { folha = std::move(r); };
    // Refused because no class has been built yet. The same call passes at the end of this test
    // after GeralClick(), with no MontaTurmaClick() in between.
    QVERIFY(!w.VaziaClick());
    QCOMPARE(msgs.ultimo(), QStringLiteral("Necessidade de montar a turma primeiro!"));
    QVERIFY(w.GeralClick());
    auto itens = folha->itens();
    auto id = ApoioImpressao::porId(itens);
    QCOMPARE(id.value("lbTitulo").value(0), QStringLiteral("RENDIMENTO NAS ATIVIDADES PEDAGÓGICAS NÃO PRESENCIAIS (APNPs)"));
    QCOMPARE(id.value("PROFESSOR"), QStringList{"PROFESSOR: PAULA"});
    QCOMPARE(id.value("TURMA"), QStringList{"SÉRIE/TURMA: 1º ANO A"});
    // Reads itens by reference, so after a new print it searches the new sheet. When nothing
    // matches it returns a default item, whose text is empty as well: an empty text means blank or
    // not drawn.
    auto item = [&](const QString &ident, int linha) -> Relatorio::Desenhado {
        for (const auto &d : ApoioImpressao::comId(itens, ident))
            if (d.linha == linha)
                return d;
        return {};
    };
    // ANA: 6.0 black, 0.0 red, blank, blank; total 6.0, mean 6 / 5 = 1.2 red; general exam 7.0
    QCOMPARE(item("resultado1", 0).texto, QStringLiteral("6.0"));
    QCOMPARE(item("resultado1", 0).cor, QColor(Qt::black));
    QCOMPARE(item("resultado2", 0).texto, QStringLiteral("0.0"));
    QCOMPARE(item("resultado2", 0).cor, QColor(Qt::red));
    QCOMPARE(item("resultado3", 0).texto, QString());
    QCOMPARE(item("total", 0).texto, QStringLiteral("6.0"));
    // The general exam is left out of the mean: counting its 7 would give 13 / 5 = 2.6 and not
    // 1.2.
    QCOMPARE(item("media", 0).texto, QStringLiteral("1.2"));
    QCOMPARE(item("media", 0).cor, QColor(Qt::red));
    QCOMPARE(item("provao", 0).texto, QStringLiteral("7.0"));
    QCOMPARE(item("total", 1).texto, QStringLiteral("2.0"));
    // the sheet to fill by hand prints no values
    w.CheckSemNotas->setChecked(true);
    QVERIFY(w.GeralClick());
    itens = folha->itens();
    QCOMPARE(item("resultado1", 0).texto, QString());
    QCOMPARE(item("total", 0).texto, QString());
    QCOMPARE(item("aluno", 0).texto, QStringLiteral("ANA"));
    // the blank sheet of the bimester
    QVERIFY(w.VaziaClick());
    itens = folha->itens();
    id = ApoioImpressao::porId(itens);
    // The text is made from the id of the chosen button, so the general exam appears here as the
    // sixth bimester.
    QCOMPARE(id.value("BIMESTRE"), QStringList{"BIMESTRE: 6º BIMESTRE"});
    QCOMPARE(item("aluno", 1).texto, QStringLiteral("BRUNO - 000002"));
    QCOMPARE(msgs.textos().size(), 1);
}

void TesteLancConceito::mediaDaFolhaGeral_data()
{
    // bimester sums in hundredths; the mean is the total / 5, printed with one decimal and compared
    // with the pass mark (7.00) on its value in hundredths
    QTest::addColumn<QList<qint64>>("somas");
    QTest::addColumn<QString>("media");
    QTest::addColumn<bool>("vermelha");
    // The total is 3674 and a fifth of it 734.8 hundredths. The printed text must be rounded
    // straight from that: going through 7.35 first would print 7.4.
    QTest::newRow("7.348 prints 7.3") << QList<qint64>{900, 900, 900, 974} << QStringLiteral("7.3") << false;
    QTest::newRow("7.35 prints 7.4") << QList<qint64>{900, 900, 900, 975} << QStringLiteral("7.4") << false;
    // 3498 / 5 = 699.6, which is 700 in whole hundredths and reaches the pass mark.
    QTest::newRow("6.996 is 7.00, not red") << QList<qint64>{3498} << QStringLiteral("7.0") << false;
    // 3497 / 5 = 699.4, which is 699 and below 700. It prints 7.0 like the row above but in red,
    // so the colour cannot be decided from the printed text.
    QTest::newRow("6.994 is red") << QList<qint64>{3497} << QStringLiteral("7.0") << true;
    QTest::newRow("nothing above 0") << QList<qint64>{0} << QStringLiteral("0.0") << true;
}

void TesteLancConceito::mediaDaFolhaGeral()
{
    QFETCH(QList<qint64>, somas);
    QFETCH(QString, media);
    QFETCH(bool, vermelha);
    // The loop below fills only the bimesters given in somas; the others stay empty, as for a
    // pupil with no marks yet. The mean is still divided by 5.
    LinhaGeral l{QStringLiteral("000001"), QStringLiteral("ANA"), {}, {}};
    for (int i = 0; i < somas.size(); ++i)
        l.bimestre[i] = somas[i];
    // The sheet is built directly, without a window or saved marks. 700 is the pass mark in
    // hundredths, the same unit as the sums.
    auto folha = FolhaGeralMedia(CabecalhoConceito{}, {l}, false, 700);
    const auto itens = folha->itens();
    const auto m = ApoioImpressao::comId(itens, QStringLiteral("media"));
    QCOMPARE(m.size(), 1);
    QCOMPARE(m[0].texto, media);
    QCOMPARE(m[0].cor, vermelha ? QColor(Qt::red) : QColor(Qt::black));
}

// Generates main() with the application object that the windows need. The .moc include after it is
// required because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TesteLancConceito)
#include "tst_lancconceito.moc"
