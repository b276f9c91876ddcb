// The users register against the test server: users of every type, the password rules,
// the last active administrator, the viewer, the search, the e-mail export and the print.
#include "ApoioCadastro.h"
#include "ApoioImpressao.h"
#include "Consulta.h"
#include "JanelasCore.h"
#include "Ligacoes.h"
#include "Mensagens.h"
#include "RegistroJanelas.h"
#include "Relatorio.h"
#include "Senha.h"
#include "Usuario.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

namespace {
// The same name must be used in three places: init opens the connection under it, TDm_Base is
// built on it, and cleanup removes it.
const QString kConexao = QStringLiteral("ADConnection");
}

// Qt Test calls init and cleanup around each test function and again for each row of its _data
// function, so rows never see each other's users. The database object lives for the whole run,
// while the data module is rebuilt every time.
class TesteUsuarios : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { banco.reset(); }
    void init();
    void cleanup();

    void incluiEditaExcluiPorTipo_data();
    void incluiEditaExcluiPorTipo();
    void senhaVaziaMantemDigitadaSubstitui();
    void camposObrigatoriosNaInclusao();
    void nomeRepetido();
    void ultimoAdministrador_data();
    void ultimoAdministrador();
    void unicoUsuario();
    void somenteAdministradorAltera_data();
    void somenteAdministradorAltera();
    void professorPelaConsulta();
    void procuraPorNome();
    void exportaEmail();
    void abreSemUsuarios();
    void relacaoSemSenha();
    void abertaPeloMenu();

private:
    // The default "S" makes an active user. Passing a null QVariant as ativo writes NULL, which is
    // how a user with an empty flag is made.
    void insere(const QString &codigo, const QString &nome, const QString &senha, const QString &tipo,
                const QVariant &ativo = QStringLiteral("S"), const QString &email = QString(),
                const QString &vinculo = QString());
    // A null value turns into an empty string here. ultimoAdministrador relies on this to see that
    // a deleted row is gone.
    QString texto(const QString &sql) const { return banco->valor(sql).toString(); }
    int numero(const QString &sql) const { return banco->valor(sql).toInt(); }
    // Every row as text, to see that nothing changed.
    QString tudo() const
    {
        // The password hash is part of the text, so even a rehash of the same user would show up
        // as a change. Sorting by Usuario keeps two snapshots comparable whatever order the server
        // returns the rows in.
        return texto(QStringLiteral("select group_concat(concat_ws('|', Codigo, Usuario, Senha, Tipo, Email, VinculaP, "
                                    "vdeclara, ativo) order by Usuario separator ';') from tsenha"));
    }
    // QVERIFY returns from this helper only: a name that isn't found marks the case as failed, but
    // the caller runs on with the record it already had.
    static void vaiPara(TF_Usuario &w, const QString &nome)
    {
        QVERIFY(w.dataset()->Locate(QStringLiteral("Usuario"), nome));
    }
    // The option is the button id inside the group, in the order of the rows of
    // incluiEditaExcluiPorTipo_data: 0 is A, 1 is O, 2 is P, 3 is D and 4 is V. A real mouse click
    // is sent so that the window reacts as it does to a person.
    static void escolheTipo(TF_Usuario &w, int opcao) { QTest::mouseClick(w.RadioGroup1->grupo()->button(opcao), Qt::LeftButton); }
    // isVisibleTo tells whether the field would show if the window did, so the answer depends on
    // the field being hidden by the form and not on the window being on screen.
    static bool professorVisivel(const TF_Usuario &w) { return w.EdProfessor->isVisibleTo(const_cast<TF_Usuario *>(&w)); }

    // Declared before dm so that it is destroyed after it, since members are destroyed in reverse
    // order.
    std::unique_ptr<BancoTeste> banco;
    std::unique_ptr<TDm_Base> dm;
};

void TesteUsuarios::initTestCase() { banco = std::make_unique<BancoTeste>(); }

void TesteUsuarios::init()
{
    // The context outlives a case, so it is reset before this case's own values are written. Type
    // A is the default because other types are refused when they save or delete;
    // somenteAdministradorAltera overrides it.
    Contexto().reinicia();
    Contexto().AnoBase = 2026;
    Contexto().TipoUsuario = QStringLiteral("A");
    banco->esvaziaTabelas();
    // The connection has to exist before the data module is built on its name.
    banco->outraConexao(kConexao);
    dm = std::make_unique<TDm_Base>(kConexao);
    // The global pointer only borrows the object that dm owns, so cleanup has to clear it together
    // with dm.
    Dm_Base = dm.get();
}

void TesteUsuarios::cleanup()
{
    // The order matters: the query window goes first, while the data module still exists, then the
    // module. Only then is the connection removed, because Qt wants nothing to be using a
    // connection when removeDatabase is called.
    delete F_Consulta;
    F_Consulta = nullptr;
    dm.reset();
    Dm_Base = nullptr;
    QSqlDatabase::removeDatabase(kConexao);
    // This switch belongs to the Dataset class and not to one object. Left on after the viewer's
    // row, it would make the datasets of the following cases refuse edits.
    Dataset::defineSomenteLeituraGeral(false);
}

void TesteUsuarios::insere(const QString &codigo, const QString &nome, const QString &senha, const QString &tipo,
                           const QVariant &ativo, const QString &email, const QString &vinculo)
{
    // The row is written straight through the test's own connection, past the window and its
    // rules. The counter in tconf is therefore not moved, and a case that depends on the next code
    // must set it, as nomeRepetido does.
    QSqlQuery q(banco->db());
    q.prepare(QStringLiteral("insert into tsenha (Codigo, Usuario, Senha, Tipo, ativo, Email, VinculaP) "
                             "values (:c, :u, :s, :t, :a, :e, :v)"));
    q.bindValue(QStringLiteral(":c"), codigo);
    q.bindValue(QStringLiteral(":u"), nome);
    // The password is hashed exactly as given. The window turns typed passwords into upper case,
    // so the cases pass upper case here to match what a person would have typed.
    q.bindValue(QStringLiteral(":s"), SenhaUsuario::geraHash(senha));
    q.bindValue(QStringLiteral(":t"), tipo);
    q.bindValue(QStringLiteral(":a"), ativo);
    q.bindValue(QStringLiteral(":e"), email);
    q.bindValue(QStringLiteral(":v"), vinculo);
    QVERIFY(q.exec());
}

// Each row pairs the button's position in the type group with the letter expected in the Tipo
// column.
void TesteUsuarios::incluiEditaExcluiPorTipo_data()
{
    QTest::addColumn<int>("opcao");
    QTest::addColumn<QString>("tipo");
    QTest::newRow("Administrador") << 0 << "A";
    QTest::newRow("Operador") << 1 << "O";
    QTest::newRow("Professor") << 2 << "P";
    QTest::newRow("Diretoria/Coordenação") << 3 << "D";
    QTest::newRow("Visualizador") << 4 << "V";
}

// One user goes through the whole life of a record for each type: insert, edit, delete. The steps
// build on each other, since the edit and the delete act on the record that the insert left
// current.
void TesteUsuarios::incluiEditaExcluiPorTipo()
{
    QFETCH(int, opcao);
    QFETCH(QString, tipo);
    // A second, active administrator keeps MARIA from ever being the only user or the last
    // administrator, so the delete at the end asks just the ordinary question.
    insere(QStringLiteral("000090"), QStringLiteral("CHEFE"), QStringLiteral("X1"), QStringLiteral("A"));
    TF_Usuario w;
    QVERIFY(mostra(w));
    QCOMPARE(F_Usuario, &w);
    QCOMPARE(w.windowTitle(), QStringLiteral("Cadastro de usuário"));
    // From here on the recorder keeps the texts of the messages and answers the questions with the
    // replies given to responde, in order.
    Mensagens::Gravador msgs;

    clica(w.BtNovo);
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Inserindo);
    // A new record shows zeros until it is saved. The real code, 000001, is taken from the counter
    // in tconf during the save.
    QCOMPARE(w.DBZeros1->text(), QStringLiteral("000000"));
    QCOMPARE(w.RadioGroup1->Valor(), QStringLiteral("A"));
    QVERIFY(!professorVisivel(w));
    QVERIFY(w.CkAtivo->isChecked());
    QTest::keyClicks(w.EdUsuario, QStringLiteral("maria"));
    QCOMPARE(w.EdUsuario->text(), QStringLiteral("MARIA"));
    QTest::keyClicks(w.EdSenha, QStringLiteral("se1"));
    QCOMPARE(w.EdSenha->text(), QStringLiteral("SE1"));
    QTest::keyClicks(w.EdEmail, QStringLiteral("Maria@Escola.BR"));
    QCOMPARE(w.EdEmail->text(), QStringLiteral("maria@escola.br"));
    escolheTipo(w, opcao);
    QCOMPARE(professorVisivel(w), tipo == QLatin1String("P"));
    if (tipo == QLatin1String("P")) {
        // Typing keeps the digits only, so "1x2" leaves "12". The padding to six digits happens
        // when the field loses focus, which is why the focus is moved to the e-mail before
        // "000012" is expected.
        w.EdProfessor->setFocus();
        QTest::keyClicks(w.EdProfessor, QStringLiteral("1x2"));
        QCOMPARE(w.EdProfessor->text(), QStringLiteral("12"));
        w.EdEmail->setFocus();
        QCOMPARE(w.EdProfessor->text(), QStringLiteral("000012"));
    }
    // A check box reacts only over its box and label, and the centre of a wide one may lie outside
    // both. The click is therefore aimed six pixels from the left edge, at half the height.
    QTest::mouseClick(w.CkDeclara, Qt::LeftButton, {}, QPoint(6, w.CkDeclara->height() / 2));
    QVERIFY(w.BtGravarClick());
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Navegando);
    QVERIFY(w.EdSenha->text().isEmpty());

    QCOMPARE(texto(QStringLiteral("select concat_ws('|', Codigo, Tipo, Email, coalesce(nullif(VinculaP, ''), '-'), vdeclara, ativo) "
                                  "from tsenha where Usuario = 'MARIA'")),
             QStringLiteral("000001|%1|maria@escola.br|%2|S|S")
                 .arg(tipo, tipo == QLatin1String("P") ? QStringLiteral("000012") : QStringLiteral("-")));
    QCOMPARE(numero(QStringLiteral("select UltimoUsuario from tconf")), 1);
    // The stored text must be a hash, must not contain what was typed, and must still let the user
    // be found with that password. It is kept to compare after the edit.
    const QString guardada = texto(QStringLiteral("select Senha from tsenha where Usuario = 'MARIA'"));
    QVERIFY(SenhaUsuario::ehHash(guardada));
    QVERIFY(!guardada.contains(QStringLiteral("SE1")));
    const auto achado = LocalizaUsuario(banco->db(), QStringLiteral("MARIA"), QStringLiteral("SE1"));
    QVERIFY(achado.has_value());
    QCOMPARE(achado->tipo, tipo);

    // edit: a new e-mail, the type is kept, the password stays
    QCOMPARE(w.DBZeros1->text(), QStringLiteral("000001"));
    w.BtEditarClick();
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Editando);
    QCOMPARE(w.RadioGroup1->Valor(), tipo);
    QCOMPARE(professorVisivel(w), tipo == QLatin1String("P"));
    // The password field is left empty in this edit, so the stored hash has to come out of the
    // save unchanged.
    w.EdEmail->clear();
    QTest::keyClicks(w.EdEmail, QStringLiteral("outra@escola.br"));
    QVERIFY(w.BtGravarClick());
    QCOMPARE(texto(QStringLiteral("select Email from tsenha where Usuario = 'MARIA'")), QStringLiteral("outra@escola.br"));
    QCOMPARE(texto(QStringLiteral("select Senha from tsenha where Usuario = 'MARIA'")), guardada);

    // delete after the confirmation
    msgs.responde({true});
    clica(w.BtExcluir);
    // The list holds this question alone, which also proves that the two saves before it showed no
    // message.
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Confirma a eliminação do Registro?")});
    QCOMPARE(numero(QStringLiteral("select count(*) from tsenha where Usuario = 'MARIA'")), 0);
    QCOMPARE(numero(QStringLiteral("select count(*) from tsenha")), 1);
}

void TesteUsuarios::senhaVaziaMantemDigitadaSubstitui()
{
    insere(QStringLiteral("000001"), QStringLiteral("JOAO"), QStringLiteral("VELHA1"), QStringLiteral("O"));
    insere(QStringLiteral("000002"), QStringLiteral("CHEFE"), QStringLiteral("X1"), QStringLiteral("A"));
    // Kept as stored text, so that the later comparison asks for the very same hash and not merely
    // for one that still accepts the old password.
    const QString antiga = texto(QStringLiteral("select Senha from tsenha where Usuario = 'JOAO'"));
    TF_Usuario w;
    QVERIFY(mostra(w));
    Mensagens::Gravador msgs;
    vaiPara(w, QStringLiteral("JOAO"));
    w.BtEditarClick();
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Editando);
    // nothing of the stored password reaches a control of the window
    QVERIFY(w.EdSenha->text().isEmpty());
    QCOMPARE(w.EdSenha->echoMode(), QLineEdit::Password);
    // All line edits of the window are searched, not only the password one, for the start of a
    // hash or for the old password. The object name is printed to tell which control failed.
    for (const QLineEdit *e : w.findChildren<QLineEdit *>())
        QVERIFY2(!e->text().contains(QLatin1String("$argon2")) && !e->text().contains(QLatin1String("VELHA")),
                 qPrintable(e->objectName()));
    // The tables are searched cell by cell too, since a list that selected the password column
    // would show the hash there.
    for (const QTableView *v : w.findChildren<QTableView *>()) {
        const QAbstractItemModel *m = v->model();
        for (int i = 0; i < m->rowCount(); ++i)
            for (int j = 0; j < m->columnCount(); ++j)
                QVERIFY(!m->index(i, j).data().toString().contains(QLatin1String("$argon2")));
    }

    // empty: the password is kept as it was stored
    QVERIFY(w.BtGravarClick());
    QCOMPARE(texto(QStringLiteral("select Senha from tsenha where Usuario = 'JOAO'")), antiga);
    QVERIFY(LocalizaUsuario(banco->db(), QStringLiteral("JOAO"), QStringLiteral("VELHA1")).has_value());

    // typed: replaced by the hash of what was typed (in upper case)
    w.BtEditarClick();
    QTest::keyClicks(w.EdSenha, QStringLiteral("nova2"));
    QVERIFY(w.BtGravarClick());
    QVERIFY(w.EdSenha->text().isEmpty());
    const QString nova = texto(QStringLiteral("select Senha from tsenha where Usuario = 'JOAO'"));
    QVERIFY(SenhaUsuario::ehHash(nova));
    QVERIFY(nova != antiga);
    // The field turned "nova2" into "NOVA2" before hashing. The check is case sensitive, so the
    // lower case form must fail as well as the old password.
    QVERIFY(SenhaUsuario::confere(QStringLiteral("NOVA2"), nova));
    QVERIFY(!SenhaUsuario::confere(QStringLiteral("VELHA1"), nova));
    QVERIFY(!SenhaUsuario::confere(QStringLiteral("nova2"), nova));
    QVERIFY(LocalizaUsuario(banco->db(), QStringLiteral("JOAO"), QStringLiteral("NOVA2")).has_value());
    QVERIFY(!LocalizaUsuario(banco->db(), QStringLiteral("JOAO"), QStringLiteral("VELHA1")).has_value());

    // a password typed, then the edit cancelled: nothing changes and the edit is emptied
    w.BtEditarClick();
    // This edit is abandoned, so both the typed text and the stored hash are checked: the first
    // must be gone and the second must still be that of NOVA2.
    QTest::keyClicks(w.EdSenha, QStringLiteral("OUTRA"));
    clica(w.BtCancelar);
    QVERIFY(w.EdSenha->text().isEmpty());
    QCOMPARE(texto(QStringLiteral("select Senha from tsenha where Usuario = 'JOAO'")), nova);
    QVERIFY2(msgs.textos().isEmpty(), qPrintable(msgs.textos().join(u'|')));
}

void TesteUsuarios::camposObrigatoriosNaInclusao()
{
    // The recorder has to exist before the window is shown, because an empty register asks a
    // question as soon as events are processed. That question is then dropped from the record so
    // that only the messages of the saves remain.
    Mensagens::Gravador msgs(false);
    TF_Usuario w;
    QVERIFY(mostra(w));
    QCoreApplication::processEvents();   // the question of an empty register, answered "Não"
    msgs.limpa();
    clica(w.BtNovo);
    QTest::keyClicks(w.EdSenha, QStringLiteral("ABC"));
    // The name is checked first and the password second, and each refusal puts the focus on the
    // field that is missing. The password is typed here so that the name is the only thing
    // lacking.
    QVERIFY(!w.BtGravarClick());
    QCOMPARE(msgs.ultimo(), QStringLiteral("O Campo Usuário Precisa ser Preenchido"));
    QCOMPARE(QApplication::focusWidget(), w.EdUsuario);
    w.EdSenha->clear();
    QTest::keyClicks(w.EdUsuario, QStringLiteral("ANA"));
    QVERIFY(!w.BtGravarClick());
    QCOMPARE(msgs.ultimo(), QStringLiteral("O Campo Senha Precisa ser Preenchido"));
    QCOMPARE(QApplication::focusWidget(), w.EdSenha);
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Inserindo);
    QCOMPARE(numero(QStringLiteral("select count(*) from tsenha")), 0);
    // A refused save must not use up a number, so the counter stays at zero.
    QCOMPARE(numero(QStringLiteral("select UltimoUsuario from tconf")), 0);
}

void TesteUsuarios::nomeRepetido()
{
    insere(QStringLiteral("000005"), QStringLiteral("CHEFE"), QStringLiteral("X1"), QStringLiteral("A"));
    // insere does not move the counter, so it is set to match CHEFE's code. The next user saved
    // then gets 6.
    QVERIFY(banco->exec(QStringLiteral("update tconf set UltimoUsuario = 5")));
    TF_Usuario w;
    QVERIFY(mostra(w));
    Mensagens::Gravador msgs;
    // The same name is saved twice: the first round succeeds and the second is refused. The first
    // takes number 6, and the counter still at 6 afterwards shows that the refused one took none.
    for (int i = 0; i < 2; ++i) {
        clica(w.BtNovo);
        QTest::keyClicks(w.EdUsuario, QStringLiteral("ANA"));
        QTest::keyClicks(w.EdSenha, QStringLiteral("S%1").arg(i));
        QCOMPARE(w.BtGravarClick(), i == 0);
    }
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Já existe um Usuário cadastrado com esse Nome")});
    QCOMPARE(msgs.tipos(), QList<Mensagens::Tipo>{Mensagens::Tipo::Informacao});
    QCOMPARE(numero(QStringLiteral("select count(*) from tsenha where Usuario = 'ANA'")), 1);
    QCOMPARE(numero(QStringLiteral("select UltimoUsuario from tconf")), 6);
    // The second insert is still open after its refusal and has to be cancelled before moving to
    // another record.
    clica(w.BtCancelar);

    // nor may an existing user take another's name
    vaiPara(w, QStringLiteral("CHEFE"));
    w.BtEditarClick();
    w.EdUsuario->clear();
    QTest::keyClicks(w.EdUsuario, QStringLiteral("ANA"));
    QVERIFY(!w.BtGravarClick());
    QCOMPARE(numero(QStringLiteral("select count(*) from tsenha where Usuario = 'CHEFE'")), 1);
}

// Three ways of losing an administrator, each tried with and without another active one, give six
// rows.
void TesteUsuarios::ultimoAdministrador_data()
{
    QTest::addColumn<QString>("acao");
    QTest::addColumn<bool>("outroAtivo");
    for (const char *a : {"excluir", "desativar", "operador"}) {
        QTest::addRow("%s o último administrador ativo", a) << QString::fromLatin1(a) << false;
        QTest::addRow("%s com outro administrador ativo", a) << QString::fromLatin1(a) << true;
    }
}

// ALVO is the administrator under attack by the action. INATIVO is an administrator but not
// active, and OPER is active but not an administrator, so neither may count as a replacement. Only
// OUTRO makes the action acceptable.
void TesteUsuarios::ultimoAdministrador()
{
    QFETCH(QString, acao);
    QFETCH(bool, outroAtivo);
    insere(QStringLiteral("000001"), QStringLiteral("ALVO"), QStringLiteral("A1"), QStringLiteral("A"));
    insere(QStringLiteral("000002"), QStringLiteral("INATIVO"), QStringLiteral("A2"), QStringLiteral("A"), QStringLiteral("N"));
    insere(QStringLiteral("000003"), QStringLiteral("OPER"), QStringLiteral("O3"), QStringLiteral("O"));
    if (outroAtivo)   // an empty "ativo" is an active user
        insere(QStringLiteral("000004"), QStringLiteral("OUTRO"), QStringLiteral("A4"), QStringLiteral("A"), QVariant());
    const QString antes = tudo();
    TF_Usuario w;
    QVERIFY(mostra(w));
    Mensagens::Gravador msgs;
    vaiPara(w, QStringLiteral("ALVO"));
    // A delete asks for confirmation first, so a yes is prepared to get past the question and
    // reach the rule itself. The other two actions are ordinary edits, and the rule shows in the
    // result of the save.
    if (acao == QLatin1String("excluir")) {
        msgs.responde({true});
        w.BtExcluirClick();
    } else {
        w.BtEditarClick();
        if (acao == QLatin1String("desativar"))
            QTest::mouseClick(w.CkAtivo, Qt::LeftButton, {}, QPoint(6, w.CkAtivo->height() / 2));
        else
            escolheTipo(w, 1);
        QCOMPARE(w.BtGravarClick(), outroAtivo);
    }
    const QString alvo = texto(QStringLiteral("select concat_ws('|', Tipo, ativo) from tsenha where Usuario = 'ALVO'"));
    // A refusal must leave every row as it was. When accepted, a delete leaves no row and so an
    // empty text, deactivating gives "A|N", and the change to operator gives "O|S".
    if (!outroAtivo) {
        QCOMPARE(msgs.ultimo(), TF_Usuario::mensagemUltimoAdministrador(acao == QLatin1String("excluir")));
        QCOMPARE(tudo(), antes);
    } else if (acao == QLatin1String("excluir")) {
        QCOMPARE(alvo, QString());
    } else {
        QCOMPARE(alvo, acao == QLatin1String("desativar") ? QStringLiteral("A|N") : QStringLiteral("O|S"));
    }
}

void TesteUsuarios::unicoUsuario()
{
    const QString pergunta = QStringLiteral("Existe apenas um usuário cadastrado, se apagar este usuário agora, não será "
                                            "possivel entrar no sistema. Deseja realmente apagar este usuário?");
    insere(QStringLiteral("000001"), QStringLiteral("OPER"), QStringLiteral("O1"), QStringLiteral("O"));
    {
        // The inner block closes this window and its recorder before the second half opens its own
        // pair.
        TF_Usuario w;
        QVERIFY(mostra(w));
        Mensagens::Gravador msgs;
        // One answer for each of the two deletes. OPER is not an administrator, so after the yes
        // nothing else stands in the way and the table ends up empty.
        msgs.responde({false, true});
        w.BtExcluirClick();   // "Não": nothing
        QCOMPARE(numero(QStringLiteral("select count(*) from tsenha")), 1);
        w.BtExcluirClick();   // "Sim": deleted
        QCOMPARE(msgs.textos(), (QStringList{pergunta, pergunta}));
        QCOMPARE(numero(QStringLiteral("select count(*) from tsenha")), 0);
    }
    // the only user being the administrator: the question, then the refusal
    insere(QStringLiteral("000002"), QStringLiteral("ADMIN"), QStringLiteral("A1"), QStringLiteral("A"));
    TF_Usuario w;
    QVERIFY(mostra(w));
    Mensagens::Gravador msgs;
    msgs.responde({true});
    w.BtExcluirClick();
    QCOMPARE(msgs.textos(), (QStringList{pergunta, TF_Usuario::mensagemUltimoAdministrador(true)}));
    QCOMPARE(numero(QStringLiteral("select count(*) from tsenha")), 1);
}

void TesteUsuarios::somenteAdministradorAltera_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::newRow("Visualizador") << "V";
    QTest::newRow("Operador") << "O";
    QTest::newRow("Professor") << "P";
}

// The viewer and the other types are stopped at different points. For the viewer the edit never
// starts, while an operator or a professor can open it and is refused on saving.
void TesteUsuarios::somenteAdministradorAltera()
{
    QFETCH(QString, tipo);
    // Set before the window is created, so that the window opens under this user's type.
    Contexto().TipoUsuario = tipo;
    insere(QStringLiteral("000001"), QStringLiteral("CHEFE"), QStringLiteral("X1"), QStringLiteral("A"));
    insere(QStringLiteral("000002"), QStringLiteral("JOAO"), QStringLiteral("J1"), QStringLiteral("O"));
    const QString antes = tudo();
    TF_Usuario w;
    QVERIFY(mostra(w));
    Mensagens::Gravador msgs;
    // Every question would be answered yes, so a refusal can't be explained by a no.
    msgs.responde({true, true, true});
    vaiPara(w, QStringLiteral("JOAO"));
    if (tipo == QLatin1String("V")) {
        QCOMPARE(habilitados(w), QStringLiteral("101000001"));
        // The handlers are called directly and the shortcut keys are sent too, so the test doesn't
        // depend on disabled buttons. The dataset is then asked on its own, which shows that the
        // refusal also holds beneath the window.
        w.BtNovoClick();
        QTest::keyClick(w.DBZeros1, Qt::Key_F3);
        QTest::keyClick(w.DBZeros1, Qt::Key_Return);
        w.BtEditarClick();
        w.BtExcluirClick();
        QCOMPARE(w.estado(), TF_Cadastro::Estado::Navegando);
        QCOMPARE(w.dataset()->State(), Dataset::Navegando);
        QVERIFY(!w.dataset()->Edit());
        QVERIFY(!w.dataset()->Delete());
        QVERIFY2(msgs.textos().isEmpty(), qPrintable(msgs.textos().join(u'|')));
    } else {
        // the window is reached only through the administrators' menu; its saves check again
        w.BtEditarClick();
        // The attempt covers a new password and a rise to administrator in one save. It must be
        // cancelled before the delete, as the refused edit is still open.
        QTest::keyClicks(w.EdSenha, QStringLiteral("ROUBADA"));
        escolheTipo(w, 0);
        QVERIFY(!w.BtGravarClick());
        clica(w.BtCancelar);
        w.BtExcluirClick();
        // The save gives one refusal. The delete first asks its question, is told yes, and is
        // refused only then, hence three messages in this order.
        QCOMPARE(msgs.textos(), (QStringList{TF_Usuario::mensagemSomenteAdministrador(),
                                             QStringLiteral("Confirma a eliminação do Registro?"),
                                             TF_Usuario::mensagemSomenteAdministrador()}));
    }
    QCOMPARE(tudo(), antes);
}

void TesteUsuarios::professorPelaConsulta()
{
    QVERIFY(banco->exec(QStringLiteral("insert into tprofessor (Codigo, Professor) values ('000012', 'CARLOS')")));
    insere(QStringLiteral("000001"), QStringLiteral("CHEFE"), QStringLiteral("X1"), QStringLiteral("A"));
    TF_Usuario w;
    QVERIFY(mostra(w));
    clica(w.BtNovo);
    QTest::keyClicks(w.EdUsuario, QStringLiteral("CARLOS"));
    QTest::keyClicks(w.EdSenha, QStringLiteral("C1"));
    escolheTipo(w, 2);
    QVERIFY(professorVisivel(w));
    // Stays at -1 if the timer below never runs, so the comparison with 3 also proves that the
    // query window was opened.
    int modo = -1;
    // The click on BtProfessor doesn't return until the query window closes. The choice therefore
    // has to be queued beforehand, to run in that window's event loop: it picks the first row, the
    // only professor, and the double click takes it.
    QTimer::singleShot(0, this, [&modo] {
        modo = Contexto().TipoConsulta;
        QVERIFY(F_Consulta && F_Consulta->isVisible());
        F_Consulta->Grade1->setCurrentIndex(F_Consulta->Grade1->model()->index(0, 0));
        F_Consulta->Grade1DblClick();
    });
    clica(w.BtProfessor);
    QCOMPARE(modo, 3);
    QCOMPARE(w.EdProfessor->text(), QStringLiteral("000012"));
    QVERIFY(w.BtGravarClick());
    QCOMPARE(texto(QStringLiteral("select concat(Tipo, VinculaP) from tsenha where Usuario = 'CARLOS'")),
             QStringLiteral("P000012"));
}

void TesteUsuarios::procuraPorNome()
{
    insere(QStringLiteral("000001"), QStringLiteral("ROMARIO"), QStringLiteral("R"), QStringLiteral("O"));
    insere(QStringLiteral("000002"), QStringLiteral("JOSE"), QStringLiteral("J"), QStringLiteral("O"));
    insere(QStringLiteral("000003"), QStringLiteral("MARIANA"), QStringLiteral("M"), QStringLiteral("A"));
    insere(QStringLiteral("000004"), QStringLiteral("AMARAL"), QStringLiteral("A"), QStringLiteral("D"));
    TF_Usuario w;
    QVERIFY(mostra(w));
    QCOMPARE(colunaDaLista(w, 1).size(), 4);   // filled at show, empty text
    QTest::keyClick(w.DBZeros1, Qt::Key_F2);
    QVERIFY(naLista(w));
    QCOMPARE(w.PageControl1->tabText(1), QStringLiteral("Procurar - (F2)"));
    QCOMPARE(QApplication::focusWidget(), w.Edit1);
    QVERIFY(w.RbUsuario->isChecked());
    // The text is found anywhere in the name: "ar" is in AMARAL, MARIANA and ROMARIO but not in
    // JOSE. With the name option the result comes in alphabetical order.
    QTest::keyClicks(w.Edit1, QStringLiteral("ar"));
    QCOMPARE(colunaDaLista(w, 1), (QStringList{QStringLiteral("AMARAL"), QStringLiteral("MARIANA"), QStringLiteral("ROMARIO")}));
    // Changing the option sorts the same three by code at once, 000001, 000003 and 000004, with
    // the filter text kept.
    QTest::mouseClick(w.RbCodigo, Qt::LeftButton);
    QCOMPARE(colunaDaLista(w, 1), (QStringList{QStringLiteral("ROMARIO"), QStringLiteral("MARIANA"), QStringLiteral("AMARAL")}));
    // compare gives zero for equal texts, so the check fails exactly when a header is "Senha" in
    // any mix of cases.
    for (int j = 0; j < w.Grade1->model()->columnCount(); ++j)
        QVERIFY(w.Grade1->model()->headerData(j, Qt::Horizontal).toString().compare(QLatin1String("Senha"), Qt::CaseInsensitive));
    // a double click puts the register on the user of the list
    w.Grade1->setCurrentIndex(w.Grade1->model()->index(1, 0));
    // In code order the second row is MARIANA, so the register must land on 000003.
    w.Grade1DblClick();
    QCOMPARE(w.PageControl1->currentWidget(), w.Cadastro);
    QCOMPARE(w.DBZeros1->text(), QStringLiteral("000003"));
    QCOMPARE(w.EdUsuario->text(), QStringLiteral("MARIANA"));
}

void TesteUsuarios::exportaEmail()
{
    insere(QStringLiteral("000001"), QStringLiteral("JOAO"), QStringLiteral("J"), QStringLiteral("O"), QStringLiteral("S"),
           QStringLiteral("joao@escola.br"));
    insere(QStringLiteral("000002"), QStringLiteral("SEMEMAIL"), QStringLiteral("S"), QStringLiteral("A"));
    TF_Usuario w;
    QVERIFY(mostra(w));
    Mensagens::Gravador msgs;
    vaiPara(w, QStringLiteral("JOAO"));
    clica(w.BtExportaEmail);
    clica(w.BtExportaEmail);
    vaiPara(w, QStringLiteral("SEMEMAIL"));
    clica(w.BtExportaEmail);
    // Three clicks give two messages: the address is added, then found already in the list, and
    // the user without an e-mail says nothing. The list ends with a single entry.
    QCOMPARE(msgs.textos(), (QStringList{QStringLiteral("Exportado para a lista de e-mails!"), QStringLiteral("E-mail já importado!")}));
    QCOMPARE(Contexto().ListBox2, QStringList{QStringLiteral("joao@escola.br")});
}

void TesteUsuarios::abreSemUsuarios()
{
    // Installed before the window exists, with a yes ready. The question comes up only when events
    // are processed, and the yes takes the window straight into an insert with type A chosen.
    Mensagens::Gravador msgs;
    msgs.responde({true});
    TF_Usuario w;
    QVERIFY(mostra(w));
    QCoreApplication::processEvents();
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Não existe nenhum usuário cadastrado. Deseja cadastrar um novo usuário agora?")});
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Inserindo);
    QCOMPARE(w.RadioGroup1->Valor(), QStringLiteral("A"));
    QTest::keyClicks(w.EdUsuario, QStringLiteral("PRIMEIRO"));
    QTest::keyClicks(w.EdSenha, QStringLiteral("P1"));
    QVERIFY(w.BtGravarClick());
    QCOMPARE(texto(QStringLiteral("select concat_ws('|', Codigo, Tipo, ativo) from tsenha")), QStringLiteral("000001|A|S"));
}

void TesteUsuarios::relacaoSemSenha()
{
    // Inserted against the order of the codes, so that the page can come out right only if the
    // report sorts.
    insere(QStringLiteral("000002"), QStringLiteral("JOAO"), QStringLiteral("JSENHA"), QStringLiteral("P"), QStringLiteral("S"),
           QString(), QStringLiteral("000012"));
    insere(QStringLiteral("000001"), QStringLiteral("CHEFE"), QStringLiteral("XSENHA"), QStringLiteral("A"));
    // a password kept in the clear by an old version is not printed either
    QVERIFY(banco->exec(QStringLiteral("insert into tsenha (Codigo, Usuario, Senha, Tipo) values ('000003', 'VELHO', 'CLARA1', 'O')")));
    std::unique_ptr<Relatorio> r = TF_Usuario::Relacao(banco->db());
    QStringList textos;
    for (const Relatorio::Desenhado &d : r->itens())
        textos << d.texto;
    // The list must hold each text as a whole drawn item, so "P" matches the type column and not a
    // letter inside a name.
    for (const char *t : {"RELAÇÃO DE USUÁRIO", "CÓDIGO", "USUÁRIO", "TIPO", "VÍNCULO", "000001", "CHEFE", "JOAO", "P", "000012",
                          "VELHO", "Página 1 de 1"})
        QVERIFY2(textos.contains(QString::fromUtf8(t)), t);
    const QStringList senhas{QStringLiteral("$argon2"), QStringLiteral("JSENHA"), QStringLiteral("XSENHA"), QStringLiteral("CLARA1")};
    // Here the search is inside each text, so a password printed next to something else would be
    // caught as well.
    for (const QString &t : std::as_const(textos))
        for (const QString &s : senhas)
            QVERIFY2(!t.contains(s), qPrintable(t));
    // codes in order, as a person reads the page
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("usuarios.pdf"));
    QVERIFY(r->pdf(arquivo));
    const QString lido = ApoioImpressao::textoPdf(arquivo);
    // indexOf gives -1 for a missing name, which would pass as coming before JOAO. The last
    // condition closes that gap for CHEFE.
    QVERIFY2(lido.indexOf(QLatin1String("CHEFE")) < lido.indexOf(QLatin1String("JOAO"))
                 && lido.indexOf(QLatin1String("JOAO")) < lido.indexOf(QLatin1String("VELHO")) && lido.contains(QLatin1String("CHEFE")),
             qPrintable(lido));
    for (const QString &s : senhas)
        QVERIFY2(!lido.contains(s), qPrintable(lido));
    // the right-aligned code and the name do not run together
    for (const char *linha : {"000001\\s+CHEFE", "000002\\s+JOAO\\s+P\\s+000012", "000003\\s+VELHO"})
        QVERIFY2(lido.contains(QRegularExpression(QString::fromLatin1(linha))), qPrintable(lido));
}

void TesteUsuarios::abertaPeloMenu()
{
    insere(QStringLiteral("000001"), QStringLiteral("CHEFE"), QStringLiteral("X1"), QStringLiteral("A"));
    LigaModulosPrincipais();
    RegistraJanelasCore();
    QVERIFY(RegistroJanelas::existe(QStringLiteral("TF_Usuario")));
    // modal: what the window shows is read while it is open
    QPointer<TF_Usuario> vista;
    // Filled inside the timer and compared after the window has closed, so it stays empty if the
    // window was never found.
    QString usuario;
    // Queued before abre, which doesn't return while the modal window is open. Closing the window
    // at the end of this step is what lets abre go on.
    QTimer::singleShot(0, this, [&] {
        vista = qobject_cast<TF_Usuario *>(RegistroJanelas::aberta(QStringLiteral("TF_Usuario")));
        if (!vista)
            return;
        usuario = vista->EdUsuario->text();
        QCOMPARE(F_Usuario, vista.data());
        QVERIFY(vista->isModal() || vista->windowModality() == Qt::ApplicationModal);
        vista->close();
    });
    QVERIFY(RegistroJanelas::abre(QStringLiteral("TF_Usuario"), nullptr));
    QCOMPARE(usuario, QStringLiteral("CHEFE"));
    // released when it closes
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The QPointer clears itself when the window is destroyed. Deferred deletions normally wait
    // for the event loop, so they are sent by hand just before this check.
    QVERIFY(vista.isNull());
    // The registry is shared by the whole process, so it is emptied before the next case.
    RegistroJanelas::limpa();
}

// Builds a full QApplication, which the widgets need.
QTEST_MAIN(TesteUsuarios)
#include "tst_usuarios.moc"
