#include "ApoioNotas.h"
#include "ResultadosNotas.h"

#include <QtTest/QTest>

using namespace ApoioNotas;

namespace {

// School-record marks 6.0 / 5.0; the year's marks 6.0 / 5.0 too unless changed.
bool marcas(const BancoTeste &b)
{
    return b.exec(QStringLiteral("update tempresa set Media = 6.0, NotaProvaFinal = 5.0"))
           && b.exec(QStringLiteral("insert into tanounidade (Ano, Media, NotaProvaFinal) values (2023, 6.0, 5.0)"));
}

const QString Resultados = QStringLiteral(
    "select Ano, Aluno, Turma, Disciplina, round(MediaParcial, 4), round(ProvaFinal, 2), "
    "coalesce(round(MediaFinal, 2), '-'), coalesce(Resultado, '-'), HorasAnual, Faltas from tresultado "
    "order by Ano, Aluno, Disciplina");

} // namespace

class TesteResultadosNotas : public QObject
{
    Q_OBJECT
private slots:
    void mediaParcial();
    void mediaParcialSemEscolha_data();
    void mediaParcialSemEscolha();
    void resultadoFinal_data();
    void resultadoFinal();
    void resultadoTodosOsAlunos();
    void resultadoSemNotas();
    void copiasCortadas();
    void limpa();
};

void TesteResultadosNotas::mediaParcial()
{
    BancoTeste b;
    QVERIFY(escola(b));
    QVERIFY(b.exec(QStringLiteral(
        "insert into tnota (Ano, Aluno, Turma, Diciplina, Nota1, Nota2, Nota3, Nota4, Nota5, MediaParcial) values "
        "(2023, '000001', '000001', '000001', 6, null, 8, null, null, null), "
        "(2023, '000001', '000001', '000002', 6, 7, 8.5, null, null, null), "
        "(2023, '000001', '000001', '000003', null, null, null, null, null, 3.3), "
        "(2023, '000002', '000001', '000001', 9, null, null, null, null, null), "
        "(2022, '000001', '000001', '000001', 1, null, null, null, null, null)")));
    const ResultadoCalculo r = CalculaMediaParcial(b.db(), Escopo::Aluno, QStringLiteral("000001"), 2023);
    QVERIFY2(r.ok, qPrintable(r.erro));
    QCOMPARE(r.linhas, 3);
    // not rounded; a row without marks keeps its value; other students and years untouched
    QCOMPARE(linhas(b, QStringLiteral("select Ano, Aluno, Diciplina, round(MediaParcial, 6) from tnota order by Ano, Aluno, Diciplina")),
             QStringList({"2022/000001/000001/null", "2023/000001/000001/7", "2023/000001/000002/7.166667",
                          "2023/000001/000003/3.3", "2023/000002/000001/null"}));
    const ResultadoCalculo t = CalculaMediaParcial(b.db(), Escopo::Turma, QStringLiteral("000001"), 2023);
    QCOMPARE(t.linhas, 4);
    QCOMPARE(b.valor(QStringLiteral("select MediaParcial from tnota where Aluno = '000002'")).toDouble(), 9.0);
    // every student: nothing is done
    QVERIFY(CalculaMediaParcial(b.db(), Escopo::Todos, QString(), 2023).ok);
    QVERIFY(b.valor(QStringLiteral("select MediaParcial from tnota where Ano = 2022")).isNull());
}

void TesteResultadosNotas::mediaParcialSemEscolha_data()
{
    QTest::addColumn<int>("escopo");
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("sem aluno") << int(Escopo::Aluno) << "" << "Selecione um Aluno";
    QTest::newRow("sem turma") << int(Escopo::Turma) << "" << "Selecione uma Turma";
    QTest::newRow("aluno sem notas") << int(Escopo::Aluno) << "000004" << "Aluno não possui notas cadastradas para este ano.";
    QTest::newRow("turma sem notas") << int(Escopo::Turma) << "000002" << "Turma não possui notas cadastradas para este ano.";
}

void TesteResultadosNotas::mediaParcialSemEscolha()
{
    QFETCH(int, escopo);
    QFETCH(QString, chave);
    QFETCH(QString, mensagem);
    BancoTeste b;
    QVERIFY(escola(b));
    QVERIFY(b.exec(QStringLiteral("insert into tnota (Ano, Aluno, Turma, Diciplina, Nota1) values (2023, '000001', '000001', '000001', 5)")));
    for (const ResultadoCalculo &r : {CalculaMediaParcial(b.db(), Escopo(escopo), chave, 2023),
                                      CalculaResultadoFinal(b.db(), Escopo(escopo), chave, 2023)}) {
        QVERIFY(!r.ok);
        QCOMPARE(r.mensagem, mensagem);
    }
    QVERIFY(b.valor(QStringLiteral("select MediaParcial from tnota")).isNull());
}

void TesteResultadosNotas::resultadoFinal_data()
{
    QTest::addColumn<int>("escopo");
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QStringList>("esperado");
    // MATEMÁTICA MP 5.99 no final exam; PORTUGUÊS MP 4 final exam 7; ARTES MP 4; a subject out of the register
    const QStringList escola = {"2023/000001/000001/000001/5.99/0/-/REPROVADO/10/3",
                                "2023/000001/000001/000002/4/0/4.00/-/0/0",
                                "2023/000001/000001/000003/4/7/7.00/APROVADO(A)/0/0",
                                "2023/000001/000001/000009/8/0/-/-/0/0"};
    QTest::newRow("um aluno") << int(Escopo::Aluno) << "000001" << escola;
    QStringList turma = escola;
    turma[0] = QStringLiteral("2023/000001/000001/000001/5.99/0/-/APROVADO(A)/10/3");
    QTest::newRow("uma turma") << int(Escopo::Turma) << "000001" << turma;
}

void TesteResultadosNotas::resultadoFinal()
{
    QFETCH(int, escopo);
    QFETCH(QString, chave);
    QFETCH(QStringList, esperado);
    BancoTeste b;
    QVERIFY(escola(b));
    QVERIFY(marcas(b));
    QVERIFY(executa(b, {
        QStringLiteral("insert into tnota (Ano, Aluno, Turma, Diciplina, MediaParcial, ProvaFinal, CH1, CH3, F2, F5) values "
                       "(2023, '000001', '000001', '000001', 5.99, null, 4, 6, 1, 2), "
                       "(2023, '000001', '000001', '000002', 4, null, null, null, null, null), "
                       "(2023, '000001', '000001', '000003', 4, 7, null, null, null, null), "
                       "(2023, '000001', '000001', '000009', 8, null, null, null, null, null)"),
        // old results of the scope go; another year's and another student's stay
        QStringLiteral("insert into tresultado (Ano, Aluno, Turma, Disciplina, Resultado) values "
                       "(2023, '000001', '000001', '000001', 'VELHO'), (2022, '000001', '000001', '000001', 'OUTRO ANO'), "
                       "(2023, '000002', '000002', '000001', 'OUTRO ALUNO')")}));
    const ResultadoCalculo r = CalculaResultadoFinal(b.db(), Escopo(escopo), chave, 2023);
    QVERIFY2(r.ok, qPrintable(r.erro + r.mensagem));
    QCOMPARE(r.linhas, 4);
    QStringList todas = linhas(b, Resultados);
    QCOMPARE(todas.takeFirst(), QStringLiteral("2022/000001/000001/000001/null/null/-/OUTRO ANO/null/null"));
    QCOMPARE(todas.takeLast(), QStringLiteral("2023/000002/000002/000001/null/null/-/OUTRO ALUNO/null/null"));
    QCOMPARE(todas, esperado);
    // marks copied, nulls as 0
    QCOMPARE(linhas(b, QStringLiteral("select Nota1, Nota5, CH1, F1 from tresultado where Disciplina = '000002'")),
             QStringList({"0/0/0/0"}));
}

void TesteResultadosNotas::resultadoTodosOsAlunos()
{
    BancoTeste b;
    QVERIFY(escola(b));
    QVERIFY(marcas(b));
    QVERIFY(executa(b, {
        QStringLiteral("insert into tnota (Ano, Aluno, Turma, Diciplina, MediaParcial, ProvaFinal) values "
                       "(2023, '000001', '000001', '000001', 5.99, null), (2023, '000002', '000002', '000001', 7, null), "
                       "(2023, '000003', null, '000001', 2, 5)"),
        QStringLiteral("insert into tresultado (Ano, Aluno, Turma, Disciplina, Resultado) values "
                       "(2023, '000004', '000003', '000001', 'TURMA SEM NOTAS'), (2022, '000001', '000001', '000001', 'OUTRO ANO'), "
                       "(2023, '000001', '000001', '000001', 'VELHO')")}));
    QStringList progresso;
    const ResultadoCalculo r = CalculaResultadoFinal(b.db(), Escopo::Todos, QString(), 2023,
                                                     [&](const QString &t, int, int) { progresso << t; });
    QVERIFY2(r.ok, qPrintable(r.erro + r.mensagem));
    QCOMPARE(r.linhas, 3);
    QCOMPARE(progresso, QStringList({"Processando: ", "Processando: 000001", "Processando: 000002", ""}));
    // school-record marks, no tolerance
    QCOMPARE(linhas(b, QStringLiteral("select Ano, Aluno, coalesce(round(MediaFinal, 2), '-'), Resultado from tresultado order by Ano, Aluno")),
             QStringList({"2022/000001/-/OUTRO ANO", "2023/000001/-/REPROVADO", "2023/000002/7.00/APROVADO(A)",
                          "2023/000003/5.00/APROVADO(A)"}));
}

void TesteResultadosNotas::resultadoSemNotas()
{
    BancoTeste b;
    QVERIFY(escola(b));
    QVERIFY(b.exec(QStringLiteral("insert into tresultado (Ano, Aluno, Turma, Disciplina) values (2023, '000001', '000001', '000001')")));
    const ResultadoCalculo r = CalculaResultadoFinal(b.db(), Escopo::Aluno, QStringLiteral("000001"), 2023);
    QVERIFY(!r.ok);
    QCOMPARE(r.mensagem, QStringLiteral("Aluno não possui notas cadastradas para este ano."));
    // the old results went all the same
    QCOMPARE(b.valor(QStringLiteral("select count(*) from tresultado")).toInt(), 0);
    const ResultadoCalculo t = CalculaResultadoFinal(b.db(), Escopo::Todos, QString(), 2023);
    QCOMPARE(t.mensagem, QStringLiteral("Turma não possui notas cadastradas para este ano."));
}

void TesteResultadosNotas::copiasCortadas()
{
    BancoTeste b;
    QVERIFY(escola(b));
    const QString longo = QString(50, u'N');
    QVERIFY(b.exec(QStringLiteral("insert into tnota (Ano, Aluno, Turma, Diciplina, Aluno1, Turma1, Serie, Diciplina1) values "
                                  "(2023, '000001', '000001', '000001', '%1', '%2', '1234567890', '%2')")
                       .arg(longo, longo.left(40))));
    const ResultadoCalculo r = CalculaResultadoFinal(b.db(), Escopo::Aluno, QStringLiteral("000001"), 2023);
    QVERIFY2(r.ok, qPrintable(r.erro));
    QCOMPARE(linhas(b, QStringLiteral("select length(Aluno1), length(Turma1), Serie, length(Disciplina1) from tresultado")),
             QStringList({"40/35/123456/35"}));
}

void TesteResultadosNotas::limpa()
{
    BancoTeste b;
    QVERIFY(b.exec(QStringLiteral("insert into tresultado (Ano, Aluno) values (2023, '000001'), (2023, '000002'), (2022, '000001')")));
    QStringList textos;
    const ResultadoCalculo r = LimpaResultadoFinal(b.db(), 2023, [&](const QString &t, int, int) { textos << t; });
    QVERIFY(r.ok);
    QCOMPARE(r.mensagem, QStringLiteral("Operação realizada com sucesso."));
    QCOMPARE(textos, QStringList({"Desativando Controles...", "Filtrando Tabelas de Resultados...",
                                  "Limpando Tabelas. Aguarde...", "Ativando Controles...", "Efetivando alterações...",
                                  "Finalizando..."}));
    QCOMPARE(linhas(b, QStringLiteral("select Ano from tresultado")), QStringList({"2022"}));
    // nothing of the year left: done at once
    QCOMPARE(LimpaResultadoFinal(b.db(), 2023).mensagem, QStringLiteral("Operação realizada com sucesso."));
}

QTEST_GUILESS_MAIN(TesteResultadosNotas)
#include "tst_resultadosnotas.moc"
