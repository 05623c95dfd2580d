// Where the controls of a day window go: rectangles computed from the interface font's
// average character width c, its height plus leading l, and the client size W x H of the
// first day window shown maximised. Computed once per run; every day window uses them.
#pragma once

#include <QRect>
#include <array>
#include <optional>

#include "food/FoodTable.h"

namespace kelvora {

// left, top, right, bottom, as the layout states them (right and bottom outside).
struct LayoutRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  QRect ToQRect() const { return QRect(left, top, right - left, bottom - top); }
  friend bool operator==(const LayoutRect&, const LayoutRect&) = default;
};

inline constexpr int kValueColumns = 3;  // selected entry, meal total, day total
inline constexpr int kTableBoxes = 5;    // labels, the three value columns, units

struct ViewLayout {
  int width = 0;  // the client size laid out for
  int height = 0;
  LayoutRect mealSelector;   // with its drop-down list
  LayoutRect groupSelector;  // with its drop-down list
  LayoutRect searchBox;
  LayoutRect searchButton;
  LayoutRect mealList;
  LayoutRect foodList;
  LayoutRect deleteButton;
  LayoutRect pictures;
  LayoutRect amountBox;
  LayoutRect amountButton;
  LayoutRect eatButton;
  std::array<LayoutRect, kTableBoxes> groupBoxes;
  std::array<LayoutRect, kNutrientCount> rowLabels;
  std::array<std::array<LayoutRect, kValueColumns>, kNutrientCount> valueCells;
  std::array<LayoutRect, kNutrientCount> unitLabels;
  friend bool operator==(const ViewLayout&, const ViewLayout&) = default;
};

ViewLayout ComputeViewLayout(int c, int l, int W, int H);

}  // namespace kelvora
