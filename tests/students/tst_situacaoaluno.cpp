// The status of a student in a year, the student cursors' calculated fields read a batch at
// a time, and the yearly history of a student with and without the grades' year result.
#include "BancoTeste.h"
#include "Contexto.h"
#include "Dm_Base.h"
#include "HistoricoAluno.h"
#include "RegistraNotas.h"
#include "SituacaoNoAno.h"

#include <QSqlQuery>
#include <QtTest/QTest>

namespace {

// Checks how rows of tsituacao, tmatricula1 and the grade tables become a student's status, class
// and yearly history. The slots share one database held by m_banco, so init() empties the tables
// they fill and resets the global Contexto() before each of them. Rows go in as plain SQL, the
// reading functions run on that database, and their results are compared with literals. The two
// history slots depend on their order, since the second registers the grades' year result.
// executa() stops at the first statement that fails and returns false, which its callers turn into
// a test failure.
bool executa(const BancoTeste &b, const QStringList &sql)
{
    for (const QString &s : sql)
        if (!b.exec(s))
            return false;
    return true;
}

// The history as "ano|data|turma|turno|situacao" lines.
QStringList historico(const BancoTeste &b, const QString &aluno)
{
    QStringList r;
    // A missing date formats as an empty text, so an enrolment without one reads "2020||4º ANO
    // A|Manhã|". The separators stay, which keeps the position of each part fixed.
    for (const LinhaHistorico &l : MontaHistoricoAluno(b.nomeConexao(), aluno))
        r << QStringList{QString::number(l.ano), l.data.toString(QStringLiteral("dd/MM/yyyy")), l.turma, l.turno, l.situacao}
                 .join(u'|');
    return r;
}

} // namespace

class TesteSituacaoAluno : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void situacaoNoAno_data();
    void situacaoNoAno();
    void situacoesDeMuitosAlunos();
    void leituraQueFalhaEhErro();
    void camposCalculadosPorLote();
    // Must stay declared before historicoComResultadoDoAno(): Qt Test runs the slots in
    // declaration order, and this one needs the year result not to be registered yet.
    void historicoSemResultadoDoAno();
    void historicoComResultadoDoAno();

private:
    // Created once in initTestCase() and reused, so rows left by one slot are still there until
    // init() deletes them.
    std::unique_ptr<BancoTeste> m_banco;
};

void TesteSituacaoAluno::initTestCase() { m_banco = std::make_unique<BancoTeste>(); }

void TesteSituacaoAluno::init()
{
    // The context is shared by the whole process. camposCalculadosPorLote() changes AnoBase, and
    // without this reset the next slot would start in 2022.
    Contexto().reinicia();
    Contexto().AnoBase = 2021;
    Contexto().MediaAno = 5.0;
    Contexto().NotaProvaFinalAno = 5.0;
    QVERIFY(executa(*m_banco, {QStringLiteral("delete from taluno"), QStringLiteral("delete from tsituacao"),
                               QStringLiteral("delete from tmatricula1"), QStringLiteral("delete from tturma"),
                               QStringLiteral("delete from tnota"), QStringLiteral("delete from titemturma"),
                               QStringLiteral("delete from tdisciplina"), QStringLiteral("delete from tanounidade"),
                               QStringLiteral("delete from tconceitos")}));
}

// The latest date within the year decides the letter, whatever the order of insertion. Without a
// row in that year the letter is "A" and temLinha is false, which tells an assumed active student
// from a recorded one.
void TesteSituacaoAluno::situacaoNoAno_data()
{
    QTest::addColumn<QString>("linhas");   // "ano:yyyy-MM-dd:letra;..." of student 000001
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("letra");
    QTest::addColumn<bool>("temLinha");
    QTest::newRow("sem linhas") << QString() << 2021 << "A" << false;
    QTest::newRow("A depois T") << "2021:2021-02-01:A;2021:2021-05-10:T" << 2021 << "T" << true;
    QTest::newRow("fora de ordem") << "2021:2021-05-10:T;2021:2021-02-01:A" << 2021 << "T" << true;
    QTest::newRow("linha de 2022 não muda 2021") << "2021:2021-02-01:A;2021:2021-05-10:T;2022:2022-02-01:A" << 2021 << "T" << true;
    QTest::newRow("o ano de 2022") << "2021:2021-02-01:A;2021:2021-05-10:T;2022:2022-02-01:A" << 2022 << "A" << true;
    // A row of 2020 does not carry over: asked for 2021, the student counts as having no row and
    // reads "A", not "E".
    QTest::newRow("só outro ano") << "2020:2020-03-01:E" << 2021 << "A" << false;
    QTest::newRow("falecido") << "2021:2021-02-01:A;2021:2021-11-30:F" << 2021 << "F" << true;
}

void TesteSituacaoAluno::situacaoNoAno()
{
    QFETCH(QString, linhas);
    QFETCH(int, ano);
    QFETCH(QString, letra);
    QFETCH(bool, temLinha);
    // Empty parts are skipped so that the case with no rows inserts nothing instead of indexing an
    // empty split.
    for (const QString &l : linhas.split(u';', Qt::SkipEmptyParts)) {
        const QStringList c = l.split(u':');
        QVERIFY(m_banco->exec(QStringLiteral("insert into tsituacao (Aluno, Ano, data, Ativo) values ('000001', %1, '%2', '%3')")
                                  .arg(c[0], c[1], c[2])));
    }
    // another student's rows never count
    QVERIFY(m_banco->exec(QStringLiteral("insert into tsituacao (Aluno, Ano, data, Ativo) values ('000002', %1, '%1-12-31', 'D')")
                              .arg(ano)));
    const SituacaoAno s = SituacaoNoAno(m_banco->db(), QStringLiteral("000001"), ano);
    // Success is checked before the letter, because "A" is also the answer for a student without
    // rows and would hide a failed read.
    QVERIFY(s.ok());
    QCOMPARE(s.letra, letra);
    QCOMPARE(s.temLinha, temLinha);
    // The same table read for the other student gives "D", so the first result came from filtering
    // by student and not from a missing row.
    QCOMPARE(SituacaoNoAno(m_banco->db(), QStringLiteral("000002"), ano).letra, QStringLiteral("D"));
}

void TesteSituacaoAluno::situacoesDeMuitosAlunos()
{
    // more students than one statement takes: every other one transferred in June
    QStringList alunos, linhas;
    // Odd students keep their single row of February; even ones get a second row in June that must
    // win. Number 1202 therefore ends as "T" and 1203 as "A".
    for (int i = 1; i <= 1203; ++i) {
        const QString c = CodigoEntidade(i);
        alunos << c;
        linhas << QStringLiteral("('%1', 2021, '2021-02-01', 'A')").arg(c);
        if (i % 2 == 0)
            linhas << QStringLiteral("('%1', 2021, '2021-06-01', 'T')").arg(c);
    }
    // One insert with the joined value lists replaces some 1,800 separate statements.
    QVERIFY(m_banco->exec(QStringLiteral("insert into tsituacao (Aluno, Ano, data, Ativo) values ") + linhas.join(u',')));
    alunos << QStringLiteral("999999");   // no row at all
    const SituacoesAno s = SituacoesNoAno(m_banco->db(), alunos, 2021);
    QVERIFY(s.ok());
    // The map holds just the students that have a row: 1203 entries although 1204 codes were asked
    // for.
    QCOMPARE(s.letras.size(), 1203);
    QCOMPARE(s.letra(QStringLiteral("000001")), QStringLiteral("A"));
    QCOMPARE(s.letra(QStringLiteral("001202")), QStringLiteral("T"));
    QCOMPARE(s.letra(QStringLiteral("001203")), QStringLiteral("A"));
    // For a code absent from the map letra() answers "A"; the check on letras below shows that the
    // default is not stored there.
    QCOMPARE(s.letra(QStringLiteral("999999")), QStringLiteral("A"));
    QVERIFY(!s.letras.contains(QStringLiteral("999999")));
}

void TesteSituacaoAluno::leituraQueFalhaEhErro()
{
    QVERIFY(m_banco->exec(QStringLiteral("insert into tsituacao (Aluno, Ano, data, Ativo) values ('000001', 2021, '2021-05-10', 'T')")));
    // Renaming the table makes the reads fail with a real database error while its rows are kept.
    QVERIFY(m_banco->exec(QStringLiteral("rename table tsituacao to tsituacao_fora")));
    // Both results are collected before anything is compared. A failed QVERIFY leaves the function
    // at once, and the table would then stay renamed for the slots that follow.
    const SituacaoAno s = SituacaoNoAno(m_banco->db(), QStringLiteral("000001"), 2021);
    const SituacoesAno v = SituacoesNoAno(m_banco->db(), {QStringLiteral("000001")}, 2021);
    QVERIFY(m_banco->exec(QStringLiteral("rename table tsituacao_fora to tsituacao")));
    // the caller sees the failure: never an active student by default
    QVERIFY(!s.ok());
    // The error text must name the table, so that the message tells which read failed.
    QVERIFY(s.erro.contains(QStringLiteral("tsituacao")));
    QVERIFY(!s.temLinha);
    QVERIFY(!v.ok());
    QVERIFY(v.letras.isEmpty());
}

void TesteSituacaoAluno::camposCalculadosPorLote()
{
    // 1,200 students: the calculated fields of a whole window of rows come from one statement
    QStringList alunos, matriculas, situacoes;
    // Multiples of 3 are enrolled in 2021 and multiples of 5 are transferred that year, so 1200
    // students give 400 with a class and 240 with "T".
    for (int i = 1; i <= 1200; ++i) {
        const QString c = CodigoEntidade(i);
        alunos << QStringLiteral("('%1', 'ALUNO %1')").arg(c);
        if (i % 3 == 0)
            matriculas << QStringLiteral("('%1', '000012', '5º ANO A', 2021)").arg(c);
        // The row of 2020 is a decoy: the "T" of 2021 must be the one shown.
        if (i % 5 == 0)
            situacoes << QStringLiteral("('%1', 2020, '2020-03-01', 'A'), ('%1', 2021, '2021-06-01', 'T')").arg(c);
    }
    QVERIFY(executa(*m_banco, {QStringLiteral("insert into taluno (Codigo, Aluno) values ") + alunos.join(u','),
                               QStringLiteral("insert into tmatricula1 (Aluno, Turma, Turma1, Ano) values ") + matriculas.join(u','),
                               QStringLiteral("insert into tsituacao (Aluno, Ano, data, Ativo) values ") + situacoes.join(u',')}));
    TDm_Base dm(m_banco->nomeConexao());
    Tabela *t = dm.TAluno;
    QVERIFY(t->Open());
    // Reset after Open(), so that only the statements caused by walking the rows are counted.
    Dataset::zeraContadores();
    QStringList turmas, ativos;
    // Both calculated fields are read on each row, as a grid would do. Reading them with one query
    // per student would need thousands of statements and break the limit below.
    for (t->First(); !t->Eof(); t->Next()) {
        turmas << t->FieldByName(QStringLiteral("Turma")).AsString();
        ativos << t->FieldByName(QStringLiteral("Ativo")).AsString();
    }
    QCOMPARE(turmas.size(), 1200);
    // three windows of 500 rows: a read and a calculation each, and the count
    QVERIFY2(Dataset::contadores().consultas <= 8, qPrintable(QString::number(Dataset::contadores().consultas)));
    // The lists start at 0 while the codes start at 1: entry 2 is student 3, the first one
    // enrolled, and entry 4 is student 5, the first one transferred.
    QCOMPARE(turmas[2], QStringLiteral("5º ANO A - 2021"));
    QCOMPARE(turmas[0], QStringLiteral("Não matriculado"));
    QCOMPARE(ativos[4], QStringLiteral("T"));
    QCOMPARE(ativos[0], QStringLiteral("A"));
    QCOMPARE(turmas.count(QStringLiteral("5º ANO A - 2021")), 400);
    QCOMPARE(ativos.count(QStringLiteral("T")), 240);

    // another working year: not enrolled
    Contexto().AnoBase = 2022;
    // The data module has to be told that the year changed; the calculated values already read
    // belong to 2021.
    dm.AnoBaseMudou();
    t->First();
    // Two steps from the first row reach student 3, who showed a class in 2021 and must now read
    // as not enrolled.
    t->Next();
    t->Next();
    QCOMPARE(t->FieldByName(QStringLiteral("Turma")).AsString(), QStringLiteral("Não matriculado"));
    // The year placeholder may occur only once in the generated SQL, so a single bound value
    // covers it.
    QCOMPARE(SqlTurmaDoAno(QStringLiteral("t.Codigo"), QStringLiteral(":ano")).count(QStringLiteral(":ano")), 1);
}

// The history before the grades subsystem registers its year result: the column stays empty.
void TesteSituacaoAluno::historicoSemResultadoDoAno()
{
    QVERIFY(!SituacaoAnualDoHistorico().registrado());
    // The rows include the awkward cases: an enrolment without a date, a status letter outside the
    // known ones, a class code that is not in tturma, and a status with neither remark nor class.
    QVERIFY(executa(*m_banco,
                    {QStringLiteral("insert into taluno (Codigo, Aluno) values ('000001', 'ANA')"),
                     QStringLiteral("insert into tturma (Codigo, Descricao, Turno) values ('000011', '4º ANO A', 'Manhã'), "
                                    "('000012', '5º ANO A', 'Tarde')"),
                     QStringLiteral("insert into tmatricula1 (Aluno, Turma, Turma1, Ano, DataMatricula) values "
                                    "('000001', '000012', '5º ANO A', 2021, '2021-01-20'), "
                                    "('000001', '000011', '4º ANO A', 2020, null)"),
                     QStringLiteral("insert into tsituacao (Aluno, Ano, data, Ativo, observa, turma) values "
                                    "('000001', 2021, '2021-05-10', 'T', 'mudou de cidade', '000012'), "
                                    "('000001', 2021, '2021-06-01', 'X', 'letra fora', '000099'), "
                                    "('000001', 2020, '2020-02-01', 'C', '', null)")}));
    // Lines run by year and then by date, with the undated enrolment first. An enrolment leaves
    // the last part empty; a status line joins its label, two blanks and the remark. The blanks
    // remain when the remark is empty, and an unknown letter gives no label, hence "  letra fora".
    // The unknown class 000099 leaves class and shift empty.
    QCOMPARE(historico(*m_banco, QStringLiteral("000001")),
             (QStringList{QStringLiteral("2020||4º ANO A|Manhã|"), QStringLiteral("2020|01/02/2020|||Conclusão de curso  "),
                          QStringLiteral("2021|20/01/2021|5º ANO A|Tarde|"),
                          QStringLiteral("2021|10/05/2021|5º ANO A|Tarde|Transferido(a)  mudou de cidade"),
                          QStringLiteral("2021|01/06/2021|||  letra fora")}));
    // a remark longer than the column is cut to 60 characters
    QVERIFY(m_banco->exec(QStringLiteral("update tsituacao set observa = repeat('x', 100) where Ativo = 'T'")));
    // Entry 3 is the transfer line and part 4 its status text. The label takes 14 characters and
    // the blanks 2, so 44 of the 100 letters remain.
    QCOMPARE(historico(*m_banco, QStringLiteral("000001"))[3].section(u'|', 4).size(), 60);
    // A student with neither enrolment nor status gives an empty list, not an error.
    QVERIFY(historico(*m_banco, QStringLiteral("000002")).isEmpty());
}

void TesteSituacaoAluno::historicoComResultadoDoAno()
{
    // From here on the history asks the grades code for the result of the year. Nothing in this
    // class undoes the registration.
    RegistraNotas();
    QVERIFY(SituacaoAnualDoHistorico().registrado());
    // 2020 without grade rows; 2021 with MATEMÁTICA failed (fails students), ARTES failed (does
    // not), and a subject out of the class curriculum failed
    QVERIFY(executa(
        *m_banco,
        {QStringLiteral("insert into taluno (Codigo, Aluno) values ('000001', 'ANA'), ('000002', 'BIA')"),
         QStringLiteral("insert into tturma (Codigo, Descricao, Turno) values ('000012', '5º ANO A', 'Tarde')"),
         QStringLiteral("insert into tdisciplina (Codigo, Disciplina, Reprova) values ('000001', 'MATEMÁTICA', 'S'), "
                        "('000002', 'ARTES', 'N'), ('000003', 'PORTUGUÊS', 'S')"),
         QStringLiteral("insert into titemturma (Turma, Disciplina) values ('000012', '000001'), ('000012', '000002')"),
         QStringLiteral("insert into tanounidade (Ano, Media, NotaProvaFinal, Un1DE) values (2021, 5, 5, '2021-02-01')"),
         QStringLiteral("insert into tmatricula1 (Aluno, Turma, Turma1, Ano) values ('000001', '000012', '5º ANO A', 2020), "
                        "('000001', '000012', '5º ANO A', 2021), ('000002', '000012', '5º ANO A', 2021)"),
         QStringLiteral("insert into tnota (Ano, Aluno, Turma, Diciplina, Nota1, Nota2, Nota3, Nota4) values "
                        "(2021, '000001', '000012', '000001', 2, 2, 2, 2), (2021, '000001', '000012', '000002', 1, 1, 1, 1), "
                        "(2021, '000001', '000012', '000003', 1, 1, 1, 1), "
                        "(2021, '000002', '000012', '000002', 1, 1, 1, 1), (2021, '000002', '000012', '000003', 1, 1, 1, 1)")}));
    const QList<LinhaSituacao> linhas = MontaNotasHistorico(m_banco->nomeConexao(), QStringLiteral("000001"), 2021, {});
    QCOMPARE(linhas.size(), 2);   // PORTUGUÊS is not in the curriculum
    QCOMPARE(linhas[0].disciplina, QStringLiteral("000001"));
    QCOMPARE(linhas[0].reprova, QStringLiteral("S"));
    QVERIFY(linhas[0].resultado.startsWith(u'R'));
    // The expected final average is 1.6, lower than the plain mean of 2 of the four grades.
    QCOMPARE(linhas[0].mediaFinal, QStringLiteral("1.6"));
    QCOMPARE(linhas[1].reprova, QStringLiteral("N"));
    // The last argument lists the exempt subjects. For these the result reads as exempt whatever
    // the grades are.
    QCOMPARE(MontaNotasHistorico(m_banco->nomeConexao(), QStringLiteral("000001"), 2021, {QStringLiteral("000001")})[0].resultado,
             QStringLiteral("DISPENSADO(A)"));

    // Reduces the history to "year=status" so that the comparisons below show just the part that
    // changes.
    auto situacoes = [&](const QString &aluno) {
        QStringList r;
        for (const LinhaHistorico &l : MontaHistoricoAluno(m_banco->nomeConexao(), aluno))
            r << QString::number(l.ano) + u'=' + l.situacao;
        return r;
    };
    // a year without grade rows is approved; a failed subject that fails students fails the year,
    // one that does not (or is out of the curriculum) does not
    QCOMPARE(situacoes(QStringLiteral("000001")), (QStringList{QStringLiteral("2020=APROVADO(A)"), QStringLiteral("2021=REPROVADO(A)")}));
    // This student failed ARTES, which does not fail students, and PORTUGUÊS, which is not in the
    // class curriculum; neither may fail the year.
    QCOMPARE(situacoes(QStringLiteral("000002")), QStringList{QStringLiteral("2021=APROVADO(A)")});
    // the exempt subject does not fail the year
    QVERIFY(m_banco->exec(QStringLiteral("update taluno set Dispensa02 = '000001' where Codigo = '000001'")));
    QCOMPARE(situacoes(QStringLiteral("000001"))[1], QStringLiteral("2021=APROVADO(A)"));
    // the status of the year, the history's own texts of the year result
    QVERIFY(executa(*m_banco, {QStringLiteral("insert into tsituacao (Aluno, Ano, data, Ativo) values "
                                              "('000001', 2021, '2021-03-01', 'T'), ('000001', 2020, '2020-12-01', 'F')")}));
    // Each year now has two lines: the enrolment, with the status in capitals in place of the year
    // result, and the status row itself, whose label is followed by two blanks and an empty
    // remark.
    QCOMPARE(situacoes(QStringLiteral("000001")),
             (QStringList{QStringLiteral("2020=FALECIDO(A)"), QStringLiteral("2020=Falecido(a)  "),
                          QStringLiteral("2021=TRANSFERIDO(A)"), QStringLiteral("2021=Transferido(a)  ")}));
    QVERIFY(executa(*m_banco, {QStringLiteral("insert into tconceitos (Ano, Aluno, Disciplina, Situacao) values "
                                              "(2021, '000001', '000001', 'APR')")}));
    // Entry 2 is the enrolment of 2021. The "APR" row in tconceitos takes precedence over the
    // transfer that this line showed a moment before.
    QCOMPARE(situacoes(QStringLiteral("000001"))[2], QStringLiteral("2021=APROVADO(A) POR CONSELHO CLASSE"));
}

QTEST_GUILESS_MAIN(TesteSituacaoAluno)
#include "tst_situacaoaluno.moc"
