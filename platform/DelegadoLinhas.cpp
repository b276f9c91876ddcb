/*
 * Builds line editors for a grid's cells and carries Enter from one editable cell to the next.
 * createEditor remembers the editor in m_editor, so confirmaEditor can commit it later from
 * outside. confirmaEditor and the Enter branch of eventFilter both emit commitData before
 * closeEditor, since the value must be read while the editor is open. Moving on is left to
 * m_aoEnter, which can call avanca.
 */
#include "DelegadoLinhas.h"

#include "ModeloLinhas.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

DelegadoLinhas::DelegadoLinhas(QObject *pai, std::function<void()> aoEnter)
    : QStyledItemDelegate(pai), m_aoEnter(std::move(aoEnter))
{}

QWidget *DelegadoLinhas::createEditor(QWidget *pai, const QStyleOptionViewItem &, const QModelIndex &i) const
{
    auto *e = new QLineEdit(pai);
    m_editor = e;
    const QVariant tipo = i.data(ModeloLinhas::PapelTipo);
    const int tamanho = i.data(ModeloLinhas::PapelTamanho).toInt();
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    // what is typed is rewritten in place, the cursor kept where it was
    auto reescreve = [e](std::function<QString(const QString &)> f) {
        // setText does not emit textEdited, so the rewrite cannot call this slot again.
        QObject::connect(e, &QLineEdit::textEdited, e, [e, f](const QString &t) {
            const QString novo = f(t);
            if (novo != t) {
                // Read before setText, which sends the cursor to the end: a "," typed inside "15"
                // gives "1,5" with the cursor at 2, and "1.5" keeps it there.
                const int pos = e->cursorPosition();
                e->setText(novo);
                e->setCursorPosition(pos);
            }
        });
    };
    // An invalid QVariant converts to 0, so validity is tested before comparing with an
    // enumerator.
    if (tipo.isValid() && tipo.toInt() == ModeloLinhas::Coluna::Numero)
        reescreve([](const QString &t) { return QString(t).replace(u',', u'.'); });
    else if (tipo.isValid() && tipo.toInt() == ModeloLinhas::Coluna::Caractere)
        reescreve([](const QString &t) { return t.toUpper(); });
    return e;
}

void DelegadoLinhas::confirmaEditor()
{
    // A closed editor is hidden first and deleted later, so a non-null pointer alone does not mean
    // that editing is still going on.
    if (m_editor && m_editor->isVisible()) {
        QWidget *e = m_editor;
        emit commitData(e);
        emit closeEditor(e, QAbstractItemDelegate::NoHint);
    }
}

void DelegadoLinhas::confirmaEditor(QAbstractItemView *grade)
{
    if (auto *d = qobject_cast<DelegadoLinhas *>(grade->itemDelegate()))
        d->confirmaEditor();
}

QModelIndex DelegadoLinhas::proxima(const QTableView *grade, const QModelIndex &atual)
{
    const QAbstractItemModel *m = grade->model();
    if (!m || !atual.isValid())
        return {};
    auto editavel = [&](int linha, int coluna) {
        return !grade->isColumnHidden(coluna) && (m->flags(m->index(linha, coluna)) & Qt::ItemIsEditable);
    };
    for (int c = atual.column() + 1; c < m->columnCount(); ++c)
        if (editavel(atual.row(), c))
            return m->index(atual.row(), c);
    // Only one row ahead is searched: if it has no editable cell shown, the result is invalid even
    // when later rows have one.
    if (atual.row() + 1 < m->rowCount())
        for (int c = 0; c < m->columnCount(); ++c)
            if (editavel(atual.row() + 1, c))
                return m->index(atual.row() + 1, c);
    return {};
}

bool DelegadoLinhas::avanca(QTableView *grade)
{
    const QModelIndex i = proxima(grade, grade->currentIndex());
    if (!i.isValid())
        return false;
    grade->setCurrentIndex(i);
    return true;
}

bool DelegadoLinhas::eventFilter(QObject *editor, QEvent *ev)
{
    if (ev->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(ev)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            auto *w = qobject_cast<QWidget *>(editor);
            emit commitData(w);
            emit closeEditor(w, QAbstractItemDelegate::NoHint);
            if (m_aoEnter)
                m_aoEnter();
            // Consumes the key, so the base class does not commit and close a second time.
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(editor, ev);
}
