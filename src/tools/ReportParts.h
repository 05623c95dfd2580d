// The parts of the program that print or draw graphs: the graph control, the day window's
// print and analysis commands, Print Setup and the plan printout. They alone use Qt Charts
// and Qt PrintSupport (and the print service's library), whose loading would cost every start
// a large share of its time, so the program keeps them in a module (kelvora-reports.so) that
// it loads at the first print or graph:
//   - at start the program calls RegisterReportStandIns(): the graph class and the commands
//     are registered with stand-ins that load the module and hand on to the real parts;
//   - Print Setup and Print Plan call LoadReportParts() and use what it gives.
// The module's entry calls InstallReportParts(), which registers the real parts (replacing
// the stand-ins) and makes them LoadReportParts()'s answer. Tests and benchmarks, which link
// the parts, call InstallReportParts() themselves.
#pragma once

#include "framework/DialogTemplate.h"
#include "framework/Printing.h"

class QWidget;

namespace kelvora {

struct PlanInput;

struct ReportParts {
  // Registers the graph control and the day window's report commands (again after stand-ins).
  void (*registerParts)() = nullptr;
  CustomControlFactory makeGraph = nullptr;
  void (*runPrintSetup)(QWidget* parent) = nullptr;
  PrintResult (*printPlan)(QWidget* parent, PlanInput input) = nullptr;
};

// The name of the module's entry: extern "C" void kelvora_install_report_parts().
inline constexpr char kReportModuleEntry[] = "kelvora_install_report_parts";

// The installed parts, loading the module first when none are. Null when it cannot be
// loaded; a message has said why.
const ReportParts* LoadReportParts(QWidget* parent = nullptr);
// The spin button, and stand-ins for the graph control and the report commands.
void RegisterReportStandIns();

// Makes the linked parts the installed ones and registers them (in ReportPartsInstall.cpp,
// which the program itself only has in its module).
void InstallReportParts();
// The installed parts (InstallReportParts sets them).
void SetReportParts(const ReportParts* parts);

}  // namespace kelvora
