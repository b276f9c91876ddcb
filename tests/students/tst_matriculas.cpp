/*
 * Checks the enrolment rules of Matriculas against a real test database, by what is stored as well
 * as by what is returned. One database serves the whole run and is cleared and seeded again before
 * each test, so a test starts from the same students and classes. A test adds its own rows with
 * executa or matricula, calls one operation, and reads the tables back as rows of text joined by
 * slashes. Where an operation must be refused or fail, a snapshot from retrato taken just before
 * the call has to equal one taken after it.
 */
#include "ApoioMatricula.h"
#include "Contexto.h"
#include "DadosMatricula.h"
#include "Dataset.h"

#include <QtTest/QTest>

using namespace ApoioMatricula;
using ApoioNotas::matricula;

namespace {

// Codes are zero-padded text, and student and class codes overlap: Ana and TurmaA are both
// "000001". A check that uses just these two cannot notice swapped columns, which is why many
// tests move ANA to TurmaB.
const QString Ana = QStringLiteral("000001"), Bruno = QStringLiteral("000002"), Carla = QStringLiteral("000003"),
              Daniel = QStringLiteral("000004");
// TurmaC exists but is not open in 2023. The refusal tests and the empty numbering depend on that.
const QString TurmaA = QStringLiteral("000001"), TurmaB = QStringLiteral("000002"), TurmaC = QStringLiteral("000003");

// Runs the picker's own query and returns its second column, the student name. A query that fails
// gives an empty list, which cannot pass unseen because the callers expect at least three names.
QStringList naoMatriculados(const BancoTeste &b, int ano)
{
    QSqlQuery q(b.db());
    q.prepare(Matriculas::sqlNaoMatriculados(false));
    q.bindValue(QStringLiteral(":ano"), ano);
    // A lone wildcard leaves the name filter open, so the list depends on the year and the
    // students' rows alone.
    q.bindValue(QStringLiteral(":nomealuno"), QStringLiteral("%"));
    QStringList r;
    if (q.exec())
        while (q.next())
            r << q.value(1).toString();
    return r;
}

// Builds a request for a new enrolment. The fields left unset matter: without codigo the save is a
// new enrolment, so a test that changes an existing one must fill in codigo and turmaAnterior
// itself.
Matriculas::Gravacao nova(const QString &aluno, const QString &turma, int ano = 2023)
{
    Matriculas::Gravacao g;
    g.ano = ano;
    g.aluno = aluno;
    g.turma = turma;
    // This date appears again in the expected rows and in the failure provoked for
    // "novaMatricula"; change them together.
    g.data = QDate(2023, 2, 6);
    return g;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the slot of the same name. The database is held by pointer because it is
// opened in initTestCase, when the application object already exists.
class TesteMatriculas : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { m_banco = std::make_unique<BancoTeste>(); }
    // Runs before each test and before each row of a _data table, so rows of one table do not see
    // each other's writes.
    void init()
    {
        // The context is shared by the whole process. Without this reset, the user type set by
        // somenteEscritorio would carry over into the next row.
        Contexto().reinicia();
        // Clearing must come before seeding, and the && keeps that order. If either fails, Qt Test
        // skips the test body rather than running it on a half-filled database.
        QVERIFY(limpa(*m_banco) && escola(*m_banco));
    }
    void quemPodeSerMatriculado_data();
    void quemPodeSerMatriculado();
    void buscaComCuringasDigitados();
    void novaMatriculaCopiasECadastro();
    void trocaDeTurmaLevaNotasDoAno();
    void gravacaoRecusada_data();
    void gravacaoRecusada();
    void duasEstacoesUmaMatricula();
    void cadastroEmEdicaoNaMesmaEstacao();
    void falhaNaUltimaEscritaNadaMuda_data();
    void falhaNaUltimaEscritaNadaMuda();
    void mudancaDeTurma();
    void rematricula();
    void loteInformaAlunoQueFalhou();
    void desmatricula();
    void contagens();
    void transferencia();
    void numeracaoDeChamada();
    void somenteEscritorio_data();
    void somenteEscritorio();

private:
    std::unique_ptr<BancoTeste> m_banco;
};

void TesteMatriculas::quemPodeSerMatriculado_data()
{
    QTest::addColumn<QStringList>("preparo");
    QTest::addColumn<bool>("oferecido");
    // A student with no status history at all counts as available.
    QTest::newRow("sem situação") << QStringList{} << true;
    QTest::newRow("A no ano") << QStringList{"insert into tsituacao (Aluno, Ano, data, Ativo) values ('000001', 2022, "
                                             "'2022-02-01', 'A'), ('000001', 2023, '2023-02-01', 'A')"}
                              << true;
    // Once a student has a status row, an A is needed in the year asked for: an A from 2022 does
    // not carry over to 2023.
    QTest::newRow("A só no ano anterior")
        << QStringList{"insert into tsituacao (Aluno, Ano, data, Ativo) values ('000001', 2022, '2022-02-01', 'A')"}
        << false;
    QTest::newRow("T no ano") << QStringList{"insert into tsituacao (Aluno, Ano, data, Ativo) values ('000001', 2023, "
                                             "'2023-02-01', 'T')"}
                              << false;
    QTest::newRow("já matriculado") << QStringList{"insert into tmatricula1 (Aluno, Turma, Ano) values ('000001', '000001', 2023)"}
                                    << false;
    // An enrolment marked 'N' still occupies the year, so a transferred student is not offered
    // again.
    QTest::newRow("matriculado e transferido")
        << QStringList{"insert into tmatricula1 (Aluno, Turma, Ano, Ativo) values ('000001', '000001', 2023, 'N')"}
        << false;
    // An enrolment blocks its own year alone; the 2022 row leaves 2023 free.
    QTest::newRow("matriculado em outro ano")
        << QStringList{"insert into tmatricula1 (Aluno, Turma, Ano) values ('000001', '000001', 2022)"} << true;
}

void TesteMatriculas::quemPodeSerMatriculado()
{
    QFETCH(QStringList, preparo);
    QFETCH(bool, oferecido);
    const BancoTeste &b = *m_banco;
    // The preparation touches ANA alone, so her presence in the list is the one thing that varies
    // between rows.
    QVERIFY(executa(b, preparo));
    // the others have no status row: always offered
    QStringList esperados{QStringLiteral("BRUNO"), QStringLiteral("CARLA"), QStringLiteral("DANIEL")};
    // QCOMPARE on lists is sensitive to order, so ANA has to go in front of BRUNO, where the
    // picker returns her.
    if (oferecido)
        esperados.prepend(QStringLiteral("ANA"));
    QCOMPARE(naoMatriculados(b, 2023), esperados);
    // The list, the count and the total in contaSituacoes must agree, as they answer the same
    // question by separate calls.
    QCOMPARE(Matriculas::contaNaoMatriculados(b.db(), 2023), int(esperados.size()));
    QCOMPARE(Matriculas::contaSituacoes(b.db(), 2023).naoMatriculados, int(esperados.size()));
    // The typed text is trimmed, matched without regard to case and found anywhere in the name.
    // With the blanks kept, " an " would match nobody.
    QCOMPARE(Matriculas::contaNaoMatriculados(b.db(), 2023, QStringLiteral(" an ")), oferecido ? 2 : 1);   // ANA, DANIEL
}

// "%", "_" and "\" in the typed name are letters: only the student so named is offered.
void TesteMatriculas::buscaComCuringasDigitados()
{
    const BancoTeste &b = *m_banco;
    // Each name holds one special character or is a near miss for one. The backslash is escaped
    // twice, once for C++ and once for the SQL literal, so the stored name is DANIEL\Y.
    QVERIFY(executa(b, {"update taluno set Aluno = 'ANA 50% SILVA' where Codigo = '000001'",
                        "update taluno set Aluno = 'BRUNO 500' where Codigo = '000002'",
                        "update taluno set Aluno = 'CARLA_X' where Codigo = '000003'",
                        "update taluno set Aluno = 'DANIEL\\\\Y' where Codigo = '000004'"}));
    // Read as a pattern, "50%" would also match BRUNO 500 and the count would be 2.
    QCOMPARE(Matriculas::contaNaoMatriculados(b.db(), 2023, QStringLiteral("50%")), 1);
    QCOMPARE(Matriculas::contaNaoMatriculados(b.db(), 2023, QStringLiteral("A_X")), 1);
    // The C++ literal stands for L\Y, with a single backslash.
    QCOMPARE(Matriculas::contaNaoMatriculados(b.db(), 2023, QStringLiteral("L\\Y")), 1);
    // This case tells a literal underscore from a wildcard: as a wildcard, "O_5" would match the
    // "O 5" in BRUNO 500 and give 1.
    QCOMPARE(Matriculas::contaNaoMatriculados(b.db(), 2023, QStringLiteral("O_5")), 0);
}

void TesteMatriculas::novaMatriculaCopiasECadastro()
{
    const BancoTeste &b = *m_banco;
    // a row of the year without a class is taken, not doubled
    QVERIFY(b.exec(QStringLiteral("insert into tmatricula1 (Aluno, Ano, Matricula) values ('000001', 2023, 1)")));
    // Nothing in the request points to the row inserted above; grava has to find it by student and
    // year.
    Matriculas::Gravacao g = nova(Ana, TurmaB);
    g.modalidade = QStringLiteral("R");
    const Matriculas::Resultado r = Matriculas::grava(b.db(), g);
    QVERIFY2(r.ok, qPrintable(r.mensagem));
    // The single expected row proves the existing one was filled in. Its name, class name, Serie
    // and Grau were not in the request, so they were looked up during the save. A null column
    // prints as "null".
    QCOMPARE(linhas(b, QStringLiteral("select Codigo, Aluno, Aluno1, Turma, Turma1, Serie, Grau, DataMatricula, Ano, "
                                      "Matricula, Ativo, modalidade from tmatricula1")),
             QStringList{QStringLiteral("%1/000001/ANA/000002/2º ANO B/002/01/2023-02-06/2023/1/null/R").arg(r.codigo)});
    QCOMPARE(linhas(b, QStringLiteral("select Turma, datamatricula from taluno where Codigo = '000001'")),
             QStringList{"000002/2023-02-06"});

    // without the check box the register keeps its date
    Matriculas::Gravacao sem = nova(Bruno, TurmaA);
    // The flag holds back the date but not the class: the register still gets Turma 000001 while
    // datamatricula stays null. The save above left the flag alone and did write the date, so it
    // is on by default.
    sem.dataNoCadastro = false;
    QVERIFY(Matriculas::grava(b.db(), sem).ok);
    QCOMPARE(linhas(b, QStringLiteral("select Turma, datamatricula from taluno where Codigo = '000002'")),
             QStringList{"000001/null"});
    // A modalidade left unset is stored as P.
    QCOMPARE(linhas(b, QStringLiteral("select modalidade from tmatricula1 where Aluno = '000002'")), QStringList{"P"});
}

void TesteMatriculas::trocaDeTurmaLevaNotasDoAno()
{
    const BancoTeste &b = *m_banco;
    // Two of the four grade rows should move. The third differs in year and the fourth in student,
    // so an update that forgot either condition would show up below.
    QVERIFY(matricula(b, Ana, TurmaA)
            && executa(b, {QStringLiteral("insert into tnota (Ano, Aluno, Turma, Diciplina, Nota1) values "
                                          "(2023, '000001', '000001', '000001', 7), (2023, '000001', '000001', '000002', 8), "
                                          "(2022, '000001', '000001', '000001', 6), (2023, '000002', '000001', '000001', 5)")}));
    // A change of class needs both fields below: codigo picks the enrolment to update, and
    // turmaAnterior names the class whose grade rows follow the student.
    Matriculas::Gravacao g = nova(Ana, TurmaB);
    g.codigo = b.valor(QStringLiteral("select Codigo from tmatricula1")).toInt();
    g.turmaAnterior = TurmaA;
    QVERIFY(Matriculas::grava(b.db(), g).ok);
    // the year's rows of the student follow; other years and other students stay
    QCOMPARE(linhas(b, QStringLiteral("select Ano, Aluno, Turma, Diciplina from tnota order by Codigo")),
             QStringList({"2023/000001/000002/000001", "2023/000001/000002/000002", "2022/000001/000001/000001",
                          "2023/000002/000001/000001"}));
    // The enrolment was updated in place, not added a second time for the new class.
    QCOMPARE(b.valor(QStringLiteral("select count(*) from tmatricula1")).toInt(), 1);
}

// Each row gives one reason for refusal with its exact message. The texts are compared in full, so
// rewording one in the program means changing it here.
void TesteMatriculas::gravacaoRecusada_data()
{
    QTest::addColumn<QString>("aluno");
    QTest::addColumn<QString>("turma");
    QTest::addColumn<QStringList>("preparo");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("sem turma") << Ana << QString() << QStringList{} << "Selecione a Turma para o Aluno.";
    // When the class exists but is closed, the message shows its name; the next row has no class
    // to read, so the bare code takes its place.
    QTest::newRow("turma fechada no ano") << Ana << TurmaC << QStringList{}
                                          << "A turma 3º ANO C não está aberta no ano letivo 2023.";
    QTest::newRow("turma inexistente") << Ana << QStringLiteral("000099") << QStringList{}
                                       << "A turma 000099 não está aberta no ano letivo 2023.";
    // The existing enrolment is in class A and the request is for class B: the limit is one
    // enrolment per year, whatever the class.
    QTest::newRow("já matriculado") << Ana << TurmaB
                                    << QStringList{"insert into tmatricula1 (Aluno, Turma, Ano) values ('000001', '000001', 2023)"}
                                    << "Aluno já está matriculado no ano letivo 2023.";
    // The student is deleted before the save, as can happen while a picker is still open.
    QTest::newRow("aluno excluído") << Ana << TurmaB << QStringList{"delete from taluno where Codigo = '000001'"}
                                    << "Aluno 000001 não encontrado no cadastro de alunos.";
}

void TesteMatriculas::gravacaoRecusada()
{
    QFETCH(QString, aluno);
    QFETCH(QString, turma);
    QFETCH(QStringList, preparo);
    QFETCH(QString, mensagem);
    const BancoTeste &b = *m_banco;
    QVERIFY(executa(b, preparo));
    // Taken after the preparation, so that the rows just inserted do not count as a change.
    const QStringList antes = retrato(b);
    const Matriculas::Resultado r = Matriculas::grava(b.db(), nova(aluno, turma));
    QVERIFY(!r.ok);
    QCOMPARE(r.mensagem, mensagem);
    QCOMPARE(retrato(b), antes);
}

void TesteMatriculas::duasEstacoesUmaMatricula()
{
    const BancoTeste &b = *m_banco;
    // both workstations chose ANA in their pickers; the first saves, the second is refused
    const QSqlDatabase outra = b.outraConexao(QStringLiteral("segunda_estacao"));
    QVERIFY(Matriculas::grava(b.db(), nova(Ana, TurmaA)).ok);
    // The choice of a different class shows that the check is made against the stored rows at the
    // time of saving.
    const Matriculas::Resultado r = Matriculas::grava(outra, nova(Ana, TurmaB));
    QVERIFY(!r.ok);
    QCOMPARE(r.mensagem, QStringLiteral("Aluno já está matriculado no ano letivo 2023."));
    QCOMPARE(linhas(b, QStringLiteral("select Aluno, Turma from tmatricula1")), QStringList{"000001/000001"});
    // The refused save must not have reached the register either; a leftover write would show
    // 000002 here.
    QCOMPARE(b.valor(QStringLiteral("select Turma from taluno where Codigo = '000001'")).toString(), TurmaA);
}

void TesteMatriculas::cadastroEmEdicaoNaMesmaEstacao()
{
    const BancoTeste &b = *m_banco;
    const QSqlDatabase outra = b.outraConexao(QStringLiteral("outra_estacao"));
    // Reads through the second connection, where uncommitted work of the first one does not
    // appear. A match therefore means the enrolment was really committed, not just visible to its
    // own session.
    auto vistasDeFora = [&] {
        QStringList r;
        QSqlQuery q(outra);
        if (q.exec(QStringLiteral("select Aluno, Turma from tmatricula1 order by Aluno")))
            while (q.next())
                r << q.value(0).toString() + u'/' + q.value(1).toString();
        return r;
    };
    // the student register holds BRUNO in edit on this program's connection
    Tabela cadastro(b.nomeConexao(), QStringLiteral("taluno"));
    // Edit acts on the row found by Locate, so the order of the three calls matters. From here
    // until Cancel, BRUNO's row is held.
    QVERIFY(cadastro.Open() && cadastro.Locate(QStringLiteral("Codigo"), Bruno) && cadastro.Edit());

    // another student's enrolment is kept at once: other workstations see it, and the edit's
    // cancel does not take it back
    QVERIFY(Matriculas::grava(b.db(), nova(Ana, TurmaA)).ok);
    QCOMPARE(vistasDeFora(), QStringList{"000001/000001"});
    // If the enrolment had joined the transaction of the open edit, this cancel would roll it back
    // and the next comparison would find nothing.
    cadastro.Cancel();
    QCOMPARE(vistasDeFora(), QStringList{"000001/000001"});

    // the student held in edit: the enrolment waits for the row, then is refused whole
    QVERIFY(cadastro.Locate(QStringLiteral("Codigo"), Bruno) && cadastro.Edit());
    const QStringList antes = retrato(b);
    const Matriculas::Resultado r = Matriculas::grava(b.db(), nova(Bruno, TurmaB));
    QVERIFY(!r.ok);
    QCOMPARE(r.mensagem, QStringLiteral("Registro sendo editado por outro usuario."));
    QCOMPARE(retrato(b), antes);
    cadastro.Cancel();
    // The same request passes once the row is free, so the refusal left no lock and no partial
    // enrolment behind.
    QVERIFY(Matriculas::grava(b.db(), nova(Bruno, TurmaB)).ok);
    QCOMPARE(vistasDeFora(), QStringList({"000001/000001", "000002/000002"}));
}

// Each row names an operation and the table where its last write is made to fail. Failing at the
// end is the hard case: the earlier writes have already succeeded and must be undone.
void TesteMatriculas::falhaNaUltimaEscritaNadaMuda_data()
{
    QTest::addColumn<QString>("movimento");
    QTest::addColumn<QString>("momento");
    QTest::addColumn<QString>("tabela");
    QTest::newRow("matrícula, notas da troca") << "grava" << "before update" << "tnota";
    QTest::newRow("matrícula nova, data no cadastro") << "novaMatricula" << "before update" << "taluno";
    QTest::newRow("mudança de turma, notas") << "mudaTurma" << "before update" << "tnota";
    QTest::newRow("rematrícula, cadastro") << "rematricula" << "before update" << "taluno";
    QTest::newRow("rematrícula com notas, cadastro") << "rematriculaExistente" << "before update" << "taluno";
    QTest::newRow("rematrícula de uma lista, cadastro") << "rematriculaLista" << "before update" << "taluno";
    QTest::newRow("desmatrícula") << "desmatricula" << "before delete" << "tmatricula1";
    QTest::newRow("exclusão") << "exclui" << "before delete" << "tmatricula1";
    QTest::newRow("transferência, cadastro") << "transfere" << "before update" << "taluno";
    QTest::newRow("numeração") << "numera" << "before update" << "tmatricula1";
}

void TesteMatriculas::falhaNaUltimaEscritaNadaMuda()
{
    QFETCH(QString, movimento);
    QFETCH(QString, momento);
    QFETCH(QString, tabela);
    const BancoTeste &b = *m_banco;
    // The seed sets up two kinds of re-enrolment into 2024: BRUNO has no row in that year and
    // needs a new one, while ANA already has an enrolment and a grade row there.
    QVERIFY(matricula(b, Ana, TurmaA) && matricula(b, Bruno, TurmaA)
            && matricula(b, Ana, TurmaA, 2024)
            && executa(b, {QStringLiteral("insert into tnota (Ano, Aluno, Turma, Diciplina, Nota1) values "
                                          "(2023, '000001', '000001', '000001', 7), (2024, '000001', '000001', '000001', 9)")}));
    // a new enrolment's last write is the date in the register
    QVERIFY(movimento == QLatin1String("novaMatricula")
                ? provocaFalha(b, momento, tabela, QStringLiteral("2023-02-06"), QStringLiteral("datamatricula"))
                : provocaFalha(b, momento, tabela));
    const QStringList antes = retrato(b);
    // ANA has two enrolments, so the year is needed to get the right one.
    const int codigoAna = b.valor(QStringLiteral("select Codigo from tmatricula1 where Aluno = '000001' and Ano = 2023")).toInt();
    QString mensagem;
    if (movimento == QLatin1String("grava")) {
        Matriculas::Gravacao g = nova(Ana, TurmaB);
        g.codigo = codigoAna;
        g.turmaAnterior = TurmaA;
        mensagem = Matriculas::grava(b.db(), g).mensagem;
    } else if (movimento == QLatin1String("novaMatricula")) {
        mensagem = Matriculas::grava(b.db(), nova(Carla, TurmaB)).mensagem;
    } else if (movimento == QLatin1String("mudaTurma")) {
        const Matriculas::ResultadoLote r = Matriculas::mudaTurma(b.db(), 2023, TurmaA, TurmaB, {Ana});
        // A batch reports a failed student in falhas. QCOMPARE leaves the test on a mismatch, so
        // first() is not reached with an empty list.
        QCOMPARE(r.falhas.size(), 1);
        mensagem = r.falhas.first().motivo;
    } else if (movimento == QLatin1String("rematriculaLista")) {
        // the list at once fails, then each student alone: nobody is half-moved
        const Matriculas::ResultadoLote r = Matriculas::rematricula(b.db(), 2023, 2024, TurmaB, {Ana, Bruno});
        QCOMPARE(r.falhas.size(), 2);
        QCOMPARE(r.falhas.first().nome, QStringLiteral("ANA"));
        mensagem = r.falhas.last().motivo;
    } else if (movimento.startsWith(QLatin1String("rematricula"))) {
        // One branch serves both single cases: BRUNO takes the path that inserts a 2024 row, ANA
        // the path that updates the existing row and its grades.
        const Matriculas::ResultadoLote r = Matriculas::rematricula(
            b.db(), 2023, 2024, TurmaB, {movimento == QLatin1String("rematricula") ? Bruno : Ana});
        QCOMPARE(r.falhas.size(), 1);
        mensagem = r.falhas.first().motivo;
    } else if (movimento == QLatin1String("desmatricula")) {
        mensagem = Matriculas::desmatricula(b.db(), Ana, 2023).mensagem;
    } else if (movimento == QLatin1String("exclui")) {
        mensagem = Matriculas::exclui(b.db(), codigoAna).mensagem;
    } else if (movimento == QLatin1String("transfere")) {
        mensagem = Matriculas::transfere(b.db(), {codigoAna, QDate(2023, 5, 2), QStringLiteral("MUDANÇA")}).mensagem;
        // A transfer puts its own sentence in front of the cause, which is why the common check
        // below looks at the end of the message.
        QVERIFY(mensagem.startsWith(QStringLiteral("Não foi possivel realizar a operação. Operação Cancelada\n")));
    } else {
        // Reached by "numera", but also by any name not listed above, so a new data row needs its
        // own branch.
        const Matriculas::ResultadoNumeracao r = Matriculas::numeraChamada(b.db(), 2023, TurmaA);
        QVERIFY(!r.ok);
        // A failed numbering must report zero, since nothing it wrote is kept.
        QCOMPARE(r.numerados, 0);
        mensagem = r.mensagem;
    }
    // Proves that the operation got as far as the provoked failure. An earlier refusal would leave
    // the tables unchanged too and make the last comparison pass for the wrong reason.
    QVERIFY2(mensagem.endsWith(QLatin1String("falha provocada")), qPrintable(mensagem));
    QCOMPARE(retrato(b), antes);
}

void TesteMatriculas::mudancaDeTurma()
{
    const BancoTeste &b = *m_banco;
    // BRUNO is enrolled with 'N', which marks him as transferred. The register is given the old
    // class for everybody, so the students who move can be told from those who stay.
    QVERIFY(matricula(b, Ana, TurmaA) && matricula(b, Bruno, TurmaA, 2023, QStringLiteral("N"))
            && matricula(b, Carla, TurmaA)
            && executa(b, {QStringLiteral("insert into tnota (Ano, Aluno, Turma, Diciplina, Nota1) values "
                                          "(2023, '000001', '000001', '000001', 7), (2022, '000001', '000001', '000001', 6), "
                                          "(2023, '000002', '000001', '000001', 5)"),
                           QStringLiteral("update taluno set Turma = '000001', Turma1 = '1º ANO A'")}));
    QStringList progresso;
    const Matriculas::ResultadoLote r = Matriculas::mudaTurma(
        b.db(), 2023, TurmaA, TurmaB, {Ana, Bruno, Carla},
        [&](const QString &, int feito, int total) { progresso << QStringLiteral("%1/%2").arg(feito).arg(total); });
    QCOMPARE(r.movidos, 2);
    // Progress counts the students dealt with, including the one skipped: three were handled
    // although two moved.
    QCOMPARE(progresso.last(), QStringLiteral("3/3"));
    // the transferred student is left whole where he was, and said so
    QCOMPARE(r.relatorio(), QStringLiteral("Alunos não processados:\n000002 BRUNO: aluno transferido; continua na turma de origem."));
    // BRUNO's null columns are as seeded, because matricula stores codes without the class name,
    // Serie or Grau. Filled columns on the other two show that the move wrote them.
    QCOMPARE(linhas(b, QStringLiteral("select Aluno, Turma, Turma1, Serie, Grau from tmatricula1 order by Aluno")),
             QStringList({"000001/000002/2º ANO B/002/01", "000002/000001/null/null/null", "000003/000002/2º ANO B/002/01"}));
    // Comparing codes as text works because they are zero-padded; the condition leaves DANIEL out.
    QCOMPARE(linhas(b, QStringLiteral("select Codigo, Turma, Turma1 from taluno where Codigo < '000004' order by Codigo")),
             QStringList({"000001/000002/2º ANO B", "000002/000001/1º ANO A", "000003/000002/2º ANO B"}));
    QCOMPARE(linhas(b, QStringLiteral("select Ano, Aluno, Turma, Turma1 from tnota order by Codigo")),
             QStringList({"2023/000001/000002/2º ANO B", "2022/000001/000001/null", "2023/000002/000001/null"}));

    // a destination class not open in the year moves nobody
    const Matriculas::ResultadoLote fechada = Matriculas::mudaTurma(b.db(), 2023, TurmaB, TurmaC, {Ana});
    // A reason that stops the whole batch goes into erro, while problems with single students go
    // into falhas.
    QCOMPARE(fechada.erro, QStringLiteral("A turma 3º ANO C não está aberta no ano letivo 2023."));
    QCOMPARE(fechada.movidos, 0);
}

void TesteMatriculas::rematricula()
{
    const BancoTeste &b = *m_banco;
    // The source rows get an old date and modalidade R so that a plain copy into 2024 would be
    // noticed: the new rows must have today's date and P.
    QVERIFY(matricula(b, Ana, TurmaA) && matricula(b, Bruno, TurmaA) && matricula(b, Carla, TurmaA)
            && executa(b, {QStringLiteral("update tmatricula1 set DataMatricula = '2023-02-01', modalidade = 'R'"),
                           // BRUNO is already in 2024, class A, with grade rows of 2024; CARLA transferred out in 2024
                           QStringLiteral("insert into tmatricula1 (Aluno, Aluno1, Turma, Ano, Ativo) values "
                                          "('000002', 'BRUNO', '000001', 2024, 'A'), ('000003', 'CARLA', '000001', 2024, 'N')"),
                           QStringLiteral("insert into tnota (Ano, Aluno, Turma, Diciplina, Nota1) values "
                                          "(2024, '000002', '000001', '000001', 8), (2023, '000002', '000001', '000001', 6)")}));
    // Every column of the source year is kept for comparison, since re-enrolling must read that
    // year without changing it.
    const QStringList origem = linhas(b, QStringLiteral("select * from tmatricula1 where Ano = 2023 order by Codigo"));
    const Matriculas::ResultadoLote r = Matriculas::rematricula(b.db(), 2023, 2024, TurmaB, {Ana, Bruno, Carla});
    QCOMPARE(r.movidos, 2);
    QCOMPARE(r.relatorio(),
             QStringLiteral("Alunos não processados:\n000003 CARLA: aluno transferido no ano letivo 2024; matrícula mantida."));
    const QString hoje = QDate::currentDate().toString(Qt::ISODate);
    // Three outcomes in one list: ANA gets a new row dated today, BRUNO's existing row changes
    // class but keeps its null date and its A, and CARLA's row stays untouched.
    QCOMPARE(linhas(b, QStringLiteral("select Aluno, Aluno1, Turma, Turma1, Serie, Grau, DataMatricula, Matricula, Ativo, "
                                      "modalidade from tmatricula1 where Ano = 2024 order by Aluno")),
             QStringList({QStringLiteral("000001/ANA/000002/2º ANO B/002/01/%1/1/null/P").arg(hoje),
                          "000002/BRUNO/000002/2º ANO B/002/01/null/1/A/P", "000003/CARLA/000001/null/null/null/null/1/N/P"}));
    // the source year as it was; BRUNO's rows of 2024 went with his enrolment; none created
    QCOMPARE(linhas(b, QStringLiteral("select * from tmatricula1 where Ano = 2023 order by Codigo")), origem);
    QCOMPARE(linhas(b, QStringLiteral("select Ano, Aluno, Turma, Turma1 from tnota order by Codigo")),
             QStringList({"2024/000002/000002/2º ANO B", "2023/000002/000001/null"}));
    // CARLA was skipped, so her class in the register is still null, while the other two point to
    // the new one.
    QCOMPARE(linhas(b, QStringLiteral("select Turma, Turma1 from taluno where Codigo < '000004' order by Codigo")),
             QStringList({"000002/2º ANO B", "000002/2º ANO B", "null/null"}));

    // again: nothing doubles
    QCOMPARE(Matriculas::rematricula(b.db(), 2023, 2024, TurmaB, {Ana}).movidos, 1);
    QCOMPARE(b.valor(QStringLiteral("select count(*) from tmatricula1 where Ano = 2024 and Aluno = '000001'")).toInt(), 1);
}

void TesteMatriculas::loteInformaAlunoQueFalhou()
{
    const BancoTeste &b = *m_banco;
    QVERIFY(matricula(b, Ana, TurmaA) && matricula(b, Bruno, TurmaA) && matricula(b, Carla, TurmaA));
    // The failure is limited to inserts for BRUNO, so ANA and CARLA show whether one bad student
    // holds back the others.
    QVERIFY(provocaFalha(b, QStringLiteral("before insert"), QStringLiteral("tmatricula1"), Bruno));
    // DANIEL was removed from the register after the list was shown
    QVERIFY(b.exec(QStringLiteral("delete from taluno where Codigo = '000004'")));
    const Matriculas::ResultadoLote r = Matriculas::rematricula(b.db(), 2023, 2024, TurmaB, {Ana, Bruno, Carla, Daniel});
    QCOMPARE(r.movidos, 2);
    // The name comes from the register. DANIEL has no row there any more, so his line shows the
    // code followed by an empty name.
    QCOMPARE(r.relatorio(), QStringLiteral("Alunos não processados:\n000002 BRUNO: falha provocada\n"
                                           "000004 : Aluno 000004 não encontrado no cadastro de alunos."));
    QCOMPARE(linhas(b, QStringLiteral("select Aluno from tmatricula1 where Ano = 2024 order by Aluno")),
             QStringList({"000001", "000003"}));
    // BRUNO's failed insert must not leave the new class in the register. The coalesce turns the
    // expected null into a dash that can be compared.
    QCOMPARE(b.valor(QStringLiteral("select coalesce(Turma, '-') from taluno where Codigo = '000002'")).toString(),
             QStringLiteral("-"));
}

void TesteMatriculas::desmatricula()
{
    const BancoTeste &b = *m_banco;
    QVERIFY(matricula(b, Ana, TurmaA) && matricula(b, Ana, TurmaA, 2024)
            && b.exec(QStringLiteral("insert into tnota (Ano, Aluno, Turma, Diciplina) values (2023, '000001', '000001', '000001')")));
    QVERIFY(Matriculas::desmatricula(b.db(), Ana, 2023).ok);
    QCOMPARE(linhas(b, QStringLiteral("select Ano from tmatricula1")), QStringList{"2024"});
    // Removing the enrolment leaves the student's grade row of that year in place.
    QCOMPARE(b.valor(QStringLiteral("select count(*) from tnota")).toInt(), 1);
    // With no enrolment left in 2023, a second call is refused instead of passing as a delete of
    // zero rows.
    const Matriculas::Resultado r = Matriculas::desmatricula(b.db(), Ana, 2023);
    QVERIFY(!r.ok);
    QCOMPARE(r.mensagem, QStringLiteral("Aluno não está matriculado!"));
}

void TesteMatriculas::contagens()
{
    const BancoTeste &b = *m_banco;
    QVERIFY(executa(b, {// ANA: no status; BRUNO: A then T in 2023; CARLA: C; DANIEL: A in 2022 only; a row without letter
                           QStringLiteral("insert into tsituacao (Aluno, Ano, data, Ativo) values "
                                          "('000002', 2023, '2023-02-01', 'A'), ('000002', 2023, '2023-06-01', 'T'), "
                                          "('000002', 2023, '2023-07-01', 'T'), ('000003', 2023, '2023-12-01', 'C'), "
                                          "('000004', 2022, '2022-02-01', 'A'), ('000001', 2023, '2023-03-01', null)")}));
    // Must run before counting: it removes ANA's row without a letter, which puts her back among
    // the students with no status.
    Matriculas::limpaSituacoesSemLetra(b.db());
    QCOMPARE(b.valor(QStringLiteral("select count(*) from tsituacao where Ativo is null")).toInt(), 0);
    // more enrolments than active students: CARLA and DANIEL enrolled, ANA and BRUNO active
    QVERIFY(matricula(b, Carla, TurmaA) && matricula(b, Daniel, TurmaA) && matricula(b, Bruno, TurmaA)
            && matricula(b, Bruno, TurmaB, 2022));
    const Matriculas::Contagens c = Matriculas::contaSituacoes(b.db(), 2023);
    // Of 4 registered, ANA (no status) and BRUNO (an A in 2023) are active. BRUNO also counts once
    // as transferred in spite of two T rows, and CARLA is the one concluinte. Three are enrolled
    // in 2023, as BRUNO's 2022 row does not count. The last figure is 1, ANA, and not active minus
    // enrolled, which would be -1.
    QCOMPARE(QList<int>({c.cadastrados, c.ativos, c.transferidos, c.concluintes, c.suspensos, c.desistentes, c.desligados,
                         c.matriculados, c.naoMatriculados}),
             QList<int>({4, 2, 1, 1, 0, 0, 0, 3, 1}));
}

void TesteMatriculas::transferencia()
{
    const BancoTeste &b = *m_banco;
    QVERIFY(matricula(b, Ana, TurmaA)
            && b.exec(QStringLiteral("update tmatricula1 set Aluno1 = 'ANA'")));
    const int codigo = b.valor(QStringLiteral("select Codigo from tmatricula1")).toInt();
    // Ten characters longer than the 250 that are kept, so the cut can be seen in all three
    // tables.
    const QString longo = QString(260, u'x');
    QVERIFY(Matriculas::transfere(b.db(), {codigo, QDate(2023, 5, 2), QStringLiteral("MUDOU DE CIDADE")}).ok);
    // The same enrolment is transferred a second time. The enrolment and the register then hold
    // the latest date and reason, while ttransferido gains a row for each transfer.
    QVERIFY(Matriculas::transfere(b.db(), {codigo, QDate(2023, 6, 3), longo}).ok);
    const QString cortado = QString(250, u'x');
    // The class stays on the enrolment after a transfer. Note that the date column is spelled
    // TransfereciaData in this table and TransferenciaData in the other two.
    QCOMPARE(linhas(b, QStringLiteral("select Turma, Ativo, TransfereciaData, TransferenciaMotivo from tmatricula1")),
             QStringList{QStringLiteral("000001/N/2023-06-03/") + cortado});
    QCOMPARE(linhas(b, QStringLiteral("select Aluno, Aluno1, TransferenciaData, TransferenciaMotivo from ttransferido "
                                      "order by Codigo")),
             QStringList({"000001/ANA/2023-05-02/MUDOU DE CIDADE", QStringLiteral("000001/ANA/2023-06-03/") + cortado}));
    QCOMPARE(linhas(b, QStringLiteral("select TransferenciaData, TransferenciaMotivo from taluno where Codigo = '000001'")),
             QStringList{QStringLiteral("2023-06-03/") + cortado});

    // a student gone from the register: nothing written
    QVERIFY(matricula(b, Bruno, TurmaA) && b.exec(QStringLiteral("delete from taluno where Codigo = '000002'")));
    const QStringList antes = retrato(b);
    const Matriculas::Resultado r = Matriculas::transfere(
        b.db(), {b.valor(QStringLiteral("select Codigo from tmatricula1 where Aluno = '000002'")).toInt(), QDate(2023, 5, 2),
                 QStringLiteral("X")});
    QCOMPARE(r.mensagem, QStringLiteral("Impossivel realizar a Transferência. Aluno não Localizado."));
    QCOMPARE(retrato(b), antes);

    // a student held in edit in the register is not "not found": the transfer waits for the
    // row, then is refused whole with the reason
    Tabela cadastro(b.nomeConexao(), QStringLiteral("taluno"));
    QVERIFY(cadastro.Open() && cadastro.Locate(QStringLiteral("Codigo"), Ana) && cadastro.Edit());
    const Matriculas::Resultado preso = Matriculas::transfere(b.db(), {codigo, QDate(2023, 7, 4), QStringLiteral("Y")});
    // Releases the row before the checks, because a failed check returns from the function at
    // once.
    cadastro.Cancel();
    QVERIFY(!preso.ok);
    QCOMPARE(preso.mensagem, QStringLiteral("Não foi possivel realizar a operação. Operação Cancelada\n"
                                            "Registro sendo editado por outro usuario."));
    // The snapshot from the previous case still applies, as neither refused transfer may change
    // anything.
    QCOMPARE(retrato(b), antes);
}

void TesteMatriculas::numeracaoDeChamada()
{
    const BancoTeste &b = *m_banco;
    // The class is inserted out of alphabetical order, with accented names, one 'N' and two
    // students called ANA. BRUNO's 7 and CARLA's 9 belong to another year and another class and
    // act as guards.
    QVERIFY(executa(b, {QStringLiteral("insert into taluno (Codigo, Aluno) values ('000005', 'ÉRICA'), "
                                          "('000006', 'ÁLVARO'), ('000007', 'EDUARDO'), ('000008', 'ANA')"),
                           QStringLiteral("insert into tmatricula1 (Aluno, Aluno1, Turma, Ano, Ativo, ChamadaN) values "
                                          "('000005', 'ÉRICA', '000001', 2023, 'A', null), "
                                          "('000001', 'ANA', '000001', 2023, 'A', null), "
                                          "('000007', 'EDUARDO', '000001', 2023, 'N', null), "
                                          "('000006', 'ÁLVARO', '000001', 2023, 'A', null), "
                                          "('000008', 'ANA', '000001', 2023, 'A', null), "
                                          "('000002', 'BRUNO', '000001', 2022, 'A', 7), "
                                          "('000003', 'CARLA', '000002', 2023, 'A', 9)")}));
    const Matriculas::ResultadoNumeracao r = Matriculas::numeraChamada(b.db(), 2023, TurmaA);
    QVERIFY2(r.ok, qPrintable(r.mensagem));
    QCOMPARE(r.numerados, 5);
    // accents do not move a name; equal names keep the order of their rows; the transferred
    // student counts; other years and classes keep their numbers
    QCOMPARE(linhas(b, QStringLiteral("select Aluno1, ChamadaN, coalesce(ChamadaAtivo, '-') from tmatricula1 "
                                      "order by Ano, Turma, ChamadaN")),
             QStringList({"BRUNO/7/-", "ÁLVARO/1/T", "ANA/2/T", "ANA/3/T", "EDUARDO/4/T", "ÉRICA/5/T", "CARLA/9/-"}));
    // The two ANA rows look alike in the list above, so the student code is needed to show that
    // the row inserted first got number 2.
    QCOMPARE(b.valor(QStringLiteral("select Aluno from tmatricula1 where ChamadaN = 2 and Ano = 2023 and Turma = '000001'"))
                 .toString(),
             Ana);
    // A class without enrolments is a success with nothing numbered, even though it is not open in
    // that year.
    const Matriculas::ResultadoNumeracao vazia = Matriculas::numeraChamada(b.db(), 2023, TurmaC);
    QVERIFY(vazia.ok);
    QCOMPARE(vazia.numerados, 0);
}

// The types A and O may write; P, D and V may not.
void TesteMatriculas::somenteEscritorio_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<bool>("pode");
    QTest::newRow("administrador") << "A" << true;
    QTest::newRow("operador") << "O" << true;
    QTest::newRow("professor") << "P" << false;
    QTest::newRow("direção") << "D" << false;
    QTest::newRow("visualizador") << "V" << false;
}

void TesteMatriculas::somenteEscritorio()
{
    QFETCH(QString, tipo);
    QFETCH(bool, pode);
    const BancoTeste &b = *m_banco;
    // Gives the batch somebody to move, and is done before the user type changes so that the seed
    // does not depend on the permission being tested.
    QVERIFY(matricula(b, Bruno, TurmaA));
    Contexto().TipoUsuario = tipo;
    const QStringList antes = retrato(b);
    // A single save and a batch are both tried, because they report a refusal in different fields:
    // mensagem for one and erro for the other.
    const Matriculas::Resultado r = Matriculas::grava(b.db(), nova(Ana, TurmaA));
    const Matriculas::ResultadoLote lote = Matriculas::mudaTurma(b.db(), 2023, TurmaA, TurmaB, {Bruno});
    QCOMPARE(r.ok, pode);
    QCOMPARE(lote.ok(), pode);
    if (!pode) {
        QCOMPARE(r.mensagem, QStringLiteral("Usuário sem permissão para alterar registros."));
        QCOMPARE(lote.erro, r.mensagem);
        // Both calls were made before this comparison, so it covers the single save and the batch
        // together.
        QCOMPARE(retrato(b), antes);
    }
}

// Provides a main with a QCoreApplication, so the test runs without a display. The include after
// it is needed because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TesteMatriculas)
#include "tst_matriculas.moc"
