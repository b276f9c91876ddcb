#include "ApoioNotas.h"
#include "SituacaoAnual.h"
#include "SituacaoNoAno.h"
#include "TextosResultado.h"

#include <QtTest/QTest>

using namespace ApoioNotas;

namespace {

// "subject:Reprova:Resultado:MediaFinal" separated by ";".
QList<LinhaSituacao> linhasDe(const QString &texto)
{
    QList<LinhaSituacao> r;
    for (const QString &l : texto.split(u';', Qt::SkipEmptyParts)) {
        const QStringList c = l.split(u':');
        r << LinhaSituacao{QStringLiteral("000001"), 2023, c.value(0), c.value(1), c.value(2), c.value(3)};
    }
    return r;
}

} // namespace

class TesteSituacaoAnual : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void situacao_data();
    void situacao();
    void situacaoNoAno();
    void consultaQueFalha();

private:
    // one database for every case: each case writes its own status, flag and council rows
    std::unique_ptr<BancoTeste> m_banco;
};

void TesteSituacaoAnual::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    QVERIFY(escola(*m_banco));
}

void TesteSituacaoAnual::situacao_data()
{
    QTest::addColumn<QString>("chamador");   // boletim, historico, certificado, ficha, declaracao
    QTest::addColumn<QString>("notas");
    QTest::addColumn<QString>("situacoes");  // status rows of the student: "year:date:letter" separated by ";"
    QTest::addColumn<QString>("especial");   // taluno.alespecial
    QTest::addColumn<QString>("conselho");   // council rows of 2023: Situacao separated by ";"
    QTest::addColumn<QString>("esperado");   // "<nenhum>" when no result is set
    QTest::addColumn<QString>("ficha");      // the individual record sheet's result for the same rows

    const QString aprovadas = QStringLiteral("000001:S:APROVADO(A):7.0;000002:N:APROVADO(A):6.0");
    const QString reprovada = QStringLiteral("000001:S:REPROVADO(A):3.0;000002:N:APROVADO(A):6.0");
    const QString semMedia = QStringLiteral("000001:S:APROVADO(A):-;000002:N:APROVADO(A):6.0");
    auto caso = [](const char *nome, const char *chamador, const QString &notas, const char *sit, const char *esp,
                   const char *cons, const QString &esperado, const QString &ficha) {
        QTest::newRow(nome) << chamador << notas << sit << esp << cons << esperado << ficha;
    };
    const QString nenhum = QStringLiteral("<nenhum>");
    using namespace TextosResultado;
    caso("tudo aprovado", "boletim", aprovadas, "", "", "", Aprovado, Aprovado);
    caso("reprovada que reprova", "boletim", reprovada, "", "", "", Reprovado, Reprovado);
    caso("reprovada que não reprova", "boletim", QStringLiteral("000002:N:REPROVADO(A):3.0"), "", "", "", Aprovado, Aprovado);
    caso("reprovada dispensada", "boletim", QStringLiteral("000003:S:REPROVADO(A):3.0"), "", "", "", Aprovado, Aprovado);
    caso("sem média no boletim", "boletim", semMedia, "", "", "", Reprovado, Reprovado);
    caso("sem média no histórico", "historico", semMedia, "", "", "", Aprovado, Reprovado);
    caso("sem média no certificado", "certificado", semMedia, "", "", "", Aprovado, Reprovado);
    caso("sem média na ficha", "ficha", semMedia, "", "", "", Reprovado, Reprovado);
    caso("transferido", "boletim", reprovada, "2023:2023-06-01:T", "", "", Transferido, Transferido);
    caso("transferido especial", "boletim", reprovada, "2023:2023-06-01:T", "S", "", Aprovado, Aprovado);
    caso("transferido especial conselho", "boletim", reprovada, "2023:2023-06-01:T", "S", "APR", AprovadoConselhoDeClasse, AprovadoConselhoDeClasse);
    caso("conselho com REP", "boletim", aprovadas, "", "", "APR;REP", Reprovado, Reprovado);
    caso("conselho sem REP no boletim", "boletim", reprovada, "", "", "APR;", AprovadoConselhoDeClasse, AprovadoConselhoDeClasse);
    caso("conselho sem REP no histórico", "historico", reprovada, "", "", "APR", AprovadoConselhoClasse, AprovadoConselhoDeClasse);
    caso("conselho sem REP no certificado", "certificado", reprovada, "", "", "APR", AprovadoConselhoClasse, AprovadoConselhoDeClasse);
    caso("falecido no boletim", "boletim", reprovada, "2023:2023-06-01:F", "", "", Reprovado, Reprovado);
    caso("falecido no histórico", "historico", reprovada, "2023:2023-06-01:F", "", "", Falecido, Reprovado);
    caso("situação mais recente decide", "boletim", aprovadas, "2023:2023-03-01:T;2023:2023-09-01:E", "", "", Desistente, Desistente);
    caso("situação de outro ano", "boletim", aprovadas, "2022:2022-09-01:T;2024:2024-02-01:D", "", "", Aprovado, Aprovado);
    caso("ativo de novo", "boletim", reprovada, "2023:2023-03-01:T;2023:2023-09-01:A", "", "", Reprovado, Reprovado);
    caso("suspenso", "boletim", aprovadas, "2023:2023-03-01:S", "", "", Suspenso, Suspenso);
    caso("desligado no boletim", "boletim", aprovadas, "2023:2023-03-01:D", "", "", Desligado, Aprovado);
    caso("desligado na ficha", "ficha", aprovadas, "2023:2023-03-01:D", "", "", Aprovado, Aprovado);
    caso("sem notas no boletim", "boletim", "", "", "", "", QStringLiteral("<nenhum>"), nenhum);
    caso("sem notas no certificado", "certificado", "", "", "", "", QStringLiteral("<nenhum>"), nenhum);
    caso("sem notas no histórico", "historico", "", "2023:2023-03-01:T", "", "", Transferido, nenhum);
    caso("declaração", "declaracao", "", "2023:2023-03-01:F", "S", "", Aprovado, nenhum);
    caso("declaração transferido", "declaracao", "", "2023:2023-03-01:T", "S", "", Transferido, nenhum);
    caso("declaração conselho", "declaracao", "", "", "", "APR", AprovadoConselhoClasse, nenhum);
}

void TesteSituacaoAnual::situacao()
{
    QFETCH(QString, chamador);
    QFETCH(QString, notas);
    QFETCH(QString, situacoes);
    QFETCH(QString, especial);
    QFETCH(QString, conselho);
    QFETCH(QString, esperado);
    QFETCH(QString, ficha);

    const BancoTeste &b = *m_banco;
    QVERIFY(executa(b, {QStringLiteral("delete from tsituacao"), QStringLiteral("delete from tconceitos")}));
    QVERIFY(b.exec(QStringLiteral("update taluno set alespecial = '%1' where Codigo = '000001'").arg(especial)));
    for (const QString &s : situacoes.split(u';', Qt::SkipEmptyParts)) {
        const QStringList c = s.split(u':');
        QVERIFY(b.exec(QStringLiteral("insert into tsituacao (Aluno, Ano, data, Ativo) values ('000001', %1, '%2', '%3')")
                           .arg(c[0], c[1], c[2])));
    }
    const QStringList decisoes = conselho.split(u';');
    for (int i = 0; i < decisoes.size() && !conselho.isEmpty(); ++i)
        QVERIFY(b.exec(QStringLiteral("insert into tconceitos (Ano, Aluno, Disciplina, Situacao) values (2023, '000001', '%1', '%2')")
                           .arg(QString::number(i + 1).rightJustified(6, u'0'), decisoes[i])));
    // another student's and another year's decisions are not looked at
    QVERIFY(b.exec(QStringLiteral("insert into tconceitos (Ano, Aluno, Disciplina, Situacao) values "
                                  "(2022, '000001', '000001', 'REP'), (2023, '000002', '000001', 'REP')")));

    const QStringList dispensas = {QString(), QStringLiteral("000003"), QString()};
    const QString aluno = QStringLiteral("000001");
    std::optional<QString> r;
    if (chamador == QLatin1String("boletim")) {
        r = SituacaoAnualAluno(b.db(), aluno, linhasDe(notas), dispensas, 2023, OpcoesSituacao::boletim());
    } else if (chamador == QLatin1String("ficha")) {
        r = SituacaoAnualAluno(b.db(), aluno, linhasDe(notas), dispensas, 2023, OpcoesSituacao::fichaIndividual());
    } else if (chamador == QLatin1String("declaracao")) {
        r = AjustaSituacaoAluno(b.db(), aluno, 2023, TextosResultado::Aprovado, OpcoesAjuste::declaracao());
    } else {
        r = SituacaoAnualAluno(b.db(), aluno, linhasDe(notas), dispensas, 2023,
                               chamador == QLatin1String("historico") ? OpcoesSituacao::historico()
                                                                       : OpcoesSituacao::certificado());
        if (r)
            r = AjustaSituacaoAluno(b.db(), aluno, 2023, *r);
    }
    QCOMPARE(r.value_or(QStringLiteral("<nenhum>")), esperado);
    // the record sheet: the year result's first steps only, without "D", without "F"
    QString erro;
    const std::optional<QString> f =
        SituacaoAnualAluno(b.db(), aluno, linhasDe(notas), dispensas, 2023, OpcoesSituacao::fichaIndividual(), &erro);
    QCOMPARE(f.value_or(QStringLiteral("<nenhum>")), ficha);
    QCOMPARE(erro, QString());
    // the same with the look-ups of a class read at once
    const LeiturasSituacao lidas = LeSituacoes(b.db(), {aluno, QStringLiteral("000002")}, 2023);
    QCOMPARE(lidas.erro, QString());
    const std::optional<QString> emLote = SituacaoAnualAluno(b.db(), aluno, linhasDe(notas), dispensas, 2023,
                                                             OpcoesSituacao::fichaIndividual(), nullptr, &lidas);
    QCOMPARE(emLote.value_or(QStringLiteral("<nenhum>")), ficha);
}

void TesteSituacaoAnual::consultaQueFalha()
{
    // a look-up that cannot be read leaves the result as it was and says why
    const BancoTeste &b = *m_banco;
    QVERIFY(executa(b, {QStringLiteral("delete from tsituacao"), QStringLiteral("delete from tconceitos")}));
    QVERIFY(b.exec(QStringLiteral("insert into tsituacao (Aluno, Ano, data, Ativo) values ('000001', 2023, '2023-06-01', 'T')")));
    QVERIFY(b.exec(QStringLiteral("rename table tconceitos to tconceitos_fora")));
    QString erro;
    const std::optional<QString> r = SituacaoAnualAluno(b.db(), QStringLiteral("000001"),
                                                        linhasDe(QStringLiteral("000001:S:APROVADO(A):7.0")), {}, 2023,
                                                        OpcoesSituacao::fichaIndividual(), &erro);
    QString erroAjuste;
    const QString ajustado = AjustaSituacaoAluno(b.db(), QStringLiteral("000001"), 2023, TextosResultado::Aprovado,
                                                 OpcoesAjuste::completo(), &erroAjuste);
    const LeiturasSituacao lidas = LeSituacoes(b.db(), {QStringLiteral("000001")}, 2023);
    QVERIFY(b.exec(QStringLiteral("rename table tconceitos_fora to tconceitos")));
    QVERIFY2(lidas.erro.contains(QStringLiteral("tconceitos")), qPrintable(lidas.erro));
    QCOMPARE(r.value_or(QString()), TextosResultado::Transferido);
    QVERIFY2(erro.contains(QStringLiteral("tconceitos")), qPrintable(erro));
    QCOMPARE(ajustado, TextosResultado::Transferido);
    QVERIFY2(erroAjuste.contains(QStringLiteral("tconceitos")), qPrintable(erroAjuste));
}

void TesteSituacaoAnual::situacaoNoAno()
{
    const BancoTeste &b = *m_banco;
    QVERIFY(b.exec(QStringLiteral("delete from tsituacao")));
    QVERIFY(b.exec(QStringLiteral("insert into tsituacao (Aluno, Ano, data, Ativo) values "
                                  "('000001', 2023, '2023-03-01', 'T'), ('000001', 2023, '2023-08-01', 'A'), "
                                  "('000001', 2024, '2024-01-01', 'E'), ('000002', 2023, '2023-12-01', 'D')")));
    QCOMPARE(SituacaoNoAno(b.db(), QStringLiteral("000001"), 2023).letra, QStringLiteral("A"));
    QVERIFY(SituacaoNoAno(b.db(), QStringLiteral("000001"), 2023).temLinha);
    QCOMPARE(SituacaoNoAno(b.db(), QStringLiteral("000001"), 2024).letra, QStringLiteral("E"));
    QVERIFY(!SituacaoNoAno(b.db(), QStringLiteral("000001"), 2022).temLinha);
    QVERIFY(!SituacaoNoAno(b.db(), QStringLiteral("000003"), 2023).temLinha);
}

QTEST_GUILESS_MAIN(TesteSituacaoAnual)
#include "tst_situacaoanual.moc"
