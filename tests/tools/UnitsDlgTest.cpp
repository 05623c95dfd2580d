// The units dialog: the choice in force checked and focused, the keyboard alone choosing,
// what OK and Escape write, and what screen readers are told.
#include <QAccessible>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "ToolTestSupport.h"
#include "framework/Settings.h"
#include "ids/ControlIds.h"
#include "tools/UnitsDlg.h"

namespace kelvora {

using namespace ids;

// Opens the units dialog on emptied settings and drives it with keys, comparing what it shows, how
// it closes and which lines the settings file then holds. One function carries the choice through
// the profile: metric accepted in a first dialog must be the checked button of a second, which
// then goes back to US. The others cover leaving with Escape and the names a screen reader gets.
// They share env_, made once and reset before each function.
class UnitsDlgTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { env_ = std::make_unique<test::ToolEnvironment>(); }
  void init() { env_->Reset(); }

  void keyboardChoosesAndOkKeepsIt();
  void escapeWritesNothing();
  void namedForScreenReaders();

 private:
  std::unique_ptr<test::ToolEnvironment> env_;
};

void UnitsDlgTest::keyboardChoosesAndOkKeepsIt() {
  {
    CUnitsDlg dialog(env_->profile);
    QVERIFY(test::Open(dialog));
    // No settings file exists at this point, so US is the choice without a stored one.
    QVERIFY(test::IsChecked(dialog, kCtlUsUnits));
    QCOMPARE(QApplication::focusWidget(), dialog.Control(kCtlUsUnits));
    // An arrow moves the choice, Enter takes it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QVERIFY(test::IsChecked(dialog, kCtlMetricUnits));
    QTest::keyClick(&dialog, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.Units(), UnitSystem::Metric);
  }
  QCOMPARE(env_->SettingsLines(), QStringList({"[Units]", "Metric=1"}));
  QCOMPARE(ReadUnits(env_->profile), UnitSystem::Metric);
  // A new dialog, so its checked button comes from the profile and not from the first dialog's
  // state.
  CUnitsDlg dialog(env_->profile);
  QVERIFY(test::Open(dialog));
  QVERIFY(test::IsChecked(dialog, kCtlMetricUnits));
  QCOMPARE(QApplication::focusWidget(), dialog.Control(kCtlMetricUnits));
  // A mnemonic clicks its button as a press that shows.
  QTest::keyClick(&dialog, Qt::Key_U, Qt::AltModifier);
  QTRY_VERIFY(test::IsChecked(dialog, kCtlUsUnits));
  QTest::keyClick(&dialog, Qt::Key_Return);
  // Choosing US again is stored as Metric=0; the line is not removed.
  QCOMPARE(env_->SettingsLines(), QStringList({"[Units]", "Metric=0"}));
}

void UnitsDlgTest::escapeWritesNothing() {
  CUnitsDlg dialog(env_->profile);
  QVERIFY(test::Open(dialog));
  QTest::keyClick(&dialog, Qt::Key_M, Qt::AltModifier);
  // The choice must have changed before Escape is pressed, or there would be nothing to discard.
  QTRY_VERIFY(test::IsChecked(dialog, kCtlMetricUnits));
  QTest::keyClick(&dialog, Qt::Key_Escape);
  QCOMPARE(dialog.result(), int(QDialog::Rejected));
  // SettingsLines is empty for an absent file as well as for a blank one.
  QCOMPARE(env_->SettingsLines(), QStringList());
}

void UnitsDlgTest::namedForScreenReaders() {
  CUnitsDlg dialog(env_->profile);
  QVERIFY(test::Open(dialog));
  QCOMPARE(dialog.windowTitle(), QString("Units"));
  // A button without an accessible interface yields an empty name, which fails the comparison.
  const auto name = [&dialog](int id) {
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(dialog.Control(id));
    return button != nullptr ? button->text(QAccessible::Name) : QString();
  };
  QCOMPARE(name(kCtlUsUnits), QString("US (pounds, feet and inches)"));
  QCOMPARE(name(kCtlMetricUnits), QString("Metric (kilograms, centimetres)"));
  QCOMPARE(name(kCtlOk), QString("OK"));
  QCOMPARE(name(kCtlCancel), QString("Cancel"));
}

}  // namespace kelvora

QTEST_MAIN(kelvora::UnitsDlgTest)
#include "UnitsDlgTest.moc"
