#pragma once
#include <QPointer>
#include <QStyledItemDelegate>
#include <functional>

class QLineEdit;

// The cell editor of the mark grids: a "," typed becomes "." (the run's decimal separator),
// and Enter keeps the cell and calls aoEnter (which moves the grid on).
class DelegadoNota : public QStyledItemDelegate
{
public:
    DelegadoNota(QObject *pai, std::function<void()> aoEnter);

    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &o, const QModelIndex &i) const override;
    // Keeps what the open editor holds in the row (a refused value leaves the row as it was).
    void confirmaEditor();

protected:
    bool eventFilter(QObject *editor, QEvent *ev) override;

private:
    std::function<void()> m_aoEnter;
    mutable QPointer<QLineEdit> m_editor;
};
