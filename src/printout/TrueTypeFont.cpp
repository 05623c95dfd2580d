/*
 * Reads the big-endian tables of a TrueType file and builds smaller font files from them.
 * ReadFontFaceInfo and TrueTypeFont::Parse both start at ReadDirectory, which passes on tables
 * that lie inside the file. ReadFontFaceInfo seeks to the few tables it needs, while Load hands
 * the whole file to Parse, which checks table sizes and counts before a font exists, and the
 * lookups rely on those checks. GlyphFor turns a character into a glyph number, which Advance,
 * OutlineSize and Subset take. Subset follows composite glyphs through GlyphRange, then writes new
 * tables, their directory and the checksums, in that order.
 */
#include "printout/TrueTypeFont.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string_view>
#include <system_error>

namespace kelvora {
namespace {

// Packs four characters in the byte order of the file, so that a tag compares directly with a U32
// read: "head" is 0x68656164. A text of another length gives 0.
constexpr std::uint32_t Tag(std::string_view t) {
  if (t.size() != 4) return 0;
  return (static_cast<std::uint32_t>(static_cast<unsigned char>(t[0])) << 24) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(t[1])) << 16) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(t[2])) << 8) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(t[3]));
}

// The two version words ReadDirectory accepts. Others are refused, among them "OTTO" (CFF
// outlines) and "ttcf" (a collection).
constexpr std::uint32_t kTrueTypeVersion = 0x00010000;
constexpr std::uint32_t kAppleTrueType = Tag("true");
// The sum of a whole font file once checkSumAdjustment in head is filled in; Subset derives that
// field from it.
constexpr std::uint32_t kChecksumMagic = 0xB1B0AFBA;
// Bounds the directory to 12 + 16 * 512 = 8204 bytes before ReadFontFaceInfo allocates room for
// it.
constexpr std::size_t kMaxTables = 512;
// fsType: the licence forbids embedding, or allows only bitmaps.
constexpr std::uint16_t kRestrictedLicence = 0x0002;
constexpr std::uint16_t kBitmapEmbeddingOnly = 0x0200;
// fsSelection and macStyle bits.
constexpr std::uint16_t kSelectionItalic = 0x0001;
constexpr std::uint16_t kSelectionBold = 0x0020;
constexpr std::uint16_t kSelectionOblique = 0x0200;
constexpr std::uint16_t kMacBold = 0x0001;
constexpr std::uint16_t kMacItalic = 0x0002;
// Name ids.
constexpr int kNameFamily = 1;
constexpr int kNameStyle = 2;
constexpr int kNamePostScript = 6;
constexpr int kNameTypographicFamily = 16;
// Composite glyph flags.
constexpr std::uint16_t kArgsAreWords = 0x0001;
constexpr std::uint16_t kHaveScale = 0x0008;
constexpr std::uint16_t kMoreComponents = 0x0020;
constexpr std::uint16_t kHaveXYScale = 0x0040;
constexpr std::uint16_t kHaveTwoByTwo = 0x0080;
// Components of a glyph found at this depth are not followed, which bounds how deep Subset goes
// into nested composites.
constexpr int kMaxCompositeDepth = 16;

// Big-endian reads that give 0 outside the bytes; callers check the sizes that matter.
class Bytes {
 public:
  // Holds a view, not a copy: the bytes must outlive this object.
  explicit Bytes(std::span<const std::uint8_t> data) : data_(data) {}
  std::size_t size() const { return data_.size(); }
  // Compares n with what is left after offset, as offset + n could wrap. With 10 bytes, Has(8, 4)
  // is false because 2 are left.
  bool Has(std::size_t offset, std::size_t n) const {
    return offset <= data_.size() && n <= data_.size() - offset;
  }
  std::uint8_t U8(std::size_t o) const { return Has(o, 1) ? data_[o] : 0; }
  std::uint16_t U16(std::size_t o) const {
    return Has(o, 2) ? static_cast<std::uint16_t>((data_[o] << 8) | data_[o + 1]) : 0;
  }
  std::int16_t I16(std::size_t o) const { return static_cast<std::int16_t>(U16(o)); }
  // The halves are checked apart, so at the last two bytes of the data the upper half is real and
  // the lower is 0: 12 34 reads as 0x12340000.
  std::uint32_t U32(std::size_t o) const {
    return (static_cast<std::uint32_t>(U16(o)) << 16) | U16(o + 2);
  }
  // All or nothing: a range that reaches past the end gives an empty span, not a shortened one.
  std::span<const std::uint8_t> Sub(std::size_t offset, std::size_t n) const {
    return Has(offset, n) ? data_.subspan(offset, n) : std::span<const std::uint8_t>{};
  }

 private:
  std::span<const std::uint8_t> data_;
};

void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  PutU16(out, v >> 16);
  PutU16(out, v & 0xFFFF);
}
// Overwrites a field already written and does not grow out; a field that would reach past the end
// is left alone.
void SetU16(std::vector<std::uint8_t>& out, std::size_t o, std::uint32_t v) {
  if (o + 2 > out.size()) return;
  out[o] = static_cast<std::uint8_t>(v >> 8);
  out[o + 1] = static_cast<std::uint8_t>(v);
}
void SetU32(std::vector<std::uint8_t>& out, std::size_t o, std::uint32_t v) {
  SetU16(out, o, v >> 16);
  SetU16(out, o + 2, v & 0xFFFF);
}

// Sums big-endian 32-bit words modulo 2^32, with the last word filled up with zeros: 00 00 00 01
// 02 gives 1 + 0x02000000. Zero padding up to a multiple of 4 therefore does not change the sum of
// a table.
std::uint32_t Checksum(std::span<const std::uint8_t> data) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < data.size(); i += 4) {
    std::uint32_t word = 0;
    for (std::size_t k = 0; k < 4; ++k)
      word = (word << 8) | (i + k < data.size() ? data[i + k] : 0);
    sum += word;
  }
  return sum;
}

using TableMap = std::unordered_map<std::uint32_t, std::pair<std::uint32_t, std::uint32_t>>;

// The table directory: tag -> offset, length; only tables that lie inside the file.
bool ReadDirectory(const Bytes& file, std::size_t fileSize, TableMap& tables) {
  if (!file.Has(0, 12)) return false;
  const std::uint32_t version = file.U32(0);
  if (version != kTrueTypeVersion && version != kAppleTrueType) return false;
  const std::size_t count = file.U16(4);
  if (count == 0 || count > kMaxTables || !file.Has(12, 16 * count)) return false;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t record = 12 + 16 * i;
    const std::uint32_t offset = file.U32(record + 8);
    const std::uint32_t length = file.U32(record + 12);
    // The limit is fileSize, not file.size(), since ReadFontFaceInfo passes just the header bytes.
    // A record out of bounds is skipped and the rest still read; the callers find out whether a
    // table they need is missing.
    if (offset > fileSize || length > fileSize - offset) continue;
    // emplace keeps the first record when a tag occurs twice.
    tables.emplace(file.U32(record), std::make_pair(offset, length));
  }
  return true;
}

// A name of the name table: Windows Unicode English first, then any Windows Unicode, then
// Unicode, then Macintosh Roman. Non-ASCII characters of the Macintosh names become "?".
std::string NameOf(const Bytes& name, int id) {
  if (!name.Has(0, 6)) return {};
  const std::size_t count = name.U16(2);
  const std::size_t strings = name.U16(4);
  int bestRank = 0;
  std::string best;
  // A table cut short ends the search at the first incomplete record; names found before it still
  // count.
  for (std::size_t i = 0; i < count && name.Has(6 + 12 * i, 12); ++i) {
    const std::size_t r = 6 + 12 * i;
    if (name.U16(r + 6) != id) continue;
    const int platform = name.U16(r);
    const int encoding = name.U16(r + 2);
    const int language = name.U16(r + 4);
    int rank = 0;
    bool utf16 = true;
    if (platform == 3 && (encoding == 1 || encoding == 10))
      rank = language == 0x409 ? 4 : 3;
    else if (platform == 0)
      rank = 2;
    else if (platform == 1 && encoding == 0) {
      rank = 1;
      utf16 = false;
    }
    // Strictly better ranks replace the name, so the first of equals stays, and records of rank 0
    // (other platforms or encodings) are passed over.
    if (rank <= bestRank) continue;
    const std::span<const std::uint8_t> raw = name.Sub(strings + name.U16(r + 10), name.U16(r + 8));
    // bestRank is not raised for an empty or out-of-range string, so a lower-ranked record can
    // still supply the name.
    if (raw.empty()) continue;
    std::string text;
    if (utf16) {
      // Two bytes a unit; an odd last byte is dropped. The branches write UTF-8 of one, two or
      // three bytes: U+00E9 becomes C3 A9, U+20AC becomes E2 82 AC.
      for (std::size_t k = 0; k + 1 < raw.size(); k += 2) {
        const char32_t c = static_cast<char32_t>((raw[k] << 8) | raw[k + 1]);
        if (c < 0x80) {
          text += static_cast<char>(c);
        } else if (c < 0x800) {
          text += static_cast<char>(0xC0 | (c >> 6));
          text += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c >= 0xD800 && c <= 0xDFFF) {
          // Surrogates are not joined: a character beyond U+FFFF comes out as two question marks.
          text += '?';
        } else {
          text += static_cast<char>(0xE0 | (c >> 12));
          text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
          text += static_cast<char>(0x80 | (c & 0x3F));
        }
      }
    } else {
      for (std::uint8_t b : raw) text += b < 0x80 ? static_cast<char>(b) : '?';
    }
    bestRank = rank;
    best = std::move(text);
  }
  return best;
}

// Reads length bytes at offset of an open file; empty on any failure.
std::vector<std::uint8_t> ReadRange(std::ifstream& in, std::uint32_t offset, std::uint32_t length) {
  std::vector<std::uint8_t> bytes(length);
  // An earlier short read leaves the stream failed, and seekg and read would then fail too.
  in.clear();
  in.seekg(offset);
  if (length > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), length)) return {};
  return bytes;
}

}  // namespace

std::optional<FontFaceInfo> ReadFontFaceInfo(const std::filesystem::path& path) {
  try {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > TrueTypeFont::kMaxFileSize) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // The header is read twice: 12 bytes to learn the number of tables, then the same bytes with
    // the records, 12 + 16 * 20 = 332 for 20 tables.
    std::vector<std::uint8_t> header = ReadRange(in, 0, 12);
    if (header.size() < 12) return std::nullopt;
    const std::size_t count = Bytes(header).U16(4);
    if (count > kMaxTables) return std::nullopt;
    header = ReadRange(in, 0, static_cast<std::uint32_t>(12 + 16 * count));
    TableMap tables;
    if (header.empty() || !ReadDirectory(Bytes(header), size, tables)) return std::nullopt;
    // Tests presence alone; the sizes of these tables are checked in Parse.
    for (const char* required : {"head", "hhea", "maxp", "hmtx", "loca", "glyf", "cmap"})
      if (!tables.contains(Tag(required))) return std::nullopt;

    FontFaceInfo info;
    info.path = path;
    constexpr std::uint32_t kMaxNameTable = 1u << 20;
    if (const auto it = tables.find(Tag("name"));
        it != tables.end() && it->second.second <= kMaxNameTable) {
      const std::vector<std::uint8_t> name = ReadRange(in, it->second.first, it->second.second);
      info.family = NameOf(Bytes(name), kNameFamily);
      info.typographicFamily = NameOf(Bytes(name), kNameTypographicFamily);
      info.style = NameOf(Bytes(name), kNameStyle);
    }
    // Also reached when the name table is absent, unreadable or larger than kMaxNameTable: a face
    // without a family is not reported.
    if (info.family.empty()) return std::nullopt;
    if (info.typographicFamily.empty()) info.typographicFamily = info.family;

    const auto head = tables.find(Tag("head"));
    const std::vector<std::uint8_t> headBytes =
        ReadRange(in, head->second.first, std::min<std::uint32_t>(head->second.second, 54));
    // A head table too short or unreadable reads as 0 here, which means neither bold nor italic.
    const std::uint16_t macStyle = Bytes(headBytes).U16(44);
    info.bold = (macStyle & kMacBold) != 0;
    info.italic = (macStyle & kMacItalic) != 0;
    info.weightClass = info.bold ? 700 : 400;
    // 64 bytes reach just past fsSelection at offset 62, the last field read here. When the table
    // is there, it overrides the style taken from macStyle.
    if (const auto it = tables.find(Tag("OS/2")); it != tables.end() && it->second.second >= 64) {
      const std::vector<std::uint8_t> os2 = ReadRange(in, it->second.first, 64);
      const Bytes b(os2);
      if (b.size() >= 64) {
        const int weight = b.U16(4);
        if (weight >= 1 && weight <= 1000) info.weightClass = weight;
        // The low four bits are compared as one value: 0x0002 forbids embedding, while 0x0006 does
        // not. The bitmap bit is tested by itself.
        const std::uint16_t fsType = b.U16(8);
        info.embeddable =
            (fsType & 0x000F) != kRestrictedLicence && (fsType & kBitmapEmbeddingOnly) == 0;
        const std::uint16_t selection = b.U16(62);
        info.italic = (selection & (kSelectionItalic | kSelectionOblique)) != 0;
        // The weight alone can make a face bold: 600 or more does so without the bold bit.
        info.bold = (selection & kSelectionBold) != 0 || info.weightClass >= 600;
      }
    }
    return info;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<TrueTypeFont> TrueTypeFont::Load(const std::filesystem::path& path) {
  try {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxFileSize) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes = ReadRange(in, 0, static_cast<std::uint32_t>(size));
    // ReadRange gives an empty vector on a short read, so the sizes differ. The cast above loses
    // nothing, as kMaxFileSize fits 32 bits.
    if (bytes.size() != size) return std::nullopt;
    return Parse(std::move(bytes));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<TrueTypeFont> TrueTypeFont::Parse(std::vector<std::uint8_t> bytes) {
  TrueTypeFont font;
  // The bytes move in before any view of them is made. What the font keeps are offsets into
  // bytes_, so it stays valid when it is moved.
  font.bytes_ = std::move(bytes);
  const Bytes file(font.bytes_);
  TableMap tables;
  if (!ReadDirectory(file, file.size(), tables)) return std::nullopt;
  for (const auto& [tag, range] : tables) font.tables_[tag] = Table{range.first, range.second};
  // Treats a missing table and one shorter than minimum alike.
  const auto table = [&](std::uint32_t tag, std::size_t minimum) -> std::optional<Bytes> {
    const auto it = font.tables_.find(tag);
    if (it == font.tables_.end() || it->second.length < minimum) return std::nullopt;
    return Bytes(font.TableBytes(it->second));
  };

  // The minimums reach past the fixed fields used. hmtx and loca are measured against the glyph
  // counts below, and glyf may be empty. A missing cmap is accepted here, unlike in
  // ReadFontFaceInfo: Subset writes none, and its result can still be parsed.
  const auto head = table(Tag("head"), 54);
  const auto hhea = table(Tag("hhea"), 36);
  const auto maxp = table(Tag("maxp"), 6);
  const auto hmtx = table(Tag("hmtx"), 0);
  const auto loca = table(Tag("loca"), 0);
  const auto glyf = table(Tag("glyf"), 0);
  const auto cmap = table(Tag("cmap"), 4);
  if (!head || !hhea || !maxp || !hmtx || !loca || !glyf) return std::nullopt;

  font.unitsPerEm_ = head->U16(18);
  if (font.unitsPerEm_ < 16 || font.unitsPerEm_ > 16384) return std::nullopt;
  font.bbox_ = {head->I16(36), head->I16(38), head->I16(40), head->I16(42)};
  font.longLocaOffsets_ = head->I16(50);
  if (font.longLocaOffsets_ != 0 && font.longLocaOffsets_ != 1) return std::nullopt;
  const std::uint16_t macStyle = head->U16(44);
  font.italic_ = (macStyle & kMacItalic) != 0;

  font.glyphCount_ = maxp->U16(4);
  if (font.glyphCount_ == 0) return std::nullopt;
  font.horizontalMetricCount_ = hhea->U16(34);
  // Advance needs at least one full metric of 4 bytes. The bearings behind them are not checked;
  // Subset reads missing ones as 0.
  if (font.horizontalMetricCount_ == 0 || font.horizontalMetricCount_ > font.glyphCount_ ||
      !hmtx->Has(0, 4 * static_cast<std::size_t>(font.horizontalMetricCount_)))
    return std::nullopt;
  const std::size_t locaEntry = font.longLocaOffsets_ ? 4 : 2;
  // One offset more than glyphs, since a glyph ends where the next begins: 100 glyphs with short
  // offsets need 202 bytes.
  if (!loca->Has(0, locaEntry * (static_cast<std::size_t>(font.glyphCount_) + 1)))
    return std::nullopt;

  // The Unicode subtable of format 4: Windows first. A font without one (an embedded subset)
  // has glyphs but no characters.
  const std::size_t cmapCount = cmap ? cmap->U16(2) : 0;
  int bestRank = 0;
  const Table cmapTable = cmap ? font.tables_[Tag("cmap")] : Table{};
  for (std::size_t i = 0; i < cmapCount && cmap->Has(4 + 8 * i, 8); ++i) {
    const std::size_t r = 4 + 8 * i;
    const int platform = cmap->U16(r);
    const int encoding = cmap->U16(r + 2);
    const std::uint32_t offset = cmap->U32(r + 4);
    // 14 bytes are the fixed part of a format 4 subtable; GlyphFor checks the arrays behind it.
    if (!cmap->Has(offset, 14) || cmap->U16(offset) != 4) continue;
    const int rank = platform == 3 && encoding == 1 ? 2 : platform == 0 ? 1 : 0;
    if (rank > bestRank) {
      bestRank = rank;
      // Counted from the start of the file, not of cmap, because GlyphFor reads bytes_ directly.
      font.cmapOffset_ = cmapTable.offset + offset;
    }
  }

  const int ascender = hhea->I16(4);
  const int descender = hhea->I16(6);
  const int lineGap = hhea->I16(8);
  // Values from hhea and the em, which stand unless an OS/2 table of at least 78 bytes replaces
  // them. hhea's descender is negative below the baseline, winDescent_ positive.
  font.winAscent_ = ascender;
  font.winDescent_ = -descender;
  font.averageCharWidth_ = font.unitsPerEm_ / 2;
  font.capHeight_ = ascender;
  if (const auto os2 = table(Tag("OS/2"), 78)) {
    font.averageCharWidth_ = os2->I16(2);
    const int familyClass = os2->I16(30) >> 8;
    font.serif_ = familyClass >= 1 && familyClass <= 7;
    font.italic_ = (os2->U16(62) & (kSelectionItalic | kSelectionOblique)) != 0;
    // When both are 0 the hhea values stay, so the cell keeps a height.
    if (os2->U16(74) + os2->U16(76) > 0) {
      font.winAscent_ = os2->U16(74);
      font.winDescent_ = os2->U16(76);
    }
    // The capital height exists from version 2 of the table on; otherwise the ascender stands in
    // for it.
    if (os2->U16(0) >= 2 && os2->Has(88, 2) && os2->I16(88) > 0) font.capHeight_ = os2->I16(88);
  }
  if (font.winAscent_ + font.winDescent_ <= 0) return std::nullopt;
  // The part of the line gap that the Windows cell has not already used. Ascender 900, descender
  // -200, gap 100 and a cell of 1180: 100 - (1180 - 1100) = 20. A cell that uses up the whole gap
  // gives 0.
  font.externalLeading_ =
      std::max(0, lineGap - ((font.winAscent_ + font.winDescent_) - (ascender - descender)));
  if (const auto post = table(Tag("post"), 16)) {
    // A signed 16.16 number: 0xFFF40000 is -12 degrees. Without the cast it would be 65524.
    font.italicAngle_ = static_cast<std::int32_t>(post->U32(4)) / 65536.0;
    font.fixedPitch_ = post->U32(12) != 0;
  }
  if (const auto name = table(Tag("name"), 6))
    font.postScriptName_ = NameOf(*name, kNamePostScript);
  // A PostScript name is printable ASCII without blanks or PDF delimiters.
  std::erase_if(font.postScriptName_, [](char c) {
    // Bytes above ASCII go as well, whether char is signed (below the blank) or unsigned (above
    // the tilde).
    return c <= ' ' || c > '~' || std::string_view("()<>[]{}/%#").find(c) != std::string_view::npos;
  });
  if (font.postScriptName_.empty()) font.postScriptName_ = "Font";
  return font;
}

// Does no check of its own: the ranges in tables_ come from ReadDirectory, which admits those
// inside the file.
std::span<const std::uint8_t> TrueTypeFont::TableBytes(const Table& t) const {
  return std::span<const std::uint8_t>(bytes_).subspan(t.offset, t.length);
}

std::uint16_t TrueTypeFont::GlyphFor(char32_t code) const {
  if (code > 0xFFFF || cmapOffset_ == 0) return 0;
  const Bytes file(bytes_);
  const std::size_t base = cmapOffset_;
  // The file holds twice the segment count. Four arrays follow, with 2 bytes of padding after the
  // first: for 3 segments, ends at base + 14, starts at 22, deltas at 28 and range offsets at 34.
  const std::size_t segCount = file.U16(base + 6) / 2;
  const std::size_t ends = base + 14;
  const std::size_t starts = ends + 2 * segCount + 2;
  const std::size_t deltas = starts + 2 * segCount;
  const std::size_t rangeOffsets = deltas + 2 * segCount;
  // The range offsets come last, so this check covers the other arrays too.
  if (segCount == 0 || !file.Has(rangeOffsets, 2 * segCount)) return 0;
  // The first segment whose end is at or above code.
  std::size_t low = 0;
  std::size_t high = segCount;
  while (low < high) {
    const std::size_t mid = (low + high) / 2;
    if (file.U16(ends + 2 * mid) < code)
      low = mid + 1;
    else
      high = mid;
  }
  if (low == segCount) return 0;
  const std::uint16_t start = file.U16(starts + 2 * low);
  // code lies in a gap between two segments.
  if (code < start) return 0;
  const std::uint16_t delta = file.U16(deltas + 2 * low);
  const std::size_t rangeAt = rangeOffsets + 2 * low;
  const std::uint16_t rangeOffset = file.U16(rangeAt);
  std::uint16_t glyph = 0;
  if (rangeOffset == 0) {
    // The sum wraps at 65536, which lets a delta act as negative: 0x41 + 0xFFC4 = 0x10005 gives
    // glyph 5.
    glyph = static_cast<std::uint16_t>(code + delta);
  } else {
    // The offset counts from its own entry, not from the subtable: an entry at 100 holding 8, for
    // the fourth character of the segment, leads to 100 + 8 + 6 = 114.
    const std::size_t at = rangeAt + rangeOffset + 2 * (code - start);
    if (!file.Has(at, 2)) return 0;
    glyph = file.U16(at);
    // A 0 in the array means no glyph, so delta must not be added to it.
    if (glyph != 0) glyph = static_cast<std::uint16_t>(glyph + delta);
  }
  return glyph < glyphCount_ ? glyph : 0;
}

int TrueTypeFont::Advance(std::uint16_t glyph) const {
  const Bytes hmtx(TableBytes(tables_.at(Tag("hmtx"))));
  // Glyphs past the long metrics share the last advance: with 3 metrics, glyph 10 reads entry 2,
  // at byte 8.
  const int index = std::min<int>(glyph, horizontalMetricCount_ - 1);
  return hmtx.U16(4 * static_cast<std::size_t>(index));
}

std::size_t TrueTypeFont::OutlineSize(std::uint16_t glyph) const {
  const auto range = GlyphRange(glyph);
  return range ? range->second - range->first : 0;
}

std::optional<std::pair<std::uint32_t, std::uint32_t>> TrueTypeFont::GlyphRange(
    std::uint16_t glyph) const {
  if (glyph >= glyphCount_) return std::nullopt;
  const Bytes loca(TableBytes(tables_.at(Tag("loca"))));
  std::uint32_t start = 0;
  std::uint32_t end = 0;
  if (longLocaOffsets_) {
    start = loca.U32(4 * static_cast<std::size_t>(glyph));
    end = loca.U32(4 * static_cast<std::size_t>(glyph) + 4);
  } else {
    // Short offsets are stored halved: 50 stands for byte 100.
    start = 2u * loca.U16(2 * static_cast<std::size_t>(glyph));
    end = 2u * loca.U16(2 * static_cast<std::size_t>(glyph) + 2);
  }
  // Equal start and end are a valid, empty outline, unlike the nothing returned for a broken
  // range.
  if (start > end || end > tables_.at(Tag("glyf")).length) return std::nullopt;
  return std::make_pair(start, end);
}

std::vector<std::uint8_t> TrueTypeFont::Subset(const std::set<std::uint16_t>& wanted) const {
  const Bytes glyf(TableBytes(tables_.at(Tag("glyf"))));
  // The glyphs wanted and those their composites are made of.
  std::set<std::uint16_t> kept{0};
  // Glyphs still to visit, each with its nesting depth.
  std::vector<std::pair<std::uint16_t, int>> work;
  for (std::uint16_t g : wanted)
    if (g < glyphCount_) work.emplace_back(g, 0);
  work.emplace_back(0, 0);
  while (!work.empty()) {
    const auto [glyph, depth] = work.back();
    work.pop_back();
    // A component already kept is not queued again, so composites that refer to each other come to
    // an end.
    kept.insert(glyph);
    const auto range = GlyphRange(glyph);
    // A composite has a negative contour count in the first two of its 10 header bytes; simple,
    // blank and broken glyphs have no components to follow.
    if (!range || range->second - range->first < 10 || glyf.I16(range->first) >= 0 ||
        depth >= kMaxCompositeDepth)
      continue;
    std::size_t at = range->first + 10;
    while (at + 4 <= range->second) {
      const std::uint16_t flags = glyf.U16(at);
      const std::uint16_t component = glyf.U16(at + 2);
      if (component < glyphCount_ && !kept.contains(component))
        work.emplace_back(component, depth + 1);
      // Steps over one component record, whose length depends on its flags: 4 bytes, the
      // arguments, then a scale of 0, 2, 4 or 8 bytes. Word arguments with a single scale make 4 +
      // 4 + 2 = 10.
      at += 4 + ((flags & kArgsAreWords) ? 4 : 2);
      if (flags & kHaveScale)
        at += 2;
      else if (flags & kHaveXYScale)
        at += 4;
      else if (flags & kHaveTwoByTwo)
        at += 8;
      if (!(flags & kMoreComponents)) break;
    }
  }
  // Numbers stay as they are, so the tables run up to the highest glyph kept: keeping 0, 5 and 40
  // makes 41 glyphs.
  const int count = *kept.rbegin() + 1;

  std::map<std::uint32_t, std::vector<std::uint8_t>> out;  // sorted by tag, as the directory
  // References to entries of a std::map stay valid while copy adds further tables.
  std::vector<std::uint8_t>& newGlyf = out[Tag("glyf")];
  std::vector<std::uint8_t>& newLoca = out[Tag("loca")];
  for (int g = 0; g < count; ++g) {
    PutU32(newLoca, static_cast<std::uint32_t>(newGlyf.size()));
    const auto range = GlyphRange(static_cast<std::uint16_t>(g));
    // A glyph left out adds no bytes, so its loca entry equals the next one and its outline is
    // empty.
    if (!kept.contains(static_cast<std::uint16_t>(g)) || !range) continue;
    const auto outline = glyf.Sub(range->first, range->second - range->first);
    // The padding counts as part of the glyph, because the next loca entry is taken after it.
    newGlyf.insert(newGlyf.end(), outline.begin(), outline.end());
    while (newGlyf.size() % 4 != 0) newGlyf.push_back(0);
  }
  PutU32(newLoca, static_cast<std::uint32_t>(newGlyf.size()));

  const Bytes hmtx(TableBytes(tables_.at(Tag("hmtx"))));
  const int longMetrics = std::min(horizontalMetricCount_, count);
  std::vector<std::uint8_t>& newHmtx = out[Tag("hmtx")];
  for (int g = 0; g < longMetrics; ++g) PutU32(newHmtx, hmtx.U32(4 * static_cast<std::size_t>(g)));
  // Glyphs past the long metrics have a left bearing alone, 2 bytes each behind the 4-byte
  // entries. The loop runs just when count exceeds horizontalMetricCount_, so the difference is
  // not negative.
  for (int g = longMetrics; g < count; ++g)
    PutU16(newHmtx, hmtx.U16(4 * static_cast<std::size_t>(horizontalMetricCount_) +
                             2 * static_cast<std::size_t>(g - horizontalMetricCount_)));

  // Copies at most limit bytes of a table, or returns null when the font has none. The calls for
  // head, hhea and maxp use the result unchecked, as Parse demands these tables.
  const auto copy = [&](std::string_view tag, std::size_t limit) -> std::vector<std::uint8_t>* {
    const auto it = tables_.find(Tag(tag));
    if (it == tables_.end()) return nullptr;
    const auto bytes = TableBytes(it->second);
    std::vector<std::uint8_t>& table = out[Tag(tag)];
    table.assign(bytes.begin(),
                 bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), limit)));
    return &table;
  };
  constexpr std::size_t kWhole = SIZE_MAX;
  std::vector<std::uint8_t>* newHead = copy("head", 54);
  SetU32(*newHead, 8, 0);   // checkSumAdjustment, set below
  SetU16(*newHead, 50, 1);  // long loca offsets
  SetU16(*copy("hhea", 36), 34, static_cast<std::uint32_t>(longMetrics));
  SetU16(*copy("maxp", kWhole), 4, static_cast<std::uint32_t>(count));
  copy("OS/2", kWhole);
  copy("cvt ", kWhole);
  copy("fpgm", kWhole);
  copy("prep", kWhole);
  // The glyph names are not needed: post version 3.
  if (std::vector<std::uint8_t>* post = copy("post", 32)) {
    // Version 3 is the 32-byte header alone; a post table shorter than that is left out.
    if (post->size() == 32)
      SetU32(*post, 0, 0x00030000);
    else
      out.erase(Tag("post"));
  }

  const std::size_t tableCount = out.size();
  // The directory's search fields come from the largest power of two not above the table count: 9
  // tables give entrySelector 3, searchRange 128 and a remainder of 144 - 128 = 16.
  int entrySelector = 0;
  while ((2u << entrySelector) <= tableCount) ++entrySelector;
  const std::uint32_t searchRange = 16u << entrySelector;
  std::vector<std::uint8_t> file;
  PutU32(file, kTrueTypeVersion);
  PutU16(file, static_cast<std::uint32_t>(tableCount));
  PutU16(file, searchRange);
  PutU16(file, static_cast<std::uint32_t>(entrySelector));
  PutU16(file, static_cast<std::uint32_t>(16 * tableCount) - searchRange);
  std::uint32_t offset = static_cast<std::uint32_t>(12 + 16 * tableCount);
  std::size_t headOffset = 0;
  for (const auto& [tag, table] : out) {
    PutU32(file, tag);
    PutU32(file, Checksum(table));
    PutU32(file, offset);
    PutU32(file, static_cast<std::uint32_t>(table.size()));
    if (tag == Tag("head")) headOffset = offset;
    // The directory states the length without padding, but the next table starts at a multiple of
    // 4: a head of 54 bytes takes up 56.
    offset += static_cast<std::uint32_t>((table.size() + 3) / 4 * 4);
  }
  // Same order and padding as in the directory loop, or the offsets written there would not match.
  for (const auto& [tag, table] : out) {
    file.insert(file.end(), table.begin(), table.end());
    while (file.size() % 4 != 0) file.push_back(0);
  }
  // Must come last: the sum covers the finished file, with checkSumAdjustment still 0. The
  // checksum of head in the directory also stays the one taken with 0.
  SetU32(file, headOffset + 8, kChecksumMagic - Checksum(file));
  return file;
}

}  // namespace kelvora
