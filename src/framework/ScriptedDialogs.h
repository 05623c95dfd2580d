// Message boxes and file dialogs that answer without showing, for runs that nobody watches
// (tests, benchmarks): each kind asks its function, and without one a box answers OK and a file
// dialog Cancel. The print dialogs answer so in reports/ScriptedPrintDialogs.h.
#pragma once

#include <QString>
#include <functional>

#include "framework/Dialogs.h"

namespace kelvora {

class ScriptedDialogs final : public Dialogs {
 public:
  std::function<MessageResult(const QString& text, MessageButtons buttons, MessageIcon icon)>
      message;
  // The path the user would choose, or an empty text for Cancel.
  std::function<QString(const FileDialogRequest& request)> file;

  MessageResult Message(QWidget*, const QString& text, MessageButtons buttons,
                        MessageIcon icon) override {
    return message ? message(text, buttons, icon) : MessageResult::Ok;
  }
  QString ChooseFile(QWidget*, const FileDialogRequest& request) override {
    return file ? file(request) : QString();
  }
};

}  // namespace kelvora
