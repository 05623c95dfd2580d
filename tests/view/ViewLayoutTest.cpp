// The day window's rectangles for given font measures and client sizes.
#include <QtTest>

#include "view/ViewLayout.h"

namespace kelvora {

// Checks ComputeViewLayout as plain arithmetic, with no window created: one slot compares the main
// rectangles for two sets of inputs, the other the table cells inside the group boxes. Qt Test
// runs the private slots by itself, so a new check needs only a new slot.
class ViewLayoutTest : public QObject {
  Q_OBJECT
 private slots:
  void rectanglesFollowTheFontAndTheClientSize();
  void tableRowsSitInTheirBoxes();
};

void ViewLayoutTest::rectanglesFollowTheFontAndTheClientSize() {
  // Filled by position, so the member order must match the rows below. Rectangles read left, top,
  // right, bottom.
  struct Case {
    int c, l, W, H;
    LayoutRect mealSelector, groupSelector, searchBox, searchButton, mealList, foodList;
    LayoutRect deleteButton, pictures, amountBox, amountButton, eatButton, firstBox, lastBox;
  };
  // Both c and l differ between the cases, so a fixed pixel size would show up: the eat button is
  // 9 * c by 2 * l, 63 by 30 in the first and 72 by 32 in the second.
  const Case cases[] = {
      {7,
       15,
       1280,
       688,
       {7, 7, 554, 135},
       {647, 7, 1194, 465},
       {647, 7, 1194, 29},
       {1204, 7, 1267, 29},
       {7, 39, 554, 557},
       {647, 39, 1194, 557},
       {564, 39, 627, 69},
       {564, 79, 627, 124},
       {564, 495, 627, 517},
       {564, 527, 627, 557},
       {1204, 39, 1267, 69},
       {7, 573, 251, 678},
       {1023, 573, 1267, 678}},
      {8,
       16,
       1000,
       600,
       {8, 8, 406, 144},
       {508, 8, 906, 496},
       {508, 8, 906, 32},
       {916, 8, 988, 32},
       {8, 41, 406, 464},
       {508, 41, 906, 464},
       {416, 41, 488, 73},
       {416, 83, 488, 131},
       {416, 398, 488, 422},
       {416, 432, 488, 464},
       {916, 41, 988, 73},
       {8, 478, 196, 590},
       {800, 478, 988, 590}},
  };
  for (const Case& c : cases) {
    const ViewLayout v = ComputeViewLayout(c.c, c.l, c.W, c.H);
    // A failed QCOMPARE leaves the slot at once, so later rectangles and cases go unchecked.
    QCOMPARE(v.width, c.W);
    QCOMPARE(v.height, c.H);
    QCOMPARE(v.mealSelector, c.mealSelector);
    QCOMPARE(v.groupSelector, c.groupSelector);
    QCOMPARE(v.searchBox, c.searchBox);
    QCOMPARE(v.searchButton, c.searchButton);
    QCOMPARE(v.mealList, c.mealList);
    QCOMPARE(v.foodList, c.foodList);
    QCOMPARE(v.deleteButton, c.deleteButton);
    QCOMPARE(v.pictures, c.pictures);
    QCOMPARE(v.amountBox, c.amountBox);
    QCOMPARE(v.amountButton, c.amountButton);
    QCOMPARE(v.eatButton, c.eatButton);
    QCOMPARE(v.groupBoxes.front(), c.firstBox);
    QCOMPARE(v.groupBoxes.back(), c.lastBox);
  }
}

void ViewLayoutTest::tableRowsSitInTheirBoxes() {
  const ViewLayout v = ComputeViewLayout(7, 15, 1280, 688);
  // Row r starts l + 5 below the top of the table, one line apart, 10 inside each box.
  QCOMPARE(v.rowLabels[0], (LayoutRect{17, 593, 241, 608}));
  QCOMPARE(v.valueCells[0][0], (LayoutRect{271, 593, 495, 608}));
  // Boxes are 244 wide and 10 apart, so the third starts at 7 + 2 * 254 = 515 and its cells at
  // 525; row 2 is at 593 + 2 * 15 = 623.
  QCOMPARE(v.valueCells[2][1], (LayoutRect{525, 623, 749, 638}));
  QCOMPARE(v.valueCells[4][2], (LayoutRect{779, 653, 1003, 668}));
  QCOMPARE(v.unitLabels[4], (LayoutRect{1033, 653, 1257, 668}));
}

}  // namespace kelvora

// Stays outside the namespace because it defines main.
QTEST_MAIN(kelvora::ViewLayoutTest)
#include "ViewLayoutTest.moc"
