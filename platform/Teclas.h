#pragma once

class QKeyEvent;
class QWidget;

// The Enter key in the windows of both programs: on a focused button it presses the button;
// in a multi-line text it stays a line break; anywhere else it moves the focus to the next
// control, as Tab does.
namespace Teclas {
bool ehEnter(const QKeyEvent *e);
// Handles an Enter that reached the window from its focused control (or that the window sees
// first); true when it was handled here.
bool enter(QWidget *janela, QWidget *foco);
// In this window, an Enter that its focused button leaves unused presses the button (a
// button outside a dialog takes only the space bar); Enter elsewhere is left to the window.
void enterNosBotoes(QWidget *janela);
} // namespace Teclas
