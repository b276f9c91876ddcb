/*
 * Drives the messages register and its read-only viewer against a test database and compares what
 * the form shows with what the table holds. The tests that open a window first create their own
 * BancoTeste and hand its connection name to it, so the database is declared first and outlives
 * windows on the stack. Steps go through mouse clicks or direct calls of the button methods, and
 * Mensagens::Gravador collects the messages and supplies the answers to questions. The viewer is a
 * single window reached through F_MostraMensagem, which later calls reuse.
 */
#include "BancoTeste.h"
#include "CadMensagens.h"
#include "Contexto.h"
#include "Mensagens.h"

#include "EditData.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTime>
#include <QToolButton>
#include <QtTest/QTest>

namespace {

// Gives the whole table as one string, fields split by '|' and rows by ';'. A null date becomes
// '-', while a null text is left out by concat_ws, so such a row has three parts: "-|10:00|Sem
// data". Null dates sort first, and an empty table yields an empty string.
QString tabela(const BancoTeste &b)
{
    return b.valor(QStringLiteral("select group_concat(concat_ws('|', ifnull(Data, '-'), Hora, Assunto, Mensagem) "
                                  "order by Data, Hora, Assunto separator ';') from tmensagens"))
        .toString();
}

using Estado = TF_Cadastro::Estado;

// Joins what the viewer displays as date, time, subject and text. The date is in the form's
// dd/MM/yyyy here, whereas tabela returns it as the database writes it, 2025-02-01.
QString campos(const TF_MostraMensagem &v)
{
    return QStringList{v.DBData->text(), v.DBHora->text(), v.DBAssunto->text(), v.DBMensagem->toPlainText()}.join(u'|');
}

} // namespace

class TesteCadMensagens : public QObject
{
    Q_OBJECT
private slots:
    // The context is global and visitanteNaoAltera changes the user type in it, so it is reset
    // before each test; otherwise later windows would open with the visitor's limits.
    void init() { Contexto().reinicia(); }
    void horaSemSegundos();
    void novaMensagemGravadaELida();
    void assuntoVazioNaoGrava();
    void edicaoEExclusao();
    void fecharComPendenteGrava();
    void erroDoBancoMantemEdicao();
    void visualizadorNavega();
    void visitanteNaoAltera();
    void contadorDicasEDuploClique();
};

// The seconds are cut, not rounded: 14:05:33 stays 14:05. Hours keep their leading zero.
void TesteCadMensagens::horaSemSegundos()
{
    QCOMPARE(HoraMensagem(QTime(14, 5, 33)), QStringLiteral("14:05"));
    QCOMPARE(HoraMensagem(QTime(9, 0, 0)), QStringLiteral("09:00"));
}

// Enters a message through the controls and reads it back from the table, through LeMensagens and
// from the form.
void TesteCadMensagens::novaMensagemGravadaELida()
{
    BancoTeste banco;
    Mensagens::Gravador msgs;
    TF_Mensagens janela(banco.nomeConexao());
    janela.show();
    QVERIFY(!janela.Grupo1->isEnabled());

    QTest::mouseClick(janela.BtNovo, Qt::LeftButton);
    QCOMPARE(janela.estado(), Estado::Inserindo);
    QCOMPARE(janela.EditData->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    // The time proposed is the current one, so only its length can be checked: five characters, as
    // in 14:05.
    QCOMPARE(janela.EditHora->text().size(), 5);

    // Fixed values replace the proposed date and time, so that the stored row can be compared
    // exactly.
    janela.EditData->setData(QDate(2025, 3, 3));
    janela.EditHora->setText(QStringLiteral("14:05"));
    janela.EditAssunto->setText(QStringLiteral("Reunião de pais"));
    // Enter in the text is a line break, not a move to the next control.
    janela.MemoMensagem->setFocus();
    janela.MemoMensagem->insertPlainText(QStringLiteral("Sexta às 19h"));
    QTest::keyClick(janela.MemoMensagem, Qt::Key_Return);
    QTest::keyClicks(janela.MemoMensagem, QStringLiteral("no patio"));
    QTest::mouseClick(janela.BtGravar, Qt::LeftButton);

    QVERIFY2(msgs.textos().isEmpty(), qPrintable(msgs.textos().join(u'\n')));
    QCOMPARE(janela.estado(), Estado::Navegando);
    // The line break typed with Return is stored as a single \n within the text.
    QCOMPARE(tabela(banco), QStringLiteral("2025-03-03|14:05|Reunião de pais|Sexta às 19h\nno patio"));
    const QList<LinhaMensagem> lidas = LeMensagens(banco.nomeConexao());
    QCOMPARE(lidas.size(), 1);
    QCOMPARE(lidas.first().Mensagem, QStringLiteral("Sexta às 19h\nno patio"));
    QCOMPARE(janela.EditAssunto->text(), QStringLiteral("Reunião de pais"));
}

// The subject is required. A refused save returns false, stores nothing and keeps the form in
// insert state with the text already typed.
void TesteCadMensagens::assuntoVazioNaoGrava()
{
    BancoTeste banco;
    Mensagens::Gravador msgs;
    TF_Mensagens janela(banco.nomeConexao());
    janela.show();
    janela.BtNovoClick();
    janela.MemoMensagem->setPlainText(QStringLiteral("sem assunto"));
    QVERIFY(!janela.BtGravarClick());
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("O Campo Assunto Precisa ser Preenchido")});
    QCOMPARE(janela.estado(), Estado::Inserindo);
    QCOMPARE(janela.MemoMensagem->toPlainText(), QStringLiteral("sem assunto"));
    QCOMPARE(banco.valor(QStringLiteral("select count(*) from tmensagens")).toInt(), 0);
}

// tmensagens takes just the four values inserted here, with no number to tell rows apart, so the
// register has to pick exactly one of two equal rows when it saves or deletes.
void TesteCadMensagens::edicaoEExclusao()
{
    BancoTeste banco;
    // Two identical rows: editing or deleting one leaves the other as it was.
    QVERIFY(banco.exec(QStringLiteral("insert into tmensagens values ('2025-01-10', '08:00', 'Aviso', 'texto'), "
                                      "('2025-01-10', '08:00', 'Aviso', 'texto'), (NULL, '10:00', 'Sem data', NULL)")));
    Mensagens::Gravador msgs;
    TF_Mensagens janela(banco.nomeConexao());
    janela.show();
    QCOMPARE(janela.dataset()->RecordCount(), 3);

    // The records are ordered by date with nulls first, so the last one is one of the two equal
    // rows and the first is the one without a date.
    QTest::mouseClick(janela.BtUltimo, Qt::LeftButton);
    QCOMPARE(janela.EditAssunto->text(), QStringLiteral("Aviso"));
    janela.BtEditarClick();
    janela.EditAssunto->setText(QStringLiteral("Aviso alterado"));
    QVERIFY(janela.BtGravarClick());
    // Just one of the twins may change. An update that matched on values alone would have altered
    // both.
    QCOMPARE(tabela(banco), QStringLiteral("-|10:00|Sem data;2025-01-10|08:00|Aviso|texto;2025-01-10|08:00|Aviso alterado|texto"));

    // The row without a date nor a text is found again by its null values.
    QTest::mouseClick(janela.BtPrimeiro, Qt::LeftButton);
    QCOMPARE(janela.EditAssunto->text(), QStringLiteral("Sem data"));
    // Answering no must leave all three rows. Only the second attempt, answered yes, removes one.
    msgs.responde({false});
    janela.BtExcluirClick();
    QCOMPARE(banco.valor(QStringLiteral("select count(*) from tmensagens")).toInt(), 3);
    msgs.responde({true});
    janela.BtExcluirClick();
    // The recorder keeps both questions, so the list holds the same text twice.
    QCOMPARE(msgs.textos(), QStringList(2, QStringLiteral("Deseja excluir o registro ativo?")));
    QCOMPARE(tabela(banco), QStringLiteral("2025-01-10|08:00|Aviso|texto;2025-01-10|08:00|Aviso alterado|texto"));
}

// Closing this register with an insert under way saves it, unlike the subjects register, where
// closing cancels the edit.
void TesteCadMensagens::fecharComPendenteGrava()
{
    BancoTeste banco;
    Mensagens::Gravador msgs;
    // The window deletes itself on closing. The QPointer turns null when that happens, so the
    // release can be checked without touching a dead object.
    QPointer<TF_Mensagens> janela = new TF_Mensagens(banco.nomeConexao());
    janela->show();
    janela->BtNovoClick();
    janela->EditAssunto->setText(QStringLiteral("Pendente"));
    janela->EditData->setData(QDate(2025, 12, 31));
    QVERIFY(janela->close());
    QCOMPARE(banco.valor(QStringLiteral("select concat(Data, ' ', Assunto) from tmensagens")).toString(),
             QStringLiteral("2025-12-31 Pendente"));
    // The deletion comes later, through the event loop, which QTRY_VERIFY keeps running while it
    // waits.
    QTRY_VERIFY(janela.isNull()); // released on close
}

void TesteCadMensagens::erroDoBancoMantemEdicao()
{
    BancoTeste banco;
    // The trigger refuses every insert, so neither saving nor the save attempted on closing can
    // succeed.
    QVERIFY(banco.exec(QStringLiteral("create trigger recusa before insert on tmensagens for each row "
                                      "signal sqlstate '45000' set message_text = 'quadro bloqueado'")));
    Mensagens::Gravador msgs;
    QPointer<TF_Mensagens> janela = new TF_Mensagens(banco.nomeConexao());
    janela->show();
    janela->BtNovoClick();
    janela->EditAssunto->setText(QStringLiteral("Não vai"));
    QVERIFY(!janela->BtGravarClick());
    // Only part of the message is compared, since the text reported may hold more than the
    // trigger's own words.
    QVERIFY(msgs.ultimo().contains(QStringLiteral("quadro bloqueado")));
    QCOMPARE(janela->estado(), Estado::Inserindo);
    QCOMPARE(janela->EditAssunto->text(), QStringLiteral("Não vai"));

    // Nor does closing lose it.
    QVERIFY(!janela->close());
    QVERIFY(!janela.isNull());
    // Cancelling drops the pending insert, so the next close has nothing to save and goes through.
    janela->BtCancelarClick();
    QVERIFY(janela->close());
}

// The viewer finds a message by date, time and subject and then moves through the others in date
// order: A, B, C, although they were inserted as B, A, C.
void TesteCadMensagens::visualizadorNavega()
{
    BancoTeste banco;
    QVERIFY(banco.exec(QStringLiteral("insert into tmensagens values ('2025-02-01', '09:00', 'B', 'segunda'), "
                                      "('2025-01-01', '07:30', 'A', 'primeira'), ('2025-03-01', '10:15', 'C', 'terceira')")));
    // Date and time match message B but the subject does not, so the call returns false and
    // creates no window.
    QVERIFY(!MostraMensagem(QStringLiteral("01/02/2025"), QStringLiteral("09:00"), QStringLiteral("X"), banco.nomeConexao()));
    QVERIFY(F_MostraMensagem == nullptr);
    QVERIFY(MostraMensagem(QStringLiteral("01/02/2025"), QStringLiteral("09:00"), QStringLiteral("B"), banco.nomeConexao()));
    TF_MostraMensagem *v = F_MostraMensagem;
    QVERIFY(v && v->isVisible());
    QCOMPARE(campos(*v), QStringLiteral("01/02/2025|09:00|B|segunda"));
    QVERIFY(v->DBAssunto->isReadOnly());

    QTest::mouseClick(v->BtProximo, Qt::LeftButton);
    QCOMPARE(campos(*v), QStringLiteral("01/03/2025|10:15|C|terceira"));
    QTest::mouseClick(v->BtProximo, Qt::LeftButton); // stays on the last
    QCOMPARE(campos(*v), QStringLiteral("01/03/2025|10:15|C|terceira"));
    QTest::mouseClick(v->BtPrimeiro, Qt::LeftButton);
    QCOMPARE(campos(*v), QStringLiteral("01/01/2025|07:30|A|primeira"));
    QTest::mouseClick(v->BtUltimo, Qt::LeftButton);
    QTest::mouseClick(v->BtAnterior, Qt::LeftButton);
    // From the last message, C, one step back gives B again.
    QCOMPARE(campos(*v), QStringLiteral("01/02/2025|09:00|B|segunda"));

    // The next double click reuses the window.
    QVERIFY(MostraMensagem(QStringLiteral("01/01/2025"), QStringLiteral("07:30"), QStringLiteral("A"), banco.nomeConexao()));
    QCOMPARE(F_MostraMensagem, v);
    QCOMPARE(campos(*v), QStringLiteral("01/01/2025|07:30|A|primeira"));
    // Deleted by hand, since the viewer stays alive between calls; its global pointer must be null
    // afterwards, or the next call would reuse a dead window.
    delete v;
    QVERIFY(F_MostraMensagem == nullptr);
}

// A visitor may read but not change anything. The buttons are disabled, and the methods behind
// them must refuse as well.
void TesteCadMensagens::visitanteNaoAltera()
{
    BancoTeste banco;
    QVERIFY(banco.exec(QStringLiteral("insert into tmensagens values ('2025-01-10', '08:00', 'Aviso', 'texto')")));
    Contexto().TipoUsuario = QStringLiteral("V");
    Mensagens::Gravador msgs;
    // A yes is queued so that, if the deletion did ask, it would be confirmed and the row would go
    // missing.
    msgs.responde({true});
    TF_Mensagens janela(banco.nomeConexao());
    janela.show();
    QVERIFY(!janela.BtNovo->isEnabled());
    QVERIFY(!janela.BtEditar->isEnabled());
    QVERIFY(!janela.BtExcluir->isEnabled());
    // Called directly because a disabled button ignores clicks, so clicking would not reach the
    // check inside the methods.
    janela.BtNovoClick();
    janela.BtEditarClick();
    QCOMPARE(janela.estado(), Estado::Navegando);
    janela.BtExcluirClick();
    // No message at all: the visitor is not even asked about the deletion.
    QVERIFY(msgs.textos().isEmpty());
    QCOMPARE(tabela(banco), QStringLiteral("2025-01-10|08:00|Aviso|texto"));
}

// Covers the captions, the record counter, the hints and the way from the list to the form.
void TesteCadMensagens::contadorDicasEDuploClique()
{
    BancoTeste banco;
    QVERIFY(banco.exec(QStringLiteral("insert into tmensagens values ('2025-02-01', '09:00', 'B', 'segunda'), "
                                      "('2025-01-01', '07:30', 'A', 'primeira'), ('2025-03-01', '10:15', 'C', 'terceira')")));
    TF_Mensagens janela(banco.nomeConexao());
    janela.show();
    QCOMPARE(janela.windowTitle(), QStringLiteral("Cadastramento de Mensagens"));
    QCOMPARE(janela.LbCabecalho->text(), QStringLiteral("Cadastro de Mensagens"));
    // the record counter of the register: position and number of messages
    QCOMPARE(janela.LbTotalReg->text(), QStringLiteral("Total de Reg."));
    // Position and total, starting on the first record: 1/3, then 3/3 after moving to the last
    // one.
    QCOMPARE(janela.LbRegistro->text(), QStringLiteral("1/3"));
    QTest::mouseClick(janela.BtUltimo, Qt::LeftButton);
    QCOMPARE(janela.LbRegistro->text(), QStringLiteral("3/3"));
    QCOMPARE(janela.EditAssunto->text(), QStringLiteral("C"));
    // the hints of the register's buttons and navigator
    const QList<QPair<QWidget *, const char *>> dicas{
        {janela.BtNovo, "Insere Novo Registro"},        {janela.BtGravar, "Grava Registro Corrente"},
        {janela.BtCancelar, "Cancela Registro Corrente"}, {janela.BtExcluir, "Deleta o Registro Corrente"},
        {janela.BtFechar, "Volta a Tela Inicial"},       {janela.BtPrimeiro, "Avança para o Primeiro Registro"},
        {janela.BtAnterior, "Registro Anterior"},        {janela.BtProximo, "Próximo Registro"},
        {janela.BtUltimo, "Avança para o Último Registro"}};
    for (const auto &d : dicas)
        QCOMPARE(d.first->toolTip(), QString::fromUtf8(d.second));
    // a double click in the list shows that message on "Cadastro", without editing it
    janela.TeclaF2();
    QCOMPARE(janela.PageControl1->currentWidget(), janela.Consulta);
    QCOMPARE(janela.PageControl1->tabText(1), QStringLiteral("Consulta - (F2)"));
    // Row 1, column 2 is the subject of the second message by date, which is B.
    const QModelIndex i = janela.Grade1->model()->index(1, 2);
    QCOMPARE(i.data().toString(), QStringLiteral("B"));
    const QPoint p = janela.Grade1->visualRect(i).center();
    // A real double click starts with a single one, so the row is first selected and then opened.
    // Both go to the viewport, because visualRect gives its coordinates.
    QTest::mouseClick(janela.Grade1->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(janela.Grade1->viewport(), Qt::LeftButton, {}, p);
    QCOMPARE(janela.PageControl1->currentWidget(), janela.Cadastro);
    QCOMPARE(janela.EditAssunto->text(), QStringLiteral("B"));
    QCOMPARE(janela.MemoMensagem->toPlainText(), QStringLiteral("segunda"));
    QCOMPARE(janela.LbRegistro->text(), QStringLiteral("2/3"));
    QCOMPARE(janela.estado(), Estado::Navegando);
    QVERIFY(!janela.Grupo1->isEnabled());
    // a new message starts with the focus in its date
    janela.activateWindow();
    // The focus widget is set only while one of the application's windows is active, so the test
    // waits for that before checking it.
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    QTest::mouseClick(janela.BtNovo, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), janela.EditData);
    // Leaves no insert pending when the window and its database are destroyed.
    janela.BtCancelarClick();
}

QTEST_MAIN(TesteCadMensagens)
#include "tst_cadmensagens.moc"
