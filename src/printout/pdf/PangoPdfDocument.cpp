// The PDF document of printout/PdfDocument.h on Pango and cairo, built as the module that
// kvtool loads for its PDF commands.
#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <fontconfig/fontconfig.h>
#include <fribidi.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <hb.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-font.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/UnicodeText.h"
#include "printout/PdfDocument.h"
#include "printout/ReportFont.h"

namespace kelvora {
namespace {

constexpr double kPointsPerInch = 72.0;
constexpr int kLowestWeight = 100;
constexpr int kHighestWeight = 1000;
// The size, in device units, at which a face is shaped and measured; every size of it is
// that one scaled, as the program's printer does too (unhinted advances grow with the size).
constexpr double kUnitEm = 1000;
// Texts kept shaped per font before the cache starts again (a few megabytes).
constexpr std::size_t kShapedLimit = 16384;
// Damaged font files put aside in one document at most, so damage cannot stall a printout.
constexpr std::size_t kMaxRejected = 32;
// An advance beyond this many ems is damage.
constexpr int kLargestAdvanceEms = 16;

struct Media {
  double width;  // points
  double height;
};

// The papers in whole points, as Qt's printer and PostScript give them (A4's 210 x 297 mm is
// 595.28 x 841.89), so that kvtool's pages and the program's have the same size in device
// units.
Media MediaOf(PaperSize paper, bool landscape) {
  Media media{};
  switch (paper) {
    case PaperSize::A4:
      media = {595, 842};
      break;
    case PaperSize::Letter:
      media = {612, 792};
      break;
    case PaperSize::A5:
      media = {420, 595};
      break;
    case PaperSize::Legal:
      media = {612, 1008};
      break;
  }
  if (landscape) std::swap(media.width, media.height);
  return media;
}

// The generic family fontconfig gives a missing face of the kind the description asks for,
// as Qt's style hints do on the program's printer.
std::string_view GenericFamily(int pitchAndFamily) {
  switch (FaceKindOf(pitchAndFamily)) {
    case FaceKind::Serif:
      return "serif";
    case FaceKind::SansSerif:
      return "sans-serif";
    case FaceKind::Monospace:
      return "monospace";
    case FaceKind::Cursive:
      return "cursive";
    case FaceKind::Fantasy:
      return "fantasy";
    case FaceKind::Any:
      break;
  }
  return {};
}

template <auto Free>
struct Deleter {
  template <typename T>
  void operator()(T* p) const {
    if (p != nullptr) Free(p);
  }
};
using GlyphItemPtr = std::unique_ptr<PangoGlyphItem, Deleter<pango_glyph_item_free>>;
using AttributesPtr = std::unique_ptr<PangoAttrList, Deleter<pango_attr_list_unref>>;
using DescriptionPtr = std::unique_ptr<PangoFontDescription, Deleter<pango_font_description_free>>;
using FontPtr = std::unique_ptr<PangoFont, Deleter<g_object_unref>>;

std::string XmlEscaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// The file and face index of a font, as fontconfig knows it.
std::string FontFile(PangoFont* font) {
  if (!PANGO_IS_FC_FONT(font)) return {};
  FcPattern* pattern = pango_fc_font_get_pattern(PANGO_FC_FONT(font));
  FcChar8* file = nullptr;
  int index = 0;
  if (FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch) return {};
  FcPatternGetInteger(pattern, FC_INDEX, 0, &index);
  return reinterpret_cast<const char*>(file) + std::string(":") + std::to_string(index);
}

// Whether the letters and digits of a face load with outlines, as cairo will ask FreeType for
// them.
bool AlphanumericsLoad(PangoFont* font, const std::vector<hb_codepoint_t>& glyphs) {
  if (glyphs.empty() || !PANGO_IS_CAIRO_FONT(font)) return true;
  cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font));
  FT_Face face = scaled != nullptr ? cairo_ft_scaled_font_lock_face(scaled) : nullptr;
  if (face == nullptr) return false;
  bool loaded = true;
  for (const hb_codepoint_t glyph : glyphs) {
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0 ||
        (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE && face->glyph->outline.n_contours <= 0)) {
      loaded = false;
      break;
    }
  }
  cairo_ft_scaled_font_unlock_face(scaled);
  return loaded;
}

// Whether a font does what fontconfig says of it: every character of its character set has
// a glyph HarfBuzz finds, with an advance a glyph can have, and its letters and digits take
// room and have outlines. fontconfig reads a file with FreeType when it indexes it; a file
// damaged past what HarfBuzz or cairo accept passes there and would print boxes, blanks or
// letters far apart.
bool Intact(PangoFont* font) {
  if (!PANGO_IS_FC_FONT(font)) return true;
  FcCharSet* characters = nullptr;
  if (FcPatternGetCharSet(pango_fc_font_get_pattern(PANGO_FC_FONT(font)), FC_CHARSET, 0,
                          &characters) != FcResultMatch)
    return true;
  hb_font_t* hb = pango_font_get_hb_font(font);
  if (hb == nullptr) return false;
  const unsigned glyphs = hb_face_get_glyph_count(hb_font_get_face(hb));
  int xScale = 0;
  int yScale = 0;
  hb_font_get_scale(hb, &xScale, &yScale);
  const long largest = static_cast<long>(std::abs(xScale)) * kLargestAdvanceEms;
  std::vector<hb_codepoint_t> alphanumerics;
  FcChar32 map[FC_CHARSET_MAP_SIZE];
  FcChar32 next = 0;
  for (FcChar32 page = FcCharSetFirstPage(characters, map, &next); page != FC_CHARSET_DONE;
       page = FcCharSetNextPage(characters, map, &next)) {
    for (int word = 0; word < FC_CHARSET_MAP_SIZE; ++word) {
      for (int bit = 0; bit < 32; ++bit) {
        if ((map[word] & (1u << bit)) == 0) continue;
        const hb_codepoint_t c = page + static_cast<FcChar32>(word * 32 + bit);
        hb_codepoint_t glyph = 0;
        if (!hb_font_get_nominal_glyph(hb, c, &glyph) || glyph >= glyphs) return false;
        const hb_position_t advance = hb_font_get_glyph_h_advance(hb, glyph);
        if (advance < 0 || advance > largest) return false;
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
          if (advance == 0) return false;
          alphanumerics.push_back(glyph);
        }
      }
    }
  }
  return AlphanumericsLoad(font, alphanumerics);
}

// cairo (1.16) writes the width of each glyph of an embedded font into the file cut to whole
// thousandths of an em, and viewers set the glyphs of a line by those widths; it places a glyph
// apart only where it strays from its own, exact, reckoning by 3 thousandths or more. Left
// alone, a line would come out up to a thousandth narrower than measured, so each glyph is
// given where the viewer's reckoning needs it to land where the layout put it.
constexpr double kThousandthsPerEm = 1000;
constexpr double kLargestTextAdjustment = 10;      // ems: cairo moves the text position beyond
constexpr double kSameBaseline = 0.001;            // ems: cairo's tolerance for one baseline
constexpr std::size_t kGlyphsWrittenAtOnce = 200;  // cairo's buffer of glyphs

double WidthInFile(double ems) {
  return std::floor(ems * kThousandthsPerEm + 1e-6) / kThousandthsPerEm;
}

// Whether the first letter of text (of a strong direction, as the bidirectional algorithm
// finds a paragraph's) is written from right to left.
bool FirstLetterRightToLeft(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t length = 0;
    const char32_t c = CharacterAt(text, pos, length);
    pos += length;
    if (c == kNoCharacter) continue;
    const FriBidiCharType type = fribidi_get_bidi_type(static_cast<FriBidiChar>(c));
    if (FRIBIDI_IS_LETTER(type)) return FRIBIDI_IS_RTL(type);
  }
  return false;
}

class PangoPdfDocument final : public PdfDocument {
 public:
  explicit PangoPdfDocument(const PdfOptions& options);
  ~PangoPdfDocument() override;
  PangoPdfDocument(const PangoPdfDocument&) = delete;
  PangoPdfDocument& operator=(const PangoPdfDocument&) = delete;

  int PixelsPerInchX() const override { return resolution_; }
  int PixelsPerInchY() const override { return resolution_; }
  int PageWidth() const override { return pageWidth_; }
  int PageHeight() const override { return pageHeight_; }

  FontMetrics DefaultFontMetrics() const override { return Resolve(deviceFont_).metrics; }
  void SelectFont(const FontDescription& font) override {
    selected_ = font;
    current_ = nullptr;
  }
  void SelectDefaultFont() override {
    selected_.reset();
    current_ = nullptr;
  }
  FontMetrics Metrics() const override { return Current().metrics; }
  int TextWidth(std::string_view text) const override;
  void DrawLine(int x0, int y0, int x1, int y1) override;
  void FillRectangle(const PageRect& rect) override;

  void NewPage() override;
  int PageCount() const override { return pageCount_; }
  bool HasFonts() const override;
  bool HasFamily(std::string_view family) const override;
  std::string FaceName(const FontDescription& font) const override;
  FileError Bytes(std::string& pdf) override;

 private:
  void DrawTextLine(std::string_view line, int x, int top) override;
  // The pieces of text from one shaping of the whole: the advances of its clusters summed.
  TextMeasure LineMeasure(std::string_view text) const override;

  // A text as Pango sets it at the unit size: its runs of one font and direction, shaped, in
  // the order they are drawn from left to right.
  struct Shaped {
    std::string text;  // what the runs point into
    std::vector<GlyphItemPtr> runs;
    long width = 0;  // Pango units
  };
  // A family, weight and style at the unit size, which every size of it is drawn from.
  struct Face {
    std::string name;  // Pango's description of it
    DescriptionPtr pango;
    AttributesPtr attributes;  // the description and the features of every text
    FontPtr primary;           // the face the family gives, which the metrics are of
    double ascent = 0;         // at the unit size
    double descent = 0;
    double leading = 0;
    double average = 0;
    std::unordered_map<std::string, Shaped> shaped;
  };
  // A description: a face and the scale of its size.
  struct Font {
    FontDescription description;
    Face* face = nullptr;
    double scale = 1;    // device units per unit of the face
    double stretch = 1;  // a given average width stretches the face
    double ascent = 0;   // device units
    FontMetrics metrics;
    double Width(long units) const {
      return static_cast<double>(units) / PANGO_SCALE * scale * stretch;
    }
  };

  const Font& Resolve(const FontDescription& description) const;
  const Font& Current() const {
    if (current_ == nullptr) current_ = &Resolve(selected_ ? *selected_ : deviceFont_);
    return *current_;
  }
  Face& FaceOf(const FontDescription& description) const;
  PangoFont* LoadFont(const PangoFontDescription* description) const;
  // text in the font in use, shaped once and kept.
  const Shaped& Shape(std::string_view text) const;
  // Shaped text, or nothing when a face it took was damaged: that face is then put aside and
  // fontconfig's fonts read again without it.
  std::optional<Shaped> ShapeWithIntactFaces(const Face& face, std::string_view text) const;
  bool Check(PangoFont* font) const;
  void Reject(const std::string& file) const;
  void UseConfig() const;
  void StartPage();
  // Whether a run can wait in a batch: drawn left to right, with glyphs of a face.
  static bool Batchable(const PangoGlyphItem& run);
  // Adds a run whose left end of the baseline is at (x, y) to the batch of its face and size.
  void AddToBatch(const char* text, PangoGlyphItem& run, const Font& font, double x, double y);
  // Draws the batches of the page: cairo weighs every drawing call of a page before it writes
  // it, so a page of texts goes much faster as one call per face than as a call per text.
  void FlushBatches();
  // Moves the glyphs of the batches so that a viewer, which sets them by the widths the file
  // holds, draws each where its exact advance puts it (see WidthInFile).
  void CompensateWidths();
  static cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length);

  int resolution_;
  int pageWidth_;
  int pageHeight_;
  FontDescription deviceFont_;
  std::optional<FontDescription> selected_;  // nothing: the device's own font
  std::string bytes_;
  bool writeFailed_ = false;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  PangoFontMap* fontMap_ = nullptr;
  PangoContext* context_ = nullptr;
  mutable FcConfig* config_ = nullptr;
  mutable std::vector<std::string> rejected_;  // font files put aside, with their face index
  mutable std::set<std::string> checked_;      // those found intact
  mutable std::vector<std::unique_ptr<Face>> faces_;
  mutable std::vector<std::unique_ptr<Font>> fonts_;
  mutable const Font* current_ = nullptr;  // of selected_, once resolved
  // The texts of the page not yet drawn, by face and size.
  struct Batch {
    cairo_scaled_font_t* font = nullptr;  // held, at the unit size
    double scale = 1;
    double stretch = 1;
    std::string text;
    std::vector<cairo_glyph_t> glyphs;
    std::vector<cairo_text_cluster_t> clusters;
    std::vector<double> advances;  // of each glyph, in ems
  };
  std::vector<Batch> batches_;
  int pageCount_ = 0;
  bool finished_ = false;
};

PangoPdfDocument::PangoPdfDocument(const PdfOptions& options)
    : resolution_(std::clamp(options.resolution, 72, 4800)) {
  const Media media = MediaOf(options.paper, options.landscape);
  // Rounded, as Qt turns a paper's points into a printer's pixels.
  pageWidth_ = static_cast<int>(std::lround(media.width * resolution_ / kPointsPerInch));
  pageHeight_ = static_cast<int>(std::lround(media.height * resolution_ / kPointsPerInch));
  // A 10-point face given as character height, rounded as MulDiv rounds.
  deviceFont_.height = -((kDeviceFontPoints * resolution_ + 36) / 72);
  deviceFont_.face = std::string(kDeviceFontFamily);

  surface_ = cairo_pdf_surface_create_for_stream(&Write, this, media.width, media.height);
  cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "Kelvora Vantreel");
  if (!options.title.empty())
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, options.title.c_str());
  cr_ = cairo_create(surface_);
  // Device units from here on, origin at the top left as on a printer.
  cairo_scale(cr_, kPointsPerInch / resolution_, kPointsPerInch / resolution_);
  cairo_set_line_width(cr_, 1);
  cairo_set_source_rgb(cr_, 0, 0, 0);

  // fontconfig's own configuration, which Pango reads in any case.
  config_ = FcConfigReference(nullptr);
  fontMap_ = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
  UseConfig();
  // The context keeps no transformation: Pango measures in device units, and cairo draws them
  // scaled to the page.
  context_ = pango_font_map_create_context(fontMap_);
  // Advances as the faces design them, at any size, as the program's printer measures them.
  cairo_font_options_t* fontOptions = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(fontOptions, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(fontOptions, CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(context_, fontOptions);
  cairo_font_options_destroy(fontOptions);
  pango_context_set_round_glyph_positions(context_, FALSE);
  pango_context_set_language(context_, pango_language_from_string("en"));
}

PangoPdfDocument::~PangoPdfDocument() {
  for (Batch& batch : batches_) cairo_scaled_font_destroy(batch.font);
  fonts_.clear();
  faces_.clear();
  if (context_ != nullptr) g_object_unref(context_);
  if (fontMap_ != nullptr) g_object_unref(fontMap_);
  if (config_ != nullptr) FcConfigDestroy(config_);
  if (cr_ != nullptr) cairo_destroy(cr_);
  if (surface_ != nullptr) cairo_surface_destroy(surface_);
}

cairo_status_t PangoPdfDocument::Write(void* closure, const unsigned char* data,
                                       unsigned int length) {
  auto* self = static_cast<PangoPdfDocument*>(closure);
  try {
    self->bytes_.append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
  } catch (const std::exception&) {
    self->writeFailed_ = true;
    return CAIRO_STATUS_WRITE_ERROR;
  }
}

void PangoPdfDocument::UseConfig() const {
  pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap_), config_);
}

void PangoPdfDocument::Reject(const std::string& file) const {
  rejected_.push_back(file);
  std::string rules = "<fontconfig><selectfont><rejectfont>";
  for (const std::string& entry : rejected_) {
    const std::size_t colon = entry.rfind(':');
    rules += "<pattern><patelt name=\"file\"><string>" + XmlEscaped(entry.substr(0, colon)) +
             "</string></patelt><patelt name=\"index\"><int>" + entry.substr(colon + 1) +
             "</int></patelt></pattern>";
  }
  rules += "</rejectfont></selectfont></fontconfig>";
  FcConfig* config = FcInitLoadConfig();
  if (config == nullptr) return;
  FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(rules.c_str()), FcFalse);
  FcConfigBuildFonts(config);
  FcConfigDestroy(config_);
  config_ = config;
  // Every face and measure is taken anew; the faces that stay measure as before. Batches
  // hold their faces themselves.
  current_ = nullptr;
  fonts_.clear();
  faces_.clear();
  UseConfig();
}

bool PangoPdfDocument::Check(PangoFont* font) const {
  const std::string file = FontFile(font);
  if (file.empty() || checked_.count(file) > 0) return true;
  if (Intact(font)) {
    checked_.insert(file);
    return true;
  }
  if (rejected_.size() >= kMaxRejected) return true;
  Reject(file);
  return false;
}

PangoFont* PangoPdfDocument::LoadFont(const PangoFontDescription* description) const {
  for (;;) {
    PangoFont* font = pango_font_map_load_font(fontMap_, context_, description);
    if (font == nullptr || Check(font)) return font;
    g_object_unref(font);
  }
}

PangoPdfDocument::Face& PangoPdfDocument::FaceOf(const FontDescription& description) const {
  DescriptionPtr pango(pango_font_description_new());
  std::string families =
      description.face.empty() ? std::string(kDeviceFontFamily) : description.face;
  const std::string_view generic = GenericFamily(description.pitchAndFamily);
  if (!generic.empty()) families += "," + std::string(generic);
  pango_font_description_set_family(pango.get(), families.c_str());
  const int weight = description.weight > 0 ? description.weight : kNormalWeight;
  pango_font_description_set_weight(
      pango.get(), static_cast<PangoWeight>(std::clamp(weight, kLowestWeight, kHighestWeight)));
  pango_font_description_set_style(pango.get(),
                                   description.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_font_description_set_absolute_size(pango.get(), kUnitEm * PANGO_SCALE);
  const std::unique_ptr<char, Deleter<g_free>> name(pango_font_description_to_string(pango.get()));
  for (const auto& face : faces_)
    if (face->name == name.get()) return *face;

  auto face = std::make_unique<Face>();
  face->name = name.get();
  face->pango = std::move(pango);
  face->attributes.reset(pango_attr_list_new());
  pango_attr_list_insert(face->attributes.get(), pango_attr_font_desc_new(face->pango.get()));
  // Printer fonts of the time did not kern; neither does the program's printout.
  pango_attr_list_insert(face->attributes.get(), pango_attr_font_features_new("kern 0"));
  face->ascent = kUnitEm * 4 / 5;
  face->descent = kUnitEm / 5;
  face->average = kUnitEm / 2;
  face->primary.reset(LoadFont(face->pango.get()));
  if (face->primary) {
    PangoFontMetrics* metrics = pango_font_get_metrics(face->primary.get(), nullptr);
    face->ascent = static_cast<double>(pango_font_metrics_get_ascent(metrics)) / PANGO_SCALE;
    face->descent = static_cast<double>(pango_font_metrics_get_descent(metrics)) / PANGO_SCALE;
    face->leading =
        std::max(0.0, static_cast<double>(pango_font_metrics_get_height(metrics)) / PANGO_SCALE -
                          face->ascent - face->descent);
    face->average =
        static_cast<double>(pango_font_metrics_get_approximate_char_width(metrics)) / PANGO_SCALE;
    pango_font_metrics_unref(metrics);
    // The cell, leading and average width the face states, unrounded, as a printer driver
    // reports them: the OS/2 table's Windows ascent and descent (else hhea's), the line gap
    // beyond them, and xAvgCharWidth. FreeType's and Pango's own metrics are whole pixels.
    if (PANGO_IS_CAIRO_FONT(face->primary.get())) {
      cairo_scaled_font_t* scaled =
          pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(face->primary.get()));
      if (FT_Face ft = scaled != nullptr ? cairo_ft_scaled_font_lock_face(scaled) : nullptr) {
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
        const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(ft, FT_SFNT_HHEA));
        if (ft->units_per_EM > 0 && hhea != nullptr) {
          const double unit = kUnitEm / ft->units_per_EM;
          double ascent = hhea->Ascender;
          double descent = -hhea->Descender;
          if (os2 != nullptr && os2->version != 0xFFFF &&
              os2->usWinAscent + os2->usWinDescent > 0) {
            ascent = os2->usWinAscent;
            descent = os2->usWinDescent;
          }
          if (ascent + descent > 0) {
            face->ascent = ascent * unit;
            face->descent = descent * unit;
            const double hheaCell = hhea->Ascender - hhea->Descender;
            face->leading = std::max(0.0, hhea->Line_Gap - ((ascent + descent) - hheaCell)) * unit;
          }
        }
        if (os2 != nullptr && os2->version != 0xFFFF && os2->xAvgCharWidth > 0 &&
            ft->units_per_EM > 0)
          face->average = os2->xAvgCharWidth * kUnitEm / ft->units_per_EM;
        cairo_ft_scaled_font_unlock_face(scaled);
      }
    }
  }
  faces_.push_back(std::move(face));
  return *faces_.back();
}

const PangoPdfDocument::Font& PangoPdfDocument::Resolve(const FontDescription& description) const {
  for (const auto& font : fonts_)
    if (font->description == description) return *font;
  Face& face = FaceOf(description);
  auto font = std::make_unique<Font>();
  font->description = description;
  font->face = &face;
  // A positive height is the cell (ascent and descent), a negative one the em.
  const double cell = face.ascent + face.descent;
  double em = description.height < 0 ? -description.height : -deviceFont_.height;
  if (description.height > 0 && cell > 0) em = description.height * kUnitEm / cell;
  font->scale = em / kUnitEm;
  font->ascent = face.ascent * font->scale;
  font->metrics.height = description.height > 0 ? description.height
                                                : static_cast<int>(std::lround(cell * font->scale));
  const double average = face.average * font->scale;
  font->metrics.averageCharWidth = static_cast<int>(std::lround(average));
  if (description.width > 0 && average > 0) {
    font->stretch = description.width / average;
    font->metrics.averageCharWidth = description.width;
  }
  font->metrics.externalLeading = static_cast<int>(std::lround(face.leading * font->scale));
  fonts_.push_back(std::move(font));
  return *fonts_.back();
}

std::optional<PangoPdfDocument::Shaped> PangoPdfDocument::ShapeWithIntactFaces(
    const Face& face, std::string_view text) const {
  Shaped shaped;
  shaped.text = TextAsUtf8(text);
  const char* chars = shaped.text.c_str();
  const int length = static_cast<int>(shaped.text.size());
  // The direction of a line is that of its first letter, as the program's printer and the day
  // window take it: a Hebrew or Arabic name reads from the right, its portion after it.
  const PangoDirection direction =
      FirstLetterRightToLeft(shaped.text) ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_LTR;
  GList* items = pango_itemize_with_base_dir(context_, direction, chars, 0, length,
                                             face.attributes.get(), nullptr);
  items = pango_reorder_items(items);  // frees the list it is given, not the items
  bool intact = true;
  for (GList* node = items; node != nullptr; node = node->next) {
    auto* item = static_cast<PangoItem*>(node->data);
    if (!intact) {
      pango_item_free(item);
      continue;
    }
    GlyphItemPtr run(g_slice_new0(PangoGlyphItem));
    run->item = item;
    run->glyphs = pango_glyph_string_new();
    pango_shape_item(item, chars, length, nullptr, run->glyphs, PANGO_SHAPE_NONE);
    shaped.width += pango_glyph_string_get_width(run->glyphs);
    // A face seen for the first time is checked; putting it aside frees face.
    if (item->analysis.font != nullptr && !Check(item->analysis.font)) intact = false;
    shaped.runs.push_back(std::move(run));
  }
  g_list_free(items);
  if (!intact) return std::nullopt;
  return shaped;
}

const PangoPdfDocument::Shaped& PangoPdfDocument::Shape(std::string_view text) const {
  for (;;) {
    // The font is looked up anew after a damaged face has been put aside.
    Face& face = *Current().face;
    const std::string key(text);
    if (const auto it = face.shaped.find(key); it != face.shaped.end()) return it->second;
    std::optional<Shaped> shaped = ShapeWithIntactFaces(face, text);
    if (!shaped) continue;
    if (face.shaped.size() >= kShapedLimit) face.shaped.clear();
    return face.shaped.emplace(key, std::move(*shaped)).first->second;
  }
}

int PangoPdfDocument::TextWidth(std::string_view text) const {
  const Shaped& shaped = Shape(text);
  return static_cast<int>(std::lround(Current().Width(shaped.width)));
}

TextMeasure PangoPdfDocument::LineMeasure(std::string_view text) const {
  const Shaped& whole = Shape(text);
  if (whole.text != text) return Surface::LineMeasure(text);
  // The advances of the clusters that start at each byte, and the sum of those before it at
  // each byte where a cluster starts (-1 within a cluster).
  std::vector<long> advance(text.size() + 1, 0);
  std::vector<bool> starts(text.size() + 1, false);
  for (const GlyphItemPtr& run : whole.runs) {
    const PangoGlyphString* glyphs = run->glyphs;
    for (int i = 0; i < glyphs->num_glyphs; ++i) {
      const auto at = static_cast<std::size_t>(run->item->offset + glyphs->log_clusters[i]);
      advance[at] += glyphs->glyphs[i].geometry.width;
      starts[at] = true;
    }
  }
  starts[text.size()] = true;
  auto sums = std::make_shared<std::vector<long>>(text.size() + 1, -1);
  long sum = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (starts[i]) (*sums)[i] = sum;
    sum += advance[i];
  }
  const auto base = reinterpret_cast<std::uintptr_t>(text.data());
  return [this, base, sums, &font = Current()](std::string_view part) {
    const auto from = reinterpret_cast<std::uintptr_t>(part.data()) - base;
    const std::size_t to = from + part.size();
    // Pieces that end inside a cluster (and other texts) are shaped on their own.
    if (from >= sums->size() || to >= sums->size() || (*sums)[from] < 0 || (*sums)[to] < 0)
      return TextWidth(part);
    return static_cast<int>(std::lround(font.Width((*sums)[to] - (*sums)[from])));
  };
}

void PangoPdfDocument::StartPage() {
  if (pageCount_ == 0) NewPage();
}

void PangoPdfDocument::NewPage() {
  if (finished_) return;
  if (pageCount_ > 0) {
    FlushBatches();
    cairo_show_page(cr_);
  }
  ++pageCount_;
  // A white sheet under everything: cairo looks at what a page draws before it writes it,
  // and every later piece then falls within this one rectangle instead of adding to a
  // region that grows with the page.
  cairo_save(cr_);
  cairo_set_source_rgb(cr_, 1, 1, 1);
  cairo_paint(cr_);
  cairo_restore(cr_);
}

bool PangoPdfDocument::Batchable(const PangoGlyphItem& run) {
  if ((run.item->analysis.level & 1) != 0 || run.item->analysis.font == nullptr ||
      !PANGO_IS_CAIRO_FONT(run.item->analysis.font))
    return false;
  // Pango draws a box with the code of a character that no face has.
  for (int i = 0; i < run.glyphs->num_glyphs; ++i)
    if ((run.glyphs->glyphs[i].glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0) return false;
  return true;
}

void PangoPdfDocument::AddToBatch(const char* text, PangoGlyphItem& run, const Font& font, double x,
                                  double y) {
  cairo_scaled_font_t* scaled =
      pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(run.item->analysis.font));
  auto batch = std::find_if(batches_.begin(), batches_.end(), [&](const Batch& b) {
    return b.font == scaled && b.scale == font.scale && b.stretch == font.stretch;
  });
  if (batch == batches_.end()) {
    batches_.push_back(
        {cairo_scaled_font_reference(scaled), font.scale, font.stretch, {}, {}, {}, {}});
    batch = batches_.end() - 1;
  }
  // As Pango's own renderer places a run, with the text of each cluster for copying out.
  const PangoGlyphString* glyphs = run.glyphs;
  long position = 0;
  for (int i = 0; i < glyphs->num_glyphs; ++i) {
    const PangoGlyphInfo& glyph = glyphs->glyphs[i];
    if (glyph.glyph != PANGO_GLYPH_EMPTY) {
      batch->glyphs.push_back(
          {glyph.glyph, x + font.Width(position + glyph.geometry.x_offset),
           y + static_cast<double>(glyph.geometry.y_offset) / PANGO_SCALE * font.scale});
      batch->advances.push_back(static_cast<double>(glyph.geometry.width) / PANGO_SCALE / kUnitEm);
    }
    position += glyph.geometry.width;
  }
  PangoGlyphItemIter cluster;
  for (bool more = pango_glyph_item_iter_init_start(&cluster, &run, text); more;
       more = pango_glyph_item_iter_next_cluster(&cluster)) {
    int count = 0;
    for (int i = cluster.start_glyph; i < cluster.end_glyph; ++i)
      if (glyphs->glyphs[i].glyph != PANGO_GLYPH_EMPTY) ++count;
    batch->clusters.push_back({cluster.end_index - cluster.start_index, count});
  }
  batch->text.append(text + run.item->offset, static_cast<std::size_t>(run.item->length));
}

void PangoPdfDocument::CompensateWidths() {
  // cairo's text state as it writes the batches in order: the origin of the text position (set
  // at a new text matrix, a new line or a jump of more than 10 ems from where it expects the
  // next glyph), that expectation (the advances since it last wrote out its glyphs, which it
  // does at a change of face and every 200 glyphs), in ems from the origin, where the last
  // glyph ended, and how far a viewer is behind cairo's own reckoning.
  bool started = false;
  double xScale = 0;
  double yScale = 0;
  double originX = 0;
  double originY = 0;
  double expected = 0;
  double end = 0;
  std::size_t buffered = 0;
  double lag = 0;
  for (Batch& batch : batches_) {
    const double emX = kUnitEm * batch.scale * batch.stretch;  // device units
    const double emY = kUnitEm * batch.scale;
    const bool newMatrix = !started || emX != xScale || emY != yScale;
    started = true;
    xScale = emX;
    yScale = emY;
    expected = end;  // a new face: the glyphs so far written out
    buffered = 0;
    for (std::size_t i = 0; i < batch.glyphs.size(); ++i) {
      cairo_glyph_t& glyph = batch.glyphs[i];
      double x = (glyph.x + lag * emX - originX) / emX;
      const bool moved = std::abs(x - expected) > kLargestTextAdjustment ||
                         std::abs((glyph.y - originY) / emY) > kSameBaseline;
      if ((newMatrix && i == 0) || moved) {
        originX = glyph.x;
        originY = glyph.y;
        lag = 0;
        x = 0;
        expected = 0;
        buffered = 0;
      }
      glyph.x = originX + x * emX;
      const double advance = batch.advances[i];
      expected += advance;
      end = x + advance;
      if (++buffered == kGlyphsWrittenAtOnce) {
        expected = end;
        buffered = 0;
      }
      lag += advance - WidthInFile(advance);
    }
  }
}

void PangoPdfDocument::FlushBatches() {
  CompensateWidths();
  for (Batch& batch : batches_) {
    // The face at the unit size, scaled to the size of the batch.
    cairo_matrix_t matrix;
    cairo_scaled_font_get_font_matrix(batch.font, &matrix);
    cairo_matrix_scale(&matrix, batch.scale * batch.stretch, batch.scale);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_scaled_font_get_font_options(batch.font, options);
    cairo_set_font_face(cr_, cairo_scaled_font_get_font_face(batch.font));
    cairo_set_font_matrix(cr_, &matrix);
    cairo_set_font_options(cr_, options);
    cairo_font_options_destroy(options);
    cairo_show_text_glyphs(cr_, batch.text.data(), static_cast<int>(batch.text.size()),
                           batch.glyphs.data(), static_cast<int>(batch.glyphs.size()),
                           batch.clusters.data(), static_cast<int>(batch.clusters.size()),
                           cairo_text_cluster_flags_t{});
    cairo_scaled_font_destroy(batch.font);
  }
  batches_.clear();
}

void PangoPdfDocument::DrawTextLine(std::string_view line, int x, int top) {
  if (finished_ || line.empty()) return;
  StartPage();
  const Shaped& shaped = Shape(line);
  const Font& font = Current();
  const double baseline = top + font.ascent;
  double left = x;
  for (const GlyphItemPtr& run : shaped.runs) {
    if (Batchable(*run)) {
      AddToBatch(shaped.text.c_str(), *run, font, left, baseline);
    } else {
      cairo_save(cr_);
      cairo_translate(cr_, left, baseline);
      cairo_scale(cr_, font.scale * font.stretch, font.scale);
      cairo_move_to(cr_, 0, 0);
      pango_cairo_show_glyph_item(cr_, shaped.text.c_str(), run.get());
      cairo_restore(cr_);
    }
    left += font.Width(pango_glyph_string_get_width(run->glyphs));
  }
}

void PangoPdfDocument::DrawLine(int x0, int y0, int x1, int y1) {
  if (finished_) return;
  StartPage();
  cairo_move_to(cr_, x0, y0);
  cairo_line_to(cr_, x1, y1);
  cairo_stroke(cr_);
}

void PangoPdfDocument::FillRectangle(const PageRect& rect) {
  if (finished_) return;
  StartPage();
  cairo_rectangle(cr_, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  cairo_fill_preserve(cr_);
  cairo_stroke(cr_);
}

bool PangoPdfDocument::HasFonts() const {
  const FcFontSet* fonts = FcConfigGetFonts(config_, FcSetSystem);
  const FcFontSet* added = FcConfigGetFonts(config_, FcSetApplication);
  return (fonts != nullptr && fonts->nfont > 0) || (added != nullptr && added->nfont > 0);
}

bool PangoPdfDocument::HasFamily(std::string_view family) const {
  FcPattern* pattern = FcPatternCreate();
  const std::string name(family);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcConfigSubstitute(config_, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  // The family itself and those fontconfig binds to it as its equals (the metric aliases).
  std::vector<std::string> equals;
  FcValue value;
  FcValueBinding binding = FcValueBindingWeak;
  for (int i = 0; FcPatternGetWithBinding(pattern, FC_FAMILY, i, &value, &binding) == FcResultMatch;
       ++i) {
    if (value.type == FcTypeString && (i == 0 || binding != FcValueBindingWeak))
      equals.emplace_back(reinterpret_cast<const char*>(value.u.s));
  }
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config_, pattern, &result);
  bool there = false;
  FcChar8* found = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch) {
    for (const std::string& equal : equals)
      if (FcStrCmpIgnoreCase(found, reinterpret_cast<const FcChar8*>(equal.c_str())) == 0)
        there = true;
  }
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return there;
}

std::string PangoPdfDocument::FaceName(const FontDescription& description) const {
  const Font& font = Resolve(description);
  PangoFont* primary = font.face->primary.get();
  if (primary == nullptr || !PANGO_IS_FC_FONT(primary)) return {};
  FcPattern* pattern = pango_fc_font_get_pattern(PANGO_FC_FONT(primary));
  FcChar8* family = nullptr;
  FcChar8* style = nullptr;
  std::string name;
  if (FcPatternGetString(pattern, FC_FAMILY, 0, &family) == FcResultMatch)
    name = reinterpret_cast<const char*>(family);
  if (FcPatternGetString(pattern, FC_STYLE, 0, &style) == FcResultMatch)
    name += " " + std::string(reinterpret_cast<const char*>(style));
  return name;
}

FileError PangoPdfDocument::Bytes(std::string& pdf) {
  pdf.clear();
  if (!finished_) {
    finished_ = true;
    FlushBatches();
    if (pageCount_ > 0) cairo_show_page(cr_);
    cairo_surface_finish(surface_);
  }
  if (writeFailed_ || cairo_status(cr_) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS)
    return FileError::OutOfMemory;
  pdf = bytes_;
  return FileError::None;
}

}  // namespace
}  // namespace kelvora

extern "C" __attribute__((visibility("default"))) const char* kelvora_pdf_module_version() {
  return kelvora::kPdfModuleVersion;
}

extern "C" __attribute__((visibility("default"))) kelvora::PdfDocument* kelvora_new_pdf_document(
    const kelvora::PdfOptions& options) {
  try {
    return new kelvora::PangoPdfDocument(options);
  } catch (const std::exception&) {
    return nullptr;
  }
}
