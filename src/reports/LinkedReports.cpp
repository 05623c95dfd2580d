/*
 * Passes report requests on to the code that carries them out: printing goes to free functions and
 * to the printer held in Printouts, graphs open as modal dialogs, and widgets are made for the
 * caller to place. The class adds no state of its own; what a call needs comes in through its
 * arguments, and Printouts is what the printing calls share.
 */
#include "reports/LinkedReports.h"

#include "reports/AnalysisPrint.h"
#include "reports/DayGraphDlg.h"
#include "reports/GraphAccessible.h"
#include "reports/GraphControl.h"
#include "reports/MealGraphDlg.h"
#include "reports/PlanPrint.h"
#include "reports/Printouts.h"
#include "reports/ReviewPrint.h"
#include "reports/TrendChart.h"
#include "view/RynView.h"

namespace kelvora {

LinkedReports::LinkedReports() { InstallGraphAccessible(); }

QWidget* LinkedReports::MakeGraph(const ControlTemplate& t, QWidget* parent) {
  return GraphControl::Make(t, parent);
}

PrintoutsPtr LinkedReports::MakePrintouts(Dialogs& dialogs, PrintDialogs* printDialogs,
                                          Profile* settings) {
  // The pointer carries its own deleter, so the delete is compiled here, where Printouts is a
  // complete type.
  return PrintoutsPtr(new Printouts(dialogs, printDialogs, settings),
                      [](Printouts* printouts) { delete printouts; });
}

void LinkedReports::PrintDay(CRynView& view, Printouts& printouts) {
  PrintAnalysis(view, printouts);
}

void LinkedReports::PreviewDay(CRynView& view, Printouts& printouts) {
  PreviewAnalysis(view, printouts);
}

void LinkedReports::ChoosePrinterFont(CRynView& view, Printouts& printouts) {
  RunPrinter& printer = printouts.printer;
  // The namespace must be spelled out: inside the class the plain name finds the member, which
  // hides the free function. PrintPlan and PrintReview need the same.
  kelvora::ChoosePrinterFont(printer.Messages(), printer.PrintDialogsOfRun(), view.window(),
                             &printer.Printer(), printouts.font);
}

void LinkedReports::ShowCaloricAnalysis(CRynView& view) {
  CDayGraphDlg dialog(DaySource::CurrentDay(view.Day().DayTotal()), view.Windows().Run().dialogs,
                      view.window());
  dialog.exec();
}

void LinkedReports::ShowNutrientAnalysis(CRynView& view) {
  // The dialog keeps references to the day and the profile; exec() returns only once it has
  // closed, so both need to last just for this call.
  CMealGraphDlg dialog(view.Day(), view.Windows().Run().profile, view.window());
  dialog.exec();
}

void LinkedReports::PrintSetup(QWidget* parent, Printouts& printouts) {
  printouts.printer.Setup(parent);
}

void LinkedReports::PrintPlan(QWidget* parent, const PlanInput& input, Printouts& printouts) {
  kelvora::PrintPlan(parent, input, printouts);
}

void LinkedReports::ShowDayGraphs(const QString& dayFile, const FoodBook& foods, Dialogs& dialogs,
                                  QWidget* parent) {
  CDayGraphDlg graphs(DaySource::SavedDay(dayFile, foods), dialogs, parent);
  graphs.exec();
}

TrendGraph* LinkedReports::MakeTrendGraph(QWidget* parent) { return new TrendChart(parent); }

void LinkedReports::PrintReview(QWidget* parent, const ReviewPrintInput& input,
                                Printouts& printouts, bool preview) {
  kelvora::PrintReview(parent, input, printouts, preview);
}

}  // namespace kelvora
