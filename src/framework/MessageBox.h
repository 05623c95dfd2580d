// The program's message boxes: each goes through the run's Dialogs (Dialogs.h).
#pragma once

#include <QString>

#include "framework/Dialogs.h"

class QWidget;

namespace kelvora {

// A modal box with the application title as caption, white with blue text (ScreenDialogs).
inline MessageResult ShowMessage(Dialogs& dialogs, QWidget* parent, const QString& text,
                                 MessageButtons buttons = MessageButtons::Ok,
                                 MessageIcon icon = MessageIcon::None) {
  return dialogs.Message(parent, text, buttons, icon);
}

}  // namespace kelvora
