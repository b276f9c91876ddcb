/*
 * Opens the TF_Faltas_1 window on a real database and checks the yearly sheets it makes for a
 * class: as drawn items, as a PDF, on a given printer and in the preview. All windows use one
 * named connection made in initTestCase(). init() rebuilds the same class of three students before
 * each test, and abre() opens a window with a class and a subject chosen. The marks in init()
 * decide the 87.50%, 100.00% and 50.00% expected of ANA, BRUNO and CARLA in several tests, so they
 * must change together.
 */
#include "ApoioChamada.h"
#include "ApoioImpressao.h"
#include "Contexto.h"
#include "Escolhas.h"
#include "FichaDiario.h"
#include "Mensagens.h"

#include <QCheckBox>
#include <QApplication>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QTimer>
#include <QPrinter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest/QTest>

using namespace ApoioChamada;
using ApoioImpressao::porId;

namespace {

// The same name is used to create the connection, to open each window and to remove it at the end.
const QString ConexaoTeste = QStringLiteral("ADConnection");

} // namespace

// The yearly attendance sheets of a class, against the real server.
class TesteFichaDiario : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void mensagens();
    void fichaPorItem();
    void alunosDaExecucao();
    void fichaEmBranco();
    void pdfDaTurma();
    void imprimeDireto();
    void visualizaUmaDeCadaVez();

private:
    std::unique_ptr<TF_Faltas_1> abre(const QString &turma, const QString &disciplina);
    // Lives from initTestCase() to cleanupTestCase(); the windows are local to their tests and are
    // gone before it.
    std::unique_ptr<BancoTeste> m_banco;
};

void TesteFichaDiario::initTestCase()
{
    // Sends the standard paths to test locations, so files written there do not mix with the
    // user's own.
    QStandardPaths::setTestModeEnabled(true);
    m_banco = std::make_unique<BancoTeste>();
    m_banco->outraConexao(ConexaoTeste);
}

void TesteFichaDiario::init()
{
    // The reset comes first, as it would undo the year and the user type set after it.
    Contexto().reinicia();
    Contexto().AnoBase = 2023;
    Contexto().TipoUsuario = QStringLiteral("O");
    // Order matters: the tables are emptied, escola() puts in the base rows, and the updates below
    // then change rows that must already exist.
    m_banco->esvaziaTabelas();
    QVERIFY(escola(*m_banco));
    // The first digit of diatempo is the weekday, with 2 for Monday, and the second tells that
    // day's lessons apart: '21' and '22' are Monday's two. Four lessons a week over two weeks make
    // the 8 lessons behind every percentage of this subject.
    QVERIFY(executa(
        *m_banco,
        {// one period of two weeks, Monday 08/05 to Friday 19/05/2023; a holiday outside it
         QStringLiteral("update tempresa set Empresa = 'ESCOLA MODELO', Un1DE = '2023-05-08', Un1AT = '2023-05-19', "
                        "Un2DE = null, Un2AT = null, Un3DE = null, Un3AT = null, Un4DE = null, Un4AT = null"),
         QStringLiteral("insert into tferiados (data, descricao) values ('2023-12-25', 'NATAL')"),
         QStringLiteral("update taluno set Pai = 'JOSE', Mae = 'MARIA', DataNasc = '2015-03-04' where Codigo = '000001'"),
         // MATEMÁTICA of 1º ANO A: two lessons on Monday, one on Wednesday and Friday (4 a week);
         // cells of another year and of another class do not count
         QStringLiteral("insert into quadro (diatempo, turma, turno, professor, disciplina, ano) values "
                        "('21', '000001', 'M', '000009', '000001', 2023), ('22', '000001', 'M', '000009', '000001', 2023), "
                        "('41', '000001', 'M', '000009', '000001', 2023), ('61', '000001', 'M', '000009', '000001', 2023), "
                        "('31', '000001', 'M', '000009', '000001', 2022), ('32', '000002', 'T', '000009', '000001', 2023)")}));
    // ANA: absent on Monday the 8th in another class, with a remark, and a row with an empty
    // remark; BRUNO: absent on a Saturday only; CARLA: every Monday lesson of the period
    QVERIFY(chamada(*m_banco, QStringLiteral("2023-05-08"), QStringLiteral("000002"), QStringLiteral("000001"),
                    QStringLiteral("000001"), QStringLiteral("F...."), QStringLiteral("CHEGOU TARDE")));
    // This row must add neither an absence nor a line to the remarks: "P" is no absence, and its
    // remark is empty.
    QVERIFY(chamada(*m_banco, QStringLiteral("2023-05-10"), QStringLiteral("000001"), QStringLiteral("000001"),
                    QStringLiteral("000001"), QStringLiteral("P...."), QStringLiteral("")));
    // Shown on its day but left out of the totals, which keeps BRUNO at 100.00%.
    QVERIFY(chamada(*m_banco, QStringLiteral("2023-05-13"), QStringLiteral("000001"), QStringLiteral("000001"),
                    QStringLiteral("000002"), QStringLiteral("F....")));
    // Lower-case marks count as absences too: two on each of two Mondays make 4 of the 8 lessons,
    // hence CARLA's 50.00%.
    for (const char *d : {"2023-05-08", "2023-05-15"})
        QVERIFY(chamada(*m_banco, QLatin1String(d), QStringLiteral("000001"), QStringLiteral("000001"),
                        QStringLiteral("000003"), QStringLiteral("ff...")));
}

void TesteFichaDiario::cleanupTestCase()
{
    // The windows were destroyed at the end of their tests, so none of them still holds the
    // connection being removed.
    QSqlDatabase::removeDatabase(ConexaoTeste);
    m_banco.reset();
}

std::unique_ptr<TF_Faltas_1> TesteFichaDiario::abre(const QString &turma, const QString &disciplina)
{
    // Created without a parent, so the returned pointer is the only owner.
    auto w = std::make_unique<TF_Faltas_1>(nullptr, ConexaoTeste);
    w->show();
    // An empty code leaves the field unchosen, which is how mensagens() gets its incomplete
    // windows.
    if (!turma.isEmpty())
        w->Turma->escolhe(turma);
    if (!disciplina.isEmpty())
        w->Disciplina->escolhe(disciplina);
    return w;
}

void TesteFichaDiario::mensagens()
{
    Mensagens::Gravador g;
    for (const auto &[turma, disciplina, mensagem] :
         {std::tuple{"", "000001", "Informe a turma!"}, std::tuple{"000001", "", "Informe a disciplina!"}}) {
        // The same check guards the button and a direct call of fichas(). Clearing the recorder
        // before each shows that either one gives the message exactly once, and fichas() then
        // returns no sheets.
        g.limpa();
        auto w = abre(QLatin1String(turma), QLatin1String(disciplina));
        QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
        QCOMPARE(g.textos(), QStringList{QLatin1String(mensagem)});
        g.limpa();
        QCOMPARE(w->fichas().size(), size_t(0));
        QCOMPARE(g.textos(), QStringList{QLatin1String(mensagem)});
    }
}

void TesteFichaDiario::fichaPorItem()
{
    auto w = abre(QStringLiteral("000001"), QStringLiteral("000001"));
    // One sheet for each enrolment, by student code: 0 is ANA, 1 BRUNO and 2 CARLA.
    auto fichas = w->fichas();
    QCOMPARE(fichas.size(), size_t(3));
    // ANA misses one of the 8 lessons, on 08/05, so 7 remain and 7 / 8 is 87.50%. The mark was
    // given in another class but counts here, since it is of the same student and subject.
    const QHash<QString, QStringList> ana = porId(fichas[0]->itens());
    const auto item = [&](const QHash<QString, QStringList> &itens, const char *id) {
        // The marker tells an item that was not drawn from one drawn with an empty text.
        return itens.value(QLatin1String(id)).value(0, QStringLiteral("<nenhum>"));
    };
    QCOMPARE(item(ana, "QRLabel1"), QStringLiteral("ANO: 2023"));
    QCOMPARE(item(ana, "QRLabel9"), QStringLiteral("ANA"));
    QCOMPARE(item(ana, "QRLabel11"), QStringLiteral("04/03/2015"));
    QCOMPARE(item(ana, "QRLabel13"), QStringLiteral("000001"));
    QCOMPARE(item(ana, "QRLabel4"), QStringLiteral("000001"));
    QCOMPARE(item(ana, "QRLabel15"), QStringLiteral("JOSE"));
    QCOMPARE(item(ana, "QRLabel88"), QStringLiteral("MARIA"));
    QCOMPARE(item(ana, "QRLabel17"), QStringLiteral("MATEMÁTICA"));
    QCOMPARE(item(ana, "QRDBText37"), QStringLiteral("ESCOLA MODELO"));
    // The ids are built from the date: P0508 and F0508 are the presences and absences of 8 May,
    // and TP05, TF05 and TT05 the sums of May. A day without presences shows its type in the P
    // cell, and one without absences shows "-" in the F cell.
    struct Celula
    {
        const char *id, *texto;
    };
    // lessons of the class in 2023 only, each day its weekday's: Monday 2, Tuesday none
    for (const Celula &c : {Celula{"P0508", "1"}, Celula{"F0508", "1"},   // the mark given in another class
                            Celula{"P0509", "LE"}, Celula{"F0509", "-"},  // no lesson on Tuesday
                            Celula{"P0510", "1"}, Celula{"F0510", "-"},   // a "P" is no absence
                            Celula{"P0513", "SA"}, Celula{"P0514", "DO"}, Celula{"P0515", "2"},
                            Celula{"P0101", "NL"}, Celula{"P1225", "NL"}, // a holiday outside the periods
                            Celula{"P0229", "-"}, Celula{"F0229", "-"},   // a common year
                            Celula{"TP05", "7"}, Celula{"TF05", "1"}, Celula{"TT05", "8"}, Celula{"TT06", "0"},
                            Celula{"PComp", "7"}, Celula{"FComp", "1"}, Celula{"FreqTotal", "8"},
                            Celula{"Percento", "87.50%"}, Celula{"QRMemo1", "08/05/2023-CHEGOU TARDE"}})
        QCOMPARE(item(ana, c.id), QLatin1String(c.texto));
    // the days a month lacks are shaded, without cells
    QVERIFY(ana.contains(QStringLiteral("Sem0230")) && ana.contains(QStringLiteral("Sem1131")));
    // 30 February and 31 April do not exist in any year, so they have no P or F cell at all.
    QVERIFY(!ana.contains(QStringLiteral("P0230")) && !ana.contains(QStringLiteral("F0431")));
    // Two cells for each of 366 days: 29 February keeps its pair in a common year too, filled with
    // "-". The pattern leaves out the sums such as TP05.
    QCOMPARE(ana.keys().filter(QRegularExpression(QStringLiteral("^[PF]\\d{4}$"))).size(), 732);

    // BRUNO: a Saturday's absence counts in no total; CARLA: every Monday lesson missed
    const QHash<QString, QStringList> bruno = porId(fichas[1]->itens());
    QCOMPARE(item(bruno, "P0513"), QStringLiteral("SA"));
    QCOMPARE(item(bruno, "F0513"), QStringLiteral("1"));
    QCOMPARE(item(bruno, "FComp"), QStringLiteral("0"));
    QCOMPARE(item(bruno, "Percento"), QStringLiteral("100.00%"));
    // The item must be there and be empty; a missing one would read "<nenhum>".
    QCOMPARE(item(bruno, "QRMemo1"), QString());
    const QHash<QString, QStringList> carla = porId(fichas[2]->itens());
    // 2 lessons less 2 absences leave 0 presences, so the cell falls back to the day type.
    QCOMPARE(item(carla, "P0508"), QStringLiteral("LE"));
    QCOMPARE(item(carla, "F0508"), QStringLiteral("2"));
    QCOMPARE(item(carla, "Percento"), QStringLiteral("50.00%"));

    // a subject without timetable cells or marks: no lessons, "0,0%"
    w->Disciplina->escolhe(QStringLiteral("000002"));
    // The sheets are made again from the current choice, so the same window can go on to another
    // subject. 08/05 is still a school day there, but with no lessons to count.
    fichas = w->fichas();
    const QHash<QString, QStringList> artes = porId(fichas[0]->itens());
    QCOMPARE(item(artes, "P0508"), QStringLiteral("LE"));
    QCOMPARE(item(artes, "FreqTotal"), QStringLiteral("0"));
    QCOMPARE(item(artes, "Percento"), QStringLiteral("0,0%"));
}

void TesteFichaDiario::alunosDaExecucao()
{
    // CARLA enrolled twice in the class; the rows come by student code whatever the names
    QVERIFY(executa(*m_banco, {QStringLiteral("update tmatricula1 set Aluno1 = 'ZULEICA' where Aluno = '000001'"),
                               QStringLiteral("insert into tmatricula1 (Codigo, Aluno, Aluno1, Turma, Turma1, Ano) "
                                              "values (9, '000003', 'CARLA', '000001', '1º ANO A', 2023)")}));
    // ANA is now ZULEICA in the enrolment and would come last by name; her code 000001 must keep
    // her first.
    auto w = abre(QStringLiteral("000001"), QStringLiteral("000001"));
    // Loads the students again at each call, so it reflects the choice made just before.
    const auto codigos = [&] {
        QStringList r;
        for (const DadosFicha::AlunoFicha &a : w->CarregaAlunosFicha())
            r << a.aluno;
        return r.join(u' ');
    };
    QCOMPARE(w->Aluno->Edit->text(), QStringLiteral("Todos os alunos"));
    // An enrolment is a row of its own: CARLA's two give two sheets, also when she is chosen
    // alone.
    QCOMPARE(codigos(), QStringLiteral("000001 000002 000003 000003"));
    QVERIFY(w->Aluno->escolhe(QStringLiteral("000003")));
    QCOMPARE(w->Aluno->Edit->text(), QStringLiteral("CARLA"));
    QCOMPARE(codigos(), QStringLiteral("000003 000003"));
    // Takes back the choice of one student and returns to the whole class.
    QTest::mouseClick(w->SpeedButton5, Qt::LeftButton);
    QCOMPARE(w->Aluno->Edit->text(), QStringLiteral("Todos os alunos"));
    QCOMPARE(codigos(), QStringLiteral("000001 000002 000003 000003"));
}

void TesteFichaDiario::fichaEmBranco()
{
    auto w = abre(QStringLiteral("000001"), QStringLiteral("000001"));
    // Asks for sheets to fill in by hand: the student's data stay, and all figures, day types and
    // remarks are left out.
    w->CheckBox1->setChecked(true);
    const auto fichas = w->fichas();
    QCOMPARE(fichas.size(), size_t(3));
    const QHash<QString, QStringList> ana = porId(fichas[0]->itens());
    QCOMPARE(ana.value(QStringLiteral("QRLabel9")).value(0), QStringLiteral("ANA"));
    // trimmed() accepts cells that hold only blanks, and value(0) reads an undrawn item as empty
    // too.
    for (const char *id : {"P0508", "F0508", "P0101", "P0229", "TP05", "TT05", "PComp", "FComp", "FreqTotal", "Percento"})
        QCOMPARE(ana.value(QLatin1String(id)).value(0).trimmed(), QString());
    QCOMPARE(ana.value(QStringLiteral("QRMemo1")).value(0), QString());
}

void TesteFichaDiario::pdfDaTurma()
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("fichas.pdf"));
    auto w = abre(QStringLiteral("000001"), QStringLiteral("000001"));
    // The whole class goes into one file, a page for each student in the order of the sheets, so
    // the page number below identifies the student.
    QVERIFY(w->GeraPdf(arquivo));
    const QStringList paginas = ApoioImpressao::paginasPdf(arquivo);
    QCOMPARE(paginas.size(), 3);
    for (const auto &[pagina, nome, perc] : {std::tuple{0, "ANA", "87.50%"}, std::tuple{1, "BRUNO", "100.00%"},
                                             std::tuple{2, "CARLA", "50.00%"}}) {
        QVERIFY(paginas[pagina].contains(QStringLiteral("PRESENÇAS E FALTAS DO ALUNO")));
        QVERIFY2(paginas[pagina].contains(QLatin1String(nome)), qPrintable(paginas[pagina]));
        QVERIFY(paginas[pagina].contains(QLatin1String(perc)));
    }
    // the remark is on ANA's sheet only
    QVERIFY(paginas[0].contains(QStringLiteral("08/05/2023-CHEGOU TARDE")));
    QVERIFY(!paginas[1].contains(QStringLiteral("CHEGOU TARDE")));
}

void TesteFichaDiario::imprimeDireto()
{
    QTemporaryDir pasta;
    // A printer object that writes to a PDF file, so printing can be checked without a device. The
    // folder is declared before it and so outlives it.
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(pasta.filePath(QStringLiteral("impressora.pdf")));
    auto w = abre(QStringLiteral("000001"), QStringLiteral("000001"));
    // The window gets the address of a local object. It is declared after the printer and
    // therefore destroyed before it; keep this order.
    w->Impressora = &impressora;
    // Sends the sheets straight to the printer. Nothing in this test closes a preview, so one
    // opening by mistake would block the click below.
    w->CheckBox2->setChecked(true);
    QVERIFY(w->Aluno->escolhe(QStringLiteral("000002")));
    Mensagens::Gravador g;
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    QCOMPARE(g.textos(), QStringList());
    const QStringList paginas = ApoioImpressao::paginasPdf(impressora.outputFileName());
    // Only BRUNO was chosen, so only his page may be printed, not the class's three.
    QCOMPARE(paginas.size(), 1);
    QVERIFY(paginas[0].contains(QStringLiteral("BRUNO")));
}

void TesteFichaDiario::visualizaUmaDeCadaVez()
{
    // each preview is closed as it opens; the next one opens after it
    QStringList vistas;
    // The preview runs its own event loop inside the click, so code after the click cannot close
    // it; a timer fires within that loop and can.
    QTimer fecha;
    QObject::connect(&fecha, &QTimer::timeout, [&] {
        // Between two previews there is no modal widget; the cast then gives null and this tick
        // does nothing.
        if (auto *p = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget())) {
            vistas << p->windowTitle();
            // Rejecting ends this preview only: the click goes on to the next student's sheet.
            p->reject();
        }
    });
    // Has to run before the click, which returns only after the last preview is closed.
    fecha.start(20);
    auto w = abre(QStringLiteral("000001"), QStringLiteral("000001"));
    Mensagens::Gravador g;
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    fecha.stop();
    // One title for each student, so closing a preview did not cancel those after it.
    QCOMPARE(vistas.size(), 3);
    QCOMPARE(g.textos(), QStringList());
}

QTEST_MAIN(TesteFichaDiario)
#include "tst_fichadiario.moc"
