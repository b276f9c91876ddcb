#pragma once
#include <QPointer>
#include <QStyledItemDelegate>
#include <functional>

class QAbstractItemView;
class QLineEdit;
class QTableView;

// The cell editors of an editable grid, chosen by the kind that the model gives for the cell
// (ModeloLinhas::PapelTipo; any other model gets a plain line): a number cell turns a ","
// typed into "." (the run's decimal separator); a one-character cell takes one character,
// upper-cased as it is typed, the key typed replacing what the cell held; a text cell takes
// at most the column's length. Enter keeps what was typed and calls aoEnter (which moves
// the grid on); a value the model refuses leaves the cell as it was.
//
//   grade->setItemDelegate(new DelegadoLinhas(grade, [=] {
//       if (!DelegadoLinhas::avanca(grade))
//           BtGravar->setFocus();
//   }));
class DelegadoLinhas : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit DelegadoLinhas(QObject *pai, std::function<void()> aoEnter = {});

    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &o, const QModelIndex &i) const override;

    // What the open editor holds goes into the model (a refused value leaves the row as it was).
    void confirmaEditor();
    // The same for the editor of a grid whose delegate is one of these.
    static void confirmaEditor(QAbstractItemView *grade);

    // The cell that Enter moves to from 'atual': the next editable cell shown in the row, else
    // the first editable cell shown in the next row; invalid past the last row.
    static QModelIndex proxima(const QTableView *grade, const QModelIndex &atual);
    // Makes that cell the grid's current one; false when there is none (the caller moves the
    // focus on, to a button).
    static bool avanca(QTableView *grade);

protected:
    bool eventFilter(QObject *editor, QEvent *ev) override;

private:
    std::function<void()> m_aoEnter;
    mutable QPointer<QLineEdit> m_editor;
};
