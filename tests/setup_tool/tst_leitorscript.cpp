/*
 * Checks how SQL scripts are split into statements and handed one at a time to a callback. Most
 * cases are rows of text given to LeitorScript::instrucoes with a head that opens a statement and
 * a terminator that closes it. The last two tests go through executaArquivo with a real path and
 * an entry of scriptsDeCriacao, which supplies the rules for that script. No server is involved:
 * the callback just counts or collects what it receives.
 */
#include "LeitorScript.h"

#include <QTemporaryDir>
#include <QtTest/QTest>

class TesteLeitorScript : public QObject
{
    Q_OBJECT
private slots:
    void instrucoes_data();
    void instrucoes();
    void arquivoAusente();
    void arquivoLidoAteOFim();
};

void TesteLeitorScript::instrucoes_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("cabeca");
    QTest::addColumn<QString>("terminador");
    QTest::addColumn<QStringList>("esperado");

    QTest::newRow("criacao em varias linhas")
        << "-- tabela\nCREATE TABLE `a` (\n  `x` int\n) ENGINE=InnoDB DEFAULT CHARSET=utf8;\n"
        << "CREATE" << "=utf8;"
        << QStringList{"CREATE TABLE `a` (\n  `x` int\n) ENGINE=InnoDB DEFAULT CHARSET=utf8;"};
    // The terminator closes the statement even when no line break follows it.
    QTest::newRow("ultima linha sem quebra")
        << "INSERT INTO a VALUES (1);\nINSERT INTO a VALUES (2);" << "INSERT INTO" << ";"
        << QStringList{"INSERT INTO a VALUES (1);", "INSERT INTO a VALUES (2);"};
    // Two one-line statements are two statements, not one glued text.
    QTest::newRow("duas de uma linha")
        << "INSERT INTO a VALUES (1);\nINSERT INTO a VALUES (2);\n" << "INSERT INTO" << ";"
        << QStringList{"INSERT INTO a VALUES (1);", "INSERT INTO a VALUES (2);"};
    // Comment lines outside a statement are dropped.
    QTest::newRow("comentario entre instrucoes")
        << "ALTER TABLE a\n  ADD PRIMARY KEY (x);\n-- outra\nALTER TABLE b\n  ADD KEY k (y);\n" << "ALTER" << ");"
        << QStringList{"ALTER TABLE a\n  ADD PRIMARY KEY (x);", "ALTER TABLE b\n  ADD KEY k (y);"};
    // A comment inside a statement stays on its own line and does not swallow the rest.
    QTest::newRow("comentario dentro")
        << "INSERT INTO a\n-- nota\nVALUES (1);\n" << "INSERT INTO" << ";"
        << QStringList{"INSERT INTO a\n-- nota\nVALUES (1);"};
    QTest::newRow("linha vazia dentro")
        << "CREATE TABLE a (\n\n x int\n) DEFAULT CHARSET=utf8;\n" << "CREATE" << "=utf8;"
        << QStringList{"CREATE TABLE a (\n\n x int\n) DEFAULT CHARSET=utf8;"};
    // A statement still open at the end of the text is left out of the list; the complete one
    // before it is kept.
    QTest::newRow("fim de arquivo dentro descarta")
        << "INSERT INTO a VALUES (1);\nINSERT INTO a VALUES (2,\n3)" << "INSERT INTO" << ";"
        << QStringList{"INSERT INTO a VALUES (1);"};
    // The head must be at the very start of a line, so one leading space makes the whole first
    // line be skipped.
    QTest::newRow("cabeca com espaco antes nao conta")
        << " CREATE TABLE a (x int) CHARSET=utf8;\nCREATE TABLE b (x int) CHARSET=utf8;\n" << "CREATE" << "=utf8;"
        << QStringList{"CREATE TABLE b (x int) CHARSET=utf8;"};
    QTest::newRow("maiusculas importam")
        << "create table a (x int) CHARSET=utf8;\n" << "CREATE" << "=utf8;" << QStringList{};
    // The terminator must be the last thing on its line. After "(1); " the statement stays open,
    // takes in the next line and closes there, giving one statement instead of two.
    QTest::newRow("espaco depois do terminador nao termina")
        << "INSERT INTO a VALUES (1); \nVALUES (2);\n" << "INSERT INTO" << ";"
        << QStringList{"INSERT INTO a VALUES (1); \nVALUES (2);"};
    // Line breaks come out as a plain \n, and the \r does not hide the terminator.
    QTest::newRow("fim de linha windows")
        << "ALTER TABLE a\r\n  MODIFY x int NOT NULL AUTO_INCREMENT;\r\n" << "ALTER" << "AUTO_INCREMENT;"
        << QStringList{"ALTER TABLE a\n  MODIFY x int NOT NULL AUTO_INCREMENT;"};
    // SET NAMES and COMMIT also end in ";", but they do not begin with the head.
    QTest::newRow("linhas soltas fora ignoradas")
        << "SET NAMES utf8;\nINSERT INTO a VALUES (1);\nCOMMIT;\n" << "INSERT INTO" << ";"
        << QStringList{"INSERT INTO a VALUES (1);"};
}

void TesteLeitorScript::instrucoes()
{
    QFETCH(QString, texto);
    QFETCH(QString, cabeca);
    QFETCH(QString, terminador);
    QFETCH(QStringList, esperado);
    QCOMPARE(LeitorScript::instrucoes(texto, cabeca, terminador), esperado);
}

void TesteLeitorScript::arquivoAusente()
{
    QString erro;
    int chamadas = 0;
    const bool ok = LeitorScript::executaArquivo(QStringLiteral("/nao/existe.sql"), LeitorScript::scriptsDeCriacao()[0],
                                                 [&](const QString &) { ++chamadas; }, &erro);
    QVERIFY(!ok);
    // A file that cannot be opened must fail before the callback runs, and the error text must
    // carry the path.
    QCOMPARE(chamadas, 0);
    QVERIFY(erro.contains(QStringLiteral("/nao/existe.sql")));
}

void TesteLeitorScript::arquivoLidoAteOFim()
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("x.sql")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The accented text checks that the file is decoded as UTF-8, and the last line has no line
    // break on purpose.
    f.write("INSERT INTO `a` VALUES ('ção');\nINSERT INTO `a` VALUES (2);");
    f.close();
    QStringList feitas;
    // The entry at index 3 must accept INSERT INTO lines ending in ";". The error argument is
    // optional and omitted here.
    QVERIFY(LeitorScript::executaArquivo(f.fileName(), LeitorScript::scriptsDeCriacao()[3],
                                         [&](const QString &s) { feitas << s; }));
    QCOMPARE(feitas, (QStringList{QStringLiteral("INSERT INTO `a` VALUES ('ção');"),
                                  QStringLiteral("INSERT INTO `a` VALUES (2);")}));
}

// No widgets are used, so this runs without a graphical display.
QTEST_GUILESS_MAIN(TesteLeitorScript)
#include "tst_leitorscript.moc"
