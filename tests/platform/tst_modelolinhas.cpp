/*
 * Drives ModeloLinhas on a two-row roll call, both alone and under a QTableView with
 * DelegadoLinhas. Text goes in through setData, or by key presses in a cell editor, and either
 * lands in the edited row or is refused with a message. The model keeps the rows as read beside
 * the edited ones, and a row counts as altered while the two differ, so typing the old value back
 * clears it. The column numbers, the field numbers, the column list and the sample rows are tied
 * together by position alone, so a column added or moved has to be changed in all of them.
 */
#include "DelegadoLinhas.h"
#include "ModeloLinhas.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QBrush>
#include <QFont>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest/QTest>

// The editable row grid: rows as read against rows as edited, the check of what is typed,
// read-only, colours, and the cell editors in a real grid.

namespace {

using C = ModeloLinhas::Coluna;
// Places in the list colunas() returns, so the order must follow that list. They part from the
// field numbers below because the key and the calculated column take no place in the row's values:
// cNota is 5 while fNota is 3.
enum { cMatricula, cAluno, cCh1, cCh2, cFaltas, cNota, cMedia, cObs };
enum { fAluno, fCh1, fCh2, fNota, fMedia, fObs }; // places in Linha::valores

// A roll call with two marks, a mark of 0 to 10 (its own check), a number with the default
// check, the absences counted and a remark of up to 10 characters.
QList<C> colunas()
{
    // Both marks share one recipe, so they differ in title and field alone. The model keeps one
    // character for them, and the linhasLidas rows show "f" stored as "F".
    auto marca = [](const QString &titulo, int campo) {
        return C{.titulo = titulo,
                 .tipo = C::Caractere,
                 .campo = campo,
                 .editavel = true,
                 .corTexto =
                     [](const QVariant &v, int) {
                         // Null has to be tested before the text: toString() of a null value is
                         // also empty, and a mark never given would then look like one left blank.
                         // An invalid QColor means no colour of its own, and the model then
                         // returns nothing for the foreground.
                         if (v.isNull())
                             return QColor(Qt::blue);
                         return v.toString() == QLatin1String("F") ? QColor(Qt::red) : QColor();
                     },
                 .negrito = true};
    };
    return {
        {.titulo = QStringLiteral("Matrícula"), .campo = C::Chave},
        {.titulo = QStringLiteral("Aluno"), .campo = fAluno},
        marca(QStringLiteral("1ª"), fCh1),
        marca(QStringLiteral("2ª"), fCh2),
        {.titulo = QStringLiteral("Faltas"),
         .tipo = C::Calculada,
         .calcula =
             [](const ModeloLinhas &m, int i) {
                 // Worked out from the row at each call, with nothing stored. A comparison adds 1
                 // or 0, and a null mark reads as empty text and adds nothing: BRUNO's "F" and ""
                 // give 1, and "F" in both gives 2.
                 int n = 0;
                 for (int campo : {fCh1, fCh2})
                     n += m.valor(i, campo).toString() == QLatin1String("F");
                 return QVariant(n);
             }},
        {.titulo = QStringLiteral("Nota"),
         .tipo = C::Numero,
         .campo = fNota,
         .editavel = true,
         .confere =
             [](const QString &t) {
                 // The comma is turned into a point before the conversion, so "7,50" gives 7.5.
                 // Blank text fails the conversion too, which is why it is caught ahead of the
                 // range test and accepted as null: clearing a mark is allowed, while "10.5" and
                 // "11" are refused.
                 bool ok = false;
                 const double v = QString(t).replace(u',', u'.').toDouble(&ok);
                 if (t.trimmed().isEmpty())
                     return ModeloLinhas::ValorDigitado::aceita(QVariant());
                 if (!ok || v < 0 || v > 10)
                     return ModeloLinhas::ValorDigitado::recusa(QStringLiteral("A nota vai de 0 a 10."));
                 return ModeloLinhas::ValorDigitado::aceita(v);
             },
         .mostra = [](const QVariant &v) { return v.isNull() ? QString() : QString::number(v.toDouble(), 'f', 1); },
         .fundo = QColor(204, 255, 204)},
        {.titulo = QStringLiteral("Média"), .tipo = C::Numero, .campo = fMedia, .editavel = true},
        {.titulo = QStringLiteral("Observações"), .campo = fObs, .editavel = true, .tamanho = 10},
    };
}

// The sample each test starts from. Row 0 holds null marks, a 7.5 and an empty remark; row 1 holds
// "F", an empty mark, no grade, an average read as the integer 3, and "gripe". The expected values
// below rest on these, so changing one here shifts several tests.
struct Grade
{
    ModeloLinhas m{colunas()};
    Grade()
    {
        // ANA without a row (marks null); BRUNO read with "F" on the 1st period and "" on the 2nd
        m.carrega(
            {{QStringLiteral("000001"), {QStringLiteral("ANA"), QVariant(), QVariant(), 7.5, QVariant(), QString()}},
             {QStringLiteral("000002"),
              {QStringLiteral("BRUNO"), QStringLiteral("F"), QString(), QVariant(), 3, QStringLiteral("gripe")}}});
    }
    QModelIndex at(int linha, int coluna) const { return m.index(linha, coluna); }
    // Goes in through setData, the way an editor commits, so the column's check and its editable
    // flag apply. It takes a grid column, while defineValor takes a field number; mixing the two
    // reaches the wrong cell.
    bool digita(int linha, int coluna, const QString &t) { return m.setData(at(linha, coluna), t); }
};

} // namespace

// QtTest runs each private slot as a test and feeds linhasLidas and valorRecusado from the slot of
// the same name ending in _data, once per row of the table. Each run builds its own Grade, so no
// edit carries over to the next.
class TesteModeloLinhas : public QObject
{
    Q_OBJECT
private slots:
    void testadorDoModelo();
    void linhasLidas_data();
    void linhasLidas();
    void confirmaGuardaOLido();
    void valorRecusado_data();
    void valorRecusado();
    void somenteLeitura();
    void coresEFonte();
    void editores();
    void enterAvanca();
};

void TesteModeloLinhas::testadorDoModelo()
{
    Grade g;
    // Attached before the first change, so it watches the signals of the edits, the clearing and
    // the reload that follow. In QtTest mode a broken model rule fails this test instead of only
    // being logged.
    QAbstractItemModelTester t(&g.m, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy mudou(&g.m, &QAbstractItemModel::dataChanged);
    QVERIFY(g.digita(0, cCh1, QStringLiteral("f")));
    // the whole row is told: the absences counted change with the mark
    QCOMPARE(mudou.size(), 1);
    QCOMPARE(mudou[0][0].value<QModelIndex>(), g.at(0, 0));
    QCOMPARE(mudou[0][1].value<QModelIndex>(), g.at(0, cObs));
    QCOMPARE(g.at(0, cFaltas).data().toString(), QStringLiteral("1"));
    QVERIFY(!g.digita(0, cNota, QStringLiteral("11")));
    QVERIFY(g.m.defineValor(1, fCh2, QStringLiteral("F")));
    QCOMPARE(g.at(1, cFaltas).data().toString(), QStringLiteral("2"));
    // the same value again changes nothing
    QVERIFY(g.m.defineValor(1, fCh2, QStringLiteral("F")));
    // Two signals in all: the "f" typed in row 0 and the first "F" set in row 1. The refused 11
    // and the repeated "F" sent none, though the repeat still returned true.
    QCOMPARE(mudou.size(), 2);
    // Both rows hold edits at this point. Clearing drops them along with the rows, so nothing is
    // left to report as altered.
    g.m.limpa();
    QCOMPARE(g.m.rowCount(), 0);
    QVERIFY(!g.m.temAlteracoes());
    g.m.carrega({{QStringLiteral("000003"), {QStringLiteral("CARLA")}}});
    QCOMPARE(g.m.rowCount(), 1);
    // values past the end of a short row are null, and a value put there lengthens it
    QCOMPARE(g.at(0, cCh1).data(ModeloLinhas::PapelValor), QVariant());
    QVERIFY(g.digita(0, cObs, QStringLiteral("ok")));
    QCOMPARE(g.m.valor(0, fObs), QVariant(QStringLiteral("ok")));
    QCOMPARE(g.m.headerData(cCh1, Qt::Horizontal).toString(), QStringLiteral("1ª"));
    QCOMPARE(g.m.colunaDe(QStringLiteral("Observações")), int(cObs));
}

// One cell typed into, one text after the other: whether the row then differs from the row
// as read, and what the cell holds.
void TesteModeloLinhas::linhasLidas_data()
{
    QTest::addColumn<int>("linha");
    QTest::addColumn<int>("coluna");
    QTest::addColumn<QStringList>("digitados");
    QTest::addColumn<bool>("alterada");
    QTest::addColumn<QVariant>("valor");

    QTest::newRow("nada digitado") << 0 << int(cCh1) << QStringList() << false << QVariant();
    QTest::newRow("falta marcada, em maiúscula") << 0 << int(cCh1) << QStringList{"f"} << true << QVariant("F");
    QTest::newRow("marca lida digitada de novo") << 1 << int(cCh1) << QStringList{"f"} << false << QVariant("F");
    // BRUNO's second mark was read as empty text, so "F" and then "" ends where it began. The
    // comparison is with the row as read, not a flag set by the first edit.
    QTest::newRow("marcada e desmarcada: volta ao lido")
        << 1 << int(cCh2) << QStringList{"F", ""} << false << QVariant(QString());
    // ANA's mark was read as null, and typing empty text stores an empty string, which counts as a
    // change. The cleared grade further down differs: its own check turns blank text into null.
    QTest::newRow("vazio não é nulo") << 0 << int(cCh1) << QStringList{""} << true << QVariant(QString());
    QTest::newRow("nota igual em outra forma") << 0 << int(cNota) << QStringList{"7,50"} << false << QVariant(7.5);
    QTest::newRow("nota alterada") << 0 << int(cNota) << QStringList{"8"} << true << QVariant(8.0);
    QTest::newRow("nota apagada") << 0 << int(cNota) << QStringList{""} << true << QVariant();
    QTest::newRow("nota alterada e desfeita") << 0 << int(cNota) << QStringList{"8", "7.5"} << false << QVariant(7.5);
    // The 11 never reaches the row, so the cell keeps 7.5 and the row stays unaltered.
    QTest::newRow("nota recusada fica a lida") << 0 << int(cNota) << QStringList{"11"} << false << QVariant(7.5);
    // The average was read as the integer 3 and typed as the real 3.0. They must compare equal, or
    // retyping a value would mark the row as altered.
    QTest::newRow("inteiro lido, real igual digitado")
        << 1 << int(cMedia) << QStringList{"3,0"} << false << QVariant(3.0);
    QTest::newRow("observação") << 0 << int(cObs) << QStringList{"atrasou"} << true << QVariant("atrasou");
    QTest::newRow("observação apagada") << 1 << int(cObs) << QStringList{""} << true << QVariant(QString());
}

void TesteModeloLinhas::linhasLidas()
{
    QFETCH(int, linha);
    QFETCH(int, coluna);
    QFETCH(QStringList, digitados);
    QFETCH(bool, alterada);
    QFETCH(QVariant, valor);
    Grade g;
    for (const QString &t : std::as_const(digitados))
        g.digita(linha, coluna, t);
    QCOMPARE(g.m.alterada(linha), alterada);
    // The grid has exactly two rows, so 1 - linha is the other one; an edit must not mark it.
    QCOMPARE(g.m.alterada(1 - linha), false);
    QCOMPARE(g.m.temAlteracoes(), alterada);
    QCOMPARE(g.m.alteradas(), alterada ? QList<int>{linha} : QList<int>{});
    const QVariant v = g.at(linha, coluna).data(ModeloLinhas::PapelValor);
    // Null is compared first and on its own, to keep "no value" apart from empty text. The rest
    // goes through mesmoValor, which lets an integer 3 match a real 3.0.
    QCOMPARE(v.isNull(), valor.isNull());
    if (!valor.isNull())
        QVERIFY2(ModeloLinhas::mesmoValor(v, valor), qPrintable(v.toString()));
}

void TesteModeloLinhas::confirmaGuardaOLido()
{
    Grade g;
    QVERIFY(g.digita(0, cCh1, QStringLiteral("F")));
    QVERIFY(g.digita(1, cObs, QStringLiteral("febre")));
    QCOMPARE(g.m.alteradas(), (QList<int>{0, 1}));
    // the rows as read stay what was read until a row is saved
    QCOMPARE(g.m.lidas()[0].valores[fCh1], QVariant());
    QCOMPARE(g.m.lidas()[1].valores[fObs].toString(), QStringLiteral("gripe"));
    QCOMPARE(g.m.linhas()[1].valores[fObs].toString(), QStringLiteral("febre"));
    // Takes the edited row 1 as the new "as read". Row 0 keeps its pending mark and its old read
    // value, so rows can be saved one at a time.
    g.m.confirma(1);
    QCOMPARE(g.m.alteradas(), QList<int>{0});
    QCOMPARE(g.m.lidas()[1].valores[fObs].toString(), QStringLiteral("febre"));
    QCOMPARE(g.m.lidas()[0].valores[fCh1], QVariant());
    // after the save, typing the old value back is a change again
    QVERIFY(g.digita(1, cObs, QStringLiteral("gripe")));
    QVERIFY(g.m.alterada(1));
    g.m.confirmaTodas();
    QVERIFY(!g.m.temAlteracoes());
    QCOMPARE(g.m.lidas(), g.m.linhas());
}

void TesteModeloLinhas::valorRecusado_data()
{
    QTest::addColumn<int>("coluna");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("marca de dois caracteres") << int(cCh2) << "FF"
                                              << "Digite um só caractere.";
    QTest::newRow("nota fora da faixa") << int(cNota) << "10.5"
                                        << "A nota vai de 0 a 10.";
    QTest::newRow("número com letras")
        << int(cMedia) << "seis"
        << "Valor inválido: \"seis\". Digite apenas números, com \",\" ou \".\" antes dos décimos.";
    // Eleven characters against the column's limit of 10, which the message quotes. Text set
    // through setData is refused whole, not cut; the cutting seen in editores is done by the line
    // edit.
    QTest::newRow("texto longo demais") << int(cObs) << "12345678901"
                                        << "O texto pode ter no máximo 10 caracteres.";
}

void TesteModeloLinhas::valorRecusado()
{
    QFETCH(int, coluna);
    QFETCH(QString, texto);
    QFETCH(QString, mensagem);
    Grade g;
    // Taken before the attempt because it differs by column: row 1 holds an empty mark, no grade,
    // a 3 and "gripe".
    const QVariant antes = g.at(1, coluna).data(ModeloLinhas::PapelValor);
    QSignalSpy recusado(&g.m, &ModeloLinhas::recusado);
    QSignalSpy alterado(&g.m, &ModeloLinhas::alterado);
    QSignalSpy mudou(&g.m, &QAbstractItemModel::dataChanged);
    QVERIFY(!g.digita(1, coluna, texto));
    // One refusal gives one message and nothing else: no change signal, no repaint, the old value
    // kept.
    QCOMPARE(recusado.size(), 1);
    QCOMPARE(recusado[0][0].toString(), mensagem);
    QCOMPARE(alterado.size(), 0);
    QCOMPARE(mudou.size(), 0);
    QCOMPARE(g.at(1, coluna).data(ModeloLinhas::PapelValor), antes);
    QVERIFY(!g.m.temAlteracoes());
}

void TesteModeloLinhas::somenteLeitura()
{
    Grade g;
    // columns that are never typed into
    for (int c : {cMatricula, cAluno, cFaltas}) {
        QVERIFY(!(g.m.flags(g.at(0, c)) & Qt::ItemIsEditable));
        // The flag only tells the view not to open an editor; setData has to refuse by itself,
        // since code can call it directly.
        QVERIFY(!g.digita(0, c, QStringLiteral("X")));
    }
    QVERIFY(g.m.flags(g.at(0, cCh1)) & Qt::ItemIsEditable);
    g.m.setSomenteLeitura(true);
    QSignalSpy recusado(&g.m, &ModeloLinhas::recusado);
    QSignalSpy alterado(&g.m, &ModeloLinhas::alterado);
    for (int c = 0; c < g.m.columnCount(); ++c) {
        QVERIFY(!(g.m.flags(g.at(0, c)) & Qt::ItemIsEditable));
        QVERIFY(!g.m.editavel(c));
        // "1" would pass as a mark, a grade, an average or a remark, so in those columns the
        // refusal comes from the read-only state. It is silent: no message is sent, unlike a value
        // that fails its check.
        QVERIFY(!g.digita(0, c, QStringLiteral("1")));
    }
    // Read-only also blocks the setter used from code, not just typing.
    QVERIFY(!g.m.defineValor(0, fCh1, QStringLiteral("F")));
    QCOMPARE(recusado.size(), 0);
    QCOMPARE(alterado.size(), 0);
    QVERIFY(!g.m.temAlteracoes());
    QCOMPARE(g.at(1, cObs).data().toString(), QStringLiteral("gripe"));
    g.m.setSomenteLeitura(false);
    QVERIFY(g.digita(0, cCh1, QStringLiteral("F")));
}

void TesteModeloLinhas::coresEFonte()
{
    Grade g;
    // Usable only where a colour is set. With none the role returns an invalid variant, which is
    // why the cells without one are tested with isValid() instead.
    auto texto = [&](int l, int c) { return g.at(l, c).data(Qt::ForegroundRole).value<QBrush>().color(); };
    QCOMPARE(texto(0, cCh1), QColor(Qt::blue));                 // null mark
    QCOMPARE(texto(1, cCh1), QColor(Qt::red));                  // "F"
    QVERIFY(!g.at(1, cCh2).data(Qt::ForegroundRole).isValid()); // "" : the grid's own
    QVERIFY(g.digita(1, cCh2, QStringLiteral("p")));
    QVERIFY(!g.at(1, cCh2).data(Qt::ForegroundRole).isValid());
    // Clearing the "F" leaves empty text, not null, so the red goes and the blue of a null mark
    // does not come back.
    QVERIFY(g.digita(1, cCh1, QString()));
    QVERIFY(!g.at(1, cCh1).data(Qt::ForegroundRole).isValid());
    QVERIFY(g.at(0, cCh1).data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(!g.at(0, cAluno).data(Qt::FontRole).isValid());
    QCOMPARE(g.at(0, cNota).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(204, 255, 204));
    QVERIFY(!g.at(0, cAluno).data(Qt::BackgroundRole).isValid());
    QCOMPARE(g.at(0, cNota).data().toString(), QStringLiteral("7.5"));
    QCOMPARE(g.at(0, cNota).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    QVERIFY(!g.at(0, cAluno).data(Qt::TextAlignmentRole).isValid());
}

void TesteModeloLinhas::editores()
{
    Grade g;
    QSignalSpy recusado(&g.m, &ModeloLinhas::recusado);
    QTableView grade;
    grade.setModel(&g.m);
    // A view does not own its delegate, so the delegate is given the grid as parent to be deleted
    // with it.
    grade.setItemDelegate(new DelegadoLinhas(&grade));
    grade.setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked);
    grade.resize(900, 200);
    grade.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grade));
    grade.setFocus();
    // Looked up again at each use because every edit opens a new editor, and a kept pointer could
    // outlive its widget. It is null when the focus is not in a line edit.
    auto editor = [] { return qobject_cast<QLineEdit *>(QApplication::focusWidget()); };

    // a mark: the key typed opens the cell, upper-cased
    grade.setCurrentIndex(g.at(0, cCh1));
    QTest::keyClick(&grade, 'f');
    QVERIFY(editor() && editor()->isVisible());
    QCOMPARE(editor()->maxLength(), 1);
    QCOMPARE(editor()->text(), QStringLiteral("F"));
    QTest::keyClick(editor(), Qt::Key_Return);
    QCOMPARE(g.m.valor(0, fCh1), QVariant(QStringLiteral("F")));
    // typed over: the new key replaces the mark held
    grade.setCurrentIndex(g.at(0, cCh1));
    QTest::keyClick(&grade, 'p');
    QCOMPARE(editor()->text(), QStringLiteral("P"));
    QTest::keyClick(editor(), Qt::Key_Return);
    QCOMPARE(g.m.valor(0, fCh1), QVariant(QStringLiteral("P")));

    // a number: "," becomes "." as it is typed
    grade.setCurrentIndex(g.at(1, cNota));
    // The cell is null, so the editor opens empty and needs no selectAll before the keys.
    grade.edit(g.at(1, cNota));
    QVERIFY(editor());
    QTest::keyClicks(editor(), QStringLiteral("8,25"));
    QCOMPARE(editor()->text(), QStringLiteral("8.25"));
    QTest::keyClick(editor(), Qt::Key_Return);
    // The row keeps the full 8.25; only the text shown is cut to one decimal by the column's
    // mostra.
    QCOMPARE(g.m.valor(1, fNota).toDouble(), 8.25);
    QCOMPARE(g.at(1, cNota).data().toString(), QStringLiteral("8.3"));

    // a value refused through the editor leaves the cell as it was, with the message
    grade.setCurrentIndex(g.at(0, cNota));
    grade.edit(g.at(0, cNota));
    // The cell already holds 7.5, so its text is selected for the keys to replace it; otherwise
    // "12" could be added to what is there.
    editor()->selectAll();
    QTest::keyClicks(editor(), QStringLiteral("12"));
    QTest::keyClick(editor(), Qt::Key_Return);
    QCOMPARE(recusado.size(), 1);
    QCOMPARE(g.m.valor(0, fNota).toDouble(), 7.5);

    // a remark takes at most the column's length
    grade.setCurrentIndex(g.at(0, cObs));
    grade.edit(g.at(0, cObs));
    QCOMPARE(editor()->maxLength(), 10);
    // Twelve characters are typed and the line edit stops at ten, so the last two are dropped and
    // the model sees nothing to refuse.
    QTest::keyClicks(editor(), QStringLiteral("chegou tarde"));
    QCOMPARE(editor()->text(), QStringLiteral("chegou tar"));
    // what an open editor holds goes into the row when asked (a save, a close)
    DelegadoLinhas::confirmaEditor(&grade);
    QCOMPARE(g.m.valor(0, fObs), QVariant(QStringLiteral("chegou tar")));
    // Committing also closes the editor and hands the focus back to the grid.
    QCOMPARE(QApplication::focusWidget(), &grade);
    QCOMPARE(g.m.alteradas(), (QList<int>{0, 1}));
}

void TesteModeloLinhas::enterAvanca()
{
    Grade g;
    QWidget janela;
    auto *grade = new QTableView(&janela);
    auto *botao = new QPushButton(QStringLiteral("Gravar"), &janela);
    auto *v = new QVBoxLayout(&janela);
    v->addWidget(grade);
    v->addWidget(botao);
    grade->setModel(&g.m);
    int fins = 0;
    // The second argument runs when Enter ends an edit. avanca moves to the next cell typed into
    // and returns false when there is none, which is where the window sends the focus on; fins
    // counts those times.
    grade->setItemDelegate(new DelegadoLinhas(grade, [&] {
        if (!DelegadoLinhas::avanca(grade)) {
            ++fins;
            botao->setFocus();
        }
    }));
    grade->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked);
    // Hidden though editable, so that the walk has a column it must skip for being out of sight.
    grade->setColumnHidden(cMedia, true);
    janela.resize(900, 300);
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    janela.activateWindow();
    grade->setFocus();

    // the next cell typed into: past the calculated column and the hidden one, then the next row
    QCOMPARE(DelegadoLinhas::proxima(grade, g.at(0, cMatricula)), g.at(0, cCh1));
    QCOMPARE(DelegadoLinhas::proxima(grade, g.at(0, cCh2)), g.at(0, cNota));
    QCOMPARE(DelegadoLinhas::proxima(grade, g.at(0, cNota)), g.at(0, cObs));
    QCOMPARE(DelegadoLinhas::proxima(grade, g.at(0, cObs)), g.at(1, cCh1));
    // Past the last cell there is no wrap to the top: an invalid index is the sign avanca needs to
    // report the end.
    QVERIFY(!DelegadoLinhas::proxima(grade, g.at(1, cObs)).isValid());

    grade->setCurrentIndex(g.at(0, cCh2));
    QTest::keyClick(grade, 'f');
    QTest::keyClick(qobject_cast<QLineEdit *>(QApplication::focusWidget()), Qt::Key_Return);
    QCOMPARE(g.m.valor(0, fCh2), QVariant(QStringLiteral("F")));
    // The value was committed and the current cell moved past "Faltas", which is calculated, to
    // the grade.
    QCOMPARE(grade->currentIndex(), g.at(0, cNota));
    // Enter in the last cell of the last row leaves the grid
    grade->setCurrentIndex(g.at(1, cObs));
    grade->edit(g.at(1, cObs));
    QTest::keyClick(qobject_cast<QLineEdit *>(QApplication::focusWidget()), Qt::Key_Return);
    QCOMPARE(fins, 1);
    // The current cell stays where it was when there is nowhere to go.
    QCOMPARE(grade->currentIndex(), g.at(1, cObs));
    QVERIFY(botao->hasFocus());
    // unchanged remark: the row is as read
    QCOMPARE(g.m.alteradas(), QList<int>{0});
}

// Supplies main() with the application object the widgets need. The .moc include after it is
// required because the class with Q_OBJECT is declared in a .cpp.
QTEST_MAIN(TesteModeloLinhas)
#include "tst_modelolinhas.moc"
