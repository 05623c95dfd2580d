// What the printouts of a run share: the program printer and the report font. The program
// has one, which the module makes (view/ReportModule.h's RunPrintouts); a test makes its own.
#pragma once

#include "reports/PrinterFont.h"
#include "reports/Printing.h"

namespace kelvora {

struct Printouts {
  // printDialogs: null for the real ones.
  explicit Printouts(Dialogs& dialogs, PrintDialogs* printDialogs = nullptr)
      : printer(dialogs, printDialogs) {}

  RunPrinter printer;
  ReportFont font;
};

}  // namespace kelvora
