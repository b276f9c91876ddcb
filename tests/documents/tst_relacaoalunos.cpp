/*
 * Checks the class list with results first as plain rules and then through the real window. The
 * rule tests feed result texts and status letters straight into the counting and listing types,
 * with no database rows involved. The window tests share one database, filled once, and go through
 * a helper that picks a class, opens the selection panel, applies the test's choices and presses
 * the print button. What they compare is the drawn items of the resulting report, looked up by
 * item name, and the messages caught by a recorder. Window and recorder are rebuilt for each test
 * row, so choices and messages do not leak from one row to the next.
 */
#include "ApoioImpressao.h"
#include "BancoTeste.h"
#include "CategoriasRelacao.h"
#include "Certificado.h"
#include "Contexto.h"
#include "Mensagens.h"
#include "OrdemFoco.h"
#include "Relatorio.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest/QTest>

using namespace CategoriasRelacao;

namespace {

// "code=RESULT" for each row, in the order given.
QStringList descreve(const QList<Aluno> &alunos)
{
    QStringList r;
    for (const Aluno &a : alunos)
        r << a.codigo + u'=' + a.resultado;
    return r;
}

// Turns line numbers into a selection. The braces start it with nothing ticked, so lines left out
// of the list count as unticked. The numbers index the selection directly and must stay within 0
// to 9.
Selecao marcadas(const QList<int> &linhas)
{
    Selecao s{};
    for (int l : linhas)
        s[size_t(l)] = true;
    return s;
}

// Pads 100 + i to six digits: 1 gives "000101" and 30 gives "000130". This keeps the class apart
// from the leavers at 0002xx and the students of class 000003 at 0003xx.
QString codigo(int i) { return QString::number(100 + i).rightJustified(6, u'0'); }

} // namespace

// The class list with results of the documents hub: its rules (categories, counters, the
// leavers of the class) and the list printed from the selection panel.
//
// Class 000001 "5º ANO A" in 2023, thirty students 000101 .. 000130, named so that name order
// is the reverse of code order ("ALUNO 30" .. "ALUNO 01"), odd ones urban, even ones rural:
//   1 .. 12 approved; 13 .. 18 failed; 19 .. 21 failed but approved by the council;
//   22 .. 24 transferred; 25, 26 suspended; 27, 28 dropped out; 29 dismissed; 30 deceased
//   (these nine with their status rows recorded in the class).
// Leavers with a status row in the class: XAVIER (000203, urban), enrolled in class 000002 in
// 2023, transferred; ZULEICA (000201, rural, transferred) and YARA (000202, urban, dropped out)
// without an enrolment in 2023. Class 000003: two rural students without grade rows; class
// 000004: nobody.
class TesteRelacaoAlunos : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the one of the same name ending in _data: the latter fills a
    // table, and the test then runs once per row of it.
    void comPercentual_data();
    void comPercentual();
    void contadores_data();
    void contadores();
    void relacao_data();
    void relacao();

    // Qt Test calls initTestCase once before the first test, wherever it is declared, and init and
    // cleanup around each row. The rule tests above therefore also get a window, though they do
    // not use it.
    void initTestCase();
    void init();
    void cleanup();
    void painel();
    void resumoDaTurma();
    void categorias_data();
    void categorias();
    void zonaEMatricula_data();
    void zonaEMatricula();
    void ordem_data();
    void ordem();
    void semResultados();
    void mensagens_data();
    void mensagens();
    void pdf();

private:
    // Opens the panel for the class, lets 'escolhe' set its choices, presses "Visualizar".
    QList<Relatorio::Desenhado> visualiza(const QString &turma, const std::function<void()> &escolhe = {});

    // Lives for the whole run. The tests below insert or delete no rows themselves, so they can
    // share the data and run in any order.
    std::unique_ptr<BancoTeste> m_banco;
    // Replaced in init, so its texts are those of the current row alone.
    std::unique_ptr<Mensagens::Gravador> m_mensagens;
    // Uses the connection held by m_banco, so it has to go before the database does; cleanup
    // resets it after each row.
    std::unique_ptr<TF_Certificado> m_janela;
};

// The share is quantidade * 100 / total with two decimals and a point as separator, whatever the
// size of the number: 12 of 30 is 40.00, 2 of 3 is 66.666... and prints as 66.67.
void TesteRelacaoAlunos::comPercentual_data()
{
    QTest::addColumn<int>("quantidade");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("12 de 30") << 12 << 30 << QStringLiteral("12 (40.00%)");
    QTest::newRow("um terço") << 1 << 3 << QStringLiteral("1 (33.33%)");
    QTest::newRow("dois terços") << 2 << 3 << QStringLiteral("2 (66.67%)");
    // 1 of 160 is exactly 0.625%, a true tie that binary floating point holds without error.
    // Rounding half to even would print 0.62; the list expects the half to go up.
    QTest::newRow("meio centésimo sobe") << 1 << 160 << QStringLiteral("1 (0.63%)");
    QTest::newRow("todos") << 30 << 30 << QStringLiteral("30 (100.00%)");
    QTest::newRow("nenhum de 30") << 0 << 30 << QStringLiteral("0 (0.00%)");
    // A class with no counted result has a total of 0; the expected text is a plain zero share, so
    // the division must not be attempted.
    QTest::newRow("total zero") << 0 << 0 << QStringLiteral("0 (0.00%)");
}

void TesteRelacaoAlunos::comPercentual()
{
    QFETCH(int, quantidade);
    QFETCH(int, total);
    QFETCH(QString, esperado);
    QCOMPARE(CategoriasRelacao::comPercentual(quantidade, total), esperado);
}

// The counters are given in the order of the panel's lines: 0 approved, 1 failed, 2 council, 3
// missing mark, 4 transferred, 5 suspended, 6 dropped out, 7 dismissed, 8 "Ativos", 9 deceased.
void TesteRelacaoAlunos::contadores_data()
{
    QTest::addColumn<QStringList>("resultados");
    QTest::addColumn<QList<int>>("porLinha"); // the ten counters, "Ativos" included
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("ativos");
    QTest::newRow("um de cada") << QStringList{QStringLiteral("APROVADO(A)"),
                                               QStringLiteral("REPROVADO(A)"),
                                               QStringLiteral("APROVADO(A) POR CONSELHO CLASSE"),
                                               QStringLiteral("TRANSFERIDO(A)"),
                                               QStringLiteral("SUSPENSO(A)"),
                                               QStringLiteral("DESISTENTE"),
                                               QStringLiteral("DESLIGADO(A)"),
                                               QStringLiteral("FALECIDO(A)")}
                                << QList<int>{1, 1, 1, 0, 1, 1, 1, 1, 0, 1} << 8 << 4;
    // texts of no counted line, the council text of the report card among them
    QTest::newRow("sem linha") << QStringList{QString(), QStringLiteral("ATIVO(A)"),
                                              QStringLiteral("APROVADO(A) POR CONSELHO DE CLASSE"),
                                              QStringLiteral("aprovado(a)"), QStringLiteral("FALTA NOTA")}
                               << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0} << 0 << 0;
    QTest::newRow("falta computar nota conta entre os ativos")
        << QStringList{QStringLiteral("FALTA COMPUTAR NOTA"), QStringLiteral("APROVADO(A)")}
        << QList<int>{1, 0, 0, 1, 0, 0, 0, 0, 0, 0} << 2 << 2;
}

// Reads the counters back by line number, so a change in the order of the Linha values shows up
// here as a mismatch.
void TesteRelacaoAlunos::contadores()
{
    QFETCH(QStringList, resultados);
    QFETCH(QList<int>, porLinha);
    QFETCH(int, total);
    QFETCH(int, ativos);
    Contadores c;
    for (const QString &r : resultados)
        c.conta(r);
    QList<int> obtidos;
    for (int i = 0; i < Quantidade; ++i)
        obtidos << c.quantidade(Linha(i));
    QCOMPARE(obtidos, porLinha);
    QCOMPARE(c.total(), total);
    QCOMPARE(c.ativos(), ativos);
}

// The rows vary the ticked lines and the status rows over one fixed class of six. V has an empty
// result: it is expected in no list and not counted, which is why the total is 5 in every row.
void TesteRelacaoAlunos::relacao_data()
{
    QTest::addColumn<QList<int>>("linhas");     // ticked lines
    QTest::addColumn<QStringList>("situacoes"); // status rows of the class: "code=letter", by code and date
    QTest::addColumn<QStringList>("esperado");  // "code=RESULT" by code
    QTest::addColumn<int>("total");

    const QList<int> todas{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // the class: A approved, R failed, T transferred, E dropped out, S suspended, V without result
    QTest::newRow("todas") << todas << QStringList{}
                           << QStringList{QStringLiteral("A=APROVADO(A)"), QStringLiteral("E=DESISTENTE"),
                                          QStringLiteral("R=REPROVADO(A)"), QStringLiteral("S=SUSPENSO(A)"),
                                          QStringLiteral("T=TRANSFERIDO(A)")}
                           << 5;
    QTest::newRow("saídas não marcadas saem, também as da turma")
        << QList<int>{0, 5} << QStringList{QStringLiteral("T=T"), QStringLiteral("E=E"), QStringLiteral("Z=T")}
        << QStringList{QStringLiteral("A=APROVADO(A)"), QStringLiteral("S=SUSPENSO(A)")} << 5;
    QTest::newRow("transferidos marcados entram da turma")
        << QList<int>{0, 4} << QStringList{QStringLiteral("Z=T")}
        << QStringList{QStringLiteral("A=APROVADO(A)"), QStringLiteral("T=TRANSFERIDO(A)"),
                       QStringLiteral("Z=TRANSFERIDO(A)")}
        << 5;
    // A leaving letter replaces the result already listed: A goes from approved to dropped out, R
    // from failed to deceased. The total was settled when the students were added and stays at 5.
    QTest::newRow("saída sobre um aluno listado, sem mudar os contadores")
        << todas << QStringList{QStringLiteral("A=E"), QStringLiteral("R=F")}
        << QStringList{QStringLiteral("A=DESISTENTE"), QStringLiteral("E=DESISTENTE"), QStringLiteral("R=FALECIDO(A)"),
                       QStringLiteral("S=SUSPENSO(A)"), QStringLiteral("T=TRANSFERIDO(A)")}
        << 5;
    QTest::newRow("saída de um aluno não marcado o põe na lista")
        << QList<int>{0, 6} << QStringList{QStringLiteral("R=E")}
        << QStringList{QStringLiteral("A=APROVADO(A)"), QStringLiteral("E=DESISTENTE"), QStringLiteral("R=DESISTENTE")}
        << 5;
    // A keeps its approval in spite of the letter C, and R, Z, Y and X are not brought in. The
    // letters are matched by case: "t" does not stand for "T".
    QTest::newRow("outras letras não põem ninguém na lista")
        << QList<int>{0}
        << QStringList{QStringLiteral("A=C"), QStringLiteral("R=S"), QStringLiteral("Z=D"), QStringLiteral("Y=t"),
                       QStringLiteral("X=A")}
        << QStringList{QStringLiteral("A=APROVADO(A)")} << 5;
    // The last status row of a student decides, so the rows must arrive by code and date. Z leaves
    // and comes back with A, and ends up unlisted; Y has E and then T, and is listed as
    // transferred.
    QTest::newRow("volta depois da saída")
        << todas
        << QStringList{QStringLiteral("Z=T"), QStringLiteral("Z=A"), QStringLiteral("Y=E"), QStringLiteral("Y=T")}
        << QStringList{QStringLiteral("A=APROVADO(A)"),    QStringLiteral("E=DESISTENTE"),
                       QStringLiteral("R=REPROVADO(A)"),   QStringLiteral("S=SUSPENSO(A)"),
                       QStringLiteral("T=TRANSFERIDO(A)"), QStringLiteral("Y=TRANSFERIDO(A)")}
        << 5;
    // Nobody in this class has a missing mark, and ticking "Ativos" does not bring in A, R or S,
    // although they count as active.
    QTest::newRow("falta computar nota e ativos não listam ninguém")
        << QList<int>{3, 8} << QStringList{} << QStringList{} << 5;
    QTest::newRow("nenhuma marcada, a contagem continua") << QList<int>{} << QStringList{} << QStringList{} << 5;
}

// Follows the order the list is built in: students with their results, then status rows on top of
// them, then limpa, then the sorted copy. Status rows applied first would have no result to
// replace.
void TesteRelacaoAlunos::relacao()
{
    QFETCH(QList<int>, linhas);
    QFETCH(QStringList, situacoes);
    QFETCH(QStringList, esperado);
    QFETCH(int, total);
    Relacao r(marcadas(linhas));
    const std::pair<const char *, const char *> turma[] = {
        {"A", "APROVADO(A)"}, {"R", "REPROVADO(A)"}, {"T", "TRANSFERIDO(A)"},
        {"E", "DESISTENTE"},  {"S", "SUSPENSO(A)"},  {"V", ""},
    };
    // The name is "NOME " plus the code, so sorting by name or by code gives the same order and
    // the expected lists do not hang on which one is used.
    for (const auto &[c, resultado] : turma)
        r.adicionaAluno(QLatin1String(c), QStringLiteral("NOME ") + QLatin1String(c), QString::fromUtf8(resultado));
    QList<Relacao::Situacao> lidas;
    // Splits "Z=T" at the equals sign: section 0 is the code Z, the rest is the letter T.
    for (const QString &s : situacoes)
        lidas << Relacao::Situacao{s.section(u'=', 0, 0), QStringLiteral("NOME ") + s.section(u'=', 0, 0),
                                   s.section(u'=', 1)};
    r.aplicaSituacoes(lidas);
    r.limpa();
    QCOMPARE(descreve(r.ordenada(true)), esperado);
    QCOMPARE(r.contadores().total(), total);
}

// Collects the value tuples of each table as strings and sends them as one multi-row insert per
// table. A failed insert stops the set-up through QVERIFY, and Qt Test then skips the tests
// instead of running them on half the data.
void TesteRelacaoAlunos::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    const BancoTeste &b = *m_banco;
    QStringList alunos, matriculas, notas, situacoes, conselho;
    // Status letter by student number; null means no status row, which holds for 1 to 21. The loop
    // below tests the pointer before adding a row.
    const auto letraDoAluno = [](int i) -> const char * {
        if (i >= 22 && i <= 24)
            return "T";
        if (i == 25 || i == 26)
            return "S";
        if (i == 27 || i == 28)
            return "E";
        if (i == 29)
            return "D";
        if (i == 30)
            return "F";
        return nullptr;
    };
    for (int i = 1; i <= 30; ++i) {
        const QString c = codigo(i);
        // Two digits with a leading zero, so that text order equals number order: without it
        // "ALUNO 10" would sort before "ALUNO 2".
        const QString nome = QStringLiteral("ALUNO %1").arg(31 - i, 2, 10, QLatin1Char('0'));
        alunos << QStringLiteral("('%1', '%2', '%3')").arg(c, nome, i % 2 ? QStringLiteral("U") : QStringLiteral("R"));
        matriculas << QStringLiteral("('%1', '%2', '000001', '5º ANO A', 2023)").arg(c, nome);
        // The five marks of a student are equal, so the outcome is plain: 2 lies below the Media
        // of 5 set in tanounidade, 8 above it.
        const int nota = (i >= 13 && i <= 21) ? 2 : 8;
        // The second arg() fills every %2 at once, putting the same mark into Nota1 to Nota5.
        notas << QStringLiteral("(2023, '%1', '000001', '5º ANO A', '000001', %2, %2, %2, %2, %2)").arg(c).arg(nota);
        // Students 19 to 21 have the same failing marks as 13 to 18; this council row is the one
        // thing that sets them apart.
        if (i >= 19 && i <= 21)
            conselho << QStringLiteral("(2023, '%1', '000001', 'APR', 6)").arg(c);
        if (const char *l = letraDoAluno(i))
            situacoes << QStringLiteral("('%1', 2023, '2023-06-01', '%2', '000001')").arg(c, QLatin1String(l));
    }
    alunos << QStringLiteral("('000201', 'ZULEICA', 'R')") << QStringLiteral("('000202', 'YARA', 'U')")
           << QStringLiteral("('000203', 'XAVIER', 'U')") << QStringLiteral("('000301', 'RUI', 'R')")
           << QStringLiteral("('000302', 'SARA', 'R')");
    // ZULEICA was in the class in 2022 only and YARA gets no enrolment at all, so both lack one
    // for 2023. XAVIER has one, in another class. The checkbox of the panel separates them by
    // this.
    matriculas << QStringLiteral("('000201', 'ZULEICA', '000001', '5º ANO A', 2022)")
               << QStringLiteral("('000203', 'XAVIER', '000002', '5º ANO B', 2023)")
               << QStringLiteral("('000301', 'RUI', '000003', '5º ANO C', 2023)")
               << QStringLiteral("('000302', 'SARA', '000003', '5º ANO C', 2023)");
    // XAVIER's row A belongs to class 000002 and has the same date as his transfer. It must not
    // cancel his leaving of class 000001, where the tests expect him as transferred.
    situacoes << QStringLiteral("('000201', 2023, '2023-03-01', 'T', '000001')")
              << QStringLiteral("('000202', 2023, '2023-04-01', 'E', '000001')")
              << QStringLiteral("('000203', 2023, '2023-05-01', 'T', '000001')")
              << QStringLiteral("('000203', 2023, '2023-05-01', 'A', '000002')");
    QVERIFY(b.exec(QStringLiteral("insert into tturma (Codigo, Descricao) values ('000001', '5º ANO A'), "
                                  "('000002', '5º ANO B'), ('000003', '5º ANO C'), ('000004', '5º ANO D')")));
    QVERIFY(b.exec(QStringLiteral("insert into tdisciplina (Codigo, Disciplina, Abreviatura, Reprova, Sequencia) "
                                  "values ('000001', 'MATEMÁTICA', 'MAT', 'S', 'A')")));
    // Class 000003 gets a subject but no rows in tnota, which leaves its students without a
    // result.
    QVERIFY(b.exec(QStringLiteral("insert into titemturma (Codigo, Turma, Disciplina) values (1, '000001', '000001'), "
                                  "(2, '000003', '000001')")));
    QVERIFY(b.exec(QStringLiteral("insert into tanounidade (Ano, Media, NotaProvaFinal, MediaFreq, DiasLetivos, Un1DE) "
                                  "values (2023, 5, 5, 75, 200, '2023-02-01')")));
    QVERIFY(b.exec(QStringLiteral("insert into taluno (Codigo, Aluno, Localizacao) values ") + alunos.join(u',')));
    QVERIFY(b.exec(QStringLiteral("insert into tmatricula1 (Aluno, Aluno1, Turma, Turma1, Ano) values ")
                   + matriculas.join(u',')));
    QVERIFY(b.exec(QStringLiteral("insert into tnota (Ano, Aluno, Turma, Turma1, Diciplina, Nota1, Nota2, Nota3, "
                                  "Nota4, Nota5) values ")
                   + notas.join(u',')));
    QVERIFY(b.exec(QStringLiteral("insert into tsituacao (Aluno, Ano, data, Ativo, turma) values ")
                   + situacoes.join(u',')));
    QVERIFY(b.exec(QStringLiteral("insert into tconceitos (Ano, Aluno, Disciplina, Situacao, Conceito1) values ")
                   + conselho.join(u',')));
    // An update, so it counts on tempresa already holding a row. The report's header lines are
    // compared with these texts.
    QVERIFY(b.exec(QStringLiteral("update tempresa set Empresa = 'ESCOLA MUNICIPAL MODELO', "
                                  "Cabecalho1 = 'PREFEITURA MUNICIPAL', Cabecalho2 = 'SECRETARIA DE EDUCAÇÃO'")));
}

// The order matters: the recorder is in place before the window exists, and the context is reset
// before the year is set, since a later reset would lose it. The window is built last, with the
// year already known.
void TesteRelacaoAlunos::init()
{
    m_mensagens = std::make_unique<Mensagens::Gravador>();
    Contexto().reinicia();
    Contexto().AnoBase = 2023;
    Contexto().TipoUsuario = QStringLiteral("A");
    m_janela = std::make_unique<TF_Certificado>(nullptr, m_banco->nomeConexao());
    // The window belongs to the unique_ptr. If closing it deleted it as well, the reset in cleanup
    // would delete it a second time.
    m_janela->setAttribute(Qt::WA_DeleteOnClose, false);
    m_janela->show();
}

// Takes things down in the reverse order of init, so the recorder outlives the window.
void TesteRelacaoAlunos::cleanup()
{
    m_janela.reset();
    m_mensagens.reset();
}

// With an empty class code no class is chosen, which is how the test of the missing-class message
// gets there. An empty list is returned both when nothing was printed and when the report has no
// items, so callers that care check impresso() themselves.
QList<Relatorio::Desenhado> TesteRelacaoAlunos::visualiza(const QString &turma, const std::function<void()> &escolhe)
{
    if (!turma.isEmpty())
        m_janela->EscolheTurma(turma);
    QTest::mouseClick(m_janela->BitBtn9, Qt::LeftButton);
    // Runs after the panel was opened, because opening it ticks every line again and would undo
    // choices made earlier.
    if (escolhe)
        escolhe();
    // Without a class the panel does not open, and there is no print button to press.
    if (m_janela->Panel4->isVisible())
        QTest::mouseClick(m_janela->BitBtn6, Qt::LeftButton);
    return m_janela->impresso() ? m_janela->impresso()->itens() : QList<Relatorio::Desenhado>{};
}

// Walks through the panel in one run, and the steps build on each other: the cursor, the ticks and
// the focus left by one part are the starting point of the next.
void TesteRelacaoAlunos::painel()
{
    m_janela->activateWindow();
    // Qt reports a focus widget only while one of the application's windows is active, so the
    // focus checks below need this wait.
    QVERIFY(QTest::qWaitForWindowActive(m_janela.get()));
    QVERIFY(m_janela->BitBtn9->isEnabled());
    QVERIFY(!m_janela->Panel4->isVisible());
    m_janela->EscolheTurma(QStringLiteral("000001"));
    QTest::mouseClick(m_janela->BitBtn9, Qt::LeftButton);
    QVERIFY(m_janela->Panel4->isVisible());
    QListWidget *lista = m_janela->CheckListBox1;
    QCOMPARE(lista->count(), 10);
    QCOMPARE(QApplication::focusWidget(), lista);
    // two columns of five lines, all of them in sight
    for (int i = 0; i < lista->count(); ++i) {
        const QRect r = lista->visualItemRect(lista->item(i));
        QVERIFY2(lista->viewport()->rect().contains(r), qPrintable(lista->item(i)->text()));
        QCOMPARE(r.left() > lista->visualItemRect(lista->item(0)).left(), i >= 5);
    }
    // Space unticks the line under the cursor; the panel opened again ticks every line
    QTest::keyClick(lista, Qt::Key_Down);
    QTest::keyClick(lista, Qt::Key_Space);
    // One step down from the first line lands on index 1, which also shows that the cursor starts
    // at index 0.
    QCOMPARE(lista->item(1)->checkState(), Qt::Unchecked);
    QTest::mouseClick(m_janela->BitBtn8, Qt::LeftButton);
    QVERIFY(!m_janela->Panel4->isVisible());
    QTest::mouseClick(m_janela->BitBtn9, Qt::LeftButton);
    for (int i = 0; i < lista->count(); ++i)
        QCOMPARE(lista->item(i)->checkState(), Qt::Checked);
    QVERIFY(m_janela->CheckBox5->isChecked());
    QCOMPARE(m_janela->RadioGroup4->checkedId(), 0);
    QCOMPARE(m_janela->RadioGroup1->checkedId(), 0);
    // Esc closes the panel, not the hub, and gives the focus back to the button that opened it
    QTest::keyClick(lista, Qt::Key_Escape);
    QVERIFY(!m_janela->Panel4->isVisible());
    QVERIFY(m_janela->isVisible());
    QCOMPARE(QApplication::focusWidget(), m_janela->BitBtn9);
    // Opened once more for the layout and keyboard checks, which need the panel visible and the
    // focus back on the list.
    QTest::mouseClick(m_janela->BitBtn9, Qt::LeftButton);
    // with the panel open the hub still fits a 1280x720 screen, the panel whole inside it
    const QSize minimo = m_janela->minimumSizeHint();
    QVERIFY2(minimo.width() <= 1280 && minimo.height() <= 720,
             qPrintable(QStringLiteral("%1x%2").arg(minimo.width()).arg(minimo.height())));
    QVERIFY(m_janela->rect().contains(m_janela->Panel4->geometry()));
    QVERIFY(!m_janela->Panel4->geometry().intersects(m_janela->RadioGroup3Caixa->geometry()));
    QVERIFY(m_janela->Panel4->height() >= m_janela->Panel4->minimumSizeHint().height());
    // Tab goes from the check list through the panel's choices to its buttons, "Visualizar"
    // runs from the keyboard and the panel stays open after the preview
    const QList<QWidget *> paradas = OrdemFoco::paradas(m_janela.get());
    // The position of the list is looked up, because the hub has other stops before it. The two
    // stops right after it are skipped over here, and the next three are compared.
    const qsizetype lista0 = paradas.indexOf(lista);
    QVERIFY(lista0 >= 0);
    QCOMPARE(paradas.mid(lista0 + 3, 3), (QList<QWidget *>{m_janela->CheckBox5, m_janela->BitBtn6, m_janela->BitBtn8}));
    // Each Tab goes to whichever widget has the focus by then. Four of them lead from the list
    // past two stops and CheckBox5 to BitBtn6, matching offset 4 in the stops above.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_janela->BitBtn6);
    QTest::keyClick(m_janela->BitBtn6, Qt::Key_Return);
    QVERIFY(m_janela->impresso());
    QVERIFY(m_janela->Panel4->isVisible());
}

// Prints with the panel's default choices. The nine categories add up to the class: 12 + 6 + 3 + 0
// + 3 + 2 + 2 + 1 + 1 = 30. Active are 12 + 6 + 3 + 0 + 2 = 23, or 76.67%.
void TesteRelacaoAlunos::resumoDaTurma()
{
    const QList<Relatorio::Desenhado> itens = visualiza(QStringLiteral("000001"));
    QVERIFY2(m_mensagens->textos().isEmpty(), qPrintable(m_mensagens->textos().join(u'|')));
    const auto id = ApoioImpressao::porId(itens);
    const std::pair<const char *, const char *> esperados[] = {
        {"QRLabel9", "12 (40.00%)"}, {"QRLabel10", "6 (20.00%)"},  {"QRLabel11", "3 (10.00%)"},
        {"QRLabel12", "0 (0.00%)"},  {"QRLabel15", "3 (10.00%)"},  {"QRLabel21", "2 (6.67%)"},
        {"QRLabel22", "2 (6.67%)"},  {"QRLabel23", "1 (3.33%)"},   {"QRLabel27", "1 (3.33%)"},
        {"QRLabel13", "30"},         {"QRLabel24", "23 (76.67%)"},
    };
    for (const auto &[rotulo, valor] : esperados)
        QCOMPARE(id.value(QLatin1String(rotulo)), QStringList{QString::fromUtf8(valor)});
    QCOMPARE(
        id.value(QStringLiteral("cap_QRLabel9")),
        QStringList{QStringLiteral("APROVADOS(AS)..............................................................")});
    QCOMPARE(id.value(QStringLiteral("cap_QRLabel11")),
             QStringList{QStringLiteral("APROVADOS(AS) POR CONSELHO DE CLASSE..............")});
    QCOMPARE(id.value(QStringLiteral("cap_QRLabel13")),
             QStringList{QStringLiteral("TOTAL DE ALUNOS...........................................................")});
    QCOMPARE(id.value(QStringLiteral("cap_QRLabel24")),
             QStringList{QStringLiteral(
                 "ATIVOS..............................................................................")});
    QCOMPARE(id.value(QStringLiteral("QRLabel2")), QStringList{QStringLiteral("ANO: 2023 -  TURMA: 5º ANO A")});
    // Joining makes a missing item and one with an empty text compare alike: no zone chosen, no
    // zone caption.
    QCOMPARE(id.value(QStringLiteral("QRLabel25")).join(QString()), QString());
    QCOMPARE(id.value(QStringLiteral("lbTitulo")), QStringList{QStringLiteral("RELAÇÃO DE ALUNOS")});
    QCOMPARE(id.value(QStringLiteral("Empresa")), QStringList{QStringLiteral("ESCOLA MUNICIPAL MODELO")});
    QCOMPARE(id.value(QStringLiteral("Cabecalho2")), QStringList{QStringLiteral("SECRETARIA DE EDUCAÇÃO")});
    // the thirty students with their results, and XAVIER, enrolled elsewhere, who left this class
    const QStringList codigos = id.value(QStringLiteral("Aluno"));
    // 30 students plus XAVIER make 31 rows, while the total above stays at 30: he is listed but
    // not counted.
    QCOMPARE(codigos.size(), 31);
    const QStringList resultados = id.value(QStringLiteral("Resultado"));
    // Codes and results are parallel lists, one entry per printed row. A code that is not found
    // gives index -1 and so an empty text, which fails the comparison instead of reading out of
    // range.
    const auto resultadoDe = [&](const QString &c) { return resultados.value(codigos.indexOf(c)); };
    QCOMPARE(resultadoDe(codigo(1)), QStringLiteral("APROVADO(A)"));
    QCOMPARE(resultadoDe(codigo(13)), QStringLiteral("REPROVADO(A)"));
    QCOMPARE(resultadoDe(codigo(19)), QStringLiteral("APROVADO(A) POR CONSELHO CLASSE"));
    QCOMPARE(resultadoDe(codigo(22)), QStringLiteral("TRANSFERIDO(A)"));
    QCOMPARE(resultadoDe(codigo(25)), QStringLiteral("SUSPENSO(A)"));
    QCOMPARE(resultadoDe(codigo(27)), QStringLiteral("DESISTENTE"));
    QCOMPARE(resultadoDe(codigo(29)), QStringLiteral("DESLIGADO(A)"));
    QCOMPARE(resultadoDe(codigo(30)), QStringLiteral("FALECIDO(A)"));
    QCOMPARE(resultadoDe(QStringLiteral("000203")), QStringLiteral("TRANSFERIDO(A)"));
    QCOMPARE(m_janela->impresso()->paginaLayout().pageSize().id(), QPageSize::A4);
    QCOMPARE(m_janela->impresso()->paginaLayout().orientation(), QPageLayout::Portrait);
}

// Starts from the 31 rows of the full list. Without transferred students, 22 to 24 and XAVIER go,
// leaving 27; without dropped out and deceased, 27, 28 and 30 go, leaving 28.
void TesteRelacaoAlunos::categorias_data()
{
    QTest::addColumn<QList<int>>("desmarcadas"); // lines unticked in the panel
    QTest::addColumn<int>("linhas");             // rows listed
    QTest::addColumn<QStringList>("ausentes");   // results that must not be listed

    QTest::newRow("sem transferidos") << QList<int>{Transferidos} << 27
                                      << QStringList{QStringLiteral("TRANSFERIDO(A)")};
    QTest::newRow("sem desistentes e falecidos")
        << QList<int>{Desistentes, Falecidos} << 28
        << QStringList{QStringLiteral("DESISTENTE"), QStringLiteral("FALECIDO(A)")};
    // The empty string among the absent results makes sure that no row is printed without a
    // result.
    QTest::newRow("somente aprovados") << QList<int>{Reprovados, AprovadosConselho, FaltaComputarNota, Transferidos,
                                                     Suspensos,  Desistentes,       Desligados,        Ativos,
                                                     Falecidos}
                                       << 12
                                       << QStringList{QStringLiteral("TRANSFERIDO(A)"), QStringLiteral("SUSPENSO(A)"),
                                                      QString()};
    QTest::newRow("somente falta computar nota e ativos")
        << QList<int>{Aprovados, Reprovados,  AprovadosConselho, Transferidos,
                      Suspensos, Desistentes, Desligados,        Falecidos}
        << 0 << QStringList{};
}

void TesteRelacaoAlunos::categorias()
{
    QFETCH(QList<int>, desmarcadas);
    QFETCH(int, linhas);
    QFETCH(QStringList, ausentes);
    const QList<Relatorio::Desenhado> itens = visualiza(QStringLiteral("000001"), [&] {
        for (int l : desmarcadas)
            m_janela->CheckListBox1->item(l)->setCheckState(Qt::Unchecked);
    });
    // Tells a printed report with no rows, as in the last data row, from no report at all; the row
    // count would be 0 in both cases.
    QVERIFY(m_janela->impresso());
    const auto id = ApoioImpressao::porId(itens);
    QCOMPARE(id.value(QStringLiteral("Aluno")).size(), linhas);
    for (const QString &r : ausentes)
        QVERIFY2(!id.value(QStringLiteral("Resultado")).contains(r), qPrintable(r));
    // the counters do not depend on what is listed
    QCOMPARE(id.value(QStringLiteral("QRLabel15")), QStringList{QStringLiteral("3 (10.00%)")});
    QCOMPARE(id.value(QStringLiteral("QRLabel13")), QStringList{QStringLiteral("30")});
}

// CheckBox5 switches between two groups of leavers and does not add one to the other: ticked gives
// XAVIER, enrolled in 2023, unticked gives YARA and ZULEICA. The class's own students stay either
// way. The zone narrows both students and counters: of the 12 approved six are urban, and 6 of 15
// is again 40.00%.
void TesteRelacaoAlunos::zonaEMatricula_data()
{
    QTest::addColumn<int>("zona");
    QTest::addColumn<bool>("matriculados");
    QTest::addColumn<QStringList>("saidas"); // the leavers of the class listed besides its students
    QTest::addColumn<int>("linhas");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("aprovados");
    QTest::addColumn<QString>("legendaZona");

    const QString urbana = QStringLiteral("ALUNOS DA ZONA URBANA");
    const QString rural = QStringLiteral("ALUNOS DA ZONA RURAL");
    QTest::newRow("todas, matriculados") << 0 << true << QStringList{QStringLiteral("XAVIER")} << 31
                                         << QStringLiteral("30") << QStringLiteral("12 (40.00%)") << QString();
    QTest::newRow("urbana, matriculados") << 1 << true << QStringList{QStringLiteral("XAVIER")} << 16
                                          << QStringLiteral("15") << QStringLiteral("6 (40.00%)") << urbana;
    QTest::newRow("rural, matriculados") << 2 << true << QStringList{} << 15 << QStringLiteral("15")
                                         << QStringLiteral("6 (40.00%)") << rural;
    QTest::newRow("todas, sem matrícula no ano")
        << 0 << false << QStringList{QStringLiteral("YARA"), QStringLiteral("ZULEICA")} << 32 << QStringLiteral("30")
        << QStringLiteral("12 (40.00%)") << QString();
    QTest::newRow("urbana, sem matrícula no ano") << 1 << false << QStringList{QStringLiteral("YARA")} << 16
                                                  << QStringLiteral("15") << QStringLiteral("6 (40.00%)") << urbana;
    QTest::newRow("rural, sem matrícula no ano") << 2 << false << QStringList{QStringLiteral("ZULEICA")} << 16
                                                 << QStringLiteral("15") << QStringLiteral("6 (40.00%)") << rural;
}

// Zone and checkbox are set by clicks, as a user would. CheckBox5 starts ticked, so a single click
// unticks it.
void TesteRelacaoAlunos::zonaEMatricula()
{
    QFETCH(int, zona);
    QFETCH(bool, matriculados);
    QFETCH(QStringList, saidas);
    QFETCH(int, linhas);
    QFETCH(QString, total);
    QFETCH(QString, aprovados);
    QFETCH(QString, legendaZona);
    const QList<Relatorio::Desenhado> itens = visualiza(QStringLiteral("000001"), [&] {
        m_janela->RadioGroup4->button(zona)->click();
        if (!matriculados)
            m_janela->CheckBox5->click();
    });
    const auto id = ApoioImpressao::porId(itens);
    const QStringList nomes = id.value(QStringLiteral("Aluno1"));
    QCOMPARE(nomes.size(), linhas);
    QStringList encontradas;
    // Asked in a fixed order, so the result can be compared with saidas whatever order the list
    // was printed in.
    for (const char *n : {"XAVIER", "YARA", "ZULEICA"})
        if (nomes.contains(QLatin1String(n)))
            encontradas << QLatin1String(n);
    QCOMPARE(encontradas, saidas);
    QCOMPARE(id.value(QStringLiteral("QRLabel13")), QStringList{total});
    QCOMPARE(id.value(QStringLiteral("QRLabel9")), QStringList{aprovados});
    QCOMPARE(id.value(QStringLiteral("QRLabel25")).join(QString()), legendaZona);
}

// Names run against codes, so the first two rows tell the orders apart: by code 000101 comes
// first, which is "ALUNO 30". XAVIER sorts after the class in both and does not disturb them.
void TesteRelacaoAlunos::ordem_data()
{
    QTest::addColumn<int>("ordem");
    QTest::addColumn<QStringList>("primeiros");
    QTest::newRow("nome") << 0 << QStringList{QStringLiteral("ALUNO 01"), QStringLiteral("ALUNO 02")};
    QTest::newRow("código") << 1 << QStringList{QStringLiteral("ALUNO 30"), QStringLiteral("ALUNO 29")};
}

void TesteRelacaoAlunos::ordem()
{
    QFETCH(int, ordem);
    QFETCH(QStringList, primeiros);
    const QList<Relatorio::Desenhado> itens =
        visualiza(QStringLiteral("000001"), [&] { m_janela->RadioGroup1->button(ordem)->click(); });
    QCOMPARE(ApoioImpressao::porId(itens).value(QStringLiteral("Aluno1")).mid(0, 2), primeiros);
}

void TesteRelacaoAlunos::semResultados()
{
    // students without grade rows have no result: nobody listed or counted, and the shares of
    // a total of 0 print as 0.00%
    const QList<Relatorio::Desenhado> itens = visualiza(QStringLiteral("000003"));
    QVERIFY2(m_mensagens->textos().isEmpty(), qPrintable(m_mensagens->textos().join(u'|')));
    QVERIFY(m_janela->impresso());
    const auto id = ApoioImpressao::porId(itens);
    QVERIFY(id.value(QStringLiteral("Aluno")).isEmpty());
    for (const char *rotulo : {"QRLabel9", "QRLabel10", "QRLabel11", "QRLabel12", "QRLabel15", "QRLabel21", "QRLabel22",
                               "QRLabel23", "QRLabel27", "QRLabel24"})
        QCOMPARE(id.value(QLatin1String(rotulo)), QStringList{QStringLiteral("0 (0.00%)")});
    QCOMPARE(id.value(QStringLiteral("QRLabel13")), QStringList{QStringLiteral("0")});
}

// Class 000004 has no enrolments, and both students of 000003 are rural, so the urban zone leaves
// nobody. The two cases share one message.
void TesteRelacaoAlunos::mensagens_data()
{
    QTest::addColumn<QString>("turma");
    QTest::addColumn<int>("zona");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("sem turma") << QString() << 0 << QStringLiteral("Selecione uma Turma");
    QTest::newRow("turma sem matrícula") << QStringLiteral("000004") << 0
                                         << QStringLiteral("Nenhum aluno matriculado.");
    QTest::newRow("ninguém da zona") << QStringLiteral("000003") << 1 << QStringLiteral("Nenhum aluno matriculado.");
}

void TesteRelacaoAlunos::mensagens()
{
    QFETCH(QString, turma);
    QFETCH(int, zona);
    QFETCH(QString, mensagem);
    // The zone is clicked even when no class was given and the panel stayed closed; the click then
    // has no bearing on the message.
    visualiza(turma, [&] { m_janela->RadioGroup4->button(zona)->click(); });
    QCOMPARE(m_mensagens->textos(), QStringList{mensagem});
    QVERIFY(!m_janela->previa());
    // After a message the panel stays open, so the choices can be changed; without a class it was
    // not opened.
    QCOMPARE(m_janela->Panel4->isVisible(), !turma.isEmpty());
}

// Checks the text read back from the written file, so it covers the printed output and not just
// the drawn items.
void TesteRelacaoAlunos::pdf()
{
    visualiza(QStringLiteral("000001"));
    QVERIFY(m_janela->impresso());
    // The folder and the file in it are removed when this object goes out of scope.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("relacao.pdf"));
    QVERIFY(m_janela->impresso()->pdf(arquivo));
    const QString texto = ApoioImpressao::textoPdf(arquivo);
    // The patterns allow any white space between columns, since the gap is up to the text
    // extraction. A closing \n asks for the result to end its line. "ALUNO 10" is student 21, the
    // last one approved by the council.
    for (const char *padrao :
         {"RELAÇÃO DE ALUNOS", "ANO: 2023 -\\s+TURMA: 5º ANO A", "ALUNO\\s+RESULTADO",
          "000101\\s+ALUNO 30\\s+APROVADO\\(A\\)\\n", "ALUNO 10\\s+APROVADO\\(A\\) POR CONSELHO CLASSE\\n",
          "APROVADOS\\(AS\\)\\.+\\s*12 \\(40\\.00%\\)", "SUSPENSO\\(A\\)\\.+\\s*2 \\(6\\.67%\\)",
          "FALECIDOS\\(AS\\)\\.+\\s*1 \\(3\\.33%\\)", "TOTAL DE ALUNOS\\.+\\s*30\\n",
          "ATIVOS\\.+\\s*23 \\(76\\.67%\\)"})
        QVERIFY2(texto.contains(QRegularExpression(QString::fromUtf8(padrao))), qPrintable(texto));
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included after it
// because the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(TesteRelacaoAlunos)
#include "tst_relacaoalunos.moc"
