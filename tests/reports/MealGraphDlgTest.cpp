// The meal nutrient graph: what it sends its graph when it opens and when the nutrient
// changes, the stored choice, OK and Escape.
#include <QChart>
#include <QComboBox>
#include <QPushButton>
#include <QtTest>

#include "RecordingGraph.h"
#include "ReportFixture.h"
#include "day/Meal.h"
#include "framework/Settings.h"
#include "ids/ControlIds.h"
#include "ids/DialogIds.h"
#include "reports/MealGraphDlg.h"

namespace kelvora {

using test::GraphCalls;

namespace {

// These six strings are in the log's form: control, property, quoted text. Their order is the meal
// order, so the legend at index 4 belongs to the total of meals[4].
const QStringList kLegends = {
    "IDC_GRAPH LegendText \"BREAKFAST\"", "IDC_GRAPH LegendText \"SNACK - Morning\"",
    "IDC_GRAPH LegendText \"LUNCH\"",     "IDC_GRAPH LegendText \"SNACK - Afternoon\"",
    "IDC_GRAPH LegendText \"DINNER\"",    "IDC_GRAPH LegendText \"SNACK - Evening\"",
};

// Takes the day's own totals, so a test compares what was sent with what the model sums and needs
// no fixed nutrient figures. Numbers stand unquoted in the log, unlike texts.
QStringList Values(const std::array<NutrientValues, kMealCount>& totals, Nutrient n) {
  QStringList calls;
  for (const NutrientValues& total : totals)
    calls << "IDC_GRAPH GraphData " + QString::number(total[n]);
  return calls;
}

// Fills meals 0, 2 and 4 and leaves the snacks between them empty, so zeros are expected among the
// values too.
Meals ThreeMeals() {
  Meals meals;
  meals[0].Append({1, 1.0f});
  meals[2].Append({645, 1.0f});
  meals[4].Append({162, 2.0f});
  return meals;
}

QComboBox* List(CMealGraphDlg& d) { return d.Control<QComboBox>(ids::kCtlNutrientChoice); }

}  // namespace

class MealGraphDlgTest : public QObject {
  Q_OBJECT
 private slots:
  void opensOnTheStoredNutrientOrCalories_data();
  void opensOnTheStoredNutrientOrCalories();
  void aNewNutrientRedrawsWithTheSameLegends();
  void okKeepsTheChoiceEscapeDoesNot();
  void emptyAndLargeMealsAsTheyAre();
};

void MealGraphDlgTest::opensOnTheStoredNutrientOrCalories_data() {
  QTest::addColumn<int>("stored");  // -2: no setting
  QTest::addColumn<QString>("shown");
  // The stored number is an index into a list of five, so 0 to 4 are choices. 5 lies just past the
  // end, and -1 is a stored value in its own right, which is why "no setting" needs the separate
  // mark -2.
  QTest::newRow("first use") << -2 << "Calories";
  QTest::newRow("fat") << 4 << "Fat";
  QTest::newRow("weight") << 0 << "Weight";
  QTest::newRow("5") << 5 << "Calories";
  QTest::newRow("7") << 7 << "Calories";
  QTest::newRow("-1") << -1 << "Calories";
}

void MealGraphDlgTest::opensOnTheStoredNutrientOrCalories() {
  QFETCH(int, stored);
  QFETCH(QString, shown);
  test::ReportFixture f;
  test::RecordGraphs();
  // The setting has to be in place before the dialog opens, as it decides the first choice.
  if (stored != -2) WriteSetting(Setting::GraphNutrient, stored, f.Settings());
  CRynView* view = f.OpenDay("day.kv2", ThreeMeals());
  CMealGraphDlg dialog(view->Day(), f.Settings());
  dialog.show();
  QCOMPARE(dialog.windowTitle(), QString("Kelvograph"));
  QCOMPARE(List(dialog)->count(), 5);
  QCOMPARE(List(dialog)->itemText(3), QString("Carbohydrate"));
  QCOMPARE(List(dialog)->currentText(), shown);
  // Follows the list and not the stored number: with 7 stored, the list falls back to Calories and
  // the values must be those of Calories.
  const Nutrient n = kNutrients[List(dialog)->currentIndex()];
  const QStringList expected =
      QStringList{"IDC_GRAPH GraphTitle \"" + shown + " Percentage from Each Meal\"",
                  "IDC_GRAPH DataReset 1"} +
      kLegends + Values(view->Day().MealTotals(), n);
  QCOMPARE(GraphCalls(), expected);
  // It drew all that when it first showed, without DrawMode.
  auto* graph = static_cast<GraphControl*>(FindCustomControl(&dialog, ids::kCtlGraphMeals));
  QCOMPARE(graph->Drawings(), 1);
  QCOMPARE(graph->Chart()->title(), shown + " Percentage from Each Meal");
  QVERIFY(!graph->ShowsNoData());
}

void MealGraphDlgTest::aNewNutrientRedrawsWithTheSameLegends() {
  test::ReportFixture f;
  test::RecordGraphs();
  CRynView* view = f.OpenDay("day.kv2", ThreeMeals());
  CMealGraphDlg dialog(view->Day(), f.Settings());
  dialog.show();
  GraphCalls().clear();
  // Setting the index from code emits currentIndexChanged but not activated, so the dialog has to
  // follow the former to redraw here.
  List(dialog)->setCurrentIndex(2);
  QCOMPARE(dialog.Nutrient(), std::int16_t{2});
  // Here the reset comes before the title, the reverse of the opening order, and DrawMode ends the
  // list because the graph has already been painted once.
  const QStringList expected =
      QStringList{"IDC_GRAPH DataReset 1",
                  "IDC_GRAPH GraphTitle \"Protein Percentage from Each Meal\""} +
      Values(view->Day().MealTotals(), Nutrient::Protein) + QStringList{"IDC_GRAPH DrawMode 3"};
  QCOMPARE(GraphCalls(), expected);
  auto* graph = static_cast<GraphControl*>(FindCustomControl(&dialog, ids::kCtlGraphMeals));
  QCOMPARE(graph->Legends().size(), std::size_t{6});
  QCOMPARE(graph->Legends()[4], QString("DINNER"));
}

void MealGraphDlgTest::okKeepsTheChoiceEscapeDoesNot() {
  test::ReportFixture f;
  CRynView* view = f.OpenDay("day.kv2", ThreeMeals());
  {
    CMealGraphDlg dialog(view->Day(), f.Settings());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    List(dialog)->setCurrentIndex(4);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Stronger than reading the value back: no settings file exists at all. This holds just as
    // long as opening a day or the dialog writes no setting of its own.
    QVERIFY(!QFile::exists(f.Settings().FilePath()));
  }
  {
    CMealGraphDlg dialog(view->Day(), f.Settings());
    dialog.show();
    List(dialog)->setCurrentIndex(3);
    dialog.Control<QPushButton>(ids::kCtlOk)->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(int(ReadStoredSetting(Setting::GraphNutrient, f.Settings())), 3);
  }
}

void MealGraphDlgTest::emptyAndLargeMealsAsTheyAre() {
  test::ReportFixture f;
  test::RecordGraphs();
  {
    CMealGraphDlg dialog(f.NewDay()->Day(), f.Settings());
    dialog.show();
    // The first eight calls are title, reset and six legends. The rest must be exactly six zeros,
    // so a DrawMode after them would fail as well.
    QCOMPARE(GraphCalls().mid(8), QStringList(6, "IDC_GRAPH GraphData 0"));
  }
  // Weights above 32767 go to the graph whole.
  Meals meals;
  for (int i = 0; i < 100; ++i) meals[1].Append({34, 1.0f});  // 355 g each
  CRynView* beer = f.OpenDay("beer.kv2", meals);
  // Choice 0 is Weight. The log is then cleared, since it still holds the calls of the first
  // dialog.
  WriteSetting(Setting::GraphNutrient, 0, f.Settings());
  GraphCalls().clear();
  CMealGraphDlg dialog(beer->Day(), f.Settings());
  dialog.show();
  // Index 9 is the second meal's value: title 0, reset 1, legends 2 to 7, first meal 8. 100 times
  // 355 g gives 35500, which a signed 16-bit number could not hold.
  QCOMPARE(GraphCalls().at(9), QString("IDC_GRAPH GraphData 35500"));
}

}  // namespace kelvora

QTEST_MAIN(kelvora::MealGraphDlgTest)
#include "MealGraphDlgTest.moc"
