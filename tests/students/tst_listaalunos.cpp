// The class list: choosing the class, the two layouts with the student's current status and the
// signature picture, the boxes that switch the export, and the spreadsheet read back.
#include "ApoioListas.h"
#include "ApoioPlanilha.h"
#include "ListaAlunos.h"
#include "Planilha.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QToolButton>
#include <QTemporaryDir>

namespace {

// Rows for the school, two classes and nine students, run one statement at a time in this order:
// the first insert into tmatricula1 selects from taluno, so the students must exist before it. It
// enrols codes 000001 to 000008 in class 000001 for 2026, while 000009 is enrolled there for 2025.
// The expected totals of 8, the row positions and the status texts in the tests below depend on
// these rows, so adding or renaming a student shifts them.
const char *const kTurmas[] = {
    "update tempresa set Empresa = 'ESCOLA MODELO', inep = '12345678', Cabecalho1 = 'PREFEITURA MUNICIPAL', "
    "Secretario = 'JOANA SECRETARIA'",
    "insert into tturma (Codigo, Descricao, Grau, Serie) values ('000001', '1 ANO A', '000001', '001'), "
    "('000002', '2 ANO B', '000001', '002')",
    "insert into tturmaano (ano, turma, turno) values (2026, '000001', 'Manhã'), (2026, '000002', 'Tarde'), "
    "(2025, '000001', 'Noite')",
    // a name that a spreadsheet would take for a formula, others beginning with "+", "-" and "@"
    "insert into taluno (Codigo, Aluno, DataNasc, Sexo, cartaosus) values "
    "('000003', 'ANA CLARA', '2015-01-02', 'F', '700000000000001'), "
    "('000001', 'BRUNO LIMA', '2014-07-30', 'M', NULL), "
    "('000002', '=SOMA(A1)', '2015-03-04', 'F', '700000000000002'), "
    "('000004', 'DAVI SOUZA', '2014-11-11', 'M', NULL), "
    "('000005', 'EVA MATOS', NULL, 'F', NULL), "
    "('000006', '+55 CARLOS', '2015-05-05', 'M', NULL), "
    "('000007', '-MARIA', '2015-06-06', 'F', NULL), "
    "('000008', '@FELIPE', '2015-07-07', 'M', NULL), "
    "('000009', 'GABRIEL OUTRA', '2015-08-08', 'M', NULL)",
    "insert into tmatricula1 (Aluno, Aluno1, Turma, Turma1, Ano) select Codigo, Aluno, '000001', '1 ANO A', 2026 "
    "from taluno where Codigo <> '000009'",
    "insert into tmatricula1 (Aluno, Aluno1, Turma, Turma1, Ano) values ('000009', 'GABRIEL OUTRA', '000001', '1 ANO A', 2025)",
    // EVA: active, then transferred during the year; DAVI deceased; BRUNO transferred in another year;
    // ANA with a status of the next year only
    "insert into tsituacao (Aluno, Ano, data, Ativo) values ('000005', 2026, '2026-02-01', 'A'), "
    "('000005', 2026, '2026-05-10', 'T'), ('000004', 2026, '2026-03-01', 'F'), ('000001', 2025, '2025-06-01', 'T'), "
    "('000003', 2027, '2027-02-01', 'E')",
};

} // namespace

// Checks the class-list window against a real database, reading back the laid-out items, the saved
// PDF and the saved spreadsheet. Qt Test calls init() and cleanup() around each test function and
// around each row of assinatura_data(), so a test may change the boxes, the working year or the
// data without undoing it for the next one. The tests build their window through janela() and
// drive it as a user would, mostly by clicking its boxes and radio buttons.
class TesteListaAlunos : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the first test, paired with cleanupTestCase() after the last; the rows
    // themselves are laid down again in init().
    void initTestCase() { f.abre(); }
    void cleanupTestCase() { f.fecha(); }
    // A failed QVERIFY here marks the test as failed and Qt Test does not run its body, so no test
    // works on half-loaded data.
    void init()
    {
        preparaListas(f);
        // The statements hold accented text such as 'Manhã', hence fromUtf8; the statement itself
        // is the failure message, which tells which one was refused.
        for (const char *s : kTurmas)
            QVERIFY2(f.banco->exec(QString::fromUtf8(s)), s);
        QVERIFY(f.banco->db().isOpen());
        QSqlQuery q(f.banco->db());
        // The pictures are bound as values because their bytes cannot be written into the SQL
        // text. Each column gets its own colour, so the colour found in the PDF tells which column
        // was printed: red for as_dalvo, green for as_diretor, blue for as_secretario.
        QVERIFY(q.prepare(QStringLiteral("update tempresa set as_dalvo = ?, as_diretor = ?, as_secretario = ?")));
        q.addBindValue(ApoioImpressao::png(40, 20, Qt::red));
        q.addBindValue(ApoioImpressao::png(40, 20, Qt::green));
        q.addBindValue(ApoioImpressao::png(40, 20, Qt::blue));
        QVERIFY(q.exec());
        // Stands in for the function that opens a finished spreadsheet: it notes the path and
        // reports success, so no outside program starts and a test can see whether an opening was
        // asked for.
        Planilha::defineAbridor([this](const QString &a) {
            abertos << a;
            return true;
        });
        abertos.clear();
    }
    void cleanup()
    {
        // The function set in init() captures this object, so it is replaced by an empty one
        // before the next test or the end of the run.
        Planilha::defineAbridor({});
        f.encerra();
    }

    void semTurmaNemAlunos();
    void escolheTurmaETurno();
    void relacaoComSituacao();
    void ordemEAnoDoClique();
    void assinatura_data();
    void assinatura();
    void relacaoSus();
    void caixasDaExportacao();
    void planilhaLida();
    void planilhaComSituacao();
    void planilhaEmPastaInvalida();
    void pdfLido();

private:
    // Builds a new window and chooses a class in it, or leaves the class empty when given nullptr.
    // The result of the choice is not checked here, so a wrong code shows up later, as a list that
    // cannot be built.
    std::unique_ptr<TF_Listalunos> janela(const char *turma = "000001")
    {
        auto w = std::make_unique<TF_Listalunos>(f.con);
        if (turma)
            w->EditTurma->escolhe(QString::fromLatin1(turma));
        return w;
    }

    BaseCadastro f;
    // Paths handed to the opener set in init(), emptied there before each test.
    QStringList abertos;
};

// Asks for the list, the export and the preview without a class, then for the list of a class that
// has no students.
void TesteListaAlunos::semTurmaNemAlunos()
{
    auto w = janela(nullptr);
    Mensagens::Gravador msgs;
    QVERIFY(!w->Relacao());
    QVERIFY(!w->ExportaPlanilha(QDir::temp().filePath(QStringLiteral("nao.xlsx"))));
    w->BtVisualizarClick();
    QVERIFY(!w->previa());
    // One message from each of the three calls above; a call that warned twice, or not at all,
    // would change the count.
    QCOMPARE(msgs.textos(), QStringList(3, QStringLiteral("Turma não informada!")));
    // Emptied so that the next comparison sees just the message for the class without students.
    msgs.limpa();
    // Class 000002 has a shift for 2026 but no row in tmatricula1, so the choice succeeds and the
    // list is what fails.
    QVERIFY(w->EditTurma->escolhe(QStringLiteral("000002")));
    QVERIFY(!w->Relacao());
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Não existe Alunos Cadastrados para serem exibidos por essa Turma.")});
    // the clear button empties the class
    QTest::mouseClick(w->EditTurma->BtLimpa, Qt::LeftButton);
    QVERIFY(w->EditTurma->texto().isEmpty());
    // a class that does not exist is not taken
    QVERIFY(!w->EditTurma->escolhe(QStringLiteral("000099")));
    QVERIFY(w->EditTurma->texto().isEmpty());
}

// The shift belongs to the pair of year and class: 000001 is 'Manhã' in 2026 and 'Noite' in 2025.
// The class is chosen again after the year changes, and the shift is read after that choice.
void TesteListaAlunos::escolheTurmaETurno()
{
    auto w = janela();
    QCOMPARE(w->EditTurma->texto(), QStringLiteral("1 ANO A"));
    QCOMPARE(w->turno(), QStringLiteral("Manhã"));
    QVERIFY(w->EditTurma->Edit->isReadOnly());
    QCOMPARE(w->RadioOrdem->checkedButton()->text(), QStringLiteral("Aluno"));
    QCOMPARE(w->RadioAssinatura->checkedButton()->text(), QStringLiteral("Secretário(a) DALVO"));
    Contexto().AnoBase = 2025;
    QVERIFY(w->EditTurma->escolhe(QStringLiteral("000001")));
    QCOMPARE(w->turno(), QStringLiteral("Noite"));
}

// Reads the layout item by item. itensPorId() gives the texts of each id as a list, so the same
// index in two lists means the same student: index 4 is ANA CLARA and index 7 is EVA MATOS.
void TesteListaAlunos::relacaoComSituacao()
{
    auto w = janela();
    w->CheckSituacao->click();
    QCOMPARE(Contexto().MostraSituacao, QStringLiteral("S"));
    auto r = w->Relacao();
    QVERIFY(r);
    const auto itens = itensPorId(*r);
    QCOMPARE(itens.value(QStringLiteral("lbTitulo")), QStringList{QStringLiteral("LISTAGEM DE ALUNOS 1 ANO A - Manhã")});
    QCOMPARE(itens.value(QStringLiteral("lbPagina")), QStringList{QStringLiteral("Pág.:")});
    QCOMPARE(itens.value(QStringLiteral("cab_Situacao")), QStringList{QStringLiteral("Situação")});
    // The expected order is that of the character codes: "+", "-", "=" and "@" come in that
    // sequence and before the letters. A database collation that ignores punctuation would put
    // "-MARIA" among the M names and fail here.
    QCOMPARE(itens.value(QStringLiteral("Aluno")),
             (QStringList{"+55 CARLOS", "-MARIA", "=SOMA(A1)", "@FELIPE", "ANA CLARA", "BRUNO LIMA", "DAVI SOUZA", "EVA MATOS"}));
    // the student's latest status row over every year: EVA transferred during the year, BRUNO
    // whose only row is a transfer of an earlier year, ANA with a row of the next year only;
    // deceased: no text
    QCOMPARE(itens.value(QStringLiteral("Situacao")), (QStringList{"Cursando", "Cursando", "Cursando", "Cursando",
                                                                   "Desistente", "Transferido", "", "Transferido"}));
    // Stored as 2015-01-02 and printed day first.
    QCOMPARE(itens.value(QStringLiteral("DataNasc")).at(4), QStringLiteral("02/01/2015"));
    // EVA has no birth date. The item must still be there with an empty text, otherwise the dates
    // and the names would no longer line up by index.
    QCOMPARE(itens.value(QStringLiteral("DataNasc")).at(7), QString());
    QCOMPARE(itens.value(QStringLiteral("lbTotal")), QStringList{QStringLiteral("8")});
    QCOMPARE(itens.value(QStringLiteral("Empresa")), QStringList{QStringLiteral("ESCOLA MODELO")});
    QCOMPARE(r->nome(), QStringLiteral("Listagem"));
    // without the box there is no status column
    w->CheckSituacao->click();
    QCOMPARE(Contexto().MostraSituacao, QStringLiteral("N"));
    auto sem = w->Relacao();
    // The whole id must be absent, not just its texts empty.
    QVERIFY(!itensPorId(*sem).contains(QStringLiteral("Situacao")));
    // Visualizar opens the preview
    w->BtVisualizarClick();
    QVERIFY(w->previa());
    QVERIFY(w->previa()->isVisible());
    w->previa()->close();
}

// Button 1 orders by code; the list stops at 000008 because 000009 is enrolled for 2025.
void TesteListaAlunos::ordemEAnoDoClique()
{
    auto w = janela();
    w->RadioOrdem->button(1)->click();
    auto r = w->Relacao();
    QCOMPARE(itensPorId(*r).value(QStringLiteral("Codigo")),
             (QStringList{"000001", "000002", "000003", "000004", "000005", "000006", "000007", "000008"}));
    // the class was chosen under 2026; the list takes the working year of the click
    Contexto().AnoBase = 2025;
    // The class is not chosen again between the two lists, so the single name expected here comes
    // from the changed year alone: GABRIEL is the one student enrolled in 000001 for 2025.
    auto r2 = w->Relacao();
    QVERIFY(r2);
    QCOMPARE(itensPorId(*r2).value(QStringLiteral("Aluno")), QStringList{QStringLiteral("GABRIEL OUTRA")});
}

// "qual" is the button id in RadioAssinatura and "cor" the colour that init() stored for that
// signature. The first row has no valid colour because the test returns before using it. The last
// row switches on the health-card layout, so the signature is tried in both layouts.
void TesteListaAlunos::assinatura_data()
{
    QTest::addColumn<bool>("marcada");
    QTest::addColumn<int>("qual");
    QTest::addColumn<bool>("sus");
    QTest::addColumn<QColor>("cor");
    QTest::newRow("sem") << false << 0 << false << QColor();
    QTest::newRow("dalvo") << true << 0 << false << QColor(Qt::red);
    QTest::newRow("diretora") << true << 1 << false << QColor(Qt::green);
    QTest::newRow("secretária sus") << true << 2 << true << QColor(Qt::blue);
}

// Follows the signature from the chosen button to the printed page: first the number of items in
// the layout, then the pixels of the picture taken out of the PDF.
void TesteListaAlunos::assinatura()
{
    QFETCH(bool, marcada);
    QFETCH(int, qual);
    QFETCH(bool, sus);
    QFETCH(QColor, cor);
    auto w = janela();
    w->CheckAssinatura->setChecked(marcada);
    w->RadioAssinatura->button(qual)->click();
    w->CheckSus->setChecked(sus);
    auto r = w->Relacao();
    QVERIFY(r);
    const auto assinaturas = ApoioImpressao::comId(r->itens(), QStringLiteral("Assinatura"));
    QCOMPARE(assinaturas.size(), marcada ? 1 : 0);
    if (!marcada)
        return;
    // the picture of the signature chosen is printed: saved to PDF, its colour is there
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("lista.pdf"));
    QVERIFY(r->pdf(pdf));
    // Exactly one picture in the file, so the img-000.png read below can only be the signature.
    QCOMPARE(ApoioImpressao::imagensPdf(pdf), 1);
    QProcess extrai;
    // pdfimages, from the Poppler tools, must be on the path of the machine running the tests. It
    // adds a number starting at 000 to the given prefix, hence img-000.png.
    extrai.start(QStringLiteral("pdfimages"), {QStringLiteral("-png"), pdf, dir.filePath(QStringLiteral("img"))});
    // waitForFinished() also returns false when the program cannot be started, so a missing tool
    // fails here and not at the comparison of colours.
    QVERIFY(extrai.waitForFinished() && extrai.exitCode() == 0);
    QImage impressa(dir.filePath(QStringLiteral("img-000.png")));
    QVERIFY(!impressa.isNull());
    // The middle pixel is away from the edges, where scaling could blend colours. Each channel may
    // differ by at most 7: for red (255, 0, 0), a reading of (250, 3, 2) passes and one of (247,
    // 0, 0) does not.
    const QColor lida = impressa.pixelColor(impressa.width() / 2, impressa.height() / 2);
    QVERIFY2(qAbs(lida.red() - cor.red()) < 8 && qAbs(lida.green() - cor.green()) < 8 && qAbs(lida.blue() - cor.blue()) < 8,
             qPrintable(lida.name()));
}

// The health-card layout together with the status column: landscape page, its own headings, and
// shaded lines.
void TesteListaAlunos::relacaoSus()
{
    auto w = janela();
    w->CheckSus->click();
    w->CheckSituacao->click();
    auto r = w->Relacao();
    QVERIFY(r);
    QVERIFY(r->paginaLayout().orientation() == QPageLayout::Landscape);
    const auto itens = itensPorId(*r);
    QCOMPARE(itens.value(QStringLiteral("Sala")), QStringList{QStringLiteral("1 ANO A - Manhã")});
    QCOMPARE(itens.value(QStringLiteral("inep")), QStringList{QStringLiteral("12345678")});
    QCOMPARE(itens.value(QStringLiteral("Empresa")), QStringList{QStringLiteral("ESCOLA MODELO")});
    // Each text may sit under any of the five label ids, so the test fixes the wording without
    // fixing which id carries it.
    for (const char *t : {"Escola:", "INEP:", "Sala:", "Func. participante:",
                          "Data de execução:     ____/____/_____  a  ____/____/______"})
        QVERIFY2(itens.value(QStringLiteral("lbEscola")).contains(QString::fromUtf8(t))
                     || itens.value(QStringLiteral("lbInep")).contains(QString::fromUtf8(t))
                     || itens.value(QStringLiteral("lbSala")).contains(QString::fromUtf8(t))
                     || itens.value(QStringLiteral("lbFuncionario")).contains(QString::fromUtf8(t))
                     || itens.value(QStringLiteral("lbExecucao")).contains(QString::fromUtf8(t)),
                 t);
    for (const char *c : {"cab_Aluno", "cab_Sexo", "cab_DataNasc", "cab_cartaosus", "cab_Situacao"})
        QVERIFY2(itens.contains(QLatin1String(c)), c);
    QCOMPARE(itens.value(QStringLiteral("cab_Aluno")), QStringList{QStringLiteral("NOME DO ALUNO")});
    // The same positions as in the portrait layout, by name: index 4 is ANA, whose card ends in 1,
    // and index 7 is EVA.
    QCOMPARE(itens.value(QStringLiteral("cartaosus")).at(4), QStringLiteral("700000000000001"));
    QCOMPARE(itens.value(QStringLiteral("Situacao")).at(7), QStringLiteral("Transferido"));
    QCOMPARE(itens.value(QStringLiteral("lbQuantidade")), QStringList{QStringLiteral("Quantidade de alunos:")});
    QCOMPARE(itens.value(QStringLiteral("lbTotal")), QStringList{QStringLiteral("8")});
    // a silver band on every other line: the second, the fourth...
    QList<int> faixas;
    // "linha" counts from 0, so with eight students the shaded lines are 1, 3, 5 and 7. The colour
    // is the silver that the spreadsheet also uses, C0C0C0.
    for (const auto &d : ApoioImpressao::comId(r->itens(), QStringLiteral("Faixa"))) {
        QCOMPARE(d.fundo, QColor(0xC0, 0xC0, 0xC0));
        faixas << d.linha;
    }
    QCOMPARE(faixas, (QList<int>{1, 3, 5, 7}));
}

// The state of the export button depends on which box was clicked last, so the order of the clicks
// below is the test itself.
void TesteListaAlunos::caixasDaExportacao()
{
    auto w = janela();
    // Moved away from "Aluno" first; otherwise the last check would pass even if the health-card
    // box left the order alone.
    w->RadioOrdem->button(1)->click();
    QVERIFY(w->BtExcel->isEnabled());
    w->CheckSituacao->click();   // ticking the status box stops the export
    QVERIFY(!w->BtExcel->isEnabled());
    w->CheckSituacao->click();   // and so does unticking it
    QVERIFY(!w->BtExcel->isEnabled());
    w->CheckSus->click();        // the health-card box brings it back, with the order "Aluno"
    QVERIFY(w->BtExcel->isEnabled());
    QCOMPARE(w->RadioOrdem->checkedId(), 0);
}

// Exports with the default order, by name, and reads the file back cell by cell. Rows 1 to 3 are
// the merged headings, row 4 the column titles, and the students start at row 5.
void TesteListaAlunos::planilhaLida()
{
    auto w = janela();
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("turma.xlsx"));
    Mensagens::Gravador msgs;
    QVERIFY(w->ExportaPlanilha(arquivo));
    QVERIFY(msgs.textos().isEmpty());
    const PlanilhaLida p(arquivo);
    QVERIFY2(p.ok(), qPrintable(p.erro));
    QCOMPARE(p.nomeAba, QStringLiteral("Planilha informações de aluno"));
    // widths as the spreadsheet stores them (the given width and its padding)
    const QList<double> larguras{10, 60, 10, 10, 30};
    // Columns count from 1 and the list from 0. Both sides are rounded, so a width given as 10 is
    // expected as 10.71 and compared as 11, and 60 as 61.
    for (int c = 1; c <= 5; ++c)
        QCOMPARE(qRound(p.larguras.value(c)), qRound(larguras[c - 1] + 0.71));
    QCOMPARE(p.mesclas, (QStringList{"A1:C1", "D1:E1", "A2:C2", "D2:E2", "A3:C3", "D3:E3"}));
    QCOMPARE(p.texto(QStringLiteral("A1")), QStringLiteral("Escola: ESCOLA MODELO"));
    QCOMPARE(p.texto(QStringLiteral("D1")), QStringLiteral("INEP: 12345678"));
    QCOMPARE(p.texto(QStringLiteral("A2")), QStringLiteral("Sala: 1 ANO A"));
    QCOMPARE(p.texto(QStringLiteral("A3")), QStringLiteral("Data de execução:  ____/____/____ a ____/____/____ "));
    QCOMPARE((QStringList{p.texto("A4"), p.texto("B4"), p.texto("C4"), p.texto("D4"), p.texto("E4")}),
             (QStringList{"Código", "Nome do aluno", "Sexo", "Data Nasc.", "Cartão do SUS"}));
    // The status box is not ticked, so the sheet ends at column E.
    QVERIFY(!p.celulas.contains(QStringLiteral("F4")));
    // the students in the order of the list, every value a string cell, none a formula
    const QStringList nomes{"+55 CARLOS", "-MARIA", "=SOMA(A1)", "@FELIPE", "ANA CLARA", "BRUNO LIMA", "DAVI SOUZA", "EVA MATOS"};
    for (int i = 0; i < nomes.size(); ++i) {
        // Student i is on row 5 + i: "=SOMA(A1)", at index 2, is expected in B7.
        const CelulaLida c = p.celula(QStringLiteral("B%1").arg(5 + i));
        QCOMPARE(c.texto, nomes[i]);
        // Type "s" marks a string cell in the xlsx format, so the leading "=", "+", "-" or "@" is
        // shown as text and not calculated.
        QCOMPARE(c.tipo, QStringLiteral("s"));
        QVERIFY(!c.formula);
    }
    // Searches the raw XML of the sheet as well, which covers cells outside column B.
    QVERIFY(!p.xmlAba.contains("<f>"));
    QCOMPARE(p.celula(QStringLiteral("A7")).tipo, QStringLiteral("s"));   // the code "000002" stays text
    QCOMPARE(p.texto(QStringLiteral("A7")), QStringLiteral("000002"));
    // Row 9 is 5 + 4, ANA CLARA, the first student in the list with both a date and a card number.
    QCOMPARE(p.texto(QStringLiteral("D9")), QStringLiteral("02/01/2015"));
    QCOMPARE(p.texto(QStringLiteral("E9")), QStringLiteral("700000000000001"));
    // Eight students fill rows 5 to 12, so row 13 must hold nothing, not even a total.
    QVERIFY(!p.celulas.contains(QStringLiteral("A13")));
    // fills and borders: light blue headings, white and silver rows in turn from white
    QCOMPARE(p.celula(QStringLiteral("A4")).fundo, QStringLiteral("A6CAF0"));
    QCOMPARE(p.celula(QStringLiteral("E4")).fundo, QStringLiteral("A6CAF0"));
    // Odd rows are white and even rows silver, checked at both ends of the list and in different
    // columns.
    QCOMPARE(p.celula(QStringLiteral("A5")).fundo, QStringLiteral("FFFFFF"));
    QCOMPARE(p.celula(QStringLiteral("C6")).fundo, QStringLiteral("C0C0C0"));
    QCOMPARE(p.celula(QStringLiteral("E7")).fundo, QStringLiteral("FFFFFF"));
    QCOMPARE(p.celula(QStringLiteral("A12")).fundo, QStringLiteral("C0C0C0"));
    for (const char *ref : {"A1", "B1", "C1", "D1", "E1", "D2", "E3", "A4", "E4", "A5", "E12"})
        QVERIFY2(p.celula(QLatin1String(ref)).borda, ref);
    QVERIFY(p.celula(QStringLiteral("A1")).fundo.isEmpty());
    // nothing but the file is left in the folder; the export does not open it by itself
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("turma.xlsx")});
    QVERIFY(abertos.isEmpty());
}

// Covers column F, which the status box adds, and an export over a file that already exists.
void TesteListaAlunos::planilhaComSituacao()
{
    auto w = janela();
    w->CheckSituacao->click();
    w->CheckSus->click();
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("turma.xlsx"));
    // an existing file of that name is replaced by the complete export
    QFile velho(arquivo);
    QVERIFY(velho.open(QIODevice::WriteOnly));
    velho.write("antigo");
    // Closing writes the old bytes to disk before the export begins, so there really is a file to
    // replace.
    velho.close();
    QVERIFY(w->ExportaPlanilha(arquivo));
    const PlanilhaLida p(arquivo);
    QVERIFY2(p.ok(), qPrintable(p.erro));
    QCOMPARE(p.texto(QStringLiteral("F4")), QStringLiteral("Situação"));
    QVERIFY(p.celula(QStringLiteral("F4")).borda);
    // The status title has a border but no fill, unlike the light blue titles in A4 to E4.
    QVERIFY(p.celula(QStringLiteral("F4")).fundo.isEmpty());
    QVERIFY(p.celula(QStringLiteral("F1")).borda);
    QCOMPARE(p.texto(QStringLiteral("F5")), QStringLiteral("Cursando"));
    // The row is 5 plus the index in the name order: BRUNO is index 5 and so F10, DAVI F11 and EVA
    // F12.
    QCOMPARE(p.texto(QStringLiteral("F10")), QStringLiteral("Transferido"));   // a transfer of 2025
    QCOMPARE(p.texto(QStringLiteral("F11")), QString());   // deceased
    QCOMPARE(p.texto(QStringLiteral("F12")), QStringLiteral("Transferido"));
    QVERIFY(p.celula(QStringLiteral("F12")).borda);
}

// Three targets that cannot be written: a folder that does not exist, a path that goes through an
// ordinary file, and a name already taken by a folder. Each must fail with one message that gives
// its reason.
void TesteListaAlunos::planilhaEmPastaInvalida()
{
    QTemporaryDir dir;
    QFile arquivo(dir.filePath(QStringLiteral("arquivo")));
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    QDir(dir.path()).mkdir(QStringLiteral("pasta.xlsx"));
    // The path to export to, and the piece of the message that must appear for it.
    struct Caso
    {
        QString alvo, motivo;
    };
    const QList<Caso> casos{
        {dir.filePath(QStringLiteral("nao/existe/turma.xlsx")), QStringLiteral("a pasta não existe")},
        {dir.filePath(QStringLiteral("arquivo/turma.xlsx")), QStringLiteral("a pasta não existe")},
        {dir.filePath(QStringLiteral("pasta.xlsx")), QStringLiteral("já existe uma pasta com esse nome")},
    };
    auto w = janela();
    for (const Caso &c : casos) {
        // A new recorder for each case, so the count of one message does not include those of the
        // cases before.
        Mensagens::Gravador msgs;
        QVERIFY(!w->ExportaPlanilha(c.alvo));
        QCOMPARE(msgs.textos().size(), 1);
        QVERIFY2(msgs.ultimo().startsWith(QStringLiteral("Não foi possível exportar para a planilha Office.\n")),
                 qPrintable(msgs.ultimo()));
        QVERIFY2(msgs.ultimo().contains(c.motivo), qPrintable(msgs.ultimo()));
        // Asks for a file and not for mere existence, because the third target does exist, as a
        // folder.
        QVERIFY(!QFileInfo(c.alvo).isFile());
    }
    // nothing half-written left behind
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("arquivo")});
    // The listing above shows files and not folders, so the inside of "pasta.xlsx" is checked
    // separately.
    QVERIFY(QDir(dir.filePath(QStringLiteral("pasta.xlsx"))).isEmpty());
}

// Searches the text taken from the saved PDF, which shows that names, accents and statuses survive
// as real text on the page. The pieces are looked up without regard to their position.
void TesteListaAlunos::pdfLido()
{
    auto w = janela();
    w->CheckSituacao->click();
    auto r = w->Relacao();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("lista.pdf"));
    QVERIFY(r->pdf(pdf));
    const QString texto = ApoioImpressao::textoPdf(pdf);
    for (const char *t : {"LISTAGEM DE ALUNOS 1 ANO A - Manhã", "=SOMA(A1)", "EVA MATOS", "Transferido",
                          "Quantidade de Registros:", "ESCOLA MODELO"})
        QVERIFY2(texto.contains(QString::fromUtf8(t)), t);
}

// Supplies main(), with the application object that the widgets need. The .moc file is included
// below because the class with Q_OBJECT is declared in a .cpp file; its name must follow the name
// of this source file.
QTEST_MAIN(TesteListaAlunos)
#include "tst_listaalunos.moc"
