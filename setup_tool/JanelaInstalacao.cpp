/*
 * Drives the window that prepares a MySQL database. The first show fills the member strings and
 * the edits from Pele.ini; "Criar" copies the edits back to the members and to the file, then
 * takes a single named connection through the values of ModoConexao. Mode 1 looks the database up,
 * mode 2 creates it when it is missing, and mode 3 runs the scripts on it. ConectaServidor reads
 * the member strings and not the edits, so they must be filled before it is called. At the end the
 * tables found in the database are compared with the ones the scripts mention, and that comparison
 * decides the final message.
 */
#include "JanelaInstalacao.h"

#include "Conexao.h"
#include "Formatos.h"
#include "IniFile.h"
#include "LeitorScript.h"
#include "Mensagens.h"
#include "Pasta.h"
#include "Pele.h"
#include "SelaSenha.h"
#include "SenhaProtegida.h"
#include "JanelaEspera.h"

#include <QElapsedTimer>
#include <QFont>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {

// LeConfiguracao and Button2Click share this section name; what the button saves is read back at
// the next start only while both use the same one.
const QString kSecao = QStringLiteral("BASE DE DADOS");

QString arquivoIni()
{
    return Pasta::noPrograma(QStringLiteral("Pele.ini"));
}

} // namespace

// LeConfiguracao falls back on this when Pele.ini holds no password. The file is read at each
// call, so nothing is cached.
QString TForm1::senhaPadrao()
{
    return leIni(Pasta::noPrograma(QStringLiteral("padroes.ini")), QStringLiteral("Instalacao"),
                 QStringLiteral("SenhaBancoInstalador"));
}

TForm1::TForm1(QWidget *pai) : QWidget(pai)
{
    // The formats of the run, set as the tool's window is made; the window itself was given
    // the machine's locale a moment earlier, so it takes the run's one now.
    AcertaPadraoData();
    setLocale(QLocale());
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Criar base de dados e tabelas"));
    // Closing must only hide the window: main keeps it on the stack, and ConectaServidor can call
    // close() while Button2Click is still running on this object.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto *coluna = new QVBoxLayout(this);
    sPanel1 = new QLabel(QStringLiteral("CRIAÇÃO DE BANCO DE DADOS E TABELAS"), this);
    sPanel1->setObjectName(QStringLiteral("sPanel1"));
    sPanel1->setAlignment(Qt::AlignCenter);
    QFont negrito = sPanel1->font();
    negrito.setBold(true);
    sPanel1->setFont(negrito);
    sPanel1->setFrameShape(QFrame::Panel);
    sPanel1->setMinimumHeight(32);
    coluna->addWidget(sPanel1);

    auto *form = new QFormLayout;
    // Takes the member pointer by reference, so that each call creates the edit and also stores it
    // in EditN. The buddy lets a mnemonic in the label move the focus to the edit.
    auto cria = [&](QLineEdit *&edit, const char *nome, const QString &rotulo, const QString &texto) {
        edit = new QLineEdit(texto, this);
        edit->setObjectName(QString::fromLatin1(nome));
        auto *l = new QLabel(rotulo, this);
        l->setBuddy(edit);
        form->addRow(l, edit);
    };
    cria(Edit1, "Edit1", QStringLiteral("Host:"), QStringLiteral("localhost"));
    cria(Edit5, "Edit5", QStringLiteral("Porta"), QStringLiteral("3306"));
    cria(Edit2, "Edit2", QStringLiteral("BD"), QString());
    cria(Edit3, "Edit3", QStringLiteral("Usuário"), QString());
    cria(Edit4, "Edit4", QStringLiteral("Senha"), QString());
    Edit4->setEchoMode(QLineEdit::Password);
    coluna->addLayout(form);

    auto *botoes = new QHBoxLayout;
    Button2 = new QPushButton(QStringLiteral("Criar"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button1 = new QPushButton(QStringLiteral("Encerrar"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Seals a password for the settings files (Pele.ini, Configura.cfg, padroes.ini).
    Button3 = new QPushButton(QStringLiteral("Proteger senha..."), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    // The dialog is a temporary that lives until exec() returns. Its result is not used, because
    // the sealed value leaves it by copying and not through this window.
    connect(Button3, &QPushButton::clicked, this, [this] { TF_SelaSenha(this).exec(); });
    botoes->addWidget(Button3);
    botoes->addStretch();
    botoes->addWidget(Button2);
    botoes->addWidget(Button1);
    coluna->addLayout(botoes);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);

    // The object's address makes the name unique among live windows. addDatabase() with a name
    // already in use would replace the connection of the other window.
    m_nomeConexao = QStringLiteral("ZConnection1_%1").arg(quintptr(this));
    // This only registers the driver under the name; the server is first contacted when
    // ConectaServidor opens the connection.
    QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_nomeConexao);
}

TForm1::~TForm1()
{
    {
        // The handle lives in an inner block because removeDatabase() expects no QSqlDatabase copy
        // to be still in use. The false argument keeps database() from opening the connection just
        // to close it.
        QSqlDatabase db = QSqlDatabase::database(m_nomeConexao, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_nomeConexao);
}

// Returns a handle on the shared connection without opening it, so callers must check isOpen()
// themselves.
QSqlDatabase TForm1::conexao() const { return QSqlDatabase::database(m_nomeConexao, false); }

void TForm1::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (!m_configuracaoLida) {
        // Set before the reading starts: showing the window again must not overwrite what was
        // typed, and the error message of LeConfiguracao can run an event loop in the meantime.
        m_configuracaoLida = true;
        LeConfiguracao();
    }
}

// Loads each setting into its member, and writes a default back to the file for what is empty. An
// empty Porta, for example, gives "3306" in port, in Edit5 and in Pele.ini.
void TForm1::LeConfiguracao()
{
    IniFile ini(arquivoIni());
    if (!ini.carrega()) {
        // Kept as it is, and the edits keep what they show.
        Mensagens::erro(ini.erro(), this);
        return;
    }
    skin = ini.le(QStringLiteral("Skin"), QStringLiteral("Skin"));
    struct Chave
    {
        QString nome;
        QString *valor;
        QString padrao;
    };
    // Each row ties a key to the member it fills, so the loop needs no code per setting. The
    // password has an empty default here because its fallback comes from senhaPadrao().
    const QList<Chave> chaves = {
        {QStringLiteral("DataBase"), &database, QStringLiteral("morvatelic")},
        {QStringLiteral("Server"), &server, QStringLiteral("localhost")},
        {QStringLiteral("Porta"), &port, QStringLiteral("3306")},
        {QStringLiteral("UserID"), &user, QStringLiteral("root")},
        {QStringLiteral("Password"), &password, QString()},
    };
    // Collects the need to save from the whole loop, leDoIni included, so that the file is written
    // at most once and not at all when nothing changed.
    bool mudou = false;
    for (const Chave &c : chaves) {
        QString v = ini.le(kSecao, c.nome);
        // A stored password goes its own way: v holds the text as it stands in the file, while the
        // member needs the opened value that leDoIni returns.
        if (c.valor == &password && !v.isEmpty()) {
            // A clear password is sealed in the file now; one that cannot be opened is reported.
            const SenhaProtegida::Lida lida = SenhaProtegida::leDoIni(ini, kSecao, c.nome, &mudou);
            if (lida.forma == SenhaProtegida::Forma::Ilegivel)
                Mensagens::erro(SenhaProtegida::mensagemIlegivel(QStringLiteral("Pele.ini ([BASE DE DADOS] Password)")),
                                this);
            *c.valor = lida.senha;
            continue;
        }
        if (v.isEmpty()) {
            if (c.valor == &password) {
                // v keeps the default password in the clear for the member and Edit4, and only its
                // sealed form goes to the file. If sealing gives no value, the file is left
                // without a password.
                v = senhaPadrao();
                if (const auto protegida = SenhaProtegida::protege(v)) {
                    ini.escreve(kSecao, c.nome, *protegida);
                    mudou = true;
                }
            } else {
                v = c.padrao;
                ini.escreve(kSecao, c.nome, v);
                mudou = true;
            }
        }
        *c.valor = v;
    }
    if (mudou)
        ini.grava();
    Edit1->setText(server);
    Edit5->setText(port);
    Edit2->setText(database);
    Edit3->setText(user);
    Edit4->setText(password);
    aplicaPele();
}

// Tries the configured skin and then MACOS. m_peleAtiva ends as the path of the file that was
// applied, or empty when the skin is "none" or neither file could be applied.
void TForm1::aplicaPele()
{
    const QString nome = skin.trimmed();
    if (nome == QLatin1String("none")) {
        m_peleAtiva.clear();
        return;
    }
    QString arquivo = Pele::arquivoDoNome(nome);
    if (!Pele::aplicaArquivo(arquivo)) {
        arquivo = Pele::arquivoDoNome(QStringLiteral("MACOS"));
        if (!Pele::aplicaArquivo(arquivo)) {
            m_peleAtiva.clear();
            return;
        }
    }
    m_peleAtiva = arquivo;
}

// Points the single connection at the database of the current mode and opens it. On false, erro
// tells why when the caller gave one; callers that pass nothing look at the connection afterwards.
bool TForm1::ConectaServidor(QString *erro)
{
    QSqlDatabase db = conexao();
    // Connection settings take effect at the next open(), so a connection left from the previous
    // mode has to be closed before it is configured again.
    if (db.isOpen())
        db.close();
    bool portaOk = false;
    // toInt() refuses an empty text or one such as "33a", and nothing is configured in that case.
    const int numeroPorta = port.toInt(&portaOk);
    if (!portaOk) {
        if (erro)
            *erro = QStringLiteral("A porta \"%1\" não é um número.").arg(port);
        return false;
    }
    ParametrosConexao p;
    p.servidor = server;
    p.porta = numeroPorta;
    // Any mode other than 1 or 2 falls to the configured database, so mode 3 is not tested by
    // name.
    p.banco = ModoConexao == 1   ? QStringLiteral("information_schema")
              : ModoConexao == 2 ? QStringLiteral("mysql")
                                 : database;
    p.usuario = user;
    p.senha = password;
    // Milliseconds become whole seconds, with 1 as the least: 60000 gives 60, while 500 would give
    // 0 and is raised to 1.
    p.limiteSegundos = qMax(1, limiteConexaoMs / 1000);
    Conexao::configura(db, p);

    QElapsedTimer relogio;
    relogio.start();
    JanelaEspera espera(this, QStringLiteral("Aguarde, verificando base de dados..."));
    while (!db.isOpen()) {
        if (relogio.elapsed() >= limiteConexaoMs) {
            Mensagens::avisa(QStringLiteral("Problema para abrir MYSQL!"), this);
            close();
            if (erro)
                *erro = QStringLiteral("Problema para abrir MYSQL!");
            return false;
        }
        if (!db.open()) {
            if (erro)
                *erro = db.lastError().text();
            return false;
        }
    }
    return true;
}

// Saves the settings, makes sure the database exists, runs the scripts and reports what is there.
// The members are refreshed from the edits first because ConectaServidor and the SQL below use
// them.
void TForm1::Button2Click()
{
    server = Edit1->text();
    port = Edit5->text();
    database = Edit2->text();
    user = Edit3->text();
    password = Edit4->text();

    IniFile ini(arquivoIni());
    ini.carrega();
    ini.escreve(kSecao, QStringLiteral("DataBase"), database);
    ini.escreve(kSecao, QStringLiteral("Server"), server);
    ini.escreve(kSecao, QStringLiteral("Porta"), port);
    ini.escreve(kSecao, QStringLiteral("UserID"), user);
    // The password is never written in the clear.
    if (password.isEmpty())
        ini.escreve(kSecao, QStringLiteral("Password"), QString());
    else if (const auto protegida = SenhaProtegida::protege(password))
        ini.escreve(kSecao, QStringLiteral("Password"), *protegida);
    ini.grava();

    // This check must stay ahead of CREATE DATABASE, where the name is joined to the SQL text: an
    // identifier cannot be passed as a bound value.
    if (!Conexao::nomeBancoValido(database)) {
        Mensagens::erro(QStringLiteral("O nome da base de dados \"%1\" não é válido.\n"
                                       "Use de 1 a 64 letras sem acento, dígitos, \"_\" ou \"$\", "
                                       "e não apenas dígitos.")
                            .arg(database),
                        this);
        return;
    }

    // information_schema exists on any MySQL server, so this connection does not depend on the
    // configured database being there yet.
    ModoConexao = 1;
    QString erro;
    ConectaServidor(&erro); // a failure shows up when the lookup opens the connection
    QSqlDatabase db = conexao();
    if (!db.isOpen() && !db.open()) {
        Mensagens::erro(db.lastError().text(), this);
        return;
    }
    bool existe = false;
    {
        // The query lives in an inner block so that it is gone before ConectaServidor closes and
        // reconfigures the connection it belongs to.
        QSqlQuery qcria(db);
        qcria.prepare(QStringLiteral("select SCHEMA_NAME from SCHEMATA where SCHEMA_NAME=:nome"));
        qcria.bindValue(QStringLiteral(":nome"), database);
        if (!qcria.exec()) {
            Mensagens::erro(qcria.lastError().text(), this);
            return;
        }
        existe = qcria.next();
    }
    if (!existe) {
        // The configured database does not exist yet and cannot be connected to, so the creation
        // runs from the server's own "mysql" database.
        ModoConexao = 2;
        ConectaServidor();
        db = conexao();
        QSqlQuery qcria(db);
        // With the connection closed, exec() is skipped, and the message takes the connection's
        // error instead of the query's.
        if (!db.isOpen() || !qcria.exec(QStringLiteral("CREATE DATABASE ") + database + u';')) {
            Mensagens::erro(db.isOpen() ? qcria.lastError().text() : db.lastError().text(), this);
            return;
        }
    }
    // From here statements that name no database act on the configured one. If this connection
    // fails, the scripts' statements fail quietly and the check at the end reports their tables as
    // missing.
    ModoConexao = 3;
    ConectaServidor();
    db = conexao();

    // problemas gathers remarks that do not stop the run, and esperadas the distinct tables the
    // scripts mention, in lower case.
    QStringList problemas;
    QStringList esperadas;
    {
        JanelaEspera espera(this, QStringLiteral("Aguarde, criando base de dados..."));
        for (const LeitorScript::Script &s : LeitorScript::scriptsDeCriacao()) {
            QString erroArquivo;
            LeitorScript::Leitura leitura;
            const bool lido = LeitorScript::executaArquivo(
                Pasta::noPrograma(s.arquivo), s,
                [&db](const QString &instrucao) {
                    QSqlQuery qcria(db);
                    qcria.exec(instrucao); // a statement that fails does not stop the script
                },
                &erroArquivo, &leitura);
            // An unreadable file ends the run at once, because the later scripts build on the
            // earlier ones; an empty or cut file is just noted and the next one still runs.
            if (!lido) {
                Mensagens::erro(erroArquivo, this);
                return;
            }
            if (leitura.instrucoes == 0)
                problemas << QStringLiteral("O arquivo ") + s.arquivo + QStringLiteral(" está vazio (nenhuma instrução).");
            else if (leitura.incompleto)
                problemas << QStringLiteral("O arquivo ") + s.arquivo
                                 + QStringLiteral(" está incompleto: termina no meio de uma instrução.");
            for (const QString &t : std::as_const(leitura.tabelas))
                if (!esperadas.contains(t))
                    esperadas << t;
        }
    }
    // Done only when every table the scripts work on is there.
    QStringList criadas;
    {
        QSqlQuery q(db);
        // lower() matches the names from tabelaDaInstrucao, which are lower case too; otherwise a
        // table stored as "Notas" would count as missing against "notas".
        q.prepare(QStringLiteral("select lower(TABLE_NAME) from information_schema.TABLES where TABLE_SCHEMA = :banco"));
        q.bindValue(QStringLiteral(":banco"), database);
        if (q.exec())
            while (q.next())
                criadas << q.value(0).toString();
    }
    QStringList faltam;
    for (const QString &t : std::as_const(esperadas))
        if (!criadas.contains(t))
            faltam << t;
    // An empty esperadas also leaves faltam empty, so it is tested apart: scripts without any
    // table must not count as a success.
    if (faltam.isEmpty() && problemas.isEmpty() && !esperadas.isEmpty()) {
        Mensagens::informa(QStringLiteral("Banco de dados e tabelas criadas!"), this);
        return;
    }
    if (esperadas.isEmpty() && problemas.isEmpty())
        problemas << QStringLiteral("Os arquivos de criação não têm nenhuma tabela.");
    criadas.sort();
    faltam.sort();
    // criadas lists the tables found in the database, including those that were there before this
    // run or that no script mentions.
    problemas << QStringLiteral("Tabelas criadas (%1): %2").arg(criadas.size()).arg(criadas.isEmpty() ? QStringLiteral("nenhuma") : criadas.join(QStringLiteral(", ")));
    problemas << QStringLiteral("Tabelas não criadas (%1): %2").arg(faltam.size()).arg(faltam.isEmpty() ? QStringLiteral("nenhuma") : faltam.join(QStringLiteral(", ")));
    Mensagens::erro(QStringLiteral("O banco de dados ") + database + QStringLiteral(" não foi criado por completo.\n")
                        + problemas.join(u'\n'),
                    this);
}

void TForm1::Button1Click() { close(); }
