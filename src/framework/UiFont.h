// The fonts of the program's windows and how they measure: the user-interface font the day
// windows are laid out in, and the measures dialogs take their units from.
#pragma once

#include <QFont>

namespace kelvora {

inline constexpr const char* kUiFontFamily = "DejaVu Sans";
// The day windows' font: DejaVu Sans at the application font's point size.
QFont UserInterfaceFont();

struct FontMeasures {
  double averageCharWidth = 0;  // the average advance over A-Z a-z
  double height = 0;            // ascent + descent
  double leading = 0;           // the space the font wants between lines
  // The average width and the height plus leading in whole pixels: the two measures a
  // layout in character units is made of.
  int CharWidth() const;
  int LineHeight() const;
};
FontMeasures MeasureFont(const QFont& font);

}  // namespace kelvora
