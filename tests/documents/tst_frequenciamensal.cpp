// The blank monthly attendance sheet: the day labels of a month (Sundays left out), the bands of
// 26 days, one sheet per subject, the messages.
#include "../grades/ApoioNotas.h"
#include "ApoioImpressao.h"
#include "FrequenciaMensal.h"
#include "Relatorio.h"

#include <QtTest/QTest>
#include <memory>

using namespace ApoioNotas;

// Data-driven checks of FrequenciaMensal, in two parts. dias() calls the pure day-label
// calculation, which needs no database; mensagens() and folhasPorDisciplina() build sheets from
// the rows that initTestCase() inserts once for the whole run. The _data methods feed the test of
// the same name, one call per row. mensagens() looks only at the message and the number of sheets,
// while folhasPorDisciplina() opens each sheet and reads its drawn items by id.
class TesteFrequenciaMensal : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void dias_data();
    void dias();
    void mensagens_data();
    void mensagens();
    void folhasPorDisciplina();

private:
    std::unique_ptr<BancoTeste> m_banco;
};

void TesteFrequenciaMensal::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    // Codes and names are in opposite order on purpose of the checks below: CARLA has 000001 and
    // ANA 000002, so a sheet sorted by code would not pass as one sorted by name. Class 000002
    // gets no enrolment, which gives the empty-class case.
    QVERIFY(executa(
        *m_banco,
        {"delete from tempresa",
         "insert into tempresa (Empresa, Cabecalho1, Cabecalho2) values ('ESCOLA', 'PREFEITURA', 'SECRETARIA')",
         "insert into tturma (Codigo, Descricao, Serie) values ('000001', '6º ANO A', '006'), ('000002', '7º ANO B', "
         "'007')",
         "insert into taluno (Codigo, Aluno) values ('000001', 'CARLA'), ('000002', 'ANA'), ('000003', 'BRUNO')",
         // BRUNO is of another year
         "insert into tmatricula1 (Aluno, Turma, Ano) values ('000001', '000001', 2021), ('000002', '000001', 2021), "
         "('000003', '000001', 2020)"}));
}

void TesteFrequenciaMensal::cleanupTestCase() { m_banco.reset(); }

void TesteFrequenciaMensal::dias_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<int>("mes");
    QTest::addColumn<int>("quantos");
    // Space-separated. Most rows run past the first Sunday, so the gap shows: "1 2 3 4 5 6 8" has
    // no 7.
    QTest::addColumn<QString>("inicio");        // the first labels
    QTest::addColumn<QString>("vigesimoSexto"); // the label of the 26th column ("" when the month has fewer)
    QTest::addColumn<QString>("ultimo");
    // February 2021 starts on a Monday: Saturdays stay, Sundays 7, 14, 21 and 28 go
    QTest::newRow("fevereiro comum") << 2021 << 2 << 24 << "1 2 3 4 5 6 8"
                                     << ""
                                     << "27";
    // February 2024 (leap year) starts on a Thursday: 29 days, Sundays 4, 11, 18, 25
    QTest::newRow("fevereiro bissexto") << 2024 << 2 << 25 << "1 2 3 5 6"
                                        << ""
                                        << "29";
    // March 2021: four Sundays in 31 days, 27 school days; the 26th column is the 30th
    QTest::newRow("março de 27 dias") << 2021 << 3 << 27 << "1 2 3 4 5 6 8"
                                      << "30"
                                      << "31";
    // August 2021 starts on a Sunday: five Sundays, 26 days
    QTest::newRow("mês que começa no domingo") << 2021 << 8 << 26 << "2 3"
                                               << "31"
                                               << "31";
    // Month 0 stands for no month chosen and must give an empty list.
    QTest::newRow("sem mês") << 2021 << 0 << 0 << ""
                             << ""
                             << "";
}

void TesteFrequenciaMensal::dias()
{
    QFETCH(int, ano);
    QFETCH(int, mes);
    QFETCH(int, quantos);
    QFETCH(QString, inicio);
    QFETCH(QString, vigesimoSexto);
    QFETCH(QString, ultimo);
    const QStringList d = FrequenciaMensal::diasLetivos(ano, mes);
    QCOMPARE(d.size(), quantos);
    // Without SkipEmptyParts an empty text would split into one empty string, and the month 0 row
    // would compare {""} with an empty list and fail.
    const QStringList primeiros = inicio.split(u' ', Qt::SkipEmptyParts);
    QCOMPARE(d.mid(0, primeiros.size()), primeiros);
    // value() gives an empty string past the end, so February 2021 with 24 labels matches "" here,
    // where operator[] would be out of range.
    QCOMPARE(d.value(FrequenciaMensal::DiasPorFaixa - 1), vigesimoSexto);
    // last() must not be called on an empty list, hence the test first.
    QCOMPARE(d.isEmpty() ? QString() : d.last(), ultimo);
}

void TesteFrequenciaMensal::mensagens_data()
{
    QTest::addColumn<QString>("nomeTurma");
    QTest::addColumn<QString>("turma");
    QTest::addColumn<int>("mes");
    QTest::addColumn<int>("ano");
    QTest::addColumn<QStringList>("disciplinas");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<int>("folhas");
    const QStringList duas{"MATEMÁTICA", "HISTÓRIA"};
    // Each failing row spoils one input and keeps the others valid, so the message can come only
    // from that input.
    QTest::newRow("sem turma") << ""
                               << "" << 3 << 2021 << duas << "Selecione uma Turma" << 0;
    QTest::newRow("sem mês") << "6º ANO A"
                             << "000001" << 0 << 2021 << duas << "Selecione um mês" << 0;
    QTest::newRow("turma sem alunos no ano") << "7º ANO B"
                                             << "000002" << 3 << 2021 << duas << "Nenhum aluno matriculado." << 0;
    // The class has enrolments for 2021 and 2020, none for 2022: the year has to match too.
    QTest::newRow("alunos de outro ano") << "6º ANO A"
                                         << "000001" << 3 << 2022 << duas << "Nenhum aluno matriculado." << 0;
    // No subject is not an error: no sheets and an empty message.
    QTest::newRow("nenhuma disciplina marcada") << "6º ANO A"
                                                << "000001" << 3 << 2021 << QStringList() << "" << 0;
    QTest::newRow("duas disciplinas") << "6º ANO A"
                                      << "000001" << 3 << 2021 << duas << "" << 2;
}

void TesteFrequenciaMensal::mensagens()
{
    QFETCH(QString, nomeTurma);
    QFETCH(QString, turma);
    QFETCH(int, mes);
    QFETCH(int, ano);
    QFETCH(QStringList, disciplinas);
    QFETCH(QString, mensagem);
    QFETCH(int, folhas);
    // Starts with a text so that the rows expecting "" prove that folhas() clears the message.
    QString m = QStringLiteral("não apagada");
    // The code goes before the name here, the reverse of the column order above. Both are strings,
    // so a swap would still compile.
    const auto r =
        FrequenciaMensal::folhas(m_banco->db(), {turma, nomeTurma, QStringLiteral("Manhã"), mes, ano, disciplinas}, &m);
    QCOMPARE(m, mensagem);
    QCOMPARE(int(r.size()), folhas);
}

void TesteFrequenciaMensal::folhasPorDisciplina()
{
    QString m;
    const auto r = FrequenciaMensal::folhas(m_banco->db(),
                                            {"000001", "6º ANO A", "Manhã", 3, 2021, {"MATEMÁTICA", "HISTÓRIA"}}, &m);
    QVERIFY2(m.isEmpty(), qPrintable(m));
    QCOMPARE(int(r.size()), 2);
    QStringList disciplinas;
    for (const auto &folha : r) {
        const auto itens = folha->itens();
        const auto porId = ApoioImpressao::porId(itens);
        QCOMPARE(porId.value("lbTitulo"), QStringList{"PLANILHA DE FREQUÊNCIA"});
        QCOMPARE(porId.value("ppLabel78"), QStringList{"Turma: 6º ANO A - Manhã"});
        QCOMPARE(porId.value("ppLabel82"), QStringList{"Mês: Março/2021"});
        // Two values because the label row is drawn once per band.
        disciplinas << porId.value("ppLabel81");
        // the 27 school days of March 2021: 26 in the first band, the 31st alone on the next
        QCOMPARE(porId.value("d01"), (QStringList{"1", "31"}));
        // The second band keeps its unused columns, with blank labels.
        QCOMPARE(porId.value("d26"), (QStringList{"30", ""}));
        QCOMPARE(porId.value("d02"), (QStringList{"2", ""}));
        // the students of the year by name, in each band, with a grid cell per day
        QCOMPARE(porId.value("aluno"), (QStringList{"ANA", "CARLA", "ANA", "CARLA"}));
        QCOMPARE(porId.value("codigo"), (QStringList{"000002", "000001", "000002", "000001"}));
        // Two students in two bands make four cells, even though column 26 has no day in the
        // second band.
        QCOMPARE(ApoioImpressao::comId(itens, "c26").size(), 4);
        // the second band below the first
        const auto rotulos = ApoioImpressao::comId(itens, "d01");
        // Index 1 is CARLA in the first band, the last student row before the second band. The
        // comparisons above return on failure, so the indexes are reached only with the expected
        // counts.
        const auto ultimaLinha = ApoioImpressao::comId(itens, "aluno")[1];
        // Heights compare only within a page: a band moved to the next page may start higher up,
        // so the page is tested first.
        QVERIFY(rotulos[1].pagina > ultimaLinha.pagina || rotulos[1].mm.top() >= ultimaLinha.mm.bottom());
    }
    // Sheets come in the order the subjects were given, not alphabetically.
    QCOMPARE(disciplinas, (QStringList{"Disciplina: MATEMÁTICA", "Disciplina: HISTÓRIA"}));
}

QTEST_MAIN(TesteFrequenciaMensal)
#include "tst_frequenciamensal.moc"
