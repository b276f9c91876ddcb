/*
 * Sets up a register window on the data module's tCompeteEsp dataset. configCompetencias gives the
 * base form its titles, dataset and key field; the constructor then adds the area box and the memo
 * and chooses the list columns. validaGravacao stops a record without an area, and a delegate
 * paints the competence column as wrapped text.
 */
#include "CompeteEsp.h"

#include "Banco.h"
#include "ComboPesquisa.h"
#include "ControlesPlanejamento.h"
#include "Mensagens.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>
#include <QTableView>

namespace {

TF_Cadastro::Configuracao configCompetencias()
{
    TF_Cadastro::Configuracao c;
    c.titulo = QStringLiteral("Competências Específicas");
    c.cabecalho = QStringLiteral("Cadastro de Competências Específicas");
    // Runs while the base class is being constructed, so Dm_Base must exist before the window is
    // made.
    c.dataset = Dm_Base->tCompeteEsp;
    c.campoCodigo = QStringLiteral("id");
    return c;
}

// The competence cell: the text wrapped within the cell, less 2 pixels at its bottom, on the
// colour the grid gives the cell; the row keeps its height.
class TextoQuebrado : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override
    {
        QStyleOptionViewItem o = opcao;
        initStyleOption(&o, indice);
        const QString texto = o.text;
        // The text is taken out before the style draws the item, so the style paints the
        // background and selection and the text is not drawn twice.
        o.text.clear();
        QStyle *estilo = o.widget ? o.widget->style() : nullptr;
        if (estilo)
            estilo->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);
        p->save();
        p->setPen(o.palette.color(o.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        // A cell of 100 by 20 pixels leaves 96 by 18 for the text; lines beyond that are cut off.
        const QRect r = o.rect.adjusted(2, 0, -2, -2);
        p->setClipRect(r);
        p->drawText(r, int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap), texto);
        p->restore();
    }
};

} // namespace

TF_CompeteEsp::TF_CompeteEsp(QWidget *pai) : TF_Cadastro(configCompetencias(), pai)
{
    setObjectName(QStringLiteral("F_CompeteEsp"));
    DBLookupComboBox1 = adicionaCampo(QStringLiteral("Área (BNCC)"), QStringLiteral("disciplina"),
                                      CaixaLookup(Dm_Base->tareas, QStringLiteral("id"), QStringLiteral("area"),
                                                  QStringLiteral("DBLookupComboBox1"), this));
    DBMemo1 = adicionaCampo(QStringLiteral("Conteúdo"), QStringLiteral("competencia"), new QPlainTextEdit);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setMinimumSize(560, 220);
    colunasLista({QStringLiteral("id"), QStringLiteral("d_area"), QStringLiteral("competencia")},
                 {QStringLiteral("Código"), QStringLiteral("Área"), QStringLiteral("Competência")});
    // Column 2 counts from 0 and is "competencia" in the list above, so the index must follow a
    // change of that order. The view does not own its delegate; the parent Grade1 deletes it.
    Grade1->setItemDelegateForColumn(2, new TextoQuebrado(Grade1));
}

bool TF_CompeteEsp::validaGravacao()
{
    // the area is the one value required; the focus stays where it was
    if (ValorVazio(dataset()->FieldByName(QStringLiteral("disciplina")).Value())) {
        Mensagens::avisa(QStringLiteral("O Campo DISCIPLINA Precisa ser Preenchido"), this);
        return false;
    }
    return true;
}
