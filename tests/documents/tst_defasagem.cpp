// The age-lag list: the rule (born before the reference year, or in it up to March), the series
// from the class name, the reference years, the class picker and the print.
#include "../grades/ApoioNotas.h"
#include "ApoioConsulta.h"
#include "ApoioImpressao.h"
#include "Defasagem.h"
#include "Mensagens.h"
#include "Relatorio.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QToolButton>
#include <QtTest/QTest>
#include <memory>

using namespace ApoioNotas;

namespace {
// Both initTestCase(), which opens the connection, and cleanupTestCase(), which removes it, go by
// this name, and janela() hands it to the window.
const QString ConexaoTeste = QStringLiteral("ADConnection"); // the search dialog reads it too
}

// Qt Test runs init() before each test function and before each data row, so the tables are
// refilled for the rows of regra() and serie() too, and no test sees what another left behind.
class TesteDefasagem : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void regra_data();
    void regra();
    void serie_data();
    void serie();
    void listaDoAno();
    void janela();

private:
    std::unique_ptr<BancoTeste> m_banco;
};

void TesteDefasagem::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    m_banco->outraConexao(ConexaoTeste);
}

void TesteDefasagem::cleanupTestCase()
{
    // The search dialog is a global that outlives the window that used it, so it is deleted here
    // while its connection still exists.
    delete F_Consulta;
    F_Consulta = nullptr;
    m_banco.reset();
    // Qt warns and leaves queries unusable if a connection is removed while still in use, so this
    // comes after the dialog and the database helper are gone.
    QSqlDatabase::removeDatabase(ConexaoTeste);
}

void TesteDefasagem::init()
{
    Contexto().reinicia();
    // Set after reinicia(), so that the reset cannot undo it. The window derives its four
    // reference years from it: 2022 - 13 = 2009 for the 6º ano, down to 2022 - 16 = 2006 for the
    // 9º.
    Contexto().AnoBase = 2022;
    // The inserts below use fixed codes, so rows from the previous run have to go first. A failed
    // QVERIFY here also stops the test function from running.
    for (const char *t : {"taluno", "tturma", "tturmaano", "tmatricula1", "tempresa"})
        QVERIFY(m_banco->exec(QStringLiteral("delete from %1").arg(QLatin1String(t))));
    // reference years with 2022: 2009 (6º), 2008 (7º), 2007 (8º), 2006 (9º)
    QVERIFY(executa(
        *m_banco,
        {"insert into tempresa (Empresa) values ('ESCOLA MUNICIPAL TESTE')",
         "insert into tturma (Codigo, Descricao, Serie) values ('000001', '6º ANO A', '006'), "
         "('000002', '9º ANO B', '001'), ('000003', 'EJA III', '008'), ('000004', '5º ANO C', '007'), "
         "('000005', '7º ANO D', '007')",
         // 7º ANO D is not open in 2022: its enrolments are left out
         "insert into tturmaano (ano, turma, turno) values (2022, '000001', 'Manhã'), (2022, '000002', 'Tarde'), "
         "(2022, '000003', 'Noite'), (2022, '000004', 'Manhã')",
         "insert into taluno (Codigo, Aluno, DataNasc) values "
         "('000001', 'BRUNO', '2009-03-31'), ('000002', 'ANA', '2009-04-01'), ('000003', 'CARLA', '2007-08-10'), "
         "('000004', 'DANIEL', '1990-01-01'), ('000005', 'EVA', null), ('000006', 'FABIO', '2000-05-05'), "
         "('000007', 'GIL', '2004-12-31'), ('000008', 'HUGO', '2001-01-01')",
         "insert into tmatricula1 (Aluno, Turma, Ano, Ativo) values "
         "('000001', '000001', 2022, 'A'), ('000002', '000001', 2022, 'A'), ('000003', '000001', 2022, 'A'), "
         // DANIEL in an adult-education class, FABIO in the fifth year: never listed
         "('000004', '000003', 2022, 'A'), ('000005', '000001', 2022, 'A'), ('000006', '000004', 2022, 'A'), "
         // GIL twice in the year (two lines), once in another year
         "('000007', '000002', 2022, 'A'), ('000007', '000001', 2022, 'T'), ('000007', '000002', 2021, 'A'), "
         "('000008', '000005', 2022, 'A')"}));
}

void TesteDefasagem::regra_data()
{
    QTest::addColumn<QDate>("nascimento");
    QTest::addColumn<int>("referencia");
    QTest::addColumn<int>("atraso"); // -1: not listed
    QTest::newRow("31 de março do ano") << QDate(2009, 3, 31) << 2009 << 0;
    QTest::newRow("1º de janeiro do ano") << QDate(2009, 1, 1) << 2009 << 0;
    // One day past the 31 March limit: born in the reference year itself, but too late to be
    // listed.
    QTest::newRow("1º de abril do ano") << QDate(2009, 4, 1) << 2009 << -1;
    // For an earlier year the month does not count: November 2007 still gives 2009 - 2007 = 2.
    QTest::newRow("dois anos antes") << QDate(2007, 11, 30) << 2009 << 2;
    QTest::newRow("depois do ano") << QDate(2010, 1, 1) << 2009 << -1;
    // An invalid QDate has year 0, which a plain subtraction would turn into a lag of 2009.
    QTest::newRow("sem data") << QDate() << 2009 << -1;
}

void TesteDefasagem::regra()
{
    QFETCH(QDate, nascimento);
    QFETCH(int, referencia);
    QFETCH(int, atraso);
    const std::optional<int> r = Defasagem::atraso(nascimento, referencia);
    // A lag of 0 is a valid, listed result, so the empty optional is mapped to -1 to keep the two
    // apart.
    QCOMPARE(r.value_or(-1), atraso);
}

void TesteDefasagem::serie_data()
{
    QTest::addColumn<QString>("turma");
    QTest::addColumn<int>("serie"); // 0: none
    QTest::newRow("sexto") << "6º ANO A" << 6;
    // The digit is enough; neither the ordinal sign nor the word ANO is required.
    QTest::newRow("nono") << "9 B" << 9;
    // A leading digit below 6 gives no series, which is what keeps the fifth year off the list.
    QTest::newRow("quinto") << "5º ANO C" << 0;
    QTest::newRow("eja") << "EJA III" << 0;
    // The name is not trimmed: the digit must be its very first character.
    QTest::newRow("espaço antes") << " 6º ANO" << 0;
    QTest::newRow("vazia") << "" << 0;
}

void TesteDefasagem::serie()
{
    QFETCH(QString, turma);
    QFETCH(int, serie);
    QCOMPARE(Defasagem::serie(turma).value_or(0), serie);
}

void TesteDefasagem::listaDoAno()
{
    QString erro;
    const QList<QVariantMap> m = Defasagem::matriculas(m_banco->db(), 2022, QString(), &erro);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    // The years go from the 6º to the 9º ano, and the class name picks one: GIL, born in 2004,
    // gets 2009 - 2004 = 5 in 6º ANO A and 2006 - 2004 = 2 in 9º ANO B. His line with Ativo 'T' is
    // listed as well.
    const QList<QVariantMap> l = Defasagem::monta(m, {2009, 2008, 2007, 2006});
    QStringList r;
    // dtnasc has to arrive as day/month/year text, because a QDate held in the QVariant would come
    // out as 2009-03-31.
    for (const QVariantMap &x : l)
        r << QStringList{x.value("Aluno").toString(), x.value("Aluno1").toString(), x.value("dtnasc").toString(),
                         x.value("serie").toString(), x.value("defasa").toString()}
                 .join(u'/');
    // by name (one name: by class); ANA (born in April of the reference year), DANIEL, EVA, FABIO, HUGO left out
    QCOMPARE(r, QStringList({"000001/BRUNO/31/03/2009/6º ANO A/0", "000003/CARLA/10/08/2007/6º ANO A/2",
                             "000007/GIL/31/12/2004/6º ANO A/5", "000007/GIL/31/12/2004/9º ANO B/2"}));

    // one class
    const QList<QVariantMap> um =
        Defasagem::monta(Defasagem::matriculas(m_banco->db(), 2022, "000002", &erro), {2009, 2008, 2007, 2006});
    // GIL's 2021 enrolment in this same class must not add a second row. The check also guards the
    // um[0] below.
    QCOMPARE(um.size(), 1);
    QCOMPARE(um[0].value("Aluno1").toString(), QStringLiteral("GIL"));
}

// One window is taken through a chain of states, so each step relies on the fields and messages
// the previous one left.
void TesteDefasagem::janela()
{
    TF_Defasagem w(nullptr, ConexaoTeste);
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("Relação de alunos defasados em relação a série"));
    QCOMPARE(QStringList({w.Edit1->text(), w.Edit2->text(), w.Edit3->text(), w.Edit4->text()}),
             QStringList({"2009", "2008", "2007", "2006"}));
    // isVisibleTo() asks about the field's own hidden state relative to the window, whether or not
    // the window is on screen.
    QVERIFY(!w.Edit5->isVisibleTo(&w));

    // every class: the caption and the rows
    Mensagens::Gravador msgs;
    QTest::mouseClick(w.BitBtn2, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList());
    QVERIFY(w.previa());
    w.previa()->close();
    // The pointer clears only once events have run after close(), so this polls. The later
    // !w.previa() checks need the old preview gone.
    QTRY_VERIFY(!w.previa());

    // a reference year that is not a number: the series named, nothing built
    w.Edit3->setText(QStringLiteral("20x7"));
    QTest::mouseClick(w.BitBtn2, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{"Informe o ano de referência do 8º ano"});
    QVERIFY(!w.previa());
    // The valid year is put back so that the next click is stopped by the missing class and not by
    // this field.
    w.Edit3->setText(QStringLiteral("2007"));
    // The recorder accumulates, and the next check expects an empty list.
    msgs.limpa();

    // one class: nothing without a class, the picker, a cancelled picker keeps name and code
    QTest::keyClick(w.CheckBox1, Qt::Key_Space);
    QVERIFY(w.Edit5->isVisibleTo(&w));
    QTest::mouseClick(w.BitBtn2, Qt::LeftButton);
    QVERIFY(!w.previa());
    QCOMPARE(msgs.textos(), QStringList());
    ApoioConsulta::responde(w.SpeedButton2, QStringLiteral("000002"));
    QCOMPARE(w.Edit5->text(), QStringLiteral("9º ANO B"));
    QCOMPARE(w.codigoTurma(), QStringLiteral("000002"));
    // An empty answer stands for the cancelled picker.
    ApoioConsulta::responde(w.SpeedButton2, QString());
    QCOMPARE(w.Edit5->text(), QStringLiteral("9º ANO B"));
    QCOMPARE(w.codigoTurma(), QStringLiteral("000002"));

    // The report is built directly from the same three stages, so its items can be read without a
    // preview. matriculas() takes a null error pointer here.
    auto r = Defasagem::lista(m_banco->db(),
                              Defasagem::monta(Defasagem::matriculas(m_banco->db(), 2022, w.codigoTurma(), nullptr),
                                               {2009, 2008, 2007, 2006}),
                              w.Edit5->text());
    const auto porId = ApoioImpressao::porId(r->itens());
    QCOMPARE(porId.value("lbTitulo"), QStringList{"ALUNOS COM IDADE DEFASADA EM RELAÇÃO A SÉRIE"});
    QCOMPARE(porId.value("ppLabel7"), QStringList{"9º ANO B"});
    QCOMPARE(porId.value("lbNumPagina"), QStringList{"1 de 1"});
    // value(0) yields an empty string for a missing heading, so the comparison fails cleanly
    // instead of indexing out of range.
    QCOMPARE(QStringList({porId.value("cab_Aluno").value(0), porId.value("cab_Aluno1").value(0),
                          porId.value("cab_dtnasc").value(0), porId.value("cab_serie").value(0),
                          porId.value("cab_defasa").value(0)}),
             QStringList({"MATRÍCULA", "ALUNO", "DT NASC", "SÉRIE", "DEFAS"}));
    // porId() gathers the texts printed under one id, so a one-element list also proves that a
    // single row was printed.
    QCOMPARE(porId.value("Aluno1"), QStringList{"GIL"});
    QCOMPARE(porId.value("defasa"), QStringList{"2"});

    // every class again: "Turma: Todas as turmas"
    auto todas = Defasagem::lista(m_banco->db(), {}, QStringLiteral("Turma: Todas as turmas"));
    // This report has no rows, yet its caption is still expected among the items, so the call
    // comes before itens() is read.
    todas->semRegistrosImprime();
    QCOMPARE(ApoioImpressao::porId(todas->itens()).value("ppLabel7"), QStringList{"Turma: Todas as turmas"});
}

// The Q_OBJECT class is declared in this .cpp, so its moc output has to be included after it.
QTEST_MAIN(TesteDefasagem)
#include "tst_defasagem.moc"
