// The review of days: the rows of a folder's days over a period (dated by name or by change,
// a date of two files and a file that cannot be read shown with the reason), sorting by each
// column as numbers, the fat mark, the totals and both averages with what they divide by, the
// trend graph, opening a day with Enter or a double-click, following days saved in the folder,
// a large folder read with a progress bar, the settings it keeps, and its printout, which is
// kvtool's.
#include <sys/stat.h>
#include <utime.h>

#include <QAccessible>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ToolTestSupport.h"
#include "controls/TrendGraph.h"
#include "day/DayArchive.h"
#include "framework/Settings.h"
#include "reports/PrintDialogs.h"
#include "reports/PrinterFont.h"
#include "reports/Printing.h"
#include "reports/Printouts.h"
#include "tools/ReviewDaysWindow.h"

namespace kelvora {

namespace fs = std::filesystem;
using namespace std::chrono;
using Model = ReviewTableModel;

namespace {

constexpr FoodCode kGrapeNuts = 17;   // 28 g, 100 kcal, 3 g protein, 23 g carbohydrate, 1 g fat
constexpr FoodCode kMargarine = 170;  // 14 g, 100 kcal, 0, 0, 11 g fat
const Date kToday = Date(year(2027) / January / 10);

Meals DayOf(FoodCode code, float portions) {
  Meals meals;
  meals[0].Append({code, portions});
  return meals;
}

// The words of a PDF page and the page's size, in points, as pdftotext -bbox reads them.
struct PdfPage {
  QSizeF size;
  std::vector<std::pair<QString, QRectF>> words;
};
std::vector<PdfPage> PdfBoxes(const QString& pdf) {
  QProcess process;
  process.start("pdftotext", {"-bbox", pdf, "-"});
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
  const QString html = QString::fromUtf8(process.readAllStandardOutput());
  static const QRegularExpression tag(
      R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)" )re"
      R"re(xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  std::vector<PdfPage> pages;
  for (const QRegularExpressionMatch& m : tag.globalMatch(html)) {
    if (!m.captured(1).isEmpty()) {
      pages.push_back({QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()), {}});
    } else if (!pages.empty()) {
      pages.back().words.emplace_back(
          m.captured(7), QRectF(QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()),
                                QPointF(m.captured(5).toDouble(), m.captured(6).toDouble())));
    }
  }
  return pages;
}

}  // namespace

class ReviewDaysWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void showsTheDaysOfThePeriodWithTheirReasons();
  void sortsEachColumnAsNumbers();
  void totalsAndAveragesSayWhatTheyDivideBy();
  void graphsTheCaloriesAndTheShareFromFat();
  void enterAndDoubleClickOpenTheDay();
  void followsDaysSavedInTheFolder();
  void readsALargeFolderWithAProgressBar();
  void keepsItsFolderAndPeriod();
  void aPeriodBackwardsOrAFolderThatCannotBeRead();
  void printsTheReviewAsKvtoolWritesIt();
  void showsTheLoggedWeightsInTheChosenUnits();
  void printsOnEachPaperEveryWordOnItsPageAndApart();
  void screenReadersHearEachNumberWithWhatItIs();
  void screenReadersHearTheCellATableGetsAndNotTablesChangedElsewhere();
  void thePeriodIsHeardWithItsChoiceAndEnterPressesAButton();

 private:
  fs::path Days() const { return fs::path(env_->Work("days").toStdString()); }
  void Save(const std::string& name, const Meals& meals) {
    QCOMPARE(SaveDayFile(Days() / name, meals), FileError::None);
  }
  std::unique_ptr<ReviewDaysWindow> Open(std::function<fs::path()> activeFolder = {}) {
    ReviewDaysSetup setup{.foods = BuiltInFoods(),
                          .profile = env_->profile,
                          .dialogs = env_->dialogs,
                          .printouts = *printouts_,
                          .weightLog = DefaultWeightLogPath(),
                          .openDay = [this](const fs::path& file) { opened_.push_back(file); },
                          .activeDayFolder = std::move(activeFolder),
                          .today = [] { return kToday; },
                          .sendsEvents = {}};
    if (!setup.activeDayFolder) setup.activeDayFolder = [this] { return Days(); };
    auto window = std::make_unique<ReviewDaysWindow>(std::move(setup));
    window->SetPeriod(ReviewPeriodKind::Month, Period{Date(year(2027) / January / 1), kToday});
    window->show();
    return window;
  }
  static bool Read(const ReviewDaysWindow& w) { return !w.Reader()->IsReading(); }
  // The texts of column of the table's rows, as they are sorted.
  static QStringList Column(const ReviewDaysWindow& w, int column) {
    QStringList texts;
    const QAbstractItemModel* m = w.Table()->model();
    for (int r = 0; r < m->rowCount(); ++r) texts << m->index(r, column).data().toString();
    return texts;
  }

  std::unique_ptr<test::ToolEnvironment> env_;
  std::unique_ptr<RunPrintouts> printouts_;
  std::vector<fs::path> opened_;
  QString printTo_;
};

void ReviewDaysWindowTest::initTestCase() {
  env_ = std::make_unique<test::ToolEnvironment>();
  qputenv("XDG_DATA_HOME", env_->Work("data").toUtf8());
}

void ReviewDaysWindowTest::init() {
  env_->Reset();
  opened_.clear();
  printTo_.clear();
  fs::create_directories(Days());
  env_->printDialogs.print = [this](const PrintDialogRequest& request) {
    if (request.kind != PrintDialogKind::Print || printTo_.isEmpty()) return false;
    request.printer->setOutputFormat(QPrinter::PdfFormat);
    request.printer->setOutputFileName(printTo_);
    return true;
  };
  printouts_ = std::make_unique<RunPrintouts>(env_->dialogs, &env_->printDialogs);
  // January 2027: a day of each kind.
  Save("2027-01-03.kv2", DayOf(kGrapeNuts, 10));          // 1000 kcal, 9% from fat
  Save("2027-01-05.kv2", DayOf(kMargarine, 3));           // 300 kcal, all fat
  Save("diary-20270106 tue.kv2", DayOf(kGrapeNuts, 25));  // 2500 kcal
  Save("2027-01-07.kv2", DayOf(kGrapeNuts, 1));           // a date of two files
  Save("2027-01-07 copy.kv2", DayOf(kGrapeNuts, 1));
  std::ofstream(Days() / "2027-01-08.kv2") << "no day";  // cannot be read
  Save("2026-12-31.kv2", DayOf(kGrapeNuts, 7));          // before the period
  Save("notes.kv2", DayOf(kGrapeNuts, 2));               // 200 kcal, changed on the 4th
  std::tm noon{};
  noon.tm_year = 2027 - 1900;
  noon.tm_mon = 0;
  noon.tm_mday = 4;
  noon.tm_hour = 12;
  noon.tm_isdst = -1;
  const utimbuf times{std::mktime(&noon), std::mktime(&noon)};
  QCOMPARE(::utime((Days() / "notes.kv2").c_str(), &times), 0);
  WeightLog weights;
  weights.Add(Date(year(2027) / January / 3), 1805);
  QCOMPARE(SaveWeightLog(DefaultWeightLogPath(), weights), FileError::None);
}

void ReviewDaysWindowTest::cleanup() {
  printouts_.reset();
  fs::remove_all(env_->Work("").toStdString());
  fs::create_directories(env_->Work("").toStdString());
}

void ReviewDaysWindowTest::showsTheDaysOfThePeriodWithTheirReasons() {
  auto w = Open();
  QTRY_VERIFY(Read(*w));
  QCOMPARE(Column(*w, Model::kDate),
           QStringList({"2027-01-03", "2027-01-04", "2027-01-05", "2027-01-06", "2027-01-07",
                        "2027-01-07", "2027-01-08"}));
  QCOMPARE(Column(*w, Model::kFile),
           QStringList({"2027-01-03.kv2", "notes.kv2", "2027-01-05.kv2", "diary-20270106 tue.kv2",
                        "2027-01-07 copy.kv2", "2027-01-07.kv2", "2027-01-08.kv2"}));
  QCOMPARE(Column(*w, Model::kCalories), QStringList({"1000", "200", "300", "2500", "", "", ""}));
  QCOMPARE(Column(*w, Model::kWeighed), QStringList({"180.5", "", "", "", "", "", ""}));
  QCOMPARE(Column(*w, Model::kFromFat), QStringList({"9", "9", "100", "9", "", "", ""}));
  const QStringList notes = Column(*w, Model::kNote);
  QCOMPARE(notes[4], QString("not counted: one of 2 files of 2027-01-07"));
  QVERIFY2(notes[6].contains("Unexpected file format."), qPrintable(notes[6]));
  // A date that is the day the file last changed stands in italics.
  const QAbstractItemModel* m = w->Table()->model();
  QVERIFY(m->index(1, Model::kDate).data(Qt::FontRole).value<QFont>().italic());
  QVERIFY(!m->index(0, Model::kDate).data(Qt::FontRole).value<QFont>().italic());
  // The fatty day is marked with the day window's picture, and heard so.
  QVERIFY(!m->index(2, Model::kFromFat).data(Qt::DecorationRole).value<QPixmap>().isNull());
  QVERIFY(m->index(0, Model::kFromFat).data(Qt::DecorationRole).isNull());
  QCOMPARE(m->index(2, Model::kFromFat).data(Qt::AccessibleTextRole).toString(),
           QString("100% from fat, Above the fat warning level"));
  QVERIFY2(w->StatusText().startsWith("7 of 8 day files of the folder, 2027-01-01 to 2027-01-31"),
           qPrintable(w->StatusText()));
}

void ReviewDaysWindowTest::sortsEachColumnAsNumbers() {
  auto w = Open();
  QTRY_VERIFY(Read(*w));
  QHeaderView* header = w->Table()->horizontalHeader();
  // By calories: as numbers (a text would put "1000" before "200"), the rows that do not count
  // first.
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(Model::kCalories) + 5, 5));
  QCOMPARE(Column(*w, Model::kCalories), QStringList({"", "", "", "200", "300", "1000", "2500"}));
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(Model::kCalories) + 5, 5));
  QCOMPARE(Column(*w, Model::kCalories).mid(0, 4), QStringList({"2500", "1000", "300", "200"}));
  w->Table()->sortByColumn(Model::kFile, Qt::AscendingOrder);
  QCOMPARE(Column(*w, Model::kFile).front(), QString("2027-01-03.kv2"));
  QCOMPARE(Column(*w, Model::kFile).back(), QString("notes.kv2"));
  w->Table()->sortByColumn(Model::kFromFat, Qt::DescendingOrder);
  QCOMPARE(Column(*w, Model::kFromFat).front(), QString("100"));
  // A change of the folder keeps the order chosen.
  Save("2027-01-09.kv2", DayOf(kMargarine, 1));
  QTRY_COMPARE(Column(*w, Model::kDate).size(), 8);
  QCOMPARE(Column(*w, Model::kFromFat).mid(0, 2), QStringList({"100", "100"}));
}

void ReviewDaysWindowTest::totalsAndAveragesSayWhatTheyDivideBy() {
  auto w = Open();
  QTRY_VERIFY(Read(*w));
  QTableWidget* s = w->Summary();
  const auto row = [s](int r) {
    QStringList texts{s->verticalHeaderItem(r)->text()};
    for (int c = 0; c < s->columnCount(); ++c) texts << s->item(r, c)->text();
    return texts;
  };
  // Entries, weight, calories, protein, carbohydrate, fat, from fat: 4000 kcal over the 4 days
  // with entries, and over the 31 days of January but the 2 that do not count.
  QCOMPARE(row(0), QStringList({"Total", "4", "1078", "4000", "111", "851", "70", "15"}));
  QCOMPARE(row(1), QStringList({"Average per day with entries (4 days)", "1", "269", "1000", "27",
                                "212", "17", "15"}));
  QCOMPARE(row(2), QStringList({"Average per calendar day (29 days)", "0", "37", "137", "3", "29",
                                "2", "15"}));  // the share of the sums, not of 2 g in 137
}

void ReviewDaysWindowTest::graphsTheCaloriesAndTheShareFromFat() {
  auto w = Open();
  QTRY_VERIFY(Read(*w));
  const TrendData data = ReviewTrendData(w->Review());
  QCOMPARE(data.days, 31);
  QCOMPARE(data.series.size(), std::size_t{5});
  const TrendSeries& calories = data.series[0];
  QCOMPARE(calories.kind, TrendSeries::Kind::Bars);
  QCOMPARE(calories.values[2], std::optional<double>(1000));
  QVERIFY(!calories.values[6]);  // the day of two files
  const TrendSeries& moving = data.series[1];
  QCOMPARE(moving.values[5], std::optional<double>((1000 + 200 + 300 + 2500) / 4));
  QCOMPARE(data.series[2].values[0], std::optional<double>(1000));
  QVERIFY(data.series[3].rightAxis);
  QCOMPARE(data.series[3].values[4], std::optional<double>(100));
  QCOMPARE(data.series[4].values[0], std::optional<double>(30));
  // The graph reads a day to the keyboard and to screen readers.
  TrendGraph* graph = w->Graph();
  QVERIFY(graph != nullptr);
  graph->Widget()->setFocus();
  QTest::keyClick(graph->Widget(), Qt::Key_Home);
  QTest::keyClick(graph->Widget(), Qt::Key_Right);
  QTest::keyClick(graph->Widget(), Qt::Key_Right);
  QCOMPARE(graph->CursorDay(), std::optional<int>(2));
  QCOMPARE(graph->CursorText(),
           QString("2027-01-03: Calories 1000, 7-day average 1000, Average per day with entries "
                   "1000, From fat 9%, Fat warning level 30%"));
  QCOMPARE(graph->Widget()->accessibleDescription(), graph->CursorText());
}

void ReviewDaysWindowTest::enterAndDoubleClickOpenTheDay() {
  auto w = Open();
  QTRY_VERIFY(Read(*w));
  QTableView* table = w->Table();
  table->setFocus();
  QTest::keyClick(table, Qt::Key_Down);
  QTest::keyClick(table, Qt::Key_Return);
  QCOMPARE(opened_, std::vector<fs::path>{Days() / "notes.kv2"});
  const QRect cell = table->visualRect(table->model()->index(3, Model::kCalories));
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
  QCOMPARE(opened_.size(), std::size_t{2});
  QCOMPARE(opened_.back(), Days() / "diary-20270106 tue.kv2");
}

void ReviewDaysWindowTest::followsDaysSavedInTheFolder() {
  auto w = Open();
  QTRY_VERIFY(Read(*w));
  w->Table()->setCurrentIndex(w->Table()->model()->index(3, Model::kFile));
  // Saved over (as the program and kvtool save), added, removed.
  Save("diary-20270106 tue.kv2", DayOf(kGrapeNuts, 30));
  QTRY_COMPARE(Column(*w, Model::kCalories)[3], QString("3000"));
  QCOMPARE(w->Table()->currentIndex().data().toString(), QString("diary-20270106 tue.kv2"));
  Save("2027-01-09.kv2", DayOf(kMargarine, 1));
  QTRY_COMPARE(Column(*w, Model::kFile).last(), QString("2027-01-09.kv2"));
  fs::remove(Days() / "2027-01-07 copy.kv2");
  QTRY_COMPARE(Column(*w, Model::kCalories)[4], QString("100"));  // 01-07 counts now
  QCOMPARE(w->Review().perDayWithEntries.days, std::size_t{6});
}

void ReviewDaysWindowTest::readsALargeFolderWithAProgressBar() {
  const Meals day = DayOf(kGrapeNuts, 1);
  for (int i = 0; i < 600; ++i)
    Save(DateText(Date(year(2020) / January / 1) + days(i)) + ".kv2", day);
  // The window is there before the days are read, off its thread: it says so and answers.
  auto w = Open();
  QVERIFY(w->Reader()->IsReading());
  QCOMPARE(w->Table()->model()->rowCount(), 0);
  QVERIFY2(w->StatusText().startsWith("Reading the days of " + env_->Work("days")),
           qPrintable(w->StatusText()));
  // No sums of nothing meanwhile.
  QCOMPARE(w->Summary()->item(0, 2)->text(), QString());
  QCOMPARE(w->Summary()->verticalHeaderItem(2)->text(), QString("Average per calendar day"));
  QSignalSpy progress(w->Reader(), &DayFolderReader::progress);
  w->SetPeriod(ReviewPeriodKind::Range,
               Period{Date(year(2020) / January / 1), Date(year(2021) / December / 31)});
  QTRY_VERIFY(Read(*w));
  QVERIFY(!progress.isEmpty());
  QCOMPARE(progress.last().at(0).toInt(), 600 + 8);
  QCOMPARE(progress.last().at(1).toInt(), 600 + 8);
  QCOMPARE(w->Progress()->maximum(), 600 + 8);
  QVERIFY(!w->Progress()->isVisible());
  QCOMPARE(w->Table()->model()->rowCount(), 600);
  QCOMPARE(w->Summary()->item(0, 2)->text(), QString("60000"));
}

void ReviewDaysWindowTest::keepsItsFolderAndPeriod() {
  {
    auto w = Open();
    w->SetPeriod(ReviewPeriodKind::Range,
                 Period{Date(year(2027) / January / 2), Date(year(2027) / January / 6)});
    w->close();
  }
  QVERIFY(env_->SettingsLines().contains("Folder=" + env_->Work("days")));
  QVERIFY(env_->SettingsLines().contains("Period=3"));
  QVERIFY(env_->SettingsLines().contains("From=2027-01-02"));
  QVERIFY(env_->SettingsLines().contains("To=2027-01-06"));
  // Without an active day the folder of the last review; the period as it was left.
  ReviewDaysSetup setup{.foods = BuiltInFoods(),
                        .profile = env_->profile,
                        .dialogs = env_->dialogs,
                        .printouts = *printouts_,
                        .weightLog = DefaultWeightLogPath(),
                        .openDay = {},
                        .activeDayFolder = [] { return fs::path(); },
                        .today = [] { return kToday; },
                        .sendsEvents = {}};
  ReviewDaysWindow again(std::move(setup));
  QCOMPARE(again.Folder(), Days());
  QCOMPARE(again.ChosenPeriod(), std::optional<Period>(Period{Date(year(2027) / January / 2),
                                                              Date(year(2027) / January / 6)}));
  QTRY_VERIFY(Read(again));
  QCOMPARE(again.Table()->model()->rowCount(), 4);
  // The last 7 days end today.
  again.SetPeriod(ReviewPeriodKind::LastWeek);
  QCOMPARE(again.ChosenPeriod(),
           std::optional<Period>(Period{Date(year(2027) / January / 4), kToday}));
}

void ReviewDaysWindowTest::aPeriodBackwardsOrAFolderThatCannotBeRead() {
  auto w = Open();
  QTRY_VERIFY(Read(*w));
  w->SetPeriod(ReviewPeriodKind::Range,
               Period{Date(year(2027) / January / 2), Date(year(2027) / January / 6)});
  auto* from = w->findChildren<QDateEdit*>().at(1);
  from->setDate(QDate(2027, 1, 9));
  QCOMPARE(w->Table()->model()->rowCount(), 0);
  QCOMPARE(w->StatusText(), QString("The period ends before it begins: choose its dates again."));
  auto* folder = w->findChild<QLineEdit*>();
  folder->setText(env_->Work("gone"));
  QTest::keyClick(folder, Qt::Key_Return);
  QTRY_VERIFY(Read(*w));
  QVERIFY2(w->StatusText().contains(env_->Work("gone")), qPrintable(w->StatusText()));
  QCOMPARE(w->Reader()->FolderError(), FileError::NotFound);
}

void ReviewDaysWindowTest::printsTheReviewAsKvtoolWritesIt() {
  // In both units: kvtool takes them from the same settings.
  for (const bool metric : {false, true}) {
    WriteSetting(Setting::Units, metric ? 1 : 0, env_->profile);
    auto w = Open();
    w->SetPeriod(ReviewPeriodKind::Month, Period{Date(year(2027) / January / 1), kToday});
    QTRY_VERIFY(Read(*w));
    printTo_ = env_->Work("review.pdf");
    Printouts* printouts = printouts_->Get();
    QVERIFY(printouts != nullptr);
    printouts->printer.Printer().setOutputFormat(QPrinter::PdfFormat);
    w->Print(false);
    const QStringList printed = test::PdfLines(printTo_);
    QVERIFY2(printed.contains("TOTAL FOR PERIOD 4 1078 4000 111 851 70 15"),
             qPrintable(printed.join('\n')));
    const QString words = printed.join(' ');
    QVERIFY2(
        words.contains(metric ? "(kg)" : "(lbs.)") && words.contains(metric ? " 81.9 " : " 180.5 "),
        qPrintable(words));

    const QString paper =
        printouts->printer.Printer().pageLayout().pageSize().id() == QPageSize::Letter ? "Letter"
                                                                                       : "A4";
    QProcess kvtool;
    kvtool.setWorkingDirectory(env_->Work(""));
    kvtool.start(KVTOOL_PATH, {"report", "--days", env_->Work("days"), "-o", env_->Work("kv.pdf"),
                               "--from", "2027-01-01", "--to", "2027-01-31", "--paper", paper});
    QVERIFY(kvtool.waitForFinished(30000));
    // Status 2: one of the files cannot be read; the PDF is written all the same.
    QCOMPARE(kvtool.exitCode(), 2);
    // The same words in the same order: the layout is the one of the report.
    QCOMPARE(printed, test::PdfLines(env_->Work("kv.pdf")));
    QVERIFY(words.contains("Average per calendar day (29 days)"));
  }
}

void ReviewDaysWindowTest::showsTheLoggedWeightsInTheChosenUnits() {
  WeightLog weights = ReadWeightLog(DefaultWeightLogPath()).log;
  weights.Add(Date(year(2027) / January / 10), 1770);  // 3.5 lbs. less a week later
  QCOMPARE(SaveWeightLog(DefaultWeightLogPath(), weights), FileError::None);
  WriteSetting(Setting::Units, 1, env_->profile);
  auto w = Open();
  QTRY_VERIFY(Read(*w));
  const QAbstractItemModel* m = w->Table()->model();
  const auto header = [&] {
    return m->headerData(Model::kWeighed, Qt::Horizontal, Qt::DisplayRole).toString();
  };
  const auto notes = [&] {
    QString text;
    for (const QLabel* label : w->findChildren<QLabel*>())
      if (label->text().startsWith("A calendar day")) text = label->text();
    return text;
  };
  // 180.5 lbs. is 81.87 kg.
  QCOMPARE(header(), QString("Weighed\n(kg)"));
  QCOMPARE(Column(*w, Model::kWeighed), QStringList({"81.9", "", "", "", "", "", ""}));
  QCOMPARE(m->index(0, Model::kWeighed).data(Qt::AccessibleTextRole).toString(),
           QString("weighed 81.9 kg"));
  QVERIFY2(notes().endsWith(" Weight: losing 1.6 kg a week (the weight log over the period)."),
           qPrintable(notes()));
  // Units chosen meanwhile show once the window is active again.
  WriteSetting(Setting::Units, 0, env_->profile);
  QWidget other;
  other.show();
  other.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&other));
  w->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(w.get()));
  QCOMPARE(header(), QString("Weighed\n(lbs.)"));
  QCOMPARE(Column(*w, Model::kWeighed), QStringList({"180.5", "", "", "", "", "", ""}));
  QVERIFY2(notes().endsWith(" Weight: losing 3.5 lbs. a week (the weight log over the period)."),
           qPrintable(notes()));
}

void ReviewDaysWindowTest::printsOnEachPaperEveryWordOnItsPageAndApart() {
  // Ten weeks of days with long names, over pages: names that wrap, every kind of row.
  for (int i = 0; i < 70; ++i)
    Save(DateText(Date(year(2027) / February / 1) + days(i)) +
             (i % 3 == 0 ? " a day with a name longer than its column.kv2" : ".kv2"),
         DayOf(i % 2 == 0 ? kGrapeNuts : kMargarine, static_cast<float>(1 + i % 9)));
  auto w = Open();
  const Period period{Date(year(2027) / January / 1), Date(year(2027) / April / 30)};
  w->SetPeriod(ReviewPeriodKind::Range, period);
  QTRY_VERIFY(Read(*w));
  Printouts* printouts = printouts_->Get();
  QVERIFY(printouts != nullptr);
  QPrinter& printer = printouts->printer.Printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  const struct {
    QPageSize::PageSizeId paper;
    const char* name;
    QPageLayout::Orientation orientation;
  } layouts[] = {{QPageSize::A4, "A4", QPageLayout::Portrait},
                 {QPageSize::A4, "A4", QPageLayout::Landscape},
                 {QPageSize::Letter, "Letter", QPageLayout::Portrait},
                 {QPageSize::Letter, "Letter", QPageLayout::Landscape}};
  constexpr double kHalfInch = 36;
  constexpr double kTouch = 0.5;  // points two words may share at their edges
  for (const auto& layout : layouts) {
    const QString what =
        QString("%1 %2")
            .arg(layout.name)
            .arg(layout.orientation == QPageLayout::Portrait ? "portrait" : "landscape");
    printer.setPageSize(QPageSize(layout.paper));
    printer.setPageOrientation(layout.orientation);
    printTo_ = env_->Work(what + ".pdf");
    w->Print(false);
    const std::vector<PdfPage> pages = PdfBoxes(printTo_);
    QVERIFY2(pages.size() >= 2, qPrintable(what));
    QSizeF paper = QPageSize(layout.paper).size(QPageSize::Point);
    if (layout.orientation == QPageLayout::Landscape) paper.transpose();
    for (std::size_t p = 0; p < pages.size(); ++p) {
      const PdfPage& page = pages[p];
      QCOMPARE(page.size, paper);
      QVERIFY(!page.words.empty());
      // Half an inch to the sides and below; above, the printable area's top, which is the
      // page's on a PDF file.
      const QRectF within(kHalfInch - kTouch, 0, paper.width() - 2 * kHalfInch + 2 * kTouch,
                          paper.height() - kHalfInch + kTouch);
      for (std::size_t i = 0; i < page.words.size(); ++i) {
        const auto& [word, box] = page.words[i];
        QVERIFY2(
            within.contains(box),
            qPrintable(
                QString("%1, page %2: \"%3\" outside the margins").arg(what).arg(p + 1).arg(word)));
        for (std::size_t j = i + 1; j < page.words.size(); ++j) {
          const QRectF both = box.intersected(page.words[j].second);
          QVERIFY2(both.width() <= kTouch || both.height() <= kTouch,
                   qPrintable(QString("%1, page %2: \"%3\" over \"%4\"")
                                  .arg(what)
                                  .arg(p + 1)
                                  .arg(word, page.words[j].first)));
        }
      }
    }
    // kvtool's, word for word.
    QProcess kvtool;
    kvtool.setWorkingDirectory(env_->Work(""));
    QStringList args{
        "report",     "--days", env_->Work("days"), "-o",      env_->Work("kv.pdf"), "--from",
        "2027-01-01", "--to",   "2027-04-30",       "--paper", layout.name};
    if (layout.orientation == QPageLayout::Landscape) args << "--landscape";
    kvtool.start(KVTOOL_PATH, args);
    QVERIFY(kvtool.waitForFinished(30000));
    QCOMPARE(kvtool.exitCode(), 2);  // the file that cannot be read
    QCOMPARE(test::PdfLines(printTo_), test::PdfLines(env_->Work("kv.pdf")));
  }
}

namespace {

// The names of a cell's column headers. Qt makes the header cells it returns for the caller
// alone: they are given to its cache here, which then deletes them.
QStringList ColumnHeaderNames(QAccessibleInterface* cell) {
  QStringList names;
  for (QAccessibleInterface* header : cell->tableCellInterface()->columnHeaderCells()) {
    names << header->text(QAccessible::Name);
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(header));
  }
  return names;
}

}  // namespace

void ReviewDaysWindowTest::screenReadersHearEachNumberWithWhatItIs() {
  auto w = Open();
  QTRY_VERIFY(Read(*w));
  // A row is read cell after cell without its headers: each number says what it is.
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(w->Table());
  const auto rowNames = [](QAccessibleInterface* t, int row) {
    QStringList names;
    for (int c = 0; c < t->tableInterface()->columnCount(); ++c)
      names << t->tableInterface()->cellAt(row, c)->text(QAccessible::Name);
    return names;
  };
  QCOMPARE(rowNames(table, 0),
           (QStringList{"2027-01-03", "2027-01-03.kv2", "1 entry", "weighed 180.5 lbs.",
                        "280 grams", "1000 calories", "30 grams of protein",
                        "230 grams of carbohydrate", "10 grams of fat", "9% from fat", ""}));
  // Heard where italics and the fat mark are seen; a row not counted says why.
  QCOMPARE(rowNames(table, 1)[Model::kDate],
           QString("2027-01-04, the day the file was last changed"));
  QCOMPARE(rowNames(table, 2)[Model::kFromFat],
           QString("100% from fat, Above the fat warning level"));
  QCOMPARE(rowNames(table, 4).mid(Model::kEntries, 8), QStringList(8, QString()));
  QCOMPARE(rowNames(table, 4)[Model::kNote], QString("not counted: one of 2 files of 2027-01-07"));
  QCOMPARE(ColumnHeaderNames(table->tableInterface()->cellAt(0, Model::kWeighed)),
           QStringList{"Weighed (lbs.)"});

  // The totals: the first number of a row says what the row divides by.
  QAccessibleInterface* summary = QAccessible::queryAccessibleInterface(w->Summary());
  QCOMPARE(rowNames(summary, 0),
           (QStringList{"Total: 4 entries", "1078 grams", "4000 calories", "111 grams of protein",
                        "851 grams of carbohydrate", "70 grams of fat", "15% from fat"}));
  QCOMPARE(rowNames(summary, 1).front(), QString("Average per day with entries (4 days): 1 entry"));
  QCOMPARE(
      rowNames(summary, 2).mid(0, 3),
      (QStringList{"Average per calendar day (29 days): 0 entries", "37 grams", "137 calories"}));
  QCOMPARE(ColumnHeaderNames(summary->tableInterface()->cellAt(0, 1)), QStringList{"Weight (g)"});
}

void ReviewDaysWindowTest::screenReadersHearTheCellATableGetsAndNotTablesChangedElsewhere() {
  auto w = Open();
  w->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(w.get()));
  QTRY_VERIFY(Read(*w));
  auto* folder = w->findChild<QLineEdit*>();
  folder->setFocus();
  test::ScreenReaderEvents events;
  // The review built again while the user is in another field (the period's days change, a day
  // is saved): no table tells its cell, which would take the screen reader there.
  w->SetPeriod(ReviewPeriodKind::Range,
               Period{Date(year(2027) / January / 4), Date(year(2027) / January / 8)});
  Save("2027-01-05.kv2", DayOf(kMargarine, 3));
  QTRY_COMPARE(Column(*w, Model::kCalories)[1], QString("300"));
  w->Table()->setCurrentIndex(w->Table()->model()->index(1, Model::kCalories));
  QCOMPARE(events.FocusedParts(w->Table()), QStringList{});
  QCOMPARE(events.FocusedParts(w->Summary()), QStringList{});
  // The table that gets the focus tells the cell it is on, once Qt has told its own focus;
  // then each key, as Qt tells it.
  w->Table()->setFocus(Qt::TabFocusReason);
  QTRY_COMPARE(events.FocusedParts(w->Table()), QStringList{"300 calories"});
  events.Clear();
  QTest::keyClick(w->Table(), Qt::Key_Up);
  QTest::keyClick(w->Table(), Qt::Key_Left);
  QCOMPARE(events.FocusedParts(w->Table()), (QStringList{"200 calories", "56 grams"}));
  // The totals get the focus on their first cell, heard with what the row is.
  events.Clear();
  w->Summary()->setFocus(Qt::TabFocusReason);
  QTRY_COMPARE(events.FocusedParts(w->Summary()).value(0).section(':', 0, 0), QString("Total"));
  // The folder's field left with its text selected: unselected quietly.
  folder->setFocus(Qt::TabFocusReason);
  folder->selectAll();
  w->Table()->setFocus(Qt::TabFocusReason);
  QVERIFY(!folder->hasSelectedText());
}

void ReviewDaysWindowTest::thePeriodIsHeardWithItsChoiceAndEnterPressesAButton() {
  auto w = Open();
  w->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(w.get()));
  QTRY_VERIFY(Read(*w));
  auto* period = w->findChild<QComboBox*>();
  // Orca says a box by the label that names it: the label says the choice too.
  QLabel* label = nullptr;
  for (QLabel* l : w->findChildren<QLabel*>())
    if (l->buddy() == period) label = l;
  QVERIFY(label != nullptr);
  QCOMPARE(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name),
           QString("Period: A month"));
  test::ScreenReaderEvents events;
  period->setFocus();
  QTest::keyClick(period, Qt::Key_Down);
  QCOMPARE(events.Said(), QStringList{"From a date to a date"});
  QCOMPARE(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name),
           QString("Period: From a date to a date"));
  // Enter on a button that has the focus presses it; in the table it opens the day.
  QPushButton* open = nullptr;
  for (QPushButton* b : w->findChildren<QPushButton*>())
    if (b->text() == "&Open Day") open = b;
  QVERIFY(open != nullptr);
  w->Table()->setCurrentIndex(w->Table()->model()->index(0, 0));
  open->setFocus();
  QTest::keyClick(open, Qt::Key_Return);
  QTRY_COMPARE(opened_.size(), std::size_t{1});
  w->Table()->setFocus();
  QTest::keyClick(w->Table(), Qt::Key_Enter);
  QCOMPARE(opened_.size(), std::size_t{2});
}

}  // namespace kelvora

QTEST_MAIN(kelvora::ReviewDaysWindowTest)
#include "ReviewDaysWindowTest.moc"
