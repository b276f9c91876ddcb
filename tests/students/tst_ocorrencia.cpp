// The incidents: the register for the office and for a teacher (who reaches only the teacher's
// own incidents), the picks through the search dialog, the names copied from the codes at every
// save, the counter, a student deleted meanwhile, and the list of a period.
#include "../core/ApoioCadastro.h"
#include "ApoioImpressao.h"
#include "Consulta.h"
#include "EditData.h"
#include "Mensagens.h"
#include "Ocorrencia.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

using namespace ApoioImpressao;

// Exercises the incident window and its period list against a small database with three incidents,
// one of teacher 000007 and two of teacher 000008, to whom the user is linked. The database is
// built for a user type, so the tests that take the type from their data row tear down what init()
// made and build it again. Picks through the search dialog are queued before the button that opens
// it is clicked. Results are read both from the window and straight from the tables, so that what
// is shown and what is stored are checked separately.
class TesteOcorrencia : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { f.abre(); }
    void cleanupTestCase() { f.fecha(); }
    void init() { prepara(QStringLiteral("A")); }
    void cleanup()
    {
        // The dialog goes first, since it works on the shared connection that is removed below.
        // The pointer is cleared because troca() also runs this function in the middle of a test,
        // and QtTest runs it again at the end; deleting a null pointer does nothing.
        delete F_Consulta;
        F_Consulta = nullptr;
        f.encerra();
        QSqlDatabase::removeDatabase(QStringLiteral("ADConnection"));
    }

    void registroDoUsuario_data();
    void registroDoUsuario();
    void novaComEscolhasECopias();
    void alunoExcluidoNoMeioTempo();
    void listaDoPeriodo_data();
    void listaDoPeriodo();

private:
    // A fresh database for a user of the type (the search dialog works on the shared connection).
    void prepara(const QString &tipo)
    {
        f.prepara(tipo);
        Contexto().ProfessorVinculado = QStringLiteral("000008");
        f.banco->outraConexao(QStringLiteral("ADConnection"));
        QVERIFY(f.banco->exec(QStringLiteral("insert into taluno (Codigo, Aluno) values ('000010', 'BETO'), ('000011', 'ANA')")));
        QVERIFY(f.banco->exec(QStringLiteral("insert into tprofessor (Codigo, Professor) values ('000007', 'LIA'), ('000008', 'RUI')")));
        QVERIFY(f.banco->exec(QStringLiteral("insert into tdisciplina (Codigo, Disciplina) values ('000003', 'HISTÓRIA')")));
        QVERIFY(f.banco->exec(QStringLiteral(
            "insert into tocorrencia (Codigo, Aluno, Aluno1, Data, Horario, Aula, Professor, Professor1, Disciplina, "
            "Disciplina1, Ocorrencia) values "
            "('000001', '000010', 'BETO', '2026-03-02', '08:00', '1', '000007', 'LIA', '000003', 'HISTÓRIA', 'CONVERSA'), "
            "('000002', '000011', 'ANA', '2026-03-05', '09:00', '2', '000008', 'RUI', null, null, 'ATRASO'), "
            "('000003', '000010', 'BETO', '2026-04-10', '10:00', '3', '000008', 'RUI', null, null, 'BRIGA')")));
        // The next saved incident must therefore get the code 000100.
        QVERIFY(f.banco->exec(QStringLiteral("update tseg set UltimoOcorrencia = 99")));
    }
    void troca(const QString &tipo)
    {
        // init() has already built a database for type A, so it is taken down in full before the
        // one for the wanted type is made.
        cleanup();
        prepara(tipo);
    }
    // Answers the next search dialog with the first row found for the text.
    void escolheNaConsulta(const QString &texto)
    {
        // Call this before the click that opens the dialog: the zero timer fires in the event loop
        // of the dialog, and F_Consulta is read only then. The text is captured by value because
        // the caller's string may be gone by that time.
        QTimer::singleShot(0, this, [texto] {
            F_Consulta->Edit1->setText(texto);
            F_Consulta->Edit1Change();
            F_Consulta->Grade1->setCurrentIndex(F_Consulta->Grade1->model()->index(0, 0));
            F_Consulta->Grade1DblClick();
        });
    }
    BaseCadastro f;
};

void TesteOcorrencia::registroDoUsuario_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QStringList>("codigos");
    QTest::newRow("secretaria") << QStringLiteral("A")
                                << QStringList{QStringLiteral("000001"), QStringLiteral("000002"), QStringLiteral("000003")};
    // Incident 000001 belongs to teacher 000007, so a teacher linked to 000008 sees only the other
    // two.
    QTest::newRow("professor") << QStringLiteral("P") << QStringList{QStringLiteral("000002"), QStringLiteral("000003")};
}

void TesteOcorrencia::registroDoUsuario()
{
    QFETCH(QString, tipo);
    QFETCH(QStringList, codigos);
    troca(tipo);
    TF_Ocorrencia w;
    QVERIFY(mostra(w));
    QStringList vistos;
    // Walks the window's own dataset, so the order of the codes is checked along with the filter
    // by teacher.
    for (w.dataset()->First(); !w.dataset()->Eof(); w.dataset()->Next())
        vistos << w.dataset()->FieldByName(QStringLiteral("Codigo")).AsString();
    QCOMPARE(vistos, codigos);
    // another teacher's incident cannot be opened by its code
    Mensagens::Gravador msgs;
    w.DBZeros1->setText(QStringLiteral("000001"));
    QTest::keyClick(w.DBZeros1, Qt::Key_Return);
    // Both sides are booleans: the office must end up editing 000001, and the teacher must not.
    QCOMPARE(w.estado() == TF_Cadastro::Estado::Editando, tipo == QLatin1String("A"));
    w.BtCancelarClick();
    // the list tab's search by name
    w.TeclaF2();
    QCOMPARE(colunaDaLista(w, 0).size(), codigos.size());
    // A small "b" must land on a row of BETO, whose name is stored in capitals. Both user types
    // have such a row.
    QTest::keyClicks(w.Edit2, "b");
    QCOMPARE(w.dataset()->FieldByName(QStringLiteral("Aluno1")).AsString(), QStringLiteral("BETO"));
    // a teacher's new incident without a teacher leaves the teacher's view after the save
    if (tipo == QLatin1String("P")) {
        w.PageControl1->setCurrentWidget(w.Cadastro);
        clica(w.BtNovo);
        // Only the student is picked, so the record is saved with no teacher and falls outside the
        // filter on 000008. The list stays at two rows while the table grows from three to four.
        escolheNaConsulta(QStringLiteral("ANA"));
        clica(w.BtAluno);
        QVERIFY(w.BtGravarClick());
        w.TeclaF2();
        QCOMPARE(colunaDaLista(w, 0).size(), codigos.size());
        QCOMPARE(f.numero(QStringLiteral("select count(*) from tocorrencia")), 4);
    }
}

void TesteOcorrencia::novaComEscolhasECopias()
{
    TF_Ocorrencia w;
    QVERIFY(mostra(w));
    Mensagens::Gravador msgs;
    clica(w.BtNovo);
    // The code stays at zeros until the save; cancelling here must leave the counter at 99.
    QCOMPARE(w.DBZeros1->text(), QStringLiteral("000000"));
    clica(w.BtCancelar);
    QCOMPARE(f.numero(QStringLiteral("select UltimoOcorrencia from tseg")), 99);
    clica(w.BtNovo);
    QTest::keyClicks(w.EditOcorrencia, "SAIU SEM LICENCA");
    // The refused save must keep the new record open, since the picks below go on filling the same
    // one.
    QVERIFY(!w.BtGravarClick());
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("O Campo Aluno Precisa ser Preenchido")});
    escolheNaConsulta(QStringLiteral("BETO"));
    clica(w.BtAluno);
    QCOMPARE(w.EditAluno->text(), QStringLiteral("BETO"));
    escolheNaConsulta(QStringLiteral("HIST"));
    clica(w.BtDisciplina);
    QCOMPARE(w.EditDisciplina->text(), QStringLiteral("HISTÓRIA"));
    QVERIFY(w.BtGravarClick());
    // The counter goes from 99 to 100 in the save, and the code is that number padded to six
    // digits.
    QCOMPARE(w.DBZeros1->text(), QStringLiteral("000100"));
    QCOMPARE(f.numero(QStringLiteral("select UltimoOcorrencia from tseg")), 100);
    // concat_ws leaves out null values but keeps empty strings. The single bar at the end of the
    // expected text thus means that one of the two teacher columns is empty and the other null;
    // two nulls would give no bar and two empty strings would give two.
    QCOMPARE(f.texto(QStringLiteral("select concat_ws('|', Aluno, Aluno1, Disciplina, Disciplina1, Ocorrencia, "
                                    "Professor, Professor1) from tocorrencia where Codigo = '000100'")),
             QStringLiteral("000010|BETO|000003|HISTÓRIA|SAIU SEM LICENCA|"));
    // a student renamed meanwhile: the next save copies the name again from the code
    QVERIFY(f.banco->exec(QStringLiteral("update taluno set Aluno = 'ROBERTO' where Codigo = '000010'")));
    clica(w.BtEditar);
    // Only the class number is touched, so a change of Aluno1 from BETO to ROBERTO can come only
    // from the copy made by the save.
    w.EditAula->setText(QStringLiteral("5"));
    QVERIFY(w.BtGravarClick());
    QCOMPARE(f.texto(QStringLiteral("select concat(Aluno1, '|', Aula) from tocorrencia where Codigo = '000100'")),
             QStringLiteral("ROBERTO|5"));
}

void TesteOcorrencia::alunoExcluidoNoMeioTempo()
{
    TF_Ocorrencia w;
    QVERIFY(mostra(w));
    Mensagens::Gravador msgs;
    QVERIFY(w.dataset()->Locate(QStringLiteral("Codigo"), QStringLiteral("000002")));
    clica(w.BtEditar);
    // The student is deleted while the edit is already open, so only a check made at the save can
    // notice it.
    QVERIFY(f.banco->exec(QStringLiteral("delete from taluno where Codigo = '000011'")));
    w.EditOcorrencia->setText(QStringLiteral("ATRASO DE 20 MINUTOS"));
    QVERIFY(!w.BtGravarClick());
    QCOMPARE(msgs.textos(),
             QStringList{QStringLiteral("O aluno de código 000011 não está mais cadastrado. Escolha o aluno novamente.")});
    // A refused save must lose nothing: the window stays in edit with the typed text, and the row
    // in the table still has the old one.
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Editando);
    QCOMPARE(w.EditOcorrencia->text(), QStringLiteral("ATRASO DE 20 MINUTOS"));
    QCOMPARE(f.texto(QStringLiteral("select Ocorrencia from tocorrencia where Codigo = '000002'")), QStringLiteral("ATRASO"));
    w.BtCancelarClick();
}

void TesteOcorrencia::listaDoPeriodo_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<bool>("porNome");
    QTest::addColumn<QDate>("ate");
    QTest::addColumn<QStringList>("ocorrencias");
    const QDate de(2026, 3, 1);
    // ANA comes before BETO, and the two incidents of BETO follow by date, 2 March and then 10
    // April.
    QTest::newRow("por nome") << QStringLiteral("A") << true << QDate(2026, 4, 30)
                              << QStringList{QStringLiteral("ATRASO"), QStringLiteral("CONVERSA"), QStringLiteral("BRIGA")};
    QTest::newRow("por data") << QStringLiteral("A") << false << QDate(2026, 4, 30)
                              << QStringList{QStringLiteral("CONVERSA"), QStringLiteral("ATRASO"), QStringLiteral("BRIGA")};
    // Ending on 31 March drops the incident of 10 April.
    QTest::newRow("março") << QStringLiteral("A") << false << QDate(2026, 3, 31)
                           << QStringList{QStringLiteral("CONVERSA"), QStringLiteral("ATRASO")};
    QTest::newRow("professor") << QStringLiteral("P") << true << QDate(2026, 4, 30)
                               << QStringList{QStringLiteral("ATRASO"), QStringLiteral("BRIGA")};
    // The period is the single day of 1 March, one day before the first incident.
    QTest::newRow("período vazio") << QStringLiteral("A") << true << QDate(2026, 3, 1) << QStringList();
}

void TesteOcorrencia::listaDoPeriodo()
{
    QFETCH(QString, tipo);
    QFETCH(bool, porNome);
    QFETCH(QDate, ate);
    QFETCH(QStringList, ocorrencias);
    troca(tipo);
    QString erro;
    auto r = TF_Listocorrencias::Lista(f.banco->db(), QDate(2026, 3, 1), ate, porNome, &erro);
    // An empty period is no error: the report must still be returned, only without records.
    QVERIFY2(r, qPrintable(erro));
    QCOMPARE(r->temRegistros(), !ocorrencias.isEmpty());
    if (ocorrencias.isEmpty()) {
        // With nothing to print, the same dates are tried through the window, which must refuse
        // the preview and tell the user why.
        TF_Listocorrencias w;
        w.EditDe->setData(QDate(2026, 3, 1));
        w.EditAte->setData(ate);
        Mensagens::Gravador msgs;
        QVERIFY(!w.BtVisualizarClick());
        QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Não tem ocorrênias para este período.")});
        return;
    }
    // The printed texts are grouped by the name of their item, so each list holds one column in
    // the order of the printed lines.
    const QHash<QString, QStringList> itens = porId(r->itens());
    QCOMPARE(itens.value(QStringLiteral("lbTitulo")), QStringList{QStringLiteral("Listagem de Ocorrências")});
    QCOMPARE(itens.value(QStringLiteral("Ocorrencia")), ocorrencias);
    QCOMPARE(itens.value(QStringLiteral("lbTotal")), QStringList{QString::number(ocorrencias.size())});
    // These values hold only for the office's list by name, where the first line is ANA's incident
    // of 5 March with teacher RUI. The empty row has the same type and order but has already
    // returned above.
    if (porNome && tipo == QLatin1String("A")) {
        QCOMPARE(itens.value(QStringLiteral("Aluno1")), (QStringList{QStringLiteral("ANA"), QStringLiteral("BETO"), QStringLiteral("BETO")}));
        QCOMPARE(itens.value(QStringLiteral("Data")).first(), QStringLiteral("05/03/2026"));
        QCOMPARE(itens.value(QStringLiteral("Professor1")).first(), QStringLiteral("RUI"));
    }
}

QTEST_MAIN(TesteOcorrencia)
#include "tst_ocorrencia.moc"
