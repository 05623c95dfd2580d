// 5,000 entries pasted into a meal of a day window and the paste undone, as Ctrl+V and Ctrl+Z
// do: the clipboard read and its entries checked, the document's step, the undo stack, the
// window's meal list (the lines, the 5,000 selected, their sum in the Food Item column) and
// the recovery journal's record of the day, with the event processing that shows it. Into an
// empty meal of an empty day, and into a meal that holds 5,000 entries already. The entries
// are of built-in foods and of personal ones (a file of 7,612 foods, as kvtool import-sr
// writes; KV_BENCH_USERFOOD=FILE takes that file).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMdiArea>
#include <QMimeData>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>

#include "GuiBench.h"
#include "day/DayArchive.h"
#include "day/EntryClipboard.h"
#include "day/RecoveryJournal.h"
#include "food/FoodTable.h"
#include "food/Foods.h"
#include "food/PersonalFoodFile.h"
#include "framework/DialogTemplate.h"
#include "framework/DocumentManager.h"
#include "framework/Profile.h"
#include "framework/ScriptedDialogs.h"
#include "ids/CommandIds.h"
#include "ids/ControlIds.h"
#include "view/DayDocument.h"
#include "view/DayWindows.h"
#include "view/FoodListBox.h"
#include "view/RynView.h"

namespace kelvora {
namespace {

using bench::Settle;

constexpr int kPasted = 5'000;
constexpr int kMadeUpFoods = 7'612;

class Program {
 public:
  Program() {
    qputenv("XDG_CONFIG_HOME", folder_.filePath("config").toUtf8());
    dialogs_.message = [](const QString&, MessageButtons, MessageIcon) {
      return MessageResult::No;
    };
    const QString foods = folder_.filePath("userfood.txt");
    if (const QString given = qEnvironmentVariable("KV_BENCH_USERFOOD"); !given.isEmpty()) {
      QFile::copy(given, foods);
    } else if (QFile file(foods); file.open(QIODevice::WriteOnly)) {
      for (int i = 0; i < kMadeUpFoods; ++i)
        file.write("\"Food number " + QByteArray::number(i) + " (1 cup)\",240," +
                   QByteArray::number(50 + i % 700) + ",3,20,2\n");
    }
    personal_ = std::make_unique<PersonalFoodFile>(QFile::encodeName(foods).toStdString());
    book_ = FoodBook(personal_.get());
    const std::size_t personal = personal_->lineCount();
    for (int i = 0; i < kPasted; ++i) {
      const auto code = i % 2 == 0 || personal == 0
                            ? static_cast<FoodCode>((i * 37) % kBuiltInFoodCount)
                            : static_cast<FoodCode>(kFirstPersonalCode + (i * 53) % personal);
      entries_.push_back({code, 1.0f + float(i % 4) / 2});
    }
    Meals meals;
    for (const CFood& entry : entries_) meals[2].Append(entry);
    SaveDayFile(Path("lunch.kv2"), meals);
    SaveDayFile(Path("empty.kv2"), Meals{});
    clipboard_ = EncodeEntries(book_, entries_, QFile::encodeName(foods).toStdString());
    plainText_ = EntriesPlainText(book_, entries_);
    area_.resize(1280, 700);
    area_.show();
    docs_ = std::make_unique<DocumentManager>(
        &area_, profile_, dialogs_, bench::DayTemplate(),
        [this] { return std::make_unique<DayDocument>(book_); }, windows_.ViewFactory());
    auto recovery = std::make_unique<RecoveryJournal>(Path("recovery"));
    recovery->Open();
    docs_->SetRecoveryJournal(std::move(recovery));
    Settle();
  }

  std::filesystem::path Path(const char* name) const {
    return QFile::encodeName(folder_.filePath(name)).toStdString();
  }
  DocumentManager& Docs() { return *docs_; }
  // The 5,000 entries on the clipboard, as Ctrl+C in a window of this run puts them.
  void Copy() const {
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kEntriesMimeType.data(), kEntriesMimeType.size()),
                  QByteArray::fromStdString(clipboard_));
    data->setText(QString::fromStdString(plainText_));
    QGuiApplication::clipboard()->setMimeData(data);
  }

 private:
  QTemporaryDir folder_;
  Profile profile_{folder_.filePath("config/kelvora.ini")};
  ScriptedDialogs dialogs_;
  std::unique_ptr<PersonalFoodFile> personal_;
  FoodBook book_;
  std::vector<CFood> entries_;
  std::string clipboard_;
  std::string plainText_;
  DayWindows windows_{{profile_, dialogs_}};
  QMdiArea area_;
  std::unique_ptr<DocumentManager> docs_;
};

Program& TheProgram() { return bench::TheProgram<Program>(); }

// What each benchmark times, each a function of its own so that callgrind can count it alone.
[[gnu::noinline]] void TimedPaste(CRynView* view) {
  view->OnCommand(ids::kCmdEditPaste);
  Settle();
}

[[gnu::noinline]] void TimedUndo(CRynView* view) {
  view->OnCommand(ids::kCmdEditUndo);
  Settle();
}

// The day of file open in its window on lunch, its meal list with the focus, the entries on
// the clipboard; closed unsaved after the benchmark.
class Lunch {
 public:
  explicit Lunch(const char* file) {
    Program& program = TheProgram();
    day_ = program.Docs().OpenDocumentAt(program.Path(file));
    view_ = static_cast<CRynView*>(program.Docs().ViewOf(day_));
    view_->ShowPart(2);
    FindControl<CFoodListBox>(view_, ids::kCtlMealList)->setFocus();
    program.Copy();
    Settle();
  }
  ~Lunch() {
    day_->SetModified(false);
    TheProgram().Docs().Close(day_);
    Settle();
  }
  Lunch(const Lunch&) = delete;
  Lunch& operator=(const Lunch&) = delete;

  CRynView* View() const { return view_; }
  double Entries() const { return static_cast<double>(view_->Day().Entries(2).size()); }

 private:
  Document* day_;
  CRynView* view_;
};

const char* DayOf(const benchmark::State& state) {
  return state.range(0) == 0 ? "empty.kv2" : "lunch.kv2";
}

// Pastes the 5,000 entries into a lunch of range(0) entries; the paste is undone untimed.
void PasteIntoMeal(benchmark::State& state) {
  const Lunch lunch(DayOf(state));
  for (auto _ : state) {
    TimedPaste(lunch.View());
    state.PauseTiming();
    state.counters["entries"] = lunch.Entries();
    TimedUndo(lunch.View());
    state.ResumeTiming();
  }
}
BENCHMARK(PasteIntoMeal)->Arg(0)->Arg(kPasted)->Unit(benchmark::kMillisecond);

// Undoes the paste of the 5,000 entries into a lunch of range(0) entries; pasted untimed.
void UndoPaste(benchmark::State& state) {
  const Lunch lunch(DayOf(state));
  for (auto _ : state) {
    state.PauseTiming();
    TimedPaste(lunch.View());
    state.counters["entries"] = lunch.Entries();
    state.ResumeTiming();
    TimedUndo(lunch.View());
  }
}
BENCHMARK(UndoPaste)->Arg(0)->Arg(kPasted)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvora

int main(int argc, char** argv) {
  return kelvora::bench::RunOffscreen<kelvora::Program>(argc, argv);
}
