// The minutes of results per period: the cells of a subject and their colour, the students and
// subjects of a class (every subject, ten per band), the print by item and read back as a PDF,
// and the window: its class choice, its messages, the pass mark of the year it shows and the
// working context left as it was.
#include "../grades/ApoioNotas.h"
#include "ApoioConsulta.h"
#include "ApoioImpressao.h"
#include "AtaUnidade.h"
#include "CelulasAtaUnidade.h"
#include "ImpressaoAtaUnidade.h"
#include "Mensagens.h"
#include "Relatorio.h"

#include <QDate>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest/QTest>
#include <memory>

using namespace ApoioNotas;

namespace {

// BancoTeste, the window and removeDatabase must all be given this same name, or the window would
// look for its tables on another connection.
const QString ConexaoTeste = QStringLiteral("ADConnection"); // the search dialog reads it too

// The texts of one id in one document of the bundle, in drawing order.
QStringList textos(const QList<Relatorio::Desenhado> &itens, const QString &id, int documento = 0)
{
    // An id that was not drawn gives an empty list, while an item drawn with no text gives one
    // empty string. The tests rely on that difference.
    QStringList r;
    for (const Relatorio::Desenhado &d : itens)
        if (d.id == id && d.documento == documento)
            r << d.texto;
    return r;
}

// "text" or "text!" (red) of one id in one document, in drawing order.
QStringList comCor(const QList<Relatorio::Desenhado> &itens, const QString &id, int documento = 0)
{
    // Only pure Qt::red earns the "!"; any other shade reads as ordinary text, so a changed red in
    // the report would show up here as a missing mark.
    QStringList r;
    for (const Relatorio::Desenhado &d : itens)
        if (d.id == id && d.documento == documento)
            r << d.texto + (d.cor == QColor(Qt::red) ? QStringLiteral("!") : QString());
    return r;
}

// The five cells of column c of the row-th student of a document, "!" after a red one.
QStringList celulasDe(const QList<Relatorio::Desenhado> &itens, int coluna, int linha, int documento = 0)
{
    // linha counts from 0 among the drawings of one cell id, so it matches the order of the
    // students. A cell that was not drawn gives "?", which can't be confused with a drawn empty
    // cell.
    QStringList r;
    for (int m = 1; m <= 5; ++m)
        r << comCor(itens, AtaUnidade::celula(coluna, m), documento).value(linha, QStringLiteral("?"));
    return r;
}

// The five context values that the window must leave alone. The defaulted comparison is exact even
// for the doubles, which is right here because an untouched value stays bit for bit the same.
struct Estado
{
    int AnoBase;
    double MediaAno, NotaProvaFinalAno, MediaFreqAno;
    int DiasLetivosAno;
    bool operator==(const Estado &) const = default;
};

// Returns copies, so a snapshot taken earlier doesn't follow later changes to Contexto(). The
// values are listed by position and must keep the order of the members of Estado.
Estado estado()
{
    const auto &c = Contexto();
    return {c.AnoBase, c.MediaAno, c.NotaProvaFinalAno, c.MediaFreqAno, c.DiasLetivosAno};
}

} // namespace

// QtTest runs init before each test function and again before each row of a data-driven one, so
// every case starts from the same tables and context. The database object itself is shared by the
// whole run.
class TesteAtaUnidade : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void celulas_data();
    void celulas();
    void vermelha_data();
    void vermelha();

    void montagem();
    void impressao();
    void maisDeQuatorzeDisciplinas();
    void janela();

private:
    // Held by pointer so that cleanupTestCase can destroy it at a chosen moment, before the
    // connection name is removed.
    std::unique_ptr<BancoTeste> m_banco;
};

void TesteAtaUnidade::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    // Must come before any window is built, since TF_Ata and the search dialog look the connection
    // up by name.
    m_banco->outraConexao(ConexaoTeste);
}

void TesteAtaUnidade::cleanupTestCase()
{
    // The search dialog goes first because it reads through the connection. The global is then
    // cleared so that it doesn't point at a deleted object, and the name is removed last, as Qt
    // expects no user of a connection at that point.
    delete F_Consulta;
    F_Consulta = nullptr;
    m_banco.reset();
    QSqlDatabase::removeDatabase(ConexaoTeste);
}

// Class 000001 "1º ANO A" of 2023 with the curriculum PORTUGUÊS, MATEMÁTICA, ARTES (in that
// order, not the order of their codes) and four students enrolled out of name order: ANA with
// marks to round, BRUNO exempt from ARTES, CARLA without grade rows, DANIEL transferred. EDU was
// enrolled in 2022 only. Class 000002 "2º ANO B" has fifteen subjects, ANA and BRUNO enrolled.
// The pass mark of 2023 is 5.00; the working context is another year with another pass mark.
void TesteAtaUnidade::init()
{
    // The context is made to differ from 2023 in each value. With its pass mark of 7.0, ANA's 5.0
    // would turn red, so a report that took the mark from the context instead of the year shown is
    // caught.
    Contexto().reinicia();
    Contexto().AnoBase = 2024;
    Contexto().MediaAno = 7.0;
    Contexto().NotaProvaFinalAno = 6.5;
    Contexto().MediaFreqAno = 80.0;
    Contexto().DiasLetivosAno = 190;
    // Earlier tests leave changed rows behind, janela even moves enrolments to another year, so
    // the tables are emptied first. If a check fails here, QtTest doesn't run the test function.
    for (const char *t : {"taluno", "tturma", "tturmaano", "tdisciplina", "tmatricula1", "titemturma", "tnota",
                          "tempresa", "tanounidade", "tsituacao"})
        QVERIFY(m_banco->exec(QStringLiteral("delete from %1").arg(QLatin1String(t))));
    // Has to follow the deletes and precede the inserts below: only EDU is added here, and the
    // update that exempts BRUNO needs his row to exist already.
    QVERIFY(escola(*m_banco));
    QStringList disciplinas, curriculo;
    // Builds the fifteen subjects of class 000002: i = 1 gives D01, "DISCIPLINA 01" and item 101,
    // i = 15 gives D15 and item 115. Starting above 100 keeps clear of items 1 to 3 of the other
    // class.
    for (int i = 1; i <= 15; ++i) {
        const QString c = QStringLiteral("D%1").arg(i, 2, 10, QChar(u'0'));
        disciplinas << QStringLiteral("('%1', 'DISCIPLINA %2', 'S')").arg(c, c.mid(1));
        curriculo << QStringLiteral("(%1, '000002', '%2', 'DISCIPLINA %3')").arg(100 + i).arg(c, c.mid(1));
    }
    // Items 1, 2, 3 hold subjects 000003, 000001, 000002, so a list sorted by subject code would
    // fail montagem. The third header line is filled in so that impressao can prove it stays off
    // the page, and tanounidade gets no row for 2021 because janela needs a year without settings.
    QVERIFY(executa(
        *m_banco,
        {"insert into tdisciplina (Codigo, Disciplina, Reprova) values " + disciplinas.join(u','),
         "insert into titemturma (Codigo, Turma, Disciplina, Disciplina1) values (1, '000001', '000003', 'PORTUGUÊS'), "
         "(2, '000001', '000001', 'MATEMÁTICA'), (3, '000001', '000002', 'ARTES'), "
             + curriculo.join(u','),
         "insert into taluno (Codigo, Aluno) values ('000005', 'EDU')",
         "update taluno set Dispensa01 = '000002' where Codigo = '000002'",
         "insert into tempresa (Empresa, Cabecalho1, Cabecalho2, Cabecalho3, Secretario, SecretarioRegN, "
         "SecretarioAutN, Diretor, DiretorRegN, DiretorAutN) values ('ESCOLA MUNICIPAL TESTE', "
         "'PREFEITURA MUNICIPAL', 'SECRETARIA DE EDUCAÇÃO', 'NÃO IMPRESSO', 'MARIA SOUZA', '123', '456', "
         "'JOSÉ LIMA', '789', '012')",
         "insert into tanounidade (Ano, Media, NotaProvaFinal, MediaFreq, DiasLetivos) values (2023, 5, 5, 75, 200), "
         "(2024, 7, 6.5, 80, 190)",
         "insert into tsituacao (Aluno, Ano, data, ATIVO, turma) values ('000004', 2023, '2023-05-02', 'T', "
         "'000001')"}));
    // Enrolled from DANIEL back to ANA, so names in order can't come from insertion order.
    // QLatin1String makes the comparison one of text; two plain char pointers would be compared by
    // address.
    for (const char *a : {"000004", "000003", "000002", "000001"})
        QVERIFY(matricula(*m_banco, a, "000001", 2023, QLatin1String(a) == "000004" ? "N" : "A"));
    QVERIFY(matricula(*m_banco, "000005", "000001", 2022));
    // No year is passed, yet maisDeQuatorzeDisciplinas and janela look for these enrolments in
    // 2023, so the helper's default year matters here.
    QVERIFY(matricula(*m_banco, "000001", "000002"));
    QVERIFY(matricula(*m_banco, "000002", "000002"));
    // Each row serves a case: 4.96 and 4.94 fall on either side of the pass mark once rounded,
    // BRUNO's 2 lies under an exemption, and CARLA's 2022 marks would appear as 1.0 if the year
    // were ignored. D14 and D15 fall in the second band of ten.
    QVERIFY(
        executa(*m_banco, {"insert into tnota (Ano, Aluno, Turma, Diciplina, Nota1, Nota2, Nota3, Nota4, Nota5) values "
                           "(2023, '000001', '000001', '000003', 4.96, 4.94, null, 10, 4.95), "
                           "(2023, '000001', '000001', '000001', 7.5, null, null, null, null), "
                           "(2023, '000002', '000001', '000002', 2, 9, null, null, null), "
                           "(2023, '000002', '000001', '000003', 3, null, null, null, null), "
                           "(2022, '000003', '000001', '000003', 1, 1, 1, 1, 1), "
                           "(2023, '000004', '000001', '000001', 6, null, null, null, null), "
                           "(2023, '000001', '000002', 'D01', 8, null, null, null, null), "
                           "(2023, '000001', '000002', 'D14', 4.5, null, null, null, null), "
                           "(2023, '000001', '000002', 'D15', null, 3, null, null, null)"}));
}

// With temLinha false the row is passed as a null pointer, so disciplina and notas count only when
// it is true. Column names and types must match the QFETCH lines of celulas.
void TesteAtaUnidade::celulas_data()
{
    QTest::addColumn<bool>("temLinha");
    QTest::addColumn<QString>("disciplina");
    QTest::addColumn<QVariantList>("notas");
    QTest::addColumn<QStringList>("dispensas");
    QTest::addColumn<QStringList>("esperado");

    // An invalid QVariant plays the part of a null column, which has to stay distinct from a mark
    // of 0.
    const QVariant n; // no mark
    const QStringList nc(5, QStringLiteral("N/C")), dis(5, QStringLiteral("DIS"));
    QTest::newRow("no grade row") << false << "" << QVariantList{} << QStringList() << nc;
    // Without a grade row there is no subject to compare with the exemptions, so the result is N/C
    // and not DIS.
    QTest::newRow("no grade row, exempt subject") << false << "" << QVariantList{} << QStringList{"000002"} << nc;
    // Marks come as doubles, an int and strings, and all must round alike: 4.94 drops to 4.9 while
    // 4.95 rises to 5.0.
    QTest::newRow("marks, one decimal, half up")
        << true << "000003" << QVariantList{4.96, QStringLiteral("4.94"), n, 10, QStringLiteral("4.95")}
        << QStringList() << QStringList{"5.0", "4.9", "N/C", "10.0", "5.0"};
    QTest::newRow("a mark of 0 is a mark") << true << "000003" << QVariantList{0, n, n, n, n} << QStringList()
                                           << QStringList{"0.0", "N/C", "N/C", "N/C", "N/C"};
    QTest::newRow("exempt, whatever the marks")
        << true << "000002" << QVariantList{2, 9, n, n, n} << QStringList{"000001", "000002"} << dis;
    // 7.25 is exact in binary, so 7.3 proves that a half goes up; rounding to even would give 7.2.
    QTest::newRow("exempt from another subject")
        << true << "000003" << QVariantList{7.25, n, n, n, n} << QStringList{"000002"}
        << QStringList{"7.3", "N/C", "N/C", "N/C", "N/C"};
    // An empty exemption equals an empty subject as text, but must not count as a match, or the
    // mark of 6 would be hidden behind DIS.
    QTest::newRow("empty exemption, empty subject") << true << "" << QVariantList{6, n, n, n, n} << QStringList{""}
                                                    << QStringList{"6.0", "N/C", "N/C", "N/C", "N/C"};
}

void TesteAtaUnidade::celulas()
{
    QFETCH(bool, temLinha);
    QFETCH(QString, disciplina);
    QFETCH(QVariantList, notas);
    QFETCH(QStringList, dispensas);
    QFETCH(QStringList, esperado);
    CelulasAtaUnidade::LinhaNota linha;
    linha.disciplina = disciplina;
    for (int m = 0; m < notas.size(); ++m)
        linha.notas[size_t(m)] = notas[m];
    // The address of a local is enough because the cells are built during the call. The result is
    // then copied into a QStringList so that a failure reports the first differing cell.
    const auto c = CelulasAtaUnidade::celulas(temLinha ? &linha : nullptr, dispensas);
    QCOMPARE(QStringList(c.begin(), c.end()), esperado);
}

// The pass mark is an integer in hundredths, 500 for 5.00, while the cell is the text already
// rounded to one decimal. The colour is therefore judged on what the reader sees.
void TesteAtaUnidade::vermelha_data()
{
    QTest::addColumn<QString>("celula");
    QTest::addColumn<int>("media");
    QTest::addColumn<bool>("esperado");

    QTest::newRow("5.0 of 4.96, pass mark 5") << "5.0" << 500 << false;
    QTest::newRow("4.9 of 4.94, pass mark 5") << "4.9" << 500 << true;
    QTest::newRow("0.0") << "0.0" << 500 << true;
    QTest::newRow("10.0") << "10.0" << 500 << false;
    QTest::newRow("N/C") << "N/C" << 500 << false;
    QTest::newRow("DIS") << "DIS" << 500 << false;
    QTest::newRow("empty column") << "" << 500 << false;
    QTest::newRow("5.9, pass mark 6") << "5.9" << 600 << true;
    QTest::newRow("6.0, pass mark 6") << "6.0" << 600 << false;
    // The two rows pin the tolerance: 5.0 is 500, and 500 + 5 reaches 505 but not 506. Likewise
    // 4.9 gives 495, which is short of 500 and red.
    QTest::newRow("5.0, pass mark 5.05: within 0.05") << "5.0" << 505 << false;
    QTest::newRow("5.0, pass mark 5.06") << "5.0" << 506 << true;
    QTest::newRow("5.0, pass mark 7 of another year") << "5.0" << 700 << true;
}

void TesteAtaUnidade::vermelha()
{
    QFETCH(QString, celula);
    QFETCH(int, media);
    QFETCH(bool, esperado);
    QCOMPARE(CelulasAtaUnidade::vermelha(celula, media), esperado);
}

// Follows the data before any drawing: the subject list fixes the order, and monta then files each
// student's cells under the position of the subject in that list, not under its code.
void TesteAtaUnidade::montagem()
{
    QString erro;
    const QList<ProvaFinal::Disciplina> d = ProvaFinal::disciplinasTurma(m_banco->db(), "000001", &erro);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    QStringList nomes;
    for (const auto &x : d)
        nomes << x.codigo + u'/' + x.nome;
    QCOMPARE(nomes, QStringList({"000003/PORTUGUÊS", "000001/MATEMÁTICA", "000002/ARTES"}));

    const QList<QVariantMap> l = AtaUnidade::monta(m_banco->db(), "000001", 2023, d, &erro);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    QStringList alunos;
    for (const QVariantMap &x : l)
        alunos << x.value("Aluno").toString() + u'/' + x.value("Aluno1").toString();
    // by name, the transferred student too; EDU of 2022 not
    QCOMPARE(alunos, QStringList({"000001/ANA", "000002/BRUNO", "000003/CARLA", "000004/DANIEL"}));
    // s is the place of the subject in d, counted from 1, and m is the period. An absent field
    // reads as an empty string, so it can't pass for N/C.
    const auto cinco = [](const QVariantMap &x, int s) {
        QStringList r;
        for (int m = 1; m <= 5; ++m)
            r << x.value(AtaUnidade::campo(s, m)).toString();
        return r;
    };
    QCOMPARE(cinco(l[0], 1), QStringList({"5.0", "4.9", "N/C", "10.0", "5.0"}));
    QCOMPARE(cinco(l[0], 2), QStringList({"7.5", "N/C", "N/C", "N/C", "N/C"}));
    QCOMPARE(cinco(l[0], 3), QStringList(5, "N/C"));
    QCOMPARE(cinco(l[1], 3), QStringList(5, "DIS"));
    QCOMPARE(l[1].value("dispensa01").toString(), QStringLiteral("000002"));
    // CARLA's 2022 marks are not read
    QCOMPARE(cinco(l[2], 1), QStringList(5, "N/C"));
    // contains is needed here, since value would give the same empty result for an absent field
    // and an empty one. Three subjects must produce no fields for a fourth.
    QVERIFY(!l[0].contains(AtaUnidade::campo(4, 1)));

    // A year without enrolments is an empty list and not an error, which lets a caller tell it
    // from a failed query.
    QCOMPARE(AtaUnidade::monta(m_banco->db(), "000001", 2021, d, &erro).size(), 0);
    QVERIFY(erro.isEmpty());
}

void TesteAtaUnidade::impressao()
{
    const QList<ProvaFinal::Disciplina> d = ProvaFinal::disciplinasTurma(m_banco->db(), "000001");
    const QList<QVariantMap> l = AtaUnidade::monta(m_banco->db(), "000001", 2023, d, nullptr);
    // The pass mark is handed in as 500 hundredths, so the colours here don't depend on
    // tanounidade or the context. Three subjects fit in one band of ten, hence one document.
    auto lote = AtaUnidade::ata(m_banco->db(), "1º ANO A", d, l, 500);
    QCOMPARE(lote->documentos(), 1);
    const QList<Relatorio::Desenhado> itens = lote->itens();

    QCOMPARE(textos(itens, "Empresa"), QStringList{"ESCOLA MUNICIPAL TESTE"});
    QCOMPARE(textos(itens, "Cabecalho2"), QStringList{"SECRETARIA DE EDUCAÇÃO"});
    // The list itself must be empty: the header line is not drawn at all, rather than drawn blank.
    QVERIFY(textos(itens, "Cabecalho3").isEmpty());
    QCOMPARE(textos(itens, "lbTitulo"), QStringList{"ATA DE RESULTADOS"});
    QCOMPARE(textos(itens, "lbTurma") + textos(itens, "QRLabel1"), QStringList({"TURMA: ", "1º ANO A"}));
    QStringList titulos;
    // The title ids run from D1 to D10 whatever the curriculum. Columns 4 to 10 must still be
    // drawn with empty text; a missing one would show as "?".
    for (int c = 1; c <= 10; ++c)
        titulos << textos(itens, QStringLiteral("D%1").arg(c)).value(0, "?");
    QCOMPARE(titulos, QStringList({"PORTUGUÊS", "MATEMÁTICA", "ARTES", "", "", "", "", "", "", ""}));
    QCOMPARE(textos(itens, "lbPeriodo3_5"), QStringList{"5º"});

    QCOMPARE(textos(itens, "Aluno1"), QStringList({"ANA", "BRUNO", "CARLA", "DANIEL"}));
    // 4.96 black as 5.0, 4.94 red as 4.9; "N/C" and "DIS" never red, though BRUNO's exempt
    // ARTES row holds a 2
    QCOMPARE(celulasDe(itens, 1, 0), QStringList({"5.0", "4.9!", "N/C", "10.0", "5.0"}));
    QCOMPARE(celulasDe(itens, 1, 1), QStringList({"3.0!", "N/C", "N/C", "N/C", "N/C"}));
    QCOMPARE(celulasDe(itens, 3, 1), QStringList(5, "DIS"));
    // Column 2 is MATEMÁTICA and row 3 is DANIEL, so this also shows that the transferred student
    // keeps his marks in print.
    QCOMPARE(celulasDe(itens, 2, 3), QStringList({"6.0", "N/C", "N/C", "N/C", "N/C"}));
    // the columns past the curriculum are empty
    QCOMPARE(celulasDe(itens, 4, 0), QStringList(5, ""));
    QCOMPARE(celulasDe(itens, 10, 3), QStringList(5, ""));

    QCOMPARE(textos(itens, "QRLabel26"),
             QStringList{"E para constar eu, MARIA SOUZA, secretário(a), lavrei a presente Ata que vai por mim "
                         "assinada e pelo Diretor da Estabelecimento."});
    QCOMPARE(textos(itens, "Secretario") + textos(itens, "SecretarioRegN") + textos(itens, "SecretarioAutN"),
             QStringList({"MARIA SOUZA", "Reg. Nº 123", "Aut. Nº 456"}));
    QCOMPARE(textos(itens, "Diretor") + textos(itens, "DiretorRegN") + textos(itens, "DiretorAutN"),
             QStringList({"JOSÉ LIMA", "Reg. Nº 789", "Aut. Nº 012"}));
    QCOMPARE(textos(itens, "lbPagina") + textos(itens, "lbNumPagina"), QStringList({"Página:", "1"}));
    // Date and time change with each run, so only their lengths are checked here.
    QCOMPARE(textos(itens, "lbData").value(0).size(), 10);
    QCOMPARE(textos(itens, "lbHora").value(0).size(), 5);

    // The helper returns a description of the differences, empty when the drawn items agree with
    // the reference, and that text becomes the failure message.
    const QString diferencas = ApoioImpressao::confereReferencia(itens, "documents/referencias/ataunidade.txt");
    QVERIFY2(diferencas.isEmpty(), qPrintable(diferencas));

    // as a person reads the PDF
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("ata.pdf");
    QVERIFY(AtaUnidade::ata(m_banco->db(), "1º ANO A", d, l, 500)->pdf(arquivo));
    const QString texto = ApoioImpressao::textoPdf(arquivo);
    // The words are decoded from UTF-8 because several carry accents; the raw literal serves as
    // the message, naming the text that was not found.
    for (const char *t :
         {"ESCOLA MUNICIPAL TESTE", "ATA DE RESULTADOS", "TURMA: 1º ANO A", "NOME DO ALUNO", "PORTUGUÊS", "DANIEL",
          "N/C", "DIS", "10.0", "4.9", "Página:", "Reg. Nº 789", "pelo Diretor da Estabelecimento."})
        QVERIFY2(texto.contains(QString::fromUtf8(t)), t);
    QVERIFY(texto.contains(QDate::currentDate().toString("dd/MM/yyyy")));
}

// Fifteen subjects at ten per document need two documents: subjects 1 to 10 in document 0, and 11
// to 15 in document 1 followed by five empty columns.
void TesteAtaUnidade::maisDeQuatorzeDisciplinas()
{
    QString erro;
    const QList<ProvaFinal::Disciplina> d = ProvaFinal::disciplinasTurma(m_banco->db(), "000002", &erro);
    QCOMPARE(d.size(), 15);
    const QList<QVariantMap> l = AtaUnidade::monta(m_banco->db(), "000002", 2023, d, &erro);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    QCOMPARE(l.size(), 2);
    // monta numbers subjects straight through, so D15 is still position 15 here; only ata splits
    // the list into bands.
    QCOMPARE(l[0].value(AtaUnidade::campo(15, 2)).toString(), QStringLiteral("3.0"));

    auto lote = AtaUnidade::ata(m_banco->db(), "2º ANO B", d, l, 500);
    QCOMPARE(lote->documentos(), 2);
    const QList<Relatorio::Desenhado> itens = lote->itens();
    QStringList titulos;
    // Titles of both documents are joined into one list of twenty, so a subject lost, repeated or
    // moved at the break after the tenth shows up at once.
    for (int doc = 0; doc < 2; ++doc)
        for (int c = 1; c <= 10; ++c)
            titulos << textos(itens, QStringLiteral("D%1").arg(c), doc).value(0, "?");
    QStringList esperados;
    for (int i = 1; i <= 15; ++i)
        esperados << QStringLiteral("DISCIPLINA %1").arg(i, 2, 10, QChar(u'0'));
    esperados << QStringList(5, "");
    QCOMPARE(titulos, esperados);
    // the same students on the further band, with subjects 11 to 15
    for (int doc = 0; doc < 2; ++doc) {
        QCOMPARE(textos(itens, "Aluno1", doc), QStringList({"ANA", "BRUNO"}));
        QCOMPARE(textos(itens, "lbTitulo", doc), QStringList{"ATA DE RESULTADOS"});
        QCOMPARE(textos(itens, "QRLabel26", doc).size(), 1);
    }
    QCOMPARE(celulasDe(itens, 1, 0), QStringList({"8.0", "N/C", "N/C", "N/C", "N/C"}));
    // Column ids start again at 1 in each document, so column 4 of document 1 is subject 10 + 4 =
    // 14, whose 4.5 is below 5.00 and red. Column 5 is D15, and column 6 would be a sixteenth
    // subject, so it is empty.
    QCOMPARE(celulasDe(itens, 4, 0, 1), QStringList({"4.5!", "N/C", "N/C", "N/C", "N/C"}));
    QCOMPARE(celulasDe(itens, 5, 0, 1), QStringList({"N/C", "3.0!", "N/C", "N/C", "N/C"}));
    QCOMPARE(celulasDe(itens, 5, 1, 1), QStringList(5, "N/C"));
    QCOMPARE(celulasDe(itens, 6, 0, 1), QStringList(5, ""));
}

void TesteAtaUnidade::janela()
{
    // Taken before the window exists, so that changes made by its constructor would be noticed
    // too.
    const Estado antes = estado();
    const int anos = m_banco->valor("select count(*) from tanounidade").toInt();
    TF_Ata w(nullptr, ConexaoTeste);
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("Ata de Resultados"));
    QCOMPARE(w.A_Base->value(), 2024);
    QCOMPARE(w.A_Base->minimum(), 2000);
    QCOMPARE(w.A_Base->maximum(), 2100);
    QVERIFY(w.Edit1->isReadOnly());
    // Records the messages from here on. It has to exist before the first click, and is emptied
    // after each expected message so that later comparisons see only new ones.
    Mensagens::Gravador msgs;
    QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{"Selecione uma turma!"});
    QVERIFY(!w.previa());
    msgs.limpa();

    // the search lists the classes of the year shown: none in 2024, two in 2023
    QCOMPARE(ApoioConsulta::responde(w.SpeedButton1, "000001"), QStringList());
    QVERIFY(w.Edit1->text().isEmpty());
    w.A_Base->setValue(2023);
    QCOMPARE(ApoioConsulta::responde(w.SpeedButton1, "000001"), QStringList({"000001", "000002"}));
    QCOMPARE(w.Edit1->text(), QStringLiteral("1º ANO A"));
    // closed without a choice: the class stays
    ApoioConsulta::responde(w.SpeedButton1, QString());
    QCOMPARE(w.codigoTurma(), QStringLiteral("000001"));
    QCOMPARE(w.Edit1->text(), QStringLiteral("1º ANO A"));

    // coloured with 2023's pass mark (5.00), not the working year's 7.00
    {
        auto lote = w.monta();
        QVERIFY(lote);
        const QList<Relatorio::Desenhado> itens = lote->itens();
        // ANA's 5.0 is the telling cell: black with 500, it would be red with the 700 of the
        // context.
        QCOMPARE(celulasDe(itens, 1, 0), QStringList({"5.0", "4.9!", "N/C", "10.0", "5.0"}));
        QCOMPARE(celulasDe(itens, 2, 3), QStringList({"6.0", "N/C", "N/C", "N/C", "N/C"}));
    }
    QVERIFY(estado() == antes);
    QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    // The list was cleared after the first message, so an empty one proves that this click printed
    // without complaint.
    QCOMPARE(msgs.textos(), QStringList());
    QVERIFY(w.previa());
    QCOMPARE(w.linhas().size(), 4);
    w.previa()->close();
    // The preview may go away only once events are processed, so the check is repeated until the
    // window no longer holds it or the wait runs out.
    QTRY_VERIFY(!w.previa());
    QVERIFY(estado() == antes);

    // a year without settings: the pass mark 5.00, and no settings row is made for it
    QVERIFY(m_banco->exec("update tmatricula1 set Ano = 2021 where Turma = '000001'"));
    QVERIFY(m_banco->exec("update tnota set Ano = 2021 where Turma = '000001' and Ano = 2023"));
    w.A_Base->setValue(2021);
    {
        auto lote = w.monta();
        QVERIFY(lote);
        QCOMPARE(celulasDe(lote->itens(), 1, 0), QStringList({"5.0", "4.9!", "N/C", "10.0", "5.0"}));
    }
    // The count from before the window was opened must be unchanged, which shows that looking up a
    // year without settings only reads.
    QCOMPARE(m_banco->valor("select count(*) from tanounidade").toInt(), anos);
    QVERIFY(estado() == antes);

    // no one enrolled in the class that year: the message, no preview
    w.A_Base->setValue(2020);
    QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{"Não existem alunos matrículados nesta turma!"});
    QVERIFY(!w.previa());
    QVERIFY(estado() == antes);
}

// Supplies main with the application object that the widgets need. The moc output is included
// after it because the Q_OBJECT class is declared in a .cpp and has no header of its own.
QTEST_MAIN(TesteAtaUnidade)
#include "tst_ataunidade.moc"
