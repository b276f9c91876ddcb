#include "Grade.h"

#include <QHeaderView>
#include <QTableView>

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
    const char *marca = "sorvanteca_modelo_acompanhado";
    if (grade->property(marca).value<QObject *>() == m)
        return;
    grade->setProperty(marca, QVariant::fromValue<QObject *>(m));
    // the header as the connection's context: it goes before a model the grid owns, which
    // resets itself as it is destroyed
    QObject::connect(m, &QAbstractItemModel::modelReset, grade->horizontalHeader(), [grade, m] {
        if (grade->model() == m)
            ajustaColunas(grade);
    });
}

} // namespace Grade
