/*
 * Two windows over the notice-board table tmensagens: a register that edits it and a read-only
 * viewer that steps through it. The register hands a configured dataset to its base TF_Cadastro
 * and adds the fields, defaults and texts of its own. The viewer works on a list in memory:
 * MostraMensagem finds or creates the window, Localiza refills the list through LeMensagens and
 * sets the position, and the navigator buttons move that position and redraw. The global
 * F_MostraMensagem, set by the viewer's constructor and cleared by its destructor, is how a later
 * call finds the window again.
 */
#include "CadMensagens.h"

#include "EditData.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTime>
#include <QVBoxLayout>

TF_MostraMensagem *F_MostraMensagem = nullptr;

namespace {

// Localiza parses with this format and mostraAtual prints with it. The capital MM is the month; in
// Qt a lower-case mm would mean minutes.
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

QPushButton *botao(const QString &nome, const QString &texto, QWidget *pai)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    return b;
}

QLineEdit *campo(const QString &nome, QWidget *pai)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    return e;
}

// Enter in a one-line edit moves to the next control.
// The four navigator buttons in a row.
QHBoxLayout *navegador(QWidget *pai, QPushButton *&p, QPushButton *&a, QPushButton *&n, QPushButton *&u)
{
    // The layout has no parent yet: the caller must add it to a layout of its window, and receives
    // the four buttons through the reference arguments.
    auto *l = new QHBoxLayout;
    p = botao(QStringLiteral("BtPrimeiro"), QStringLiteral("|<"), pai);
    a = botao(QStringLiteral("BtAnterior"), QStringLiteral("<"), pai);
    n = botao(QStringLiteral("BtProximo"), QStringLiteral(">"), pai);
    u = botao(QStringLiteral("BtUltimo"), QStringLiteral(">|"), pai);
    for (auto [b, nome] : {std::pair{p, "Primeira mensagem"}, std::pair{a, "Mensagem anterior"},
                           std::pair{n, "Próxima mensagem"}, std::pair{u, "Última mensagem"}}) {
        b->setFixedWidth(40);
        b->setToolTip(QString::fromUtf8(nome));
        b->setAccessibleName(QString::fromUtf8(nome));
        l->addWidget(b);
    }
    l->addStretch();
    return l;
}

} // namespace

QList<LinhaMensagem> LeMensagens(const QString &conexao, bool *ok)
{
    QList<LinhaMensagem> linhas;
    QSqlQuery q(QSqlDatabase::database(conexao));
    // Localiza stops at the first row that matches and the navigator walks in this order, so the
    // sort decides both which of several equal rows is found and what "next" means.
    const bool certo = q.exec(QStringLiteral("select Data, Hora, Assunto, Mensagem from tmensagens order by Data, Hora, Assunto"));
    if (ok)
        *ok = certo;
    while (certo && q.next())
        linhas << LinhaMensagem{q.value(0).toDate(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
    return linhas;
}

// 14:07:32 gives "14:07". An invalid time gives an empty text, because toString returns one.
QString HoraMensagem(const QTime &hora) { return hora.toString(QStringLiteral("hh:mm:ss")).left(5); }

// ---------------------------------------------------------------------------------------------

namespace {

TF_Cadastro::Configuracao configMensagens(const QString &conexao)
{
    TF_Cadastro::Configuracao c;
    c.titulo = QStringLiteral("Cadastramento de Mensagens");
    c.cabecalho = QStringLiteral("Cadastro de Mensagens");
    // Created without a parent because the window does not exist yet while its base is being
    // constructed; the TF_Mensagens constructor takes ownership afterwards.
    auto *mensagens = new Tabela(conexao, QStringLiteral("tmensagens"));
    mensagens->setObjectName(QStringLiteral("tmensagens"));
    mensagens->defineOrdem(QStringLiteral("Data;Hora;Assunto"));
    c.dataset = mensagens;
    // The table has no key column, so no code field is named.
    c.campoCodigo.clear();
    c.comportamento.aoFechar = TF_Cadastro::AoFechar::Grava;
    c.comportamento.encolheEmTelaEstreita = true;
    return c;
}

} // namespace

TF_Mensagens::TF_Mensagens(const QString &conexao, QWidget *pai) : TF_Cadastro(configMensagens(conexao), pai)
{
    setObjectName(QStringLiteral("F_Mensagens"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Ties the dataset's life to the window, which deletes itself on close; without a parent it
    // would outlive every closed register.
    dataset()->setParent(this);

    EditAssunto = adicionaCampo(QStringLiteral("Assunto"), QStringLiteral("Assunto"), CampoTexto(50));
    EditAssunto->setObjectName(QStringLiteral("EditAssunto"));
    MemoMensagem = adicionaCampo(QStringLiteral("Mensagem"), QStringLiteral("Mensagem"), new QPlainTextEdit);
    MemoMensagem->setObjectName(QStringLiteral("MemoMensagem"));
    EditData = adicionaCampo(QStringLiteral("Data"), QStringLiteral("Data"), new TXDBDateEdit);
    EditData->setObjectName(QStringLiteral("EditData"));
    EditHora = adicionaCampo(QStringLiteral("Hora"), QStringLiteral("Hora"), CampoTexto(5));
    EditHora->setObjectName(QStringLiteral("EditHora"));
    exigeCampo(QStringLiteral("Assunto"), QStringLiteral("O Campo Assunto Precisa ser Preenchido"));
    colunasLista({QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Assunto")},
                 {QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Assunto")});
    resize(640, 480);
}

// Dates a new message with the present moment. The time goes through HoraMensagem so that it has
// the "hh:mm" form that Localiza compares as text.
void TF_Mensagens::novoRegistro()
{
    dataset()->FieldByName(QStringLiteral("Data")).setAsDate(QDate::currentDate());
    dataset()->FieldByName(QStringLiteral("Hora")).setAsString(HoraMensagem(QTime::currentTime()));
    EditData->setFocus();
}

QString TF_Mensagens::perguntaExclusao() { return QStringLiteral("Deseja excluir o registro ativo?"); }

// ---------------------------------------------------------------------------------------------

TF_MostraMensagem::TF_MostraMensagem(const QString &conexao, QWidget *pai) : TJanela(pai, conexao)
{
    // The latest viewer built becomes the shared one. It registers itself here, so a failed first
    // search in MostraMensagem also has to undo this, which the destructor does.
    F_MostraMensagem = this;
    setObjectName(QStringLiteral("F_MostraMensagem"));
    setWindowTitle(QStringLiteral("Mostra Mensagem"));
    resize(520, 400);

    auto *geral = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    DBData = campo(QStringLiteral("DBData"), this);
    DBHora = campo(QStringLiteral("DBHora"), this);
    DBAssunto = campo(QStringLiteral("DBAssunto"), this);
    DBMensagem = new QPlainTextEdit(this);
    DBMensagem->setObjectName(QStringLiteral("DBMensagem"));
    DBMensagem->setReadOnly(true);
    for (QLineEdit *e : {DBData, DBHora, DBAssunto})
        e->setReadOnly(true);
    form->addRow(QStringLiteral("Data"), DBData);
    form->addRow(QStringLiteral("Hora"), DBHora);
    form->addRow(QStringLiteral("Assunto"), DBAssunto);
    form->addRow(QStringLiteral("Mensagem"), DBMensagem);
    geral->addLayout(form, 1);
    auto *baixo = navegador(this, BtPrimeiro, BtAnterior, BtProximo, BtUltimo);
    BtFechar = botao(QStringLiteral("BtFechar"), QStringLiteral("Fechar"), this);
    baixo->addWidget(BtFechar);
    geral->addLayout(baixo);

    connect(BtPrimeiro, &QPushButton::clicked, this, &TF_MostraMensagem::Primeiro);
    connect(BtAnterior, &QPushButton::clicked, this, &TF_MostraMensagem::Anterior);
    connect(BtProximo, &QPushButton::clicked, this, &TF_MostraMensagem::Proximo);
    connect(BtUltimo, &QPushButton::clicked, this, &TF_MostraMensagem::Ultimo);
    connect(BtFechar, &QPushButton::clicked, this, &QWidget::close);
}

TF_MostraMensagem::~TF_MostraMensagem()
{
    // Clears the global only while it still points here; another viewer may have taken it over
    // since.
    if (F_MostraMensagem == this)
        F_MostraMensagem = nullptr;
}

// Reads the table again on each call, so messages added since the last double click are found.
// Hour and subject must match exactly as text. A date text that cannot be parsed gives a null
// QDate, which equals the null Data of a message without a date, so such a message can be found
// with an empty date.
bool TF_MostraMensagem::Localiza(const QString &data, const QString &hora, const QString &assunto)
{
    m_linhas = LeMensagens(conexao());
    const QDate d = QDate::fromString(data, kFormatoData);
    for (int i = 0; i < m_linhas.size(); ++i) {
        const LinhaMensagem &l = m_linhas.at(i);
        if (l.Data == d && l.Hora == hora && l.Assunto == assunto) {
            m_atual = i;
            mostraAtual();
            return true;
        }
    }
    return false;
}

// An index outside the list shows an empty LinhaMensagem, whose null date prints as an empty text,
// so the fields are blanked and do not keep an earlier message.
void TF_MostraMensagem::mostraAtual()
{
    const LinhaMensagem l = m_atual >= 0 && m_atual < m_linhas.size() ? m_linhas.at(m_atual) : LinhaMensagem{};
    DBData->setText(l.Data.toString(kFormatoData));
    DBHora->setText(l.Hora);
    DBAssunto->setText(l.Assunto);
    DBMensagem->setPlainText(l.Mensagem);
}

void TF_MostraMensagem::Primeiro()
{
    if (!m_linhas.isEmpty()) {
        m_atual = 0;
        mostraAtual();
    }
}

void TF_MostraMensagem::Anterior()
{
    // False at the first message and also at -1, the position before any search has succeeded.
    if (m_atual > 0) {
        --m_atual;
        mostraAtual();
    }
}

void TF_MostraMensagem::Proximo()
{
    // With five messages the last step is from 3 to 4, as 4 + 1 < 5 fails. From -1 it moves to
    // message 0 when the list has one.
    if (m_atual + 1 < m_linhas.size()) {
        ++m_atual;
        mostraAtual();
    }
}

void TF_MostraMensagem::Ultimo()
{
    if (!m_linhas.isEmpty()) {
        m_atual = int(m_linhas.size()) - 1;
        mostraAtual();
    }
}

bool MostraMensagem(const QString &data, const QString &hora, const QString &assunto, const QString &conexao, QWidget *pai)
{
    // Holds a newly built viewer until the search succeeds. When it fails, the early return
    // destroys the new window and its destructor clears F_MostraMensagem; a viewer that existed
    // before is left as it is.
    std::unique_ptr<TF_MostraMensagem> nova;
    // An existing viewer keeps the connection and parent it was created with; conexao and pai
    // count only when a new one is built.
    TF_MostraMensagem *janela = F_MostraMensagem;
    if (!janela) {
        nova = std::make_unique<TF_MostraMensagem>(conexao, pai);
        janela = nova.get();
    }
    if (!janela->Localiza(data, hora, assunto))
        return false;
    nova.release(); // kept for the next double click
    janela->show();
    janela->raise();
    return true;
}
