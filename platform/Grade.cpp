#include "Grade.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QTabWidget>
#include <QTableView>

namespace {

const char *kMarcaModelo = "sorvanteca_modelo_acompanhado";

QString semAtalho(QString texto) { return texto.remove(u'&'); }

// The caption of the place a control sits in: its tab page, its group box, its window.
QString nomeDoLugar(const QWidget *w, const QWidget *janela)
{
    for (const QWidget *p = w; p && p != janela; p = p->parentWidget()) {
        if (auto *g = qobject_cast<const QGroupBox *>(p); g && !g->title().isEmpty())
            return semAtalho(g->title());
        const QWidget *avo = p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr;
        if (auto *abas = qobject_cast<const QTabWidget *>(avo)) {
            const int i = abas->indexOf(const_cast<QWidget *>(p));
            if (i >= 0 && !abas->tabText(i).isEmpty())
                return semAtalho(abas->tabText(i));
        }
    }
    return janela->windowTitle();
}

} // namespace

namespace Grade {

void prepara(QTableView *grade, const QString &nomeAcessivel)
{
    grade->setTabKeyNavigation(false);
    if (!nomeAcessivel.isEmpty())
        grade->setAccessibleName(nomeAcessivel);
    grade->horizontalHeader()->setResizeContentsPrecision(kLinhasMedidas);
    grade->verticalHeader()->setResizeContentsPrecision(kLinhasMedidas);
    acompanhaModelo(grade);
    ajustaColunas(grade);
}

void ajustaColunas(QTableView *grade)
{
    QAbstractItemModel *m = grade->model();
    if (!m)
        return;
    QHeaderView *h = grade->horizontalHeader();
    for (int c = 0; c < m->columnCount(); ++c) {
        if (grade->isColumnHidden(c) || h->sectionResizeMode(c) != QHeaderView::Interactive)
            continue;
        // the title and the rows, whichever is wider, up to the limit (never narrower than the title)
        grade->resizeColumnToContents(c);
        const int limite = qMax(kLarguraMaxima, h->sectionSizeHint(c));
        if (h->sectionSize(c) > limite)
            h->resizeSection(c, limite);
    }
}

void acompanhaModelo(QTableView *grade)
{
    QAbstractItemModel *m = grade->model();
    if (!m)
        return;
    // once per model the grid shows
    if (grade->property(kMarcaModelo).value<QObject *>() == m)
        return;
    grade->setProperty(kMarcaModelo, QVariant::fromValue<QObject *>(m));
    // the header as the connection's context: it goes before a model the grid owns, which
    // resets itself as it is destroyed
    QObject::connect(m, &QAbstractItemModel::modelReset, grade->horizontalHeader(), [grade, m] {
        if (grade->model() == m)
            ajustaColunas(grade);
    });
    // titles given after the rows are read (a query model names its columns after it runs)
    QObject::connect(m, &QAbstractItemModel::headerDataChanged, grade->horizontalHeader(),
                     [grade, m](Qt::Orientation o) {
                         if (o == Qt::Horizontal && grade->model() == m)
                             ajustaColunas(grade);
                     });
}

void preparaTodas(QWidget *janela)
{
    for (QAbstractItemView *v : janela->findChildren<QAbstractItemView *>()) {
        // the list of a drop-down box is a window of its own; a grid's headers are part of it
        if (v->window() != janela || qobject_cast<QHeaderView *>(v))
            continue;
        v->setTabKeyNavigation(false);
        if (v->accessibleName().isEmpty())
            v->setAccessibleName(nomeDoLugar(v, janela));
        auto *t = qobject_cast<QTableView *>(v);
        if (!t || !t->model() || t->property(kMarcaModelo).value<QObject *>() == t->model())
            continue;
        t->horizontalHeader()->setResizeContentsPrecision(kLinhasMedidas);
        acompanhaModelo(t);
        ajustaColunas(t);
    }
}

} // namespace Grade
