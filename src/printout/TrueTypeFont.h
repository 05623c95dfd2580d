// A TrueType font file read for what printing needs: its names and style, its metrics, the
// glyph of a character and its advance width, and subsets of its glyphs for embedding.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace kelvora {

// What a font says about itself: enough to find it by family and style.
struct FontFaceInfo {
  std::filesystem::path path;
  std::string family;             // name 1, the family of up to four styles
  std::string typographicFamily;  // name 16, or the family when the font has none
  std::string style;              // name 2: "Regular", "Bold Italic", ...
  int weightClass = 400;          // usWeightClass
  bool bold = false;
  bool italic = false;
  // The font's licence lets it be embedded in a document for printing (fsType).
  bool embeddable = true;
};

// Reads the names and style of the font file at path without reading the whole file; nothing
// for a file that is no TrueType font (CFF outlines, collections and broken files included).
std::optional<FontFaceInfo> ReadFontFaceInfo(const std::filesystem::path& path);

class TrueTypeFont {
 public:
  // The largest font file read.
  static constexpr std::uintmax_t kMaxFileSize = 64u << 20;

  // Nothing when bytes are no usable TrueType font: every table drawing needs must be there
  // and hold together (a font without characters, such as an embedded subset, is usable).
  static std::optional<TrueTypeFont> Parse(std::vector<std::uint8_t> bytes);
  static std::optional<TrueTypeFont> Load(const std::filesystem::path& path);

  const std::string& PostScriptName() const { return postScriptName_; }
  int UnitsPerEm() const { return unitsPerEm_; }
  // Windows' cell: usWinAscent above the baseline, usWinDescent below.
  int WinAscent() const { return winAscent_; }
  int WinDescent() const { return winDescent_; }
  // The line gap the face adds beyond its cell (Windows' tmExternalLeading), in font units.
  int ExternalLeading() const { return externalLeading_; }
  int AverageCharWidth() const { return averageCharWidth_; }
  int CapHeight() const { return capHeight_; }
  double ItalicAngle() const { return italicAngle_; }
  bool FixedPitch() const { return fixedPitch_; }
  bool Serif() const { return serif_; }
  bool Italic() const { return italic_; }
  // xMin, yMin, xMax, yMax of all glyphs.
  const std::array<int, 4>& BoundingBox() const { return bbox_; }
  int GlyphCount() const { return glyphCount_; }

  // The glyph of a code point of the Basic Multilingual Plane, 0 when the font has none.
  std::uint16_t GlyphFor(char32_t code) const;
  // Advance width of a glyph in font units.
  int Advance(std::uint16_t glyph) const;
  // Bytes of a glyph's outline; 0 for a glyph without one (a blank, or one left out of a
  // subset).
  std::size_t OutlineSize(std::uint16_t glyph) const;

  // A font file with the outlines of glyphs only (and of the glyphs they are made of); every
  // other glyph is empty. Glyph numbers stay as they are, so text drawn with this font's
  // glyph numbers shows the same with the subset. Glyph 0 is always kept.
  std::vector<std::uint8_t> Subset(const std::set<std::uint16_t>& glyphs) const;

 private:
  struct Table {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
  };
  TrueTypeFont() = default;
  std::span<const std::uint8_t> TableBytes(const Table& t) const;
  // Start and end of a glyph's outline in glyf, or nothing when loca is broken there.
  std::optional<std::pair<std::uint32_t, std::uint32_t>> GlyphRange(std::uint16_t glyph) const;

  std::vector<std::uint8_t> bytes_;
  std::unordered_map<std::uint32_t, Table> tables_;  // by tag
  std::string postScriptName_;
  int unitsPerEm_ = 0;
  int winAscent_ = 0;
  int winDescent_ = 0;
  int externalLeading_ = 0;
  int averageCharWidth_ = 0;
  int capHeight_ = 0;
  double italicAngle_ = 0;
  bool fixedPitch_ = false;
  bool serif_ = false;
  bool italic_ = false;
  std::array<int, 4> bbox_{};
  int glyphCount_ = 0;
  int longLocaOffsets_ = 0;
  int horizontalMetricCount_ = 0;
  std::uint32_t cmapOffset_ = 0;  // of the format 4 subtable in the file; 0 when none
};

}  // namespace kelvora
