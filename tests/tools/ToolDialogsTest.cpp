// What the four tool dialogs share: every text fits its control in the program's dialog font
// at the widest values each can show, in US and metric units (a text that does not fit wraps
// out of its line and is cut off), and each spin button repeats at its dialog's pace.
#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "ToolTestSupport.h"
#include "controls/SpinButton.h"
#include "day/DayArchive.h"
#include "framework/Settings.h"
#include "ids/ControlIds.h"
#include "reports/PrinterFont.h"
#include "reports/Printouts.h"
#include "tools/BodyMassDlg.h"
#include "tools/CaloricNeedDlg.h"
#include "tools/DesirableWeightDlg.h"
#include "tools/UnitsDlg.h"
#include "tools/WeightPlanDlg.h"

namespace kelvora {

using namespace ids;

// Drives the tool dialogs by key and click through the values that stretch their texts, and
// measures the labels and buttons as it goes. Apart from spinDelays, each test function writes
// starting values to the settings, opens a dialog on that profile, then alternates checking and
// stepping. Misfits gather in a list that is judged once at the end, so one run reports them
// together. The functions share env_, made once; its settings are wiped before each function,
// while day files saved by one function stay in the folder for the next.
class ToolDialogsTest : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test calls this once before the first test function and runs none of them if it fails, so a
  // failed QVERIFY in the environment's constructor stops the run here.
  void initTestCase() { env_ = std::make_unique<test::ToolEnvironment>(); }
  // Runs before each test function. Without it the metric setting written by metricUnits would
  // reach whatever ran next.
  void init() { env_->Reset(); }

  void spinDelays();
  void desirableWeight();
  void caloricNeed();
  void bodyMassIndex();
  void weightPlan();
  void metricUnits();

 private:
  // The texts of dialog that do not fit their controls, as "text (needed > width)".
  static QStringList Overflowing(const QWidget& dialog) {
    QStringList faults;
    // The search is recursive, so labels nested inside other widgets are measured too.
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
      // Measured as a single line: a text that would need a second line counts as a fault even if
      // its label is tall enough for two.
      const int needed = label->fontMetrics().horizontalAdvance(label->text());
      if (needed > label->contentsRect().width())
        faults << QString("%1 (%2 > %3)").arg(label->text()).arg(needed).arg(label->width());
    }
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
      // The size hint includes what the style draws around the text, such as a radio button's mark
      // or a push button's frame, so this asks for more than the bare text width.
      const int needed = button->sizeHint().width();
      if (needed > button->width())
        faults << QString("%1 (%2 > %3)").arg(button->text()).arg(needed).arg(button->width());
    }
    return faults;
  }
  // Collects the faults of dialog now, once each.
  static void Check(const QWidget& dialog, QStringList& faults) {
    // A fixed caption that overflows would turn up again at every step. Comparing the whole entry
    // drops such repeats but keeps a value that overflows with other digits.
    for (const QString& fault : Overflowing(dialog))
      if (!faults.contains(fault)) faults << fault;
  }

  std::unique_ptr<test::ToolEnvironment> env_;
};

void ToolDialogsTest::spinDelays() {
  // A control that is absent or of another class gives -1, because qobject_cast passes null
  // through; no expected pace is negative, so the comparison fails without a null being followed.
  const auto delay = [](const QWidget& dialog, int id) {
    auto* spin = qobject_cast<SpinButton*>(FindCustomControl(&dialog, id));
    return spin != nullptr ? spin->Delay() : -1;
  };
  CDesirableWeightDlg desirable(env_->profile);
  CCaloricNeedDlg need(env_->profile);
  Printouts printouts(env_->dialogs, &env_->printDialogs);
  CWeightPlanDlg plan(BuiltInFoods(), env_->reports, printouts, env_->profile, env_->dialogs);
  CBodyMassDlg bmi(env_->profile);
  // The list's type is written out because the four pointers differ in type, and a braced list
  // cannot deduce a common one.
  for (TemplateDialog* dialog :
       std::initializer_list<TemplateDialog*>{&desirable, &need, &plan, &bmi})
    dialog->show();
  QCOMPARE(delay(desirable, kCtlSpinHeight), 150);
  QCOMPARE(delay(desirable, kCtlSpinFrame), 150);
  QCOMPARE(delay(need, kCtlSpinAge), 50);
  // Ids are shared between dialogs, so the pace belongs to the pair: kCtlSpinWeight is 50 here and
  // in the body mass dialog, but 100 in the plan.
  QCOMPARE(delay(need, kCtlSpinWeight), 50);
  QCOMPARE(delay(need, kCtlSpinActivity), 50);
  QCOMPARE(delay(plan, kCtlSpinWeight), 100);
  QCOMPARE(delay(plan, kCtlSpinActivity), 150);
  QCOMPARE(delay(plan, kCtlSpinDays), 100);
  QCOMPARE(delay(bmi, kCtlSpinWeight), 50);
  QCOMPARE(delay(bmi, kCtlSpinHeight), 50);
}

void ToolDialogsTest::desirableWeight() {
  QStringList faults;
  for (int sex : {0, 1}) {
    // The start goes in through the settings before the dialog is made, so that the presses below
    // count from a known height and frame.
    WriteSetting(Setting::DesirableSex, sex, env_->profile);
    WriteSetting(Setting::DesirableHeight, 57, env_->profile);
    WriteSetting(Setting::DesirableFrame, 0, env_->profile);
    CDesirableWeightDlg dialog(env_->profile);
    QVERIFY(test::Open(dialog));
    for (int frame = 0; frame < 3; ++frame) {
      for (int height = 57; height <= 75; ++height) {
        Check(dialog, faults);
        test::Spin(dialog, kCtlSpinHeight, Qt::Key_Up);
      }
      // The loop pressed Up 19 times (57 to 75 inclusive), so 20 presses down cover the way back.
      // The next frame starts at 57 again as long as the spin stops at its lower end.
      test::Spin(dialog, kCtlSpinHeight, Qt::Key_Down, 20);
      test::Spin(dialog, kCtlSpinFrame, Qt::Key_Up);
    }
  }
  QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
}

void ToolDialogsTest::caloricNeed() {
  QStringList faults;
  for (int age : {25, 65}) {
    WriteSetting(Setting::CaloricAge, age, env_->profile);
    WriteSetting(Setting::CaloricWeight, 100, env_->profile);
    WriteSetting(Setting::CaloricActivity, 1, env_->profile);
    CCaloricNeedDlg dialog(env_->profile);
    QVERIFY(test::Open(dialog));
    for (int activity = 1; activity <= 10; ++activity) {
      // Samples twelve weights, 100, 110 and on to 210, with ten presses between two checks.
      for (int weight = 100; weight <= 210; weight += 10) {
        Check(dialog, faults);
        test::Spin(dialog, kCtlSpinWeight, Qt::Key_Up, 10);
      }
      // Twelve rounds of ten are 120 presses up; 200 down overshoot that and rely on the spin
      // stopping at its lowest weight.
      test::Spin(dialog, kCtlSpinWeight, Qt::Key_Down, 200);
      test::Spin(dialog, kCtlSpinActivity, Qt::Key_Up);
    }
  }
  QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
}

void ToolDialogsTest::bodyMassIndex() {
  QStringList faults;
  for (int weight : {50, 180, 395}) {
    WriteSetting(Setting::BmiWeight, weight, env_->profile);
    WriteSetting(Setting::BmiHeight, 48, env_->profile);
    CBodyMassDlg dialog(env_->profile);
    QVERIFY(test::Open(dialog));
    for (int height = 48; height <= 85; ++height) {
      Check(dialog, faults);
      // Each height is seen at two neighbouring weights, for example 180 and 181. The press down
      // afterwards restores the first, so the weight does not drift while the height climbs.
      test::Spin(dialog, kCtlSpinWeight, Qt::Key_Up);
      Check(dialog, faults);
      test::Spin(dialog, kCtlSpinWeight, Qt::Key_Down);
      test::Spin(dialog, kCtlSpinHeight, Qt::Key_Up);
    }
  }
  QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
}

void ToolDialogsTest::weightPlan() {
  // A day all of fat (100 %), one of 10,000 calories, one of six digits (101,232) and an empty
  // one (zeros).
  Meals fat;
  fat[0].Append({170, 1.0f});
  QCOMPARE(SaveDayFile("fat.kv2", fat), FileError::None);
  Meals big;
  big[0].Append({170, 100.0f});
  QCOMPARE(SaveDayFile("big.kv2", big), FileError::None);
  Meals cakes;
  cakes[0].Append({394, 24.0f});
  QCOMPARE(SaveDayFile("cakes.kv2", cakes), FileError::None);
  Meals none;
  QCOMPARE(SaveDayFile("none.kv2", none), FileError::None);
  QStringList faults;
  for (int weight : {100, 400}) {
    WriteSetting(Setting::PlanCurrentWeight, weight, env_->profile);
    // Pairs the extremes: 100 pounds with activity 1, 400 with activity 10. Two runs then reach
    // both ends without trying each combination.
    WriteSetting(Setting::PlanActivityLevel, weight == 100 ? 1 : 10, env_->profile);
    WriteSetting(Setting::PlanDays, 365, env_->profile);
    for (const char* file : {"fat.kv2", "big.kv2", "cakes.kv2", "none.kv2"}) {
      // Declared before the dialog that is given it, and so destroyed after it.
      Printouts printouts(env_->dialogs, &env_->printDialogs);
      CWeightPlanDlg dialog(BuiltInFoods(), env_->reports, printouts, env_->profile, env_->dialogs);
      QVERIFY(test::Open(dialog));
      auto* files = dialog.Control<QListWidget>(kCtlDayFiles);
      // front() needs a match, which is why the four files are saved before the first dialog
      // opens.
      files->findItems(file, Qt::MatchExactly).front()->setSelected(true);
      for (int i = 0; i < 12; ++i) {
        dialog.Control<QPushButton>(kCtlAddToPlan)->click();
        // Checked after each click and not just after the twelfth, since the widest text need not
        // be the last one.
        Check(dialog, faults);
      }
    }
  }
  QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
}

// The same in metric units, whose weights have a decimal and heights "cm", and the units
// dialog itself.
void ToolDialogsTest::metricUnits() {
  // Has to precede the dialogs. The sizes written below stay in pounds and inches: a height of 57
  // opens at 145 cm (57 x 2.54 = 144.8).
  WriteSetting(Setting::Units, 1, env_->profile);
  QStringList faults;
  {
    CUnitsDlg units(env_->profile);
    QVERIFY(test::Open(units));
    Check(units, faults);
  }
  for (int sex : {0, 1}) {
    WriteSetting(Setting::DesirableSex, sex, env_->profile);
    WriteSetting(Setting::DesirableHeight, 57, env_->profile);
    CDesirableWeightDlg dialog(env_->profile);
    QVERIFY(test::Open(dialog));
    for (int frame = 0; frame < 3; ++frame) {
      for (int centimetres = 145; centimetres <= 191; ++centimetres) {
        Check(dialog, faults);
        test::Spin(dialog, kCtlSpinHeight, Qt::Key_Up);
      }
      // 145 to 191 takes 47 presses up, so 50 down reach the start again.
      test::Spin(dialog, kCtlSpinHeight, Qt::Key_Down, 50);
      test::Spin(dialog, kCtlSpinFrame, Qt::Key_Up);
    }
  }
  for (int age : {25, 65}) {
    WriteSetting(Setting::CaloricAge, age, env_->profile);
    WriteSetting(Setting::CaloricWeight, 100, env_->profile);
    CCaloricNeedDlg dialog(env_->profile);
    QVERIFY(test::Open(dialog));
    // The body runs twice, for 1 and 10, where the US walk takes all ten levels; the nine presses
    // that end a round match this step.
    for (int activity = 1; activity <= 10; activity += 9) {
      test::Spin(dialog, kCtlSpinWeight, Qt::Key_Down, 2);  // 45.0 kg
      for (int i = 0; i <= 101; ++i) {
        Check(dialog, faults);
        test::Spin(dialog, kCtlSpinWeight, Qt::Key_Up);
      }
      test::Spin(dialog, kCtlSpinActivity, Qt::Key_Up, 9);
    }
  }
  WriteSetting(Setting::BmiWeight, 50, env_->profile);
  WriteSetting(Setting::BmiHeight, 48, env_->profile);
  {
    CBodyMassDlg dialog(env_->profile);
    QVERIFY(test::Open(dialog));
    test::Spin(dialog, kCtlSpinWeight, Qt::Key_Down, 2);  // 22 kg
    // Weight and height climb together, a diagonal instead of every pair. At a kilogram a press,
    // 95 rounds of two make 190, more than the 160 between 22 and 182 kg, so the weight tops out
    // before the height does.
    for (int centimetres = 122; centimetres <= 216; ++centimetres) {
      Check(dialog, faults);
      test::Spin(dialog, kCtlSpinWeight, Qt::Key_Up, 2);
      test::Spin(dialog, kCtlSpinHeight, Qt::Key_Up);
    }
    // The diagonal misses the heaviest weight at the shortest height, where the index peaks: 182 /
    // (1.22 x 1.22) is about 122. The 100 presses outdo the 95 made upwards.
    test::Spin(dialog, kCtlSpinHeight, Qt::Key_Down, 100);
    Check(dialog, faults);  // 182 kg at 122 cm
  }
  Meals big;
  big[0].Append({170, 100.0f});
  // Saving the files here lets this function run without weightPlan before it.
  QCOMPARE(SaveDayFile("big.kv2", big), FileError::None);
  QCOMPARE(SaveDayFile("none.kv2", Meals{}), FileError::None);
  for (int weight : {100, 400}) {
    WriteSetting(Setting::PlanCurrentWeight, weight, env_->profile);
    WriteSetting(Setting::PlanActivityLevel, weight == 100 ? 1 : 10, env_->profile);
    WriteSetting(Setting::PlanDays, 365, env_->profile);
    for (const char* file : {"big.kv2", "none.kv2"}) {
      Printouts printouts(env_->dialogs, &env_->printDialogs);
      CWeightPlanDlg dialog(BuiltInFoods(), env_->reports, printouts, env_->profile, env_->dialogs);
      QVERIFY(test::Open(dialog));
      // One press outwards from the converted weight: down from 45.4 kg (100 pounds), up from
      // 181.4 kg (400 pounds).
      test::Spin(dialog, kCtlSpinWeight, weight == 100 ? Qt::Key_Down : Qt::Key_Up);
      auto* files = dialog.Control<QListWidget>(kCtlDayFiles);
      files->findItems(file, Qt::MatchExactly).front()->setSelected(true);
      for (int i = 0; i < 3; ++i) {
        dialog.Control<QPushButton>(kCtlAddToPlan)->click();
        Check(dialog, faults);
      }
    }
  }
  QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
}

}  // namespace kelvora

QTEST_MAIN(kelvora::ToolDialogsTest)
#include "ToolDialogsTest.moc"
