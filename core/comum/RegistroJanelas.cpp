/*
 * Keeps one process-wide table of window factories, routines and windows already made, and opens
 * windows from it by class name. An opening copies the registration, runs its check, reuses the
 * live window or makes one, hands over the parameter, shows it, waits if it is modal and then runs
 * the closing step. Registration has to come before any lookup, since an unknown name just yields
 * null or false.
 */
#include "RegistroJanelas.h"
#include "Tela.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QHash>

namespace RegistroJanelas {

namespace {
struct Janela
{
    Fabrica fabrica;
    Opcoes opcoes;
};

struct Registro
{
    QHash<QString, Janela> janelas;
    QHash<QString, Acao> acoes;
    // Weak pointers: a window destroyed on close turns its entry null by itself, and a null entry
    // means a new window is made at the next opening.
    QHash<QString, QPointer<QWidget>> abertas;
};

Registro &registro()
{
    // Built at the first call, so a registration made during static initialisation already finds
    // it constructed.
    static Registro r;
    return r;
}

QWidget *fazJanela(const Janela &registrada, QWidget *pai)
{
    QWidget *janela = registrada.fabrica(pai);
    if (!janela)
        return nullptr;
    if (!janela->isWindow())
        janela->setWindowFlag(Qt::Window);
    // a kept window is only hidden when it closes
    janela->setAttribute(Qt::WA_DeleteOnClose, !registrada.opcoes.mantem);
    Tela::preparaJanela(janela);
    return janela;
}

// Ends the wait for a modal window that is not a dialog when it goes or, kept, when it is
// hidden.
class FimDaEspera : public QObject
{
public:
    FimDaEspera(QWidget *janela, bool mantida, QEventLoop *espera) : QObject(espera), m_espera(espera)
    {
        if (mantida)
            janela->installEventFilter(this);
        // Covers a window destroyed while waited for, kept or not; without it the loop would go on
        // with nothing left to end it.
        connect(janela, &QObject::destroyed, espera, &QEventLoop::quit);
    }

protected:
    bool eventFilter(QObject *alvo, QEvent *e) override
    {
        // Minimising also sends a Hide event, but isHidden stays false then, so only a real hide
        // ends the wait.
        if (e->type() == QEvent::Hide && static_cast<QWidget *>(alvo)->isHidden()) {
            alvo->removeEventFilter(this);
            m_espera->quit();
        }
        return false;
    }

private:
    QEventLoop *m_espera;
};
} // namespace

void registra(const QString &classe, Fabrica fabrica, Opcoes opcoes)
{
    registro().janelas.insert(classe, {std::move(fabrica), std::move(opcoes)});
}

void registraAcao(const QString &nome, Acao acao) { registro().acoes.insert(nome, std::move(acao)); }

bool existe(const QString &classe) { return bool(registro().janelas.value(classe).fabrica); }
bool existeAcao(const QString &nome) { return bool(registro().acoes.value(nome)); }

QStringList classes() { return registro().janelas.keys(); }

QWidget *cria(const QString &classe, QWidget *pai)
{
    const Janela registrada = registro().janelas.value(classe);
    return registrada.fabrica ? fazJanela(registrada, pai) : nullptr;
}

QWidget *aberta(const QString &classe)
{
    if (QWidget *janela = registro().abertas.value(classe))
        return janela;
    // a window of the class shown some other way (made by cria, or directly)
    const QByteArray nome = classe.toLatin1();
    const QWidgetList janelas = QApplication::topLevelWidgets();
    // Matches the meta-object's name, so a class without Q_OBJECT shows up here under its base's
    // name and is not found.
    for (QWidget *janela : janelas)
        if (janela->isVisible() && nome == janela->metaObject()->className())
            return janela;
    return nullptr;
}

bool abre(const QString &classe, QWidget *pai, const QVariant &parametro)
{
    // A copy: the window may change the registry while it is open.
    const Janela registrada = registro().janelas.value(classe);
    if (!registrada.fabrica)
        return false;
    const Opcoes &opcoes = registrada.opcoes;
    // Runs at each opening, also when the window already exists, and before anything is made, so a
    // refusal leaves nothing to undo.
    if (opcoes.antes && !opcoes.antes())
        return false;
    QPointer<QWidget> janela = registro().abertas.value(classe);
    if (!janela) {
        janela = fazJanela(registrada, pai);
        if (!janela)
            return false;
        registro().abertas.insert(classe, janela);
    }
    if (opcoes.parametro)
        opcoes.parametro(janela, parametro);
    if (opcoes.naoModal) {
        janela->show();
        janela->raise();
        janela->activateWindow();
    } else if (auto *dialogo = qobject_cast<QDialog *>(janela.data())) {
        dialogo->exec();
    } else {
        // Must precede show(): changing the modality of a visible window has no effect.
        janela->setWindowModality(Qt::ApplicationModal);
        QEventLoop espera;
        new FimDaEspera(janela, opcoes.mantem, &espera);
        janela->show();
        // The window may hide or be destroyed during show(); a quit sent before exec() is lost, so
        // waiting then would never end.
        if (janela && janela->isVisible())
            espera.exec();
    }
    if (opcoes.depois)
        opcoes.depois(pai);
    return true;
}

bool executa(const QString &nome, QWidget *pai)
{
    const Acao acao = registro().acoes.value(nome);
    if (!acao)
        return false;
    acao(pai);
    return true;
}

void limpa()
{
    // the kept windows go with their registrations (a window released on close is its own)
    for (auto i = registro().abertas.cbegin(); i != registro().abertas.cend(); ++i)
        if (i.value() && registro().janelas.value(i.key()).opcoes.mantem)
            delete i.value().data();
    registro().janelas.clear();
    registro().acoes.clear();
    registro().abertas.clear();
}

} // namespace RegistroJanelas
