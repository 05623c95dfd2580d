// What the printouts of a run share: the program printer and the report font. The program
// has one, which the module makes (view/ReportModule.h's RunPrintouts); a test makes its own.
#pragma once

#include "reports/PrinterFont.h"
#include "reports/Printing.h"

namespace kelvora {

struct Printouts {
  // printDialogs: null for the real ones; settings: where Print Setup's choice is kept from one
  // run to the next (null: for this run only).
  explicit Printouts(Dialogs& dialogs, PrintDialogs* printDialogs = nullptr,
                     Profile* settings = nullptr)
      : printer(dialogs, printDialogs) {
    printer.KeepChoiceIn(settings);
  }

  RunPrinter printer;
  ReportFont font;
};

}  // namespace kelvora
