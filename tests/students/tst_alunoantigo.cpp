// The former students register: the code drawn at Novo, names that may repeat, the search that
// moves the record shown, the delete that ends on the list's first student, the "Série/Ano" pick
// list, the photo, and closing with a pending change.
#include "AlunoAntigo.h"
#include "ApoioAlunos.h"
#include "Captura.h"
#include "LinhaFoto.h"
#include "PesquisaAlunos.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

// Drives the former students window through its own buttons and fields, then checks both what the
// screen shows and what SQL finds in tantigos_alunos. Each test builds its own window over the
// rows that init() seeds again beforehand, so values such as 000008 do not depend on which test
// ran earlier. Where a message is expected, a Mensagens::Gravador placed before the action
// collects its text and, for a question, supplies the answer.
class TesteAlunoAntigo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { f.abre(); }
    void cleanupTestCase() { f.fecha(); }
    void init()
    {
        f.prepara();
        // The counter is updated, not inserted, so it relies on prepara() having left a row in
        // tconf. By name the students run 000005, 000007, 000003, which differs from code order
        // and lets the tests tell the two apart.
        QVERIFY(f.exec({QStringLiteral("update tconf set UltimoAntigo = 7"),
                        QStringLiteral("insert into tantigos_alunos (Codigo, Aluno, Turma, DataNasc) values "
                                       "('000003', 'CARLOS LIMA', '8ª SÉRIE', '1980-04-02'), ('000005', 'ANA PAULA', '4ª SÉRIE', null), "
                                       "('000007', 'BENEDITO', null, null)")}));
    }
    void cleanup() { f.encerra(); }

    void novoComCodigoDoContador();
    void pesquisaMoveORegistro();
    void exclusaoVoltaAoPrimeiro();
    void serieDosJaDigitados();
    void foto();
    void fecharGravaOuFicaAberta();

private:
    BaseAlunos f;
};

void TesteAlunoAntigo::novoComCodigoDoContador()
{
    TF_AlunoAntigo w;
    QVERIFY(mostra(w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Cadastramento de Alunos Antigos"));
    QCOMPARE(w.PageControl2->count(), 3);
    QCOMPARE(w.PageControl2->tabText(1), QStringLiteral("Dados Pais Responsável"));
    Mensagens::Gravador msgs;
    clica(w.BtNovo);
    // The code is drawn as soon as Novo is clicked, before anything is saved: the counter stands
    // at 7, so the field shows 000008.
    QCOMPARE(w.DBZeros1->text(), QStringLiteral("000008"));
    QCOMPARE(w.dataset()->FieldByName(QStringLiteral("Sexo")).AsString(), QStringLiteral("M"));
    QCOMPARE(w.dataset()->FieldByName(QStringLiteral("Localizacao")).AsString(), QStringLiteral("U"));
    QCOMPARE(w.dataset()->FieldByName(QStringLiteral("DataCadastro")).AsDate(), QDate::currentDate());
    QCOMPARE(w.focusWidget(), w.EditNome);
    clica(w.BtCancelar);
    // Cancelling does not give the number back. The counter stays at 8 with still three rows,
    // which is why the loop below starts at 000009.
    QCOMPARE(f.numero(QStringLiteral("select UltimoAntigo from tconf where Controle = 1")), 8);
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tantigos_alunos")), 3);
    // the same name twice is accepted
    for (const char *codigo : {"000009", "000010"}) {
        clica(w.BtNovo);
        QCOMPARE(w.DBZeros1->text(), QLatin1String(codigo));
        // The empty name is refused, yet the new record stays open: the name typed next goes into
        // it and the second call saves it. Two rounds give two messages, and the seeded CARLOS
        // LIMA plus two new ones make 3.
        QVERIFY(!w.BtGravarClick());
        digitaTexto(w.EditNome, QStringLiteral("CARLOS LIMA"));
        QVERIFY(w.BtGravarClick());
    }
    QCOMPARE(msgs.textos(), (QStringList(2, QStringLiteral("O Campo Nome do Aluno Precisa ser Preenchido"))));
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tantigos_alunos where Aluno = 'CARLOS LIMA'")), 3);
}

void TesteAlunoAntigo::pesquisaMoveORegistro()
{
    TF_AlunoAntigo w;
    QVERIFY(mostra(w));
    // shown on the list's first student, by name
    QCOMPARE(w.DBZeros1->text(), QStringLiteral("000005"));
    w.TeclaF2();
    QCOMPARE(colunaDaLista(w, 1), (QStringList{QStringLiteral("ANA PAULA"), QStringLiteral("BENEDITO"), QStringLiteral("CARLOS LIMA")}));
    // The rows follow the names above, so the only birth date seeded lands last, as
    // day/month/year; a null date shows as empty text.
    QCOMPARE(colunaDaLista(w, 2), (QStringList{QString(), QString(), QStringLiteral("02/04/1980")}));
    digitaTexto(w.Edit2, QStringLiteral("lim"));
    QCOMPARE(colunaDaLista(w, 0), QStringList{QStringLiteral("000003")});
    // Filtering is enough to move the form's record; no row has been picked yet.
    QCOMPARE(w.DBZeros1->text(), QStringLiteral("000003"));
    QCOMPARE(w.EditNome->text(), QStringLiteral("CARLOS LIMA"));
    // by code
    w.opcoesPesquisa()[0]->click();
    // The bare 7 reaches 000007 without its leading zeros being typed.
    w.Edit2->setText(QStringLiteral("7"));
    QCOMPARE(w.DBZeros1->text(), QStringLiteral("000007"));
    // a double click opens the chosen one
    w.Edit2->clear();
    // With the search still by code, the cleared list runs 000003, 000005, 000007, so row 1 is
    // 000005. Ordered by name, row 1 would be 000007, the record already shown, and the check
    // would fail.
    w.Grade1->setCurrentIndex(w.Grade1->model()->index(1, 0));
    w.Grade1DblClick();
    QCOMPARE(w.PageControl1->currentWidget(), w.Cadastro);
    QCOMPARE(w.DBZeros1->text(), QStringLiteral("000005"));
}

void TesteAlunoAntigo::exclusaoVoltaAoPrimeiro()
{
    TF_AlunoAntigo w;
    QVERIFY(mostra(w));
    // Starts away from the first student, so that the return to 000005 can be seen.
    QVERIFY(w.dataset()->Locate(QStringLiteral("Codigo"), QStringLiteral("000007")));
    Mensagens::Gravador msgs(false);
    clica(w.BtExcluir);
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Deseja excluir o aluno BENEDITO?")});
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tantigos_alunos")), 3);
    // Even after "no", with nothing deleted, the window goes back to the first student by name.
    QCOMPARE(w.DBZeros1->text(), QStringLiteral("000005"));
    // "Sim": deleted, and the first one remaining is shown
    QVERIFY(w.dataset()->Locate(QStringLiteral("Codigo"), QStringLiteral("000005")));
    msgs.responde({true});
    clica(w.BtExcluir);
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tantigos_alunos where Codigo = '000005'")), 0);
    // First means by name here too: BENEDITO comes before CARLOS LIMA although 000003 is the lower
    // code.
    QCOMPARE(w.DBZeros1->text(), QStringLiteral("000007"));
    QCOMPARE(w.EditNome->text(), QStringLiteral("BENEDITO"));
}

void TesteAlunoAntigo::serieDosJaDigitados()
{
    TF_AlunoAntigo w;
    QVERIFY(mostra(w));
    clica(w.BtNovo);
    digitaTexto(w.EditNome, QStringLiteral("DORA"));
    w.ComboSerie->setFocus();
    QStringList itens;
    for (int i = 0; i < w.ComboSerie->count(); ++i)
        itens << w.ComboSerie->itemText(i);
    // An empty entry comes first, then the two seeded series in order.
    QCOMPARE(itens, (QStringList{QString(), QStringLiteral("4ª SÉRIE"), QStringLiteral("8ª SÉRIE")}));
    // typed as well as picked
    digitaTexto(w.ComboSerie, QStringLiteral("3ª SÉRIE"));
    QVERIFY(w.BtGravarClick());
    QCOMPARE(f.texto(QStringLiteral("select Turma from tantigos_alunos where Aluno = 'DORA'")), QStringLiteral("3ª SÉRIE"));
}

void TesteAlunoAntigo::foto()
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("antigo.png"));
    // A new QImage has undefined pixels, hence the fill before saving.
    QImage img(100, 120, QImage::Format_RGB32);
    img.fill(Qt::gray);
    QVERIFY(img.save(arquivo));
    TF_AlunoAntigo w;
    QVERIFY(mostra(w));
    QVERIFY(w.dataset()->Locate(QStringLiteral("Codigo"), QStringLiteral("000003")));
    QString origem;
    // Queued before the click, because the click is expected to return only once the capture
    // window is closed; the lambda runs meanwhile and closes it. It only records the origin, since
    // a QCOMPARE failing inside it would leave the lambda and not the test. If no window appears,
    // origem stays empty and the comparison below fails.
    QTimer::singleShot(0, this, [&] {
        if (!f_Captura)
            return;
        origem = Contexto().OrigemFoto;
        f_Captura->CarregaArquivo(arquivo);
        f_Captura->close();
    });
    clica(w.LinhaFoto->BtFoto);
    QCOMPARE(origem, QStringLiteral("D"));
    QVERIFY(f.numero(QStringLiteral("select length(foto) from tantigos_alunos where Codigo = '000003'")) > 0);
    // The photo is already in the table while the record is still being edited, so it does not
    // wait for Gravar.
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Editando);
    // The 100 x 120 picture fills the whole 92 x 116 area; fitted inside with its proportions kept
    // it would be 92 x 110.
    QCOMPARE(w.LinhaFoto->ImageFoto->pixmap().size(), QSize(92, 116));
}

void TesteAlunoAntigo::fecharGravaOuFicaAberta()
{
    // Makes updates of the table fail until libera() below, so the first close meets a refused
    // save and the second one succeeds.
    QVERIFY(f.recusa(QStringLiteral("tantigos_alunos"), QStringLiteral("update")));
    TF_AlunoAntigo w;
    QVERIFY(mostra(w));
    Mensagens::Gravador msgs;
    clica(w.BtEditar);
    QLineEdit *cidade = qobject_cast<QLineEdit *>(w.campo(QStringLiteral("Cidade")));
    digitaTexto(cidade, QStringLiteral("Lagoa Azul"));
    // the save refused: said, and the window stays open with what was typed
    QVERIFY(!w.close());
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("recusado pelo servidor")});
    QVERIFY(w.isVisible());
    QCOMPARE(cidade->text(), QStringLiteral("Lagoa Azul"));
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Editando);
    QVERIFY(f.libera(QStringLiteral("tantigos_alunos")));
    // With updates accepted again, the same close saves the pending city. The row is 000005
    // because the window opened on the first student by name.
    QVERIFY(w.close());
    QCOMPARE(f.texto(QStringLiteral("select Cidade from tantigos_alunos where Codigo = '000005'")), QStringLiteral("Lagoa Azul"));
}

// Supplies a main() that creates the application first, as widgets need one, and then runs the
// private slots.
QTEST_MAIN(TesteAlunoAntigo)
#include "tst_alunoantigo.moc"
