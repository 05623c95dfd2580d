// The lists of a day window: what a line shows, how high it is, how it is drawn.
#include <QFontMetrics>
#include <QImage>
#include <QtTest>

#include "view/FoodListBox.h"

namespace kelvora {

namespace {

const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

// How many pixels of colour (roughly) lie in rect of image.
int Count(const QImage& image, const QRect& rect, const QColor& colour) {
  int count = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (qAbs(c.red() - colour.red()) < 60 && qAbs(c.green() - colour.green()) < 60 &&
          qAbs(c.blue() - colour.blue()) < 60)
        ++count;
    }
  return count;
}

// The pixels that are neither white nor blue or red text: a fill or a frame.
int Filled(const QImage& image, const QRect& rect) {
  int count = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      const bool white = c.red() > 240 && c.green() > 240 && c.blue() > 240;
      // Blue or red text, also where it blends into the white.
      const int strongest = qMax(c.red(), c.blue());
      const bool text =
          strongest >= 200 && c.green() <= qMin(c.red(), c.blue()) + 2 && strongest - c.green() > 8;
      if (!white && !text) ++count;
    }
  return count;
}

}  // namespace

class FoodListBoxTest : public QObject {
  Q_OBJECT
 private slots:
  void linesShowTheTextAfterTheCode();
  void aLineIsAsHighAsItsTextWrappedAtTheOuterWidth();
  void selectionShowsInRedAndNothingIsFilled();
  void anEmptyListDrawsNothing();
  void onlyTheUserSelectingSignals();
};

void FoodListBoxTest::linesShowTheTextAfterTheCode() {
  struct Case {
    QString line, drawn, measured;
  } const cases[] = {
      {"12;Froot Loops breakfast cereal, 1 cup (1 oz)",
       "- Froot Loops breakfast cereal, 1 cup (1 oz)",
       "2;Froot Loops breakfast cereal, 1 cup (1 oz)"},
      {"1000;Apple pie (1 slice)", "- Apple pie (1 slice)", "0;Apple pie (1 slice)"},
      {"9999;Food has been deleted from personal database!",
       "- Food has been deleted from personal database!",
       "9;Food has been deleted from personal database!"},
      {"5;a;b", "- a;b", "5;a;b"},
  };
  for (const Case& c : cases) {
    QCOMPARE(CFoodListBox::DrawnText(c.line), c.drawn);
    QCOMPARE(CFoodListBox::MeasuredText(c.line), c.measured);
  }
}

void FoodListBoxTest::aLineIsAsHighAsItsTextWrappedAtTheOuterWidth() {
  CFoodListBox list;
  list.resize(220, 300);
  // Enough lines for the scroll bar, which the text is drawn beside.
  for (int i = 0; i < 40; ++i) list.AddLine("100;Filler (1 oz)");
  list.show();
  QVERIFY(QTest::qWaitForWindowExposed(&list));
  const QFontMetrics metrics(list.font());
  const int one = metrics.height();
  list.Clear();
  list.AddLine("1;Short (1 oz)");
  const QString long_ = "2;A food with a name far too long for one line of this list (1 cup)";
  list.AddLine(long_);
  for (int i = 0; i < 40; ++i) list.AddLine("100;Filler (1 oz)");
  QCOMPARE(list.LineHeight(0), one);
  QVERIFY(list.LineHeight(1) >= 2 * one);
  QCOMPARE(list.LineHeight(1), metrics
                                   .boundingRect(QRect(0, 0, 220, 10000), Qt::TextWordWrap,
                                                 CFoodListBox::MeasuredText(long_))
                                   .height());
  // A text as wide as the outer width fits one line, although it is drawn in less.
  QString name = "3;";
  while (metrics.horizontalAdvance(CFoodListBox::MeasuredText(name + "x")) <= 220) name += "x";
  QVERIFY(metrics.horizontalAdvance(CFoodListBox::MeasuredText(name)) > list.viewport()->width());
  const int named = list.AddLine(name);
  QCOMPARE(list.LineHeight(named), one);
  // Appending measures the new line only; the others keep their heights.
  list.resize(100, 300);
  list.AddLine("4;Short (1 oz)");
  QVERIFY(list.LineHeight(1) >= 2 * one);
  QCOMPARE(list.LineHeight(named), one);
}

void FoodListBoxTest::selectionShowsInRedAndNothingIsFilled() {
  CFoodListBox list;
  list.resize(300, 200);
  list.AddLines({"1;First food (1 cup)", "2;Second food (1 cup)", "3;Third food (1 cup)"});
  list.SetSelection(1);
  list.show();
  QVERIFY(QTest::qWaitForWindowExposed(&list));
  list.setFocus();
  const QImage image = list.viewport()->grab().toImage();
  const QRect lines[] = {list.visualRect(list.model()->index(0, 0)),
                         list.visualRect(list.model()->index(1, 0)),
                         list.visualRect(list.model()->index(2, 0))};
  QVERIFY(Count(image, lines[1], kRed) > 20);
  QCOMPARE(Count(image, lines[1], kBlue), 0);
  for (const QRect& other : {lines[0], lines[2]}) {
    QVERIFY(Count(image, other, kBlue) > 20);
    QCOMPARE(Count(image, other, kRed), 0);
  }
  // The selected line keeps the white background: no fill behind the text.
  QCOMPARE(Filled(image, lines[1].adjusted(2, 2, -2, -2)), 0);
  // The focused line has its dotted frame; the others none.
  QVERIFY(Filled(image, lines[1]) > 10);
  QCOMPARE(Filled(image, lines[0]), 0);
  // Selecting another line turns the first one blue again.
  list.SetSelection(2);
  const QImage after = list.viewport()->grab().toImage();
  QVERIFY(Count(after, lines[1], kBlue) > 20);
  QVERIFY(Count(after, lines[2], kRed) > 20);
}

void FoodListBoxTest::anEmptyListDrawsNothing() {
  CFoodListBox list;
  list.resize(200, 100);
  list.show();
  QVERIFY(QTest::qWaitForWindowExposed(&list));
  list.setFocus();
  const QImage image = list.viewport()->grab().toImage();
  QCOMPARE(Filled(image, image.rect()), 0);
  QCOMPARE(Count(image, image.rect(), kBlue), 0);
}

void FoodListBoxTest::onlyTheUserSelectingSignals() {
  CFoodListBox list;
  list.resize(300, 200);
  list.AddLines({"1;First (1 cup)", "2;Second (1 cup)"});
  list.show();
  QVERIFY(QTest::qWaitForWindowExposed(&list));
  QSignalSpy changed(&list, &CFoodListBox::selectionChanged);
  list.SetSelection(0);
  list.RemoveLine(0);
  list.Clear();
  QCOMPARE(changed.count(), 0);
  list.AddLines({"1;First (1 cup)", "2;Second (1 cup)"});
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                    list.visualRect(list.model()->index(1, 0)).center());
  QCOMPARE(changed.count(), 1);
  QCOMPARE(list.Selection(), 1);
  QTest::keyClick(&list, Qt::Key_Up);
  QCOMPARE(changed.count(), 2);
  QCOMPARE(list.Selection(), 0);
}

}  // namespace kelvora

QTEST_MAIN(kelvora::FoodListBoxTest)
#include "FoodListBoxTest.moc"
