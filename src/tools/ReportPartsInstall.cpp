// The real parts behind ReportParts.h; the program has this file only in its module.
#include "controls/GraphControl.h"
#include "controls/ProgramControls.h"
#include "controls/TrendChart.h"
#include "reports/PrinterFont.h"
#include "reports/ReportCommands.h"
#include "reports/ReviewPrint.h"
#include "tools/PlanPrint.h"
#include "tools/ReportParts.h"

namespace kelvora {
namespace {

void RegisterParts(DayWindows& windows, Printouts& printouts) {
  RegisterProgramControls();
  RegisterReportCommands(windows, printouts);
}

Printouts* MakePrintouts(Dialogs& dialogs, PrintDialogs* printDialogs) {
  return new Printouts(dialogs, printDialogs);
}
// Pairs with the new in MakePrintouts(), which leaves ownership to its caller.
void DeletePrintouts(Printouts* printouts) { delete printouts; }
void RunPrintSetup(QWidget* parent, Printouts& printouts) { printouts.printer.Setup(parent); }

// The entries are matched to the fields of ReportParts by position alone, so their order must
// follow the declaration there.
const ReportParts kLinkedParts{&RegisterParts,   &GraphControl::Make, &MakePrintouts,
                               &DeletePrintouts, &RunPrintSetup,      &PrintPlan,
                               &MakeTrendChart,  &PrintReview};

}  // namespace

// Registers the controls at once but not the report commands: those need the day windows and the
// Printouts, which come later through registerParts.
void InstallReportParts() {
  SetReportParts(&kLinkedParts);
  RegisterProgramControls();
}

}  // namespace kelvora
