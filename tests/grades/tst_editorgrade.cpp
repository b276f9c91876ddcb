// The curriculum editor through its window: the classes of the working year, the subjects a
// class's curriculum lacks, ">>" and "<<" with the grade rows of the subject.
#include "ApoioNotas.h"
#include "ComboPesquisa.h"
#include "Contexto.h"
#include "EditorGrade.h"
#include "Mensagens.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QtTest/QTest>
#include <memory>

using namespace ApoioNotas;

namespace {

const QString ConexaoTeste = QStringLiteral("grade_editor");
const QString Grade = QStringLiteral("select Turma, Disciplina, Disciplina1, Abreviatura from titemturma order by Turma, Disciplina");
const QString Notas = QStringLiteral("select Ano, Aluno, Turma, Diciplina from tnota order by Ano, Aluno, Turma, Diciplina");

void clica(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton); }

QStringList linhasDa(QTableView *g)
{
    QStringList r;
    QAbstractItemModel *m = g->model();
    for (int i = 0; i < m->rowCount(); ++i) {
        QStringList c;
        for (int j = 0; j < m->columnCount(); ++j)
            c << m->index(i, j).data().toString();
        r << c.join(u'/');
    }
    return r;
}

void escolheLinha(QTableView *g, int linha) { g->setCurrentIndex(g->model()->index(linha, 0)); }

int linhaCom(QTableView *g, const QString &texto)
{
    const QStringList l = linhasDa(g);
    for (int i = 0; i < l.size(); ++i)
        if (l[i].startsWith(texto))
            return i;
    return -1;
}

} // namespace

class TesteEditorGrade : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void turmasDoAnoENavegacao();
    void adicionaERetira();
    void retiraComNotas();
    void falhasNadaMudam();
    void anoSemTurmas();

private:
    std::unique_ptr<BancoTeste> m_banco;
};

void TesteEditorGrade::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    m_banco->outraConexao(ConexaoTeste);
}

void TesteEditorGrade::cleanupTestCase()
{
    m_banco.reset();
    QSqlDatabase::removeDatabase(ConexaoTeste);
}

void TesteEditorGrade::init()
{
    Contexto().reinicia();
    Contexto().AnoBase = 2023;
    Contexto().TipoUsuario = QStringLiteral("A");
    for (const char *t : {"titemturma", "tnota", "taluno", "tturma", "tturmaano", "tdisciplina"})
        QVERIFY(m_banco->exec(QStringLiteral("delete from %1").arg(QLatin1String(t))));
    // class 000001 teaches MATEMÁTICA (its name as it was when added); ANA has marks in it in
    // 2023 and 2022, BRUNO a row of MATEMÁTICA in class 000002
    QVERIFY(escola(*m_banco));
    QVERIFY(executa(*m_banco,
                    {QStringLiteral("insert into titemturma (Turma, Disciplina, Disciplina1, Abreviatura) values "
                                    "('000001', '000001', 'MATEMATICA ANTIGA', 'MAT')"),
                     QStringLiteral("insert into tnota (Ano, Aluno, Turma, Diciplina, Nota1) values "
                                    "(2023, '000001', '000001', '000001', 8), (2022, '000001', '000001', '000001', 7), "
                                    "(2023, '000002', '000002', '000001', 6), (2023, '000001', '000001', '000003', 5)")}));
}

void TesteEditorGrade::cleanup()
{
    for (const char *g : {"recusa_item", "recusa_apagar_nota"})
        QVERIFY(m_banco->exec(QStringLiteral("drop trigger if exists %1").arg(QLatin1String(g))));
}

void TesteEditorGrade::turmasDoAnoENavegacao()
{
    Mensagens::Gravador msgs;
    TF_Grade w(nullptr, ConexaoTeste);
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("Edição de grade curricular"));
    // the first class of the year by name is loaded
    QCOMPARE(w.LookTurma->currentText(), QStringLiteral("1º ANO A"));
    QCOMPARE(w.turmaCarregada(), QStringLiteral("000001"));
    QVERIFY(w.GroupBox1->isVisible() && w.GroupBox1->isEnabled());
    QCOMPARE(linhasDa(w.GradeItens), QStringList{QStringLiteral("MATEMATICA ANTIGA/MAT")});
    QCOMPARE(linhasDa(w.GradeDisciplinas), QStringList({"ARTES/ART", "PORTUGUÊS/POR"}));
    QCOMPARE(linhasDa(w.GradeTurmas), QStringList({"000001/1º ANO A/001/Manhã", "000002/2º ANO B/002/Tarde"}));

    // the navigator loads the class it moves to
    clica(w.BtProximo);
    QCOMPARE(w.turmaCarregada(), QStringLiteral("000002"));
    QCOMPARE(w.LookTurma->currentText(), QStringLiteral("2º ANO B"));
    QCOMPARE(linhasDa(w.GradeItens), QStringList());
    QCOMPARE(linhasDa(w.GradeDisciplinas).size(), 3);
    // past the last class: none is loaded
    clica(w.BtProximo);
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Selecione uma Turma!")});
    QVERIFY(!w.GroupBox1->isVisible());
    QVERIFY(w.turmaCarregada().isEmpty());
    clica(w.BtPrimeiro);
    QCOMPARE(w.turmaCarregada(), QStringLiteral("000001"));

    // the list of classes: a double click loads that class in "Cadastro"
    QTest::keyClick(&w, Qt::Key_F2);
    QCOMPARE(w.PageControl1->currentWidget(), w.Consulta);
    escolheLinha(w.GradeTurmas, 1);
    w.GradeTurmasDblClick();
    QCOMPARE(w.PageControl1->currentWidget(), w.Cadastro);
    QCOMPARE(w.turmaCarregada(), QStringLiteral("000002"));
    QCOMPARE(w.LookTurma->currentText(), QStringLiteral("2º ANO B"));

    // choosing in the chooser loads the class
    w.LookTurma->setKeyValue(QStringLiteral("000001"));
    QCOMPARE(w.turmaCarregada(), QStringLiteral("000001"));
    QCOMPARE(linhasDa(w.GradeItens).size(), 1);
    QCOMPARE(msgs.textos().size(), 1);
}

void TesteEditorGrade::adicionaERetira()
{
    TF_Grade w(nullptr, ConexaoTeste);
    w.show();
    Mensagens::Gravador msgs;
    // ">>": the chosen subject joins the curriculum with its name and short name
    escolheLinha(w.GradeDisciplinas, linhaCom(w.GradeDisciplinas, QStringLiteral("ARTES")));
    clica(w.BtAdiciona);
    QCOMPARE(linhas(*m_banco, Grade), QStringList({"000001/000001/MATEMATICA ANTIGA/MAT", "000001/000002/ARTES/ART"}));
    QCOMPARE(linhasDa(w.GradeDisciplinas), QStringList{QStringLiteral("PORTUGUÊS/POR")});
    QCOMPARE(linhasDa(w.GradeItens), QStringList({"MATEMATICA ANTIGA/MAT", "ARTES/ART"}));

    // "<<" on a subject without grade rows: it goes back to the list, no question
    escolheLinha(w.GradeItens, 1);
    clica(w.BtRetira);
    QCOMPARE(linhas(*m_banco, Grade), QStringList{QStringLiteral("000001/000001/MATEMATICA ANTIGA/MAT")});
    QCOMPARE(linhasDa(w.GradeDisciplinas), QStringList({"ARTES/ART", "PORTUGUÊS/POR"}));
    QCOMPARE(msgs.textos(), QStringList());
    // the grade rows are not touched
    QCOMPARE(linhas(*m_banco, Notas).size(), 4);
}

void TesteEditorGrade::retiraComNotas()
{
    TF_Grade w(nullptr, ConexaoTeste);
    w.show();
    const QStringList notasAntes = linhas(*m_banco, Notas);
    escolheLinha(w.GradeItens, 0);
    {
        // "Não": the curriculum row and the grade rows stay
        Mensagens::Gravador msgs(false);
        clica(w.BtRetira);
        QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Existem Notas digitadas para essa disciplina. Deseja apagar estas Notas?")});
        QCOMPARE(linhas(*m_banco, Grade).size(), 1);
        QCOMPARE(linhas(*m_banco, Notas), notasAntes);
    }
    // "Sim": the curriculum row and the year's rows of the class and subject go; other years'
    // and other classes' rows stay
    Mensagens::Gravador msgs(true);
    clica(w.BtRetira);
    QCOMPARE(msgs.textos().size(), 1);
    QCOMPARE(linhas(*m_banco, Grade), QStringList());
    QCOMPARE(linhas(*m_banco, Notas), QStringList({"2022/000001/000001/000001", "2023/000001/000001/000003",
                                                    "2023/000002/000002/000001"}));
    QCOMPARE(linhasDa(w.GradeItens), QStringList());
    QCOMPARE(linhasDa(w.GradeDisciplinas).size(), 3);
}

void TesteEditorGrade::falhasNadaMudam()
{
    TF_Grade w(nullptr, ConexaoTeste);
    w.show();
    Mensagens::Gravador msgs(true);
    // a subject the server refuses to add stays in the list, with the server's message
    QVERIFY(m_banco->exec(QStringLiteral("create trigger recusa_item before insert on titemturma for each row "
                                         "signal sqlstate '45000' set message_text = 'item recusado'")));
    escolheLinha(w.GradeDisciplinas, 0);
    clica(w.BtAdiciona);
    QCOMPARE(msgs.textos().size(), 1);
    QVERIFY(msgs.ultimo().contains(QStringLiteral("item recusado")));
    QCOMPARE(linhasDa(w.GradeDisciplinas).size(), 2);
    QCOMPARE(linhas(*m_banco, Grade).size(), 1);

    // grade rows the server refuses to delete: the curriculum row stays too
    QVERIFY(m_banco->exec(QStringLiteral("create trigger recusa_apagar_nota before delete on tnota for each row "
                                         "signal sqlstate '45000' set message_text = 'nota protegida'")));
    msgs.limpa();
    escolheLinha(w.GradeItens, 0);
    clica(w.BtRetira);
    QCOMPARE(msgs.textos().size(), 2);
    QVERIFY(msgs.ultimo().contains(QStringLiteral("nota protegida")));
    QCOMPARE(linhas(*m_banco, Grade).size(), 1);
    QCOMPARE(linhasDa(w.GradeItens).size(), 1);
    QCOMPARE(linhas(*m_banco, Notas).size(), 4);
}

void TesteEditorGrade::anoSemTurmas()
{
    Contexto().AnoBase = 2030;
    Mensagens::Gravador msgs;
    TF_Grade w(nullptr, ConexaoTeste);
    w.show();
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Selecione uma Turma!")});
    QVERIFY(!w.GroupBox1->isVisible());
    Mensagens::Gravador outra;
    clica(w.BtAdiciona);
    clica(w.BtRetira);
    QCOMPARE(linhas(*m_banco, Grade).size(), 1);
}

QTEST_MAIN(TesteEditorGrade)
#include "tst_editorgrade.moc"
