// The choosers windows share: a subject search lists the curriculum of the class chosen, a
// teacher reaches only the classes and subjects assigned in the year, a refused or unknown
// code leaves the choice as it was.
#include "ApoioConsulta.h"
#include "BancoTeste.h"
#include "Consulta.h"
#include "ConsultaPaginada.h"
#include "Contexto.h"
#include "Escolhas.h"
#include "Mensagens.h"
#include "RestricaoProfessor.h"

#include <QLineEdit>
#include <QToolButton>
#include <QTableView>
#include <QTimer>
#include <QtTest/QTest>

namespace {

const char *const dadosEscola[] = {
    "insert into tturma (Codigo, Descricao) values ('T01', '1º ANO A'), ('T02', '2º ANO B'), ('T03', '3º ANO C')",
    "insert into tturmaano (ano, turma, turno) values (2026, 'T01', 'MATUTINO'), (2026, 'T02', 'VESPERTINO'), "
    "(2025, 'T03', 'MATUTINO')",
    "insert into tdisciplina (Codigo, Disciplina) values ('D01', 'MATEMÁTICA'), ('D02', 'PORTUGUÊS'), "
    "('D03', 'HISTÓRIA'), ('D04', 'CIÊNCIAS')",
    "insert into titemturma (Turma, Disciplina) values ('T01', 'D01'), ('T01', 'D02'), ('T01', 'D03'), "
    "('T02', 'D01'), ('T02', 'D04')",
    "insert into tprofessor (Codigo, Professor) values ('P01', 'ANA SOUZA'), ('P02', 'BRUNO LIMA'), "
    "('P03', 'CARLOS ROSA')",
    // P01: T01/D01 and T02/D04 in 2026, T03/D03 in 2025; P02: T01/D02 in 2026; one assignment
    // of 2026 has no teacher yet (empty code); P03 has none.
    "insert into tprofessorturmas (CodProfessor, CodTurma, CodDisciplina, ano) values "
    "('P01', 'T01', 'D01', 2026), ('P01', 'T02', 'D04', 2026), ('P01', 'T03', 'D03', 2025), "
    "('P02', 'T01', 'D02', 2026), ('', 'T02', 'D03', 2026)",
};

void usuario(const QString &tipo, const QString &professor)
{
    TContextoTrabalho &c = Contexto();
    c.reinicia();
    c.AnoBase = 2026;
    c.TipoUsuario = tipo;
    c.ProfessorVinculado = professor;
}

} // namespace

class TesteEscolhas : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init() { usuario(QStringLiteral("A"), QString()); }

    void disciplinasDaTurma_data();
    void disciplinasDaTurma();
    void alcance_data();
    void alcance();
    void escolhaDoProfessor();

private:
    std::unique_ptr<BancoTeste> m_banco;
    QSqlDatabase m_compartilhada;
};

void TesteEscolhas::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    for (const char *sql : dadosEscola)
        QVERIFY2(m_banco->exec(QString::fromUtf8(sql)), sql);
    // the search dialog reads the shared connection
    m_compartilhada = m_banco->outraConexao(QStringLiteral("ADConnection"));
    QVERIFY(m_compartilhada.isOpen());
}

void TesteEscolhas::cleanupTestCase()
{
    delete F_Consulta;
    F_Consulta = nullptr;
    m_compartilhada = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("ADConnection"));
    m_banco.reset();
}

// The subject search of the class-and-subject pair, and a subject field standing alone beside
// a class field, list the curriculum of the class chosen (every subject while none is), and
// take the subject answered.
void TesteEscolhas::disciplinasDaTurma_data()
{
    QTest::addColumn<QString>("turma");
    QTest::addColumn<QStringList>("listadas");
    QTest::newRow("sem turma") << QString() << QStringList{"D04", "D03", "D01", "D02"};
    QTest::newRow("T01") << QStringLiteral("T01") << QStringList{"D03", "D01", "D02"};
    QTest::newRow("T02") << QStringLiteral("T02") << QStringList{"D04", "D01"};
}

void TesteEscolhas::disciplinasDaTurma()
{
    QFETCH(QString, turma);
    QFETCH(QStringList, listadas);
    const QString conexao = QStringLiteral("ADConnection");

    EscolhaTurmaDisciplina par(conexao, QStringLiteral("Selecione a Turma"), nullptr);
    if (!turma.isEmpty())
        par.escolheTurma(turma);
    QCOMPARE(par.turma(), turma);
    QCOMPARE(ApoioConsulta::responde(par.BtDisciplina, QStringLiteral("D01")), listadas);
    QCOMPARE(par.disciplina(), QStringLiteral("D01"));
    QCOMPARE(par.nomeDisciplina(), QStringLiteral("MATEMÁTICA"));
    QCOMPARE(Contexto().DisciplinaSelecionada, QStringLiteral("D01"));

    QWidget janela;
    TCampoBusca *campoTurma = CampoTurma(conexao, [] { return 2026; }, &janela);
    TCampoBusca *campoDisciplina =
        CampoDisciplina(conexao, [] { return 2026; }, [campoTurma] { return campoTurma->codigo(); }, &janela);
    if (!turma.isEmpty())
        QVERIFY(campoTurma->escolhe(turma));
    // closed without an answer: nothing is chosen
    QCOMPARE(ApoioConsulta::responde(campoDisciplina->BtBusca, QString()), listadas);
    QVERIFY(campoDisciplina->vazio());
    QCOMPARE(ApoioConsulta::responde(campoDisciplina->BtBusca, listadas.last()), listadas);
    QCOMPARE(campoDisciplina->codigo(), listadas.last());
    QVERIFY(!campoDisciplina->texto().isEmpty());
}

// Whether a user may reach a class, or a subject in it, in a year.
void TesteEscolhas::alcance_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("professor");
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("turma");
    QTest::addColumn<QString>("disciplina");
    QTest::addColumn<bool>("alcanca");
    const QString n;
    const QString P = QStringLiteral("P"), A = QStringLiteral("A");
    QTest::newRow("secretaria, turma de outro ano") << A << n << 2026 << "T03" << "D02" << true;
    QTest::newRow("turma do professor") << P << "P01" << 2026 << "T01" << n << true;
    QTest::newRow("disciplina do professor na turma") << P << "P01" << 2026 << "T01" << "D01" << true;
    QTest::newRow("disciplina de outro professor na turma") << P << "P01" << 2026 << "T01" << "D02" << false;
    QTest::newRow("disciplina do professor em outra turma") << P << "P01" << 2026 << "T02" << "D01" << false;
    QTest::newRow("turma do professor em outro ano") << P << "P01" << 2026 << "T03" << n << false;
    QTest::newRow("no ano da atribuição") << P << "P01" << 2025 << "T03" << "D03" << true;
    QTest::newRow("professor sem atribuição") << P << "P03" << 2026 << "T01" << n << false;
    // the assignment without a teacher is not that of a user without a linked teacher
    QTest::newRow("usuário sem professor vinculado") << P << n << 2026 << "T02" << "D03" << false;
}

void TesteEscolhas::alcance()
{
    QFETCH(QString, tipo);
    QFETCH(QString, professor);
    QFETCH(int, ano);
    QFETCH(QString, turma);
    QFETCH(QString, disciplina);
    QFETCH(bool, alcanca);
    usuario(tipo, professor);
    const RestricaoProfessor r = RestricaoProfessor::doUsuario(ano);
    bool ok = false;
    QString erro;
    QCOMPARE(r.alcanca(m_banco->db(), turma, disciplina, &ok, &erro), alcanca);
    QVERIFY(ok);
    QVERIFY(erro.isEmpty());
    // a check that cannot be read reaches nothing, and says so
    if (tipo == QLatin1String("P")) {
        erro.clear();
        QVERIFY(!r.alcanca(QSqlDatabase(), turma, disciplina, &ok, &erro));
        QVERIFY(!ok);
        QVERIFY(!erro.isEmpty());
    }
}

// A teacher choosing outside the teacher's reach is told so and the choice stays; an unknown
// code is not taken, silently.
void TesteEscolhas::escolhaDoProfessor()
{
    usuario(QStringLiteral("P"), QStringLiteral("P01"));
    Mensagens::Gravador msgs;
    EscolhaTurmaDisciplina par(QStringLiteral("ADConnection"), QStringLiteral("Selecione a Turma"), nullptr);

    par.escolheTurma(QStringLiteral("T99"));
    QVERIFY(msgs.textos().isEmpty());
    par.escolheTurma(QStringLiteral("T03"));
    QCOMPARE(msgs.ultimo(), RestricaoProfessor::mensagemSemAtribuicao());
    QVERIFY(par.turma().isEmpty());
    QVERIFY(par.EditTurma->text().isEmpty());
    // without a class no subject is the teacher's
    par.escolheDisciplina(QStringLiteral("D01"));
    QVERIFY(par.disciplina().isEmpty());

    par.escolheTurma(QStringLiteral("T01"));
    QCOMPARE(par.turma(), QStringLiteral("T01"));
    QCOMPARE(par.descricaoTurma(), QStringLiteral("1º ANO A"));
    QCOMPARE(Contexto().TurmaSelecionada, QStringLiteral("T01"));
    msgs.limpa();
    par.escolheDisciplina(QStringLiteral("D02"));
    QCOMPARE(msgs.ultimo(), RestricaoProfessor::mensagemSemAtribuicao());
    QVERIFY(par.disciplina().isEmpty());
    par.escolheDisciplina(QStringLiteral("D01"));
    QCOMPARE(par.disciplina(), QStringLiteral("D01"));

    // the window's own words for the refusal
    EscolhaTurmaDisciplina outro(QStringLiteral("ADConnection"), QStringLiteral("Turma"), nullptr,
                                 QStringLiteral("Turma de outro professor."));
    outro.escolheTurma(QStringLiteral("T03"));
    QCOMPARE(msgs.ultimo(), QStringLiteral("Turma de outro professor."));
}

QTEST_MAIN(TesteEscolhas)
#include "tst_escolhas.moc"
