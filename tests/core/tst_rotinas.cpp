/*
 * Checks free routines for zero padding, dates and their names, number formats, file size, the
 * version text embedded in a file, and deleting rows from a table. In the table-driven cases a
 * _data slot fills columns that its partner slot fetches by name. The file cases write into a
 * temporary directory that goes away with the test. The cases that delete rows build their own
 * BancoTeste, put four known rows in it and count what is left. The locale case changes the
 * default QLocale of the process, which stays set for the slots run after it.
 */
#include "BancoTeste.h"
#include "TextosData.h"
#include "Rotinas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest/QTest>

// Qt Test runs the private slots in the order declared and pairs X with X_data by name, so
// renaming one means renaming the other.
class TesteRotinas : public QObject
{
    Q_OBJECT
private slots:
    void zerosEsquerda_data();
    void zerosEsquerda();
    void partesDaData_data();
    void partesDaData();
    void somaDias_data();
    void somaDias();
    void nomesDeDiasEMeses();
    void padraoDaExecucaoNaLocale();
    void tamanhoDeArquivo();
    void versaoDoProprioPrograma();
    void versaoDeArquivoSemInformacao_data();
    void versaoDeArquivoSemInformacao();
    void limpaTabelaInteira();
    void limpaTabelaSoDoAno();
    void limpaTabelaRecusaNomeQueNaoEIdentificador_data();
    void limpaTabelaRecusaNomeQueNaoEIdentificador();
    void limpaTabelaInexistenteFalha();
};

// The width is a minimum: a text that is longer comes back whole, as "1234567" does at width 6.
// Blanks count as characters, so " 5" at width 4 gets two zeros in front and gives "00 5".
void TesteRotinas::zerosEsquerda_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("largura");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("codigo de entidade") << "42" << 6 << "000042";
    QTest::newRow("mais longo nao corta") << "1234567" << 6 << "1234567";
    QTest::newRow("ja na largura") << "000123" << 6 << "000123";
    QTest::newRow("vazio enche") << "" << 3 << "000";
    QTest::newRow("serie") << "7" << 3 << "007";
    QTest::newRow("brancos nao aparados") << " 5" << 4 << "00 5";
    QTest::newRow("largura zero") << "9" << 0 << "9";
}

void TesteRotinas::zerosEsquerda()
{
    QFETCH(QString, texto);
    QFETCH(int, largura);
    QFETCH(QString, esperado);
    QCOMPARE(ZerosEsquerda(texto, largura), esperado);
}

// The day is written without a leading zero and the month with a capital letter and its cedilla,
// so 7 March 2022 gives "7 de Março de 2022".
void TesteRotinas::partesDaData_data()
{
    QTest::addColumn<QDate>("data");
    QTest::addColumn<QString>("extenso");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<int>("dia");
    QTest::addColumn<int>("ano");
    QTest::newRow("primeiro do ano") << QDate(2023, 1, 1) << "1 de Janeiro de 2023" << "Janeiro" << 1 << 2023;
    QTest::newRow("marco com cedilha") << QDate(2022, 3, 7) << "7 de Março de 2022" << "Março" << 7 << 2022;
    QTest::newRow("fim de marco") << QDate(2022, 3, 31) << "31 de Março de 2022" << "Março" << 31 << 2022;
    QTest::newRow("dia bissexto") << QDate(2024, 2, 29) << "29 de Fevereiro de 2024" << "Fevereiro" << 29 << 2024;
    QTest::newRow("dezembro") << QDate(1999, 12, 25) << "25 de Dezembro de 1999" << "Dezembro" << 25 << 1999;
    // An invalid date gives empty texts. The two zeros only fill the columns, because partesDaData
    // skips day and year for this row.
    QTest::newRow("invalida") << QDate() << "" << "" << 0 << 0;
}

void TesteRotinas::partesDaData()
{
    QFETCH(QDate, data);
    QFETCH(QString, extenso);
    QFETCH(QString, mes);
    QFETCH(int, dia);
    QFETCH(int, ano);
    QCOMPARE(DataExtenso(data), extenso);
    QCOMPARE(MesExtenso(data), mes);
    if (data.isValid()) {
        QCOMPARE(DiaDaData(data), dia);
        QCOMPARE(AnoDaData(data), ano);
    }
}

void TesteRotinas::somaDias_data()
{
    QTest::addColumn<int>("dias");
    QTest::addColumn<QDate>("inicio");
    QTest::addColumn<QDate>("esperado");
    // December has 31 days: 25 + 10 is 35, less 31 leaves 4 January of the next year.
    QTest::newRow("vira o ano") << 10 << QDate(2021, 12, 25) << QDate(2022, 1, 4);
    QTest::newRow("fim de fevereiro bissexto") << 1 << QDate(2024, 2, 28) << QDate(2024, 2, 29);
    QTest::newRow("fim de fevereiro comum") << 1 << QDate(2023, 2, 28) << QDate(2023, 3, 1);
    // A century year is leap only when divisible by 400, so 1900 goes from 28 February straight to
    // 1 March while 2000 still has a 29th.
    QTest::newRow("1900 nao e bissexto") << 1 << QDate(1900, 2, 28) << QDate(1900, 3, 1);
    QTest::newRow("2000 e bissexto") << 1 << QDate(2000, 2, 28) << QDate(2000, 2, 29);
    QTest::newRow("fim de mes de 30 dias") << 1 << QDate(2022, 4, 30) << QDate(2022, 5, 1);
    QTest::newRow("negativo volta o mes") << -1 << QDate(2022, 3, 1) << QDate(2022, 2, 28);
    // 2024 has 366 days, so that many days back from 1 January 2025 land on 1 January 2024;
    // crossing 2023 in the next row takes 365.
    QTest::newRow("negativo sobre ano bissexto") << -366 << QDate(2025, 1, 1) << QDate(2024, 1, 1);
    QTest::newRow("negativo sobre ano comum") << -365 << QDate(2024, 1, 1) << QDate(2023, 1, 1);
    QTest::newRow("zero") << 0 << QDate(2022, 7, 15) << QDate(2022, 7, 15);
}

void TesteRotinas::somaDias()
{
    QFETCH(int, dias);
    QFETCH(QDate, inicio);
    QFETCH(QDate, esperado);
    QCOMPARE(SomaDias(dias, inicio), esperado);
}

// The lists are built through the lookup functions and compared whole, so a name shifted by one
// position shows up at once.
void TesteRotinas::nomesDeDiasEMeses()
{
    using namespace PadraoRegional;
    QStringList curtos, longos, mesesCurtos, mesesLongos;
    // Sunday first; Qt gives Sunday as 7.
    for (int d : {7, 1, 2, 3, 4, 5, 6}) {
        curtos << NomeDiaCurto(d);
        longos << NomeDiaLongo(d);
    }
    for (int m = 1; m <= 12; ++m) {
        mesesCurtos << NomeMesCurto(m);
        mesesLongos << NomeMesLongo(m);
    }
    QCOMPARE(curtos, QStringList({"Dom", "Seg", "Ter", "Qua", "Qui", "Sex", "Sab"}));
    QCOMPARE(longos, QStringList({"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado"}));
    QCOMPARE(mesesCurtos, QStringList({"Jan", "Fev", "Mar", "Abr", "Mai", "Jun", "Jul", "Ago", "Set", "Out", "Nov", "Dez"}));
    QCOMPARE(mesesLongos, QStringList({"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho", "Agosto",
                                       "Setembro", "Outubro", "Novembro", "Dezembro"}));
    // This date is a Sunday, which ties the number QDate gives for it, 7, to the name that heads
    // the list above.
    QCOMPARE(NomeDiaCurto(QDate(2026, 12, 20).dayOfWeek()), QStringLiteral("Dom"));
    // Month numbers just outside 1 to 12 give an empty name at both ends.
    QCOMPARE(NomeMesLongo(0), QString());
    QCOMPARE(NomeMesLongo(13), QString());
}

void TesteRotinas::padraoDaExecucaoNaLocale()
{
    // Whatever the machine's locale, the run writes and reads numbers with "." decimals.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // The Brazilian default set above would write "1.234,5", so the point and the missing
    // thousands separator below can only come from this call.
    AcertaPadraoData();
    QCOMPARE(QLocale().toString(1234.5, 'f', 1), QStringLiteral("1234.5"));
    bool ok = false;
    QCOMPARE(QLocale().toDouble(QStringLiteral("7.25"), &ok), 7.25);
    QVERIFY(ok);
    QCOMPARE(PadraoRegional::FormataData(QDate(2022, 3, 7)), QStringLiteral("07/03/2022"));
    QCOMPARE(PadraoRegional::FormataData(QDate()), QString());
    // Seconds are cut, not rounded: 09:05:59 stays 09:05.
    QCOMPARE(PadraoRegional::FormataHora(QTime(9, 5, 59)), QStringLiteral("09:05"));
}

// Zero and failure are kept apart: an empty file measures 0, while a directory, a missing file and
// an empty path each give -1.
void TesteRotinas::tamanhoDeArquivo()
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("foto.bmp"));
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(12345, 'x'));
    // QFile buffers its writes; closing flushes them, so all 12345 bytes are on disk when the size
    // is taken.
    f.close();
    QCOMPARE(tbFileSize(arquivo), 12345);
    QFile vazio(dir.filePath(QStringLiteral("vazio")));
    QVERIFY(vazio.open(QIODevice::WriteOnly));
    vazio.close();
    QCOMPARE(tbFileSize(vazio.fileName()), 0);
    QCOMPARE(tbFileSize(dir.path()), -1);
    QCOMPARE(tbFileSize(dir.filePath(QStringLiteral("nao_existe.bmp"))), -1);
    QCOMPARE(tbFileSize(QString()), -1);
}

void TesteRotinas::versaoDoProprioPrograma()
{
    // This executable carries the programs' version block, as Quintarelo does.
    const QString proprio = QCoreApplication::applicationFilePath();
    QCOMPARE(VerificaVersaoArquivo(proprio, QStringLiteral("FileVersion")), QStringLiteral(SORVANTECA_VERSAO));
    QCOMPARE(VerificaVersaoArquivo(proprio, QStringLiteral("ProductVersion")), QStringLiteral(SORVANTECA_VERSAO));
    QCOMPARE(VerificaVersaoArquivo(proprio, QStringLiteral("CompanyName")), QString());
    QCOMPARE(VerificaVersaoArquivo(proprio, QStringLiteral("Version")), QStringLiteral("?????"));
    // A copy of the program file is read from the file, not from the running program.
    QTemporaryDir dir;
    const QString copia = dir.filePath(QStringLiteral("Quintarelo"));
    QVERIFY(QFile::copy(proprio, copia));
    QCOMPARE(VerificaVersaoArquivo(copia, QStringLiteral("FileVersion")), QStringLiteral(SORVANTECA_VERSAO));
}

// The contents imitate a block inside a program file: marker, key, zero byte, value, two zero
// bytes. Arrays with zeros inside take an explicit length, because without it QByteArray would
// stop at the first zero.
void TesteRotinas::versaoDeArquivoSemInformacao_data()
{
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("texto sem versao") << QByteArray("nada aqui\n") << "FileVersion" << "";
    QTest::newRow("chave desconhecida") << QByteArray("nada aqui\n") << "Version" << "?????";
    // The marker is put together at run time, so this test program carries no other block than its own.
    const QByteArray marcador = QByteArray("\x7fSVT") + QByteArray("VERSAO\x01");
    // A marker alone is not enough: the text behind it names another key, so FileVersion stays
    // empty.
    QTest::newRow("marcador sem bloco valido")
        << marcador + QByteArray("Outra\0x\0\0", 10) << "FileVersion" << "";
    // The block is found behind other bytes and its value ends at the zeros, so neither "lixo" nor
    // "fim" gets into the result. Length 24 is 11 for the key, 1 zero, 7 for the value, 2 zeros
    // and 3 for the tail.
    QTest::newRow("bloco de outro arquivo")
        << QByteArray("lixo") + marcador + QByteArray("FileVersion\0" "9.8.7.6\0\0fim", 24) << "FileVersion" << "9.8.7.6";
    // The search must go on past a marker with no usable block behind it. The literal is split
    // after the zero because "\01" would be read as one octal escape; 18 is 11 + 1 + 3 + 2 plus
    // the literal's own closing zero.
    QTest::newRow("marcador antes do bloco valido")
        << marcador + QByteArray("x", 1) + marcador + QByteArray("FileVersion\0" "1.2\0\0", 18) << "FileVersion" << "1.2";
    QTest::newRow("arquivo vazio") << QByteArray() << "FileVersion" << "";
}

void TesteRotinas::versaoDeArquivoSemInformacao()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(QString, chave);
    QFETCH(QString, esperado);
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("arquivo")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
    f.close();
    QCOMPARE(VerificaVersaoArquivo(f.fileName(), chave), esperado);
    // A missing file gives the same empty text as a file without a block, so the result does not
    // tell a caller which of the two it was.
    QCOMPARE(VerificaVersaoArquivo(dir.filePath(QStringLiteral("ausente")), QStringLiteral("FileVersion")), QString());
}

namespace {
int contaResultados(const BancoTeste &banco)
{
    return banco.valor(QStringLiteral("select count(*) from tresultado")).toInt();
}

// Leaves one row for 2022, two for 2023 and one for 2024; the expected counts in the tests below
// rest on this split. The first element spells out std::pair so that the type of the whole braced
// list can be deduced.
void povoaResultados(const BancoTeste &banco)
{
    for (const auto &[aluno, ano] : {std::pair{"000001", 2022}, {"000002", 2023}, {"000003", 2023}, {"000004", 2024}})
        QVERIFY(banco.exec(QStringLiteral("insert into tresultado (Aluno, Ano) values ('%1', %2)").arg(aluno).arg(ano)));
}
} // namespace

// With no column and no value the whole table is emptied. The count of 4 beforehand shows that the
// rows were there to delete.
void TesteRotinas::limpaTabelaInteira()
{
    BancoTeste banco;
    povoaResultados(banco);
    QCOMPARE(contaResultados(banco), 4);
    QString erro;
    QVERIFY2(LimpaTabela(banco.db(), QStringLiteral("tresultado"), {}, {}, &erro), qPrintable(erro));
    QCOMPARE(contaResultados(banco), 0);
    // An empty table is not an error.
    QVERIFY(LimpaTabela(banco.db(), QStringLiteral("tresultado")));
}

void TesteRotinas::limpaTabelaSoDoAno()
{
    BancoTeste banco;
    povoaResultados(banco);
    QVERIFY(LimpaTabela(banco.db(), QStringLiteral("tresultado"), QStringLiteral("Ano"), 2023));
    QCOMPARE(contaResultados(banco), 2);
    // The count alone could hide the wrong two rows going, so the years that remain are read back
    // as well.
    QCOMPARE(banco.valor(QStringLiteral("select group_concat(Ano order by Ano) from tresultado")).toString(),
             QStringLiteral("2022,2024"));
}

// Table and column names cannot be bound as SQL parameters, so a name that is not a plain
// identifier has to be refused. The last row matters because "Ano = Ano or 1" used as a column
// would match rows of other years too.
void TesteRotinas::limpaTabelaRecusaNomeQueNaoEIdentificador_data()
{
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("coluna");
    QTest::newRow("segundo comando") << "tresultado; drop table tnota" << "";
    QTest::newRow("condicao na tabela") << "tresultado where 1=1 or 1" << "";
    QTest::newRow("crase") << "tresultado`" << "";
    QTest::newRow("vazio") << "" << "";
    QTest::newRow("coluna com expressao") << "tresultado" << "Ano = Ano or 1";
}

void TesteRotinas::limpaTabelaRecusaNomeQueNaoEIdentificador()
{
    QFETCH(QString, tabela);
    QFETCH(QString, coluna);
    BancoTeste banco;
    povoaResultados(banco);
    QString erro;
    QVERIFY(!LimpaTabela(banco.db(), tabela, coluna, 2023, &erro));
    QVERIFY(!erro.isEmpty());
    QCOMPARE(contaResultados(banco), 4);
    // A count query returns a row even for an empty table, so a valid value here means that tnota
    // still exists.
    QVERIFY(banco.valor(QStringLiteral("select count(*) from tnota")).isValid());
}

// The name is a well-formed identifier this time; the call fails because there is no such table,
// and the reason still reaches the caller through erro.
void TesteRotinas::limpaTabelaInexistenteFalha()
{
    BancoTeste banco;
    QString erro;
    QVERIFY(!LimpaTabela(banco.db(), QStringLiteral("tabela_que_nao_existe"), {}, {}, &erro));
    QVERIFY(!erro.isEmpty());
}

// No window is needed, but an application object is, since applicationFilePath depends on it.
QTEST_GUILESS_MAIN(TesteRotinas)
#include "tst_rotinas.moc"
