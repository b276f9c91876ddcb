// What a user types into a mark or lessons cell: accepted and stored as hundredths, or
// refused with the message shown in the cell.
#include "NotaDigitada.h"

#include <QtTest/QTest>

// Table-driven checks of the NotaDigitada functions: Qt Test runs a slot ending in _data first,
// then the slot of the same name without that ending once per row, so the paired names must stay
// in step.
class TesteNotaDigitada : public QObject
{
    Q_OBJECT
private slots:
    void nota_data();
    void nota();
    void inteiro_data();
    void inteiro();
    void mostraEEdita();
};

void TesteNotaDigitada::nota_data()
{
    // The column names and types must match the QFETCH lines in nota(), which look them up by name
    // at run time, not at compile time.
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("aceita");
    // -1 can stand for an empty result because a negative mark is refused, so no accepted row
    // yields it as a real value.
    QTest::addColumn<qlonglong>("centesimos");   // -1: cleared
    QTest::addColumn<QString>("mensagem");

    QTest::newRow("virgula") << "7,5" << true << 750LL << "";
    QTest::newRow("ponto") << "7.5" << true << 750LL << "";
    QTest::newRow("inteiro") << "8" << true << 800LL << "";
    QTest::newRow("espacos") << " 6,25 " << true << 625LL << "";
    QTest::newRow("so decimais") << ",5" << true << 50LL << "";
    QTest::newRow("zero") << "0" << true << 0LL << "";
    QTest::newRow("vazio limpa") << "" << true << -1LL << "";
    // 6,255 is 625.5 hundredths and the half goes up, to 626; 6.254 is 625.4 and goes down, to
    // 625.
    QTest::newRow("tres casas arredonda para cima") << "6,255" << true << 626LL << "";
    QTest::newRow("tres casas arredonda para baixo") << "6.254" << true << 625LL << "";
    QTest::newRow("metade de centesimo") << "4.995" << true << 500LL << "";
    // the scale: 0 to 10, a typo such as "75" for "7.5" refused
    const QString fora = QStringLiteral("Nota deve estar entre 0 e 10");
    QTest::newRow("dez") << "10" << true << 1000LL << "";
    QTest::newRow("dez com decimais") << "10,00" << true << 1000LL << "";
    // The upper limit applies to the rounded mark: 10.004 becomes 1000 hundredths and passes,
    // while 10.005 becomes 1001 and is refused.
    QTest::newRow("arredonda para dez") << "10.004" << true << 1000LL << "";
    QTest::newRow("10.01") << "10.01" << false << 0LL << fora;
    QTest::newRow("arredonda para alem de dez") << "10.005" << false << 0LL << fora;
    QTest::newRow("onze") << "11" << false << 0LL << fora;
    QTest::newRow("75 por 7.5") << "75" << false << 0LL << fora;
    QTest::newRow("alem da coluna") << "10000" << false << 0LL << fora;
    QTest::newRow("negativa") << "-1" << false << 0LL << fora;
    // A signed number is still read as a number, so it gets the range message and not the one for
    // invalid text.
    QTest::newRow("negativa com virgula") << "-0,5" << false << 0LL << fora;
    QTest::newRow("letras") << "sete" << false << 0LL
                            << "Nota inválida: \"sete\". Digite apenas números, com \",\" ou \".\" antes dos décimos.";
    QTest::newRow("numero com letra") << "7a" << false << 0LL
                                      << "Nota inválida: \"7a\". Digite apenas números, com \",\" ou \".\" antes dos décimos.";
    // Qt's own number parsing would take "1e2" as 100; the expected message shows it must be
    // refused for its form, not for its range.
    QTest::newRow("exponencial") << "1e2" << false << 0LL
                                 << "Nota inválida: \"1e2\". Digite apenas números, com \",\" ou \".\" antes dos décimos.";
    QTest::newRow("dois separadores") << "7,5,1" << false << 0LL
                                      << "Nota inválida: \"7,5,1\". Digite apenas números, com \",\" ou \".\" antes dos décimos.";
}

void TesteNotaDigitada::nota()
{
    QFETCH(QString, texto);
    QFETCH(bool, aceita);
    QFETCH(qlonglong, centesimos);
    QFETCH(QString, mensagem);
    const NotaDigitada::Leitura r = NotaDigitada::nota(texto);
    QCOMPARE(r.aceita, aceita);
    QCOMPARE(r.mensagem, mensagem);
    // Refused rows carry 0 in this column only as filler, so the value is compared for accepted
    // rows alone.
    if (aceita)
        QCOMPARE(r.centesimos.value_or(-1), centesimos);
}

void TesteNotaDigitada::inteiro_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("aceita");
    QTest::addColumn<int>("valor");   // -1: cleared
    QTest::newRow("numero") << "40" << true << 40;
    QTest::newRow("vazio") << "" << true << -1;
    QTest::newRow("zero") << "0" << true << 0;
    QTest::newRow("negativo") << "-2" << false << 0;
    // Unlike a mark, a count with decimals is refused rather than rounded.
    QTest::newRow("decimal") << "2,5" << false << 0;
    QTest::newRow("letras") << "dez" << false << 0;
    // 40000 fits in an int, so the accepted range is narrower than the type that holds the result.
    QTest::newRow("grande demais") << "40000" << false << 0;
}

void TesteNotaDigitada::inteiro()
{
    QFETCH(QString, texto);
    QFETCH(bool, aceita);
    QFETCH(int, valor);
    const NotaDigitada::LeituraInteiro r = NotaDigitada::inteiro(texto);
    QCOMPARE(r.aceita, aceita);
    // The message must be empty exactly when the text is accepted; its wording is left open here.
    QCOMPARE(r.mensagem.isEmpty(), aceita);
    if (aceita)
        QCOMPARE(r.valor.value_or(-1), valor);
}

void TesteNotaDigitada::mostraEEdita()
{
    // shown with one decimal, half up; edited with every decimal it holds
    QCOMPARE(NotaDigitada::mostra(std::optional<qint64>(725)), QStringLiteral("7.3"));
    QCOMPARE(NotaDigitada::mostra(std::optional<qint64>(724)), QStringLiteral("7.2"));
    QCOMPARE(NotaDigitada::mostra(std::optional<qint64>()), QString());
    // Rounding 4.9499998 straight to one decimal would give 4.9; 5.0 comes from going to
    // hundredths first (4.95), then half up.
    QCOMPARE(NotaDigitada::mostra(QVariant(4.9499998)), QStringLiteral("5.0"));
    // Editing starts from 7.25, not the 7.3 on display, so confirming an untouched cell keeps the
    // stored mark. Trailing zeros are dropped: 750 gives 7.5 and 800 gives 8.
    QCOMPARE(NotaDigitada::paraEdicao(725), QStringLiteral("7.25"));
    QCOMPARE(NotaDigitada::paraEdicao(750), QStringLiteral("7.5"));
    QCOMPARE(NotaDigitada::paraEdicao(800), QStringLiteral("8"));
    QCOMPARE(NotaDigitada::paraEdicao(0), QStringLiteral("0"));
    QCOMPARE(NotaDigitada::valor(626).toString(), QStringLiteral("6.26"));
    // No mark becomes a null QVariant, distinct from a mark of 0.
    QVERIFY(NotaDigitada::valor(std::nullopt).isNull());
}

// Runs without creating an application object, so tests added here can't rely on widgets or an
// event loop.
QTEST_APPLESS_MAIN(TesteNotaDigitada)
#include "tst_notadigitada.moc"
