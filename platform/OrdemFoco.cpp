/*
 * Works out the keyboard stops of a window from its layouts and moves the focus along them.
 * paradas walks the widget tree with a Percurso, which collects the stops in visual order and
 * remembers the widgets already met; avanca finds the stop that holds the focus in that list and
 * focuses its neighbour, wrapping at both ends. The list is built anew on each call, so controls
 * shown, hidden or enabled since the last key press are taken into account. The widgets are
 * borrowed: nothing here owns or deletes them.
 */
#include "OrdemFoco.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QRadioButton>
#include <QScrollArea>
#include <QSet>
#include <QStackedLayout>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

namespace {

// Compares the whole flag: StrongFocus and WheelFocus contain TabFocus and pass, ClickFocus and
// NoFocus do not.
bool paraNoTab(const QWidget *w) { return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus; }

// The radio buttons that one stop stands for: those of its button group, or the auto-exclusive
// ones of its parent.
QList<QAbstractButton *> grupoDoRadio(QAbstractButton *b)
{
    // A null pointer ends here too, so callers hand over the result of a qobject_cast unchecked.
    if (!qobject_cast<QRadioButton *>(b))
        return {};
    // An exclusive button group wins over the parent, since its buttons may sit under different
    // parents. A button in a non-exclusive group falls through to the auto-exclusive test.
    if (QButtonGroup *g = b->group(); g && g->exclusive())
        return g->buttons();
    QList<QAbstractButton *> r;
    if (b->autoExclusive() && b->parentWidget())
        for (QRadioButton *o : b->parentWidget()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly))
            if (o->autoExclusive())
                r << o;
    return r;
}

class Percurso
{
public:
    explicit Percurso(QWidget *raiz) : m_raiz(raiz) {}

    QList<QWidget *> paradas()
    {
        visita(m_raiz);
        return m_ordem;
    }

private:
    void acrescenta(QWidget *w)
    {
        if (!w->isEnabled() || !paraNoTab(w))
            return;
        const QList<QAbstractButton *> grupo = grupoDoRadio(qobject_cast<QAbstractButton *>(w));
        if (grupo.size() > 1) {
            // one stop for the group: the button chosen, else the first one met
            for (QAbstractButton *o : grupo)
                if (o != w && m_ordem.contains(o)) {
                    // The chosen button takes the place of the one met first, so the group keeps
                    // its position: for A, B (checked), C the list gets A, then B in A's place,
                    // and C changes nothing.
                    if (static_cast<QAbstractButton *>(w)->isChecked())
                        m_ordem.replace(m_ordem.indexOf(o), w);
                    return;
                }
        }
        m_ordem << w;
    }

    void visitaLayout(QLayout *l)
    {
        QList<QLayoutItem *> itens;
        if (auto *g = qobject_cast<QGridLayout *>(l)) {
            struct Pos
            {
                int linha, coluna;
                QLayoutItem *item;
            };
            // A grid keeps its items in the order they were added, so they are sorted by row, then
            // column. The sort is stable: items sharing a cell stay in the order of addition.
            QList<Pos> pos;
            for (int i = 0; i < g->count(); ++i) {
                int r, c, rs, cs;
                g->getItemPosition(i, &r, &c, &rs, &cs);
                pos.append({r, c, g->itemAt(i)});
            }
            std::stable_sort(pos.begin(), pos.end(), [](const Pos &a, const Pos &b) {
                return a.linha != b.linha ? a.linha < b.linha : a.coluna < b.coluna;
            });
            for (const Pos &p : std::as_const(pos))
                itens << p.item;
        } else if (auto *f = qobject_cast<QFormLayout *>(l)) {
            for (int r = 0; r < f->rowCount(); ++r)
                for (auto papel : {QFormLayout::LabelRole, QFormLayout::FieldRole, QFormLayout::SpanningRole})
                    if (QLayoutItem *i = f->itemAt(r, papel))
                        itens << i;
        } else if (auto *s = qobject_cast<QStackedLayout *>(l)) {
            // Only the page shown can hold stops; the other pages are left out whole.
            if (s->currentWidget())
                visita(s->currentWidget());
            return;
        } else {
            for (int i = 0; i < l->count(); ++i)
                itens << l->itemAt(i);
            // A reversed box shows its last item first: items 1, 2, 3 in a RightToLeft box read 3,
            // 2, 1 from the left.
            auto *b = qobject_cast<QBoxLayout *>(l);
            if (b && (b->direction() == QBoxLayout::RightToLeft || b->direction() == QBoxLayout::BottomToTop))
                std::reverse(itens.begin(), itens.end());
        }
        for (QLayoutItem *i : std::as_const(itens)) {
            if (QWidget *w = i->widget())
                visita(w);
            else if (QLayout *sub = i->layout())
                visitaLayout(sub);
        }
    }

    void visita(QWidget *w)
    {
        if (!w || m_vistos.contains(w) || (w != m_raiz && w->isWindow()))
            return;
        // Marked before the tests below, so the pass over children() at the end does not take up
        // again a widget the layout has already led to.
        m_vistos.insert(w);
        // Asked relative to the root, so the stops can be listed before the window itself is
        // shown.
        if (w != m_raiz && !w->isVisibleTo(m_raiz))
            return;
        // a control whose focus goes to another outside it is met where that one is laid out
        if (QWidget *proxy = w->focusProxy(); proxy && !w->isAncestorOf(proxy))
            return;
        if (auto *abas = qobject_cast<QTabWidget *>(w)) {
            visita(abas->tabBar());
            visita(abas->currentWidget());
            return;
        }
        if (auto *area = qobject_cast<QScrollArea *>(w)) {
            visita(area->widget());
            return;
        }
        // a grid, an edit, a button, a compound control (a drop-down box and its edit): one stop
        if (qobject_cast<QAbstractItemView *>(w) || (w != m_raiz && paraNoTab(w) && !w->focusProxy())) {
            acrescenta(w);
            return;
        }
        if (w->layout())
            visitaLayout(w->layout());
        // what is placed by hand, after what the layout holds
        for (QObject *o : w->children())
            if (auto *filho = qobject_cast<QWidget *>(o))
                visita(filho);
    }

    QWidget *m_raiz;
    QList<QWidget *> m_ordem;
    QSet<QWidget *> m_vistos;
};

} // namespace

namespace OrdemFoco {

QList<QWidget *> paradas(QWidget *raiz) { return Percurso(raiz).paradas(); }

bool avanca(QWidget *janela, bool proximo)
{
    QWidget *foco = QApplication::focusWidget();
    if (!foco || foco->window() != janela)
        return false;
    const QList<QWidget *> ordem = paradas(janela);
    qsizetype i = -1;
    // The focus may be on an inner part of a stop, such as the editor of a grid; climbing the
    // parents finds the stop around it.
    for (QWidget *w = foco; w && w != janela && i < 0; w = w->parentWidget())
        i = ordem.indexOf(w);
    // a radio button of a group the stop stands for
    if (i < 0)
        for (QAbstractButton *o : grupoDoRadio(qobject_cast<QAbstractButton *>(foco)))
            if ((i = ordem.indexOf(o)) >= 0)
                break;
    if (i < 0 || ordem.isEmpty())
        return false;
    const qsizetype n = ordem.size();
    // Adding n - 1 steps back without going negative: with 4 stops, back from 0 is (0 + 3) % 4 =
    // 3, and forward from 3 is 4 % 4 = 0.
    QWidget *alvo = ordem.at((i + (proximo ? 1 : n - 1)) % n);
    alvo->setFocus(proximo ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // Scroll areas can be nested, so each one between the stop and the window is scrolled, the
    // innermost first.
    for (QWidget *p = alvo->parentWidget(); p && p != janela; p = p->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(p))
            area->ensureWidgetVisible(alvo);
    return true;
}

} // namespace OrdemFoco
