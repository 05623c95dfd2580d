/*
 * Computes all rectangles of the day window in one pass from four numbers, without touching a
 * widget. The upper part has the meals left and the foods right of the middle, each with its
 * buttons beside it; the lower part is a row of five boxes placed from the bottom edge up, with
 * the label, value and unit rows inside them.
 */
#include "view/ViewLayout.h"

namespace kelvora {
namespace {

// "Amt. OK" and a character on each side: the width of every button.
constexpr int kButtonChars = 7 + 2;
constexpr int kGap = 10;
constexpr int kListMargin = 30;
constexpr int kTableMargin = 60;

}  // namespace

// With c 8, l 16, W 1000 and H 700: b is 72, w 398 and x 508; the lists run from t 41 to u 564,
// and the boxes start at 578, each g = 188 wide.
ViewLayout ComputeViewLayout(int c, int l, int W, int H) {
  const int b = kButtonChars * c;
  const int m = W / 2;
  const int w = m - b - kListMargin;
  const int x = m + c;
  const int e = (3 * l) / 2;
  const int t = 2 * c + 25;
  const int u = t + H - 7 * l - 65;
  const int g = (W - kTableMargin) / kTableBoxes;
  const int tableTop = H - 7 * l - 10;
  const auto rowTop = [&](int r) { return tableTop + l + 5 + r * l; };

  ViewLayout v;
  v.width = W;
  v.height = H;
  v.mealSelector = {c, c, c + w, 9 * l};
  v.groupSelector = {x, c, x + w, 31 * l};
  v.searchBox = {x, c, x + w, c + e};
  v.searchButton = {x + w + kGap, c, x + w + kGap + b, c + e};
  v.mealList = {c, t, c + w, u};
  v.foodList = {x, t, x + w, u};
  const int besideMeals = c + w + kGap;
  v.deleteButton = {besideMeals, t, besideMeals + b, t + 2 * l};
  v.pictures = {besideMeals, t + 2 * l + kGap, besideMeals + b, t + 5 * l + kGap};
  v.amountBox = {besideMeals, u - 2 * l - kGap - e, besideMeals + b, u - 2 * l - kGap};
  v.amountButton = {besideMeals, u - 2 * l, besideMeals + b, u};
  v.eatButton = {x + w + kGap, t, x + w + kGap + b, t + 2 * l};
  for (int k = 0; k < kTableBoxes; ++k) {
    // In that example the five boxes and four gaps take 5 * 188 + 4 * 10 = 980 pixels, from 8 to
    // 988.
    const int left = c + k * (g + kGap);
    v.groupBoxes[k] = {left, tableTop, left + g, H - kGap};
  }
  for (int r = 0; r < kNutrientCount; ++r) {
    // Reads v.groupBoxes, so the loop above has to run first.
    const auto inBox = [&](int box) {
      return LayoutRect{v.groupBoxes[box].left + kGap, rowTop(r), v.groupBoxes[box].right - kGap,
                        rowTop(r) + l};
    };
    v.rowLabels[r] = inBox(0);
    for (int j = 0; j < kValueColumns; ++j) v.valueCells[r][j] = inBox(j + 1);
    v.unitLabels[r] = inBox(kTableBoxes - 1);
  }
  return v;
}

}  // namespace kelvora
