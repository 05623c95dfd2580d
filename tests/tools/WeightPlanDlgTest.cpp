// The weight control plan dialog: the saved days it lists, adding and removing them against
// the averages and the projection, files that cannot be opened or are no saved day, the
// spin buttons, "&Print Plan", what "&Done" and Escape write, and the printout's lines.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "PlanRecordingSurface.h"
#include "ToolTestSupport.h"
#include "day/DayArchive.h"
#include "framework/Settings.h"
#include "ids/ControlIds.h"
#include "reports/DayGraphDlg.h"
#include "reports/PlanPrint.h"
#include "reports/PrintDialogs.h"
#include "reports/PrinterFont.h"
#include "reports/Printing.h"
#include "reports/Printouts.h"
#include "tools/WeightPlanDlg.h"

namespace kelvora {

using namespace ids;
namespace fs = std::filesystem;

namespace {

// The portion values beside these codes are the basis of the numbers expected below: the day
// totals, the projections and the printed rows are worked out from them by hand. If one portion of
// these foods changes, those expectations have to be worked out again.
constexpr FoodCode kGrapeNuts = 17;     // 28 g, 100 kcal, 3 g protein, 23 g carbohydrate, 1 g fat
constexpr FoodCode kHalfAndHalf = 104;  // 15 g, 20 kcal, 0, 1, 2
constexpr FoodCode kMargarine = 170;    // 14 g, 100 kcal, 0, 0, 11

// 561 g, 2020 kcal, 57, 438, 32 g: 500 below what keeps 180 pounds at activity 5.
Meals LoseDay() {
  // The second number of an entry is its count of portions: 19 x 28 + 15 + 14 = 561 g, 19 x 100 +
  // 20 + 100 = 2020 kcal, and 19 + 2 + 11 = 32 g of fat. Which meal holds an entry makes no
  // difference to these totals.
  Meals meals;
  meals[0].Append({kGrapeNuts, 19.0f});
  meals[0].Append({kHalfAndHalf, 1.0f});
  meals[4].Append({kMargarine, 1.0f});
  return meals;
}

// 813 g, 2920 kcal, 84, 645, 41 g: 400 above it.
Meals GainDay() {
  // 28 x 28 + 14 + 15 = 813 g, 2800 + 100 + 20 = 2920 kcal, and 28 + 11 + 2 = 41 g of fat. The
  // entries sit in other meals than those of LoseDay, so adding up a day has to go through more
  // than its first meal.
  Meals meals;
  meals[1].Append({kGrapeNuts, 28.0f});
  meals[2].Append({kMargarine, 1.0f});
  meals[5].Append({kHalfAndHalf, 1.0f});
  return meals;
}

// The texts of the projection: entries, average calories, fat, word, week, month, quarter,
// projected weight.
QStringList ProjectionTexts(const TemplateDialog& d) {
  QStringList texts;
  // The order of the ids is the order of the strings in kEmpty, kLose, kGain and the lists written
  // out in the tests. A comparison goes by position, so an id added or moved here has to be added
  // or moved in those lists too.
  for (int id : {kCtlPlanCountText, kCtlAverageCaloriesText, kCtlAverageFatText, kCtlChangeWord,
                 kCtlWeeklyText, kCtlMonthlyText, kCtlQuarterlyText, kCtlProjectedText})
    texts << test::Shown(d, id);
  return texts;
}

// Gives the texts in row order, so a comparison with this list checks the sorting of the saved
// days and the order of adding in the plan, not just which names are there.
QStringList Items(const QListWidget* list) {
  QStringList items;
  for (int row = 0; row < list->count(); ++row) items << list->item(row)->text();
  return items;
}

// The fonts pdffonts lists for a PDF file.
QString PdfFonts(const QString& pdf) {
  // The answer is empty when pdffonts is missing, ends with an error or takes longer than 30
  // seconds. The search for a font name that must be there therefore fails without the tool as
  // well.
  QProcess process;
  process.start("pdffonts", {pdf});
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The word is LOSE before a day has been added, while the numbers are blank and the count is "0".
// Once the plan has held a day, emptying it leaves the last word, so the tests that empty a plan
// write out their own list with GAIN.
const QStringList kEmpty = {"0", "", "", "LOSE", "", "", "", ""};
// 2020 is 500 below 2520, and a pound is 3200 calories: 500 x 7 / 3200 = 1.09, x 30 = 4.69, x 90 =
// 14.06. Rates from 10 on are shown without a decimal. Fat is 32 x 9 / 2020 = 14.3%. In 60 days
// the change is 9.375 pounds; its fraction is dropped, so 180 - 9 = 171.
const QStringList kLose = {"1", "2020", "14", "LOSE", "1.1", "4.7", "14", "171"};
const QStringList kGain = {"1", "2920", "12", "GAIN", "0.9", "3.8", "11", "187"};

}  // namespace

class WeightPlanDlgTest : public QObject {
  Q_OBJECT
 private slots:
  // The environment is made once for the run and reset by init(), so what one test changes in it
  // has to be undone there or in cleanup().
  void initTestCase() { env_ = std::make_unique<test::ToolEnvironment>(); }
  void init();
  void cleanup() {
    // Only the contents go. The folder itself stays because it is the current folder, against
    // which the bare file names of SaveDay and of the tests are resolved.
    for (const fs::directory_entry& entry : fs::directory_iterator(env_->Work("").toStdString()))
      fs::remove_all(entry.path());
  }

  void listsTheSavedDaysOfTheCurrentFolder();
  void currentFolderGoneListsNothing();
  void opensAtTheSettingsMovedIntoRange_data();
  void opensAtTheSettingsMovedIntoRange();
  void addsAndRemovesDays();
  void sameFileTwiceAndNoSelection();
  void removingTakesAwayWhatTheEntryAdded();
  void fileThatCannotBeOpenedIsADayOfZeros();
  void fileThatIsNoDayLeavesThePlanAsItWas();
  void spinsRecomputeWhatDependsOnThem();
  void doneWritesAllThreeInOrderEscapeNothing();
  void printsTheDialogsValuesAndTheDaysAsTheyAreNow();
  void printsShortLabelsOnANarrowPage();
  void printsNothingWhenAFileIsNoDayAnyMore();
  void printsThroughThePrintDialogWithoutAPrinter();
  void printsALongPlanOverPages();
  void printDialogCancelledOrJobFailed();
  void doubleClickOnAPlanDayShowsItsGraphs();
  void metricUnits();

 private:
  static void SaveDay(const QString& name, const Meals& meals) {
    // A bare name lands in the current folder, the one the dialog lists. Saving under a name that
    // exists replaces that day, which the tests use to change a file behind the dialog's back.
    QCOMPARE(SaveDayFile(fs::path(name.toStdString()), meals), FileError::None);
  }
  static QListWidget* List(const TemplateDialog& d, int id) { return d.Control<QListWidget>(id); }
  // Clicks the entry text of list id, as the user selects it.
  static void Select(const TemplateDialog& d, int id, const QString& text) {
    // A failed check returns from this helper alone, so front() is not reached when the name is
    // not in the list; the test function itself goes on, already marked as failed. The match is
    // exact and case-sensitive, and the first of several equal names is taken, so SelectRow is the
    // one to use for a name that is in the plan twice.
    QListWidget* list = List(d, id);
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(found.front()).center());
    QVERIFY(found.front()->isSelected());
  }
  static void SelectRow(const TemplateDialog& d, int id, int row) {
    // Goes by the row and not by the text, for plans that hold the same file more than once. The
    // row must exist, as item() gives null for a row outside the list.
    QListWidget* list = List(d, id);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
  }
  // As a window system delivers a double click: press, release, double click, release.
  static void DoubleClick(const TemplateDialog& d, int id, int row) {
    // The position is taken before the first click and used for the three events, so they all fall
    // on the same spot of the viewport.
    QListWidget* list = List(d, id);
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
  }
  // click() on a disabled button does nothing, so a test that needs a button to be off asks for
  // its state, as CanPrint does. It leaves the focus and the selection of the lists alone, which
  // is why a second click on the add button adds the selected file again.
  static void Click(const TemplateDialog& d, int id) { d.Control<QPushButton>(id)->click(); }
  static void Add(const TemplateDialog& d, const QString& file) {
    // The day has to be selected first, since the button acts on the selection of the file list.
    // That selection is still there afterwards.
    Select(d, kCtlDayFiles, file);
    Click(d, kCtlAddToPlan);
  }
  static bool CanPrint(const TemplateDialog& d) {
    return d.Control<QPushButton>(kCtlPrintPlan)->isEnabled();
  }
  // The plan's pages on a recording surface, as "&Print Plan" lays them out.
  static test::PlanRecordingSurface Print(CWeightPlanDlg& d, int pageWidth = 4800) {
    test::PlanRecordingSurface surface(pageWidth);
    // PrintInput reads the days' files again and gives nothing when one of them is no saved day
    // any more. The surface then goes back without a page.
    const std::optional<PlanInput> input = d.PrintInput();
    if (!input) return surface;
    PlanReport report;
    report.Prepare(*input, std::nullopt);
    // A page is started before PrintPage draws on it, and PrintPage returns true while there is
    // more to print, so even the shortest plan gets one page.
    for (bool more = true; more;) {
      surface.NewPage();
      more = report.PrintPage(surface);
    }
    return surface;
  }

  // Runs dialog's modal window that trigger opens, noting its class, and closes it.
  static QString ModalOf(const std::function<void()>& trigger) {
    // The timer has to be set before trigger runs: a modal dialog blocks the caller until it is
    // closed, and the timer then fires inside the dialog's own event loop, where it can be read
    // and closed.
    QString opened;
    QTimer::singleShot(0, [&opened] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        opened = modal->metaObject()->className();
        modal->close();
      }
    });
    trigger();
    return opened;
  }

  // Declared before printouts_ and so destroyed after it: the Printouts is given the address of
  // printDialogs inside this environment.
  std::unique_ptr<test::ToolEnvironment> env_;
  std::unique_ptr<Printouts> printouts_;  // the run's, new for each test
  // Counts the requests for the print dialog itself, those that are then cancelled included;
  // requests of another kind are refused without being counted.
  int printRequests_ = 0;
  QString printTo_;  // where the print dialog sends the pages; empty: it is cancelled
};

void WeightPlanDlgTest::init() {
  // The reset comes first, so the print answer, the new Printouts and the two saved days below are
  // set up on top of a clean environment.
  env_->Reset();
  printRequests_ = 0;
  printTo_.clear();
  // Stands in for the user at the print dialog. Returning false is a cancel; returning true after
  // the printer has been pointed at a PDF file is an OK. printTo_ is read when the request comes,
  // so a test can change it between two prints.
  env_->printDialogs.print = [this](const PrintDialogRequest& request) {
    if (request.kind != PrintDialogKind::Print) return false;
    ++printRequests_;
    if (printTo_.isEmpty()) return false;
    request.printer->setOutputFormat(QPrinter::PdfFormat);
    request.printer->setOutputFileName(printTo_);
    return true;
  };
  // No printer of the system: printing to a file, which only a print dialog names.
  // (An empty file name turns Qt's printer to the system's default queue: the format after it.)
  printouts_ = std::make_unique<Printouts>(env_->dialogs, &env_->printDialogs);
  printouts_->printer.Printer().setOutputFileName({});
  printouts_->printer.Printer().setOutputFormat(QPrinter::PdfFormat);
  SaveDay("lose.kv2", LoseDay());
  SaveDay("gain.kv2", GainDay());
}

void WeightPlanDlgTest::listsTheSavedDaysOfTheCurrentFolder() {
  // Three spellings of the ending, and two names that differ by case alone. The expected list
  // shows both rules: the ending is matched in any case, and names are sorted without regard to
  // case, with A.kv2 before a.Kv2 where that leaves a tie.
  SaveDay("B.KV2", GainDay());
  SaveDay("a.Kv2", GainDay());
  SaveDay("A.kv2", GainDay());
  SaveDay(".hidden.kv2", GainDay());
  SaveDay("notes.kv2.txt", GainDay());
  // The ending is not enough: a folder, a link to a folder, a link to nothing and a pipe are left
  // out, while a link to a saved day is listed. Opening a pipe to look into it could block until
  // something writes to it, so the kind has to be known before the file is opened.
  fs::create_directory("folder.kv2");
  fs::create_symlink("lose.kv2", "link.kv2");
  fs::create_symlink("folder.kv2", "folderlink.kv2");
  fs::create_symlink("nowhere", "broken.kv2");
  QCOMPARE(mkfifo("pipe.kv2", 0600), 0);
  // What killed saves of listed days left beside them goes; another file's lock stays.
  const pid_t gone = fork();
  // The child leaves through _exit, without running the exit handlers and destructors it shares
  // with the test. Waiting for it matters as well: until it is reaped, its process number still
  // counts as in use. Afterwards the number belongs to a process that has ended, as a leftover of
  // a killed save would.
  if (gone == 0) _exit(0);
  QCOMPARE(waitpid(gone, nullptr, 0), gone);
  const std::string stale = ".gain.kv2." + std::to_string(gone) + ".abcd1234.tmp";
  // Two leftovers belong to listed days, gain.kv2 and lose.kv2, and are gone once the dialog is
  // open. The third is named after no listed day and must survive.
  for (const char* name : {stale.c_str(), ".lose.kv2.lock", ".notes.lock"})
    std::ofstream(name).put('x');
  CWeightPlanDlg dialog(BuiltInFoods(), env_->reports, *printouts_, env_->profile, env_->dialogs);
  dialog.show();
  QCOMPARE(dialog.windowTitle(), QString("Weight Control Plan"));
  QCOMPARE(Items(List(dialog, kCtlDayFiles)),
           QStringList({"A.kv2", "a.Kv2", "B.KV2", "gain.kv2", "link.kv2", "lose.kv2"}));
  QVERIFY(!fs::exists(stale));
  QVERIFY(!fs::exists(".lose.kv2.lock"));
  QVERIFY(fs::exists(".notes.lock"));
  QCOMPARE(Items(List(dialog, kCtlPlanList)), QStringList());
  // Files saved while it is open show the next time.
  SaveDay("later.kv2", GainDay());
  // Still the six names from above, although a seventh day is now in the folder.
  QCOMPARE(List(dialog, kCtlDayFiles)->count(), 6);
}

void WeightPlanDlgTest::currentFolderGoneListsNothing() {
  // The path is fetched before the folder is removed, and is used again below to put it back.
  const QString work = env_->Work("");
  QVERIFY(QDir(work).removeRecursively());
  {
    CWeightPlanDlg dialog(BuiltInFoods(), env_->reports, *printouts_, env_->profile, env_->dialogs);
    dialog.show();
    QCOMPARE(List(dialog, kCtlDayFiles)->count(), 0);
  }
  // Later tests need both steps: cleanup() goes through this folder, and init() saves its days by
  // bare names, which need a current folder that exists.
  QVERIFY(QDir().mkpath(work));
  QVERIFY(QDir::setCurrent(work));
}

void WeightPlanDlgTest::opensAtTheSettingsMovedIntoRange_data() {
  QTest::addColumn<int>("weight");  // -1: nothing stored
  QTest::addColumn<int>("activity");
  QTest::addColumn<int>("days");
  QTest::addColumn<QStringList>("shown");  // weight, activity, days, maintenance
  // The calories that keep a weight come out as weight x (50 + 4 x activity) / 5 without the
  // fraction: 180 x 70 / 5 = 2520.
  QTest::newRow("no settings") << -1 << -1 << -1 << QStringList{"180", "5", "60", "2520"};
  // One below the least value of each setting: the ranges begin at 100 pounds, activity 1 and 7
  // days. 100 x 54 / 5 = 1080.
  QTest::newRow("below") << 99 << 0 << 6 << QStringList{"100", "1", "7", "1080"};
  // One above the greatest value of each: 400 pounds, activity 10 and 365 days. 400 x 90 / 5 =
  // 7200.
  QTest::newRow("above") << 401 << 11 << 366 << QStringList{"400", "10", "365", "7200"};
  QTest::newRow("within") << 150 << 3 << 30 << QStringList{"150", "3", "30", "1860"};
}

void WeightPlanDlgTest::opensAtTheSettingsMovedIntoRange() {
  QFETCH(int, weight);
  QFETCH(int, activity);
  QFETCH(int, days);
  QFETCH(QStringList, shown);
  // The weight alone decides whether the three settings are written, so a row has to give either
  // all of them or none. Without them the dialog falls back on 180, 5 and 60.
  if (weight >= 0) {
    WriteSetting(Setting::PlanCurrentWeight, weight, env_->profile);
    WriteSetting(Setting::PlanActivityLevel, activity, env_->profile);
    WriteSetting(Setting::PlanDays, days, env_->profile);
  }
  CWeightPlanDlg dialog(BuiltInFoods(), env_->reports, *printouts_, env_->profile, env_->dialogs);
  dialog.show();
  QCOMPARE((QStringList{test::Shown(dialog, kCtlCurrentWeightText),
                        test::Shown(dialog, kCtlActivityText), test::Shown(dialog, kCtlDaysText),
                        test::Shown(dialog, kCtlMaintenanceText)}),
           shown);
  QCOMPARE(ProjectionTexts(dialog), kEmpty);
  // With no day in the plan there is nothing to print, so the button starts disabled.
  QVERIFY(!CanPrint(dialog));
}

void WeightPlanDlgTest::addsAndRemovesDays() {
  CWeightPlanDlg dialog(BuiltInFoods(), env_->reports, *printouts_, env_->profile, env_->dialogs);
  QVERIFY(test::Open(dialog));
  Add(dialog, "lose.kv2");
  QCOMPARE(Items(List(dialog, kCtlPlanList)), QStringList({"lose.kv2"}));
  QCOMPARE(ProjectionTexts(dialog), kLose);
  QVERIFY(CanPrint(dialog));

  // A double click adds as well: (2020 + 2920) / 2 and (32 + 41) / 2 grams of fat.
  DoubleClick(dialog, kCtlDayFiles, 0);
  QCOMPARE(Items(List(dialog, kCtlPlanList)), QStringList({"lose.kv2", "gain.kv2"}));
  // 2470 is 50 below 2520: 50 x 7 / 3200 = 0.11 a week. In 60 days it is 0.94 pounds, whose
  // fraction is dropped, so the weight stays at 180 though the word is LOSE.
  QCOMPARE(ProjectionTexts(dialog),
           QStringList({"2", "2470", "13", "LOSE", "0.1", "0.5", "1.4", "180"}));

  // Removing one brings back the other day's own values.
  Select(dialog, kCtlPlanList, "lose.kv2");
  Click(dialog, kCtlRemoveFromPlan);
  QCOMPARE(Items(List(dialog, kCtlPlanList)), QStringList({"gain.kv2"}));
  QCOMPARE(ProjectionTexts(dialog), kGain);
  QVERIFY(CanPrint(dialog));

  // The last one: the texts go, the word stays, printing is off; the days still project.
  Select(dialog, kCtlPlanList, "gain.kv2");
  // Qt answers a button's shortcut by animating it and clicking a moment later, so the next line
  // waits for the list to become empty instead of comparing at once.
  QTest::keyClick(&dialog, Qt::Key_R, Qt::AltModifier);
  QTRY_COMPARE(List(dialog, kCtlPlanList)->count(), 0);
  QCOMPARE(ProjectionTexts(dialog), QStringList({"0", "", "", "GAIN", "", "", "", ""}));
  QVERIFY(!CanPrint(dialog));
  // A step of the days writes the projected weight again even though the plan is empty. With no
  // entries there is no change to add, so it is the current weight, while the averages and rates
  // stay blank.
  test::Spin(dialog, kCtlSpinDays, Qt::Key_Up);
  QCOMPARE(test::Shown(dialog, kCtlDaysText), QString("61"));
  QCOMPARE(test::Shown(dialog, kCtlProjectedText), QString("180"));
  QCOMPARE(dialog.Plan().Count(), 0u);
}

void WeightPlanDlgTest::sameFileTwiceAndNoSelection() {
  CWeightPlanDlg dialog(BuiltInFoods(), env_->reports, *printouts_, env_->profile, env_->dialogs);
  QVERIFY(test::Open(dialog));
  // Nothing selected: neither button does anything.
  Click(dialog, kCtlAddToPlan);
  Click(dialog, kCtlRemoveFromPlan);
  QCOMPARE(ProjectionTexts(dialog), kEmpty);

  // The same file may be in the plan more than once, and each entry counts. Two equal days give
  // the averages of one, so just the count differs from kLose.
  Add(dialog, "lose.kv2");
  Click(dialog, kCtlAddToPlan);  // still selected: added again
  QCOMPARE(Items(List(dialog, kCtlPlanList)), QStringList({"lose.kv2", "lose.kv2"}));
  QCOMPARE(ProjectionTexts(dialog),
           QStringList({"2", "2020", "14", "LOSE", "1.1", "4.7", "14", "171"}));
  // The plan list has no selection until the user makes one.
  Click(dialog, kCtlRemoveFromPlan);
  QCOMPARE(List(dialog, kCtlPlanList)->count(), 2);

  // Row 1 is the second of two equal names. Selecting by text would take the first.
  SelectRow(dialog, kCtlPlanList, 1);
  Click(dialog, kCtlRemoveFromPlan);
  QCOMPARE(Items(List(dialog, kCtlPlanList)), QStringList({"lose.kv2"}));
  QCOMPARE(ProjectionTexts(dialog), kLose);
  // What was removed was selected; nothing is now.
  Click(dialog, kCtlRemoveFromPlan);
  QCOMPARE(List(dialog, kCtlPlanList)->count(), 1);
}

void WeightPlanDlgTest::removingTakesAwayWhatTheEntryAdded() {
  CWeightPlanDlg dialog(BuiltInFoods(), env_->reports, *printouts_, env_->profile, env_->dialogs);
  QVERIFY(test::Open(dialog));
  Add(dialog, "lose.kv2");
  // The entry added before keeps 2020 while the one added next reads 2920 from the same name,
  // hence the average of 2470.
  SaveDay("lose.kv2", GainDay());  // changed after it was added
  Click(dialog, kCtlAddToPlan);
  QCOMPARE(ProjectionTexts(dialog),
           QStringList({"2", "2470", "13", "LOSE", "0.1", "0.5", "1.4", "180"}));
  // The first entry takes away the 2020 it brought, not the 2920 now in its file. What remains is
  // exactly a gain day.
  SelectRow(dialog, kCtlPlanList, 0);
  Click(dialog, kCtlRemoveFromPlan);
  QCOMPARE(ProjectionTexts(dialog), kGain);
  // Deleted meanwhile: the entry still takes its own values away.
  fs::remove("lose.kv2");
  SelectRow(dialog, kCtlPlanList, 0);
  Click(dialog, kCtlRemoveFromPlan);
  QCOMPARE(ProjectionTexts(dialog), QStringList({"0", "", "", "GAIN", "", "", "", ""}));
  // The five sums are whole numbers and each entry subtracts what it added, so they return to
  // exactly zero with no rounding left over.
  QCOMPARE(dialog.Plan().Sum(), (std::array<std::int64_t, 5>{}));
  QCOMPARE(env_->messages, QStringList());
}

void WeightPlanDlgTest::fileThatCannotBeOpenedIsADayOfZeros() {
  CWeightPlanDlg dialog(BuiltInFoods(), env_->reports, *printouts_, env_->profile, env_->dialogs);
  QVERIFY(test::Open(dialog));
  Add(dialog, "lose.kv2");
  // Removed after the dialog has read the folder, so the name is still listed and can be added.
  fs::remove("gain.kv2");
  Add(dialog, "gain.kv2");
  QCOMPARE(Items(List(dialog, kCtlPlanList)), QStringList({"lose.kv2", "gain.kv2"}));
  // The missing day counts in the average: 2020 / 2 = 1010, which is 1510 below 2520. In 60 days
  // that is 28.3 pounds, so 180 - 28 = 152. The fat share stays at 14 because fat and calories are
  // halved alike. There is no message, unlike for a file that opens but is no saved day.
  QCOMPARE(ProjectionTexts(dialog),
           QStringList({"2", "1010", "14", "LOSE", "3.3", "14", "42", "152"}));
  QCOMPARE(env_->messages, QStringList());
}

void WeightPlanDlgTest::fileThatIsNoDayLeavesThePlanAsItWas() {
  // Written before the dialog opens, as files that come later are not listed.
  QFile bad("bad.kv2");
  QVERIFY(bad.open(QIODevice::WriteOnly));
  bad.write(QByteArray(5, '\0'));  // cut in the third meal
  bad.close();
  CWeightPlanDlg dialog(BuiltInFoods(), env_->reports, *printouts_, env_->profile, env_->dialogs);
  QVERIFY(test::Open(dialog));
  Add(dialog, "lose.kv2");
  Add(dialog, "bad.kv2");
  QCOMPARE(env_->messages, QStringList({"bad.kv2\nUnexpected file format."}));
  QCOMPARE(Items(List(dialog, kCtlPlanList)), QStringList({"lose.kv2"}));
  // The refused file must leave neither an entry nor a part of its values: list, sums and count
  // are those of lose.kv2 alone.
  QCOMPARE(ProjectionTexts(dialog), kLose);
  QCOMPARE(dialog.Plan().Count(), 1u);
  // The plan goes on as if nothing had been tried.
  Add(dialog, "gain.kv2");
  QCOMPARE(ProjectionTexts(dialog),
           QStringList({"2", "2470", "13", "LOSE", "0.1", "0.5", "1.4", "180"}));
}

void WeightPlanDlgTest::spinsRecomputeWhatDependsOnThem() {
  CWeightPlanDlg dialog(BuiltInFoods(), env_->reports, *printouts_, env_->profile, env_->dialogs);
  QVERIFY(test::Open(dialog));
  Add(dialog, "lose.kv2");
  // The days change the projected weight only: 180 - 500 x 7 / 3200.
  test::Spin(dialog, kCtlSpinDays, Qt::Key_Down, 60);
  QCOMPARE(test::Shown(dialog, kCtlDaysText), QString("7"));
  QCOMPARE(ProjectionTexts(dialog),
           QStringList({"1", "2020", "14", "LOSE", "1.1", "4.7", "14", "179"}));
  test::Spin(dialog, kCtlSpinDays, Qt::Key_Up, 53);
  // 181 pounds: 181 x 70 / 5 = 2534, 514 a day below it.
  test::Spin(dialog, kCtlSpinWeight, Qt::Key_Up);
  QCOMPARE(test::Shown(dialog, kCtlCurrentWeightText), QString("181"));
  QCOMPARE(test::Shown(dialog, kCtlMaintenanceText), QString("2534"));
  QCOMPARE(ProjectionTexts(dialog),
           QStringList({"1", "2020", "14", "LOSE", "1.1", "4.8", "14", "172"}));
  // Activity 1 at 181 pounds: 1954, 66 below the plan.
  test::Spin(dialog, kCtlSpinActivity, Qt::Key_Down, 6);
  QCOMPARE(test::Shown(dialog, kCtlActivityText), QString("1"));
  QCOMPARE(test::Shown(dialog, kCtlMaintenanceText), QString("1954"));
  QCOMPARE(ProjectionTexts(dialog),
           QStringList({"1", "2020", "14", "GAIN", "0.1", "0.6", "1.9", "182"}));
  // At the bounds nothing moves.
  test::Spin(dialog, kCtlSpinActivity, Qt::Key_Down);
  test::Spin(dialog, kCtlSpinDays, Qt::Key_Up, 400);
  test::Spin(dialog, kCtlSpinDays, Qt::Key_Up);
  QCOMPARE(test::Shown(dialog, kCtlDaysText), QString("365"));
  // The dialog's own values are checked beside the texts, so a text that stops at a bound while
  // the number behind it goes on would be found.
  QCOMPARE(int(dialog.Activity()), 1);
  QCOMPARE(int(dialog.Days()), 365);
}

void WeightPlanDlgTest::doneWritesAllThreeInOrderEscapeNothing() {
  {
    CWeightPlanDlg dialog(BuiltInFoods(), env_->reports, *printouts_, env_->profile, env_->dialogs);
    QVERIFY(test::Open(dialog));
    // A value is changed before Escape, so that there is something that must not be written.
    test::Spin(dialog, kCtlSpinWeight, Qt::Key_Up);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(env_->SettingsLines(), QStringList());
  }
  {
    CWeightPlanDlg dialog(BuiltInFoods(), env_->reports, *printouts_, env_->profile, env_->dialogs);
    QVERIFY(test::Open(dialog));
    // Just the days are changed, yet the weight and the activity are expected in the settings as
    // well. The weight is 180 again because the cancelled dialog above stored nothing.
    test::Spin(dialog, kCtlSpinDays, Qt::Key_Down, 3);
    Click(dialog, kCtlOk);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(env_->SettingsLines(), QStringList({"[Weight Control Plan]", "Current Weight=180",
                                                 "Activity Level=5", "Days=57"}));
  }
}

void WeightPlanDlgTest::printsTheDialogsValuesAndTheDaysAsTheyAreNow() {
  CWeightPlanDlg dialog(BuiltInFoods(), env_->reports, *printouts_, env_->profile, env_->dialogs);
  QVERIFY(test::Open(dialog));
  Add(dialog, "lose.kv2");
  Add(dialog, "gain.kv2");
  // lose.kv2 goes in twice around gain.kv2: the printout has a row for each entry in the order of
  // the plan, and does not join equal names.
  Add(dialog, "lose.kv2");
  // Printed from the file as it is now; the summary keeps what the dialog shows.
  SaveDay("gain.kv2", LoseDay());
  const test::PlanRecordingSurface page = Print(dialog);
  QCOMPARE(page.Pages().size(), std::size_t{1});
  // Line height 110 from 360; the columns 576 wide from 1440.
  using Texts = std::vector<std::string>;
  // Positions are in the surface's units. The columns follow from the page width: 4800 less 960
  // leaves W = 3840, a column is 0.15 x W = 576, and the first number column begins at 480 + W / 4
  // = 1440.
  QCOMPARE(page.Line(0, 360), Texts({"Kelvora - Weight Control Plan"}));
  QCOMPARE(page.Line(0, 580),
           Texts({"File name", "Weight", "Calories", "Protein", "Carbohydrate", "Fat"}));
  QCOMPARE(page.Line(0, 690), Texts({"(grams)", "(calories)", "(grams)", "(grams)", "(grams)"}));
  const Texts lose{"lose.kv2", "561", "2020", "57", "438", "32"};
  QCOMPARE(page.Line(0, 1020), lose);
  // The file's new values, while the average of 2320 further down still counts the 2920 that this
  // entry had when it was added.
  QCOMPARE(page.Line(0, 1130), Texts({"gain.kv2", "561", "2020", "57", "438", "32"}));
  QCOMPARE(page.Line(0, 1240), lose);
  const test::Drawn* calories = page.Find(0, "2020");
  QCOMPARE(calories->box.left, 1440 + 576);
  QCOMPARE(calories->box.right, 1440 + 2 * 576);
  QVERIFY(calories->align == TextAlign::Right);
  // (2020 + 2920 + 2020) / 3 = 2320: 200 below 2520.
  QCOMPARE(page.Line(0, 1680), Texts({"Your current weight: ", "180 lbs."}));
  QCOMPARE(page.Line(0, 1790),
           Texts({"Your activity level [1 = sedentary to 10 = strenuous]: ", "5"}));
  QCOMPARE(page.Line(0, 2010),
           Texts({"Calories required to maintain your weight: ", "2520 calories a day."}));
  QCOMPARE(page.Line(0, 2120),
           Texts({"Average daily caloric intake from plan: ", "2320 calories."}));
  QCOMPARE(page.Line(0, 2230), Texts({"Average fat content of plan: ", "13%."}));
  QCOMPARE(page.Find(0, "180 lbs.")->box.left, 1440 + 3 * 576);
  QCOMPARE(page.Line(0, 2450), Texts({"With this plan, on average, you will"}));
  // 200 x 7 / 3200 = 0.44 a week, 1.88 a month and 5.63 a quarter. The three rates are a line
  // height apart, with one and a half before and after them, and the word stands on the middle
  // one. In 60 days the change is 3.75 pounds, of which 3 count: 180 - 3 = 177.
  QCOMPARE(page.Line(0, 2615), Texts({"0.4 lbs. per week."}));
  QCOMPARE(page.Line(0, 2725), Texts({"LOSE", "1.9 lbs. per month."}));
  QCOMPARE(page.Line(0, 2835), Texts({"5.6 lbs. per quarter."}));
  QCOMPARE(page.Line(0, 3000), Texts({"In other words, you will weigh 177 lbs. in 60 days."}));
  QCOMPARE(test::Shown(dialog, kCtlProjectedText), QString("177"));
}

void WeightPlanDlgTest::printsShortLabelsOnANarrowPage() {
  CWeightPlanDlg dialog(BuiltInFoods(), env_->reports, *printouts_, env_->profile, env_->dialogs);
  QVERIFY(test::Open(dialog));
  Add(dialog, "gain.kv2");
  // 3000 wide: W = 2040, columns 306 wide from 990.
  const test::PlanRecordingSurface page = Print(dialog, 3000);
  using Texts = std::vector<std::string>;
  // The narrow columns take the shorter headings "Cal.", "Carbo." and "(Kcals)", and the activity
  // line a shorter label. With one day instead of three, what follows the rows stands two line
  // heights higher than on the wide page: 1570 against 1790.
  QCOMPARE(page.Line(0, 580), Texts({"File name", "Weight", "Cal.", "Protein", "Carbo.", "Fat"}));
  QCOMPARE(page.Line(0, 690), Texts({"(grams)", "(Kcals)", "(grams)", "(grams)", "(grams)"}));
  QCOMPARE(page.Line(0, 1020), Texts({"gain.kv2", "813", "2920", "84", "645", "41"}));
  QCOMPARE(page.Line(0, 1570), Texts({"Your activity level [ 1 to 10 ]: ", "5"}));
  QCOMPARE(page.Find(0, "180 lbs.")->box.left, 990 + 3 * 306);
  QCOMPARE(page.Line(0, 2505), Texts({"GAIN", "3.8 lbs. per month."}));
}

void WeightPlanDlgTest::printsNothingWhenAFileIsNoDayAnyMore() {
  CWeightPlanDlg dialog(BuiltInFoods(), env_->reports, *printouts_, env_->profile, env_->dialogs);
  QVERIFY(test::Open(dialog));
  Add(dialog, "lose.kv2");
  Add(dialog, "gain.kv2");
  // Damaged after both days were added, so the plan holds good values while its file can no longer
  // be read for the rows.
  QFile bad("gain.kv2");
  QVERIFY(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
  bad.write(QByteArray(3, '\0'));
  bad.close();
  // One bad file stops the whole printout instead of leaving out a row. The user is told which
  // file it is, and the projection on screen stays.
  QVERIFY(!dialog.PrintInput());
  QCOMPARE(env_->messages, QStringList({"gain.kv2\nUnexpected file format."}));
  QCOMPARE(ProjectionTexts(dialog),
           QStringList({"2", "2470", "13", "LOSE", "0.1", "0.5", "1.4", "180"}));
}

void WeightPlanDlgTest::printsThroughThePrintDialogWithoutAPrinter() {
  CWeightPlanDlg dialog(BuiltInFoods(), env_->reports, *printouts_, env_->profile, env_->dialogs);
  QVERIFY(test::Open(dialog));
  Add(dialog, "lose.kv2");
  Add(dialog, "gain.kv2");
  printTo_ = env_->Work("plan.pdf");
  QTest::keyClick(&dialog, Qt::Key_P, Qt::AltModifier);
  // The count goes up inside the click's handler, and the wait looks at it again after that
  // handler has returned, so the PDF is complete when it is read below.
  QTRY_COMPARE(printRequests_, 1);
  QCOMPARE(printouts_->printer.Printer().docName(), QString(kPlanDocumentName));
  const QStringList lines = test::PdfLines(printTo_);
  QVERIFY2(!lines.isEmpty(), "pdftotext is missing or failed");
  for (const char* line : {
           "Kelvora - Weight Control Plan",
           "(grams) (calories) (grams) (grams) (grams)",
           "lose.kv2 561 2020 57 438 32",
           "gain.kv2 813 2920 84 645 41",
           "Your current weight: 180 lbs.",
           "Your activity level [1 = sedentary to 10 = strenuous]: 5",
           "Calories required to maintain your weight: 2520 calories a day.",
           "Average daily caloric intake from plan: 2470 calories.",
           "Average fat content of plan: 13%.",
           "0.1 lbs. per week.",
           "LOSE 0.5 lbs. per month.",
           "1.4 lbs. per quarter.",
           "In other words, you will weigh 180 lbs. in 60 days.",
       })
    QVERIFY2(lines.contains(line), qPrintable(QString(line) + " in:\n" + lines.join("\n")));
  // In the printer's own font "Carbohydrate" fills its column up to "Protein".
  QVERIFY(lines.contains("File name Weight Calories ProteinCarbohydrate Fat") ||
          lines.contains("File name Weight Calories Protein Carbohydrate Fat"));
  QCOMPARE(env_->messages, QStringList());
  QCOMPARE(dialog.Plan().Count(), 2u);
  // Checked before a report font is chosen, as the counterpart of the check after it: the serif
  // font must come from the choice and not be there from the start.
  QVERIFY(!PdfFonts(printTo_).contains("LiberationSerif"));

  // Once the run has a report font, the plan is printed in it.
  FontDescription times;
  // On a system with the Liberation fonts, Times New Roman is replaced by Liberation Serif, which
  // is the name that pdffonts then lists.
  times.face = "Times New Roman";
  times.height = 200;
  printouts_->font.SetChosen(times);
  printTo_ = env_->Work("times.pdf");
  Click(dialog, kCtlPrintPlan);
  QVERIFY(PdfFonts(printTo_).contains("LiberationSerif"));
  QVERIFY(test::PdfLines(printTo_).contains("lose.kv2 561 2020 57 438 32"));
}

void WeightPlanDlgTest::printsALongPlanOverPages() {
  CWeightPlanDlg dialog(BuiltInFoods(), env_->reports, *printouts_, env_->profile, env_->dialogs);
  QVERIFY(test::Open(dialog));
  // One selection is enough for the 90 clicks, as adding a day leaves it selected.
  Select(dialog, kCtlDayFiles, "gain.kv2");
  constexpr int kDays = 90;
  for (int i = 0; i < kDays; ++i) Click(dialog, kCtlAddToPlan);
  printTo_ = env_->Work("long.pdf");
  Click(dialog, kCtlPrintPlan);
  const QStringList lines = test::PdfLines(printTo_);
  // No row may be lost or printed twice where a page ends, so the count has to be exact. The
  // heading comes again on later pages, and the summary once.
  QCOMPARE(lines.count("gain.kv2 813 2920 84 645 41"), kDays);
  QVERIFY(lines.count("Kelvora - Weight Control Plan") >= 2);
  QCOMPARE(lines.count("Your current weight: 180 lbs."), 1);
}

void WeightPlanDlgTest::printDialogCancelledOrJobFailed() {
  CWeightPlanDlg dialog(BuiltInFoods(), env_->reports, *printouts_, env_->profile, env_->dialogs);
  QVERIFY(test::Open(dialog));
  Add(dialog, "lose.kv2");
  Click(dialog, kCtlPrintPlan);  // cancelled
  QCOMPARE(printRequests_, 1);
  QCOMPARE(env_->messages, QStringList());
  // A file that cannot be written: the job does not start, and the user learns of it.
  printTo_ = env_->Work("no/such/folder/plan.pdf");
  Click(dialog, kCtlPrintPlan);
  // The dialog was accepted this time; the failure comes afterwards, when the job is started,
  // because the folder of the output file does not exist.
  QCOMPARE(printRequests_, 2);
  QCOMPARE(env_->messages, QStringList({"Failed to start print job."}));
  QVERIFY(!QFile::exists(printTo_));
}

void WeightPlanDlgTest::doubleClickOnAPlanDayShowsItsGraphs() {
  CWeightPlanDlg dialog(BuiltInFoods(), env_->reports, *printouts_, env_->profile, env_->dialogs);
  QVERIFY(test::Open(dialog));
  Add(dialog, "lose.kv2");
  Add(dialog, "gain.kv2");
  QString shownDay;
  // Set before the double click, which does not return until the graph window is closed. If
  // another kind of window were open, shownDay would stay empty and the comparison would fail.
  QTimer::singleShot(0, [&shownDay] {
    if (auto* graphs = qobject_cast<CDayGraphDlg*>(QApplication::activeModalWidget())) {
      shownDay = graphs->DayName();
      graphs->close();
    }
  });
  DoubleClick(dialog, kCtlPlanList, 1);
  QCOMPARE(shownDay, QString("gain.kv2"));
  // In the plan list a double click shows the day and leaves the plan alone, while in the list of
  // files it adds one.
  QCOMPARE(ProjectionTexts(dialog),
           QStringList({"2", "2470", "13", "LOSE", "0.1", "0.5", "1.4", "180"}));
  // A day that is no saved day any more: its message instead, and the plan as it was.
  QFile bad("lose.kv2");
  QVERIFY(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
  bad.write(QByteArray(3, '\0'));
  bad.close();
  QCOMPARE(ModalOf([&] { DoubleClick(dialog, kCtlPlanList, 0); }), QString());
  QCOMPARE(env_->messages, QStringList({"lose.kv2\nUnexpected file format."}));
  QCOMPARE(Items(List(dialog, kCtlPlanList)), QStringList({"lose.kv2", "gain.kv2"}));
  QCOMPARE(dialog.Plan().Count(), 2u);
}

// Metric units: kilograms with their decimal, the projection in kilograms on screen, in the
// printout through the print dialog and in the settings, beside the pounds.
void WeightPlanDlgTest::metricUnits() {
  // 1 is metric and 0 is US units. The weight stored here is in pounds alone, so the dialog has to
  // work out the kilograms at first.
  WriteSetting(Setting::Units, 1, env_->profile);
  WriteSetting(Setting::PlanCurrentWeight, 180, env_->profile);
  {
    CWeightPlanDlg dialog(BuiltInFoods(), env_->reports, *printouts_, env_->profile, env_->dialogs);
    QVERIFY(test::Open(dialog));
    QCOMPARE(test::Shown(dialog, kCtlCurrentWeightText), QString("81.6"));
    QCOMPARE(test::Shown(dialog, kCtlWeightUnit), QString("kg"));
    QCOMPARE(test::Shown(dialog, kCtlWeeklyUnit), QString("kg per week."));
    QCOMPARE(test::Shown(dialog, kCtlMonthlyUnit), QString("kg per month."));
    QCOMPARE(test::Shown(dialog, kCtlQuarterlyUnit), QString("kg per quarter."));
    QCOMPARE(test::Shown(dialog, kCtlProjectedUnit), QString("kg in"));
    // Worked out from the 81.6 kg shown, not from the 180 pounds stored: 81.6 kg is 179.9 pounds,
    // and x 14 that is 2518.6, cut to 2518.
    QCOMPARE(test::Shown(dialog, kCtlMaintenanceText), QString("2518"));
    Add(dialog, "lose.kv2");
    // 498 below 2518. In 60 days that is 9.34 pounds or 4.24 kg, and 81.6 - 4.24 = 77.4: the
    // projected weight keeps its decimal here, where in pounds the fraction of the change is
    // dropped.
    QCOMPARE(ProjectionTexts(dialog),
             QStringList({"1", "2020", "14", "LOSE", "0.5", "2.1", "6.4", "77.4"}));
    // Half a kilogram a step: 82.1 kg is 181.0 lb.
    test::Spin(dialog, kCtlSpinWeight, Qt::Key_Up);
    QCOMPARE(test::Shown(dialog, kCtlCurrentWeightText), QString("82.1"));
    QCOMPARE(test::Shown(dialog, kCtlMaintenanceText), QString("2533"));
    test::Spin(dialog, kCtlSpinDays, Qt::Key_Down, 30);
    // 2533 - 2020 = 513, which in 30 days is 4.81 pounds or 2.18 kg: 82.1 - 2.18 = 79.9.
    QCOMPARE(test::Shown(dialog, kCtlProjectedText), QString("79.9"));

    printTo_ = env_->Work("metric.pdf");
    QTest::keyClick(&dialog, Qt::Key_P, Qt::AltModifier);
    QTRY_COMPARE(printRequests_, 1);
    const QStringList lines = test::PdfLines(printTo_);
    QVERIFY2(!lines.isEmpty(), "pdftotext is missing or failed");
    for (const char* line : {"Your current weight: 82.1 kg.",
                             "Calories required to maintain your weight: 2533 calories a day.",
                             "0.5 kg per week.", "LOSE 2.2 kg per month.", "6.5 kg per quarter.",
                             "In other words, you will weigh 79.9 kg in 30 days."})
      QVERIFY2(lines.contains(line), qPrintable(QString(line) + " in:\n" + lines.join("\n")));
    // The lines above are looked up one by one, so this also catches a unit left in pounds on a
    // line that is not among them.
    QVERIFY(!lines.join("\n").contains("lbs"));
    Click(dialog, kCtlOk);
  }
  // Both weights are kept: whole pounds under the key that US units read, and the kilograms with
  // their decimal under a key of their own, which stands last because the others were written
  // before it.
  QCOMPARE(env_->SettingsLines(),
           QStringList({"[Units]", "Metric=1", "[Weight Control Plan]", "Current Weight=181",
                        "Activity Level=5", "Days=30", "Current Weight kg=82.1"}));
  // Shown back as it was given, and as the pounds kept beside it in US units.
  {
    CWeightPlanDlg dialog(BuiltInFoods(), env_->reports, *printouts_, env_->profile, env_->dialogs);
    QVERIFY(test::Open(dialog));
    QCOMPARE(test::Shown(dialog, kCtlCurrentWeightText), QString("82.1"));
  }
  // The units are read when a dialog is opened, so a new one is made after the switch. It shows
  // the 181 pounds stored beside the 82.1 kg.
  WriteSetting(Setting::Units, 0, env_->profile);
  CWeightPlanDlg dialog(BuiltInFoods(), env_->reports, *printouts_, env_->profile, env_->dialogs);
  QVERIFY(test::Open(dialog));
  QCOMPARE(test::Shown(dialog, kCtlCurrentWeightText), QString("181"));
  QCOMPARE(test::Shown(dialog, kCtlWeightUnit), QString("lbs."));
}

}  // namespace kelvora

// Makes the QApplication that the dialogs need and runs the private slots. The .moc file is
// included after it because the Q_OBJECT class is declared in this .cpp file and not in a header.
QTEST_MAIN(kelvora::WeightPlanDlgTest)

#include "WeightPlanDlgTest.moc"
