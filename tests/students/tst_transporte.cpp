// School transport: the drivers, routes, vehicles and trips registers (counter, required
// fields, delete guard, renames that reach the copies only with the save), and the lists of
// transported students and of the trips of a period.
#include "ApoioListas.h"
#include "Consulta.h"
#include "EditData.h"
#include "Motoristas.h"
#include "Rotas.h"
#include "Transportados.h"
#include "TransportadosPeriodo.h"
#include "TransporteEscolar.h"
#include "Veiculos.h"

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

namespace {

// Drives the transport registers and lists against one seeded set of students, routes, vehicles,
// drivers and trips, which init() inserts again before each slot. The register slots type into the
// forms, save, cancel or delete, and then read the tables to see what reached them. The list slots
// set the filters, call Relacao() and compare its items by id. A route name is copied into taluno
// and a plate into ttransporte, so the rename slots watch those columns before, during and after
// the edit. The expected codes, totals and orders all derive from the rows below.
const char *const kDados[] = {
    "update tempresa set Empresa = 'ESCOLA MODELO', Secretario = 'JOANA SECRETARIA'",
    "insert into tturma (Codigo, Descricao) values ('000001', '1 ANO A'), ('000002', '2 ANO B')",
    "insert into tturmaano (ano, turma, turno) values (2026, '000001', 'Manhã'), (2026, '000002', 'Tarde')",
    "insert into trotas (id, RotaTransporte) values (1, 'ROTA NORTE'), (2, 'ROTA SUL')",
    "insert into tveiculos (Placa, Descricao) values ('ABC1234', 'ONIBUS AMARELO'), ('XYZ9876', 'VAN BRANCA')",
    "insert into tmotoristas (Codigo, Nome) values ('000001', 'JOSE MOTORISTA'), ('000002', 'PEDRO MOTORISTA')",
    // documents: all three, the identity number alone, none; a student outside transport, one of
    // another year and one without a route
    "insert into taluno (Codigo, Aluno, TransporteEscolar, RotaTransporte, CertidaoNascimento, RG, CPF, Endereco, "
    "DataNasc) values "
    "('000001', 'ANA LIMA', 'S', 'ROTA NORTE', 'C-1', '11', '22', 'RUA A, 1', '2015-01-02'), "
    "('000002', 'BIA REIS', 'S', 'ROTA NORTE', NULL, '33', '', 'RUA B, 2', '2015-02-03'), "
    "('000003', 'CAIO MELO', 'S', 'ROTA SUL', '', NULL, NULL, 'SITIO C', '2014-03-04'), "
    "('000004', 'DANI NUNES', 'N', 'ROTA NORTE', 'C-4', NULL, NULL, NULL, NULL), "
    "('000005', 'EDU PRADO', 'S', 'ROTA SUL', NULL, NULL, '44', NULL, NULL), "
    "('000006', 'FABI DIAS', 'S', '', 'C-6', NULL, NULL, 'RUA F', NULL)",
    "insert into tmatricula1 (Aluno, Aluno1, Turma, Turma1, Ano) values "
    "('000001', 'ANA LIMA', '000001', '1 ANO A', 2026), ('000002', 'BIA REIS', '000001', '1 ANO A', 2026), "
    "('000003', 'CAIO MELO', '000001', '1 ANO A', 2026), ('000004', 'DANI NUNES', '000001', '1 ANO A', 2026), "
    "('000006', 'FABI DIAS', '000002', '2 ANO B', 2026), ('000005', 'EDU PRADO', '000001', '1 ANO A', 2025)",
    // trips on both limit days of March, one not made, and two outside the month
    "insert into ttransporte (Data, Placa, RotaTransporte, Motorista, Situacao, AlunosT) values "
    "('2026-03-31', 'ABC1234', 'ROTA NORTE', '000001', 1, 28), ('2026-03-01', 'XYZ9876', 'ROTA SUL', '000002', 0, 12), "
    "('2026-03-01', 'ABC1234', 'ROTA NORTE', '000001', 1, 30), ('2026-02-28', 'ABC1234', 'ROTA NORTE', '000001', 1, 29), "
    "('2026-04-01', 'ABC1234', 'ROTA NORTE', '000001', 1, 27)",
};

// Types a text key by key, accented letters included.
void digita(QWidget *w, const QString &texto)
{
    // The key code is unknown on purpose: the character travels as the event's text, so a letter
    // such as "ã" needs no key of its own.
    for (const QChar c : texto)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// The search dialog answers the row whose first column is `codigo`.
void respondeConsulta(const QString &codigo)
{
    // Must be called before the click that opens the dialog, because that click does not return
    // until the dialog closes. The timer fires inside the dialog's own event loop and answers it
    // from there.
    QTimer::singleShot(0, [codigo] {
        // The pointer is read when the timer fires, not when it is set, and without a dialog
        // nothing is done.
        TF_Consulta *c = F_Consulta;
        if (!c)
            return;
        auto *m = c->Grade1->model();
        for (int i = 0; i < m->rowCount(); ++i)
            if (m->index(i, 0).data().toString() == codigo) {
                // The row is made current first, since the double click handler takes no argument
                // and must find the choice in the grid.
                c->Grade1->setCurrentIndex(m->index(i, 0));
                c->Grade1DblClick();
                return;
            }
        // Reached when no row has the code: the dialog is closed without a choice. viagens() uses
        // this with "nenhum".
        c->BitBtn1Click();
    });
}

} // namespace

class TesteTransporte : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { f.abre(); }
    void cleanupTestCase() { f.fecha(); }
    void init()
    {
        preparaListas(f);
        // The statements run in the order of the array, and a failing one is printed as the
        // failure message.
        for (const char *s : kDados)
            QVERIFY2(f.banco->exec(QString::fromUtf8(s)), s);
    }
    void cleanup()
    {
        // viagens() creates the dialog with new and no parent, so it is deleted here, where
        // cleanup runs even if the slot stopped at a failed check.
        delete F_Consulta;
        f.encerra();
    }

    void motoristas();
    void exclusaoMotorista_data();
    void exclusaoMotorista();
    void renomeiaRota_data();
    void renomeiaRota();
    void rotaNovaEExcluida();
    void renomeiaPlaca_data();
    void renomeiaPlaca();
    void veiculoExigido();
    void viagens();
    void alunosPorRota();
    void alunosPorTurma();
    void periodo();

private:
    QString rotasDosAlunos() const
    {
        // One text for all students makes any stray change visible. An empty route still shows as
        // "000006=", while a null one would drop out of the list.
        return f.texto(QStringLiteral("select group_concat(concat(Codigo, '=', RotaTransporte) order by Codigo) from taluno"));
    }
    QString viagensPorColuna(const char *coluna) const
    {
        // The order by date and number of students is fixed: 28 February (29), 1 March (12 and
        // then 30), 31 March (28), 1 April (27). The expected plates follow it.
        return f.texto(QStringLiteral("select group_concat(%1 order by Data, AlunosT) from ttransporte").arg(QLatin1String(coluna)));
    }
    void trigger(const char *tabela, const char *condicao)
    {
        // The trigger makes the server itself refuse the update when the condition holds. The
        // condition names the new value, so other updates of the table still pass.
        QVERIFY(f.banco->exec(QStringLiteral("create trigger recusa_%1 before update on %1 for each row if %2 then "
                                             "signal sqlstate '45000' set message_text = 'Alteracao recusada'; end if")
                                  .arg(QLatin1String(tabela), QLatin1String(condicao))));
    }

    BaseCadastro f;
};

void TesteTransporte::motoristas()
{
    // The counter is moved away from the seeded codes, so that 000008 can only come from it and
    // not from the highest code plus one.
    QVERIFY(f.banco->exec(QStringLiteral("update tconf set UltimoMotorista = 7")));
    TF_Motoristas w;
    QVERIFY(mostra(w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Cadastramento de motoristas"));
    clica(w.BtNovo);
    QCOMPARE(w.DBZeros1->text(), QStringLiteral("000000"));
    // the name is required: nothing saved, the window stays in the insert
    Mensagens::Gravador msgs;
    QVERIFY(!w.BtGravarClick());
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("O Campo nome do motorista Precisa ser Preenchido")});
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Inserindo);
    // The two seeded drivers are still the only ones: the refused save wrote nothing.
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tmotoristas")), 2);
    // Typed in lower case and with an accent to show that the field turns both into capitals,
    // "JOÃO DA SILVA".
    digita(w.Edit1, QStringLiteral("joão da silva"));
    QVERIFY(w.BtGravarClick());
    clica(w.BtNovo);
    QTest::keyClicks(w.Edit1, QStringLiteral("maria"));
    QVERIFY(w.BtGravarClick());
    // codes from the counter in six digits, names in upper case
    QCOMPARE(f.texto(QStringLiteral("select group_concat(concat(Codigo, '|', Nome) order by Codigo) from tmotoristas "
                                    "where Codigo > '000002'")),
             QStringLiteral("000008|JOÃO DA SILVA,000009|MARIA"));
    // Two saves move the counter from 7 to 9; the refused attempt in between did not use a number.
    QCOMPARE(f.numero(QStringLiteral("select UltimoMotorista from tconf")), 9);
    // The list on the form is read too, since it must show the new driver without being reopened.
    QCOMPARE(colunaDaLista(w, 1).last(), QStringLiteral("MARIA"));
}

void TesteTransporte::exclusaoMotorista_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<bool>("excluido");
    QTest::addColumn<bool>("resposta");
    // a driver with trips is refused before the question
    QTest::newRow("com transportes")
        << "000001" << "Impossivel Excluir esse motorista, existem transportes cadastrados \npara o mesmo!" << false << true;
    // An empty message stands for the usual question, which exclusaoMotorista() fills in when it
    // compares.
    QTest::newRow("sem transportes") << "000003" << "" << true << true;
    QTest::newRow("sem transportes, Não") << "000003" << "" << false << false;
}

void TesteTransporte::exclusaoMotorista()
{
    QFETCH(QString, codigo);
    QFETCH(QString, mensagem);
    QFETCH(bool, excluido);
    QFETCH(bool, resposta);
    // The seeded drivers both have trips, so a third without any is needed for the cases that may
    // be deleted.
    QVERIFY(f.banco->exec(QStringLiteral("insert into tmotoristas (Codigo, Nome) values ('000003', 'SEM VIAGEM')")));
    TF_Motoristas w;
    QVERIFY(mostra(w));
    QVERIFY(w.dataset()->Locate(QStringLiteral("Codigo"), codigo));
    Mensagens::Gravador msgs;
    // The answer is stored before the click, because the question is asked and answered while the
    // click is being handled.
    msgs.responde({resposta});
    clica(w.BtExcluir);
    // Exactly one message is expected: either the refusal or the question. For the driver with
    // trips this proves that the question never comes up.
    QCOMPARE(msgs.textos(), QStringList{mensagem.isEmpty() ? QStringLiteral("Confirma a eliminação do Registro?") : mensagem});
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tmotoristas where Codigo = '%1'").arg(codigo)), excluido ? 0 : 1);
    // The trips are counted as well, to show that neither path removes any of the five.
    QCOMPARE(f.numero(QStringLiteral("select count(*) from ttransporte")), 5);
}

void TesteTransporte::renomeiaRota_data()
{
    QTest::addColumn<QString>("fim");   // how the edit ends
    QTest::newRow("Gravar") << "gravar";
    QTest::newRow("Cancelar") << "cancelar";
    QTest::newRow("gravação recusada") << "recusada";
    QTest::newRow("janela fechada") << "fechar";
}

void TesteTransporte::renomeiaRota()
{
    QFETCH(QString, fim);
    // Both columns are captured before the window opens, as the reference for what must stay
    // unchanged.
    const QString antes = rotasDosAlunos();
    const QString viagens = viagensPorColuna("RotaTransporte");
    // The trigger sits on trotas, so it is the route's own update that fails; the students must
    // then not have been renamed either.
    if (fim == QLatin1String("recusada"))
        trigger("trotas", "new.RotaTransporte = 'ROTA LESTE'");
    // Created with new because WA_DeleteOnClose deletes the window when it closes; a local
    // variable would be destroyed a second time.
    auto *w = new TF_Rotas;
    w->setAttribute(Qt::WA_DeleteOnClose);
    QVERIFY(mostra(*w));
    QCOMPARE(w->windowTitle(), QStringLiteral("Cadastramento de Rotas"));
    QVERIFY(w->dataset()->Locate(QStringLiteral("id"), 1));
    clica(w->BtEditar);
    // The id of a route cannot be edited; only its name can.
    QVERIFY(w->Edit2->isReadOnly());
    QCOMPARE(w->Edit2->text(), QStringLiteral("1"));
    w->Edit1->clear();
    QTest::keyClicks(w->Edit1, QStringLiteral("rota leste"));
    // nothing reaches the students while the route is being edited
    QCOMPARE(rotasDosAlunos(), antes);
    Mensagens::Gravador msgs;
    if (fim == QLatin1String("gravar")) {
        QVERIFY(w->BtGravarClick());
        // The students of ROTA NORTE change together, including 000004, who does not use
        // transport. Those of ROTA SUL and the one with an empty route stay as they were.
        QCOMPARE(rotasDosAlunos(),
                 QStringLiteral("000001=ROTA LESTE,000002=ROTA LESTE,000003=ROTA SUL,000004=ROTA LESTE,000005=ROTA SUL,000006="));
        QCOMPARE(f.texto(QStringLiteral("select RotaTransporte from trotas where id = 1")), QStringLiteral("ROTA LESTE"));
        w->close();
    } else {
        if (fim == QLatin1String("recusada")) {
            QVERIFY(!w->BtGravarClick());
            QVERIFY2(msgs.ultimo().contains(QStringLiteral("Alteracao recusada")), qPrintable(msgs.ultimo()));
            // After a refusal the window stays in the edit with the typed name, so the user can
            // correct or cancel it.
            QCOMPARE(w->estado(), TF_Cadastro::Estado::Editando);
            QCOMPARE(w->Edit1->text(), QStringLiteral("ROTA LESTE"));
            QCOMPARE(rotasDosAlunos(), antes);
            clica(w->BtCancelar);
        } else if (fim == QLatin1String("cancelar")) {
            clica(w->BtCancelar);
        } else {
            // Fechar is locked while editing; closing the window cancels the change
            QVERIFY(!w->BtFechar->isEnabled());
        }
        // Closes the window in the three cases without a save. For "fechar" the edit is still open
        // at this point, so the close itself has to discard it.
        w->close();
        QCOMPARE(rotasDosAlunos(), antes);
        QCOMPARE(f.texto(QStringLiteral("select RotaTransporte from trotas where id = 1")), QStringLiteral("ROTA NORTE"));
    }
    // Deletion on close is only queued. Delivering it here makes the destructor run before the
    // final look at the trips.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // trips keep the route they were recorded with
    QCOMPARE(viagensPorColuna("RotaTransporte"), viagens);
}

void TesteTransporte::rotaNovaEExcluida()
{
    TF_Rotas w;
    QVERIFY(mostra(w));
    // a new route: students without a route are not given its name
    clica(w.BtNovo);
    Mensagens::Gravador msgs;
    // An empty name is refused while the form stays in the insert, so the name can be typed next
    // without pressing BtNovo again.
    QVERIFY(!w.BtGravarClick());
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("O Campo Rota Precisa ser Preenchido")});
    QTest::keyClicks(w.Edit1, QStringLiteral("rota oeste"));
    QVERIFY(w.BtGravarClick());
    QCOMPARE(f.texto(QStringLiteral("select group_concat(concat(id, '=', RotaTransporte) order by id) from trotas")),
             QStringLiteral("1=ROTA NORTE,2=ROTA SUL,3=ROTA OESTE"));
    // Student 000006 has an empty route, and the previous name of a new record is empty too. A
    // rename that matched on it would give this student "ROTA OESTE".
    QCOMPARE(f.texto(QStringLiteral("select RotaTransporte from taluno where Codigo = '000006'")), QString());
    // a route in use can be deleted; its students keep the name
    QVERIFY(w.dataset()->Locate(QStringLiteral("id"), 2));
    // Clears the earlier refusal, so that the comparison after the deletion sees the question
    // alone.
    msgs.limpa();
    msgs.responde({true});
    clica(w.BtExcluir);
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Confirma a eliminação do Registro?")});
    QCOMPARE(f.numero(QStringLiteral("select count(*) from trotas where id = 2")), 0);
    // Nothing is copied back on a deletion: both students of ROTA SUL keep the name although the
    // route is gone.
    QCOMPARE(f.texto(QStringLiteral("select group_concat(Codigo order by Codigo) from taluno where RotaTransporte = 'ROTA SUL'")),
             QStringLiteral("000003,000005"));
}

void TesteTransporte::renomeiaPlaca_data()
{
    QTest::addColumn<QString>("fim");
    QTest::newRow("Gravar") << "gravar";
    QTest::newRow("Cancelar") << "cancelar";
    QTest::newRow("gravação recusada") << "recusada";
}

void TesteTransporte::renomeiaPlaca()
{
    QFETCH(QString, fim);
    // Taken before the edit, to compare with while typing, after a refusal and after a cancel.
    const QString placas = viagensPorColuna("Placa");
    if (fim == QLatin1String("recusada"))
        trigger("tveiculos", "new.Placa = 'NEW0001'");
    TF_Veiculos w;
    QVERIFY(mostra(w));
    QVERIFY(w.dataset()->Locate(QStringLiteral("Placa"), QStringLiteral("ABC1234")));
    clica(w.BtEditar);
    w.Edit1->clear();
    QTest::keyClicks(w.Edit1, QStringLiteral("new0001"));
    // The typed plate is still in the form only; the trips change together with the save, not with
    // the field.
    QCOMPARE(viagensPorColuna("Placa"), placas);
    Mensagens::Gravador msgs;
    if (fim == QLatin1String("gravar")) {
        QVERIFY(w.BtGravarClick());
        // The four trips of ABC1234 take the new plate, and the one of XYZ9876, second by date and
        // number of students, keeps its own.
        QCOMPARE(viagensPorColuna("Placa"), QStringLiteral("NEW0001,XYZ9876,NEW0001,NEW0001,NEW0001"));
        QCOMPARE(f.texto(QStringLiteral("select group_concat(Placa order by Placa) from tveiculos")),
                 QStringLiteral("NEW0001,XYZ9876"));
        // A saved edit has nothing left to cancel, so the common ending below is skipped.
        return;
    }
    if (fim == QLatin1String("recusada")) {
        QVERIFY(!w.BtGravarClick());
        QVERIFY2(msgs.ultimo().contains(QStringLiteral("Alteracao recusada")), qPrintable(msgs.ultimo()));
        // The form is still editing after the refusal, which is what lets the cancel below undo
        // the change.
        QCOMPARE(w.estado(), TF_Cadastro::Estado::Editando);
        QCOMPARE(viagensPorColuna("Placa"), placas);
    }
    // Shared by the cancelled and the refused case: both must end with the old plate in the trips
    // and in tveiculos.
    clica(w.BtCancelar);
    QCOMPARE(viagensPorColuna("Placa"), placas);
    QCOMPARE(f.texto(QStringLiteral("select group_concat(Placa order by Placa) from tveiculos")),
             QStringLiteral("ABC1234,XYZ9876"));
}

void TesteTransporte::veiculoExigido()
{
    TF_Veiculos w;
    QVERIFY(mostra(w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Cadastramento de Veículos"));
    const QString mensagem = QStringLiteral("O Campo Placa/Descrição Precisam ser Preenchidos");
    struct Caso
    {
        const char *placa, *descricao;
    };
    // Each case leaves one of the two fields empty, and either gap gives the same message, which
    // names both.
    for (const Caso &c : {Caso{"", "MICRO"}, Caso{"KLM5555", ""}}) {
        clica(w.BtNovo);
        QTest::keyClicks(w.Edit1, QLatin1String(c.placa));
        QTest::keyClicks(w.Edit2, QLatin1String(c.descricao));
        // A recorder per pass keeps the message of the first case out of the second comparison.
        Mensagens::Gravador msgs;
        QVERIFY(!w.BtGravarClick());
        QCOMPARE(msgs.textos(), QStringList{mensagem});
        // Leaves the refused insert, so that the next pass can start a new record.
        clica(w.BtCancelar);
    }
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tveiculos")), 2);
    clica(w.BtNovo);
    // Lower-case input is stored in capitals, so the query by 'KLM5555' and the description
    // "MICRO" confirm both fields.
    QTest::keyClicks(w.Edit1, QStringLiteral("klm5555"));
    QTest::keyClicks(w.Edit2, QStringLiteral("micro"));
    QVERIFY(w.BtGravarClick());
    QCOMPARE(f.texto(QStringLiteral("select Descricao from tveiculos where Placa = 'KLM5555'")), QStringLiteral("MICRO"));
}

void TesteTransporte::viagens()
{
    // the pick buttons use the program's one search dialog
    F_Consulta = new TF_Consulta(nullptr, f.con);
    TF_Transportados w;
    QVERIFY(mostra(w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Transporte de alunos"));
    clica(w.BtNovo);
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Inserindo);
    // A new trip starts as carried out, value "1"; "0" marks one that was not made.
    QCOMPARE(w.RadioSituacao->Valor(), QStringLiteral("1"));   // "Transporte realizado"
    // the date first
    Mensagens::Gravador msgs;
    // Nothing is filled in yet, so the message shows that the date is checked before the vehicle,
    // the driver and the route.
    QVERIFY(!w.BtGravarClick());
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("O Campo data Precisa ser Preenchido")});
    w.EditData->setData(QDate(2026, 5, 4));
    // The answer is queued before the button is pressed, since BtVeiculoClick() returns only after
    // the dialog has closed.
    respondeConsulta(QStringLiteral("XYZ9876"));
    w.BtVeiculoClick();
    QCOMPARE(w.EditPlaca->text(), QStringLiteral("XYZ9876"));
    // A pick fills the code field and also the label beside it with the description, so both are
    // compared.
    QCOMPARE(w.LbVeiculo->text(), QStringLiteral("VAN BRANCA"));
    respondeConsulta(QStringLiteral("000002"));
    w.BtMotoristaClick();
    QCOMPARE(w.EditMotorista->text(), QStringLiteral("000002"));
    QCOMPARE(w.LbMotorista->text(), QStringLiteral("PEDRO MOTORISTA"));
    // In the search for routes the first column is the name itself, so the name serves as the code
    // to find.
    respondeConsulta(QStringLiteral("ROTA SUL"));
    w.BtRotaClick();
    QCOMPARE(w.EditRota->text(), QStringLiteral("ROTA SUL"));
    w.EditAlunos->setValue(15);
    QVERIFY(w.BtGravarClick());
    QCOMPARE(f.texto(QStringLiteral("select concat_ws('|', Placa, Motorista, RotaTransporte, Situacao, AlunosT) "
                                    "from ttransporte where Data = '2026-05-04'")),
             QStringLiteral("XYZ9876|000002|ROTA SUL|1|15"));
    // a pick on a trip shown puts it into editing; closing the dialog keeps the value
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Navegando);
    // No row carries this text, so the dialog closes without a pick and the driver 000002 must
    // remain.
    respondeConsulta(QStringLiteral("nenhum"));
    w.BtMotoristaClick();
    QCOMPARE(w.EditMotorista->text(), QStringLiteral("000002"));
    respondeConsulta(QStringLiteral("000001"));
    w.BtMotoristaClick();
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Editando);
    w.RadioSituacao->setValor(QStringLiteral("0"));
    QVERIFY(w.BtGravarClick());
    // The changed driver and situation are read from the same date, so the second save updated the
    // trip.
    QCOMPARE(f.texto(QStringLiteral("select concat_ws('|', Motorista, Situacao) from ttransporte where Data = '2026-05-04'")),
             QStringLiteral("000001|0"));
    // Five seeded trips and one new one: the edit did not add a seventh row, nor did the abandoned
    // pick.
    QCOMPARE(f.numero(QStringLiteral("select count(*) from ttransporte")), 6);
}

void TesteTransporte::alunosPorRota()
{
    TF_TransporteEscolar w(f.con);
    QCOMPARE(w.windowTitle(), QStringLiteral("Relação de alunos x transporte escolar por rota"));
    auto r = w.Relacao();
    QVERIFY(r);
    auto itens = itensPorId(*r);
    QCOMPARE(itens.value(QStringLiteral("lbTitulo")), QStringList{QStringLiteral("RELAÇÃO DE ALUNOS - TRANSPORTE ESCOLAR")});
    QCOMPARE(itens.value(QStringLiteral("lbLinha")), QStringList{QStringLiteral("Todas as rotas")});
    // by route, then name; only transported students enrolled in the working year
    QCOMPARE(itens.value(QStringLiteral("Codigo")), (QStringList{"000006", "000001", "000002", "000003"}));
    // These lists run in parallel, one entry per printed student. The empty route sorts first,
    // which puts 000006 on top. Student 000004 is missing for not using transport, and 000005
    // because the enrolment is of 2025.
    QCOMPARE(itens.value(QStringLiteral("Endereco")), (QStringList{"RUA F", "RUA A, 1", "RUA B, 2", "SITIO C"}));
    QCOMPARE(itens.value(QStringLiteral("descricao")), (QStringList{"2 ANO B", "1 ANO A", "1 ANO A", "1 ANO A"}));
    // each line from the student's own documents; none: "-"
    QCOMPARE(itens.value(QStringLiteral("Documento")),
             (QStringList{"C.Nasc.: C-6", "C.Nasc.: C-1 - RG: 11 - CPF: 22", " - RG: 33", "-"}));
    // Entry 1 is student 000001. The date is printed with the day first, so 2015-01-02 reads
    // 02/01/2015.
    QCOMPARE(itens.value(QStringLiteral("datanasc")).at(1), QStringLiteral("02/01/2015"));
    QCOMPARE(itens.value(QStringLiteral("lbTotal")), QStringList{QStringLiteral("4")});
    QCOMPARE(itens.value(QStringLiteral("Secretario")), QStringList{QStringLiteral("JOANA SECRETARIA")});
    QCOMPARE(itens.value(QStringLiteral("lbAssinatura")), QStringList{QStringLiteral("ASSINATURA")});
    QCOMPARE(itens.value(QStringLiteral("lbPagina")), QStringList{QStringLiteral("Pág.:")});
    // one route and one class
    QVERIFY(w.EditRota->escolhe(QStringLiteral("ROTA NORTE")));
    // An unknown route is turned down and the earlier choice stays, as the "Rota: ROTA NORTE" of
    // the next report confirms.
    QVERIFY(!w.EditRota->escolhe(QStringLiteral("ROTA INEXISTENTE")));
    QVERIFY(w.EditTurma->escolhe(QStringLiteral("000001")));
    r = w.Relacao();
    QVERIFY(r);
    itens = itensPorId(*r);
    QCOMPARE(itens.value(QStringLiteral("lbLinha")), QStringList{QStringLiteral("Rota: ROTA NORTE")});
    // ROTA NORTE also has student 000004 in this class, who is left out for not using transport.
    QCOMPARE(itens.value(QStringLiteral("Aluno")), (QStringList{"ANA LIMA", "BIA REIS"}));
    // nobody of that route in the other class
    QVERIFY(w.EditTurma->escolhe(QStringLiteral("000002")));
    Mensagens::Gravador msgs;
    // An empty result gives no report at all, just the message, so callers have to test the
    // returned pointer.
    QVERIFY(!w.Relacao());
    QCOMPARE(msgs.textos(), QStringList{Relatorio::mensagemVazia()});
    // the PDF a person reads
    w.EditTurma->limpa();
    w.EditRota->limpa();
    r = w.Relacao();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("rotas.pdf"));
    // Written into a temporary directory that is removed, with the file, when the slot ends.
    QVERIFY(r->pdf(pdf));
    const QString texto = ApoioImpressao::textoPdf(pdf);
    // Looks for one text from each part of the page: title, filter line, a student's documents,
    // signature and total. This shows that the items also reach the rendered file.
    for (const char *t : {"RELAÇÃO DE ALUNOS - TRANSPORTE ESCOLAR", "Todas as rotas", "C.Nasc.: C-1 - RG: 11 - CPF: 22",
                          "JOANA SECRETARIA", "Total de alunos:"})
        QVERIFY2(texto.contains(QString::fromUtf8(t)), t);
}

void TesteTransporte::alunosPorTurma()
{
    TF_TransporteSerie w(f.con);
    QCOMPARE(w.windowTitle(), QStringLiteral("Relação de alunos x transporte escolar por série"));
    auto r = w.Relacao();
    QVERIFY(r);
    auto itens = itensPorId(*r);
    QCOMPARE(itens.value(QStringLiteral("lbLinha")), QStringList{QStringLiteral("Todas as turmas")});
    // Ordered by class and then by name: the three students of 1 ANO A come before FABI DIAS of 2
    // ANO B. Here her empty route plays no part in the order.
    QCOMPARE(itens.value(QStringLiteral("Aluno")), (QStringList{"ANA LIMA", "BIA REIS", "CAIO MELO", "FABI DIAS"}));
    QCOMPARE(itens.value(QStringLiteral("RotaTransporte")), (QStringList{"ROTA NORTE", "ROTA NORTE", "ROTA SUL", ""}));
    // The same document lines as in the list by route, now in the order of this list.
    QCOMPARE(itens.value(QStringLiteral("Documento")),
             (QStringList{"C.Nasc.: C-1 - RG: 11 - CPF: 22", " - RG: 33", "-", "C.Nasc.: C-6"}));
    QCOMPARE(itens.value(QStringLiteral("lbTotal")), QStringList{QStringLiteral("4")});
    QVERIFY(w.EditTurma->escolhe(QStringLiteral("000002")));
    r = w.Relacao();
    QVERIFY(r);
    itens = itensPorId(*r);
    // The class is chosen by its code, but the heading shows its description.
    QCOMPARE(itens.value(QStringLiteral("lbLinha")), QStringList{QStringLiteral("Turma 2 ANO B")});
    QCOMPARE(itens.value(QStringLiteral("Codigo")), QStringList{QStringLiteral("000006")});
    // another working year without transported students
    Contexto().AnoBase = 2024;
    // With the class filter removed, the year alone is left to empty the list: the seeded
    // enrolments are of 2025 and 2026.
    w.EditTurma->limpa();
    Mensagens::Gravador msgs;
    QVERIFY(!w.Relacao());
    QCOMPARE(msgs.textos(), QStringList{Relatorio::mensagemVazia()});
}

void TesteTransporte::periodo()
{
    TF_TransportadosPeriodo w(f.con);
    QCOMPARE(w.windowTitle(), QStringLiteral("Relação de transportes realizados no período"));
    Mensagens::Gravador msgs;
    // the dates are checked first
    QVERIFY(!w.Relacao());
    QCOMPARE(msgs.ultimo(), QStringLiteral("Informe as duas datas do período."));
    // The dates are reversed on purpose; both are filled, so the first check passes and the one on
    // their order must answer.
    w.EditInicio->setData(QDate(2026, 3, 31));
    w.EditFim->setData(QDate(2026, 3, 1));
    QVERIFY(!w.Relacao());
    QCOMPARE(msgs.ultimo(), QStringLiteral("A data final do período não pode ser anterior à data inicial."));
    // both limit days are included; a trip not made reads "N/R"
    w.EditInicio->setData(QDate(2026, 3, 1));
    w.EditFim->setData(QDate(2026, 3, 31));
    // Removes the two refusals, so that the check below shows that a good period gives no message.
    msgs.limpa();
    auto r = w.Relacao();
    QVERIFY(r);
    QVERIFY(msgs.textos().isEmpty());
    const auto itens = itensPorId(*r);
    QCOMPARE(itens.value(QStringLiteral("lbTitulo")), QStringList{QStringLiteral("RELAÇÃO DE TRANSPORTES DE ALUNOS NO PERÍODO")});
    QCOMPARE(itens.value(QStringLiteral("lbPeriodo")), QStringList{QStringLiteral("Período: 01/03/2026 a 31/03/2026")});
    // The trips were inserted with 31 March first and come out by date. On 1 March, ABC1234
    // precedes XYZ9876 although it was inserted after it. The trips of 28 February and 1 April
    // fall just outside.
    QCOMPARE(itens.value(QStringLiteral("Data")), (QStringList{"01/03/2026", "01/03/2026", "31/03/2026"}));
    QCOMPARE(itens.value(QStringLiteral("Placa")), (QStringList{"ABC1234", "XYZ9876", "ABC1234"}));
    QCOMPARE(itens.value(QStringLiteral("Veiculo")), (QStringList{"ONIBUS AMARELO", "VAN BRANCA", "ONIBUS AMARELO"}));
    // The trips store the driver's code; the report replaces it with the name, as it adds the
    // vehicle's description for the plate.
    QCOMPARE(itens.value(QStringLiteral("NomeMotorista")), (QStringList{"JOSE MOTORISTA", "PEDRO MOTORISTA", "JOSE MOTORISTA"}));
    QCOMPARE(itens.value(QStringLiteral("AlunosT")), (QStringList{"30", "12", "28"}));
    // Only the trip of XYZ9876 has the situation 0. Trips that were made leave the column blank.
    QCOMPARE(itens.value(QStringLiteral("Sit")), (QStringList{"", "N/R", ""}));
    // The column headings must occur once each, however many trips are listed below them.
    for (const char *c : {"cab_Data", "cab_Veiculo", "cab_Placa", "cab_NomeMotorista", "cab_RotaTransporte", "cab_AlunosT",
                          "cab_Sit"})
        QCOMPARE(itens.value(QLatin1String(c)).size(), 1);
    // one day
    w.EditInicio->setData(QDate(2026, 4, 1));
    // The same day at both ends is a valid period and not an empty one: it finds the single trip
    // of 1 April.
    w.EditFim->setData(QDate(2026, 4, 1));
    r = w.Relacao();
    QVERIFY(r);
    QCOMPARE(itensPorId(*r).value(QStringLiteral("AlunosT")), QStringList{QStringLiteral("27")});
    // nothing in the period
    w.EditInicio->setData(QDate(2026, 6, 1));
    w.EditFim->setData(QDate(2026, 6, 30));
    // A valid period without trips ends like the other lists, with no report and the common
    // message for an empty result.
    QVERIFY(!w.Relacao());
    QCOMPARE(msgs.ultimo(), Relatorio::mensagemVazia());
}

QTEST_MAIN(TesteTransporte)
#include "tst_transporte.moc"
