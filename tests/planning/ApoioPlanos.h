#pragma once
// Shared helpers of the planning tests: typing any text into a control, and answering the
// program's search dialog.
#include "Consulta.h"

#include <QAbstractItemModel>
#include <QTableView>
#include <QTimer>
#include <QtTest/QTest>

// Types a text, accents included, into the control that has it (key by key).
inline void digita(QWidget *w, const QString &texto)
{
    for (const QChar c : texto)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// The search dialog, once shown, answers the row whose first column is `codigo`; closed with
// "Fechar" when no row has it.
inline void respondeConsulta(const QString &codigo)
{
    QTimer::singleShot(0, [codigo] {
        TF_Consulta *c = F_Consulta;
        if (!c)
            return;
        auto *m = c->Grade1->model();
        for (int i = 0; i < m->rowCount(); ++i)
            if (m->index(i, 0).data().toString() == codigo) {
                c->Grade1->setCurrentIndex(m->index(i, 0));
                c->Grade1DblClick();
                return;
            }
        c->BitBtn1Click();
    });
}

// The texts of a column of a grid, top to bottom.
inline QStringList coluna(QTableView *g, int c)
{
    QStringList r;
    for (int i = 0; i < g->model()->rowCount(); ++i)
        r << g->model()->index(i, c).data().toString();
    return r;
}
