#include "reports/ReportCommands.h"

#include "framework/Printing.h"
#include "ids/CommandIds.h"
#include "reports/AnalysisPrint.h"
#include "reports/DayGraphDlg.h"
#include "reports/MealGraphDlg.h"
#include "reports/PrinterFont.h"
#include "view/RynView.h"
#include "view/ViewCommands.h"

namespace kelvora {
namespace {

void ShowCaloricAnalysis(CRynView& view) {
  CDayGraphDlg dialog(DaySource::CurrentDay(view.Day().DayTotal()), view.window());
  dialog.exec();
}

void ShowNutrientAnalysis(CRynView& view) {
  CMealGraphDlg dialog(view.Day(), view.window());
  dialog.exec();
}

}  // namespace

void RegisterReportCommands() {
  using namespace ids;
  RegisterViewCommand(kCmdPrint, {[](CRynView& view) { PrintAnalysis(view); }, nullptr});
  RegisterViewCommand(kCmdPrintPreview, {[](CRynView& view) { PreviewAnalysis(view); }, nullptr});
  RegisterViewCommand(
      kCmdPrinterFont,
      {[](CRynView& view) { ChoosePrinterFont(view.window(), &ProgramPrinter()); }, nullptr});
  RegisterViewCommand(kCmdCaloricAnalysis, {ShowCaloricAnalysis, nullptr});
  RegisterViewCommand(kCmdNutrientAnalysis, {ShowNutrientAnalysis, nullptr});
}

}  // namespace kelvora
