/*
 * Sorts faces by their family bits and builds the font descriptions of the printouts. The variants
 * return changed copies, so one base can serve for several of them, and fields they don't set
 * carry over from it.
 */
#include "printout/ReportFont.h"

namespace kelvora {
namespace {

// LOGFONT's family bits (the high nibble of lfPitchAndFamily).
constexpr int kFamilyMask = 0xF0;
constexpr int kSwissFamily = 32;
constexpr int kModernFamily = 48;
constexpr int kScriptFamily = 64;
constexpr int kDecorativeFamily = 80;

}  // namespace

// The mask drops the low pitch bits: 34 becomes 32 and gives SansSerif. Zero and unlisted families
// give Any.
FaceKind FaceKindOf(int pitchAndFamily) {
  switch (pitchAndFamily & kFamilyMask) {
    case kRomanFamily:
      return FaceKind::Serif;
    case kSwissFamily:
      return FaceKind::SansSerif;
    case kModernFamily:
      return FaceKind::Monospace;
    case kScriptFamily:
      return FaceKind::Cursive;
    case kDecorativeFamily:
      return FaceKind::Fantasy;
    default:
      return FaceKind::Any;
  }
}

FontDescription DefaultReportFont(const FontMetrics& deviceDefault) {
  FontDescription font;
  font.height = deviceDefault.height;
  font.weight = kNormalWeight;
  font.pitchAndFamily = kRomanFamily;
  font.face = "Times New Roman";
  return font;
}

FontDescription WeightVariant(const FontDescription& base, int weight) {
  FontDescription font = base;
  font.weight = weight;
  return font;
}

FontDescription ItalicVariant(const FontDescription& base) {
  FontDescription font = base;
  font.italic = true;
  return font;
}

FontDescription TitleVariant(const FontDescription& base) {
  FontDescription font = base;
  // Multiplied before dividing to lose less in rounding: a height of 83 gives 415 / 4 = 103, where
  // 83 / 4 * 5 would give 100.
  font.height = base.height * 5 / 4;
  font.weight = kBlackWeight;
  return font;
}

FontDescription FootnoteVariant(const FontDescription& base) {
  FontDescription font = base;
  font.italic = true;
  font.height = base.height * 4 / 5;
  return font;
}

}  // namespace kelvora
