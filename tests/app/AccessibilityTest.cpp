// The program as a screen reader meets it, through the real windows and Qt's accessibility
// interfaces: the day window's lists, boxes, value table, fat picture and announcements, the
// spin buttons, radio buttons and graphs of the dialogs, and the menus and tool bar.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>

#include "TestEnvironment.h"
#include "app/HelpWindow.h"
#include "app/MainFrame.h"
#include "app/RynApp.h"
#include "day/DayArchive.h"
#include "framework/Accessibility.h"
#include "framework/CustomControl.h"
#include "framework/Settings.h"
#include "health/BodyMassIndex.h"
#include "ids/CommandIds.h"
#include "ids/ControlIds.h"
#include "reports/GraphControl.h"
#include "reports/MealGraphDlg.h"
#include "reports/PrinterFont.h"
#include "reports/Printouts.h"
#include "tools/BodyMassDlg.h"
#include "tools/CaloricNeedDlg.h"
#include "tools/DesirableWeightDlg.h"
#include "tools/WeightPlanDlg.h"
#include "view/FatPicture.h"
#include "view/FatWarningDlg.h"
#include "view/FoodListBox.h"
#include "view/RynView.h"

using namespace kelvora;
using namespace kelvora::ids;

namespace {

QAccessibleInterface* Accessible(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

QString NameOf(QAccessibleInterface* iface) {
  return iface != nullptr ? iface->text(QAccessible::Name) : QStringLiteral("<none>");
}

QString NameOf(QObject* object) { return NameOf(Accessible(object)); }

// The accessibility events the program raises while it lives, with the name of what each
// one is about as it was then.
class Events {
 public:
  struct Event {
    QAccessible::Event type;
    QObject* object;
    int child;
    QString name;
    QVariant value;
    QString said;  // what Announce said
  };
  Events() {
    // What is still to be said comes from before.
    QCoreApplication::processEvents();
    SetAccessibleEventHook([this](QAccessibleEvent& event) {
      Event e{event.type(), event.object(), event.child(), {}, {}, AnnouncedText(event)};
      if (QAccessibleInterface* iface = event.accessibleInterface())
        e.name = iface->text(QAccessible::Name);
      if (event.type() == QAccessible::ValueChanged)
        e.value = static_cast<QAccessibleValueChangeEvent&>(event).value();
      list << e;
    });
  }
  ~Events() { SetAccessibleEventHook({}); }
  QList<Event> Of(QAccessible::Event type, const QObject* object) const {
    QList<Event> found;
    for (const Event& e : list)
      if (e.type == type && e.object == object) found << e;
    return found;
  }
  QStringList NamesOf(QAccessible::Event type, const QObject* object) const {
    QStringList names;
    for (const Event& e : Of(type, object)) names << e.name;
    return names;
  }
  // What was said to screen readers, once the event loop has said what is due.
  QStringList Said() {
    QCoreApplication::processEvents();
    QStringList said;
    for (const Event& e : list)
      if (!e.said.isNull()) said << e.said;
    return said;
  }
  void Clear() {
    QCoreApplication::processEvents();
    list.clear();
  }
  QList<Event> list;
};

// Shows dialog and waits until it has the keyboard.
bool Open(QWidget& dialog) {
  dialog.show();
  dialog.activateWindow();
  return QTest::qWaitForWindowActive(&dialog);
}

QWidget* Focus() { return QApplication::focusWidget(); }

void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QTest::keyClick(Focus(), key, mods);
}

// Selects line of list with the mouse, as the user would.
void Click(CFoodListBox* list, int line) {
  const QRect rect = list->visualRect(list->model()->index(line, 0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();

  void dayWindowControlsHaveRolesAndNames();
  void everyEditIsSaidOnceWhereverTheFocusIs();
  void buttonsThatCannotActSayWhy();
  void closedSelectorsSayTheirNewChoice();
  void searchingFromTheBoxSaysTheCount();
  void theFatPictureIsOneImageNamedByWhatItShows();
  void theValueTableIsReadCellByCellFromTheKeyboard();
  void theCurrentLineIsTheSelectedOne();
  void spinButtonsGiveTheirValueAndSayWhatEachStepChanged_data();
  void spinButtonsGiveTheirValueAndSayWhatEachStepChanged();
  void aDialogsTextsAreReadByLinesWithTheirNumbers();
  void theSexesAreRadioButtons();
  void thePlansListsAreNamedByTheirHeadingsAndSayWhatAddingDid();
  void graphsAreChartsOfNamedPoints();
  void tabReachesAGraphAndTheArrowsReadItsPoints();
  void menuItemsAndToolButtonsAreNamedWithoutTheirShortcut();
  void theHelpPageIsADocumentReadLineByLine();
  void dayWindowsArePlainPartsNamedWhenAnotherIsChosen();

 private:
  CRynView* Day() const {
    return dynamic_cast<CRynView*>(app_->MainFrame()->Documents()->ActiveView());
  }
  template <typename T>
  T* Control(int id) const {
    return FindControl<T>(Day(), id);
  }
  QWidget* Table() const { return Control<QWidget>(kCtlValueTable); }
  CFatPicture* Picture() const { return Day()->findChild<CFatPicture*>(); }
  // Eats food line of the food list with Alt+E, the food list having the focus.
  void EatLine(int line);
  // Deletes every entry of the current meal, for the next test.
  void EmptyMeal();
  // Runs the command whose dialog opens modally and calls look with it before closing it.
  void WithModalDialog(int command, const std::function<void(QWidget*)>& look);

  std::unique_ptr<test::Environment> env_;
  std::unique_ptr<CRynApp> app_;
};

void AccessibilityTest::initTestCase() {
  env_ = std::make_unique<test::Environment>();
  app_ = std::make_unique<CRynApp>(QStringList{}, env_->Run());
  app_->SetRegisterShell(false);
  QVERIFY(app_->InitInstance());
  QVERIFY(Day() != nullptr);
  QWidget* frame = app_->MainFrame();
  frame->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(frame));
}

void AccessibilityTest::cleanupTestCase() {
  // The day has changed: leave without saving it.
  env_->answers = {MessageResult::No};
  app_.reset();
  env_.reset();
}

void AccessibilityTest::init() { QFile::remove(env_->profile.FilePath()); }

void AccessibilityTest::EatLine(int line) {
  QWidget* frame = app_->MainFrame();
  frame->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(frame));
  CFoodListBox* foods = Control<CFoodListBox>(kCtlFoodList);
  foods->setFocus();
  foods->SetSelection(line);
  Key(Qt::Key_E, Qt::AltModifier);
}

void AccessibilityTest::EmptyMeal() {
  CFoodListBox* entries = Control<CFoodListBox>(kCtlMealList);
  while (entries->Count() > 0) {
    entries->SetSelection(0);
    Day()->Delete();
  }
}

void AccessibilityTest::WithModalDialog(int command, const std::function<void(QWidget*)>& look) {
  bool looked = false;
  QTimer::singleShot(0, app_->MainFrame(), [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    look(modal);
    looked = true;
    modal->close();
  });
  app_->MainFrame()->OnCommand(command);
  QVERIFY(looked);
}

void AccessibilityTest::dayWindowControlsHaveRolesAndNames() {
  struct Expected {
    int id;
    QAccessible::Role role;
    const char* name;
  };
  const Expected controls[] = {
      {kCtlMealList, QAccessible::List, "Meal entries"},
      {kCtlFoodList, QAccessible::List, "Foods"},
      {kCtlAmount, QAccessible::EditableText, "Amount (portions)"},
      {kCtlSearchText, QAccessible::EditableText, "Search"},
      {kCtlEat, QAccessible::Button, "I Eat"},
      {kCtlDelete, QAccessible::Button, "Delete"},
      {kCtlAmountOk, QAccessible::Button, "Amt. OK"},
      {kCtlValueTable, QAccessible::Table, "Values"},
  };
  for (const Expected& c : controls) {
    QAccessibleInterface* iface = Accessible(Control<QWidget>(c.id));
    QVERIFY2(iface != nullptr, qPrintable(QString::number(c.id)));
    QCOMPARE(iface->role(), c.role);
    QCOMPARE(NameOf(iface), QString(c.name));
  }

  // Five rows by three columns, each cell named with its row, column, value and unit, its
  // headers the row's label and the column's box.
  QAccessibleTableInterface* table = Accessible(Table())->tableInterface();
  QVERIFY(table != nullptr);
  QCOMPARE(table->rowCount(), 5);
  QCOMPARE(table->columnCount(), 3);
  QCOMPARE(Accessible(Table())->childCount(), 15);
  QCOMPARE(table->columnDescription(1), QString("Meal Total"));
  QCOMPARE(table->rowDescription(4), QString("Fat"));
  QAccessibleInterface* cell = table->cellAt(1, 2);
  QCOMPARE(cell->role(), QAccessible::Cell);
  QCOMPARE(NameOf(cell), QString("Calories, Day Total: 0 calories"));
  QCOMPARE(cell->text(QAccessible::Value), QString("0"));
  QAccessibleTableCellInterface* place = cell->tableCellInterface();
  QVERIFY(place != nullptr);
  QCOMPARE(place->rowIndex(), 1);
  QCOMPARE(place->columnIndex(), 2);
  // The name says row and column: no headers, which a screen reader would say again.
  QVERIFY(place->rowHeaderCells().isEmpty());
  QVERIFY(place->columnHeaderCells().isEmpty());
  QCOMPARE(Accessible(Table())->indexOfChild(cell), 5);
  // The empty Food Item column says so.
  QCOMPARE(NameOf(table->cellAt(0, 0)), QString("Weight, Food Item"));
  // No entry shown: the picture is there but not showing.
  QAccessibleInterface* picture = Accessible(Picture());
  QCOMPARE(picture->role(), QAccessible::Graphic);
  QVERIFY(picture->state().invisible);
}

void AccessibilityTest::everyEditIsSaidOnceWhereverTheFocusIs() {
  CRynView* day = Day();
  Events events;
  // All-Bran (74 calories, 12 % from fat) into BREAKFAST, the food list having the focus.
  EatLine(0);
  QCOMPARE(events.Said(),
           QStringList{"All-Bran breakfast cereal, 1/2 cup (1 oz) added to BREAKFAST: 74 calories. "
                       "Within the fat warning level. Day Total: 74 calories."});
  // The table keeps its name: nothing stale is heard on tabbing to it.
  QCOMPARE(NameOf(Table()), QString("Values"));
  QCOMPARE(NameOf(Accessible(Table())->tableInterface()->cellAt(1, 0)),
           QString("Calories, Food Item: 74 calories"));

  // Two portions of it, from the amount box.
  events.Clear();
  QLineEdit* amount = Control<QLineEdit>(kCtlAmount);
  amount->setFocus();
  amount->setText("2");
  Key(Qt::Key_O, Qt::AltModifier);
  QCOMPARE(events.Said(),
           QStringList{"All-Bran breakfast cereal, 1/2 cup (1 oz): amount 2, 148 calories. "
                       "Day Total: 148 calories."});

  // Selecting lines and choosing meals are not edits: nothing is said.
  events.Clear();
  CFoodListBox* entries = Control<CFoodListBox>(kCtlMealList);
  entries->SetSelection(-1);
  Click(entries, 0);
  QCOMPARE(entries->Selection(), 0);
  QVERIFY(events.Said().isEmpty());

  // Deleted from the meal list, which has the focus.
  Key(Qt::Key_D, Qt::AltModifier);
  QCOMPARE(events.Said(), QStringList{"All-Bran breakfast cereal, 1/2 cup (1 oz) deleted from "
                                      "BREAKFAST. Day Total: 0 calories."});
  QCOMPARE(day->Day().DayTotal().calories, 0);

  // Undone and redone from the menu, each step is said as what it does.
  const struct {
    int command;
    const char* said;
  } steps[] = {
      {kCmdEditUndo,
       "All-Bran breakfast cereal, 1/2 cup (1 oz) added to BREAKFAST: 148 calories. Within the "
       "fat warning level. Day Total: 148 calories."},
      {kCmdEditUndo,
       "All-Bran breakfast cereal, 1/2 cup (1 oz): amount 1, 74 calories. Day Total: 74 "
       "calories."},
      {kCmdEditRedo,
       "All-Bran breakfast cereal, 1/2 cup (1 oz): amount 2, 148 calories. Day Total: 148 "
       "calories."},
  };
  for (const auto& step : steps) {
    events.Clear();
    day->OnCommand(step.command);
    QCOMPARE(events.Said(), QStringList{step.said});
    // After whatever the step told of the focus (the meal list, which has it, selects the
    // line again): nothing cuts the sentence off.
    QCOMPARE(Focus(), entries);
    int focus = -1;
    int said = -1;
    for (int i = 0; i < events.list.size(); ++i) {
      if (events.list[i].type == QAccessible::Focus) focus = i;
      if (!events.list[i].said.isNull()) said = i;
    }
    QVERIFY2(focus < said, qPrintable(QString("focus %1, said %2").arg(focus).arg(said)));
    // Undoing the delete brought its line back selected, told as the focus.
    if (&step == &steps[0]) QVERIFY(focus >= 0);
  }
  EmptyMeal();
}

void AccessibilityTest::buttonsThatCannotActSayWhy() {
  EatLine(0);
  CFoodListBox* entries = Control<CFoodListBox>(kCtlMealList);
  entries->SetSelection(-1);
  Events events;
  for (int button : {kCtlDelete, kCtlAmountOk}) {
    events.Clear();
    Control<QPushButton>(button)->click();
    QCOMPARE(events.Said(),
             QStringList{"No entry is selected: choose one in the meal list first."});
  }
  QCOMPARE(entries->Count(), 1);
  // Search mode starts with an empty food list.
  Day()->EnterSearchMode();
  events.Clear();
  Control<QPushButton>(kCtlEat)->click();
  QCOMPARE(events.Said(), QStringList{"No food is selected: choose one in the food list first."});
  QCOMPARE(entries->Count(), 1);
  Day()->EnterGroupsMode();
  EmptyMeal();
}

void AccessibilityTest::closedSelectorsSayTheirNewChoice() {
  QComboBox* meals = Control<QComboBox>(kCtlMealSelector);
  meals->setFocus();
  Events events;
  Key(Qt::Key_Down);
  QCOMPARE(Day()->CurrentMeal(), 1);
  QCOMPARE(events.Said(), QStringList{"SNACK - Morning"});
  events.Clear();
  Key(Qt::Key_End);
  QCOMPARE(events.Said(), QStringList{"SNACK - Evening"});
  // The program's own choices (a meal shown again) are not the user's: nothing is said.
  events.Clear();
  Day()->ShowPart(0);
  QCOMPARE(meals->currentIndex(), 0);
  QVERIFY(events.Said().isEmpty());
  // Chosen in the open list, which screen readers follow by themselves: nothing more.
  meals->showPopup();
  QTRY_VERIFY(meals->view()->isVisible());
  events.Clear();
  QTest::keyClick(meals->view(), Qt::Key_Down);
  QTest::keyClick(meals->view(), Qt::Key_Return);
  QTRY_VERIFY(!meals->view()->isVisible());
  QCOMPARE(Day()->CurrentMeal(), 1);
  QVERIFY(events.Said().isEmpty());
  Day()->ShowPart(0);

  QComboBox* groups = Control<QComboBox>(kCtlGroupSelector);
  groups->setFocus();
  Key(Qt::Key_Down);
  QCOMPARE(events.Said(), QStringList{"BEVERAGES"});
  Key(Qt::Key_Home);
  QCOMPARE(groups->currentIndex(), 0);
}

void AccessibilityTest::searchingFromTheBoxSaysTheCount() {
  CRynView* day = Day();
  day->EnterSearchMode();
  QLineEdit* box = Control<QLineEdit>(kCtlSearchText);
  QCOMPARE(Focus(), box);
  // The box, then its button.
  Key(Qt::Key_Tab);
  QCOMPARE(Focus(), Control<QWidget>(kCtlSearch));
  Key(Qt::Key_Backtab);
  QCOMPARE(Focus(), box);

  Events events;
  box->setText("cheerios");
  Key(Qt::Key_Return);
  CFoodListBox* foods = Control<CFoodListBox>(kCtlFoodList);
  QCOMPARE(foods->Count(), 2);
  QCOMPARE(events.Said(), QStringList{"2 foods found."});
  events.Clear();
  box->setText("all-bran");
  Key(Qt::Key_Return);
  QCOMPARE(events.Said(), QStringList{"1 food found."});
  QCOMPARE(Focus(), box);
  day->EnterGroupsMode();
}

void AccessibilityTest::theFatPictureIsOneImageNamedByWhatItShows() {
  Events events;
  // Butter (all fat) and then All-Bran: the one image changes its name.
  QComboBox* groups = Control<QComboBox>(kCtlGroupSelector);
  groups->setCurrentIndex(6);  // FATS
  QMetaObject::invokeMethod(groups, "activated", Q_ARG(int, 6));
  EatLine(0);
  QAccessibleInterface* picture = Accessible(Picture());
  QVERIFY(!picture->state().invisible);
  QCOMPARE(NameOf(picture), QString("Above the fat warning level"));
  QVERIFY(events.Of(QAccessible::NameChanged, Picture()).isEmpty());  // it appeared instead

  groups->setCurrentIndex(0);
  QMetaObject::invokeMethod(groups, "activated", Q_ARG(int, 0));
  EatLine(0);
  QCOMPARE(events.NamesOf(QAccessible::NameChanged, Picture()),
           QStringList{"Within the fat warning level"});
  // Only one picture widget stands in the day window.
  QCOMPARE(Day()->findChildren<CFatPicture*>().size(), 1);

  // Back to the butter: the same image, named again.
  CFoodListBox* entries = Control<CFoodListBox>(kCtlMealList);
  Click(entries, 0);
  QCOMPARE(events.NamesOf(QAccessible::NameChanged, Picture()),
           (QStringList{"Within the fat warning level", "Above the fat warning level"}));

  // Each entry's line is described with its calories and fat level, for the current amount
  // and the current level.
  const auto lineDescription = [&](int line) {
    QAccessibleInterface* item = Accessible(entries)->child(line);
    return item != nullptr ? item->text(QAccessible::Description) : QString("<none>");
  };
  QCOMPARE(lineDescription(0), QString("35 calories. Above the fat warning level."));
  QCOMPARE(lineDescription(1), QString("74 calories. Within the fat warning level."));
  entries->SetSelection(1);
  Day()->ShowEntry();
  Control<QLineEdit>(kCtlAmount)->setText("3");
  Day()->ApplyAmount();
  QCOMPARE(lineDescription(1), QString("222 calories. Within the fat warning level."));
  // A lower level, set as a screen reader sets the spin button's value.
  const auto setLevel = [&](int percent) {
    WithModalDialog(kCmdFatWarning, [&](QWidget* dialog) {
      Accessible(FindCustomControl(dialog, kCtlSpinFat))
          ->valueInterface()
          ->setCurrentValue(percent);
      FindControl<QPushButton>(dialog, kCtlOk)->click();
    });
  };
  const std::uint16_t level = Day()->Windows().FatWarningPercent();
  setLevel(10);
  QCOMPARE(Day()->Windows().FatWarningPercent(), 10);
  QCOMPARE(lineDescription(1), QString("222 calories. Above the fat warning level."));
  setLevel(level);
  EmptyMeal();
  QVERIFY(Accessible(Picture())->state().invisible);
}

void AccessibilityTest::theValueTableIsReadCellByCellFromTheKeyboard() {
  EatLine(0);  // All-Bran: 28 g, 74 calories, 4 g protein, 21 g carbohydrate, 1 g fat
  Events events;
  // From the amount button, Tab goes to the table.
  Control<QPushButton>(kCtlAmountOk)->setFocus();
  Key(Qt::Key_Tab);
  QCOMPARE(Focus(), Table());
  QAccessibleInterface* table = Accessible(Table());
  QVERIFY(table->state().focused);
  QCOMPARE(NameOf(table->focusChild()), QString("Weight, Food Item: 28 grams"));

  const struct {
    Qt::Key key;
    const char* name;
  } walk[] = {
      {Qt::Key_Down, "Calories, Food Item: 74 calories"},
      {Qt::Key_Right, "Calories, Meal Total: 74 calories"},
      {Qt::Key_End, "Calories, Day Total: 74 calories"},
      {Qt::Key_Down, "Protein, Day Total: 4 grams"},
      {Qt::Key_Home, "Protein, Food Item: 4 grams"},
  };
  for (const auto& step : walk) {
    events.Clear();
    Key(step.key);
    QCOMPARE(events.NamesOf(QAccessible::Focus, Table()), QStringList{step.name});
    QCOMPARE(NameOf(table->focusChild()), QString(step.name));
  }
  // Only the current cell is focused; at the edge the keys stay.
  int focused = 0;
  for (int i = 0; i < table->childCount(); ++i) focused += table->child(i)->state().focused;
  QCOMPARE(focused, 1);
  events.Clear();
  Key(Qt::Key_Left);
  QVERIFY(events.Of(QAccessible::Focus, Table()).isEmpty());
  // Away from the table no cell is focused.
  Key(Qt::Key_Tab);
  QVERIFY(table->focusChild() == nullptr);
  QVERIFY(!table->child(6)->state().focused);
  EmptyMeal();
}

void AccessibilityTest::theCurrentLineIsTheSelectedOne() {
  CFoodListBox* foods = Control<CFoodListBox>(kCtlFoodList);
  QAccessibleInterface* list = Accessible(foods);
  const auto focusedLines = [](CFoodListBox* box) {
    QList<int> lines;
    QAccessibleInterface* iface = Accessible(box);
    for (int i = 0; i < box->Count(); ++i)
      if (iface->child(i)->state().focused) lines << i;
    return lines;
  };
  foods->setFocus();
  foods->SetSelection(0);
  Key(Qt::Key_Down);
  Key(Qt::Key_Down);
  QCOMPARE(focusedLines(foods), QList<int>{2});
  // Named by its text alone: the drawn dash is not said.
  const QString text = foods->LineText(2);
  QCOMPARE(NameOf(list->child(2)), text.section(u';', 1));
  QVERIFY(!NameOf(list->child(2)).startsWith(u'-'));

  // Tab away: the line stays selected, but nothing in the list is focused.
  Key(Qt::Key_Tab);
  QVERIFY(Focus() != foods);
  QCOMPARE(focusedLines(foods), QList<int>{});
  QVERIFY(list->child(2)->state().selected);
  // Back again: the same line, told as the focused one (after the list's own focus, on the
  // next turn of the event loop), and the arrows go on from it.
  QCoreApplication::processEvents();
  Events events;
  const auto told = [&](QAccessible::Event type, CFoodListBox* box) {
    QList<int> lines;
    for (const Events::Event& e : events.Of(type, box)) lines << e.child;
    return lines;
  };
  Key(Qt::Key_Backtab);
  QCOMPARE(Focus(), foods);
  QCOMPARE(focusedLines(foods), QList<int>{2});
  QTRY_COMPARE(told(QAccessible::Focus, foods), QList<int>{2});
  QCOMPARE(list->focusChild(), list->child(2));
  events.Clear();
  Key(Qt::Key_Down);
  QCOMPARE(foods->Selection(), 3);
  QCOMPARE(told(QAccessible::Focus, foods), QList<int>{3});
  QCOMPARE(told(QAccessible::SelectionAdd, foods), QList<int>{3});
  QCOMPARE(told(QAccessible::SelectionRemove, foods), QList<int>{2});
  QCOMPARE(list->child(3)->role(), QAccessible::ListItem);
  QVERIFY(list->child(3)->state().selected && !list->child(2)->state().selected);
  QVERIFY(!list->child(3)->rect().isEmpty());
  QCOMPARE(list->childAt(list->child(3)->rect().center().x(), list->child(3)->rect().center().y()),
           list->child(3));

  // A meal just shown has no line selected: the list that gets the focus has no current
  // line, and tells none (Qt would make its first line current, a line Delete does not
  // delete).
  Key(Qt::Key_E, Qt::AltModifier);
  Key(Qt::Key_E, Qt::AltModifier);
  CFoodListBox* entries = Control<CFoodListBox>(kCtlMealList);
  QAccessibleInterface* entryList = Accessible(entries);
  Day()->ShowPart(Day()->CurrentMeal());
  QCOMPARE(entries->Selection(), -1);
  QCoreApplication::processEvents();
  events.Clear();
  entries->setFocus();
  QCoreApplication::processEvents();
  QCOMPARE(focusedLines(entries), QList<int>{});
  QVERIFY(!entries->currentIndex().isValid());
  QVERIFY(entryList->focusChild() == nullptr);
  QCOMPARE(told(QAccessible::Focus, entries), QList<int>{});
  // An arrow selects a line, which is then the current one.
  Key(Qt::Key_Down);
  QCOMPARE(entries->Selection(), 0);
  QCOMPARE(focusedLines(entries), QList<int>{0});
  QCOMPARE(told(QAccessible::Focus, entries), QList<int>{0});
  // Ctrl+Space unselects it: no line is current then.
  Key(Qt::Key_Space, Qt::ControlModifier);
  QCOMPARE(entries->Selection(), -1);
  QCOMPARE(focusedLines(entries), QList<int>{});

  // A line selected while the list has no focus is the one focused when it gets it.
  entries->SetSelection(1);
  Control<QPushButton>(kCtlDelete)->setFocus();
  QVERIFY(!entryList->child(1)->state().focused);
  entries->setFocus();
  QCOMPARE(focusedLines(entries), QList<int>{1});
  // Deleting the line leaves none selected and none current, and tells no other line as
  // focused; the list's lines for screen readers are new ones then, named as they now read.
  const QAccessible::Id firstLine = QAccessible::uniqueId(entryList->child(0));
  const QString firstName = NameOf(entryList->child(0));
  events.Clear();
  Key(Qt::Key_D, Qt::AltModifier);
  QCOMPARE(entries->Count(), 1);
  QCOMPARE(entries->Selection(), -1);
  QVERIFY(!entries->currentIndex().isValid());
  QCOMPARE(told(QAccessible::Focus, entries), QList<int>{});
  QCOMPARE(entryList->childCount(), 1);
  QVERIFY(QAccessible::uniqueId(entryList->child(0)) != firstLine);
  QCOMPARE(NameOf(entryList->child(0)), firstName);
  QCOMPARE(focusedLines(entries), QList<int>{});
  EmptyMeal();
}

void AccessibilityTest::spinButtonsGiveTheirValueAndSayWhatEachStepChanged_data() {
  QTest::addColumn<int>("dialog");
  QTest::addColumn<int>("spin");
  QTest::addColumn<int>("text");
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("minimum");
  QTest::addColumn<int>("maximum");
  QTest::addColumn<int>("step");
  QTest::addColumn<QString>("results");  // what the first step up changes elsewhere
  enum { kFat, kDesirable, kNeed, kBmi, kPlan };
  QTest::newRow("fat warning") << int(kFat) << kCtlSpinFat << kCtlFatValueText
                               << "Warn me when percentage of calories from fat exceeds" << 0 << 99
                               << 1 << "";
  QTest::newRow("desirable height")
      << int(kDesirable) << kCtlSpinHeight << kCtlHeightText << "Your Height" << 57 << 75 << 1
      << "Recommended Weight: 120 lbs.";
  QTest::newRow("desirable frame") << int(kDesirable) << kCtlSpinFrame << kCtlFrameText << "Frame"
                                   << 0 << 2 << 1 << "Recommended Weight: 142 lbs.";
  QTest::newRow("need age")
      << int(kNeed) << kCtlSpinAge << kCtlAgeText << "Age" << 25 << 65 << 1
      << "Daily caloric need: 3590 KCalories. Suggested total fat intake: 119 grams.";
  QTest::newRow("need weight")
      << int(kNeed) << kCtlSpinWeight << kCtlWeightText << "Ideal weight" << 100 << 210 << 1
      << "Daily caloric need: 1870 KCalories. Suggested total fat intake: 62 grams.";
  QTest::newRow("need activity")
      << int(kNeed) << kCtlSpinActivity << kCtlActivityText << "Activity level" << 1 << 10 << 1
      << "Daily caloric need: 2170 KCalories. Suggested total fat intake: 72 grams.";
  QTest::newRow("bmi weight") << int(kBmi) << kCtlSpinWeight << kCtlWeightText << "Your weight"
                              << 50 << 400 << 5 << "Your BMI value: 5.352.";
  QTest::newRow("bmi height") << int(kBmi) << kCtlSpinHeight << kCtlHeightText << "Your height"
                              << 48 << 85 << 1 << "Your BMI value: 52.71.";
  QTest::newRow("plan weight")
      << int(kPlan) << kCtlSpinWeight << kCtlCurrentWeightText << "Your weight" << 100 << 400 << 1
      << "Calories required to maintain your current weight: 1414 calories a day.";
  QTest::newRow("plan activity")
      << int(kPlan) << kCtlSpinActivity << kCtlActivityText << "Activity level" << 1 << 10 << 1
      << "Calories required to maintain your current weight: 2088 calories a day.";
  QTest::newRow("plan days") << int(kPlan) << kCtlSpinDays << kCtlDaysText << "Days" << 7 << 365
                             << 1 << "In other words, you will weigh 180 lbs. in 8 days.";
}

void AccessibilityTest::spinButtonsGiveTheirValueAndSayWhatEachStepChanged() {
  QFETCH(int, dialog);
  QFETCH(int, spin);
  QFETCH(int, text);
  QFETCH(QString, name);
  QFETCH(int, minimum);
  QFETCH(int, maximum);
  QFETCH(int, step);
  QFETCH(QString, results);
  DayWindows windows(env_->Run());
  Printouts printouts(env_->dialogs, &env_->printDialogs);
  std::unique_ptr<TemplateDialog> d;
  switch (dialog) {
    case 0:
      d = std::make_unique<CFatWarningDlg>(windows);
      break;
    case 1:
      d = std::make_unique<CDesirableWeightDlg>(env_->profile);
      break;
    case 2:
      d = std::make_unique<CCaloricNeedDlg>(env_->profile);
      break;
    case 3:
      d = std::make_unique<CBodyMassDlg>(env_->profile);
      break;
    default:
      d = std::make_unique<CWeightPlanDlg>(BuiltInFoods(), env_->reports, printouts, env_->profile,
                                           env_->dialogs);
      break;
  }
  QVERIFY(Open(*d));
  QWidget* button = FindCustomControl(d.get(), spin);
  QAccessibleInterface* iface = Accessible(button);
  QCOMPARE(iface->role(), QAccessible::SpinBox);
  QCOMPARE(NameOf(iface), name);
  QAccessibleValueInterface* value = iface->valueInterface();
  QVERIFY(value != nullptr);
  QCOMPARE(value->minimumValue().toInt(), minimum);
  QCOMPARE(value->maximumValue().toInt(), maximum);
  QCOMPARE(value->minimumStepSize().toInt(), step);

  // A screen reader sets the lowest value: the dialog steps there and shows it.
  Events events;
  value->setCurrentValue(minimum);
  QCOMPARE(value->currentValue().toInt(), minimum);
  QCOMPARE(iface->text(QAccessible::Value), d->ControlText(text));
  QCOMPARE(iface->textInterface()->text(0, -1), d->ControlText(text));
  const QString lowest = d->ControlText(text);

  // Down at the bound changes nothing and says nothing; Up steps and says the new value.
  button->setFocus();
  events.Clear();
  Key(Qt::Key_Down);
  QCOMPARE(value->currentValue().toInt(), minimum);
  QVERIFY(events.Of(QAccessible::ValueChanged, button).isEmpty());
  Key(Qt::Key_Up);
  QCOMPARE(value->currentValue().toInt(), minimum + step);
  const QList<Events::Event> changes = events.Of(QAccessible::ValueChanged, button);
  QCOMPARE(changes.size(), 1);
  QCOMPARE(changes[0].value.toInt(), minimum + step);
  QVERIFY(d->ControlText(text) != lowest);
  QCOMPARE(iface->text(QAccessible::Value), d->ControlText(text));
  // The results that step changed, each line as it reads, said once after the value and
  // kept as the description.
  QCOMPARE(events.Said(), results.isEmpty() ? QStringList{} : QStringList{results});
  QCOMPARE(iface->text(QAccessible::Description), results);

  // And at the top.
  value->setCurrentValue(maximum);
  QCOMPARE(value->currentValue().toInt(), maximum);
  events.Clear();
  Key(Qt::Key_Up);
  QCOMPARE(value->currentValue().toInt(), maximum);
  QVERIFY(events.Of(QAccessible::ValueChanged, button).isEmpty());
}

void AccessibilityTest::theSexesAreRadioButtons() {
  CBodyMassDlg bmi(env_->profile);
  CDesirableWeightDlg desirable(env_->profile);
  for (TemplateDialog* dialog :
       {static_cast<TemplateDialog*>(&bmi), static_cast<TemplateDialog*>(&desirable)}) {
    QVERIFY(Open(*dialog));
    for (int id : {kCtlMale, kCtlFemale}) {
      QAccessibleInterface* iface = Accessible(dialog->Control(id));
      QCOMPARE(iface->role(), QAccessible::RadioButton);
      QCOMPARE(iface->state().checked, dialog->Control<QRadioButton>(id)->isChecked());
    }
    QCOMPARE(NameOf(dialog->Control(kCtlMale)), QString("Male"));
    QCOMPARE(NameOf(dialog->Control(kCtlFemale)), QString("Female"));
    // Still one of the two.
    dialog->Control<QRadioButton>(kCtlFemale)->click();
    dialog->Control<QRadioButton>(kCtlMale)->click();
    QVERIFY(dialog->Control<QRadioButton>(kCtlMale)->isChecked());
    QVERIFY(!dialog->Control<QRadioButton>(kCtlFemale)->isChecked());
  }
}

void AccessibilityTest::aDialogsTextsAreReadByLinesWithTheirNumbers() {
  WriteSetting(Setting::CaloricAge, 40, env_->profile);
  WriteSetting(Setting::CaloricWeight, 180, env_->profile);
  WriteSetting(Setting::CaloricActivity, 10, env_->profile);
  CCaloricNeedDlg need(env_->profile);
  QVERIFY(Open(need));
  // Each label of a line of several says the whole line; a bare number says nothing alone,
  // and the words before it have it.
  QCOMPARE(NameOf(need.Control(kCtlNeedText)), QString("Daily caloric need: 3450 KCalories."));
  QCOMPARE(NameOf(need.Control(kCtlFatIntakeText)),
           QString("Suggested total fat intake: 115 grams."));
  QStringList needLines;
  for (QLabel* label : need.findChildren<QLabel*>())
    if (label->text() == "Daily caloric need:") needLines << NameOf(label);
  QCOMPARE(needLines, QStringList{"Daily caloric need: 3450 KCalories."});
  // Renewed with its numbers.
  QWidget* age = FindCustomControl(&need, kCtlSpinAge);
  age->setFocus();
  Key(Qt::Key_Up);
  QCOMPARE(NameOf(need.Control(kCtlNeedText)), QString("Daily caloric need: 3440 KCalories."));

  // A line that goes on from the one above is read with it, and a text of its own is named
  // by it alone.
  Printouts printouts(env_->dialogs, &env_->printDialogs);
  CWeightPlanDlg plan(BuiltInFoods(), env_->reports, printouts, env_->profile, env_->dialogs);
  QVERIFY(Open(plan));
  QCOMPARE(NameOf(plan.Control(kCtlMaintenanceText)),
           QString("Calories required to maintain your current weight: 2520 calories a day."));
  QCOMPARE(NameOf(plan.Control(kCtlPlanCountText)), QString("Your 0-day plan: Daily consumption."));
}

void AccessibilityTest::thePlansListsAreNamedByTheirHeadingsAndSayWhatAddingDid() {
  Meals meals;
  meals[0].Append({0, 1.0f});
  QCOMPARE(SaveDayFile("monday.kv2", meals), FileError::None);
  WriteSetting(Setting::PlanCurrentWeight, 180, env_->profile);
  WriteSetting(Setting::PlanActivityLevel, 5, env_->profile);
  Printouts printouts(env_->dialogs, &env_->printDialogs);
  CWeightPlanDlg plan(BuiltInFoods(), env_->reports, printouts, env_->profile, env_->dialogs);
  QVERIFY(Open(plan));
  auto* days = plan.Control<QListWidget>(kCtlDayFiles);
  QCOMPARE(NameOf(days), QString("Daily consumption"));
  QCOMPARE(NameOf(plan.Control(kCtlPlanList)), QString("Your 0-day plan"));
  Events events;
  // Nothing selected: Add to Plan says so.
  plan.Control<QPushButton>(kCtlAddToPlan)->click();
  QCOMPARE(events.Said(),
           QStringList{"No day is selected: choose one in Daily consumption first."});
  // The list that gets the focus selects the line it then says (after its own focus).
  events.Clear();
  days->setFocus();
  QCOMPARE(days->selectedItems().size(), 1);
  QCOMPARE(days->currentRow(), 0);
  QTRY_COMPARE(events.NamesOf(QAccessible::Focus, days), QStringList{"monday.kv2"});
  events.Clear();
  plan.Control<QPushButton>(kCtlAddToPlan)->click();
  QCOMPARE(NameOf(plan.Control(kCtlPlanList)), QString("Your 1-day plan"));
  // One All-Bran: 74 calories a day against 2520.
  const QStringList said = events.Said();
  QCOMPARE(said.size(), 1);
  QVERIFY2(said[0].startsWith("monday.kv2 added to the plan. Your 1-day plan: "),
           qPrintable(said[0]));
  QVERIFY2(said[0].contains("Average daily caloric intake: 74.") &&
               said[0].contains("In other words, you will weigh 135 lbs. in 60 days."),
           qPrintable(said[0]));
  plan.Control<QListWidget>(kCtlPlanList)->setFocus();
  events.Clear();
  plan.Control<QPushButton>(kCtlRemoveFromPlan)->click();
  QVERIFY2(events.Said().value(0).startsWith("monday.kv2 removed from the plan. Your 0-day plan: "),
           qPrintable(events.Said().value(0)));
}

void AccessibilityTest::graphsAreChartsOfNamedPoints() {
  const auto pointNames = [](QAccessibleInterface* graph) {
    QStringList names;
    for (int i = 0; i < graph->childCount(); ++i) names << NameOf(graph->child(i));
    return names;
  };
  // The BMI comparison: bars named by their labels and values; the sex renews three.
  WriteSetting(Setting::BmiSex, kBmiMale, env_->profile);
  CBodyMassDlg bmi(env_->profile);
  QVERIFY(Open(bmi));
  QWidget* graph = FindCustomControl(&bmi, kCtlGraphBmi);
  QAccessibleInterface* chart = Accessible(graph);
  QCOMPARE(chart->role(), QAccessible::Chart);
  QCOMPARE(NameOf(chart), QString("Comparison BMI Values"));
  QStringList names = pointNames(chart);
  QCOMPARE(names.size(), 4);
  QCOMPARE(names.mid(0, 3), (QStringList{"Average 24.3", "Overweight 27.8", "Obese 31.1"}));
  QVERIFY2(names[3].startsWith("You ") && names[3].size() > 4, qPrintable(names[3]));
  QCOMPARE(chart->child(1)->role(), QAccessible::Graphic);
  QCOMPARE(chart->child(1)->parent(), chart);
  QCOMPARE(chart->indexOfChild(chart->child(2)), 2);
  Events events;
  bmi.Control<QRadioButton>(kCtlFemale)->click();
  QCOMPARE(pointNames(chart).mid(0, 3),
           (QStringList{"Average 23.1", "Overweight 27.3", "Obese 32.3"}));
  QCOMPARE(events.NamesOf(QAccessible::NameChanged, graph),
           (QStringList{"Average 23.1", "Overweight 27.3", "Obese 32.3"}));

  // The meal graph of an empty day: shares of nothing, each meal at 0 %.
  WithModalDialog(kCmdNutrientAnalysis, [&](QWidget* dialog) {
    QAccessibleInterface* meals = Accessible(FindCustomControl(dialog, kCtlGraphMeals));
    QCOMPARE(NameOf(meals), QString("Calories Percentage from Each Meal"));
    QCOMPARE(meals->text(QAccessible::Description), QString("No data"));
    QCOMPARE(pointNames(meals).value(0), QString("BREAKFAST 0%"));
    QCOMPARE(meals->childCount(), 6);
  });
  // The day graphs of one All-Bran.
  EatLine(0);
  WithModalDialog(kCmdCaloricAnalysis, [&](QWidget* dialog) {
    QAccessibleInterface* left = Accessible(FindCustomControl(dialog, kCtlGraphDayInfo));
    QCOMPARE(NameOf(left), QString("Nutrients from current day"));
    QCOMPARE(pointNames(left), (QStringList{"Protein 4", "Carbohydrate 21", "Fat 1"}));
    QCOMPARE(NameOf(dialog), QString("Caloric analysis"));
    QAccessibleInterface* right = Accessible(FindCustomControl(dialog, kCtlGraphFatPercent));
    QCOMPARE(NameOf(right), QString("74 calories"));
    // The pie's slices have no labels of their own; they are named as the bars are.
    QCOMPARE(pointNames(right), (QStringList{"Protein 14%", "Carbohydrate 74%", "Fat 12%"}));
  });
  EmptyMeal();
}

void AccessibilityTest::tabReachesAGraphAndTheArrowsReadItsPoints() {
  WriteSetting(Setting::BmiSex, kBmiMale, env_->profile);
  CBodyMassDlg bmi(env_->profile);
  QVERIFY(Open(bmi));
  QWidget* graph = FindCustomControl(&bmi, kCtlGraphBmi);
  FindCustomControl(&bmi, kCtlSpinHeight)->setFocus();
  Events events;
  Key(Qt::Key_Tab);
  QCOMPARE(Focus(), graph);
  QAccessibleInterface* chart = Accessible(graph);
  QVERIFY(chart->state().focusable && chart->state().focused);
  // Named by its title, not by the text beside it in the dialog.
  QCOMPARE(NameOf(chart), QString("Comparison BMI Values"));
  const auto told = [&] {
    QStringList names;
    for (const Events::Event& e : events.Of(QAccessible::Focus, graph))
      if (e.child >= 0) names << e.name;
    return names;
  };
  // The chart has the focus, said with its title and all its points; the keys then go
  // from point to point.
  QCoreApplication::processEvents();
  QVERIFY(told().isEmpty());
  QVERIFY(chart->focusChild() == nullptr);
  const QString you = NameOf(chart->child(3));
  QVERIFY2(you.startsWith("You "), qPrintable(you));
  QCOMPARE(chart->text(QAccessible::Description),
           "Average 24.3, Overweight 27.8, Obese 31.1, " + you);
  const struct {
    Qt::Key key;
    int point;
  } walk[] = {{Qt::Key_Right, 0},
              {Qt::Key_Down, 1},
              {Qt::Key_Right, 2},
              {Qt::Key_Home, 0},
              {Qt::Key_End, 3}};
  for (const auto& step : walk) {
    events.Clear();
    Key(step.key);
    QCOMPARE(told(), QStringList{NameOf(chart->child(step.point))});
    QCOMPARE(chart->focusChild(), chart->child(step.point));
    QVERIFY(chart->child(step.point)->state().focused);
  }
  // At the last point the keys stay; Tab goes on.
  events.Clear();
  Key(Qt::Key_Right);
  QVERIFY(told().isEmpty());
  Key(Qt::Key_Tab);
  QVERIFY(Focus() != graph);
  QVERIFY(chart->focusChild() == nullptr);
}

void AccessibilityTest::menuItemsAndToolButtonsAreNamedWithoutTheirShortcut() {
  CMainFrame* frame = app_->MainFrame();
  QMenu* file = frame->Menus(frame->CurrentMenuId()).front();
  QAccessibleInterface* menu = Accessible(file);
  QStringList names;
  for (int i = 0; i < menu->childCount(); ++i) {
    QAccessibleInterface* item = menu->child(i);
    if (item->role() != QAccessible::MenuItem) continue;
    names << NameOf(item);
    if (item->object() == frame->Action(kCmdFileNew)) {
      QCOMPARE(item->text(QAccessible::Accelerator), QString("Ctrl+N"));
      QCOMPARE(item->parent()->object(), file);
      QCOMPARE(menu->indexOfChild(item), i);
      QCOMPARE(
          item->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
          QStringList{"Ctrl+N"});
    }
  }
  QCOMPARE(names.mid(0, 4), (QStringList{"New", "Open...", "Close", "Save"}));
  for (const QString& n : names) QVERIFY2(!n.contains('\t') && !n.contains('&'), qPrintable(n));

  // Every tool button has a name, the context help button too.
  QStringList buttons;
  for (QToolButton* button : frame->ToolBar()->findChildren<QToolButton*>()) {
    if (button->defaultAction() == nullptr || !button->isVisible()) continue;
    const QString name = NameOf(button);
    QVERIFY2(!name.isEmpty() && !name.contains('\t'), qPrintable(name));
    buttons << name;
  }
  QVERIFY2(buttons.contains("New") && buttons.contains("Help"), qPrintable(buttons.join(", ")));
}

void AccessibilityTest::theHelpPageIsADocumentReadLineByLine() {
  // Called by its title; the day's page says how a screen reader finds things.
  HelpWindow* help = app_->MainFrame()->ShowHelpTopic("day.html");
  QTextBrowser* page = help->Browser();
  QAccessibleInterface* document = Accessible(page);
  QCOMPARE(document->role(), QAccessible::Document);
  QCOMPARE(NameOf(page), QString("The day window"));
  QVERIFY(document->state().readOnly);
  QVERIFY(page->toPlainText().contains("With a screen reader"));
  QAccessibleTextInterface* text = document->textInterface();
  QVERIFY(text != nullptr);
  QCOMPARE(text->characterCount(), page->document()->characterCount() - 1);
  QCOMPARE(text->text(0, text->characterCount()), page->toPlainText());

  // The keys move a caret (which Qt tells screen readers); the line at it is the line shown,
  // where the page wraps it.
  page->setFocus();
  page->moveCursor(QTextCursor::Start);
  for (int i = 0; i < 3; ++i) QTest::keyClick(page, Qt::Key_Down);
  const int caret = text->cursorPosition();
  QVERIFY(caret > 0);
  QCOMPARE(caret, page->textCursor().position());
  int start = 0;
  int end = 0;
  const QString line = text->textAtOffset(caret, QAccessible::LineBoundary, &start, &end);
  QTextCursor shown = page->textCursor();
  shown.movePosition(QTextCursor::StartOfLine);
  QCOMPARE(start, shown.position());
  shown.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
  QCOMPARE(line.trimmed(), shown.selectedText().trimmed());
  QVERIFY(!line.trimmed().isEmpty());
  // The lines before and after it join up with it.
  int beforeStart = 0;
  int beforeEnd = 0;
  text->textBeforeOffset(caret, QAccessible::LineBoundary, &beforeStart, &beforeEnd);
  QCOMPARE(beforeEnd, start);
  int afterStart = 0;
  int afterEnd = 0;
  text->textAfterOffset(caret, QAccessible::LineBoundary, &afterStart, &afterEnd);
  QCOMPARE(afterStart, end);
  help->close();
}

void AccessibilityTest::dayWindowsArePlainPartsNamedWhenAnotherIsChosen() {
  CMainFrame* frame = app_->MainFrame();
  auto* area = frame->findChild<QMdiArea*>();
  QVERIFY(area != nullptr);
  // Orca would say "layered pane" and the day's title after every dialog.
  QCOMPARE(Accessible(area)->role(), QAccessible::Client);
  QMdiSubWindow* first = area->currentSubWindow();
  QAccessibleInterface* window = Accessible(first);
  QCOMPARE(window->role(), QAccessible::Client);
  QCOMPARE(window->parent(), Accessible(area));
  QCOMPARE(Accessible(area)->indexOfChild(window), 0);
  QCOMPARE(NameOf(window), QString("KVT1"));

  Events events;
  frame->OnCommand(kCmdFileNew);
  QTRY_VERIFY(area->currentSubWindow() != first);
  QCOMPARE(events.Said(), QStringList{"KVT2"});
  events.Clear();
  area->setActiveSubWindow(first);
  QCOMPARE(events.Said(), QStringList{"KVT1"});
  // The same window active again (a dialog closed) says nothing.
  events.Clear();
  area->setActiveSubWindow(nullptr);
  area->setActiveSubWindow(first);
  QVERIFY(events.Said().isEmpty());
  QMdiSubWindow* second = area->subWindowList(QMdiArea::CreationOrder).value(1);
  QVERIFY(second != nullptr);
  second->close();
  QTRY_COMPARE(area->subWindowList().size(), 1);
}

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
