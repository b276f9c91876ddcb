/*
 * Runs the DadosQuadro functions against a test database and checks the year's lists, the loads,
 * and the making, placing and clearing of timetable cells. Before a test, init() empties the
 * tables, writes the small school and sets the year and user type in the state reached through
 * Contexto(). Tests that need a full board call criaCelulasDoAno() and then write their own
 * lessons over it with celulas(). The functions are called on the main connection, and changes are
 * mostly checked by reading the tables back with plain SQL. The two race tests instead place
 * lessons from two Estacao threads, each with its own connection, held back by a shared counter
 * until both are connected.
 */
#include "ApoioQuadro.h"
#include "CelulasQuadro.h"
#include "Contexto.h"
#include "DadosQuadro.h"

#include <QThread>
#include <QtTest/QTest>
#include <atomic>

using namespace ApoioQuadro;
using DadosQuadro::ResultadoColocacao;
using RegrasQuadro::ChaveCarga;
using RegrasQuadro::LinhaCarga;

namespace {

// Gives the outcome as text, so that the rows of colocacao_data() can name it in a string column
// and a failed comparison prints a word instead of a number.
const char *nomeTipo(ResultadoColocacao::Tipo t)
{
    // There is no default branch, so a compiler that warns about unhandled enumerators can point
    // here when a new outcome is added; until then such a value comes out as "?".
    switch (t) {
    case ResultadoColocacao::Colocada: return "Colocada";
    case ResultadoColocacao::CelulaIndisponivel: return "CelulaIndisponivel";
    case ResultadoColocacao::Choque: return "Choque";
    case ResultadoColocacao::CargaCompleta: return "CargaCompleta";
    case ResultadoColocacao::ProfessorAusente: return "ProfessorAusente";
    case ResultadoColocacao::DisciplinaAusente: return "DisciplinaAusente";
    case ResultadoColocacao::Falha: return "Falha";
    }
    return "?";
}

// Builds a load row as if it had just been typed in: lida keeps its default, whereas rows from
// cargasDoAno() carry in it the key they were read under. An empty naulas means that no number of
// lessons has been given, which differs from 0.
LinhaCarga carga(const QString &turma, const QString &professor, const QString &disciplina, const QString &turno,
                 std::optional<int> naulas, const QString &dupla = QStringLiteral("N"))
{
    LinhaCarga l;
    l.turma = turma;
    l.professor = professor;
    l.disciplina = disciplina;
    l.turno = turno;
    l.naulas = naulas;
    l.auladupla = dupla;
    return l;
}

// One workstation placing lessons on its own connection, started together with another.
class Estacao : public QThread
{
public:
    // The database and the counter are kept by reference and must outlive the thread; the list of
    // requests is the thread's own copy.
    Estacao(const BancoTeste &banco, const QString &nome, QList<DadosQuadro::Colocacao> pedidos,
            std::atomic<int> &prontas)
        : m_banco(banco), m_nome(nome), m_pedidos(std::move(pedidos)), m_prontas(prontas)
    {}
    // Entry i is the outcome of request i. The thread appends here without a lock, so read it only
    // after wait() has returned true.
    QList<ResultadoColocacao::Tipo> resultados;
    // Runs parallel to resultados, one entry per request whatever the outcome, so the same index
    // serves both lists.
    QStringList choques;

    void run() override
    {
        {
            // The connection is opened inside run() because Qt allows a connection to be used only
            // in the thread that created it. The inner block destroys this handle before the
            // connection is removed below.
            const QSqlDatabase db = m_banco.outraConexao(m_nome);
            // Counted only after the connection is open, so the time spent connecting gives
            // neither thread a head start.
            ++m_prontas;
            // Both threads leave this loop at nearly the same moment, which makes their placements
            // overlap. The 2 must equal the number of threads sharing the counter: a thread
            // started alone would spin here without end.
            while (m_prontas.load() < 2)
                QThread::yieldCurrentThread();
            for (const DadosQuadro::Colocacao &c : std::as_const(m_pedidos)) {
                const ResultadoColocacao r = DadosQuadro::colocaAula(db, c);
                resultados << r.tipo;
                choques << r.turmaChoque;
            }
        }
        // Must stay outside the block above, since Qt warns when a connection is removed while a
        // handle to it still exists. Removing it also frees the name, which the next round of the
        // race uses again.
        QSqlDatabase::removeDatabase(m_nome);
    }

private:
    const BancoTeste &m_banco;
    QString m_nome;
    QList<DadosQuadro::Colocacao> m_pedidos;
    std::atomic<int> &m_prontas;
};

// A lesson of the teacher and subject in each of the 25 cells of a class of shift M, in order.
QList<DadosQuadro::Colocacao> semanaInteira(const QString &turma, const QString &professor, const QString &disciplina)
{
    // The load of 25 equals the number of cells, so it can't stop a placement: at the last request
    // at most 24 lessons are already placed. Two lists built here follow the same cell order, so
    // request i of one aims at the same cell code as request i of the other.
    QList<DadosQuadro::Colocacao> r;
    for (const QString &c : CelulasQuadro::codigos())
        r << DadosQuadro::Colocacao{Ano, turma, QStringLiteral("M"), c, professor, disciplina, 25};
    return r;
}

} // namespace

// Qt Test calls the private slots as tests in the order declared, with init() and cleanup() around
// each one and around each data row; initTestCase() runs once at the start. colocacao_data() is
// not a test but supplies the rows for colocacao().
class TesteDadosQuadro : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    // Drops the year and user type a test has set, including the restricted types that
    // usuarioSemDireito() leaves behind.
    void cleanup() { Contexto().reinicia(); }

    void listasDoAno();
    void cargasDoAno();
    void criacaoDasCelulas();
    void celulasDaTurmaNoTurnoAtual();
    void aulasDoProfessor();
    void celulasDasTurmas();
    void colocacao_data();
    void colocacao();
    void verificacaoQueFalhaNaoColoca();
    void duasEstacoesNoMesmoProfessor();
    void duasEstacoesNaMesmaCelula();
    void limpeza();
    void gravacaoDasCargas();
    void gravacaoQueFalhaNadaGuarda();
    void alocadas();
    void gradeComProfessores();
    void usuarioSemDireito();

private:
    QSqlDatabase db() const { return m_banco->db(); }
    // The 25 cells of every class of the year.
    bool criaCelulasDoAno() const
    {
        // The class list is read first, as an argument, and reports through ok; the creation
        // reports through its return value. Both are checked, so a failed read of the classes is
        // not hidden by a creation that goes through. With the six classes open in 2026 this makes
        // 6 x 25 = 150 cells.
        bool ok = false;
        QString erro;
        const bool r = DadosQuadro::criaCelulas(db(), DadosQuadro::turmasDoAno(db(), Ano, &ok, &erro), Ano, &erro);
        if (!r || !ok)
            qWarning("%s", qPrintable(erro));
        return r && ok;
    }
    // Two workstations placing at once, each its list; false when one did not end.
    bool corrida(Estacao &e1, Estacao &e2) const
    {
        // Both threads must be started before the first wait(): the first one can't pass its
        // starting loop until the second has counted itself in.
        e1.start();
        e2.start();
        // Each wait is limited to two minutes, so a deadlock between the two placements shows as a
        // failed test instead of a run that hangs.
        return e1.wait(120000) && e2.wait(120000);
    }
    // Empty until initTestCase() has run; the same database object then serves all the tests.
    std::unique_ptr<BancoTeste> m_banco;
};

void TesteDadosQuadro::initTestCase()
{
    // The runner that reconnects a lost connection looks through every connection of the
    // process for the statement's own; from the workstation threads the main thread's
    // connections answer with this warning, which says nothing about the test.
    static QtMessageHandler anterior = nullptr;
    // The lambda captures nothing, as a plain function pointer is needed; that is why the former
    // handler is held in a static variable. Messages other than this one still reach it.
    anterior = qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext &ctx, const QString &msg) {
        if (!msg.contains(QLatin1String("does not belong to the calling thread")))
            anterior(tipo, ctx, msg);
    });
    m_banco = std::make_unique<BancoTeste>();
}

void TesteDadosQuadro::init()
{
    // The context is reset before the year and user type are set, as a reset afterwards would undo
    // them. Type A may place and save; usuarioSemDireito() shows types that may not.
    Contexto().reinicia();
    Contexto().AnoBase = Ano;
    Contexto().TipoUsuario = QStringLiteral("A");
    // The school uses fixed codes, so what the former test or data row left has to go before it is
    // inserted again.
    m_banco->esvaziaTabelas();
    QVERIFY(escola(*m_banco));
}

void TesteDadosQuadro::listasDoAno()
{
    bool ok = false;
    QString erro;
    // teachers with a class in the year, by name, with their days off
    const QList<DadosQuadro::Professor> p = DadosQuadro::professoresDoAno(db(), Ano, &ok, &erro);
    QVERIFY2(ok, qPrintable(erro));
    QStringList nomes;
    for (const auto &x : p)
        nomes << x.codigo + u' ' + x.professor + u' ' + x.folgas[0] + x.folgas[4];
    // folgas runs from Monday at 0 to Friday at 4: ANA gives "S" and "N", BRUNO "N" and "S".
    // DAVI's days are null in the table and come out empty, hence the trailing space. CARLA is
    // missing because her only class is in 2025.
    QCOMPARE(nomes, (QStringList{QStringLiteral("000001 ANA LIMA SN"), QStringLiteral("000002 BRUNO COSTA NS"),
                                 QStringLiteral("000004 DAVI REIS ")}));

    // classes open in the year, by name, with their letter
    const QList<DadosQuadro::Turma> t = DadosQuadro::turmasDoAno(db(), Ano, &ok, &erro);
    QVERIFY(ok);
    QStringList turmas;
    for (const auto &x : t)
        turmas << x.codigo + u' ' + x.turno;
    // Both "Manhã" and "Matutino" become M, and "Diurno" becomes an empty letter without dropping
    // the class. Class 000001 also has an afternoon row in 2025, so its M shows that the shift is
    // taken from the year asked for.
    QCOMPARE(turmas, (QStringList{QStringLiteral("000001 M"), QStringLiteral("000002 M"), QStringLiteral("000003 T"),
                                  QStringLiteral("000004 I"), QStringLiteral("000005 I"), QStringLiteral("000007 ")}));

    const QList<DadosQuadro::Disciplina> d = DadosQuadro::disciplinas(db(), &ok, &erro);
    QVERIFY(ok);
    // Subjects don't depend on the year. They come by name and not by code: ARTES is first
    // although its code, 000003, is the last.
    QCOMPARE(d.size(), 3);
    QCOMPARE(d.first().disciplina, QStringLiteral("ARTES"));
    QCOMPARE(d.first().abreviatura, QStringLiteral("ART"));
}

void TesteDadosQuadro::cargasDoAno()
{
    QVERIFY(executa(
        *m_banco,
        {QStringLiteral(
            "insert into profdisc (turma, professor, disciplina, naulas, auladupla, turno, ano) values "
            // the year's row and another year's row of the same key
            "('000001', '000001', '000001', 4, 'S', 'M', 2026), ('000001', '000001', '000001', 9, 'N', 'M', 2025), "
            // a row of another year only (deleted in 2026, or never made): not offered
            "('000002', '000001', '000001', 3, 'N', 'M', 2025), "
            // a teacher without a class in the year: left out
            "('000001', '000003', '000003', 2, 'N', 'M', 2026), "
            // no number of lessons yet
            "('000001', '000002', '000002', null, null, 'M', 2026)")}));
    bool ok = false;
    QString erro;
    const QList<LinhaCarga> l = DadosQuadro::cargasDoAno(db(), Ano, &ok, &erro);
    QVERIFY2(ok, qPrintable(erro));
    // Five rows go in and two come out: the two rows of 2025 and the one of CARLA, who has no
    // class in 2026, are left out.
    QCOMPARE(l.size(), 2);
    QCOMPARE(l.at(0).professor, QStringLiteral("000001"));
    QCOMPARE(l.at(0).naulas, std::optional<int>(4));
    QCOMPARE(l.at(0).auladupla, QStringLiteral("S"));
    // lida keeps the key the row was read under, apart from the editable fields. When
    // gravacaoDasCargas() later changes the shift of such a row, chave() follows the change and
    // lida still tells the old key.
    QVERIFY(l.at(0).lida && *l.at(0).lida == l.at(0).chave());
    QCOMPARE(l.at(1).professor, QStringLiteral("000002"));
    // A null in the table must stay an empty value and not turn into a load of 0 lessons.
    QVERIFY(!l.at(1).naulas);
}

void TesteDadosQuadro::criacaoDasCelulas()
{
    // These two cells are written before the creation, so it meets a class that already has one
    // taken cell in 2026 and another in 2025.
    QVERIFY(executa(*m_banco, celulas(QStringLiteral("000001:M:21:000001:000001;000001:M:21:000002:000002:2025"))));
    bool ok = false;
    QString erro;
    QList<DadosQuadro::Turma> turmas = DadosQuadro::turmasDoAno(db(), Ano, &ok, &erro);
    QVERIFY(ok);
    // The second pass finds every cell in place and must add none, so creating the cells can be
    // repeated at will.
    for (int vez = 0; vez < 2; ++vez)
        QVERIFY2(DadosQuadro::criaCelulas(db(), turmas, Ano, &erro), qPrintable(erro));
    // 25 cells per class of the year under its letter, once; the placed cell kept
    QCOMPARE(linhas(*m_banco, QStringLiteral("select turma, turno, count(*) from quadro where ano = 2026 "
                                             "group by turma, turno order by turma")),
             (QStringList{QStringLiteral("000001/M/25"), QStringLiteral("000002/M/25"), QStringLiteral("000003/T/25"),
                          QStringLiteral("000004/I/25"), QStringLiteral("000005/I/25"), QStringLiteral("000007//25")}));
    // The cell placed beforehand is one of the 25 counted for the class: the creation added the
    // other 24 and left its teacher and subject as they were.
    QCOMPARE(ocupadas(*m_banco, QStringLiteral("000001"), QStringLiteral("M")),
             QStringList{QStringLiteral("21/000001/000001")});
    QCOMPARE(m_banco->valor(QStringLiteral("select count(*) from quadro where ano = 2025")).toInt(), 1);

    // a class whose shift changes gets 25 new cells under the new letter; the old ones stay
    QVERIFY(
        m_banco->exec(QStringLiteral("update tturmaano set turno = 'Noite' where turma = '000001' and ano = 2026")));
    turmas = DadosQuadro::turmasDoAno(db(), Ano, &ok, &erro);
    QVERIFY(DadosQuadro::criaCelulas(db(), turmas, Ano, &erro));
    // count(*) counts the cells and count(disciplina) only those with a subject, since SQL's count
    // skips nulls. So M/25/1 is the old board with its one lesson, and N/25/0 the new and empty
    // one.
    QCOMPARE(linhas(*m_banco, QStringLiteral("select turno, count(*), count(disciplina) from quadro "
                                             "where ano = 2026 and turma = '000001' group by turno order by turno")),
             (QStringList{QStringLiteral("M/25/1"), QStringLiteral("N/25/0")}));
}

void TesteDadosQuadro::celulasDaTurmaNoTurnoAtual()
{
    QVERIFY(criaCelulasDoAno());
    bool ok = false;
    QString erro;
    // a lesson of the current shift, one of a former shift, one whose subject is not registered
    QVERIFY(executa(*m_banco, celulas(QStringLiteral("000001:M:21:000001:000001;000001:T:21:000002:000002;"
                                                     "000001:M:65:000002:000099"))));
    const QHash<QString, DadosQuadro::Celula> c =
        DadosQuadro::celulasDaTurma(db(), QStringLiteral("000001"), QStringLiteral("M"), Ano, &ok, &erro);
    QVERIFY2(ok, qPrintable(erro));
    // Cells 21 and 65 of shift M already existed and were only filled, so the board still has 25.
    // The cell of the former shift T was added to the table as a further row and must not show up
    // here.
    QCOMPARE(c.size(), 25);
    QCOMPARE(c.value(QStringLiteral("21")).ndisciplina, QStringLiteral("MATEMÁTICA"));
    QCOMPARE(c.value(QStringLiteral("21")).nprofessor, QStringLiteral("ANA LIMA"));
    QVERIFY(c.value(QStringLiteral("22")).livre());
    QVERIFY(c.value(QStringLiteral("22")).nprofessor.isEmpty());
    // Subject 000099 is not registered, so the cell has a code but no name. It still counts as
    // taken; telling free cells by an empty subject name would offer this one for another lesson.
    QVERIFY(!c.value(QStringLiteral("65")).livre());
    QVERIFY(c.value(QStringLiteral("65")).ndisciplina.isEmpty());
    QCOMPARE(c.value(QStringLiteral("65")).nprofessor, QStringLiteral("BRUNO COSTA"));
}

void TesteDadosQuadro::aulasDoProfessor()
{
    QVERIFY(executa(*m_banco, celulas(QStringLiteral(
                                  // ANA in 1 ANO A now (morning) and under its former shift (afternoon)
                                  "000001:M:21:000001:000001;000001:T:22:000001:000001;"
                                  // in an afternoon class, a full-day class, a class without a letter
                                  "000003:T:21:000001:000003;000004:I:23:000001:000001;000007::31:000001:000001;"
                                  // in a class not open this year, nothing tells its shift: kept
                                  "000006:M:24:000001:000001;"
                                  // another year, another teacher
                                  "000001:M:25:000001:000001:2025;000002:M:21:000002:000002"))));
    bool ok = false;
    QString erro;
    QStringList r;
    for (const DadosQuadro::AulaProfessor &a :
         DadosQuadro::aulasDoProfessor(db(), QStringLiteral("000001"), Ano, &ok, &erro))
        r << a.celula + u'/' + a.turma + u'/' + a.turno;
    QVERIFY2(ok, qPrintable(erro));
    // Of the eight cells written, five remain, ordered by cell and then by class. 22 of class
    // 000001 is dropped because it lies under T while the class is now M; the other two belong to
    // another year and another teacher.
    QCOMPARE(r, (QStringList{"21/000001/M", "21/000003/T", "23/000004/I", "24/000006/M", "31/000007/"}));
    // no teacher chosen: nothing, and no statement that could fail
    QVERIFY(DadosQuadro::aulasDoProfessor(db(), QString(), Ano, &ok, &erro).isEmpty());
    // An empty teacher code is a valid request with an empty answer, not an error.
    QVERIFY(ok);
}

void TesteDadosQuadro::celulasDasTurmas()
{
    QVERIFY(criaCelulasDoAno());
    QVERIFY(executa(*m_banco, celulas(QStringLiteral("000001:M:21:000001:000001;000001:T:21:000002:000002;"
                                                     "000002:M:65:000002:000002;000003:T:23:000004:000003;"
                                                     "000001:M:22:000001:000001:2025"))));
    bool ok = false;
    QString erro;
    QStringList tomadas;
    int livres = 0;
    for (const DadosQuadro::CelulaTurma &c : DadosQuadro::celulasDasTurmas(
             db(), {QStringLiteral("000001"), QStringLiteral("000002")}, QStringLiteral("M"), Ano, &ok, &erro)) {
        if (c.disciplina.isEmpty())
            ++livres;
        else
            tomadas << c.turma + u'/' + c.celula + u'/' + c.professor + u'/' + c.disciplina;
    }
    QVERIFY2(ok, qPrintable(erro));
    // The order in which the cells are returned is not part of this check, so the list is sorted
    // before it is compared.
    tomadas.sort();
    // the two classes' boards of the morning; nothing of the afternoon or of 2025
    QCOMPARE(tomadas, (QStringList{"000001/21/000001/000001", "000002/65/000002/000002"}));
    // Two classes with 25 morning cells each make 50, and two of them are taken: 50 - 2 = 48. A
    // higher number would mean that the afternoon cell or the cell of 2025 had slipped in.
    QCOMPARE(livres, 48);
    // Asking for no class at all gives an empty list and still counts as a success.
    QVERIFY(DadosQuadro::celulasDasTurmas(db(), {}, QStringLiteral("M"), Ano, &ok, &erro).isEmpty());
    QVERIFY(ok);
}

void TesteDadosQuadro::colocacao_data()
{
    QTest::addColumn<QString>("antes"); // cells written first (see celulas())
    QTest::addColumn<QString>("turma");
    QTest::addColumn<QString>("turno");
    QTest::addColumn<QString>("celula");
    QTest::addColumn<QString>("professor");
    QTest::addColumn<QString>("disciplina");
    QTest::addColumn<int>("naulas");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("turmaChoque");
    QTest::addColumn<QStringList>("depois"); // placed cells of the class and shift

    const QString ana = QStringLiteral("000001");
    const QStringList colocada{QStringLiteral("21/000001/000001")};
    // Every row aims at cell 21, so the cells in antes that matter are those with the same code.
    // Unless a row says otherwise, the lesson is ANA with MATEMÁTICA and a load of 4.
    auto caso = [&](const char *nome, const char *antes, const char *turma, const char *turno, const char *tipo,
                    const char *choque, const QStringList &depois, int naulas = 4,
                    const QString &prof = QStringLiteral("000001"), const QString &disc = QStringLiteral("000001")) {
        QTest::newRow(nome) << QString::fromUtf8(antes) << turma << turno << "21" << prof << disc << naulas << tipo
                            << QString::fromUtf8(choque) << depois;
    };
    caso("célula livre", "", "000001", "M", "Colocada", "", colocada);
    caso("célula tomada por outro professor", "000001:M:21:000002:000002", "000001", "M", "CelulaIndisponivel", "",
         {QStringLiteral("21/000002/000002")});
    // Class 000006 is open in 2025 only, so criaCelulasDoAno() makes no cells for it. The
    // placement must refuse and not make the missing cell, hence the empty result.
    caso("célula que não existe", "", "000006", "M", "CelulaIndisponivel", "", {});
    // Both classes have the letter M and the teacher already holds code 21 in the other one. The
    // clash is reported with the name of that class, not its code.
    caso("professor em outra turma do turno", "000002:M:21:000001:000001", "000001", "M", "Choque", "2 ANO B", {});
    caso("professor em turma da tarde", "000003:T:21:000001:000001", "000001", "M", "Colocada", "", colocada);
    caso("professor em turma integral", "000004:I:21:000001:000001", "000001", "M", "Colocada", "", colocada);
    caso("integral com integral", "000004:I:21:000001:000001", "000005", "I", "Choque", "4 ANO D", {});
    caso("professor no mesmo código em outro ano", "000002:M:21:000001:000001:2025", "000001", "M", "Colocada", "",
         colocada);
    caso("professor em outro período", "000002:M:22:000001:000001", "000001", "M", "Colocada", "", colocada);
    // Class 000003 is now an afternoon class, so its cell under M is left over from a former shift
    // and must not block the teacher.
    caso("turno antigo de outra turma", "000003:M:21:000001:000001", "000001", "M", "Colocada", "", colocada);
    // The cell is of 2026, but its class is not open in that year, so it does not block either.
    // aulasDoProfessor() treats such a cell differently and still lists it.
    caso("turma fora do ano", "000006:M:21:000001:000001", "000001", "M", "Colocada", "", colocada);
    // The load is 1 and the lesson in cell 22 already uses it up, so cell 21 is refused although
    // it is free.
    caso("carga já alocada", "000001:M:22:000001:000001", "000001", "M", "CargaCompleta", "",
         {QStringLiteral("22/000001/000001")}, 1);
    caso("professor excluído", "", "000001", "M", "ProfessorAusente", "", {}, 4, QStringLiteral("000009"));
    caso("disciplina excluída", "", "000001", "M", "DisciplinaAusente", "", {}, 4, ana, QStringLiteral("000009"));
}

void TesteDadosQuadro::colocacao()
{
    QFETCH(QString, antes);
    QFETCH(QString, turma);
    QFETCH(QString, turno);
    QFETCH(QString, celula);
    QFETCH(QString, professor);
    QFETCH(QString, disciplina);
    QFETCH(int, naulas);
    QFETCH(QString, tipo);
    QFETCH(QString, turmaChoque);
    QFETCH(QStringList, depois);

    QVERIFY(criaCelulasDoAno());
    // Runs after the cells exist, so a cell named in antes is filled if it is on a board and added
    // if it is not. An empty antes gives no statement at all.
    QVERIFY(executa(*m_banco, celulas(antes)));
    const ResultadoColocacao r =
        DadosQuadro::colocaAula(db(), {Ano, turma, turno, celula, professor, disciplina, naulas});
    // A refusal such as a clash or a full load is an ordinary outcome and carries no message; the
    // text is filled when the work itself fails, as verificacaoQueFalhaNaoColoca() shows.
    QVERIFY2(r.erro.isEmpty(), qPrintable(r.erro));
    QCOMPARE(QString::fromLatin1(nomeTipo(r.tipo)), tipo);
    QCOMPARE(r.turmaChoque, turmaChoque);
    QCOMPARE(ocupadas(*m_banco, turma, turno), depois);
    // The count includes the lesson just placed: in the rows that end in Colocada, the class has
    // no earlier lesson in this shift, so 0 + 1 = 1.
    if (r.tipo == ResultadoColocacao::Colocada)
        QCOMPARE(r.alocadas, 1);
    // nothing is left held: another connection changes the cell at once
    QSqlDatabase outra = m_banco->outraConexao(QStringLiteral("outra"));
    {
        QSqlQuery q(outra);
        // With a wait of one second, a row lock left behind by colocaAula() makes the update below
        // fail soon instead of waiting for the server's usual limit.
        QVERIFY(q.exec(QStringLiteral("set session innodb_lock_wait_timeout = 1")));
        // Sets the column to its own value: no data changes, but the statement still has to lock
        // the rows it matches.
        QVERIFY(q.exec(QStringLiteral("update quadro set professor = professor where turma = '%1' and diatempo = '21'")
                           .arg(turma)));
    }
    // The query is gone with its block, and this lets go of the last handle here, so the
    // connection can be removed while nothing uses it.
    outra = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("outra"));
}

void TesteDadosQuadro::verificacaoQueFalhaNaoColoca()
{
    QVERIFY(criaCelulasDoAno());
    // the teacher holds the cell code in another class, whose shift cannot be read: the
    // placement is refused with the database's message
    QVERIFY(executa(*m_banco, celulas(QStringLiteral("000002:M:21:000001:000001"))));
    // The table is taken away only after the cells are made, because their creation reads the
    // year's classes from it.
    QVERIFY(m_banco->exec(QStringLiteral("rename table tturmaano to tturmaano_fora")));
    const ResultadoColocacao r =
        DadosQuadro::colocaAula(db(), {Ano, QStringLiteral("000001"), QStringLiteral("M"), QStringLiteral("21"),
                                       QStringLiteral("000001"), QStringLiteral("000001"), 4});
    // The table is put back before the outcome is checked. A failed QCOMPARE or QVERIFY leaves the
    // function at once, and the tests after it would then run without the table.
    QVERIFY(m_banco->exec(QStringLiteral("rename table tturmaano_fora to tturmaano")));
    QCOMPARE(r.tipo, ResultadoColocacao::Falha);
    QVERIFY(r.erro.contains(QStringLiteral("tturmaano")));
    // the cell stays free
    QVERIFY(ocupadas(*m_banco, QStringLiteral("000001"), QStringLiteral("M")).isEmpty());
}

// The two lessons go into different rows of quadro, one per class, so holding the target cell
// alone would not keep the two placements apart. What has to be serialised is the teacher:
// otherwise both could find ANA free and both be placed.
void TesteDadosQuadro::duasEstacoesNoMesmoProfessor()
{
    QVERIFY(criaCelulasDoAno());
    // one workstation books ANA in class 1, the other in class 2, cell after cell, at once;
    // several rounds, the week emptied between them
    const auto a = semanaInteira(QStringLiteral("000001"), QStringLiteral("000001"), QStringLiteral("000001"));
    const auto b = semanaInteira(QStringLiteral("000002"), QStringLiteral("000001"), QStringLiteral("000001"));
    for (int rodada = 0; rodada < 8; ++rodada) {
        QString erro;
        // Clearing empties the cells but doesn't delete them, so the boards made once before the
        // loop serve all eight rounds.
        QVERIFY(DadosQuadro::limpaAno(db(), Ano, &erro));
        // A new counter for each round: one left at 2 would let the first thread run ahead without
        // waiting for the other.
        std::atomic<int> prontas = 0;
        Estacao e1(*m_banco, QStringLiteral("estacao1"), a, prontas),
            e2(*m_banco, QStringLiteral("estacao2"), b, prontas);
        QVERIFY(corrida(e1, e2));
        // The sizes are checked before the loop because at() must not be given an index beyond the
        // end of the list.
        QCOMPARE(e1.resultados.size(), 25);
        QCOMPARE(e2.resultados.size(), 25);
        // at every cell exactly one of them won, and the other was told where ANA is
        for (int i = 0; i < 25; ++i) {
            // Both threads ask for cell i as their request i, so the two outcomes belong together.
            // If e1 wins, e2 must be told "1 ANO A"; if e2 wins, e1 must be told "2 ANO B". Two
            // wins, two refusals or any other outcome fail.
            const auto r1 = e1.resultados.at(i), r2 = e2.resultados.at(i);
            QVERIFY2((r1 == ResultadoColocacao::Colocada && r2 == ResultadoColocacao::Choque
                      && e2.choques.at(i) == u"1 ANO A")
                         || (r2 == ResultadoColocacao::Colocada && r1 == ResultadoColocacao::Choque
                             && e1.choques.at(i) == u"2 ANO B"),
                     qPrintable(QStringLiteral("rodada %1, célula %2: %3 e %4")
                                    .arg(rodada)
                                    .arg(CelulasQuadro::codigos().at(i), nomeTipo(r1), nomeTipo(r2))));
        }
        // Fifty requests leave 25 lessons, one for each cell code, whichever class won it.
        QCOMPARE(m_banco->valor(QStringLiteral("select count(*) from quadro where professor = '000001'")).toInt(), 25);
    }
}

void TesteDadosQuadro::duasEstacoesNaMesmaCelula()
{
    QVERIFY(criaCelulasDoAno());
    // ANA and BRUNO into the same cells of one class at once: each cell keeps the first lesson
    const auto a = semanaInteira(QStringLiteral("000001"), QStringLiteral("000001"), QStringLiteral("000001"));
    // Same class, but another teacher and subject, so neither the teacher nor the load stands in
    // the way and the cell is the only thing contested.
    const auto b = semanaInteira(QStringLiteral("000001"), QStringLiteral("000002"), QStringLiteral("000002"));
    std::atomic<int> prontas = 0;
    Estacao e1(*m_banco, QStringLiteral("estacao1"), a, prontas), e2(*m_banco, QStringLiteral("estacao2"), b, prontas);
    QVERIFY(corrida(e1, e2));
    const QStringList cel = ocupadas(*m_banco, QStringLiteral("000001"), QStringLiteral("M"));
    QCOMPARE(cel.size(), 25);
    for (int i = 0; i < 25; ++i) {
        const bool ganhou1 = e1.resultados.at(i) == ResultadoColocacao::Colocada;
        // Looks at the outcome of whichever thread did not win. If both had been placed, ganhou1
        // would be true and e2's Colocada would fail here.
        QCOMPARE(ganhou1 ? e2.resultados.at(i) : e1.resultados.at(i), ResultadoColocacao::CelulaIndisponivel);
        // Covers the case in which neither was placed: if e1 did not win, e2 must have.
        QVERIFY(ganhou1 || e2.resultados.at(i) == ResultadoColocacao::Colocada);
        // The teacher is the middle part of "21/000001/000001". ocupadas() sorts by cell code and
        // the requests follow codigos(), so index i means the same cell in both as long as
        // codigos() is in ascending order.
        QCOMPARE(cel.at(i).section(u'/', 1, 1), ganhou1 ? QStringLiteral("000001") : QStringLiteral("000002"));
    }
}

void TesteDadosQuadro::limpeza()
{
    QVERIFY(criaCelulasDoAno());
    QString erro;
    QVERIFY(executa(*m_banco, celulas(QStringLiteral("000001:M:21:000001:000001;000001:M:22:000001:000001;"
                                                     "000001:T:21:000002:000002;000002:M:21:000002:000002;"
                                                     "000001:M:21:000002:000002:2025"))));
    // the ticked cells of the class's board, taken or free
    QVERIFY2(DadosQuadro::limpaCelulas(db(), QStringLiteral("000001"), QStringLiteral("M"), Ano,
                                       {QStringLiteral("21"), QStringLiteral("23")}, &erro),
             qPrintable(erro));
    // 21 was taken and is now empty, and 23 was already free, which is no error. 22 was not ticked
    // and keeps its lesson.
    QCOMPARE(ocupadas(*m_banco, QStringLiteral("000001"), QStringLiteral("M")),
             QStringList{QStringLiteral("22/000001/000001")});
    // This cell has the same code, 21, in the same class, but lies under another shift; the next
    // line checks the same code in another class.
    QCOMPARE(ocupadas(*m_banco, QStringLiteral("000001"), QStringLiteral("T")).size(), 1);
    QCOMPARE(ocupadas(*m_banco, QStringLiteral("000002"), QStringLiteral("M")).size(), 1);
    // With no cell ticked there is nothing to clear, and that counts as a success.
    QVERIFY(DadosQuadro::limpaCelulas(db(), QStringLiteral("000001"), QStringLiteral("M"), Ano, {}, &erro));

    // the whole year: every class and shift, no cell deleted, other years kept
    const int total = m_banco->valor(QStringLiteral("select count(*) from quadro")).toInt();
    QVERIFY(DadosQuadro::limpaAno(db(), Ano, &erro));
    QCOMPARE(m_banco->valor(QStringLiteral("select count(*) from quadro")).toInt(), total);
    QCOMPARE(m_banco
                 ->valor(QStringLiteral("select count(*) from quadro where ano = 2026 and "
                                        "(professor is not null or disciplina is not null)"))
                 .toInt(),
             0);
    // The lesson of 2025 has the same class, shift and cell as one cleared above, so it would be
    // lost if either clearing left out the year.
    QCOMPARE(ocupadas(*m_banco, QStringLiteral("000001"), QStringLiteral("M"), 2025).size(), 1);
}

void TesteDadosQuadro::gravacaoDasCargas()
{
    QVERIFY(m_banco->exec(QStringLiteral(
        "insert into profdisc (turma, professor, disciplina, naulas, auladupla, turno, ano) values "
        "('000001', '000001', '000001', 4, 'S', 'M', 2026), ('000001', '000002', '000002', 2, 'N', 'M', 2026), "
        "('000002', '000001', '000001', 3, 'N', 'M', 2026), ('000001', '000001', '000001', 7, 'N', 'M', 2025)")));
    bool ok = false;
    QString erro;
    QList<LinhaCarga> l = DadosQuadro::cargasDoAno(db(), Ano, &ok, &erro);
    // The edits below go by position, so they rely on these three rows arriving by class and
    // teacher: 000001 with 000001, 000001 with 000002, then 000002 with 000001.
    QCOMPARE(l.size(), 3);
    // the first row's load changes; the second is deleted; the third moves to shift T
    l[0].naulas = 5;
    // takeAt() also moves the third row up to index 1, so the next line changes class 000002 and
    // not the deleted row. The deletion is passed on separately, by its key.
    const ChaveCarga excluida = l.takeAt(1).chave();
    // The shift is part of the key, so this edit moves the row: the stored row under M has to
    // disappear and not stay beside the new one under T.
    l[1].turno = QStringLiteral("T");
    // a new row without a load, and two rows with one key: the later one stays
    l << carga(QStringLiteral("000003"), QStringLiteral("000004"), QStringLiteral("000003"), QStringLiteral("T"),
               std::nullopt, QString())
      << carga(QStringLiteral("000003"), QStringLiteral("000002"), QStringLiteral("000002"), QStringLiteral("T"), 1)
      << carga(QStringLiteral("000003"), QStringLiteral("000002"), QStringLiteral("000002"), QStringLiteral("T"), 2);
    QVERIFY2(DadosQuadro::gravaCargas(db(), Ano, l, {excluida}, &erro), qPrintable(erro));
    // Three rows read, less one deleted, plus two new keys make four for 2026; the row of 2025 is
    // the fifth and keeps its 7 lessons. The missing load and the null QString for the double
    // lesson are both stored as null.
    QCOMPARE(linhas(*m_banco, QStringLiteral("select turma, professor, disciplina, naulas, auladupla, turno, ano "
                                             "from profdisc order by ano, turma, professor, disciplina, turno")),
             (QStringList{
                 QStringLiteral("000001/000001/000001/7/N/M/2025"), QStringLiteral("000001/000001/000001/5/S/M/2026"),
                 QStringLiteral("000002/000001/000001/3/N/T/2026"), QStringLiteral("000003/000002/000002/2/N/T/2026"),
                 QStringLiteral("000003/000004/000003/null/null/T/2026")}));
    // saving the same list again changes nothing
    l = DadosQuadro::cargasDoAno(db(), Ano, &ok, &erro);
    // The list is read again first, so its rows carry the keys now stored, including the T of the
    // moved row.
    QVERIFY(DadosQuadro::gravaCargas(db(), Ano, l, {}, &erro));
    QCOMPARE(m_banco->valor(QStringLiteral("select count(*) from profdisc")).toInt(), 5);
}

void TesteDadosQuadro::gravacaoQueFalhaNadaGuarda()
{
    QVERIFY(m_banco->exec(QStringLiteral("insert into profdisc (turma, professor, disciplina, naulas, auladupla, "
                                         "turno, ano) values ('000001', '000001', '000001', 4, 'S', 'M', 2026)")));
    // The trigger refuses class 000009 and lets other rows through, so the failure comes from the
    // insert and not from the deletion.
    QVERIFY(m_banco->exec(QStringLiteral("create trigger profdisc_recusa before insert on profdisc for each row "
                                         "begin if new.turma = '000009' then signal sqlstate '45000' set message_text "
                                         "= 'carga recusada'; end if; end")));
    bool ok = false;
    QString erro;
    QList<LinhaCarga> l = DadosQuadro::cargasDoAno(db(), Ano, &ok, &erro);
    // Taking the only row leaves the list empty, so the save consists of one deletion and one
    // insert that is refused.
    const ChaveCarga excluida = l.takeFirst().chave();
    l << carga(QStringLiteral("000009"), QStringLiteral("000001"), QStringLiteral("000001"), QStringLiteral("M"), 2);
    QVERIFY(!DadosQuadro::gravaCargas(db(), Ano, l, {excluida}, &erro));
    QVERIFY2(erro.contains(QStringLiteral("carga recusada")), qPrintable(erro));
    // the delete before the failure is undone
    QCOMPARE(m_banco->valor(QStringLiteral("select count(*) from profdisc")).toInt(), 1);
}

void TesteDadosQuadro::alocadas()
{
    QVERIFY(executa(*m_banco, celulas(QStringLiteral(
                                  "000001:M:21:000001:000001;000001:M:22:000001:000001;000001:T:23:000001:000001;"
                                  "000002:M:21:000002:000002;000001:M:24:000001:000001:2025"))));
    // A free cell, without teacher or subject, must not be counted as a lesson of anybody.
    QVERIFY(m_banco->exec(
        QStringLiteral("insert into quadro (diatempo, turma, turno, ano) values ('25', '000001', 'M', 2026)")));
    bool ok = false;
    QString erro;
    const ChaveCarga manha{QStringLiteral("000001"), QStringLiteral("000001"), QStringLiteral("000001"),
                           QStringLiteral("M")};
    const ChaveCarga tarde{QStringLiteral("000001"), QStringLiteral("000001"), QStringLiteral("000001"),
                           QStringLiteral("T")};
    const ChaveCarga outra{QStringLiteral("000002"), QStringLiteral("000002"), QStringLiteral("000002"),
                           QStringLiteral("M")};
    const DadosQuadro::Alocadas daTurma = DadosQuadro::alocadas(db(), Ano, QStringLiteral("000001"), &ok, &erro);
    QVERIFY2(ok, qPrintable(erro));
    // Cells 21 and 22 make 2; 24 has the same key but belongs to 2025.
    QCOMPARE(daTurma.de(manha), 2);
    // Counted under the letter stored in the cell, although the class is now a morning class: a
    // former shift has its own count and doesn't add to the morning one.
    QCOMPARE(daTurma.de(tarde), 1);
    // A key with no lessons in what was read answers 0. Here class 000002 was not part of the
    // request.
    QCOMPARE(daTurma.de(outra), 0);
    // An empty class code asks for the whole year, so the lesson of class 000002 is now counted as
    // well.
    const DadosQuadro::Alocadas doAno = DadosQuadro::alocadas(db(), Ano, QString(), &ok, &erro);
    QCOMPARE(doAno.de(manha), 2);
    QCOMPARE(doAno.de(outra), 1);
}

void TesteDadosQuadro::gradeComProfessores()
{
    // The items are inserted out of order on purpose for the check: by Codigo, class 000001 has
    // ARTES, MATEMÁTICA, HISTÓRIA. The fourth item belongs to class 000002 and must not appear.
    QVERIFY(
        executa(*m_banco, {QStringLiteral("insert into titemturma (Codigo, Turma, Disciplina, Disciplina1) values "
                                          "(3, '000001', '000002', 'HISTÓRIA'), (1, '000001', '000003', 'ARTES'), "
                                          "(2, '000001', '000001', 'MATEMÁTICA'), (4, '000002', '000002', 'HISTÓRIA')"),
                           // two teachers of MATEMÁTICA in class 1: the first by code
                           QStringLiteral("insert into tprofessorturmas (CodProfessor, CodTurma, CodDisciplina, ano) "
                                          "values ('000004', '000001', '000001', 2026)")}));
    bool ok = false;
    QString erro;
    const QList<RegrasQuadro::DisciplinaDaGrade> g =
        DadosQuadro::gradeComProfessores(db(), QStringLiteral("000001"), Ano, &ok, &erro);
    QVERIFY2(ok, qPrintable(erro));
    // A subject without a teacher in the year stays in the list with an empty teacher, which gives
    // "000001/000003/". MATEMÁTICA has 000001 and 000004 and yields one line, with the lower code.
    QStringList r;
    for (const auto &x : g)
        r << x.turma + u'/' + x.disciplina + u'/' + x.professor;
    // in the order entered; ARTES has a teacher only in 2025
    QCOMPARE(r, (QStringList{QStringLiteral("000001/000003/"), QStringLiteral("000001/000001/000001"),
                             QStringLiteral("000001/000002/000002")}));
}

void TesteDadosQuadro::usuarioSemDireito()
{
    // Made while the user type is still the A set by init(), so the cell asked for below exists
    // and is free, and the refusal can only come from the user type.
    QVERIFY(criaCelulasDoAno());
    QString erro;
    for (const char *tipo : {"P", "D", "V"}) {
        Contexto().TipoUsuario = QString::fromLatin1(tipo);
        const ResultadoColocacao r =
            DadosQuadro::colocaAula(db(), {Ano, QStringLiteral("000001"), QStringLiteral("M"), QStringLiteral("21"),
                                           QStringLiteral("000001"), QStringLiteral("000001"), 4});
        // A missing right is reported as Falha with a message and has no outcome of its own.
        QCOMPARE(r.tipo, ResultadoColocacao::Falha);
        QVERIFY(!r.erro.isEmpty());
        QVERIFY(!DadosQuadro::limpaAno(db(), Ano, &erro));
        // Refused even though both lists are empty, so the right is checked whether or not there
        // is something to write.
        QVERIFY(!DadosQuadro::gravaCargas(db(), Ano, {}, {}, &erro));
    }
    QVERIFY(ocupadas(*m_banco, QStringLiteral("000001"), QStringLiteral("M")).isEmpty());
}

// Provides a main() with a QCoreApplication, so the tests run without a display. The .moc file
// below is needed because a class with Q_OBJECT is declared in a .cpp file.
QTEST_GUILESS_MAIN(TesteDadosQuadro)
#include "tst_dadosquadro.moc"
