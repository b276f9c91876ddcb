// Grid columns sized to what they show: rows that come in after the grid is prepared, cells
// filled after their rows, and a grid too narrow for its columns, where the text columns give
// up room and the numbers stay whole.
#include "Grade.h"

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QtTest/QTest>

namespace {

// The widest cell text of a column and its title, in the grid's fonts.
int texto(const QTableView *g, int c)
{
    int maior = QFontMetrics(g->horizontalHeader()->font())
                    .horizontalAdvance(g->model()->headerData(c, Qt::Horizontal).toString());
    for (int r = 0; r < g->model()->rowCount(); ++r)
        maior = qMax(maior, g->fontMetrics().horizontalAdvance(g->model()->index(r, c).data().toString()));
    return maior;
}

bool inteira(const QTableView *g, int c) { return g->columnWidth(c) > texto(g, c); }

QList<QStandardItem *> linha(const QStringList &celulas)
{
    QList<QStandardItem *> r;
    for (const QString &c : celulas)
        r << new QStandardItem(c);
    return r;
}

// The passes that follow a change run once the events before them are done.
void assenta()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace

class TesteGrade : public QObject
{
    Q_OBJECT
private slots:
    void numerico_data();
    void numerico();
    void linhasDepois();
    void celulasDepoisDasLinhas();
    void cabeNaLargura_data();
    void cabeNaLargura();
    void celulaMaiorAlarga();
};

void TesteGrade::numerico_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("numerico");
    QTest::newRow("nota") << "7,5" << true;
    QTest::newRow("porcentagem") << "33.3%" << true;
    QTest::newRow("data") << "31/03/2023" << true;
    QTest::newRow("hora") << "07:30" << true;
    QTest::newRow("telefone") << "(031)99999-9999" << true;
    QTest::newRow("negativo") << "-2" << true;
    QTest::newRow("vazio") << "" << true;
    QTest::newRow("turma") << "4º ANO A" << false;
    QTest::newRow("nome") << "ANA" << false;
    QTest::newRow("sinal sem dígito") << "-" << false;
}

void TesteGrade::numerico()
{
    QFETCH(QString, texto);
    QFETCH(bool, numerico);
    QCOMPARE(Grade::textoNumerico(texto), numerico);
}

// A list filled row by row after the grid was prepared (empty): every column but the stretched
// one as wide as its widest cell.
void TesteGrade::linhasDepois()
{
    QTableView g;
    QStandardItemModel m(0, 4);
    m.setHorizontalHeaderLabels({QStringLiteral("Aluno"), QStringLiteral("Turma"), QStringLiteral("Disciplina"),
                                 QStringLiteral("1ª")});
    g.setModel(&m);
    g.horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    g.resize(1000, 300);
    Grade::prepara(&g, QStringLiteral("Alunos"));
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    for (int i = 0; i < 5; ++i)
        m.appendRow(linha({QStringLiteral("ALUNO %1").arg(i), QStringLiteral("4º ANO A - VESPERTINO"),
                           QStringLiteral("LÍNGUA PORTUGUESA E LITERATURA"), QStringLiteral("10,0")}));
    QTRY_VERIFY(inteira(&g, 1) && inteira(&g, 2) && inteira(&g, 3));
    QVERIFY(g.columnWidth(0) > texto(&g, 0));
}

// A table whose rows are made first and filled after (setRowCount, then setItem): the narrow
// "%" columns grow to their numbers.
void TesteGrade::celulasDepoisDasLinhas()
{
    QTableWidget g(0, 4);
    g.setHorizontalHeaderLabels({QStringLiteral("Turma"), QStringLiteral("Desistentes"), QStringLiteral("%"),
                                 QStringLiteral("%")});
    g.horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    g.resize(900, 300);
    Grade::prepara(&g, QStringLiteral("Resumo"));
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    g.setRowCount(2);
    const QStringList valores{QStringLiteral("1º ANO A"), QStringLiteral("12"), QStringLiteral("100.0%"),
                              QStringLiteral("33.3%")};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c)
            g.setItem(r, c, new QTableWidgetItem(valores[c]));
    QTRY_VERIFY(inteira(&g, 2) && inteira(&g, 3));
    QVERIFY(inteira(&g, 1));
}

// A grid narrower than its columns: the numbers and the titles stay whole, the text columns give
// up room (the widest first) and, when that is enough, nothing scrolls sideways.
void TesteGrade::cabeNaLargura_data()
{
    QTest::addColumn<int>("largura");
    QTest::addColumn<bool>("estica");   // the first column stretched by the window
    QTest::addColumn<bool>("cabe");     // all fits without a horizontal scroll bar
    QTest::newRow("larga") << 1200 << true << true;
    QTest::newRow("estreita, coluna esticada") << 520 << true << true;
    QTest::newRow("estreita, sem esticada") << 520 << false << true;
    QTest::newRow("estreita demais") << 200 << false << false;
}

void TesteGrade::cabeNaLargura()
{
    QFETCH(int, largura);
    QFETCH(bool, estica);
    QFETCH(bool, cabe);
    QTableView g;
    QStandardItemModel m(0, 5);
    m.setHorizontalHeaderLabels({QStringLiteral("Aluno"), QStringLiteral("Turma"), QStringLiteral("Disciplina"),
                                 QStringLiteral("1ª"), QStringLiteral("N.Final")});
    for (int i = 0; i < 3; ++i)
        m.appendRow(linha({QStringLiteral("MARIA DA CONCEIÇÃO DE ASSUNÇÃO GONÇALVES %1").arg(i),
                           QStringLiteral("4º ANO A - VESPERTINO - SALA 12"),
                           QStringLiteral("LÍNGUA PORTUGUESA E LITERATURA BRASILEIRA"), QStringLiteral("10,0"),
                           QStringLiteral("5,25")}));
    g.setModel(&m);
    if (estica)
        g.horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    g.resize(largura, 300);
    Grade::prepara(&g, QStringLiteral("Alunos"));
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    QTRY_VERIFY(inteira(&g, 3) && inteira(&g, 4));
    assenta();
    const QHeaderView *h = g.horizontalHeader();
    for (int c = 0; c < 5; ++c)
        QVERIFY2(h->sectionSize(c) >= h->sectionSizeHint(c), qPrintable(QString::number(c)));
    int soma = 0;
    for (int c = 0; c < 5; ++c)
        soma += h->sectionSize(c);
    QVERIFY2((soma <= g.viewport()->width()) == cabe,
             qPrintable(QStringLiteral("%1 %2 %3 %4 %5 de %6")
                            .arg(h->sectionSize(0))
                            .arg(h->sectionSize(1))
                            .arg(h->sectionSize(2))
                            .arg(h->sectionSize(3))
                            .arg(h->sectionSize(4))
                            .arg(g.viewport()->width())));
    if (largura >= 1200)
        for (int c = 0; c < 5; ++c)
            QVERIFY2(inteira(&g, c), qPrintable(QString::number(c)));
    // the text columns share the cut: neither is left whole while the other shrinks to its title
    if (!estica && cabe)
        QVERIFY(qAbs(g.columnWidth(1) - g.columnWidth(2)) <= 2 || inteira(&g, 1));
}

// A cell changed to a longer text widens its column; a shorter one leaves it as it is.
void TesteGrade::celulaMaiorAlarga()
{
    QTableView g;
    QStandardItemModel m(0, 2);
    m.setHorizontalHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Turma")});
    m.appendRow(linha({QStringLiteral("ANA"), QStringLiteral("1º A")}));
    g.setModel(&m);
    g.resize(900, 200);
    Grade::prepara(&g, QStringLiteral("Alunos"));
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    const int antes = g.columnWidth(1);
    m.item(0, 1)->setText(QStringLiteral("9º ANO B - EDUCAÇÃO DE JOVENS E ADULTOS"));
    QTRY_VERIFY(inteira(&g, 1));
    const int larga = g.columnWidth(1);
    QVERIFY(larga > antes);
    m.item(0, 1)->setText(QStringLiteral("1º A"));
    assenta();
    QCOMPARE(g.columnWidth(1), larga);
}

QTEST_MAIN(TesteGrade)
#include "tst_grade.moc"
