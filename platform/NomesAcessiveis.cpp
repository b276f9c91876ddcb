#include "NomesAcessiveis.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QVariant>

namespace NomesAcessiveis {

namespace {

bool ehEntrada(const QWidget *w)
{
    if (qobject_cast<const QLineEdit *>(w))
        // the edit inside a drop-down or spin box is named through its box
        return !qobject_cast<const QComboBox *>(w->parentWidget())
               && !qobject_cast<const QAbstractSpinBox *>(w->parentWidget());
    if (qobject_cast<const QHeaderView *>(w))
        return false;
    return qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
           || qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w)
           || qobject_cast<const QAbstractItemView *>(w);
}

// The caption of a label as read: no "&", no markup, no trailing ":" or blanks.
QString texto(const QWidget *w)
{
    const auto *rotulo = qobject_cast<const QLabel *>(w);
    if (!rotulo || rotulo->text().trimmed().isEmpty())
        return {};
    QString t = Qt::mightBeRichText(rotulo->text()) ? QTextDocumentFragment::fromHtml(rotulo->text()).toPlainText()
                                                    : rotulo->text();
    t.replace(QLatin1String("&&"), QLatin1String("\x01"));
    t.remove(u'&');
    t.replace(u'\x01', u'&');
    t = t.simplified();
    while (t.endsWith(u':') || t.endsWith(u'.'))
        t.chop(1);
    return t.trimmed();
}

// The layout that holds the widget as one of its items, searched from its parent's layout down.
QLayout *layoutDe(QLayout *l, const QWidget *w, int *indice)
{
    if (!l)
        return nullptr;
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem *item = l->itemAt(i);
        if (item->widget() == w) {
            *indice = i;
            return l;
        }
        if (QLayout *dentro = item->layout())
            if (QLayout *achado = layoutDe(dentro, w, indice))
                return achado;
    }
    return nullptr;
}

QString textoDoItem(QLayoutItem *item) { return item && item->widget() ? texto(item->widget()) : QString(); }

QString pelaDisposicao(const QWidget *w)
{
    const QWidget *pai = w->parentWidget();
    if (!pai)
        return {};
    int indice = -1;
    QLayout *l = layoutDe(pai->layout(), w, &indice);
    if (!l)
        return {};
    if (auto *f = qobject_cast<QFormLayout *>(l)) {
        const QString t = texto(f->labelForField(const_cast<QWidget *>(w)));
        if (!t.isEmpty())
            return t;
    }
    if (auto *g = qobject_cast<QGridLayout *>(l)) {
        int linha = 0, coluna = 0, linhas = 0, colunas = 0;
        g->getItemPosition(indice, &linha, &coluna, &linhas, &colunas);
        // the nearest cell to its left that holds something, then the cell above it
        for (int c = coluna - 1; c >= 0; --c) {
            QLayoutItem *item = g->itemAtPosition(linha, c);
            if (!item)
                continue;
            const QString t = textoDoItem(item);
            if (!t.isEmpty())
                return t;
            break;
        }
        if (linha > 0) {
            const QString t = textoDoItem(g->itemAtPosition(linha - 1, coluna));
            if (!t.isEmpty())
                return t;
        }
        return {};
    }
    if (qobject_cast<QBoxLayout *>(l) && indice > 0)
        return textoDoItem(l->itemAt(indice - 1));
    return {};
}

// A label of the same parent just left of the input on its line, or just above it.
QString pelaPosicao(const QWidget *w)
{
    const QWidget *pai = w->parentWidget();
    if (!pai)
        return {};
    const QRect r = w->geometry();
    const QLabel *esquerda = nullptr, *acima = nullptr;
    for (const QObject *o : pai->children()) {
        const auto *rotulo = qobject_cast<const QLabel *>(o);
        if (!rotulo || rotulo->isHidden() || texto(rotulo).isEmpty())
            continue;
        const QRect g = rotulo->geometry();
        if (g.right() <= r.left() + 4 && g.center().y() >= r.top() && g.center().y() <= r.bottom()
            && r.left() - g.right() < 200 && (!esquerda || g.right() > esquerda->geometry().right()))
            esquerda = rotulo;
        else if (g.bottom() <= r.top() + 4 && r.top() - g.bottom() < 30 && g.left() < r.right() && g.right() > r.left()
                 && (!acima || g.bottom() > acima->geometry().bottom()))
            acima = rotulo;
    }
    return esquerda ? texto(esquerda) : acima ? texto(acima) : QString();
}

class NomeiaAoMostrar : public QObject
{
public:
    explicit NomeiaAoMostrar(QWidget *janela) : QObject(janela) {}

protected:
    bool eventFilter(QObject *alvo, QEvent *e) override
    {
        if (e->type() == QEvent::Show && alvo == parent())
            nomeia(static_cast<QWidget *>(alvo));
        return false;
    }
};

// A label naming the widget itself: its buddy, its neighbour in the layout, a label beside it.
QString doProprio(const QWidget *w)
{
    for (const QLabel *rotulo : w->window()->findChildren<QLabel *>())
        if (rotulo->buddy() == w) {
            const QString t = texto(rotulo);
            if (!t.isEmpty())
                return t;
        }
    const QString t = pelaDisposicao(w);
    return t.isEmpty() ? pelaPosicao(w) : t;
}

} // namespace

QString nomePara(QWidget *entrada)
{
    if (!entrada)
        return {};
    QString t = doProprio(entrada);
    if (!t.isEmpty())
        return t;
    // a row or a field made of several controls (a box and its buttons) labelled as a whole:
    // its only input takes its label; several inputs take it with their place in the row
    for (QWidget *acima = entrada->parentWidget(); acima && !acima->isWindow(); acima = acima->parentWidget()) {
        QList<QWidget *> entradas;
        for (QWidget *f : acima->findChildren<QWidget *>())
            if (ehEntrada(f) && f->window() == entrada->window())
                entradas << f;
        if (const auto *grupo = qobject_cast<const QGroupBox *>(acima)) {
            if (entradas.size() == 1 && !grupo->title().isEmpty()) {
                t = grupo->title();
                t.remove(u'&');
                return t.trimmed();
            }
            break;
        }
        t = doProprio(acima);
        if (!t.isEmpty())
            return entradas.size() == 1 ? t : t + u' ' + QString::number(entradas.indexOf(entrada) + 1);
        if (entradas.size() > 1)
            break;
    }
    if (const auto *e = qobject_cast<const QLineEdit *>(entrada); e && !e->placeholderText().isEmpty())
        return e->placeholderText();
    return entrada->toolTip();
}

void nomeia(QWidget *janela)
{
    if (!janela)
        return;
    for (QWidget *w : janela->findChildren<QWidget *>()) {
        // the lists of drop-down boxes and calendars are windows of their own
        if (!ehEntrada(w) || w->window() != janela || !w->accessibleName().isEmpty())
            continue;
        const QString nome = nomePara(w);
        if (!nome.isEmpty())
            w->setAccessibleName(nome);
    }
}

void nomeiaAoMostrar(QWidget *janela)
{
    // one watcher for a window prepared again
    if (!janela || janela->property("nomeiaAoMostrar").toBool())
        return;
    janela->setProperty("nomeiaAoMostrar", true);
    janela->installEventFilter(new NomeiaAoMostrar(janela));
}

} // namespace NomesAcessiveis
