// The program as a screen reader meets it, through the real windows and Qt's accessibility
// interfaces: the day window's lists, boxes, value table, fat picture and announcements, the
// spin buttons, radio buttons and graphs of the dialogs, and the menus and tool bar.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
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
  };
  Events() {
    SetAccessibleEventHook([this](QAccessibleEvent& event) {
      Event e{event.type(), event.object(), event.child(), {}, {}};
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
  void Clear() { list.clear(); }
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
  void editsAreAnnouncedWithTheDaysCalories();
  void theFatPictureIsOneImageNamedByWhatItShows();
  void theValueTableIsReadCellByCellFromTheKeyboard();
  void aLineIsFocusedOnlyWhileItsListHasTheFocus();
  void spinButtonsGiveTheirValueAndAnnounceEachStep_data();
  void spinButtonsGiveTheirValueAndAnnounceEachStep();
  void theSexesAreRadioButtons();
  void thePlansListsAreNamedByTheirHeadings();
  void graphsAreChartsOfNamedPoints();
  void menuItemsAndToolButtonsAreNamedWithoutTheirShortcut();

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
      {kCtlValueTable, QAccessible::Table, "Day Total: 0 calories."},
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
  QCOMPARE(NameOf(place->rowHeaderCells().value(0)), QString("Calories"));
  QCOMPARE(NameOf(place->columnHeaderCells().value(0)), QString("Day Total"));
  QCOMPARE(Accessible(Table())->indexOfChild(cell), 5);
  // The empty Food Item column says so.
  QCOMPARE(NameOf(table->cellAt(0, 0)), QString("Weight, Food Item"));
  // No entry shown: the picture is there but not showing.
  QAccessibleInterface* picture = Accessible(Picture());
  QCOMPARE(picture->role(), QAccessible::Graphic);
  QVERIFY(picture->state().invisible);
}

void AccessibilityTest::editsAreAnnouncedWithTheDaysCalories() {
  CRynView* day = Day();
  Events events;
  // All-Bran (74 calories, 12 % from fat) into BREAKFAST.
  EatLine(0);
  QCOMPARE(events.NamesOf(QAccessible::NameChanged, Table()),
           QStringList{"All-Bran breakfast cereal, 1/2 cup (1 oz) added to BREAKFAST: 74 calories. "
                       "Within the fat warning level. Day Total: 74 calories."});
  QCOMPARE(NameOf(Accessible(Table())->tableInterface()->cellAt(1, 0)),
           QString("Calories, Food Item: 74 calories"));

  // Two portions of it.
  events.Clear();
  QLineEdit* amount = Control<QLineEdit>(kCtlAmount);
  amount->setFocus();
  amount->setText("2");
  Key(Qt::Key_O, Qt::AltModifier);
  QCOMPARE(events.NamesOf(QAccessible::NameChanged, Table()),
           QStringList{"All-Bran breakfast cereal, 1/2 cup (1 oz): amount 2, 148 calories. "
                       "Day Total: 148 calories."});

  // Selecting lines and choosing meals are not edits: nothing is announced.
  events.Clear();
  CFoodListBox* entries = Control<CFoodListBox>(kCtlMealList);
  entries->SetSelection(-1);
  Click(entries, 0);
  QCOMPARE(entries->Selection(), 0);
  QVERIFY(events.Of(QAccessible::NameChanged, Table()).isEmpty());

  Key(Qt::Key_D, Qt::AltModifier);
  QCOMPARE(events.NamesOf(QAccessible::NameChanged, Table()),
           QStringList{"All-Bran breakfast cereal, 1/2 cup (1 oz) deleted from BREAKFAST. "
                       "Day Total: 0 calories."});
  QCOMPARE(day->Day().DayTotal().calories, 0);

  // Undone, each step is told as what the undo does.
  events.Clear();
  day->UndoStack().undo();
  day->UndoStack().undo();
  QCOMPARE(events.NamesOf(QAccessible::NameChanged, Table()),
           (QStringList{"All-Bran breakfast cereal, 1/2 cup (1 oz) added to BREAKFAST: 148 "
                        "calories. Within the fat warning level. Day Total: 148 calories.",
                        "All-Bran breakfast cereal, 1/2 cup (1 oz): amount 1, 74 calories. "
                        "Day Total: 74 calories."}));
  EmptyMeal();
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

void AccessibilityTest::aLineIsFocusedOnlyWhileItsListHasTheFocus() {
  CFoodListBox* foods = Control<CFoodListBox>(kCtlFoodList);
  QAccessibleInterface* list = Accessible(foods);
  const auto focusedLines = [&] {
    QList<int> lines;
    for (int i = 0; i < foods->Count(); ++i)
      if (list->child(i)->state().focused) lines << i;
    return lines;
  };
  foods->setFocus();
  foods->SetSelection(0);
  Key(Qt::Key_Down);
  Key(Qt::Key_Down);
  QCOMPARE(focusedLines(), QList<int>{2});
  QCOMPARE(NameOf(list->child(2)), foods->DrawnText(foods->LineText(2)));

  // Tab away: the line stays selected, but nothing in the list is focused.
  Key(Qt::Key_Tab);
  QVERIFY(Focus() != foods);
  QCOMPARE(focusedLines(), QList<int>{});
  QVERIFY(list->child(2)->state().selected);
  // Back again: the same line, told as the focused one (after the list's own focus, on the
  // next turn of the event loop), and the arrows go on from it.
  QCoreApplication::processEvents();
  Events events;
  const auto told = [&](QAccessible::Event type) {
    QList<int> lines;
    for (const Events::Event& e : events.Of(type, foods)) lines << e.child;
    return lines;
  };
  Key(Qt::Key_Backtab);
  QCOMPARE(Focus(), foods);
  QCOMPARE(focusedLines(), QList<int>{2});
  QTRY_COMPARE(told(QAccessible::Focus), QList<int>{2});
  QCOMPARE(list->focusChild(), list->child(2));
  events.Clear();
  Key(Qt::Key_Down);
  QCOMPARE(foods->Selection(), 3);
  QCOMPARE(told(QAccessible::Focus), QList<int>{3});
  QCOMPARE(told(QAccessible::SelectionAdd), QList<int>{3});
  QCOMPARE(told(QAccessible::SelectionRemove), QList<int>{2});
  QCOMPARE(list->child(3)->role(), QAccessible::ListItem);
  QVERIFY(list->child(3)->state().selected && !list->child(2)->state().selected);
  QVERIFY(!list->child(3)->rect().isEmpty());
  QCOMPARE(list->childAt(list->child(3)->rect().center().x(), list->child(3)->rect().center().y()),
           list->child(3));

  // A line selected while the list has no focus is the one focused when it gets it.
  Key(Qt::Key_E, Qt::AltModifier);
  Key(Qt::Key_E, Qt::AltModifier);
  CFoodListBox* entries = Control<CFoodListBox>(kCtlMealList);
  QAccessibleInterface* entryList = Accessible(entries);
  QCOMPARE(entries->Selection(), 1);
  QVERIFY(!entryList->child(1)->state().focused);
  entries->setFocus();
  QVERIFY(entryList->child(1)->state().focused);
  QVERIFY(!entryList->child(0)->state().focused);
  // Deleting the first line while the focus is elsewhere moves the current line, as it would
  // move with the focus; the list's lines for screen readers are new ones then, named as
  // the lines now read.
  Key(Qt::Key_Up);
  const QAccessible::Id firstLine = QAccessible::uniqueId(entryList->child(0));
  const QString secondName = NameOf(entryList->child(1));
  Control<QPushButton>(kCtlDelete)->setFocus();
  Key(Qt::Key_D, Qt::AltModifier);
  QCOMPARE(entries->Count(), 1);
  QVERIFY(!entries->currentIndex().isValid());
  entries->setFocus();
  QCOMPARE(entries->currentIndex().row(), 0);
  QCOMPARE(entryList->childCount(), 1);
  QVERIFY(QAccessible::uniqueId(entryList->child(0)) != firstLine);
  QCOMPARE(NameOf(entryList->child(0)), secondName);
  QVERIFY(entryList->child(0)->state().focused);
  EmptyMeal();
}

void AccessibilityTest::spinButtonsGiveTheirValueAndAnnounceEachStep_data() {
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

void AccessibilityTest::spinButtonsGiveTheirValueAndAnnounceEachStep() {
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
  // The results that step changed, each line as it reads, told as the description.
  QCOMPARE(iface->text(QAccessible::Description), results);
  QCOMPARE(events.Of(QAccessible::DescriptionChanged, button).size(), results.isEmpty() ? 0 : 1);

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

void AccessibilityTest::thePlansListsAreNamedByTheirHeadings() {
  Meals meals;
  meals[0].Append({0, 1.0f});
  QCOMPARE(SaveDayFile("monday.kv2", meals), FileError::None);
  Printouts printouts(env_->dialogs, &env_->printDialogs);
  CWeightPlanDlg plan(BuiltInFoods(), env_->reports, printouts, env_->profile, env_->dialogs);
  QVERIFY(Open(plan));
  auto* days = plan.Control<QListWidget>(kCtlDayFiles);
  QCOMPARE(NameOf(days), QString("Daily consumption"));
  QCOMPARE(NameOf(plan.Control(kCtlPlanList)), QString("Your 0-day plan"));
  days->item(0)->setSelected(true);
  plan.Control<QPushButton>(kCtlAddToPlan)->click();
  QCOMPARE(NameOf(plan.Control(kCtlPlanList)), QString("Your 1-day plan"));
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

  // The help page is called by its title, and the day's says how a screen reader finds things.
  HelpWindow* help = frame->ShowHelpTopic("day.html");
  QCOMPARE(NameOf(help->Browser()), QString("The day window"));
  QVERIFY(help->Browser()->toPlainText().contains("With a screen reader"));
  help->close();
}

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
