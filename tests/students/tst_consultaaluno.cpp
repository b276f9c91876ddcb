// The quick student search: by name and by code, the class of the working year, the student
// shown from the look-up cursor, the keys.
#include "ApoioAlunos.h"
#include "ConsultaAluno.h"
#include "Dataset.h"
#include "JanelasAlunos.h"
#include "PesquisaAlunos.h"
#include "RegistroJanelas.h"

#include <QLineEdit>
#include <QRadioButton>

namespace {

// Reads one column as the text the grid displays, top to bottom, so a comparison checks row order
// as well as content. It goes through the model, so rows scrolled out of sight count too, and a
// list with no rows gives an empty result.
QStringList coluna(const Tf_consultaaluno &w, int c)
{
    QStringList r;
    for (int i = 0; i < w.Grade1->model()->rowCount(); ++i)
        r << w.Grade1->model()->index(i, c).data().toString();
    return r;
}

} // namespace

// Checks the quick search from the typed text to the rows listed, and from the row chosen to the
// student's details. Each test opens its own Tf_consultaaluno over four seeded students and reads
// the grid through coluna(). The row chosen also positions the shared cursor Dm_Base->TAluno1,
// which is checked beside the fields on screen. The failure test swaps the process-wide notice for
// failed opens, so it has to put it back when done.
class TesteConsultaAluno : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        f.abre();
        RegistraJanelasAlunos();
    }
    void cleanupTestCase() { f.fecha(); }
    void init()
    {
        f.prepara();
        // Each student covers a case: 000012 is enrolled in 2026, 000112 only in 2025, the other
        // two not at all. VASILIS holds SIL in the middle of the name, and three of the four codes
        // contain 12.
        QVERIFY(f.exec({QStringLiteral("insert into taluno (Codigo, Aluno, DataNasc, Telefone, Pai, Mae) values "
                                       "('000012', 'Maria Silva', '2014-02-03', '3333-0000', 'JOSÉ SILVA', 'LÚCIA SILVA'), "
                                       "('000112', 'ANTÔNIO SILVEIRA', null, null, null, null), "
                                       "('000120', 'BRUNO COSTA', null, null, null, null), "
                                       "('000300', 'VASILIS', null, null, null, null)"),
                        QStringLiteral("insert into tmatricula1 (Aluno, Turma, Turma1, Ano) values "
                                       "('000012', '000005', '5º ANO A', 2026), ('000112', '000004', '4º ANO A', 2025)")}));
    }
    void cleanup() { f.encerra(); }

    void porNomeEPorCodigo();
    void alunoEscolhido();
    void teclas();
    void listaQueNaoPodeSerLida();

private:
    BaseAlunos f;
};

void TesteConsultaAluno::porNomeEPorCodigo()
{
    Tf_consultaaluno w;
    QVERIFY(mostra(w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Consulta Aluno"));
    QCOMPARE(w.LbTitulo->text(), QStringLiteral("CONSULTA ALUNO"));
    QVERIFY(w.RbAluno->isChecked());
    // at first every student, by name
    QCOMPARE(coluna(w, 1), (QStringList{QStringLiteral("ANTÔNIO SILVEIRA"), QStringLiteral("BRUNO COSTA"),
                                        QStringLiteral("Maria Silva"), QStringLiteral("VASILIS")}));
    // "sil": every name that holds SIL in any letter case, by name
    digitaTexto(w.Edit1, QStringLiteral("sil"));
    // VASILIS is found, so the text may stand anywhere in the name and not only at the start of a
    // word.
    QCOMPARE(coluna(w, 1), (QStringList{QStringLiteral("ANTÔNIO SILVEIRA"), QStringLiteral("Maria Silva"),
                                        QStringLiteral("VASILIS")}));
    // ANTÔNIO SILVEIRA has a class, but of 2025; an enrolment outside the working year counts as
    // not enrolled.
    QCOMPARE(coluna(w, 2), (QStringList{QStringLiteral("Não matriculado"), QStringLiteral("5º ANO A - 2026"),
                                        QStringLiteral("Não matriculado")}));
    QCOMPARE(w.Grade1->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Dt Nascimento"));
    QCOMPARE(w.Grade1->model()->index(1, 3).data().toString(), QStringLiteral("03/02/2014"));
    // accents typed or not
    w.Edit1->setText(QStringLiteral("antônio"));
    QCOMPARE(coluna(w, 0), QStringList{QStringLiteral("000112")});
    // "Código" and "12": every code with 12, by code
    w.RbCodigo->click();
    // The spaces around 12 are ignored, and the digits may stand anywhere in the code: 000120
    // matches as well as 000012, while 000300 does not.
    w.Edit1->setText(QStringLiteral(" 12 "));
    QCOMPARE(coluna(w, 0), (QStringList{QStringLiteral("000012"), QStringLiteral("000112"), QStringLiteral("000120")}));
    // what the list holds does not grow with the students it could show
    QVERIFY(w.Lista->linhasPorLeitura() <= TPesquisaAlunos::kPorLeitura);
}

void TesteConsultaAluno::alunoEscolhido()
{
    Tf_consultaaluno w;
    QVERIFY(mostra(w));
    digitaTexto(w.Edit1, QStringLiteral("maria"));
    w.Grade1->setFocus();
    // Item views take mouse events on their viewport, and visualRect() is in viewport coordinates,
    // so the click is sent there and not to the grid itself.
    QTest::mouseClick(w.Grade1->viewport(), Qt::LeftButton, {}, w.Grade1->visualRect(w.Grade1->model()->index(0, 1)).center());
    Tabela *t = Dm_Base->TAluno1;
    // The cursor must be in code order and stand on the student clicked, whatever order the grid
    // lists.
    QCOMPARE(t->ordem(), QStringLiteral("Codigo"));
    QCOMPARE(t->FieldByName(QStringLiteral("Codigo")).AsString(), QStringLiteral("000012"));
    // Gathered into one list so that a single comparison covers all seven fields.
    const QStringList detalhe{w.EdCodigo->text(), w.EdAluno->text(), w.EdTurma->text(), w.EdDataNasc->text(),
                              w.EdTelefone->text(), w.EdPai->text(), w.EdMae->text()};
    QCOMPARE(detalhe, (QStringList{QStringLiteral("000012"), QStringLiteral("Maria Silva"), QStringLiteral("5º ANO A - 2026"),
                                   QStringLiteral("03/02/2014"), QStringLiteral("3333-0000"), QStringLiteral("JOSÉ SILVA"),
                                   QStringLiteral("LÚCIA SILVA")}));
    // a key moving in the grid moves the student shown
    w.Edit1->clear();
    // With the filter cleared all four are back by name, so row 0 is ANTÔNIO SILVEIRA and one Down
    // reaches BRUNO COSTA.
    w.Grade1->setCurrentIndex(w.Grade1->model()->index(0, 0));
    QTest::keyClick(w.Grade1, Qt::Key_Down);
    QCOMPARE(w.EdAluno->text(), QStringLiteral("BRUNO COSTA"));
    // it changes nothing
    QVERIFY(w.EdAluno->isReadOnly());
    QCOMPARE(f.numero(QStringLiteral("select count(*) from taluno")), 4);
}

void TesteConsultaAluno::teclas()
{
    Tf_consultaaluno w;
    QVERIFY(mostra(w));
    QCOMPARE(w.focusWidget(), w.Edit1);
    // Enter moves on, Escape closes
    QTest::keyClick(w.Edit1, Qt::Key_Return);
    // Only leaving the search field is required; which control comes next is left open.
    QVERIFY(w.focusWidget() != w.Edit1);
    QVERIFY(w.isVisible());
    // Sent to whichever control Enter reached, so Escape has to work away from the search field
    // too.
    QTest::keyClick(w.focusWidget(), Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    // "Fecha"
    QVERIFY(mostra(w));
    // The same window object was shown again after Escape, so closing hides it without making it
    // unusable.
    w.BtFecha->click();
    QVERIFY(!w.isVisible());
}

// May stand before the last test's body, since the class above already declares that slot; only
// the moc include has to come after the class.
QTEST_MAIN(TesteConsultaAluno)
// A search whose rows cannot be read says why where a failed open is said, instead of showing
// an empty list as if no student matched.
void TesteConsultaAluno::listaQueNaoPodeSerLida()
{
    QStringList ditos;
    // The notice keeps a reference to the local ditos, so it must be taken out before this
    // function returns, which the last line does.
    Dataset::defineAvisoFalhaAbertura([&ditos](const QString &m) { ditos << m; });
    Tf_consultaaluno w;
    QVERIFY(mostra(w));
    QCOMPARE(coluna(w, 0).size(), 4);
    // The search needs tmatricula1 for the class column, so renaming the table makes the next read
    // fail while the window is already open.
    QVERIFY(f.exec({QStringLiteral("rename table tmatricula1 to tmatricula1_fora")}));
    w.Edit1->setText(QStringLiteral("sil"));
    // Lets queued work of the window run before the list and the notices are compared.
    QCoreApplication::processEvents();
    QCOMPARE(coluna(w, 0), QStringList{});
    // One failed search gives one notice, and its text names the table that could not be read.
    QCOMPARE(ditos.size(), 1);
    QVERIFY2(ditos.first().contains(QStringLiteral("tmatricula1")), qPrintable(ditos.first()));
    QVERIFY(f.exec({QStringLiteral("rename table tmatricula1_fora to tmatricula1")}));
    // The text has to differ from "sil", because setting the same text again signals no change and
    // would start no search. SILV is in Silva and SILVEIRA but not in VASILIS, hence two rows.
    w.Edit1->setText(QStringLiteral("silv"));
    QCoreApplication::processEvents();
    QCOMPARE(coluna(w, 1), (QStringList{QStringLiteral("ANTÔNIO SILVEIRA"), QStringLiteral("Maria Silva")}));
    // Still the one notice from before: the search recovers in the same window without another.
    QCOMPARE(ditos.size(), 1);
    Dataset::defineAvisoFalhaAbertura({});
}

#include "tst_consultaaluno.moc"
