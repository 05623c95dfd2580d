// Pieces both printouts draw the same way.
#pragma once

#include <string>
#include <string_view>

#include "printout/Surface.h"

namespace kelvora {

// The label of value column nutrient (0..4) in the font in use: its name, or its short name
// when the name is wider than width.
std::string ColumnLabel(const Surface& surface, int nutrient, int width);
// "(" unit ")", or "(" short unit ")" when that is wider than width.
std::string UnitLabel(const Surface& surface, int nutrient, int width);

// text as one line in the column from left to right, top at y, in font, aligned as align. A
// text wider than the column is drawn in a smaller size of font that fits it, so that it never
// runs into the column beside it or past a margin. font is selected afterwards.
void DrawInColumn(Surface& surface, std::string_view text, const FontDescription& font, int left,
                  int right, int y, int bottom, TextAlign align = TextAlign::Right);

// text as one line with its top left corner at (x, y).
void DrawTextAt(Surface& surface, std::string_view text, int x, int y);
// text as one line right-aligned against right, top at y.
void DrawTextRight(Surface& surface, std::string_view text, int left, int right, int y);

}  // namespace kelvora
