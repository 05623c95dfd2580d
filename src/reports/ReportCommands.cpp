/*
 * Ties the day window's print and analysis commands to handlers that get the view they were
 * invoked on. The print, preview and font handlers work on the run's shared printouts, so a font
 * chosen here reaches later jobs; the two analysis handlers open a modal graph dialog from the
 * view alone.
 */
#include "reports/ReportCommands.h"

#include "framework/Printing.h"
#include "ids/CommandIds.h"
#include "reports/AnalysisPrint.h"
#include "reports/DayGraphDlg.h"
#include "reports/MealGraphDlg.h"
#include "reports/PrinterFont.h"
#include "view/RynView.h"

namespace kelvora {
namespace {

void ShowCaloricAnalysis(CRynView& view) {
  CDayGraphDlg dialog(DaySource::CurrentDay(view.Day().DayTotal()), view.Windows().Run().dialogs,
                      view.window());
  dialog.exec();
}

void ShowNutrientAnalysis(CRynView& view) {
  CMealGraphDlg dialog(view.Day(), view.Windows().Run().profile, view.window());
  dialog.exec();
}

}  // namespace

void RegisterReportCommands(DayWindows& windows, Printouts& printouts) {
  using namespace ids;
  // The handlers run long after this call has returned, so printouts must stay alive as long as a
  // command can arrive.
  Printouts* run = &printouts;
  windows.RegisterCommand(kCmdPrint, {[run](CRynView& view) { PrintAnalysis(view, *run); }, {}});
  windows.RegisterCommand(kCmdPrintPreview,
                          {[run](CRynView& view) { PreviewAnalysis(view, *run); }, {}});
  windows.RegisterCommand(kCmdPrinterFont, {[run](CRynView& view) {
                                              RunPrinter& printer = run->printer;
                                              // Printer() makes the printer if no job has yet, as
                                              // the chosen font is scaled to its resolution.
                                              ChoosePrinterFont(
                                                  printer.Messages(), printer.PrintDialogsOfRun(),
                                                  view.window(), &printer.Printer(), run->font);
                                            },
                                            {}});
  windows.RegisterCommand(kCmdCaloricAnalysis, {ShowCaloricAnalysis, {}});
  windows.RegisterCommand(kCmdNutrientAnalysis, {ShowNutrientAnalysis, {}});
}

}  // namespace kelvora
