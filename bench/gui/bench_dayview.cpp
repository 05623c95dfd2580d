// The day window with large days: opening a day whose first meal holds 5,000 or 32,764 (the
// most a day file holds) entries, beside a plain QListView of the same lines, eating into and
// deleting from a meal of 0, 5,000 and 32,763 entries (a full day takes no more), a search that
// lists every built-in food and 10,000 personal foods, and the list of the personal foods. Each
// figure includes the event processing that lays the list out and paints the window.
// KV_BENCH_USERFOOD=FILE takes the personal foods from FILE instead (such as kvtool import-sr
// writes).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStringListModel>
#include <QTemporaryDir>
#include <fstream>
#include <memory>

#include "GuiBench.h"
#include "day/DayArchive.h"
#include "food/Foods.h"
#include "food/PersonalFoodFile.h"
#include "framework/DialogTemplate.h"
#include "framework/DocumentManager.h"
#include "framework/Profile.h"
#include "framework/ScriptedDialogs.h"
#include "ids/CommandIds.h"
#include "ids/ControlIds.h"
#include "view/DayDocument.h"
#include "view/FoodListBox.h"
#include "view/RynView.h"

namespace kelvora {
namespace {

using bench::Settle;

// The largest day that takes one more entry, and the largest day.
constexpr int kEntryCounts[] = {0, 5'000, static_cast<int>(kMaxDayEntries) - 1,
                                static_cast<int>(kMaxDayEntries)};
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
    dialogs_.message = [](const QString&, MessageButtons, MessageIcon) {
      return MessageResult::Ok;
    };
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
    foods_ = FoodBook(personal_.get());
    for (int entries : kEntryCounts) {
      Meals meals;
      for (int i = 0; i < entries; ++i)
        meals[0].Append({static_cast<FoodCode>((i * 37) % kBuiltInFoodCount), 1.0f});
      SaveDayFile(QFile::encodeName(DayPath(entries)).toStdString(), meals);
    }
    area_.resize(1280, 700);
    area_.show();
    docs_ = std::make_unique<DocumentManager>(
        &area_, profile_, dialogs_, bench::DayTemplate(),
        [this] { return std::make_unique<DayDocument>(foods_); }, windows_.ViewFactory());
    Settle();
  }

  QString DayPath(int entries) const {
    return folder_.filePath(QStringLiteral("day%1.kv2").arg(entries));
  }
  DocumentManager& Docs() { return *docs_; }
  const FoodBook& Foods() const { return foods_; }
  QMdiArea& Area() { return area_; }

 private:
  QTemporaryDir folder_;
  Profile profile_{folder_.filePath("config/kelvora.ini")};
  ScriptedDialogs dialogs_;
  std::unique_ptr<PersonalFoodFile> personal_;
  FoodBook foods_;
  DayWindows windows_{{profile_, dialogs_}};
  QMdiArea area_;
  std::unique_ptr<DocumentManager> docs_;
};

Program& TheProgram() { return bench::TheProgram<Program>(); }

CRynView* ViewOf(Document* day) { return static_cast<CRynView*>(TheProgram().Docs().ViewOf(day)); }

// What each benchmark times, each a function of its own so that callgrind can count it
// alone: valgrind --tool=callgrind --toggle-collect='*TimedOpen*' bench_dayview ...
[[gnu::noinline]] Document* TimedOpen(const QString& path) {
  Document* day = TheProgram().Docs().OpenDocument(path);
  Settle();
  return day;
}

[[gnu::noinline]] void TimedEat(CRynView* view) {
  view->Eat();
  Settle();
}

[[gnu::noinline]] void TimedDelete(CRynView* view) {
  view->Delete();
  Settle();
}

// Opens the day whose first meal holds range(0) entries; the window shows that meal.
void OpenDay(benchmark::State& state) {
  Program& program = TheProgram();
  const QString path = program.DayPath(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Document* day = TimedOpen(path);
    benchmark::DoNotOptimize(day);
    state.PauseTiming();
    state.counters["rss_MB"] = ResidentMegabytes();
    program.Docs().Close(day);
    Settle();
    state.ResumeTiming();
  }
}
BENCHMARK(OpenDay)->Arg(kEntryCounts[1])->Arg(kEntryCounts[3])->Unit(benchmark::kMillisecond);

// The floor OpenDay is measured against: a plain QListView of the same lines, as a Qt program
// shows a long list. It reads the same day file, makes the texts the meal list draws and shows
// them word-wrapped, in a new window of the area, in a list of the meal list's size and font.
// range(1) 1: with uniform item sizes, Qt's way for a long list, which measures one line for
// all; 0: as it comes, which measures every line before it shows.
[[gnu::noinline]] QMdiSubWindow* TimedOpenPlainList(const QString& path, QSize size,
                                                    const QFont& font, bool uniform) {
  Program& program = TheProgram();
  Meals meals;
  ReadDayFile(QFile::encodeName(path).toStdString(), meals);
  QStringList lines;
  for (const CFood& entry : meals[0])
    lines.append(CFoodListBox::DrawnText(QString::fromStdString(program.Foods().Text(entry.code))));
  auto* view = new QListView;
  view->setModel(new QStringListModel(lines, view));
  view->setWordWrap(true);
  view->setUniformItemSizes(uniform);
  view->setFont(font);
  view->setFixedSize(size);
  QMdiSubWindow* window = program.Area().addSubWindow(view);
  window->showMaximized();
  Settle();
  return window;
}

void OpenPlainList(benchmark::State& state) {
  Program& program = TheProgram();
  const QString path = program.DayPath(static_cast<int>(state.range(0)));
  // The meal list's size and font, from the day opened once.
  Document* day = program.Docs().OpenDocument(path);
  Settle();
  const auto* meal = FindControl<CFoodListBox>(ViewOf(day), ids::kCtlMealList);
  const QSize size = meal->size();
  const QFont font = meal->font();
  program.Docs().Close(day);
  Settle();
  for (auto _ : state) {
    QMdiSubWindow* window = TimedOpenPlainList(path, size, font, state.range(1) != 0);
    state.PauseTiming();
    state.counters["rss_MB"] = ResidentMegabytes();
    delete window;
    Settle();
    state.ResumeTiming();
  }
}
BENCHMARK(OpenPlainList)
    ->Args({kEntryCounts[1], 1})
    ->Args({kEntryCounts[3], 1})
    ->Args({kEntryCounts[1], 0})
    ->Unit(benchmark::kMillisecond);

// The day whose first meal holds a number of entries, open for one benchmark and closed
// unchanged after it.
class OpenedDay {
 public:
  explicit OpenedDay(const benchmark::State& state)
      : day_(TheProgram().Docs().OpenDocument(
            TheProgram().DayPath(static_cast<int>(state.range(0))))) {
    Settle();
  }
  ~OpenedDay() {
    day_->SetModified(false);
    TheProgram().Docs().Close(day_);
    Settle();
  }
  OpenedDay(const OpenedDay&) = delete;
  OpenedDay& operator=(const OpenedDay&) = delete;

  CRynView* View() const { return ViewOf(day_); }
  double Entries() const { return static_cast<double>(View()->Day().Entries(0).size()); }

 private:
  Document* day_;
};

// Eats one food into a meal of range(0) entries; the entry goes again untimed.
void EatInto(benchmark::State& state) {
  const OpenedDay day(state);
  CRynView* view = day.View();
  for (auto _ : state) {
    TimedEat(view);
    state.PauseTiming();
    view->Delete();
    Settle();
    state.ResumeTiming();
  }
  state.counters["entries"] = day.Entries();
}
BENCHMARK(EatInto)
    ->Arg(kEntryCounts[0])
    ->Arg(kEntryCounts[1])
    ->Arg(kEntryCounts[2])
    ->Unit(benchmark::kMillisecond);

// Deletes the middle entry of a meal of range(0) + 1 entries, selected (and scrolled to)
// untimed; an entry is eaten again untimed.
void DeleteFrom(benchmark::State& state) {
  const OpenedDay day(state);
  CRynView* view = day.View();
  auto* meal = FindControl<CFoodListBox>(view, ids::kCtlMealList);
  view->Eat();
  Settle();
  for (auto _ : state) {
    state.PauseTiming();
    meal->SetSelection(meal->Count() / 2);
    Settle();
    state.ResumeTiming();
    TimedDelete(view);
    state.PauseTiming();
    view->Eat();
    Settle();
    state.ResumeTiming();
  }
  state.counters["entries"] = day.Entries();
}
BENCHMARK(DeleteFrom)
    ->Arg(kEntryCounts[0])
    ->Arg(kEntryCounts[1])
    ->Arg(kEntryCounts[2])
    ->Unit(benchmark::kMillisecond);

void SearchListingEverything(benchmark::State& state) {
  Program& program = TheProgram();
  Document* day = program.Docs().NewDocument();
  CRynView* view = ViewOf(day);
  view->OnCommand(ids::kCmdSearchMode);
  FindControl<QLineEdit>(view, ids::kCtlSearchText)->setText(" ");
  for (auto _ : state) {
    view->Search();
    Settle();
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
    Settle();
  }
  state.counters["lines"] = FindControl<CFoodListBox>(view, ids::kCtlFoodList)->Count();
  program.Docs().Close(day);
}
BENCHMARK(ListThePersonalFoods)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvora

int main(int argc, char** argv) {
  return kelvora::bench::RunOffscreen<kelvora::Program>(argc, argv);
}
