// The transcript editor's side panels offscreen against the server: physical education per
// year, the transfer record (made on entering "Data base", saved as typed) and the subject
// marks of the transfer.
#include "ApoioHistorico.h"
#include "ControlesVinculados.h"
#include "EditData.h"
#include "EditorHistorico.h"
#include "Escolhas.h"
#include "ModeloLinhas.h"
#include "PaineisHistorico.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest/QTest>
#include <memory>

using namespace ApoioHistorico;

namespace {

// Read back through linhas, which joins a row's columns with "/" and writes a null as "null", so
// the column order here is the order of the expected strings, as in "000001/2020/7ª/40/40/null".
// The sort by Ano keeps several rows comparable.
const QString SqlEducacao = QStringLiteral("select Aluno, Ano, Serie, aulas, frequencia, Observacao from teducacaofisica "
                                           "order by Ano");
// Unsorted, because the tests that use it expect a single row. Numero comes after Turma and before
// Ano, which matters when reading expected strings with many nulls.
const QString SqlRegistro = QStringLiteral("select Aluno, DataAte, Tipo, Turno, Serie, Turma, Numero, Ano from ttransferencia");
const QString SqlItens = QStringLiteral("select Disciplina, Disciplina1, Aulasdadas, Faltas, Unidade1, Unidade2, Unidade5, "
                                        "Observacao from titenstransferencia order by Disciplina");

} // namespace

// Each test drives the real editor window through its widgets and then checks the tables with
// direct queries, so both what is shown and what is stored are covered. The database lives for the
// whole run and is emptied before each test, while the window is made by abre and dropped in
// cleanup. Rows a test needs beforehand must be inserted before abre, so that the window finds
// them when it opens.
class TestePaineisHistorico : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void educacaoFisicaPorAno();
    void educacaoFisicaRecusas_data();
    void educacaoFisicaRecusas();
    void excluiEducacaoFisica();
    void registroFeitoAoEntrar();
    void notasRecusas_data();
    void notasRecusas();
    void notasDaTransferencia();
    void excluiRegistroMantemNotas();
    void excluiNota();

private:
    void abre();
    void registraEF(const QString &ano, const QString &serie, const QString &aulas, const QString &frequencia,
                    const QString &observacao = QString());
    // Looked up on each call rather than kept, because m_janela is replaced whenever abre runs
    // again. Valid only after abre.
    PainelEducacaoFisica *ef() const { return m_janela->EducacaoFisica; }
    PainelTransferencia *tr() const { return m_janela->Transferencia; }

    // Declared before m_janela, so it is destroyed after it: the window works on this object's
    // connection.
    std::unique_ptr<BancoTeste> m_banco;
    std::unique_ptr<TF_Historico1> m_janela;
};

// The context is shared by the whole program and is set up once for the run, not before each test.
// A value a test changes there stays for the next one, which is why abre writes the selected
// student every time.
void TestePaineisHistorico::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    Contexto().reinicia();
    Contexto().AnoBase = 2023;
    Contexto().TipoUsuario = QStringLiteral("A");
}

// Emptying comes first, so that the base rows put in by escola are the same for every test,
// whatever the previous one stored.
void TestePaineisHistorico::init()
{
    m_banco->esvaziaTabelas();
    QVERIFY(escola(*m_banco));
}

void TestePaineisHistorico::cleanup() { m_janela.reset(); }

void TestePaineisHistorico::cleanupTestCase() { m_banco.reset(); }

// The student must be in the context before the window is built. May be called twice in a test:
// the second window then shows what is read back from the database, not what the first one held.
void TestePaineisHistorico::abre()
{
    Contexto().AlunoSelecionado = QStringLiteral("000001");
    m_janela = std::make_unique<TF_Historico1>(nullptr, m_banco->nomeConexao());
    m_janela->show();
    m_janela->activateWindow();
    // Focus only reaches a widget of an active window. The tests check which field has it, and
    // entering "Data base" is what makes the transfer record, so nothing may go on before
    // activation.
    QVERIFY(QTest::qWaitForWindowActive(m_janela.get()));
}

// Fills all five edits, even with empty text, so nothing left from an earlier row is mixed into
// the new one, and then clicks the register button. It checks nothing itself: the caller looks at
// the messages and the table.
void TestePaineisHistorico::registraEF(const QString &ano, const QString &serie, const QString &aulas,
                                       const QString &frequencia, const QString &observacao)
{
    ef()->AnoLetivoEF->setText(ano);
    ef()->SerieAnoEF->setText(serie);
    ef()->AulasDadasEF->setText(aulas);
    ef()->FrequenciaEF->setText(frequencia);
    ef()->ObservacaoEF->setText(observacao);
    ef()->BitBtn4->click();
}

// One row per year: registering a year again edits its row; the edits are emptied and the list
// shows the rows; a row chosen in the list comes back into the edits.
void TestePaineisHistorico::educacaoFisicaPorAno()
{
    abre();
    Mensagens::Gravador msgs;
    registraEF(QStringLiteral("2019"), QStringLiteral("6ª"), QStringLiteral("40"), QStringLiteral("38"),
               QStringLiteral("DISPENSADO EM MAIO"));
    registraEF(QStringLiteral("2020"), QStringLiteral("7ª"), QStringLiteral("40"), QStringLiteral("40"));
    registraEF(QStringLiteral("2019"), QStringLiteral("6ª"), QStringLiteral("42"), QStringLiteral("39"));
    QVERIFY2(msgs.textos().isEmpty(), qPrintable(msgs.textos().join(u'|')));
    // The third call gave no observation, so 2019 ends as 42/39/null: registering a year again
    // overwrites the whole row, including the "DISPENSADO EM MAIO" stored by the first call.
    QCOMPARE(linhas(*m_banco, SqlEducacao),
             (QStringList{"000001/2019/6ª/42/39/null", "000001/2020/7ª/40/40/null"}));
    QCOMPARE(ef()->AnoLetivoEF->text(), QString());
    QVERIFY(ef()->AnoLetivoEF->hasFocus());
    QCOMPARE(ef()->Linhas->rowCount(), 2);
    // Row 1 is the second in the list, here 2020.
    ef()->DBGrid1->setCurrentIndex(ef()->Linhas->index(1, 0));
    QCOMPARE(ef()->AnoLetivoEF->text() + u'/' + ef()->SerieAnoEF->text() + u'/' + ef()->FrequenciaEF->text(),
             QStringLiteral("2020/7ª/40"));
    // a view switch shows the first row again
    m_janela->BtEditarClick();
    QCOMPARE(ef()->AnoLetivoEF->text(), QStringLiteral("2019"));
}

void TestePaineisHistorico::educacaoFisicaRecusas_data()
{
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("aulas");
    QTest::addColumn<QString>("frequencia");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("foco");
    // The year holds a capital letter O instead of a zero. Each case has a single bad value, so
    // the message and the focused field can only come from that one.
    QTest::newRow("ano com letra") << "2O19" << "40" << "38" << "Ano deve ser um número inteiro" << "AnoLetivoEF";
    QTest::newRow("aulas vazias") << "2019" << "" << "38" << "Aulas dadas deve ser um número inteiro" << "AulasDadasEF";
    QTest::newRow("frequência decimal") << "2019" << "40" << "38.5" << "Frequência deve ser um número inteiro"
                                        << "FrequenciaEF";
}

void TestePaineisHistorico::educacaoFisicaRecusas()
{
    QFETCH(QString, ano);
    QFETCH(QString, aulas);
    QFETCH(QString, frequencia);
    QFETCH(QString, mensagem);
    QFETCH(QString, foco);
    abre();
    Mensagens::Gravador msgs;
    registraEF(ano, QStringLiteral("6ª"), aulas, frequencia);
    QCOMPARE(msgs.textos(), QStringList{mensagem});
    // A refusal must leave the cursor in the field at fault, found here by its object name.
    QCOMPARE(QApplication::focusWidget()->objectName(), foco);
    QCOMPARE(m_banco->valor(QStringLiteral("select count(*) from teducacaofisica")).toInt(), 0);
}

void TestePaineisHistorico::excluiEducacaoFisica()
{
    abre();
    // The recorder answers no to confirmations until told otherwise, so the first deletion attempt
    // must leave both rows in place.
    Mensagens::Gravador msgs(false);
    ef()->BitBtn5->click();
    // With no rows the panel gives this message without asking for confirmation first.
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Não existe registro de educação física para excluir.")});
    registraEF(QStringLiteral("2019"), QStringLiteral("6ª"), QStringLiteral("40"), QStringLiteral("38"));
    registraEF(QStringLiteral("2020"), QStringLiteral("7ª"), QStringLiteral("40"), QStringLiteral("38"));
    ef()->DBGrid1->setCurrentIndex(ef()->Linhas->index(1, 0));
    // Drops the message of the empty list, so the next comparison sees the question alone.
    msgs.limpa();
    ef()->BitBtn5->click();
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Confirma a eliminação do Registro de EF?")});
    QCOMPARE(m_banco->valor(QStringLiteral("select count(*) from teducacaofisica")).toInt(), 2);
    msgs.responde({true});
    ef()->DBGrid1->setCurrentIndex(ef()->Linhas->index(1, 0));
    ef()->BitBtn5->click();
    // Only the chosen row, 2020, goes. The 2019 row proves that the deletion is limited to one
    // year.
    QCOMPARE(linhas(*m_banco, QStringLiteral("select Ano from teducacaofisica")), QStringList{QStringLiteral("2019")});
    QCOMPARE(ef()->AnoLetivoEF->text(), QString());
}

// Entering "Data base" of a student without a transfer record makes it at once, numbered with
// the student's code; what is typed in the record's fields is saved as the editor closes.
void TestePaineisHistorico::registroFeitoAoEntrar()
{
    abre();
    m_janela->Paineis->setCurrentWidget(tr());
    // Showing the panel alone stores nothing; the record appears only when the focus enters the
    // date field on the next line.
    QCOMPARE(m_banco->valor(QStringLiteral("select count(*) from ttransferencia")).toInt(), 0);
    tr()->DataBaseTR->setFocus();
    QCOMPARE(linhas(*m_banco, SqlRegistro),
             QStringList{QStringLiteral("000001/null/null/null/null/null/000001/null")});
    QCOMPARE(tr()->DBEdit12->text(), QStringLiteral("000001"));
    // From here on the fields are only filled in, with no button to register them. Closing the
    // editor is what writes them.
    tr()->DataBaseTR->setData(QDate(2023, 6, 10));
    tr()->DBEdit5->setText(QStringLiteral("2023"));
    tr()->DBComboBox1->setValor(QStringLiteral("tarde"));
    tr()->DBEdit4->setText(QStringLiteral("6A"));
    tr()->DBEdit11->setText(QStringLiteral("6º ANO"));
    tr()->DBRadioGroup1->setValor(QStringLiteral("R"));
    Mensagens::Gravador msgs;
    m_janela->BtFechar->click();
    QVERIFY(!m_janela->isVisible());
    // Shows which field feeds which column: DBEdit11 gives Serie, DBEdit4 Turma, DBEdit5 Ano and
    // DBRadioGroup1 Tipo. Numero keeps the student's code given when the record was made.
    QCOMPARE(linhas(*m_banco, SqlRegistro),
             QStringList{QStringLiteral("000001/2023-06-10/R/tarde/6º ANO/6A/000001/2023")});
    // opened again, the record shows what was saved
    abre();
    // The date stored as 2023-06-10 is shown day first, as 10/06/2023.
    QCOMPARE(tr()->DBComboBox1->Valor() + u'/' + tr()->DBEdit4->text() + u'/' + tr()->DataBaseTR->text(),
             QStringLiteral("tarde/6A/10/06/2023"));
}

void TestePaineisHistorico::notasRecusas_data()
{
    QTest::addColumn<QString>("disciplina");
    QTest::addColumn<QString>("aulas");
    QTest::addColumn<QString>("faltas");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("sem disciplina") << "" << "40" << "2" << "Disciplina deve ser um número inteiro";
    // "4O" ends in the letter O, not a zero.
    QTest::newRow("aulas com letra") << "000001" << "4O" << "2" << "Aulas dadas deve ser um número inteiro";
    QTest::newRow("faltas vazias") << "000001" << "40" << "" << "Faltas deve ser um número inteiro";
}

void TestePaineisHistorico::notasRecusas()
{
    QFETCH(QString, disciplina);
    QFETCH(QString, aulas);
    QFETCH(QString, faltas);
    QFETCH(QString, mensagem);
    abre();
    // An empty code stands for no choice at all, so the selector is left untouched in that case.
    if (!disciplina.isEmpty())
        QVERIFY(tr()->DisciplinaTR->escolhe(disciplina));
    tr()->AulasDadasTR->setText(aulas);
    tr()->FaltasTR->setText(faltas);
    Mensagens::Gravador msgs;
    tr()->BitBtn6->click();
    QCOMPARE(msgs.textos(), QStringList{mensagem});
    QCOMPARE(m_banco->valor(QStringLiteral("select count(*) from titenstransferencia")).toInt(), 0);
    // Registering a mark also stores the transfer record, so a refusal must come before either
    // table is written.
    QCOMPARE(m_banco->valor(QStringLiteral("select count(*) from ttransferencia")).toInt(), 0);
}

// Marks registered for a subject: stored as typed ("," becoming ".", "0,0" left as it was),
// the subject's name copied; a subject registered again replaces its row. What the record's
// fields hold is saved with them, not dropped.
void TestePaineisHistorico::notasDaTransferencia()
{
    abre();
    Mensagens::Gravador msgs;
    // The focus never enters "Data base" here, so no record exists yet. Registering the mark has
    // to make it, with this class in it.
    tr()->DBEdit4->setText(QStringLiteral("7B"));
    QVERIFY(tr()->DisciplinaTR->escolhe(QStringLiteral("000002")));
    // Emptied first so the typed keys do not join the text already there. Real key presses are
    // sent because setText would bypass the key handling, and the "," typed here has to end up as
    // ".".
    tr()->Nota1TR->clear();
    QTest::keyClicks(tr()->Nota1TR, QStringLiteral("7,5"));
    tr()->AulasDadasTR->setText(QStringLiteral("40"));
    tr()->FaltasTR->setText(QStringLiteral("3"));
    tr()->Edit1->setText(QStringLiteral("TRANSFERIDO EM JUNHO"));
    tr()->BitBtn6->click();
    QVERIFY2(msgs.textos().isEmpty(), qPrintable(msgs.textos().join(u'|')));
    // Unidade1 holds the typed mark as 7.5, while the two untouched marks are stored as "0,0",
    // comma included.
    QCOMPARE(linhas(*m_banco, SqlItens),
             QStringList{QStringLiteral("000002/PORTUGUÊS/40/3/7.5/0,0/0,0/TRANSFERIDO EM JUNHO")});
    QCOMPARE(linhas(*m_banco, SqlRegistro),
             QStringList{QStringLiteral("000001/null/null/null/null/7B/000001/null")});
    QVERIFY(tr()->DisciplinaTR->vazio());
    QCOMPARE(tr()->Nota1TR->text() + tr()->AulasDadasTR->text(), QString());
    QCOMPARE(tr()->Itens->rowCount(), 1);

    // the row chosen in the list comes back into the entry; registered again, it is replaced
    tr()->DBGrid2->setCurrentIndex(tr()->Itens->index(0, 0));
    QCOMPARE(tr()->DisciplinaTR->texto() + u'/' + tr()->Nota1TR->text() + u'/' + tr()->Edit1->text(),
             QStringLiteral("PORTUGUÊS/7.5/TRANSFERIDO EM JUNHO"));
    // Only the second mark changes. The classes, absences, first mark and observation of the
    // replaced row come from what choosing it in the list loaded back.
    tr()->Nota2TR->setText(QStringLiteral("6.0"));
    tr()->BitBtn6->click();
    QCOMPARE(linhas(*m_banco, SqlItens),
             QStringList{QStringLiteral("000002/PORTUGUÊS/40/3/7.5/6.0/0,0/TRANSFERIDO EM JUNHO")});
    QVERIFY(tr()->DisciplinaTR->escolhe(QStringLiteral("000001")));
    tr()->AulasDadasTR->setText(QStringLiteral("38"));
    // Zero absences are accepted, unlike an empty field, which is refused.
    tr()->FaltasTR->setText(QStringLiteral("0"));
    tr()->BitBtn6->click();
    QCOMPARE(m_banco->valor(QStringLiteral("select count(*) from titenstransferencia")).toInt(), 2);
    QCOMPARE(tr()->Itens->rowCount(), 2);
}

// Deleting the transfer record keeps its subject marks, which stay listed.
void TestePaineisHistorico::excluiRegistroMantemNotas()
{
    // Both rows are inserted directly and carry the same student code, so the window opens with a
    // record and a mark already present.
    QVERIFY(executa(*m_banco,
                    {QStringLiteral("insert into ttransferencia (Aluno, Numero, Ano, Turma) values ('000001', '000001', "
                                    "2023, '6A')"),
                     QStringLiteral("insert into titenstransferencia (Aluno, Disciplina, Disciplina1, Unidade1) values "
                                    "('000001', '000001', 'MATEMÁTICA', '7.0')")}));
    abre();
    // An existing record is shown on opening, without entering "Data base".
    QCOMPARE(tr()->DBEdit4->text(), QStringLiteral("6A"));
    // The first answer is no, so the record must still be there; the yes given further down
    // applies to the second click.
    Mensagens::Gravador msgs(false);
    tr()->SpeedButton1->click();
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Confirma a eliminação do Registro de transferência?")});
    QCOMPARE(m_banco->valor(QStringLiteral("select count(*) from ttransferencia")).toInt(), 1);
    msgs.responde({true});
    tr()->SpeedButton1->click();
    QCOMPARE(m_banco->valor(QStringLiteral("select count(*) from ttransferencia")).toInt(), 0);
    QCOMPARE(tr()->DBEdit4->text(), QString());
    QCOMPARE(m_banco->valor(QStringLiteral("select count(*) from titenstransferencia")).toInt(), 1);
    QCOMPARE(tr()->Itens->rowCount(), 1);
    msgs.limpa();
    // The third click finds no record, so it must report that instead of asking again.
    tr()->SpeedButton1->click();
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Não existe registro de transferência para excluir.")});
    // closing does not make the record again
    m_janela->BtFechar->click();
    QCOMPARE(m_banco->valor(QStringLiteral("select count(*) from ttransferencia")).toInt(), 0);
}

void TestePaineisHistorico::excluiNota()
{
    // The third row belongs to another student and must neither be listed nor deleted. The open
    // student has two rows, and deleting the second, 000002, leaves one in the list and two in the
    // table.
    QVERIFY(m_banco->exec(QStringLiteral("insert into titenstransferencia (Aluno, Disciplina, Disciplina1) values "
                                         "('000001', '000001', 'MATEMÁTICA'), ('000001', '000002', 'PORTUGUÊS'), "
                                         "('000002', '000001', 'MATEMÁTICA')")));
    abre();
    Mensagens::Gravador msgs(true);
    tr()->DBGrid2->setCurrentIndex(tr()->Itens->index(1, 0));
    tr()->BitBtn7->click();
    // The question has the same wording as the one for deleting the whole record, so the text
    // alone does not tell which deletion ran; the rows checked next do.
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Confirma a eliminação do Registro de transferência?")});
    QCOMPARE(linhas(*m_banco, QStringLiteral("select Aluno, Disciplina from titenstransferencia order by Aluno, Disciplina")),
             (QStringList{"000001/000001", "000002/000001"}));
    QCOMPARE(tr()->Itens->rowCount(), 1);
}

// Supplies the main function with a QApplication, which the widgets need. The moc file is included
// below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestePaineisHistorico)
#include "tst_paineishistorico.moc"
