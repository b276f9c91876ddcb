#include "CadMensagens.h"

#include "Contexto.h"
#include "Mensagens.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QTime>
#include <QVBoxLayout>

TF_Mensagens *F_Mensagens = nullptr;
TF_MostraMensagem *F_MostraMensagem = nullptr;

namespace {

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
void enterAvanca(QLineEdit *e)
{
    QObject::connect(e, &QLineEdit::returnPressed, e, [e] { e->nextInFocusChain()->setFocus(Qt::TabFocusReason); });
}

// The four navigator buttons in a row.
QHBoxLayout *navegador(QWidget *pai, QPushButton *&p, QPushButton *&a, QPushButton *&n, QPushButton *&u)
{
    auto *l = new QHBoxLayout;
    p = botao(QStringLiteral("BtPrimeiro"), QStringLiteral("|<"), pai);
    a = botao(QStringLiteral("BtAnterior"), QStringLiteral("<"), pai);
    n = botao(QStringLiteral("BtProximo"), QStringLiteral(">"), pai);
    u = botao(QStringLiteral("BtUltimo"), QStringLiteral(">|"), pai);
    for (QPushButton *b : {p, a, n, u}) {
        b->setFixedWidth(40);
        l->addWidget(b);
    }
    l->addStretch();
    return l;
}

// A viewer (type "V") changes nothing.
bool somenteLeitura() { return Contexto().ehVisualizador(); }

QVariant dataOuNulo(const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }

} // namespace

QList<LinhaMensagem> LeMensagens(const QString &conexao, bool *ok)
{
    QList<LinhaMensagem> linhas;
    QSqlQuery q(QSqlDatabase::database(conexao));
    const bool certo = q.exec(QStringLiteral("select Data, Hora, Assunto, Mensagem from tmensagens order by Data, Hora, Assunto"));
    if (ok)
        *ok = certo;
    while (certo && q.next())
        linhas << LinhaMensagem{q.value(0).toDate(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
    return linhas;
}

QString HoraMensagem(const QTime &hora) { return hora.toString(QStringLiteral("hh:mm:ss")).left(5); }

// ---------------------------------------------------------------------------------------------

TF_Mensagens::TF_Mensagens(const QString &conexao, QWidget *pai) : QWidget(pai, Qt::Window), m_conexao(conexao)
{
    F_Mensagens = this;
    setObjectName(QStringLiteral("F_Mensagens"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Cadastramento de Mensagens"));
    resize(640, 480);

    auto *geral = new QVBoxLayout(this);
    auto *cabecalho = new QLabel(QStringLiteral("Cadastro de Mensagens"), this);
    QFont f = cabecalho->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    cabecalho->setFont(f);
    geral->addWidget(cabecalho);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    geral->addWidget(PageControl1, 1);

    auto *tabCadastro = new QWidget;
    auto *lc = new QVBoxLayout(tabCadastro);
    GrupoEdicao = new QGroupBox(tabCadastro);
    GrupoEdicao->setObjectName(QStringLiteral("GrupoEdicao"));
    auto *form = new QFormLayout(GrupoEdicao);
    EditAssunto = campo(QStringLiteral("EditAssunto"), GrupoEdicao);
    EditAssunto->setMaxLength(50);
    MemoMensagem = new QPlainTextEdit(GrupoEdicao);
    MemoMensagem->setObjectName(QStringLiteral("MemoMensagem"));
    EditData = campo(QStringLiteral("EditData"), GrupoEdicao);
    EditData->setMaxLength(10);
    EditData->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    EditHora = campo(QStringLiteral("EditHora"), GrupoEdicao);
    EditHora->setMaxLength(5);
    form->addRow(QStringLiteral("Assunto"), EditAssunto);
    form->addRow(QStringLiteral("Mensagem"), MemoMensagem);
    form->addRow(QStringLiteral("Data"), EditData);
    form->addRow(QStringLiteral("Hora"), EditHora);
    for (QLineEdit *e : {EditAssunto, EditData, EditHora})
        enterAvanca(e);
    lc->addWidget(GrupoEdicao);
    PageControl1->addTab(tabCadastro, QStringLiteral("Cadastro"));

    auto *tabConsulta = new QWidget;
    auto *lq = new QVBoxLayout(tabConsulta);
    GradeConsulta = new QTableWidget(0, 3, tabConsulta);
    GradeConsulta->setObjectName(QStringLiteral("GradeConsulta"));
    GradeConsulta->setHorizontalHeaderLabels({QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Assunto")});
    GradeConsulta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GradeConsulta->setSelectionBehavior(QAbstractItemView::SelectRows);
    GradeConsulta->setSelectionMode(QAbstractItemView::SingleSelection);
    GradeConsulta->horizontalHeader()->setStretchLastSection(true);
    GradeConsulta->verticalHeader()->hide();
    lq->addWidget(GradeConsulta);
    PageControl1->addTab(tabConsulta, QStringLiteral("Consulta - (F2)"));
    connect(GradeConsulta, &QTableWidget::currentCellChanged, this, [this](int linha) {
        if (m_estado == Estado::Consulta && linha >= 0 && linha != m_atual) {
            m_atual = linha;
            mostraAtual();
        }
    });

    geral->addLayout(navegador(this, BtPrimeiro, BtAnterior, BtProximo, BtUltimo));
    auto *botoes = new QHBoxLayout;
    BtNovo = botao(QStringLiteral("BtNovo"), QStringLiteral("Novo"), this);
    BtEditar = botao(QStringLiteral("BtEditar"), QStringLiteral("Editar"), this);
    BtGravar = botao(QStringLiteral("BtGravar"), QStringLiteral("Gravar"), this);
    BtCancelar = botao(QStringLiteral("BtCancelar"), QStringLiteral("Cancelar"), this);
    BtExcluir = botao(QStringLiteral("BtExcluir"), QStringLiteral("Excluir"), this);
    BtFechar = botao(QStringLiteral("BtFechar"), QStringLiteral("Fechar"), this);
    for (QPushButton *b : {BtNovo, BtEditar, BtGravar, BtCancelar, BtExcluir, BtFechar})
        botoes->addWidget(b);
    geral->addLayout(botoes);

    connect(BtNovo, &QPushButton::clicked, this, &TF_Mensagens::BtNovoClick);
    connect(BtEditar, &QPushButton::clicked, this, &TF_Mensagens::BtEditarClick);
    connect(BtGravar, &QPushButton::clicked, this, &TF_Mensagens::BtGravarClick);
    connect(BtCancelar, &QPushButton::clicked, this, &TF_Mensagens::BtCancelarClick);
    connect(BtExcluir, &QPushButton::clicked, this, &TF_Mensagens::BtExcluirClick);
    connect(BtFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(BtPrimeiro, &QPushButton::clicked, this, &TF_Mensagens::Primeiro);
    connect(BtAnterior, &QPushButton::clicked, this, &TF_Mensagens::Anterior);
    connect(BtProximo, &QPushButton::clicked, this, &TF_Mensagens::Proximo);
    connect(BtUltimo, &QPushButton::clicked, this, &TF_Mensagens::Ultimo);

    recarrega();
    ajustaEstado(Estado::Consulta);
}

TF_Mensagens::~TF_Mensagens()
{
    if (F_Mensagens == this)
        F_Mensagens = nullptr;
}

void TF_Mensagens::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    if (const QScreen *tela = screen(); tela && tela->geometry().width() < 800)
        resize(width() * 5 / 6, height() * 5 / 6);
    ajustaEstado(Estado::Consulta);
    PageControl1->setCurrentIndex(0);
}

void TF_Mensagens::closeEvent(QCloseEvent *e)
{
    // A pending message is saved through "Gravar"; when it is refused (no subject, a bad date,
    // the database's error) the window stays open with what was typed and says why.
    if (m_estado != Estado::Consulta) {
        BtGravarClick();
        if (m_estado != Estado::Consulta) {
            e->ignore();
            return;
        }
    }
    QWidget::closeEvent(e);
}

void TF_Mensagens::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F2) {
        MostraConsulta();
        return;
    }
    QWidget::keyPressEvent(e);
}

void TF_Mensagens::recarrega(const LinhaMensagem *posicionar)
{
    m_linhas = LeMensagens(m_conexao);
    m_atual = m_linhas.isEmpty() ? -1 : 0;
    if (posicionar) {
        const qsizetype i = m_linhas.indexOf(*posicionar);
        if (i >= 0)
            m_atual = int(i);
    }
    preencheGrade();
    mostraAtual();
}

void TF_Mensagens::preencheGrade()
{
    const QSignalBlocker bloqueio(GradeConsulta);
    GradeConsulta->setRowCount(int(m_linhas.size()));
    for (int i = 0; i < m_linhas.size(); ++i) {
        const LinhaMensagem &l = m_linhas.at(i);
        GradeConsulta->setItem(i, 0, new QTableWidgetItem(l.Data.toString(kFormatoData)));
        GradeConsulta->setItem(i, 1, new QTableWidgetItem(l.Hora));
        GradeConsulta->setItem(i, 2, new QTableWidgetItem(l.Assunto));
    }
    if (m_atual >= 0)
        GradeConsulta->setCurrentCell(m_atual, 0);
}

void TF_Mensagens::mostraAtual()
{
    const LinhaMensagem l = m_atual >= 0 && m_atual < m_linhas.size() ? m_linhas.at(m_atual) : LinhaMensagem{};
    EditAssunto->setText(l.Assunto);
    MemoMensagem->setPlainText(l.Mensagem);
    EditData->setText(l.Data.toString(kFormatoData));
    EditHora->setText(l.Hora);
    if (m_atual >= 0) {
        const QSignalBlocker bloqueio(GradeConsulta);
        GradeConsulta->setCurrentCell(m_atual, 0);
    }
}

void TF_Mensagens::ajustaEstado(Estado e)
{
    m_estado = e;
    const bool editando = e != Estado::Consulta;
    const bool temLinha = m_atual >= 0;
    const bool altera = !somenteLeitura();
    GrupoEdicao->setEnabled(editando);
    BtNovo->setEnabled(!editando && altera);
    BtEditar->setEnabled(!editando && temLinha && altera);
    BtExcluir->setEnabled(!editando && temLinha && altera);
    BtGravar->setEnabled(editando);
    BtCancelar->setEnabled(editando);
    for (QPushButton *b : {BtPrimeiro, BtAnterior, BtProximo, BtUltimo})
        b->setEnabled(!editando);
    GradeConsulta->setEnabled(!editando);
}

void TF_Mensagens::BtNovoClick()
{
    BtCancelarClick();
    if (somenteLeitura())
        return;
    PageControl1->setCurrentIndex(0);
    EditAssunto->clear();
    MemoMensagem->clear();
    EditData->setText(QDate::currentDate().toString(kFormatoData));
    EditHora->setText(HoraMensagem(QTime::currentTime()));
    ajustaEstado(Estado::Inclusao);
    EditData->setFocus();
}

void TF_Mensagens::BtEditarClick()
{
    if (m_estado != Estado::Consulta || m_atual < 0 || somenteLeitura())
        return;
    PageControl1->setCurrentIndex(0);
    ajustaEstado(Estado::Edicao);
    EditAssunto->setFocus();
}

bool TF_Mensagens::BtGravarClick()
{
    if (m_estado == Estado::Consulta || somenteLeitura())
        return false;
    if (EditAssunto->text().trimmed().isEmpty()) {
        Mensagens::avisa(QStringLiteral("O Campo Assunto Precisa ser Preenchido"), this);
        PageControl1->setCurrentIndex(0);
        EditAssunto->setFocus();
        return false;
    }
    const QString textoData = EditData->text().trimmed();
    const QDate data = QDate::fromString(textoData, kFormatoData);
    if (!textoData.isEmpty() && !data.isValid()) {
        Mensagens::erro(u'\'' + textoData + QStringLiteral("' não é uma data válida."), this);
        PageControl1->setCurrentIndex(0);
        EditData->setFocus();
        return false;
    }
    const LinhaMensagem nova{data, EditHora->text(), EditAssunto->text(), MemoMensagem->toPlainText()};

    QSqlQuery q(QSqlDatabase::database(m_conexao));
    if (m_estado == Estado::Inclusao) {
        q.prepare(QStringLiteral("insert into tmensagens (Data, Hora, Assunto, Mensagem) values (:d, :h, :a, :m)"));
    } else {
        // No key: the row being edited is the first one holding all of its old values.
        q.prepare(QStringLiteral("update tmensagens set Data = :d, Hora = :h, Assunto = :a, Mensagem = :m "
                                 "where Data <=> :od and Hora <=> :oh and Assunto <=> :oa and Mensagem <=> :om limit 1"));
        const LinhaMensagem &velha = m_linhas.at(m_atual);
        q.bindValue(QStringLiteral(":od"), dataOuNulo(velha.Data));
        q.bindValue(QStringLiteral(":oh"), velha.Hora);
        q.bindValue(QStringLiteral(":oa"), velha.Assunto);
        q.bindValue(QStringLiteral(":om"), velha.Mensagem);
    }
    q.bindValue(QStringLiteral(":d"), dataOuNulo(nova.Data));
    q.bindValue(QStringLiteral(":h"), nova.Hora);
    q.bindValue(QStringLiteral(":a"), nova.Assunto);
    q.bindValue(QStringLiteral(":m"), nova.Mensagem);
    if (!q.exec()) {
        // The window stays in edit with what was typed.
        Mensagens::erro(q.lastError().text(), this);
        return false;
    }
    m_estado = Estado::Consulta;
    recarrega(&nova);
    ajustaEstado(Estado::Consulta);
    return true;
}

void TF_Mensagens::BtCancelarClick()
{
    if (m_estado == Estado::Consulta)
        return;
    ajustaEstado(Estado::Consulta);
    mostraAtual();
}

void TF_Mensagens::BtExcluirClick()
{
    if (m_estado != Estado::Consulta || m_atual < 0 || somenteLeitura())
        return;
    if (!Mensagens::pergunta(QStringLiteral("Deseja excluir o registro ativo?"), this))
        return;
    const LinhaMensagem &l = m_linhas.at(m_atual);
    QSqlQuery q(QSqlDatabase::database(m_conexao));
    q.prepare(QStringLiteral("delete from tmensagens "
                             "where Data <=> :d and Hora <=> :h and Assunto <=> :a and Mensagem <=> :m limit 1"));
    q.bindValue(QStringLiteral(":d"), dataOuNulo(l.Data));
    q.bindValue(QStringLiteral(":h"), l.Hora);
    q.bindValue(QStringLiteral(":a"), l.Assunto);
    q.bindValue(QStringLiteral(":m"), l.Mensagem);
    if (!q.exec()) {
        Mensagens::erro(q.lastError().text(), this);
        return;
    }
    const int antes = m_atual;
    recarrega();
    if (!m_linhas.isEmpty())
        vaiPara(qMin(antes, int(m_linhas.size()) - 1));
    ajustaEstado(Estado::Consulta);
}

void TF_Mensagens::vaiPara(int indice)
{
    if (m_estado != Estado::Consulta || m_linhas.isEmpty())
        return;
    m_atual = qBound(0, indice, int(m_linhas.size()) - 1);
    mostraAtual();
}

void TF_Mensagens::Primeiro() { vaiPara(0); }
void TF_Mensagens::Anterior() { vaiPara(m_atual - 1); }
void TF_Mensagens::Proximo() { vaiPara(m_atual + 1); }
void TF_Mensagens::Ultimo() { vaiPara(int(m_linhas.size()) - 1); }

void TF_Mensagens::MostraConsulta()
{
    BtCancelarClick();
    PageControl1->setCurrentIndex(1);
    GradeConsulta->setFocus();
}

// ---------------------------------------------------------------------------------------------

TF_MostraMensagem::TF_MostraMensagem(const QString &conexao, QWidget *pai) : QWidget(pai, Qt::Window), m_conexao(conexao)
{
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
    for (QLineEdit *e : {DBData, DBHora, DBAssunto}) {
        e->setReadOnly(true);
        enterAvanca(e);
    }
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
    if (F_MostraMensagem == this)
        F_MostraMensagem = nullptr;
}

bool TF_MostraMensagem::Localiza(const QString &data, const QString &hora, const QString &assunto)
{
    m_linhas = LeMensagens(m_conexao);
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
    if (m_atual > 0) {
        --m_atual;
        mostraAtual();
    }
}

void TF_MostraMensagem::Proximo()
{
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
    std::unique_ptr<TF_MostraMensagem> nova;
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
