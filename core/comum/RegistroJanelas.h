#pragma once
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <type_traits>

// The windows of every feature, found by class name ("TF_Aluno"). Each subsystem registers
// its windows here, with what is particular to each (not modal, a parameter it takes, a
// step before or after it), and the main window's menus open them through it, so the main
// window depends on none of them. A menu entry whose window is not registered stays disabled.
//
//   RegistroJanelas::registra<TF_Turma>(QStringLiteral("TF_Turma"));
//   RegistroJanelas::registra<TF_Sobre>(QStringLiteral("TF_Sobre"), {.naoModal = true});
//   RegistroJanelas::registra<TF_Atrasados>(QStringLiteral("TF_Atrasados"), {.mantem = true});
namespace RegistroJanelas {

// Makes the window, a child of "pai".
using Fabrica = std::function<QWidget *(QWidget *pai)>;
// A routine run from a menu entry that is not a window (for instance "AtualizaFaltas").
using Acao = std::function<void(QWidget *pai)>;

// What a window's registration carries besides the way to make it.
struct Opcoes
{
    // Shown without blocking the window that opens it (brought to the front when open).
    bool naoModal = false;
    // Made once and kept for the run: closing it only hides it, and the next opening shows the
    // same window with what it held (the student chosen, the text typed). Its aoMostrar runs at
    // each opening. It goes with the window that opened it first (the main window).
    bool mantem = false;
    // Run before the window is made or shown: false keeps it closed (and stops the menu
    // entry that opens it from going on to its next step).
    std::function<bool()> antes;
    // Hands the opener's parameter to the window, just made or already open (for instance
    // the key of the notice to show).
    std::function<void(QWidget *janela, const QVariant &parametro)> parametro;
    // Run once a modal window has closed, or once a window that is not modal is shown.
    std::function<void(QWidget *pai)> depois;
};

void registra(const QString &classe, Fabrica fabrica, Opcoes opcoes = {});
void registraAcao(const QString &nome, Acao acao);

// Registers a window by its class: made with the parent alone, or with the defaults of its
// constructor (the shared connection) and then given the parent.
template <class Janela>
void registra(const QString &classe, Opcoes opcoes = {})
{
    static_assert(std::is_base_of_v<QWidget, Janela>, "a window is a QWidget");
    registra(
        classe,
        [](QWidget *pai) -> QWidget * {
            if constexpr (std::is_constructible_v<Janela, QWidget *>) {
                return new Janela(pai);
            } else {
                auto *janela = new Janela;
                janela->setParent(pai, janela->windowFlags() | Qt::Window);
                return janela;
            }
        },
        std::move(opcoes));
}

bool existe(const QString &classe);
bool existeAcao(const QString &nome);
// Every registered window class, in no particular order.
QStringList classes();

// Makes a window of the class as abre() does before showing it (without its "antes" step):
// a window released when it closes (hidden when the class is kept), sized to show its whole form when the screen has room
// and never larger than the screen, its grids, buttons and Enter key prepared as every
// window's are (Tela::preparaJanela). Null when the class is not registered.
QWidget *cria(const QString &classe, QWidget *pai);

// The window of the class now open (a kept window once it is made), or null: the one abre() opened, or else a window of that
// class (its C++ class, as registered) shown on the screen however it was made. A window needs
// no global variable of its own to be found:
//
//   if (auto *chamada = qobject_cast<TF_Chamada *>(RegistroJanelas::aberta(QStringLiteral("TF_Chamada"))))
//       chamada->mostraTurma(turma);
QWidget *aberta(const QString &classe);

// Creates the window when none is open and shows it, as its registration says. Modal: waits
// until the window closes; the window is released when it closes (hidden, when kept). Not modal: shows it (or
// brings the open one to the front) and returns. False when the class is not registered or
// its "antes" step kept it closed.
bool abre(const QString &classe, QWidget *pai, const QVariant &parametro = {});
// Runs a registered routine; false when it is not registered.
bool executa(const QString &nome, QWidget *pai);

// Forgets every registration and releases the kept windows (tests).
void limpa();

} // namespace RegistroJanelas
