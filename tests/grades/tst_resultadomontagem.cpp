// The year-end results for class assembly: the subject cells and the year result as tables
// of cases (failing and non-failing subjects, no grade row, a final exam of 0, exemptions,
// council marks, statuses), the series, and the result list written to .xlsx and read back.
#include "JanelaResultadoMontagem.h"
#include "ResultadoMontagem.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest/QTest>

using namespace ResultadoMontagem;

class TesteResultadoMontagem : public QObject
{
    Q_OBJECT
private slots:
    void mediaFinalDaLinha();
    void celulas();
    void resultadoDoAno();
    void seriesDaLista();
    void planilha();
};

void TesteResultadoMontagem::mediaFinalDaLinha()
{
    using N = std::array<std::optional<int>, 5>;
    const struct { N notas; std::optional<int> pf; bool reprova; int esperado; } casos[] = {
        {{510, 480, 510, {}, {}}, {}, true, 300},        // sum / 5 whatever the marks present
        {{500, 500, 500, 500, 498}, {}, true, 500},      // 24.98 / 5 = 4.996 rounds to 5.00
        {{}, {}, true, 0},                               // a row without marks
        {{300, 300, 300, 300, 300}, 600, true, 600},     // final exam reaching 5.0
        {{300, 300, 300, 300, 300}, 496, true, 496},     // 4.96 reaches 5.0 with the tolerance
        {{300, 300, 300, 300, 300}, 0, true, 300},       // final exam of 0: below the average, keeps it
        {{300, 300, 300, 300, 300}, 296, true, 296},     // 2.96 is not below 3.00 - 0.05
        {{300, 300, 300, 300, 300}, 294, true, 300},     // 2.94 is
        {{300, 300, 300, 300, 300}, 900, false, 300},    // a subject that fails nobody ignores it
    };
    for (const auto &c : casos)
        QCOMPARE(mediaFinal(c.notas, c.pf, c.reprova, 500), c.esperado);
}

void TesteResultadoMontagem::celulas()
{
    QCOMPARE(celula(496, true, false, {}), QStringLiteral("5.0"));
    QCOMPARE(celula(494, true, false, {}), QStringLiteral("4.9"));
    QCOMPARE(celula(700, true, true, {}), QStringLiteral("DIS"));
    QCOMPARE(celula({}, true, false, {}), QStringLiteral("N/C"));
    QCOMPARE(celula({}, true, true, {}), QStringLiteral("DIS"));
    QCOMPARE(celula({}, false, false, {}), QString());
    QCOMPARE(celula(700, false, false, {}), QStringLiteral("7.0"));
    // a council mark replaces "DIS" and "N/C"
    QCOMPARE(celula(700, true, true, 450), QStringLiteral("4.5"));
    QCOMPARE(celula({}, true, false, 600), QStringLiteral("6.0"));
}

void TesteResultadoMontagem::resultadoDoAno()
{
    const QString apr = "APROVADO(A)", rep = "REPROVADO(A)";
    const Celula s5{"5.0", true}, s49{"4.9", true}, n3{"3.0", false}, nc{"N/C", true}, dis{"DIS", true}, vazia{"", false};
    const struct { QList<Celula> celulas; const char *situacao; bool especial; QStringList conselho; QString esperado; } casos[] = {
        {{s5, dis, vazia}, "", false, {}, apr},
        {{s5, s49}, "", false, {}, rep},                 // 4.9 below 5.0, no tolerance
        {{s5, n3}, "", false, {}, apr},                  // a subject that fails nobody
        {{nc, s49}, "", false, {}, "FALTA NOTA"},        // the first one decides
        {{s49, nc}, "", false, {}, rep},
        {{}, "", false, {}, apr},
        {{s49}, "T", false, {}, "TRANSFERIDO(A)"},
        {{s5}, "S", false, {}, "SUSPENSO(A)"},
        {{s5}, "E", false, {}, "DESISTENTE"},
        {{s5}, "D", false, {}, "DESLIGADO(A)"},
        {{s5}, "F", false, {}, "FALECIDO(A)"},
        {{s49}, "A", false, {}, rep},
        {{s49}, "T", true, {}, apr},                     // special needs approve
        {{s49}, "", false, {"APR"}, "APR CONSELHO CLASSE"},
        {{s5}, "T", true, {"APR", "REP"}, rep},
    };
    for (const auto &c : casos)
        QCOMPARE(resultado(c.celulas, 500, QString::fromUtf8(c.situacao), c.especial, c.conselho), c.esperado);
}

void TesteResultadoMontagem::seriesDaLista()
{
    const struct { const char *turma, *resultado; int antes, depois; } listados[] = {
        {"1º ANO A", "APROVADO(A)", 1, 2},
        {"3º ANO", "REPROVADO(A)", 3, 3},
        {"8ª SÉRIE", "APR CONSELHO CLASSE", 8, 9},
    };
    for (const auto &c : listados) {
        const auto s = series(QString::fromUtf8(c.turma), QString::fromUtf8(c.resultado));
        QVERIFY(s);
        QCOMPARE(s->antes, c.antes);
        QCOMPARE(s->depois, c.depois);
    }
    // not listed: series 9, a name beginning with a letter, results other than approval or failure
    QVERIFY(!series("9º ANO", "APROVADO(A)"));
    QVERIFY(!series("PRÉ I", "APROVADO(A)"));
    QVERIFY(!series("", "APROVADO(A)"));
    QVERIFY(!series("1º ANO", "FALTA NOTA"));
    QVERIFY(!series("1º ANO", "TRANSFERIDO(A)"));
}

void TesteResultadoMontagem::planilha()
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("resultados.xlsx");
    const QList<QVariantMap> lista{{{"aluno", "000012"}, {"aluno1", "=SOMA(A1:A2)"}, {"Localizacao", "U"},
                                    {"serie_a", 1}, {"serie", 2}, {"situacao", "APROVADO(A)"}}};
    QString erro;
    QVERIFY2(ExportaResultadosMontagem(lista, arquivo, &erro), qPrintable(erro));
    const auto parte = [&](const char *nome) {
        QProcess p;
        p.start("unzip", {"-p", arquivo, QString::fromLatin1(nome)});
        p.waitForFinished();
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    const QString textos = parte("xl/sharedStrings.xml"), folha = parte("xl/worksheets/sheet1.xml");
    for (const char *t : {"RELAÇÃO COM APROVAÇÃO/REPROVAÇÃO", "CÓDIGO", "NOME DO ALUNO", "U/R", "SITUAÇÃO", "SÉRIE ANTES",
                          "SÉRIE ATUAL", "000012", "=SOMA(A1:A2)", "APROVADO(A)"})
        QVERIFY2(textos.contains(QString::fromUtf8(t)), t);
    // the code and the name are string cells (the leading zeros kept, no formula); the series numbers
    QVERIFY(!folha.contains("<f>"));
    QVERIFY(folha.contains(R"(<c r="A3" t="s")"));
    QVERIFY(folha.contains(R"(<c r="B3" t="s")"));
    QVERIFY(folha.contains(R"(<c r="E3"><v>1</v>)"));
    QVERIFY(folha.contains(R"(<c r="F3"><v>2</v>)"));
    QVERIFY(!ExportaResultadosMontagem(lista, dir.filePath("falta/pasta/x.xlsx"), &erro));
}

QTEST_MAIN(TesteResultadoMontagem)
#include "tst_resultadomontagem.moc"
