#pragma once

class QString;
class QWidget;

// Names for screen readers of the inputs of a window (line edits, drop-down boxes, spin and
// date boxes, text boxes, grids and lists) that have none of their own: the caption that labels
// each one. The label is, in this order: a label whose buddy is the input; the label beside it
// in its layout (the row's label of a form, the cell to its left or above it in a grid, the
// item before it in a row or column), or a label just left of it or just above it; then the label
// of the row or field it belongs to (a box with its buttons, a row of a form: the only input of
// it takes the label, several take it with their place, "Dispensa 2"); the title of the group
// box it is alone in; at last its placeholder text or tooltip. The caption's "&" and trailing
// ":" are left out. A name given by the window itself is kept.
namespace NomesAcessiveis {
// Names the inputs of the window now.
void nomeia(QWidget *janela);
// Names them each time the program shows the window, when its controls are laid out.
void nomeiaAoMostrar(QWidget *janela);
// The name an input gets (empty when nothing names it).
QString nomePara(QWidget *entrada);
} // namespace NomesAcessiveis

// The entries of a menu (or menu bar) marked with descreveDesabilitadas(menu) tell a screen reader
// why they are disabled: their status tip is their description while they are disabled.
namespace NomesAcessiveis {
void descreveDesabilitadas(QWidget *menu);
} // namespace NomesAcessiveis
