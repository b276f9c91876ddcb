/*
 * Drives two line edits by keyboard, one that fills a code with zeros and one that completes a
 * date, together with the calendar window the date edit opens. Most widget tests put the edit in a
 * Janela beside a second edit, type into it and then move the focus to the second one, since
 * leaving the edit is what completes, accepts or refuses the text. Two tests bind an edit to a
 * model through QDataWidgetMapper and look at the value the model receives. The rules that turn
 * text into a date are also checked without a widget, through static functions that take today's
 * date as an argument.
 */
#include "EditCodigo.h"
#include "EditData.h"
#include "Mensagens.h"

#include <QDataWidgetMapper>
#include <QLabel>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <QtTest/QTest>

// A window with the edit under test and another edit to leave it for.
struct Janela
{
    // Held by value: it owns the layout and both edits, so they are destroyed with the Janela at
    // the end of the test.
    QWidget janela;
    QLineEdit *outro = nullptr;

    // Adding the edit to the layout makes janela its parent, so a caller passes a plain new and
    // never deletes it. The same pointer comes back with its own type, which lets a test create
    // and place the edit in one statement. Call it once per Janela, since a widget takes one
    // layout and outro holds one edit. The window is shown here but may not be active yet.
    template<typename T> T *com(T *edit)
    {
        auto *l = new QVBoxLayout(&janela);
        l->addWidget(edit);
        outro = new QLineEdit(&janela);
        outro->setObjectName(QStringLiteral("Outro"));
        l->addWidget(outro);
        janela.show();
        return edit;
    }
    // Moving the focus has its full effect only in an active window, so tests wait for this before
    // setFocus. It returns false on a timeout, which is why the calls sit inside QVERIFY.
    bool ativa() { return QTest::qWaitForWindowActive(&janela); }
};

// The class has no data members: each test builds its own widgets, so the tests do not depend on
// their order. A slot whose name has a twin ending in _data runs once for each row that twin adds.
class TesteEditsDados : public QObject
{
    Q_OBJECT
private slots:
    void zerosAoSair_data();
    void zerosAoSair();
    void zerosLigadoAoModelo();

    void normalizaECompleta_data();
    void normalizaECompleta();
    void digitarESair_data();
    void digitarESair();
    void pontoESeparador();
    void dataVaziaEhNulaNoModelo();
    void dataRecusadaSemAssumeDefault();
    void dataImpossivelRecusada_data();
    void dataImpossivelRecusada();
    void textoPostoDeFora();
    void escapeRestauraData();
    void pedeEdicaoAoDigitar();
    void seculoCurto();
    void calendarioAbreNoDiaDeHoje();
    void calendarioMudaMes_data();
    void calendarioMudaMes();
    void calendarioSetasComShift();
    void calendarioEscolheComEnter();
    void calendarioGrade();
    void calendarioNaoAbreSomenteLeitura();
    void calendarioSobOEditEFechaAoPerderFoco();
    void enterEEscapeChegamAJanela();
    void botaoComOnBtnClick();
};

void TesteEditsDados::zerosAoSair_data()
{
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("enche ate o tamanho") << 6 << "45" << "000045";
    // A blank code has to stay blank; filling it would turn a field left empty into the code
    // 000000.
    QTest::newRow("vazio fica vazio") << 6 << "" << "";
    QTest::newRow("ja no tamanho") << 6 << "123456" << "123456";
    QTest::newRow("serie") << 3 << "7" << "007";
    // 32767 is the maxLength a QLineEdit starts with, so this row is an edit whose size was not
    // set. Filling up to that length would give a text of 32767 characters, and 45 has to stay 45.
    QTest::newRow("sem tamanho nao enche") << 32767 << "45" << "45";
}

void TesteEditsDados::zerosAoSair()
{
    QFETCH(int, tamanho);
    QFETCH(QString, digitado);
    QFETCH(QString, esperado);
    Janela j;
    auto *e = j.com(new TDBZeros);
    e->setMaxLength(tamanho);
    QVERIFY(j.ativa());
    e->setFocus();
    QTest::keyClicks(e, digitado);
    // Nothing is filled during typing: with maxLength 6, zeros added after the 4 would leave no
    // room for the 5.
    QCOMPARE(e->text(), digitado);
    j.outro->setFocus();
    QCOMPARE(e->text(), esperado);
    QCOMPARE(e->Codigo(), esperado);
}

void TesteEditsDados::zerosLigadoAoModelo()
{
    // A mapping made without a property name uses the widget's user property. If Codigo were not
    // that property, the mapper below would read and write something else.
    QCOMPARE(TDBZeros::staticMetaObject.userProperty().name(), "Codigo");
    QStandardItemModel modelo(1, 1);
    modelo.setData(modelo.index(0, 0), QStringLiteral("000001"));
    Janela j;
    auto *e = j.com(new TDBZeros);
    e->setMaxLength(6);
    QDataWidgetMapper mapa;
    mapa.setModel(&modelo);
    mapa.addMapping(e, 0);
    mapa.toFirst();
    QCOMPARE(e->text(), QStringLiteral("000001"));
    QVERIFY(j.ativa());
    e->setFocus();
    // 000001 already takes up the six characters allowed, so without the selection the typed keys
    // would be rejected.
    e->selectAll();
    QTest::keyClicks(e, QStringLiteral("45"));
    j.outro->setFocus();
    // The mapper's default policy submits a field when its editor loses the focus. Pending events
    // are run before the model is read.
    QCoreApplication::processEvents();
    // The field receives the filled code, not the typed one.
    QCOMPARE(modelo.data(modelo.index(0, 0)).toString(), QStringLiteral("000045"));
    QCOMPARE(e->text(), QStringLiteral("000045"));
}

// The columns follow the stages of the parsing: the text in its dd/mm/yyyy shape, whether that is
// empty, whether it is a full real date, the date it is completed to, and whether what was typed
// can be accepted. The last three are not compared in the rows marked empty.
void TesteEditsDados::normalizaECompleta_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("overCentury");
    QTest::addColumn<QString>("normalizado");
    QTest::addColumn<bool>("vazia");
    QTest::addColumn<bool>("valida");
    QTest::addColumn<QDate>("completa");
    QTest::addColumn<bool>("possivel");
    // Today is 20/07/2024 in every row.
    QTest::newRow("dia e mes") << "5/3" << 0 << "05/03/0000" << false << false << QDate(2024, 3, 5) << true;
    // Normalising fixes only the shape and keeps day 31. Completing cuts the day to the last one
    // of the month, 28/02/2021, while the last column still marks the typed text as impossible.
    QTest::newRow("31 de fevereiro") << "31/2/2021" << 0 << "31/02/2021" << false << false << QDate(2021, 2, 28) << false;
    QTest::newRow("29 de fevereiro bissexto") << "29/2/2024" << 0 << "29/02/2024" << false << true << QDate(2024, 2, 29) << true;
    // 1900 divides by 100 but not by 400, so it is not a leap year and the day drops to 28. The
    // next row is the opposite case: 2000 divides by 400 and keeps its 29th.
    QTest::newRow("29 de fevereiro de 1900") << "29/2/1900" << 0 << "29/02/1900" << false << false << QDate(1900, 2, 28) << false;
    QTest::newRow("29 de fevereiro de 2000") << "29/2/2000" << 0 << "29/02/2000" << false << true << QDate(2000, 2, 29) << true;
    QTest::newRow("31 de abril") << "31/04/2023" << 0 << "31/04/2023" << false << false << QDate(2023, 4, 30) << false;
    QTest::newRow("zero sozinho limpa") << "0" << 0 << "00/00/0000" << true << false << QDate() << true;
    QTest::newRow("so separadores") << "//" << 0 << "00/00/0000" << true << false << QDate() << true;
    // Parts left out become zeros in the normalised text and are taken from today when completed:
    // 15 turns into 15/07/2024. The text is not a full date yet, but it is possible.
    QTest::newRow("dia sozinho") << "15" << 0 << "15/00/0000" << false << false << QDate(2024, 7, 15) << true;
    // A month above 12 is completed as December, 10/12/2023, but the text counts as impossible.
    QTest::newRow("mes acima de 12") << "10/13/2023" << 0 << "10/13/2023" << false << false << QDate(2023, 12, 10) << false;
    // A day typed as zero is completed with today's day, the 20th. Unlike a part left out, it
    // makes the text impossible.
    QTest::newRow("dia zero") << "0/5/2023" << 0 << "00/05/2023" << false << false << QDate(2023, 5, 20) << false;
    QTest::newRow("ano de dois digitos") << "1/1/21" << 0 << "01/01/2021" << false << true << QDate(2021, 1, 1) << true;
    // A single digit replaces only the last digit of the current year, so 3 gives 2023 and not
    // 2003.
    QTest::newRow("ano de um digito") << "1/1/3" << 0 << "01/01/2023" << false << true << QDate(2023, 1, 1) << true;
    // With OverCentury at 30, year 45 lies above it and goes to 1945, while 25 in the next row
    // lies below and stays in 2025.
    QTest::newRow("acima do OverCentury") << "1/1/45" << 30 << "01/01/1945" << false << true << QDate(1945, 1, 1) << true;
    QTest::newRow("abaixo do OverCentury") << "1/1/25" << 30 << "01/01/2025" << false << true << QDate(2025, 1, 1) << true;
    // The letters and the hyphen are dropped, leaving 1/2/2022. The hyphen does not separate
    // parts; if it did, an empty part would come before the 2.
    QTest::newRow("outros caracteres ignorados") << "a1x/-2/2022" << 0 << "01/02/2022" << false << true << QDate(2022, 2, 1) << true;
    QTest::newRow("mascara em branco") << "12/_3/2022" << 0 << "12/03/2022" << false << true << QDate(2022, 3, 12) << true;
    // The normalised text looks the same as that of a year left out, and Completa fills in 2024 in
    // both cases. Only the typed text tells them apart, so Possivel is given the text as typed and
    // not the normalised one.
    QTest::newRow("ano zero digitado") << "1/1/0000" << 0 << "01/01/0000" << false << false << QDate(2024, 1, 1) << false;
    QTest::newRow("so o dia, alem do mes corrente") << "31" << 0 << "31/00/0000" << false << false << QDate(2024, 7, 31) << true;
    // With no year typed the month still sets the limit: June has 30 days, so the date completes
    // to 30/06/2024 and the typed 31 is impossible. The row above passes because July has 31.
    QTest::newRow("31 sem ano, mes de 30 dias") << "31/6" << 0 << "31/06/0000" << false << false << QDate(2024, 6, 30) << false;
}

void TesteEditsDados::normalizaECompleta()
{
    QFETCH(QString, texto);
    QFETCH(int, overCentury);
    QFETCH(QString, normalizado);
    QFETCH(bool, vazia);
    QFETCH(bool, valida);
    QFETCH(QDate, completa);
    QFETCH(bool, possivel);
    // A fixed day keeps the rows stable, whatever day the tests run on.
    const QDate hoje(2024, 7, 20);
    const QString n = TXDBDateEdit::Normaliza(texto, overCentury, hoje);
    QCOMPARE(n, normalizado);
    QCOMPARE(TXDBDateEdit::Vazia(n), vazia);
    // An empty text has no date to validate or complete, so the remaining columns do not apply.
    if (vazia)
        return;
    QCOMPARE(TXDBDateEdit::Valida(n), valida);
    QCOMPARE(TXDBDateEdit::Completa(n, hoje), completa);
    QCOMPARE(TXDBDateEdit::Possivel(texto, overCentury, hoje), possivel);
}

void TesteEditsDados::digitarESair_data()
{
    // The edit works with the real current date here, so rows that leave out the month or the year
    // must compute what they expect from the clock.
    const QDate hoje = QDate::currentDate();
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QDate>("esperada");
    QTest::newRow("dia e mes no ano corrente") << "5/3" << QDate(hoje.year(), 3, 5);
    QTest::newRow("bissexto") << "29/2/2024" << QDate(2024, 2, 29);
    QTest::newRow("dia do mes corrente") << "15" << QDate(hoje.year(), hoje.month(), std::min(15, hoje.daysInMonth()));
    // Eight digits without separators are split by position: 07, 03 and 2022.
    QTest::newRow("completa") << "07032022" << QDate(2022, 3, 7);
    QTest::newRow("zero limpa") << "0" << QDate();
}

void TesteEditsDados::digitarESair()
{
    QFETCH(QString, digitado);
    QFETCH(QDate, esperada);
    Janela j;
    auto *e = j.com(new TXDBDateEdit);
    // No row expects this date, so every row is a real change. It is set before the spy is
    // created, which keeps it out of the count of signals.
    e->setData(QDate(2010, 10, 10));
    QSignalSpy alterada(e, &TXDBDateEdit::DataAlterada);
    QVERIFY(j.ativa());
    e->setFocus();
    // The selection is waited for because the Backspace below has to erase the whole old date.
    // Without it only the last digit would go, and the typed text would be added to the rest.
    QTRY_VERIFY(e->hasSelectedText()); // entering selects the text
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, digitado);
    // While typing, the value is already the date the text will become.
    QCOMPARE(e->Data(), esperada);
    j.outro->setFocus();
    QCOMPARE(e->Data(), esperada);
    QCOMPARE(e->text(), esperada.isValid() ? esperada.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    // Typing 5/3 passes through other dates, such as the 5th of the current month, yet one signal
    // comes out and it carries the final date.
    QCOMPARE(alterada.count(), 1);
    QCOMPARE(alterada.first().first().toDate(), esperada);
}

// The point has to work as a slash. If it were dropped like the other characters, 7.3.2022 would
// become 732022 and the parts would be lost.
void TesteEditsDados::pontoESeparador()
{
    Janela j;
    auto *e = j.com(new TXDBDateEdit);
    QVERIFY(j.ativa());
    e->setFocus();
    QTest::keyClicks(e, QStringLiteral("7.3.2022"));
    j.outro->setFocus();
    QCOMPARE(e->Data(), QDate(2022, 3, 7));
    QCOMPARE(e->text(), QStringLiteral("07/03/2022"));
}

void TesteEditsDados::dataVaziaEhNulaNoModelo()
{
    // As with Codigo, the mapper finds the value through the user property, so the date and not
    // the text must be that property.
    QCOMPARE(TXDBDateEdit::staticMetaObject.userProperty().name(), "Data");
    QStandardItemModel modelo(1, 1);
    modelo.setData(modelo.index(0, 0), QDate(2020, 5, 1));
    Janela j;
    auto *e = j.com(new TXDBDateEdit);
    QDataWidgetMapper mapa;
    mapa.setModel(&modelo);
    mapa.addMapping(e, 0);
    mapa.toFirst();
    QCOMPARE(e->text(), QStringLiteral("01/05/2020"));
    QVERIFY(j.ativa());
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    j.outro->setFocus();
    QCoreApplication::processEvents();
    const QVariant gravado = modelo.data(modelo.index(0, 0));
    QVERIFY(!gravado.toDate().isValid());
    // 30/12/1899 is day zero of OLE automation dates, which an empty date stored as the number 0
    // would turn into. The model must get no date at all.
    QVERIFY(gravado.toDate() != QDate(1899, 12, 30));
    QVERIFY(e->Data().isNull());
    QCOMPARE(e->text(), QString());

    // And a typed date reaches the model completed.
    e->setFocus();
    QTest::keyClicks(e, QStringLiteral("1/2/2023"));
    j.outro->setFocus();
    QCoreApplication::processEvents();
    QCOMPARE(modelo.data(modelo.index(0, 0)).toDate(), QDate(2023, 2, 1));
}

// With AssumeDefault off, 31/2/2021 is not replaced by 28/02/2021. The stored date stays in Data()
// both during typing and after leaving, the error signal comes once, and the user is brought back
// to the text.
void TesteEditsDados::dataRecusadaSemAssumeDefault()
{
    Janela j;
    auto *e = j.com(new TXDBDateEdit);
    e->setAssumeDefault(false);
    e->setData(QDate(2020, 1, 1));
    QSignalSpy erro(e, &TXDBDateEdit::OnDateError);
    QSignalSpy alterada(e, &TXDBDateEdit::DataAlterada);
    QVERIFY(j.ativa());
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, QStringLiteral("31/2/2021"));
    QCOMPARE(e->Data(), QDate(2020, 1, 1));
    j.outro->setFocus();
    QCOMPARE(erro.count(), 1);
    // The focus goes to the other edit first and then returns, so its return is waited for and not
    // checked at once.
    QTRY_VERIFY(e->hasFocus());
    QVERIFY(e->hasSelectedText());
    QCOMPARE(e->Data(), QDate(2020, 1, 1));
    QCOMPARE(alterada.count(), 0);
    // A valid date is still accepted.
    e->selectAll();
    QTest::keyClicks(e, QStringLiteral("28/2/2021"));
    j.outro->setFocus();
    QCOMPARE(e->Data(), QDate(2021, 2, 28));
    QCOMPARE(erro.count(), 1);
}

void TesteEditsDados::dataImpossivelRecusada_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("mensagem");   // empty: accepted
    QTest::addColumn<QDate>("esperada");
    // Must be the same date that dataImpossivelRecusada stores before typing, since a refused row
    // expects to find it untouched.
    const QDate antiga(2020, 1, 1);
    QTest::newRow("31/02") << "31/02/2024" << "31/02/2024" << antiga;
    QTest::newRow("29/02 bissexto") << "29/02/2024" << "" << QDate(2024, 2, 29);
    QTest::newRow("29/02 comum") << "29/02/2023" << "29/02/2023" << antiga;
    QTest::newRow("00/01") << "00/01/2024" << "00/01/2024" << antiga;
    QTest::newRow("mes 13") << "10/13/2024" << "10/13/2024" << antiga;
    // Clearing the field is not an error: it gives a null date and no message.
    QTest::newRow("vazia") << "" << "" << QDate();
}

void TesteEditsDados::dataImpossivelRecusada()
{
    // the edit keeps the focus and the stored date, and the message names its field
    QFETCH(QString, digitado);
    QFETCH(QString, mensagem);
    QFETCH(QDate, esperada);
    // Collects the messages from here on, so it has to exist before the edit can refuse anything.
    Mensagens::Gravador msgs;
    Janela j;
    auto *e = j.com(new TXDBDateEdit);
    // The message takes the field's name from the label whose buddy is the edit, without the
    // ampersand of the shortcut and the final colon: "Data de Nascimento".
    auto *rotulo = new QLabel(QStringLiteral("&Data de Nascimento:"), &j.janela);
    rotulo->setBuddy(e);
    e->setData(QDate(2020, 1, 1));
    QVERIFY(j.ativa());
    e->setFocus();
    e->selectAll();
    // Needed for the empty row, where no key is typed afterwards and the old date would otherwise
    // stay in the edit.
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, digitado);
    // The refusal is already known while the edit has the focus; the message itself is checked
    // after leaving.
    QCOMPARE(e->Recusa().isEmpty(), mensagem.isEmpty());
    j.outro->setFocus();
    QCOMPARE(e->Data(), esperada);
    if (mensagem.isEmpty()) {
        QVERIFY(msgs.textos().isEmpty());
        QVERIFY(e->Recusa().isEmpty());
        return;
    }
    // One message is expected and no more, even though the focus moves away and comes back. For
    // the first row it ends in "31/02/2024." with the typed text.
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Data inválida no campo \"Data de Nascimento\": ") + mensagem + u'.'});
    QTRY_VERIFY(e->hasFocus());
    QVERIFY(e->hasSelectedText());
    QCOMPARE(e->Recusa(), msgs.textos().constFirst());
    // Escape gives the stored date back
    QTest::keyClick(e, Qt::Key_Escape);
    QVERIFY(e->Recusa().isEmpty());
    QCOMPARE(e->Data(), QDate(2020, 1, 1));
}

void TesteEditsDados::textoPostoDeFora()
{
    // a text set on the edit without typing (assistive technology) is what the edit holds:
    // its date when it is one, refused when it is impossible
    Janela j;
    auto *e = j.com(new TXDBDateEdit);
    // With no label as buddy, the accessible name supplies the field name for the message.
    e->setAccessibleName(QStringLiteral("Emissão"));
    e->setData(QDate(2020, 1, 1));
    e->setText(QStringLiteral("05/06/2021"));
    QCOMPARE(e->Data(), QDate(2021, 6, 5));
    QVERIFY(e->Recusa().isEmpty());
    e->setText(QStringLiteral("31/02/2021"));
    QCOMPARE(e->Recusa(), QStringLiteral("Data inválida no campo \"Emissão\": 31/02/2021."));
    // The date falls back to the one last given by setData, 01/01/2020, and not to 05/06/2021,
    // which was only text put in the edit and never stored.
    QCOMPARE(e->Data(), QDate(2020, 1, 1));
    // The date is equal to the stored one, yet setting it must still drop the refused text. A
    // setData that returned early for an unchanged date would leave the refusal in place.
    e->setData(QDate(2020, 1, 1));
    QVERIFY(e->Recusa().isEmpty());
}

void TesteEditsDados::escapeRestauraData()
{
    Janela j;
    auto *e = j.com(new TXDBDateEdit);
    e->setData(QDate(2020, 6, 15));
    QVERIFY(j.ativa());
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, QStringLiteral("1/1/2001"));
    // Escape throws away the typed text, shows the stored date again and selects it. Leaving
    // afterwards must not bring 01/01/2001 back.
    QTest::keyClick(e, Qt::Key_Escape);
    QCOMPARE(e->text(), QStringLiteral("15/06/2020"));
    QVERIFY(e->hasSelectedText());
    j.outro->setFocus();
    QCOMPARE(e->Data(), QDate(2020, 6, 15));
}

void TesteEditsDados::pedeEdicaoAoDigitar()
{
    Janela j;
    auto *e = j.com(new TXDBDateEdit);
    QSignalSpy edicao(e, &TXDBDateEdit::PedeEdicao);
    QVERIFY(j.ativa());
    e->setFocus();
    // Moving the cursor changes no text, so it must not ask for the record to be put in edit.
    QTest::keyClick(e, Qt::Key_Left);
    QCOMPARE(edicao.count(), 0);
    QTest::keyClick(e, Qt::Key_1);
    QCOMPARE(edicao.count(), 1);
    // The request is repeated for each key that changes the text, Backspace included; the edit
    // does not remember that it already asked.
    QTest::keyClick(e, Qt::Key_Backspace);
    QCOMPARE(edicao.count(), 2);
    // A read-only edit takes no text, so the count must stay at 2.
    e->setReadOnly(true);
    QTest::keyClick(e, Qt::Key_2);
    QCOMPARE(edicao.count(), 2);
}

// The short form loses the century. Reading 02/04/85 again with the current century would give
// 2085, so an edit that was not typed in has to keep its date and not parse its own text on
// leaving.
void TesteEditsDados::seculoCurto()
{
    Janela j;
    auto *e = j.com(new TXDBDateEdit);
    e->setCentury(false);
    e->setData(QDate(1985, 4, 2));
    QCOMPARE(e->text(), QStringLiteral("02/04/85"));
    // Leaving without typing keeps the stored century.
    QVERIFY(j.ativa());
    e->setFocus();
    j.outro->setFocus();
    QCOMPARE(e->Data(), QDate(1985, 4, 2));
}

void TesteEditsDados::calendarioAbreNoDiaDeHoje()
{
    Janela j;
    auto *e = j.com(new TXDBDateEdit);
    QVERIFY(j.ativa());
    e->setFocus();
    QTest::keyClick(e, Qt::Key_F8);
    TFrmDBDateEdit *cal = e->Calendario();
    QVERIFY(cal);
    QVERIFY(cal->isVisible());
    QCOMPARE(cal->size(), QSize(179, 131));
    const QDate hoje = QDate::currentDate();
    // The edit is empty, so the calendar starts on today's date; opening it stores nothing, as the
    // null date after Escape shows.
    QCOMPARE(cal->DataSelecionada(), hoje);
    QCOMPARE(cal->findChild<QLabel *>(QStringLiteral("Titulo"))->text(),
             cal->Titulo());
    QVERIFY(cal->Titulo().endsWith(u'/' + QString::number(hoje.year())));
    QVERIFY(cal->Titulo().at(0).isUpper());
    QTest::keyClick(cal, Qt::Key_Escape);
    // Escape only hides the calendar. The same pointer is used again below, so closing must not
    // destroy the window.
    QVERIFY(!cal->isVisible());
    QVERIFY(e->Data().isNull());

    // "c" opens it too, at the edit's date.
    e->setData(QDate(2021, 8, 9));
    e->setFocus();
    QTest::keyClick(e, Qt::Key_C);
    QVERIFY(cal->isVisible());
    QCOMPARE(cal->DataSelecionada(), QDate(2021, 8, 9));
    QCOMPARE(cal->Titulo(), QStringLiteral("Agosto/2021"));
}

void TesteEditsDados::calendarioMudaMes_data()
{
    QTest::addColumn<QDate>("inicio");
    QTest::addColumn<int>("passo");
    QTest::addColumn<int>("modificadores");
    QTest::addColumn<QDate>("esperada");
    QTest::newRow("mes seguinte") << QDate(2023, 3, 15) << 1 << int(Qt::NoModifier) << QDate(2023, 4, 15);
    QTest::newRow("dezembro para janeiro") << QDate(2023, 12, 10) << 1 << int(Qt::NoModifier) << QDate(2024, 1, 10);
    QTest::newRow("janeiro para dezembro") << QDate(2024, 1, 10) << -1 << int(Qt::NoModifier) << QDate(2023, 12, 10);
    // The day is cut to the length of the target month: 31/01/2024 goes to 29/02/2024, and to the
    // 28th in a common year.
    QTest::newRow("31 para fevereiro bissexto") << QDate(2024, 1, 31) << 1 << int(Qt::NoModifier) << QDate(2024, 2, 29);
    QTest::newRow("31 para fevereiro comum") << QDate(2023, 1, 31) << 1 << int(Qt::NoModifier) << QDate(2023, 2, 28);
    QTest::newRow("shift ano") << QDate(2023, 3, 15) << 1 << int(Qt::ShiftModifier) << QDate(2024, 3, 15);
    // Shift moves by a year, and 29/02 has no match in 2025, so the day becomes 28. Control, in
    // the next row, moves by ten years.
    QTest::newRow("shift de 29 de fevereiro") << QDate(2024, 2, 29) << 1 << int(Qt::ShiftModifier) << QDate(2025, 2, 28);
    QTest::newRow("ctrl dez anos") << QDate(2023, 3, 15) << -1 << int(Qt::ControlModifier) << QDate(2013, 3, 15);
}

void TesteEditsDados::calendarioMudaMes()
{
    QFETCH(QDate, inicio);
    QFETCH(int, passo);
    QFETCH(int, modificadores);
    QFETCH(QDate, esperada);
    // The calendar is used alone and never shown, since the month arithmetic needs neither an edit
    // nor a visible window.
    TFrmDBDateEdit cal;
    cal.defineData(inicio);
    cal.MudaMes(passo, Qt::KeyboardModifiers(modificadores));
    QCOMPARE(cal.DataSelecionada(), esperada);
}

void TesteEditsDados::calendarioSetasComShift()
{
    Janela j;
    auto *e = j.com(new TXDBDateEdit);
    e->setData(QDate(2023, 3, 15));
    QVERIFY(j.ativa());
    e->AbreCalendario();
    TFrmDBDateEdit *cal = e->Calendario();
    QWidget *setas = cal->findChild<QWidget *>(QStringLiteral("UpDown1"));
    QVERIFY(setas);
    // The upper half of the arrows steps forward and the lower half back. Shift turns the step
    // into a year, so 15/03/2023 becomes 15/03/2024, and the plain click below then goes back one
    // month to 15/02/2024.
    QTest::mouseClick(setas, Qt::LeftButton, Qt::ShiftModifier, QPoint(setas->width() / 2, 2));
    QCOMPARE(cal->DataSelecionada(), QDate(2024, 3, 15));
    QCOMPARE(cal->Titulo(), QStringLiteral("Março/2024"));
    QTest::mouseClick(setas, Qt::LeftButton, Qt::NoModifier, QPoint(setas->width() / 2, setas->height() - 2));
    QCOMPARE(cal->DataSelecionada(), QDate(2024, 2, 15));
}

void TesteEditsDados::calendarioEscolheComEnter()
{
    Janela j;
    auto *e = j.com(new TXDBDateEdit);
    e->setData(QDate(2023, 3, 15));
    QSignalSpy edicao(e, &TXDBDateEdit::PedeEdicao);
    QVERIFY(j.ativa());
    e->setFocus();
    QTest::keyClick(e, Qt::Key_F8);
    TFrmDBDateEdit *cal = e->Calendario();
    QTest::keyClick(cal, Qt::Key_Right);
    QTest::keyClick(cal, Qt::Key_Return);
    QVERIFY(!cal->isVisible());
    // A date chosen in the calendar changes the field just as typing does, so it must ask for the
    // edit too, once and not for each key pressed in the calendar.
    QCOMPARE(edicao.count(), 1);
    QCOMPARE(e->text(), QStringLiteral("16/03/2023"));
    QCOMPARE(e->Data(), QDate(2023, 3, 16));
    QTRY_COMPARE(e->Data(), QDate(2023, 3, 16));
    j.outro->setFocus();
    QCOMPARE(e->Data(), QDate(2023, 3, 16));
}

void TesteEditsDados::calendarioGrade()
{
    TFrmDBDateEdit cal;
    cal.defineData(QDate(2023, 3, 15)); // 1 March 2023 is a Wednesday
    // The grid starts on the Sunday on or before the first of the month. Three days before
    // Wednesday, 1 March is 26 February.
    QCOMPARE(cal.PrimeiroDia(), QDate(2023, 2, 26));
    QCOMPARE(cal.DiaDaCelula(1, 3), QDate(2023, 3, 1));
    // Row 0 holds no days, so the days fill rows 1 to 6. Cell (6, 6) is 5 weeks and 6 days after
    // the first: 26 February plus 41 days is 8 April.
    QCOMPARE(cal.DiaDaCelula(6, 6), QDate(2023, 4, 8));
    cal.defineData(QDate(2026, 11, 3)); // 1 November 2026 is a Sunday: the grid starts on it
    QCOMPARE(cal.PrimeiroDia(), QDate(2026, 11, 1));

    // A click on a day of another month shows that month.
    cal.defineData(QDate(2023, 3, 15));
    cal.show();
    QWidget *grade = cal.findChild<QWidget *>(QStringLiteral("Grade"));
    // The point falls in column 0 of row 1, which is 26 February while March is shown.
    QTest::mouseClick(grade, Qt::LeftButton, Qt::NoModifier,
                      QPoint(TFrmDBDateEdit::LarguraCelula / 2, TFrmDBDateEdit::AlturaCelula + 5));
    QCOMPARE(cal.DataSelecionada(), QDate(2023, 2, 26));
    QCOMPARE(cal.Titulo(), QStringLiteral("Fevereiro/2023"));
    QSignalSpy escolhida(&cal, &TFrmDBDateEdit::Escolhida);
    // The grid now shows February 2023 and starts on 29 January, so column 3 of row 2 is 8
    // February. A double click chooses the day, while the single click above only moved the
    // selection.
    QTest::mouseDClick(grade, Qt::LeftButton, Qt::NoModifier,
                       QPoint(TFrmDBDateEdit::LarguraCelula * 3 + 5, TFrmDBDateEdit::AlturaCelula * 2 + 5));
    QCOMPARE(escolhida.count(), 1);
    QCOMPARE(escolhida.first().first().toDate(), cal.DiaDaCelula(2, 3));
}

void TesteEditsDados::calendarioNaoAbreSomenteLeitura()
{
    Janela j;
    auto *e = j.com(new TXDBDateEdit);
    e->setReadOnly(true);
    QVERIFY(j.ativa());
    e->setFocus();
    QTest::keyClick(e, Qt::Key_F8);
    e->AbreCalendario();
    // The calendar is created when first needed, so a null pointer is as good a result here as a
    // hidden window.
    QVERIFY(!e->Calendario() || !e->Calendario()->isVisible());
}

void TesteEditsDados::botaoComOnBtnClick()
{
    Janela j;
    auto *e = j.com(new TXDBDateEdit);
    e->setShowButton(true);
    QVERIFY(j.ativa());
    QVERIFY(e->Botao()->isVisible());
    QTest::mouseClick(e->Botao(), Qt::LeftButton);
    QVERIFY(e->Calendario() && e->Calendario()->isVisible());
    e->Calendario()->close();

    auto *e2 = new TXDBDateEdit(&j.janela);
    e2->setShowButton(true);
    e2->show();
    int cliques = 0;
    // A receiver connected to OnBtnClick takes the click over: the calendar is not even created.
    // With nothing connected, as for the first edit, the button opens it.
    connect(e2, &TXDBDateEdit::OnBtnClick, e2, [&] { ++cliques; });
    QTest::mouseClick(e2->Botao(), Qt::LeftButton);
    QCOMPARE(cliques, 1);
    QVERIFY(!e2->Calendario());
}

void TesteEditsDados::calendarioSobOEditEFechaAoPerderFoco()
{
    Janela j;
    auto *e = j.com(new TXDBDateEdit);
    j.janela.move(10, 10);
    QVERIFY(j.ativa());
    e->setFocus();
    e->AbreCalendario();
    TFrmDBDateEdit *cal = e->Calendario();
    // The calendar hangs from the edit's lower left corner, 2 pixels to the left and overlapping
    // it by 3.
    QCOMPARE(cal->pos(), e->mapToGlobal(QPoint(-2, e->height() - 3)));
    // The calendar has to be active first, or activating the other window would take nothing away
    // from it.
    QTRY_VERIFY(cal->isActiveWindow());
    j.janela.activateWindow();
    QTRY_VERIFY(!cal->isVisible());

    // Without AutoHideCalendar it stays open.
    e->setAutoHideCalendar(false);
    e->AbreCalendario();
    QTRY_VERIFY(cal->isActiveWindow());
    j.janela.activateWindow();
    // Waiting until the main window is active gives the calendar time to lose its activation.
    // Checked earlier, it would be visible in either case.
    QTRY_VERIFY(j.janela.isActiveWindow());
    QVERIFY(cal->isVisible());
    cal->close();
}

namespace {
// A window that records the keys that reach it.
class JanelaTeclas : public QWidget
{
public:
    QList<int> teclas;

protected:
    // A key gets here only when the child with the focus does not accept it, so the list shows
    // what the edit lets through.
    void keyPressEvent(QKeyEvent *e) override { teclas << e->key(); }
};
} // namespace

void TesteEditsDados::enterEEscapeChegamAJanela()
{
    JanelaTeclas janela;
    auto *e = new TXDBDateEdit(&janela);
    auto *outro = new QLineEdit(&janela);
    outro->move(0, 40);
    janela.show();
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    e->setFocus();
    QTest::keyClicks(e, QStringLiteral("1"));
    QTest::keyClick(e, Qt::Key_Return);
    QTest::keyClick(e, Qt::Key_Escape);
    // Return and Escape have to go on to the window, where a form can act on them. The digit is
    // missing from the list because the edit consumed it.
    QCOMPARE(janela.teclas, QList<int>({Qt::Key_Return, Qt::Key_Escape}));
}

QTEST_MAIN(TesteEditsDados)
#include "tst_editsdados.moc"
