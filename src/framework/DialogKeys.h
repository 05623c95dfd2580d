// Enter in the program's own dialogs whose push buttons are none of them the default (so that
// Enter in a field does what the field says): Enter on a button that has the focus presses it,
// as Space does, which Qt leaves to default buttons alone.
#pragma once

class QWidget;

namespace kelvora {

// For the push buttons dialog holds now that are not auto-default.
void PressFocusedButtonsOnEnter(QWidget* dialog);

}  // namespace kelvora
