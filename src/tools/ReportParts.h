// The parts of the program that print or draw graphs: the graph control, the day window's
// print and analysis commands, Print Setup and the plan printout. They alone use Qt Charts
// and Qt PrintSupport (and the print service's library), whose loading would cost every start
// a large share of its time, so the program keeps them in a module (kelvora-reports.so) that
// it loads at the first print or graph:
//   - at start the program calls RegisterReportStandIns(): the graph class and the day
//     windows' report commands are registered with stand-ins that load the module and hand
//     on to the real parts;
//   - the run's printer and report font (Printouts) are made by the module at their first
//     use (RunPrintouts), with the run's dialogs; Print Setup and Print Plan use them through
//     LoadReportParts();
//   - a dialog with a graph loads the module before it is made (the graph's stand-in does so
//     without a message).
// The module's entry calls InstallReportParts(), which registers the real graph control
// (replacing the stand-in) and makes the parts LoadReportParts()'s answer; a stand-in command
// then registers the real commands. Tests, which link the parts, call InstallReportParts()
// themselves.
#pragma once

#include "framework/DialogTemplate.h"
#include "framework/Printing.h"

class QWidget;

namespace kelvora {

class DayWindows;
class Dialogs;
class PrintDialogs;
class TrendGraph;
struct PlanInput;
struct Printouts;
struct ReviewPrintInput;

struct ReportParts {
  // Registers the graph control and the day windows' report commands (again after stand-ins).
  void (*registerParts)(DayWindows& windows, Printouts& printouts) = nullptr;
  CustomControlFactory makeGraph = nullptr;
  // printDialogs: null for the real ones.
  Printouts* (*makePrintouts)(Dialogs& dialogs, PrintDialogs* printDialogs) = nullptr;
  void (*deletePrintouts)(Printouts* printouts) = nullptr;
  void (*runPrintSetup)(QWidget* parent, Printouts& printouts) = nullptr;
  PrintResult (*printPlan)(QWidget* parent, PlanInput input, Printouts& printouts) = nullptr;
  // The graph of a review of days and of the weight log (controls/TrendGraph.h), a child of
  // parent.
  TrendGraph* (*makeTrendGraph)(QWidget* parent) = nullptr;
  // The review of days through the print dialog, or in the print preview (reports/ReviewPrint.h).
  PrintResult (*printReview)(QWidget* parent, const ReviewPrintInput& input, Printouts& printouts,
                             bool preview) = nullptr;
};

// The name of the module's entry: extern "C" void kelvora_install_report_parts().
inline constexpr char kReportModuleEntry[] = "kelvora_install_report_parts";

// The installed parts, loading the module first when none are. Null when it cannot be
// loaded; a message of dialogs has said why.
const ReportParts* LoadReportParts(Dialogs& dialogs, QWidget* parent = nullptr);
// The printer and report font of a run, made by the parts at the first Get() with the run's
// dialogs (printDialogs null: the real print dialogs). Keep it no longer than the
// application object (as Printouts).
class RunPrintouts {
 public:
  explicit RunPrintouts(Dialogs& dialogs, PrintDialogs* printDialogs = nullptr);
  ~RunPrintouts();
  RunPrintouts(const RunPrintouts&) = delete;
  RunPrintouts& operator=(const RunPrintouts&) = delete;
  // Null when the parts cannot be loaded (a message has said why).
  Printouts* Get(QWidget* parent = nullptr);
  // LoadReportParts with the run's messages.
  const ReportParts* Parts(QWidget* parent = nullptr) const {
    return LoadReportParts(dialogs_, parent);
  }

 private:
  Dialogs& dialogs_;
  PrintDialogs* printDialogs_;
  const ReportParts* parts_ = nullptr;
  Printouts* printouts_ = nullptr;
};

// The spin button, and stand-ins for the graph control and windows' report commands.
void RegisterReportStandIns(DayWindows& windows, RunPrintouts& printouts);

// Makes the linked parts the installed ones and registers the program's controls (in
// ReportPartsInstall.cpp, which the program itself only has in its module).
void InstallReportParts();
// The installed parts (InstallReportParts sets them).
void SetReportParts(const ReportParts* parts);

}  // namespace kelvora
