// The plan query window on the real server: its filters listing annual, bimonthly and lesson
// plans, and its three prints by item (each annual plan's own competences, the bimester's skills,
// the lists of the lesson plans each name once, a long memo over pages), one read back as PDF.
#include "../core/ApoioCadastro.h"
#include "ApoioImpressao.h"
#include "ComboPesquisa.h"
#include "ConsultaPlanejamento.h"
#include "Contexto.h"
#include "EditData.h"
#include "Mensagens.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QTemporaryDir>

namespace {

// Rows every test starts from, run in this order, one statement at a time. The overlaps are
// deliberate: annual plan 3 repeats the series, subject, teacher and theme of plan 1 but is of
// 2025; competence 99 of annual plan 2 has no row; bimonthly plan 3 matches no annual plan, as
// series 002 has only theme 2 there. Lists such as '12,3' tell number order from text order.
const char *const kEscola[] = {
    "insert into tprofessor (Codigo, Professor) values ('000001', 'ANA'), ('000002', 'BRUNO')",
    "insert into tserie (Codigo, Serie) values ('001', '6º ANO'), ('002', '7º ANO')",
    "insert into tdisciplina (Codigo, Disciplina, componente, area) values ('000010', 'CIÊNCIAS', 'CN', 3)",
    "insert into tprofessorturmas (CodProfessor, CodTurma, CodDisciplina, ano) values "
    "('000001', '000100', '000010', 2026), ('000002', '000100', '000010', 2026)",
    "insert into ttemas (id, disciplina, serie, tema) values (5, '000010', '001', 'VIDA E EVOLUÇÃO'), "
    "(2, '000010', '001', 'MATÉRIA E ENERGIA')",
    "insert into tcompeteesp (id, disciplina, competencia) values (12, '3', 'DOZE'), (3, '3', 'TRÊS'), (4, '3', "
    "'QUATRO')",
    "insert into trecursos (id, recurso) values (12, 'LIVRO'), (3, 'VÍDEO'), (7, 'CARTAZ')",
    "insert into tmetodologia (id, metodologia) values (2, 'AULA EXPOSITIVA'), (5, 'DEBATE'), (3, 'JOGO')",
    "insert into tavaliacao (codigo, avaliacao) values (2, 'PROVA'), (4, 'SEMINÁRIO')",
    "insert into tplanoanual (id, ano, serie, disciplina, professor, tema, competeesp, objeto) values "
    "(1, 2026, '001', '000010', '000001', 5, '12,3', 'OBJ VIDA'), "
    "(2, 2026, '002', '000010', '000002', 2, '4,99', 'OBJ MATÉRIA'), "
    "(3, 2025, '001', '000010', '000001', 5, '3', 'ANTIGO')",
    "insert into tplanobimestre (id, ano, bimestre, serie, disciplina, professor, tema, habilidades) values "
    "(1, 2026, 3, '001', '000010', '000001', 5, 'HAB TERCEIRO'), "
    "(2, 2026, 1, '001', '000010', '000001', 5, 'HAB PRIMEIRO'), "
    "(3, 2026, 3, '002', '000010', '000002', 5, 'HAB SEM ANUAL')",
    "insert into tplanoaula (id, serie, disciplina, professor, tema, datade, dataate, aulas, habilidades, recursos, "
    "metodologia, avaliacao, competeesp, c_conhecimento, c_empatia, c_cultura) values "
    "(1, '001', '000010', '000001', 5, '2026-03-07', '2026-03-11', 'AULAS UM', 'HAB UM', '12,3', '5,2', '4', '3', "
    "'S', 'N', 's'), "
    "(2, '001', '000010', '000002', 2, '2026-03-07', '2026-03-14', 'AULAS DOIS', 'HAB DOIS', '3', '3', '', '', "
    "'N', 'N', 'N'), "
    "(3, '002', '000010', '000001', 2, '2026-03-09', '2026-03-10', 'AULAS TRÊS', 'HAB TRÊS', '7,12', '2', '2,4', "
    "'12', 'N', 'S', 'N')",
};

// Joins the texts of each drawn item with this id by '|', in drawing order. An item drawn empty
// still counts, so "OBJ VIDA|" means two items, the second blank. An empty result can mean that
// the item was not drawn or that it was drawn once with no text.
QString item(const QList<Relatorio::Desenhado> &itens, const QString &id)
{
    QStringList r;
    for (const Relatorio::Desenhado &d : itens)
        if (d.id == id)
            r << d.texto;
    return r.join(u'|');
}

// The ids are sorted so that expected values don't depend on the order of the list. The sort is by
// text, which is right only while the ids have one digit: "10" would come before "2". An empty
// list gives an empty string.
QString ids(const TF_Plano &w)
{
    QStringList r;
    for (const QVariantMap &p : w.planejamento().planos)
        r << p.value(QStringLiteral("id")).toString();
    std::sort(r.begin(), r.end());
    return r.join(u',');
}

// Uses click() and not setChecked(), because only a click emits the group's clicked signals as a
// user's choice does. The type must be a button id of the group: 0 annual, 1 bimonthly, 2 weekly;
// button() returns null for another id.
void escolheTipo(TF_Plano &w, int tipo) { w.RadioGroup1->button(tipo)->click(); }

} // namespace

// Each case builds its own TF_Plano over the shared fixture, so window state never passes from one
// case to the next. Filters are set through the widgets, and results are read from planejamento()
// or from the items of the print.
class TesteConsultaPlanejamento : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { f.abre(); }
    void cleanupTestCase() { f.fecha(); }
    // Runs before each test function and each data row, so a test may change the rows, as
    // impressaoAnual does. A statement that fails stops the test before its body, and the message
    // is the statement itself.
    void init()
    {
        f.prepara();
        for (const char *s : kEscola)
            QVERIFY2(f.banco->exec(QString::fromUtf8(s)), s);
    }
    // Qt Test calls this after a failed test too.
    void cleanup() { f.encerra(); }

    void filtros_data();
    void filtros();
    void fimVazioTomaInicio();
    void impressaoAnual();
    void impressaoBimestral();
    void impressaoSemanal();

private:
    BaseCadastro f;
};

void TesteConsultaPlanejamento::filtros_data()
{
    // An empty text leaves that filter untouched, and the dates are written dd/MM/yyyy. Each row
    // goes through the same body, so the values its plan type doesn't use are set as well.
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("usuario"); // linked teacher of a "P" user; empty: everyone
    QTest::addColumn<QString>("serie");
    QTest::addColumn<QString>("professor");
    QTest::addColumn<int>("bimestre"); // option 0..3
    QTest::addColumn<QString>("de");
    QTest::addColumn<QString>("ate");
    QTest::addColumn<QString>("esperado");

    // Only the year keeps plan 3 out.
    QTest::newRow("anual: the working year only") << 0 << ""
                                                  << ""
                                                  << "" << 0 << ""
                                                  << ""
                                                  << "1,2";
    QTest::newRow("anual: series") << 0 << ""
                                   << "002"
                                   << "" << 0 << ""
                                   << ""
                                   << "2";
    // No box is set here: the restriction comes from the linked teacher alone.
    QTest::newRow("anual: teacher user") << 0 << "000002"
                                         << ""
                                         << "" << 0 << ""
                                         << ""
                                         << "2";
    // Option 2 is the third bimester: the buttons count from 0, the stored column from 1.
    QTest::newRow("bimestral: chosen bimester") << 1 << ""
                                                << ""
                                                << "" << 2 << ""
                                                << ""
                                                << "1,3";
    QTest::newRow("bimestral: first bimester, teacher") << 1 << ""
                                                        << ""
                                                        << "000001" << 0 << ""
                                                        << ""
                                                        << "2";
    // No plan is stored for bimester 2, so this row also reaches the empty print check.
    QTest::newRow("bimestral: empty bimester") << 1 << ""
                                               << ""
                                               << "" << 1 << ""
                                               << ""
                                               << "";
    // Both ends are inclusive and the plan must fit whole: plan 1 runs exactly from 7 to 11 March,
    // plan 3 from 9 to 10. Plan 2 starts on the 7th but ends on the 14th, so it is left out.
    QTest::newRow("semanal: whole period inside") << 2 << ""
                                                  << ""
                                                  << "" << 0 << "07/03/2026"
                                                  << "11/03/2026"
                                                  << "1,3";
    QTest::newRow("semanal: empty dates are no bound") << 2 << ""
                                                       << ""
                                                       << "" << 0 << ""
                                                       << ""
                                                       << "1,2,3";
    // Plans 1 and 2 are still running on the 8th but began on the 7th, so they are out. The end
    // has to stay open here: if it became the 8th, plan 3, ending on the 10th, would go too.
    QTest::newRow("semanal: start only") << 2 << ""
                                         << ""
                                         << "" << 0 << "08/03/2026"
                                         << ""
                                         << "3";
    // The dates are not swapped: 7 to 14 March would list all three plans.
    QTest::newRow("semanal: first after last") << 2 << ""
                                               << ""
                                               << "" << 0 << "14/03/2026"
                                               << "07/03/2026"
                                               << "";
    QTest::newRow("semanal: teacher box") << 2 << ""
                                          << ""
                                          << "000002" << 0 << ""
                                          << ""
                                          << "2";
    QTest::newRow("semanal: teacher user") << 2 << "000001"
                                           << ""
                                           << "" << 0 << ""
                                           << ""
                                           << "1,3";
}

void TesteConsultaPlanejamento::filtros()
{
    QFETCH(int, tipo);
    QFETCH(QString, usuario);
    QFETCH(QString, serie);
    QFETCH(QString, professor);
    QFETCH(int, bimestre);
    QFETCH(QString, de);
    QFETCH(QString, ate);
    QFETCH(QString, esperado);
    // The user has to be set before the window is built, since the first list is already
    // restricted to the linked teacher.
    if (!usuario.isEmpty()) {
        Contexto().TipoUsuario = QStringLiteral("P");
        Contexto().ProfessorVinculado = usuario;
    }
    TF_Plano w;
    QVERIFY(mostra(w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Consulta e Impressão de Plano Anual"));
    // it opens on the annual plans of the working year
    QCOMPARE(ids(w), usuario.isEmpty()      ? QStringLiteral("1,2")
                     : usuario == u"000001" ? QStringLiteral("1")
                                            : QStringLiteral("2"));
    escolheTipo(w, tipo);
    // isVisible() is true only when the parents are shown as well, so this depends on the window
    // being on screen.
    QCOMPARE(w.GrupoBimestre->isVisible(), tipo == 1);
    QCOMPARE(w.DateEdit1->isVisible(), tipo == 2);
    // click() works on a hidden button too, so annual and weekly rows can pass here with option 0.
    w.RadioGroup2->button(bimestre)->click();
    if (!serie.isEmpty())
        w.XDBLookUp3->setKeyValue(serie);
    if (!professor.isEmpty())
        w.XDBLookUp2->setKeyValue(professor);
    // An empty text parses to an invalid QDate, which is how a row leaves a bound open.
    w.DateEdit1->setData(QDate::fromString(de, QStringLiteral("dd/MM/yyyy")));
    w.DateEdit2->setData(QDate::fromString(ate, QStringLiteral("dd/MM/yyyy")));
    // Called once all filters are in place, so the result doesn't depend on which boxes rebuild
    // the list by themselves.
    w.MontaPlanejamento();
    QCOMPARE(ids(w), esperado);
    QCOMPARE(w.SMDBGrid1->model()->rowCount(), int(w.planejamento().planos.size()));
    // an empty list prints nothing: the engine's empty-list message
    if (esperado.isEmpty()) {
        // The recorder must exist before the print is built, to catch its message. impressao()
        // still returns an object for an empty list, one with no items.
        Mensagens::Gravador msgs;
        QVERIFY(w.impressao()->itens().isEmpty());
        QCOMPARE(msgs.ultimo(), Relatorio::mensagemVazia());
    }
    // "L" lifts the condition of its box
    if (tipo == 2 && !professor.isEmpty() && usuario.isEmpty()) {
        // Only the "semanal: teacher box" row gets here. Its list holds plan 2 alone, so after the
        // click there must be more than one plan. The button has to rebuild the list itself, as
        // MontaPlanejamento is not called again.
        w.SpeedButton11->click();
        QVERIFY(!RegrasPlanos::caixaDefinida(w.XDBLookUp2->KeyValue()));
        QVERIFY(w.planejamento().planos.size() > esperado.split(u',').size());
    }
}

void TesteConsultaPlanejamento::fimVazioTomaInicio()
{
    TF_Plano w;
    QVERIFY(mostra(w));
    escolheTipo(w, 2);
    w.DateEdit1->setData(QDate(2026, 3, 9));
    // The end must hold the focus before it can lose it, so the focus goes there first and then to
    // the grid.
    w.DateEdit2->setFocus();
    w.SMDBGrid1->setFocus();
    // leaving an empty end takes the start: the plans of that one day
    QCOMPARE(w.DateEdit2->Data(), QDate(2026, 3, 9));
    // From 9 to 9 March nothing fits: plan 3 starts on the 9th but ends on the 10th.
    QCOMPARE(ids(w), QString());
    w.DateEdit2->setData(QDate(2026, 3, 10));
    w.DateEdit2->setFocus();
    w.SMDBGrid1->setFocus();
    // An end that is filled in is kept on leaving, and 9 to 10 March is exactly the period of plan
    // 3.
    QCOMPARE(ids(w), QStringLiteral("3"));
}

void TesteConsultaPlanejamento::impressaoAnual()
{
    // a long text stretches over pages
    const QString longo = QStringList(200, QStringLiteral("Objeto de conhecimento longo")).join(u'\n');
    // The text has no quote, so it can go straight into the SQL literal.
    QVERIFY(f.banco->exec(QStringLiteral("update tplanoanual set objeto = '%1' where id = 2").arg(longo)));
    TF_Plano w;
    QVERIFY(mostra(w));
    // Both plans are of this subject, so the filter drops none; it gives the heading its subject.
    // The series box stays unset, and so dSerie prints empty.
    w.XDBLookUp1->setKeyValue(QStringLiteral("000010"));
    auto rel = w.impressao();
    const QList<Relatorio::Desenhado> itens = rel->itens();
    QCOMPARE(item(itens, QStringLiteral("lbTitulo")), QStringLiteral("PLANEJAMENTO ANUAL"));
    QCOMPARE(item(itens, QStringLiteral("lbAno")), QStringLiteral("2026"));
    QCOMPARE(item(itens, QStringLiteral("dDisciplina")), QStringLiteral("CIÊNCIAS"));
    QCOMPARE(item(itens, QStringLiteral("dSerie")), QString());
    // each plan's own competences in its row, by key; a deleted one (99) is skipped
    QCOMPARE(item(itens, QStringLiteral("mCompetencias")), QStringLiteral("QUATRO|TRÊS\nDOZE"));
    QCOMPARE(item(itens, QStringLiteral("dTema")), QStringLiteral("MATÉRIA E ENERGIA|VIDA E EVOLUÇÃO"));
    // The window's own list merges the competences of all plans listed, again by number: 3, 4, 12.
    QCOMPARE(w.planejamento().competencias, (QStringList{"TRÊS", "QUATRO", "DOZE"}));
    QVERIFY(rel->paginas() > 1);
    // The memo is drawn in pieces, one per page, and item() joins them. Exactly 200 means that no
    // line was lost or repeated at a page break.
    QCOMPARE(item(itens, QStringLiteral("mObjeto")).count(QStringLiteral("Objeto de conhecimento longo")), 200);
}

void TesteConsultaPlanejamento::impressaoBimestral()
{
    TF_Plano w;
    QVERIFY(mostra(w));
    escolheTipo(w, 1);
    w.RadioGroup2->button(2)->click();
    const QList<Relatorio::Desenhado> itens = w.impressao()->itens();
    QCOMPARE(item(itens, QStringLiteral("lbTitulo")), QStringLiteral("PLANEJAMENTO MENSAL"));
    QCOMPARE(item(itens, QStringLiteral("dBimestre")), QStringLiteral("3º BIMESTRE / 2026"));
    // the chosen bimester's skills, beside the objects of the matching annual plan (none: empty)
    QCOMPARE(item(itens, QStringLiteral("mHabilidades")), QStringLiteral("HAB TERCEIRO|HAB SEM ANUAL"));
    // Plan 1 takes its objects from annual plan 1. The 2025 plan differs from that one only in
    // year and content, so "ANTIGO" here would mean the year was ignored. Plan 3 has no match but
    // still draws its blank item, hence the final '|'.
    QCOMPARE(item(itens, QStringLiteral("mObjeto")), QStringLiteral("OBJ VIDA|"));
}

void TesteConsultaPlanejamento::impressaoSemanal()
{
    TF_Plano w;
    QVERIFY(mostra(w));
    escolheTipo(w, 2);
    w.DateEdit1->setData(QDate(2026, 3, 7));
    w.DateEdit2->setData(QDate(2026, 3, 11));
    auto rel = w.impressao();
    const QList<Relatorio::Desenhado> itens = rel->itens();
    QCOMPARE(item(itens, QStringLiteral("dPeriodo")), QStringLiteral("07/03/2026 a 11/03/2026"));
    // Unlike the other two prints, the texts of all plans go into one item, a line for each plan,
    // so newlines separate them and not '|'.
    QCOMPARE(item(itens, QStringLiteral("mHabilidades")), QStringLiteral("HAB UM\nHAB TRÊS"));
    QCOMPARE(item(itens, QStringLiteral("mObjetivos")), QStringLiteral("AULAS UM\nAULAS TRÊS"));
    // each item once, in order of first appearance; every list from its own column
    QCOMPARE(item(itens, QStringLiteral("mRecursos")), QStringLiteral("LIVRO\nVÍDEO\nCARTAZ"));
    // '5,2' and then '2' give two names. The same ids exist in several lists (3 is VÍDEO as a
    // resource, JOGO as a methodology), so a mixed-up column would show.
    QCOMPARE(item(itens, QStringLiteral("mMetodologias")), QStringLiteral("DEBATE\nAULA EXPOSITIVA"));
    QCOMPARE(item(itens, QStringLiteral("mAvaliacao")), QStringLiteral("SEMINÁRIO\nPROVA"));
    // the general competences of the last plan listed, ticked only for "S"
    const QString ultimo = w.planejamento().planos.constLast().value(QStringLiteral("id")).toString();
    // Plans 1 and 3 have opposite values for empathy and knowledge, so the ticks below show which
    // plan was used and that the two were not merged.
    QCOMPARE(ultimo, QStringLiteral("3"));
    QCOMPARE(item(itens, QStringLiteral("x_c_empatia")), QStringLiteral("X"));
    QCOMPARE(item(itens, QStringLiteral("x_c_conhecimento")), QString());
    // The label is printed whether or not its box is ticked.
    QCOMPARE(item(itens, QStringLiteral("lb_c_cidadania")), QStringLiteral("Responsabilidade e cidadania"));

    // printing twice gives the same print
    QCOMPARE(item(w.impressao()->itens(), QStringLiteral("mRecursos")), QStringLiteral("LIVRO\nVÍDEO\nCARTAZ"));

    // The folder and the PDF are deleted when this object goes out of scope.
    QTemporaryDir dir;
    const QString arq = dir.filePath(QStringLiteral("semanal.pdf"));
    QVERIFY(w.impressao()->pdf(arq));
    const QString texto = ApoioImpressao::textoPdf(arq);
    // Title, section headings, list names, skills text and period are sought in the extracted
    // text, so accented letters must survive the export. A failure names the missing text.
    for (const char *t : {"PLANEJAMENTO SEMANAL", "COMPETÊNCIAS GERAIS", "RECURSOS DIDÁTICOS", "CARTAZ", "SEMINÁRIO",
                          "AULAS TRÊS", "Empatia e cooperação", "07/03/2026 a 11/03/2026"})
        QVERIFY2(texto.contains(QString::fromUtf8(t)), t);
}

// Creates the QApplication that the widgets need before any test runs.
QTEST_MAIN(TesteConsultaPlanejamento)
#include "tst_consultaplanejamento.moc"
