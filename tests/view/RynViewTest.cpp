// The day window through its controls: lists and modes, search, eating, deleting, amounts,
// the totals and the fat picture, the modified flag, and a day made with the keyboard.
#include <QAccessible>

#include "ViewFixture.h"
#include "day/DayArchive.h"
#include "framework/FileDialogs.h"
#include "framework/Settings.h"
#include "ids/CommandIds.h"

namespace kelvora {

using namespace test;
using namespace ids;

namespace {

// Drives a day window through its lists, selectors, buttons and commands, and compares what the
// controls show with the day behind them. Each test builds its own ViewFixture, which opens the
// windows and collects the messages they raise. After setting a selector's index in code, the
// tests call ListGroup or ShowMeal themselves to bring the list up to date. Expected totals are
// worked out afresh from the entries by MealTotal and DayTotal. These personal foods get the codes
// 1000, 1001 and 1002 in line order, and several tests rely on that.
const QList<QByteArray> kPersonalLines = {
    "\"Apple pie (1 slice)\",155,405,3,60,18",
    "\"Granny's cheerios bar (1 bar)\",40,180,2,25,8",
    "\"Mystery 12 soup (1 bowl)\",250,120,6,15,4",
};

void SetThreshold(ViewFixture& f, int percent) {
  WriteSetting(Setting::FatWarningPercent, percent, f.Settings());
}

// All a day window shows of its day.
struct Shown {
  int meal;
  QStringList lines;
  // Is -1 when no line is selected.
  int selection;
  QString amount;
  QStringList entry, mealTotal, dayTotal;
  QString picture;
  // The defaulted comparison covers each member, so a member added later is compared without
  // further work; toString must be extended by hand.
  friend bool operator==(const Shown&, const Shown&) = default;
};

// Reads the texts from the controls and not from the day, so a control that was not refreshed
// shows up as a difference. The values in the braces must stay in the order of the members of
// Shown.
Shown ShownBy(CRynView* v) {
  QStringList lines;
  for (int i = 0; i < MealList(v)->Count(); ++i) lines << MealList(v)->LineText(i);
  return {v->CurrentMeal(),     lines,        MealList(v)->Selection(),
          AmountBox(v)->text(), Column(v, 0), Column(v, 1),
          Column(v, 2),         Picture(v)};
}

// QCOMPARE finds this by argument-dependent lookup when two snapshots differ, so it has to stay in
// the same namespace as Shown. QCOMPARE also frees the returned text.
char* toString(const Shown& s) {
  return QTest::toString(QStringLiteral("meal %1 [%2] selected %3 amount '%4' entry %5 meal %6 "
                                        "day %7 picture %8")
                             .arg(s.meal)
                             .arg(s.lines.join(" | "))
                             .arg(s.selection)
                             .arg(s.amount, s.entry.join(','), s.mealTotal.join(','),
                                  s.dayTotal.join(','), s.picture));
}

}  // namespace

class RynViewTest : public QObject {
  Q_OBJECT
 private slots:
  void firstDayIsMaximisedAndLaterDaysShareItsLayout();
  void aNewDayStartsInGroupsModeWithTheFirstGroup();
  void groupsSearchAndPersonalFoodsModes();
  void searchComparesNamesInAnyCase_data();
  void searchComparesNamesInAnyCase();
  void searchWithoutMatchesSaysSoAndSelectsTheText();
  void withoutPersonalFileThePersonalListSaysSo();
  void eatingDeletingAndAmountsKeepTheTotals();
  void eatingAndDeletingChangeOnlyTheirLine();
  void amountsAreReadAsTypedAndLimited_data();
  void amountsAreReadAsTypedAndLimited();
  void withoutASelectedLineNothingHappens();
  void fatPictureSwitchesAtTheThreshold_data();
  void fatPictureSwitchesAtTheThreshold();
  void aSavedDayOpensWithItsLinesAndTotals();
  void onlyEditingMarksTheDayModified();
  void aDayMadeWithTheKeyboardAlone();
  void undoAndRedoPutBackTheDayAndTheWindow();
  void aFullDayRefusesAnotherEntry();
  void linesKeepTheirFoodsCodes();
  void severalEntriesAreChosenAsInAnyList();
};

void RynViewTest::firstDayIsMaximisedAndLaterDaysShareItsLayout() {
  ViewFixture f;
  CRynView* first = f.NewDay();
  QMdiSubWindow* window = f.Docs().WindowOf(&first->Document());
  QVERIFY(window->isMaximized());
  QCOMPARE(first->LayoutSize(), f.Area().viewport()->size());
  const QRect mealList = MealList(first)->geometry();
  const QRect amountOk = Button(first, kCtlAmountOk)->geometry();
  // The first window is made smaller before the second day opens. A layout taken from the first
  // window's present size would therefore differ from the one recorded above.
  window->showNormal();
  window->resize(500, 300);
  CRynView* second = f.NewDay();
  f.Docs().WindowOf(&second->Document())->showNormal();
  QCOMPARE(MealList(second)->geometry(), mealList);
  QCOMPARE(Button(second, kCtlAmountOk)->geometry(), amountOk);
  // The layout reached from the font: the lists end before the middle, the table at the foot.
  QVERIFY(mealList.right() < first->LayoutSize().width() / 2);
  QVERIFY(FoodList(first)->geometry().left() > first->LayoutSize().width() / 2);
}

void RynViewTest::aNewDayStartsInGroupsModeWithTheFirstGroup() {
  ViewFixture f;
  CRynView* v = f.NewDay();
  QCOMPARE(MealSelector(v)->count(), 6);
  QCOMPARE(MealSelector(v)->itemText(3), QString("SNACK - Afternoon"));
  QCOMPARE(MealSelector(v)->currentIndex(), 0);
  QCOMPARE(GroupSelector(v)->count(), 29);
  QCOMPARE(GroupSelector(v)->itemText(28), QString("MISCELLANEOUS ITEMS"));
  QCOMPARE(FoodList(v)->Count(), 34);
  QCOMPARE(FoodList(v)->Selection(), 0);
  QCOMPARE(FoodList(v)->LineText(5), QString("5;Cheerios breakfast cereal - 1.25 cup (1 oz)"));
  QCOMPARE(MealList(v)->Count(), 0);
  // isVisibleTo asks about the control relative to the view, so the answer does not depend on
  // whether the window itself is on screen.
  QVERIFY(GroupSelector(v)->isVisibleTo(v));
  QVERIFY(!SearchBox(v)->isVisibleTo(v));
  QVERIFY(!Button(v, kCtlSearch)->isVisibleTo(v));
  // Without a selected meal line the entry column is blank, while the meal and day columns show
  // zeros. Blank means that there is no entry, and zero is a real sum.
  QCOMPARE(Column(v, 0), QStringList({"", "", "", "", ""}));
  QCOMPARE(Column(v, 1), QStringList({"0", "0", "0", "0", "0"}));
  QCOMPARE(Column(v, 2), QStringList({"0", "0", "0", "0", "0"}));
  QCOMPARE(AmountBox(v)->text(), QString());
  QCOMPARE(Picture(v), QString("none"));
  // The group VEAL: its two foods, the first selected.
  GroupSelector(v)->setCurrentIndex(19);
  v->ListGroup();
  QCOMPARE(FoodList(v)->Count(), 2);
  QCOMPARE(FoodList(v)->LineText(0),
           QString("617;Veal, medium fat, bone removed, cutlet, braised or broiled (3 oz)"));
  QCOMPARE(FoodList(v)->LineText(1),
           QString("618;Veal, medium fat, bone removed, rib, roasted (3 oz)"));
  QCOMPARE(FoodList(v)->Selection(), 0);
  // Every Options command of the day is answered, the print and analysis ones not yet.
  for (int id : {kCmdSearchMode, kCmdGroupsMode, kCmdPersonalFoods, kCmdFatWarning})
    QVERIFY(v->HandlesCommand(id));
  for (int id : {kCmdPrint, kCmdPrinterFont, kCmdCaloricAnalysis, kCmdNutrientAnalysis})
    QVERIFY(!v->HandlesCommand(id));
}

void RynViewTest::groupsSearchAndPersonalFoodsModes() {
  ViewFixture f(kPersonalLines);
  CRynView* v = f.NewDay();
  f.Area().activateWindow();
  GroupSelector(v)->setCurrentIndex(5);
  v->ListGroup();
  // Kept to prove later that groups mode lists group 5 again, and not the first group.
  const QString eggs = FoodList(v)->LineText(0);

  v->OnCommand(kCmdSearchMode);
  QVERIFY(!GroupSelector(v)->isVisibleTo(v));
  QVERIFY(SearchBox(v)->isVisibleTo(v) && Button(v, kCtlSearch)->isVisibleTo(v));
  QCOMPARE(SearchBox(v)->text(), QString("Enter text to be searched"));
  // The whole prompt is selected and the box has the focus, so the first key typed replaces it.
  QCOMPARE(SearchBox(v)->selectedText(), SearchBox(v)->text());
  QCOMPARE(v->focusWidget(), SearchBox(v));
  QCOMPARE(FoodList(v)->Count(), 0);
  // Search mode again restores the prompt and empties the list.
  SearchBox(v)->setText("pie");
  v->Search();
  QVERIFY(FoodList(v)->Count() > 0);
  v->OnCommand(kCmdSearchMode);
  QCOMPARE(SearchBox(v)->text(), QString("Enter text to be searched"));
  QCOMPARE(FoodList(v)->Count(), 0);
  // The personal foods under the search box, which stays.
  v->OnCommand(kCmdPersonalFoods);
  QCOMPARE(FoodList(v)->Count(), 3);
  QCOMPARE(FoodList(v)->LineText(1), QString("1001;Granny's cheerios bar (1 bar)"));
  QVERIFY(SearchBox(v)->isVisibleTo(v));
  // Groups mode shows again the group chosen before the search.
  v->OnCommand(kCmdGroupsMode);
  QVERIFY(GroupSelector(v)->isVisibleTo(v) && !SearchBox(v)->isVisibleTo(v));
  QCOMPARE(FoodList(v)->LineText(0), eggs);
  // Asking for groups mode while already in it must leave the group and its list as they are.
  v->OnCommand(kCmdGroupsMode);
  QCOMPARE(FoodList(v)->LineText(0), eggs);
  // The personal foods in groups mode; choosing a group replaces them.
  v->OnCommand(kCmdPersonalFoods);
  QCOMPARE(FoodList(v)->LineText(0), QString("1000;Apple pie (1 slice)"));
  QVERIFY(GroupSelector(v)->isVisibleTo(v));
  GroupSelector(v)->setCurrentIndex(19);
  v->ListGroup();
  QCOMPARE(FoodList(v)->Count(), 2);
  QVERIFY(f.messages.isEmpty());
}

void RynViewTest::searchComparesNamesInAnyCase_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QStringList>("some");  // lines that must be found
  QTest::addColumn<QStringList>("none");  // lines that must not
  QTest::addColumn<int>("count");         // -1: any
  // Two built-in names and one personal name match, which makes 3, whatever the case of their
  // letters.
  QTest::newRow("capitals") << "CHEERIOS"
                            << QStringList{"5;Cheerios breakfast cereal - 1.25 cup (1 oz)",
                                           "18;Honey Nut Cheerios breakfast cereal, 3/4 cup (1 oz)",
                                           "1001;Granny's cheerios bar (1 bar)"}
                            << QStringList{} << 3;
  // Food 12 has the digits in its code but not in its name, so it must stay out. The number of
  // matches is left open with -1.
  QTest::newRow("digits are not codes")
      << "12" << QStringList{"1002;Mystery 12 soup (1 bowl)"}
      << QStringList{"12;Froot Loops breakfast cereal, 1 cup (1 oz)"} << -1;
  // A blank is searched for like any other text and is not trimmed away. It is expected to match
  // 908 built-in and 3 personal names, 911 in all.
  QTest::newRow("one blank") << " " << QStringList{"0;All-Bran breakfast cereal, 1/2 cup (1 oz)"}
                             << QStringList{} << 908 + 3;
}

void RynViewTest::searchComparesNamesInAnyCase() {
  QFETCH(QString, text);
  QFETCH(QStringList, some);
  QFETCH(QStringList, none);
  QFETCH(int, count);
  ViewFixture f(kPersonalLines);
  CRynView* v = f.NewDay();
  v->OnCommand(kCmdSearchMode);
  SearchBox(v)->setText(text);
  Button(v, kCtlSearch)->click();
  QStringList found;
  for (int i = 0; i < FoodList(v)->Count(); ++i) found.append(FoodList(v)->LineText(i));
  for (const QString& line : some) QVERIFY2(found.contains(line), qPrintable(line));
  for (const QString& line : none) QVERIFY2(!found.contains(line), qPrintable(line));
  if (count >= 0) QCOMPARE(found.size(), count);
  // Built-in foods first, in code order; personal foods after them.
  QVERIFY(!found.isEmpty());
  QCOMPARE(FoodList(v)->Selection(), 0);
  // Starts at -1 so that code 0 passes the first comparison. Since each code must be greater than
  // the last, the loop also catches a food listed twice, and it puts the personal codes from 1000
  // on at the end.
  int last = -1;
  for (const QString& line : found) {
    const int code = line.section(';', 0, 0).toInt();
    QVERIFY(code > last);
    last = code;
  }
}

void RynViewTest::searchWithoutMatchesSaysSoAndSelectsTheText() {
  ViewFixture f(kPersonalLines);
  CRynView* v = f.NewDay();
  f.Area().activateWindow();
  v->OnCommand(kCmdSearchMode);
  // Takes the focus away from the search box, so that finding it there at the end proves that the
  // failed search put it back.
  MealList(v)->setFocus();
  // The untouched prompt is searched for as it stands.
  Button(v, kCtlSearch)->click();
  QCOMPARE(f.messages, QStringList{"No entry found!"});
  QCOMPARE(FoodList(v)->Count(), 0);
  QCOMPARE(SearchBox(v)->selectedText(), QString("Enter text to be searched"));
  QCOMPARE(v->focusWidget(), SearchBox(v));
}

void RynViewTest::withoutPersonalFileThePersonalListSaysSo() {
  // The second argument leaves the fixture without a personal food file.
  ViewFixture f({}, false);
  CRynView* v = f.NewDay();
  const QString first = FoodList(v)->LineText(0);
  v->OnCommand(kCmdPersonalFoods);
  QCOMPARE(f.messages, QStringList{"You don't have a personal food database."});
  // The refused command leaves the group's 34 lines in place; it must not empty the list first.
  QCOMPARE(FoodList(v)->LineText(0), first);
  QCOMPARE(FoodList(v)->Count(), 34);
  // The search covers the built-in foods only, without a word.
  v->OnCommand(kCmdSearchMode);
  SearchBox(v)->setText(" ");
  v->Search();
  QCOMPARE(FoodList(v)->Count(), 908);
  // Still the one message from the personal foods command, so the search added none.
  QCOMPARE(f.messages.size(), 1);
}

void RynViewTest::eatingDeletingAndAmountsKeepTheTotals() {
  ViewFixture f(kPersonalLines);
  CRynView* v = f.NewDay();
  // A reference to the day's own meals, so it follows each edit below without being fetched again.
  const Meals& meals = v->Day().AllMeals();
  // Run after each edit. It adds up the entries from scratch and compares the sums with the two
  // total columns and with the total that the day holds, so an error in updating any of them shows
  // at the step that caused it.
  const auto check = [&] {
    QCOMPARE(Column(v, 1),
             Texts(MealTotal(v->Day().Foods(), meals[static_cast<std::size_t>(v->CurrentMeal())])));
    QCOMPARE(Column(v, 2), Texts(DayTotal(v->Day().Foods(), meals)));
    QCOMPARE(v->Day().DayTotal(), DayTotal(v->Day().Foods(), meals));
  };
  // Butter, pat twice in breakfast, by the button and by a double click.
  GroupSelector(v)->setCurrentIndex(6);
  v->ListGroup();
  QCOMPARE(FoodList(v)->LineText(0), QString("161;Butter, pat (1 pat)"));
  Button(v, kCtlEat)->click();
  QCOMPARE(MealList(v)->LineText(0), QString("161;Butter, pat (1 pat)"));
  QCOMPARE(MealList(v)->Selection(), 0);
  // A whole amount is shown with its decimal point, so one portion reads as 1 followed by a dot.
  QCOMPARE(AmountBox(v)->text(), QString("1."));
  QCOMPARE(Column(v, 0), QStringList({"5", "35", "0", "0", "4"}));
  check();
  const QPoint first = FoodList(v)->visualRect(FoodList(v)->model()->index(0, 0)).center();
  QTest::mouseClick(FoodList(v)->viewport(), Qt::LeftButton, {}, first);
  QTest::mouseDClick(FoodList(v)->viewport(), Qt::LeftButton, {}, first);
  // The single click only selects and the double click eats once, so the meal grows from one line
  // to two.
  QCOMPARE(MealList(v)->Count(), 2);
  QCOMPARE(MealList(v)->LineText(1), MealList(v)->LineText(0));
  check();
  // A personal food in lunch.
  MealSelector(v)->setCurrentIndex(2);
  v->ShowMeal();
  QCOMPARE(MealList(v)->Count(), 0);
  v->OnCommand(kCmdPersonalFoods);
  Button(v, kCtlEat)->click();
  // The meal holds the food's code, and 1000 is the first line of the personal file.
  QCOMPARE(meals[2][0].code, FoodCode{1000});
  QCOMPARE(Column(v, 0), QStringList({"155", "405", "3", "60", "18"}));
  check();
  // 2.5 portions of it: the totals move by the difference of the truncated entry values.
  AmountBox(v)->setText("2.5");
  Button(v, kCtlAmountOk)->click();
  // 2.5 has an exact float value, so comparing it with the literal is sound.
  QCOMPARE(meals[2][0].amount, 2.5f);
  QCOMPARE(AmountBox(v)->text(), QString("2.5"));
  // Each value is multiplied and cut to a whole number on its own: 155 * 2.5 = 387.5 gives 387,
  // 405 * 2.5 = 1012.5 gives 1012, and 3 * 2.5 = 7.5 gives 7.
  QCOMPARE(Column(v, 0), QStringList({"387", "1012", "7", "150", "45"}));
  check();
  // Deleting one butter leaves the other and takes exactly one entry off.
  MealSelector(v)->setCurrentIndex(0);
  v->ShowMeal();
  ClickLine(MealList(v), 1);
  QCOMPARE(Column(v, 0), QStringList({"5", "35", "0", "0", "4"}));
  Button(v, kCtlDelete)->click();
  QCOMPARE(MealList(v)->Count(), 1);
  // No neighbouring line is selected after a deletion, which is why the entry column, the amount
  // and the picture are blank in the checks that follow.
  QCOMPARE(MealList(v)->Selection(), -1);
  QCOMPARE(Column(v, 0), QStringList({"", "", "", "", ""}));
  QCOMPARE(AmountBox(v)->text(), QString());
  QCOMPARE(Picture(v), QString("none"));
  check();
  // The only entry gone: the meal is back to zeros, the day to lunch alone.
  ClickLine(MealList(v), 0);
  Button(v, kCtlDelete)->click();
  QCOMPARE(Column(v, 1), QStringList({"0", "0", "0", "0", "0"}));
  // Breakfast is empty and lunch is the only meal with an entry, so the day's total must equal
  // lunch's.
  QCOMPARE(v->Day().DayTotal(), MealTotal(v->Day().Foods(), meals[2]));
  check();
}

void RynViewTest::eatingAndDeletingChangeOnlyTheirLine() {
  ViewFixture f;
  CRynView* v = f.NewDay();
  GroupSelector(v)->setCurrentIndex(6);
  v->ListGroup();
  // Four entries give the later steps lines both before and after the one they touch.
  for (int line : {0, 1, 2, 3}) {
    FoodList(v)->SetSelection(line);
    v->Eat();
  }
  const QAbstractItemModel* meal = MealList(v)->model();
  // The spies are attached after the four entries are in place, so their counts start at zero.
  // They watch this one model object, so the list has to keep it for the whole test.
  QSignalSpy inserted(meal, &QAbstractItemModel::rowsInserted);
  QSignalSpy removed(meal, &QAbstractItemModel::rowsRemoved);
  QSignalSpy reset(meal, &QAbstractItemModel::modelReset);
  QSignalSpy changed(meal, &QAbstractItemModel::dataChanged);
  const auto lines = [v] {
    QStringList texts;
    for (int i = 0; i < MealList(v)->Count(); ++i) texts.append(MealList(v)->LineText(i));
    return texts;
  };
  QStringList expected = lines();
  // Eating appends one line.
  FoodList(v)->SetSelection(5);
  v->Eat();
  QCOMPARE(inserted.size(), 1);
  // Arguments 1 and 2 of the signal are the first and last row. Rows 0 to 3 were taken, so the new
  // line is row 4 alone.
  QCOMPARE(inserted[0][1].toInt(), 4);
  QCOMPARE(inserted[0][2].toInt(), 4);
  expected.append(FoodList(v)->LineText(5));
  QCOMPARE(lines(), expected);
  // Deleting takes its line alone; a new amount leaves the lines as they are.
  ClickLine(MealList(v), 1);
  v->Delete();
  QCOMPARE(removed.size(), 1);
  QCOMPARE(removed[0][1].toInt(), 1);
  QCOMPARE(removed[0][2].toInt(), 1);
  expected.removeAt(1);
  QCOMPARE(lines(), expected);
  ClickLine(MealList(v), 2);
  AmountBox(v)->setText("3");
  v->ApplyAmount();
  QCOMPARE(lines(), expected);
  QCOMPARE(inserted.size(), 1);
  QCOMPARE(removed.size(), 1);
  // A list cleared and filled anew would show the right texts too; the absence of a reset is what
  // proves the change was made line by line.
  QCOMPARE(reset.size(), 0);
  QCOMPARE(changed.size(), 0);
}

void RynViewTest::amountsAreReadAsTypedAndLimited_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("shown");
  // Zero, negative numbers and text that is no number fall back to one portion; they are not
  // raised to the least amount of 0.1.
  QTest::newRow("zero") << "0"
                        << "1.";
  QTest::newRow("negative") << "-3"
                            << "1.";
  QTest::newRow("letters") << "abc"
                           << "1.";
  // A positive number below the least amount is raised to 0.1, unlike zero, which becomes 1.
  QTest::newRow("below the least") << "0.05"
                                   << "0.1";
  QTest::newRow("too many") << "250"
                            << "100.";
  QTest::newRow("exponent") << "1e2"
                            << "100.";
  // The fifth character is dropped and not rounded: 12.75 becomes 12.7, not 12.8. The day holds
  // 12.7 as well, not the longer number.
  QTest::newRow("four characters") << "12.75"
                                   << "12.7";
  // Four characters are enough to write a number far beyond the range, and it ends at the same
  // limit as 250.
  QTest::newRow("huge") << "1e99"
                        << "100.";
  QTest::newRow("a half") << ".5"
                          << "0.5";
  // Decimal numbers only: what the C library would also read as 16, infinity or not a
  // number is no number.
  QTest::newRow("hexadecimal") << "0x10"
                               << "1.";
  QTest::newRow("infinity") << "inf"
                            << "1.";
  QTest::newRow("not a number") << "nan"
                                << "1.";
}

void RynViewTest::amountsAreReadAsTypedAndLimited() {
  QFETCH(QString, typed);
  QFETCH(QString, shown);
  ViewFixture f;
  CRynView* v = f.NewDay();
  Button(v, kCtlEat)->click();
  // Eating has already marked the day as modified. Clearing the mark here makes the check below
  // speak for the amount alone.
  v->Document().SetModified(false);
  AmountBox(v)->setText(typed);
  Button(v, kCtlAmountOk)->click();
  QCOMPARE(AmountBox(v)->text(), shown);
  QCOMPARE(v->Day().AllMeals()[0][0].amount, shown.toFloat());
  // Holds for the rows that end at 1 as well. There the amount equals the one before, and applying
  // it still counts as an edit.
  QVERIFY(v->Document().IsModified());
  QCOMPARE(Column(v, 0), Texts(EntryValues(v->Day().Foods(), v->Day().AllMeals()[0][0])));
}

void RynViewTest::withoutASelectedLineNothingHappens() {
  ViewFixture f;
  CRynView* v = f.NewDay();
  Button(v, kCtlEat)->click();
  Button(v, kCtlEat)->click();
  MealSelector(v)->setCurrentIndex(1);
  // Leaving the meal and coming back drops the selection that eating had made, which gives the
  // state this test needs.
  v->ShowMeal();
  MealSelector(v)->setCurrentIndex(0);
  v->ShowMeal();
  QCOMPARE(MealList(v)->Selection(), -1);
  v->Document().SetModified(false);
  AmountBox(v)->setText("3");
  Button(v, kCtlAmountOk)->click();
  Button(v, kCtlDelete)->click();
  QCOMPARE(MealList(v)->Count(), 2);
  // The typed 3 stays in the box, since neither button finds an entry to act on and so neither
  // refreshes the box.
  QCOMPARE(AmountBox(v)->text(), QString("3"));
  QVERIFY(!v->Document().IsModified());
  // A selection of -1 clears the food list, so I Eat has no food to add and the meal stays at two
  // lines.
  FoodList(v)->SetSelection(-1);
  Button(v, kCtlEat)->click();
  QCOMPARE(MealList(v)->Count(), 2);
}

void RynViewTest::fatPictureSwitchesAtTheThreshold_data() {
  QTest::addColumn<int>("threshold");
  QTest::addColumn<QString>("picture");
  // Bagels (code 436): 2 g fat of 200 kcal, 9% of the calories from fat.
  QTest::newRow("below") << 10 << "within";
  // The percentage is 2 * 9 * 100 / 200 = 9. A value equal to the threshold already counts as
  // over.
  QTest::newRow("at") << 9 << "over";
  QTest::newRow("above") << 8 << "over";
  QTest::newRow("zero") << 0 << "over";
}

void RynViewTest::fatPictureSwitchesAtTheThreshold() {
  QFETCH(int, threshold);
  QFETCH(QString, picture);
  ViewFixture f;
  SetThreshold(f, threshold);
  CRynView* v = f.NewDay();
  GroupSelector(v)->setCurrentIndex(14);
  v->ListGroup();
  QCOMPARE(FoodList(v)->LineText(0), QString("436;Bagels, enriched (1 bagel)"));
  Button(v, kCtlEat)->click();
  QCOMPARE(Picture(v), picture);
  // Showing the entry again judges it again, the same way.
  MealSelector(v)->setCurrentIndex(0);
  v->ShowMeal();
  QCOMPARE(Picture(v), QString("none"));
  ClickLine(MealList(v), 0);
  QCOMPARE(Picture(v), picture);
}

void RynViewTest::aSavedDayOpensWithItsLinesAndTotals() {
  ViewFixture f(kPersonalLines);
  Meals meals;
  meals[0].Append({34, 1.0f});
  meals[0].Append({1002, 2.0f});
  meals[0].Append({1009, 2.0f});  // its line has gone from the personal file
  // An entry in a second meal makes the day's total differ from breakfast's, so a mix-up of the
  // two columns would be noticed.
  meals[4].Append({161, 2.5f});
  const QString path = f.Path("day.kv2");
  QCOMPARE(SaveDayFile(QFile::encodeName(path).toStdString(), meals), FileError::None);
  CRynView* v = f.Open(path);
  QCOMPARE(MealList(v)->Count(), 3);
  QCOMPARE(MealList(v)->LineText(1), QString("1002;Mystery 12 soup (1 bowl)"));
  QCOMPARE(MealList(v)->LineText(2), QString("9999;Food has been deleted from personal database!"));
  QCOMPARE(Column(v, 1), Texts(MealTotal(v->Day().Foods(), meals[0])));
  QCOMPARE(Column(v, 2), Texts(DayTotal(v->Day().Foods(), meals)));
  ClickLine(MealList(v), 2);
  // The missing food still shows values: its 2 portions give 2 in the first row and zeros in the
  // others.
  QCOMPARE(Column(v, 0), QStringList({"2", "0", "0", "0", "0"}));
  QCOMPARE(AmountBox(v)->text(), QString("2."));
  QVERIFY(!v->Document().IsModified());
}

void RynViewTest::onlyEditingMarksTheDayModified() {
  ViewFixture f;
  CRynView* v = f.NewDay();
  MealSelector(v)->setCurrentIndex(3);
  v->ShowMeal();
  GroupSelector(v)->setCurrentIndex(2);
  v->ListGroup();
  ClickLine(FoodList(v), 1);
  v->OnCommand(kCmdSearchMode);
  v->OnCommand(kCmdGroupsMode);
  QVERIFY(!v->Document().IsModified());
  // Browsing through meals, groups and modes is no edit, so the day closes without a question.
  QVERIFY(f.Docs().Close(&v->Document()));
  QVERIFY(f.messages.isEmpty());

  // The first day has been closed, so the pointer is set to a new view before it is used again.
  v = f.NewDay();
  Button(v, kCtlEat)->click();
  QVERIFY(v->Document().IsModified());
  // The fixture gives this answer to the question about saving. Cancel must stop the closing, so
  // Close returns false and the document stays open.
  f.answer = MessageResult::Cancel;
  QVERIFY(!f.Docs().Close(&v->Document()));
  QCOMPARE(f.messages, QStringList{"Save Changes to Untitled?"});
}

void RynViewTest::aDayMadeWithTheKeyboardAlone() {
  ViewFixture f;
  CRynView* v = f.NewDay();
  QWidget* window = f.Area().window();
  window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window));
  v->setFocus();
  const auto key = [](QWidget* to, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(to ? to : QApplication::focusWidget(), k, m);
  };
  // Tab goes through the visible controls in creation order, the value table last.
  const QList<int> order = {kCtlMealSelector, kCtlGroupSelector, kCtlMealList,
                            kCtlFoodList,     kCtlDelete,        kCtlEat,
                            kCtlAmount,       kCtlAmountOk,      kCtlValueTable};
  for (int id : order) {
    key(nullptr, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Control<QWidget>(v, id));
  }
  key(nullptr, Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), MealSelector(v));
  key(nullptr, Qt::Key_Backtab);
  QCOMPARE(QApplication::focusWidget(), Control<QWidget>(v, kCtlValueTable));
  key(nullptr, Qt::Key_Backtab);
  QCOMPARE(QApplication::focusWidget(), Button(v, kCtlAmountOk));
  // In the food list: the third food, eaten with Alt+E.
  FoodList(v)->setFocus();
  key(nullptr, Qt::Key_Down);
  key(nullptr, Qt::Key_Down);
  key(nullptr, Qt::Key_E, Qt::AltModifier);
  QCOMPARE(MealList(v)->LineText(0), FoodList(v)->LineText(2));
  // Two portions: Tab past Delete and I Eat to the amount box, type, Alt+O.
  key(nullptr, Qt::Key_Tab);
  key(nullptr, Qt::Key_Tab);
  key(nullptr, Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), AmountBox(v));
  QTest::keyClicks(AmountBox(v), "2");
  key(nullptr, Qt::Key_O, Qt::AltModifier);
  QCOMPARE(v->Day().AllMeals()[0][0].amount, 2.0f);
  // Enter in a box presses nothing.
  AmountBox(v)->setText("5");
  key(AmountBox(v), Qt::Key_Return);
  QCOMPARE(v->Day().AllMeals()[0][0].amount, 2.0f);
  // Lunch from the meal selector, and a food there.
  MealSelector(v)->setFocus();
  key(nullptr, Qt::Key_Down);
  key(nullptr, Qt::Key_Down);
  QCOMPARE(v->CurrentMeal(), 2);
  FoodList(v)->setFocus();
  key(nullptr, Qt::Key_E, Qt::AltModifier);
  // Delete the lunch entry again with Alt+D after selecting it with the arrows.
  MealList(v)->setFocus();
  key(nullptr, Qt::Key_Down);
  QCOMPARE(MealList(v)->Selection(), 0);
  key(nullptr, Qt::Key_D, Qt::AltModifier);
  QCOMPARE(MealList(v)->Count(), 0);
  FoodList(v)->setFocus();
  key(nullptr, Qt::Key_Down);
  key(nullptr, Qt::Key_E, Qt::AltModifier);

  // Saved, and read back by the day reader.
  const QString path = f.Path("keyboard.kv2");
  f.Answers().file = [&](const FileDialogRequest&) { return path; };
  QVERIFY(f.Docs().Save(&v->Document()));
  f.Answers().file = nullptr;
  Meals read;
  QCOMPARE(ReadDayFile(QFile::encodeName(path).toStdString(), read), FileError::None);
  QCOMPARE(read, v->Day().AllMeals());
  QCOMPARE(read[0].size(), std::size_t{1});
  QCOMPARE(read[0][0].amount, 2.0f);
  QCOMPARE(read[2].size(), std::size_t{1});
  QCOMPARE(int(read[2][0].code),
           FoodList(v)->LineText(FoodList(v)->Selection()).section(';', 0, 0).toInt());
  QCOMPARE(int(read[2][0].code), 3);
}

// Each step undone shows the day as it was before it, in the step's meal, as the undo left it:
// an eat undone selects nothing (as a delete does), a delete or an amount undone selects its
// entry and the box shows the entry's amount, not what was typed before the step. Redone, the
// window shows what the step showed.
void RynViewTest::undoAndRedoPutBackTheDayAndTheWindow() {
  ViewFixture f(kPersonalLines);
  SetThreshold(f, 30);
  CRynView* v = f.NewDay();
  const auto chooseMeal = [&](int meal) {
    MealSelector(v)->setCurrentIndex(meal);
    v->ShowMeal();
  };
  // Each step: what the user does first (choosing, selecting, typing), then the step itself,
  // and what the amount box shows when it is undone ("" for an eat: nothing is selected).
  struct Step {
    std::function<void()> prepare;
    std::function<void()> act;
    QString undoneAmount;
  };
  const std::vector<Step> steps = {
      {[&] { GroupSelector(v)->setCurrentIndex(6), v->ListGroup(); }, [&] { v->Eat(); }, ""},
      {[&] { ClickLine(FoodList(v), 1); }, [&] { v->Eat(); }, ""},
      {[&] { chooseMeal(2), v->OnCommand(kCmdPersonalFoods); }, [&] { v->Eat(); }, ""},
      {[&] { AmountBox(v)->setText("2.5"); }, [&] { v->ApplyAmount(); }, "1."},
      {[&] { chooseMeal(0), ClickLine(MealList(v), 0); }, [&] { v->Delete(); }, "1."},
      {[&] { ClickLine(MealList(v), 0), AmountBox(v)->setText("99"); }, [&] { v->ApplyAmount(); },
       "1."},
  };
  std::vector<Shown> undone, after;
  std::vector<Meals> days;
  for (const Step& step : steps) {
    step.prepare();
    Shown expected = ShownBy(v);
    expected.amount = step.undoneAmount;
    if (step.undoneAmount.isEmpty()) {
      expected.selection = -1;
      expected.entry = QStringList(5, QString());
      expected.picture = "none";
    }
    undone.push_back(expected);
    days.push_back(v->Day().AllMeals());
    step.act();
    after.push_back(ShownBy(v));
  }
  const Meals last = v->Day().AllMeals();
  QCOMPARE(v->Document().UndoStack().count(), int(steps.size()));

  // Elsewhere in the day when undoing: the step's meal comes back into view.
  chooseMeal(5);
  for (std::size_t k = steps.size(); k-- > 0;) {
    v->OnCommand(kCmdEditUndo);
    QCOMPARE(v->Day().AllMeals(), days[k]);
    QCOMPARE(v->Day().DayTotal(), DayTotal(v->Day().Foods(), days[k]));
    QCOMPARE(ShownBy(v), undone[k]);
  }
  QVERIFY(!v->Document().IsModified());
  chooseMeal(4);
  for (std::size_t k = 0; k < steps.size(); ++k) {
    v->OnCommand(kCmdEditRedo);
    QCOMPARE(ShownBy(v), after[k]);
  }
  QCOMPARE(v->Day().AllMeals(), last);
  QCOMPARE(Column(v, 2), Texts(DayTotal(v->Day().Foods(), last)));
  QVERIFY(v->Document().IsModified());

  // A new step after undoing drops what could be redone.
  v->OnCommand(kCmdEditUndo);
  ClickLine(FoodList(v), 0);
  v->Eat();
  QVERIFY(!v->Document().UndoStack().canRedo());
  QCOMPARE(v->Document().UndoStack().undoText(), QString("Eat"));
}

// A day at the most entries its file holds takes no more: I Eat says so, in kvtool's words,
// and the day stays as it was, so that it can still be saved.
void RynViewTest::aFullDayRefusesAnotherEntry() {
  ViewFixture f;
  Meals meals;
  for (std::size_t i = 0; i < kMaxDayEntries; ++i) meals[i % kMealCount].Append({34, 1.0f});
  const QString path = f.Path("full.kv2");
  QCOMPARE(SaveDayFile(QFile::encodeName(path).toStdString(), meals), FileError::None);
  CRynView* v = f.Open(path);
  const QStringList lines = [&] {
    QStringList texts;
    for (int i = 0; i < MealList(v)->Count(); ++i) texts << MealList(v)->LineText(i);
    return texts;
  }();
  const QStringList dayTotal = Column(v, 2);
  ClickLine(MealList(v), 1);
  Button(v, kCtlEat)->click();
  QCOMPARE(f.messages,
           QStringList{path + " already holds 32764 entries, the most a day file can hold"});
  QCOMPARE(v->Day().AllMeals(), meals);
  QCOMPARE(MealList(v)->Count(), lines.size());
  QCOMPARE(Column(v, 2), dayTotal);
  QCOMPARE(MealList(v)->Selection(), 1);
  QVERIFY(!v->Document().IsModified());
  QCOMPARE(v->Document().UndoStack().count(), 0);
  // With one entry fewer there is room for one more, and the day saves.
  Button(v, kCtlDelete)->click();
  Button(v, kCtlEat)->click();
  QCOMPARE(f.messages.size(), 1);
  QCOMPARE(v->Day().EntryCount(), kMaxDayEntries);
  QVERIFY(f.Docs().Save(&v->Document()));
  QVERIFY(!v->Document().IsModified());
  // A new day names itself by its title.
  Meals other = meals;
  other[5].RemoveAt(0);
  CRynView* fresh = f.NewDay();
  std::vector<std::uint8_t> bytes;
  QCOMPARE(WriteDay(other, bytes), FileError::None);
  QCOMPARE(fresh->Document().Decode(bytes), FileError::None);
  Button(fresh, kCtlEat)->click();
  Button(fresh, kCtlEat)->click();
  QCOMPARE(f.messages.last(),
           QString("KVT1 already holds 32764 entries, the most a day file can hold"));
  QCOMPARE(fresh->Day().EntryCount(), kMaxDayEntries);
}

// A line keeps the code of its food beside its text: I Eat takes it from there, and an entry
// whose food has gone from the personal file keeps its own code under the text of a deleted
// food.
void RynViewTest::linesKeepTheirFoodsCodes() {
  ViewFixture f(kPersonalLines);
  Meals meals;
  meals[0].Append({1009, 2.0f});  // no such personal line
  meals[0].Append({34, 1.0f});
  const QString path = f.Path("day.kv2");
  QCOMPARE(SaveDayFile(QFile::encodeName(path).toStdString(), meals), FileError::None);
  CRynView* v = f.Open(path);
  QCOMPARE(MealList(v)->LineText(0), QString("9999;Food has been deleted from personal database!"));
  QCOMPARE(MealList(v)->LineCode(0), FoodCode{1009});
  QCOMPARE(MealList(v)->LineCode(1), FoodCode{34});
  v->OnCommand(kCmdPersonalFoods);
  QCOMPARE(FoodList(v)->LineCode(2), FoodCode{1002});
  // A line whose code is not the one its text begins with: the code counts.
  FoodList(v)->Clear();
  FoodList(v)->AddLines({"5;Cheerios breakfast cereal - 1.25 cup (1 oz)"}, {FoodCode{161}});
  FoodList(v)->SetSelection(0);
  v->Eat();
  QCOMPARE(v->Day().Entries(0)[2].code, FoodCode{161});
  QCOMPARE(MealList(v)->LineCode(2), FoodCode{161});
  QCOMPARE(MealList(v)->LineText(2), QString::fromStdString(v->Day().Foods().Text(161)));
}

// The meal list takes several entries as lists do, by keys and the mouse. With several, the
// Food Item column shows their sum and the amount box nothing; Amt. OK says why it does
// nothing, and Delete takes them all out in one step. With one, all is as before.
void RynViewTest::severalEntriesAreChosenAsInAnyList() {
  ViewFixture f;
  Meals meals;
  for (int i = 0; i < 60; ++i)
    meals[0].Append({static_cast<FoodCode>((i * 7) % kBuiltInFoodCount), 1.0f + float(i % 3)});
  const QString path = f.Path("sixty.kv2");
  QCOMPARE(SaveDayFile(QFile::encodeName(path).toStdString(), meals), FileError::None);
  CRynView* v = f.Open(path);
  QWidget* window = f.Area().window();
  window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window));
  CFoodListBox* list = MealList(v);
  list->setFocus();
  const auto key = [list](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(list, k, m);
  };
  const auto sumOf = [&](const std::vector<int>& lines) {
    NutrientValues sum;
    for (int line : lines)
      sum.Add(EntryValues(v->Day().Foods(), meals[0][static_cast<std::size_t>(line)]));
    return Texts(sum);
  };
  const auto lines = [list] { return list->SelectedLines(); };

  key(Qt::Key_Down);
  QCOMPARE(lines(), std::vector<int>{0});
  QCOMPARE(AmountBox(v)->text(), QString("1."));
  QCOMPARE(Column(v, 0), sumOf({0}));
  key(Qt::Key_Down, Qt::ShiftModifier);
  key(Qt::Key_Down, Qt::ShiftModifier);
  QCOMPARE(lines(), (std::vector<int>{0, 1, 2}));
  QCOMPARE(list->Selection(), -1);
  QCOMPARE(Column(v, 0), sumOf({0, 1, 2}));
  QCOMPARE(AmountBox(v)->text(), QString());
  // Ctrl with the arrows moves without selecting; Ctrl+Space adds the line, and takes it away.
  key(Qt::Key_Down, Qt::ControlModifier);
  key(Qt::Key_Down, Qt::ControlModifier);
  QCOMPARE(lines(), (std::vector<int>{0, 1, 2}));
  key(Qt::Key_Space, Qt::ControlModifier);
  QCOMPARE(lines(), (std::vector<int>{0, 1, 2, 4}));
  QCOMPARE(Column(v, 0), sumOf({0, 1, 2, 4}));
  key(Qt::Key_Down, Qt::ControlModifier);
  key(Qt::Key_Space);
  QCOMPARE(lines(), (std::vector<int>{0, 1, 2, 4, 5}));
  key(Qt::Key_Space, Qt::ControlModifier);
  QCOMPARE(lines(), (std::vector<int>{0, 1, 2, 4}));
  // Ctrl and a click takes one away.
  const QRect line1 = list->visualRect(list->model()->index(1, 0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, line1.center());
  QCOMPARE(lines(), (std::vector<int>{0, 2, 4}));

  // Amt. OK changes nothing and says why; Delete takes the three out in one step.
  AmountBox(v)->setText("5");
  v->ApplyAmount();
  QCOMPARE(v->Day().AllMeals(), meals);
  QCOMPARE(v->Document().UndoStack().count(), 0);
  v->Delete();
  QCOMPARE(v->Day().Entries(0).size(), std::size_t{57});
  QCOMPARE(list->Count(), 57);
  QCOMPARE(v->Document().UndoStack().count(), 1);
  QCOMPARE(Column(v, 0), QStringList(5, QString()));
  QCOMPARE(Column(v, 1), Texts(MealTotal(v->Day().Foods(), v->Day().AllMeals()[0])));
  v->OnCommand(kCmdEditUndo);
  QCOMPARE(v->Day().AllMeals(), meals);
  QCOMPARE(lines(), (std::vector<int>{0, 2, 4}));
  QCOMPARE(Column(v, 0), sumOf({0, 2, 4}));

  // A plain click chooses one entry, as before; Shift and a click runs from it.
  ClickLine(list, 5);
  QCOMPARE(lines(), std::vector<int>{5});
  QCOMPARE(AmountBox(v)->text(), QString("3."));
  const QRect line7 = list->visualRect(list->model()->index(7, 0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier, line7.center());
  QCOMPARE(lines(), (std::vector<int>{5, 6, 7}));
  // A selection runs from where it began, also once that has scrolled out of view.
  ClickLine(list, 0);
  for (int i = 0; i < 45; ++i) key(Qt::Key_Down, Qt::ShiftModifier);
  QVERIFY(list->visualRect(list->model()->index(0, 0)).bottom() < 0);
  std::vector<int> first46(46);
  for (int i = 0; i < 46; ++i) first46[static_cast<std::size_t>(i)] = i;
  QCOMPARE(lines(), first46);
  key(Qt::Key_End, Qt::ShiftModifier);
  QCOMPARE(list->SelectedCount(), 60);
  key(Qt::Key_Home, Qt::ShiftModifier);
  QCOMPARE(lines(), std::vector<int>{0});
  // Select All: every entry, and their sum.
  v->OnCommand(kCmdEditSelectAll);
  QCOMPARE(list->SelectedCount(), 60);
  QCOMPARE(Column(v, 0), Column(v, 1));
  // Screen readers know the list takes several lines.
  QVERIFY(QAccessible::queryAccessibleInterface(list)->state().multiSelectable);
  QVERIFY(!QAccessible::queryAccessibleInterface(FoodList(v))->state().multiSelectable);
}

}  // namespace kelvora

QTEST_MAIN(kelvora::RynViewTest)
#include "RynViewTest.moc"
