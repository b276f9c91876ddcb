// The interviews: a new one with its five flags "False", the student picked and the name copied,
// the counter, a student deleted meanwhile, and the printed page with its ticked boxes black.
#include "../core/ApoioCadastro.h"
#include "ApoioImpressao.h"
#include "Consulta.h"
#include "ControlesVinculados.h"
#include "Entrevista.h"
#include "Mensagens.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QTimer>

using namespace ApoioImpressao;

// Takes the interview window through a new record, a save refused because the student is gone, and
// the printed page. Each test starts from two students, three interviews and a counter at 41, then
// compares the window, the messages and the rows read back by SQL. The picker F_Consulta is a
// global that outlives the window under test, so cleanup() deletes it between tests. The page is
// checked through the list of items drawn, looked up by their ids.
class TesteEntrevista : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { f.abre(); }
    void cleanupTestCase() { f.fecha(); }
    void init()
    {
        f.prepara();
        f.banco->outraConexao(QStringLiteral("ADConnection"));
        QVERIFY(f.banco->exec(QStringLiteral("insert into taluno (Codigo, Aluno) values ('000010', 'BETO'), ('000011', 'ANA')")));
        // The flags are stored as the words True and False. The third interview has two of them
        // set and a line break in its notes, which is what the printing test needs.
        QVERIFY(f.banco->exec(QStringLiteral(
            "insert into tentrevista (Codigo, Aluno, Aluno1, Data, Coordenador, EntrevistadoAluno, EntrevistadoPai, "
            "EntrevistadoMae, EntrevistadoResp, EntrevistadoOutro, EntrevistadoNome, Observacao) values "
            "('000001', '000010', 'BETO', '2026-03-02', 'CLARA', 'True', 'False', 'False', 'False', 'False', 'BETO', 'ok'), "
            "('000002', '000011', 'ANA', '2026-03-03', 'CLARA', 'False', 'True', 'False', 'False', 'False', 'JOSÉ', 'pai'), "
            "('000003', '000011', 'ANA', '2026-03-09', 'MARTA', 'False', 'False', 'True', 'False', 'True', 'RITA', "
            "'Conversa sobre as faltas.\nA mãe vem na sexta.')")));
        // Well above the highest code seeded, 000003, so a code taken from the counter cannot be
        // mistaken for the highest one plus one.
        QVERIFY(f.banco->exec(QStringLiteral("update tseg set UltimoEntrevista = 41")));
    }
    void cleanup()
    {
        // Deleting a null pointer does nothing, so tests that never opened the picker pass through
        // here too. The reset to null keeps the next test from using a deleted window.
        delete F_Consulta;
        F_Consulta = nullptr;
        f.encerra();
        // Qt wants no query left on a connection when it is removed, so this comes after the
        // picker and the rest are closed.
        QSqlDatabase::removeDatabase(QStringLiteral("ADConnection"));
    }

    void novaComFlagsECodigo();
    void alunoExcluidoNoMeioTempo();
    void imprimeAsCaixasMarcadas();

private:
    BaseCadastro f;
};

void TesteEntrevista::novaComFlagsECodigo()
{
    TF_Entrevista w;
    QVERIFY(mostra(w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Registro de entrevista"));
    Mensagens::Gravador msgs;
    clica(w.BtNovo);
    // The code stays 000000 while the interview is new; the number is drawn only when it is saved.
    QCOMPARE(w.DBZeros1->text(), QStringLiteral("000000"));
    for (TCaixaSN *c : w.Entrevistado)
        QVERIFY(!c->isChecked());
    clica(w.BtCancelar);
    // Nothing was drawn, so cancelling leaves the counter at 41. The refused save below does not
    // use a number either, since the one that succeeds gets 42.
    QCOMPARE(f.numero(QStringLiteral("select UltimoEntrevista from tseg")), 41);
    clica(w.BtNovo);
    QVERIFY(!w.BtGravarClick());
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("O Campo Aluno Precisa ser Preenchido")});
    // Queued before the click on BtAluno, because the picker holds that click until a student is
    // chosen. By the time this runs F_Consulta has to exist.
    QTimer::singleShot(0, this, [] {
        F_Consulta->Edit1->setText(QStringLiteral("BETO"));
        // Called directly after the text is set, so that row 0 is BETO by the time it is selected.
        F_Consulta->Edit1Change();
        F_Consulta->Grade1->setCurrentIndex(F_Consulta->Grade1->model()->index(0, 0));
        F_Consulta->Grade1DblClick();
    });
    clica(w.BtAluno);
    QCOMPARE(w.EditAluno->text(), QStringLiteral("BETO"));
    // Indexes 1 and 3 are the father's and the guardian's boxes, which gives False, True, False,
    // True, False in the row read below.
    w.Entrevistado[1]->click();
    w.Entrevistado[3]->click();
    QTest::keyClicks(w.EditNome, "JOAO");
    QTest::keyClicks(w.MemoObservacao, "linha 1");
    QTest::keyClick(w.MemoObservacao, Qt::Key_Return);
    QTest::keyClicks(w.MemoObservacao, "linha 2");
    QVERIFY(w.BtGravarClick());
    QCOMPARE(w.DBZeros1->text(), QStringLiteral("000042"));
    QCOMPARE(f.numero(QStringLiteral("select UltimoEntrevista from tseg")), 42);
    // Enter in the notes is a new line of the notes
    QCOMPARE(f.texto(QStringLiteral("select concat_ws('|', Aluno, Aluno1, EntrevistadoAluno, EntrevistadoPai, EntrevistadoMae, "
                                    "EntrevistadoResp, EntrevistadoOutro, EntrevistadoNome, Observacao) "
                                    "from tentrevista where Codigo = '000042'")),
             QStringLiteral("000010|BETO|False|True|False|True|False|JOAO|linha 1\nlinha 2"));
}

void TesteEntrevista::alunoExcluidoNoMeioTempo()
{
    TF_Entrevista w;
    QVERIFY(mostra(w));
    Mensagens::Gravador msgs;
    QVERIFY(w.dataset()->Locate(QStringLiteral("Codigo"), QStringLiteral("000002")));
    clica(w.BtEditar);
    // Removes the student behind the window's back while interview 000002, which points to 000011,
    // is being edited.
    QVERIFY(f.banco->exec(QStringLiteral("delete from taluno where Codigo = '000011'")));
    w.EditNome->setText(QStringLiteral("JOSÉ CARLOS"));
    QVERIFY(!w.BtGravarClick());
    QCOMPARE(msgs.textos(),
             QStringList{QStringLiteral("O aluno de código 000011 não está mais cadastrado. Escolha o aluno novamente.")});
    // The refusal loses nothing: the edit stays open with the new text, while the table keeps the
    // old name.
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Editando);
    QCOMPARE(w.EditNome->text(), QStringLiteral("JOSÉ CARLOS"));
    QCOMPARE(f.texto(QStringLiteral("select EntrevistadoNome from tentrevista where Codigo = '000002'")), QStringLiteral("JOSÉ"));
    // Ends the edit, so no change is pending when the window is destroyed.
    w.BtCancelarClick();
}

void TesteEntrevista::imprimeAsCaixasMarcadas()
{
    TF_Entrevista w;
    QVERIFY(mostra(w));
    // the third interview of the list
    w.TeclaF2();
    w.Grade1->setCurrentIndex(w.Grade1->model()->index(2, 0));
    w.Grade1DblClick();
    QCOMPARE(w.DBZeros1->text(), QStringLiteral("000003"));
    // The caller owns this preview. Being declared after the window, it is destroyed first, which
    // stays correct even if the window is its parent.
    std::unique_ptr<QWidget> previa(w.BtVisualizarClick());
    QVERIFY(previa);
    // Building the preview must not move the window to another interview.
    QCOMPARE(w.DBZeros1->text(), QStringLiteral("000003"));
    // The page is built again from the dataset's current record, and the items it draws are
    // compared instead of pixels.
    const QList<Relatorio::Desenhado> itens = TF_ListEntrevista::Entrevista(*w.dataset())->itens();
    const QHash<QString, QStringList> textos = porId(itens);
    QCOMPARE(textos.value(QStringLiteral("lbTitulo")), QStringList{QStringLiteral("ENTREVISTA")});
    QCOMPARE(textos.value(QStringLiteral("Aluno")), QStringList{QStringLiteral("000011")});
    QCOMPARE(textos.value(QStringLiteral("Data")), QStringList{QStringLiteral("09/03/2026")});
    QCOMPARE(textos.value(QStringLiteral("Coordenador")), QStringList{QStringLiteral("MARTA")});
    QCOMPARE(textos.value(QStringLiteral("EntrevistadoNome")), QStringList{QStringLiteral("RITA")});
    QCOMPARE(textos.value(QStringLiteral("Observacao")),
             QStringList{QStringLiteral("Conversa sobre as faltas.\nA mãe vem na sexta.")});
    QString caixas;
    for (const char *flag : {"EntrevistadoAluno", "EntrevistadoPai", "EntrevistadoMae", "EntrevistadoResp", "EntrevistadoOutro"}) {
        // The box itself is drawn once for each flag, ticked or not; only the mark inside depends
        // on the value. Mother and other are True in 000003, so the five flags read "..X.X".
        QCOMPARE(comId(itens, QStringLiteral("Caixa") + QLatin1String(flag)).size(), 1);
        caixas += comId(itens, QStringLiteral("Marca") + QLatin1String(flag)).isEmpty() ? u'.' : u'X';
    }
    QCOMPARE(caixas, QStringLiteral("..X.X"));
    // the button shows the preview on the screen
    clica(w.BtVisualizar);
    int vistas = 0;
    // Only visible previews count, since the one held by previa may be a child of the window as
    // well.
    for (QPrintPreviewDialog *d : w.findChildren<QPrintPreviewDialog *>())
        vistas += d->isVisible() ? 1 : 0;
    QCOMPARE(vistas, 1);
}

QTEST_MAIN(TesteEntrevista)
#include "tst_entrevista.moc"
