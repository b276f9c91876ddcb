/*
 * Supplies the line editor for a grid cell and ends an edit in one fixed order: commitData first,
 * then closeEditor, because the commit still needs the editor's text. Both the Enter key and
 * confirmaEditor follow that order.
 */
#include "DelegadoNota.h"

#include <QKeyEvent>
#include <QLineEdit>

DelegadoNota::DelegadoNota(QObject *pai, std::function<void()> aoEnter)
    : QStyledItemDelegate(pai), m_aoEnter(std::move(aoEnter))
{
}

QWidget *DelegadoNota::createEditor(QWidget *pai, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *e = new QLineEdit(pai);
    m_editor = e;
    // textEdited fires for user edits only, so the setText below does not run this again; it does
    // move the cursor, hence the restored position.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
        if (t.contains(u',')) {
            const int pos = e->cursorPosition();
            e->setText(QString(t).replace(u',', u'.'));
            e->setCursorPosition(pos);
        }
    });
    return e;
}

void DelegadoNota::confirmaEditor()
{
    if (m_editor && m_editor->isVisible()) {
        QWidget *e = m_editor;
        emit commitData(e);
        emit closeEditor(e, QAbstractItemDelegate::NoHint);
    }
}

bool DelegadoNota::eventFilter(QObject *editor, QEvent *ev)
{
    if (ev->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(ev)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            auto *w = qobject_cast<QWidget *>(editor);
            emit commitData(w);
            emit closeEditor(w, QAbstractItemDelegate::NoHint);
            if (m_aoEnter)
                m_aoEnter();
            // Stops the base class from handling the same Enter again.
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(editor, ev);
}
