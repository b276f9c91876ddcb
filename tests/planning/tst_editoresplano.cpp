// The annual and bimonthly plan editors through their controls, on the real server: writing a
// plan with its boxes, searches, theme panel and competences; saving on moving off a changed
// plan; a refused or failed save that keeps the plan in editing; a teacher user kept to the
// teacher's own plans whatever the path; the objects of the matching annual plan, emptied when
// none matches; the list of plans and its filters.
#include "../core/ApoioCadastro.h"
#include "ApoioPlanos.h"
#include "ComboPesquisa.h"
#include "Mensagens.h"
#include "PlanoAnual.h"
#include "PlanoBimestre.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFrame>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

namespace {

const char *const kEscola[] = {
    "insert into tprofessor (Codigo, Professor) values ('000001', 'ANA'), ('000002', 'BRUNO'), ('000003', 'CARLA')",
    "insert into tserie (Codigo, Serie) values ('001', '6º ANO'), ('002', '7º ANO')",
    "insert into tdisciplina (Codigo, Disciplina, area) values ('000010', 'CIÊNCIAS', 3), ('000020', 'ARTE', null)",
    "insert into tprofessorturmas (CodProfessor, CodTurma, CodDisciplina, ano) values "
    "('000001', '000100', '000010', 2026), ('000002', '000100', '000010', 2026), ('000003', '000100', '000020', 2026)",
    "insert into ttemas (id, disciplina, serie, tema) values (5, '000010', '001', 'VIDA E EVOLUÇÃO'), "
    "(2, '000010', '001', 'MATÉRIA E ENERGIA'), (4, '000010', '002', 'TERRA')",
    "insert into tcompeteesp (id, disciplina, competencia) values (12, '3', 'DOZE'), (3, '3', 'TRÊS'), "
    "(7, '3', 'SETE'), (8, '4', 'OUTRA ÁREA')",
};

// The competences of the list, "text" or "[x] text" when ticked.
QStringList competencias(const TF_PlanoAnual &w)
{
    QStringList r;
    for (int i = 0; i < w.CheckListBox2->count(); ++i) {
        const QListWidgetItem *it = w.CheckListBox2->item(i);
        r << (it->checkState() == Qt::Checked ? QStringLiteral("[x] ") : QString()) + it->text();
    }
    return r;
}

void marca(TF_PlanoAnual &w, const QString &texto, bool marcada)
{
    for (int i = 0; i < w.CheckListBox2->count(); ++i)
        if (w.CheckListBox2->item(i)->text() == texto)
            w.CheckListBox2->item(i)->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
}

// Chooses the row of a grid whose column shows the text.
bool escolheLinha(QTableView *g, int coluna, const QString &texto)
{
    for (int i = 0; i < g->model()->rowCount(); ++i)
        if (g->model()->index(i, coluna).data().toString() == texto) {
            g->selectRow(i);
            return true;
        }
    return false;
}

} // namespace

class TesteEditoresPlano : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { f.abre(); }
    void cleanupTestCase() { f.fecha(); }
    void init()
    {
        f.prepara();
        for (const char *s : kEscola)
            QVERIFY2(f.banco->exec(QString::fromUtf8(s)), s);
        F_Consulta = new TF_Consulta(nullptr, f.con);
    }
    void cleanup()
    {
        delete F_Consulta;
        f.encerra();
    }

    void anualEscritoPelasCaixas();
    void competenciasGuardadas();
    void sairDoPlanoAlteradoGrava();
    void gravacaoRecusadaFicaEmEdicao();
    void professorSoOsSeus();
    void bimestralObjetosDoAnual();
    void listaDePlanos();

private:
    BaseCadastro f;
};

void TesteEditoresPlano::anualEscritoPelasCaixas()
{
    TF_PlanoAnual w;
    QVERIFY(mostra(w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Elaboração de Planejamento Anual"));
    QCOMPARE(w.LbCabecalho->text(), QStringLiteral("ELABORAÇÃO DO PLANEJAMENTO ANUAL"));
    QVERIFY(!w.temPlano());

    clica(w.BtNovo);
    QCOMPARE(w.plano()->State(), Dataset::Inserindo);
    QCOMPARE(QApplication::focusWidget(), w.DBLookupComboBox2);
    QVERIFY(w.CheckListBox2->count() == 0);
    w.DBLookupComboBox2->setKeyValue(QStringLiteral("001"));
    // the subject through the search: the competences of its area, in key order
    Contexto().TurmaSelecionada = QStringLiteral("000100");
    respondeConsulta(QStringLiteral("000010"));
    w.SpeedButton1Click();
    QCOMPARE(Contexto().TurmaSelecionada, QString());   // the search lists every subject
    QCOMPARE(w.DBLookupComboBox1->currentText(), QStringLiteral("CIÊNCIAS"));
    QCOMPARE(competencias(w), (QStringList{"TRÊS", "SETE", "DOZE"}));
    // the teacher search lists the teachers of that subject; a class filter another window left
    // set does not narrow it
    Contexto().TurmaFiltro = QStringLiteral("000999");
    respondeConsulta(QStringLiteral("000002"));
    w.SpeedButton3Click();
    QCOMPARE(Contexto().DisciplinaFiltro, QStringLiteral("000010"));
    QCOMPARE(Contexto().TurmaFiltro, QString());
    QCOMPARE(w.DBLookupComboBox3->currentText(), QStringLiteral("BRUNO"));
    // the theme panel lists the themes of the series and subject by name
    w.SpeedButton16->click();
    QVERIFY(w.SMFramePanel3->isVisible());
    QCOMPARE(coluna(w.DBGrid1, 0), (QStringList{"MATÉRIA E ENERGIA", "VIDA E EVOLUÇÃO"}));
    QVERIFY(escolheLinha(w.DBGrid1, 0, QStringLiteral("VIDA E EVOLUÇÃO")));
    clica(w.sButton2);
    QVERIFY(!w.SMFramePanel3->isVisible());
    QCOMPARE(w.DBLookupComboBox4->currentText(), QStringLiteral("VIDA E EVOLUÇÃO"));
    // a very long text is stored whole
    const QString objeto = QStringLiteral("Células e tecidos; ").repeated(20000);
    w.DBMemo1->setFocus();
    w.DBMemo1->setPlainText(objeto);
    digita(w.DBMemo3, QStringLiteral("Revisar"));

    Mensagens::Gravador msgs;
    QVERIFY(w.BtGravarClick());
    QVERIFY2(msgs.textos().isEmpty(), qPrintable(msgs.textos().join(u'|')));
    QCOMPARE(f.texto(QStringLiteral("select concat_ws('|', ano, serie, disciplina, professor, tema, observacoo, "
                                    "ifnull(competeesp, 'NULL'), char_length(objeto)) from tplanoanual")),
             QStringLiteral("2026|001|000010|000002|5|Revisar|NULL|") + QString::number(objeto.size()));
    QCOMPARE(f.texto(QStringLiteral("select objeto from tplanoanual")), objeto);
    QCOMPARE(w.plano()->State(), Dataset::Navegando);
}

void TesteEditoresPlano::competenciasGuardadas()
{
    // a stored key whose competence is gone, or of another area, ticks nothing and does no harm
    QVERIFY(f.banco->exec(QStringLiteral("insert into tplanoanual (id, ano, serie, disciplina, professor, tema, competeesp) "
                                         "values (1, 2026, '001', '000010', '000001', 5, '7,99,8')")));
    TF_PlanoAnual w;
    QVERIFY(mostra(w));
    QCOMPARE(competencias(w), (QStringList{"TRÊS", "[x] SETE", "DOZE"}));
    // ticks are stored by "Atualiza" only, in the list's order; Gravar keeps what was stored
    Mensagens::Gravador msgs;
    marca(w, QStringLiteral("DOZE"), true);
    marca(w, QStringLiteral("TRÊS"), true);
    clica(w.BtEditar);
    QVERIFY(w.BtGravarClick());
    QCOMPARE(f.texto(QStringLiteral("select competeesp from tplanoanual")), QStringLiteral("7,99,8"));
    QCOMPARE(competencias(w), (QStringList{"TRÊS", "[x] SETE", "DOZE"}));
    marca(w, QStringLiteral("DOZE"), true);
    marca(w, QStringLiteral("TRÊS"), true);
    QVERIFY(w.SpeedButton14Click());
    QCOMPARE(f.texto(QStringLiteral("select competeesp from tplanoanual")), QStringLiteral("3,7,12"));
    // nothing ticked: the empty text, not "never registered"
    for (const char *t : {"TRÊS", "SETE", "DOZE"})
        marca(w, QString::fromUtf8(t), false);
    QVERIFY(w.SpeedButton14Click());
    QCOMPARE(f.texto(QStringLiteral("select ifnull(competeesp, 'NULL') from tplanoanual")), QString());
    QCOMPARE(competencias(w), (QStringList{"TRÊS", "SETE", "DOZE"}));
    // choosing a line shows its whole text
    w.CheckListBox2->setCurrentRow(1);
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("SETE")});
    // a subject without an area lists no competence
    w.DBLookupComboBox1->setKeyValue(QStringLiteral("000020"));
    w.DBLookupComboBox1->setFocus();
    w.DBMemo1->setFocus();
    QCOMPARE(competencias(w), QStringList{});
}

void TesteEditoresPlano::sairDoPlanoAlteradoGrava()
{
    QVERIFY(f.banco->exec(QStringLiteral("insert into tplanoanual (id, ano, serie, disciplina, professor, tema, objeto) values "
                                         "(1, 2026, '001', '000010', '000001', 5, 'UM'), "
                                         "(2, 2026, '001', '000010', '000001', 2, 'DOIS')")));
    TF_PlanoAnual w;
    QVERIFY(mostra(w));
    QCOMPARE(w.DBMemo1->toPlainText(), QStringLiteral("UM"));
    // typing puts the plan into editing; moving off saves it
    w.DBMemo1->setFocus();
    w.DBMemo1->moveCursor(QTextCursor::End);
    digita(w.DBMemo1, QStringLiteral(" e mais"));
    QCOMPARE(w.plano()->State(), Dataset::Editando);
    w.BtProximo->click();
    QCOMPARE(f.texto(QStringLiteral("select objeto from tplanoanual where id = 1")), QStringLiteral("UM e mais"));
    QCOMPARE(w.DBMemo1->toPlainText(), QStringLiteral("DOIS"));

    // "Fecha sem Registrar" leaves the theme as it was, and nothing to save
    w.SpeedButton16->click();
    QVERIFY(escolheLinha(w.DBGrid1, 0, QStringLiteral("VIDA E EVOLUÇÃO")));
    clica(w.sButton3);
    QVERIFY(!w.SMFramePanel3->isVisible());
    QCOMPARE(w.plano()->State(), Dataset::Navegando);
    QCOMPARE(w.DBLookupComboBox4->currentText(), QStringLiteral("MATÉRIA E ENERGIA"));
    // "Editar" drops what was typed
    digita(w.DBMemo1, QStringLiteral("xyz"));
    clica(w.BtEditar);
    QCOMPARE(w.DBMemo1->toPlainText(), QStringLiteral("DOIS"));
    QVERIFY(!w.BtNovo->isEnabled() && !w.Navegador1->isEnabled());
    // an unchanged plan in editing is dropped on moving: nothing written
    QVERIFY(w.BtGravarClick());
    QVERIFY(w.BtNovo->isEnabled() && w.Navegador1->isEnabled());
    QVERIFY(f.banco->exec(QStringLiteral("update tplanoanual set objeto = 'MUDADO NO SERVIDOR' where id = 2")));
    clica(w.BtEditar);
    QVERIFY(w.BtGravarClick());
    QCOMPARE(f.texto(QStringLiteral("select objeto from tplanoanual where id = 2")), QStringLiteral("MUDADO NO SERVIDOR"));

    // "Novo" and moving back saves the new plan when it was changed, drops it when not
    clica(w.BtNovo);
    w.BtPrimeiro->click();
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tplanoanual")), 2);
    clica(w.BtNovo);
    w.DBLookupComboBox2->setKeyValue(QStringLiteral("002"));
    w.DBLookupComboBox1->setKeyValue(QStringLiteral("000010"));
    w.DBLookupComboBox3->setKeyValue(QStringLiteral("000001"));
    w.BtPrimeiro->click();
    QCOMPARE(f.texto(QStringLiteral("select concat_ws('|', ano, serie) from tplanoanual where id > 2")),
             QStringLiteral("2026|002"));
    // closing the window saves a changed plan too
    digita(w.DBMemo3, QStringLiteral("Ver"));
    w.close();
    QCOMPARE(f.texto(QStringLiteral("select observacoo from tplanoanual where id = 1")), QStringLiteral("Ver"));
}

void TesteEditoresPlano::gravacaoRecusadaFicaEmEdicao()
{
    QVERIFY(f.banco->exec(QStringLiteral("insert into tplanoanual (id, ano, serie, disciplina, professor, tema, objeto) values "
                                         "(1, 2026, '001', '000010', '000001', 5, 'UM')")));
    TF_PlanoAnual w;
    QVERIFY(mostra(w));
    Mensagens::Gravador msgs;
    // a plan lacking a value is refused with the value's name; what was typed stays
    clica(w.BtNovo);
    w.DBLookupComboBox2->setKeyValue(QStringLiteral("001"));
    digita(w.DBMemo1, QStringLiteral("Objetos"));
    QVERIFY(!w.BtGravarClick());
    QCOMPARE(msgs.ultimo(), QStringLiteral("O Campo COMPONENTE CURRICULAR Precisa ser Preenchido"));
    QCOMPARE(QApplication::focusWidget(), w.DBLookupComboBox1);
    w.DBLookupComboBox1->setKeyValue(QStringLiteral("000010"));
    QVERIFY(!w.BtGravarClick());
    QCOMPARE(msgs.ultimo(), QStringLiteral("O Campo PROFESSOR Precisa ser Preenchido"));
    // moving off it is refused the same way: the plan and the window stay
    QVERIFY(!w.navega(TEditorPlano::Movimento::Primeiro));
    QCOMPARE(msgs.ultimo(), QStringLiteral("O Campo PROFESSOR Precisa ser Preenchido"));
    QCOMPARE(w.plano()->State(), Dataset::Inserindo);
    QCOMPARE(w.DBMemo1->toPlainText(), QStringLiteral("Objetos"));
    w.close();
    QVERIFY(w.isVisible());
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tplanoanual")), 1);
    // a database that refuses the save: its message, still in editing, the buttons as they were
    QVERIFY(f.banco->exec(QStringLiteral("create trigger recusa_plano before update on tplanoanual for each row "
                                         "if new.observacoo like '%recusar%' then "
                                         "signal sqlstate '45000' set message_text = 'Plano recusado pelo servidor'; end if")));
    w.DBLookupComboBox3->setKeyValue(QStringLiteral("000001"));
    QVERIFY(w.BtGravarClick());
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tplanoanual")), 2);
    clica(w.BtEditar);
    digita(w.DBMemo3, QStringLiteral("Nota a recusar"));
    msgs.limpa();
    QVERIFY(!w.BtGravarClick());
    QVERIFY2(msgs.ultimo().contains(QStringLiteral("Plano recusado pelo servidor")), qPrintable(msgs.ultimo()));
    QCOMPARE(w.plano()->State(), Dataset::Editando);
    QCOMPARE(w.DBMemo3->toPlainText(), QStringLiteral("Nota a recusar"));
    QVERIFY(!w.BtNovo->isEnabled() && !w.Navegador1->isEnabled());
    // "Atualiza" saves as Gravar does, and fails as it does
    QVERIFY(!w.SpeedButton14Click());
    QCOMPARE(w.plano()->State(), Dataset::Editando);
    w.DBMemo3->setPlainText(QStringLiteral("Nota"));
    QVERIFY(w.BtGravarClick());
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tplanoanual where observacoo = 'Nota'")), 1);
}

void TesteEditoresPlano::professorSoOsSeus()
{
    QVERIFY(f.banco->exec(QStringLiteral("insert into tplanoanual (id, ano, serie, disciplina, professor, tema, objeto) values "
                                         "(1, 2026, '001', '000010', '000001', 5, 'DA ANA'), "
                                         "(2, 2026, '001', '000010', '000002', 5, 'DO BRUNO'), "
                                         "(3, 2025, '001', '000010', '000001', 2, 'DA ANA, ANTIGO')")));
    Contexto().TipoUsuario = QStringLiteral("P");
    Contexto().ProfessorVinculado = QStringLiteral("000001");
    Mensagens::Gravador msgs;
    {
        TF_PlanoAnual w;
        QVERIFY(mostra(w));
        // the teacher's plans of every year, and only those; the boxes offer the teacher alone and
        // the subjects assigned in the year
        QStringList vistos;
        w.navega(TEditorPlano::Movimento::Primeiro);
        for (int i = 0; i < 4; ++i) {
            vistos << w.DBMemo1->toPlainText();
            w.navega(TEditorPlano::Movimento::Proximo);
        }
        vistos.removeDuplicates();
        QCOMPARE(vistos, (QStringList{"DA ANA", "DA ANA, ANTIGO"}));
        QCOMPARE(w.qProfessores->RecordCount(), 1);
        QCOMPARE(w.qDisciplinas->RecordCount(), 1);
        w.BitBtn2Click();
        QCOMPARE(coluna(w.SMDBGrid1, 0), QStringList{QStringLiteral("1")});
        w.BitBtn3Click();

        // a new plan of another teacher is refused
        clica(w.BtNovo);
        w.DBLookupComboBox2->setKeyValue(QStringLiteral("001"));
        w.DBLookupComboBox1->setKeyValue(QStringLiteral("000010"));
        w.DBLookupComboBox3->setKeyValue(QStringLiteral("000002"));
        QVERIFY(!w.BtGravarClick());
        QCOMPARE(msgs.ultimo(),
                 QStringLiteral("Um professor só grava os seus próprios planos: escolha o seu nome em Professor."));
        w.DBLookupComboBox3->setKeyValue(QStringLiteral("000001"));
        QVERIFY(w.BtGravarClick());
        // the teacher's own plan handed to another is refused
        w.navega(TEditorPlano::Movimento::Primeiro);
        w.DBLookupComboBox3->setKeyValue(QStringLiteral("000002"));
        QVERIFY(!w.BtGravarClick());
        QCOMPARE(msgs.ultimo(),
                 QStringLiteral("Um professor só grava os seus próprios planos: escolha o seu nome em Professor."));
        clica(w.BtEditar);
        QVERIFY(w.BtGravarClick());

        // the plan shown became another teacher's meanwhile (another workstation): no path of
        // the window changes or deletes it
        const QString id = w.plano()->FieldByName(QStringLiteral("id")).AsString();
        QVERIFY(f.banco->exec(QStringLiteral("update tplanoanual set professor = '000002' where id = ") + id));
        const QString alterar = QStringLiteral("Este plano é de outro professor e não pode ser alterado.");
        digita(w.DBMemo3, QStringLiteral("tentativa"));
        QVERIFY(!w.BtGravarClick());
        QCOMPARE(msgs.ultimo(), alterar);
        msgs.limpa();
        QVERIFY(!w.navega(TEditorPlano::Movimento::Proximo));
        QCOMPARE(msgs.ultimo(), alterar);
        msgs.limpa();
        QVERIFY(!w.SpeedButton14Click());
        QCOMPARE(msgs.ultimo(), alterar);
        msgs.limpa();
        msgs.responde({true});
        clica(w.BtExcluir);
        QCOMPARE(msgs.textos(), (QStringList{"Tem certeza que deseja excluir este registro?",
                                             "Este plano é de outro professor e não pode ser excluído."}));
        QCOMPARE(f.texto(QStringLiteral("select concat(professor, '|', ifnull(observacoo, '-')) from tplanoanual where id = ") + id),
                 QStringLiteral("000002|-"));
        // "Editar" drops the change and reads the plan again: it is no longer the teacher's to see
        clica(w.BtEditar);
        QVERIFY(w.plano()->FieldByName(QStringLiteral("id")).AsString() != id);
        // the teacher's own plan is deleted
        const QString proprio = w.plano()->FieldByName(QStringLiteral("id")).AsString();
        msgs.responde({true});
        clica(w.BtExcluir);
        QCOMPARE(f.numero(QStringLiteral("select count(*) from tplanoanual where id = ") + proprio), 0);
        w.close();
    }
    // the window closed, the data module's plans are all there again (one of them deleted)
    QCOMPARE(f.dm->tPlanoAnual->RecordCount(), 3);

    // a teacher user without a linked teacher sees no plan
    Contexto().ProfessorVinculado.clear();
    TF_PlanoAnual w;
    QVERIFY(mostra(w));
    QVERIFY(!w.temPlano());
    QVERIFY(w.DBMemo1->toPlainText().isEmpty());
}

void TesteEditoresPlano::bimestralObjetosDoAnual()
{
    QVERIFY(f.banco->exec(QStringLiteral("insert into tplanoanual (id, ano, serie, disciplina, professor, tema, objeto) values "
                                         "(1, 2026, '001', '000010', '000001', 5, 'OBJETOS DA VIDA'), "
                                         "(2, 2026, '001', '000010', '000001', 5, 'OUTRO DO MESMO TEMA')")));
    QVERIFY(f.banco->exec(QStringLiteral("insert into tplanobimestre (id, ano, bimestre, serie, disciplina, professor, tema, "
                                         "habilidades) values (1, 2026, 1, '001', '000010', '000001', 5, 'HAB 1'), "
                                         "(2, 2026, 2, '001', '000010', '000001', 2, 'HAB 2')")));
    TF_PlanoBimestre w;
    QVERIFY(mostra(w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Elaboração do Plano Bimestral"));
    QCOMPARE(w.LbCabecalho->text(), QStringLiteral("ELABORAÇÃO DO PLANEJAMENTO BIMESTRAL"));
    // the first annual plan stored for the same year, series, teacher, subject and theme
    QCOMPARE(w.Memo1->toPlainText(), QStringLiteral("OBJETOS DA VIDA"));
    QCOMPARE(w.DBRadioGroup1->Valor(), QStringLiteral("1"));
    QCOMPARE(w.DBMemo1->toPlainText(), QStringLiteral("HAB 1"));
    // no annual plan for the next one: nothing shown, not the objects of the plan before
    w.BtProximo->click();
    QCOMPARE(w.DBMemo1->toPlainText(), QStringLiteral("HAB 2"));
    QCOMPARE(w.Memo1->toPlainText(), QString());
    // the theme chosen in the panel by a double click brings its objects
    w.SpeedButton16->click();
    QVERIFY(escolheLinha(w.DBGrid1, 0, QStringLiteral("VIDA E EVOLUÇÃO")));
    w.DBGrid1DblClick();
    QCOMPARE(w.Memo1->toPlainText(), QStringLiteral("OBJETOS DA VIDA"));

    // a new plan takes the working year and a bimester picked
    Mensagens::Gravador msgs;
    QVERIFY(w.BtGravarClick());
    clica(w.BtNovo);
    QCOMPARE(w.Memo1->toPlainText(), QString());
    QCOMPARE(w.DBRadioGroup1->Valor(), QString());
    w.DBRadioGroup1->findChildren<QRadioButton *>().at(2)->click();
    w.DBLookupComboBox2->setKeyValue(QStringLiteral("002"));
    w.DBLookupComboBox1->setKeyValue(QStringLiteral("000010"));
    w.DBLookupComboBox3->setKeyValue(QStringLiteral("000003"));
    w.DBMemo1->setFocus();
    digita(w.DBMemo1, QStringLiteral("Habilidades"));
    // Enter breaks the line in the skills, and moves on from the coordination's remarks
    QTest::keyClick(w.DBMemo1, Qt::Key_Return);
    digita(w.DBMemo1, QStringLiteral("do terceiro"));
    w.DBMemo3->setFocus();
    QTest::keyClick(w.DBMemo3, Qt::Key_Return);
    QVERIFY(QApplication::focusWidget() != w.DBMemo3);
    QCOMPARE(w.DBMemo3->toPlainText(), QString());
    QVERIFY(w.BtGravarClick());
    QVERIFY2(msgs.textos().isEmpty(), qPrintable(msgs.textos().join(u'|')));
    QCOMPARE(f.texto(QStringLiteral("select concat_ws('|', ano, bimestre, serie, professor, habilidades) from tplanobimestre "
                                    "where id > 2")),
             QStringLiteral("2026|3|002|000003|Habilidades\ndo terceiro"));
    QCOMPARE(f.numero(QStringLiteral("select tema from tplanobimestre where id = 2")), 5);
}

void TesteEditoresPlano::listaDePlanos()
{
    QVERIFY(f.banco->exec(QStringLiteral("insert into tplanobimestre (id, ano, bimestre, serie, disciplina, professor, tema, "
                                         "habilidades) values (1, 2026, 1, '001', '000010', '000001', 5, 'HAB 1'), "
                                         "(2, 2026, 2, '001', '000010', '000002', 2, 'HAB 2'), "
                                         "(3, 2026, 2, '002', '000010', '000001', 4, 'HAB 3'), "
                                         "(4, 2025, 2, '001', '000010', '000001', 4, 'HAB ANTIGA')")));
    TF_PlanoBimestre w;
    QVERIFY(mostra(w));
    w.BitBtn2Click();
    QVERIFY(w.SMFramePanel2->isVisible());
    // the plans of the working year, by theme id, with their names
    QCOMPARE(coluna(w.SMDBGrid1, 0), (QStringList{"2", "3", "1"}));
    QCOMPARE(coluna(w.SMDBGrid1, 2), (QStringList{"BRUNO", "ANA", "ANA"}));
    QCOMPARE(coluna(w.SMDBGrid1, 5), (QStringList{"MATÉRIA E ENERGIA", "TERRA", "VIDA E EVOLUÇÃO"}));
    // the bimester, then a teacher; "L" lifts the teacher's condition alone
    w.GrupoBimestre->button(2)->click();
    QCOMPARE(coluna(w.SMDBGrid1, 0), (QStringList{"2", "3"}));
    w.XDBLookUp2->setKeyValue(QStringLiteral("000001"));
    QCOMPARE(coluna(w.SMDBGrid1, 0), QStringList{QStringLiteral("3")});
    w.SpeedButton12->click();
    QCOMPARE(w.XDBLookUp2->currentText(), QString());
    QCOMPARE(coluna(w.SMDBGrid1, 0), (QStringList{"2", "3"}));
    // a double click goes to the plan
    QVERIFY(escolheLinha(w.SMDBGrid1, 0, QStringLiteral("3")));
    w.SMDBGrid1DblClick();
    QVERIFY(!w.SMFramePanel2->isVisible());
    QCOMPARE(w.DBMemo1->toPlainText(), QStringLiteral("HAB 3"));
    // Escape closes the panel in front, not the window
    w.BitBtn2Click();
    w.XDBLookUp3->setKeyValue(QStringLiteral("999"));
    QVERIFY(w.SMDBGrid1->model()->rowCount() == 0);
    QTest::keyClick(w.SMDBGrid1, Qt::Key_Escape);
    QVERIFY(!w.SMFramePanel2->isVisible());
    QVERIFY(w.isVisible());
    // a double click on an empty list only closes it
    w.BitBtn2Click();
    w.SMDBGrid1DblClick();
    QVERIFY(!w.SMFramePanel2->isVisible());
    QCOMPARE(w.DBMemo1->toPlainText(), QStringLiteral("HAB 3"));
}

QTEST_MAIN(TesteEditoresPlano)
#include "tst_editoresplano.moc"
