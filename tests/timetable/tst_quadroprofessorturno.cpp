#include "ApoioQuadro.h"
#include "Contexto.h"
#include "Dataset.h"
#include "Mensagens.h"
#include "QuadroHorarios.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QtTest/QTest>

using namespace ApoioQuadro;

// The teacher board, the day-off markers of the class board and the shift board of the
// timetable window, on the school of ApoioQuadro with escolaDosQuadros.
namespace {

// 1 ANO A (M): ANA MATEMÁTICA 2, BRUNO HISTÓRIA 3.
const char *const Cargas = "insert into profdisc (turma, professor, disciplina, naulas, auladupla, turno, ano) values "
                           "('000001', '000001', '000001', 2, 'N', 'M', 2026), "
                           "('000001', '000002', '000002', 3, 'N', 'M', 2026)";

// The cells of the teacher board that show a class: "LabelN=class".
QStringList quadroProfessor(const TF_QuadroHorarios &w)
{
    QStringList r;
    for (const QLabel *c : w.celulasProfessor)
        if (!c->text().isEmpty())
            r << c->objectName() + u'=' + c->text();
    return r;
}

// The cells of the class board whose day-off marker shows.
QStringList folgasVisiveis(const TF_QuadroHorarios &w)
{
    QStringList r;
    for (const QLabel *f : w.folgas)
        if (!f->isHidden())
            r << f->objectName().mid(1);
    return r;
}

void marcaCelula(TF_QuadroHorarios &w, const QString &celula)
{
    w.findChild<QCheckBox *>(QStringLiteral("m") + celula)->setChecked(true);
}

void escolhe(QComboBox *c, const QString &codigo)
{
    c->setCurrentIndex(c->findData(codigo));
    emit c->activated(c->currentIndex());
}

// The shift board as it shows: the class names of the columns, and "row,column=text" of the
// cells that are not "-".
QStringList colunas(const TF_QuadroHorarios &w)
{
    QStringList r;
    const QAbstractItemModel *m = w.StringGrid1->model();
    for (int c = 0; c < m->columnCount(); ++c)
        r << m->headerData(c, Qt::Horizontal).toString();
    return r;
}

QStringList celulasDoTurno(const TF_QuadroHorarios &w)
{
    QStringList r;
    const QAbstractItemModel *m = w.StringGrid1->model();
    for (int c = 0; c < m->columnCount(); ++c)
        for (int l = 0; l < m->rowCount(); ++l)
            if (const QString t = m->index(l, c).data().toString(); t != u"-")
                r << QStringLiteral("%1,%2=%3").arg(l + 1).arg(c).arg(t);
    return r;
}

} // namespace

class TesteQuadroProfessorTurno : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void quadroDoProfessor();
    void folgasDoQuadroDaTurma();
    void quadroDoTurno();
    void turnoSemTurmas();
    void visualizadorMontaEImprime();

private:
    std::unique_ptr<TF_QuadroHorarios> abre();
    std::unique_ptr<BancoTeste> m_banco;
    QString m_con;
};

void TesteQuadroProfessorTurno::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    m_con = QStringLiteral("janela_") + m_banco->nome();
    m_banco->outraConexao(m_con);
}

void TesteQuadroProfessorTurno::init()
{
    Contexto().reinicia();
    Contexto().AnoBase = Ano;
    Contexto().TipoUsuario = QStringLiteral("A");
    m_banco->esvaziaTabelas();
    QVERIFY(escolaDosQuadros(*m_banco));
    QVERIFY(m_banco->exec(QString::fromUtf8(Cargas)));
}

void TesteQuadroProfessorTurno::cleanup()
{
    Dataset::defineSomenteLeituraGeral(false);
    Contexto().reinicia();
}

std::unique_ptr<TF_QuadroHorarios> TesteQuadroProfessorTurno::abre()
{
    auto w = std::make_unique<TF_QuadroHorarios>(nullptr, m_con);
    w->show();
    return w;
}

void TesteQuadroProfessorTurno::quadroDoProfessor()
{
    QVERIFY(executa(*m_banco, celulas(QStringLiteral(
                                  // ANA on Monday's first period in a morning, an afternoon and a night class
                                  "000001:M:21:000001:000001;000003:T:21:000001:000003;000008:N:21:000001:000001;"
                                  // on Friday's last period in 2 ANO B
                                  "000002:M:65:000001:000001;"
                                  // a full-day class: no line for it
                                  "000004:I:22:000001:000001;"
                                  // 1 ANO A's former shift (it was an afternoon class in 2025): not hers now
                                  "000001:T:23:000001:000001;"
                                  // another year; another teacher
                                  "000001:M:24:000001:000001:2025;000002:M:31:000002:000002"))));
    Mensagens::Gravador msgs;
    const auto w = abre();
    QVERIFY(msgs.textos().isEmpty());
    QCOMPARE(w->PageControl1->tabText(5), QStringLiteral("Quadro de horário - Professor"));
    // the first teacher by name
    QCOMPARE(w->ProfessorAtual, QStringLiteral("000001"));
    QCOMPARE(w->DBLookupComboBox7->currentText(), QStringLiteral("ANA LIMA"));
    QStringList professores;
    for (int i = 0; i < w->DBLookupComboBox7->count(); ++i)
        professores << w->DBLookupComboBox7->itemText(i);
    QCOMPARE(professores, (QStringList{"ANA LIMA", "BRUNO COSTA", "DAVI REIS", "FRANCISCO DE ASSIS PEREIRA"}));
    // in the board's order: Monday morning 107, afternoon 137, night 142; Friday morning's fifth
    // period 131
    QCOMPARE(quadroProfessor(*w),
             (QStringList{"Label107=1 ANO A", "Label137=3 ANO C", "Label142=8 ANO H", "Label131=2 ANO B"}));

    // another teacher, picked
    escolhe(w->DBLookupComboBox7, QStringLiteral("000002"));
    QCOMPARE(w->ProfessorAtual, QStringLiteral("000002"));
    QCOMPARE(quadroProfessor(*w), QStringList{"Label112=2 ANO B"});
    // a lesson placed on the class board shows at once on the board of the teacher shown
    marcaCelula(*w, QStringLiteral("22"));
    QTest::mouseClick(w->findChild<QToolButton *>(QStringLiteral("SpeedButton11")), Qt::LeftButton);
    QCOMPARE(quadroProfessor(*w), (QStringList{"Label108=1 ANO A", "Label112=2 ANO B"}));
    // choosing another class leaves the teacher as it was
    escolhe(w->DBLookupComboBox4, QStringLiteral("000003"));
    QCOMPARE(w->ProfessorAtual, QStringLiteral("000002"));
    QCOMPARE(quadroProfessor(*w).size(), 2);

    // a teacher without lessons: an empty board; chosen by leaving the selector
    w->DBLookupComboBox7->setCurrentIndex(w->DBLookupComboBox7->findData(QStringLiteral("000004")));
    QFocusEvent sai(QEvent::FocusOut);
    QCoreApplication::sendEvent(w->DBLookupComboBox7, &sai);
    QCOMPARE(w->ProfessorAtual, QStringLiteral("000004"));
    QVERIFY(quadroProfessor(*w).isEmpty());
    QVERIFY(msgs.textos().isEmpty());
}

void TesteQuadroProfessorTurno::folgasDoQuadroDaTurma()
{
    // ANA has Monday off, BRUNO Friday, DAVI nothing recorded; CARLA (Monday off) has no class
    // this year, so she is not among the year's teachers
    QVERIFY(executa(*m_banco, celulas(QStringLiteral("000001:M:21:000001:000001;000001:M:61:000002:000002;"
                                                     "000001:M:31:000002:000002;000001:M:41:000004:000003;"
                                                     "000001:M:25:000003:000003;"
                                                     // ANA on Monday under the class's former shift
                                                     "000001:T:24:000001:000001"))));
    Mensagens::Gravador msgs;
    const auto w = abre();
    QCOMPARE(w->TurmaAtual, QStringLiteral("000001"));
    QCOMPARE(folgasVisiveis(*w), (QStringList{"21", "61"}));
    const QLabel *f21 = w->findChild<QLabel *>(QStringLiteral("F21"));
    QCOMPARE(f21->text(), QStringLiteral("F"));

    // freeing the cell takes its marker away; a class without such lessons shows none
    marcaCelula(*w, QStringLiteral("21"));
    QTest::mouseClick(w->BitBtn5, Qt::LeftButton);
    QCOMPARE(folgasVisiveis(*w), QStringList{"61"});
    escolhe(w->DBLookupComboBox4, QStringLiteral("000002"));
    QVERIFY(folgasVisiveis(*w).isEmpty());
    // a lesson placed on a day the teacher has off, straight in the table, shows its marker at
    // the next redraw
    QVERIFY(executa(*m_banco, celulas(QStringLiteral("000002:M:22:000001:000001"))));
    escolhe(w->DBLookupComboBox4, QStringLiteral("000002"));
    QCOMPARE(folgasVisiveis(*w), QStringList{"22"});
    QVERIFY(msgs.textos().isEmpty());
}

void TesteQuadroProfessorTurno::quadroDoTurno()
{
    QVERIFY(executa(*m_banco, celulas(QStringLiteral(
                                  // short name; no short name: the name
                                  "000001:M:21:000001:000001;000001:M:22:000002:000002;"
                                  // 1 ANO A's former shift, on a cell free in its morning board
                                  "000001:T:23:000001:000001;"
                                  // a name cut to 18 letters, and a cell longer than 25
                                  "000002:M:65:000005:000004;"
                                  // a teacher not among the year's; a subject not registered
                                  "000002:M:31:000003:000003;000002:M:32:000001:000099;"
                                  // full-day and no-letter classes; the night class
                                  "000004:I:21:000001:000001;000007::21:000001:000001;000008:N:21:000004:000003"))));
    Mensagens::Gravador msgs;
    const auto w = abre();
    QCOMPARE(w->PageControl1->tabText(6), QStringLiteral("Quadro horários - Turno"));
    // empty until "Montar"; the morning chosen
    QCOMPARE(w->StringGrid1->model()->columnCount(), 0);
    QVERIFY(w->tblQuadroTurno().isEmpty());
    QVERIFY(w->itensTurno[0]->isChecked());
    QCOMPARE(w->itemTurno(), 0);

    QTest::mouseClick(w->BitBtn11, Qt::LeftButton);
    QCOMPARE(w->turnoMontado(), QStringLiteral("M"));
    QCOMPARE(colunas(*w), (QStringList{"1 ANO A", "2 ANO B"}));
    // lines: 5 x (weekday - 2) + period; on the screen the whole text
    QCOMPARE(celulasDoTurno(*w), (QStringList{"1,0=MAT-Ana", "2,0=HIS-BRUNO COSTA", "6,1=ART-", "7,1=-Ana",
                                              "25,1=EDUCFISICA-FRANCISCO DE ASSIS"}));
    // the memory table: class code and name, the cells cut to 25
    const auto &t = w->tblQuadroTurno();
    QCOMPARE(t.size(), 2);
    QCOMPARE(t.at(0).codigo, QStringLiteral("000001"));
    QCOMPARE(t.at(1).turma, QStringLiteral("2 ANO B"));
    QCOMPARE(t.at(0).celulas[0], QStringLiteral("MAT-Ana"));
    QCOMPARE(t.at(0).celulas[2], QStringLiteral("-"));
    QCOMPARE(t.at(1).celulas[24], QStringLiteral("EDUCFISICA-FRANCISCO DE A"));

    // another shift chosen without "Montar": the board of the last build stays
    QTest::mouseClick(w->itensTurno[2], Qt::LeftButton);
    QCOMPARE(w->itemTurno(), 2);
    QCOMPARE(colunas(*w), (QStringList{"1 ANO A", "2 ANO B"}));
    QCOMPARE(w->turnoMontado(), QStringLiteral("M"));
    QTest::mouseClick(w->BitBtn11, Qt::LeftButton);
    QCOMPARE(colunas(*w), QStringList{"8 ANO H"});
    QCOMPARE(celulasDoTurno(*w), QStringList{"1,0=ART-DAVI REIS"});
    // the afternoon: 3 ANO C only, although 1 ANO A keeps afternoon cells of its former shift
    QTest::mouseClick(w->itensTurno[1], Qt::LeftButton);
    QTest::mouseClick(w->BitBtn11, Qt::LeftButton);
    QCOMPARE(colunas(*w), QStringList{"3 ANO C"});
    QVERIFY(celulasDoTurno(*w).isEmpty());
    QCOMPARE(w->tblQuadroTurno().size(), 1);
    QVERIFY(msgs.textos().isEmpty());
}

void TesteQuadroProfessorTurno::turnoSemTurmas()
{
    // no class of the night this year, nor any lesson of the teacher shown
    QVERIFY(m_banco->exec(QStringLiteral("delete from tturmaano where turma = '000008'")));
    Mensagens::Gravador msgs;
    const auto w = abre();
    QTest::mouseClick(w->itensTurno[2], Qt::LeftButton);
    QTest::mouseClick(w->BitBtn11, Qt::LeftButton);
    QCOMPARE(w->StringGrid1->model()->columnCount(), 0);
    QVERIFY(w->tblQuadroTurno().isEmpty());
    QCOMPARE(w->turnoMontado(), QStringLiteral("N"));
    QVERIFY(quadroProfessor(*w).isEmpty());
    QVERIFY(msgs.textos().isEmpty());
}

void TesteQuadroProfessorTurno::visualizadorMontaEImprime()
{
    // a viewer changes nothing, and looks at every board and prints them
    QVERIFY(executa(*m_banco, celulas(QStringLiteral("000001:M:21:000001:000001"))));
    const auto admin = abre(); // the cells of the year, made by a user who may
    admin->close();
    Contexto().TipoUsuario = QStringLiteral("V");
    Dataset::defineSomenteLeituraGeral(true);
    Mensagens::Gravador msgs;
    const auto w = abre();
    QVERIFY(!w->BitBtn5->isEnabled());
    for (QPushButton *b : {w->BitBtn8, w->BitBtn9, w->BitBtn11, w->BitBtn12})
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
    QVERIFY(w->DBLookupComboBox7->isEnabled());
    QCOMPARE(quadroProfessor(*w), QStringList{"Label107=1 ANO A"});
    QCOMPARE(folgasVisiveis(*w), QStringList{"21"});
    QTest::mouseClick(w->BitBtn11, Qt::LeftButton);
    QCOMPARE(colunas(*w), (QStringList{"1 ANO A", "2 ANO B"}));
    QTest::mouseClick(w->BitBtn12, Qt::LeftButton);
    QVERIFY(w->impresso());
    QVERIFY(msgs.textos().isEmpty());
}

QTEST_MAIN(TesteQuadroProfessorTurno)
#include "tst_quadroprofessorturno.moc"
