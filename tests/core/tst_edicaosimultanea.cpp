// Registers that save while another register keeps its record in edit: what a window reports
// as saved is committed, and stays when the program dies before the edit ends.
#include "ApoioCadastro.h"
#include "Grau.h"
#include "Mensagens.h"
#include "Turma.h"

#include <QLineEdit>
#include <QSqlQuery>

class TesteEdicaoSimultanea : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { f.abre(); }
    void cleanupTestCase() { f.fecha(); }
    void init()
    {
        f.prepara();
        for (const char *sql : {"insert into tgrau (Codigo, Grau) values ('000001', 'FUNDAMENTAL')",
                                "insert into tserie (Codigo, Serie) values ('001', '1 ANO')",
                                "insert into tturma (Codigo, Descricao, Grau, Grau1, Turma, Serie, Serie1) values "
                                "('000001', '1 ANO A', '000001', 'FUNDAMENTAL', 'A', '001', '1 ANO')",
                                "insert into taluno (Codigo, Aluno, Turma, Turma1) values ('000010', 'BIA', '000001', '1 ANO A')",
                                "update tconf set UltimoGrau = 1"})
            QVERIFY2(f.banco->exec(QString::fromUtf8(sql)), sql);
    }
    void cleanup() { f.encerra(); }

    void nivelGravadoComTurmaEmEdicao();
    void turmaRenomeadaComNivelEmEdicao();

private:
    // Editar in a register, and a text typed into its first field (not saved).
    static void edita(TF_Cadastro &w, QLineEdit *campo, const QString &texto);
    // The program dies: the server ends every connection it had to the database.
    void derrubaPrograma();
    BaseCadastro f;
};

void TesteEdicaoSimultanea::edita(TF_Cadastro &w, QLineEdit *campo, const QString &texto)
{
    QVERIFY(mostra(w));
    clica(w.BtEditar);
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Editando);
    campo->setFocus();
    campo->selectAll();
    QTest::keyClicks(campo, texto);
}

void TesteEdicaoSimultanea::derrubaPrograma()
{
    QSqlQuery q(f.banco->db());
    QVERIFY(q.exec(QStringLiteral("SELECT ID FROM information_schema.PROCESSLIST WHERE DB = DATABASE() "
                                  "AND ID <> CONNECTION_ID()")));
    QList<qlonglong> ids;
    while (q.next())
        ids << q.value(0).toLongLong();
    QVERIFY(!ids.isEmpty());
    for (qlonglong i : std::as_const(ids))
        QVERIFY(q.exec(QStringLiteral("KILL %1").arg(i)));
}

// Classes register -> Editar; levels register -> Novo -> Gravar; the program dies.
void TesteEdicaoSimultanea::nivelGravadoComTurmaEmEdicao()
{
    {
        Mensagens::Gravador msgs;
        TF_Turma turmas;
        edita(turmas, turmas.Edit1, QStringLiteral("1 ano a manha"));

        TF_Grau niveis;
        QVERIFY(mostra(niveis));
        clica(niveis.BtNovo);
        QTest::keyClicks(niveis.Edit1, QStringLiteral("MEDIO"));
        QVERIFY(niveis.BtGravarClick());
        QCOMPARE(niveis.DBZeros1->text(), QStringLiteral("000002"));
        QVERIFY(msgs.textos().isEmpty());
        // another workstation sees it at once
        QCOMPARE(f.texto(QStringLiteral("select Grau from tgrau where Codigo = '000002'")), QStringLiteral("MEDIO"));
        derrubaPrograma();
    }
    QCOMPARE(f.texto(QStringLiteral("select group_concat(Codigo, '=', Grau order by Codigo) from tgrau")),
             QStringLiteral("000001=FUNDAMENTAL,000002=MEDIO"));
    QCOMPARE(f.numero(QStringLiteral("select UltimoGrau from tconf")), 2);
    QCOMPARE(f.texto(QStringLiteral("select Descricao from tturma")), QStringLiteral("1 ANO A"));   // never saved
}

// The classes register saves a renamed class with the rows that copy its name while the
// levels register keeps a level in edit: the class and its copies are committed together.
void TesteEdicaoSimultanea::turmaRenomeadaComNivelEmEdicao()
{
    {
        Mensagens::Gravador msgs;
        TF_Grau niveis;
        edita(niveis, niveis.Edit1, QStringLiteral("MEDIO"));

        TF_Turma turmas;
        edita(turmas, turmas.Edit1, QStringLiteral("1 ano a manha"));
        QVERIFY(turmas.BtGravarClick());
        QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Descrição da Turma Modificada")});
        derrubaPrograma();
    }
    QCOMPARE(f.texto(QStringLiteral("select Descricao from tturma")), QStringLiteral("1 ANO A MANHA"));
    QCOMPARE(f.texto(QStringLiteral("select Turma1 from taluno")), QStringLiteral("1 ANO A MANHA"));
    QCOMPARE(f.texto(QStringLiteral("select Grau from tgrau")), QStringLiteral("FUNDAMENTAL"));   // never saved
}

QTEST_MAIN(TesteEdicaoSimultanea)
#include "tst_edicaosimultanea.moc"
