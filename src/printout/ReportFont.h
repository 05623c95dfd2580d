// The description of the printouts' one font and the variants drawn from it.
#pragma once

#include <string_view>

#include "printout/Surface.h"

namespace kelvora {

inline constexpr int kNormalWeight = 400;
inline constexpr int kSemiBoldWeight = 600;
inline constexpr int kBoldWeight = 700;
inline constexpr int kBlackWeight = 900;
inline constexpr int kRomanFamily = 16;  // FF_ROMAN | DEFAULT_PITCH

// The kind of face a description asks for (the family bits of its pitchAndFamily), which
// stands in for a face that is not there.
enum class FaceKind { Any, Serif, SansSerif, Monospace, Cursive, Fantasy };
FaceKind FaceKindOf(int pitchAndFamily);

// The device's own font: what a printer driver gives before any font is selected, on the
// program's printer and in kvtool's PDF alike.
inline constexpr std::string_view kDeviceFontFamily = "DejaVu Sans";
inline constexpr int kDeviceFontPoints = 10;

// The report font of a run in which the user has chosen none: "Times New Roman" with the
// cell height of the device's own font.
FontDescription DefaultReportFont(const FontMetrics& deviceDefault);

// Variants, each made on a copy of base.
FontDescription WeightVariant(const FontDescription& base, int weight);
FontDescription ItalicVariant(const FontDescription& base);
// The title: a quarter taller, black.
FontDescription TitleVariant(const FontDescription& base);
// The footnote: italic, four fifths of the height.
FontDescription FootnoteVariant(const FontDescription& base);

}  // namespace kelvora
