/*
 * Writes roll-call rows into a test database, prints the summary of absences for a period through
 * TF_ResumoFaltas, and checks both the counted lines and the printed page. The imprime helper is
 * the path the tests share: it opens the window, sets the two dates, clicks the button and hands
 * back the lines, and the window too if asked. The school data is created once, while init empties
 * the roll-call table and restores the user before each test. Tests on the layout keep the window,
 * because the printed report is read from it.
 */
#include "ApoioChamada.h"
#include "ApoioFaltas.h"
#include "ApoioImpressao.h"
#include "Contexto.h"
#include "EditData.h"
#include "Mensagens.h"
#include "Relatorio.h"
#include "ResumoFaltas.h"

#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest/QTest>

using namespace ApoioChamada;
using ApoioFaltas::usuario;

namespace {

// Each line as "class subject absences".
QStringList texto(const QList<ContagemFaltas::LinhaResumo> &linhas)
{
    QStringList r;
    for (const auto &l : linhas)
        r << QStringLiteral("%1 %2 %3").arg(l.dturma, l.ddisciplina).arg(l.falta);
    return r;
}

} // namespace

class TesteResumoFaltas : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void contagem();
    void professor();
    void periodoNaoInformado_data();
    void periodoNaoInformado();
    void bandas();
    void onzeDisciplinasEmDuasBandas();

private:
    // Pass janela to keep the window and read its report afterwards; otherwise it is destroyed on
    // return and only the lines remain.
    QList<ContagemFaltas::LinhaResumo> imprime(const QDate &de, const QDate &ate,
                                               std::unique_ptr<TF_ResumoFaltas> *janela = nullptr);
    std::unique_ptr<BancoTeste> m_banco;
};

void TesteResumoFaltas::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    QVERIFY(escola(*m_banco));
}

void TesteResumoFaltas::cleanupTestCase() { m_banco.reset(); }

// Qt Test calls this before each test and each table row. It also undoes the switch to a teacher,
// which professor() leaves in place.
void TesteResumoFaltas::init()
{
    usuario(QStringLiteral("A"));
    QVERIFY(m_banco->exec(QStringLiteral("delete from chamada")));
}

QList<ContagemFaltas::LinhaResumo> TesteResumoFaltas::imprime(const QDate &de, const QDate &ate,
                                                              std::unique_ptr<TF_ResumoFaltas> *janela)
{
    auto w = std::make_unique<TF_ResumoFaltas>(nullptr, m_banco->nomeConexao());
    w->show();
    w->DateEdit1->setData(de);
    w->DateEdit2->setData(ate);
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    // Copied before the window is handed over or destroyed, so the result does not depend on its
    // life.
    const auto l = w->linhas();
    if (janela)
        *janela = std::move(w);
    return l;
}

// Both ends of the range count; only exact "F" marks; a subject with rows but no absence shows 0;
// rows of every class in the range.
void TesteResumoFaltas::contagem()
{
    const QString t1 = QStringLiteral("000001"), t2 = QStringLiteral("000002");
    QVERIFY(chamada(*m_banco, QStringLiteral("2023-03-01"), t1, QStringLiteral("000001"), QStringLiteral("000001"),
                    QStringLiteral("F.F.F")));
    QVERIFY(chamada(*m_banco, QStringLiteral("2023-03-31"), t1, QStringLiteral("000001"), QStringLiteral("000002"),
                    QStringLiteral("F")));
    QVERIFY(chamada(*m_banco, QStringLiteral("2023-03-15"), t1, QStringLiteral("000002"), QStringLiteral("000001"),
                    QStringLiteral("fP")));
    QVERIFY(chamada(*m_banco, QStringLiteral("2023-04-01"), t1, QStringLiteral("000002"), QStringLiteral("000001"),
                    QStringLiteral("F"))); // after the range
    QVERIFY(chamada(*m_banco, QStringLiteral("2023-02-28"), t2, QStringLiteral("000003"), QStringLiteral("000004"),
                    QStringLiteral("F"))); // before it
    QVERIFY(chamada(*m_banco, QStringLiteral("2023-03-20"), t2, QStringLiteral("000003"), QStringLiteral("000004"),
                    QStringLiteral("FF")));
    // MATEMÁTICA 4 is three marks on the 1st plus one on the 31st, from two students. The small f
    // leaves ARTES at 0. PORTUGUÊS 2 comes from the 20th alone, as the row of 28 February is out
    // of range.
    QCOMPARE(texto(imprime(QDate(2023, 3, 1), QDate(2023, 3, 31))),
             QStringList({"1º ANO A MATEMÁTICA 4", "1º ANO A ARTES 0", "2º ANO B PORTUGUÊS 2"}));
}

// A teacher of class 000001 counts only that class's students.
void TesteResumoFaltas::professor()
{
    QVERIFY(chamada(*m_banco, QStringLiteral("2023-03-01"), QStringLiteral("000001"), QStringLiteral("000001"),
                    QStringLiteral("000001"), QStringLiteral("F")));
    QVERIFY(chamada(*m_banco, QStringLiteral("2023-03-01"), QStringLiteral("000002"), QStringLiteral("000003"),
                    QStringLiteral("000004"), QStringLiteral("F")));
    // Switched only after both classes have an absence on the same day, so the missing second line
    // can come only from the user.
    usuario(QStringLiteral("P"), QStringLiteral("000009"));
    QCOMPARE(texto(imprime(QDate(2023, 3, 1), QDate(2023, 3, 31))), QStringList{"1º ANO A MATEMÁTICA 1"});
}

void TesteResumoFaltas::periodoNaoInformado_data()
{
    QTest::addColumn<QDate>("de");
    QTest::addColumn<QDate>("ate");
    QTest::newRow("início vazio") << QDate() << QDate(2023, 3, 31);
    QTest::newRow("fim vazio") << QDate(2023, 3, 1) << QDate();
}

void TesteResumoFaltas::periodoNaoInformado()
{
    QFETCH(QDate, de);
    QFETCH(QDate, ate);
    // There is an absence on 1 March, so an empty result means the period was refused, not that
    // there was nothing to count.
    QVERIFY(chamada(*m_banco, QStringLiteral("2023-03-01"), QStringLiteral("000001"), QStringLiteral("000001"),
                    QStringLiteral("000001"), QStringLiteral("F")));
    // Must be in place before the click that raises the message.
    Mensagens::Gravador g;
    // Kept so that the last check can see that no report was made, besides no lines being
    // returned.
    std::unique_ptr<TF_ResumoFaltas> w;
    QVERIFY(imprime(de, ate, &w).isEmpty());
    QCOMPARE(g.textos(), QStringList{"Informe a período correto!"});
    QVERIFY(!w->impresso());
}

// Two classes: two bands, white then grey; the period caption; the pairs in the layout's labels;
// and the PDF as read.
void TesteResumoFaltas::bandas()
{
    {
        // The inner block ends this query before the rows below are written. One bound image fills
        // both logo columns.
        QSqlQuery q(m_banco->db());
        q.prepare(QStringLiteral("update tempresa set logo = :logo, logodireita = :logo"));
        q.bindValue(QStringLiteral(":logo"), ApoioImpressao::png(40, 40));
        QVERIFY(q.exec());
    }
    QVERIFY(chamada(*m_banco, QStringLiteral("2023-03-01"), QStringLiteral("000001"), QStringLiteral("000001"),
                    QStringLiteral("000001"), QStringLiteral("FF")));
    QVERIFY(chamada(*m_banco, QStringLiteral("2023-03-01"), QStringLiteral("000001"), QStringLiteral("000002"),
                    QStringLiteral("000001"), QStringLiteral("F")));
    // A presence only: the subject must still appear, with 0 absences.
    QVERIFY(chamada(*m_banco, QStringLiteral("2023-03-02"), QStringLiteral("000002"), QStringLiteral("000003"),
                    QStringLiteral("000004"), QStringLiteral("P")));
    std::unique_ptr<TF_ResumoFaltas> w;
    imprime(QDate(2023, 3, 1), QDate(2023, 3, 31), &w);
    QVERIFY(w->impresso());
    const auto itens = w->impresso()->itens();
    const auto porId = ApoioImpressao::porId(itens);
    QCOMPARE(porId.value(QStringLiteral("lbTitulo")), QStringList{"RESUMO DE FALTAS NO PERÍODO"});
    QCOMPARE(porId.value(QStringLiteral("ppLabel2")), QStringList{"Período de 01/03/2023 até 31/03/2023"});
    QCOMPARE(porId.value(QStringLiteral("lbTurma")), QStringList{"TURMA"});
    QCOMPARE(porId.value(QStringLiteral("lbDisciplinas")), QStringList{"DISCIPLINAS / FALTAS"});
    QCOMPARE(porId.value(QStringLiteral("dturma")), QStringList({"1º ANO A", "2º ANO B"}));
    // Labels 5 and 6 are the name and count of a band's first subject, 7 and 8 those of the
    // second. The lists have one entry per band, so the second class, with a single subject, gives
    // empty texts for 7 and 8.
    QCOMPARE(porId.value(QStringLiteral("ppLabel5")), QStringList({"MATEMÁTICA", "PORTUGUÊS"}));
    QCOMPARE(porId.value(QStringLiteral("ppLabel6")), QStringList({"2", "0"}));
    QCOMPARE(porId.value(QStringLiteral("ppLabel7")), QStringList({"ARTES", ""}));
    QCOMPARE(porId.value(QStringLiteral("ppLabel8")), QStringList({"1", ""}));
    QCOMPARE(ApoioImpressao::comId(itens, QStringLiteral("logo")).size(), 1);
    QCOMPARE(ApoioImpressao::comId(itens, QStringLiteral("logodireita")).size(), 1);
    const auto fundos = ApoioImpressao::comId(itens, QStringLiteral("ppShape1"));
    QCOMPARE(fundos.size(), 2);
    // The shade alternates from class to class, starting with white.
    QCOMPARE(fundos[0].fundo, QColor(Qt::white));
    QCOMPARE(fundos[1].fundo, QColor(0xE8, 0xE8, 0xE8));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("resumo.pdf"));
    QVERIFY(w->impresso()->pdf(pdf));
    const QString t = ApoioImpressao::textoPdf(pdf);
    QVERIFY2(t.contains(QStringLiteral("Período de 01/03/2023 até 31/03/2023")), qPrintable(t));
    // Any white space may stand between the cells; what counts is that class, names and numbers
    // are read in this order.
    QVERIFY2(t.contains(QRegularExpression(QStringLiteral("1º ANO A\\s+MATEMÁTICA\\s+2\\s+ARTES\\s+1"))),
             qPrintable(t));
}

// A class with eleven subjects: nine in its first band, two more in a second band of the same
// class and shade, by subject code; none left out.
void TesteResumoFaltas::onzeDisciplinasEmDuasBandas()
{
    QStringList disciplinas;
    // Both places of %1 take the number, giving '000011' with 'DISCIPLINA 11' up to '000021' with
    // 'DISCIPLINA 21'.
    for (int i = 11; i <= 21; ++i)
        disciplinas << QStringLiteral("('0000%1', 'DISCIPLINA %1')").arg(i);
    QVERIFY(
        m_banco->exec(QStringLiteral("insert into tdisciplina (Codigo, Disciplina) values ") + disciplinas.join(u',')));
    // Gives neighbouring subjects different counts, so a number under the wrong subject is
    // noticed: 19 % 5 + 1 is 5 marks and 21 % 5 + 1 is 2.
    for (int i = 11; i <= 21; ++i)
        QVERIFY(chamada(*m_banco, QStringLiteral("2023-03-01"), QStringLiteral("000001"),
                        QStringLiteral("0000%1").arg(i), QStringLiteral("000001"),
                        QStringLiteral("FFFFF").left(i % 5 + 1)));
    // A second class, needed to see that the shade changes with the class and not with the band.
    QVERIFY(chamada(*m_banco, QStringLiteral("2023-03-01"), QStringLiteral("000002"), QStringLiteral("000001"),
                    QStringLiteral("000004"), QStringLiteral("F")));
    std::unique_ptr<TF_ResumoFaltas> w;
    // Eleven subjects of the first class and one of the second.
    QCOMPARE(imprime(QDate(2023, 3, 1), QDate(2023, 3, 1), &w).size(), 12);
    const auto itens = w->impresso()->itens();
    const auto porId = ApoioImpressao::porId(itens);
    QCOMPARE(porId.value(QStringLiteral("dturma")), QStringList({"1º ANO A", "1º ANO A", "2º ANO B"}));
    QStringList nomes;
    // The name labels of the nine places in a band, in reading order; their numbers are the
    // layout's own and follow no step. Entry 0 is the first band.
    for (int n : {5, 7, 10, 11, 13, 16, 17, 19, 22})
        nomes << porId.value(QStringLiteral("ppLabel%1").arg(n)).value(0);
    // Entry 1 is the second band, where the tenth and eleventh subjects take the first two places.
    nomes << porId.value(QStringLiteral("ppLabel5")).value(1) << porId.value(QStringLiteral("ppLabel7")).value(1);
    QStringList esperado;
    for (int i = 11; i <= 21; ++i)
        esperado << QStringLiteral("DISCIPLINA %1").arg(i);
    QCOMPARE(nomes, esperado);
    QCOMPARE(porId.value(QStringLiteral("ppLabel21")).value(0), QStringLiteral("5")); // the ninth: 000019
    QCOMPARE(porId.value(QStringLiteral("ppLabel8")).value(1), QStringLiteral("2"));  // the eleventh: 000021
    // The third place of the second band stays empty, so nothing is repeated from the first.
    QCOMPARE(porId.value(QStringLiteral("ppLabel10")).value(1), QString());
    const auto fundos = ApoioImpressao::comId(itens, QStringLiteral("ppShape1"));
    QCOMPARE(fundos.size(), 3);
    QCOMPARE(fundos[0].fundo, QColor(Qt::white));
    QCOMPARE(fundos[1].fundo, QColor(Qt::white));
    QCOMPARE(fundos[2].fundo, QColor(0xE8, 0xE8, 0xE8));
    // init clears only the roll call, so the added subjects are removed here. The codes are text
    // of equal width, which makes the comparison follow the numbers.
    QVERIFY(m_banco->exec(QStringLiteral("delete from tdisciplina where Codigo > '000010'")));
}

// Starts a full application, which the windows opened by imprime need.
QTEST_MAIN(TesteResumoFaltas)
#include "tst_resumofaltas.moc"
