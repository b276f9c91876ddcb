/*
 * Builds the bimonthly plan window on top of TEditorPlano. The bimester, the skills and the
 * coordination's remarks are tied to their columns with vincula, while the objects of knowledge
 * are only shown, looked up by BuscaObjetoAnual in the matching annual plan. A separate group of
 * bimester buttons narrows the plan list: a click runs FiltraPlanos, and completaFiltro adds the
 * choice to the filter.
 */
#include "PlanoBimestre.h"

#include "ComboPesquisa.h"
#include "ControlesPlanejamento.h"
#include "ControlesVinculados.h"
#include "Dm_Base.h"
#include "Mensagens.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

TEditorPlano::Configuracao configBimestre()
{
    TEditorPlano::Configuracao c;
    c.tipo = TipoPlano::Bimestral;
    c.dataset = Dm_Base->tPlanoBimestre;
    c.titulo = QStringLiteral("Elaboração do Plano Bimestral");
    c.cabecalho = QStringLiteral("ELABORAÇÃO DO PLANEJAMENTO BIMESTRAL");
    c.tituloConsulta = QStringLiteral("CONSULTA PLANEJAMENTO BIMESTRAL");
    c.perguntaExclusao = QStringLiteral("Tem certeza que deseja excluir este registro?");
    c.rotuloFiltroDisciplina = QStringLiteral("Componente Curricular");
    // Pairs by position with titulosLista, six of each; id has an empty caption.
    c.camposLista = {QStringLiteral("id"),           QStringLiteral("bimestre"), QStringLiteral("d_professor"),
                     QStringLiteral("d_disciplina"), QStringLiteral("d_serie"),  QStringLiteral("d_tema")};
    c.titulosLista = {QString(),
                      QStringLiteral("Bimestre"),
                      QStringLiteral("Professor"),
                      QStringLiteral("Unidade Curricular"),
                      QStringLiteral("Turma"),
                      QStringLiteral("Unidade Temática")};
    return c;
}

} // namespace

TF_PlanoBimestre::TF_PlanoBimestre(QWidget *pai)
    : TEditorPlano(configBimestre(), pai, Dm_Base->tPlanoBimestre->conexao())
{
    setObjectName(QStringLiteral("F_PlanoBimestre"));
    // Each option joins its caption to the value kept in the column, the texts "1" to "4".
    DBRadioGroup1 = new TGrupoOpcoes(QStringLiteral("Bimestre"),
                                     {{QStringLiteral("1º Bimestre"), QStringLiteral("1")},
                                      {QStringLiteral("2º Bimestre"), QStringLiteral("2")},
                                      {QStringLiteral("3º Bimestre"), QStringLiteral("3")},
                                      {QStringLiteral("4º Bimestre"), QStringLiteral("4")}},
                                     this);
    DBRadioGroup1->setObjectName(QStringLiteral("DBRadioGroup1"));
    areaPlano()->insertWidget(0, DBRadioGroup1);
    vincula(QStringLiteral("bimestre"), DBRadioGroup1);
    // the bimester comes after the teacher and before the theme, as on the screen
    const QList<QRadioButton *> bimestres = DBRadioGroup1->findChildren<QRadioButton *>();
    // The group is entered at its first button and left from its last, which relies on
    // findChildren returning the buttons in the order they were created.
    QWidget::setTabOrder(SpeedButton3, bimestres.first());
    QWidget::setTabOrder(bimestres.last(), DBLookupComboBox4);

    auto *h = new QHBoxLayout;
    auto *esq = new QVBoxLayout;
    // Not tied to a column: the text belongs to the annual plan, so it is read-only here.
    Memo1 = MemoRotulado(esq, QStringLiteral("Memo1"), QStringLiteral("Objetos de Conhecimento"), 1);
    Memo1->setReadOnly(true);
    h->addLayout(esq, 1);
    auto *dir = new QVBoxLayout;
    DBMemo1 = MemoRotulado(dir, QStringLiteral("DBMemo1"), QStringLiteral("Habilidades"), 2);
    DBMemo3 = MemoRotulado(dir, QStringLiteral("DBMemo3"), QStringLiteral("Observações da coordenação"), 1);
    FundoCoordenacao(DBMemo3);
    h->addLayout(dir, 1);
    areaPlano()->addLayout(h, 1);
    vincula(QStringLiteral("habilidades"), DBMemo1);
    vincula(QStringLiteral("observacoo"), DBMemo3);
    enterSegue(DBMemo3);

    RadioGroup1 = new QGroupBox(QStringLiteral("Bimestre"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    GrupoBimestre = new QButtonGroup(RadioGroup1);
    auto *lb = new QHBoxLayout(RadioGroup1);
    const char *const opcoes[] = {"Todos", "1º ", "2º ", "3º", "4º"};
    for (int i = 0; i < 5; ++i) {
        auto *rb = new QRadioButton(QString::fromUtf8(opcoes[i]), RadioGroup1);
        GrupoBimestre->addButton(rb, i);
        lb->addWidget(rb);
    }
    // Checked from code, which does not emit idClicked, so building the window does not filter the
    // list.
    GrupoBimestre->button(0)->setChecked(true);
    areaFiltros()->insertWidget(0, RadioGroup1);
    connect(GrupoBimestre, &QButtonGroup::idClicked, this, [this] { FiltraPlanos(); });
}

void TF_PlanoBimestre::completaFiltro(DadosPlanos::FiltroPlanos &f) { f.bimestre = qMax(0, GrupoBimestre->checkedId()); }

void TF_PlanoBimestre::BuscaObjetoAnual()
{
    // no matching annual plan: nothing shown, never the objects of the plan shown before
    QString erro;
    // Without a plan there is no key to search by, so the lookup is skipped and the text below is
    // emptied. A failed lookup that returns no value empties it too, before the message appears.
    const std::optional<QString> objeto = temPlano() ? DadosPlanos::ObjetoDoAnual(db(), chave(), &erro) : std::nullopt;
    Memo1->setPlainText(objeto.value_or(QString()));
    if (!erro.isEmpty())
        Mensagens::erro(erro, this);
}
