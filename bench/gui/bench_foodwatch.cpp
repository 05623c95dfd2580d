// A food added at the end of the personal food file while the program runs, until the day
// window that holds its code names it: the file's watch, its short wait for the writer to
// finish, the reading of what was added and the day shown again. And a food's own line
// rewritten in place with new values (as kvtool recipe save --replace does, by a rename),
// until the day that ate it counts them. The program runs whole
// (CRynApp, offscreen) in a folder of its own, with the foods of $KV_BENCH_USERFOOD (such as
// `kvtool import-sr` writes: 7,612 foods from USDA SR26), else 7,612 made-up ones.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <memory>

#include "app/MainFrame.h"
#include "app/RynApp.h"
#include "day/DayArchive.h"
#include "food/PersonalFoodFile.h"
#include "framework/DialogTemplate.h"
#include "framework/Profile.h"
#include "framework/ScriptedDialogs.h"
#include "ids/ControlIds.h"
#include "view/FoodListBox.h"
#include "view/RynView.h"

namespace kelvora {
namespace {

constexpr int kMadeUpFoods = 7'612;
constexpr int kAdded = 30;  // foods added, one an iteration
constexpr int kGiveUpMs = 10'000;

class Program {
 public:
  Program() {
    for (const char* dir : {"config", "data", "state", "run", "work"})
      QDir(home_.path()).mkpath(dir);
    QFile::setPermissions(Path("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("HOME", home_.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", Path("config").toUtf8());
    qputenv("XDG_DATA_HOME", Path("data").toUtf8());
    qputenv("XDG_STATE_HOME", Path("state").toUtf8());
    qputenv("XDG_RUNTIME_DIR", Path("run").toUtf8());
    QDir::setCurrent(Path("work"));
    QFile foods(Path("work/userfood.txt"));
    if (const QString given = qEnvironmentVariable("KV_BENCH_USERFOOD"); !given.isEmpty()) {
      QFile::copy(given, foods.fileName());
    } else if (foods.open(QIODevice::WriteOnly)) {
      for (int i = 0; i < kMadeUpFoods; ++i)
        foods.write(QByteArray("\"Food number ") + QByteArray::number(i) + " (1 cup)\",240," +
                    QByteArray::number(50 + i % 700) + ",3,20,2\n");
      foods.close();
    }
    first_ = static_cast<FoodCode>(
        kFirstPersonalCode + PersonalFoodFile(Path("work/userfood.txt").toStdString()).lineCount());
    // A day that holds the foods to come, as a day saved with a longer file does, and the
    // file's first food after them.
    Meals meals;
    for (int i = 0; i < kAdded; ++i) meals[0].Append({static_cast<FoodCode>(first_ + i), 1.0f});
    meals[0].Append({kFirstPersonalCode, 1.0f});
    SaveDayFile(Path("work/monday.kv2").toStdString(), meals);
    dialogs_.message = [](const QString&, MessageButtons, MessageIcon) {
      return MessageResult::Ok;
    };
    app_ = std::make_unique<CRynApp>(QStringList{Path("work/monday.kv2")},
                                     RunContext{profile_, dialogs_, nullptr});
    app_->SetRegisterShell(false);
    app_->InitInstance();
    DocumentManager* documents = app_->MainFrame()->Documents();
    view_ = static_cast<CRynView*>(documents->ViewOf(documents->ActiveDocument()));
    QFile file(Path("work/userfood.txt"));
    if (file.open(QIODevice::ReadOnly)) foods_ = file.readAll();
    entries_ = FindControl<CFoodListBox>(view_, ids::kCtlMealList);
  }

  QString Path(const QString& name) const { return QDir(home_.path()).filePath(name); }
  FoodCode First() const { return first_; }
  // Whether the meal's line i names its food.
  bool Names(int i) const { return !entries_->LineText(i).startsWith("9999;"); }
  int Foods() const { return entries_->Count(); }
  // The file saved anew by a rename with its first food's calories, the rest as it was.
  bool RewriteFirst(int calories) const {
    const qsizetype end = foods_.indexOf('\n');
    const QByteArray first = foods_.left(end);
    const qsizetype comma = first.indexOf(',', first.indexOf('"', 1));
    // The name and weight stay; the calories and the rest of the values are new.
    const qsizetype second = first.indexOf(',', comma + 1);
    QSaveFile file(Path("work/userfood.txt"));
    return file.open(QIODevice::WriteOnly) && file.write(first.left(second + 1)) > 0 &&
           file.write(QByteArray::number(calories) + ",3,20,2") > 0 &&
           file.write(foods_.mid(end)) > 0 && file.commit();
  }
  // The calories the day counts for that food.
  int FirstFoodCalories() const {
    const DayModel& day = view_->Day();
    const CMeal& meal = day.Entries(0);
    return EntryValues(day.Foods(), meal[meal.size() - 1]).calories;
  }

 private:
  QTemporaryDir home_;
  Profile profile_{QDir(home_.path()).filePath("config/kelvora.ini")};
  ScriptedDialogs dialogs_;
  std::unique_ptr<CRynApp> app_;
  CRynView* view_ = nullptr;
  CFoodListBox* entries_ = nullptr;
  FoodCode first_ = 0;
  QByteArray foods_;
};

// From the write of one line at the end of the file until the day window names its food.
void AddedFoodIsNamedInTheWindow(benchmark::State& state) {
  Program program;
  int added = 0;
  for (auto _ : state) {
    QFile file(program.Path("work/userfood.txt"));
    if (!file.open(QIODevice::Append) || program.Foods() <= added) {
      state.SkipWithError("no file to add to, or no day line for the food");
      break;
    }
    QElapsedTimer clock;
    clock.start();
    file.write("\"Added food " + QByteArray::number(added) + " (1 cup)\",240,100,3,20,2\n");
    file.close();
    while (!program.Names(added) && clock.elapsed() < kGiveUpMs)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) * 1e-9);
    if (!program.Names(added)) {
      state.SkipWithError("the food was not named");
      break;
    }
    ++added;
  }
  state.counters["foods"] = program.First() - kFirstPersonalCode + added;
}
BENCHMARK(AddedFoodIsNamedInTheWindow)
    ->UseManualTime()
    ->Iterations(kAdded)
    ->Unit(benchmark::kMillisecond);

// From the save of the file with its first food's line rewritten until the open day counts
// the food's new calories.
void RewrittenFoodIsCountedInTheWindow(benchmark::State& state) {
  Program program;
  int calories = 1000;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    if (!program.RewriteFirst(++calories)) {
      state.SkipWithError("the food file could not be saved");
      break;
    }
    while (program.FirstFoodCalories() != calories && clock.elapsed() < kGiveUpMs)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) * 1e-9);
    if (program.FirstFoodCalories() != calories) {
      state.SkipWithError("the new values were not counted");
      break;
    }
  }
}
BENCHMARK(RewrittenFoodIsCountedInTheWindow)
    ->UseManualTime()
    ->Iterations(kAdded)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvora

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
