// The spin button: events from both halves and from the keys, auto-repeat at the pace of
// "Delay", the focus, and its stored properties.
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>
#include <vector>

#include "controls/SpinButton.h"

using namespace kelvora;

namespace {

// name "IDC_SPINFAT", 1 = 0, 2 = 12, 20 = 100, 24 = 1
const std::vector<std::uint8_t> kStored = {0,   11,  'I', 'D', 'C', '_', 'S', 'P', 'I',
                                           'N', 'F', 'A', 'T', 1,   0,   0,   2,   12,
                                           0,   20,  100, 0,   24,  1,   255};

// A window with an edit and a spin button below it, as a dialog has them.
struct Window {
  // Owned by value; the edit and the spin button are its children, so Qt deletes them with it and
  // the raw pointers below need no delete.
  QWidget widget;
  QLineEdit* edit;
  SpinButton* spin;
  QStringList events;

  // The handlers capture this, so the object must stay where it was built for as long as the spin
  // button can raise events.
  explicit Window(const std::vector<std::uint8_t>& stored = kStored) {
    auto* layout = new QVBoxLayout(&widget);
    edit = new QLineEdit(&widget);
    spin = new SpinButton(&widget, stored);
    // The fixed size keeps the probe points exact: at 53 by 25, Upper() is (26, 6) and Lower() is
    // (26, 18).
    spin->setFixedSize(53, 25);
    layout->addWidget(edit);
    layout->addWidget(spin);
    // Both handlers append to one list, so a test can check the order of events as well as their
    // number.
    spin->BindEvent(kEventSpinUp, &widget, [this] { events << kEventSpinUp; });
    spin->BindEvent(kEventSpinDown, &widget, [this] { events << kEventSpinDown; });
  }
  // Waits for activation, not just exposure, because keyboard focus needs an active window. Gives
  // false on timeout.
  bool Show() {
    widget.show();
    widget.activateWindow();
    return QTest::qWaitForWindowActive(&widget);
  }
  QPoint Upper() const { return {spin->width() / 2, spin->height() / 4}; }
  QPoint Lower() const { return {spin->width() / 2, spin->height() * 3 / 4}; }
  // Found by its object name, so renaming the timer inside the control makes this null and the
  // tests that use it crash.
  QTimer* Repeat() const { return spin->findChild<QTimer*>("repeat"); }
};

}  // namespace

// Each test builds its own controls, so no events, delay or focus carry over and the order of the
// tests does not matter.
class SpinButtonTest : public QObject {
  Q_OBJECT

 private slots:
  void aPressOnEitherHalfRaisesItsEventOnce() {
    Window w;
    QVERIFY(w.Show());
    QTest::mousePress(w.spin, Qt::LeftButton, {}, w.Upper());
    // Checked before the release: the event comes from the press itself.
    QCOMPARE(w.events, QStringList{"SPINUP"});
    QCOMPARE(w.spin->Pressed(), SpinButton::Half::Up);
    QTest::mouseRelease(w.spin, Qt::LeftButton, {}, w.Upper());
    QCOMPARE(w.spin->Pressed(), SpinButton::Half::None);
    QVERIFY(!w.Repeat()->isActive());

    QTest::mouseClick(w.spin, Qt::LeftButton, {}, w.Lower());
    QCOMPARE(w.events, (QStringList{"SPINUP", "SPINDOWN"}));
    // The edges of the halves: the top row is up, the bottom row down.
    QTest::mouseClick(w.spin, Qt::LeftButton, {}, QPoint(1, 0));
    QTest::mouseClick(w.spin, Qt::LeftButton, {}, QPoint(1, w.spin->height() - 1));
    QCOMPARE(w.events, (QStringList{"SPINUP", "SPINDOWN", "SPINUP", "SPINDOWN"}));
    // Other buttons do nothing.
    QTest::mouseClick(w.spin, Qt::RightButton, {}, w.Upper());
    QCOMPARE(w.events.size(), 4);
  }

  void holdingRepeatsAtThePaceOfDelay() {
    Window w;
    QVERIFY(w.Show());
    QCOMPARE(w.spin->Delay(), 100);  // stored property 20
    QVERIFY(w.spin->SetProperty("Delay", 50));
    QCOMPARE(w.spin->Delay(), 50);

    QTest::mousePress(w.spin, Qt::LeftButton, {}, w.Lower());
    // The first wait is longer-lived than the pace just set: the timer starts with its own
    // interval and takes on Delay only once repeating.
    QCOMPARE(w.Repeat()->interval(), SpinButton::kFirstRepeatWait);
    // Three events are the press and at least two repeats, so the interval read next is the
    // repeating one.
    QVERIFY(QTest::qWaitFor([&] { return w.events.size() >= 3; }));
    QCOMPARE(w.Repeat()->interval(), 50);
    QVERIFY(w.events.count("SPINDOWN") == w.events.size());

    // A new pace applies from the next repeat.
    QVERIFY(w.spin->SetProperty("delay", 150));
    // Waiting for one event beyond this count ensures that a repeat has run since the change, and
    // with it the new interval.
    const qsizetype seen = w.events.size();
    QVERIFY(QTest::qWaitFor([&] { return w.events.size() > seen; }));
    QCOMPARE(w.Repeat()->interval(), 150);

    QTest::mouseRelease(w.spin, Qt::LeftButton, {}, w.Lower());
    QVERIFY(!w.Repeat()->isActive());
    const qsizetype released = w.events.size();
    // Longer than the current pace of 150, so a timer still running would add an event here.
    QTest::qWait(200);
    QCOMPARE(w.events.size(), released);
  }

  void repeatingPausesWhileThePointerIsOffItsHalf() {
    Window w;
    QVERIFY(w.Show());
    QVERIFY(w.spin->SetProperty("Delay", 10));
    QTest::mousePress(w.spin, Qt::LeftButton, {}, w.Upper());
    QTest::mouseMove(w.spin, w.Lower());
    // None rather than Down: a press belongs to the half it began on, and sliding to the other
    // half does not switch it.
    QCOMPARE(w.spin->Pressed(), SpinButton::Half::None);
    // Outlasts the first wait and then ten times the delay of 10, so a repeat that did not pause
    // would show.
    QTest::qWait(SpinButton::kFirstRepeatWait + 100);
    QCOMPARE(w.events, QStringList{"SPINUP"});
    QTest::mouseMove(w.spin, w.Upper());
    QVERIFY(QTest::qWaitFor([&] { return w.events.size() >= 2; }));
    QVERIFY(w.events.count("SPINUP") == w.events.size());
    QTest::mouseRelease(w.spin, Qt::LeftButton, {}, w.Upper());
  }

  void delayTakesNumbersOnly() {
    SpinButton spin;
    QCOMPARE(spin.Delay(), SpinButton::kDefaultDelay);
    QVERIFY(spin.SetProperty("Delay", 150.7));
    // The fraction is dropped, not rounded.
    QCOMPARE(spin.Delay(), 150);
    QVERIFY(spin.SetProperty("Delay", 0));
    // Out-of-range numbers are accepted and clamped, while text, even digits, is refused and
    // leaves the delay as it was.
    QCOMPARE(spin.Delay(), SpinButton::kMinDelay);
    QVERIFY(spin.SetProperty("Delay", 1000000));
    QCOMPARE(spin.Delay(), SpinButton::kMaxDelay);
    QVERIFY(!spin.SetProperty("Delay", QString("50")));
    QVERIFY(!spin.SetProperty("Speed", 50));
    QCOMPARE(spin.Delay(), SpinButton::kMaxDelay);
  }

  void upAndDownKeysWorkWhenItHasTheFocusByTab() {
    Window w;
    QVERIFY(w.Show());
    w.edit->setFocus();
    QVERIFY(QTest::qWaitFor([&] { return w.edit->hasFocus(); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    // With the focus in the edit, the key must not reach the spin button.
    QVERIFY(w.events.isEmpty());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(w.spin->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(w.events, (QStringList{"SPINUP", "SPINDOWN", "SPINDOWN"}));
    // Held, the key shows its half pressed.
    QTest::keyPress(w.spin, Qt::Key_Up);
    QCOMPARE(w.spin->Pressed(), SpinButton::Half::Up);
    QTest::keyRelease(w.spin, Qt::Key_Up);
    QCOMPARE(w.spin->Pressed(), SpinButton::Half::None);
    // Other keys are not its own.
    QTest::keyClick(w.spin, Qt::Key_Left);
    QTest::keyClick(w.spin, Qt::Key_A);
    // Three key clicks and the held Up make four; Left and A add nothing.
    QCOMPARE(w.events.size(), 4);
  }

  void storedPropertiesGiveNameDelayAndFocus() {
    SpinButton spin(nullptr, kStored);
    QCOMPARE(spin.Name(), QString("IDC_SPINFAT"));
    QCOMPARE(spin.Delay(), 100);
    QCOMPARE(spin.ArrowWidth(), 12);
    QCOMPARE(spin.Index(), 0);
    QVERIFY(spin.focusPolicy() & Qt::TabFocus);

    // 24 = 0: never takes the focus, so Tab passes it by.
    std::vector<std::uint8_t> noFocus = kStored;
    // The last byte is the end mark 255, so the one before it is the value of 24.
    noFocus[noFocus.size() - 2] = 0;
    Window w(noFocus);
    QVERIFY(w.Show());
    w.edit->setFocus();
    QTest::keyClick(w.edit, Qt::Key_Tab);
    QVERIFY(!w.spin->hasFocus());

    // Cut bytes keep the defaults of what is missing.
    const std::vector<std::uint8_t> cut(kStored.begin(), kStored.begin() + 20);
    // The 20 bytes kept end just after the number 20, so the name is whole but the delay has lost
    // its value.
    SpinButton partial(nullptr, cut);
    QCOMPARE(partial.Name(), QString("IDC_SPINFAT"));
    QCOMPARE(partial.Delay(), SpinButton::kDefaultDelay);
  }

  void drawsPressedAndFocusedStates() {
    Window w;
    QVERIFY(w.Show());
    w.edit->setFocus();
    QVERIFY(QTest::qWaitFor([&] { return w.edit->hasFocus(); }));
    const QImage normal = w.spin->grab().toImage();
    const QColor highlight = w.spin->palette().color(QPalette::Active, QPalette::Highlight);
    // Guards the focus checks below: if the corner had this colour without focus, finding it later
    // would prove nothing.
    QVERIFY(normal.pixelColor(0, 0) != highlight);

    w.spin->setFocus();
    QVERIFY(QTest::qWaitFor([&] { return w.spin->hasFocus(); }));
    const QImage focused = w.spin->grab().toImage();
    QCOMPARE(focused.pixelColor(0, 0), highlight);
    QCOMPARE(focused.pixelColor(focused.width() - 1, focused.height() - 1), highlight);

    QTest::mousePress(w.spin, Qt::LeftButton, {}, w.Upper());
    // Grabbed between press and release, while the half is still drawn as pressed.
    const QImage pressed = w.spin->grab().toImage();
    QTest::mouseRelease(w.spin, Qt::LeftButton, {}, w.Upper());
    // Only the upper half changes.
    const int middle = w.spin->height() / 2;
    QVERIFY(pressed.copy(0, 0, pressed.width(), middle) !=
            focused.copy(0, 0, focused.width(), middle));
    // At a height of 25 the middle is 12: rows 0 to 11 must differ and rows 13 to 23 must match.
    // The middle row and the bottom row are left out.
    QCOMPARE(pressed.copy(0, middle + 1, pressed.width(), middle - 1),
             focused.copy(0, middle + 1, focused.width(), middle - 1));
  }
};

// Supplies main() with a QApplication, which widgets need, and runs the private slots.
QTEST_MAIN(SpinButtonTest)
#include "SpinButtonTest.moc"
