// An edit of the largest day (32,764 entries in one meal) with and without the recovery
// journal, against the same edit of an empty day, each with the event processing that shows
// it. With the journal each edit also encodes the day for its record (on the window's thread)
// and hands it to the writer's thread. Two ways: edits one after another as fast as they go
// (an eat and the delete of the food eaten), and one eat at a time as a person eats, with
// the writer done with the record of the last edit before it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "GuiBench.h"
#include "day/DayArchive.h"
#include "day/RecoveryJournal.h"
#include "food/FoodTable.h"
#include "food/Foods.h"
#include "framework/DialogTemplate.h"
#include "framework/DocumentManager.h"
#include "framework/Profile.h"
#include "framework/ScriptedDialogs.h"
#include "ids/ControlIds.h"
#include "view/DayDocument.h"
#include "view/DayWindows.h"
#include "view/FoodListBox.h"
#include "view/RynView.h"

namespace kelvora {
namespace {

class Program {
 public:
  Program() {
    qputenv("XDG_CONFIG_HOME", folder_.filePath("config").toUtf8());
    dialogs_.message = [](const QString&, MessageButtons, MessageIcon) {
      return MessageResult::No;
    };
    Meals meals;
    for (std::size_t i = 0; i + 1 < kMaxDayEntries; ++i)
      meals[0].Append({static_cast<FoodCode>((i * 37) % kBuiltInFoodCount), 1.0f});
    SaveDayFile(Path("big.kv2"), meals);
    SaveDayFile(Path("empty.kv2"), Meals{});
    area_.resize(1280, 700);
    area_.show();
    QApplication::processEvents();
  }

  std::filesystem::path Path(const char* name) const {
    return QFile::encodeName(folder_.filePath(name)).toStdString();
  }
  std::unique_ptr<DocumentManager> Manager(bool journal) {
    auto docs = std::make_unique<DocumentManager>(
        &area_, profile_, dialogs_, bench::DayTemplate(),
        [] { return std::make_unique<DayDocument>(BuiltInFoods()); }, windows_.ViewFactory());
    if (journal) {
      auto recovery = std::make_unique<RecoveryJournal>(Path("recovery"));
      recovery->Open();
      docs->SetRecoveryJournal(std::move(recovery));
    }
    return docs;
  }

 private:
  QTemporaryDir folder_;
  Profile profile_{folder_.filePath("config/kelvora.ini")};
  ScriptedDialogs dialogs_;
  DayWindows windows_{{profile_, dialogs_}};
  QMdiArea area_;
};

Program& TheProgram() { return bench::TheProgram<Program>(); }

// Eats and deletes the food eaten, again and again; paced, only the eat is timed, and the
// writer is done before the next.
void Edit(benchmark::State& state, const char* day, bool journal, bool paced) {
  Program& program = TheProgram();
  std::unique_ptr<DocumentManager> docs = program.Manager(journal);
  Document* document = docs->OpenDocumentAt(program.Path(day));
  auto* view = static_cast<CRynView*>(docs->ViewOf(document));
  auto* meal = FindControl<CFoodListBox>(view, ids::kCtlMealList);
  QApplication::processEvents();
  for (auto _ : state) {
    view->Eat();
    QApplication::processEvents();
    if (paced) state.PauseTiming();
    meal->SetSelection(meal->Count() - 1);
    view->Delete();
    QApplication::processEvents();
    if (paced) {
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
      state.ResumeTiming();
    }
  }
  state.counters["entries"] = static_cast<double>(view->Document().Day().Entries(0).size());
  docs->Close(document);
}

void OneEatAtATime(benchmark::State& state, const char* day, bool journal) {
  Edit(state, day, journal, true);
}

void EatAndDelete(benchmark::State& state, const char* day, bool journal) {
  Edit(state, day, journal, false);
}

void OneEatAtATimeInTheEmptyDay(benchmark::State& state) {
  OneEatAtATime(state, "empty.kv2", false);
}
BENCHMARK(OneEatAtATimeInTheEmptyDay)->Unit(benchmark::kMillisecond)->Iterations(40);

void OneEatAtATimeInTheLargestDay(benchmark::State& state) {
  OneEatAtATime(state, "big.kv2", false);
}
BENCHMARK(OneEatAtATimeInTheLargestDay)->Unit(benchmark::kMillisecond)->Iterations(40);

void OneEatAtATimeInTheLargestDayJournalled(benchmark::State& state) {
  OneEatAtATime(state, "big.kv2", true);
}
BENCHMARK(OneEatAtATimeInTheLargestDayJournalled)->Unit(benchmark::kMillisecond)->Iterations(40);

void EatAndDeleteInTheEmptyDay(benchmark::State& state) { EatAndDelete(state, "empty.kv2", false); }
BENCHMARK(EatAndDeleteInTheEmptyDay)->Unit(benchmark::kMillisecond);

void EatAndDeleteInTheLargestDay(benchmark::State& state) { EatAndDelete(state, "big.kv2", false); }
BENCHMARK(EatAndDeleteInTheLargestDay)->Unit(benchmark::kMillisecond);

void EatAndDeleteInTheLargestDayJournalled(benchmark::State& state) {
  EatAndDelete(state, "big.kv2", true);
}
BENCHMARK(EatAndDeleteInTheLargestDayJournalled)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvora

int main(int argc, char** argv) {
  return kelvora::bench::RunOffscreen<kelvora::Program>(argc, argv);
}
