// The caloric need dialog: its inputs from the settings, the three spin buttons against the
// caloric need and the fat intake, and what OK and Escape write.
#include <QtTest>
#include <memory>

#include "ToolTestSupport.h"
#include "framework/Settings.h"
#include "ids/ControlIds.h"
#include "tools/CaloricNeedDlg.h"

namespace kelvora {

using namespace ids;

// The environment is made once and reset before each test and data row, so a dialog opens at the
// defaults unless the test stores something first.
class CaloricNeedDlgTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { env_ = std::make_unique<test::ToolEnvironment>(); }
  void init() { env_->Reset(); }

  void opensAtTheSettingsMovedIntoRange_data();
  void opensAtTheSettingsMovedIntoRange();
  void spinsRecomputeAndStopAtTheirBounds_data();
  void spinsRecomputeAndStopAtTheirBounds();
  void okWritesAllThreeInOrderEscapeNothing();
  void metricUnits();

 private:
  std::unique_ptr<test::ToolEnvironment> env_;
};

// Age is held to 25 to 65, weight to 100 to 210 pounds, activity to 1 to 10. Need is the weight
// times a factor that climbs evenly from 12 at activity 1 to 20 at activity 10, less 10 for each
// year past 25: 180 * 20 - 150 = 3450. Fat is a thirtieth of the need, cut to a whole number.
void CaloricNeedDlgTest::opensAtTheSettingsMovedIntoRange_data() {
  QTest::addColumn<int>("age");  // -1: nothing stored
  QTest::addColumn<int>("weight");
  QTest::addColumn<int>("activity");
  QTest::addColumn<QStringList>("shown");  // age, weight, activity, need, fat
  QTest::newRow("no settings") << -1 << -1 << -1 << QStringList{"40", "180", "10", "3450", "115"};
  QTest::newRow("activity 14") << 40 << 180 << 14 << QStringList{"40", "180", "10", "3450", "115"};
  QTest::newRow("below") << 0 << 99 << 0 << QStringList{"25", "100", "1", "1200", "40"};
  QTest::newRow("above") << 66 << 211 << 11 << QStringList{"65", "210", "10", "3800", "126"};
  // An activity between the ends: the factor is 12 + 3 * 8 / 9 = 14.67, so 150 * 14.67 - 50 =
  // 2150, and 2150 / 30 = 71.67 is shown as 71.
  QTest::newRow("within") << 30 << 150 << 4 << QStringList{"30", "150", "4", "2150", "71"};
}

void CaloricNeedDlgTest::opensAtTheSettingsMovedIntoRange() {
  QFETCH(int, age);
  QFETCH(int, weight);
  QFETCH(int, activity);
  QFETCH(QStringList, shown);
  // The age alone decides for all three: a row stores every setting or none.
  if (age >= 0) {
    WriteSetting(Setting::CaloricAge, age, env_->profile);
    WriteSetting(Setting::CaloricWeight, weight, env_->profile);
    WriteSetting(Setting::CaloricActivity, activity, env_->profile);
  }
  CCaloricNeedDlg dialog(env_->profile);
  dialog.show();
  QCOMPARE(dialog.windowTitle(), QString("CALORIC NEED and SUGGESTED FAT INTAKE"));
  // The outer parentheses keep the macro from taking the commas inside the braces as its own.
  QCOMPARE((QStringList{test::Shown(dialog, kCtlAgeText), test::Shown(dialog, kCtlWeightText),
                        test::Shown(dialog, kCtlActivityText), test::Shown(dialog, kCtlNeedText),
                        test::Shown(dialog, kCtlFatIntakeText)}),
           shown);
}

// The rows named "to" press more often than the way to the bound is long, so they also show that
// the value stops there: age 65 is reached after 25 of the 40 presses.
void CaloricNeedDlgTest::spinsRecomputeAndStopAtTheirBounds_data() {
  QTest::addColumn<int>("spin");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("presses");
  QTest::addColumn<QStringList>("shown");  // the value, need, fat
  // From age 40, 180 pounds, activity 10.
  QTest::newRow("age up") << kCtlSpinAge << int(Qt::Key_Up) << 1
                          << QStringList{"41", "3440", "114"};
  QTest::newRow("age to 65") << kCtlSpinAge << int(Qt::Key_Up) << 40
                             << QStringList{"65", "3200", "106"};
  QTest::newRow("age to 25") << kCtlSpinAge << int(Qt::Key_Down) << 40
                             << QStringList{"25", "3600", "120"};
  QTest::newRow("weight to 210") << kCtlSpinWeight << int(Qt::Key_Up) << 40
                                 << QStringList{"210", "4050", "135"};
  QTest::newRow("weight to 100") << kCtlSpinWeight << int(Qt::Key_Down) << 90
                                 << QStringList{"100", "1850", "61"};
  QTest::newRow("activity at 10") << kCtlSpinActivity << int(Qt::Key_Up) << 3
                                  << QStringList{"10", "3450", "115"};
  QTest::newRow("activity to 1") << kCtlSpinActivity << int(Qt::Key_Down) << 12
                                 << QStringList{"1", "2010", "67"};
  // One level above the lowest adds 8 / 9 to the factor: 180 * 12.89 - 150 = 2170.
  QTest::newRow("activity 2") << kCtlSpinActivity << int(Qt::Key_Down) << 8
                              << QStringList{"2", "2170", "72"};
}

void CaloricNeedDlgTest::spinsRecomputeAndStopAtTheirBounds() {
  QFETCH(int, spin);
  QFETCH(int, key);
  QFETCH(int, presses);
  QFETCH(QStringList, shown);
  CCaloricNeedDlg dialog(env_->profile);
  QVERIFY(test::Open(dialog));
  test::Spin(dialog, spin, Qt::Key(key), presses);
  // Finds the text that belongs to the spin button under test; a button that is neither age nor
  // weight is taken as activity.
  const int valueText = spin == kCtlSpinAge      ? kCtlAgeText
                        : spin == kCtlSpinWeight ? kCtlWeightText
                                                 : kCtlActivityText;
  QCOMPARE((QStringList{test::Shown(dialog, valueText), test::Shown(dialog, kCtlNeedText),
                        test::Shown(dialog, kCtlFatIntakeText)}),
           shown);
}

// The second block relies on the first having written nothing: it starts from the defaults again,
// with age 40 and not the 41 reached before Escape.
void CaloricNeedDlgTest::okWritesAllThreeInOrderEscapeNothing() {
  {
    CCaloricNeedDlg dialog(env_->profile);
    QVERIFY(test::Open(dialog));
    test::Spin(dialog, kCtlSpinAge, Qt::Key_Up);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(env_->SettingsLines(), QStringList());
  }
  {
    // The stored default 14 of the activity is written as the 10 it acts as. OK is no default
    // button here, yet Enter presses it.
    CCaloricNeedDlg dialog(env_->profile);
    QVERIFY(test::Open(dialog));
    test::Spin(dialog, kCtlSpinWeight, Qt::Key_Down, 2);
    QTest::keyClick(&dialog, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The weight moves by one pound a press, so two presses down from 180 give 178.
    QCOMPARE(env_->SettingsLines(),
             QStringList({"[Caloric Need]", "Age=40", "Weight=178", "Activity=10"}));
  }
}

// Metric units: the ideal weight in kilograms by half a kilogram; OK writes it beside the
// pounds; US units then show those pounds.
void CaloricNeedDlgTest::metricUnits() {
  // Only the units are stored, so the dialog converts the default 180 pounds to 81.6 kg.
  WriteSetting(Setting::Units, 1, env_->profile);
  {
    CCaloricNeedDlg dialog(env_->profile);
    QVERIFY(test::Open(dialog));
    QCOMPARE(test::Shown(dialog, kCtlWeightText), QString("81.6"));
    QCOMPARE(test::Shown(dialog, kCtlWeightUnit), QString("kg"));
    // Computed from the 81.6 kg on show, which is 179.9 pounds: 179.9 * 20 - 150 is just under
    // 3448, cut to 3447. From 180 pounds it would be 3450.
    QCOMPARE(test::Shown(dialog, kCtlNeedText), QString("3447"));
    QCOMPARE(test::Shown(dialog, kCtlFatIntakeText), QString("114"));
    test::Spin(dialog, kCtlSpinWeight, Qt::Key_Down, 200);
    // 81.6 is not on a half kilogram, yet the presses end at exactly 45.0, the lower bound, and
    // the three steps up count from there.
    QCOMPARE(test::Shown(dialog, kCtlWeightText), QString("45.0"));
    test::Spin(dialog, kCtlSpinWeight, Qt::Key_Up, 3);
    QCOMPARE(test::Shown(dialog, kCtlWeightText), QString("46.5"));
    QCOMPARE(test::Shown(dialog, kCtlNeedText), QString("1900"));  // 102.5 lb at 20, less 150
    QTest::keyClick(&dialog, Qt::Key_Return);
  }
  // The 102.5 pounds are stored as 103, beside the kilograms as they were shown.
  QCOMPARE(env_->SettingsLines(), QStringList({"[Units]", "Metric=1", "[Caloric Need]", "Age=40",
                                               "Weight=103", "Activity=10", "Weight kg=46.5"}));
  {
    CCaloricNeedDlg dialog(env_->profile);
    QVERIFY(test::Open(dialog));
    // Read from the stored kilograms: converting the 103 pounds back would give 46.7.
    QCOMPARE(test::Shown(dialog, kCtlWeightText), QString("46.5"));
  }
  // The stored kilograms stay in the settings, but US units go by the pounds: 103 * 20 - 150 =
  // 1910, against 1900 in metric units.
  WriteSetting(Setting::Units, 0, env_->profile);
  CCaloricNeedDlg dialog(env_->profile);
  QVERIFY(test::Open(dialog));
  QCOMPARE(test::Shown(dialog, kCtlWeightText), QString("103"));
  QCOMPARE(test::Shown(dialog, kCtlWeightUnit), QString("lbs."));
  QCOMPARE(test::Shown(dialog, kCtlNeedText), QString("1910"));
}

}  // namespace kelvora

QTEST_MAIN(kelvora::CaloricNeedDlgTest)
#include "CaloricNeedDlgTest.moc"
