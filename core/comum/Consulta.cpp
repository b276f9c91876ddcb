#include "Consulta.h"
#include "Grade.h"

#include "Comando.h"
#include "ConsultaPaginada.h"
#include "Contexto.h"
#include "Mensagens.h"
#include "RestricaoProfessor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSqlRecord>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

#include <utility>

TF_Consulta *F_Consulta = nullptr;

namespace {

// Every letter typed into the search edit becomes upper case.
class Maiusculas : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &texto, int &pos) const override
    {
        texto = texto.toUpper();
        pos = qMin(pos, int(texto.size()));
        return Acceptable;
    }
};

// One mode's statement, its bound values and the column whose value is the answer.
struct ComandoModo
{
    QString sql;
    ConsultaPaginada::Valores valores;
    QList<ConsultaPaginada::Chave> ordem;
    int ocultas = 0; // last columns read for the order only
    QString coluna = QStringLiteral("Codigo");
    QStringList titulos; // captions of the columns shown

    void liga(const QString &nome, const QVariant &valor) { valores.insert(nome, valor); }
    void junta(const CondicaoSql &c)
    {
        sql += c.sql;
        valores.insert(c.valores);
    }
};

// The statement of a mode for the working context; false for a mode outside 1 to 12.
// Every order ends on a column that tells rows apart, so that the pages read one after
// the other neither repeat nor skip a row; the statement ends with its WHERE clause, the
// list adds the page's condition, the order and the limit.
bool comandoDoModo(int modo, const QString &buscado, ComandoModo &c)
{
    const TContextoTrabalho &ctx = Contexto();
    // A teacher's classes and subjects: in the year asked for, or in the working year.
    const RestricaoProfessor doAno = RestricaoProfessor::doUsuario(ctx.AnoConsulta);
    const RestricaoProfessor doAnoBase = RestricaoProfessor::doUsuario(ctx.AnoBase);

    switch (ModoConsulta(modo)) {
    case ModoConsulta::Alunos:
        c.sql = QStringLiteral("Select Codigo, Aluno From taluno where upper(ALUNO) LIKE :BUSCADO");
        c.liga(QStringLiteral(":BUSCADO"), buscado);
        c.ordem = {"Aluno", "Codigo"};
        c.titulos = {QStringLiteral("Código"), QStringLiteral("Aluno")};
        return true;
    case ModoConsulta::Disciplinas:
        c.sql = QStringLiteral("Select Codigo, Disciplina From tdisciplina where upper(disciplina) LIKE :buscado ");
        c.liga(QStringLiteral(":buscado"), buscado);
        if (!ctx.TurmaSelecionada.isEmpty()) {
            c.sql += QStringLiteral(" and Codigo in (Select Disciplina from titemturma where Turma = :cturma) ");
            c.liga(QStringLiteral(":cturma"), ctx.TurmaSelecionada);
        }
        c.junta(doAno.disciplina(QStringLiteral("Codigo"),
                                 ctx.TurmaSelecionada.isEmpty() ? QString() : QStringLiteral(":cturma")));
        c.ordem = {"Disciplina", "Codigo"};
        c.titulos = {QStringLiteral("Código"), QStringLiteral("Disciplina")};
        return true;
    case ModoConsulta::Professores:
        c.sql = QStringLiteral("Select Codigo, Professor From tprofessor where upper(PROFESSOR) LIKE :BUSCADO ");
        c.liga(QStringLiteral(":BUSCADO"), buscado);
        if (!ctx.TurmaFiltro.isEmpty()) {
            c.sql += QStringLiteral(" and Codigo in (Select CodProfessor From tprofessorturmas where CodTurma = :cturma "
                                    "and ano = :ano1) ");
            c.liga(QStringLiteral(":cturma"), ctx.TurmaFiltro);
            c.liga(QStringLiteral(":ano1"), ctx.AnoConsulta);
        }
        if (!ctx.DisciplinaFiltro.isEmpty()) {
            c.sql += QStringLiteral(" and Codigo in (Select CodProfessor From tprofessorturmas where CodDisciplina = "
                                    ":cdisciplina and ano = :ano2 ) ");
            c.liga(QStringLiteral(":cdisciplina"), ctx.DisciplinaFiltro);
            c.liga(QStringLiteral(":ano2"), ctx.AnoConsulta);
        }
        c.junta(doAno.professor(QStringLiteral("Codigo")));
        c.ordem = {"Professor", "Codigo"};
        c.titulos = {QStringLiteral("Código"), QStringLiteral("Professor")};
        return true;
    case ModoConsulta::TurmasDoAno:
        c.sql = QStringLiteral("Select tturma.codigo,tturma.descricao From tturma,tturmaano where "
                               "tturma.codigo=tturmaano.turma and upper(tturma.descricao) LIKE :BUSCADO ")
            + QStringLiteral(" and tturmaano.ano = :anosai ");
        c.liga(QStringLiteral(":BUSCADO"), buscado);
        c.liga(QStringLiteral(":anosai"), ctx.AnoConsulta);
        c.junta(doAno.turma(QStringLiteral("tturma.Codigo")));
        c.ordem = {"tturma.descricao", "tturma.codigo"};
        c.coluna = QStringLiteral("codigo");
        c.titulos = {QStringLiteral("Código"), QStringLiteral("Turma")};
        return true;
    case ModoConsulta::Motoristas:
        c.sql = QStringLiteral("Select Codigo, Nome From tmotoristas where upper(NOME) LIKE :BUSCADO");
        c.liga(QStringLiteral(":BUSCADO"), buscado);
        c.ordem = {"Nome", "Codigo"};
        c.titulos = {QStringLiteral("Código"), QStringLiteral("Motorista")};
        return true;
    case ModoConsulta::Rotas:
        c.sql = QStringLiteral("Select RotaTransporte, id From trotas where upper(RotaTransporte) LIKE :BUSCADO");
        c.liga(QStringLiteral(":BUSCADO"), buscado);
        c.ordem = {"RotaTransporte", "id"};
        c.ocultas = 1;
        c.coluna = QStringLiteral("RotaTransporte");
        c.titulos = {QStringLiteral("Rota")};
        return true;
    case ModoConsulta::Veiculos:
        c.sql = QStringLiteral("Select Placa, Descricao From tveiculos where upper(DESCRICAO) LIKE :BUSCADO");
        c.liga(QStringLiteral(":BUSCADO"), buscado);
        c.ordem = {"Descricao", "Placa"};
        c.coluna = QStringLiteral("Placa");
        c.titulos = {QStringLiteral("Placa"), QStringLiteral("Veículo")};
        return true;
    case ModoConsulta::Oficinas:
        c.sql = QStringLiteral("Select Codigo, Oficina From toficina where upper(OFICINA) LIKE :BUSCADO");
        c.liga(QStringLiteral(":BUSCADO"), buscado);
        c.ordem = {"Oficina", "Codigo"};
        c.titulos = {QStringLiteral("Código"), QStringLiteral("Oficina")};
        return true;
    case ModoConsulta::MatriculadosNaTurma:
        c.sql =
            QStringLiteral("select Aluno as Codigo, Aluno1 as Nome, tmatricula1.Codigo as Matricula From tmatricula1 "
                           "where Ano = :ano and Turma = :turma");
        c.liga(QStringLiteral(":ano"), ctx.AnoBase);
        c.liga(QStringLiteral(":turma"), ctx.TurmaSelecionada);
        // A teacher lists only the students of a class linked to the teacher in the year.
        c.junta(doAnoBase.turma(QStringLiteral(":turma")));
        c.ordem = {{QStringLiteral("aluno1"), QStringLiteral("Nome")},
                   {QStringLiteral("tmatricula1.Codigo"), QStringLiteral("Matricula")}};
        c.ocultas = 1;
        c.titulos = {QStringLiteral("Código"), QStringLiteral("Aluno")};
        return true;
    case ModoConsulta::MatriculadosNoAno:
        c.sql = QStringLiteral("Select Codigo, Aluno From taluno where upper(aluno) LIKE :BUSCADO ")
                + QStringLiteral(" and Codigo in (select aluno from tmatricula1 where ano = :bano) ");
        c.ordem = {"Aluno", "Codigo"};
        c.liga(QStringLiteral(":BUSCADO"), buscado);
        c.liga(QStringLiteral(":bano"), ctx.AnoBase);
        c.titulos = {QStringLiteral("Código"), QStringLiteral("Aluno")};
        return true;
    case ModoConsulta::AlunosDaTurma:
        c.sql = QStringLiteral("Select Codigo, Aluno From taluno where upper(ALUNO) LIKE :BUSCADO ")
            + QStringLiteral(" and Codigo in (select aluno from tmatricula1 where ano = :bano and turma = :bturma ) ");
        c.liga(QStringLiteral(":BUSCADO"), buscado);
        c.liga(QStringLiteral(":bano"), ctx.AnoBase);
        c.liga(QStringLiteral(":bturma"), ctx.TurmaSelecionada);
        // A teacher lists only the students of a class linked to the teacher in the year.
        c.junta(doAnoBase.turma(QStringLiteral(":bturma")));
        c.ordem = {"Aluno", "Codigo"};
        c.titulos = {QStringLiteral("Código"), QStringLiteral("Aluno")};
        return true;
    case ModoConsulta::Funcionarios:
        c.sql = QStringLiteral("Select Codigo, nome From tfuncionarios where upper(nome) LIKE :BUSCADO ");
        c.ordem = {"nome", "Codigo"};
        c.liga(QStringLiteral(":BUSCADO"), buscado);
        c.titulos = {QStringLiteral("Código"), QStringLiteral("Funcionário")};
        return true;
    }
    return false;
}

// The pause in typing after which the list follows the search edit.
constexpr int kPausaDigitacao = 300;

// After a row was chosen with the button that opened the dialog, the focus goes on to the
// next field of that window, as Tab would take it, past the small tool buttons beside the
// field ("...", "X"): a second Enter goes on with the form instead of opening the dialog again.
void focaProximoCampo(QWidget *botao)
{
    if (!qobject_cast<QAbstractButton *>(botao))
        return;
    QWidget *janela = botao->window();
    for (QWidget *w = botao->nextInFocusChain(); w && w != botao; w = w->nextInFocusChain()) {
        if (w->window() != janela || !(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(janela)
            || w->focusProxy() || qobject_cast<QToolButton *>(w))
            continue;
        w->setFocus(Qt::TabFocusReason);
        return;
    }
}

} // namespace

TF_Consulta::TF_Consulta(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    setObjectName(QStringLiteral("F_Consulta"));
    setWindowTitle(QStringLiteral("Consulta"));
    resize(518, 555);

    qConsulta = new ConsultaPaginada(this);
    qConsulta->setObjectName(QStringLiteral("qConsulta"));

    Grade1 = new QTableView(this);
    Grade1->setObjectName(QStringLiteral("Grade1"));
    Grade1->setModel(qConsulta);
    Grade1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grade1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grade1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grade1->verticalHeader()->hide();
    Grade1->horizontalHeader()->setStretchLastSection(true);
    Grade1->setStyleSheet(QStringLiteral("QTableView { background-color: #FFFFE1; }"
                                         "QHeaderView::section { color: navy; font-weight: bold; }"));
    Grade1->installEventFilter(this);
    Grade1->viewport()->installEventFilter(this);
    Grade::prepara(Grade1, QStringLiteral("Resultado da consulta"));

    Label1 = new QLabel(QStringLiteral("Localizar"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setValidator(new Maiusculas(Edit1));
    Label1->setBuddy(Edit1);
    BitBtn1 = new QPushButton(QStringLiteral("Fechar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setToolTip(QStringLiteral("Volta a Tela Inicial"));
    // Enter in the search edit must not press "Fechar".
    BitBtn1->setAutoDefault(false);

    auto *painel = new QHBoxLayout;
    painel->addWidget(Label1);
    painel->addWidget(Edit1, 1);
    painel->addWidget(BitBtn1);
    auto *geral = new QVBoxLayout(this);
    geral->addWidget(Grade1, 1);
    geral->addLayout(painel);
    // from the search to the list it narrows, then to "Fechar"; Tab leaves the list
    Grade1->setTabKeyNavigation(false);
    setTabOrder(Edit1, Grade1);
    setTabOrder(Grade1, BitBtn1);
    Edit1->installEventFilter(this);

    // One query once the typing pauses, not one per key.
    EsperaDigitacao = new QTimer(this);
    EsperaDigitacao->setObjectName(QStringLiteral("EsperaDigitacao"));
    EsperaDigitacao->setSingleShot(true);
    EsperaDigitacao->setInterval(kPausaDigitacao);
    connect(EsperaDigitacao, &QTimer::timeout, this, [this] { Edit1Change(); });
    connect(Edit1, &QLineEdit::textChanged, EsperaDigitacao, qOverload<>(&QTimer::start));
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(qConsulta, &ConsultaPaginada::falhaLeitura, this, [this](const QString &m) { mostraErro(m); });
}

TF_Consulta::~TF_Consulta()
{
    if (F_Consulta == this)
        F_Consulta = nullptr;
}

void TF_Consulta::fechaConsulta()
{
    EsperaDigitacao->stop();
    qConsulta->clear();
}

int TF_Consulta::linhasPorLeitura() const
{
    // Before the dialog is laid out its own height stands for the list's.
    const int altura = Grade1->isVisible() ? Grade1->viewport()->height() : height();
    const int linha = qMax(1, Grade1->verticalHeader()->defaultSectionSize());
    // The rows in view, a row cut by the bottom edge and one below it, so that the list
    // asks for more only when the user scrolls.
    return qBound(1, altura / linha + 2, int(ConsultaPaginada::kMaximoPorLeitura));
}

void TF_Consulta::mostraErro(const QString &mensagem)
{
    // Mode 9 ignores its errors and leaves the list as it is.
    if (Contexto().TipoConsulta != int(ModoConsulta::MatriculadosNaTurma))
        Mensagens::erro(mensagem, this);
}

void TF_Consulta::Edit1Change()
{
    // The list is reset once, by the new statement (or emptied when the mode has none).
    EsperaDigitacao->stop();
    const QString buscado = padraoContem(Edit1->text().trimmed().toUpper());
    ComandoModo c;
    if (!comandoDoModo(Contexto().TipoConsulta, buscado, c)) {
        qConsulta->clear();
        return;
    }
    if (!qConsulta->abre(conexao(), c.sql, c.valores, c.ordem, linhasPorLeitura(), c.ocultas)) {
        mostraErro(qConsulta->ultimoErro());
        return;
    }
    m_coluna = c.coluna;
    qConsulta->defineTitulos(c.titulos);
    // As in the list of a table just opened, the first row is the current one.
    if (qConsulta->rowCount() > 0)
        Grade1->setCurrentIndex(qConsulta->index(0, 0));
}

void TF_Consulta::Grade1DblClick()
{
    QString codigo;
    const QModelIndex atual = Grade1->currentIndex();
    if (atual.isValid())
        codigo = qConsulta->record(atual.row()).value(m_coluna).toString();
    Contexto().CodigoConsulta = codigo;
    fechaConsulta();
    accept();
}

void TF_Consulta::BitBtn1Click()
{
    Contexto().CodigoConsulta.clear();
    reject();
}

void TF_Consulta::aoMostrar()
{
    if (const QScreen *tela = screen())
        move(tela->availableGeometry().center() - rect().center());
    {
        const QSignalBlocker bloqueio(Edit1);
        Edit1->clear();
    }
    Edit1Change();
    Edit1->setFocus();
}

void TF_Consulta::done(int r)
{
    // A search still waiting for the pause is not run once the dialog is gone.
    EsperaDigitacao->stop();
    TJanela::done(r);
}

bool TF_Consulta::eventFilter(QObject *alvo, QEvent *e)
{
    if (alvo == Grade1->viewport() && e->type() == QEvent::MouseButtonDblClick
        && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
        // A double click anywhere in the list chooses the current row; a click on a row
        // has made it current before the double click arrives.
        Grade1DblClick();
        return true;
    }
    if (alvo == Grade1 && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            Grade1DblClick();
            return true;
        }
    }
    if (alvo == Edit1 && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // the list first follows what was typed; Enter then chooses its highlighted row
            // (on an empty list it does nothing)
            if (EsperaDigitacao->isActive())
                Edit1Change();
            if (Grade1->currentIndex().isValid())
                Grade1DblClick();
            return true;
        case Qt::Key_Down:
        case Qt::Key_Up:
        case Qt::Key_PageDown:
        case Qt::Key_PageUp:
            // the highlighted row moves while the typing goes on in the search
            if (EsperaDigitacao->isActive())
                Edit1Change();
            QCoreApplication::sendEvent(Grade1, k);
            return true;
        default: break;
        }
    }
    return TJanela::eventFilter(alvo, e);
}

QString AbreConsulta(const PedidoConsulta &pedido)
{
    TContextoTrabalho &ctx = Contexto();
    ctx.TipoConsulta = int(pedido.modo);
    ctx.AnoConsulta = pedido.ano ? pedido.ano : ctx.AnoBase;
    ctx.TurmaFiltro = pedido.turmaFiltro;
    ctx.DisciplinaFiltro = pedido.disciplinaFiltro;
    if (pedido.modo == ModoConsulta::Disciplinas || pedido.modo == ModoConsulta::MatriculadosNaTurma
        || pedido.modo == ModoConsulta::AlunosDaTurma)
        ctx.TurmaSelecionada = pedido.turma;
    // Closing by the close box gives back the caller's own value, never the answer of an
    // earlier search made by another window.
    ctx.CodigoConsulta = pedido.atual;
    if (!F_Consulta) {
        F_Consulta = new TF_Consulta;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, F_Consulta, &QObject::deleteLater);
    }
    const QPointer<QWidget> origem = QApplication::focusWidget();
    if (F_Consulta->exec() == QDialog::Accepted && !ctx.CodigoConsulta.isEmpty() && origem)
        focaProximoCampo(origem);
    return ctx.CodigoConsulta;
}
