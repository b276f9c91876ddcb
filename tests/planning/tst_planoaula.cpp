// The lesson plan editor through its controls, on the real server, and its print: a plan written
// with its boxes, dates, theme and the three lists chosen in the selection panel; the objects and
// skills copied from the matching annual and bimonthly plans; the values a plan needs; a teacher
// kept to the teacher's own plans; the plan list's filters; the printed plan, by item and as PDF.
#include "../core/ApoioCadastro.h"
#include "ApoioImpressao.h"
#include "ApoioPlanos.h"
#include "ComboPesquisa.h"
#include "ControlesVinculados.h"
#include "EditData.h"
#include "ImpressaoPlanoAula.h"
#include "Mensagens.h"
#include "PlanoAula.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// The ids do not follow the names, so the tests can tell one order from the other: by name the
// resources run CARTAZ, LIVRO, MAPA, VÍDEO, which is 7, 12, 9, 3 by id. A row added here can
// change the lists compared below and the theme that comes first by name.
const char *const kEscola[] = {
    "insert into tprofessor (Codigo, Professor) values ('000001', 'ANA'), ('000002', 'BRUNO')",
    "insert into tserie (Codigo, Serie) values ('001', '6º ANO'), ('002', '7º ANO')",
    "insert into tdisciplina (Codigo, Disciplina, componente, area) values ('000010', 'CIÊNCIAS', 'CN', 3)",
    "insert into tprofessorturmas (CodProfessor, CodTurma, CodDisciplina, ano) values "
    "('000001', '000100', '000010', 2026), ('000002', '000100', '000010', 2026)",
    "insert into ttemas (id, disciplina, serie, tema) values (5, '000010', '001', 'VIDA E EVOLUÇÃO'), "
    "(2, '000010', '001', 'MATÉRIA E ENERGIA')",
    "insert into tcompeteesp (id, disciplina, competencia) values (12, '3', 'DOZE'), (3, '3', 'TRÊS')",
    "insert into trecursos (id, recurso) values (12, 'LIVRO'), (3, 'VÍDEO'), (7, 'CARTAZ'), (9, 'MAPA')",
    "insert into tmetodologia (id, metodologia) values (2, 'AULA EXPOSITIVA'), (5, 'DEBATE')",
    "insert into tavaliacao (codigo, avaliacao) values (2, 'PROVA'), (4, 'SEMINÁRIO')",
};

// Gives every entry in the order shown, with "[x] " before the ticked ones, so that one comparison
// checks the contents, the order and the ticks of a list.
QStringList marcados(const QListWidget *l)
{
    QStringList r;
    for (int i = 0; i < l->count(); ++i)
        r << (l->item(i)->checkState() == Qt::Checked ? QStringLiteral("[x] ") : QString()) + l->item(i)->text();
    return r;
}

// Sets the whole list: an entry not named in textos is unticked, so an empty textos clears them
// all. A name that the list lacks is passed over without an error, so the right list must be
// loaded first.
void marca(QListWidget *l, const QStringList &textos)
{
    for (int i = 0; i < l->count(); ++i)
        l->item(i)->setCheckState(textos.contains(l->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
}

// Types a date into a date box and leaves it, as a user does.
void digitaData(TXDBDateEdit *e, const QString &data, QWidget *proximo)
{
    e->setFocus();
    e->selectAll();
    // Deletes the selected text first, so that an empty data leaves the box empty instead of
    // keeping an earlier date. The digits come without separators: 07032026 ends up as 2026-03-07.
    QTest::keyClick(e, Qt::Key_Backspace);
    digita(e, data);
    // Takes the focus out of the box, so that whatever depends on leaving it has happened before
    // the caller looks.
    proximo->setFocus();
}

// Joins the text of every drawn piece with this id, without a separator, as a text that runs over
// pages can come in several pieces. An id that was not drawn gives the same empty string as one
// drawn without text.
QString item(const QList<Relatorio::Desenhado> &itens, const QString &id)
{
    QStringList r;
    for (const Relatorio::Desenhado &d : itens)
        if (d.id == id)
            r << d.texto;
    return r.join(QString());
}

} // namespace

// Qt calls init and cleanup around every test function and every data row, so each starts from the
// rows of kEscola and adds its own plans. The object f is shared, opened once and closed once.
class TestePlanoAula : public QObject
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
    }
    void cleanup() { f.encerra(); }

    void planoEscritoPelosControles();
    void valoresExigidos_data();
    void valoresExigidos();
    void professorSoOsSeus();
    void listaDePlanos_data();
    void listaDePlanos();
    void impressao();

private:
    BaseCadastro f;
};

// One continuous story on a single plan: each part starts from what the part before stored or left
// on the controls, so the steps cannot be reordered or taken out alone.
void TestePlanoAula::planoEscritoPelosControles()
{
    // The first row matches the plan written below in year, class, component, teacher and theme.
    // The second is of 2025 and has theme 5, which is picked later: its ANTIGO must not reach a
    // plan of 2026.
    QVERIFY(f.banco->exec(QStringLiteral(
        "insert into tplanoanual (id, ano, serie, disciplina, professor, tema, objeto) values "
        "(1, 2026, '001', '000010', '000001', 2, 'OBJ MATÉRIA'), (2, 2025, '001', '000010', '000001', 5, 'ANTIGO')")));
    QVERIFY(f.banco->exec(QStringLiteral(
        "insert into tplanobimestre (id, ano, bimestre, serie, disciplina, professor, tema, habilidades) values "
        "(1, 2026, 3, '001', '000010', '000001', 2, 'HAB MATÉRIA')")));
    TF_PlanoAula w;
    QVERIFY(mostra(w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Elaboração do Plano de Aula"));
    QCOMPARE(w.LbCabecalho->text(), QStringLiteral("ELABORAÇÃO DO PLANO DE AULA"));
    QVERIFY(w.Memo1->toolTip().endsWith(QStringLiteral("\nCaso não existe pode adicionar no botão onde tem uma mão.")));
    QVERIFY(!w.temPlano());

    clica(w.BtNovo);
    QCOMPARE(QApplication::focusWidget(), w.DBLookupComboBox2);
    w.DBLookupComboBox2->setKeyValue(QStringLiteral("001"));
    w.DBLookupComboBox1->setKeyValue(QStringLiteral("000010"));
    // Setting the key from code does not move the focus, so the component box is entered and left
    // before the competences are read. They come by number, 3 before 12, although DOZE precedes
    // TRÊS by name.
    w.DBLookupComboBox1->setFocus();
    w.DBLookupComboBox3->setFocus();
    QCOMPARE(marcados(w.CheckListBox2), (QStringList{"TRÊS", "DOZE"}));
    w.DBLookupComboBox3->setKeyValue(QStringLiteral("000001"));
    digitaData(w.DBEdit3, QStringLiteral("07032026"), w.DBEdit4);
    digitaData(w.DBEdit4, QStringLiteral("11032026"), w.DBEdit2);
    digita(w.DBEdit2, QStringLiteral("4"));
    // entering and leaving the theme box gives the plan the first theme of the list, by name,
    // and copies its objects and skills (the bimonthly plan of any bimester)
    w.DBLookupComboBox4->setFocus();
    w.DBMemo1->setFocus();
    QCOMPARE(w.DBLookupComboBox4->currentText(), QStringLiteral("MATÉRIA E ENERGIA"));
    QCOMPARE(w.DBMemo2->toPlainText(), QStringLiteral("OBJ MATÉRIA"));
    QCOMPARE(w.DBMemo5->toPlainText(), QStringLiteral("HAB MATÉRIA"));
    digita(w.DBMemo1, QStringLiteral("Estados físicos"));
    w.DBCheckBox.at(1)->click(); // "Pensamento científico, crítico e criativo"

    // resources ticked in any order are stored in the list's order, by name
    Mensagens::Gravador msgs;
    w.SpeedButton7->click();
    QVERIFY(w.SMFramePanel1->isVisible());
    QCOMPARE(w.sPanel1->text(), QStringLiteral("RECURSOS"));
    QCOMPARE(marcados(w.CheckListBox1), (QStringList{"CARTAZ", "LIVRO", "MAPA", "VÍDEO"}));
    marca(w.CheckListBox1, {"VÍDEO", "LIVRO", "CARTAZ"});
    // No save has been asked for before this point, yet the query further down finds the plan in
    // the table: confirming the panel stores the whole plan being written, together with the list.
    QVERIFY(w.sButton1Click());
    QVERIFY2(msgs.textos().isEmpty(), qPrintable(msgs.textos().join(u'|')));
    QVERIFY(!w.SMFramePanel1->isVisible());
    QCOMPARE(w.Memo1->toPlainText(), QStringLiteral("CARTAZ; LIVRO; VÍDEO"));
    w.SpeedButton9->click();
    QCOMPARE(w.sPanel1->text(), QStringLiteral("ITENS DE AVALIAÇÃO"));
    // The three lists share one panel and one CheckListBox1, so the button that loads a list must
    // be clicked before its entries are ticked; SEMINÁRIO is not among the resources loaded
    // earlier.
    marca(w.CheckListBox1, {"SEMINÁRIO"});
    QVERIFY(w.sButton1Click());
    QCOMPARE(w.Memo3->toPlainText(), QStringLiteral("SEMINÁRIO"));
    // concat_ws leaves out a null argument together with its separator, so the columns expected to
    // be null are turned into the word NULL to hold their place. CARTAZ, LIVRO and VÍDEO are
    // stored as their ids 7,12,3. The competences are still null, since none has been ticked.
    QCOMPARE(
        f.texto(QStringLiteral(
            "select concat_ws('|', estrutura, serie, disciplina, professor, tema, duracao, datade, dataate, aulas, "
            "objeto, habilidades, recursos, ifnull(metodologia, 'NULL'), avaliacao, ifnull(competeesp, 'NULL'), "
            "c_conhecimento, c_pensamento, c_cidadania) from tplanoaula")),
        QStringLiteral("EF|001|000010|000001|2|4|2026-03-07|2026-03-11|Estados físicos|OBJ MATÉRIA|HAB MATÉRIA|"
                       "7,12,3|NULL|4|NULL|N|S|N"));

    // the competences ticked are stored by "Atualiza", in the list's order
    marca(w.CheckListBox2, {"DOZE", "TRÊS"});
    QVERIFY(w.SpeedButton14Click());
    // Ticked as DOZE, TRÊS and stored as 3,12: the text follows the positions in the list, not the
    // order of ticking.
    QCOMPARE(f.texto(QStringLiteral("select competeesp from tplanoaula")), QStringLiteral("3,12"));

    // a methodology deleted from its register is skipped in the memo
    w.SpeedButton8->click();
    QCOMPARE(w.sPanel1->text(), QStringLiteral("METODOLOGIA"));
    marca(w.CheckListBox1, {"DEBATE", "AULA EXPOSITIVA"});
    QVERIFY(w.sButton1Click());
    QCOMPARE(w.Memo2->toPlainText(), QStringLiteral("AULA EXPOSITIVA; DEBATE"));
    QVERIFY(f.banco->exec(QStringLiteral("delete from tmetodologia where id = 2")));
    // The table has a single plan, so moving to the first one stays on it and rebuilds the memos.
    // The plan still holds 2,5 afterwards: the deleted id 2 is dropped from the memo, not from the
    // plan.
    QVERIFY(w.navega(TEditorPlano::Movimento::Primeiro));
    QCOMPARE(f.texto(QStringLiteral("select metodologia from tplanoaula")), QStringLiteral("2,5"));
    QCOMPARE(w.Memo2->toPlainText(), QStringLiteral("DEBATE"));
    // unticking every resource stores the empty text
    w.SpeedButton7->click();
    QCOMPARE(marcados(w.CheckListBox1), (QStringList{"[x] CARTAZ", "[x] LIVRO", "MAPA", "[x] VÍDEO"}));
    marca(w.CheckListBox1, {});
    QVERIFY(w.sButton1Click());
    // An empty result proves an empty text, because a null would come back as the word NULL. A
    // list that was not filled yet is null instead, as metodologia was in the first query.
    QCOMPARE(f.texto(QStringLiteral("select ifnull(recursos, 'NULL') from tplanoaula")), QString());
    QCOMPARE(w.Memo1->toPlainText(), QString());

    // a theme without annual or bimonthly plan empties the copies
    w.SpeedButton16->click();
    QVERIFY(w.SMFramePanel3->isVisible());
    w.DBGrid1->selectRow(coluna(w.DBGrid1, 0).indexOf(QStringLiteral("VIDA E EVOLUÇÃO")));
    w.DBGrid1DblClick();
    QCOMPARE(w.DBLookupComboBox4->currentText(), QStringLiteral("VIDA E EVOLUÇÃO"));
    // Theme 5 has an annual plan of 2025 alone and no bimonthly plan, so the texts copied for
    // theme 2 must go rather than stay beside a theme they do not belong to.
    QCOMPARE(w.DBMemo2->toPlainText(), QString());
    QCOMPARE(w.DBMemo5->toPlainText(), QString());
    QVERIFY(w.BtGravarClick());
    QCOMPARE(f.texto(QStringLiteral(
                 "select concat_ws('|', tema, coalesce(objeto, ''), coalesce(habilidades, '')) from tplanoaula")),
             QStringLiteral("5||"));

    // delete asks first
    msgs.responde({false});
    // The answer is set before the click because the question is asked during it.
    clica(w.BtExcluir);
    QCOMPARE(msgs.ultimo(), QStringLiteral("Tem certeza que deseja excluir este Plano de Aula ?"));
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tplanoaula")), 1);
    msgs.responde({true});
    clica(w.BtExcluir);
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tplanoaula")), 0);
}

// Each refused row leaves out one value and fills the others, so the message can come from that
// value alone. The row "completo" is stored although the test gives it no theme, duration or end
// date.
void TestePlanoAula::valoresExigidos_data()
{
    QTest::addColumn<QString>("serie");
    QTest::addColumn<QString>("disciplina");
    QTest::addColumn<QString>("professor");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("sem turma") << ""
                               << "000010"
                               << "000001"
                               << "07032026"
                               << "O Campo TURMA Precisa ser Preenchido";
    QTest::newRow("sem componente") << "001"
                                    << ""
                                    << "000001"
                                    << "07032026"
                                    << "O Campo COMPONENTE CURRICULAR Precisa ser Preenchido";
    QTest::newRow("sem professor") << "001"
                                   << "000010"
                                   << ""
                                   << "07032026"
                                   << "O Campo PROFESSOR Precisa ser Preenchido";
    QTest::newRow("sem data inicial") << "001"
                                      << "000010"
                                      << "000001"
                                      << ""
                                      << "O Campo PERÍODO (data inicial) Precisa ser Preenchido";
    QTest::newRow("completo") << "001"
                              << "000010"
                              << "000001"
                              << "07032026"
                              << "";
}

void TestePlanoAula::valoresExigidos()
{
    QFETCH(QString, serie);
    QFETCH(QString, disciplina);
    QFETCH(QString, professor);
    QFETCH(QString, data);
    QFETCH(QString, mensagem);
    TF_PlanoAula w;
    QVERIFY(mostra(w));
    clica(w.BtNovo);
    w.DBLookupComboBox2->setKeyValue(serie);
    w.DBLookupComboBox1->setKeyValue(disciplina);
    w.DBLookupComboBox3->setKeyValue(professor);
    digitaData(w.DBEdit3, data, w.DBEdit2);
    digita(w.DBMemo1, QStringLiteral("texto"));
    Mensagens::Gravador msgs;
    // An empty mensagem means that the save has to succeed: it returns true, says nothing and
    // leaves one row. Otherwise it returns false with exactly this text and leaves none.
    QCOMPARE(w.BtGravarClick(), mensagem.isEmpty());
    QCOMPARE(msgs.textos().join(u'|'), mensagem);
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tplanoaula")), mensagem.isEmpty() ? 1 : 0);
    if (!mensagem.isEmpty()) {
        // what was typed is still there
        QCOMPARE(w.plano()->State(), Dataset::Inserindo);
        QCOMPARE(w.DBMemo1->toPlainText(), QStringLiteral("texto"));
    }
}

void TestePlanoAula::professorSoOsSeus()
{
    // BRUNO's plan has both the higher id and the later date, so without the restriction moving to
    // the last plan would show DO BRUNO.
    QVERIFY(f.banco->exec(
        QStringLiteral("insert into tplanoaula (id, serie, disciplina, professor, tema, datade, aulas) values "
                       "(1, '001', '000010', '000001', 5, '2026-03-02', 'DA ANA'), (2, '001', '000010', '000002', 5, "
                       "'2026-03-09', 'DO BRUNO')")));
    // The user type and the linked teacher are set before the window is built, since the first
    // plan it shows is already checked.
    Contexto().TipoUsuario = QStringLiteral("P");
    Contexto().ProfessorVinculado = QStringLiteral("000001");
    Mensagens::Gravador msgs;
    TF_PlanoAula w;
    QVERIFY(mostra(w));
    QCOMPARE(w.DBMemo1->toPlainText(), QStringLiteral("DA ANA"));
    w.navega(TEditorPlano::Movimento::Ultimo);
    QCOMPARE(w.DBMemo1->toPlainText(), QStringLiteral("DA ANA"));
    w.BitBtn2Click();
    QCOMPARE(coluna(w.SMDBGrid1, 0), QStringList{QStringLiteral("1")});
    w.BitBtn3Click();
    // the teacher's plan handed to another teacher is refused and nothing is stored
    w.DBLookupComboBox3->setKeyValue(QStringLiteral("000002"));
    QVERIFY(!w.BtGravarClick());
    QCOMPARE(msgs.ultimo(),
             QStringLiteral("Um professor só grava os seus próprios planos: escolha o seu nome em Professor."));
    // nor does "Registra e Fecha" of the selection panel save it
    w.SpeedButton7->click();
    marca(w.CheckListBox1, {"MAPA"});
    // Clears the earlier refusal, so that the count of one below belongs to the panel's attempt.
    // That attempt still carries teacher 000002, which the test has not put back.
    msgs.limpa();
    QVERIFY(!w.sButton1Click());
    QCOMPARE(msgs.textos().size(), 1);
    QCOMPARE(f.texto(QStringLiteral("select concat_ws('|', professor, ifnull(recursos, 'NULL')) from tplanoaula "
                                    "where id = 1")),
             QStringLiteral("000001|NULL"));
}

// The range is compared with the start date of a plan, both ends included; its end date plays no
// part. Plan 2 runs to 14/03, yet it is listed for 07/03 to 11/03 and missing for the single day
// 14/03. Plan 4 has no start date, so a limit on either side leaves it out, and without limits it
// comes first.
void TestePlanoAula::listaDePlanos_data()
{
    QTest::addColumn<QString>("de");
    QTest::addColumn<QString>("ate");
    QTest::addColumn<QString>("professor");
    QTest::addColumn<QStringList>("ids");
    // plans 1: 07/03 to 11/03 (ANA); 2: 07/03 to 14/03 (BRUNO); 3: 14/03 (ANA); 4: no dates
    QTest::newRow("sem datas: todos, pela data inicial") << ""
                                                         << ""
                                                         << "" << QStringList{"4", "1", "2", "3"};
    QTest::newRow("início dentro, ambos os dias") << "07032026"
                                                  << "11032026"
                                                  << "" << QStringList{"1", "2"};
    QTest::newRow("um dia") << "14032026"
                            << "14032026"
                            << "" << QStringList{"3"};
    QTest::newRow("fim vazio recebe o início") << "07032026"
                                               << ""
                                               << "" << QStringList{"1", "2"};
    QTest::newRow("só o fim: sem limite inferior") << ""
                                                   << "08032026"
                                                   << "" << QStringList{"1", "2"};
    // The limits are not swapped: 07/03 to 14/03 would give plans 1, 2 and 3, while the reverse
    // gives none.
    QTest::newRow("primeira depois da última") << "14032026"
                                               << "07032026"
                                               << "" << QStringList{};
    QTest::newRow("professor") << ""
                               << ""
                               << "000001" << QStringList{"4", "1", "3"};
    QTest::newRow("professor e período") << "10032026"
                                         << "31032026"
                                         << "000001" << QStringList{"3"};
}

void TestePlanoAula::listaDePlanos()
{
    QFETCH(QString, de);
    QFETCH(QString, ate);
    QFETCH(QString, professor);
    QFETCH(QStringList, ids);
    QVERIFY(f.banco->exec(
        QStringLiteral("insert into tplanoaula (id, serie, disciplina, professor, tema, datade, dataate) values "
                       "(1, '001', '000010', '000001', 5, '2026-03-07', '2026-03-11'), "
                       "(2, '001', '000010', '000002', 2, '2026-03-07', '2026-03-14'), "
                       "(3, '001', '000010', '000001', 5, '2026-03-14', '2026-03-14'), "
                       "(4, '001', '000010', '000001', 5, null, null)")));
    TF_PlanoAula w;
    QVERIFY(mostra(w));
    w.BitBtn2Click();
    QVERIFY(w.SMFramePanel2->isVisible());
    w.XDBLookUp2->setKeyValue(professor);
    digitaData(w.DateEdit1, de, w.DateEdit2);
    digitaData(w.DateEdit2, ate, w.SMDBGrid1);
    // The fill goes one way. If an empty start took the end in the same manner, the row that types
    // 08/03/2026 alone would become a single day on which no plan starts, instead of listing plans
    // 1 and 2.
    if (ate.isEmpty() && !de.isEmpty())
        QCOMPARE(w.DateEdit2->Data(), w.DateEdit1->Data());
    QCOMPARE(coluna(w.SMDBGrid1, 0), ids);
    // each row shows its own names
    if (ids.contains(QStringLiteral("2")))
        QCOMPARE(w.SMDBGrid1->model()->index(ids.indexOf(QStringLiteral("2")), 4).data().toString(),
                 QStringLiteral("MATÉRIA E ENERGIA"));
    // "L" of the dates lifts them
    w.SpeedButton13->click();
    // The teacher chosen stays in force when the dates are lifted: three of the four plans are
    // ANA's, the one without dates among them.
    QCOMPARE(w.SMDBGrid1->model()->rowCount(), professor.isEmpty() ? 4 : 3);
}

void TestePlanoAula::impressao()
{
    // Plan 1 stores ids out of name order, one of them, 99, without a resource: 9,99,3 must print
    // as MAPA; VÍDEO and 5,2 as DEBATE; AULA EXPOSITIVA, in the stored order. Plan 2 has null
    // resources and an empty methodology text, and both must print as nothing.
    QVERIFY(f.banco->exec(QStringLiteral(
        "insert into tplanoaula (id, serie, disciplina, professor, tema, duracao, datade, dataate, aulas, objeto, "
        "habilidades, observacoes, recursos, metodologia, avaliacao) values "
        "(1, '001', '000010', '000001', 5, 4, '2026-03-07', '2026-03-11', 'AULAS UM', 'OBJ UM', 'HAB UM', 'OBS UM', "
        "'9,99,3', '5,2', '4'), "
        "(2, '002', '000010', '000002', 2, 2, '2026-03-14', null, 'AULAS DOIS', null, null, null, null, '', null)")));
    TF_PlanoAula w;
    QVERIFY(mostra(w));
    // the window opens on the last plan; the first printed holds its own values
    w.navega(TEditorPlano::Movimento::Primeiro);
    std::optional<PlanoAulaImpresso> p = w.impresso();
    QVERIFY(p);
    QList<Relatorio::Desenhado> itens = ImpressaoPlanoAula({}, *p)->itens();
    const struct
    {
        const char *id, *texto;
    } esperados[] = {
        {"lbTitulo", "PLANO DE AULA"},
        {"lbComponente", "COMPONENTE CURRICULAR"},
        {"dDisciplina", "CIÊNCIAS"},
        {"dProfessor", "ANA"},
        {"dSerie", "6º ANO"},
        {"dDuracao", "4"},
        {"dDatade", "07/03/2026"},
        {"dDataate", "11/03/2026"},
        {"dTema", "VIDA E EVOLUÇÃO"},
        {"mAulas", "AULAS UM"},
        {"lbObjetos", "OBJETOS DE CONHECIMENTO"},
        {"mObjeto", "OBJ UM"},
        {"lbHabilidades", "HABILIDADES"},
        {"mHabilidades", "HAB UM"},
        {"lbMetodologia", "ATIVIDADES PREVISTAS E METODOLOGIA"},
        {"mMetodologia", "DEBATE; AULA EXPOSITIVA"},
        {"lbAvaliacao", "AVALIAÇÃO"},
        {"mAvaliacao", "SEMINÁRIO"},
        {"lbRecursos", "RECURSOS"},
        {"mRecursos", "MAPA; VÍDEO"},
        {"mObservacoes", "OBS UM"},
    };
    for (const auto &e : esperados)
        QVERIFY2(item(itens, QLatin1String(e.id)) == QString::fromUtf8(e.texto),
                 qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(e.id), item(itens, QLatin1String(e.id)))));
    QCOMPARE(w.Memo1->toPlainText(), QStringLiteral("MAPA; VÍDEO"));

    // the next plan, without resources, prints none of the first one's
    w.navega(TEditorPlano::Movimento::Proximo);
    // The values are asked for again after the move, as p would otherwise still hold the first
    // plan.
    p = w.impresso();
    itens = ImpressaoPlanoAula({}, *p)->itens();
    QCOMPARE(item(itens, QStringLiteral("mRecursos")), QString());
    QCOMPARE(item(itens, QStringLiteral("mMetodologia")), QString());
    QCOMPARE(item(itens, QStringLiteral("dSerie")), QStringLiteral("7º ANO"));
    QCOMPARE(item(itens, QStringLiteral("dDataate")), QString());

    // a long lesson text goes on over the next page, whole
    p->aulas = QStringList(300, QStringLiteral("Leitura e discussão do texto em grupos.")).join(u'\n');
    // The long text was put into p alone, neither on the window nor in the table. The report is
    // kept in rel so that the pieces and the page count come from the same one.
    auto rel = ImpressaoPlanoAula({}, *p);
    itens = rel->itens();
    QVERIFY(rel->paginas() > 1);
    // The pieces from the pages are joined before counting, so 300 matches mean that no line was
    // lost or repeated where a page ends.
    QCOMPARE(item(itens, QStringLiteral("mAulas")).count(QStringLiteral("Leitura")), 300);

    // read back from its PDF
    QTemporaryDir dir;
    const QString arq = dir.filePath(QStringLiteral("plano.pdf"));
    // Goes back to the first plan, because the second has no resources or methodology to look for
    // in the PDF.
    w.navega(TEditorPlano::Movimento::Primeiro);
    QVERIFY(ImpressaoPlanoAula({}, *w.impresso())->pdf(arq));
    const QString texto = ApoioImpressao::textoPdf(arq);
    for (const char *t : {"PLANO DE AULA", "COMPONENTE CURRICULAR", "CIÊNCIAS", "UNIDADE TEMÁTICA", "VIDA E EVOLUÇÃO",
                          "MAPA; VÍDEO", "DEBATE; AULA EXPOSITIVA", "07/03/2026"})
        QVERIFY2(texto.contains(QString::fromUtf8(t)), t);
}

QTEST_MAIN(TestePlanoAula)
#include "tst_planoaula.moc"
