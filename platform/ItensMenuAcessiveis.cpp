/*
 * Lets a screen reader tell why a menu entry is disabled. descreveDesabilitadas marks a menu with
 * a property and registers the factory with Qt. When Qt then asks for the accessible interface of
 * an action, fabrica looks for a marked menu that shows it and wraps the two in an ItemMenu, which
 * reads their present state at each question. Actions without a marked menu get null from the
 * factory.
 */
#include "NomesAcessiveis.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace {

const char *const kMarca = "descreveDesabilitadas";

// The menu or menu bar that shows the entry and asks for its description.
QWidget *donoMarcado(QAction *a)
{
    // An action can also belong to toolbars, buttons or windows, which are passed over; the first
    // marked menu or menu bar is taken.
    for (QObject *o : a->associatedObjects()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (w && (qobject_cast<QMenu *>(w) || qobject_cast<QMenuBar *>(w)) && w->property(kMarca).toBool())
            return w;
    }
    return nullptr;
}

QString semMnemonico(QString t)
{
    // "&&" stands for a real ampersand and is parked as a control character while the single ones
    // are removed: "Abrir && &Fechar" gives "Abrir & Fechar".
    t.replace(QLatin1String("&&"), QLatin1String("\x01"));
    t.remove(u'&');
    t.replace(u'\x01', u'&');
    return t;
}

// An entry of a marked menu as a screen reader sees it: what any menu entry tells (name, keys,
// state, place, pressing it), and why it is disabled.
class ItemMenu : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    ItemMenu(QWidget *dono, QAction *acao) : m_dono(dono), m_acao(acao) {}

    // Both QPointers turn null when their object is destroyed, and an interface may outlive
    // either, so the methods test them before use.
    bool isValid() const override { return m_dono && m_acao; }
    QObject *object() const override { return m_acao; }
    QWindow *window() const override { return m_dono ? m_dono->windowHandle() : nullptr; }

    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_dono.data()); }
    QAccessibleInterface *child(int i) const override
    {
        // A submenu is the entry's one child, at index 0.
        return i == 0 && m_acao && m_acao->menu() ? QAccessible::queryAccessibleInterface(m_acao->menu()) : nullptr;
    }
    int childCount() const override { return m_acao && m_acao->menu() ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface *c) const override
    {
        return c && m_acao && m_acao->menu() && c->object() == m_acao->menu() ? 0 : -1;
    }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (!m_acao)
            return {};
        switch (t) {
        case QAccessible::Name: return semMnemonico(m_acao->text());
        // The reason is the action's status tip, given just while the entry is disabled.
        case QAccessible::Description: return m_acao->isEnabled() ? QString() : m_acao->statusTip();
        case QAccessible::Accelerator:
            // The shortcut comes first; without one, the mnemonic is told, so "&Abrir" gives its
            // Alt key combination.
            return m_acao->shortcut().isEmpty()
                       ? QKeySequence::mnemonic(m_acao->text()).toString(QKeySequence::NativeText)
                       : m_acao->shortcut().toString(QKeySequence::NativeText);
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!m_dono || !m_acao)
            return {};
        QRect r;
        if (auto *m = qobject_cast<QMenu *>(m_dono.data()))
            r = m->actionGeometry(m_acao);
        else if (auto *b = qobject_cast<QMenuBar *>(m_dono.data()))
            r = b->actionGeometry(m_acao);
        // actionGeometry works in the menu's own coordinates, while accessibility asks for screen
        // coordinates.
        return r.isValid() ? QRect(m_dono->mapToGlobal(r.topLeft()), r.size()) : r;
    }
    QAccessible::Role role() const override
    {
        return m_acao && m_acao->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!m_acao || !m_dono)
            return s;
        s.disabled = !m_acao->isEnabled();
        s.invisible = !m_acao->isVisible() || !m_dono->isVisible();
        s.offscreen = s.invisible;
        s.focusable = m_acao->isEnabled();
        s.checkable = m_acao->isCheckable();
        s.checked = m_acao->isChecked();
        s.hasPopup = m_acao->menu() != nullptr;
        QAction *ativa = nullptr;
        if (auto *m = qobject_cast<QMenu *>(m_dono.data()))
            ativa = m->activeAction();
        else if (auto *b = qobject_cast<QMenuBar *>(m_dono.data()))
            ativa = b->activeAction();
        // The entry is not a widget and cannot hold the keyboard focus, so the menu's active
        // action stands for it.
        s.focused = s.hotTracked = ativa == m_acao;
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        // Qt reaches the action methods through this cast; without it the entry could not be
        // pressed from a screen reader.
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        if (!m_acao || !m_acao->isEnabled())
            return {};
        // An entry with a submenu offers to show it instead of being pressed.
        return {m_acao->menu() ? showMenuAction() : pressAction()};
    }
    void doAction(const QString &nome) override
    {
        // Checked again, because the entry may have been disabled after its actions were listed.
        if (!m_acao || !m_acao->isEnabled())
            return;
        if (nome == pressAction())
            m_acao->trigger();
        else if (nome == showMenuAction() && m_acao->menu()) {
            // The entry is made active in the menu that holds it, so that menu's highlight stays
            // in step.
            if (auto *b = qobject_cast<QMenuBar *>(m_dono.data()))
                b->setActiveAction(m_acao);
            else if (auto *m = qobject_cast<QMenu *>(m_dono.data()))
                m->setActiveAction(m_acao);
        }
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<QWidget> m_dono;
    QPointer<QAction> m_acao;
};

// Qt calls this with each class name of the object, from the derived class up to its bases, so a
// class derived from QAction also arrives as "QAction". Null lets Qt go on to its other factories.
QAccessibleInterface *fabrica(const QString &classe, QObject *o)
{
    if (classe != QLatin1String("QAction"))
        return nullptr;
    auto *acao = static_cast<QAction *>(o);
    QWidget *dono = donoMarcado(acao);
    return dono ? new ItemMenu(dono, acao) : nullptr;
}

} // namespace

void NomesAcessiveis::descreveDesabilitadas(QWidget *menu)
{
    // A static local is initialised once, so the factory is installed a single time however many
    // menus are marked.
    static const bool instalada = [] {
        QAccessible::installFactory(fabrica);
        return true;
    }();
    Q_UNUSED(instalada)
    if (menu)
        menu->setProperty(kMarca, true);
}
