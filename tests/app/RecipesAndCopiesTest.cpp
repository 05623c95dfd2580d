// A meal made once, eaten again, in the running program and by its keys: a meal saved as a
// recipe and eaten in another day, changed and saved again, both days counting its new values;
// a recipe's foods put into a meal; a meal copied to another day and the copy undone, and its
// plain text for a spreadsheet; pastes that cannot be made.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "TestEnvironment.h"
#include "app/MainFrame.h"
#include "app/RynApp.h"
#include "day/DayArchive.h"
#include "day/EntryClipboard.h"
#include "day/Recipes.h"
#include "framework/Accessibility.h"
#include "framework/DialogTemplate.h"
#include "ids/CommandIds.h"
#include "ids/ControlIds.h"
#include "ids/ResourceIds.h"
#include "resources/Menus.h"
#include "view/FoodListBox.h"
#include "view/RynView.h"

using namespace kelvora;
using namespace kelvora::ids;

namespace {

const QByteArray kFoods = "\"Oats (1 cup)\",40,150,5,27,3\n\"Milk (1 cup)\",244,120,8,12,5\n";
constexpr FoodCode kFirstRecipe = 1002;  // the line after the two foods
constexpr int kLunch = 2;
constexpr int kDinner = 4;

QWidget* Focus() { return QApplication::focusWidget(); }
void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QTest::keyClick(Focus(), key, mods);
}
void Type(const QString& text) { QTest::keyClicks(Focus(), text); }

template <typename T>
T* Control(CRynView* view, int id) {
  return FindControl<T>(view, id);
}
CFoodListBox* Entries(CRynView* view) { return Control<CFoodListBox>(view, kCtlMealList); }
CFoodListBox* Foods(CRynView* view) { return Control<CFoodListBox>(view, kCtlFoodList); }

// The five texts of value column 0 (entry), 1 (meal) or 2 (day).
QStringList Column(CRynView* view, int column) {
  std::vector<QLabel*> cells;
  for (QLabel* label : view->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
    if (label->alignment() & Qt::AlignRight) cells.push_back(label);
  std::sort(cells.begin(), cells.end(), [](QLabel* a, QLabel* b) {
    return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
  });
  QStringList texts;
  for (std::size_t r = 0; r < kNutrientCount; ++r) texts.append(cells[r * 3 + column]->text());
  return texts;
}

QStringList Texts(const NutrientValues& v) {
  QStringList texts;
  for (Nutrient n : kNutrients) texts.append(QString::number(v[n]));
  return texts;
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What was said to screen readers while it lived.
class Said {
 public:
  Said() {
    // What is still to be said comes from before.
    QCoreApplication::processEvents();
    SetAccessibleEventHook([this](QAccessibleEvent& event) {
      if (const QString said = AnnouncedText(event); !said.isNull()) texts << said;
    });
  }
  ~Said() { SetAccessibleEventHook({}); }
  QStringList Texts() {
    QCoreApplication::processEvents();
    return texts;
  }
  QStringList texts;
};

}  // namespace

class RecipesAndCopiesTest : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void aRecipeEatenInAnotherDayFollowsItsChangesInBothDays();
  void aRecipesFoodsGoIntoAMealAsOneStep();
  void aMealCopiedToAnotherDayIsOneStepAndPlainTextToo();
  void pastesThatCannotBeMadeSaySo();
  void aRecipeSavedToAFileChangedElsewhereIsForTheNextStart();

 private:
  CMainFrame* Frame() const { return app_->MainFrame(); }
  CRynView* Active() const {
    DocumentManager* docs = Frame()->Documents();
    return static_cast<CRynView*>(docs->ViewOf(docs->ActiveDocument()));
  }
  // A new day in a window of its own, with the keyboard in it.
  CRynView* NewDay();
  void Activate(CRynView* view);
  // The meal chosen in the meal selector with the arrows, from breakfast.
  void ChooseMeal(CRynView* view, int meal);
  // Lines of the food list eaten one after another: the food list has the focus, the arrows
  // go down to each, Alt+E eats it.
  void EatLines(CRynView* view, const std::vector<int>& lines);
  // The Edit menu opened and its item of letter chosen; then, the dialog it opens up,
  // answer(dialog) runs (and must close it).
  void ChooseEditItem(QChar letter, const std::function<void(QDialog*)>& answer);

  std::unique_ptr<test::Environment> env_;
  std::unique_ptr<CRynApp> app_;
};

void RecipesAndCopiesTest::init() {
  env_ = std::make_unique<test::Environment>();
  QVERIFY(test::WriteFile(env_->Work("userfood.txt"), kFoods));
  app_ = std::make_unique<CRynApp>(QStringList{}, env_->Run());
  app_->SetRegisterShell(false);
  QVERIFY(app_->InitInstance());
  Frame()->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(Frame()));
}

void RecipesAndCopiesTest::cleanup() {
  // The days have changed: leave without saving them.
  env_->answers = {MessageResult::No, MessageResult::No, MessageResult::No};
  app_.reset();
  env_.reset();
}

CRynView* RecipesAndCopiesTest::NewDay() {
  QTest::keyClick(Frame()->windowHandle(), Qt::Key_N, Qt::ControlModifier);
  return Active();
}

void RecipesAndCopiesTest::Activate(CRynView* view) {
  Frame()->MdiArea()->setActiveSubWindow(Frame()->Documents()->WindowOf(&view->Document()));
  QCOMPARE(Active(), view);
}

void RecipesAndCopiesTest::ChooseMeal(CRynView* view, int meal) {
  auto* selector = Control<QComboBox>(view, kCtlMealSelector);
  selector->setFocus();
  while (selector->currentIndex() > 0) Key(Qt::Key_Up);
  for (int i = 0; i < meal; ++i) Key(Qt::Key_Down);
  QCOMPARE(view->CurrentMeal(), meal);
}

void RecipesAndCopiesTest::EatLines(CRynView* view, const std::vector<int>& lines) {
  CFoodListBox* foods = Foods(view);
  foods->setFocus();
  for (int line : lines) {
    while (foods->Selection() < line) Key(Qt::Key_Down);
    while (foods->Selection() > line) Key(Qt::Key_Up);
    Key(Qt::Key_E, Qt::AltModifier);
  }
}

void RecipesAndCopiesTest::ChooseEditItem(QChar letter,
                                          const std::function<void(QDialog*)>& answer) {
  bool answered = false;
  // Looks for the dialog until it is up.
  QTimer look;
  look.setInterval(10);
  connect(&look, &QTimer::timeout, Frame(), [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible()) return;
    look.stop();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    answer(dialog);
    answered = true;
    if (dialog->isVisible()) dialog->reject();
  });
  look.start();
  QMenu* edit = Frame()->Menus(kMenuDay)[1];
  edit->popup(Frame()->mapToGlobal(QPoint(0, 0)));
  QVERIFY(QTest::qWaitForWindowExposed(edit));
  QTest::keyClick(edit, Qt::Key(letter.toUpper().unicode()));
  QTRY_VERIFY(answered);
  // The keyboard back in the day window.
  QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
  Frame()->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(Frame()));
}

// Saved with the keys as a recipe of two servings, a lunch of three foods is a personal food
// at once, which another day eats; the meal changed and saved again under its name, after the
// question, rewrites its line, and both days that ate it count its new values.
void RecipesAndCopiesTest::aRecipeEatenInAnotherDayFollowsItsChangesInBothDays() {
  CRynView* sunday = Active();
  ChooseMeal(sunday, kLunch);
  EatLines(sunday, {0, 1, 2});
  QCOMPARE(sunday->Day().Entries(kLunch).size(), std::size_t{3});
  const NutrientValues lunch = sunday->Day().MealTotal(kLunch);

  Said said;
  ChooseEditItem('f', [&](QDialog* dialog) {
    auto* name = FindControl<QLineEdit>(dialog, kCtlRecipeName);
    QCOMPARE(Focus(), name);
    QCOMPARE(FindControl<QLabel>(dialog, kCtlRecipeMealText)->text(),
             QString("LUNCH: 3 entries, %1 calories.").arg(lunch.calories));
    QCOMPARE(FindControl<QLineEdit>(dialog, kCtlRecipePortion)->text(), QString("1 serving"));
    QCOMPARE(FindControl<QLineEdit>(dialog, kCtlRecipeServings)->text(), QString("1"));
    Type("Sunday stew");
    Key(Qt::Key_Tab);
    Type("1 bowl");
    Key(Qt::Key_Tab);
    Type("2");
    QCOMPARE(FindControl<QLineEdit>(dialog, kCtlRecipeServings)->text(), QString("2"));
    QVERIFY(FindControl<QLabel>(dialog, kCtlRecipeServingText)
                ->text()
                .startsWith(QString("One serving: %1 g, %2 calories,")
                                .arg((lunch.weight + 1) / 2)
                                .arg((lunch.calories + 1) / 2)));
    Key(Qt::Key_Return);
    QVERIFY(!dialog->isVisible());
  });
  const std::optional<NutrientValues> serving = ServingValues(lunch, 2, std::nullopt, nullptr);
  QVERIFY(serving);
  // At once a food of the book and of the personal list, chosen there, ready to eat.
  const FoodBook& book = sunday->Day().Foods();
  QCOMPARE(book.Text(kFirstRecipe), std::string("1002;Sunday stew (1 bowl)"));
  QCOMPARE(book.Values(kFirstRecipe), *serving);
  QCOMPARE(Foods(sunday)->LineText(Foods(sunday)->Selection()),
           QString("1002;Sunday stew (1 bowl)"));
  QVERIFY(said.Texts().contains(
      QString("Sunday stew (1 bowl) saved as food 1002: %1 calories a serving.")
          .arg(serving->calories)));
  const RecipeFileRead recipes = ReadRecipeFile(env_->Work("userfood-recipes.txt").toStdString());
  QVERIFY(recipes.Whole());
  QCOMPARE(recipes.book.Recipes().size(), std::size_t{1});
  QCOMPARE(recipes.book.Recipes()[0].servings, 2);
  QCOMPARE(recipes.book.Recipes()[0].ingredients,
           std::vector<CFood>(sunday->Day().Entries(kLunch).begin(),
                              sunday->Day().Entries(kLunch).end()));
  // Sunday eats a serving at dinner too: both days hold the recipe's food.
  ChooseMeal(sunday, kDinner);
  Foods(sunday)->setFocus();
  Key(Qt::Key_E, Qt::AltModifier);
  QCOMPARE(sunday->Day().Entries(kDinner)[0].code, kFirstRecipe);

  CRynView* monday = NewDay();
  QVERIFY(monday != sunday);
  monday->OnCommand(kCmdPersonalFoods);
  EatLines(monday, {2});
  QCOMPARE(Entries(monday)->LineText(0), QString("1002;Sunday stew (1 bowl)"));
  QCOMPARE(Column(monday, 2), Texts(*serving));

  // Lunch changed: three portions of its last food. Saved again under its name.
  Activate(sunday);
  ChooseMeal(sunday, kLunch);
  Entries(sunday)->setFocus();
  Key(Qt::Key_Down);
  Key(Qt::Key_End);
  Control<QLineEdit>(sunday, kCtlAmount)->setFocus();
  Key(Qt::Key_A, Qt::ControlModifier);  // the box's text, all of it
  Type("3");
  Key(Qt::Key_O, Qt::AltModifier);
  QCOMPARE(sunday->Day().Entries(kLunch)[2].amount, 3.0f);
  const NutrientValues changed = sunday->Day().MealTotal(kLunch);
  const std::optional<NutrientValues> newServing = ServingValues(changed, 2, std::nullopt, nullptr);
  QVERIFY(newServing && newServing != serving);
  env_->messages.clear();
  env_->answers = {MessageResult::Yes};
  ChooseEditItem('f', [&](QDialog* dialog) {
    // What was saved from this meal is offered again.
    QCOMPARE(FindControl<QLineEdit>(dialog, kCtlRecipeName)->text(), QString("Sunday stew"));
    QCOMPARE(FindControl<QLineEdit>(dialog, kCtlRecipeServings)->text(), QString("2"));
    Key(Qt::Key_Tab);
    Type("1 large bowl");
    Key(Qt::Key_Return);
  });
  QCOMPARE(env_->messages,
           QStringList{"A recipe named \"Sunday stew\" is there already (food 1002).\nPut this "
                       "meal in its place? Every day that ate it will count its new values."});
  // The same code, the new values and portion, in the book and in both days and their windows.
  QCOMPARE(book.Text(kFirstRecipe), std::string("1002;Sunday stew (1 large bowl)"));
  QCOMPARE(Entries(monday)->LineText(0), QString("1002;Sunday stew (1 large bowl)"));
  QCOMPARE(Foods(monday)->LineText(2), QString("1002;Sunday stew (1 large bowl)"));
  QCOMPARE(book.Values(kFirstRecipe), *newServing);
  QCOMPARE(monday->Day().DayTotal(), *newServing);
  QCOMPARE(Column(monday, 2), Texts(*newServing));
  NutrientValues sundayTotal = changed;
  sundayTotal.Add(*newServing);
  QCOMPARE(sunday->Day().DayTotal(), sundayTotal);
  QCOMPARE(Column(sunday, 2), Texts(sundayTotal));
  QCOMPARE(book.Text(kFirstRecipe + 1), kDeletedFoodText);  // no line was added
  QCOMPARE(ReadAll(env_->Work("userfood.txt")).count('\n'), 3);

  // Said "no" to the question, nothing is saved and the dialog stays for another name.
  env_->answers = {MessageResult::No};
  ChooseEditItem('f', [&](QDialog* dialog) {
    Key(Qt::Key_Return);
    QVERIFY(dialog->isVisible());
  });
  QCOMPARE(book.Values(kFirstRecipe), *newServing);
}

// Recipes... lists the recipes with their foods; Enter puts the foods of the one chosen into
// the current meal, as one step that one undo takes back.
void RecipesAndCopiesTest::aRecipesFoodsGoIntoAMealAsOneStep() {
  CRynView* day = Active();
  ChooseMeal(day, kLunch);
  EatLines(day, {0, 3});
  RecipeRequest request = RecipeFromMeal(day->Day(), kLunch);
  request.name = "Porridge";
  request.servings = 3;
  request.cookedWeight = 450;
  QCOMPARE(
      SaveRecipe(env_->Work("userfood.txt").toStdString(), request, false, kSaveLockWait).status,
      RecipeSaved::Added);
  day->Document().SetModified(false);
  ChooseMeal(day, kDinner);
  const int steps = day->Document().UndoStack().count();
  ChooseEditItem('i', [&](QDialog* dialog) {
    auto* list = FindControl<QListWidget>(dialog, kCtlRecipeList);
    QCOMPARE(Focus(), list);
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->currentItem()->text(), QString("Porridge (1 serving)"));
    auto* foods = FindControl<QListWidget>(dialog, kCtlRecipeFoods);
    QCOMPARE(foods->count(), 2);
    QCOMPARE(
        foods->item(0)->text(),
        QString::fromStdString("1 \u00d7 " + std::string(FoodDisplayText(day->Day().Foods().Text(
                                                 request.ingredients[0].code)))));
    // The servings and cooked weight below the foods.
    QVERIFY(FindControl<QLabel>(dialog, kCtlRecipeText)
                ->text()
                .endsWith("Servings: 3, 450 g when cooked."));
    Key(Qt::Key_Return);
  });
  QCOMPARE(day->Day().Entries(kDinner).size(), std::size_t{2});
  QCOMPARE(day->Day().Entries(kDinner)[1], request.ingredients[1]);
  QCOMPARE(Entries(day)->SelectedLines(), (std::vector<int>{0, 1}));
  QCOMPARE(day->Document().UndoStack().count(), steps + 1);
  QCOMPARE(day->Document().UndoStack().undoText(), QString("Recipe"));
  QTest::keyClick(Frame()->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
  QVERIFY(day->Day().Entries(kDinner).empty());
  QVERIFY(!day->Document().IsModified());
}

// Lunch chosen whole with Ctrl+A and copied with Ctrl+C, pasted into another day's dinner with
// Ctrl+V as one step, said in one sentence, and undone with Ctrl+Z. The clipboard holds the
// entries as plain text too, a line each with its cells apart by tabs, for a spreadsheet. In
// the search box the same keys are the text's.
void RecipesAndCopiesTest::aMealCopiedToAnotherDayIsOneStepAndPlainTextToo() {
  CRynView* sunday = Active();
  ChooseMeal(sunday, kLunch);
  EatLines(sunday, {0, 1, 5});
  const std::vector<CFood> lunch(sunday->Day().Entries(kLunch).begin(),
                                 sunday->Day().Entries(kLunch).end());
  Entries(sunday)->setFocus();
  Key(Qt::Key_A, Qt::ControlModifier);
  QCOMPARE(Entries(sunday)->SelectedCount(), 3);
  QCOMPARE(Column(sunday, 0), Column(sunday, 1));
  Key(Qt::Key_C, Qt::ControlModifier);
  const QMimeData* data = QApplication::clipboard()->mimeData();
  QVERIFY(data->hasFormat("application/x-kelvora-entries"));
  const QString text = data->text();
  QCOMPARE(text, QString::fromStdString(EntriesPlainText(sunday->Day().Foods(), lunch)));
  const QStringList rows = text.split('\n', Qt::SkipEmptyParts);
  QCOMPARE(rows.size(), 3);
  for (std::size_t i = 0; i < lunch.size(); ++i) {
    const QStringList cells = rows[int(i)].split('\t');
    QCOMPARE(cells.size(), 7);
    QCOMPARE(cells[0].toStdString(),
             std::string(FoodDisplayText(sunday->Day().Foods().Text(lunch[i].code))));
    QCOMPARE(cells.mid(2), Texts(EntryValues(sunday->Day().Foods(), lunch[i])));
  }

  CRynView* monday = NewDay();
  ChooseMeal(monday, kDinner);
  Entries(monday)->setFocus();
  Said said;
  Key(Qt::Key_V, Qt::ControlModifier);
  const NutrientValues total = sunday->Day().MealTotal(kLunch);
  QCOMPARE(std::vector<CFood>(monday->Day().Entries(kDinner).begin(),
                              monday->Day().Entries(kDinner).end()),
           lunch);
  QCOMPARE(monday->Day().DayTotal(), total);
  QCOMPARE(Column(monday, 2), Texts(total));
  QCOMPARE(monday->Document().UndoStack().count(), 1);
  QCOMPARE(said.Texts(), QStringList{QString("3 entries pasted into DINNER: %1 calories. Day "
                                             "Total: %1 calories.")
                                         .arg(total.calories)});
  Key(Qt::Key_Z, Qt::ControlModifier);
  QVERIFY(monday->Day().Entries(kDinner).empty());
  QVERIFY(!monday->Document().IsModified());
  QCOMPARE(Column(monday, 2), Texts(NutrientValues()));
  // Shift+Ins pastes as well; Shift+Del cuts the entry chosen, for Ctrl+V to paste elsewhere.
  Key(Qt::Key_Insert, Qt::ShiftModifier);
  QCOMPARE(monday->Day().Entries(kDinner).size(), std::size_t{3});
  Key(Qt::Key_Home);
  Key(Qt::Key_Delete, Qt::ShiftModifier);
  QCOMPARE(monday->Day().Entries(kDinner).size(), std::size_t{2});
  QCOMPARE(monday->Document().UndoStack().undoText(), QString("Cut"));
  ChooseMeal(monday, 0);
  Entries(monday)->setFocus();
  Key(Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(monday->Day().Entries(0).size(), std::size_t{1});
  QCOMPARE(monday->Day().Entries(0)[0], lunch[0]);

  // In the search box the keys are the text's: the entries stay where they are.
  monday->OnCommand(kCmdSearchMode);
  auto* search = Control<QLineEdit>(monday, kCtlSearchText);
  QCOMPARE(Focus(), search);
  search->clear();
  Type("oats");
  Key(Qt::Key_A, Qt::ControlModifier);
  Key(Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QApplication::clipboard()->text(), QString("oats"));
  Key(Qt::Key_End);
  Key(Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(search->text(), QString("oatsoats"));
  QCOMPARE(monday->Day().EntryCount(), std::size_t{3});
}

// Entries copied with another personal food file, whose codes name other foods here, are
// refused with a message; so is a paste the day has no room for. Nothing changes either time.
void RecipesAndCopiesTest::pastesThatCannotBeMadeSaySo() {
  CRynView* day = Active();
  // Another file, where code 1001 is a food this run does not know by that name.
  QVERIFY(test::WriteFile(env_->Path("other.txt"),
                          "\"Rye (1 slice)\",32,83,3,15,1\n\"Tea (1 cup)\",240,2,0,0,0\n"));
  PersonalFoodFile other(env_->Path("other.txt").toStdString());
  const FoodBook otherBook(&other);
  const std::vector<CFood> entries{{34, 1.0f}, {1001, 2.0f}};
  auto* data = new QMimeData;
  data->setData(
      "application/x-kelvora-entries",
      QByteArray::fromStdString(EncodeEntries(otherBook, entries, "/elsewhere/userfood.txt")));
  QApplication::clipboard()->setMimeData(data);
  Entries(day)->setFocus();
  env_->messages.clear();
  Key(Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(
      env_->messages,
      QStringList{"The entries were copied with the personal food file "
                  "/elsewhere/userfood.txt, where the code 1001 is \"Tea (1 cup)\"; here it is "
                  "\"Milk (1 cup)\". Entries of another food file are not pasted."});
  QCOMPARE(day->Day().EntryCount(), std::size_t{0});
  QCOMPARE(day->Document().UndoStack().count(), 0);

  // A day one entry short of full takes one, not two.
  Meals meals;
  for (std::size_t i = 0; i + 1 < kMaxDayEntries; ++i) meals[i % kMealCount].Append({34, 1.0f});
  const QString path = env_->Work("nearly.kv2");
  QCOMPARE(SaveDayFile(QFile::encodeName(path).toStdString(), meals), FileError::None);
  CRynView* nearly = static_cast<CRynView*>(
      Frame()->Documents()->ViewOf(Frame()->Documents()->OpenDocument(path)));
  QVERIFY(nearly);
  const std::vector<CFood> pair{{34, 1.0f}, {161, 1.0f}};
  auto* two = new QMimeData;
  two->setData("application/x-kelvora-entries",
               QByteArray::fromStdString(EncodeEntries(nearly->Day().Foods(), pair,
                                                       env_->Work("userfood.txt").toStdString())));
  QApplication::clipboard()->setMimeData(two);
  Entries(nearly)->setFocus();
  env_->messages.clear();
  Key(Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(env_->messages,
           QStringList{path + " holds 32763 entries; 2 more would be more than the 32764 a day "
                              "file can hold"});
  QCOMPARE(nearly->Day().AllMeals(), meals);
  QVERIFY(!nearly->Document().IsModified());
}

// Once the food file has been changed other than at its end, this run's codes are not the
// file's: a meal saved as a food then says that the food is for the next start, and this run
// gives the code no food.
void RecipesAndCopiesTest::aRecipeSavedToAFileChangedElsewhereIsForTheNextStart() {
  CRynView* day = Active();
  EatLines(day, {0});
  QVERIFY(
      test::WriteFile(env_->Work("userfood.txt"),
                      "\"Rolled oats (1 cup)\",40,150,5,27,3\n\"Milk (1 cup)\",244,120,8,12,5\n"));
  QTRY_COMPARE(env_->messages.size(), 1);
  QVERIFY(env_->messages[0].contains("has been changed other than by adding foods"));
  ChooseEditItem('f', [&](QDialog*) {
    Type("Plain bran");
    Key(Qt::Key_Return);
  });
  QCOMPARE(env_->messages.size(), 2);
  QCOMPARE(env_->messages[1],
           QString("Plain bran (1 serving) is saved as food 1002. The personal food file was "
                   "changed other than at its end after it was read, so the food can be eaten "
                   "from the next start."));
  QCOMPARE(day->Day().Foods().Text(kFirstRecipe), kDeletedFoodText);
  QVERIFY(
      ReadAll(env_->Work("userfood.txt")).endsWith("\"Plain bran (1 serving)\",28,74,4,21,1\n"));
}

QTEST_MAIN(RecipesAndCopiesTest)
#include "RecipesAndCopiesTest.moc"
