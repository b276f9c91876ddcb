// The final-results minutes written as a spreadsheet and read back from the file: the texts
// of every cell, merges, row heights, red marks, the closing row after the last student, the
// documents folder made when missing and a folder that refuses the file.
#include "ApoioPlanilha.h"
#include "ExportaAtaFinal.h"
#include "Mensagens.h"
#include "PastaDocumentos.h"
#include "Planilha.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <unistd.h>

namespace {

// Spreadsheet letters count without a zero, so each step takes one off before dividing: 27 gives A
// with 1 left over, then A again, "AA", while 26 gives "Z" and stops. Zero or less gives an empty
// string.
QString coluna(int c) // 1 = A
{
    QString r;
    for (; c > 0; c = (c - 1) / 26)
        r.prepend(QChar(u'A' + (c - 1) % 26));
    return r;
}

// The row comes first here, though the letters come first in the result: ref(4, 2) is "B4".
QString ref(int linha, int col) { return coluna(col) + QString::number(linha); }

// The same fixed header goes to the export and to arquivo(), which derives the expected file name
// from it; a value that differed between the two calls would make the tests look for another file.
CabecalhoAtaFinal cabecalho()
{
    CabecalhoAtaFinal c;
    c.data = QDate(2021, 12, 17);
    c.turma = QStringLiteral("5º ANO A");
    c.grau = QStringLiteral("ENSINO FUNDAMENTAL");
    c.turno = QStringLiteral("matutino");
    c.anoReferencia = 2021;
    return c;
}

// read and enter, for the group and the others
constexpr QFileDevice::Permissions LeituraDeTodos{QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                                  | QFileDevice::ReadOther | QFileDevice::ExeOther};

// The spaces around the name are deliberate: planilhaDaTurma expects the closing sentence to carry
// it without them.
const QString Secretario = QStringLiteral("  MARIA DAS DORES  ");

// A class of `alunos` students and `disciplinas` subjects (at least 7) with a pass mark of 5.0.
// From three students on, the first rows hold the cases that matter; the others pass with 7.0
// everywhere.
TabelaAtaFinal tabela(int alunos, int disciplinas)
{
    TabelaAtaFinal t;
    t.mediaAno = 5.0;
    t.anoReferencia = 2021;
    for (int k = 1; k <= disciplinas; ++k)
        t.abreviaturas << QStringLiteral("D%1").arg(k);
    for (int i = 0; i < alunos; ++i) {
        LinhaAtaFinal l;
        l.aluno = QStringLiteral("ALUNO %1").arg(i + 1, 2, 10, QChar(u'0'));
        l.resultado = QStringLiteral("APROVADO(A)");
        for (int k = 0; k < disciplinas; ++k)
            l.celulas << QStringLiteral("7.0");
        t.linhas << l;
    }
    // The special rows need distinct first, second and last students. With two, the last would
    // overwrite the one who left, and with none, linhas[0] would be out of range.
    if (alunos < 3)
        return t;
    // row 4: a fail by a hair, a pass on the mark, an exempt subject, a subject without mark
    LinhaAtaFinal &a = t.linhas[0];
    // A leading "=" would turn into a formula in a careless export; planilhaDaTurma checks that it
    // comes back as plain text.
    a.aluno = QStringLiteral("=ANA SOMA(B4)");
    a.celulas[0] = QStringLiteral("4.9");
    a.celulas[1] = QStringLiteral("5.0");
    a.celulas[2] = QStringLiteral("DIS");
    // "0" stands for no mark and must show as "-", unlike the "0.0" two cells on, which is a real
    // mark and shows in red.
    a.celulas[3] = QStringLiteral("0");
    a.celulas[4] = QStringLiteral("10.0");
    a.celulas[5] = QStringLiteral("0.0");
    a.celulas[6] = QString();
    a.resultado = QStringLiteral("REPROVADO(A)");
    // row 5: a student who left the class
    LinhaAtaFinal &b = t.linhas[1];
    b.aluno = QStringLiteral("BRUNO TRANSFERIDO");
    // Taken by reference so that the 7.0 marks already in the row are overwritten, whatever the
    // number of subjects.
    for (QString &c : b.celulas)
        c = QStringLiteral("N/C");
    b.resultado = QStringLiteral("TRANSFERIDO(A)");
    // the last subject failed only by the last student
    t.linhas.last().celulas.last() = QStringLiteral("3.5");
    // With 30 students and 8 subjects this failing mark lands in I33, so the far corner of the
    // table is checked as well as its first rows.
    t.linhas.last().resultado = QStringLiteral("REPROVADO(A)");
    return t;
}

} // namespace

// The slots share one temporary home and one replaced opener, both set up by initTestCase. Qt Test
// runs init and cleanup around each slot, and around each row of the data-driven ones, so no test
// depends on files left by another.
class TesteExportaAtaFinal : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void quebraLinhas_data();
    void quebraLinhas();
    void celula_data();
    void celula();
    void planilhaDaTurma();
    void todasAsDisciplinas();
    void semPrograma();
    void pastaRecusa();
    void turmaVazia();

private:
    QTemporaryDir m_casa;
    // Paths handed to the replaced opener since init, in order; an empty list proves that no file
    // was offered for opening.
    QStringList m_abertos;
    // What the replaced opener answers; false plays a machine with no program for spreadsheets.
    bool m_abre = true;
    QString arquivo() const { return QDir(PastaDocumentos::pasta()).filePath(nomePlanilhaAtaFinal(cabecalho())); }
};

void TesteExportaAtaFinal::initTestCase()
{
    QVERIFY(m_casa.isValid());
    // the documents folder of a home of the test's own; others may reach it (see pastaRecusa)
    QVERIFY(QFile::setPermissions(m_casa.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                     | QFileDevice::ExeOwner | LeituraDeTodos));
    // On Linux Qt finds the documents folder through HOME and the user-dirs.dirs file under
    // XDG_CONFIG_HOME, so both must be redirected before the folder is first asked for.
    qputenv("HOME", m_casa.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", m_casa.filePath(QStringLiteral(".config")).toUtf8());
    // Must hold before any test runs, because init deletes this folder with all its contents. A
    // failure here makes Qt Test skip the test functions, which keeps the real documents of
    // whoever runs them out of reach.
    QVERIFY(PastaDocumentos::pasta().startsWith(m_casa.path()));
    // Stands in for launching a spreadsheet program: it notes the path and gives the answer the
    // test chose.
    Planilha::defineAbridor([this](const QString &a) {
        m_abertos << a;
        return m_abre;
    });
}

// Starts without the documents folder, so that an export has to make it, and puts back the
// opener's answer that semPrograma changes.
void TesteExportaAtaFinal::init()
{
    QDir(PastaDocumentos::pasta()).removeRecursively();
    m_abertos.clear();
    m_abre = true;
}

// Gives back the write permission that pastaRecusa takes away; without it the next init could not
// empty the folder. It runs even when a check fails halfway. Where the folder was not made the
// call fails harmlessly, so its result is ignored.
void TesteExportaAtaFinal::cleanup()
{
    QFile::setPermissions(PastaDocumentos::pasta(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// The space, hyphen or tab at which a line breaks stays at the end of that line, so removing the
// "\r\n" pairs restores the text. In "abc def ghij" at 10 columns the last space that fits is the
// eighth character, giving "abc def " and "ghij". With no such place in the first ten, the cut
// falls at the width itself, and a space in column eleven opens the next line.
void TesteExportaAtaFinal::quebraLinhas_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("colunas");
    QTest::addColumn<QString>("esperado");

    QTest::newRow("cabe") << "abc def" << 10 << "abc def";
    QTest::newRow("exatamente a largura") << "abcde fghi" << 10 << "abcde fghi";
    QTest::newRow("após o último espaço que cabe") << "abc def ghij" << 10 << "abc def \r\nghij";
    QTest::newRow("após hífen") << "terminou-se o" << 10 << "terminou-\r\nse o";
    QTest::newRow("após tabulação") << "abc\tdefghij" << 10 << "abc\t\r\ndefghij";
    QTest::newRow("espaço na coluna seguinte") << "abcdefghij klm" << 10 << "abcdefghij\r\n klm";
    QTest::newRow("palavra maior que a linha") << "abcdefghijklmno pq" << 10 << "abcdefghij\r\nklmno pq";
    QTest::newRow("várias linhas") << "aa bb cc dd ee ff gg hh" << 6 << "aa bb \r\ncc dd \r\nee ff \r\ngg hh";
    // The second line, "ijklmnop q", has exactly ten characters: it stays whole only if the count
    // starts again after the break already in the text.
    QTest::newRow("quebra do próprio texto recomeça") << "abcdefgh\r\nijklmnop q" << 10 << "abcdefgh\r\nijklmnop q";
    QTest::newRow("vazio") << "" << 10 << "";
}

void TesteExportaAtaFinal::quebraLinhas()
{
    QFETCH(QString, texto);
    QFETCH(int, colunas);
    QTEST(quebraLinhasAta(texto, colunas), "esperado");
}

// Each row gives the raw cell, the text expected in the sheet and whether it is red against a pass
// mark of 5.0. The comparison is strict and unrounded: 4.99 is red, 5.0 is not.
void TesteExportaAtaFinal::celula_data()
{
    QTest::addColumn<QString>("celula");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("vermelha");

    QTest::newRow("dispensa") << "DIS"
                              << "Dispensa" << false;
    QTest::newRow("não cursada") << "N/C"
                                 << "-" << false;
    QTest::newRow("zero sem nota") << "0"
                                   << "-" << false;
    QTest::newRow("abaixo, sem tolerância") << "4.9"
                                            << "4,9" << true;
    QTest::newRow("abaixo por um centésimo") << "4.99"
                                             << "4,99" << true;
    QTest::newRow("na média") << "5.0"
                              << "5,0" << false;
    QTest::newRow("dez") << "10.0"
                         << "10,0" << false;
    QTest::newRow("zero com decimal") << "0.0"
                                      << "0,0" << true;
    QTest::newRow("só o primeiro ponto") << "1.2.3"
                                         << "1,2.3" << false;
    QTest::newRow("texto") << "FALTA NOTA"
                           << "FALTA NOTA" << false;
    QTest::newRow("vazia") << ""
                           << "" << false;
}

// Both functions take the raw cell with its decimal point; the colour is not judged from the text
// with the comma.
void TesteExportaAtaFinal::celula()
{
    QFETCH(QString, celula);
    QTEST(textoCelulaPlanilhaAta(celula), "texto");
    QTEST(celulaAbaixoDaMediaAta(celula, 5.0), "vermelha");
}

void TesteExportaAtaFinal::planilhaDaTurma()
{
    Mensagens::Gravador msgs;
    const TabelaAtaFinal t = tabela(30, 8);
    QVERIFY(!QFileInfo::exists(PastaDocumentos::pasta()));
    QString erro;
    QVERIFY2(exportaAtaFinal(t, cabecalho(), Secretario, &erro), qPrintable(erro));
    QCOMPARE(m_abertos, QStringList{arquivo()});
    QCOMPARE(msgs.textos(), QStringList());
    // Hidden files are listed too, so a temporary file left beside the spreadsheet would fail the
    // test.
    QCOMPARE(QDir(PastaDocumentos::pasta()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QFileInfo(arquivo()).fileName()});

    const PlanilhaLida p(arquivo());
    QVERIFY2(p.ok(), qPrintable(p.erro));
    // Marks are stored as strings too: a cell with text must have type "s", the shared string of
    // the xlsx format, and none may be a formula.
    for (auto it = p.celulas.cbegin(); it != p.celulas.cend(); ++it) {
        QVERIFY2(!it->formula, qPrintable(it.key()));
        QVERIFY2(it->tipo == QLatin1String("s") || it->texto.isEmpty(), qPrintable(it.key()));
    }

    // title and opening sentence
    QCOMPARE(p.texto("A1"), QStringLiteral("ATA DE RESULTADOS FINAIS"));
    QVERIFY(p.celula("A1").negrito);
    QCOMPARE(p.celula("A1").horizontal, QStringLiteral("center"));
    const QString abertura = p.texto("A2");
    QCOMPARE(abertura, quebraLinhasAta(fraseAberturaAtaFinal(cabecalho(), true), 120));
    QVERIFY(abertura.contains(QStringLiteral(", turno matutino, deste estabelecimento")));
    QVERIFY(abertura.contains(QStringLiteral("\r\n")));
    for (const QString &l : abertura.split(QStringLiteral("\r\n")))
        QVERIFY2(l.size() <= 120, qPrintable(l));
    // Wrapping may add line breaks but must not lose or change a character of the sentence.
    QCOMPARE(QString(abertura).remove(QStringLiteral("\r\n")), fraseAberturaAtaFinal(cabecalho(), true));
    QCOMPARE(p.celula("A2").horizontal, QStringLiteral("center"));
    QCOMPARE(p.celula("A2").vertical, QStringLiteral("top"));
    QVERIFY(p.celula("A2").quebra);

    // headings: the name, eight subjects, the result in J
    QStringList cabecalhos;
    // One column past the result is read, to show that K3 stays empty.
    for (int c = 1; c <= 11; ++c)
        cabecalhos << p.texto(ref(3, c));
    QCOMPARE(cabecalhos,
             QStringList({"NOME DO ALUNO", "D1", "D2", "D3", "D4", "D5", "D6", "D7", "D8", "RESULTADO", ""}));
    for (int c = 1; c <= 10; ++c) {
        QCOMPARE(p.celula(ref(3, c)).linhaBorda, QStringLiteral("mediumDashDot"));
        QCOMPARE(p.celula(ref(3, c)).corBorda, QStringLiteral("000000"));
    }

    // the first student: name as text, marks as the sheet shows them, red below 5.0
    QCOMPARE(p.texto("A4"), QStringLiteral("=ANA SOMA(B4)"));
    QCOMPARE(p.celula("A4").linhaBorda, QStringLiteral("mediumDashed"));
    QCOMPARE(p.celula("A4").corBorda, QStringLiteral("000000"));
    const QStringList textos{"4,9", "5,0", "Dispensa", "-", "10,0", "0,0", "", "7,0"};
    // Black is written explicitly on the marks that pass, whereas the result cell below has no
    // colour at all and reads back as an empty string.
    const QStringList cores{"FF0000", "000000", "000000", "000000", "000000", "FF0000", "000000", "000000"};
    for (int k = 0; k < 8; ++k) {
        const CelulaLida c = p.celula(ref(4, 2 + k));
        QCOMPARE(c.texto, textos[k]);
        QCOMPARE(c.corFonte, cores[k]);
        QCOMPARE(c.horizontal, QStringLiteral("right"));
        QCOMPARE(c.linhaBorda, QStringLiteral("mediumDashed"));
        QCOMPARE(c.corBorda, QStringLiteral("000000"));
    }
    // the result: no border, no colour
    const CelulaLida resultado = p.celula("J4");
    QCOMPARE(resultado.texto, QStringLiteral("REPROVADO(A)"));
    QVERIFY(!resultado.borda);
    QCOMPARE(resultado.corFonte, QString());
    QCOMPARE(resultado.horizontal, QString());

    // a student who left: "-" in every subject
    QCOMPARE(p.texto("A5"), QStringLiteral("BRUNO TRANSFERIDO"));
    for (int c = 2; c <= 9; ++c) {
        QCOMPARE(p.texto(ref(5, c)), QStringLiteral("-"));
        QCOMPARE(p.celula(ref(5, c)).corFonte, QStringLiteral("000000"));
    }
    QCOMPARE(p.texto("J5"), QStringLiteral("TRANSFERIDO(A)"));

    // every student in order, then the closing row
    for (int i = 2; i < 30; ++i)
        QCOMPARE(p.texto(ref(4 + i, 1)), t.linhas[i].aluno);
    QCOMPARE(p.texto("I33"), QStringLiteral("3,5"));
    QCOMPARE(p.celula("I33").corFonte, QStringLiteral("FF0000"));
    const QString encerramento = p.texto("A34");
    QCOMPARE(encerramento, quebraLinhasAta(fraseEncerramentoAtaFinal(Secretario), 120));
    QVERIFY(encerramento.startsWith(QStringLiteral("E, para constar, eu MARIA DAS DORES, secretário(a), lavrei")));
    QCOMPARE(p.celula("A34").horizontal, QStringLiteral("center"));
    QCOMPARE(p.celula("A34").vertical, QStringLiteral("top"));
    QVERIFY(!p.celulas.contains(QStringLiteral("A35")));

    // With eight subjects the merges reach K, one column past the result; with fifteen,
    // todasAsDisciplinas expects them to end at Q, the result's own column.
    QCOMPARE(p.mesclas, QStringList({"A1:K1", "A2:K2", "A34:K34"}));
    // Only the two wrapped sentences have a height of their own. The extra parentheses keep the
    // preprocessor from splitting the braces at their commas.
    QCOMPARE(p.alturas, (QMap<int, double>{{2, 50.25}, {34, 30.25}}));
}

void TesteExportaAtaFinal::todasAsDisciplinas()
{
    Mensagens::Gravador msgs;
    TabelaAtaFinal t = tabela(3, 15);
    // Index 13 is the fourteenth subject, which falls in column O after the name in A. With the
    // 3.5 that tabela puts in P, it shows that colours and borders go on past the eighth subject.
    t.linhas[2].celulas[13] = QStringLiteral("2.0");
    QString erro;
    QVERIFY2(exportaAtaFinal(t, cabecalho(), Secretario, &erro), qPrintable(erro));
    const PlanilhaLida p(arquivo());
    QVERIFY2(p.ok(), qPrintable(p.erro));
    QStringList cabecalhos, ultimo;
    for (int c = 1; c <= 18; ++c) {
        cabecalhos << p.texto(ref(3, c));
        ultimo << p.texto(ref(6, c));
    }
    QCOMPARE(cabecalhos, QStringList({"NOME DO ALUNO", "D1", "D2", "D3", "D4", "D5", "D6", "D7", "D8", "D9", "D10",
                                      "D11", "D12", "D13", "D14", "D15", "RESULTADO", ""}));
    QCOMPARE(ultimo, QStringList({"ALUNO 03", "7,0", "7,0", "7,0", "7,0", "7,0", "7,0", "7,0", "7,0", "7,0", "7,0",
                                  "7,0", "7,0", "7,0", "2,0", "3,5", "REPROVADO(A)", ""}));
    QCOMPARE(p.celula("O6").corFonte, QStringLiteral("FF0000"));
    QCOMPARE(p.celula("P6").corFonte, QStringLiteral("FF0000"));
    QCOMPARE(p.celula("P6").linhaBorda, QStringLiteral("mediumDashed"));
    QVERIFY(!p.celula("Q6").borda);
    // the title and the sentences span the table
    QCOMPARE(p.mesclas, QStringList({"A1:Q1", "A2:Q2", "A7:Q7"}));
    QCOMPARE(p.alturas, (QMap<int, double>{{2, 50.25}, {7, 30.25}}));
}

// Having no program to open the file is not a failure: the export still returns true, and the
// message tells the user where the spreadsheet is.
void TesteExportaAtaFinal::semPrograma()
{
    Mensagens::Gravador msgs;
    m_abre = false;
    QString erro;
    QVERIFY2(exportaAtaFinal(tabela(2, 8), cabecalho(), Secretario, &erro), qPrintable(erro));
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Planilha gravada em ") + QDir::toNativeSeparators(arquivo())});
    QVERIFY(PlanilhaLida(arquivo()).ok());
}

void TesteExportaAtaFinal::pastaRecusa()
{
    Mensagens::Gravador msgs;
    // an older file of the name, then a folder that takes nothing more
    QString erro;
    QVERIFY2(exportaAtaFinal(tabela(2, 8), cabecalho(), Secretario, &erro), qPrintable(erro));
    QFile antes(arquivo());
    QVERIFY(antes.open(QIODevice::ReadOnly));
    // Kept to show later that the refused export left the older file untouched; that one has five
    // students instead of two, so an overwrite would change the bytes.
    const QByteArray conteudo = antes.readAll();
    antes.close();
    // Forgets the opening caused by the first export, so that the checks below see just the
    // refused ones.
    m_abertos.clear();
    QVERIFY(QFile::setPermissions(PastaDocumentos::pasta(),
                                  QFileDevice::ReadOwner | QFileDevice::ExeOwner | LeituraDeTodos));
    // permissions bind only a user other than root
    const uid_t usuario = geteuid();
    // Root writes regardless of permissions, so the effective user is changed for the export. That
    // user still has to reach the folder, which is why the home and the folder keep read and enter
    // rights for others.
    if (usuario == 0)
        QVERIFY(seteuid(65534) == 0);
    // The result is held and checked after root is restored: a failing QVERIFY returns at once and
    // would leave the remaining tests running as the other user.
    const bool ok = exportaAtaFinal(tabela(5, 8), cabecalho(), Secretario, &erro);
    if (usuario == 0)
        QVERIFY(seteuid(0) == 0);

    QVERIFY(!ok);
    QCOMPARE(erro, QStringLiteral("Não foi possível gravar a planilha em ") + QDir::toNativeSeparators(arquivo())
                       + QStringLiteral(": sem permissão para gravar nessa pasta."));
    QCOMPARE(m_abertos, QStringList());
    QCOMPARE(msgs.textos(), QStringList());
    QFile depois(arquivo());
    QVERIFY(depois.open(QIODevice::ReadOnly));
    QCOMPARE(depois.readAll(), conteudo);
    QCOMPARE(QDir(PastaDocumentos::pasta()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QFileInfo(arquivo()).fileName()});

    // a documents folder that cannot be made: the folder and the reason
    cleanup();
    QDir(PastaDocumentos::pasta()).removeRecursively();
    // A plain file under the folder's own name makes creating the folder fail, even for root.
    QFile bloqueio(PastaDocumentos::pasta());
    QVERIFY(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    QVERIFY(!exportaAtaFinal(tabela(2, 8), cabecalho(), Secretario, &erro));
    // The reason after the colon is left out of the comparison; just the folder and the opening
    // words are fixed.
    QVERIFY2(erro.startsWith(QStringLiteral("Não foi possível criar a pasta ")
                             + QDir::toNativeSeparators(PastaDocumentos::pasta()) + QStringLiteral(": ")),
             qPrintable(erro));
    // init would not clear this away, since removeRecursively does nothing when the path is not a
    // directory, and the next test would then find its folder blocked.
    QFile::remove(PastaDocumentos::pasta());
    QCOMPARE(m_abertos, QStringList());
}

// The table has its eight subjects but no rows: the export must refuse with a message, writing no
// file and opening nothing.
void TesteExportaAtaFinal::turmaVazia()
{
    TabelaAtaFinal t = tabela(0, 8);
    QString erro;
    QVERIFY(!exportaAtaFinal(t, cabecalho(), Secretario, &erro));
    QCOMPARE(erro, QStringLiteral("Não existem alunos matrículados nesta turma!"));
    QVERIFY(!QFileInfo::exists(arquivo()));
    QCOMPARE(m_abertos, QStringList());
}

QTEST_MAIN(TesteExportaAtaFinal)
#include "tst_exportaatafinal.moc"
