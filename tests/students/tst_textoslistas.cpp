// The texts and rules of the student lists, by tables of cases.
#include "TextosListas.h"

#include <QtTest/QTest>

// Compares the pure text and number functions of TextosListas with tables of literal results, with
// no database or window. Each _data() slot fills the rows that the slot of the same name fetches
// and passes on; transporte() has its few cases inline. The cases dwell on empty, null and partly
// filled input, since the blanks and separators left over are part of the expected text.
class TesteTextosListas : public QObject
{
    Q_OBJECT
private slots:
    void situacoes_data();
    void situacoes();
    void linhaDocumentos_data();
    void linhaDocumentos();
    void documentoMatricula_data();
    void documentoMatricula();
    void telefones_data();
    void telefones();
    void indiceMassa_data();
    void indiceMassa();
    void transporte();
};

// One letter has two wordings, which differ for "A" and "C": "Concluínte" keeps its accent in the
// class list while the status list has none. "F", an empty letter and a lower-case one give an
// empty text in both.
void TesteTextosListas::situacoes_data()
{
    QTest::addColumn<QString>("letra");
    QTest::addColumn<QString>("turma");     // class list and its spreadsheet
    QTest::addColumn<QString>("relacao");   // status list
    QTest::newRow("A") << "A" << "Cursando" << "Ativo";
    QTest::newRow("T") << "T" << "Transferido" << "Transferido";
    QTest::newRow("S") << "S" << "Suspenso" << "Suspenso";
    QTest::newRow("E") << "E" << "Desistente" << "Desistente";
    QTest::newRow("D") << "D" << "Desligado" << "Desligado";
    QTest::newRow("C") << "C" << QString::fromUtf8("Concluínte") << "Concluinte";
    QTest::newRow("F") << "F" << "" << "";
    QTest::newRow("vazia") << "" << "" << "";
    QTest::newRow("minúscula") << "t" << "" << "";
}

void TesteTextosListas::situacoes()
{
    QFETCH(QString, letra);
    QFETCH(QString, turma);
    QFETCH(QString, relacao);
    QCOMPARE(TextosListas::situacaoTurma(letra), turma);
    QCOMPARE(TextosListas::situacaoRelacao(letra), relacao);
}

// RG and CPF bring their own " - " in front, even when no certificate precedes them, so a line may
// start with a blank. With nothing to show the line is a single "-".
void TesteTextosListas::linhaDocumentos_data()
{
    QTest::addColumn<QString>("certidao");
    QTest::addColumn<QString>("rg");
    QTest::addColumn<QString>("cpf");
    QTest::addColumn<QString>("linha");
    QTest::newRow("todos") << "123" << "45" << "678" << "C.Nasc.: 123 - RG: 45 - CPF: 678";
    QTest::newRow("só RG") << "" << "45" << "" << " - RG: 45";
    QTest::newRow("só CPF") << "" << "" << "678" << " - CPF: 678";
    QTest::newRow("certidão e CPF") << "123" << "" << "678" << "C.Nasc.: 123 - CPF: 678";
    QTest::newRow("nenhum") << "" << "" << "" << "-";
    // Values made only of blanks count as missing; otherwise labels without a number would be
    // printed.
    QTest::newRow("só espaços") << " " << "  " << "" << "-";
}

void TesteTextosListas::linhaDocumentos()
{
    QFETCH(QString, certidao);
    QFETCH(QString, rg);
    QFETCH(QString, cpf);
    QFETCH(QString, linha);
    QCOMPARE(TextosListas::linhaDocumentos(certidao, rg, cpf), linha);
}

// The identity card wins when present, even if a book is given. Without it the certificate number
// is used, with book and page added only when the book is filled.
void TesteTextosListas::documentoMatricula_data()
{
    QTest::addColumn<QString>("rg");
    QTest::addColumn<QDate>("data");
    QTest::addColumn<QString>("livro");
    QTest::addColumn<QString>("texto");
    QTest::newRow("RG") << "9988" << QDate(2015, 3, 2) << "L1" << "RG 9988 Exp. SSP Dt 02/03/2015";
    // An invalid date adds nothing, but the label and its trailing blank remain.
    QTest::newRow("RG sem data") << "9988" << QDate() << "" << "RG 9988 Exp. SSP Dt ";
    QTest::newRow("livro") << "" << QDate() << "L1" << "C-77 Livro L1 Fl.12";
    QTest::newRow("certidão") << "" << QDate() << "" << "C-77";
}

void TesteTextosListas::documentoMatricula()
{
    QFETCH(QString, rg);
    QFETCH(QDate, data);
    QFETCH(QString, livro);
    QFETCH(QString, texto);
    // Issuer, certificate and page are the same for every row, so the outcome depends on the three
    // fetched values alone.
    QCOMPARE(TextosListas::documentoMatricula(rg, QStringLiteral("SSP"), data, QStringLiteral("C-77"), livro,
                                              QStringLiteral("12")),
             texto);
}

// Missing numbers are left out with their labels. The labels after the first carry two leading
// blanks, which remain when one of them opens the line.
void TesteTextosListas::telefones_data()
{
    QTest::addColumn<QStringList>("numeros");
    QTest::addColumn<QString>("linha");
    QTest::newRow("todos") << QStringList{"1", "2", "3", "4"}
                           << QString::fromUtf8("Telefone: 1  Tel. Trabalho (Pai): 2  Tel. Trabalho (Mãe): 3  Tel. Responsável: 4");
    QTest::newRow("só mãe") << QStringList{"", "", "3", ""} << QString::fromUtf8("  Tel. Trabalho (Mãe): 3");
    QTest::newRow("nenhum") << QStringList{"", "", "", ""} << QString();
}

void TesteTextosListas::telefones()
{
    QFETCH(QStringList, numeros);
    QFETCH(QString, linha);
    QCOMPARE(TextosListas::telefones(numeros[0], numeros[1], numeros[2], numeros[3]), linha);
}

// The index is weight divided by the square of the height: 45 / (1.5 * 1.5) = 20. A missing weight
// or height gives 0.
void TesteTextosListas::indiceMassa_data()
{
    QTest::addColumn<QVariant>("peso");
    QTest::addColumn<QVariant>("altura");
    QTest::addColumn<double>("indice");
    QTest::newRow("normal") << QVariant(45.0) << QVariant(1.5) << 20.0;
    QTest::newRow("sem altura") << QVariant(45.0) << QVariant() << 0.0;
    // This null has a type, as an empty database column would, unlike the invalid QVariant of the
    // row above; both must count as missing.
    QTest::newRow("altura nula") << QVariant(45.0) << QVariant(QMetaType::fromType<double>()) << 0.0;
    // A height of zero must be caught before the division.
    QTest::newRow("altura zero") << QVariant(45.0) << QVariant(0.0) << 0.0;
    QTest::newRow("sem peso") << QVariant() << QVariant(1.5) << 0.0;
}

void TesteTextosListas::indiceMassa()
{
    QFETCH(QVariant, peso);
    QFETCH(QVariant, altura);
    QFETCH(double, indice);
    QCOMPARE(TextosListas::indiceMassa(peso, altura), indice);
}

void TesteTextosListas::transporte()
{
    QCOMPARE(TextosListas::situacaoTransporte(0), QStringLiteral("N/R"));
    QCOMPARE(TextosListas::situacaoTransporte(1), QString());
    // A null value converts to 0, so it has to be recognised before the conversion or it would
    // read "N/R".
    QCOMPARE(TextosListas::situacaoTransporte(QVariant(QMetaType::fromType<int>())), QString());
}

QTEST_GUILESS_MAIN(TesteTextosListas)
#include "tst_textoslistas.moc"
