// The fat warning dialog: its value from the settings, the spin button's bounds, OK and Cancel.
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "controls/ProgramControls.h"
#include "framework/CustomControl.h"
#include "framework/Profile.h"
#include "framework/RunContext.h"
#include "framework/ScriptedDialogs.h"
#include "framework/Settings.h"
#include "ids/ControlIds.h"
#include "view/DayWindows.h"
#include "view/FatWarningDlg.h"

namespace kelvora {

// Every test works on one settings file in a temporary folder, and each dialog is built on a
// DayWindows made from run_, so a value written through profile_ is what the dialog opens with.
class FatWarningDlgTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY(home_.isValid());
    RegisterProgramControls();
  }
  // Runs before each test function and each data row, so a value stored by one can't reach the
  // next. Removing a file that isn't there just returns false, which is ignored.
  void init() { QFile::remove(profile_.FilePath()); }

  void opensAtTheStoredValueOrThirty_data();
  void opensAtTheStoredValueOrThirty();
  void spinsWithinZeroToNinetyNine();
  void okWritesAndSetsTheThresholdCancelChangesNothing();

 private:
  static QString Shown(CFatWarningDlg& d) {
    return d.Control<QLabel>(ids::kCtlFatValueText)->text();
  }
  // A failed QVERIFY here returns from this helper only; the calling test goes on to its next
  // line.
  static void Spin(CFatWarningDlg& d, Qt::Key key, int times) {
    QWidget* spin = FindCustomControl(&d, ids::kCtlSpinFat);
    QVERIFY(spin != nullptr);
    spin->setFocus();
    for (int i = 0; i < times; ++i) QTest::keyClick(spin, key);
  }
  QTemporaryDir home_;
  Profile profile_{home_.filePath("config/kelvora.ini")};
  ScriptedDialogs dialogs_;
  // Declared last because members are built in declaration order: profile_ takes its path from
  // home_, and run_ takes both profile_ and dialogs_.
  const RunContext run_{profile_, dialogs_};
};

void FatWarningDlgTest::opensAtTheStoredValueOrThirty_data() {
  QTest::addColumn<int>("stored");  // -1: no setting
  QTest::addColumn<QString>("shown");
  QTest::newRow("no setting") << -1 << "30";
  QTest::newRow("stored") << 12 << "12";
  QTest::newRow("above 99") << 150 << "99";
}

void FatWarningDlgTest::opensAtTheStoredValueOrThirty() {
  QFETCH(int, stored);
  QFETCH(QString, shown);
  // The -1 row writes nothing, so the dialog finds no file and has to show 30.
  if (stored >= 0) WriteSetting(Setting::FatWarningPercent, stored, profile_);
  DayWindows windows(run_);
  windows.SetFatWarningPercent(77);  // the dialog reads the file, not the threshold in use
  CFatWarningDlg dialog(windows);
  dialog.show();
  QCOMPARE(Shown(dialog), shown);
  QCOMPARE(dialog.windowTitle(), QString("SET FAT WARNING LEVEL"));
}

void FatWarningDlgTest::spinsWithinZeroToNinetyNine() {
  WriteSetting(Setting::FatWarningPercent, 2, profile_);
  DayWindows windows(run_);
  CFatWarningDlg dialog(windows);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  Spin(dialog, Qt::Key_Down, 1);
  QCOMPARE(Shown(dialog), QString("1"));
  // From 1, five steps down would reach -4; the value has to stop at 0 and not wrap.
  Spin(dialog, Qt::Key_Down, 5);
  QCOMPARE(Shown(dialog), QString("0"));
  Spin(dialog, Qt::Key_Up, 120);
  QCOMPARE(Shown(dialog), QString("99"));
  QCOMPARE(int(dialog.Value()), 99);
}

void FatWarningDlgTest::okWritesAndSetsTheThresholdCancelChangesNothing() {
  DayWindows windows(run_);
  {
    CFatWarningDlg dialog(windows);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    Spin(dialog, Qt::Key_Up, 3);
    // The dialog opened at 30 and now stands at 33. Setting the threshold after the spin means a
    // 33 found below could only come from reject().
    windows.SetFatWarningPercent(30);
    dialog.reject();
    QCOMPARE(int(windows.FatWarningPercent()), 30);
    // init() removed the file, so its absence shows that opening, spinning and cancelling all
    // leave the settings unwritten.
    QVERIFY(!QFile::exists(profile_.FilePath()));
  }
  {
    // OK without spinning writes the value shown.
    CFatWarningDlg dialog(windows);
    dialog.show();
    dialog.Control<QPushButton>(ids::kCtlOk)->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(int(ReadStoredSetting(Setting::FatWarningPercent, profile_)), 30);
  }
  {
    CFatWarningDlg dialog(windows);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The block before stored 30, so five steps down give 25. This block depends on that order.
    Spin(dialog, Qt::Key_Down, 5);
    QTest::keyClick(&dialog, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(int(ReadStoredSetting(Setting::FatWarningPercent, profile_)), 25);
    QCOMPARE(int(windows.FatWarningPercent()), 25);
  }
}

}  // namespace kelvora

QTEST_MAIN(kelvora::FatWarningDlgTest)
#include "FatWarningDlgTest.moc"
