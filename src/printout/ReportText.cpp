#include "printout/ReportText.h"

#include "food/FoodTable.h"

namespace kelvora {

std::string ColumnLabel(const Surface& surface, int nutrient, int width) {
  const std::string_view name = NutrientName(nutrient);
  if (surface.TextWidth(name) > width) return std::string(NutrientShortName(nutrient));
  return std::string(name);
}

std::string UnitLabel(const Surface& surface, int nutrient, int width) {
  std::string label = "(" + std::string(NutrientUnit(nutrient)) + ")";
  if (surface.TextWidth(label) > width)
    label = "(" + std::string(NutrientShortUnit(nutrient)) + ")";
  return label;
}

void DrawTextAt(Surface& surface, std::string_view text, int x, int y) {
  surface.DrawText(text, {x, y, surface.PageWidth(), surface.PageHeight()}, TextAlign::Left, false);
}

void DrawTextRight(Surface& surface, std::string_view text, int left, int right, int y) {
  surface.DrawText(text, {left, y, right, surface.PageHeight()}, TextAlign::Right, false);
}

}  // namespace kelvora
