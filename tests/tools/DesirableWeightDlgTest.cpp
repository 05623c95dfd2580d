// The desirable weight dialog: its inputs from the settings, the spin buttons and the radio
// buttons against the recommended weight, and what OK and Escape write.
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "ToolTestSupport.h"
#include "framework/Settings.h"
#include "ids/ControlIds.h"
#include "tools/DesirableWeightDlg.h"

namespace kelvora {

using namespace ids;

// Drives the dialog through its own controls and compares the shown texts, the checked button and
// the raw settings lines with fixed expected values. The tests share one environment, whose
// profile serves both to plant stored values and to receive what the dialog writes. It is emptied
// before each test and each data row, so a dialog starts from its defaults unless the test stores
// something first. Values therefore have to be written before the dialog is constructed. The
// expected weights are literals, so a change to the weight table or to its rounding has to be
// carried over here by hand.
class DesirableWeightDlgTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { env_ = std::make_unique<test::ToolEnvironment>(); }
  void init() { env_->Reset(); }

  // Qt Test pairs a data slot with its test by the _data suffix, so the two have to be renamed
  // together.
  void opensAtTheSettingsMovedIntoRange_data();
  void opensAtTheSettingsMovedIntoRange();
  void spinsAndSexGiveTheTableWeights();
  void spinsStopAtTheirBounds();
  void okWritesAllThreeInOrderEscapeNothing();
  void metricUnits();

 private:
  std::unique_ptr<test::ToolEnvironment> env_;
};

void DesirableWeightDlgTest::opensAtTheSettingsMovedIntoRange_data() {
  QTest::addColumn<int>("height");  // -1: not stored
  QTest::addColumn<int>("frame");
  QTest::addColumn<int>("sex");
  QTest::addColumn<QString>("heightText");
  QTest::addColumn<QString>("frameText");
  QTest::addColumn<bool>("female");
  QTest::addColumn<QString>("weight");
  QTest::newRow("no settings") << -1 << -1 << -1 << "5'6\""
                               << "medium" << false << "142";
  // Heights are stored in inches: 80 is moved down to 75, which is 6 * 12 + 3 and so reads 6'3".
  QTest::newRow("height 80") << 80 << 1 << 0 << "6'3\""
                             << "medium" << false << "166";
  QTest::newRow("height 90") << 90 << 2 << 0 << "6'3\""
                             << "large" << false << "176";
  // The lower bound is 57 inches, 4 * 12 + 9, so a stored 10 opens as 4'9".
  QTest::newRow("height 10") << 10 << 0 << 1 << "4'9\""
                             << "small" << true << "99";
  // Frames run from 0 (small) to 2 (large), so 7 becomes 2. A stored sex of 5 opens as female,
  // while the height of 64 is in range and stays.
  QTest::newRow("frame 7, sex 5") << 64 << 7 << 5 << "5'4\""
                                  << "large" << true << "135";
}

void DesirableWeightDlgTest::opensAtTheSettingsMovedIntoRange() {
  QFETCH(int, height);
  QFETCH(int, frame);
  QFETCH(int, sex);
  // A height of -1 skips all three writes, so that row sees the defaults: 66 inches, medium, male.
  if (height >= 0) {
    WriteSetting(Setting::DesirableHeight, height, env_->profile);
    WriteSetting(Setting::DesirableFrame, frame, env_->profile);
    WriteSetting(Setting::DesirableSex, sex, env_->profile);
  }
  CDesirableWeightDlg dialog(env_->profile);
  dialog.show();
  QCOMPARE(dialog.windowTitle(), QString("DESIRABLE WEIGHT"));
  QTEST(test::Shown(dialog, kCtlHeightText), "heightText");
  QTEST(test::Shown(dialog, kCtlFrameText), "frameText");
  QTEST(test::IsChecked(dialog, kCtlFemale), "female");
  // Exactly one of the two buttons may be checked, also after a stored sex that is neither 0 nor
  // 1.
  QCOMPARE(test::IsChecked(dialog, kCtlMale), !test::IsChecked(dialog, kCtlFemale));
  QTEST(test::Shown(dialog, kCtlWeightText), "weight");
}

void DesirableWeightDlgTest::spinsAndSexGiveTheTableWeights() {
  CDesirableWeightDlg dialog(env_->profile);
  QVERIFY(test::Open(dialog));
  // From 66 inches, medium, male.
  test::Spin(dialog, kCtlSpinHeight, Qt::Key_Up, 4);
  QCOMPARE(test::Shown(dialog, kCtlHeightText), QString("5'10\""));
  QCOMPARE(test::Shown(dialog, kCtlWeightText), QString("152"));

  // 70 + 5 is 75, the upper bound reached exactly, so the 11 steps down further on land on 64 with
  // none lost at the limit.
  test::Spin(dialog, kCtlSpinHeight, Qt::Key_Up, 5);
  test::Spin(dialog, kCtlSpinFrame, Qt::Key_Up);
  QCOMPARE(test::Shown(dialog, kCtlFrameText), QString("large"));
  QCOMPARE(test::Shown(dialog, kCtlWeightText), QString("176"));

  dialog.Control<QRadioButton>(kCtlFemale)->click();
  test::Spin(dialog, kCtlSpinHeight, Qt::Key_Down, 11);
  QCOMPARE(test::Shown(dialog, kCtlHeightText), QString("5'4\""));
  QCOMPARE(test::Shown(dialog, kCtlWeightText), QString("135"));

  // Two steps take the frame from large to small, and 64 - 7 is 57, the lowest height.
  test::Spin(dialog, kCtlSpinFrame, Qt::Key_Down, 2);
  test::Spin(dialog, kCtlSpinHeight, Qt::Key_Down, 7);
  QCOMPARE(test::Shown(dialog, kCtlFrameText), QString("small"));
  QCOMPARE(test::Shown(dialog, kCtlWeightText), QString("99"));

  // Alt+M is the male button's mnemonic (the button shows its press a moment first).
  QTest::keyClick(&dialog, Qt::Key_M, Qt::AltModifier);
  QTRY_VERIFY(test::IsChecked(dialog, kCtlMale));
  QVERIFY(!test::IsChecked(dialog, kCtlFemale));
  // Height and frame are still 57 and small, so the move from 99 to 115 comes from the change of
  // sex alone.
  QCOMPARE(test::Shown(dialog, kCtlWeightText), QString("115"));
}

void DesirableWeightDlgTest::spinsStopAtTheirBounds() {
  WriteSetting(Setting::DesirableHeight, 74, env_->profile);
  WriteSetting(Setting::DesirableFrame, 1, env_->profile);
  CDesirableWeightDlg dialog(env_->profile);
  QVERIFY(test::Open(dialog));
  // Starting at 74, the first step reaches 75 and the other two must change nothing; wrapping
  // round would show a low height instead.
  test::Spin(dialog, kCtlSpinHeight, Qt::Key_Up, 3);
  test::Spin(dialog, kCtlSpinFrame, Qt::Key_Up, 3);
  QCOMPARE(test::Shown(dialog, kCtlHeightText), QString("6'3\""));
  QCOMPARE(test::Shown(dialog, kCtlFrameText), QString("large"));
  QCOMPARE(int(dialog.Height()), 75);
  QCOMPARE(int(dialog.Frame()), 2);
  // Only 18 steps separate 75 from 57, so 30 overrun the lower bound as well.
  test::Spin(dialog, kCtlSpinHeight, Qt::Key_Down, 30);
  test::Spin(dialog, kCtlSpinFrame, Qt::Key_Down, 5);
  QCOMPARE(test::Shown(dialog, kCtlHeightText), QString("4'9\""));
  QCOMPARE(test::Shown(dialog, kCtlFrameText), QString("small"));
  QCOMPARE(int(dialog.Height()), 57);
  QCOMPARE(int(dialog.Frame()), 0);
  QCOMPARE(test::Shown(dialog, kCtlWeightText), QString("115"));
}

void DesirableWeightDlgTest::okWritesAllThreeInOrderEscapeNothing() {
  {
    CDesirableWeightDlg dialog(env_->profile);
    QVERIFY(test::Open(dialog));
    // Moves the height to 68 first, so that Escape has a change to discard.
    test::Spin(dialog, kCtlSpinHeight, Qt::Key_Up, 2);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Relies on the environment being empty at the start: a single line here means that opening or
    // cancelling wrote something.
    QCOMPARE(env_->SettingsLines(), QStringList());
  }
  {
    // Nothing changed: all three keys still, in their order.
    CDesirableWeightDlg dialog(env_->profile);
    QVERIFY(test::Open(dialog));
    QTest::keyClick(&dialog, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(env_->SettingsLines(),
             QStringList({"[Recommended Weight]", "Height=66", "Frame=1", "Sex=0"}));
  }
  {
    // Stored values out of range are written back as the dialog moved them.
    env_->Reset();
    WriteSetting(Setting::DesirableHeight, 80, env_->profile);
    WriteSetting(Setting::DesirableFrame, 7, env_->profile);
    WriteSetting(Setting::DesirableSex, 5, env_->profile);
    CDesirableWeightDlg dialog(env_->profile);
    QVERIFY(test::Open(dialog));
    dialog.Control<QAbstractButton>(kCtlOk)->click();
    // 80 has become 75, 7 has become 2 and 5 has become 1.
    QCOMPARE(env_->SettingsLines(),
             QStringList({"[Recommended Weight]", "Height=75", "Frame=2", "Sex=1"}));
  }
}

// Metric units: the height in centimetres from 145 to 191, the weight in whole kilograms.
void DesirableWeightDlgTest::metricUnits() {
  WriteSetting(Setting::Units, 1, env_->profile);
  {
    CDesirableWeightDlg dialog(env_->profile);
    QVERIFY(test::Open(dialog));
    QCOMPARE(test::Shown(dialog, kCtlHeightText), QString("168 cm"));
    // 66 inches gives 142 lb, which is 64.4 kg and would round to 64. The 65 expected at 168 cm is
    // thus not that pound figure converted.
    QCOMPARE(test::Shown(dialog, kCtlWeightText), QString("65"));
    QCOMPARE(test::Shown(dialog, kCtlWeightUnit), QString("kg"));
    test::Spin(dialog, kCtlSpinHeight, Qt::Key_Up, 10);
    QCOMPARE(test::Shown(dialog, kCtlHeightText), QString("178 cm"));
    QCOMPARE(test::Shown(dialog, kCtlWeightText), QString("69"));
    test::Spin(dialog, kCtlSpinHeight, Qt::Key_Up, 20);
    QCOMPARE(test::Shown(dialog, kCtlHeightText), QString("191 cm"));
    QCOMPARE(test::Shown(dialog, kCtlWeightText), QString("75"));  // 166 lb
    // From 191 down to 145 is 46 steps, so 60 run into the lower bound; the 32 steps up then give
    // 177.
    test::Spin(dialog, kCtlSpinHeight, Qt::Key_Down, 60);
    QCOMPARE(test::Shown(dialog, kCtlHeightText), QString("145 cm"));
    test::Spin(dialog, kCtlSpinHeight, Qt::Key_Up, 32);
    QTest::keyClick(&dialog, Qt::Key_Return);
  }
  // 177 / 2.54 is 69.7, stored as 70 inches beside the exact centimetres.
  QCOMPARE(env_->SettingsLines(), QStringList({"[Units]", "Metric=1", "[Recommended Weight]",
                                               "Height=70", "Frame=1", "Sex=0", "Height cm=177"}));
  CDesirableWeightDlg dialog(env_->profile);
  QVERIFY(test::Open(dialog));
  // 70 inches alone would come back as 177.8, shown as 178, so reading 177 proves that the
  // centimetre value is the one used.
  QCOMPARE(test::Shown(dialog, kCtlHeightText), QString("177 cm"));
}

}  // namespace kelvora

// Supplies main with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(kelvora::DesirableWeightDlgTest)
#include "DesirableWeightDlgTest.moc"
