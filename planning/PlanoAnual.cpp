/*
 * Sets up the annual plan editor on top of TEditorPlano: a configuration for the base, then a
 * checkable list of specific competences beside two memos bound to plan columns. The competences
 * are not bound like the memos: MontaCompetencias ticks them from the stored id list, and the
 * button writes the ticked keys back and saves the plan. m_ids goes with the list on filling and
 * on reading, and m_montando marks the moments when code, not the user, changes the list.
 */
#include "PlanoAnual.h"

#include "ComboPesquisa.h"
#include "ComumJanelas.h"
#include "ControlesPlanejamento.h"
#include "Dm_Base.h"
#include "ListaIds.h"
#include "Mensagens.h"
#include "RegrasPlanos.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

TEditorPlano::Configuracao configAnual()
{
    TEditorPlano::Configuracao c;
    c.tipo = TipoPlano::Anual;
    c.dataset = Dm_Base->tPlanoAnual;
    c.titulo = QStringLiteral("Elaboração de Planejamento Anual");
    c.cabecalho = QStringLiteral("ELABORAÇÃO DO PLANEJAMENTO ANUAL");
    c.tituloConsulta = QStringLiteral("CONSULTA PLANEJAMENTO ANUAL");
    c.perguntaExclusao = QStringLiteral("Tem certeza que deseja excluir este registro?");
    // Pairs by position with titulosLista below, whose first title is empty for the id column.
    c.camposLista = {QStringLiteral("id"), QStringLiteral("d_professor"), QStringLiteral("d_disciplina"),
                     QStringLiteral("d_serie"), QStringLiteral("d_tema")};
    c.titulosLista = {QString(), QStringLiteral("Professor"), QStringLiteral("Unidade Curricular"), QStringLiteral("Turma"),
                      QStringLiteral("Unidade Temática")};
    return c;
}

} // namespace

// The base takes both its dataset and its connection from Dm_Base, which must therefore exist
// before this window.
TF_PlanoAnual::TF_PlanoAnual(QWidget *pai)
    : TEditorPlano(configAnual(), pai, Dm_Base->tPlanoAnual->conexao())
{
    setObjectName(QStringLiteral("F_PlanoAnual"));
    auto *h = new QHBoxLayout;
    auto *esq = new QVBoxLayout;
    CheckListBox2 = new QListWidget(this);
    CheckListBox2->setObjectName(QStringLiteral("CheckListBox2"));
    CheckListBox2->setWordWrap(true);
    auto *rot = new QLabel(QStringLiteral("Competências Específicas\n(após selecionar/desselecionar clique para atualizar)"));
    rot->setBuddy(CheckListBox2);
    esq->addWidget(rot);
    esq->addWidget(CheckListBox2, 1);
    SpeedButton14 = new QPushButton(QStringLiteral("Atualiza"), this);
    SpeedButton14->setObjectName(QStringLiteral("SpeedButton14"));
    SpeedButton14->setAutoDefault(false);
    esq->addWidget(SpeedButton14);
    h->addLayout(esq, 1);

    auto *dir = new QVBoxLayout;
    DBMemo1 = MemoRotulado(dir, QStringLiteral("DBMemo1"), QStringLiteral("Objetos de Conhecimento"), 2);
    DBMemo3 = MemoRotulado(dir, QStringLiteral("DBMemo3"), QStringLiteral("Observações da coordenação"), 1);
    FundoCoordenacao(DBMemo3);
    h->addLayout(dir, 1);
    areaPlano()->addLayout(h, 1);

    vincula(QStringLiteral("objeto"), DBMemo1);
    vincula(QStringLiteral("observacoo"), DBMemo3);
    enterSegue(DBMemo3);
    controlesDeAlteracao({SpeedButton14});
    connect(SpeedButton14, &QPushButton::clicked, this, &TF_PlanoAnual::SpeedButton14Click);
    // The signal also fires when code fills or clears the list, which is why the handler checks
    // m_montando.
    connect(CheckListBox2, &QListWidget::currentRowChanged, this, &TF_PlanoAnual::CheckListBox2Click);
}

void TF_PlanoAnual::novoPlano(Dataset &)
{
    // Cleared together with the list, since the keys are read against its rows.
    m_ids.clear();
    m_montando = true;
    CheckListBox2->clear();
    m_montando = false;
}

// Without a plan the stored value is a null variant, which ListaIds::le turns into no keys. If no
// subject is chosen the method returns early and leaves the list as it was.
void TF_PlanoAnual::MontaCompetencias()
{
    const QList<qint64> guardadas =
        ListaIds::le(temPlano() ? plano()->FieldByName(QStringLiteral("competeesp")).Value() : QVariant());
    const QVariant disciplina = DBLookupComboBox1->KeyValue();
    if (!RegrasPlanos::caixaDefinida(disciplina))
        return;
    QString erro;
    const QList<DadosPlanos::Competencia> lidas = DadosPlanos::Competencias(db(), disciplina.toString(), &erro);
    m_montando = true;
    PreencheMarcaveis(CheckListBox2, m_ids, lidas, guardadas);
    m_montando = false;
    // Shown only after m_montando is back to false, so the flag is not left set while a message is
    // open.
    if (!erro.isEmpty())
        Mensagens::erro(erro, this);
}

// Replaces the stored list with the ticked keys: ticking 3 and 7 stores "3,7", ticking nothing
// stores "", which differs from NULL. The plan is saved only if the column was written, and false
// also means that changes are not allowed.
bool TF_PlanoAnual::SpeedButton14Click()
{
    if (!podeAlterar())
        return false;
    const QList<qint64> marcadas = ChavesMarcadas(CheckListBox2, m_ids);
    return escreve(QStringLiteral("competeesp"), ListaIds::escreve(marcadas)) && gravaPlano();
}

// Shows the full text of the row that becomes current. Qt passes -1 when no row is current, and
// the range check stops that before item() is used.
void TF_PlanoAnual::CheckListBox2Click(int linha)
{
    if (m_montando || linha < 0 || linha >= CheckListBox2->count())
        return;
    Mensagens::informa(CheckListBox2->item(linha)->text(), this);
}
