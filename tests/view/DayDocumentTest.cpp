// The day document and its listeners: two windows and two other listeners of one day told
// every edit, undo, redo and reload alike; the modified flag as the undo history's saved
// place; refused edits and a day that goes telling nobody.
#include <QRegularExpression>
#include <QtTest>
#include <functional>
#include <memory>

#include "ViewFixture.h"
#include "day/DayArchive.h"
#include "ids/CommandIds.h"
#include "view/DayDocument.h"

namespace kelvora {

using namespace test;
using namespace ids;

namespace {

// A change as a listener hears it: "+0/1 34" (entry 1 of meal 0, food 34, put in), "-" taken
// out, "=" changed (with its amount).
QString Told(const DayModel::Change& change) {
  using Kind = DayModel::Change::Kind;
  const char sign = change.kind == Kind::Inserted ? '+' : change.kind == Kind::Removed ? '-' : '=';
  QString line = QStringLiteral("%1%2/%3 %4")
                     .arg(sign)
                     .arg(change.meal)
                     .arg(change.index)
                     .arg(change.entry.code);
  if (change.kind == Kind::Changed) line += QStringLiteral(" x%1").arg(change.entry.amount);
  return line;
}

// What a listener of the day hears, in order: each change (Told), the changes of a step of
// several entries in brackets, "reloaded", "modified" and "saved".
class Heard : public QObject {
 public:
  explicit Heard(DayDocument& day) {
    connect(&day, &DayDocument::changed, this,
            [this](const DayModel::Change& change) { log << Told(change); });
    connect(&day, &DayDocument::changedMany, this,
            [this](const std::vector<DayModel::Change>& changes) {
              QStringList told;
              for (const DayModel::Change& change : changes) told << Told(change);
              log << "[" + told.join(' ') + "]";
            });
    connect(&day, &DayDocument::reloaded, this, [this] { log << "reloaded"; });
    connect(&day, &DayDocument::modifiedChanged, this,
            [this](bool modified) { log << (modified ? "modified" : "saved"); });
  }
  QStringList log;
};

// What a window shows of the day: its meal's lines with their codes, the meal's total and the
// day's.
QStringList Shows(CRynView* v) {
  QStringList shown;
  for (int i = 0; i < MealList(v)->Count(); ++i)
    shown << QString::number(MealList(v)->LineCode(i)) + " " + MealList(v)->LineText(i);
  shown << "meal " + Column(v, 1).join(',') << "day " + Column(v, 2).join(',');
  return shown;
}

// What the day holds of meal, as a window shows it.
QStringList Holds(const DayModel& day, int meal) {
  QStringList held;
  for (const CFood& entry : day.Entries(meal))
    held << QString::number(entry.code) + " " +
                QString::fromStdString(day.Foods().Text(entry.code));
  held << "meal " + Texts(day.MealTotal(meal)).join(',')
       << "day " + Texts(day.DayTotal()).join(',');
  return held;
}

void ChooseMeal(CRynView* v, int meal) {
  MealSelector(v)->setCurrentIndex(meal);
  v->ShowMeal();
}

// A day of one entry.
Meals OneEntry(int meal, CFood entry) {
  Meals meals;
  meals[static_cast<std::size_t>(meal)].Append(entry);
  return meals;
}

std::vector<std::uint8_t> Bytes(const Meals& meals) {
  std::vector<std::uint8_t> bytes;
  WriteDay(meals, bytes);
  return bytes;
}

// One day and two windows of it, outside any frame.
struct OneDay {
  OneDay() {
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
    for (CRynView* view : {&a, &b}) {
      view->resize(1280, 700);
      view->OnInitialUpdate();
    }
  }
  QTemporaryDir home;
  Profile profile{home.filePath("config/kelvora.ini")};
  ScriptedDialogs dialogs;
  DayWindows windows{{profile, dialogs}};
  DayDocument day{BuiltInFoods()};
  CRynView a{day, windows};
  CRynView b{day, windows};
};

}  // namespace

class DayDocumentTest : public QObject {
  Q_OBJECT
 private slots:
  void twoListenersOfOneDayHearEveryChangeAlike();
  void theModifiedFlagIsTheSavedPlaceInTheHistory();
  void aRefusedEditIsNoStep();
  void stepsOfSeveralEntriesAreOneStepThatEveryWindowFollows();
  void aDayThatGoesTellsNobody();
};

// Two windows and two other listeners of one day: whichever window edits, undoes or redoes,
// or the history itself is undone or the day read again, both windows show the day as it is
// and both listeners hear the same. The window that asks shows where the step changed the
// day; the other keeps its meal and its entry.
void DayDocumentTest::twoListenersOfOneDayHearEveryChangeAlike() {
  OneDay d;
  CRynView* a = &d.a;
  CRynView* b = &d.b;
  Heard first(d.day), second(d.day);
  ChooseMeal(b, 2);
  // Each action, and the line of lunch that b shows selected after it with its amount.
  struct Action {
    const char* what;
    std::function<void()> run;
    int bSelects;
    QString bAmount = "1.";
  };
  const auto bSelects = [&](int line) { MealList(b)->SetSelection(line), b->ShowEntry(); };
  const std::vector<Action> actions = {
      {"a eats into breakfast", [&] { a->Eat(); }, -1, ""},
      {"b eats into lunch", [&] { FoodList(b)->SetSelection(2), b->Eat(); }, 0},
      {"a sets its amount", [&] { AmountBox(a)->setText("3"), a->ApplyAmount(); }, 0},
      {"a eats into lunch", [&] { ChooseMeal(a, 2), a->Eat(); }, 0},
      {"a sets that amount", [&] { AmountBox(a)->setText("2"), a->ApplyAmount(); }, 0},
      {"b selects a's entry", [&] { bSelects(1); }, 1, "2."},
      {"a deletes the line above it", [&] { MealList(a)->SetSelection(0), a->Delete(); }, 0, "2."},
      {"a undoes the delete", [&] { a->OnCommand(kCmdEditUndo); }, 1, "2."},
      {"b undoes a's amount", [&] { ChooseMeal(b, 0), b->OnCommand(kCmdEditUndo); }, 1},
      {"the history redoes it", [&] { d.day.UndoStack().redo(); }, 1, "2."},
      {"the day is read again",
       [&] {
         d.day.Decode(Bytes(OneEntry(2, {161, 2.5f})));
       },
       -1, ""},
      {"b eats into the day read", [&] { b->Eat(); }, 1},
  };
  for (const Action& action : actions) {
    action.run();
    QVERIFY2(MealList(b)->Selection() == action.bSelects, action.what);
    QVERIFY2(AmountBox(b)->text() == action.bAmount, action.what);
    QVERIFY2(first.log == second.log, action.what);
    QVERIFY2(Shows(a) == Holds(a->Day(), a->CurrentMeal()), action.what);
    QVERIFY2(Shows(b) == Holds(b->Day(), b->CurrentMeal()), action.what);
    if (a->CurrentMeal() == b->CurrentMeal()) QVERIFY2(Shows(a) == Shows(b), action.what);
  }
  QCOMPARE(first.log, (QStringList{"+0/0 0", "modified", "+2/0 2", "=0/0 0 x3", "+2/1 0",
                                   "=2/1 0 x2", "-2/0 2", "+2/0 2", "=2/1 0 x1", "=2/1 0 x2",
                                   "saved", "reloaded", "+2/1 2", "modified"}));
  QCOMPARE(b->CurrentMeal(), 2);
  QCOMPARE(a->CurrentMeal(), 2);
}

// Saved (or undone back to where it was saved) the day is unmodified, and its listeners hear
// each crossing of that place; a day marked modified (one restored from a record) stays so
// however far it is undone.
void DayDocumentTest::theModifiedFlagIsTheSavedPlaceInTheHistory() {
  OneDay d;
  Heard heard(d.day);
  QVERIFY(!d.day.IsModified());
  d.a.Eat();
  d.a.Eat();
  QVERIFY(d.day.IsModified());
  d.day.SetModified(false);  // saved
  QVERIFY(!d.day.IsModified());
  d.a.OnCommand(kCmdEditUndo);
  QVERIFY(d.day.IsModified());
  d.b.OnCommand(kCmdEditRedo);
  QVERIFY(!d.day.IsModified());
  QCOMPARE(heard.log.filter(QRegularExpression("^(modified|saved)$")),
           (QStringList{"modified", "saved", "modified", "saved"}));

  DayDocument restored(BuiltInFoods());
  QCOMPARE(restored.Decode(Bytes(OneEntry(0, {34, 1.0f}))), FileError::None);
  restored.SetModified(true);
  QVERIFY(restored.IsModified());
  QVERIFY(restored.Eat(0, 161));
  restored.UndoStack().undo();
  QVERIFY(restored.IsModified());
  QCOMPARE(restored.Day().Entries(0).size(), std::size_t{1});
}

// An edit the model refuses is no step: nothing to undo, nothing told, the flag unchanged.
void DayDocumentTest::aRefusedEditIsNoStep() {
  OneDay d;
  Meals full;
  for (std::size_t i = 0; i < kMaxDayEntries; ++i) full[i % kMealCount].Append({34, 1.0f});
  QCOMPARE(d.day.Decode(Bytes(full)), FileError::None);
  Heard heard(d.day);
  const DayModel::Result eaten = d.day.Eat(0, 161);
  QVERIFY(!eaten);
  QCOMPARE(eaten.Refused(), DayModel::Refusal::DayFull);
  const DayModel::Result none = d.day.SetAmount(0, 99999, 2.0f);
  QVERIFY(!none);
  QCOMPARE(none.Refused(), DayModel::Refusal::NoSuchEntry);
  QVERIFY(!d.day.Delete(3, 99999));
  QVERIFY(heard.log.isEmpty());
  QCOMPARE(d.day.UndoStack().count(), 0);
  QVERIFY(!d.day.IsModified());
  QCOMPARE(d.day.Day().AllMeals(), full);
}

// A paste and a delete of several entries are one step each, told as one to every listener;
// both windows show the day as it is, the one that asks with the step's entries selected, the
// other with its own selection kept on its entries.
void DayDocumentTest::stepsOfSeveralEntriesAreOneStepThatEveryWindowFollows() {
  OneDay d;
  CRynView* a = &d.a;
  CRynView* b = &d.b;
  ChooseMeal(a, 2);
  for (int line : {0, 1, 2}) FoodList(a)->SetSelection(line), a->Eat();
  ChooseMeal(b, 2);
  MealList(b)->SetSelection(2);
  b->ShowEntry();
  Heard first(d.day), second(d.day);
  const int steps = d.day.UndoStack().count();
  // Each action, what b then selects, and the name of the step it made (or undid).
  struct Action {
    const char* what;
    std::function<void()> run;
    std::vector<int> bSelects;
    QString step;
  };
  const std::vector<Action> actions = {
      {"a pastes two of lunch into lunch",
       [&] {
         const std::vector<int> lines{0, 2};
         MealList(a)->SelectLines(lines);
         a->Copy();
         a->Paste();
       },
       {2},
       "Paste"},
      {"a deletes two lines, one above b's",
       [&] {
         const std::vector<int> lines{1, 3};
         MealList(a)->SelectLines(lines);
         a->Delete();
       },
       {1},
       "Delete"},
      {"b undoes the delete", [&] { b->OnCommand(kCmdEditUndo); }, {1, 3}, "Delete"},
      {"a redoes it", [&] { a->OnCommand(kCmdEditRedo); }, {}, "Delete"},
      {"the history undoes it", [&] { d.day.UndoStack().undo(); }, {}, "Delete"},
      {"b undoes the paste", [&] { b->OnCommand(kCmdEditUndo); }, {}, "Paste"},
  };
  for (const Action& action : actions) {
    const int before = d.day.UndoStack().count();
    const int at = d.day.UndoStack().index();
    action.run();
    QVERIFY2(MealList(b)->SelectedLines() == action.bSelects, action.what);
    QVERIFY2(first.log == second.log, action.what);
    QVERIFY2(Shows(a) == Holds(a->Day(), 2), action.what);
    QVERIFY2(Shows(b) == Holds(b->Day(), 2), action.what);
    QVERIFY2(d.day.UndoStack().count() <= before + 1, action.what);
    const QUndoStack& stack = d.day.UndoStack();
    const QString named = stack.index() > at ? stack.undoText() : stack.redoText();
    QVERIFY2(named == action.step, action.what);
  }
  QCOMPARE(first.log, (QStringList{"[+2/3 0 +2/4 2]", "[-2/3 0 -2/1 1]", "[+2/1 1 +2/3 0]",
                                   "[-2/3 0 -2/1 1]", "[+2/1 1 +2/3 0]", "[-2/4 2 -2/3 0]"}));
  QCOMPARE(d.day.UndoStack().count(), steps + 2);
  QCOMPARE(d.day.Day().Entries(2).size(), std::size_t{3});
  // The paste undone, a shows lunch with nothing selected; the column and box are empty.
  QCOMPARE(MealList(a)->SelectedCount(), 0);
  QCOMPARE(Column(a, 0), QStringList(5, QString()));

  // Refused: no room for all, no such entry, nothing at all. No step, nobody told.
  first.log.clear();
  const std::vector<CFood> many(kMaxDayEntries, CFood{34, 1.0f});
  QVERIFY(!d.day.AddEntries(0, many, "Paste"));
  QVERIFY(!d.day.AddEntries(0, {}, "Paste"));
  QVERIFY(!d.day.DeleteEntries(2, {0, 3}, "Delete"));
  QVERIFY(!d.day.DeleteEntries(2, {}, "Delete"));
  QVERIFY(first.log.isEmpty());
  QCOMPARE(d.day.UndoStack().count(), steps + 2);
}

// A day closed with steps to undo and redo goes without telling its listeners anything: its
// undo stack empties itself as it goes, and nothing of the day may hear that.
void DayDocumentTest::aDayThatGoesTellsNobody() {
  QTemporaryDir home;
  Profile profile{home.filePath("kelvora.ini")};
  ScriptedDialogs dialogs;
  DayWindows windows{{profile, dialogs}};
  auto day = std::make_unique<DayDocument>(BuiltInFoods());
  Heard heard(*day);
  int edited = 0;
  QObject counter;
  connect(day.get(), &DayDocument::edited, &counter, [&] { ++edited; });
  {
    CRynView view(*day, windows);
    view.resize(1280, 700);
    view.OnInitialUpdate();
    view.Eat();
    view.Eat();
    view.OnCommand(kCmdEditUndo);
  }
  day->SetModified(false);
  const QStringList told = heard.log;
  const int edits = edited;
  QCOMPARE(edits, 3);
  day.reset();
  QCOMPARE(heard.log, told);
  QCOMPARE(edited, edits);
}

}  // namespace kelvora

QTEST_MAIN(kelvora::DayDocumentTest)
#include "DayDocumentTest.moc"
