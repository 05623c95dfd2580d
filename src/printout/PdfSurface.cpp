/*
 * Draws text, lines and rectangles as PDF operators, one content string per page, and assembles
 * them with embedded font subsets into a PDF file. Resolve turns a font description into a Font
 * with its measures and a Face shared by the sizes of one font file; current_ points to the
 * selected one, or is null for the device's font. Drawing marks the glyphs it uses in the Face,
 * and WriteDocument reads those marks to build the subsets, so it has to come after the drawing.
 * Exceptions do not leave the drawing and measuring calls: a failed drawing sets failed_, which
 * makes Bytes refuse the document, while a failed measurement gives zero.
 */
#include "printout/PdfSurface.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <map>
#include <set>
#include <span>
#include <unordered_map>
#include <utility>

#include "base/AtomicFile.h"
#include "printout/ReportFont.h"
#include "printout/TextLayout.h"

namespace kelvora {
namespace {

constexpr double kPointsPerInch = 72.0;
// A4 in whole points, as Qt's printer and PostScript give it (210 x 297 mm is 595.28 x 841.89),
// so that kvtool's pages and the program's have the same size in device units.
constexpr double kA4Width = 595;
constexpr double kA4Height = 842;
constexpr double kLetterWidth = 612;   // 8.5 in
constexpr double kLetterHeight = 792;  // 11 in
constexpr char32_t kReplacement = U'?';
// Widths and boxes of PDF fonts are in thousandths of the em.
constexpr double kGlyphSpaceUnits = 1000.0;
// FontDescriptor flags.
constexpr int kFlagFixedPitch = 1;
constexpr int kFlagSerif = 2;
constexpr int kFlagSymbolic = 4;
constexpr int kFlagItalic = 64;
constexpr std::size_t kToUnicodeBlock = 100;  // entries of a bfchar block at most

// A number as PDF writes it: up to three decimals, no exponent.
std::string Num(double v) {
  // PDF has no notation for infinity or NaN.
  if (!std::isfinite(v)) return "0";
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 3);
  std::string text(buffer, result.ptr);
  // Trailing zeros go, then a bare point: 0.120 becomes 0.12 and 595.000 becomes 595.
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  // A tiny negative value such as -0.0001 is rounded to -0.000 and would be left as "-0".
  if (text == "-0") text = "0";
  return text;
}

void AppendHex(std::string& out, unsigned value, int digits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  // Starts at the highest digit, so four digits shift by 12, 8, 4 and 0; bits above the digits
  // asked for are dropped.
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xF];
}

// A text string of the information dictionary: UTF-16BE with its byte order mark, in hex.
std::string PdfTextString(std::string_view utf8) {
  std::string out = "<FEFF";
  for (std::size_t pos = 0; pos < utf8.size();) {
    const Utf8Character c = DecodeCharacter(utf8.substr(pos));
    pos += c.length;
    char32_t code = c.code == kInvalidCharacter ? kReplacement : c.code;
    // Characters above U+FFFF take a surrogate pair: U+1F600 leaves 0xF600, whose upper ten bits
    // give D83D and lower ten DE00.
    if (code > 0xFFFF) {
      code -= 0x10000;
      AppendHex(out, 0xD800 + (code >> 10), 4);
      AppendHex(out, 0xDC00 + (code & 0x3FF), 4);
    } else {
      AppendHex(out, code, 4);
    }
  }
  return out + ">";
}

// Characters drawn as they stand; control characters and invalid bytes are not.
bool Drawable(char32_t code) {
  // Leaves out the controls below the space, DEL and the range 0x80 to 0x9F, so a tab counts as
  // not drawable.
  return code != kInvalidCharacter && code >= 0x20 && !(code >= 0x7F && code < 0xA0);
}

}  // namespace

// A font file the document draws with.
struct PdfSurface::Face {
  // info and font belong to the catalog; the Face only points to them.
  const FontFaceInfo* info = nullptr;
  const TrueTypeFont* font = nullptr;
  int index = 0;  // the resource is /F<index + 1>
  // Ordered, which the width array and the subset's tag in WriteDocument rely on.
  std::set<std::uint16_t> used;
  std::map<std::uint16_t, char32_t> characters;  // the first character each glyph drew
  // What GlyphFor gave for each character asked about, 0 for a missing one included.
  std::unordered_map<char32_t, std::uint16_t> glyphs;
};

// A description resolved to a face and a size.
struct PdfSurface::Font {
  FontDescription description;
  Face* face = nullptr;  // null without fonts
  double emSize = 0;     // device units
  // Stretches the glyphs sideways when the description asks for a width of its own; 1 leaves them
  // as designed.
  double horizontalScale = 1;
  // From the top of the character cell down to the baseline, in device units.
  double ascent = 0;
  FontMetrics metrics;
};

PdfSurface::PdfSurface(PdfOptions options)
    : resolution_(std::clamp(options.resolution, 72, 4800)),
      paper_(options.paper),
      title_(std::move(options.title)),
      catalog_(std::move(options.fontFolders)) {
  mediaWidth_ = paper_ == PaperSize::Letter ? kLetterWidth : kA4Width;
  mediaHeight_ = paper_ == PaperSize::Letter ? kLetterHeight : kA4Height;
  // Rounded, as Qt turns a paper's points into a printer's pixels.
  pageWidth_ = static_cast<int>(std::lround(mediaWidth_ * resolution_ / kPointsPerInch));
  // At 600 units per inch A4 comes to 4958 by 7017: 595 * 600 / 72 is 4958.33 and 842 * 600 / 72
  // is 7016.67.
  pageHeight_ = static_cast<int>(std::lround(mediaHeight_ * resolution_ / kPointsPerInch));
  // A 10-point face given as character height, rounded as MulDiv rounds.
  deviceFont_.height = -((kDeviceFontPoints * resolution_ + 36) / 72);
  deviceFont_.face = std::string(kDeviceFontFamily);
}

PdfSurface::~PdfSurface() = default;

// Looks the description up among those already resolved and adds it if it is new. fonts_ holds
// pointers, so the reference given, and current_ with it, stays valid when the vector grows.
const PdfSurface::Font& PdfSurface::Resolve(const FontDescription& description) const {
  for (const auto& font : fonts_)
    if (font->description == description) return *font;
  auto font = std::make_unique<Font>();
  font->description = description;
  const FontFaceInfo* info =
      catalog_.FindOrSubstitute(description.face, description.weight, description.italic,
                                description.pitchAndFamily, {kDeviceFontFamily, "Liberation Sans"});
  const TrueTypeFont* file = info != nullptr ? catalog_.Load(*info) : nullptr;
  if (file != nullptr) {
    // The catalog gives the same pointer for the same file, so two sizes of one font meet in one
    // Face and the file is embedded once.
    for (const auto& face : faces_)
      if (face->font == file) font->face = face.get();
    if (font->face == nullptr) {
      auto face = std::make_unique<Face>();
      face->info = info;
      face->font = file;
      face->index = static_cast<int>(faces_.size());
      font->face = face.get();
      faces_.push_back(std::move(face));
    }
  }
  // The device font's height is negative, an em size; its sign is turned here for descriptions
  // with height 0.
  const double deviceEm = -deviceFont_.height;
  if (file != nullptr) {
    const double units = file->UnitsPerEm();
    const double cell = file->WinAscent() + file->WinDescent();
    // A positive height is that of the whole cell, ascent plus descent, so the em is smaller: with
    // 2048 units per em and a cell of 2288, height 100 gives an em of about 89.5. A negative
    // height is the em itself.
    if (description.height > 0)
      font->emSize = description.height * units / cell;
    else
      font->emSize = description.height < 0 ? -description.height : deviceEm;
    const double scale = font->emSize / units;
    font->ascent = file->WinAscent() * scale;
    // Holds the cell height in either case, since lines are stacked by it: the same font with
    // height -83 gives 92.7, rounded to 93.
    font->metrics.height =
        description.height > 0 ? description.height : static_cast<int>(std::lround(cell * scale));
    const double average = file->AverageCharWidth() * scale;
    font->metrics.averageCharWidth = static_cast<int>(std::lround(average));
    // The width asked for is that of an average character: 50 where the font has 40 stretches by
    // 1.25. A font that states no average width is left unstretched, which also avoids dividing by
    // zero.
    if (description.width > 0 && average > 0) {
      font->horizontalScale = description.width / average;
      font->metrics.averageCharWidth = description.width;
    }
    font->metrics.externalLeading = static_cast<int>(std::lround(file->ExternalLeading() * scale));
  } else {
    // No font at all: metrics of a plain cell, and no text.
    font->emSize = description.height < 0 ? -description.height : deviceEm;
    // Layout still gets usable line heights and widths without a font: an em of 83 gives a height
    // of 99 and an average width of 41.
    font->metrics.height =
        description.height > 0 ? description.height : static_cast<int>(font->emSize * 6 / 5);
    font->metrics.averageCharWidth = static_cast<int>(font->emSize / 2);
    font->ascent = font->metrics.height * 4 / 5.0;
  }
  // Added last, so that an exception on the way leaves no half-filled entry to be found by a later
  // lookup.
  fonts_.push_back(std::move(font));
  return *fonts_.back();
}

const PdfSurface::Font& PdfSurface::Current() const {
  return current_ != nullptr ? *current_ : Resolve(deviceFont_);
}

FontMetrics PdfSurface::DefaultFontMetrics() const {
  try {
    return Resolve(deviceFont_).metrics;
  } catch (const std::exception&) {
    return {};
  }
}

void PdfSurface::SelectFont(const FontDescription& font) {
  try {
    // If resolving throws, the font selected before stays selected.
    current_ = &Resolve(font);
  } catch (const std::exception&) {
    failed_ = true;
  }
}

void PdfSurface::SelectDefaultFont() { current_ = nullptr; }

FontMetrics PdfSurface::Metrics() const {
  try {
    return Current().metrics;
  } catch (const std::exception&) {
    return {};
  }
}

// Gives one glyph per character, in reading order, without kerning or ligatures. With characters,
// the character each glyph stands for is added in step, so both lists keep the same length.
// Without a face the result is empty.
std::vector<std::uint16_t> PdfSurface::Glyphs(const Font& font, std::string_view text,
                                              std::vector<char32_t>* characters) const {
  std::vector<std::uint16_t> glyphs;
  Face* face = font.face;
  if (face == nullptr) return glyphs;
  const auto glyphOf = [&](char32_t code) -> std::uint16_t {
    const auto it = face->glyphs.find(code);
    if (it != face->glyphs.end()) return it->second;
    const std::uint16_t glyph = face->font->GlyphFor(code);
    face->glyphs.emplace(code, glyph);
    return glyph;
  };
  for (std::size_t pos = 0; pos < text.size();) {
    const Utf8Character c = DecodeCharacter(text.substr(pos));
    // Moves on by the bytes decoded, so the loop ends only because each decoding takes at least
    // one.
    pos += c.length;
    char32_t code = Drawable(c.code) ? c.code : kReplacement;
    std::uint16_t glyph = glyphOf(code);
    // Glyph 0 is the font's missing-glyph box. A question mark is tried in its place and recorded
    // as the character, so that copied text matches what is seen; if the font lacks that too,
    // glyph 0 is drawn.
    if (glyph == 0) {
      code = kReplacement;
      glyph = glyphOf(code);
    }
    glyphs.push_back(glyph);
    if (characters != nullptr) characters->push_back(code);
  }
  return glyphs;
}

double PdfSurface::Advance(const Font& font, const std::vector<std::uint16_t>& glyphs) const {
  if (font.face == nullptr) return 0;
  // Added up in whole font units and scaled once, so rounding does not pile up: five glyphs of
  // 1024 in an em of 2048 at size 83 make 207.5, where rounding each one would give 210.
  long units = 0;
  for (std::uint16_t g : glyphs) units += font.face->font->Advance(g);
  return units * font.emSize / font.face->font->UnitsPerEm() * font.horizontalScale;
}

int PdfSurface::TextWidth(std::string_view text) const {
  try {
    const Font& font = Current();
    return static_cast<int>(std::lround(Advance(font, Glyphs(font, text, nullptr))));
  } catch (const std::exception&) {
    return 0;
  }
}

int PdfSurface::WrappedHeight(std::string_view text, int width) const {
  try {
    const auto measure = [this](std::string_view line) { return TextWidth(line); };
    // Counts lines as DrawText does with wrap, so for the same font and width it foretells the
    // height DrawText returns.
    return static_cast<int>(WrapText(text, width, measure).size()) * Current().metrics.height;
  } catch (const std::exception&) {
    return 0;
  }
}

std::string& PdfSurface::Page() {
  // Lets drawing begin without NewPage; a NewPage after that starts the second page.
  if (pages_.empty()) pages_.emplace_back();
  return pages_.back();
}

void PdfSurface::NewPage() {
  try {
    pages_.emplace_back();
  } catch (const std::exception&) {
    failed_ = true;
  }
}

int PdfSurface::PageCount() const { return static_cast<int>(pages_.size()); }

// top is the upper edge of the character cell, not the baseline, which lies font.ascent below it.
void PdfSurface::DrawTextLine(const Font& font, std::string_view line, int x, int top) {
  std::vector<char32_t> characters;
  const std::vector<std::uint16_t> glyphs = Glyphs(font, line, &characters);
  if (glyphs.empty()) return;
  Face& face = *font.face;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    // Only drawn glyphs are marked. Glyphs also serves measuring, and text that is merely measured
    // must not swell the subset.
    face.used.insert(glyphs[i]);
    // emplace keeps the first character when several share a glyph, as a space and a no-break
    // space may.
    face.characters.emplace(glyphs[i], characters[i]);
  }
  // Device space has y growing downwards; the text matrix turns the glyphs upright again.
  std::string& page = Page();
  // Tf sets the em size; the matrix adds the sideways stretch, the flip and the position of the
  // baseline.
  page += "BT /F" + std::to_string(face.index + 1) + " " + Num(font.emSize) + " Tf " +
          Num(font.horizontalScale) + " 0 0 -1 " + std::to_string(x) + " " +
          Num(top + font.ascent) + " Tm <";
  // Codes are glyph numbers of two bytes, as the Identity-H encoding in WriteDocument expects.
  for (std::uint16_t g : glyphs) AppendHex(page, g, 4);
  page += "> Tj ET\n";
}

// Gives the height used, lines times cell height. The bottom of the box is not looked at, so text
// may run below it; without wrap the text is one line even if it is wider than the box.
int PdfSurface::DrawText(std::string_view text, const PageRect& box, TextAlign align, bool wrap) {
  try {
    const Font& font = Current();
    const auto measure = [this](std::string_view line) { return TextWidth(line); };
    const std::vector<std::string_view> lines =
        wrap ? WrapText(text, box.Width(), measure) : std::vector<std::string_view>{text};
    int top = box.top;
    for (std::string_view line : lines) {
      // Measured line by line, since each line is aligned on its own; a line wider than the box
      // starts left of it when set right.
      const int width = TextWidth(line);
      int x = box.left;
      if (align == TextAlign::Right)
        x = box.right - width;
      else if (align == TextAlign::Centre)
        x = box.left + (box.Width() - width) / 2;
      DrawTextLine(font, line, x, top);
      // Steps by the cell alone; a caller that wants external leading has to add it.
      top += font.metrics.height;
    }
    return static_cast<int>(lines.size()) * font.metrics.height;
  } catch (const std::exception&) {
    failed_ = true;
    return 0;
  }
}

void PdfSurface::DrawLine(int x0, int y0, int x1, int y1) {
  try {
    // m and l set the path and S strokes it, with the line width WriteDocument sets at the head of
    // each page.
    Page() += std::to_string(x0) + " " + std::to_string(y0) + " m " + std::to_string(x1) + " " +
              std::to_string(y1) + " l S\n";
  } catch (const std::exception&) {
    failed_ = true;
  }
}

void PdfSurface::FillRectangle(const PageRect& rect) {
  try {
    // B fills and strokes, so that a rectangle without height or width still shows as a thin line.
    // No colour is set anywhere, which leaves PDF's initial black.
    Page() += std::to_string(rect.left) + " " + std::to_string(rect.top) + " " +
              std::to_string(rect.right - rect.left) + " " +
              std::to_string(rect.bottom - rect.top) + " re B\n";
  } catch (const std::exception&) {
    failed_ = true;
  }
}

bool PdfSurface::HasFonts() const {
  try {
    return !catalog_.Faces().empty();
  } catch (const std::exception&) {
    return false;
  }
}

bool PdfSurface::HasFamily(std::string_view family) const {
  try {
    return catalog_.Find(family, kNormalWeight, false) != nullptr;
  } catch (const std::exception&) {
    return false;
  }
}

std::string PdfSurface::FaceName(const FontDescription& description) const {
  try {
    // Names the face really used, which may be a substitute for the one described.
    const Font& font = Resolve(description);
    if (font.face == nullptr) return {};
    return font.face->info->family + " " + font.face->info->style;
  } catch (const std::exception&) {
    return {};
  }
}

FileError PdfSurface::Bytes(std::string& pdf) const {
  pdf.clear();
  // One failed drawing call spoils the document for good, since a page with a piece missing would
  // look complete.
  if (failed_) return FileError::OutOfMemory;
  try {
    WriteDocument(pdf);
    return FileError::None;
  } catch (const std::exception&) {
    pdf.clear();
    return FileError::OutOfMemory;
  }
}

FileError PdfSurface::Save(const std::filesystem::path& path) const {
  std::string pdf;
  const FileError error = Bytes(pdf);
  if (error != FileError::None) return error;
  return SaveFileAtomically(
      path, std::span(reinterpret_cast<const std::uint8_t*>(pdf.data()), pdf.size()));
}

void PdfSurface::WriteDocument(std::string& pdf) const {
  // Objects are numbered: 1 catalog, 2 page tree, 3 information, 4 resources, then two per
  // page (the page and its content), then five per font that drew something.
  std::vector<std::string> objects(4);
  // Gives the new object's number, which is the size after adding because PDF counts objects from
  // 1.
  const auto add = [&](std::string object) {
    objects.push_back(std::move(object));
    return static_cast<int>(objects.size());
  };
  const auto ref = [](int n) { return std::to_string(n) + " 0 R"; };
  const auto stream = [](std::string_view dictionary, std::string_view data) {
    // Length counts the data alone, without the line breaks around it.
    std::string s = "<< /Length " + std::to_string(data.size());
    s += dictionary;
    s += " >>\nstream\n";
    s += data;
    s += "\nendstream";
    return s;
  };

  // A page tree needs a page, so a document nothing was drawn on gets an empty one.
  const std::vector<std::string> onePage{std::string()};
  const std::vector<std::string>& pages = pages_.empty() ? onePage : pages_;
  const std::string mediaBox = "[0 0 " + Num(mediaWidth_) + " " + Num(mediaHeight_) + "]";
  const double scale = kPointsPerInch / resolution_;
  // Maps device units to points and turns the y axis round: at 600 units per inch the scale is
  // 0.12, so y 0 lies at 842 on A4 and y 600 at 770. The line width 0 asks for the thinnest line
  // the output device can draw.
  const std::string deviceSpace =
      "q " + Num(scale) + " 0 0 " + Num(-scale) + " 0 " + Num(mediaHeight_) + " cm 0 w\n";
  std::string kids;
  for (const std::string& content : pages) {
    // The content's number, page + 1, is used before that object exists, so the two adds must
    // follow each other with nothing between. The first page is object 5, the second 7.
    const int page = static_cast<int>(objects.size()) + 1;
    add("<< /Type /Page /Parent 2 0 R /MediaBox " + mediaBox + " /Resources 4 0 R /Contents " +
        ref(page + 1) + " >>");
    add(stream("", deviceSpace + content + "Q"));
    kids += (kids.empty() ? "" : " ") + ref(page);
  }

  std::string fontResources;
  for (const auto& face : faces_) {
    // A font that was only measured with is left out. The others keep their index, so /F2 may
    // appear without /F1.
    if (face->used.empty()) continue;
    const TrueTypeFont& file = *face->font;
    const double units = file.UnitsPerEm();
    const auto thousandths = [&](double v) { return Num(v * kGlyphSpaceUnits / units); };
    // The subset's tag: six capitals from the name and the glyphs it holds.
    std::uint32_t hash = 2166136261u;
    const auto mix = [&](unsigned byte) { hash = (hash ^ byte) * 16777619u; };
    for (char c : file.PostScriptName()) mix(static_cast<unsigned char>(c));
    // The set is ordered, so the same glyphs give the same tag in whatever order they were drawn.
    for (std::uint16_t g : face->used) {
      mix(g & 0xFF);
      mix(g >> 8);
    }
    std::string name;
    // Takes base-26 digits from the low end: a hash of 27 would give BBAAAA.
    for (int i = 0; i < 6; ++i, hash /= 26) name += static_cast<char>('A' + hash % 26);
    name += "+" + file.PostScriptName();

    const std::vector<std::uint8_t> subset = file.Subset(face->used);
    // The font data is stored uncompressed, so Length1, its plain length, equals Length.
    const int fontFile =
        add(stream(" /Length1 " + std::to_string(subset.size()),
                   std::string_view(reinterpret_cast<const char*>(subset.data()), subset.size())));
    // Symbolic in every case, because the codes are glyph numbers and not a standard Latin
    // character set.
    int flags = kFlagSymbolic;
    if (file.FixedPitch()) flags |= kFlagFixedPitch;
    if (file.Serif()) flags |= kFlagSerif;
    if (file.Italic()) flags |= kFlagItalic;
    const auto& box = file.BoundingBox();
    // PDF measures the descent upwards from the baseline, hence the minus before WinDescent.
    const int descriptor =
        add("<< /Type /FontDescriptor /FontName /" + name + " /Flags " + std::to_string(flags) +
            " /FontBBox [" + thousandths(box[0]) + " " + thousandths(box[1]) + " " +
            thousandths(box[2]) + " " + thousandths(box[3]) + "] /ItalicAngle " +
            Num(file.ItalicAngle()) + " /Ascent " + thousandths(file.WinAscent()) + " /Descent " +
            thousandths(-file.WinDescent()) + " /CapHeight " + thousandths(file.CapHeight()) +
            " /StemV 80 /FontFile2 " + ref(fontFile) + " >>");

    std::string widths;
    // Not -1, or glyph 0 would seem to continue a run and get no opening bracket.
    int previous = -2;
    for (std::uint16_t g : face->used) {
      // Neighbouring glyphs share one bracket under the first number: glyphs 3, 4 and 7 give "3 [a
      // b] 7 [c]", with a, b and c their widths.
      if (g != previous + 1)
        widths += (widths.empty() ? "" : "] ") + std::to_string(g) + " [";
      else
        widths += " ";
      widths += thousandths(file.Advance(g));
      previous = g;
    }
    widths += "]";
    // The identity map sends each code to the glyph of the same number, so the subset has to keep
    // the font's glyph numbers.
    const int cidFont =
        add("<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
            " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
            " /FontDescriptor " +
            ref(descriptor) + " /CIDToGIDMap /Identity /W [" + widths + "] >>");

    // Maps glyph numbers back to characters, so that a viewer can search and copy the text.
    std::string cmap =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    std::vector<std::pair<std::uint16_t, char32_t>> mapping(face->characters.begin(),
                                                            face->characters.end());
    // Splits the entries into blocks: 250 of them make blocks of 100, 100 and 50.
    for (std::size_t start = 0; start < mapping.size(); start += kToUnicodeBlock) {
      const std::size_t end = std::min(mapping.size(), start + kToUnicodeBlock);
      cmap += std::to_string(end - start) + " beginbfchar\n";
      for (std::size_t i = start; i < end; ++i) {
        cmap += "<";
        AppendHex(cmap, mapping[i].first, 4);
        cmap += "> <";
        AppendHex(cmap, static_cast<unsigned>(mapping[i].second), 4);
        cmap += ">\n";
      }
      cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend";
    const int toUnicode = add(stream("", cmap));
    const int type0 = add("<< /Type /Font /Subtype /Type0 /BaseFont /" + name +
                          " /Encoding /Identity-H /DescendantFonts [" + ref(cidFont) +
                          "] /ToUnicode " + ref(toUnicode) + " >>");
    // Pages name the font by this entry; the Type0 object leads to the other four.
    fontResources += " /F" + std::to_string(face->index + 1) + " " + ref(type0);
  }

  // The four reserved places are filled last, when the pages and fonts they refer to have their
  // numbers.
  objects[0] = "<< /Type /Catalog /Pages 2 0 R >>";
  objects[1] =
      "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>";
  objects[2] = "<< /Producer " + PdfTextString("Kelvora Vantreel") +
               (title_.empty() ? "" : " /Title " + PdfTextString(title_)) + " >>";
  objects[3] = "<< /ProcSet [/PDF /Text] /Font <<" + fontResources + " >> >>";

  // The four bytes above 127 tell programs that move files that this one is binary. The offsets
  // below count from here, so pdf is replaced, not appended to.
  pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::vector<std::size_t> offsets;
  offsets.reserve(objects.size());
  for (std::size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  // The count includes entry 0, the head of the list of free objects that the format requires.
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t offset : offsets) {
    char entry[32];
    const std::string digits = std::to_string(offset);
    // Each entry must be exactly 20 bytes, as readers jump straight to one: an offset of 1234 is
    // padded to 0000001234, and the ten characters added after it complete the entry.
    std::fill(entry, entry + 10, '0');
    std::copy(digits.begin(), digits.end(), entry + 10 - std::min<std::size_t>(10, digits.size()));
    pdf.append(entry, 10);
    pdf += " 00000 n \n";
  }
  // A reader starts at the end of the file: startxref leads to the table, and Root to the catalog.
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
         " /Root 1 0 R /Info 3 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
}

}  // namespace kelvora
