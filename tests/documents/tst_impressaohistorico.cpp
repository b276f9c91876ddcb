// The printed transcript's data: the years of the verso (one per year, labelled by the first
// series that reaches it), the subject grid of the front (marks in the column of their system,
// empty marks " -", cells with nothing " - ", a repeated series showing its latest year), the
// physical-education lines and a transfer in progress; and the same read from the server.
#include "ApoioHistorico.h"
#include "ImpressaoHistorico.h"

#include <QtTest/QTest>
#include <memory>

using namespace ApoioHistorico;
using ImpressaoHistorico::Fontes;
using ImpressaoHistorico::Impressao;

namespace {

// Flattens the listed years into one string so that a whole transcript compares in a single check.
// An empty series still leaves its separator, so the year added by a transfer reads "2020  7
// série/ano" with two spaces.
QString anosDe(const Impressao &imp)
{
    QStringList r;
    for (const ImpressaoHistorico::Ano &a : imp.anos)
        r << QStringLiteral("%1 %2 %3 %4 %5")
                 .arg(a.ano)
                 .arg(a.serie, a.descreve, a.resultado.toString(), a.estabelecimento.toString());
    return r.join(u'|');
}

} // namespace

// Qt Test feeds copia and transferencia with the rows of the _data slot of the same name. The
// first three tests build a Fontes in memory and call monta; only doServidor goes through le and a
// database.
class TesteImpressaoHistorico : public QObject
{
    Q_OBJECT
private slots:
    void copia_data();
    void copia();
    void transferencia_data();
    void transferencia();
    void educacaoFisicaDoAluno();
    void doServidor();

private:
    // Usable only while m_banco is set, which is the case inside doServidor alone.
    QSqlDatabase db() const { return m_banco->db(); }
    std::unique_ptr<BancoTeste> m_banco;
};

void TesteImpressaoHistorico::copia_data()
{
    // Rows are split by ";" and their fields by spaces: series code, year, subject, mark, system
    // marker and an optional school. A "-" stands for an empty field.
    QTest::addColumn<QString>("linhas");
    QTest::addColumn<QString>("anos");        // "ano serie descreve resultado escola" joined with "|"
    QTest::addColumn<QStringList>("celulas"); // "disciplina campo=valor" ("<nulo>" for a null)

    // An empty history is valid input: it gives no years, and with no cells listed the lookup loop
    // does not run.
    QTest::newRow("sem linhas") << ""
                                << "" << QStringList{};
    // Both rows fall in 2019, so one year comes out, labelled by series 6. The marks stay apart
    // because the column joins series and marker: 6 and 8 give Serie68, 7 and 8 give Serie78.
    QTest::newRow("duas séries no mesmo ano: a menor dá o rótulo")
        << "000006 2019 A 7.0 8;000007 2019 A 8.0 8"
        << "2019 6 6ª série APROVADO AURORA"
        << QStringList{"A Serie68=7.0", "A Serie78=8.0", "A Serie69= - ", "A C68=8"};
    // Both marks aim at Serie69, and 6.5 of 2020 replaces 4.0 of 2019. The list of years still
    // keeps both.
    QTest::newRow("série repetida: dois anos, a grade do mais recente")
        << "000006 2019 A 4.0 9;000006 2020 A 6.5 9"
        << "2019 6 6º ano APROVADO AURORA|2020 6 6º ano APROVADO AURORA"
        << QStringList{"A Serie69=6.5", "A Serie68= - ", "A CH69=80"};
    // A has a row for series 5 with an empty mark, hence " -", and no row for series 6, hence " -
    // " and a null C68. The two texts differ only by the trailing space.
    QTest::newRow("nota vazia e disciplina fora de uma série")
        << "000005 2018 A - 8;000005 2018 B 6.0 8;000006 2019 B 7.0 8"
        << "2018 5 5ª série APROVADO AURORA|2019 6 6ª série APROVADO AURORA"
        << QStringList{"A Serie58= -", "A Serie68= - ", "A C68=<nulo>", "B Serie58=6.0", "B Serie68=7.0", "B EJA1= - "};
    // Marker 0 matches neither the 8 nor the 9 columns, so the 9.0 appears nowhere in the grid,
    // yet 2017 is still listed and labelled "3º ano".
    QTest::newRow("marcador 0: ano sem nota na grade")
        << "000003 2017 A 9.0 0"
        << "2017 3 3º ano APROVADO AURORA"
        << QStringList{"A Serie38= - ", "A Serie39= - ", "A C39=<nulo>", "A CH39=<nulo>"};
    // The first row lacks a school and the second has year 0; either is enough to keep a year off
    // the list, while 5.0 and 6.0 still reach Serie48 and Serie59.
    QTest::newRow("sem escola ou ano 0: nenhum ano, a nota fica")
        << "000004 2016 A 5.0 8 -;000005 0 B 6.0 9"
        << "" << QStringList{"A Serie48=5.0", "B Serie59=6.0"};
    // Codes 14 and 16 land in EJA1 and EJA3 without a marker. The rows are given with 2021 first,
    // and the years still come out ascending.
    QTest::newRow("etapa da EJA") << "000016 2021 A 9.0 -;000014 2020 A - -"
                                  << "2020 14 EJA I APROVADO AURORA|2021 16 EJA III APROVADO AURORA"
                                  << QStringList{"A EJA3=9.0", "A EJA1= -", "A CHE3=100", "A EJA2= - "};
}

void TesteImpressaoHistorico::copia()
{
    QFETCH(QString, linhas);
    QFETCH(QString, anos);
    QFETCH(QStringList, celulas);
    Fontes f;
    f.aluno = QStringLiteral("000001");
    f.historico = linhasHistorico(linhas);
    const Impressao imp = ImpressaoHistorico::monta(f);
    QCOMPARE(anosDe(imp), anos);
    for (const QString &c : celulas) {
        const QString disciplina = c.section(u' ', 0, 0);
        // The name ends at the first "=", and the expected value is whatever follows it,
        // untrimmed, because the spaces in " - " are part of what is compared.
        const QString campo = c.section(u' ', 1).section(u'=', 0, 0);
        const QString esperado = c.section(u'=', 1);
        auto it = std::find_if(imp.disciplinas.cbegin(), imp.disciplinas.cend(),
                               [&](const ImpressaoHistorico::Disciplina &d) { return d.disciplina == disciplina; });
        // Stops the test before the iterator is dereferenced when the subject has no grid line,
        // naming the cell that asked for it.
        QVERIFY2(it != imp.disciplinas.cend(), qPrintable(c));
        QCOMPARE(it->disciplina1, QStringLiteral("DISCIPLINA ") + disciplina);
        // A key missing from the map yields an invalid QVariant, which is also null, so "<nulo>"
        // matches both an absent field and a null one.
        const QVariant v = it->campos.value(campo);
        QCOMPARE(v.isNull() ? QStringLiteral("<nulo>") : v.toString(), esperado);
    }
    // one grid line per subject, in the order first reached
    QStringList disciplinas;
    for (const auto &d : imp.disciplinas)
        disciplinas << d.disciplina;
    // removeDuplicates keeps the first occurrence of a name, so the two lists are equal only when
    // no subject has a second grid line.
    QStringList unicas = disciplinas;
    unicas.removeDuplicates();
    QCOMPARE(disciplinas, unicas);
}

void TesteImpressaoHistorico::transferencia_data()
{
    QTest::addColumn<int>("ano"); // 0: no transfer record
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("anos");
    QTest::addColumn<int>("itens");

    QTest::newRow("sem registro") << 0 << "R"
                                  << "2019 6 6ª série APROVADO AURORA" << 0;
    // Year 1900 counts as no year: neither a year nor marks are added, although the record itself
    // is still passed on.
    QTest::newRow("ano 1900") << 1900 << "R"
                              << "2019 6 6ª série APROVADO AURORA" << 0;
    // 2020 is not in the history, so a year is appended with an empty series and the result EM
    // CURSO. Two of the three item lines belong to the student.
    QTest::newRow("ano novo, rede regular")
        << 2020 << "R"
        << "2019 6 6ª série APROVADO AURORA|2020  7 série/ano EM CURSO ESCOLA MUNICIPAL AURORA" << 2;
    // 2019 is already listed from the history, so its line stays as it was and only the two item
    // lines are taken.
    QTest::newRow("ano que já tem linha: só as notas") << 2019 << "E"
                                                       << "2019 6 6ª série APROVADO AURORA" << 2;
}

void TesteImpressaoHistorico::transferencia()
{
    QFETCH(int, ano);
    QFETCH(QString, tipo);
    QFETCH(QString, anos);
    QFETCH(int, itens);
    Fontes f;
    f.aluno = QStringLiteral("000001");
    f.nomeAluno = QStringLiteral("ANA");
    f.historico = linhasHistorico(QStringLiteral("000006 2019 A 7.0 8"));
    // The name differs from the AURORA of the history row, which shows that the appended year
    // takes its school from here.
    f.escola = {QStringLiteral("ESCOLA MUNICIPAL AURORA"), QStringLiteral("VILA NOVA"), QStringLiteral("PE"), 200};
    // With ano 0 the optional stays empty, which is how a student without a transfer is
    // represented.
    if (ano)
        f.transferencia = QVariantMap{{QStringLiteral("Ano"), ano},
                                      {QStringLiteral("Serie"), QStringLiteral("7")},
                                      {QStringLiteral("Tipo"), tipo}};
    // The line of student 000002 sits between the two of 000001 and must be dropped, leaving 2
    // items.
    for (const QString &aluno : {QStringLiteral("000001"), QStringLiteral("000002"), QStringLiteral("000001")})
        f.itensTransferencia << QVariantMap{{QStringLiteral("Aluno"), aluno},
                                            {QStringLiteral("Disciplina"), QStringLiteral("000001")},
                                            {QStringLiteral("Unidade1"), QStringLiteral("7.5")},
                                            {QStringLiteral("Unidade5"), QStringLiteral("9.9")}};
    const Impressao imp = ImpressaoHistorico::monta(f);
    QCOMPARE(anosDe(imp), anos);
    QCOMPARE(imp.itensTransferencia.size(), itens);
    // the record itself goes to the print whatever its year
    QCOMPARE(imp.transferencia.has_value(), ano != 0);
    for (const QVariantMap &i : imp.itensTransferencia) {
        QCOMPARE(i.value(QStringLiteral("Unidade1")).toString(), QStringLiteral("7.5"));
        QVERIFY(!i.contains(QStringLiteral("Unidade5"))); // the print has four periods
    }
    // Two years are present only when the transfer appended one, and it comes last. Only the 2020
    // row gets here.
    if (imp.anos.size() == 2) {
        const ImpressaoHistorico::Ano &a = imp.anos.last();
        QCOMPARE(a.modalidade.toString(), tipo);
        QCOMPARE(a.cidade.toString(), QStringLiteral("VILA NOVA"));
        QCOMPARE(a.estado.toString(), QStringLiteral("PE"));
        QCOMPARE(a.aluno.toString(), QStringLiteral("000001"));
        QCOMPARE(a.aluno1.toString(), QStringLiteral("ANA"));
    }
}

// Only the student's physical-education lines, in the order read.
void TesteImpressaoHistorico::educacaoFisicaDoAluno()
{
    Fontes f;
    f.aluno = QStringLiteral("000001");
    // The other student's line is in the middle, so both the filter and the kept order show in the
    // result.
    const QList<std::pair<QString, int>> linhas{{"000001", 2018}, {"000002", 2018}, {"000001", 2019}};
    for (const auto &[aluno, ano] : linhas)
        f.educacaoFisica << QVariantMap{{QStringLiteral("Aluno"), aluno}, {QStringLiteral("Ano"), ano}};
    const Impressao imp = ImpressaoHistorico::monta(f);
    QCOMPARE(imp.educacaoFisica.size(), 2);
    QCOMPARE(imp.educacaoFisica.at(0).value(QStringLiteral("Ano")).toInt(), 2018);
    QCOMPARE(imp.educacaoFisica.at(1).value(QStringLiteral("Ano")).toInt(), 2019);
}

// The rows as the server gives them reach the same copy: ANA's transcript, her physical
// education and her transfer in progress of 2022.
void TesteImpressaoHistorico::doServidor()
{
    m_banco = std::make_unique<BancoTeste>();
    // The tables are emptied before the fixtures go in, so the exact lists and sizes below depend
    // only on rows inserted here.
    m_banco->esvaziaTabelas();
    QVERIFY(escola(*m_banco));
    QVERIFY(transcricao(*m_banco));
    // The row of student 000002 is there to be left out: the physical-education size checked at
    // the end must be 1.
    QVERIFY(executa(*m_banco,
                    {QStringLiteral("insert into teducacaofisica (Aluno, Ano, Serie, aulas, frequencia, Observacao) "
                                    "values ('000001', 2019, '6', 80, 75, 'DISPENSADA'), "
                                    "('000002', 2019, '6', 80, 80, null)"),
                     QStringLiteral("insert into ttransferencia (Aluno, Tipo, Serie, Ano) values "
                                    "('000001', 'R', '7', 2022)"),
                     QStringLiteral("insert into titenstransferencia (Aluno, Disciplina, Disciplina1, Aulasdadas, "
                                    "Faltas, Unidade1, Unidade2) values ('000001', '000001', 'MATEMÁTICA', 40, 2, "
                                    "'6.0', '7.0')")}));
    QString erro;
    const std::optional<Impressao> imp = ImpressaoHistorico::le(db(), QStringLiteral("000001"), &erro);
    // An empty optional means the read failed; the text in erro then becomes the failure message,
    // and nothing below dereferences it.
    QVERIFY2(imp, qPrintable(erro));
    QCOMPARE(anosDe(*imp), QStringLiteral("2019 6 6ª série Aprovado(a) ESCOLA MUNICIPAL AURORA|"
                                          "2020 6 6º ano Aprovado(a) ESCOLA MUNICIPAL AURORA|"
                                          "2021 16 EJA III Em curso ESCOLA MUNICIPAL AURORA|"
                                          "2022  7 série/ano EM CURSO ESCOLA MUNICIPAL AURORA"));
    QCOMPARE(imp->anos.last().aluno1.toString(), QStringLiteral("ANA"));
    QCOMPARE(imp->aluno.value(QStringLiteral("Aluno")).toString(), QStringLiteral("ANA"));
    // Checks only that the field was read with the student; its value may be empty.
    QVERIFY(imp->aluno.contains(QStringLiteral("ObsHistorico1")));
    QCOMPARE(imp->transferencia.value_or(QVariantMap{}).value(QStringLiteral("Tipo")).toString(), QStringLiteral("R"));
    QCOMPARE(imp->anos.first().diasLetivos.toInt(), 200);
    // Each line shows series 6 in the eight-year system, series 6 in the nine-year system and the
    // third EJA stage. A cell without a row is " - ", so HISTÓRIA has two spaces before its first
    // dash.
    QStringList grade;
    for (const auto &d : imp->disciplinas)
        grade << d.disciplina1 + u' ' + d.campos.value(QStringLiteral("Serie68")).toString() + u'/'
                     + d.campos.value(QStringLiteral("Serie69")).toString() + u'/'
                     + d.campos.value(QStringLiteral("EJA3")).toString();
    // MATEMÁTICA's 6th series: 7.0 in the eight-year system (2019), 6.5 in the nine-year (2020)
    QCOMPARE(grade, (QStringList{"MATEMÁTICA 7.0/6.5/9.0", "PORTUGUÊS 8.0/ - / - ", "CIÊNCIAS 5.0/ - / - ",
                                 "HISTÓRIA  - /5.5/ - "}));
    QCOMPARE(imp->educacaoFisica.size(), 1);
    QCOMPARE(imp->educacaoFisica.first().value(QStringLiteral("Observacao")).toString(), QStringLiteral("DISPENSADA"));
    QCOMPARE(imp->itensTransferencia.size(), 1);
    QCOMPARE(imp->itensTransferencia.first().value(QStringLiteral("Unidade2")).toString(), QStringLiteral("7.0"));
    // A failed check returns before this line, and the database then lives until the test object
    // is destroyed.
    m_banco.reset();
}

QTEST_MAIN(TesteImpressaoHistorico)
#include "tst_impressaohistorico.moc"
