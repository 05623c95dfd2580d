#include "printout/ReportFont.h"

namespace kelvora {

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
