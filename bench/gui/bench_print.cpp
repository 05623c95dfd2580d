// The program's Print of a day of 1,000 entries: the day window's print job (its entries and
// running totals taken, the pages laid out and drawn through QPainter on a QPrinter in PDF
// mode at 1200 dpi, the file written), as File Print runs it once the print dialog has been
// answered. The print preview of the same day, rendered once, is given beside it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>

#include "controls/ProgramControls.h"
#include "food/FoodTable.h"
#include "framework/Profile.h"
#include "framework/ScriptedDialogs.h"
#include "reports/AnalysisPrint.h"
#include "reports/PrintDialogs.h"
#include "reports/PrinterFont.h"
#include "reports/Printing.h"
#include "reports/Printouts.h"
#include "reports/ScriptedPrintDialogs.h"
#include "view/RynView.h"
#include "view/ViewLayout.h"

namespace kelvora {
namespace {

constexpr int kEntries = 1000;

// Built-in foods spread over the six meals, long names and fatty foods among them (the day
// of kvtool's benchmark, bench_report).
void FillDay(CRynDoc& day) {
  Meals meals;
  for (int i = 0; i < kEntries; ++i)
    meals[static_cast<std::size_t>(i % kMealCount)].Append(
        {static_cast<FoodCode>((i * 37) % kBuiltInFoodCount), 1.0f + (i % 4) * 0.5f});
  day.Day().Reset(std::move(meals));
  day.SetTitle("thousand.kv2");
}

struct Day {
  Day() : document(BuiltInFoods()), view(document, windows) {
    FillDay(document);
    view.resize(1280, 700);
    view.OnInitialUpdate();
  }
  ScriptedDialogs dialogs;
  ScriptedPrintDialogs printDialogs;
  Profile profile{Profile::DefaultPath()};
  Printouts printouts{dialogs, &printDialogs};
  DayWindows windows{{profile, dialogs, &printDialogs}};
  DayDocument document;
  CRynView view;
};

void BM_PrintToPdf(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath("thousand.pdf");
  Day day;
  day.printDialogs.print = [&](const PrintDialogRequest& request) {
    request.printer->setOutputFormat(QPrinter::PdfFormat);
    request.printer->setOutputFileName(path);
    return true;
  };
  for (auto _ : state)
    if (PrintAnalysis(day.view, day.printouts) != PrintResult::Printed)
      state.SkipWithError("not printed");
  state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
}
BENCHMARK(BM_PrintToPdf)->Unit(benchmark::kMillisecond);

void BM_PreviewOnce(benchmark::State& state) {
  int pages = 0;
  Day day;
  day.printDialogs.print = [&](const PrintDialogRequest& request) {
    if (auto* widget = request.preview->findChild<QPrintPreviewWidget*>()) {
      widget->updatePreview();
      pages = widget->pageCount();
    }
    return true;
  };
  for (auto _ : state) PreviewAnalysis(day.view, day.printouts);
  state.counters["pages"] = pages;
}
BENCHMARK(BM_PreviewOnce)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvora

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  kelvora::RegisterProgramControls();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
