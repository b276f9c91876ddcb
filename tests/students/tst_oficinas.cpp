// The workshops: the register (code from the counter at save, the monitor chosen among the
// teachers and shown by name in the list, the required name, the delete that leaves the
// students' codes) and the list of students per workshop.
#include "../core/ApoioCadastro.h"
#include "ApoioImpressao.h"
#include "ComboPesquisa.h"
#include "Mensagens.h"
#include "Oficinas.h"

#include <QLineEdit>

using namespace ApoioImpressao;

// Checks the workshop window and the report of students by workshop on a database rebuilt for each
// test or data row. It starts with two workshops, one with a monitor and a time and one with
// neither, so that null columns are covered too. The window tests click the real buttons and then
// compare the list tab or the tables with what was entered. The report test adds its own students
// and a third workshop, and calls the report directly without its window.
class TesteOficinas : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { f.abre(); }
    void cleanupTestCase() { f.fecha(); }
    void init()
    {
        f.prepara();
        QVERIFY(f.banco->exec(QStringLiteral("insert into tprofessor (Codigo, Professor) values ('000007', 'ANA LIMA'), "
                                             "('000008', 'BRUNO REIS')")));
        QVERIFY(f.banco->exec(QStringLiteral("insert into toficina (Codigo, Oficina, horario, Monitor) values "
                                             "('000001', 'XADREZ', 'Terça 14h', '000008'), ('000002', 'CORAL', null, null)")));
        // Sets the counter so that the next saved workshop gets the code 000100.
        QVERIFY(f.banco->exec(QStringLiteral("update tconf set UltimoOficina = 99")));
    }
    void cleanup() { f.encerra(); }

    void novaComCodigoDoContador();
    void listaMostraOMonitor();
    void exclusaoDeixaOsAlunos();
    void relacaoDeAlunos_data();
    void relacaoDeAlunos();

private:
    BaseCadastro f;
};

void TesteOficinas::novaComCodigoDoContador()
{
    TF_Oficinas w;
    QVERIFY(mostra(w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Cadastro de oficinas"));
    Mensagens::Gravador msgs;
    // Novo then Cancelar draws nothing
    clica(w.BtNovo);
    QCOMPARE(w.DBZeros1->text(), QStringLiteral("000000"));
    // The window cannot be closed while a record is being entered; the end of this test checks
    // that the button comes back after the save.
    QVERIFY(!w.BtFechar->isEnabled());
    clica(w.BtCancelar);
    QCOMPARE(f.numero(QStringLiteral("select UltimoOficina from tconf")), 99);
    // the name is required
    clica(w.BtNovo);
    QVERIFY(!w.BtGravarClick());
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("O Campo Descrição da Oficina Precisa ser Preenchido")});
    // After the refusal the focus is on the missing field and the record is still being inserted,
    // so typing can simply go on.
    QCOMPARE(w.focusWidget(), w.EditDescricao);
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Inserindo);
    QTest::keyClicks(w.EditDescricao, "Teatro");
    // The combo is set by the teacher's code, and that code, not the name, is what the table must
    // hold.
    w.LookMonitor->setKeyValue(QStringLiteral("000007"));
    QTest::keyClicks(w.EditHorario, "Sexta 10h");
    QVERIFY(w.BtGravarClick());
    QCOMPARE(w.DBZeros1->text(), QStringLiteral("000100"));
    // The number was taken once: the cancelled entry and the refused save did not use one up.
    QCOMPARE(f.numero(QStringLiteral("select UltimoOficina from tconf")), 100);
    QCOMPARE(f.texto(QStringLiteral("select concat(Oficina, '|', horario, '|', Monitor) from toficina where Codigo = '000100'")),
             QStringLiteral("Teatro|Sexta 10h|000007"));
    QVERIFY(w.BtFechar->isEnabled());
}

void TesteOficinas::listaMostraOMonitor()
{
    TF_Oficinas w;
    QVERIFY(mostra(w));
    w.TeclaF2();
    // The rows come in the order of the codes, since XADREZ (000001) stands before CORAL (000002).
    // Columns 2 and 3 use the same order, and the null time and monitor of CORAL show as empty
    // text.
    QCOMPARE(colunaDaLista(w, 1), (QStringList{QStringLiteral("XADREZ"), QStringLiteral("CORAL")}));
    QCOMPARE(colunaDaLista(w, 2), (QStringList{QStringLiteral("Terça 14h"), QString()}));
    QCOMPARE(colunaDaLista(w, 3), (QStringList{QStringLiteral("BRUNO REIS"), QString()}));
    // a changed monitor shows in the list after the save
    w.PageControl1->setCurrentWidget(w.Cadastro);
    // The code is only written into the field, with no Return key; the click on BtEditar has to
    // bring up that record. The list at the end proves it, as the new monitor appears on the
    // second row and the first is unchanged.
    w.DBZeros1->setText(QStringLiteral("000002"));
    clica(w.BtEditar);
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Editando);
    w.LookMonitor->setKeyValue(QStringLiteral("000007"));
    QVERIFY(w.BtGravarClick());
    w.TeclaF2();
    QCOMPARE(colunaDaLista(w, 3), (QStringList{QStringLiteral("BRUNO REIS"), QStringLiteral("ANA LIMA")}));
}

void TesteOficinas::exclusaoDeixaOsAlunos()
{
    QVERIFY(f.banco->exec(QStringLiteral("insert into taluno (Codigo, Aluno, Oficina) values ('000010', 'CAIO', '000001')")));
    TF_Oficinas w;
    QVERIFY(mostra(w));
    QVERIFY(w.dataset()->Locate(QStringLiteral("Codigo"), QStringLiteral("000001")));
    // This recorder answers no to questions, so the first click must ask and delete nothing.
    Mensagens::Gravador msgs(false);
    clica(w.BtExcluir);
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Confirma a eliminação do Registro?")});
    QCOMPARE(f.numero(QStringLiteral("select count(*) from toficina")), 2);
    // From here the question is answered yes, and the same click removes the workshop.
    msgs.responde({true});
    clica(w.BtExcluir);
    QCOMPARE(f.numero(QStringLiteral("select count(*) from toficina where Codigo = '000001'")), 0);
    // The student keeps the code 000001 although no workshop has it any more, which is why the
    // report must cope with such codes.
    QCOMPARE(f.texto(QStringLiteral("select Oficina from taluno where Codigo = '000010'")), QStringLiteral("000001"));
}

void TesteOficinas::relacaoDeAlunos_data()
{
    QTest::addColumn<QString>("oficina");
    QTest::addColumn<QString>("linha");
    QTest::addColumn<QStringList>("alunos");
    QTest::addColumn<QString>("total");
    // An empty code asks for every workshop. The lines are grouped by workshop in the order of the
    // codes, so XADREZ comes before CORAL, with BETO before DAVI inside the group.
    QTest::newRow("todas") << QString() << QStringLiteral("Oficina: Todas as oficina")
                           << QStringList{QStringLiteral("000010|BETO|XADREZ"), QStringLiteral("000012|DAVI|XADREZ"),
                                          QStringLiteral("000011|ANA|CORAL")}
                           << QStringLiteral("3");
    QTest::newRow("uma") << QStringLiteral("000002") << QStringLiteral("Oficina: CORAL")
                         << QStringList{QStringLiteral("000011|ANA|CORAL")} << QStringLiteral("1");
    // The total is left empty because the test returns before comparing it when there are no
    // students.
    QTest::newRow("sem alunos") << QStringLiteral("000003") << QStringLiteral("Oficina: PINTURA") << QStringList() << QString();
}

void TesteOficinas::relacaoDeAlunos()
{
    QFETCH(QString, oficina);
    QFETCH(QString, linha);
    QFETCH(QStringList, alunos);
    QFETCH(QString, total);
    // enrolled or not; a student of a deleted workshop or without one is not listed
    QVERIFY(f.banco->exec(QStringLiteral("insert into toficina (Codigo, Oficina) values ('000003', 'PINTURA')")));
    // EVA points to 000009, which does not exist, and FABIO has no workshop, so three of the five
    // students remain.
    QVERIFY(f.banco->exec(QStringLiteral("insert into taluno (Codigo, Aluno, Oficina) values ('000010', 'BETO', '000001'), "
                                         "('000011', 'ANA', '000002'), ('000012', 'DAVI', '000001'), "
                                         "('000013', 'EVA', '000009'), ('000014', 'FABIO', null)")));
    // Only DAVI is enrolled; BETO and ANA must be listed all the same.
    QVERIFY(f.banco->exec(QStringLiteral("insert into tmatricula1 (Aluno, Turma, Ano) values ('000012', '000001', 2026)")));
    const QString nome = f.texto(QStringLiteral("select Oficina from toficina where Codigo = '%1'").arg(oficina));
    QString erro;
    auto r = TF_ListalunoOficina::Lista(f.banco->db(), oficina, nome, &erro);
    // A workshop without students still gives a report object, so a null result here means a real
    // error.
    QVERIFY2(r, qPrintable(erro));
    QCOMPARE(r->temRegistros(), !alunos.isEmpty());
    if (alunos.isEmpty())
        return;
    const QHash<QString, QStringList> itens = porId(r->itens());
    QCOMPARE(itens.value(QStringLiteral("lbTitulo")), QStringList{QStringLiteral("RELAÇÃO DE ALUNOS X OFICINAS")});
    QCOMPARE(itens.value(QStringLiteral("lbOficina")), QStringList{linha});
    QStringList linhas;
    // The three columns are parallel lists: position i in each belongs to the same printed line,
    // giving for example "000010|BETO|XADREZ".
    for (int i = 0; i < itens.value(QStringLiteral("Codigo")).size(); ++i)
        linhas << itens.value(QStringLiteral("Codigo"))[i] + u'|' + itens.value(QStringLiteral("Aluno"))[i] + u'|'
                      + itens.value(QStringLiteral("nome"))[i];
    QCOMPARE(linhas, alunos);
    QCOMPARE(itens.value(QStringLiteral("lbTotal")), QStringList{total});
}

QTEST_MAIN(TesteOficinas)
#include "tst_oficinas.moc"
