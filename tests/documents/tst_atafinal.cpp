// The final-results minutes: the final average of a grade row, the cell of a subject, the result
// of a student and the marking of those who left, as tables of cases; the whole table of a class
// (leavers, exemptions, council decisions, fifteen subjects); the analytic print by item and the
// synthetic one by item and as a PDF; and the window, which leaves the working context as it was.
#include "../grades/ApoioNotas.h"
#include "ApoioConsulta.h"
#include "ApoioImpressao.h"
#include "ApoioPlanilha.h"
#include "AtaFinal.h"
#include "EditData.h"
#include "ImpressaoAtaFinal.h"
#include "Mensagens.h"
#include "MontaAtaFinal.h"
#include "PastaDocumentos.h"
#include "Planilha.h"
#include "Relatorio.h"
#include "SituacaoAnual.h"

#include <QButtonGroup>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest/QTest>
#include <memory>

using namespace ApoioNotas;

namespace {

const QString ConexaoTeste = QStringLiteral("ADConnection"); // the search dialog reads it too

// Snapshot of the working context, taken before and after an action to prove that the minutes of
// another year leave it alone. The comparison of doubles is exact, which suits values that should
// come back unchanged.
struct Estado
{
    int AnoBase;
    double MediaAno, NotaProvaFinalAno, MediaFreqAno;
    int DiasLetivosAno;
    bool operator==(const Estado &) const = default;
};

Estado estado()
{
    const auto &c = Contexto();
    return {c.AnoBase, c.MediaAno, c.NotaProvaFinalAno, c.MediaFreqAno, c.DiasLetivosAno};
}

// Year settings for the pure calculations, without the database. Marks are whole hundredths, so
// 500 means 5.00; integers keep the limits in the tables exact.
ParametrosNotas ano(int periodos = 4, int media = 500, int notaProvaFinal = 500)
{
    ParametrosNotas p;
    p.ano = 2021;
    p.temLinha = true;
    p.inicio[0] = QDate(2021, 2, 1);
    p.periodos = periodos;
    p.media = media;
    p.notaProvaFinal = notaProvaFinal;
    return p;
}

// Marks in hundredths by position. A negative entry, or a position beyond the end of the list,
// leaves that mark unset, which is not the same as a mark of zero.
LinhaNota nota(const QList<int> &marcas, std::optional<int> provaFinal = std::nullopt)
{
    LinhaNota l;
    for (int i = 0; i < marcas.size(); ++i)
        if (marcas[i] >= 0)
            l.nota[size_t(i)] = marcas[i];
    l.provaFinal = provaFinal;
    return l;
}

// "name: cells | result" of each row of a table.
QStringList linhasDe(const TabelaAtaFinal &t)
{
    // Cells are joined with one blank, so an empty cell shows as two blanks in a row: "DANIEL: 4.5
    // 6.5" has nothing under ARTES.
    QStringList r;
    for (const LinhaAtaFinal &l : t.linhas)
        r << l.aluno + QStringLiteral(": ") + l.celulas.join(u' ') + QStringLiteral(" | ") + l.resultado;
    return r;
}

// "text" or "text!" (red) of one id in one document, in drawing order.
QStringList comCor(const QList<Relatorio::Desenhado> &itens, const QString &id, int documento = 0)
{
    // The document matters because a class with many subjects is printed as several documents that
    // reuse the same ids.
    QStringList r;
    for (const Relatorio::Desenhado &d : itens)
        if (d.id == id && d.documento == documento)
            r << d.texto + (d.cor == QColor(Qt::red) ? QStringLiteral("!") : QString());
    return r;
}

} // namespace

// The first group of slots checks single rules as tables of cases; the second runs the whole path
// from the database to print, window and spreadsheet. init() rebuilds the data before each row and
// each test, so a test may change rows freely without putting them back.
class TesteAtaFinal : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void mediaFinal_data();
    void mediaFinal();
    void celula_data();
    void celula();
    void resultadoDasCelulas_data();
    void resultadoDasCelulas();
    void resultado_data();
    void resultado();
    void naoCursadas_data();
    void naoCursadas();

    void montagem();
    void quinzeDisciplinas();
    void analitica();
    void sintetica();
    void janela();
    void exportar();

private:
    // A pointer, so that the database can be destroyed before its connection is removed.
    std::unique_ptr<BancoTeste> m_banco;
};

void TesteAtaFinal::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    m_banco->outraConexao(ConexaoTeste);
}

void TesteAtaFinal::cleanupTestCase()
{
    // The search dialog is global and reads the test connection, so it goes before that connection
    // does. Deleting is harmless when no search was made, as the pointer is then null.
    delete F_Consulta;
    // Cleared so that no later code finds a pointer to the deleted dialog.
    F_Consulta = nullptr;
    m_banco.reset();
    QSqlDatabase::removeDatabase(ConexaoTeste);
}

// Class 000001 "1º ANO A" (level "ENSINO FUNDAMENTAL", shift "Manhã" in 2021) with MATEMÁTICA,
// ARTES (fails nobody) and PORTUGUÊS, ordered by their order letters; year 2021 with four grading
// periods and a pass mark of 5.00. ANA passes on a 4.96 average; BRUNO is exempt from PORTUGUÊS
// and has no grade row of it; CARLA is enrolled and transferred; DANIEL has a council decision;
// EDU left the class without an enrolment (two transfer rows of the class); FABIO has special
// needs and failing marks; GABI has a final exam that replaces her average. Class 000002 has
// fifteen subjects. The working context is another year with other marks.
void TesteAtaFinal::init()
{
    // The context differs from the settings of 2021 in every field: 7.0 against 5 for the average,
    // 6.5 against 5 for the exam, 80 against 75 and 190 against 200. A value of 2021 left behind
    // therefore shows up in estado().
    Contexto().reinicia();
    Contexto().AnoBase = 2024;
    Contexto().MediaAno = 7.0;
    Contexto().NotaProvaFinalAno = 6.5;
    Contexto().MediaFreqAno = 80.0;
    Contexto().DiasLetivosAno = 190;
    // tanounidade is among them because monta() adds a row for a year that lacks one, and the next
    // case must not find it.
    for (const char *t : {"taluno", "tturma", "tturmaano", "tdisciplina", "tmatricula1", "titemturma", "tnota",
                          "tempresa", "tanounidade", "tsituacao", "tconceitos", "tgrau"})
        QVERIFY(m_banco->exec(QStringLiteral("delete from %1").arg(QLatin1String(t))));
    // Comes first: the updates further down change class and student rows that this call has
    // inserted.
    QVERIFY(escola(*m_banco));
    QStringList disciplinas, curriculo;
    // Subjects D01 to D15 for class 000002, with short names AB01 to AB15 and order letters 'b' to
    // 'p'. Their curriculum keys run from 101 to 115, clear of the keys 1 to 3 of the other class.
    for (int i = 1; i <= 15; ++i) {
        const QString c = QStringLiteral("D%1").arg(i, 2, 10, QChar(u'0'));
        disciplinas << QStringLiteral("('%1', 'DISCIPLINA %2', 'AB%2', 'S', '%3')").arg(c, c.mid(1), QChar(u'a' + i));
        curriculo << QStringLiteral("(%1, '000002', '%2')").arg(100 + i).arg(c);
    }
    // Several rows are laid out against the expected order on purpose. CARLA's transfer of May is
    // inserted before her active row of March, so the date has to decide. EDU has two transfers in
    // 2021 and must still be listed once, and his row of 2020 must not count.
    QVERIFY(executa(
        *m_banco,
        {"update tturmaano set ano = 2021", "insert into tgrau (Codigo, Grau) values ('01', 'ENSINO FUNDAMENTAL')",
         "insert into tdisciplina (Codigo, Disciplina, Abreviatura, Reprova, Sequencia) values "
             + disciplinas.join(u','),
         // the curriculum made out of order: the minutes order it by order letter
         "insert into titemturma (Codigo, Turma, Disciplina) values (1, '000001', '000003'), (2, '000001', '000002'), "
         "(3, '000001', '000001'), "
             + curriculo.join(u','),
         "insert into taluno (Codigo, Aluno) values ('000005', 'EDU'), ('000006', 'FABIO'), ('000007', 'GABI')",
         "update taluno set Dispensa02 = '000003' where Codigo = '000002'",
         "update taluno set alespecial = 'S' where Codigo = '000006'",
         "insert into tempresa (Empresa, Cabecalho1, Cabecalho2, Secretario, SecretarioRegN, SecretarioAutN, Diretor, "
         "DiretorRegN, DiretorAutN, Estado, Un1DE, Un1AT) values ('ESCOLA MUNICIPAL TESTE', 'PREFEITURA MUNICIPAL', "
         "'SECRETARIA DE EDUCAÇÃO', '  MARIA SOUZA ', '123', '456', 'JOSÉ LIMA', '789', '012', 'PA', '2021-02-01', "
         "'2021-04-30')",
         "insert into tanounidade (Ano, Media, NotaProvaFinal, MediaFreq, DiasLetivos, tipounidade, Un1DE) values "
         "(2021, 5, 5, 75, 200, '4', '2021-02-01'), (2024, 7, 6.5, 80, 190, '4', '2024-02-01')",
         "insert into tsituacao (Aluno, Ano, data, Ativo, turma) values "
         "('000003', 2021, '2021-05-02', 'T', '000001'), ('000003', 2021, '2021-03-01', 'A', '000001'), "
         "('000005', 2021, '2021-04-01', 'T', '000001'), ('000005', 2021, '2021-06-01', 'T', '000001'), "
         "('000005', 2020, '2020-06-01', 'E', '000001')",
         "insert into tconceitos (Ano, Aluno, Disciplina, Situacao, Conceito1) values "
         "(2021, '000004', '000003', 'APR', 6.5), (2021, '000004', '000001', 'APR', 4.5)"}));
    // 000005 is left out: EDU has to be found through his transfer rows alone.
    for (const char *a : {"000001", "000002", "000003", "000004", "000006", "000007"})
        QVERIFY(matricula(*m_banco, a, "000001", 2021));
    QVERIFY(matricula(*m_banco, "000001", "000001", 2021)); // enrolled twice: listed once
    // Another year and another class, to show that enrolments are filtered by both.
    QVERIFY(matricula(*m_banco, "000001", "000002", 2022));
    // From CARLA on nobody has a row for ARTES. As that subject fails nobody, the cell stays empty
    // instead of reading N/C.
    QVERIFY(executa(*m_banco,
                    {"insert into tnota (Ano, Aluno, Turma, Diciplina, Nota1, Nota2, Nota3, Nota4, ProvaFinal) values "
                     // ANA: 19.84 / 4 = 4.96, shown 5.0 and passing
                     "(2021, '000001', '000001', '000001', 4.96, 4.96, 4.96, 4.96, null), "
                     "(2021, '000001', '000001', '000002', 8, 8, 8, 8, null), "
                     "(2021, '000001', '000001', '000003', 7, 7, 7, 7, null), "
                     // BRUNO: MATEMÁTICA 4.9 fails him
                     "(2021, '000002', '000001', '000001', 4.9, 4.9, 4.9, 4.9, null), "
                     "(2021, '000002', '000001', '000002', 9, 9, 9, 9, null), "
                     // CARLA: good marks, transferred
                     "(2021, '000003', '000001', '000001', 9, 9, 9, 9, null), "
                     // DANIEL: failing marks, the council approves
                     "(2021, '000004', '000001', '000001', 1, 1, 1, 1, null), "
                     "(2021, '000004', '000001', '000003', 1, 1, 1, 1, null), "
                     // FABIO: failing marks, special needs
                     "(2021, '000006', '000001', '000001', 2, 2, 2, 2, null), "
                     "(2021, '000006', '000001', '000003', 2, 2, 2, 2, null), "
                     // GABI: 3.0 average, final exam 6.0; PORTUGUÊS without marks gives 0.0
                     "(2021, '000007', '000001', '000001', 3, 3, 3, 3, 6), "
                     "(2021, '000007', '000001', '000003', null, null, null, null, null), "
                     // EDU's marks, from before he left, are never shown
                     "(2021, '000005', '000001', '000001', 9, 9, 9, 9, null)"}));
}

// Marks and results are in hundredths. The cases fix the divisor, which is the number of periods
// and not the number of marks typed, and then the three ways a final exam can act on the average.
void TesteAtaFinal::mediaFinal_data()
{
    QTest::addColumn<QList<int>>("marcas"); // -1: no mark
    QTest::addColumn<int>("provaFinal");    // -1: none
    QTest::addColumn<bool>("reprova");
    QTest::addColumn<int>("periodos");
    QTest::addColumn<int>("esperado"); // -1: empty

    // (600 + 700 + 800) / 4 = 525; the missing fourth mark counts as zero.
    QTest::newRow("four periods: the sum over four") << QList<int>{600, 700, 800, -1} << -1 << true << 4 << 525;
    // (1000 + 1000) / 5 = 400.
    QTest::newRow("five periods: over five whatever is typed") << QList<int>{1000, 1000} << -1 << true << 5 << 400;
    // 1985 / 4 = 496.25, which goes to 496.
    QTest::newRow("half up to hundredths") << QList<int>{496, 496, 496, 497} << -1 << true << 4 << 496;
    QTest::newRow("no mark at all: zero") << QList<int>{} << -1 << true << 4 << 0;
    // The exam reaches the 500 it needs, so 600 takes the place of the average of 300.
    QTest::newRow("final exam reaching its mark replaces") << QList<int>{300, 300, 300, 300} << 600 << true << 4 << 600;
    // Reaching the mark is enough: the exam replaces the average even when that lowers it from 800
    // to 600.
    QTest::newRow("final exam reaching its mark replaces a higher average")
        << QList<int>{800, 800, 800, 800} << 600 << true << 4 << 600;
    // 400 misses the 500 needed but beats the average of 200, so the better value counts.
    QTest::newRow("final exam below its mark, above the average")
        << QList<int>{200, 200, 200, 200} << 400 << true << 4 << 400;
    QTest::newRow("final exam below both: the average stays")
        << QList<int>{450, 450, 450, 450} << 300 << true << 4 << 450;
    // 496 is within five hundredths of 500 and counts as reached, so it replaces the 800. In the
    // next row 494 is not, and the higher average stays.
    QTest::newRow("final exam 4.96 within 0.05 of 5.00") << QList<int>{800, 800, 800, 800} << 496 << true << 4 << 496;
    QTest::newRow("final exam 4.94 below 5.00") << QList<int>{800, 800, 800, 800} << 494 << true << 4 << 800;
    // For a subject that fails nobody the exam is ignored, however high.
    QTest::newRow("final exam of a subject that fails nobody")
        << QList<int>{400, 400, 400, 400} << 900 << false << 4 << 400;
}

void TesteAtaFinal::mediaFinal()
{
    QFETCH(QList<int>, marcas);
    QFETCH(int, provaFinal);
    QFETCH(bool, reprova);
    QFETCH(int, periodos);
    QFETCH(int, esperado);
    // Only the look-ups that the average depends on are given real values here.
    ConsultasLinha c;
    c.disciplinaCadastrada = true;
    c.reprova = reprova;
    c.conselho = 1000; // a council decision is the cell's business, not the average's
    const std::optional<int> m = AtaFinal::mediaFinal(
        nota(marcas, provaFinal < 0 ? std::nullopt : std::optional<int>(provaFinal)), c, ano(periodos));
    // -1 stands for "no average" and differs from 0, the average of a row without marks.
    QCOMPARE(m.value_or(-1), esperado);

    // a year without settings gives no average
    ParametrosNotas semAno;
    // Default settings, with none of the fields that ano() fills in.
    QVERIFY(!AtaFinal::mediaFinal(nota(marcas), c, semAno));
}

// The cases fix an order of precedence: a council mark comes first; then the exemption, for
// subjects that can fail; then N/C or an empty cell when there is no grade row; and last the
// average, shown with one decimal.
void TesteAtaFinal::celula_data()
{
    QTest::addColumn<bool>("temNota");
    QTest::addColumn<QList<int>>("marcas");
    QTest::addColumn<bool>("reprova");
    QTest::addColumn<bool>("dispensado");
    QTest::addColumn<int>("conselho"); // -1: no council row; -2: a row with Conceito1 null (0)
    QTest::addColumn<QString>("esperado");

    const QList<int> semMarcas;
    // 496 rounds to 5.0 and the 494 of the next row to 4.9. This matters beyond the looks, because
    // resultadoDasCelulas() judges the printed text.
    QTest::newRow("4.96 shown 5.0") << true << QList<int>{496, 496, 496, 496} << true << false << -1 << "5.0";
    QTest::newRow("4.94 shown 4.9") << true << QList<int>{494, 494, 494, 494} << true << false << -1 << "4.9";
    QTest::newRow("10.0") << true << QList<int>{1000, 1000, 1000, 1000} << true << false << -1 << "10.0";
    // A grade row without marks gives 0.0, while no row at all gives N/C: the first counts as a
    // failing mark, the second as a missing one.
    QTest::newRow("a row without marks: 0.0") << true << semMarcas << true << false << -1 << "0.0";
    QTest::newRow("exempt, whatever the marks")
        << true << QList<int>{200, 200, 200, 200} << true << true << -1 << "DIS";
    QTest::newRow("no row, a subject that fails") << false << semMarcas << true << false << -1 << "N/C";
    QTest::newRow("no row, exempt") << false << semMarcas << true << true << -1 << "DIS";
    QTest::newRow("no row, a subject that fails nobody") << false << semMarcas << false << false << -1 << "";
    // The exemption is not shown for a subject that fails nobody; the cell stays empty as without
    // it.
    QTest::newRow("no row, fails nobody, exempt") << false << semMarcas << false << true << -1 << "";
    QTest::newRow("marks of a subject that fails nobody")
        << true << QList<int>{200, 200, 200, 200} << false << false << -1 << "2.0";
    QTest::newRow("council mark replaces the average")
        << true << QList<int>{100, 100, 100, 100} << true << false << 650 << "6.5";
    // 475 lies halfway between 4.7 and 4.8 and goes up.
    QTest::newRow("council mark without a grade row") << false << semMarcas << true << false << 475 << "4.8";
    // The decision of the council wins over the exemption that would otherwise print DIS.
    QTest::newRow("council mark over an exemption") << true << semMarcas << true << true << 700 << "7.0";
    QTest::newRow("council row without a mark") << false << semMarcas << false << false << -2 << "0.0";
}

void TesteAtaFinal::celula()
{
    QFETCH(bool, temNota);
    QFETCH(QList<int>, marcas);
    QFETCH(bool, reprova);
    QFETCH(bool, dispensado);
    QFETCH(int, conselho);
    QFETCH(QString, esperado);
    ConsultasLinha c;
    c.disciplinaCadastrada = true;
    c.reprova = reprova;
    c.dispensado = dispensado;
    // Only -1 leaves the decision unset. The -2 of the table becomes 0, a decision that exists but
    // carries no mark.
    if (conselho != -1)
        c.conselho = std::max(conselho, 0);
    // A local of its own, because celula() takes the address and a null pointer stands for "no
    // grade row".
    const LinhaNota n = nota(marcas);
    QCOMPARE(AtaFinal::celula(temNota ? &n : nullptr, c, ano()), esperado);
}

// The result is read from the cell texts, from left to right, and the first failing mark or N/C
// decides.
void TesteAtaFinal::resultadoDasCelulas_data()
{
    QTest::addColumn<QStringList>("celulas");
    QTest::addColumn<int>("media");
    QTest::addColumn<QString>("esperado");

    // The 4.96 behind "5.0" would miss an exact 5.00; read as printed it passes, with no extra
    // tolerance.
    QTest::newRow("5.0 of 4.96 passes") << QStringList{"5.0", "7.0"} << 500 << "APROVADO(A)";
    QTest::newRow("4.9 fails, no tolerance") << QStringList{"7.0", "4.9"} << 500 << "REPROVADO(A)";
    // N/C is met before the 3.0, so the missing mark is reported. The next row turns the order
    // round and gets the failure.
    QTest::newRow("N/C before a failing mark") << QStringList{"7.0", "N/C", "3.0"} << 500 << "FALTA NOTA";
    QTest::newRow("a failing mark before N/C") << QStringList{"3.0", "N/C"} << 500 << "REPROVADO(A)";
    QTest::newRow("DIS and empty cells decide nothing") << QStringList{"DIS", "", "6.0"} << 500 << "APROVADO(A)";
    QTest::newRow("0.0 of a row without marks") << QStringList{"0.0"} << 500 << "REPROVADO(A)";
    QTest::newRow("pass mark of 6") << QStringList{"5.9"} << 600 << "REPROVADO(A)";
    // With nothing to fail, the student passes.
    QTest::newRow("no cells") << QStringList{} << 500 << "APROVADO(A)";
    QStringList quinze(15, QStringLiteral("8.0"));
    // Index 13 is the fourteenth column, beyond the twelve that fit on one printed band.
    quinze[13] = QStringLiteral("4.0");
    QTest::newRow("a fail in the fourteenth column") << quinze << 500 << "REPROVADO(A)";
}

void TesteAtaFinal::resultadoDasCelulas()
{
    QFETCH(QStringList, celulas);
    QFETCH(int, media);
    QFETCH(QString, esperado);
    QCOMPARE(AtaFinal::resultadoDasCelulas(celulas, media), esperado);
}

// Order of precedence shown by the rows: council decision, special needs, latest status, marks.
// Each overriding case is given marks that alone would lead to another result.
void TesteAtaFinal::resultado_data()
{
    QTest::addColumn<QStringList>("celulas");
    QTest::addColumn<QString>("status"); // letters of the year's rows, oldest first
    QTest::addColumn<QString>("especial");
    QTest::addColumn<QStringList>("conselho");
    QTest::addColumn<QString>("esperado");

    const QStringList passa{"7.0"}, falha{"3.0"};
    QTest::newRow("marks alone") << falha << ""
                                 << "" << QStringList() << "REPROVADO(A)";
    // "AT" becomes an active row in March and a transfer in April; the later one counts, whatever
    // the good marks say.
    QTest::newRow("transferred") << passa << "AT"
                                 << "" << QStringList() << "TRANSFERIDO(A)";
    // The same letters reversed: the student is active again, so the marks decide.
    QTest::newRow("transferred, then active again") << falha << "TA"
                                                    << "" << QStringList() << "REPROVADO(A)";
    QTest::newRow("dropped out") << passa << "E"
                                 << "" << QStringList() << "DESISTENTE";
    QTest::newRow("suspended") << passa << "S"
                               << "" << QStringList() << "SUSPENSO(A)";
    QTest::newRow("removed") << passa << "D"
                             << "" << QStringList() << "DESLIGADO(A)";
    QTest::newRow("deceased") << passa << "F"
                              << "" << QStringList() << "FALECIDO(A)";
    QTest::newRow("special needs over failing marks") << falha << ""
                                                      << "S" << QStringList() << "APROVADO(A)";
    QTest::newRow("special needs over a transfer") << passa << "T"
                                                   << "S" << QStringList() << "APROVADO(A)";
    // Failing marks, a transfer and special needs together, and the council still wins.
    QTest::newRow("council approves") << falha << "T"
                                      << "S" << QStringList{"APR", "APR"} << "APR CONSELHO CLASSE";
    // One REP among the decisions is enough to fail.
    QTest::newRow("council fails") << passa << ""
                                   << "S" << QStringList{"APR", "REP"} << "REPROVADO(A)";
    // Letter case counts: "rep" is not taken for REP, so the decision approves.
    QTest::newRow("council in lower case approves") << falha << ""
                                                    << "" << QStringList{"rep"} << "APR CONSELHO CLASSE";
    QTest::newRow("missing mark, no status") << QStringList{"N/C"} << ""
                                             << "" << QStringList() << "FALTA NOTA";
}

void TesteAtaFinal::resultado()
{
    QFETCH(QStringList, celulas);
    QFETCH(QString, status);
    QFETCH(QString, especial);
    QFETCH(QStringList, conselho);
    QFETCH(QString, esperado);
    // The update holds for one data row only, since init() makes the students again.
    QVERIFY(m_banco->exec(QStringLiteral("update taluno set alespecial = '%1' where Codigo = '000001'").arg(especial)));
    // Letter i is dated on the first day of month i + 3, so the string runs from oldest to newest.
    // The month has a single digit after the fixed zero, which leaves room for seven letters. The
    // rows name class 000002, although resultado() is not told any class.
    for (int i = 0; i < status.size(); ++i)
        QVERIFY(m_banco->exec(QStringLiteral("insert into tsituacao (Aluno, Ano, data, Ativo, turma) values "
                                             "('000001', 2021, '2021-0%1-01', '%2', '000002')")
                                  .arg(i + 3)
                                  .arg(status[i])));
    // One decision per subject, under the codes D01, D02 and so on.
    for (int i = 0; i < conselho.size(); ++i)
        QVERIFY(m_banco->exec(QStringLiteral("insert into tconceitos (Ano, Aluno, Disciplina, Situacao) values "
                                             "(2021, '000001', 'D%1', '%2')")
                                  .arg(i + 1, 2, 10, QChar(u'0'))
                                  .arg(conselho[i])));
    QString erro;
    // With a null pointer the function reads the status rows itself.
    QCOMPARE(AtaFinal::resultado(m_banco->db(), "000001", 2021, celulas, 500, nullptr, &erro), esperado);
    QVERIFY(erro.isEmpty());
    // the same from the look-ups read for a whole class
    const LeiturasSituacao lidas = LeSituacoes(m_banco->db(), {"000001", "000002"}, 2021);
    // The path used for a whole class has to agree with the one for a single student in every row
    // of the table.
    QCOMPARE(AtaFinal::resultado(m_banco->db(), "000001", 2021, celulas, 500, &lidas), esperado);
}

// The two results that mean the student did not finish the course, transfer and dropping out, lose
// their marks; a suspended student keeps them.
void TesteAtaFinal::naoCursadas_data()
{
    QTest::addColumn<QString>("resultado");
    QTest::addColumn<QStringList>("esperado");

    QTest::newRow("transferred") << "TRANSFERIDO(A)" << QStringList{"N/C", "", "N/C"};
    QTest::newRow("dropped out") << "DESISTENTE" << QStringList{"N/C", "", "N/C"};
    QTest::newRow("approved: marks kept") << "APROVADO(A)" << QStringList{"7.0", "DIS", "4.0"};
    QTest::newRow("suspended: marks kept") << "SUSPENSO(A)" << QStringList{"7.0", "DIS", "4.0"};
}

void TesteAtaFinal::naoCursadas()
{
    QFETCH(QString, resultado);
    QFETCH(QStringList, esperado);
    TabelaAtaFinal t;
    // For the students who left, a column without heading ends up empty instead of N/C, even where
    // the cell held DIS.
    t.abreviaturas = QStringList{"MAT", "", "POR"}; // a subject without a short name has no heading
    t.linhas.append({"ANA", QStringList{"7.0", "DIS", "4.0"}, resultado});
    AtaFinal::assinalaNaoCursadas(t);
    QCOMPARE(t.linhas[0].celulas, esperado);
}

void TesteAtaFinal::montagem()
{
    // Taken before the first call, to be compared after each run of monta().
    const Estado antes = estado();
    QString erro;
    const TabelaAtaFinal t = AtaFinal::monta(m_banco->db(), "000001", 2021, &erro);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    // The curriculum rows were inserted with PORTUGUÊS first, so this order can only come from the
    // order letters.
    QCOMPARE(t.abreviaturas, QStringList({"MAT", "ART", "POR"}));
    // The table carries the pass mark as a plain number, not in hundredths like ParametrosNotas.
    QCOMPARE(t.mediaAno, 5.0);
    QCOMPARE(t.anoReferencia, 2021);
    // GABI shows several rules at once: her exam of 6.0 replaces the average of 3.0, ARTES is
    // empty for lack of a row, and PORTUGUÊS, a row without marks, gives the 0.0 that fails her.
    // FABIO passes with 2.0 because of his special needs.
    QCOMPARE(linhasDe(t), QStringList({
                              "ANA: 5.0 8.0 7.0 | APROVADO(A)",
                              "BRUNO: 4.9 9.0 DIS | REPROVADO(A)",
                              "CARLA: N/C N/C N/C | TRANSFERIDO(A)",
                              "DANIEL: 4.5  6.5 | APR CONSELHO CLASSE",
                              "EDU: N/C N/C N/C | TRANSFERIDO(A)",
                              "FABIO: 2.0  2.0 | APROVADO(A)",
                              "GABI: 6.0  0.0 | REPROVADO(A)",
                          }));
    QVERIFY(estado() == antes);

    // another year: nobody; its settings row is made from the school record
    QVERIFY(AtaFinal::monta(m_banco->db(), "000001", 2019, &erro).linhas.isEmpty());
    QVERIFY(erro.isEmpty());
    // monta() writes here: asking for a year without settings adds exactly one row to tanounidade.
    QCOMPARE(m_banco->valor("select count(*) from tanounidade where Ano = 2019").toInt(), 1);
    QVERIFY(estado() == antes);
}

void TesteAtaFinal::quinzeDisciplinas()
{
    QStringList notas;
    // Four equal marks per subject make the average equal to the mark: 8 everywhere except in the
    // fourteenth, which gets 3.
    for (int i = 1; i <= 15; ++i)
        notas << QStringLiteral("(2021, '000001', '000002', 'D%1', %2, %2, %2, %2)")
                     .arg(i, 2, 10, QChar(u'0'))
                     .arg(i == 14 ? 3 : 8);
    QVERIFY(executa(*m_banco, {"insert into tnota (Ano, Aluno, Turma, Diciplina, Nota1, Nota2, Nota3, Nota4) values "
                               + notas.join(u',')}));
    // ANA is now in both classes in 2021; only the marks given under class 000002 may appear.
    QVERIFY(matricula(*m_banco, "000001", "000002", 2021));
    QString erro;
    const TabelaAtaFinal t = AtaFinal::monta(m_banco->db(), "000002", 2021, &erro);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    QCOMPARE(t.abreviaturas.size(), 15);
    QCOMPARE(t.linhas.size(), 1);
    QStringList esperadas(15, QStringLiteral("8.0"));
    esperadas[13] = QStringLiteral("3.0");
    QCOMPARE(t.linhas[0].celulas, esperadas);
    QCOMPARE(t.linhas[0].resultado, QStringLiteral("REPROVADO(A)"));

    // every subject printed: twelve on the first band, three on the next, the same student
    auto lote = AtaFinal::analitica(m_banco->db(), t, QStringLiteral("Aos ..."));
    // Fifteen subjects at twelve per band need two documents.
    QCOMPARE(lote->documentos(), 2);
    const QList<Relatorio::Desenhado> itens = lote->itens();
    QStringList titulos, celulas;
    for (int doc = 0; doc < 2; ++doc) {
        // The "?" marks an item that was not drawn at all, which is different from a column drawn
        // empty.
        for (int c = 1; c <= AtaFinal::ColunasPorBanda; ++c) {
            titulos << ApoioImpressao::textosNoDocumento(itens, QStringLiteral("D%1").arg(c), doc).value(0, "?");
            celulas << comCor(itens, AtaFinal::idCelula(c), doc).value(0, "?");
        }
        QCOMPARE(ApoioImpressao::textosNoDocumento(itens, "Aluno1", doc), QStringList{"ANA"});
        // The result is printed on both bands, in red, although the failing mark stands only on
        // the second.
        QCOMPARE(comCor(itens, "QRDBText12", doc), QStringList{"REPROVADO(A)!"});
    }
    QStringList esperados;
    for (int i = 1; i <= 15; ++i)
        esperados << QStringLiteral("AB%1").arg(i, 2, 10, QChar(u'0'));
    // Two bands have 24 columns; fifteen are taken, which leaves nine drawn empty.
    esperados << QStringList(9, QString());
    QCOMPARE(titulos, esperados);
    QStringList celulasEsperadas(15, QStringLiteral("8.0"));
    // The exclamation mark is how comCor() reports red.
    celulasEsperadas[13] = QStringLiteral("3.0!");
    celulasEsperadas << QStringList(9, QString());
    QCOMPARE(celulas, celulasEsperadas);
}

void TesteAtaFinal::analitica()
{
    QString erro;
    const TabelaAtaFinal t = AtaFinal::monta(m_banco->db(), "000001", 2021, &erro);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    // Filled in by hand, so the opening phrase can be checked without the window.
    CabecalhoAtaFinal c;
    c.data = QDate(2021, 3, 25);
    c.turma = QStringLiteral("1º ANO A");
    c.grau = QStringLiteral("ENSINO FUNDAMENTAL");
    c.turno = QStringLiteral("manhã");
    c.anoReferencia = 2021;
    const QString abertura = fraseAberturaAtaFinal(c, false);
    // The two blanks after "cinco" and the blank before the commas are part of the expected text;
    // the comparison is exact.
    QCOMPARE(abertura, QStringLiteral("Aos vinte e cinco  dias do mês de março de dois mil e vinte e um , terminou-se "
                                      "o processo de apuração dos resultados finais dos alunos do(a) 1º ANO A, do "
                                      "ENSINO FUNDAMENTAL turno manhã, deste estabelecimento no ano letivo de dois "
                                      "mil e vinte e um , com os seguintes resultados:"));
    auto lote = AtaFinal::analitica(m_banco->db(), t, abertura);
    QCOMPARE(lote->documentos(), 1);
    const QList<Relatorio::Desenhado> itens = lote->itens();
    const QHash<QString, QStringList> porId = ApoioImpressao::porId(itens);
    QCOMPARE(porId.value("Empresa"), QStringList{"ESCOLA MUNICIPAL TESTE"});
    QCOMPARE(porId.value("Cabecalho2"), QStringList{"SECRETARIA DE EDUCAÇÃO"});
    QCOMPARE(porId.value("lbTitulo"), QStringList{"ATA DOS RESULTADOS FINAIS"});
    QCOMPARE(porId.value("Titulo1"), QStringList{abertura});
    QCOMPARE(porId.value("lbPagina") + porId.value("lbNumPagina"), QStringList({"Pág.:", "1"}));
    QCOMPARE(porId.value("cab_Aluno1") + porId.value("cab_Resultado"), QStringList({"NOME DO ALUNO", "RESULTADO"}));
    QStringList titulos;
    // Columns without a subject are still drawn, with an empty heading.
    for (int k = 1; k <= 12; ++k)
        titulos << porId.value(QStringLiteral("D%1").arg(k)).value(0, "?");
    QCOMPARE(titulos, QStringList({"MAT", "ART", "POR", "", "", "", "", "", "", "", "", ""}));
    QCOMPARE(porId.value("Aluno1"), QStringList({"ANA", "BRUNO", "CARLA", "DANIEL", "EDU", "FABIO", "GABI"}));
    // red below 5.00 as printed: 4.9 and a council 4.5 and 2.0 and 0.0, never N/C, DIS or empty
    QCOMPARE(comCor(itens, AtaFinal::idCelula(1)), QStringList({"5.0", "4.9!", "N/C", "4.5!", "N/C", "2.0!", "6.0"}));
    QCOMPARE(comCor(itens, AtaFinal::idCelula(2)), QStringList({"8.0", "9.0", "N/C", "", "N/C", "", ""}));
    QCOMPARE(comCor(itens, AtaFinal::idCelula(3)), QStringList({"7.0", "DIS", "N/C", "6.5", "N/C", "2.0!", "0.0!"}));
    // One empty cell for each of the seven students in a column that has no subject.
    QCOMPARE(comCor(itens, AtaFinal::idCelula(4)), QStringList(7, QString()));
    QCOMPARE(comCor(itens, "QRDBText12"),
             QStringList({"APROVADO(A)", "REPROVADO(A)!", "TRANSFERIDO(A)", "APR CONSELHO CLASSE", "TRANSFERIDO(A)",
                          "APROVADO(A)", "REPROVADO(A)!"}));
    // The phrase uses the secretary's name without the outer blanks it has in the register, while
    // the signature below prints it as stored.
    QCOMPARE(porId.value("QRLabel26"),
             QStringList{"E, para constar, eu MARIA SOUZA, secretário(a), lavrei a presente Ata que vai por mim "
                         "assinada e pelo Diretor do Estabelecimento."});
    QCOMPARE(porId.value("lbSecretario") + porId.value("Secretario") + porId.value("SecretarioRegN")
                 + porId.value("SecretarioAutN"),
             QStringList({"Secretário", "  MARIA SOUZA ", "Reg. Nº 123", "Aut. Nº 456"}));
    QCOMPARE(porId.value("lbDiretor") + porId.value("Diretor") + porId.value("DiretorRegN")
                 + porId.value("DiretorAutN"),
             QStringList({"Diretor", "JOSÉ LIMA", "Reg. Nº 789", "Aut. Nº 012"}));

    // a long class: the headings on every page, the page number on the first only
    TabelaAtaFinal longa = t;
    // Sixty more rows make 67 students, enough to run over the page. Their names begin with
    // "ZULEICA" and they are added after the seven of the class.
    for (int i = 0; i < 60; ++i)
        longa.linhas.append(
            {QStringLiteral("ZULEICA %1").arg(i, 2, 10, QChar(u'0')), t.linhas[0].celulas, t.linhas[0].resultado});
    const QList<Relatorio::Desenhado> longos = AtaFinal::analitica(m_banco->db(), longa, abertura)->itens();
    QList<int> paginasTitulo, paginasNumero;
    for (const Relatorio::Desenhado &d : longos) {
        if (d.id == QLatin1String("D1"))
            paginasTitulo << d.pagina;
        if (d.id == QLatin1String("lbNumPagina"))
            paginasNumero << d.pagina;
    }
    QVERIFY(paginasTitulo.size() >= 2);
    // Each heading is one page after the one before, so no page lacks it and none has it twice.
    for (int p = 0; p < paginasTitulo.size(); ++p)
        QCOMPARE(paginasTitulo[p], paginasTitulo.first() + p);
    QCOMPARE(paginasNumero, QList<int>{paginasTitulo.first()});
    QCOMPARE(ApoioImpressao::comId(longos, "Aluno1").size(), 67);
}

void TesteAtaFinal::sintetica()
{
    QString erro;
    // Read from the enrolments alone, unlike monta(), which also takes in those who left through a
    // transfer row.
    const QList<QVariantMap> alunos = AtaFinal::alunosMatriculados(m_banco->db(), "000001", 2021, &erro);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    auto r = AtaFinal::sintetica(m_banco->db(), 2021, "1º ANO A", "manhã", alunos);
    const QList<Relatorio::Desenhado> itens = r->itens();
    const QHash<QString, QStringList> porId = ApoioImpressao::porId(itens);
    QCOMPARE(porId.value("ppLabel4"), QStringList{"ATA DE RESULTADOS FINAIS DO ANO LETIVO DE 2021"});
    QCOMPARE(porId.value("ppLabel2"), QStringList{"MURUTANÃ/PA"});
    QCOMPARE(porId.value("Empresa"), QStringList{"ESCOLA MUNICIPAL TESTE"});
    QCOMPARE(porId.value("ppLabel11") + porId.value("ppLabel13"), QStringList({"1º ANO A", "manhã"}));
    // enrolled students once each, by name; EDU, who left without an enrolment, is not listed
    QCOMPARE(porId.value("aluno"), QStringList({"ANA", "BRUNO", "CARLA", "DANIEL", "FABIO", "GABI"}));
    QCOMPARE(porId.value("codigo"), QStringList({"000001", "000002", "000003", "000004", "000006", "000007"}));
    // Four paragraphs with an empty line after each of the first three and a last one after the
    // fourth: eight pieces, with the empty ones at the odd positions.
    const QStringList paragrafos = porId.value("ppMemo1").value(0).split(u'\n');
    QCOMPARE(paragrafos.size(), 8);
    for (int i = 1; i < 8; i += 2)
        QVERIFY(paragrafos[i].isEmpty());
    QVERIFY(paragrafos[2].contains("no ano civil de 2021, mediante"));
    QVERIFY(paragrafos[4].contains("considera o ano de 2021 SUPRIDO"));
    QCOMPARE(porId.value("ppMemo2"), QStringList{""});
    // The labels differ from the analytic print, which has "Reg. Nº" and "Aut. Nº".
    QCOMPARE(porId.value("SecretarioRegN") + porId.value("DiretorAutN"), QStringList({"Reg nº 123", "Aut nº 012"}));

    // as a person reads the PDF
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("sintetica.pdf");
    QVERIFY(AtaFinal::sintetica(m_banco->db(), 2021, "1º ANO A", "manhã", alunos)->pdf(arquivo));
    // Blanks and line breaks are reduced to single blanks, since the PDF breaks the sentences
    // wherever the lines end.
    const QString texto = ApoioImpressao::textoPdf(arquivo).simplified();
    // The mark that holds the place of the year in the text must have been replaced before
    // printing.
    QVERIFY(!texto.contains("#ANOCIVIL#"));
    QVERIFY(texto.contains("no ano civil de 2021, mediante"));
    QVERIFY(texto.contains("considera o ano de 2021 SUPRIDO"));
    for (const char *t : {"ATA DE RESULTADOS FINAIS DO ANO LETIVO DE 2021", "Unidade escolar:", "CÓDIGO", "000007",
                          "GABI", "Reg nº 789"})
        QVERIFY2(texto.contains(QString::fromUtf8(t)), t);
}

void TesteAtaFinal::janela()
{
    // Compared after each print, because the window works on 2021 while the context stays at 2024.
    const Estado antes = estado();
    TF_AtaFinal w(nullptr, ConexaoTeste);
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("Ata dos Resultados Finais"));
    QCOMPARE(w._anobase->value(), 2024); // the working year, no longer held below 2023
    QCOMPARE(w._anobase->minimum(), 2000);
    QCOMPARE(w._anobase->maximum(), 2100);
    QCOMPARE(w.Data1->Data(), QDate::currentDate());
    QCOMPARE(w.RadioGroup2->checkedId(), int(TF_AtaFinal::Analitica));
    QVERIFY(w.Edit1->isReadOnly());
    Mensagens::Gravador msgs;
    // no class: nobody to list
    QTest::mouseClick(w.Bt1, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{"Não existem alunos matrículados nesta turma!"});
    // Nothing was generated, so there is no preview to close.
    QVERIFY(!w.previa());
    // Emptied so that the later comparisons see only the messages of their own step.
    msgs.limpa();

    // the search lists the classes of the reference year
    w._anobase->setValue(2021);
    // responde() presses the button, picks the given code in the dialog and returns the codes that
    // were listed; an empty code closes it without a choice.
    QCOMPARE(ApoioConsulta::responde(w.SpeedButton1, "000001"), QStringList({"000001", "000002"}));
    QCOMPARE(w.Edit1->text(), QStringLiteral("1º ANO A"));
    QCOMPARE(w.Edit2->text(), QStringLiteral("1º ANO A"));
    w.RadioGroup1->button(TF_AtaFinal::Sim)->click();
    // The choice changes the printed description in Edit2, and that text is what the opening
    // phrase quotes below.
    QCOMPARE(w.Edit2->text(), QStringLiteral("continuun curricular 2020/2021 - 1º ANO A"));
    // closed without a choice: the class stays
    ApoioConsulta::responde(w.SpeedButton1, QString());
    QCOMPARE(w.codigoTurma(), QStringLiteral("000001"));

    w.Data1->setData(QDate(2021, 3, 25));
    QTest::mouseClick(w.Bt1, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList());
    QVERIFY(w.previa());
    // Seven rows: the six enrolled students and EDU.
    QCOMPARE(w.tabela().linhas.size(), 7);
    QVERIFY(w.abertura().startsWith("Aos vinte e cinco  dias do mês de março de dois mil e vinte e um , terminou-se"));
    QVERIFY(w.abertura().contains("alunos do(a) continuun curricular 2020/2021 - 1º ANO A, do ENSINO FUNDAMENTAL "
                                  "turno manhã, deste"));
    // After the run the buttons work again and the progress display is hidden.
    QVERIFY(w.Bt1->isEnabled() && w.BitBtn1->isEnabled());
    QVERIFY(!w.Label2->isVisible() && !w.Progresso1->isVisible());
    w.previa()->close();
    // The preview goes away through the event loop and not inside close(), so the check has to
    // wait for it.
    QTRY_VERIFY(!w.previa());
    QVERIFY(estado() == antes);

    // the synthetic version
    w.RadioGroup2->button(TF_AtaFinal::Sintetica)->click();
    QTest::mouseClick(w.Bt1, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList());
    QVERIFY(w.impresso());
    // Six here against seven in the analytic version, because EDU has no enrolment.
    QCOMPARE(ApoioImpressao::porId(w.impresso()->itens()).value("aluno").size(), 6);
    w.previa()->close();
    QTRY_VERIFY(!w.previa());

    // a year from 2023 on is taken as it is; nobody enrolled then
    w._anobase->setValue(2030);
    QCOMPARE(w._anobase->value(), 2030);
    QTest::mouseClick(w.Bt1, Qt::LeftButton);
    // One message, although the class is still chosen: the year alone makes the list empty.
    QCOMPARE(msgs.textos(), QStringList{"Não existem alunos matrículados nesta turma!"});
    QVERIFY(!w.previa());
    QVERIFY(estado() == antes);
}

void TesteAtaFinal::exportar()
{
    QTemporaryDir casa;
    // On Linux the standard folders are worked out from these two variables, so they are set
    // before the window asks for the documents folder. They hold for the whole process, and this
    // is the last test function.
    qputenv("HOME", casa.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", casa.filePath(QStringLiteral(".config")).toUtf8());
    QStringList abertos;
    // Records the path and reports success, so no application is started. The lambda refers to a
    // local list and is therefore removed on the last line of the test.
    Planilha::defineAbridor([&abertos](const QString &a) {
        abertos << a;
        return true;
    });
    const Estado antes = estado();
    TF_AtaFinal w(nullptr, ConexaoTeste);
    w.show();
    Mensagens::Gravador msgs;
    w._anobase->setValue(2021);
    ApoioConsulta::responde(w.SpeedButton1, "000001");
    w.Data1->setData(QDate(2021, 3, 25));
    // whatever version is chosen, the analytic table
    w.RadioGroup2->button(TF_AtaFinal::Sintetica)->click();
    QVERIFY(w.BitBtn1->isEnabled());
    QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(abertos.size(), 1);
    // The file has to lie in the documents folder, wherever the variables above have put it.
    QVERIFY(abertos[0].startsWith(PastaDocumentos::pasta()));
    const PlanilhaLida p(abertos[0]);
    QVERIFY2(p.ok(), qPrintable(p.erro));
    // "_x000D_" is how a spreadsheet file can write a carriage return. It and the real line breaks
    // are taken out because the phrase is wrapped and a break may fall inside the text looked for.
    QVERIFY(p.texto("A2")
                .remove(QStringLiteral("_x000D_"))
                .remove(u'\r')
                .remove(u'\n')
                .contains("ENSINO FUNDAMENTAL, turno manhã"));
    // With three subjects the headings run from A to E: the name, B to D for the subjects, and E
    // for the result.
    QCOMPARE(p.texto("A3") + u'|' + p.texto("B3") + u'|' + p.texto("E3"),
             QStringLiteral("NOME DO ALUNO|MAT|RESULTADO"));
    // Row 4 is ANA, so row 5 is BRUNO. The sheet writes marks with a decimal comma and spells DIS
    // out as "Dispensa".
    QCOMPARE(p.texto("A5") + u'|' + p.texto("B5") + u'|' + p.texto("D5") + u'|' + p.texto("E5"),
             QStringLiteral("BRUNO|4,9|Dispensa|REPROVADO(A)"));
    QCOMPARE(p.celula("B5").corFonte, QStringLiteral("FF0000"));
    // the closing row after the last student, wrapped at 120 columns
    QCOMPARE(p.texto("A11"), QStringLiteral("E, para constar, eu MARIA SOUZA, secretário(a), lavrei a presente Ata "
                                            "que vai por mim assinada e pelo Diretor do \r\nEstabelecimento."));
    QVERIFY(estado() == antes);

    // nobody in the class that year: the message and no file
    w._anobase->setValue(2030);
    QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{"Não existem alunos matrículados nesta turma!"});
    // Still one file, the one from the first press.
    QCOMPARE(abertos.size(), 1);
    Planilha::defineAbridor({});
}

// Gives the test its main() with the application object that the windows need; the .moc include
// that follows belongs to the Q_OBJECT class declared in this source.
QTEST_MAIN(TesteAtaFinal)
#include "tst_atafinal.moc"
