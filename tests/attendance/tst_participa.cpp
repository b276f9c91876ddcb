/*
 * Checks the attendance count for students in social programmes, from the number of school days to
 * the printed report. The database is filled once with roll-call marks and transport trips chosen
 * so that each rule changes a number, and the tests themselves then only read it. Most tests go
 * through one helper that opens the window, sets the period and the transport option and clicks
 * the view button; they then compare the rows, the report items or the messages. The school day
 * count is also tested directly, without a window.
 */
#include "ApoioChamada.h"
#include "ApoioFaltas.h"
#include "ApoioImpressao.h"
#include "Contexto.h"
#include "EditData.h"
#include "Mensagens.h"
#include "Participa.h"
#include "Relatorio.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest/QTest>

using namespace ApoioChamada;
using ApoioFaltas::usuario;

namespace {

// Each line as "code name days trips percent".
QStringList texto(const QList<ContagemFaltas::LinhaParticipa> &linhas)
{
    // The percentage is optional; a row without one is written with "-" so that it differs from
    // 0.00. Otherwise two decimals are used, as in 90.00.
    QStringList r;
    for (const auto &l : linhas)
        r << QStringLiteral("%1 %2 %3 %4 %5")
                 .arg(l.aluno, l.nome)
                 .arg(l.diasFrequente)
                 .arg(l.faltaTransporte)
                 .arg(l.frequencia ? QString::number(*l.frequencia, 'f', 2) : QStringLiteral("-"));
    return r;
}

} // namespace

class TesteParticipa : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void diasUteis_data();
    void diasUteis();
    void frequencia_data();
    void frequencia();
    void semDiasLetivos();
    void professor();
    void periodoNaoInformado();
    void impressao();

private:
    // The view button has already been clicked when this returns, so the user and any message
    // recorder must be set up before the call.
    std::unique_ptr<TF_Participa> janela(const QDate &de, const QDate &ate, bool transporte = true);
    // Shared by all tests and filled only in initTestCase; a change to its rows shifts the
    // expected numbers of several tests.
    std::unique_ptr<BancoTeste> m_banco;
};

// From Monday 06/03/2023 to Friday 17/03/2023: 10 school days. ANA (route ROTA 1) absent on 07/03
// in three subjects and on 08/03 in the second row only, an "f" on 09/03; trips of ROTA 1 not made
// twice on 07/03 and on 10/03, one made on 13/03 and one not made after the period. DANIEL
// (ROTA 2) absent from 13/03 to 16/03; trips of ROTA 2 not made on 06/03, 13/03 and 14/03.
// BRUNO takes part without a route or a roll-call row; CARLA does not take part.
void TesteParticipa::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    QVERIFY(escola(*m_banco));
    QVERIFY(m_banco->exec(QStringLiteral("update tempresa set Empresa = 'ESCOLA MUNICIPAL AURORA'")));
    QVERIFY(ApoioNotas::executa(
        *m_banco,
        {QStringLiteral("update taluno set ParticipaPSl = 'S', RotaTransporte = 'ROTA 1' where Codigo = '000001'"),
         QStringLiteral("update taluno set ParticipaPSl = 'S' where Codigo = '000002'"),
         QStringLiteral("update taluno set ParticipaPSl = 'N', RotaTransporte = 'ROTA 1' where Codigo = '000003'"),
         QStringLiteral("update taluno set ParticipaPSl = 'S', RotaTransporte = 'ROTA 2' where Codigo = '000004'"),
         QStringLiteral(
             "insert into ttransporte (Data, Placa, RotaTransporte, Motorista, Situacao) values "
             "('2023-03-07', 'AAA1111', 'ROTA 1', '000001', 0), ('2023-03-07', 'BBB2222', 'ROTA 1', '000001', 0), "
             "('2023-03-10', 'AAA1111', 'ROTA 1', '000001', 0), ('2023-03-13', 'AAA1111', 'ROTA 1', '000001', 1), "
             "('2023-03-20', 'AAA1111', 'ROTA 1', '000001', 0), ('2023-03-06', 'CCC3333', 'ROTA 2', '000001', 0), "
             "('2023-03-13', 'CCC3333', 'ROTA 2', '000001', 0), ('2023-03-14', 'CCC3333', 'ROTA 2', '000001', 0)")}));
    // The class and the student happen to have the same code; the two names keep the arguments of
    // the calls below apart.
    const QString t1 = QStringLiteral("000001"), ana = QStringLiteral("000001");
    QVERIFY(chamada(*m_banco, QStringLiteral("2023-03-07"), t1, QStringLiteral("000001"), ana, QStringLiteral("F")));
    // The F is in second place here and in third on 08/03. Both must count, so an F matters at
    // whatever position it stands in the text.
    QVERIFY(chamada(*m_banco, QStringLiteral("2023-03-07"), t1, QStringLiteral("000002"), ana, QStringLiteral(".F")));
    // Together with the two rows above this makes four F marks on 07/03, which still count as one
    // day absent.
    QVERIFY(chamada(*m_banco, QStringLiteral("2023-03-07"), t1, QStringLiteral("000003"), ana, QStringLiteral("FF")));
    QVERIFY(chamada(*m_banco, QStringLiteral("2023-03-08"), t1, QStringLiteral("000001"), ana, QStringLiteral("P")));
    QVERIFY(chamada(*m_banco, QStringLiteral("2023-03-08"), t1, QStringLiteral("000002"), ana, QStringLiteral("..F")));
    // A lower-case f is not an absence: if it were, ANA would have three days absent and 7 days of
    // attendance instead of 8.
    QVERIFY(chamada(*m_banco, QStringLiteral("2023-03-09"), t1, QStringLiteral("000001"), ana, QStringLiteral("f")));
    // Four days in a row for DANIEL, of which only the 13th and 14th have a trip of his route that
    // was not made.
    for (const char *dia : {"2023-03-13", "2023-03-14", "2023-03-15", "2023-03-16"})
        QVERIFY(chamada(*m_banco, QLatin1String(dia), QStringLiteral("000002"), QStringLiteral("000003"),
                        QStringLiteral("000004"), QStringLiteral("F")));
}

void TesteParticipa::cleanupTestCase() { m_banco.reset(); }

// Puts the user back to "A" before each test, because professor switches to another one and the
// list depends on it.
void TesteParticipa::init() { usuario(QStringLiteral("A")); }

// The order matters: both dates first, then DataFinalSaiu, called directly because setting a date
// from code does not move the focus out of the field. The option is set before the click, which
// produces the rows and the report.
std::unique_ptr<TF_Participa> TesteParticipa::janela(const QDate &de, const QDate &ate, bool transporte)
{
    auto w = std::make_unique<TF_Participa>(nullptr, m_banco->nomeConexao());
    w->show();
    w->DataInicial->setData(de);
    w->DataFinal->setData(ate);
    w->DataFinalSaiu();
    w->CkTransporte->setChecked(transporte);
    QTest::mouseClick(w->BtVisualizar, Qt::LeftButton);
    return w;
}

// Both ends of the period count, and only Monday to Friday. From Friday 10/03 to Monday 13/03 that
// gives 2.
void TesteParticipa::diasUteis_data()
{
    QTest::addColumn<QDate>("de");
    QTest::addColumn<QDate>("ate");
    QTest::addColumn<int>("dias");
    QTest::newRow("segunda a sexta") << QDate(2023, 3, 6) << QDate(2023, 3, 10) << 5;
    QTest::newRow("duas semanas de segunda a domingo") << QDate(2023, 3, 6) << QDate(2023, 3, 19) << 10;
    QTest::newRow("sexta a segunda") << QDate(2023, 3, 10) << QDate(2023, 3, 13) << 2;
    QTest::newRow("sábado a domingo") << QDate(2023, 3, 11) << QDate(2023, 3, 12) << 0;
    QTest::newRow("um dia útil") << QDate(2023, 3, 8) << QDate(2023, 3, 8) << 1;
    QTest::newRow("invertido") << QDate(2023, 3, 10) << QDate(2023, 3, 6) << 0;
    // 2023 begins and ends on a Sunday, so it has 52 of each weekday and 52 * 5 = 260. Holidays
    // are not taken off: Monday 25/12 is among the 260.
    QTest::newRow("ano inteiro") << QDate(2023, 1, 1) << QDate(2023, 12, 31) << 260;
    // An empty date gives 0, the same result as a period whose end is before its start.
    QTest::newRow("data vazia") << QDate() << QDate(2023, 3, 6) << 0;
}

void TesteParticipa::diasUteis()
{
    QFETCH(QDate, de);
    QFETCH(QDate, ate);
    QFETCH(int, dias);
    QCOMPARE(ContagemFaltas::diasUteis(de, ate), dias);
}

// Each line holds days attended, trips not made and percentage. ANA: 10 - 2 = 8 days; with the
// option, 07/03 is given back because her route did not run, so 9 of 10 is 90.00. DANIEL goes from
// 6 to 8 in the same way. The trips stay at 3 in both rows, and the one missed on 10/03 adds no
// day, as ANA was not absent then.
void TesteParticipa::frequencia_data()
{
    QTest::addColumn<bool>("transporte");
    QTest::addColumn<QStringList>("linhas");
    // ANA: 2 days absent, 1 of them without transport; DANIEL: 4 absent, 2 without transport
    QTest::newRow("transporte conta como frequência")
        << true << QStringList({"000001 ANA 9 3 90.00", "000002 BRUNO 10 0 100.00", "000004 DANIEL 8 3 80.00"});
    QTest::newRow("sem a opção") << false
                                 << QStringList({"000001 ANA 8 3 80.00", "000002 BRUNO 10 0 100.00",
                                                 "000004 DANIEL 6 3 60.00"});
}

void TesteParticipa::frequencia()
{
    QFETCH(bool, transporte);
    QFETCH(QStringList, linhas);
    auto w = janela(QDate(2023, 3, 6), QDate(2023, 3, 17), transporte);
    QCOMPARE(w->DiasLetivo->value(), 10);
    QCOMPARE(texto(w->linhas()), linhas);
}

// A weekend: no school days, the percentages stay empty.
void TesteParticipa::semDiasLetivos()
{
    auto w = janela(QDate(2023, 3, 11), QDate(2023, 3, 12));
    QCOMPARE(w->DiasLetivo->value(), 0);
    QCOMPARE(texto(w->linhas()), QStringList({"000001 ANA 0 0 -", "000002 BRUNO 0 0 -", "000004 DANIEL 0 0 -"}));
    // A report is still made for a period without school days, with one empty percentage for each
    // of the three students.
    QVERIFY(w->impresso());
    QCOMPARE(ApoioImpressao::porId(w->impresso()->itens()).value(QStringLiteral("Frequencia")),
             QStringList({"", "", ""}));
}

void TesteParticipa::professor()
{
    // The user must be set before the window is opened. DANIEL drops out of this user's list,
    // while the numbers of ANA and BRUNO stay the same as for user "A".
    usuario(QStringLiteral("P"), QStringLiteral("000009"));
    auto w = janela(QDate(2023, 3, 6), QDate(2023, 3, 17));
    QCOMPARE(texto(w->linhas()), QStringList({"000001 ANA 9 3 90.00", "000002 BRUNO 10 0 100.00"}));
}

void TesteParticipa::periodoNaoInformado()
{
    // The message comes from the click inside janela, so the recorder has to exist before that
    // call.
    Mensagens::Gravador g;
    auto w = janela(QDate(2023, 3, 6), QDate());
    QCOMPARE(g.textos(), QStringList{"Informe a período correto!"});
    // Without a valid end date no report may be left behind, not even an empty one.
    QVERIFY(!w->impresso());
}

void TesteParticipa::impressao()
{
    auto w = janela(QDate(2023, 3, 6), QDate(2023, 3, 17));
    QVERIFY(w->impresso());
    // Groups the printed texts by item id: a heading gives one text, a column gives one per
    // student in the order of the rows.
    const auto porId = ApoioImpressao::porId(w->impresso()->itens());
    QCOMPARE(porId.value(QStringLiteral("lbTitulo")),
             QStringList{"FREQUÊNCIA DE ALUNOS PARTICIPANTES DE PROGRAMAS SOCIAIS"});
    QCOMPARE(porId.value(QStringLiteral("Participacao")),
             QStringList{"Período de 06/03/2023 a 17/03/2023 - 10 dias letivos"});
    QCOMPARE(porId.value(QStringLiteral("cab_Aluno")), QStringList{"Código"});
    QCOMPARE(porId.value(QStringLiteral("cab_Nome")), QStringList{"Aluno"});
    QCOMPARE(porId.value(QStringLiteral("cab_DiasFrequente")), QStringList{"Dias Freq"});
    QCOMPARE(porId.value(QStringLiteral("cab_FaltaTransporte")), QStringList{"Falta Transp"});
    QCOMPARE(porId.value(QStringLiteral("cab_Frequencia")), QStringList{"% Frequência"});
    QCOMPARE(porId.value(QStringLiteral("Nome")), QStringList({"ANA", "BRUNO", "DANIEL"}));
    QCOMPARE(porId.value(QStringLiteral("Frequencia")), QStringList({"90.00", "100.00", "80.00"}));
    QCOMPARE(porId.value(QStringLiteral("lbTotal")), QStringList{"3"});

    // The directory and the PDF in it are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("participa.pdf"));
    QVERIFY(w->impresso()->pdf(pdf));
    const QString t = ApoioImpressao::textoPdf(pdf);
    // The spacing between columns in text taken from a PDF is not fixed, so the pattern accepts
    // any run of white space between the values of DANIEL's row.
    QVERIFY2(t.contains(QRegularExpression(QStringLiteral("000004\\s+DANIEL\\s+8\\s+3\\s+80.00"))), qPrintable(t));
    QVERIFY2(t.contains(QStringLiteral("Quantidade de Registros:")), qPrintable(t));
}

QTEST_MAIN(TesteParticipa)
#include "tst_participa.moc"
