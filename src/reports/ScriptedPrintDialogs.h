// Print dialogs that answer without showing, beside the message boxes and file dialogs of
// framework/ScriptedDialogs.h: the function changes the printer or font of the request as the
// user would; without one every dialog answers Cancel.
#pragma once

#include <functional>

#include "reports/PrintDialogs.h"
#include "reports/PrintSetupDialog.h"

namespace kelvora {

class ScriptedPrintDialogs final : public PrintDialogs {
 public:
  // True for Print or OK.
  std::function<bool(const PrintDialogRequest& request)> print;

  bool Answer(QWidget*, const PrintDialogRequest& request) override {
    if (!print || !print(request)) return false;
    // The user leaves Properties alone.
    if (request.kind == PrintDialogKind::Print) SetPageLayout(*request.printer, request.paper);
    return true;
  }
};

}  // namespace kelvora
