// The internet-use and teaching-mode grid: the class's enrolments of the year, the pick lists
// of the coded cells and what they store, the save (changed rows only, all or nothing, the
// enrolment shown and not another of the student's), and the partial support "P" kept when
// the student register saves the student afterwards.
#include "Aluno.h"
#include "ApoioPlanos.h"
#include "ApoioRemoto.h"
#include "Consulta.h"
#include "Dataset.h"
#include "DelegadoLinhas.h"
#include "Dm_Base.h"
#include "Escolhas.h"
#include "ModeloLinhas.h"
#include "remoto/UsoInternet.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest/QTest>

using namespace ApoioRemoto;

namespace {

// Gives each row as its cells joined by bars. An empty cell keeps its place, so a row of eight
// columns has seven bars and the position tells the column.
QStringList grade(const ModeloLinhas *m)
{
    QStringList r;
    for (int i = 0; i < m->rowCount(); ++i) {
        QStringList c;
        for (int j = 0; j < m->columnCount(); ++j)
            c << m->index(i, j).data().toString();
        r << c.join(u'|');
    }
    return r;
}

// Edits a cell as the user does: opens its editor, picks or types, and leaves it with Enter.
void edita(TF_UsoInternet &w, int linha, int coluna, const QString &texto)
{
    const QModelIndex i = w.tblalunos->index(linha, coluna);
    // the grid opens the editor of the cell it moves to
    w.DBGrid1->setCurrentIndex(i);
    // The move may already have opened the editor, but a cell that was current before gets no
    // move, so the editor is asked for when it is missing.
    if (!w.DBGrid1->indexWidget(i))
        w.DBGrid1->edit(i);
    QWidget *editor = w.DBGrid1->indexWidget(i);
    // A failing QVERIFY returns from this helper, not from the test that called it: the failure is
    // recorded, but the test goes on with its next line.
    QVERIFY(editor);
    if (auto *c = qobject_cast<QComboBox *>(editor)) {
        // Looks for the whole text, with its case: R is picked from the list, while x is not found
        // and is typed into the box instead.
        const int item = c->findText(texto);
        if (item >= 0) {
            c->setCurrentIndex(item);
        } else {
            c->lineEdit()->clear();
            QTest::keyClicks(c->lineEdit(), texto);
        }
        QTest::keyClick(c->lineEdit(), Qt::Key_Return);
    } else {
        auto *e = qobject_cast<QLineEdit *>(editor);
        QVERIFY(e);
        e->clear();
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Return);
    }
}

} // namespace

// The database is created once for the run, and init empties and refills it before every test. The
// windows work through the connection named in m_con, while the tests prepare and read rows
// through m_banco, so a check shows what reached the tables and not what a window holds.
class TesteUsoInternet : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void gradeDaTurma();
    void escolhasDasColunas_data();
    void escolhasDasColunas();
    void gravacaoQueFalhaNaoGravaNada();
    void apoioParcialFicaNoCadastroDoAluno();

private:
    std::unique_ptr<TF_UsoInternet> abre(const QString &turma);
    std::unique_ptr<BancoTeste> m_banco;
    QString m_con;
};

void TesteUsoInternet::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    m_con = QStringLiteral("janela_") + m_banco->nome();
    m_banco->outraConexao(m_con);
}

void TesteUsoInternet::init()
{
    contexto();
    m_banco->esvaziaTabelas();
    QVERIFY(escola(*m_banco));
    // ANA gets an answer in each coded column of the student; BRUNO and CARLA show none, so the
    // grid is tested with filled and empty rows side by side.
    QVERIFY(m_banco->exec(QStringLiteral("update taluno set teccomputador = 'S', tipointernet = 'W', semapoio = 'T', "
                                         "teccelular = 'S' where Codigo = '000001'")));
    QVERIFY(m_banco->exec(QStringLiteral("update tmatricula1 set modalidade = 'H' where Aluno = '000001'")));
    F_Consulta = new TF_Consulta(nullptr, m_con);
}

void TesteUsoInternet::cleanup()
{
    // F_Consulta, the read-only switch and the context outlive a test, so they are put back here;
    // otherwise the next test would start with what this one left.
    delete F_Consulta;
    F_Consulta = nullptr;
    Dataset::defineSomenteLeituraGeral(false);
    Contexto().reinicia();
}

// Without a class the window is just shown. Otherwise the answer is set before SpeedButton2Click,
// which needs it. The class is then identified but its rows are not loaded: the caller does that
// with BitBtn5Click.
std::unique_ptr<TF_UsoInternet> TesteUsoInternet::abre(const QString &turma)
{
    auto w = std::make_unique<TF_UsoInternet>(nullptr, m_con);
    w->show();
    if (!turma.isEmpty()) {
        respondeConsulta(turma);
        w->SpeedButton2Click();
    }
    return w;
}

void TesteUsoInternet::gradeDaTurma()
{
    Mensagens::Gravador msgs;
    const auto w = abre(QString());
    // BitBtn5 loads the grid and BitBtn1 saves it, and the two are enabled in turn: a successful
    // load hands over to saving, and a successful save hands back.
    QVERIFY(w->BitBtn5->isEnabled());
    QVERIFY(!w->BitBtn1->isEnabled());
    QVERIFY(!w->BitBtn5Click());
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Turma não identificada!")});

    respondeConsulta(QStringLiteral("000001"));
    w->SpeedButton2Click();
    QCOMPARE(w->Edit3->text(), QStringLiteral("1º ANO A"));
    QVERIFY(w->BitBtn5Click());
    QStringList titulos;
    for (int c = 0; c < w->tblalunos->columnCount(); ++c)
        titulos << w->tblalunos->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(titulos, (QStringList{"Código", "Nome", "Tem Computador", "Tipo Internet", "Rede Apoio", "Tem celular",
                                   "WhatsApp", "Modalidade"}));
    // never filled: empty cells
    QCOMPARE(grade(w->tblalunos),
             (QStringList{"000001|ANA|S|W|T|S|(51) 99999-0001|H", "000002|BRUNO||||||P", "000003|CARLA||||||P"}));
    QVERIFY(!w->BitBtn5->isEnabled());
    QVERIFY(w->BitBtn1->isEnabled());
    QVERIFY(!w->tblalunos->flags(w->tblalunos->index(0, TF_UsoInternet::ColNome)).testFlag(Qt::ItemIsEditable));

    // Row 1 is BRUNO and row 2 CARLA; row 0, ANA, is not edited. The entries are picked by their
    // words and held as letters: "Não possui" becomes N and "Parcial" P.
    edita(*w, 1, TF_UsoInternet::ColInternet, QStringLiteral("Não possui"));
    edita(*w, 1, TF_UsoInternet::ColApoio, QStringLiteral("Parcial"));
    edita(*w, 1, TF_UsoInternet::ColComputador, QStringLiteral("Não"));
    edita(*w, 1, TF_UsoInternet::ColTelefone, QStringLiteral("(51) 98888-77776666"));
    edita(*w, 2, TF_UsoInternet::ColInternet, QStringLiteral("Dados móveis"));
    edita(*w, 2, TF_UsoInternet::ColModalidade, QStringLiteral("R"));
    // a letter outside the pick list is kept as typed
    edita(*w, 2, TF_UsoInternet::ColCelular, QStringLiteral("x"));
    // the phone takes at most 18 characters
    QCOMPARE(grade(w->tblalunos).mid(1),
             (QStringList{"000002|BRUNO|N|N|P||(51) 98888-7777666|P", "000003|CARLA||D||X||R"}));
    // ANA's phone changed at another workstation meanwhile: her row, not edited here, is not written
    QVERIFY(m_banco->exec(QStringLiteral("update taluno set Telefone = '(51) 3333-0000' where Codigo = '000001'")));

    // Writing ANA's row would put the phone loaded earlier, (51) 99999-0001, back over the newer
    // (51) 3333-0000, so the check below fails if the save writes rows that were not edited.
    QVERIFY(w->BitBtn1Click());
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Turma não identificada!")});
    QVERIFY(w->BitBtn5->isEnabled());
    QVERIFY(!w->BitBtn1->isEnabled());
    QCOMPARE(w->tblalunos->rowCount(), 3);
    // concat_ws leaves out nulls, so CARLA's five columns shrink to D|X: her computer, support and
    // phone are still null, not empty texts. The x typed for her is stored as X.
    QCOMPARE(
        linhas(*m_banco, QStringLiteral("select Codigo, concat_ws('|', teccomputador, tipointernet, semapoio, "
                                        "teccelular, Telefone) from taluno where Codigo <= '000003' order by Codigo")),
        (QStringList{"000001/S|W|T|S|(51) 3333-0000", "000002/N|N|P|(51) 98888-7777666", "000003/D|X"}));
    // the teaching mode of the enrolment shown; CARLA's enrolment in 2º ANO A stays as it was
    QCOMPARE(linhas(*m_banco, QStringLiteral("select Aluno, Turma, modalidade from tmatricula1 where Ano = 2021 "
                                             "order by Aluno, Turma")),
             (QStringList{"000001/000001/H", "000002/000001/P", "000003/000001/R", "000003/000003/P", "000004/000002/P",
                          "000005/000002/P", "000006/000003/P"}));

    // a class without enrolments in the year: an empty grid, and nothing to write
    respondeConsulta(QStringLiteral("000004"));
    w->SpeedButton2Click();
    QVERIFY(w->BitBtn5Click());
    QCOMPARE(w->tblalunos->rowCount(), 0);
    QVERIFY(w->BitBtn1Click());
}

// The letter at position i of letras belongs to entry i of itens, so both need the same length and
// order: for internet, "Dados móveis" is the third entry and D the third letter. The modalidade
// entries are the letters themselves.
void TesteUsoInternet::escolhasDasColunas_data()
{
    QTest::addColumn<int>("coluna");
    QTest::addColumn<QStringList>("itens");
    QTest::addColumn<QString>("letras"); // what each entry stores
    QTest::newRow("computador") << int(TF_UsoInternet::ColComputador) << QStringList{"Sim", "Não"} << "SN";
    QTest::newRow("internet") << int(TF_UsoInternet::ColInternet)
                              << QStringList{"Cabo", "Wifi", "Dados móveis", "Não possui"} << "CWDN";
    QTest::newRow("apoio") << int(TF_UsoInternet::ColApoio) << QStringList{"Total apoio", "Parcial", "Nenhum"} << "TPN";
    QTest::newRow("celular") << int(TF_UsoInternet::ColCelular) << QStringList{"Sim", "Não"} << "SN";
    QTest::newRow("modalidade") << int(TF_UsoInternet::ColModalidade) << QStringList{"P", "H", "R"} << "PHR";
}

void TesteUsoInternet::escolhasDasColunas()
{
    QFETCH(int, coluna);
    QFETCH(QStringList, itens);
    QFETCH(QString, letras);
    const auto w = abre(QStringLiteral("000001"));
    QVERIFY(w->BitBtn5Click());
    for (int i = 0; i < itens.size(); ++i) {
        edita(*w, 1, coluna, itens[i]);
        QCOMPARE(w->tblalunos->index(1, coluna).data().toString(), QString(letras[i]));
    }
    // the editor offers the pick list
    const QModelIndex i = w->tblalunos->index(0, coluna);
    w->DBGrid1->setCurrentIndex(i);
    auto *c = qobject_cast<QComboBox *>(w->DBGrid1->indexWidget(i));
    QVERIFY(c);
    QStringList oferecidos;
    for (int k = 0; k < c->count(); ++k)
        oferecidos << c->itemText(k);
    QCOMPARE(oferecidos, itens);
}

void TesteUsoInternet::gravacaoQueFalhaNaoGravaNada()
{
    // The trigger refuses updates of BRUNO's row and lets the others through; SQLSTATE 45000 is
    // the general state for errors raised by a signal statement. Its text must reach the user's
    // message, together with the student's name.
    QVERIFY(m_banco->exec(QStringLiteral(
        "create trigger recusaBruno before update on taluno for each row begin if new.Codigo = '000002' then "
        "signal sqlstate '45000' set message_text = 'registro em uso'; end if; end")));
    Mensagens::Gravador msgs;
    const auto w = abre(QStringLiteral("000001"));
    QVERIFY(w->BitBtn5Click());
    edita(*w, 0, TF_UsoInternet::ColApoio, QStringLiteral("Nenhum"));
    edita(*w, 1, TF_UsoInternet::ColApoio, QStringLiteral("Nenhum"));
    QVERIFY(!w->BitBtn1Click());
    QCOMPARE(msgs.tipos().value(0), Mensagens::Tipo::Erro);
    QVERIFY2(msgs.ultimo().contains(QStringLiteral("BRUNO"))
                 && msgs.ultimo().contains(QStringLiteral("registro em uso")),
             qPrintable(msgs.ultimo()));
    // ANA's change, written before BRUNO's failed, is undone; the grid keeps both for another try
    QCOMPARE(m_banco->valor(QStringLiteral("select semapoio from taluno where Codigo = '000001'")).toString(),
             QStringLiteral("T"));
    QVERIFY(w->BitBtn1->isEnabled());
    // Both rows are still marked as changed. If the marks had been cleared, the next save would
    // skip ANA, whose change was undone in the table.
    QCOMPARE(w->tblalunos->alteradas(), (QList<int>{0, 1}));
}

void TesteUsoInternet::apoioParcialFicaNoCadastroDoAluno()
{
    {
        const auto w = abre(QStringLiteral("000001"));
        QVERIFY(w->BitBtn5Click());
        edita(*w, 1, TF_UsoInternet::ColApoio, QStringLiteral("Parcial"));
        QVERIFY(w->BitBtn1Click());
    }
    QCOMPARE(m_banco->valor(QStringLiteral("select semapoio from taluno where Codigo = '000002'")).toString(),
             QStringLiteral("P"));
    // the student register, whose choices are "T", "A" and "N", saves BRUNO: the "P" stays
    TDm_Base dm(m_con);
    // Dm_Base is a global pointer, here to a local object. The register is closed at the end of
    // the inner block, and the pointer is cleared before dm is destroyed.
    Dm_Base = &dm;
    {
        Mensagens::Gravador msgs;
        TF_Aluno a;
        a.show();
        QVERIFY(a.dataset()->Locate(QStringLiteral("Codigo"), QStringLiteral("000002")));
        QTest::mouseClick(a.BtEditar, Qt::LeftButton);
        a.EditNome->setText(QStringLiteral("BRUNO SOUZA"));
        QVERIFY2(a.BtGravarClick(), qPrintable(msgs.textos().join(u'|')));
    }
    Dm_Base = nullptr;
    // The new name shows that the register did write the row; without it, an unchanged P could
    // also mean that nothing was saved.
    QCOMPARE(linhas(*m_banco, QStringLiteral("select Aluno, semapoio from taluno where Codigo = '000002'")),
             QStringList{"BRUNO SOUZA/P"});
}

QTEST_MAIN(TesteUsoInternet)
#include "tst_usointernet.moc"
