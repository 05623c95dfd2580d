// The day window with large days: opening a day of 5,000 entries in one meal, eating one more
// food into it, a search that lists every built-in food and 10,000 personal foods, and the
// list of the personal foods. Each figure includes the event processing that lays the list out
// and paints the window. KV_BENCH_USERFOOD=FILE takes the personal foods from FILE instead
// (such as kvtool import-sr writes).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QTemporaryDir>
#include <fstream>
#include <memory>

#include "day/DayArchive.h"
#include "day/RynDoc.h"
#include "food/Foods.h"
#include "food/PersonalFoodFile.h"
#include "framework/DialogTemplate.h"
#include "framework/DocumentManager.h"
#include "framework/MessageBox.h"
#include "framework/Profile.h"
#include "ids/CommandIds.h"
#include "ids/ControlIds.h"
#include "view/FoodListBox.h"
#include "view/RynView.h"

namespace kelvora {
namespace {

constexpr int kDayEntries = 5'000;
constexpr int kPersonalFoods = 10'000;

// The resident memory of this process in MB.
double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word)
    if (word == "VmRSS:") {
      double kilobytes = 0;
      status >> kilobytes;
      return kilobytes / 1024.0;
    }
  return 0;
}

class Program {
 public:
  Program() {
    qputenv("XDG_CONFIG_HOME", folder_.filePath("config").toUtf8());
    SetAppProfilePath({});
    SetMessageHook([](const QString&, MessageButtons, MessageIcon) { return MessageResult::Ok; });
    if (const QString given = qEnvironmentVariable("KV_BENCH_USERFOOD"); !given.isEmpty()) {
      QFile::copy(given, folder_.filePath("userfood.txt"));
    } else {
      std::ofstream out(QFile::encodeName(folder_.filePath("userfood.txt")).toStdString());
      for (int i = 0; i < kPersonalFoods; ++i)
        out << "\"Home-made food number " << i << " (1 portion)\"," << 100 + i % 300 << ','
            << 50 + i % 700 << ',' << i % 30 << ',' << i % 90 << ',' << i % 40 << "\r\n";
    }
    personal_ = std::make_unique<PersonalFoodFile>(
        QFile::encodeName(folder_.filePath("userfood.txt")).toStdString());
    SetPersonalFoodFile(personal_.get());
    Meals meals;
    for (int i = 0; i < kDayEntries; ++i)
      meals[0].Append({static_cast<FoodCode>((i * 37) % kBuiltInFoodCount), 1.0f});
    SaveDayFile(QFile::encodeName(DayPath()).toStdString(), meals);
    area_.resize(1280, 700);
    area_.show();
    docs_ = std::make_unique<DocumentManager>(
        &area_, DocumentTemplate::Parse("\nKVT\nKVT Document\nKelvora (*.kv2)\n.kv2\nKelvora2x\n"),
        [] { return std::make_unique<CRynDoc>(); }, windows_.ViewFactory());
    QApplication::processEvents();
  }
  ~Program() { SetPersonalFoodFile(nullptr); }

  QString DayPath() const { return folder_.filePath("big.kv2"); }
  DocumentManager& Docs() { return *docs_; }

 private:
  QTemporaryDir folder_;
  std::unique_ptr<PersonalFoodFile> personal_;
  DayWindows windows_;
  QMdiArea area_;
  std::unique_ptr<DocumentManager> docs_;
};

Program& TheProgram() {
  static Program program;
  return program;
}

CRynView* ViewOf(Document* day) { return static_cast<CRynView*>(TheProgram().Docs().ViewOf(day)); }

void OpenDayOf5000Entries(benchmark::State& state) {
  Program& program = TheProgram();
  for (auto _ : state) {
    Document* day = program.Docs().OpenDocument(program.DayPath());
    QApplication::processEvents();
    benchmark::DoNotOptimize(day);
    state.PauseTiming();
    state.counters["rss_MB"] = ResidentMegabytes();
    program.Docs().Close(day);
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(OpenDayOf5000Entries)->Unit(benchmark::kMillisecond);

void EatOneMoreInto5000(benchmark::State& state) {
  Program& program = TheProgram();
  Document* day = program.Docs().OpenDocument(program.DayPath());
  CRynView* view = ViewOf(day);
  QApplication::processEvents();
  for (auto _ : state) {
    view->Eat();
    QApplication::processEvents();
  }
  state.counters["entries"] = static_cast<double>(view->Day().Entries(0).size());
  day->SetModified(false);
  program.Docs().Close(day);
}
BENCHMARK(EatOneMoreInto5000)->Unit(benchmark::kMillisecond);

void SearchListingEverything(benchmark::State& state) {
  Program& program = TheProgram();
  Document* day = program.Docs().NewDocument();
  CRynView* view = ViewOf(day);
  view->OnCommand(ids::kCmdSearchMode);
  FindControl<QLineEdit>(view, ids::kCtlSearchText)->setText(" ");
  for (auto _ : state) {
    view->Search();
    QApplication::processEvents();
  }
  state.counters["lines"] = FindControl<CFoodListBox>(view, ids::kCtlFoodList)->Count();
  program.Docs().Close(day);
}
BENCHMARK(SearchListingEverything)->Unit(benchmark::kMillisecond);

void ListThePersonalFoods(benchmark::State& state) {
  Program& program = TheProgram();
  Document* day = program.Docs().NewDocument();
  CRynView* view = ViewOf(day);
  for (auto _ : state) {
    view->ListPersonalFoods();
    QApplication::processEvents();
  }
  state.counters["lines"] = FindControl<CFoodListBox>(view, ids::kCtlFoodList)->Count();
  program.Docs().Close(day);
}
BENCHMARK(ListThePersonalFoods)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvora

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
