// The real parts behind ReportParts.h; the program has this file only in its module.
#include "controls/GraphControl.h"
#include "controls/ProgramControls.h"
#include "reports/ReportCommands.h"
#include "tools/PlanPrint.h"
#include "tools/ReportParts.h"

namespace kelvora {
namespace {

void RegisterParts() {
  RegisterProgramControls();
  RegisterReportCommands();
}

const ReportParts kLinkedParts{&RegisterParts, &GraphControl::Make, &RunPrintSetup, &PrintPlan};

}  // namespace

void InstallReportParts() {
  SetReportParts(&kLinkedParts);
  RegisterParts();
}

}  // namespace kelvora
