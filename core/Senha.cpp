/*
 * Logs a user in: checks name and password against tsenha, records the entry and fills the working
 * context that the rest of the program reads. BitBtn3Click leads the sequence, and its order
 * matters: first user created if the table is empty, limit of refusals, lookup, inactive user, old
 * session ended, entry written, new session marked, context and year set. How the window ended is
 * left in m_resultado. Stored passwords may be Argon2id hashes or old clear text, and a clear one
 * is replaced by a hash at its first successful login.
 */
#include "Senha.h"

#include "Banco.h"
#include "Contexto.h"
#include "Ganchos.h"
#include "IniFile.h"
#include "Mensagens.h"
#include "Pasta.h"
#include "SessaoAberta.h"
#include "Teclas.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>
#include <sodium.h>

namespace SenhaUsuario {

namespace {
// The static keeps the result of the first call. sodium_init returns 0 the first time, 1 when the
// library was already set up and -1 on failure, hence the test for 0 or more.
bool iniciaSodium()
{
    static const bool ok = sodium_init() >= 0;
    return ok;
}
constexpr int kMaxClara = 8;
} // namespace

// Gives an empty text when the library or the hashing fails, and callers must not store that. The
// result carries its own random salt and cost settings, so the same password gives a different
// text each time and can be checked only through confere.
QString geraHash(const QString &senha)
{
    if (!iniciaSodium())
        return {};
    const QByteArray s = senha.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, s.constData(), quint64(s.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QString::fromLatin1(hash);
}

// The prefix alone tells the two stored forms apart; everything else is treated as clear text.
bool ehHash(const QString &armazenada) { return armazenada.startsWith(QLatin1String("$argon2id$")); }

bool confere(const QString &senha, const QString &armazenada)
{
    if (ehHash(armazenada)) {
        if (!iniciaSodium())
            return false;
        const QByteArray h = armazenada.toLatin1();
        const QByteArray s = senha.toUtf8();
        return crypto_pwhash_str_verify(h.constData(), s.constData(), quint64(s.size())) == 0;
    }
    // An old clear password: short, compared exactly; an empty stored value matches nothing.
    if (armazenada.isEmpty() || armazenada.size() > kMaxClara)
        return false;
    const QByteArray a = armazenada.toUtf8();
    const QByteArray s = senha.toUtf8();
    // The sizes are compared first because sodium_memcmp needs two buffers of equal length. It
    // takes the same time wherever the first difference lies.
    return a.size() == s.size() && sodium_memcmp(a.constData(), s.constData(), size_t(a.size())) == 0;
}

bool precisaAtualizar(const QString &armazenada) { return !ehHash(armazenada); }

// Upper case comes before the cut, since it can lengthen a text ("ß" becomes "SS"), and the result
// must still fit the length.
QString formaDoCadastro(const QString &digitada) { return digitada.toUpper().left(kTamanhoCadastro); }

} // namespace SenhaUsuario

namespace {

// Reads by position, in the column order of kColunas; the two must change together.
UsuarioEncontrado leLinha(const QSqlQuery &q)
{
    UsuarioEncontrado u;
    u.codigo = q.value(0).toString();
    u.usuario = q.value(1).toString();
    u.senhaArmazenada = q.value(2).toString();
    u.tipo = q.value(3).toString();
    u.email = q.value(4).toString();
    u.vinculaP = q.value(5).toString();
    u.ativo = q.value(6).toString();
    return u;
}

// The closing space separates the table name from the where clause that the callers append.
const QString kColunas = QStringLiteral("select Codigo, Usuario, Senha, Tipo, Email, VinculaP, ativo from tsenha ");

} // namespace

// Several rows may carry the same user name, so the password decides which one is meant: rows are
// tried in order until one accepts it.
std::optional<UsuarioEncontrado> LocalizaUsuario(const QSqlDatabase &db, const QString &usuario, const QString &senha)
{
    QSqlQuery q(db);
    q.prepare(kColunas + QStringLiteral("where Usuario = :usuario order by Usuario, Senha"));
    q.bindValue(QStringLiteral(":usuario"), usuario);
    if (!q.exec())
        return std::nullopt;
    // What was typed, then what the users register made of it: a password typed there in lower
    // case (or longer than 8) was stored upper-cased and cut, and typed the same way here it logs in.
    const QString cadastrada = SenhaUsuario::formaDoCadastro(senha);
    while (q.next()) {
        UsuarioEncontrado u = leLinha(q);
        // The column compares without regard to case; the name must match exactly.
        if (u.usuario != usuario)
            continue;
        // senhaConferida records the form that matched, because registraEntrada hashes that one.
        // If "abc" matched as "ABC", the hash is of "ABC", and typing "abc" later still gets in
        // through the second attempt. That attempt is skipped when both forms are equal, which
        // saves a costly hash check.
        if (SenhaUsuario::confere(senha, u.senhaArmazenada))
            u.senhaConferida = senha;
        else if (cadastrada != senha && SenhaUsuario::confere(cadastrada, u.senhaArmazenada))
            u.senhaConferida = cadastrada;
        else
            continue;
        return u;
    }
    return std::nullopt;
}

// Finds the row again by name and code without a password, for a user who has already been
// identified. The exact comparison in the loop is needed here for the same reason as in
// LocalizaUsuario.
std::optional<UsuarioEncontrado> LocalizaUsuarioLogado(const QSqlDatabase &db, const QString &usuario, const QString &codigo)
{
    QSqlQuery q(db);
    q.prepare(kColunas + QStringLiteral("where Usuario = :usuario and coalesce(Codigo, '') = :codigo"));
    q.bindValue(QStringLiteral(":usuario"), usuario);
    q.bindValue(QStringLiteral(":codigo"), codigo);
    if (!q.exec())
        return std::nullopt;
    while (q.next()) {
        UsuarioEncontrado u = leLinha(q);
        if (u.usuario == usuario)
            return u;
    }
    return std::nullopt;
}

namespace {
// One counter for the whole process: closing the window and opening another does not give new
// attempts. Only zeraTentativas sets it back to 0.
int &recusas()
{
    static int n = 0;
    return n;
}
} // namespace

int TF_Senha::tentativasRecusadas() { return recusas(); }
void TF_Senha::zeraTentativas() { recusas() = 0; }

TF_Senha::TF_Senha(QSqlDatabase db, QWidget *pai) : TJanela(pai, db.connectionName())
{
    setObjectName(QStringLiteral("F_Senha"));
    setWindowTitle(QStringLiteral("Sistema de Gerenciamento Escolar"));
    // Title bar without a close button, so the user leaves through the buttons or Escape.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(694, 379);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    auto *geral = new QVBoxLayout(this);
    m_escola = new QLabel(QStringLiteral("Escola"), this);
    m_escola->setObjectName(QStringLiteral("Label1"));
    QFont f = m_escola->font();
    f.setPointSize(18);
    f.setBold(true);
    f.setItalic(true);
    m_escola->setFont(f);
    m_escola->setWordWrap(true);
    geral->addWidget(m_escola);
    geral->addWidget(new QLabel(QStringLiteral("SISTEMA ESCOLAR"), this));

    auto *meio = new QHBoxLayout;
    auto *figura = new QLabel(this);
    figura->setObjectName(QStringLiteral("Image1"));
    figura->setMinimumWidth(180);
    meio->addWidget(figura);

    auto *campos = new QGridLayout;
    campos->addWidget(new QLabel(QStringLiteral("Bem-vindo!"), this), 0, 0, 1, 2);
    m_data = new QLabel(this);
    m_data->setObjectName(QStringLiteral("Data"));
    campos->addWidget(m_data, 0, 2);

    auto *rotUsuario = new QLabel(QStringLiteral("Usuário"), this);
    m_usuario = new QLineEdit(this);
    m_usuario->setObjectName(QStringLiteral("Edit1"));
    m_usuario->setMaxLength(15);
    rotUsuario->setBuddy(m_usuario);
    // setText moves the cursor to the end, so its position is saved and put back; otherwise a
    // correction in the middle of the name would jump. textEdited is emitted for typing only, so
    // setText does not call this again.
    connect(m_usuario, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int pos = m_usuario->cursorPosition();
        m_usuario->setText(t.toUpper());
        m_usuario->setCursorPosition(pos);
    });
    campos->addWidget(rotUsuario, 1, 0);
    campos->addWidget(m_usuario, 1, 1, 1, 2);

    auto *rotSenha = new QLabel(QStringLiteral("Senha"), this);
    m_senha = new QLineEdit(this);
    m_senha->setObjectName(QStringLiteral("Edit2"));
    m_senha->setEchoMode(QLineEdit::Password);
    rotSenha->setBuddy(m_senha);
    campos->addWidget(rotSenha, 2, 0);
    campos->addWidget(m_senha, 2, 1, 1, 2);

    auto *rotAno = new QLabel(QStringLiteral("Ano"), this);
    m_ano = new QSpinBox(this);
    m_ano->setObjectName(QStringLiteral("A_Base"));
    m_ano->setRange(2000, 2030);
    // The year stays locked at the current one until the "..." button enables it.
    m_ano->setEnabled(false);
    rotAno->setBuddy(m_ano);
    m_liberaAno = new QToolButton(this);
    m_liberaAno->setObjectName(QStringLiteral("SpeedButton1"));
    m_liberaAno->setText(QStringLiteral("..."));
    m_liberaAno->setAccessibleName(QStringLiteral("Alterar ano"));
    connect(m_liberaAno, &QToolButton::clicked, this, &TF_Senha::SpeedButton1Click);
    campos->addWidget(rotAno, 3, 0);
    campos->addWidget(m_ano, 3, 1);
    campos->addWidget(m_liberaAno, 3, 2);
    meio->addLayout(campos, 1);

    auto *botoes = new QVBoxLayout;
    m_confirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
    m_confirmar->setObjectName(QStringLiteral("BitBtn3"));
    m_cancelar = new QPushButton(QStringLiteral("Cancela&r"), this);
    m_cancelar->setObjectName(QStringLiteral("BitBtn4"));
    for (QPushButton *b : {m_confirmar, m_cancelar}) {
        // Stops a button from becoming the default merely by taking the focus; Enter stays with
        // "Confirmar", set below.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    m_confirmar->setDefault(true);
    botoes->addStretch();
    connect(m_confirmar, &QPushButton::clicked, this, &TF_Senha::BitBtn3Click);
    connect(m_cancelar, &QPushButton::clicked, this, &TF_Senha::BitBtn4Click);
    meio->addLayout(botoes);
    geral->addLayout(meio, 1);
}

void TF_Senha::aoMostrar()
{
    m_data->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    // Each showing starts again from the current year. It must be set before the year field is
    // filled from it further down.
    Contexto().AnoBase = QDate::currentDate().year();
    QSqlQuery q(db());
    // If the query fails or the table is empty, the label keeps its initial "Escola".
    if (q.exec(QStringLiteral("select Empresa from tempresa order by Codigo limit 1")) && q.next())
        m_escola->setText(q.value(0).toString());
    m_ano->setValue(Contexto().AnoBase);
    raise();
    activateWindow();
    m_usuario->setFocus();
}

// Escape and "Cancelar" both end here. The refusals in BitBtn3Click call done directly, because
// going through reject would replace their result with Cancelado.
void TF_Senha::reject()
{
    m_resultado = Resultado::Cancelado;
    TJanela::reject();
}

void TF_Senha::SpeedButton1Click()
{
    m_ano->setEnabled(true);
    // the year is typed next: a second Enter confirms instead of pressing this button again
    m_ano->setFocus();
    m_ano->selectAll();
}

void TF_Senha::keyPressEvent(QKeyEvent *e)
{
    // The keypad's Enter carries KeypadModifier, so that one is ignored in the test; Enter with
    // Ctrl, Shift or Alt goes to the base class.
    if (Teclas::ehEnter(e) && !(e->modifiers() & ~Qt::KeypadModifier)) {
        QWidget *foco = focusWidget();
        // Password and year are the fields where the user finishes, so Enter confirms there. In
        // the others the base class handles the key.
        if (foco == m_senha || foco == m_ano) {
            e->accept();
            m_confirmar->click();
            return;
        }
    }
    TJanela::keyPressEvent(e);
}

void TF_Senha::BitBtn4Click() { reject(); }

// Creates the first user, ADMIN, in a database without users. It returns false only when the
// initial password is missing, after showing why. True means that the login may go on, not that a
// user was created: it is also the answer when users exist, when the count fails or when the
// insert fails.
bool TF_Senha::criaSemente()
{
    QSqlQuery q(db());
    if (!q.exec(QStringLiteral("select count(*) from tsenha")) || !q.next() || q.value(0).toInt() > 0)
        return true;
    // The initial administrator password is a setting delivered with the installation.
    const QString arquivo = Pasta::noPrograma(QStringLiteral("padroes.ini"));
    IniFile padroes(arquivo);
    const bool lido = padroes.carrega();
    const QString inicial = padroes.le(QStringLiteral("Instalacao"), QStringLiteral("SenhaAdministrador"));
    if (inicial.isEmpty()) {
        // No user can ever log in to this database until the installation's defaults are there.
        const QString onde = QDir::toNativeSeparators(QFileInfo(arquivo).absolutePath());
        QString motivo;
        // The causes are told apart in this order: the file could not be read, the file does not
        // exist, the file is there but lacks the key.
        if (!lido)
            motivo = padroes.erro();
        else if (!QFileInfo::exists(arquivo))
            motivo = QStringLiteral("O arquivo padroes.ini não foi encontrado em ") + onde + u'.';
        else
            motivo = QStringLiteral("O arquivo padroes.ini em ") + onde
                + QStringLiteral(" não tem a senha inicial ([Instalacao] SenhaAdministrador).");
        Mensagens::erro(QStringLiteral("Esta base de dados ainda não tem usuários, e o primeiro (ADMIN) é criado com a "
                                       "senha inicial do arquivo padroes.ini.\n")
                            + motivo + QStringLiteral("\nEntre em contato com o suporte."),
                        this);
        return false;
    }
    // Only the hash goes into the table. When hashing fails nothing is inserted, so no row with an
    // empty password appears.
    const QString hash = SenhaUsuario::geraHash(inicial);
    if (hash.isEmpty())
        return true;
    QSqlQuery ins(db());
    ins.prepare(QStringLiteral("insert into tsenha (Codigo, Usuario, Senha, Tipo) values ('', :usuario, :senha, 'A')"));
    ins.bindValue(QStringLiteral(":usuario"), QStringLiteral("ADMIN"));
    ins.bindValue(QStringLiteral(":senha"), hash);
    if (!ins.exec())
        Mensagens::erro(MensagemBanco(ins.lastError()), this);
    return true;
}

// Writes the login to the user's row and, in the same update, replaces an old clear password.
// Returns false only on a database error, which it has already shown.
bool TF_Senha::registraEntrada(const UsuarioEncontrado &u)
{
    // Starts from the stored value, so if hashing fails the same password is written back and the
    // replacement is tried again at the next login.
    QString novaSenha = u.senhaArmazenada;
    if (SenhaUsuario::precisaAtualizar(u.senhaArmazenada)) {
        const QString hash = SenhaUsuario::geraHash(u.senhaConferida);
        if (!hash.isEmpty())
            novaSenha = hash;
    }
    QSqlQuery q(db());
    // The old password is part of the condition because name and code may be shared by several
    // rows: it singles out the row that was checked. It also keeps a password changed since the
    // lookup from being overwritten.
    q.prepare(QStringLiteral("update tsenha set Conectado = 'S', DataLogado = :data, HoraLogado = :hora, Senha = :nova "
                             "where Usuario = :usuario and coalesce(Codigo, '') = :codigo and Senha = :antiga limit 1"));
    q.bindValue(QStringLiteral(":data"), QDate::currentDate());
    q.bindValue(QStringLiteral(":hora"), QTime::currentTime().toString(QStringLiteral("hh:mm")));
    q.bindValue(QStringLiteral(":nova"), novaSenha);
    q.bindValue(QStringLiteral(":usuario"), u.usuario);
    q.bindValue(QStringLiteral(":codigo"), u.codigo);
    q.bindValue(QStringLiteral(":antiga"), u.senhaArmazenada);
    if (!q.exec()) {
        Mensagens::erro(MensagemBanco(q.lastError()), this);
        return false;
    }
    return true;
}

void TF_Senha::BitBtn3Click()
{
    if (!criaSemente())
        return;
    // Tested before the lookup: the first three wrong attempts are answered with a warning, and
    // the fourth click closes the window even if the password is now right.
    if (recusas() >= 3) {
        Mensagens::erro(QStringLiteral("Não autorizado"), this);
        m_resultado = Resultado::NaoAutorizado;
        done(QDialog::Rejected);
        return;
    }
    const std::optional<UsuarioEncontrado> u = LocalizaUsuario(db(), m_usuario->text(), m_senha->text());
    if (!u) {
        Mensagens::avisa(QStringLiteral("Usuario ou Senha não confere, verifique novamente"), this);
        // Name and password are both cleared, so the message does not tell which of them was
        // wrong.
        m_usuario->clear();
        m_senha->clear();
        m_usuario->setFocus();
        ++recusas();
        return;
    }
    // An inactive user is refused before anything is written to the row.
    if (u->ativo == QLatin1String("N")) {
        m_senha->clear();
        Contexto().UsuarioAtivo = QStringLiteral("N");
        m_resultado = Resultado::Inativo;
        done(QDialog::Rejected);
        return;
    }
    // a session of this workstation that fell without its end written is ended first
    SessaoAberta::encerraPendente(db());
    // The session is marked only after this update succeeded; on an error the window stays open
    // and the user can try again.
    if (!registraEntrada(*u))
        return;
    SessaoAberta::marca(db(), u->usuario, u->codigo);

    TContextoTrabalho &ctx = Contexto();
    // An empty ativo counts as active, since only "N" was refused above.
    ctx.UsuarioAtivo = u->ativo.isEmpty() ? QStringLiteral("S") : u->ativo;
    ctx.TipoUsuario = u->tipo;
    // Cleared for everyone and filled again further down only for a teacher, so the link of an
    // earlier login does not stay behind.
    ctx.ProfessorVinculado.clear();
    ctx.NomeUsuario = m_usuario->text();
    ctx.CodigoUsuario = u->codigo;
    ctx.EmailUsuario = u->email;
    // The typed password is not kept.
    m_senha->clear();
    m_resultado = Resultado::Confirmado;
    // Closes the window but does not leave the method. When the window runs through exec, that
    // call returns only after this slot ends, so its caller finds the year and the teacher link
    // already set.
    accept();

    const int ano = m_ano->value();
    QSqlQuery q(db());
    // Stores the chosen year in the row with the lowest Codigo, the same one whose name the window
    // shows. If this fails the user sees the error, but the run still works with the chosen year.
    q.prepare(QStringLiteral("update tempresa set Ano = :ano order by Codigo limit 1"));
    q.bindValue(QStringLiteral(":ano"), ano);
    if (!q.exec())
        Mensagens::erro(MensagemBanco(q.lastError()), this);
    ctx.AnoBase = ano;
    if (ctx.ehProfessor())
        ctx.ProfessorVinculado = u->vinculaP;
    // The hook is optional, and calling an empty std::function would throw. It runs last so that
    // AnoBase already holds the chosen year.
    if (GanchosPrincipal().carregaParametrosAno)
        GanchosPrincipal().carregaParametrosAno(true);
}
