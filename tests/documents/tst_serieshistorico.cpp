// How a transcript row is filed: series and stage codes, the column group each fills, the
// editor's views (mode and list position) and its 57-column grid, the mark text.
#include "SeriesHistorico.h"

#include <QtTest/QTest>

using namespace SeriesHistorico;

// Table-driven checks of the SeriesHistorico functions. Qt Test calls each slot that has a _data
// partner once per row of that partner's table, and QFETCH reads the row's cells by column name
// and type, so both must agree between the pair. The slots share no state and can run in any
// order. The codes tie them together: codigos() turns a code into a column group and back, while
// visoes() goes from a list position to a view and checks its group against the grid and the code.
class TesteSeriesHistorico : public QObject
{
    Q_OBJECT
private slots:
    void codigos_data();
    void codigos();
    void codigoDoNome_data();
    void codigoDoNome();
    void visoes_data();
    void visoes();
    void posicaoForaDaLista();
    void gradeDeColunas();
    void textoNota_data();
    void textoNota();
};

// Every code against its group: the fourteen that fill one, and codes that fill none.
void TesteSeriesHistorico::codigos_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("colunas");   // nota/aulas/faltas/horas/sistema, "" for none
    QTest::newRow("1ª série ou 1º ano") << "000001" << "Serie1/AD1/F1/CH1/C1";
    QTest::newRow("9º ano") << "000009" << "Serie9/AD9/F9/CH9/C9";
    QTest::newRow("EJA I") << "000014" << "EJA1/ADE1/FE1/CHE1/CE1";
    QTest::newRow("EJA III") << "000016" << "EJA3/ADE3/FE3/CHE3/CE3";
    QTest::newRow("EJA V") << "000018" << "EJA5/ADE5/FE5/CHE5/CE5";
    QTest::newRow("10 a 13 nunca usados") << "000010" << "";
    QTest::newRow("000013") << "000013" << "";
    QTest::newRow("000019") << "000019" << "";
    QTest::newRow("série sem dígito") << "00000E" << "";
    QTest::newRow("vazio") << "000000" << "";
    // Codes match at their full six characters: "6" fills no group, though 000006 is the code of a
    // series.
    QTest::newRow("sem zeros") << "6" << "";
}

void TesteSeriesHistorico::codigos()
{
    QFETCH(QString, codigo);
    QFETCH(QString, colunas);
    const std::optional<Grupo> g = grupoDoCodigo(codigo);
    // A failed QCOMPARE leaves the slot, so past this line g is empty exactly when the row expects
    // no columns.
    QCOMPARE(g.has_value(), !colunas.isEmpty());
    if (!g)
        return;
    QCOMPARE((QStringList{g->nota(), g->aulas(), g->faltas(), g->horas(), g->sistema()}).join(u'/'), colunas);
    // the code of the group is the code again
    QCOMPARE(g->etapa ? codigoEtapa(g->indice) : codigoSerie(g->indice), codigo);
}

void TesteSeriesHistorico::codigoDoNome_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("codigo");
    QTest::newRow("6º ANO") << "6º ANO" << "000006";
    QTest::newRow("8ª SÉRIE") << "8ª SÉRIE" << "000008";
    // A name without a digit still gets a code, and codigos() shows that this one, like 000000 for
    // an empty name, fills no group.
    QTest::newRow("nome sem dígito") << "ESPECIAL" << "00000E";
    QTest::newRow("vazio") << "" << "000000";
}

void TesteSeriesHistorico::codigoDoNome()
{
    QFETCH(QString, nome);
    QFETCH(QString, codigo);
    QCOMPARE(codigoDoNomeSerie(nome), codigo);
}

// Mode x position -> code, caption of the view, the C{k} it asks for, what an added subject
// stores, and the grid columns shown.
void TesteSeriesHistorico::visoes_data()
{
    QTest::addColumn<int>("modo");
    QTest::addColumn<int>("posicao");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<int>("sistema");           // -1: none (stages)
    QTest::addColumn<QString>("gravado");      // modalidade/C gravado/aulas e faltas
    // Grid indexes: 0 is the subject, then three columns for each series from 1, three for each
    // stage from 28, and the hours from 43 (series) and 52 (stages). Position 3 of the series
    // gives 1 + 3*3 = 10, 11, 12 and 43 + 3 = 46.
    QTest::addColumn<QList<int>>("colunas");
    QTest::newRow("1ª série") << int(Modo::Serie) << 0 << "000001" << "Editando 1ª Série" << 8 << "S/8/N"
                              << QList<int>{0, 1, 2, 3, 43};
    QTest::newRow("4ª série") << int(Modo::Serie) << 3 << "000004" << "Editando 4ª Série" << 8 << "S/8/N"
                              << QList<int>{0, 10, 11, 12, 46};
    // Together with the row above, this pins the boundary in series mode: the 4th stores no
    // lessons and absences (N), the 5th does (S).
    QTest::newRow("5ª série") << int(Modo::Serie) << 4 << "000005" << "Editando 5ª Série" << 8 << "S/8/S"
                              << QList<int>{0, 13, 14, 15, 47};
    QTest::newRow("8ª série") << int(Modo::Serie) << 7 << "000008" << "Editando 8ª Série" << 8 << "S/8/S"
                              << QList<int>{0, 22, 23, 24, 50};
    QTest::newRow("6º ano") << int(Modo::Ano) << 5 << "000006" << "Editando 6º Ano" << 9 << "A/9/S"
                            << QList<int>{0, 16, 17, 18, 48};
    QTest::newRow("9º ano") << int(Modo::Ano) << 8 << "000009" << "Editando 9º Ano" << 9 << "A/9/S"
                            << QList<int>{0, 25, 26, 27, 51};
    // Stage codes start at 14, so position 0 is 000014. A stage asks for no C{k}, yet 0 is what
    // gets stored.
    QTest::newRow("EJA I") << int(Modo::Eja) << 0 << "000014" << "Editando EJA EST I" << -1 << "E/0/S"
                           << QList<int>{0, 28, 29, 30, 52};
    QTest::newRow("EJA III") << int(Modo::Eja) << 2 << "000016" << "Editando EJA EST III" << -1 << "E/0/S"
                             << QList<int>{0, 34, 35, 36, 54};
    QTest::newRow("EJA V") << int(Modo::Eja) << 4 << "000018" << "Editando EJA EST V" << -1 << "E/0/S"
                           << QList<int>{0, 40, 41, 42, 56};
}

void TesteSeriesHistorico::visoes()
{
    QFETCH(int, modo);
    QFETCH(int, posicao);
    QFETCH(QString, codigo);
    QFETCH(QString, titulo);
    QFETCH(int, sistema);
    QFETCH(QString, gravado);
    QFETCH(QList<int>, colunas);
    const std::optional<Visao> v = visao(Modo(modo), posicao);
    // Stops the row here when there is no view, before v is dereferenced below.
    QVERIFY(v);
    QCOMPARE(v->codigo, codigo);
    QCOMPARE(v->titulo, titulo);
    QCOMPARE(v->sistema.value_or(-1), sistema);
    QCOMPARE(v->modalidade + u'/' + QString::number(v->sistemaGravado) + u'/' + (v->aulasEFaltas ? u'S' : u'N'),
             gravado);
    QCOMPARE(colunasVisiveis(v->grupo), colunas);
    // the visible columns are the group's own, in the order the row panel edits them
    const QStringList nomes = colunasGrade();
    QStringList vistas;
    // Skips index 0, the subject column, which belongs to no group.
    for (int c : colunas.mid(1))
        vistas << nomes[c];
    QCOMPARE(vistas, v->grupo.colunas());
    QCOMPARE(grupoDoCodigo(codigo), std::optional<Grupo>(v->grupo));
}

void TesteSeriesHistorico::posicaoForaDaLista()
{
    QVERIFY(!visao(Modo::Serie, -1));
    QVERIFY(!visao(Modo::Serie, 8));   // the eight-year list stops at the 8th "série"
    QVERIFY(visao(Modo::Ano, 8));
    QVERIFY(!visao(Modo::Ano, 9));
    QVERIFY(!visao(Modo::Eja, 5));
    // The list lengths of 8, 9 and 5 agree with the last valid positions 7, 8 and 4.
    QCOMPARE(itensLista(Modo::Serie).join(u' '), QStringLiteral("1ª 2ª 3ª 4ª 5ª 6ª 7ª 8ª"));
    QCOMPARE(itensLista(Modo::Ano).join(u' '), QStringLiteral("1º 2º 3º 4º 5º 6º 7º 8º 9º"));
    QCOMPARE(itensLista(Modo::Eja).join(u' '), QStringLiteral("I II III IV V"));
}

void TesteSeriesHistorico::gradeDeColunas()
{
    QStringList c = colunasGrade();
    // The size comes first because a failure ends the slot before the fixed indexes below could
    // run past the list.
    QCOMPARE(c.size(), 57);
    QCOMPARE(c.first(), QStringLiteral("Disciplina1"));
    QCOMPARE(c[25], QStringLiteral("Serie9"));
    QCOMPARE(c[27], QStringLiteral("F9"));
    QCOMPARE(c[28], QStringLiteral("EJA1"));
    QCOMPARE(c[42], QStringLiteral("FE5"));
    QCOMPARE(c[43], QStringLiteral("CH1"));
    QCOMPARE(c[52], QStringLiteral("CHE1"));
    QCOMPARE(c[56], QStringLiteral("CHE5"));
    // removeDuplicates changes the list and returns how many entries it dropped, hence the
    // non-const copy; 0 means every name is unique.
    QCOMPARE(c.removeDuplicates(), 0);
    // The same columns as the 9º ano view in visoes_data().
    QCOMPARE(colunasIniciais(), (QList<int>{0, 25, 26, 27, 51}));
}

void TesteSeriesHistorico::textoNota_data()
{
    QTest::addColumn<qint64>("centesimos");   // -1: no mark
    QTest::addColumn<QString>("texto");
    QTest::newRow("7.5") << qint64(750) << "7.5";
    // 725 hundredths is 7.25; rounding half to even would give 7.2.
    QTest::newRow("meio para cima") << qint64(725) << "7.3";
    QTest::newRow("6.94") << qint64(694) << "6.9";
    QTest::newRow("dez") << qint64(1000) << "10.0";
    QTest::newRow("sem nota") << qint64(-1) << "0.0";
    QTest::newRow("milhares") << qint64(123456) << "1,234.6";
}

void TesteSeriesHistorico::textoNota()
{
    QFETCH(qint64, centesimos);
    QFETCH(QString, texto);
    // The namespace must be spelled out, since inside the class the plain name finds this slot
    // first. A negative cell becomes an empty optional.
    QCOMPARE(SeriesHistorico::textoNota(centesimos < 0 ? std::nullopt : std::optional<qint64>(centesimos)), texto);
}

QTEST_GUILESS_MAIN(TesteSeriesHistorico)
#include "tst_serieshistorico.moc"
