/*
 * Drives the real login window with typed names and passwords and checks what it leaves behind. A
 * test fills tsenha in its own BancoTeste, then entra opens a TF_Senha, plays the tries from a
 * callback while exec runs, and returns the window's result. The effects are read in three places:
 * the user's row, the shared Contexto(), and the messages caught by Mensagens::Gravador, which has
 * to exist before the window opens. Refusals are counted across windows, so init starts a new run
 * before each test.
 */
#include "ApoioPrincipal.h"
#include "Mensagens.h"

#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QToolButton>
#include <QtTest/QTest>

using namespace Apoio;
using namespace Qt::StringLiterals;

namespace {

// The password is stored exactly as given, so the caller decides between a hash and an old clear
// text. Leaving out ativo writes NULL, and the tests below show that such a user can log in; "N"
// is the value that is refused. VinculaP and Email are the same for each user, and
// professorEAnoEscolhido reads them back.
void insereUsuario(const BancoTeste &banco, const QString &codigo, const QString &usuario, const QString &senha,
                   const QString &tipo, const QVariant &ativo = QVariant())
{
    QSqlQuery q(banco.db());
    q.prepare(QStringLiteral("insert into tsenha (Codigo, Usuario, Senha, Tipo, ativo, VinculaP, Email) "
                             "values (:c, :u, :s, :t, :a, '000042', 'x@escola.br')"));
    q.bindValue(QStringLiteral(":c"), codigo);
    q.bindValue(QStringLiteral(":u"), usuario);
    q.bindValue(QStringLiteral(":s"), senha);
    q.bindValue(QStringLiteral(":t"), tipo);
    q.bindValue(QStringLiteral(":a"), ativo);
    QVERIFY(q.exec());
}

// An empty result stands for a failed query, an absent user or an empty password alike, so callers
// compare it with a value that is not empty.
QString senhaGuardada(const BancoTeste &banco, const QString &usuario)
{
    QSqlQuery q(banco.db());
    q.prepare(QStringLiteral("select Senha from tsenha where Usuario = :u"));
    q.bindValue(QStringLiteral(":u"), usuario);
    return q.exec() && q.next() ? q.value(0).toString() : QString();
}

// Shows the login window and makes the tries in order.
TF_Senha::Resultado entra(const BancoTeste &banco, const QList<QPair<QString, QString>> &tentativas,
                          std::function<void(TF_Senha *)> antes = {})
{
    TF_Senha janela(banco.db());
    // The callback has to be registered before exec, which does not return until the window
    // closes. Capturing by reference works because the callback runs while this function is still
    // waiting there.
    quandoSenha([&](TF_Senha *s) {
        if (antes)
            antes(s);
        // A try that closes the window, by success or by the final refusal, ends the loop and the
        // tries after it are dropped.
        for (const auto &[u, p] : tentativas) {
            if (!s->isVisible())
                break;
            confirma(s, u, p);
        }
        // Refused tries leave the window open; without this reject exec would not return. The
        // result is then Cancelado.
        if (s->isVisible())
            s->reject();
    });
    janela.exec();
    return janela.resultado();
}

// The same text answers a wrong password and a user who does not exist, so the message does not
// tell which of the two failed.
const QString kNaoConfere = QStringLiteral("Usuario ou Senha não confere, verifique novamente");

} // namespace

// Qt Test calls init before each test function and again before each data row, so the refusals of
// one case do not count against the next.
class TesteSenha : public QObject
{
    Q_OBJECT
private slots:
    void init() { novaExecucao(); }

    void formaGuardada_data();
    void formaGuardada();
    void sementeEPrimeiroAcesso();
    void tresRecusasDepoisNaoAutorizado();
    void semPadroesDizPorque();
    void senhaClaraViraHash();
    void inativoRecusadoSemGravar();
    void professorEAnoEscolhido();
    void enterPassaAdianteEConfirma_data();
    void enterPassaAdianteEConfirma();
};

// A stored value is either a hash or an old clear password of 1 to 8 characters. Eight still match
// and nine do not, even when both texts are equal, and an empty stored value does not match an
// empty entry. Both forms tell upper from lower case, accented letters included: "çaçula#2022"
// fails against "Çaçula#2022".
void TesteSenha::formaGuardada_data()
{
    QTest::addColumn<QString>("guardada");
    QTest::addColumn<QString>("digitada");
    QTest::addColumn<bool>("confere");
    const QString hash = SenhaUsuario::geraHash(QStringLiteral("Çaçula#2022"));
    QTest::newRow("hash certo") << hash << "Çaçula#2022" << true;
    QTest::newRow("hash, caixa diferente") << hash << "çaçula#2022" << false;
    QTest::newRow("hash, senha vazia") << hash << "" << false;
    QTest::newRow("clara de 8") << "ABCD1234" << "ABCD1234" << true;
    QTest::newRow("clara, caixa diferente") << "ABCD" << "abcd" << false;
    QTest::newRow("clara, prefixo") << "ABCD" << "ABC" << false;
    QTest::newRow("clara de 9 não vale") << "ABCD12345" << "ABCD12345" << false;
    QTest::newRow("vazia não vale") << "" << "" << false;
}

void TesteSenha::formaGuardada()
{
    QFETCH(QString, guardada);
    QFETCH(QString, digitada);
    QFETCH(bool, confere);
    // Typed text goes first and stored text second. Both are QString, so the compiler would not
    // notice them swapped.
    QCOMPARE(SenhaUsuario::confere(digitada, guardada), confere);
}

void TesteSenha::sementeEPrimeiroAcesso()
{
    BancoTeste banco;
    PastaProgramaTeste pasta;
    // The delivered files are what the first user is created from; semPadroesDizPorque shows the
    // same empty table without them.
    pasta.copiaEntregues();
    Mensagens::Gravador msgs;
    int carregas = 0;
    // QVERIFY leaves only the lambda when it fails, so a call without dates is not counted and the
    // check for one call fails too.
    GanchosPrincipal().carregaParametrosAno = [&](bool comDatas) {
        QVERIFY(comDatas);
        ++carregas;
    };
    // Anything typed first creates ADMIN; ADMIN and the initial password then log in as "A".
    const auto r = entra(banco, {{QStringLiteral("QUALQUER"), QStringLiteral("X")}, {QStringLiteral("ADMIN"), QStringLiteral("ADMIN")}});
    // The first try is refused although it creates the user, and the second works in the same
    // window without reopening it.
    QCOMPARE(msgs.textos(), QStringList{kNaoConfere});
    QCOMPARE(r, TF_Senha::Resultado::Confirmado);
    // Two tries leave one row, so the creation is not repeated once a user exists.
    QCOMPARE(banco.valor(QStringLiteral("select count(*) from tsenha")).toInt(), 1);
    QCOMPARE(banco.valor(QStringLiteral("select Tipo from tsenha")).toString(), QStringLiteral("A"));
    QCOMPARE(banco.valor(QStringLiteral("select Codigo from tsenha")).toString(), QString());
    // The initial password goes into the table as a hash from the start and must not be readable
    // inside it.
    const QString guardada = senhaGuardada(banco, QStringLiteral("ADMIN"));
    QVERIFY(SenhaUsuario::ehHash(guardada));
    QVERIFY(!guardada.contains(QStringLiteral("ADMIN")));
    QCOMPARE(Contexto().TipoUsuario, QStringLiteral("A"));
    QCOMPARE(Contexto().NomeUsuario, QStringLiteral("ADMIN"));
    QCOMPARE(Contexto().UsuarioAtivo, QStringLiteral("S"));
    // With the year field left alone, the base year is the current one.
    QCOMPARE(Contexto().AnoBase, QDate::currentDate().year());
    QCOMPARE(carregas, 1);
}

void TesteSenha::semPadroesDizPorque()
{
    // A database without users and a program folder without padroes.ini: the login says why
    // no one can log in, instead of refusing every password.
    BancoTeste banco;
    PastaProgramaTeste pasta;
    Mensagens::Gravador msgs;
    const auto r = entra(banco, {{QStringLiteral("ADMIN"), QStringLiteral("ADMIN")}});
    QCOMPARE(r, TF_Senha::Resultado::Cancelado);
    QCOMPARE(msgs.textos().size(), 1);
    // The message names the folder without the last character of caminho(), which chopped(1) takes
    // off.
    QVERIFY2(msgs.ultimo().contains(QStringLiteral("O arquivo padroes.ini não foi encontrado em ") + pasta.caminho().chopped(1)),
             qPrintable(msgs.ultimo()));
    QCOMPARE(banco.valor(QStringLiteral("select count(*) from tsenha")).toInt(), 0);
}

void TesteSenha::tresRecusasDepoisNaoAutorizado()
{
    BancoTeste banco;
    PastaProgramaTeste pasta;
    pasta.copiaEntregues();
    insereUsuario(banco, QStringLiteral("000001"), QStringLiteral("JOAO"), SenhaUsuario::geraHash(QStringLiteral("CERTA")),
                  QStringLiteral("O"));
    Mensagens::Gravador msgs;
    // Three refusals; the fourth press is refused whatever is typed, even the right password.
    const auto r = entra(banco, {{QStringLiteral("JOAO"), QStringLiteral("ERRADA")},
                                 {QStringLiteral("JOAO"), QStringLiteral("CERTO")},
                                 {QStringLiteral("MARIA"), QStringLiteral("CERTA")},
                                 {QStringLiteral("JOAO"), QStringLiteral("CERTA")}});
    // MARIA is not in the table, yet her try counts like a wrong password for JOAO: the refusals
    // add up over the window and not per user.
    QCOMPARE(msgs.textos(), (QStringList{kNaoConfere, kNaoConfere, kNaoConfere, QStringLiteral("Não autorizado")}));
    QCOMPARE(r, TF_Senha::Resultado::NaoAutorizado);
    // The insert leaves Conectado out, so a NULL here means that no login wrote to the row.
    QVERIFY(banco.valor(QStringLiteral("select Conectado from tsenha")).isNull());
    QVERIFY(Contexto().NomeUsuario.isEmpty());
    // The count belongs to the run: a new login window of the same run refuses at once.
    msgs.limpa();
    QCOMPARE(entra(banco, {{QStringLiteral("JOAO"), QStringLiteral("CERTA")}}), TF_Senha::Resultado::NaoAutorizado);
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Não autorizado")});
}

// Follows one old clear password through two logins: the first rewrites it as a hash, the second
// must leave that hash as it is.
void TesteSenha::senhaClaraViraHash()
{
    BancoTeste banco;
    PastaProgramaTeste pasta;
    pasta.copiaEntregues();
    insereUsuario(banco, QStringLiteral("000007"), QStringLiteral("ANA"), QStringLiteral("ABC123"), QStringLiteral("O"), QStringLiteral("S"));
    insereUsuario(banco, QStringLiteral("000008"), QStringLiteral("BETO"), QStringLiteral("XYZ"), QStringLiteral("O"));
    Mensagens::Gravador msgs;
    QLineEdit *senha = nullptr;
    QCOMPARE(entra(banco, {{QStringLiteral("ANA"), QStringLiteral("ABC123")}},
                   [&](TF_Senha *s) { senha = s->findChild<QLineEdit *>(QStringLiteral("Edit2")); }),
             TF_Senha::Resultado::Confirmado);
    QVERIFY(msgs.textos().isEmpty());
    const QString guardada = senhaGuardada(banco, QStringLiteral("ANA"));
    QVERIFY(SenhaUsuario::ehHash(guardada));
    QVERIFY(SenhaUsuario::confere(QStringLiteral("ABC123"), guardada));
    // The other user's row is untouched; the row is found again by its key, not by the password.
    QCOMPARE(senhaGuardada(banco, QStringLiteral("BETO")), QStringLiteral("XYZ"));
    // A successful login fills Contexto() and marks the row as connected, with the time as five
    // characters.
    QCOMPARE(Contexto().CodigoUsuario, QStringLiteral("000007"));
    QCOMPARE(banco.valor(QStringLiteral("select Conectado from tsenha where Usuario = 'ANA'")).toString(), QStringLiteral("S"));
    QCOMPARE(banco.valor(QStringLiteral("select HoraLogado from tsenha where Usuario = 'ANA'")).toString().size(), 5);

    // The next login works against the hash, and a login with the hash itself does not.
    QCOMPARE(entra(banco, {{QStringLiteral("ANA"), guardada}, {QStringLiteral("ANA"), QStringLiteral("ABC123")}}),
             TF_Senha::Resultado::Confirmado);
    // The one message belongs to the first try, where the stored hash was typed as if it were the
    // password. The recorder was empty before, so it needs no clearing.
    QCOMPARE(msgs.textos(), QStringList{kNaoConfere});
    // A password that is already a hash is not hashed again at login.
    QCOMPARE(senhaGuardada(banco, QStringLiteral("ANA")), guardada);
    const auto encontrado = LocalizaUsuarioLogado(banco.db(), QStringLiteral("ANA"), QStringLiteral("000007"));
    QVERIFY(encontrado.has_value());
    QCOMPARE(encontrado->senhaArmazenada, guardada);
}

// The password is right and the type is "A", yet ativo "N" stops the login. The activity check
// therefore has to come before anything is written: the clear password stays, and Conectado and
// DataLogado remain NULL.
void TesteSenha::inativoRecusadoSemGravar()
{
    BancoTeste banco;
    PastaProgramaTeste pasta;
    pasta.copiaEntregues();
    // An old clear password, which a successful login would rewrite.
    insereUsuario(banco, QStringLiteral("000003"), QStringLiteral("CARLA"), QStringLiteral("VELHA"), QStringLiteral("A"), QStringLiteral("N"));
    Mensagens::Gravador msgs;
    QCOMPARE(entra(banco, {{QStringLiteral("CARLA"), QStringLiteral("VELHA")}}), TF_Senha::Resultado::Inativo);
    QCOMPARE(senhaGuardada(banco, QStringLiteral("CARLA")), QStringLiteral("VELHA"));
    QVERIFY(banco.valor(QStringLiteral("select Conectado from tsenha")).isNull());
    QVERIFY(banco.valor(QStringLiteral("select DataLogado from tsenha")).isNull());
    QVERIFY(Contexto().TipoUsuario.isEmpty());
    QVERIFY(Contexto().NomeUsuario.isEmpty());
    // UsuarioAtivo is set even on this refusal, while name and type stay empty, so it alone does
    // not mean that someone is logged in.
    QCOMPARE(Contexto().UsuarioAtivo, QStringLiteral("N"));
}

void TesteSenha::professorEAnoEscolhido()
{
    BancoTeste banco;
    PastaProgramaTeste pasta;
    pasta.copiaEntregues();
    insereUsuario(banco, QStringLiteral("000005"), QStringLiteral("PROF"), SenhaUsuario::geraHash(QStringLiteral("AULA")),
                  QStringLiteral("P"));
    Mensagens::Gravador msgs;
    bool travado = false;
    // This runs before the first try. The locked state must be read before the click, because the
    // click is what unlocks the year; travado starts as false, so the test also fails if the
    // callback does not run.
    const auto r = entra(banco, {{QStringLiteral("PROF"), QStringLiteral("AULA")}}, [&](TF_Senha *s) {
        auto *ano = s->findChild<QSpinBox *>(QStringLiteral("A_Base"));
        travado = !ano->isEnabled();
        QTest::mouseClick(s->findChild<QToolButton *>(QStringLiteral("SpeedButton1")), Qt::LeftButton);
        ano->setValue(2024);
    });
    QVERIFY(travado);
    QCOMPARE(r, TF_Senha::Resultado::Confirmado);
    QCOMPARE(Contexto().AnoBase, 2024);
    // The chosen year is kept in tempresa as well as in Contexto(), so both have to agree on 2024.
    QCOMPARE(banco.valor(QStringLiteral("select Ano from tempresa")).toInt(), 2024);
    QCOMPARE(Contexto().TipoUsuario, QStringLiteral("P"));
    QCOMPARE(Contexto().ProfessorVinculado, QStringLiteral("000042"));
    QCOMPARE(Contexto().EmailUsuario, QStringLiteral("x@escola.br"));
}

// Key sequences typed from the user field on, one token a key: "Enter", "Tab", "Ano" (Enter
// on the year button), or text typed where the focus is. Enter in the user field moves on;
// Enter in the password (or in the unlocked year) presses "Confirmar"; the year button is
// pressed once and hands the focus to the year, so Enter never presses it twice.
void TesteSenha::enterPassaAdianteEConfirma_data()
{
    // The focus list gets one name for each Enter that leaves the window open and one for each
    // "Ano". Tab and plain text add nothing, and neither does the Enter that closes the window,
    // which is why "senha e Enter" expects only Edit2 for its two Enters.
    QTest::addColumn<QStringList>("teclas");
    QTest::addColumn<QStringList>("focosDepoisDoEnter");
    QTest::addColumn<bool>("confirmado");
    QTest::addColumn<int>("ano");

    const int atual = QDate::currentDate().year();
    QTest::newRow("senha e Enter") << QStringList{u"MARIA"_s, u"Enter"_s, u"SEGREDO"_s, u"Enter"_s}
                                   << QStringList{u"Edit2"_s} << true << atual;
    QTest::newRow("Enter no teclado numerico")
        << QStringList{u"MARIA"_s, u"Tab"_s, u"SEGREDO"_s, u"KeypadEnter"_s} << QStringList{} << true << atual;
    // After a refusal the focus goes back to the user field, ready for another try.
    QTest::newRow("senha errada fica na janela") << QStringList{u"MARIA"_s, u"Enter"_s, u"ERRADA"_s, u"Enter"_s}
                                                 << QStringList{u"Edit2"_s, u"Edit1"_s} << false << atual;
    // The digits must replace the year shown, not join it, for the result to be 2024.
    QTest::newRow("ano liberado, digitado e Enter")
        << QStringList{u"MARIA"_s, u"Enter"_s, u"SEGREDO"_s, u"Ano"_s, u"2024"_s, u"Enter"_s}
        << QStringList{u"Edit2"_s, u"A_Base"_s} << true << 2024;
    QTest::newRow("Enter repetido no botao do ano")
        << QStringList{u"MARIA"_s, u"Enter"_s, u"SEGREDO"_s, u"Ano"_s, u"Enter"_s}
        << QStringList{u"Edit2"_s, u"A_Base"_s} << true << atual;
}

void TesteSenha::enterPassaAdianteEConfirma()
{
    QFETCH(QStringList, teclas);
    QFETCH(QStringList, focosDepoisDoEnter);
    QFETCH(bool, confirmado);
    QFETCH(int, ano);

    BancoTeste banco;
    insereUsuario(banco, QStringLiteral("000001"), QStringLiteral("MARIA"), SenhaUsuario::geraHash(QStringLiteral("SEGREDO")),
                  QStringLiteral("O"));
    Mensagens::Gravador msgs;
    QStringList focos;
    bool anoTravadoNoFim = true;
    // No tries are passed: all the typing happens in this callback, and entra only rejects the
    // window if it is still open afterwards.
    const auto r = entra(banco, {}, [&](TF_Senha *s) {
        s->activateWindow();
        s->findChild<QLineEdit *>(QStringLiteral("Edit1"))->setFocus();
        auto *botaoAno = s->findChild<QToolButton *>(QStringLiteral("SpeedButton1"));
        for (const QString &t : teclas) {
            if (!s->isVisible())
                break;
            // The focus is asked for again at each key, since the key before may have moved it.
            QWidget *foco = s->focusWidget();
            if (t == u"Enter"_s || t == u"KeypadEnter"_s) {
                QTest::keyClick(foco, Qt::Key_Enter, t == u"KeypadEnter"_s ? Qt::KeypadModifier : Qt::NoModifier);
                // Once a login is accepted the window is hidden and there is no focus worth
                // recording.
                if (s->isVisible())
                    focos << s->focusWidget()->objectName();
            } else if (t == u"Tab"_s) {
                QTest::keyClick(foco, Qt::Key_Tab);
            } else if (t == u"Ano"_s) {
                // The button gets the focus directly and is then pressed by key, so the name
                // recorded next shows where the press sent the focus.
                botaoAno->setFocus();
                QTest::keyClick(botaoAno, Qt::Key_Return);
                focos << s->focusWidget()->objectName();
            } else {
                QTest::keyClicks(foco, t);
            }
        }
        // Copied here because the window is destroyed when entra returns.
        anoTravadoNoFim = !s->findChild<QSpinBox *>(QStringLiteral("A_Base"))->isEnabled();
    });
    QCOMPARE(focos, focosDepoisDoEnter);
    QCOMPARE(r == TF_Senha::Resultado::Confirmado, confirmado);
    if (confirmado) {
        QCOMPARE(Contexto().NomeUsuario, QStringLiteral("MARIA"));
        QCOMPARE(Contexto().AnoBase, ano);
        QVERIFY(msgs.textos().isEmpty());
    } else {
        QCOMPARE(msgs.textos(), QStringList{kNaoConfere});
        // a refused try never unlocks the year
        QVERIFY(anoTravadoNoFim);
    }
}

// These tests use real widgets, so they need the full application object that QTEST_MAIN creates.
QTEST_MAIN(TesteSenha)
#include "tst_senha.moc"
