// The monitoring of access and participation: the summary per class or per series with its
// totals line counted on its own, the thresholds of "Entregas no período", the analytic list
// of a class, and the messages for what is missing. Every count below is worked out by hand
// from the fixture.
#include "ApoioImpressao.h"
#include "ApoioRemoto.h"
#include "remoto/Monitoramento.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest/QTest>

using namespace ApoioRemoto;

namespace {

QDate dia(const char *texto) { return QDate::fromString(QLatin1String(texto), QStringLiteral("dd/MM/yyyy")); }

// The survey answers and enrolment dates of the fixture's students, and their deliveries in
// March 2021 (the period): ANA 4, BRUNO 2 (and an "N"), CARLA 1 (under 2º ANO A; another one in
// April), DANIEL 3, EDUARDA none (an "N", and an "S" in February), FELIPE 5.
//  ANA     C T 01/02/2021             BRUNO  W A no date, current class of 2020 only
//  CARLA   D P 15/12/2020 (before)    DANIEL N N 10/02/2021
//  EDUARDA C P 20/04/2021 (after)     FELIPE W T 01/02/2021
bool monitorados(const BancoTeste &b)
{
    return executa(
               b, {QStringLiteral("update taluno set tipointernet = 'C', semapoio = 'T', datamatricula = '2021-02-01', "
                                  "teccomputador = 'S', teccelular = 'S' where Codigo = '000001'"),
                   QStringLiteral("update taluno set tipointernet = 'W', semapoio = 'A', datamatricula = null, "
                                  "Turma = '000009' where Codigo = '000002'"),
                   QStringLiteral("update taluno set tipointernet = 'D', semapoio = 'P', datamatricula = '2020-12-15', "
                                  "teccomputador = 'N', teccelular = 'S' where Codigo = '000003'"),
                   QStringLiteral("update taluno set tipointernet = 'N', semapoio = 'N', datamatricula = '2021-02-10' "
                                  "where Codigo = '000004'"),
                   QStringLiteral("update taluno set tipointernet = 'C', semapoio = 'P', datamatricula = '2021-04-20' "
                                  "where Codigo = '000005'"),
                   QStringLiteral("update taluno set tipointernet = 'W', semapoio = 'T', datamatricula = '2021-02-01' "
                                  "where Codigo = '000006'"),
                   // CARLA's enrolment in 2º ANO A with the wrong series, and GUSTAVO's of 2020
                   QStringLiteral("update tmatricula1 set Serie = '001' where Aluno = '000003' and Turma = '000003'")})
           && entregas(b, QStringLiteral("01/03/2021:000001:000001:S; 08/03/2021:000001:000001:S; "
                                         "15/03/2021:000001:000001:S; 22/03/2021:000001:000001:S; "
                                         "01/03/2021:000001:000002:S; 08/03/2021:000001:000002:S; "
                                         "15/03/2021:000001:000002:N; "
                                         "08/03/2021:000003:000003:S; 05/04/2021:000003:000003:S; "
                                         "28/02/2021:000002:000005:S; 01/03/2021:000002:000004:S; "
                                         "08/03/2021:000002:000004:S; 15/03/2021:000002:000004:S; "
                                         "01/03/2021:000002:000005:N; "
                                         "01/03/2021:000003:000006:S; 08/03/2021:000003:000006:S; "
                                         "15/03/2021:000003:000006:S; 22/03/2021:000003:000006:S; "
                                         "29/03/2021:000003:000006:S"));
}

// A summary row as "label1|label2|enrolled|q1 p1|...|q8 p8"; the totals line with "TOTAIS".
QStringList resumo(const QList<Relatorio::Desenhado> &itens)
{
    const auto porId = ApoioImpressao::porId(itens);
    QStringList r;
    auto linha = [&](const QString &prefixo, int i, const QString &rotulos) {
        QStringList c{rotulos, porId.value(prefixo + QStringLiteral("matriculados")).value(i)};
        for (int k = 1; k <= 8; ++k)
            c << porId.value(prefixo + QStringLiteral("q%1").arg(k)).value(i) + u' '
                     + porId.value(prefixo + QStringLiteral("p%1").arg(k)).value(i);
        return c.join(u'|');
    };
    for (int i = 0; i < porId.value(QStringLiteral("rotulo1")).size(); ++i)
        r << linha(QString(), i,
                   porId.value(QStringLiteral("rotulo1")).at(i) + u'|' + porId.value(QStringLiteral("rotulo2")).at(i));
    r << linha(QStringLiteral("t"), 0, QStringLiteral("TOTAIS|"));
    return r;
}

} // namespace

class TesteMonitoramento : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void limiares_data();
    void limiares();
    void resumoPorTurma();
    void resumoPorSerie();
    void semDiaInicial();
    void analitico();
    void mensagens();
    void resumoEmPdf();

private:
    std::unique_ptr<TF_Monitoramento> abre();
    std::unique_ptr<BancoTeste> m_banco;
    QString m_con;
};

void TesteMonitoramento::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    m_con = QStringLiteral("janela_") + m_banco->nome();
    m_banco->outraConexao(m_con);
}

void TesteMonitoramento::init()
{
    contexto();
    m_banco->esvaziaTabelas();
    QVERIFY(escola(*m_banco));
    QVERIFY(monitorados(*m_banco));
    QVERIFY(m_banco->exec(QStringLiteral("update tempresa set Empresa = 'ESCOLA MUNICIPAL RIO CLARO'")));
}

void TesteMonitoramento::cleanup() { Contexto().reinicia(); }

std::unique_ptr<TF_Monitoramento> TesteMonitoramento::abre()
{
    auto w = std::make_unique<TF_Monitoramento>(nullptr, m_con);
    w->show();
    w->DateEdit1->setData(dia("01/03/2021"));
    w->DateEdit2->setData(dia("31/03/2021"));
    return w;
}

void TesteMonitoramento::limiares_data()
{
    QTest::addColumn<int>("entregas");
    QTest::addColumn<QString>("total");  // active, sporadic of the totals line
    QTest::addColumn<QString>("turmaA"); // the same of 1º ANO A
    // deliveries: ANA 4, BRUNO 2, CARLA 1, DANIEL 3, EDUARDA 0, FELIPE 5
    QTest::newRow("5: 3 ou mais, até 2") << 5 << "3 42.86|2 28.57"
                                         << "1 33.33|2 66.67";
    QTest::newRow("4: 2 ou mais, até 1") << 4 << "4 57.14|1 14.29"
                                         << "2 66.67|1 33.33";
    QTest::newRow("3: 2 ou mais, até 1") << 3 << "4 57.14|1 14.29"
                                         << "2 66.67|1 33.33";
    QTest::newRow("2: 1 ou mais, até 0") << 2 << "5 71.43|0 0.00"
                                         << "3 100.00|0 0.00";
    QTest::newRow("1: 1 ou mais, até 0") << 1 << "5 71.43|0 0.00"
                                         << "3 100.00|0 0.00";
}

void TesteMonitoramento::limiares()
{
    QFETCH(int, entregas);
    QFETCH(QString, total);
    QFETCH(QString, turmaA);
    Mensagens::Gravador msgs;
    const auto w = abre();
    // an earlier summary with other thresholds changes nothing
    w->SpinEdit1->setValue(entregas == 5 ? 1 : 5);
    QVERIFY(w->Button1Click());
    w->SpinEdit1->setValue(entregas);
    QVERIFY(w->Button1Click());
    QCOMPARE(msgs.textos(), QStringList());
    const QStringList r = resumo(w->impresso()->itens());
    auto ativosEsporadicos = [](const QString &linha) { return linha.split(u'|').mid(4, 2).join(u'|'); };
    QCOMPARE(ativosEsporadicos(r.last()), total);
    QCOMPARE(ativosEsporadicos(r.first()), turmaA);
}

void TesteMonitoramento::resumoPorTurma()
{
    Mensagens::Gravador msgs;
    const auto w = abre();
    QCOMPARE(w->SpinEdit1->value(), 4);
    QVERIFY(w->Button1Click());
    QCOMPARE(msgs.textos(), QStringList());
    const auto itens = w->impresso()->itens();
    const auto porId = ApoioImpressao::porId(itens);
    QCOMPARE(porId.value(QStringLiteral("lbTitulo1")), QStringList{"MONITORAMENTO DO ACESSO E PARTICIPAÇÃO NAS"});
    QCOMPARE(porId.value(QStringLiteral("lbTitulo2")), QStringList{"ATIVIDADES PEDAGÓGICAS NÃO PRESENCIAIS (APNPs)"});
    QCOMPARE(porId.value(QStringLiteral("Ano")), QStringList{"Ano: 2021"});
    QCOMPARE(porId.value(QStringLiteral("Escola")), QStringList{"ESCOLA MUNICIPAL RIO CLARO"});
    QCOMPARE(porId.value(QStringLiteral("Periodo")), QStringList{"Período: 01/03/2021 a 31/03/2021"});
    QCOMPARE(porId.value(QStringLiteral("lbTurma")), QStringList{"Turma"});
    QCOMPARE(porId.value(QStringLiteral("lbMatriculados")), QStringList{"Nº ALUNOS INSCRITOS NA TURMA"});
    QCOMPARE(porId.value(QStringLiteral("lbColuna1")),
             QStringList{"Nª ALUNOS QUE  NÃO EFETIVARAM REMATRÍCULA E\nPARTICIPAM DAS ATIVIDADES"});
    QCOMPARE(porId.value(QStringLiteral("lbColuna8")),
             QStringList{"Nª ALUNOS QUE TEM POUCO OU NENHUMA REDE DE APOIO FAMILIAR PARA REALIZAÇÃO DAS APNPs "});
    // columns: enrolled | outside the year | active | sporadic | no delivery | broadband |
    // mobile data | no internet | little or no support ("A", "N" and the grid's "P")
    QCOMPARE(resumo(itens),
             (QStringList{"1º ANO|1º ANO A|3|1 33.33|2 66.67|1 33.33|0 0.00|2 66.67|1 33.33|0 0.00|2 66.67",
                          "1º ANO|1º ANO B|2|1 50.00|1 50.00|0 0.00|1 50.00|1 50.00|0 0.00|1 50.00|2 100.00",
                          "2º ANO|2º ANO A|2|1 50.00|1 50.00|1 50.00|0 0.00|1 50.00|1 50.00|0 0.00|1 50.00",
                          "3º ANO|3º ANO A|0|0 0.00|0 0.00|0 0.00|0 0.00|0 0.00|0 0.00|0 0.00|0 0.00",
                          // counted on its own: CARLA, in two classes, once among the students
                          "TOTAIS||7|2 28.57|4 57.14|1 14.29|1 14.29|4 57.14|1 14.29|1 14.29|4 57.14"}));
    QVERIFY(porId.contains(QStringLiteral("lbGestor")) && porId.contains(QStringLiteral("lbCoordenador")));

    // a series chosen: its classes, and the totals of the enrolments of that series (CARLA's in
    // 2º ANO A still says 1º ANO until a grouped summary brings the series up to date)
    w->escolheSerie(QStringLiteral("001"));
    QVERIFY(w->Button1Click());
    QCOMPARE(resumo(w->impresso()->itens()),
             (QStringList{"1º ANO|1º ANO A|3|1 33.33|2 66.67|1 33.33|0 0.00|2 66.67|1 33.33|0 0.00|2 66.67",
                          "1º ANO|1º ANO B|2|1 50.00|1 50.00|0 0.00|1 50.00|1 50.00|0 0.00|1 50.00|2 100.00",
                          "TOTAIS||6|2 33.33|3 50.00|1 16.67|1 16.67|3 50.00|1 16.67|1 16.67|4 66.67"}));
}

void TesteMonitoramento::resumoPorSerie()
{
    Mensagens::Gravador msgs;
    const auto w = abre();
    w->escolheSerie(QStringLiteral("001"));
    // grouping clears the series chosen
    w->CheckBox1->setChecked(true);
    QCOMPARE(w->DBLookupComboBox2->currentText(), QString());
    QVERIFY(w->Button1Click());
    const auto itens = w->impresso()->itens();
    QCOMPARE(ApoioImpressao::porId(itens).value(QStringLiteral("lbTurma")), QStringList{"Série"});
    QCOMPARE(ApoioImpressao::porId(itens).value(QStringLiteral("lbMatriculados")),
             QStringList{"Nº ALUNOS INSCRITOS NA SÉRIE"});
    // the enrolments of the year took their class's series: CARLA's in 2º ANO A counts there
    const QStringList series{"1º ANO|-|5|2 40.00|3 60.00|1 20.00|1 20.00|3 60.00|1 20.00|1 20.00|4 80.00",
                             "2º ANO|-|2|1 50.00|1 50.00|1 50.00|0 0.00|1 50.00|1 50.00|0 0.00|1 50.00",
                             "3º ANO|-|0|0 0.00|0 0.00|0 0.00|0 0.00|0 0.00|0 0.00|0 0.00|0 0.00"};
    QCOMPARE(resumo(itens),
             series + QStringList{"TOTAIS||7|2 28.57|4 57.14|1 14.29|1 14.29|4 57.14|1 14.29|1 14.29|4 57.14"});
    QCOMPARE(linhas(*m_banco, QStringLiteral("select Aluno, Turma, Serie from tmatricula1 where Aluno in ('000003', "
                                             "'000007') order by Ano, Turma")),
             (QStringList{"000007/000009/009", "000003/000001/001", "000003/000003/002"}));

    // a series chosen after grouping: every series still has its row, the totals only its own
    w->escolheSerie(QStringLiteral("001"));
    QVERIFY(w->Button1Click());
    QCOMPARE(resumo(w->impresso()->itens()),
             series + QStringList{"TOTAIS||5|2 40.00|3 60.00|1 20.00|1 20.00|3 60.00|1 20.00|1 20.00|4 80.00"});
    QCOMPARE(msgs.textos(), QStringList());
}

void TesteMonitoramento::semDiaInicial()
{
    // no first day: no lower bound, EDUARDA's February delivery counts (sporadic, not without one)
    Mensagens::Gravador msgs;
    const auto w = abre();
    w->DateEdit1->setData(QDate());
    QVERIFY(w->Button1Click());
    QCOMPARE(msgs.textos(), QStringList());
    const QStringList r = resumo(w->impresso()->itens());
    QCOMPARE(r.at(1).split(u'|').mid(4, 3).join(u'|'), QStringLiteral("1 50.00|1 50.00|0 0.00"));
    QCOMPARE(ApoioImpressao::porId(w->impresso()->itens()).value(QStringLiteral("Periodo")),
             QStringList{"Período:  a 31/03/2021"});
}

void TesteMonitoramento::analitico()
{
    Mensagens::Gravador msgs;
    const auto w = abre();
    w->escolheTurma(QStringLiteral("000001"));
    QVERIFY(w->Button3Click());
    QCOMPARE(msgs.textos(), QStringList());
    const auto porId = ApoioImpressao::porId(w->impresso()->itens());
    QCOMPARE(porId.value(QStringLiteral("Turma")), QStringList{"Turma: 1º ANO A"});
    QCOMPARE(porId.value(QStringLiteral("Periodo")), QStringList{"Período: 01/03/2021 a 31/03/2021"});
    QStringList cabecalhos;
    for (const char *c :
         {"codigo", "aluno", "datamatricula", "recebido", "teccomputador", "teccelular", "tipointernet", "semapoio"})
        cabecalhos << porId.value(QStringLiteral("cab_") + QLatin1String(c)).value(0);
    QCOMPARE(cabecalhos,
             (QStringList{"CÓDIGO", "ALUNO", "DATA MATRÍCULA", "RECEBIDO", "COMP", "CEL", "INTERNET", "R/APOIO"}));
    QStringList alunos;
    for (int i = 0; i < porId.value(QStringLiteral("codigo")).size(); ++i) {
        QStringList c;
        for (const char *campo : {"codigo", "aluno", "datamatricula", "recebido", "teccomputador", "teccelular",
                                  "tipointernet", "semapoio"})
            c << porId.value(QLatin1String(campo)).value(i);
        alunos << c.join(u'|');
    }
    QCOMPARE(alunos, (QStringList{"000001|ANA|01/02/2021|4|S|S|C|T", "000002|BRUNO||2|||W|A",
                                  "000003|CARLA|15/12/2020|1|N|S|D|P"}));

    // a class with no enrolments prints its header alone
    w->escolheTurma(QStringLiteral("000004"));
    QVERIFY(w->Button3Click());
    QCOMPARE(msgs.textos(), QStringList());
    const auto vazio = ApoioImpressao::porId(w->impresso()->itens());
    QCOMPARE(vazio.value(QStringLiteral("Turma")), QStringList{"Turma: 3º ANO A"});
    QVERIFY(vazio.value(QStringLiteral("codigo")).isEmpty());
}

void TesteMonitoramento::mensagens()
{
    Mensagens::Gravador msgs;
    const auto w = abre();
    QCOMPARE(w->SpinEdit1->minimum(), 1);
    QCOMPARE(w->SpinEdit1->maximum(), 5);
    QVERIFY(!w->Button3Click());
    QCOMPARE(msgs.ultimo(), QStringLiteral("Para relatório analítico deve informar a turma!"));
    w->escolheTurma(QStringLiteral("000001"));
    w->DateEdit1->setData(QDate());
    QVERIFY(!w->Button3Click());
    QCOMPARE(msgs.ultimo(), QStringLiteral("Informe o dia inicial do período."));
    w->DateEdit1->setData(dia("01/03/2021"));
    w->DateEdit2->setData(QDate());
    QVERIFY(!w->Button3Click());
    QCOMPARE(msgs.ultimo(), QStringLiteral("Informe o dia final do período."));
    msgs.limpa();
    QVERIFY(!w->Button1Click());
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Informe o dia final do período.")});
    // the class box cleared
    w->SpeedButton1->click();
    QCOMPARE(w->DBLookupComboBox1->currentText(), QString());
}

void TesteMonitoramento::resumoEmPdf()
{
    Mensagens::Gravador msgs;
    const auto w = abre();
    QVERIFY(w->Button1Click());
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("monitoramento.pdf"));
    QVERIFY(w->impresso()->pdf(arquivo));
    const QString t = ApoioImpressao::textoPdf(arquivo);
    for (const char *s : {"MONITORAMENTO DO ACESSO E PARTICIPAÇÃO NAS", "ESCOLA MUNICIPAL RIO CLARO",
                          "Período: 01/03/2021 a 31/03/2021", "1º ANO A", "TOTAIS............", "57.14", "QTDE",
                          "GESTOR(A) DA UNIDADE:"})
        QVERIFY2(t.contains(QString::fromUtf8(s)), s);
}

QTEST_MAIN(TesteMonitoramento)
#include "tst_monitoramento.moc"
