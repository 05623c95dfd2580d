// The step rule of the dialogs' spin buttons: bounds tested before stepping.
#include <QtTest>
#include <cstdint>

#include "controls/StepRule.h"

using namespace kelvora;

// QTest calls steps() once for each row of steps_data(), so a new case is a new row; the clamping
// slot stands alone with fixed values.
class StepRuleTest : public QObject {
  Q_OBJECT

 private slots:
  void steps_data() {
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("changed");
    // Fat warning 0..99.
    QTest::newRow("up inside") << 0 << 99 << 1 << true << 30 << 31 << true;
    QTest::newRow("up to the maximum") << 0 << 99 << 1 << true << 98 << 99 << true;
    QTest::newRow("up at the maximum") << 0 << 99 << 1 << true << 99 << 99 << false;
    // The bound is tested first, so 150 gets no step: it is brought to 99, and that counts as a
    // change.
    QTest::newRow("up above the maximum") << 0 << 99 << 1 << true << 150 << 99 << true;
    QTest::newRow("down at the minimum 0") << 0 << 99 << 1 << false << 0 << 0 << false;
    QTest::newRow("down to the minimum") << 0 << 99 << 1 << false << 1 << 0 << true;
    // Body mass weight 50..400 step 5, on and off the grid.
    QTest::newRow("5 up on the grid") << 50 << 400 << 5 << true << 180 << 185 << true;
    QTest::newRow("5 up to the maximum") << 50 << 400 << 5 << true << 395 << 400 << true;
    // 398 is still below 400, so the whole step is taken and lands on 403, past the maximum. The
    // next press, in the row below, finds a value above the bound and sets it to 400.
    QTest::newRow("5 up off the grid passes") << 50 << 400 << 5 << true << 398 << 403 << true;
    QTest::newRow("5 up above comes back") << 50 << 400 << 5 << true << 403 << 400 << true;
    QTest::newRow("5 up at the maximum") << 50 << 400 << 5 << true << 400 << 400 << false;
    QTest::newRow("5 down off the grid passes") << 50 << 400 << 5 << false << 52 << 47 << true;
    QTest::newRow("5 down below comes back") << 50 << 400 << 5 << false << 47 << 50 << true;
    QTest::newRow("5 down at the minimum") << 50 << 400 << 5 << false << 50 << 50 << false;
    QTest::newRow("5 down inside") << 50 << 400 << 5 << false << 183 << 178 << true;
    // Steps never wrap around the 16 bits.
    QTest::newRow("down below 0") << 0 << 100 << 5 << false << 3 << 0 << true;
    // 65530 + 10 is 65540, which would come out as 4 in 16 bits; the step stops at 65535 instead.
    QTest::newRow("up past 65535") << 0 << 65535 << 10 << true << 65530 << 65535 << true;
  }

  void steps() {
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, step);
    QFETCH(bool, up);
    QFETCH(int, value);
    QFETCH(int, after);
    QFETCH(bool, changed);
    const StepRange range{std::uint16_t(minimum), std::uint16_t(maximum), std::uint16_t(step)};
    auto v = std::uint16_t(value);
    // The step changes v in place and returns whether it changed, so it must run before v is
    // compared with the expected value.
    QCOMPARE(up ? StepUp(v, range) : StepDown(v, range), changed);
    QCOMPARE(int(v), after);
  }

  void storedValuesAreClampedBeforeTheyAreShown() {
    const StepRange height{57, 75, 1};
    // 80 comes down to 75 and 0 goes up to 57, the nearer bound each time.
    QCOMPARE(int(ClampToRange(80, height)), 75);
    QCOMPARE(int(ClampToRange(0, height)), 57);
    QCOMPARE(int(ClampToRange(66, height)), 66);
    // Off the grid but inside stays as it is.
    QCOMPARE(int(ClampToRange(52, StepRange{50, 400, 5})), 52);
  }
};

QTEST_GUILESS_MAIN(StepRuleTest)
#include "StepRuleTest.moc"
