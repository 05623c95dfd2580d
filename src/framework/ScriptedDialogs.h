// Message boxes, file dialogs and print dialogs that answer without showing, for runs that
// nobody watches (tests, benchmarks): each kind asks its function, and without one a box
// answers OK and a file or print dialog Cancel.
#pragma once

#include <QString>
#include <functional>

#include "framework/Dialogs.h"
#include "framework/PrintDialogs.h"
#include "framework/PrintSetupDialog.h"

namespace kelvora {

class ScriptedDialogs final : public Dialogs, public PrintDialogs {
 public:
  std::function<MessageResult(const QString& text, MessageButtons buttons, MessageIcon icon)>
      message;
  // The path the user would choose, or an empty text for Cancel.
  std::function<QString(const FileDialogRequest& request)> file;
  // Changes the printer or font of the request as the user would; true for Print or OK.
  std::function<bool(const PrintDialogRequest& request)> print;

  MessageResult Message(QWidget*, const QString& text, MessageButtons buttons,
                        MessageIcon icon) override {
    return message ? message(text, buttons, icon) : MessageResult::Ok;
  }
  QString ChooseFile(QWidget*, const FileDialogRequest& request) override {
    return file ? file(request) : QString();
  }
  bool Answer(QWidget*, const PrintDialogRequest& request) override {
    if (!print || !print(request)) return false;
    // The user leaves Properties alone.
    if (request.kind == PrintDialogKind::Print) SetPageLayout(*request.printer, request.paper);
    return true;
  }
};

}  // namespace kelvora
