/*
 * Fills a test database with known lessons, opens the timetable window on it, clicks its buttons
 * and checks what lands on the printed pages. One database and one connection name serve the whole
 * run, while the tables and the global context are set afresh before each test. Data goes in
 * first, then the window is opened, a print button is clicked and the items are fetched from the
 * window and looked up by id and page. The shift print has one more step: its board must be built
 * before the print shows any classes.
 */
#include "ApoioImpressao.h"
#include "ApoioQuadro.h"
#include "CelulasQuadro.h"
#include "Contexto.h"
#include "ImpressosHorario.h"
#include "Mensagens.h"
#include "QuadroHorarios.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest/QTest>

using namespace ApoioQuadro;
using ApoioImpressao::comId;
using ApoioImpressao::porId;

// The three timetable prints, made through the window's "Imprimir" buttons (what the preview
// holds), read by item and once from the PDF.
namespace {

// The text of the one item of an id on a page ("<none>" or "<n items>" otherwise).
QString item(const QList<Relatorio::Desenhado> &itens, const QString &id, int pagina = 1)
{
    // An item that exists with no text gives an empty string, while a missing or repeated one
    // gives its count in brackets, so a failed comparison tells the two apart.
    QStringList t;
    for (const Relatorio::Desenhado &d : comId(itens, id))
        if (d.pagina == pagina)
            t << d.texto;
    if (t.size() != 1)
        return QStringLiteral("<%1 itens>").arg(t.size());
    return t.first();
}

// The ids of a page whose text is not empty, with the text: "id=text", sorted.
QStringList preenchidos(const QList<Relatorio::Desenhado> &itens, const QString &prefixo, int pagina = 1)
{
    QStringList r;
    for (const Relatorio::Desenhado &d : itens)
        if (d.pagina == pagina && d.id.startsWith(prefixo) && !d.texto.isEmpty())
            r << d.id + u'=' + d.texto;
    // Sorting frees the expected lists from the order in which the items were drawn.
    r.sort();
    return r;
}

// The school header of a page, as printed.
void confereEscola(const QList<Relatorio::Desenhado> &itens, int pagina)
{
    // A failed QCOMPARE returns only from this helper: the failure is recorded, but the calling
    // test goes on.
    QCOMPARE(item(itens, QStringLiteral("Cabecalho1"), pagina), QStringLiteral("PREFEITURA MUNICIPAL DE VILA SERENA"));
    QCOMPARE(item(itens, QStringLiteral("Cabecalho2"), pagina), QStringLiteral("SECRETARIA MUNICIPAL DE EDUCAÇÃO"));
    QCOMPARE(item(itens, QStringLiteral("Empresa"), pagina), QStringLiteral("ESCOLA MUNICIPAL VILA SERENA"));
    // The third header line must not be drawn at all; an item with empty text would fail here.
    QCOMPARE(item(itens, QStringLiteral("Cabecalho3"), pagina), QStringLiteral("<0 itens>"));
    // both logos in their frames at the top corners (the page's margins are 6.35 mm)
    for (const auto &[id, x] :
         {std::pair{QStringLiteral("logo"), 3.4}, std::pair{QStringLiteral("logodireita"), 259.0}}) {
        const QList<Relatorio::Desenhado> l = comId(itens, id);
        QVERIFY2(l.size() >= pagina, qPrintable(id));
        // Takes the logos to come in page order, one per page: page 2 reads index 1. Left edges
        // are expected at 6.35 + 3.4 = 9.75 mm and 6.35 + 259.0 = 265.35 mm.
        const QRectF mm = l.at(pagina - 1).mm;
        QVERIFY2(qAbs(mm.left() - (6.35 + x)) < 0.1 && qAbs(mm.top() - (6.35 + 2.1)) < 0.1, qPrintable(id));
        QVERIFY2(qAbs(mm.width() - 19.8) < 0.1 && qAbs(mm.height() - 22.5) < 0.1, qPrintable(id));
    }
}

void escolhe(QComboBox *c, const QString &codigo)
{
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is emitted by
    // hand for the slots that listen to it. A code not in the list gives index -1, which clears
    // the choice.
    c->setCurrentIndex(c->findData(codigo));
    emit c->activated(c->currentIndex());
}

} // namespace

class TesteImpressosHorario : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    // Runs after the test function has returned, also when it failed, so the test's local window
    // is already destroyed when the context is reset.
    void cleanup() { Contexto().reinicia(); }

    void horarioDaTurma();
    void horarioDoProfessor();
    void horarioDoTurnoDeDozeTurmas();
    void horarioDoTurnoEmPdf();

private:
    std::unique_ptr<TF_QuadroHorarios> abre();
    // Twelve night classes "TURMA 01" .. "TURMA 12" (made in reverse order of names), class k
    // with DAVI's ARTES in the k-th cell of the week, and FRANCISCO's long cell in TURMA 11.
    bool dozeTurmasDaNoite() const;
    std::unique_ptr<BancoTeste> m_banco;
    // Must be the same string in outraConexao and in the window's constructor, since Qt finds
    // connections by name.
    QString m_con;
};

void TesteImpressosHorario::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    m_con = QStringLiteral("janela_") + m_banco->nome();
    m_banco->outraConexao(m_con);
}

void TesteImpressosHorario::init()
{
    Contexto().reinicia();
    Contexto().AnoBase = Ano;
    Contexto().TipoUsuario = QStringLiteral("A");
    // Emptying comes before the school is inserted, so no lesson or class of the previous test is
    // left. If the QVERIFY below fails, QtTest skips the test function.
    m_banco->esvaziaTabelas();
    QVERIFY(escolaDosQuadros(*m_banco));
}

std::unique_ptr<TF_QuadroHorarios> TesteImpressosHorario::abre()
{
    // The caller owns the window, which is destroyed when its pointer goes out of scope or is
    // reset.
    auto w = std::make_unique<TF_QuadroHorarios>(nullptr, m_con);
    w->show();
    return w;
}

bool TesteImpressosHorario::dozeTurmasDaNoite() const
{
    QStringList sql;
    for (int k = 12; k >= 1; --k) {
        // Codes run against the names: TURMA 12 gets 000188 and TURMA 01 gets 000199. Columns
        // sorted by code or by order of insertion would therefore come out reversed and fail the
        // name check.
        const QString codigo = QStringLiteral("%1").arg(200 - k, 6, 10, QChar(u'0'));
        sql << QStringLiteral("insert into tturma (Codigo, Descricao) values ('%1', 'TURMA %2')")
                   .arg(codigo)
                   .arg(k, 2, 10, QChar(u'0'))
            << QStringLiteral("insert into tturmaano (ano, turma, turno) values (2026, '%1', 'Noturno')").arg(codigo);
        // A cell reads class:shift:cell:teacher:subject. Class k takes entry k - 1 of the cell
        // codes, so TURMA 01 has its lesson in 21 and TURMA 10 in 35.
        sql << celulas(QStringLiteral("%1:N:%2:000004:000003").arg(codigo, CelulasQuadro::codigos().at(k - 1)));
    }
    // 000189 is 200 - 11, TURMA 11, which so has two lessons. The class removed below is also a
    // night class and would make a thirteenth column.
    sql << celulas(QStringLiteral("000189:N:65:000005:000004"));
    // the night class of the school is not open this year
    sql << QStringLiteral("delete from tturmaano where turma = '000008'");
    return executa(*m_banco, sql);
}

void TesteImpressosHorario::horarioDaTurma()
{
    // Subject 000099 is the unregistered one, so cell 62 must print BRUNO COSTA with no subject.
    QVERIFY(executa(*m_banco, celulas(QStringLiteral("000001:M:21:000001:000001;000001:M:35:000002:000002;"
                                                     "000001:M:62:000002:000099"))));
    // Declared before the window, so it outlives it and also catches messages shown while the
    // window is being destroyed.
    Mensagens::Gravador msgs;
    const auto w = abre();
    QTest::mouseClick(w->BitBtn8, Qt::LeftButton);
    // Guards the calls below, which dereference the pointer. No class was chosen: the print takes
    // the one the window opened with.
    QVERIFY(w->impresso());
    QCOMPARE(w->impresso()->paginaLayout().orientation(), QPageLayout::Landscape);
    auto itens = w->impresso()->itens();
    QCOMPARE(w->impresso()->paginas(), 1);
    confereEscola(itens, 1);
    QCOMPARE(item(itens, QStringLiteral("ppLabel2")), QStringLiteral("TURMA : 1 ANO A"));
    QCOMPARE(item(itens, QStringLiteral("lbTitulo")), QStringLiteral("HORÁRO DE AULAS"));
    QStringList titulos;
    for (int t = 1; t <= 5; ++t)
        titulos << item(itens, QStringLiteral("lbTempo%1").arg(t));
    QCOMPARE(titulos, (QStringList{" 1º TEMPO", " 2º TEMPO", "3º TEMPO", "4º TEMPO", "5º TEMPO"}));
    QCOMPARE(item(itens, QStringLiteral("lbDia3")), QStringLiteral("TERÇA\nFEIRA"));
    // what the board shows: a subject not registered leaves the teacher alone
    QCOMPARE(preenchidos(itens, QStringLiteral("Disciplina")),
             (QStringList{"Disciplina21=MATEMÁTICA", "Disciplina35=HISTÓRIA"}));
    QCOMPARE(preenchidos(itens, QStringLiteral("Professor")),
             (QStringList{"Professor21=ANA LIMA", "Professor35=BRUNO COSTA", "Professor62=BRUNO COSTA"}));
    // preenchidos leaves out empty items, so this checks separately that a free cell is still
    // drawn.
    QCOMPARE(comId(itens, QStringLiteral("Disciplina65")).size(), 1);

    // a class without lessons: an empty grid with its header
    escolhe(w->DBLookupComboBox4, QStringLiteral("000003"));
    QTest::mouseClick(w->BitBtn8, Qt::LeftButton);
    // The list holds the items of the print it was taken from, so it is fetched again after each
    // click.
    itens = w->impresso()->itens();
    QCOMPARE(item(itens, QStringLiteral("ppLabel2")), QStringLiteral("TURMA : 3 ANO C"));
    QVERIFY(preenchidos(itens, QStringLiteral("Disciplina")).isEmpty());
    QVERIFY(preenchidos(itens, QStringLiteral("Professor")).isEmpty());
    QVERIFY(msgs.textos().isEmpty());
}

void TesteImpressosHorario::horarioDoProfessor()
{
    QVERIFY(executa(*m_banco, celulas(QStringLiteral("000001:M:21:000001:000001;000003:T:21:000001:000003;"
                                                     "000008:N:65:000001:000001;000004:I:22:000001:000001"))));
    Mensagens::Gravador msgs;
    const auto w = abre();
    QTest::mouseClick(w->BitBtn9, Qt::LeftButton);
    auto itens = w->impresso()->itens();
    QCOMPARE(w->impresso()->paginas(), 1);
    confereEscola(itens, 1);
    QCOMPARE(item(itens, QStringLiteral("ppLabel69")), QStringLiteral("PROFESSOR: ANA LIMA"));
    QCOMPARE(item(itens, QStringLiteral("lbTitulo")), QStringLiteral("HORÁRO DE AULAS"));
    QCOMPARE(item(itens, QStringLiteral("lbTurnoT4")), QStringLiteral("Tarde"));
    // each cell by its shift letter and cell code
    QStringList cel;
    // The order of the letters fixes the order of the result, as preenchidos sorts only within
    // each call.
    for (const QString &l : {QStringLiteral("M"), QStringLiteral("T"), QStringLiteral("N")})
        cel << preenchidos(itens, l);
    QCOMPARE(cel, (QStringList{"M21=1 ANO A", "T21=3 ANO C", "N65=8 ANO H"}));
    // This local hides the helper function celulas for the rest of the method.
    int celulas = 0;
    // The size test comes first so that at(0) and at(1) stay in range. Three shifts of 25 cells
    // give the 75 expected, empty ones included.
    for (const Relatorio::Desenhado &d : itens)
        celulas += d.id.size() == 3 && QStringLiteral("MTN").contains(d.id.at(0)) && d.id.at(1).isDigit();
    QCOMPARE(celulas, 75);

    // a teacher without lessons: the empty grid
    escolhe(w->DBLookupComboBox7, QStringLiteral("000005"));
    QTest::mouseClick(w->BitBtn9, Qt::LeftButton);
    itens = w->impresso()->itens();
    QCOMPARE(item(itens, QStringLiteral("ppLabel69")), QStringLiteral("PROFESSOR: FRANCISCO DE ASSIS PEREIRA"));
    QVERIFY(preenchidos(itens, QStringLiteral("M")).isEmpty());
    QVERIFY(msgs.textos().isEmpty());
}

void TesteImpressosHorario::horarioDoTurnoDeDozeTurmas()
{
    QVERIFY(dozeTurmasDaNoite());
    Mensagens::Gravador msgs;
    const auto w = abre();

    // before any build: one page, the header, the chosen shift's title, nine empty columns
    QTest::mouseClick(w->BitBtn12, Qt::LeftButton);
    auto itens = w->impresso()->itens();
    QCOMPARE(w->impresso()->paginas(), 1);
    confereEscola(itens, 1);
    QCOMPARE(item(itens, QStringLiteral("ppLabel175")), QStringLiteral("HORÁRIO DE AULAS - TURNO MANHÃ"));
    QCOMPARE(comId(itens, QStringLiteral("turma09")).size(), 1);
    // The id is D, the cell code and the column: D659 is cell 65 in the ninth column.
    QCOMPARE(comId(itens, QStringLiteral("D659")).size(), 1);
    QVERIFY(preenchidos(itens, QStringLiteral("turma")).isEmpty());
    QVERIFY(preenchidos(itens, QStringLiteral("D")).isEmpty());

    // the night's twelve classes: nine on the first page, three on the second, in name order
    QTest::mouseClick(w->itensTurno[2], Qt::LeftButton);
    QTest::mouseClick(w->BitBtn11, Qt::LeftButton);
    QCOMPARE(w->StringGrid1->model()->columnCount(), 12);
    QTest::mouseClick(w->BitBtn12, Qt::LeftButton);
    itens = w->impresso()->itens();
    QCOMPARE(w->impresso()->paginas(), 2);
    QStringList nomes;
    for (int pagina = 1; pagina <= 2; ++pagina) {
        confereEscola(itens, pagina);
        QCOMPARE(item(itens, QStringLiteral("ppLabel175"), pagina), QStringLiteral("HORÁRIO DE AULAS - TURNO NOITE"));
        for (int k = 1; k <= 9; ++k)
            nomes << item(itens, QStringLiteral("turma%1").arg(k, 2, 10, QChar(u'0')), pagina);
    }
    QStringList esperados;
    for (int k = 1; k <= 12; ++k)
        esperados << QStringLiteral("TURMA %1").arg(k, 2, 10, QChar(u'0'));
    // Two pages of nine columns give 18 names, the last six empty. A column not drawn at all would
    // read "<0 itens>" and fail.
    QCOMPARE(nomes, esperados + QStringList(6, QString()));
    // each class's lesson in its column, on its page; free cells read "-"; the long cell cut
    QCOMPARE(item(itens, QStringLiteral("D211")), QStringLiteral("ART-DAVI REIS"));
    QCOMPARE(item(itens, QStringLiteral("D221")), QStringLiteral("-"));
    QCOMPARE(item(itens, QStringLiteral("D222")), QStringLiteral("ART-DAVI REIS"));
    // Class 9 has the ninth cell, 34, in column 9. Class 10 starts the second page again at column
    // 1, with the tenth cell, 35.
    QCOMPARE(item(itens, QStringLiteral("D349")), QStringLiteral("ART-DAVI REIS"));
    QCOMPARE(item(itens, QStringLiteral("D351"), 2), QStringLiteral("ART-DAVI REIS")); // TURMA 10
    QCOMPARE(item(itens, QStringLiteral("D423"), 2), QStringLiteral("ART-DAVI REIS")); // TURMA 12
    // TURMA 11 is column 2 of the second page. The expected text stops at 25 characters: 10 of the
    // subject, the hyphen and 14 of the teacher's name.
    QCOMPARE(item(itens, QStringLiteral("D652"), 2), QStringLiteral("EDUCFISICA-FRANCISCO DE A"));
    // A column without a class stays blank; the "-" marks free cells of real classes only. That is
    // why the count below is exactly three columns of 25 cells.
    QCOMPARE(item(itens, QStringLiteral("D214"), 2), QString());
    QCOMPARE(preenchidos(itens, QStringLiteral("D"), 2).size(), 3 * 25);

    // the shift chosen afterwards does not rename the classes of the night
    QTest::mouseClick(w->itensTurno[1], Qt::LeftButton);
    QTest::mouseClick(w->BitBtn12, Qt::LeftButton);
    itens = w->impresso()->itens();
    QCOMPARE(item(itens, QStringLiteral("ppLabel175"), 1), QStringLiteral("HORÁRIO DE AULAS - TURNO NOITE"));
    QCOMPARE(item(itens, QStringLiteral("ppLabel175"), 2), QStringLiteral("HORÁRIO DE AULAS - TURNO NOITE"));
    QCOMPARE(item(itens, QStringLiteral("turma01"), 2), QStringLiteral("TURMA 10"));
    QVERIFY(msgs.textos().isEmpty());
}

void TesteImpressosHorario::horarioDoTurnoEmPdf()
{
    QVERIFY(dozeTurmasDaNoite());
    Mensagens::Gravador msgs;
    const auto w = abre();
    QTest::mouseClick(w->itensTurno[2], Qt::LeftButton);
    QTest::mouseClick(w->BitBtn11, Qt::LeftButton);
    QTest::mouseClick(w->BitBtn12, Qt::LeftButton);
    // The folder is deleted with this object, so the PDF has to be read before the test returns.
    QTemporaryDir dir;
    const QString arq = dir.filePath(QStringLiteral("turno.pdf"));
    QVERIFY(w->impresso()->pdf(arq));
    const QStringList paginas = ApoioImpressao::paginasPdf(arq);
    QCOMPARE(paginas.size(), 2);
    for (const QString &p : paginas) {
        QVERIFY(p.contains(QStringLiteral("ESCOLA MUNICIPAL VILA SERENA")));
        QVERIFY(p.contains(QStringLiteral("HORÁRIO DE AULAS - TURNO NOITE")));
    }
    for (int k = 1; k <= 12; ++k) {
        // The two digits matter to contains: "TURMA 1" would also be found in "TURMA 10", and the
        // check that a name is missing from the other page would fail.
        const QString nome = QStringLiteral("TURMA %1").arg(k, 2, 10, QChar(u'0'));
        QVERIFY2(paginas.at(k <= 9 ? 0 : 1).contains(nome), qPrintable(nome));
        QVERIFY2(!paginas.at(k <= 9 ? 1 : 0).contains(nome), qPrintable(nome));
    }
    // One such lesson per class: nine on the first page and three on the second. TURMA 11's other
    // lesson has a different text and is not counted.
    QCOMPARE(paginas.at(0).count(QStringLiteral("ART-DAVI REIS")), 9);
    QCOMPARE(paginas.at(1).count(QStringLiteral("ART-DAVI REIS")), 3);
    QVERIFY(msgs.textos().isEmpty());
}

// Makes the application object and runs the private slots. The moc file is included below because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TesteImpressosHorario)
#include "tst_impressoshorario.moc"
