// The list of the status of students in the year: the latest status row of the year of each
// enrolled student, its text, the class named by the filter box (a cancelled search changes
// neither), another year's enrolments and classes, the order, and the print.
#include "ApoioImpressao.h"
#include "ApoioNotas.h"
#include "Mensagens.h"
#include "RelacaoSituacao.h"

#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest/QTest>
#include <memory>

using namespace ApoioNotas;

namespace {

// Every Tf_RelacaoTransf here gets only this name, and cleanupTestCase removes the connection by
// it, so all uses must keep the same value.
const QString ConexaoTeste = QStringLiteral("ADConnection");   // the search dialog reads it too

// "aluno/nome/ativo/data/observa" of each row.
QStringList resumo(const QList<QVariantMap> &linhas)
{
    // A missing date turns into an empty string, so a student without a status gives
    // "000001/ANA///". The formatted date has slashes of its own, so these strings are meant to be
    // compared whole, not split again.
    QStringList r;
    for (const QVariantMap &l : linhas)
        r << QStringList{l.value("aluno").toString(), l.value("nome").toString(), l.value("ativo").toString(),
                         l.value("data").toDate().toString("dd/MM/yyyy"), l.value("observa").toString()}
                 .join(u'/');
    return r;
}

} // namespace

// One database serves all the tests, and init refills its tables before each of them. A test may
// therefore rename a student or change a status without affecting the next one.
class TesteRelacaoSituacao : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void situacoesDoAno();
    void filtroDaTurma();
    void outroAnoEOrdem();
    void impressao();

private:
    // Held by pointer so that cleanupTestCase can destroy it before the named connection is
    // removed.
    std::unique_ptr<BancoTeste> m_banco;
};

// The named connection has to exist before the first window, which looks it up by name.
void TesteRelacaoSituacao::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    m_banco->outraConexao(ConexaoTeste);
}

void TesteRelacaoSituacao::cleanupTestCase()
{
    // The search dialog is a global that outlives the windows and reads the named connection, so
    // it goes first. Qt warns when a connection is removed while still in use, hence
    // removeDatabase comes last. Deleting a null pointer is harmless if no search was opened.
    delete F_Consulta;
    F_Consulta = nullptr;
    m_banco.reset();
    QSqlDatabase::removeDatabase(ConexaoTeste);
}

void TesteRelacaoSituacao::init()
{
    // The context is reset before the base year is set, since the tests expect a new window to
    // start at 2023.
    Contexto().reinicia();
    Contexto().AnoBase = 2023;
    for (const char *t : {"taluno", "tturma", "tturmaano", "tdisciplina", "tmatricula1", "tsituacao"})
        QVERIFY(m_banco->exec(QStringLiteral("delete from %1").arg(QLatin1String(t))));
    // ANA and BRUNO in 1º ANO A, CARLA in 2º ANO B in 2023; DANIEL in 1º ANO A in 2022 only
    QVERIFY(escola(*m_banco));
    // BRUNO is enrolled before ANA, so the expected order by code cannot come from insertion order
    // alone.
    QVERIFY(matricula(*m_banco, "000002", "000001"));
    QVERIFY(matricula(*m_banco, "000001", "000001"));
    QVERIFY(matricula(*m_banco, "000003", "000002"));
    QVERIFY(matricula(*m_banco, "000004", "000001", 2022));
    // Turma1 receives the class description, such as "1º ANO A" for 000001. The tturmaano row
    // opens that class in 2022, which the search for that year needs.
    QVERIFY(executa(*m_banco,
                    {"update tmatricula1 set Turma1 = (select Descricao from tturma where Codigo = tmatricula1.Turma)",
                     "insert into tturmaano (ano, turma, turno) values (2022, '000001', 'Manhã')",
                     // BRUNO: active in March, transferred in June (the latest of the year decides),
                     // transferred again in 2024
                     "insert into tsituacao (Aluno, Ano, data, Ativo, observa, turma) values "
                     "('000002', 2023, '2023-03-01', 'A', 'matrícula', '000001'), "
                     "('000002', 2023, '2023-06-10', 'T', 'para outra rede', '000001'), "
                     "('000002', 2024, '2024-02-01', 'S', null, '000001'), "
                     // CARLA: deceased and then active: the active row is the latest, no text
                     "('000003', 2023, '2023-04-01', 'F', 'óbito', '000002'), "
                     "('000003', 2023, '2023-05-02', 'A', 'retorno', '000002'), "
                     "('000004', 2022, '2022-08-01', 'E', 'mudou-se', '000001')"}));
}

void TesteRelacaoSituacao::situacoesDoAno()
{
    Tf_RelacaoTransf w(nullptr, ConexaoTeste);
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("Relação de Situação do Aluno no Ano"));
    QCOMPARE(w.SpAno->value(), 2023);
    QCOMPARE(w.EdTurma->text(), QStringLiteral("Todas"));
    bool ok = false;
    const QList<QVariantMap> linhas = w.MontarRelacaoSituacao(&ok);
    QVERIFY(ok);
    // ANA has no status row and is still listed, so enrolment decides who appears. CARLA's status
    // text is empty for an active row, but its date and remark are shown.
    QCOMPARE(resumo(linhas), QStringList({"000001/ANA///", "000002/BRUNO/Transferido(a)/10/06/2023/para outra rede",
                                          "000003/CARLA//02/05/2023/retorno"}));
    QCOMPARE(linhas[1].value("turma").toString(), QStringLiteral("1º ANO A"));
    QCOMPARE(linhas[1].value("ano").toInt(), 2023);

    // each letter's text
    const struct { const char *letra, *texto; } casos[] = {
        {"T", "Transferido(a)"}, {"C", "Concluínte"}, {"S", "Suspenso(a)"}, {"E", "Desistente"},
        {"D", "Desligado(a)"},   {"A", ""},           {"F", ""},            {"X", ""},
    };
    // Only the row of 10 June is changed. It stays BRUNO's latest of 2023, so index 1 shows the
    // letter under test each time; A, F and the unknown X give no text.
    for (const auto &c : casos) {
        QVERIFY(m_banco->exec(QStringLiteral("update tsituacao set Ativo = '%1' where Aluno = '000002' and data = '2023-06-10'")
                                  .arg(QLatin1String(c.letra))));
        QCOMPARE(w.MontarRelacaoSituacao()[1].value("ativo").toString(), QString::fromUtf8(c.texto));
    }
}

void TesteRelacaoSituacao::filtroDaTurma()
{
    Tf_RelacaoTransf w(nullptr, ConexaoTeste);
    w.show();
    int modo = 0;
    // The choice is arranged before the click, because the search has already ended when the click
    // returns.
    escolheNaConsulta(this, "000002", &modo);
    QTest::mouseClick(w.BtPesquisaTurma, Qt::LeftButton);
    QCOMPARE(modo, int(ModoConsulta::TurmasDoAno));
    QCOMPARE(Contexto().AnoConsulta, 2023);
    QCOMPARE(w.EdTurma->text(), QStringLiteral("2º ANO B"));
    QCOMPARE(resumo(w.MontarRelacaoSituacao()), QStringList{"000003/CARLA//02/05/2023/retorno"});

    // a search closed without a choice: the box and the list stay on 2º ANO B
    escolheNaConsulta(this, "nenhuma", &modo);
    QTest::mouseClick(w.BtPesquisaTurma, Qt::LeftButton);
    QCOMPARE(w.EdTurma->text(), QStringLiteral("2º ANO B"));
    // The filter keeps the class code, while the box shows its description.
    QCOMPARE(w.turmaFiltro(), QStringLiteral("000002"));
    QCOMPARE(resumo(w.MontarRelacaoSituacao()).size(), 1);

    // "T": every class again
    QTest::mouseClick(w.BtTodas, Qt::LeftButton);
    QCOMPARE(w.EdTurma->text(), QStringLiteral("Todas"));
    QCOMPARE(resumo(w.MontarRelacaoSituacao()).size(), 3);
}

void TesteRelacaoSituacao::outroAnoEOrdem()
{
    Tf_RelacaoTransf w(nullptr, ConexaoTeste);
    w.show();
    // another year: its enrolments and statuses, and its classes in the search
    w.SpAno->setValue(2022);
    // DANIEL is the only student enrolled in 2022, so the three of 2023 drop out.
    QCOMPARE(resumo(w.MontarRelacaoSituacao()), QStringList{"000004/DANIEL/Desistente/01/08/2022/mudou-se"});
    int modo = 0;
    escolheNaConsulta(this, "000001", &modo);
    QTest::mouseClick(w.BtPesquisaTurma, Qt::LeftButton);
    // The search follows the year in the spin box, not the base year, which is still 2023.
    QCOMPARE(Contexto().AnoConsulta, 2022);
    QCOMPARE(w.EdTurma->text(), QStringLiteral("1º ANO A"));
    QCOMPARE(resumo(w.MontarRelacaoSituacao()).size(), 1);
    // Nobody is enrolled in 2021, so the click must give the message and leave no preview.
    w.SpAno->setValue(2021);
    Mensagens::Gravador msgs;
    QTest::mouseClick(w.BtVisualizar, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{"Não existe Registros para serem exibidos."});
    QVERIFY(!w.previa());

    // by name
    QTest::mouseClick(w.BtTodas, Qt::LeftButton);
    w.SpAno->setValue(2023);
    // With the original names, order by code and order by name would be the same. Renamed, 000001
    // moves from first to last.
    QVERIFY(m_banco->exec("update taluno set Aluno = 'ZULEICA' where Codigo = '000001'"));
    w.RbAluno->setChecked(true);
    QStringList nomes;
    for (const QVariantMap &l : w.MontarRelacaoSituacao())
        nomes << l.value("nome").toString();
    QCOMPARE(nomes, QStringList({"BRUNO", "CARLA", "ZULEICA"}));
}

void TesteRelacaoSituacao::impressao()
{
    Tf_RelacaoTransf w(nullptr, ConexaoTeste);
    w.show();
    Mensagens::Gravador msgs;
    QTest::mouseClick(w.BtVisualizar, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList());
    QVERIFY(w.previa() && w.previa()->isVisible());
    w.previa()->close();

    // The report is built directly from the window's rows, so its texts can be checked by item id
    // without reading the preview.
    auto r = RelacaoSituacaoAlunos(m_banco->db(), w.MontarRelacaoSituacao(), 2023);
    const auto porId = ApoioImpressao::porId(r->itens());
    QCOMPARE(porId.value("lbTitulo"), QStringList{"Relação de Situação de Alunos - 2023"});
    QCOMPARE(porId.value("cab_ativo"), QStringList{"Situação"});
    QCOMPARE(porId.value("aluno"), QStringList({"000001", "000002", "000003"}));
    // Empty cells are kept as items, so position n in each column belongs to the same student.
    QCOMPARE(porId.value("ativo"), QStringList({"", "Transferido(a)", ""}));
    QCOMPARE(porId.value("data"), QStringList({"", "10/06/2023", "02/05/2023"}));
    QCOMPARE(porId.value("observa"), QStringList({"", "para outra rede", "retorno"}));
    // The total counts the listed students, including ANA without a status.
    QCOMPARE(porId.value("lbTotal"), QStringList{"3"});
}

// The windows are widgets and need a full application object, which the guiless main does not
// create.
QTEST_MAIN(TesteRelacaoSituacao)
#include "tst_relacaosituacao.moc"
