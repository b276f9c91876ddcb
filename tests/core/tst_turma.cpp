// The classes register: year rows, timetable board, copies of a renamed description, delete
// guard and the list of the classes of the year.
#include "ApoioImpressao.h"
#include "ApoioRegistros.h"
#include "Mensagens.h"
#include "PainelDetalhe.h"
#include "Turma.h"
#include "ComboPesquisa.h"

#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Data shared by the tests below. Class 000001 has year rows for 2024 and 2025 but none for 2026,
// while 000002 and 000003 are both open in 2026. UltimoTurma equals the highest code inserted, so
// the next class saved becomes 000004. The expected texts and counts of the tests are worked out
// from these rows, so a change here must be carried into them.
const char *const preparo[] = {
    "insert into tgrau (Codigo, Grau) values ('000001', 'FUNDAMENTAL'), ('000002', 'INFANTIL')",
    "insert into tserie (Codigo, Serie) values ('001', '1 ANO'), ('002', '2 ANO')",
    "insert into tturma (Codigo, Descricao, Grau, Grau1, Turma, Serie, Serie1) values "
    "('000001', '1 ANO A', '000001', 'FUNDAMENTAL', 'A', '001', '1 ANO'), "
    "('000002', '2 ANO B', '000001', 'FUNDAMENTAL', 'B', '002', '2 ANO'), "
    "('000003', 'PRE C', '000002', 'INFANTIL', 'C', '001', '1 ANO')",
    "insert into tturmaano (ano, turma, turno) values (2025, '000001', 'Tarde'), (2026, '000002', 'Manhã'), "
    "(2026, '000003', 'Integral'), (2024, '000001', 'Noite')",
    "insert into tdisciplina (Codigo, Disciplina) values ('000001', 'MATEMATICA'), ('000002', 'HISTORIA')",
    "insert into tprofessor (Codigo, Professor) values ('000001', 'ANA LIMA'), ('000002', 'JOSE MELO')",
    // class 1: two cells this year, one of another year, one with a day outside the week;
    // class 2: one cell of its shift of the year (Manhã) and one of a former shift
    "insert into quadro (diatempo, turma, turno, professor, disciplina, ano) values "
    "('21', '000001', 'M', '000001', '000001', 2026), ('65', '000001', 'M', '000002', '000002', 2026), "
    "('32', '000001', 'M', '000002', '000002', 2025), ('71', '000001', 'M', '000001', '000001', 2026), "
    "('43', '000002', 'M', '000001', '000002', 2026), ('44', '000002', 'T', '000002', '000001', 2026)",
    "update tconf set UltimoTurma = 3",
};

// Every filled cell of the board as "row,column=text".
QStringList celulas(const TF_Turma &w)
{
    // Walks period by period, then day by day, so expected lists must be in row order. A diatempo
    // holds the day and then the period: '21' lands in 0,0, '65' in 4,4 and '43' in row 2, column
    // 2. Days start at 2, which puts '71' in a sixth column that the 5 by 5 board lacks.
    QStringList r;
    for (int p = 0; p < 5; ++p)
        for (int d = 0; d < 5; ++d)
            if (!w.celula(p, d).isEmpty())
                r << QStringLiteral("%1,%2=%3").arg(p).arg(d).arg(w.celula(p, d));
    return r;
}

QStringList anosDaGrade(const TF_Turma &w)
{
    // Reads the grid's model rather than the table, so the result also shows the order on screen:
    // 2024 comes before 2025 although preparo inserts them the other way round.
    QStringList r;
    QAbstractItemModel *m = w.GradeAno->model();
    for (int i = 0; i < m->rowCount(); ++i)
        r << m->index(i, 0).data().toString() + u' ' + m->index(i, 1).data().toString();
    return r;
}

} // namespace

// The database stays open for the whole run, while the rows are laid down again before each test
// function and each data row. Tests may therefore edit and delete freely without depending on one
// another.
class TesteTurma : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { abreRegistros(f); }
    void cleanupTestCase() { f.fecha(); }
    void init()
    {
        // Must come before the inserts of preparo, which use fixed codes and would hit duplicate
        // keys if rows of the test before were still there.
        preparaRegistros(f);
        // The statements hold accented text such as 'Manhã', hence fromUtf8. The statement itself
        // is the failure message, and a failure here keeps the test function from running.
        for (const char *sql : preparo)
            QVERIFY2(f.banco->exec(QString::fromUtf8(sql)), sql);
    }
    void cleanup() { f.encerra(); }

    void quadroEAnos();
    void turmaSemAnoMostraAnoVazio();
    void novaTurmaCopiaNomes();
    void renomeacaoSoAoGravar_data();
    void renomeacaoSoAoGravar();
    void exclusaoGuardada_data();
    void exclusaoGuardada();
    void listaDasTurmas();

private:
    BaseCadastro f;
};

// The steps build on each other: the year rows of class 000001 go from 2 to 3 with the insert and
// back to 2 with the deletion, and the message count runs on until limpa.
void TesteTurma::quadroEAnos()
{
    TF_Turma w;
    QVERIFY(mostra(w));
    QCOMPARE(F_Turma, &w);
    QCOMPARE(w.windowTitle(), QStringLiteral("Cadastro de turma"));
    QCOMPARE(w.PanelQuadro->title(), QStringLiteral("HORÁRIO DE AULAS  - 2026"));
    QCOMPARE(w.Quadro->horizontalHeaderItem(1)->text(), QStringLiteral("TERÇA-FEIRA"));
    QCOMPARE(w.Quadro->verticalHeaderItem(4)->text(), QStringLiteral("5º"));
    // The window opens on the lowest code. This class has no year row for 2026, yet its two cells
    // of that year are shown.
    QCOMPARE(w.DBZeros1->text(), QStringLiteral("000001"));
    // only the cells of the working year, in their day and period
    QCOMPARE(celulas(w), (QStringList{QStringLiteral("0,0=MATEMATICA\nANA LIMA"), QStringLiteral("4,4=HISTORIA\nJOSE MELO")}));
    QCOMPARE(anosDaGrade(w), (QStringList{QStringLiteral("2024 Noite"), QStringLiteral("2025 Tarde")}));

    // the navigator moves the board with the class, which shows the cells of its shift only
    QTest::mouseClick(w.BtProximo, Qt::LeftButton);
    QCOMPARE(w.DBZeros1->text(), QStringLiteral("000002"));
    // The cell '44' of shift T is left out because the year row of 2026 gives this class Manhã.
    // Only '43', of shift M, remains.
    QCOMPARE(celulas(w), QStringList{QStringLiteral("2,2=HISTORIA\nANA LIMA")});
    QCOMPARE(anosDaGrade(w), QStringList{QStringLiteral("2026 Manhã")});
    QTest::mouseClick(w.BtAnterior, Qt::LeftButton);

    // a new year row carries the working year and the class; without a shift it is refused
    Mensagens::Gravador msgs;
    w.PanelAno->aciona(TPainelDetalhe::Novo);
    QCOMPARE(w.EditAno->value(), 2026);
    w.PanelAno->aciona(TPainelDetalhe::Grava);
    // The single message is the refusal. The panel keeps the pending row, so choosing a shift and
    // pressing Grava again saves that same row without a second Novo.
    QCOMPARE(msgs.textos().size(), 1);
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tturmaano where turma = '000001'")), 2);
    w.ComboTurno->setValor(QStringLiteral("Manhã"));
    w.PanelAno->aciona(TPainelDetalhe::Grava);
    // Still one message: a successful save says nothing.
    QCOMPARE(msgs.textos().size(), 1);
    QCOMPARE(f.texto(QStringLiteral("select turno from tturmaano where turma = '000001' and ano = 2026")),
             QStringLiteral("Manhã"));
    // the same year again is refused by the key
    w.PanelAno->aciona(TPainelDetalhe::Novo);
    w.ComboTurno->setValor(QStringLiteral("Noite"));
    w.PanelAno->aciona(TPainelDetalhe::Grava);
    QCOMPARE(msgs.textos().size(), 2);
    // The refused row is still pending after the key error. It has to be dropped before the cursor
    // is moved to another year below.
    w.PanelAno->aciona(TPainelDetalhe::Cancela);
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tturmaano where turma = '000001'")), 3);
    // deleting a year row asks first
    QCOMPARE(anosDaGrade(w).size(), 3);
    // Exclui acts on the current record of the shared table, so the cursor is put on 2024 first.
    // That is why 2025 and 2026 are the years left at the end.
    QVERIFY(Dm_Base->tTurmaAno->Locate(QStringLiteral("ano"), 2024));
    msgs.limpa();
    // The answers are used in order: the first Exclui gets a no and deletes nothing, the second
    // gets a yes. Both questions are recorded, hence two messages.
    msgs.responde({false, true});
    w.PanelAno->aciona(TPainelDetalhe::Exclui);
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tturmaano where turma = '000001'")), 3);
    w.PanelAno->aciona(TPainelDetalhe::Exclui);
    QCOMPARE(msgs.textos().size(), 2);
    QCOMPARE(f.texto(QStringLiteral("select group_concat(ano order by ano) from tturmaano where turma = '000001'")),
             QStringLiteral("2025,2026"));

    // Novo empties the board
    clica(w.BtNovo);
    QVERIFY(celulas(w).isEmpty());
    clica(w.BtCancelar);
    // Cancelling returns to class 000001 and fills its two cells again.
    QCOMPARE(celulas(w).size(), 2);
}

void TesteTurma::turmaSemAnoMostraAnoVazio()
{
    // Code 000004 sorts after those of preparo, so the last-record button reaches this class.
    QVERIFY(f.banco->exec(QStringLiteral("insert into tturma (Codigo, Descricao, Grau, Serie) values "
                                         "('000004', 'SEM ANO', '000001', '001')")));
    TF_Turma w;
    QVERIFY(mostra(w));
    // Confirms that the controls hold the first year row of class 000001, Noite and 2024. Without
    // values to clear, the checks for empty controls further down would prove nothing.
    QCOMPARE(w.ComboTurno->Valor(), QStringLiteral("Noite"));
    QCOMPARE(w.EditAno->value(), 2024);
    // a class without year rows shows no year and no shift, not those of the class shown before
    QTest::mouseClick(w.BtUltimo, Qt::LeftButton);
    QCOMPARE(w.DBZeros1->text(), QStringLiteral("000004"));
    QVERIFY(anosDaGrade(w).isEmpty());
    QCOMPARE(w.ComboTurno->Valor(), QString());
    // A spin box has a number as its value even when it looks blank, so emptiness can only be
    // judged by its text.
    QVERIFY2(w.EditAno->text().trimmed().isEmpty(), qPrintable(w.EditAno->text()));
    // and a year row added to it starts from the working year
    w.PanelAno->aciona(TPainelDetalhe::Novo);
    QCOMPARE(w.EditAno->value(), 2026);
    w.ComboTurno->setValor(QStringLiteral("Tarde"));
    QVERIFY(w.PanelAno->grava());
    QCOMPARE(f.texto(QStringLiteral("select concat(ano, ' ', turno) from tturmaano where turma = '000004'")),
             QStringLiteral("2026 Tarde"));
    QTest::mouseClick(w.BtAnterior, Qt::LeftButton);
    // Moving back to class 000003 must fill the shift again from that class's own year row, which
    // shows that the emptied state does not stick.
    QCOMPARE(w.ComboTurno->Valor(), QStringLiteral("Integral"));
}

void TesteTurma::novaTurmaCopiaNomes()
{
    TF_Turma w;
    QVERIFY(mostra(w));
    Mensagens::Gravador msgs;
    clica(w.BtNovo);
    // A new class shows zeros until it is saved. The real code comes from UltimoTurma at that
    // point: 3 becomes 4, giving 000004.
    QCOMPARE(w.DBZeros1->text(), QStringLiteral("000000"));
    clica(w.BtGravar);
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("O Campo Descrição Precisa ser Preenchido")});
    // A refused save leaves the window inserting, so the fields can be completed and saved without
    // pressing Novo again.
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Inserindo);
    QTest::keyClicks(w.Edit1, QStringLiteral("3 ano c"));
    // Only the keys of grade and series are set. Grau1 and Serie1 are expected to receive the
    // names INFANTIL and 2 ANO from the lookups when the record is saved.
    w.DBLookup1->setKeyValue(QStringLiteral("000002"));
    w.DBLookup2->setKeyValue(QStringLiteral("002"));
    QTest::keyClicks(w.Edit2, QStringLiteral("c"));
    clica(w.BtGravar);
    QCOMPARE(msgs.textos().size(), 1);
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Navegando);
    // concat_ws skips nulls, so a name that was not copied would shorten the text and fail the
    // comparison. The lower case typed above is stored in capitals.
    QCOMPARE(f.texto(QStringLiteral("select concat_ws('|', Descricao, Grau, Grau1, Serie, Serie1, Turma) from tturma "
                                    "where Codigo = '000004'")),
             QStringLiteral("3 ANO C|000002|INFANTIL|002|2 ANO|C"));
    QCOMPARE(f.numero(QStringLiteral("select UltimoTurma from tconf")), 4);
}

void TesteTurma::renomeacaoSoAoGravar_data()
{
    QTest::addColumn<bool>("grava");
    QTest::newRow("gravada") << true;
    QTest::newRow("cancelada") << false;
}

void TesteTurma::renomeacaoSoAoGravar()
{
    QFETCH(bool, grava);
    // Class 000002 has enrolments in 2026 and in 2025, to show that the rename reaches every year.
    // The rows of PRE C are there to prove that another class is left alone.
    QVERIFY(f.banco->exec(QStringLiteral(
        "insert into taluno (Codigo, Aluno, Turma, Turma1) values ('000010', 'BIA', '000002', '2 ANO B'), "
        "('000011', 'CAIO', '000003', 'PRE C')")));
    QVERIFY(f.banco->exec(QStringLiteral(
        "insert into tmatricula1 (Codigo, Aluno, Turma, Turma1, Ano) values (1, '000010', '000002', '2 ANO B', 2026), "
        "(2, '000011', '000003', 'PRE C', 2026), (3, '000010', '000002', '2 ANO B', 2025)")));
    TF_Turma w;
    QVERIFY(mostra(w));
    QTest::mouseClick(w.BtProximo, Qt::LeftButton);
    clica(w.BtEditar);
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Editando);
    w.Edit1->setFocus();
    // Selecting everything makes the typed text replace the old description instead of being added
    // to it.
    w.Edit1->selectAll();
    QTest::keyClicks(w.Edit1, QStringLiteral("2 ano b tarde"));
    w.Edit2->setFocus();   // leaving the field writes nothing yet
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tmatricula1 where Turma1 = '2 ANO B'")), 2);
    Mensagens::Gravador msgs;
    clica(grava ? w.BtGravar : w.BtCancelar);
    const QString nome = grava ? QStringLiteral("2 ANO B TARDE") : QStringLiteral("2 ANO B");
    QCOMPARE(msgs.textos(), grava ? QStringList{QStringLiteral("Descrição da Turma Modificada")} : QStringList{});
    QCOMPARE(f.texto(QStringLiteral("select Descricao from tturma where Codigo = '000002'")), nome);
    // Ordered by Codigo, the first and third enrolments belong to the renamed class and the second
    // to PRE C. Cancelling must leave all three copies as they were.
    QCOMPARE(f.texto(QStringLiteral("select group_concat(Turma1 order by Codigo) from tmatricula1")),
             grava ? QStringLiteral("2 ANO B TARDE,PRE C,2 ANO B TARDE") : QStringLiteral("2 ANO B,PRE C,2 ANO B"));
    QCOMPARE(f.texto(QStringLiteral("select group_concat(Turma1 order by Codigo) from taluno")),
             grava ? QStringLiteral("2 ANO B TARDE,PRE C") : QStringLiteral("2 ANO B,PRE C"));
}

void TesteTurma::exclusaoGuardada_data()
{
    // Holds the statement that puts class 000003 to use, empty for the free class. Each of the
    // other rows fills a single table, so every table is proved to block the deletion by itself.
    QTest::addColumn<QString>("uso");
    QTest::addColumn<bool>("excluida");
    QTest::newRow("livre") << QString() << true;
    QTest::newRow("matricula") << QStringLiteral("insert into tmatricula1 (Codigo, Aluno, Turma, Ano) values (1, '000010', '000003', 2026)") << false;
    QTest::newRow("nota") << QStringLiteral("insert into tnota (Codigo, Aluno, Turma, Ano) values (1, '000010', '000003', 2026)") << false;
    QTest::newRow("curriculo") << QStringLiteral("insert into titemturma (Codigo, Turma, Disciplina) values (1, '000003', '000001')") << false;
}

void TesteTurma::exclusaoGuardada()
{
    QFETCH(QString, uso);
    QFETCH(bool, excluida);
    if (!uso.isEmpty())
        QVERIFY(f.banco->exec(uso));
    TF_Turma w;
    QVERIFY(mostra(w));
    QTest::mouseClick(w.BtUltimo, Qt::LeftButton);
    QCOMPARE(w.DBZeros1->text(), QStringLiteral("000003"));
    Mensagens::Gravador msgs;
    // The first attempt is answered no, so the class must remain whether it is in use or not.
    msgs.responde({false});
    clica(w.BtExcluir);
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Confirma a eliminação do Registro?")});
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tturma")), 3);
    msgs.limpa();
    clica(w.BtExcluir);
    // No answer is queued this time, and the question counts as accepted. The refusal comes after
    // the question, so a class in use yields two messages and a free one just the first.
    QStringList esperado{QStringLiteral("Confirma a eliminação do Registro?")};
    if (!excluida)
        esperado << QStringLiteral("Impossivel Excluir essa turma, existem alunos cadastradas \nna tabela de notas para essa turma");
    QCOMPARE(msgs.textos(), esperado);
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tturma where Codigo = '000003'")), excluida ? 0 : 1);
    // its year rows and timetable cells stay
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tturmaano where turma = '000003'")), 1);
}

void TesteTurma::listaDasTurmas()
{
    QVERIFY(f.banco->exec(QStringLiteral("update tempresa set Empresa = 'ESCOLA MUNICIPAL ARACI', Cabecalho1 = 'SECRETARIA'")));
    // Class 000002 has two enrolments in 2026 and class 000003 has one. The one of 2025 must not
    // count, nor the one of class 000001, which is not open in 2026, so the grand total is 3 and
    // not 5.
    QVERIFY(f.banco->exec(QStringLiteral(
        "insert into tmatricula1 (Codigo, Aluno, Turma, Ano) values (1, '000010', '000002', 2026), "
        "(2, '000011', '000002', 2026), (3, '000012', '000003', 2026), (4, '000013', '000002', 2025), "
        "(5, '000014', '000001', 2026)")));
    std::unique_ptr<Relatorio> r3 = TF_R3::Lista(Dm_Base->QryTurma);
    const QHash<QString, QStringList> porId = ApoioImpressao::porId(r3->itens());
    QCOMPARE(porId.value(QStringLiteral("lbTitulo")), QStringList{QStringLiteral("Listagem das Turmas")});
    // the classes open in 2026, by description, with the year's shift and their enrolments of 2026
    QCOMPARE(porId.value(QStringLiteral("Descricao")), (QStringList{"2 ANO B", "PRE C"}));
    QCOMPARE(porId.value(QStringLiteral("Codigo")), (QStringList{"000002", "000003"}));
    QCOMPARE(porId.value(QStringLiteral("TurnoAno")), (QStringList{"Manhã", "Integral"}));
    QCOMPARE(porId.value(QStringLiteral("Serie1")), (QStringList{"2 ANO", "1 ANO"}));
    QCOMPARE(porId.value(QStringLiteral("Grau1")), (QStringList{"FUNDAMENTAL", "INFANTIL"}));
    // Only the first two values, one for each class listed, are compared; whatever follows them
    // under the same id is ignored.
    QCOMPARE(porId.value(QStringLiteral("Total")).mid(0, 2), (QStringList{"2", "1"}));
    QCOMPARE(porId.value(QStringLiteral("lbQtdTurmas")), QStringList{QStringLiteral("Quantidade de turmas:")});
    QCOMPARE(porId.value(QStringLiteral("TotalGeral")), QStringList{QStringLiteral("3")});

    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("turmas.pdf"));
    QVERIFY(r3->pdf(arquivo));
    const QString texto = ApoioImpressao::textoPdf(arquivo);
    QVERIFY(texto.contains(QStringLiteral("ESCOLA MUNICIPAL ARACI")));
    // Columns may be spaced differently in the extracted text, so the patterns accept any run of
    // white space while still fixing the order of the columns.
    QVERIFY(texto.contains(QRegularExpression(QStringLiteral("2 ANO B\\s+000002\\s+B\\s+Manhã\\s+2 ANO\\s+FUNDAMENTAL\\s+2"))));
    QVERIFY(texto.contains(QRegularExpression(QStringLiteral("Quantidade de turmas:\\s+2"))));
    QVERIFY(texto.contains(QRegularExpression(QStringLiteral("Quantidade de alunos:\\s+3"))));
    // The full description is needed here, since 1 ANO alone is printed as the series of PRE C.
    QVERIFY(!texto.contains(QStringLiteral("1 ANO A")));

    // a year without open classes prints nothing
    Contexto().AnoBase = 2030;
    Mensagens::Gravador msgs;
    // No year row of preparo is for 2030, so the preview returns false and gives only the message,
    // with no window to close.
    QVERIFY(!TF_R3::Visualiza(nullptr));
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Não existe Registros para serem exibidos.")});
}

QTEST_MAIN(TesteTurma)
#include "tst_turma.moc"
