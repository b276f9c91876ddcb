/*
 * Operates the bulk panel of TF_chamada with mouse and keyboard, then compares the tables chamada
 * and tcontchamada with expected rows written as text. init gives every test the same school,
 * stored marks and user. A Lote describes what is entered, gera enters it and starts the run, and
 * a Mensagens::Gravador created before the window collects the messages shown. The window works on
 * its own named connection while the checks read through m_banco, so they see what was really
 * committed. The failure tests hold the run to one rule: it is stored whole or not at all.
 */
#include "ApoioChamada.h"
#include "ApoioEspera.h"
#include "ChamadaDigital.h"
#include "Contexto.h"
#include "DadosChamada.h"
#include "EditData.h"
#include "Escolhas.h"
#include "Mensagens.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest/QTest>

using namespace ApoioChamada;

namespace {

// Registered by outraConexao in initTestCase and passed to each window, which works on the
// connection of this name.
const QString ConexaoTeste = QStringLiteral("ADConnection");

// One text per stored row: day, subject, student, the five period marks and, after "|", the
// remark, as in "12 000001 000002 P....|CHEGOU TARDE". A dot is a period without a mark. coalesce
// treats a null remark like an empty one; concat with a null would turn the whole text into null.
const QString Linhas = QStringLiteral("select concat(day(Data), ' ', Disciplina, ' ', CodAluno, ' ', ") + sqlMarcas()
                       + QStringLiteral(", if(coalesce(Observacao, '') = '', '', concat('|', Observacao))) from "
                                        "chamada order by Data, Disciplina, CodAluno");
// One text per lesson day and subject, such as "12 000001". init stores no such rows, so whatever
// appears here comes from the run under test.
const QString Aulas = QStringLiteral("select concat(day(Data), ' ', Disciplina) from tcontchamada order by Data, "
                                     "Disciplina");

// The context outlives a single test, so it is reset before being filled; otherwise the linked
// teacher of one test would still apply in the next. The year has to match the 2023 dates used
// throughout.
void usuario(const QString &tipo, const QString &professor = QString())
{
    Contexto().reinicia();
    Contexto().AnoBase = 2023;
    Contexto().TipoUsuario = tipo;
    Contexto().ProfessorVinculado = professor;
}

// What the panel is given.
struct Lote
{
    QString turma = QStringLiteral("000001");
    QString disciplina = QStringLiteral("000001"); // "T": every subject
    // Eight digits in the order day, month, year, such as "12052023"; an empty text leaves the
    // field blank.
    QString de, ate;                               // typed
    // Ticked means left out: with sabado false, a run from 12/05 to 15/05 also covers Saturday
    // 13/05.
    bool sabado = true, domingo = true;
    QString periodos = QStringLiteral("00000"); // "1" ticked
    int acao = 0;                               // 0 neither, 1 "Presença", 2 "Falta"
    // With protection, a run replaces only a stored "P" in the ticked periods; an "F" and an
    // unmarked period stay as they are.
    bool protege = true;
};

// Friday 12/05 to Monday 15/05, every period an absence, stored marks overwritten.
Lote faltasEmTudo()
{
    Lote l;
    l.de = QStringLiteral("12052023");
    l.ate = QStringLiteral("15052023");
    l.periodos = QStringLiteral("11111");
    l.acao = 2;
    l.protege = false;
    return l;
}

} // namespace
// Lets addColumn and QFETCH carry a Lote inside a QVariant. The macro has to stand at global
// scope, hence after the namespace closes.
Q_DECLARE_METATYPE(Lote)

// The bulk generation of the roll-call window, against the real server.
class TesteGeracaoChamada : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void mensagens_data();
    void mensagens();
    void geracao_data();
    void geracao();
    void falhaNaUltimaEscritaDesfazTudo();
    void interrompidaDesfazTudo();
    void professorComTodas();
    void fecharAbreAula();

private:
    std::unique_ptr<TF_chamada> abre();
    // Opens the panel and fills it as the user does; then "Gerar".
    void gera(TF_chamada &w, const Lote &l);
    std::unique_ptr<BancoTeste> m_banco;
};

void TesteGeracaoChamada::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    // The second connection, meant for the windows; m_banco keeps its own for preparing and
    // checking the data.
    m_banco->outraConexao(ConexaoTeste);
}

void TesteGeracaoChamada::init()
{
    // The default user, without a linked teacher; professorComTodas replaces it before opening its
    // window.
    usuario(QStringLiteral("O"));
    // A static call: what it clears belongs to the class and would outlast the window of the
    // previous test.
    TF_chamada::esqueceUltimaAula();
    // Must come before the seeding below, which it would otherwise wipe out. It also removes
    // lessons, marks and transfers left by the previous test.
    m_banco->esvaziaTabelas();
    QVERIFY(escola(*m_banco));
    // Friday 12/05/2023: ANA absent in the 1st period and "P" in the 2nd; BRUNO "P" with a
    // remark; Monday 15/05: CARLA absent in the 1st
    QVERIFY(chamada(*m_banco, QStringLiteral("2023-05-12"), QStringLiteral("000001"), QStringLiteral("000001"),
                    QStringLiteral("000001"), QStringLiteral("FP...")));
    QVERIFY(chamada(*m_banco, QStringLiteral("2023-05-12"), QStringLiteral("000001"), QStringLiteral("000001"),
                    QStringLiteral("000002"), QStringLiteral("P...."), QStringLiteral("CHEGOU TARDE")));
    QVERIFY(chamada(*m_banco, QStringLiteral("2023-05-15"), QStringLiteral("000001"), QStringLiteral("000001"),
                    QStringLiteral("000003"), QStringLiteral("F....")));
}

void TesteGeracaoChamada::cleanupTestCase()
{
    // Undoes initTestCase in reverse. No window is using the connection any more, since each test
    // destroys its own on return.
    QSqlDatabase::removeDatabase(ConexaoTeste);
    m_banco.reset();
}

// The caller owns the window. Tests create their Gravador first, so it is already recording when
// the window opens and is destroyed after it.
std::unique_ptr<TF_chamada> TesteGeracaoChamada::abre()
{
    auto w = std::make_unique<TF_chamada>(nullptr, ConexaoTeste);
    w->show();
    // Widgets take keyboard focus only in the active window, and gera relies on setFocus for the
    // date fields.
    QApplication::setActiveWindow(w.get());
    return w;
}

// Sets every field on each call, since a test may run several batches in one window and the panel
// may still hold the previous values. A failed QVERIFY in here leaves only gera; the calling test
// carries on with its own checks.
void TesteGeracaoChamada::gera(TF_chamada &w, const Lote &l)
{
    QApplication::setActiveWindow(&w); // back from the wait window of a run before
    // On a second call the panel is already open, and this click must leave it open rather than
    // close it.
    QTest::mouseClick(w.BtAcaoMultipla, Qt::LeftButton);
    QVERIFY(w.PainelLote->isVisible());
    QVERIFY(!w.DBGrid1->isVisible());
    if (l.turma.isEmpty())
        w.TurmaLote->limpa();
    else
        QVERIFY(w.TurmaLote->escolhe(l.turma));
    // "T" is not a code to look up: it stands for a click on the button that chooses every
    // subject.
    if (l.disciplina == QLatin1String("T"))
        QTest::mouseClick(w.SpeedButton5, Qt::LeftButton);
    else if (l.disciplina.isEmpty())
        w.DisciplinaLote->limpa();
    else
        QVERIFY(w.DisciplinaLote->escolhe(l.disciplina));
    for (TXDBDateEdit *e : {w.DateEdit2, w.DateEdit3}) {
        e->setFocus();
        e->selectAll();
        // With everything selected, Delete empties the field, so the digits typed next don't mix
        // with an earlier date.
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, e == w.DateEdit2 ? l.de : l.ate);
    }
    w.CheckBox8->setChecked(l.sabado);
    w.CheckBox9->setChecked(l.domingo);
    // Character i of periodos sets checkbox i, so the text needs at least five characters.
    for (int i = 0; i < 5; ++i)
        w.Aulas[i]->setChecked(l.periodos[i] == u'1');
    // With acao 0 neither button is clicked and the panel keeps its state. A window that has
    // already run with a choice can't return to "neither" this way.
    if (l.acao == 1)
        QTest::mouseClick(w.RadioButton1, Qt::LeftButton);
    if (l.acao == 2)
        QTest::mouseClick(w.RadioButton2, Qt::LeftButton);
    w.CheckBox7->setChecked(l.protege);
    // The tests read messages and tables right after gera returns, so the whole run has to take
    // place inside this click.
    QTest::mouseClick(w.BtGerarLote, Qt::LeftButton);
}

void TesteGeracaoChamada::mensagens_data()
{
    QTest::addColumn<QString>("turma");
    QTest::addColumn<QString>("disciplina");
    QTest::addColumn<QString>("de");
    QTest::addColumn<QString>("ate");
    QTest::addColumn<QString>("mensagem");
    // With everything empty only the class is asked for: the checks stop at the first missing
    // value, in the order class, subject, initial date, final date.
    QTest::newRow("sem turma") << ""
                               << ""
                               << ""
                               << ""
                               << "Informe a turma!";
    QTest::newRow("sem disciplina") << "000001"
                                    << ""
                                    << ""
                                    << ""
                                    << "Informe a disciplina!";
    QTest::newRow("sem data inicial") << "000001"
                                      << "T"
                                      << ""
                                      << "15052023"
                                      << "Informe a data inicial";
    QTest::newRow("sem data final") << "000001"
                                    << "000001"
                                    << "12052023"
                                    << ""
                                    << "Informe a data final";
}

void TesteGeracaoChamada::mensagens()
{
    QFETCH(QString, turma);
    QFETCH(QString, disciplina);
    QFETCH(QString, de);
    QFETCH(QString, ate);
    QFETCH(QString, mensagem);
    const QStringList antes = linhas(*m_banco, Linhas);
    Mensagens::Gravador g;
    auto w = abre();
    Lote l;
    l.turma = turma;
    l.disciplina = disciplina;
    l.de = de;
    l.ate = ate;
    // A run with these settings would change the stored rows, so unchanged tables prove that it
    // stopped at the message.
    l.periodos = QStringLiteral("11111");
    l.acao = 2;
    l.protege = false;
    gera(*w, l);
    // Comparing the whole list also rules out a second message after the first.
    QCOMPARE(g.textos(), QStringList{mensagem});
    QCOMPARE(linhas(*m_banco, Linhas), antes);
    QCOMPARE(linhas(*m_banco, Aulas), QStringList());
}

void TesteGeracaoChamada::geracao_data()
{
    QTest::addColumn<Lote>("lote");
    QTest::addColumn<QString>("transferida"); // CARLA's transfer date, when any
    // Students times subjects times days: 3 * 1 * 2 = 6 for Friday and Monday, and 3 * 2 * 3 = 18
    // with both subjects and the Saturday.
    QTest::addColumn<int>("registros");
    QTest::addColumn<QStringList>("aulas");
    QTest::addColumn<QStringList>("linhas");
    const QStringList sextaSegunda{"12 000001", "15 000001"};
    // The rows stored by init, in the form of Linhas, for the cases that must leave the marks
    // alone. None of the texts contains a comma, so split gives back the three rows.
    const QString semAlteracao = "12 000001 000001 FP...,12 000001 000002 P....|CHEGOU TARDE,15 000001 000003 F....";

    // This one Lote is changed step by step, and each newRow stores a copy of its current state. A
    // row therefore depends on the assignments above it, and moving one changes what it tests.
    Lote l;
    l.de = QStringLiteral("12052023");
    l.ate = QStringLiteral("15052023");
    l.periodos = QStringLiteral("11000");
    l.acao = 1;
    // ANA goes from "FP..." to "F....": her "P" is cleared, her absence stays. BRUNO loses his "P"
    // but keeps his row, and CARLA's "F" is untouched.
    QTest::newRow("presença protegida") << l << "" << 6 << sextaSegunda
                                        << QStringList{"12 000001 000001 F....", "12 000001 000002 .....|CHEGOU TARDE",
                                                       "15 000001 000003 F...."};
    l.protege = false;
    // ANA and CARLA are left without marks: their rows go; BRUNO's remark keeps his
    QTest::newRow("presença") << l << "" << 6 << sextaSegunda
                              << QStringList{"12 000001 000002 .....|CHEGOU TARDE"};
    l.acao = 2;
    l.protege = true;
    // ANA's "P" becomes "F", giving "FF...". BRUNO's "P...." becomes only "F....", as his unmarked
    // 2nd period is protected, and for the same reason nobody gets a new row.
    QTest::newRow("falta protegida") << l << "" << 6 << sextaSegunda
                                     << QStringList{"12 000001 000001 FF...", "12 000001 000002 F....|CHEGOU TARDE",
                                                    "15 000001 000003 F...."};
    // CARLA's school year here ends on Friday: she is left out of Monday
    l.periodos = QStringLiteral("00100");
    l.protege = false;
    // The transfer date itself still counts: CARLA is marked on Friday, but on Monday her "F...."
    // stays as stored. That makes 3 + 2 = 5 records.
    QTest::newRow("falta, transferida") << l << "2023-05-12" << 5 << sextaSegunda
                                        << QStringList{"12 000001 000001 FPF..", "12 000001 000002 P.F..|CHEGOU TARDE",
                                                       "12 000001 000003 ..F..", "15 000001 000001 ..F..",
                                                       "15 000001 000002 ..F..", "15 000001 000003 F...."};
    // The same batch without a transfer: CARLA's Monday becomes "F.F.." and the count returns to
    // 6.
    QTest::newRow("falta sem transferência") << l << "" << 6 << sextaSegunda
                                             << QStringList{"12 000001 000001 FPF..",
                                                            "12 000001 000002 P.F..|CHEGOU TARDE",
                                                            "12 000001 000003 ..F..", "15 000001 000001 ..F..",
                                                            "15 000001 000002 ..F..", "15 000001 000003 F.F.."};
    // no period ticked: lesson days only
    l.periodos = QStringLiteral("00000");
    // The count is still 6 although no mark changes: it counts the students gone through, not the
    // rows written.
    QTest::newRow("falta sem período") << l << "" << 6 << sextaSegunda << semAlteracao.split(u',');
    // neither choice, every subject, the Saturday kept
    Lote t;
    // Starts from the defaults of Lote, so neither choice is made. The ticked periods then have no
    // effect on the marks, and only the lesson days are written.
    t.disciplina = QStringLiteral("T");
    t.de = QStringLiteral("12052023");
    t.ate = QStringLiteral("15052023");
    t.sabado = false;
    t.periodos = QStringLiteral("11111");
    QTest::newRow("nenhuma, todas, com sábado")
        << t << "" << 18
        << QStringList{"12 000001", "12 000002", "13 000001", "13 000002", "15 000001", "15 000002"}
        << semAlteracao.split(u',');
    // A copy of l in its current state, so it carries over an unprotected absence; any day not
    // skipped would change the marks.
    Lote fds = l;
    fds.de = QStringLiteral("13052023");
    fds.ate = QStringLiteral("14052023");
    fds.periodos = QStringLiteral("11111");
    QTest::newRow("só fim de semana") << fds << "" << 0 << QStringList() << semAlteracao.split(u',');
    Lote invertido = fds;
    // With the start after the end there is no day to go through: the run ends normally with 0
    // records instead of a message about the dates.
    invertido.de = QStringLiteral("15052023");
    invertido.ate = QStringLiteral("12052023");
    QTest::newRow("datas invertidas") << invertido << "" << 0 << QStringList() << semAlteracao.split(u',');
    // a subject outside the curriculum has no lessons to generate
    Lote fora = l;
    fora.disciplina = QStringLiteral("000003");
    fora.periodos = QStringLiteral("10000");
    QTest::newRow("fora da grade") << fora << "" << 0 << QStringList() << semAlteracao.split(u',');
}

void TesteGeracaoChamada::geracao()
{
    QFETCH(Lote, lote);
    QFETCH(QString, transferida);
    QFETCH(int, registros);
    QFETCH(QStringList, aulas);
    QFETCH(QStringList, linhas);
    // The transfer has to be stored before the run, which decides day by day which students still
    // belong to the class.
    if (!transferida.isEmpty())
        QVERIFY(m_banco->exec(QStringLiteral("insert into ttransferencia (Aluno, Ano, DataAte) values ('000003', 2023, "
                                             "'%1')")
                                  .arg(transferida)));
    Mensagens::Gravador g(false);
    g.responde({true}); // a subject outside the curriculum: the warning
    auto w = abre();
    gera(*w, lote);
    // Only the last message is compared, since the subject outside the curriculum brings up a
    // warning first.
    QCOMPARE(g.ultimo(), QStringLiteral("Finalizou a geração de %1 registros").arg(registros));
    // The qualified name is needed because the fetched list linhas hides the function.
    QCOMPARE(ApoioChamada::linhas(*m_banco, Aulas), aulas);
    QCOMPARE(ApoioChamada::linhas(*m_banco, Linhas), linhas);
    // the panel stays open, the grid hidden
    QVERIFY(w->PainelLote->isVisible());
    QVERIFY(!w->DBGrid1->isVisible());
}

void TesteGeracaoChamada::falhaNaUltimaEscritaDesfazTudo()
{
    // the server refuses the last day's marks
    QVERIFY(m_banco->exec(QStringLiteral(
        "create trigger recusa_chamada before insert on chamada for each row if new.Data = '2023-05-15' then "
        "signal sqlstate '45000' set message_text = 'Gravacao recusada'; end if")));
    // Taken after the trigger is created and before the run. Friday's marks come before the
    // refused Monday, so finding the same rows afterwards shows that they were undone too.
    const QStringList antes = linhas(*m_banco, Linhas);
    Mensagens::Gravador g;
    auto w = abre();
    const Lote l = faltasEmTudo();
    gera(*w, l);
    QCOMPARE(g.textos().size(), 1);
    // The server's own text has to reach the user; contains leaves room for whatever the message
    // adds around it.
    QVERIFY2(g.ultimo().contains(QStringLiteral("Gravacao recusada")), qPrintable(g.ultimo()));
    QCOMPARE(linhas(*m_banco, Linhas), antes);
    QCOMPARE(linhas(*m_banco, Aulas), QStringList());
    // Emptying a table leaves its triggers in place, so this one is dropped before later tests
    // write marks for the same Monday.
    QVERIFY(m_banco->exec(QStringLiteral("drop trigger recusa_chamada")));
}

void TesteGeracaoChamada::interrompidaDesfazTudo()
{
    // Escape while the first day is written: the run is one transaction, so nothing stays
    const QStringList antes = linhas(*m_banco, Linhas);
    Mensagens::Gravador g;
    auto w = abre();
    const Lote l = faltasEmTudo();
    bool pressionado = false;
    // Armed before gera because gera returns only when the run is over.
    ApoioEspera::escapeApos(this, 1, &pressionado);
    gera(*w, l);
    // Confirms that the key press really took place; the checks that follow are about an
    // interrupted run.
    QVERIFY(pressionado);
    QCOMPARE(g.textos(), QStringList{QStringLiteral("Geração da chamada interrompida! Nenhum registro foi gravado.")});
    QCOMPARE(linhas(*m_banco, Linhas), antes);
    QCOMPARE(linhas(*m_banco, Aulas), QStringList());
    // After the interruption the window must be ready for another run, with the button enabled and
    // no run pending.
    QVERIFY(w->BtGerarLote->isEnabled() && !w->emExecucao());
    // The global pointer to the wait window must be null again, so nothing later takes it for a
    // window still open.
    QVERIFY(!frmAtualizando);
}

void TesteGeracaoChamada::professorComTodas()
{
    // the teacher of MATEMÁTICA in 1º ANO A: "T" is his subjects of the class
    usuario(QStringLiteral("P"), QStringLiteral("000009"));
    Mensagens::Gravador g;
    auto w = abre();
    Lote l;
    l.disciplina = QStringLiteral("T");
    l.de = l.ate = QStringLiteral("10052023");
    l.periodos = QStringLiteral("10000");
    l.acao = 2;
    l.protege = false;
    gera(*w, l);
    // 3 students * 1 subject * 1 day. With both subjects of the class it would be 6, so the count
    // alone shows that ARTES was left out.
    QCOMPARE(g.ultimo(), QStringLiteral("Finalizou a geração de 3 registros"));
    QCOMPARE(linhas(*m_banco, Aulas), QStringList{"10 000001"});
    // Grouping gives one row per subject however many students were marked, so a second subject
    // would appear as an extra row.
    QCOMPARE(linhas(*m_banco, QStringLiteral("select Disciplina from chamada where Data = '2023-05-10' group by "
                                             "Disciplina")),
             QStringList{"000001"});
    // a class that is not his: nothing written
    g.limpa();
    l.turma = QStringLiteral("000002");
    // A day not used so far: if anything were written despite the message, it would show up as a
    // new "11 ..." entry beside "10 000001".
    l.de = l.ate = QStringLiteral("11052023");
    gera(*w, l);
    QCOMPARE(g.textos(), QStringList{DadosChamada::MensagemSemAtribuicao()});
    QCOMPARE(linhas(*m_banco, Aulas), QStringList{"10 000001"});
    // ARTES of his class is not his either
    g.limpa();
    l.turma = QStringLiteral("000001");
    l.disciplina = QStringLiteral("000002");
    gera(*w, l);
    // Only the last message is compared here, so another one may come before it.
    QCOMPARE(g.textos().last(), DadosChamada::MensagemSemAtribuicao());
    QCOMPARE(linhas(*m_banco, Aulas), QStringList{"10 000001"});
}

void TesteGeracaoChamada::fecharAbreAula()
{
    Mensagens::Gravador g;
    auto w = abre();
    Lote l;
    l.de = QStringLiteral("12052023");
    l.ate = QStringLiteral("15052023");
    // With the default choice and no period ticked the run writes only lesson days, so what opens
    // next owes nothing to new marks.
    gera(*w, l);
    QTest::mouseClick(w->BtFechaLote, Qt::LeftButton);
    QVERIFY(!w->PainelLote->isVisible());
    // the first day of the run is open: the Friday roll call of the class
    QVERIFY(w->DBGrid1->isVisible());
    // The run covered Friday and Monday; the lesson opened is the earlier one, with the class and
    // subject of the panel.
    QCOMPARE(w->aula(), (AulaChamada{QDate(2023, 5, 12), QStringLiteral("000001"), QStringLiteral("000001")}));
    // All three students of the class are listed, though only ANA and BRUNO have stored marks for
    // that day.
    QCOMPARE(w->Modelo->rowCount(), 3);
    QCOMPARE(w->Label6->text(), QStringLiteral("Sexta-feira"));
}

QTEST_MAIN(TesteGeracaoChamada)
#include "tst_geracaochamada.moc"
