#pragma once
#include <QList>

class QWidget;

// Tab and Shift+Tab through a window in the order its controls are laid out: each layout's
// items as they are shown (a row left to right, a grid row by row, a form label then field),
// a tab widget's tabs before the page shown, a scrolled form inside its area, a group of radio
// buttons as one stop (the button chosen). Controls not in a layout follow their parent's
// laid-out ones. Hidden, disabled and click-only controls are not stops. The order never
// loops inside the window: from the last stop Tab goes back to the first.
//
//   bool TF_Cadastro::focusNextPrevChild(bool proximo)
//   {
//       return OrdemFoco::avanca(this, proximo) || QDialog::focusNextPrevChild(proximo);
//   }
namespace OrdemFoco {
// The stops of the window (or of any part of it) in visual order.
QList<QWidget *> paradas(QWidget *raiz);
// Moves the focus to the stop after (or before) the one that holds it, showing it in its
// scroll area. False when the focus is not on one of the window's stops.
bool avanca(QWidget *janela, bool proximo);
} // namespace OrdemFoco
