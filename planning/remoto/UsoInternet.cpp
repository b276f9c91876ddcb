/*
 * Lets the user edit the internet-use answers and teaching mode of one class in a grid and save
 * them together. The chosen class is kept in m_turma; loading turns its records into model rows
 * keyed by enrolment, the delegate edits the cells, and saving turns the changed rows back into
 * records for a single write. The column enum, the model's columns, the values listed on loading
 * and the positions read on saving share one order and must change together. Loading and saving
 * are enabled in turn: after a load, only a successful save or showing the window again allows the
 * next one.
 */
#include "UsoInternet.h"

#include "Contexto.h"
#include "DadosRemotos.h"
#include "DelegadoLinhas.h"
#include "Escolhas.h"
#include "Mensagens.h"
#include "ModeloLinhas.h"
#include "RestricaoProfessor.h"
#include "Tela.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The grid's cell editors: a coded column drops down its pick list and stores the first
// letter of the entry picked or of the text typed; the other columns as every grid.
class DelegadoEscolhas : public DelegadoLinhas
{
public:
    using DelegadoLinhas::DelegadoLinhas;

    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        const QStringList itens = itensDe(i.column());
        if (itens.isEmpty())
            return DelegadoLinhas::createEditor(pai, o, i);
        auto *c = new QComboBox(pai);
        // The user may type as well as pick, which is why setModelData reads the current text and
        // not the index of an entry.
        c->setEditable(true);
        // Without this, Enter would add the typed text to the drop-down list.
        c->setInsertPolicy(QComboBox::NoInsert);
        c->addItems(itens);
        return c;
    }
    void setEditorData(QWidget *editor, const QModelIndex &i) const override
    {
        if (auto *c = qobject_cast<QComboBox *>(editor)) {
            // The cell holds a letter such as "C", not the entry "Cabo", so no entry is selected.
            // Clearing the index also clears the edit text, so the letter must be set afterwards.
            c->setCurrentIndex(-1);
            c->setEditText(i.data(Qt::EditRole).toString());
            return;
        }
        DelegadoLinhas::setEditorData(editor, i);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *m, const QModelIndex &i) const override
    {
        // a cell the user only passed through keeps its value (an empty one stays null)
        const QString antes = i.data(Qt::EditRole).toString();
        if (auto *c = qobject_cast<QComboBox *>(editor)) {
            // Picking "Dados móveis" stores "D". An editor opened on "D" and left alone yields "D"
            // again, equal to the old value, so the row is not marked as changed.
            const QString letra = TF_UsoInternet::letra(c->currentText());
            if (letra != antes)
                m->setData(i, letra);
            return;
        }
        // The same test for a plain text editor; a text that did change goes on to the base class.
        if (auto *e = qobject_cast<QLineEdit *>(editor); e && e->text() == antes)
            return;
        DelegadoLinhas::setModelData(editor, m, i);
    }

private:
    static QStringList itensDe(int coluna)
    {
        // The empty list returned for a column without choices is what sends createEditor to the
        // ordinary editor.
        for (const TF_UsoInternet::Escolhas &e : TF_UsoInternet::escolhas())
            if (e.coluna == coluna)
                return e.itens;
        return {};
    }
};

} // namespace

// Only the first letter is stored, so the entries of one column must start with different letters:
// C, W, D and N for the internet, T, P and N for the support. The internet letters are those that
// RegrasRemotas compares when it counts and ticks, so a new entry there needs its letter handled
// in both places. The list is built on the first call and shared afterwards.
const QList<TF_UsoInternet::Escolhas> &TF_UsoInternet::escolhas()
{
    static const QList<Escolhas> l{
        {ColComputador, {QStringLiteral("Sim"), QStringLiteral("Não")}},
        {ColInternet,
         {QStringLiteral("Cabo"), QStringLiteral("Wifi"), QStringLiteral("Dados móveis"),
          QStringLiteral("Não possui")}},
        {ColApoio, {QStringLiteral("Total apoio"), QStringLiteral("Parcial"), QStringLiteral("Nenhum")}},
        {ColCelular, {QStringLiteral("Sim"), QStringLiteral("Não")}},
        {ColModalidade, {QStringLiteral("P"), QStringLiteral("H"), QStringLiteral("R")}},
    };
    return l;
}

// " não" becomes "N"; a text of spaces alone becomes a null string, which is how a coded cell is
// cleared.
QString TF_UsoInternet::letra(const QString &texto)
{
    const QString t = texto.trimmed();
    return t.isEmpty() ? QString() : t.left(1).toUpper();
}

TF_UsoInternet::TF_UsoInternet(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    setObjectName(QStringLiteral("TF_UsoInternet"));
    setWindowTitle(QStringLiteral("Registro de informações sobre uso e acesso a Internet / Modalidade ensino"));
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(Tela::titulo(QStringLiteral("Uso e acesso a Internet / Modalidade de ensino"), this));

    auto *rotulo = new QLabel(QStringLiteral("Selecione a Turma (somente alunos matriculados)"), this);
    CampoTurma = ::CampoTurma(
        conexao, [] { return Contexto().AnoBase; }, this, false);
    Edit3 = CampoTurma->Edit;
    Edit3->setObjectName(QStringLiteral("Edit3"));
    // The search button and the edit belong to the class field; these members are only shortcuts
    // to them.
    SpeedButton2 = CampoTurma->BtBusca;
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    rotulo->setBuddy(Edit3);
    auto *linha = new QHBoxLayout;
    linha->addWidget(CampoTurma, 1);
    BitBtn5 = new QPushButton(QStringLiteral("Monta turma"), this);
    BitBtn5->setObjectName(QStringLiteral("BitBtn5"));
    linha->addWidget(BitBtn5);
    raiz->addWidget(rotulo);
    raiz->addLayout(linha);

    using C = ModeloLinhas::Coluna;
    // `campo` is the position in the row's list of values, which BitBtn5Click fills and
    // BitBtn1Click reads by number. Code and name are not editable, as they only identify the
    // student.
    tblalunos = new ModeloLinhas(
        {{.titulo = QStringLiteral("Código"), .campo = 0},
         {.titulo = QStringLiteral("Nome"), .campo = 1},
         {.titulo = QStringLiteral("Tem Computador"), .tipo = C::Caractere, .campo = 2, .editavel = true},
         {.titulo = QStringLiteral("Tipo Internet"), .tipo = C::Caractere, .campo = 3, .editavel = true},
         {.titulo = QStringLiteral("Rede Apoio"), .tipo = C::Caractere, .campo = 4, .editavel = true},
         {.titulo = QStringLiteral("Tem celular"), .tipo = C::Caractere, .campo = 5, .editavel = true},
         {.titulo = QStringLiteral("WhatsApp"), .tipo = C::Texto, .campo = 6, .editavel = true, .tamanho = 18},
         {.titulo = QStringLiteral("Modalidade"), .tipo = C::Caractere, .campo = 7, .editavel = true}},
        this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(QStringLiteral("Alunos da turma"));
    DBGrid1->setModel(tblalunos);
    // When avanca finds nowhere further to go, the focus moves to the save button. The lambda
    // reads BitBtn1 when it runs, so it can be set up here before that button is created.
    DBGrid1->setItemDelegate(new DelegadoEscolhas(DBGrid1, [this] {
        if (!DelegadoLinhas::avanca(DBGrid1))
            BitBtn1->setFocus();
    }));
    // Merely moving to a cell opens its editor, so many editors close without any typing; the
    // delegate's comparison with the old value matters for this reason.
    DBGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    DBGrid1->verticalHeader()->hide();
    raiz->addWidget(DBGrid1, 1);
    connect(tblalunos, &ModeloLinhas::recusado, this, [this](const QString &m) { Mensagens::avisa(m, this); });

    auto *barra = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("Grava"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Fecha"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    barra->addStretch();
    // BitBtn5 is in the loop only to lose its auto-default, which would let Enter press it; its
    // place is already beside the class field.
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn5}) {
        b->setAutoDefault(false);
        if (b != BitBtn5)
            barra->addWidget(b);
    }
    raiz->addLayout(barra);

    // The check shows its own message before refusing, so the user learns why the class was not
    // taken.
    CampoTurma->verifica([this](const QString &codigo) {
        if (RestricaoProfessor::doUsuario(Contexto().AnoBase).alcanca(db(), codigo))
            return true;
        Mensagens::erro(RestricaoProfessor::mensagemSemAtribuicao(), this);
        return false;
    });
    // a pick closed without a choice keeps the class chosen before; the grid keeps its class
    // until it is saved
    connect(CampoTurma, &TCampoBusca::escolhido, this, [this] { m_turma = CampoTurma->codigo(); });
    connect(BitBtn5, &QPushButton::clicked, this, &TF_UsoInternet::BitBtn5Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TF_UsoInternet::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);
    controlesDeAlteracao({BitBtn1});
    tblalunos->setSomenteLeitura(somenteLeitura());
    resize(900, 600);
}

// Each showing starts with an empty grid, and edits not saved before are dropped. m_turma is not
// cleared here.
void TF_UsoInternet::aoMostrar()
{
    tblalunos->limpa();
    BitBtn5->setEnabled(true);
    BitBtn1->setEnabled(false);
}

void TF_UsoInternet::SpeedButton2Click() { CampoTurma->BtBuscaClick(); }

bool TF_UsoInternet::BitBtn5Click()
{
    // The class tested is the last one chosen through the field, not the text now in the edit.
    if (m_turma.isEmpty()) {
        Mensagens::avisa(QStringLiteral("Turma não identificada!"), this);
        return false;
    }
    // a list that cannot be read stays empty
    QList<ModeloLinhas::Linha> linhas;
    // The enrolment goes in as the row's key, outside the visible values, and the values follow
    // the order of the Coluna enum.
    for (const DadosRemotos::UsoInternet &u : DadosRemotos::usoInternet(db(), m_turma, Contexto().AnoBase))
        linhas.append(
            {u.matricula,
             {u.aluno, u.nome, u.teccomputador, u.tipointernet, u.semapoio, u.teccelular, u.telefone, u.modalidade}});
    tblalunos->carrega(linhas);
    // The buttons change over even when no row came back.
    BitBtn5->setEnabled(false);
    BitBtn1->setEnabled(true);
    return true;
}

bool TF_UsoInternet::BitBtn1Click()
{
    if (!podeAlterar())
        return false;
    // This comes before the changed rows are collected, so that a cell still open in its editor is
    // not left out.
    DelegadoLinhas::confirmaEditor(DBGrid1);
    // The object lives until the method returns, so it covers the write and the messages after it.
    Execucao execucao(this);
    if (!execucao.iniciada())
        return false;
    QList<DadosRemotos::UsoInternet> alteradas;
    const QList<int> indices = tblalunos->alteradas();
    for (int i : indices) {
        const ModeloLinhas::Linha &l = tblalunos->linhas()[i];
        DadosRemotos::UsoInternet u;
        // The key set on loading comes back here as the enrolment to write.
        u.matricula = l.chave.toInt();
        u.aluno = l.valores.value(0).toString();
        u.nome = l.valores.value(1).toString();
        // The answers are passed on as variants without conversion to text, so a null stays
        // distinct from an empty string.
        u.teccomputador = l.valores.value(2);
        u.tipointernet = l.valores.value(3);
        u.semapoio = l.valores.value(4);
        u.teccelular = l.valores.value(5);
        u.telefone = l.valores.value(6);
        u.modalidade = l.valores.value(7);
        alteradas << u;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString aluno, erro;
    const bool ok = DadosRemotos::gravaUsoInternet(db(), alteradas, &aluno, &erro);
    // The cursor is restored before the result is looked at, so the error message does not appear
    // under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!ok) {
        Mensagens::erro(QStringLiteral("As informações não foram gravadas: falhou a gravação de ")
                            + (aluno.isEmpty() ? QStringLiteral("um aluno") : aluno)
                            + QStringLiteral(", e nenhum aluno da turma foi alterado.\n") + erro,
                        this);
        return false;
    }
    // A failed write returns before this point, so its rows stay marked as changed and the user
    // can save again.
    tblalunos->confirmaTodas();
    BitBtn5->setEnabled(true);
    BitBtn1->setEnabled(false);
    return true;
}
