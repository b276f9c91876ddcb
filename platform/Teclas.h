#pragma once

class QKeyEvent;
class QWidget;

// The Enter key in the windows of both programs: on a focused button it presses the button;
// in a multi-line text it stays a line break; in a grid (or the editor of a cell) it stays the
// grid's; anywhere else, a check box or a radio button too, it moves the focus to the next
// control, as Tab does.
namespace Teclas {
bool ehEnter(const QKeyEvent *e);
// Handles an Enter that reached the window from its focused control (or that the window sees
// first); true when it was handled here.
bool enter(QWidget *janela, QWidget *foco);
// Enter on any button of this window presses it (a button outside a dialog takes only the
// space bar); a check box or radio button, and every other control, are left as they are.
// A window prepared again (buttons added since) keeps one watcher: a button is pressed once.
void enterNosBotoes(QWidget *janela);
} // namespace Teclas
