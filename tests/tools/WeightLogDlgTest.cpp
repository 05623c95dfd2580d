// The weight log dialog: weights added, changed and removed in the file as kvtool changes it
// (one a day, refusals said), Enter in the fields, a weight typed with the decimal point, a
// file with lines that are no weight lines left alone, the graph's weights, average and fitted
// rate; and the weight control plan, which starts from the latest logged weight.
#include <QAccessible>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ToolTestSupport.h"
#include "controls/TrendGraph.h"
#include "framework/Settings.h"
#include "ids/ControlIds.h"
#include "reports/PrinterFont.h"
#include "reports/Printouts.h"
#include "tools/WeightLogDlg.h"
#include "tools/WeightPlanDlg.h"

namespace kelvora {

namespace fs = std::filesystem;
using namespace std::chrono;

namespace {

const Date kToday = Date(year(2027) / January / 20);

std::string FileText(const fs::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

class WeightLogDlgTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    env_ = std::make_unique<test::ToolEnvironment>();
    qputenv("XDG_DATA_HOME", env_->Work("data").toUtf8());
  }
  void init() {
    env_->Reset();
    fs::remove_all(env_->Work("data").toStdString());
    printouts_ = std::make_unique<RunPrintouts>(env_->dialogs, &env_->printDialogs);
  }

  void addsChangesAndRemovesWeightsInTheFile();
  void enterInTheFieldsAdds();
  void leavesAFileWithOtherLinesAlone();
  void graphsTheWeightsWithTheirTrend();
  void planStartsFromTheLatestLoggedWeight();
  void screenReadersHearEachEditAndEachLine();
  void enterOnAButtonPressesItAndALogOfOtherLinesSaysWhy();
  void showsAndTakesKilogramsInMetricUnits();

 private:
  std::unique_ptr<WeightLogDlg> Open() {
    return std::make_unique<WeightLogDlg>(DefaultWeightLogPath(), env_->profile, env_->dialogs,
                                          *printouts_, nullptr, [] { return kToday; });
  }
  static void Set(WeightLogDlg& d, QDate date, double pounds) {
    d.DateEdit()->setDate(date);
    d.WeightEdit()->setValue(pounds);
  }

  std::unique_ptr<test::ToolEnvironment> env_;
  std::unique_ptr<RunPrintouts> printouts_;
};

void WeightLogDlgTest::addsChangesAndRemovesWeightsInTheFile() {
  auto d = Open();
  QCOMPARE(d->DateEdit()->date(), QDate(2027, 1, 20));
  QCOMPARE(d->WeightEdit()->value(), 180.0);  // nothing logged yet
  Set(*d, QDate(2027, 1, 20), 181.5);
  QVERIFY(d->Add());
  Set(*d, QDate(2027, 1, 18), 182);
  QVERIFY(d->Add());
  const fs::path path = DefaultWeightLogPath();
  QCOMPARE(FileText(path), std::string("2027-01-18 182\n2027-01-20 181.5\n"));
  QCOMPARE(fs::status(path).permissions() & fs::perms::all,
           fs::perms::owner_read | fs::perms::owner_write);

  // One a day: a second weight of a date is refused, a change of a date without one too.
  Set(*d, QDate(2027, 1, 18), 175);
  QVERIFY(!d->Add());
  QCOMPARE(env_->messages.last(),
           QString("2027-01-18 has a weight already, 182 lbs. Press Change to change it."));
  QVERIFY(d->Change());
  Set(*d, QDate(2027, 1, 19), 175);
  QVERIFY(!d->Change());
  QCOMPARE(env_->messages.last(),
           QString("No weight is logged for 2027-01-19. Press Add to log one."));
  QCOMPARE(FileText(path), std::string("2027-01-18 175\n2027-01-20 181.5\n"));

  // What kvtool wrote meanwhile is kept: each change starts from the file.
  std::ofstream(path, std::ios::app) << "2027-01-10 190\n";
  Set(*d, QDate(2027, 1, 20), 0);
  QVERIFY(d->Remove());
  QCOMPARE(FileText(path), std::string("2027-01-10 190\n2027-01-18 175\n"));
  // The list, the latest first; choosing a line fills the fields.
  QTableWidget* table = d->Table();
  QCOMPARE(table->rowCount(), 2);
  QCOMPARE(table->item(0, 0)->text(), QString("2027-01-18"));
  QCOMPARE(table->item(1, 1)->text(), QString("190"));
  table->setCurrentCell(1, 0);
  QCOMPARE(d->DateEdit()->date(), QDate(2027, 1, 10));
  QCOMPARE(d->WeightEdit()->value(), 190.0);
  // A new dialog starts at today and the latest weight.
  auto again = Open();
  QCOMPARE(again->DateEdit()->date(), QDate(2027, 1, 20));
  QCOMPARE(again->WeightEdit()->value(), 175.0);
}

void WeightLogDlgTest::enterInTheFieldsAdds() {
  // A weight is typed with the decimal point in every language, as the log writes it, also
  // where the locale's decimal mark is a comma.
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  auto d = Open();
  QLocale::setDefault(before);
  d->show();
  d->DateEdit()->setDate(QDate(2027, 1, 19));
  d->WeightEdit()->setFocus();
  d->WeightEdit()->selectAll();
  QTest::keyClicks(d->WeightEdit(), "170.5");
  QCOMPARE(d->WeightEdit()->text(), QString("170.5 lbs."));
  QTest::keyClick(d->WeightEdit(), Qt::Key_Return);
  QCOMPARE(FileText(DefaultWeightLogPath()), std::string("2027-01-19 170.5\n"));
  QVERIFY(d->isVisible());
  // Escape closes.
  QTest::keyClick(d->WeightEdit(), Qt::Key_Escape);
  QVERIFY(!d->isVisible());
}

void WeightLogDlgTest::leavesAFileWithOtherLinesAlone() {
  const fs::path path = DefaultWeightLogPath();
  QCOMPARE(MakeWeightLogFolder(path), FileError::None);
  const std::string text = "2027-01-01 180\nmy scale broke\n";
  std::ofstream(path) << text;
  auto d = Open();
  QVERIFY(!d->IsEditable());
  QCOMPARE(env_->messages.size(), 1);
  QVERIFY2(env_->messages.front().contains("line 2:"), qPrintable(env_->messages.front()));
  QCOMPARE(d->Table()->rowCount(), 1);
  Set(*d, QDate(2027, 1, 19), 170);
  QVERIFY(!d->Add());
  QCOMPARE(FileText(path), text);
  QCOMPARE(env_->messages.size(), 1);  // said once
}

void WeightLogDlgTest::graphsTheWeightsWithTheirTrend() {
  WeightLog log;
  // A pound every other day down: 3.5 pounds a week.
  for (int i = 0; i < 10; ++i) log.Add(kToday - days(2 * i), 1800 + 10 * i);
  QCOMPARE(SaveWeightLog(DefaultWeightLogPath(), log), FileError::None);
  auto d = Open();
  d->SetShown(WeightLogDlg::Shown::Last30Days);
  QCOMPARE(d->ShownPeriod(), (Period{kToday - days(29), kToday}));
  QCOMPARE(d->RateText(),
           QString("Over the period shown you are losing 3.5 lbs. a week (the line fitted "
                   "through its weights)."));
  TrendGraph* graph = d->Graph();
  QVERIFY(graph != nullptr);
  graph->Widget()->setFocus();
  QTest::keyClick(graph->Widget(), Qt::Key_End);
  QCOMPARE(graph->CursorText(),
           QString("2027-01-20: Weight 180.0 lbs., 7-day average 181.5 lbs., Trend (losing 3.5 "
                   "lbs. a week) 180.0 lbs."));
  // The whole log; a log of one weight has no rate.
  d->SetShown(WeightLogDlg::Shown::Whole);
  QCOMPARE(d->ShownPeriod(), (Period{kToday - days(18), kToday}));
  log = WeightLog();
  log.Add(kToday, 1800);
  QCOMPARE(SaveWeightLog(DefaultWeightLogPath(), log), FileError::None);
  auto one = Open();
  QCOMPARE(one->RateText(), QString("Log two weights or more in the period to see a rate."));
}

void WeightLogDlgTest::planStartsFromTheLatestLoggedWeight() {
  Printouts printouts(env_->dialogs, &env_->printDialogs);
  const auto shownWeight = [&] {
    CWeightPlanDlg dialog(BuiltInFoods(), env_->reports, printouts, env_->profile, env_->dialogs);
    dialog.show();
    return test::Shown(dialog, ids::kCtlCurrentWeightText);
  };
  WriteSetting(Setting::PlanCurrentWeight, 200, env_->profile);
  QCOMPARE(shownWeight(), QString("200"));  // nothing logged: the setting
  WeightLog log;
  log.Add(kToday - days(3), 1900);
  log.Add(kToday - days(1), 1725);  // rounded half up
  QCOMPARE(SaveWeightLog(DefaultWeightLogPath(), log), FileError::None);
  QCOMPARE(shownWeight(), QString("173"));
  log.Add(kToday, 4500);  // moved into the plan's range
  QCOMPARE(SaveWeightLog(DefaultWeightLogPath(), log), FileError::None);
  QCOMPARE(shownWeight(), QString("400"));
}

void WeightLogDlgTest::screenReadersHearEachEditAndEachLine() {
  auto d = Open();
  d->show();
  d->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(d.get()));
  test::ScreenReaderEvents events;
  // Enter in the weight adds it: said with the rate that the second weight brings.
  Set(*d, QDate(2027, 1, 6), 182);
  QVERIFY(d->Add());
  QCOMPARE(events.Said(), QStringList{"2027-01-06: 182 lbs. logged."});
  events.Clear();
  Set(*d, QDate(2027, 1, 13), 180.5);
  d->WeightEdit()->setFocus();
  QTest::keyClick(d->WeightEdit(), Qt::Key_Return);
  QCOMPARE(events.Said(),
           QStringList{"2027-01-13: 180.5 lbs. logged. Over the period shown you are losing 1.5 "
                       "lbs. a week (the line fitted through its weights)."});
  events.Clear();
  Set(*d, QDate(2027, 1, 6), 181);
  QVERIFY(d->Change());
  QCOMPARE(events.Said(),
           QStringList{"2027-01-06: changed to 181 lbs. Over the period shown you are losing "
                       "0.5 lbs. a week (the line fitted through its weights)."});
  // The line of the date the buttons act on is the current one.
  QTableWidget* table = d->Table();
  QCOMPARE(table->currentRow(), 1);
  QVERIFY(table->item(1, 0)->isSelected());
  // A line is heard cell after cell, each number with what it is.
  QAccessibleInterface* cells = QAccessible::queryAccessibleInterface(table);
  QStringList names;
  for (int c = 0; c < 3; ++c)
    names << cells->tableInterface()->cellAt(0, c)->text(QAccessible::Name);
  QCOMPARE(names, (QStringList{"2027-01-13", "180.5 lbs.", "7-day average 180.5 lbs."}));
  // The table that gets the focus says its line.
  events.Clear();
  table->setFocus(Qt::TabFocusReason);
  QTRY_COMPARE(events.FocusedParts(table), QStringList{"2027-01-06"});
  events.Clear();
  Set(*d, QDate(2027, 1, 6), 0);
  QVERIFY(d->Remove());
  QCOMPARE(events.Said(),
           QStringList{"2027-01-06: weight removed. Log two weights or more in the period to see "
                       "a rate."});
  // No line of a date without a weight is current; Down goes to the first, and the fields
  // follow it.
  QCOMPARE(table->currentRow(), -1);
  QVERIFY(table->selectedItems().isEmpty());
  d->WeightEdit()->setFocus(Qt::TabFocusReason);
  table->setFocus(Qt::TabFocusReason);
  events.Clear();
  QTest::keyClick(table, Qt::Key_Down);
  QCOMPARE(events.FocusedParts(table), QStringList{"2027-01-13"});
  QCOMPARE(d->DateEdit()->date(), QDate(2027, 1, 13));
  // The fields are named by their labels alone; the box of the graph's period says its choice.
  QCOMPARE(QAccessible::queryAccessibleInterface(d->WeightEdit())->text(QAccessible::Name),
           QString("Weight:"));
  // The date's value, by which a screen reader tells a step, is the day it shows.
  QAccessibleValueInterface* date =
      QAccessible::queryAccessibleInterface(d->DateEdit())->valueInterface();
  QVERIFY(date != nullptr);
  d->DateEdit()->setFocus();
  const QVariant before = date->currentValue();
  QTest::keyClick(d->DateEdit(), Qt::Key_Down);
  QVERIFY(date->currentValue() != before);
  QCOMPARE(date->currentValue().toLongLong(), d->DateEdit()->date().toJulianDay());
  auto* shown = d->findChild<QComboBox*>();
  for (QLabel* label : d->findChildren<QLabel*>())
    if (label->buddy() == shown)
      QCOMPARE(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name),
               QString("Graph of: The last 30 days"));
}

void WeightLogDlgTest::enterOnAButtonPressesItAndALogOfOtherLinesSaysWhy() {
  auto d = Open();
  d->show();
  d->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(d.get()));
  QPushButton* close = nullptr;
  for (QPushButton* button : d->findChildren<QPushButton*>())
    if (button->text() == "&Close") close = button;
  QVERIFY(close != nullptr);
  close->setFocus();
  QTest::keyClick(close, Qt::Key_Return);
  QTRY_VERIFY(!d->isVisible());

  // A file of anything but weights: the first lines that are none are named, not all.
  const fs::path path = DefaultWeightLogPath();
  QCOMPARE(MakeWeightLogFolder(path), FileError::None);
  {
    std::ofstream out(path);
    for (int i = 0; i < 50; ++i) out << "not a weight " << i << "\n";
  }
  auto other = Open();
  QCOMPARE(env_->messages.size(), 1);
  const QString message = env_->messages.front();
  QVERIFY2(message.contains("(line 1: ") && message.contains("; line 3: ") &&
               !message.contains("line 4:") && message.contains("; and 47 more)"),
           qPrintable(message));
  // Enter in the fields, whose buttons are off, says why nothing is done.
  other->show();
  other->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(other.get()));
  test::ScreenReaderEvents events;
  other->WeightEdit()->setFocus();
  QTest::keyClick(other->WeightEdit(), Qt::Key_Enter);
  QCOMPARE(events.Said(), QStringList{message});
  QCOMPARE(env_->messages.size(), 1);
}

void WeightLogDlgTest::showsAndTakesKilogramsInMetricUnits() {
  WriteSetting(Setting::Units, 1, env_->profile);
  auto empty = Open();
  QCOMPARE(empty->WeightEdit()->value(), 81.6);  // 180 lbs., nothing logged yet
  QCOMPARE(empty->WeightEdit()->maximum(), 453.5);
  empty.reset();
  WeightLog log;
  // A pound every other day down, as in pounds above: 3.5 pounds (1.59 kg) a week.
  for (int i = 0; i < 10; ++i) log.Add(kToday - days(2 * i), 1800 + 10 * i);
  QCOMPARE(SaveWeightLog(DefaultWeightLogPath(), log), FileError::None);
  auto d = Open();
  d->show();
  d->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(d.get()));
  QCOMPARE(d->WeightEdit()->text(), QString("81.6 kg"));
  QTableWidget* table = d->Table();
  QCOMPARE(table->horizontalHeaderItem(1)->text(), QString("Weight (kg)"));
  // 180 lbs. and the average of 180 to 183 lbs.
  QCOMPARE(table->item(0, 1)->text(), QString("81.6"));
  QCOMPARE(table->item(0, 2)->text(), QString("82.3"));
  QCOMPARE(table->item(0, 2)->data(Qt::AccessibleTextRole).toString(),
           QString("7-day average 82.3 kg"));
  QCOMPARE(d->RateText(),
           QString("Over the period shown you are losing 1.6 kg a week (the line fitted through "
                   "its weights)."));
  d->Graph()->Widget()->setFocus();
  QTest::keyClick(d->Graph()->Widget(), Qt::Key_End);
  QCOMPARE(d->Graph()->CursorText(),
           QString("2027-01-20: Weight 81.6 kg, 7-day average 82.3 kg, Trend (losing 1.6 kg a "
                   "week) 81.6 kg"));

  // Typed in kilograms, kept as the nearest tenth of a pound, shown back as typed.
  test::ScreenReaderEvents events;
  d->DateEdit()->setDate(QDate(2027, 1, 21));
  d->WeightEdit()->setFocus();
  d->WeightEdit()->selectAll();
  QTest::keyClicks(d->WeightEdit(), "81.9");
  QTest::keyClick(d->WeightEdit(), Qt::Key_Return);
  QCOMPARE(FileText(DefaultWeightLogPath()).substr(0, 17), std::string("2027-01-02 189\n20"));
  QVERIFY(FileText(DefaultWeightLogPath()).ends_with("2027-01-20 180\n2027-01-21 180.6\n"));
  QCOMPARE(events.Said(), QStringList{"2027-01-21: 81.9 kg logged."});  // the rate as it was
  QVERIFY(!d->Add());
  QCOMPARE(env_->messages.last(),
           QString("2027-01-21 has a weight already, 81.9 kg. Press Change to change it."));
  events.Clear();
  Set(*d, QDate(2027, 1, 20), 80);
  QVERIFY(d->Change());
  QVERIFY2(events.Said().value(0).startsWith("2027-01-20: changed to 80 kg. "),
           qPrintable(events.Said().join('|')));
  d.reset();
  auto again = Open();
  QCOMPARE(again->WeightEdit()->value(), 81.9);
  QCOMPARE(again->Table()->item(1, 1)->text(), QString("80"));
  // Choosing a line fills the field with its weight (the line of today is current already).
  again->Table()->setCurrentCell(2, 0);
  QCOMPARE(again->WeightEdit()->value(), 82.1);  // 181 lbs.
  again->Table()->setCurrentCell(1, 0);
  QCOMPARE(again->WeightEdit()->value(), 80.0);
  QVERIFY(FileText(DefaultWeightLogPath()).ends_with("2027-01-20 176.4\n2027-01-21 180.6\n"));
}

}  // namespace kelvora

QTEST_MAIN(kelvora::WeightLogDlgTest)
#include "WeightLogDlgTest.moc"
