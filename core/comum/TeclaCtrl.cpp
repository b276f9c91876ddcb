#include "TeclaCtrl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

TTeclaCtrl::TTeclaCtrl(QWidget *janela, std::function<void()> acao, std::function<bool(QWidget *)> aceita)
    : QObject(janela), m_janela(janela), m_acao(std::move(acao)), m_aceita(std::move(aceita))
{
    // every key of the application passes here first, also those a control takes for itself
    qApp->installEventFilter(this);
}

TTeclaCtrl::~TTeclaCtrl()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool TTeclaCtrl::daJanela(QObject *alvo) const
{
    auto *w = qobject_cast<QWidget *>(alvo);
    return w && m_janela && w->window() == m_janela && (!m_aceita || m_aceita(w));
}

bool TTeclaCtrl::eventFilter(QObject *alvo, QEvent *e)
{
    // the keys as the controls receive them (a window of the system passes them on to its control)
    if (!alvo->isWidgetType())
        return false;
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride: {
        const auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() != Qt::Key_Control)
            m_armada = false;
        else if (e->type() == QEvent::KeyPress && !k->isAutoRepeat())
            m_armada = daJanela(alvo);
        break;
    }
    case QEvent::KeyRelease: {
        const auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Control && !k->isAutoRepeat() && std::exchange(m_armada, false) && daJanela(alvo)
            && m_acao)
            m_acao();
        break;
    }
    case QEvent::MouseButtonPress:
        m_armada = false;
        break;
    default:
        break;
    }
    return false;
}
