/*
 * Checks the result a student gets for a school year, combining subject rows with status rows, the
 * special-needs flag and council decisions held in a test database. A table of cases runs the same
 * student data through the report card, history, certificate, record sheet, documents hub and
 * declaration paths, which differ in what they count. Look-ups are tried one at a time and read in
 * bulk, and both must agree. Further cases rename a table away to see how an unreadable look-up is
 * reported. The cases share one database, so they clear or overwrite the rows they depend on
 * before they call the code.
 */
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
    // An empty text gives an empty list, which is how the cases for a student without rows are
    // written.
    QList<LinhaSituacao> r;
    for (const QString &l : texto.split(u';', Qt::SkipEmptyParts)) {
        const QStringList c = l.split(u':');
        // "000001:S:REPROVADO(A):3.0" becomes subject 000001, flag S, that result and average 3.0,
        // always for student 000001 in 2023. value() gives an empty string for a missing part, so
        // a short row does not assert.
        r << LinhaSituacao{QStringLiteral("000001"), 2023, c.value(0), c.value(1), c.value(2), c.value(3)};
    }
    return r;
}

} // namespace

// Qt Test calls the private slots in the order declared, and a slot with a _data partner runs once
// per row that partner adds.
class TesteSituacaoAnual : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void situacao_data();
    void situacao();
    void situacaoNoAno();
    void consultaQueFalha();
    void consultaFalha_data();
    void consultaFalha();

private:
    // one database for every case: each case writes its own status, flag and council rows
    std::unique_ptr<BancoTeste> m_banco;
};

void TesteSituacaoAnual::initTestCase()
{
    // Built once before the other slots. If the school data cannot be loaded, the failed check
    // here makes Qt Test skip the remaining cases instead of running them on an empty database.
    m_banco = std::make_unique<BancoTeste>();
    QVERIFY(escola(*m_banco));
}

// A row holds one set of student data and four expectations: "esperado" for the path named by
// "chamador", and "ficha", "central" and "declaracao", which are checked whatever the caller is. A
// change to a shared step can therefore fail rows named after another caller.
void TesteSituacaoAnual::situacao_data()
{
    QTest::addColumn<QString>("chamador"); // boletim, historico, certificado, ficha, declaracao
    QTest::addColumn<QString>("notas");
    QTest::addColumn<QString>("situacoes"); // status rows of the student: "year:date:letter" separated by ";"
    QTest::addColumn<QString>("especial");  // taluno.alespecial
    QTest::addColumn<QString>("conselho");  // council rows of 2023: Situacao separated by ";"
    QTest::addColumn<QString>("esperado");  // "<nenhum>" when no result is set
    QTest::addColumn<QString>("ficha");     // the individual record sheet's result for the same rows
    // the documents hub (certificates and its lists) for the same student: its own steps, then
    // the adjustment, which also runs for a student without rows
    QTest::addColumn<QString>("central");
    // the declaration for the same student: its scan in the rows' order (exempt rows carry no
    // result), without rows the blank line, status without "F", no special-needs step, council
    // last
    QTest::addColumn<QString>("declaracao");

    const QString aprovadas = QStringLiteral("000001:S:APROVADO(A):7.0;000002:N:APROVADO(A):6.0");
    const QString reprovada = QStringLiteral("000001:S:REPROVADO(A):3.0;000002:N:APROVADO(A):6.0");
    // The "-" stands where the average would be. The first subject reads as approved but has no
    // average, and the paths disagree on what that means.
    const QString semMedia = QStringLiteral("000001:S:APROVADO(A):-;000002:N:APROVADO(A):6.0");
    auto caso = [](const char *nome, const char *chamador, const QString &notas, const char *sit, const char *esp,
                   const char *cons, const QString &esperado, const QString &ficha, const QString &central,
                   const QString &declaracao) {
        // Values go in by position, so their order must match the addColumn calls. Qt Test stores
        // a const char * as a QString, which is why plain literals fit the QString columns.
        QTest::newRow(nome) << chamador << notas << sit << esp << cons << esperado << ficha << central << declaracao;
    };
    const QString nenhum = QStringLiteral("<nenhum>");
    using namespace TextosResultado;
    const QString branco = LinhaEmBranco;
    caso("tudo aprovado", "boletim", aprovadas, "", "", "", Aprovado, Aprovado, Aprovado, Aprovado);
    caso("reprovada que reprova", "boletim", reprovada, "", "", "", Reprovado, Reprovado, Reprovado, Reprovado);
    // With flag N a failed subject does not fail the year, except in the declaration, whose scan
    // gives Reprovado whatever the flag says.
    caso("reprovada que não reprova", "boletim", QStringLiteral("000002:N:REPROVADO(A):3.0"), "", "", "", Aprovado,
         Aprovado, Aprovado, Reprovado);
    // Subject 000003 is in the exempt list built in situacao(), so its failure is ignored even
    // with flag S.
    caso("reprovada dispensada", "boletim", QStringLiteral("000003:S:REPROVADO(A):3.0"), "", "", "", Aprovado, Aprovado,
         Aprovado, Aprovado);
    // The same rows give three answers: failed on the report card and record sheet, approved in
    // the history, certificate and hub, and the blank line in the declaration.
    caso("sem média no boletim", "boletim", semMedia, "", "", "", Reprovado, Reprovado, Aprovado, branco);
    caso("sem média no histórico", "historico", semMedia, "", "", "", Aprovado, Reprovado, Aprovado, branco);
    caso("sem média no certificado", "certificado", semMedia, "", "", "", Aprovado, Reprovado, Aprovado, branco);
    caso("sem média na ficha", "ficha", semMedia, "", "", "", Reprovado, Reprovado, Aprovado, branco);
    caso("transferido", "boletim", reprovada, "2023:2023-06-01:T", "", "", Transferido, Transferido, Transferido,
         Transferido);
    // The special-needs step comes after the status and replaces Transferido with Aprovado. The
    // declaration has no such step and keeps Transferido.
    caso("transferido especial", "boletim", reprovada, "2023:2023-06-01:T", "S", "", Aprovado, Aprovado, Aprovado,
         Transferido);
    // The council comes after the special-needs step and has the last word. Its wording depends on
    // the path: AprovadoConselhoDeClasse on the report card and record sheet,
    // AprovadoConselhoClasse elsewhere.
    caso("transferido especial conselho", "boletim", reprovada, "2023:2023-06-01:T", "S", "APR",
         AprovadoConselhoDeClasse, AprovadoConselhoDeClasse, AprovadoConselhoClasse, AprovadoConselhoClasse);
    // One REP among the decisions is enough to fail the year, even with APR beside it and all
    // subjects approved.
    caso("conselho com REP", "boletim", aprovadas, "", "", "APR;REP", Reprovado, Reprovado, Reprovado, Reprovado);
    // The trailing ";" adds a second council row with an empty decision, which does not count as
    // REP.
    caso("conselho sem REP no boletim", "boletim", reprovada, "", "", "APR;", AprovadoConselhoDeClasse,
         AprovadoConselhoDeClasse, AprovadoConselhoClasse, AprovadoConselhoClasse);
    caso("conselho sem REP no histórico", "historico", reprovada, "", "", "APR", AprovadoConselhoClasse,
         AprovadoConselhoDeClasse, AprovadoConselhoClasse, AprovadoConselhoClasse);
    caso("conselho sem REP no certificado", "certificado", reprovada, "", "", "APR", AprovadoConselhoClasse,
         AprovadoConselhoDeClasse, AprovadoConselhoClasse, AprovadoConselhoClasse);
    caso("falecido no boletim", "boletim", reprovada, "2023:2023-06-01:F", "", "", Reprovado, Reprovado, Falecido,
         Reprovado);
    caso("falecido no histórico", "historico", reprovada, "2023:2023-06-01:F", "", "", Falecido, Reprovado, Falecido,
         Reprovado);
    // The status with the latest date in the year counts: T in March is overridden by E in
    // September, giving Desistente.
    caso("situação mais recente decide", "boletim", aprovadas, "2023:2023-03-01:T;2023:2023-09-01:E", "", "",
         Desistente, Desistente, Desistente, Desistente);
    caso("situação de outro ano", "boletim", aprovadas, "2022:2022-09-01:T;2024:2024-02-01:D", "", "", Aprovado,
         Aprovado, Aprovado, Aprovado);
    // A later A cancels the earlier transfer, so the result falls back to what the subject rows
    // give.
    caso("ativo de novo", "boletim", reprovada, "2023:2023-03-01:T;2023:2023-09-01:A", "", "", Reprovado, Reprovado,
         Reprovado, Reprovado);
    caso("suspenso", "boletim", aprovadas, "2023:2023-03-01:S", "", "", Suspenso, Suspenso, Suspenso, Suspenso);
    // D counts on the report card, hub and declaration but not on the record sheet; the next case
    // repeats the data with the record sheet as caller.
    caso("desligado no boletim", "boletim", aprovadas, "2023:2023-03-01:D", "", "", Desligado, Aprovado, Desligado,
         Desligado);
    caso("desligado na ficha", "ficha", aprovadas, "2023:2023-03-01:D", "", "", Aprovado, Aprovado, Desligado,
         Desligado);
    caso("sem notas no boletim", "boletim", "", "", "", "", QStringLiteral("<nenhum>"), nenhum, QString(), branco);
    caso("sem notas no certificado", "certificado", "", "", "", "", QStringLiteral("<nenhum>"), nenhum, QString(),
         branco);
    // The history sets a result from the status alone. It has to come from SituacaoAnualAluno
    // itself, because situacao() skips the adjustment when no result was set.
    caso("sem notas no histórico", "historico", "", "2023:2023-03-01:T", "", "", Transferido, nenhum, Transferido,
         Transferido);
    // letters and decisions are compared as written
    caso("t minúsculo", "boletim", reprovada, "2023:2023-06-01:t", "", "", Reprovado, Reprovado, Reprovado, Reprovado);
    caso("rep minúsculo", "certificado", reprovada, "", "", "rep", AprovadoConselhoClasse, AprovadoConselhoDeClasse,
         AprovadoConselhoClasse, AprovadoConselhoClasse);
    caso("especial falecido", "historico", reprovada, "2023:2023-06-01:F", "S", "", Aprovado, Aprovado, Aprovado,
         Reprovado);
    caso("especial sem notas", "certificado", "", "", "S", "", nenhum, nenhum, Aprovado, branco);
    // As caller, "declaracao" runs only the adjustment, starting from Aprovado. F is not read
    // there, so Aprovado stands, while the full declaration gives the blank line for want of rows.
    caso("declaração", "declaracao", "", "2023:2023-03-01:F", "S", "", Aprovado, nenhum, Aprovado, branco);
    caso("declaração transferido", "declaracao", "", "2023:2023-03-01:T", "S", "", Transferido, nenhum, Aprovado,
         Transferido);
    caso("declaração conselho", "declaracao", "", "", "", "APR", AprovadoConselhoClasse, nenhum, AprovadoConselhoClasse,
         AprovadoConselhoClasse);
    // the declaration's scan: the first row that meets a test decides, in the rows' order
    caso("declaração sem média antes de reprovada", "declaracao",
         QStringLiteral("000001:S:APROVADO(A):-;000002:N:REPROVADO(A):3.0"), "", "", "", Aprovado, Reprovado, Aprovado,
         branco);
    // Two things are pinned here: the failed row comes first and so beats the missing average, and
    // "reprovado(a)" in lower case still counts as failed, unlike the status letters and council
    // decisions.
    caso("declaração reprovada antes de sem média", "declaracao",
         QStringLiteral("000002:N:reprovado(a):3.0;000001:S:APROVADO(A):-"), "", "", "", Aprovado, Reprovado, Aprovado,
         Reprovado);
    caso("declaração desistente e conselho REP", "declaracao", aprovadas, "2023:2023-09-01:E", "", "REP", Reprovado,
         Reprovado, Reprovado, Reprovado);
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
    QFETCH(QString, central);
    QFETCH(QString, declaracao);

    const BancoTeste &b = *m_banco;
    // Rows left by the previous case would change this one's result, as the database is shared.
    QVERIFY(executa(b, {QStringLiteral("delete from tsituacao"), QStringLiteral("delete from tconceitos")}));
    QVERIFY(b.exec(QStringLiteral("update taluno set alespecial = '%1' where Codigo = '000001'").arg(especial)));
    for (const QString &s : situacoes.split(u';', Qt::SkipEmptyParts)) {
        const QStringList c = s.split(u':');
        QVERIFY(
            b.exec(QStringLiteral("insert into tsituacao (Aluno, Ano, data, Ativo) values ('000001', %1, '%2', '%3')")
                       .arg(c[0], c[1], c[2])));
    }
    const QStringList decisoes = conselho.split(u';');
    // Splitting an empty text without SkipEmptyParts still yields one empty item. The isEmpty()
    // test stops that item from becoming a council row in cases that want none. Subject codes come
    // from the index: 0 gives "000001".
    for (int i = 0; i < decisoes.size() && !conselho.isEmpty(); ++i)
        QVERIFY(
            b.exec(QStringLiteral(
                       "insert into tconceitos (Ano, Aluno, Disciplina, Situacao) values (2023, '000001', '%1', '%2')")
                       .arg(QString::number(i + 1).rightJustified(6, u'0'), decisoes[i])));
    // another student's and another year's decisions are not looked at
    QVERIFY(b.exec(QStringLiteral("insert into tconceitos (Ano, Aluno, Disciplina, Situacao) values "
                                  "(2022, '000001', '000001', 'REP'), (2023, '000002', '000001', 'REP')")));

    // Only 000003 is exempt; the blank entries around it match no subject used in the rows.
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
        // A missing result stays missing. That is why "especial sem notas" expects none for the
        // certificate, while the hub, which adjusts regardless, gives Aprovado.
        if (r)
            r = AjustaSituacaoAluno(b.db(), aluno, 2023, *r);
    }
    // The marker keeps "no result" apart from an empty text, which is what the hub returns for a
    // student without rows or adjustments.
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
    // the documents hub: read one by one, and with the look-ups of the class read at once
    QCOMPARE(SituacaoDocumentos(b.db(), aluno, linhasDe(notas), dispensas, 2023, &erro), central);
    // Passing the bulk readings must not change the answer given by the separate look-ups.
    QCOMPARE(SituacaoDocumentos(b.db(), aluno, linhasDe(notas), dispensas, 2023, &erro, &lidas), central);
    QCOMPARE(erro, QString());
    // the declaration
    QCOMPARE(SituacaoDeclaracao(b.db(), aluno, linhasDe(notas), dispensas, 2023, &erro), declaracao);
    QCOMPARE(erro, QString());
}

void TesteSituacaoAnual::consultaQueFalha()
{
    // a look-up that cannot be read leaves the result as it was and says why
    const BancoTeste &b = *m_banco;
    QVERIFY(executa(b, {QStringLiteral("delete from tsituacao"), QStringLiteral("delete from tconceitos")}));
    QVERIFY(b.exec(
        QStringLiteral("insert into tsituacao (Aluno, Ano, data, Ativo) values ('000001', 2023, '2023-06-01', 'T')")));
    // Only the council look-up breaks; the status row just inserted can still be read.
    QVERIFY(b.exec(QStringLiteral("rename table tconceitos to tconceitos_fora")));
    QString erro;
    const std::optional<QString> r =
        SituacaoAnualAluno(b.db(), QStringLiteral("000001"), linhasDe(QStringLiteral("000001:S:APROVADO(A):7.0")), {},
                           2023, OpcoesSituacao::fichaIndividual(), &erro);
    QString erroAjuste;
    const QString ajustado = AjustaSituacaoAluno(b.db(), QStringLiteral("000001"), 2023, TextosResultado::Aprovado,
                                                 OpcoesAjuste::completo(), &erroAjuste);
    const LeiturasSituacao lidas = LeSituacoes(b.db(), {QStringLiteral("000001")}, 2023);
    // The table is put back before any check, because a failing QVERIFY or QCOMPARE returns at
    // once and would leave it renamed for the cases that follow.
    QVERIFY(b.exec(QStringLiteral("rename table tconceitos_fora to tconceitos")));
    QVERIFY2(lidas.erro.contains(QStringLiteral("tconceitos")), qPrintable(lidas.erro));
    // The transfer found before the failing council step is kept, not discarded.
    QCOMPARE(r.value_or(QString()), TextosResultado::Transferido);
    QVERIFY2(erro.contains(QStringLiteral("tconceitos")), qPrintable(erro));
    QCOMPARE(ajustado, TextosResultado::Transferido);
    QVERIFY2(erroAjuste.contains(QStringLiteral("tconceitos")), qPrintable(erroAjuste));
}

// A look-up that cannot be read: passed over by default; stops the result with the database's
// message when the caller asks for failures.
void TesteSituacaoAnual::consultaFalha_data()
{
    // The three tables feed the three look-ups: status, council decisions and special-needs flag.
    QTest::addColumn<QString>("tabela");
    QTest::newRow("situação") << QStringLiteral("tsituacao");
    QTest::newRow("conselho") << QStringLiteral("tconceitos");
    QTest::newRow("aluno") << QStringLiteral("taluno");
}

void TesteSituacaoAnual::consultaFalha()
{
    QFETCH(QString, tabela);
    const BancoTeste &b = *m_banco;
    QVERIFY(executa(b, {QStringLiteral("delete from tsituacao"), QStringLiteral("delete from tconceitos"),
                        QStringLiteral("update taluno set alespecial = 'N'")}));
    const QList<LinhaSituacao> reprovada = linhasDe(QStringLiteral("000001:S:REPROVADO(A):3.0"));
    const QString aluno = QStringLiteral("000001");
    // arg() replaces both %1 markers, so "taluno" gives "rename table taluno to taluno_fora".
    QVERIFY(b.exec(QStringLiteral("rename table %1 to %1_fora").arg(tabela)));
    QString erro;
    const QString central = SituacaoDocumentos(b.db(), aluno, reprovada, {}, 2023, &erro);
    QString erroAjuste;
    const QString ajuste =
        AjustaSituacaoAluno(b.db(), aluno, 2023, TextosResultado::Reprovado, OpcoesAjuste::completo(), &erroAjuste);
    const std::optional<QString> semPedido =
        SituacaoAnualAluno(b.db(), aluno, reprovada, {}, 2023, OpcoesSituacao::certificado());
    // Restored before the checks for the same reason as in consultaQueFalha().
    QVERIFY(b.exec(QStringLiteral("rename table %1_fora to %1").arg(tabela)));
    // The hub gives an empty text when a look-up fails, whereas the adjustment below hands back
    // the Reprovado it was given and reports the error separately.
    QVERIFY(central.isEmpty());
    // The quote and ending come from the server's message for a missing table, which ties the
    // error to this table rather than to some other failure.
    QVERIFY2(erro.contains(tabela + QStringLiteral("' doesn't exist")), qPrintable(erro));
    QVERIFY2(!erroAjuste.isEmpty(), "the adjustment reports the failure too");
    QCOMPARE(ajuste, TextosResultado::Reprovado);
    // without asking, the failing step is passed over and the others decide
    QCOMPARE(semPedido.value_or(QString()), TextosResultado::Reprovado);
}

void TesteSituacaoAnual::situacaoNoAno()
{
    const BancoTeste &b = *m_banco;
    QVERIFY(b.exec(QStringLiteral("delete from tsituacao")));
    // The data sets traps: student 000001 has two 2023 rows, of which the August A must win, and
    // student 000002 has a later one in December that must not be picked up.
    QVERIFY(b.exec(QStringLiteral("insert into tsituacao (Aluno, Ano, data, Ativo) values "
                                  "('000001', 2023, '2023-03-01', 'T'), ('000001', 2023, '2023-08-01', 'A'), "
                                  "('000001', 2024, '2024-01-01', 'E'), ('000002', 2023, '2023-12-01', 'D')")));
    QCOMPARE(SituacaoNoAno(b.db(), QStringLiteral("000001"), 2023).letra, QStringLiteral("A"));
    QVERIFY(SituacaoNoAno(b.db(), QStringLiteral("000001"), 2023).temLinha);
    QCOMPARE(SituacaoNoAno(b.db(), QStringLiteral("000001"), 2024).letra, QStringLiteral("E"));
    // A year without rows and, next, a student without rows are both told by temLinha being false.
    QVERIFY(!SituacaoNoAno(b.db(), QStringLiteral("000001"), 2022).temLinha);
    QVERIFY(!SituacaoNoAno(b.db(), QStringLiteral("000003"), 2023).temLinha);
}

// Runs on a QCoreApplication, with no display needed. The .moc include after it is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TesteSituacaoAnual)
#include "tst_situacaoanual.moc"
