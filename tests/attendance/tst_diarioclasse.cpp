/*
 * Drives the class diary window through its own buttons and checks what it shows, prints and
 * remembers. Before each test or data row the shared fixture is prepared and filled with the
 * diary's rows, so a test may change or delete data without the next one depending on it. A
 * typical test opens a TF_Diario, presses a choice button, picks codes through the search dialogs
 * or the escolhe functions, presses a print button, then reads back the header values and the
 * drawn items. Message boxes are collected by a recorder, so a test can also demand silence.
 */
#include "ApoioRegistrosAula.h"
#include "CapaDiario.h"
#include "CelulasQuadro.h"
#include "DiarioClasse.h"
#include "JanelasFrequencia.h"
#include "RegistroJanelas.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

using namespace ApoioRegistrosAula;

// The class diary window against the server: its choices and the names it shows, the header
// values of the sheets, the cover, the letterheads and the state it keeps between openings.
class TesteDiarioClasse : public QObject
{
    Q_OBJECT
private slots:
    // Runs once for the whole class, while init() and cleanup() run around each test function and
    // each data row.
    void initTestCase() { f.abre(); }
    void cleanupTestCase() { f.fecha(); }
    // The order matters: diario() writes into the database that prepara() has made ready, and &&
    // skips it when that fails. A failure here keeps the test function itself from running.
    void init() { QVERIFY(f.prepara() && diario()); }
    void cleanup() { f.encerra(); }

    void tilesEPaineis_data();
    void tilesEPaineis();
    void nomesAposEscolha();
    void pesquisas();
    void gradeDaTurma_data();
    void gradeDaTurma();
    void cabecalho();
    void folhas_data();
    void folhas();
    void controleDisciplina_data();
    void controleDisciplina();
    void mesObrigatorio();
    void capa_data();
    void capa();
    void capaTextos();
    void timbrado_data();
    void timbrado();
    void timbradoPorEscola();
    void estadoMantido();

private:
    // The school of the fixture and the diary's own rows: year times, timetable cells, nicknames
    // and abbreviations, a student's phone and birth date, an incident, the logos.
    bool diario() const;
    // Shared by all tests of the class. Its banco is the database that diario() and the tests
    // write to directly, and the windows under test read the same data.
    Base f;
};

namespace {

// Presses a search button and closes the dialog by its close box (the caller's value stays).
void fechaPelaCaixa(QAbstractButton *botao)
{
    // The click does not return while the modal dialog is open, so the answer has to be scheduled
    // first. The zero timer fires inside the dialog's own event loop. If no dialog opens, the
    // timer dies with this function and nothing is rejected.
    QTimer espera;
    espera.setSingleShot(true);
    QObject::connect(&espera, &QTimer::timeout, [] {
        // Looked up when the timer fires, not when it is set, because the dialog exists only after
        // the click.
        if (F_Consulta)
            F_Consulta->reject();
    });
    espera.start(0);
    botao->click();
}

// Stores a picture in one column of the school record with the given code. Returns false when the
// statement fails, so callers wrap it in a check.
bool gravaFigura(const BancoTeste &b, const QString &coluna, const QVariant &figura, int codigo = 1)
{
    QSqlQuery q(b.db());
    // A column name cannot be a bound parameter, so it is joined into the text, while the picture
    // and the code are bound. The column must therefore be a literal of the tests.
    q.prepare(QStringLiteral("update tempresa set ") + coluna + QStringLiteral(" = :figura where Codigo = :codigo"));
    q.bindValue(QStringLiteral(":figura"), figura);
    q.bindValue(QStringLiteral(":codigo"), codigo);
    return q.exec();
}

// The non-empty timetable cells of a cover as "34=HIST/JOSEFINA CARVALHO ".
QStringList celulas(const QHash<QString, QStringList> &itens)
{
    // Follows the order of CelulasQuadro::codigos(), so expected lists must be written in that
    // order. A cell is listed when either its subject or its teacher has text, which keeps a
    // half-filled cell visible in the comparison.
    QStringList r;
    for (const QString &c : CelulasQuadro::codigos()) {
        // value(0) turns an identifier that was not drawn into an empty string, so a missing item
        // and an empty one look alike here; capa() checks separately that the items exist.
        const QString d = itens.value(CapaDiario::idDisciplina(c)).value(0);
        const QString p = itens.value(CapaDiario::idProfessor(c)).value(0);
        if (!d.isEmpty() || !p.isEmpty())
            r << c + u'=' + d + u'/' + p;
    }
    return r;
}

// The five lesson times expected for a shift prefix: "tm" gives "tm1 07:00-07:50" to "tm5
// 07:00-07:50". An empty prefix gives five empty strings, not an empty list, because the cover is
// compared row by row.
QStringList tempos(const QString &prefixo)
{
    QStringList r;
    for (int i = 1; i <= 5; ++i)
        r << (prefixo.isEmpty() ? QString() : prefixo + QString::number(i) + QStringLiteral(" 07:00-07:50"));
    return r;
}

// Items of the last preview, or an empty list when nothing was printed, so a caller that needs a
// preview checks impresso() first.
QList<Relatorio::Desenhado> itensImpressos(TF_Diario &w)
{
    Relatorio *r = w.impresso();
    return r ? r->itens() : QList<Relatorio::Desenhado>();
}

} // namespace

bool TesteDiarioClasse::diario() const
{
    // The shifts are spelled differently on purpose of the cases: "VESPERTINO", "Integral" and
    // "Manhã" reach the cover and header tests as they are. Class 000004 has one shift in 2026 and
    // another in 2025, which lets cabecalho() tell whether the working year is used.
    QStringList sql{
        QStringLiteral("insert into tturma (Codigo, Descricao) values ('000003', '8º ANO C'), ('000004', '9º ANO D')"),
        QStringLiteral("insert into tturmaano (ano, turma, turno) values (2026, '000003', 'VESPERTINO'), "
                       "(2026, '000004', 'Integral'), (2025, '000004', 'Manhã')"),
        QStringLiteral("update tdisciplina set Abreviatura = case Codigo when '000001' then 'MAT' when '000002' then "
                       "'HIST' else 'ART' end"),
        QStringLiteral("update tprofessor set Apelido = 'PROF. ANA' where Codigo = '000001'"),
        QStringLiteral("insert into tprofessor (Codigo, Professor) values ('000003', 'JOSEFINA CARVALHO ALMEIDA')"),
        // 6º ANO A: Monday's second lesson written twice (the later row stays), a Saturday
        // lesson, a cell of another year; 7º ANO B: one cell
        QStringLiteral("insert into quadro (ano, turma, turno, diatempo, professor, disciplina) values "
                       "(2026, '000001', 'M', '21', '000001', '000001'), "
                       "(2026, '000001', 'M', '22', '000001', '000001'), "
                       "(2026, '000001', 'T', '22', '000002', '000002'), "
                       "(2026, '000001', 'M', '34', '000003', '000002'), "
                       "(2026, '000001', 'M', '71', '000001', '000001'), "
                       "(2026, '000001', 'M', '65', '000002', '000003'), "
                       "(2025, '000001', 'M', '23', '000001', '000001'), "
                       "(2026, '000002', 'T', '25', '000002', '000003')"),
        QStringLiteral(
            "update taluno set Telefone = '(71) 99999-0001', DataNasc = '2014-03-05' where Codigo = '000001'"),
        QStringLiteral("insert into tocorrencia (Codigo, Aluno, Professor) values ('000001', '000003', '000002')"),
    };
    // The column list and the value list grow in the same loop, so position n of one always
    // matches position n of the other. Three prefixes by five lessons give fifteen times, and each
    // value carries its column name, as in tt3 = "tt3 07:00-07:50", so a wrong column shows up in
    // the printed text.
    QString tempos = QStringLiteral("insert into tanounidade (Ano");
    QString valores = QStringLiteral(") values (2026");
    for (const char *p : {"tm", "tt", "tn"})
        for (int i = 1; i <= 5; ++i) {
            tempos += QStringLiteral(", ") + QLatin1String(p) + QString::number(i);
            valores += QStringLiteral(", '") + QLatin1String(p) + QString::number(i) + QStringLiteral(" 07:00-07:50'");
        }
    sql << tempos + valores + u')';
    // The incident table is opened after the rows are written, so that it holds the incident the
    // search test relies on. The && chain stops at the first step that fails.
    return executa(*f.banco, sql) && gravaFigura(*f.banco, QStringLiteral("logo"), ApoioImpressao::png(30, 20))
           && Dm_Base->TOcorrencia->Open();
}

// Each choice button: its tile silver, the others white, its panel alone shown; the letterhead
// buttons paint their own tile and leave the choice and the panel as they were.
void TesteDiarioClasse::tilesEPaineis_data()
{
    // The option and the tile are separate columns because they do not run in the same order:
    // SpeedButton5 gives option "5" on tile 4, SpeedButton4 gives option "4" on tile 5.
    QTest::addColumn<QString>("botao");
    QTest::addColumn<QString>("opcao");
    QTest::addColumn<int>("tile");
    QTest::addColumn<QString>("painel");
    QTest::newRow("Capa Diário") << "SpeedButton1"
                                 << "1" << 1 << "Panel1";
    QTest::newRow("Controle de Aulas") << "SpeedButton2"
                                       << "2" << 2 << "Panel1";
    QTest::newRow("Conteúdo") << "SpeedButton3"
                              << "3" << 3 << "Panel2";
    QTest::newRow("Frequência") << "SpeedButton5"
                                << "5" << 4 << "Panel3";
    QTest::newRow("Controle de Notas (aluno)") << "SpeedButton4"
                                               << "4" << 5 << "Panel3";
    QTest::newRow("Controle de Notas (Disciplina)") << "SpeedButton11"
                                                    << "6" << 6 << "Panel4";
    QTest::newRow("Ficha de Chamada") << "SpeedButton15"
                                      << "7" << 7 << "Panel2";
}

void TesteDiarioClasse::tilesEPaineis()
{
    QFETCH(QString, botao);
    QFETCH(QString, opcao);
    QFETCH(int, tile);
    QFETCH(QString, painel);
    // Declared before the window, so it is destroyed after it and is still recording while the
    // window is torn down.
    Mensagens::Gravador msgs;
    TF_Diario w(nullptr, kConexao);
    w.show();
    QCOMPARE(w.Titulo->text(), QStringLiteral("DIÁRIO DE CLASSE"));
    // A new window has no choice yet: no panel is shown and the option is empty.
    for (QFrame *p : {w.Panel1, w.Panel2, w.Panel3, w.Panel4})
        QVERIFY(!p->isVisible());
    QVERIFY(w.OpcaoDiario().isEmpty());
    // Compares the tiles, the panels and the option at once. Tiles are counted from 1 and Shape
    // from 0, hence i + 1. The expected silver is split from one integer, low byte first: 12632256
    // gives 192 for red, green and blue. A failed comparison leaves this lambda, not the test, but
    // is still recorded as a failure.
    const auto confere = [&](int silver) {
        for (int i = 0; i < 8; ++i)
            QCOMPARE(w.Shape[i]->palette().color(QPalette::Window),
                     i + 1 == silver ? QColor(12632256 & 0xff, (12632256 >> 8) & 0xff, 12632256 >> 16)
                                     : QColor(Qt::white));
        // Panels are matched by object name, so the names in the data rows must equal those set on
        // the widgets.
        for (QFrame *p : {w.Panel1, w.Panel2, w.Panel3, w.Panel4})
            QCOMPARE(p->isVisible(), p->objectName() == painel);
        QCOMPARE(w.OpcaoDiario(), opcao);
    };
    // from another choice first, so the button hides what was shown
    (botao == QLatin1String("SpeedButton11") ? w.SpeedButton1 : w.SpeedButton11)->click();
    // The button is found by object name, which is how a data row can name it as text.
    w.findChild<QPushButton *>(botao)->click();
    confere(tile);
    // The second check uses tile 8 but the same panel and option as before, which shows that the
    // letterhead print moved the silver tile and nothing else.
    w.SpeedButton16->click();
    confere(8);
    QVERIFY(msgs.textos().isEmpty());
}

// The mend: after a choice button the name boxes show the names of the codes the next print
// uses, whichever panel chose them.
void TesteDiarioClasse::nomesAposEscolha()
{
    // Walks through the panels in one window. Each panel has its own name boxes, but the codes
    // behind them are shared, so every step picks a code in one panel and reads it in another.
    TF_Diario w(nullptr, kConexao);
    w.show();
    w.SpeedButton1->click();
    ApoioConsulta::responde(w.SpeedButton6, QStringLiteral("000002"));
    QCOMPARE(w.TurmaDiario(), QStringLiteral("000002"));
    QCOMPARE(w.Edit3->text(), QStringLiteral("7º ANO B"));
    w.SpeedButton3->click();
    // Chosen in the cover's box Edit3, shown in Edit1 of the content panel once that panel's
    // button is pressed.
    QCOMPARE(w.Edit1->text(), QStringLiteral("7º ANO B"));
    // No subject has been picked yet, so its box stays empty instead of showing leftover text.
    QVERIFY(w.Edit2->text().isEmpty());
    ApoioConsulta::responde(w.SpeedButton8, QStringLiteral("000003"));
    ApoioConsulta::responde(w.SpeedButton9, QStringLiteral("000002"));
    w.SpeedButton11->click();
    QCOMPARE(w.Edit7->text(), QStringLiteral("7º ANO B"));
    QCOMPARE(w.Edit6->text(), QStringLiteral("ARTES"));
    // The class now changes from 000002 to 000001 in the grade-control panel. The content panel's
    // Edit1 still dates from the earlier choice, and pressing SpeedButton15 must bring it up to
    // date.
    ApoioConsulta::responde(w.SpeedButton13, QStringLiteral("000001"));
    w.SpeedButton15->click();
    QCOMPARE(w.Edit1->text(), QStringLiteral("6º ANO A"));
    QCOMPARE(w.Edit2->text(), QStringLiteral("ARTES"));
    QCOMPARE(w.Edit4->text(), QStringLiteral("BRUNO LIMA"));
    w.SpeedButton4->click();
    // The student was never chosen, so the box is empty even though class, subject and teacher are
    // set.
    QVERIFY(w.Edit5->text().isEmpty());
    ApoioConsulta::responde(w.SpeedButton10, QStringLiteral("000004"));
    QCOMPARE(w.Edit5->text(), QStringLiteral("FELIPE MOTA"));
    // a search closed with "Fechar" changes nothing
    ApoioConsulta::responde(w.SpeedButton10, QString());
    // Goes to the other choice that uses the student panel, so the name box is filled again from
    // the code and not merely left alone.
    w.SpeedButton5->click();
    QCOMPARE(w.AlunoDiario(), QStringLiteral("000004"));
    QCOMPARE(w.Edit5->text(), QStringLiteral("FELIPE MOTA"));
    // what the boxes show is what the sheets print
    w.imprimeRDiario();
    // The header kept by the print is compared, not the boxes, so a box and a sheet that disagree
    // would be noticed.
    const CabecalhoDiario c = w.cabecalhoFolha();
    QCOMPARE(c.turma, QStringLiteral("6º ANO A"));
    QCOMPARE(c.disciplina, QStringLiteral("ARTES"));
    QCOMPARE(c.professor, QStringLiteral("BRUNO LIMA"));
    QCOMPARE(c.aluno, QStringLiteral("FELIPE MOTA"));
    // a code the register no longer has is not taken
    QVERIFY(!w.escolheTurma(QStringLiteral("000099")));
    // The refused code leaves the earlier class in place instead of clearing it.
    QCOMPARE(w.TurmaDiario(), QStringLiteral("000001"));
}

// The searches: the classes of the year; the teacher search filtered by the chosen subject
// and class only when asked (the filters stay in the working context), the teacher and student
// searches preset from the current incident.
void TesteDiarioClasse::pesquisas()
{
    // a class open in another year only
    QVERIFY(executa(*f.banco,
                    {QStringLiteral("insert into tturma (Codigo, Descricao) values ('000005', '1º ANO E')"),
                     QStringLiteral("insert into tturmaano (ano, turma, turno) values (2025, '000005', 'Manhã')")}));
    TF_Diario w(nullptr, kConexao);
    w.show();
    w.SpeedButton1->click();
    // responde() hands back the codes the dialog listed as well as answering it. They are sorted
    // because the order is not what is tested. Class 000005 must be absent, since it has a shift
    // row for 2025 only and the working year is 2026.
    QStringList listados = ApoioConsulta::responde(w.SpeedButton6, QStringLiteral("000001"));
    listados.sort();
    QCOMPARE(listados, (QStringList{"000001", "000002", "000003", "000004"}));
    QCOMPARE(Contexto().AnoConsulta, 2026);

    w.SpeedButton3->click();
    ApoioConsulta::responde(w.SpeedButton8, QStringLiteral("000001"));
    // Subject 000001 and class 000001 are already chosen, yet all three teachers are listed and
    // both filters stay empty, because the two boxes are unchecked.
    listados = ApoioConsulta::responde(w.SpeedButton9, QString());
    QCOMPARE(listados.size(), 3);
    QVERIFY(Contexto().TurmaFiltro.isEmpty() && Contexto().DisciplinaFiltro.isEmpty());
    w.CheckBox3->setChecked(true);
    w.CheckBox4->setChecked(true);
    // Of the timetable rows that diario() adds, those joining class 000001 with subject 000001
    // belong to teacher 000001, so the filtered list shrinks from three to one. The filters are
    // read after the dialog has closed, which proves that they stay set.
    listados = ApoioConsulta::responde(w.SpeedButton9, QStringLiteral("000001"));
    QCOMPARE(listados, QStringList{QStringLiteral("000001")});
    QCOMPARE(Contexto().TurmaFiltro, QStringLiteral("000001"));
    QCOMPARE(Contexto().DisciplinaFiltro, QStringLiteral("000001"));
    QCOMPARE(w.ProfessorDiario(), QStringLiteral("000001"));

    // closed by its close box, the search answers the incident's teacher and student
    w.CheckBox3->setChecked(false);
    w.CheckBox4->setChecked(false);
    // Puts the table on the incident from diario(), with teacher 000002 and student 000003. The
    // teacher chosen so far is 000001, so the change to 000002 can only come from that preset.
    Dm_Base->TOcorrencia->First();
    fechaPelaCaixa(w.SpeedButton9);
    QCOMPARE(w.ProfessorDiario(), QStringLiteral("000002"));
    QCOMPARE(w.Edit4->text(), QStringLiteral("BRUNO LIMA"));
    w.SpeedButton4->click();
    fechaPelaCaixa(w.SpeedButton10);
    QCOMPARE(w.AlunoDiario(), QStringLiteral("000003"));
    QCOMPARE(w.Edit5->text(), QStringLiteral("EDUARDA LIMA"));
}

// "Verifica se disciplina está na grade da turma": a warning for a subject outside the class's
// curriculum; the subject stays chosen.
void TesteDiarioClasse::gradeDaTurma_data()
{
    // The four rows cover a subject in the curriculum, one outside it, no class at all, and an
    // outside subject with the check off. Without a class the warning appears too, since there is
    // no curriculum to find the subject in.
    QTest::addColumn<bool>("verifica");
    QTest::addColumn<QString>("turma");
    QTest::addColumn<QString>("disciplina");
    QTest::addColumn<bool>("aviso");
    QTest::newRow("na grade") << true << "000001"
                              << "000002" << false;
    QTest::newRow("fora da grade") << true << "000001"
                                   << "000003" << true;
    QTest::newRow("sem turma") << true << ""
                               << "000001" << true;
    QTest::newRow("sem verificar") << false << "000001"
                                   << "000003" << false;
}

void TesteDiarioClasse::gradeDaTurma()
{
    QFETCH(bool, verifica);
    QFETCH(QString, turma);
    QFETCH(QString, disciplina);
    QFETCH(bool, aviso);
    Mensagens::Gravador msgs;
    TF_Diario w(nullptr, kConexao);
    w.show();
    w.SpeedButton3->click();
    if (!turma.isEmpty())
        QVERIFY(w.escolheTurma(turma));
    // Set before the search, because the check takes place when the subject is answered.
    w.CheckBox5->setChecked(verifica);
    ApoioConsulta::responde(w.SpeedButton8, disciplina);
    // Holds for all rows: the warning informs and does not undo the choice.
    QCOMPARE(w.DisciplinaDiario(), disciplina);
    QCOMPARE(msgs.textos(),
             aviso ? QStringList{QStringLiteral("Disciplina não cadastrada na grade da turma!")} : QStringList());
    // the grade-control panel's subject search never checks
    msgs.limpa();
    // The check box keeps its state here. In the "fora da grade" row the class and the subject are
    // the ones that have just caused a warning through the other button, so silence now shows that
    // this search skips the check.
    w.SpeedButton11->click();
    ApoioConsulta::responde(w.SpeedButton12, QStringLiteral("000003"));
    QVERIFY(msgs.textos().isEmpty());
}

// The header values of the choices; a code not set or no longer found prints empty.
void TesteDiarioClasse::cabecalho()
{
    TF_Diario w(nullptr, kConexao);
    w.show();
    // Taken before anything is chosen: year and school are filled all the same, the values that
    // depend on a code or a month are empty.
    CabecalhoDiario c = w.cabecalho();
    QCOMPARE(c.ano, 2026);
    QCOMPARE(c.escola.Empresa, QStringLiteral("ESCOLA MUNICIPAL RIO AZUL"));
    QVERIFY(!c.escola.logo.isEmpty());
    QVERIFY(c.escola.Cabecalho1.isEmpty());
    for (const QString &v :
         {c.turma, c.turno, c.disciplina, c.professor, c.aluno, c.turmaAluno, c.telefone, c.dataNascimento, c.mes})
        QVERIFY2(v.isEmpty(), qPrintable(v));

    // The escolhe functions set a code without a dialog and return whether it was accepted. The
    // class is 7º ANO B while the student is enrolled in 6º ANO A, so the two class values in the
    // header cannot be confused.
    QVERIFY(w.escolheTurma(QStringLiteral("000002")) && w.escolheDisciplina(QStringLiteral("000003"))
            && w.escolheProfessor(QStringLiteral("000002")) && w.escolheAluno(QStringLiteral("000001")));
    // Month items are numbered from 0 for February, so the identifier is the calendar month minus
    // 2: 0 is Fevereiro, 3 is Maio, 10 is Dezembro.
    w.Meses->button(0)->setChecked(true);
    c = w.cabecalho();
    QCOMPARE(c.turma, QStringLiteral("7º ANO B"));
    QCOMPARE(c.turno, QStringLiteral("Tarde"));
    QCOMPARE(c.disciplina, QStringLiteral("ARTES"));
    QCOMPARE(c.professor, QStringLiteral("BRUNO LIMA"));
    QCOMPARE(c.aluno, QStringLiteral("CARLA DIAS"));
    QCOMPARE(c.turmaAluno, QStringLiteral("6º ANO A - 2026"));
    QCOMPARE(c.telefone, QStringLiteral("(71) 99999-0001"));
    // The stored 2014-03-05 is printed day first.
    QCOMPARE(c.dataNascimento, QStringLiteral("05/03/2014"));
    QCOMPARE(c.mes, QStringLiteral("Fevereiro"));

    // the shift is the class's in the working year; a student without an enrolment that year
    Contexto().AnoBase = 2025;
    // The window is already open when the working year changes, so the header has to read the year
    // each time it is asked. Class 000004 is "Manhã" in 2025 and "Integral" in 2026; getting
    // "Manhã" shows that the shift row of the right year was used.
    QVERIFY(w.escolheTurma(QStringLiteral("000004")) && w.escolheAluno(QStringLiteral("000004")));
    c = w.cabecalho();
    QCOMPARE(c.turno, QStringLiteral("Manhã"));
    QCOMPARE(c.ano, 2025);
    QCOMPARE(c.turmaAluno, QStringLiteral("Não matriculado"));
    QVERIFY(c.dataNascimento.isEmpty());

    // codes whose rows are gone since they were chosen
    QVERIFY(executa(*f.banco, {QStringLiteral("delete from tturma where Codigo = '000004'"),
                               QStringLiteral("delete from tprofessor where Codigo = '000002'"),
                               QStringLiteral("delete from taluno where Codigo = '000004'")}));
    c = w.cabecalho();
    // The window still holds the deleted codes, so the header looks the rows up again instead of
    // reusing remembered names. With the student's own row gone, the enrolment text is empty too
    // and not "Não matriculado".
    QVERIFY(c.turma.isEmpty() && c.professor.isEmpty() && c.aluno.isEmpty() && c.turmaAluno.isEmpty());
    // The subject's row was not deleted, and the empty values beside it do not affect it.
    QCOMPARE(c.disciplina, QStringLiteral("ARTES"));
}

// Each print button asks for the sheet of the choice, with the header values of the codes
// chosen, whichever panel chose them.
void TesteDiarioClasse::folhas_data()
{
    // Print buttons are shared between choices: BitBtn1 serves both the content and the roll-call
    // sheet, BitBtn3 both student sheets. The expected sheet therefore depends on the pair of
    // choice and button.
    QTest::addColumn<QString>("escolha");
    QTest::addColumn<QString>("imprimir");
    QTest::addColumn<QString>("folha");
    // items of the preview shown, "id=text"
    QTest::addColumn<QStringList>("itens");
    // clang-format off
    QTest::newRow("Controle de Aulas") << "SpeedButton2" << "BitBtn2" << "ControleAula"
        << QStringList{"ppLabel19=6º ANO A", "ppLabel21=TURNO: Manhã"};
    // The month "Maio" comes from item 3, which folhas() checks for every row.
    QTest::newRow("Conteúdo") << "SpeedButton3" << "BitBtn1" << "Conteudo"
        << QStringList{"ppLabel23=6º ANO A", "ppLabel46=Maio", "ppLabel42=HISTÓRIA"};
    QTest::newRow("Ficha de Chamada") << "SpeedButton15" << "BitBtn1" << "rDiario"
        << QStringList{"ppLabel232=6º ANO A", "ppLabel244=Maio", "aluno1=CARLA DIAS", "aluno2=DANIEL REIS"};
    QTest::newRow("Controle de Notas (aluno)") << "SpeedButton4" << "BitBtn3" << "ControleNotas"
        << QStringList{"ppLabel155=DANIEL REIS", "ppLabel157=6º ANO A - 2026"};
    QTest::newRow("Frequência") << "SpeedButton5" << "BitBtn3" << "Frequencia"
        << QStringList{"ppLabel52=DANIEL REIS", "ppLabel221=2026"};
    // Has no items to compare, because this sheet is read through previasDisciplina() and takes
    // the other branch of the test.
    QTest::newRow("Controle de Notas (Disciplina)") << "SpeedButton11" << "BitBtn4" << "ControleDisciplina"
        << QStringList();
    // clang-format on
}

void TesteDiarioClasse::folhas()
{
    QFETCH(QString, escolha);
    QFETCH(QString, imprimir);
    QFETCH(QString, folha);
    QFETCH(QStringList, itens);
    Mensagens::Gravador msgs;
    TF_Diario w(nullptr, kConexao);
    w.show();
    // the class chosen for the cover
    w.SpeedButton1->click();
    // The class is chosen under the cover before the row's own choice is pressed, so a sheet that
    // took its class from its own panel's boxes alone would fail.
    ApoioConsulta::responde(w.SpeedButton6, QStringLiteral("000001"));
    QVERIFY(w.escolheAluno(QStringLiteral("000002")));
    QVERIFY(w.escolheDisciplina(QStringLiteral("000002")));
    w.Meses->button(3)->setChecked(true);
    w.findChild<QPushButton *>(escolha)->click();
    w.findChild<QPushButton *>(imprimir)->click();
    QCOMPARE(w.ultimaFolha(), folha);
    // Class, shift, student and month are the same for all rows, even on sheets that do not draw
    // them, because the whole header is built for each print.
    QCOMPARE(w.cabecalhoFolha().turma, QStringLiteral("6º ANO A"));
    QCOMPARE(w.cabecalhoFolha().turno, QStringLiteral("Manhã"));
    QCOMPARE(w.cabecalhoFolha().aluno, QStringLiteral("DANIEL REIS"));
    QCOMPARE(w.cabecalhoFolha().mes, QStringLiteral("Maio"));
    if (folha == QLatin1String("ControleDisciplina")) {
        QCOMPARE(w.previasDisciplina().size(), 1);
    } else {
        QVERIFY(w.impresso());
        // An expected item is split at the first "=": the part before it is the identifier, and
        // everything after it is the text, even if it holds another "=". An identifier that was
        // not drawn gives an empty text and fails.
        const auto porId = ApoioImpressao::porId(w.impresso()->itens());
        for (const QString &item : itens)
            QCOMPARE(porId.value(item.section(u'=', 0, 0)).value(0), item.section(u'=', 1));
    }
    QVERIFY(msgs.textos().isEmpty());
}

// The subject grade-control sheet with the names of the enrolled students: a preview per 35
// names; a class without enrolments in the year prints nothing; without the names, one sheet.
void TesteDiarioClasse::controleDisciplina_data()
{
    // The column mais counts students added to the two already enrolled in class 000001. With 33
    // there are 35 names, which still fit one preview; with 34 there are 36, and the last name
    // opens a second one.
    QTest::addColumn<QString>("turma");
    QTest::addColumn<int>("mais");
    QTest::addColumn<bool>("comNomes");
    QTest::addColumn<int>("previas");
    QTest::newRow("2 alunos") << "000001" << 0 << true << 1;
    QTest::newRow("35 alunos") << "000001" << 33 << true << 1;
    QTest::newRow("36 alunos") << "000001" << 34 << true << 2;
    QTest::newRow("sem matrículas") << "000004" << 0 << true << 0;
    QTest::newRow("sem nomes") << "000004" << 0 << false << 1;
}

void TesteDiarioClasse::controleDisciplina()
{
    QFETCH(QString, turma);
    QFETCH(int, mais);
    QFETCH(bool, comNomes);
    QFETCH(int, previas);
    for (int i = 0; i < mais; ++i) {
        // Six digits padded with zeros, from "000100" upwards, clear of the low codes used
        // elsewhere in these tests.
        const QString codigo = QStringLiteral("%1").arg(100 + i, 6, 10, QLatin1Char('0'));
        QVERIFY(f.banco->exec(QStringLiteral("insert into taluno (Codigo, Aluno) values ('%1', 'ZULEIDE %2')")
                                  .arg(codigo)
                                  .arg(i, 2, 10, QLatin1Char('0'))));
        // Both rows are needed for a name on the sheet: the student and an enrolment in the
        // working year. The class is fixed to 000001, so a data row for another class must leave
        // mais at 0.
        QVERIFY(f.banco->exec(QStringLiteral("insert into tmatricula1 (Aluno, Aluno1, Turma, Turma1, Ano) values "
                                             "('%1', 'ZULEIDE', '000001', '6º ANO A', 2026)")
                                  .arg(codigo)));
    }
    Mensagens::Gravador msgs;
    TF_Diario w(nullptr, kConexao);
    w.show();
    w.SpeedButton11->click();
    QVERIFY(w.escolheTurma(turma));
    w.CheckBox2->setChecked(comNomes);
    w.BitBtn4->click();
    // The sheet's name is recorded even when there is no preview, so the count of previews is what
    // tells an empty class apart.
    QCOMPARE(w.previasDisciplina().size(), previas);
    QCOMPARE(w.ultimaFolha(), QStringLiteral("ControleDisciplina"));
    QVERIFY(msgs.textos().isEmpty());
}

// The content and roll-call sheets need a month item: none chosen, "Selecione o mês!" and
// nothing printed; "Mês vazio" prints the month empty.
void TesteDiarioClasse::mesObrigatorio()
{
    Mensagens::Gravador msgs;
    TF_Diario w(nullptr, kConexao);
    w.show();
    // A new window starts on item 11, "Mês vazio", so the first print works without a choice and
    // has an empty month.
    QCOMPARE(w.mesEscolhido(), 11);
    w.SpeedButton15->click();
    w.BitBtn1->click();
    QCOMPARE(w.ultimaFolha(), QStringLiteral("rDiario"));
    QVERIFY(w.cabecalhoFolha().mes.isEmpty());

    w.SpeedButton3->click();
    // An exclusive button group does not let its checked button be unchecked, so the rule is
    // lifted for a moment to reach the state with no month. It is restored at once, so that
    // checking item 10 below behaves as usual.
    w.Meses->setExclusive(false);
    w.Meses->checkedButton()->setChecked(false);
    w.Meses->setExclusive(true);
    QCOMPARE(w.mesEscolhido(), -1);
    w.BitBtn1->click();
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Selecione o mês!")});
    // Still the name of the earlier print, which shows that the refused one did not get as far as
    // a sheet.
    QCOMPARE(w.ultimaFolha(), QStringLiteral("rDiario"));
    w.Meses->button(10)->setChecked(true);
    w.BitBtn1->click();
    QCOMPARE(w.ultimaFolha(), QStringLiteral("Conteudo"));
    QCOMPARE(w.cabecalhoFolha().mes, QStringLiteral("Dezembro"));
    // The recorder is not emptied in between, so a count of 1 means that the second print gave no
    // new message.
    QCOMPARE(msgs.textos().size(), 1);
}

// The cover: class name, year, the lesson times of the class's shift and, with "C/ horário
// aulas", the timetable cells of the class in the working year.
void TesteDiarioClasse::capa_data()
{
    // The column tempos holds the prefix of the expected times, not the times. "Manhã" maps to tm,
    // "Tarde" and "VESPERTINO" both to tt, while "Integral" and no class leave the times blank.
    QTest::addColumn<QString>("turma");
    QTest::addColumn<bool>("comHorario");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("tempos");
    QTest::addColumn<QStringList>("celulas");
    // Cell 22 shows HIST because the later of its two rows wins. Cell 34 has a teacher without a
    // nickname, whose name is cut to 18 characters, hence the space at the end. The Saturday cell
    // 71 and the 2025 cell 23 do not appear.
    QTest::newRow("manhã, com horário") << "000001" << true << "6º ANO A"
                                        << "tm"
                                        << QStringList{"21=MAT/PROF. ANA", "22=HIST/BRUNO LIMA",
                                                       "34=HIST/JOSEFINA CARVALHO ", "65=ART/BRUNO LIMA"};
    QTest::newRow("manhã, sem horário") << "000001" << false << "6º ANO A"
                                        << "tm" << QStringList();
    QTest::newRow("tarde") << "000002" << true << "7º ANO B"
                           << "tt" << QStringList{"25=ART/BRUNO LIMA"};
    QTest::newRow("vespertino") << "000003" << true << "8º ANO C"
                                << "tt" << QStringList();
    QTest::newRow("integral") << "000004" << true << "9º ANO D"
                              << "" << QStringList();
    // Without a class the cover is still printed, with an empty class name, no times and no cells.
    QTest::newRow("sem turma") << "" << true << ""
                               << "" << QStringList();
}

void TesteDiarioClasse::capa()
{
    QFETCH(QString, turma);
    QFETCH(bool, comHorario);
    QFETCH(QString, nome);
    QFETCH(QString, tempos);
    QFETCH(QStringList, celulas);
    Mensagens::Gravador msgs;
    TF_Diario w(nullptr, kConexao);
    w.show();
    w.SpeedButton1->click();
    if (!turma.isEmpty())
        QVERIFY(w.escolheTurma(turma));
    w.CheckBox1->setChecked(comHorario);
    w.BitBtn2->click();
    QVERIFY(w.impresso());
    QCOMPARE(w.impresso()->paginas(), 1);
    const auto itens = ApoioImpressao::porId(itensImpressos(w));
    // The whole list is compared, so the item must be drawn exactly once, even when its text is
    // empty.
    QCOMPARE(itens.value(QStringLiteral("ppLabel11")), QStringList{nome});
    QCOMPARE(itens.value(QStringLiteral("ppLabel226")), QStringList{QStringLiteral("2026")});
    QStringList t;
    for (int i = 1; i <= 5; ++i)
        t << itens.value(QStringLiteral("t%1").arg(i)).value(0);
    // The leading :: is needed because the local variable of the same name, fetched from the data
    // row, hides the helper; the same goes for celulas below.
    QCOMPARE(t, ::tempos(tempos));
    // Every cell of the grid has one subject item and one teacher item, filled or not. This
    // complements the helper, which cannot tell an empty item from a missing one.
    for (const QString &c : CelulasQuadro::codigos()) {
        QCOMPARE(itens.value(CapaDiario::idDisciplina(c)).size(), 1);
        QCOMPARE(itens.value(CapaDiario::idProfessor(c)).size(), 1);
    }
    // The Saturday lesson exists in the timetable, but the grid has no column for it, so no item
    // may carry its code.
    QVERIFY(!itens.contains(QStringLiteral("m71")) && !itens.contains(QStringLiteral("p71")));
    QCOMPARE(::celulas(itens), celulas);
    QVERIFY(msgs.textos().isEmpty());
}

// The cover's fixed texts, its silver columns and its school header, by item and as a PDF.
void TesteDiarioClasse::capaTextos()
{
    TF_Diario w(nullptr, kConexao);
    w.show();
    w.SpeedButton1->click();
    QVERIFY(w.escolheTurma(QStringLiteral("000001")));
    w.CheckBox1->setChecked(true);
    w.BitBtn2->click();
    QVERIFY(w.impresso());
    const auto desenhados = itensImpressos(w);
    const auto itens = ApoioImpressao::porId(desenhados);
    // Identifiers and texts are UTF-8 literals, and some identifiers have accents too, such as
    // lbTERÇA, so both sides go through fromUtf8.
    const QList<std::pair<const char *, const char *>> fixos{
        {"Empresa", "ESCOLA MUNICIPAL RIO AZUL"},
        {"lbTitulo", "DIÁRIO DE CLASSE"},
        {"lbTurma", "TURMA"},
        {"lbLembrete", "LEMBRETE AOS PROFESSORES"},
        {"lbLembrete1", "Fazer diariamente a chamada dos alunos, registrando as faltas;"},
        {"lbLembrete2", "Anotar no Diário de Classe, os conteúdos trabalhados nas aulas, devendo, também"},
        {"lbLembrete2b", "registrar a hora de chegada no livro de ponto;"},
        {"lbLembrete3", "Registrar, sem rasuras e emendas, todas as aulas ministradas;"},
        {"lbLembrete4", "Acompanhar o Calendário escolar para que no final de cada Unidade a sua carga horária"},
        {"lbLembrete4b", "esteja fechada, evitando transtornos para a Coordenação e outros."},
        {"lbCoordenacao", "A Coordenação"},
        {"lbHorarios", "HORÁRIOS DAS AULAS"},
        {"lbHorario", "HORÁRIO"},
        {"lbSEGUNDA", "SEGUNDA"},
        {"lbTERÇA", "TERÇA"},
        {"lbQUARTA", "QUARTA"},
        {"lbQUINTA", "QUINTA"},
        {"lbSEXTA", "SEXTA"},
    };
    for (const auto &[id, texto] : fixos)
        QCOMPARE(itens.value(QString::fromUtf8(id)), QStringList{QString::fromUtf8(texto)});
    QVERIFY(itens.contains(QStringLiteral("logo")));
    // The school has no Cabecalho1 text, and either way of leaving it out is accepted: no item or
    // an empty one.
    QVERIFY(!itens.contains(QStringLiteral("Cabecalho1"))
            || itens.value(QStringLiteral("Cabecalho1")).value(0).isEmpty());
    // Collected in drawing order, so the comparison fixes the order of the columns as well as
    // which ones are silver.
    QStringList prata;
    for (const auto &d : desenhados)
        if (d.fundo == QColor(192, 192, 192))
            prata << d.id;
    QCOMPARE(prata, (QStringList{"fundoSEGUNDA", "fundoQUARTA", "fundoSEXTA"}));
    // a cell under its weekday (first digit: 2 Monday .. 6 Friday), in its lesson's row
    const QList<std::tuple<const char *, const char *, const char *>> lugares{
        {"m21", "lbSEGUNDA", "t1"}, {"p34", "lbTERÇA", "t4"}, {"m65", "lbSEXTA", "t5"}};
    for (const auto &[celula, dia, tempo] : lugares) {
        // Positions are in millimetres and are compared with the cover's own labels instead of
        // fixed coordinates, so the grid can move as a whole. Cell 34, for example, must stand
        // under lbTERÇA and in the row of t4.
        const QRectF c = ApoioImpressao::comId(desenhados, QString::fromUtf8(celula)).value(0).mm;
        const QRectF d = ApoioImpressao::comId(desenhados, QString::fromUtf8(dia)).value(0).mm;
        const QRectF t = ApoioImpressao::comId(desenhados, QString::fromUtf8(tempo)).value(0).mm;
        // The centres may differ by less than 1 mm across, but the cell must lie fully within the
        // height of its lesson's row.
        QVERIFY2(qAbs(c.center().x() - d.center().x()) < 1, celula);
        QVERIFY2(c.top() >= t.top() && c.bottom() <= t.bottom(), celula);
    }

    // The directory and the PDF in it are removed when this object goes out of scope.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("capa.pdf"));
    QVERIFY(w.impresso()->pdf(pdf));
    const QString texto = ApoioImpressao::textoPdf(pdf);
    // Reads the text back from the written file, with one sample from each part of the cover:
    // title, class, reminder, times, nickname, cut name and weekday.
    for (const char *t : {"DIÁRIO DE CLASSE", "6º ANO A", "LEMBRETE AOS PROFESSORES", "HORÁRIOS DAS AULAS",
                          "tm3 07:00-07:50", "PROF. ANA", "JOSEFINA CARVALHO", "SEXTA"})
        QVERIFY2(texto.contains(QString::fromUtf8(t)), t);
}

// "Papel Timbrado" prints the picture timbre, "Timbrado Eja" timbre2: a letterhead the school
// record lacks draws no picture.
void TesteDiarioClasse::timbrado_data()
{
    // gravada is the picture column filled for the row; the other letterhead stays as the fixture
    // left it. Crossing both buttons with both columns shows that neither button falls back on the
    // other's picture.
    QTest::addColumn<QString>("botao");
    QTest::addColumn<QString>("gravada");
    QTest::addColumn<bool>("desenhada");
    QTest::newRow("Papel Timbrado, timbre") << "SpeedButton14"
                                            << "timbre" << true;
    QTest::newRow("Papel Timbrado, timbre2") << "SpeedButton14"
                                             << "timbre2" << false;
    QTest::newRow("Timbrado Eja, timbre2") << "SpeedButton16"
                                           << "timbre2" << true;
    QTest::newRow("Timbrado Eja, timbre") << "SpeedButton16"
                                          << "timbre" << false;
}

void TesteDiarioClasse::timbrado()
{
    QFETCH(QString, botao);
    QFETCH(QString, gravada);
    QFETCH(bool, desenhada);
    // Stored before the window is created, so the picture is there for any read the window makes.
    QVERIFY(gravaFigura(*f.banco, gravada, ApoioImpressao::png(400, 70)));
    TF_Diario w(nullptr, kConexao);
    w.show();
    w.findChild<QPushButton *>(botao)->click();
    QVERIFY(w.impresso());
    // One page comes out even when there is no picture to draw on it.
    QCOMPARE(w.impresso()->paginas(), 1);
    const auto itens = itensImpressos(w);
    const auto figura = ApoioImpressao::comId(itens, QStringLiteral("ppDBImage15"));
    QCOMPARE(figura.size(), desenhada ? 1 : 0);
    if (desenhada) {
        // across the page width under the top margin
        QCOMPARE(qRound(figura[0].mm.width()), 197);
        QCOMPARE(qRound(figura[0].mm.height()), 35);
    }
    // only the letterhead and its line: no school name, no logo
    QVERIFY(!ApoioImpressao::porId(itens).contains(QStringLiteral("Empresa")));
    QVERIFY(!ApoioImpressao::porId(itens).contains(QStringLiteral("logo")));
    // The line is drawn in all four rows, whether or not there is a picture above it.
    QCOMPARE(ApoioImpressao::comId(itens, QStringLiteral("ppLine1")).size(), 1);
}

// One page per school record.
void TesteDiarioClasse::timbradoPorEscola()
{
    // The second school has code 2, which is the code passed to gravaFigura() for the blue picture
    // below.
    QVERIFY(f.banco->exec(QStringLiteral("insert into tempresa (Codigo, Empresa) values (2, 'ANEXO')")));
    QVERIFY(gravaFigura(*f.banco, QStringLiteral("timbre2"), ApoioImpressao::png(400, 70, Qt::red), 1));
    QVERIFY(gravaFigura(*f.banco, QStringLiteral("timbre2"), ApoioImpressao::png(400, 70, Qt::blue), 2));
    TF_Diario w(nullptr, kConexao);
    w.show();
    w.SpeedButton16->click();
    QVERIFY(w.impresso());
    QCOMPARE(w.impresso()->paginas(), 2);
    const auto figuras = ApoioImpressao::comId(itensImpressos(w), QStringLiteral("ppDBImage15"));
    // Must stay ahead of the two lines below: a wrong count ends the test here, before the list is
    // indexed.
    QCOMPARE(figuras.size(), 2);
    QCOMPARE(figuras[0].pagina, 1);
    QCOMPARE(figuras[1].pagina, 2);
}

// Through the registry: closing hides the window; the next opening shows the same window with
// the choice, the codes, their names, the month and the timetable option it had.
void TesteDiarioClasse::estadoMantido()
{
    // The windows are opened by name further down, so they must be registered first.
    RegistraJanelasFrequencia();
    QWidget principal;
    Mensagens::Gravador msgs;
    // Becomes null by itself when the window is destroyed, which is what the last check of this
    // test reads.
    QPointer<TF_Diario> primeira;
    // Queued before the window opens, because abre() returns only after the window has been
    // closed; the steps run in the event loop in between. The captured variables live in the test
    // function, which is still waiting at that point.
    QTimer::singleShot(0, this, [&] {
        primeira = F_Diario;
        QVERIFY(primeira && primeira->isVisible());
        for (QFrame *p : {primeira->Panel1, primeira->Panel2, primeira->Panel3, primeira->Panel4})
            QVERIFY(!p->isVisible());
        // The state is set from two panels, the timetable option, class and student under the
        // cover and the rest under the content choice, so that it is not tied to the panel open at
        // closing.
        primeira->SpeedButton1->click();
        primeira->CheckBox1->setChecked(true);
        QVERIFY(primeira->escolheTurma(QStringLiteral("000002")));
        QVERIFY(primeira->escolheAluno(QStringLiteral("000003")));
        primeira->SpeedButton3->click();
        QVERIFY(primeira->escolheDisciplina(QStringLiteral("000003")));
        QVERIFY(primeira->escolheProfessor(QStringLiteral("000002")));
        primeira->Meses->button(2)->setChecked(true);
        // Comes last because closing is what lets the waiting abre() return.
        primeira->BtFechar->click();
    });
    QVERIFY(RegistroJanelas::abre(QStringLiteral("TF_Diario"), &principal));
    QVERIFY(primeira);
    // Hidden but not destroyed: the pointer checked just before is still set.
    QVERIFY(!primeira->isVisible());

    bool mesma = false;
    QTimer::singleShot(0, this, [&] {
        TF_Diario *w = F_Diario;
        // Kept in a variable of the test function and checked after abre() returns, so the test
        // also fails if these steps never ran.
        mesma = w == primeira.data();
        QVERIFY(w->isVisible());
        QCOMPARE(w->OpcaoDiario(), QStringLiteral("3"));
        QCOMPARE(w->TurmaDiario(), QStringLiteral("000002"));
        QCOMPARE(w->DisciplinaDiario(), QStringLiteral("000003"));
        QCOMPARE(w->ProfessorDiario(), QStringLiteral("000002"));
        QCOMPARE(w->AlunoDiario(), QStringLiteral("000003"));
        QVERIFY(w->Panel2->isVisible() && !w->Panel1->isVisible());
        // Shape counts from 0, so index 2 is tile 3, the tile of the content choice.
        QCOMPARE(w->Shape[2]->palette().color(QPalette::Window), TF_Diario::corEscolhida());
        QCOMPARE(w->Edit1->text(), QStringLiteral("7º ANO B"));
        QCOMPARE(w->Edit2->text(), QStringLiteral("ARTES"));
        QCOMPARE(w->Edit4->text(), QStringLiteral("BRUNO LIMA"));
        QCOMPARE(w->mesEscolhido(), 2);
        QVERIFY(w->CheckBox1->isChecked());
        // Prints from the reopened window, to show that the kept codes and month still reach a
        // sheet and not just the boxes. Item 2 is Abril, and the student was chosen before the
        // first closing.
        w->BitBtn1->click();
        QCOMPARE(w->cabecalhoFolha().mes, QStringLiteral("Abril"));
        QCOMPARE(w->cabecalhoFolha().aluno, QStringLiteral("EDUARDA LIMA"));
        w->close();
    });
    QVERIFY(RegistroJanelas::abre(QStringLiteral("TF_Diario"), &principal));
    QVERIFY(mesma);
    QVERIFY(msgs.textos().isEmpty());
    // Empties the registry, which destroys the kept window; the null pointer on the next line
    // confirms it.
    RegistroJanelas::limpa();
    QVERIFY(!primeira);
}

// Provides main() with the application object that the windows need. The moc file is included at
// the end because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TesteDiarioClasse)
#include "tst_diarioclasse.moc"
