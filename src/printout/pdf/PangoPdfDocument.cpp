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
#include <array>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <thread>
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
  const std::unique_ptr<gchar, Deleter<g_free>> escaped(
      g_markup_escape_text(text.data(), static_cast<gssize>(text.size())));
  return escaped ? std::string(escaped.get()) : std::string();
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
  // A page of the set at a time: its characters, then their glyphs and advances in one call
  // each (a face has thousands of characters).
  constexpr std::size_t kPageSize = FC_CHARSET_MAP_SIZE * 32;
  std::array<hb_codepoint_t, kPageSize> codes{};
  std::array<hb_codepoint_t, kPageSize> found{};  // their glyphs
  std::array<hb_position_t, kPageSize> advances{};
  FcChar32 map[FC_CHARSET_MAP_SIZE];
  FcChar32 next = 0;
  for (FcChar32 page = FcCharSetFirstPage(characters, map, &next); page != FC_CHARSET_DONE;
       page = FcCharSetNextPage(characters, map, &next)) {
    unsigned count = 0;
    for (int word = 0; word < FC_CHARSET_MAP_SIZE; ++word)
      for (int bit = 0; bit < 32; ++bit)
        if ((map[word] & (1u << bit)) != 0)
          codes[count++] = page + static_cast<FcChar32>(word * 32 + bit);
    if (count == 0) continue;
    constexpr unsigned kStride = sizeof(hb_codepoint_t);
    // It stops at the first character without a glyph.
    if (hb_font_get_nominal_glyphs(hb, count, codes.data(), kStride, found.data(), kStride) !=
        count)
      return false;
    hb_font_get_glyph_h_advances(hb, count, found.data(), kStride, advances.data(),
                                 sizeof(hb_position_t));
    for (unsigned i = 0; i < count; ++i) {
      const hb_codepoint_t c = codes[i];
      if (found[i] >= glyphs || advances[i] < 0 || advances[i] > largest) return false;
      if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
        if (advances[i] == 0) return false;
        alphanumerics.push_back(found[i]);
      }
    }
  }
  return AlphanumericsLoad(font, alphanumerics);
}

// cairo 1.16 writes the width of each glyph of an embedded font into the file cut to whole
// thousandths of an em, and viewers set the glyphs of a line by those widths; it places a glyph
// apart only where it strays from its own, exact, reckoning by 3 thousandths or more. Left
// alone, a line would come out up to a thousandth of an em a glyph narrower than measured, so
// with such a cairo each glyph is given where the viewer's reckoning needs it to land where the
// layout put it. cairo 1.18 writes the widths exactly; of the snapshots between, those from
// 1.17.6 on are taken to do so too.
bool WidthsCutToThousandths() { return cairo_version() < CAIRO_VERSION_ENCODE(1, 17, 6); }
constexpr double kThousandthsPerEm = 1000;
constexpr double kLargestTextAdjustment = 10;      // ems: cairo moves the text position beyond
constexpr double kSameBaseline = 0.001;            // ems: cairo's tolerance for one baseline
constexpr std::size_t kGlyphsWrittenAtOnce = 200;  // cairo's buffer of glyphs

double WidthInFile(double ems) {
  return std::floor(ems * kThousandthsPerEm + 1e-6) / kThousandthsPerEm;
}

// Whether a paragraph of UTF-8 text is written from right to left: the direction of its first
// strong letter, as the bidirectional algorithm finds it.
bool RightToLeftParagraph(std::string_view utf8) {
  std::vector<FriBidiChar> characters(utf8.size());
  const FriBidiStrIndex count =
      fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, utf8.data(),
                                 static_cast<FriBidiStrIndex>(utf8.size()), characters.data());
  std::vector<FriBidiCharType> types(static_cast<std::size_t>(count));
  fribidi_get_bidi_types(characters.data(), count, types.data());
  return fribidi_get_par_direction(types.data(), count) == FRIBIDI_PAR_RTL;
}

// Runs the jobs it is given one after another, in their order, on a thread of its own.
class JobThread {
 public:
  JobThread() : thread_([this] { Work(); }) {}
  JobThread(const JobThread&) = delete;
  JobThread& operator=(const JobThread&) = delete;
  ~JobThread() {
    Stop();
    thread_.join();
  }

  // Runs what is left, then ends the thread; nothing is posted after.
  void Stop() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
  }

  void Post(std::function<void()> job) {
    {
      const std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
    }
    changed_.notify_all();
  }
  // Until every job posted has run.
  void Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return jobs_.empty() && !running_; });
  }

 private:
  void Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) return;
      std::function<void()> job = std::move(jobs_.front());
      jobs_.pop_front();
      running_ = true;
      lock.unlock();
      job();
      lock.lock();
      running_ = false;
      changed_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::function<void()>> jobs_;
  bool running_ = false;
  bool stopping_ = false;
  std::thread thread_;  // last: it starts once the rest is there
};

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
    if (selected_ && *selected_ == font) return;  // the printouts select a font for every cell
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
  std::string Failure() const override;

 private:
  void DrawTextLine(std::string_view line, int x, int top) override;
  // The pieces of text from one shaping of the whole: the advances of its clusters summed.
  TextMeasure LineMeasure(std::string_view text) const override;

  // A text as Pango sets it at the unit size: its runs of one font and direction, shaped, in
  // the order they are drawn from left to right; or a line of a text that runs from left to
  // right only, whose runs are cut from the text's.
  struct Shaped {
    std::string text;  // what the runs point into
    std::vector<GlyphItemPtr> runs;
    long width = 0;  // Pango units
    // Of a whole text: at each byte where a cluster starts, and at its end, the advances of the
    // clusters before it (-1 within a cluster).
    std::vector<long> before;
    bool leftToRight = true;  // every run
  };
  // Shared, so that a measure of a text outlives its place in the cache.
  using ShapedPtr = std::shared_ptr<const Shaped>;
  // Texts by their bytes, looked up without a copy of the text.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };
  // A family, weight and style at the unit size, which every size of it is drawn from.
  struct Face {
    std::string name;  // Pango's description of it
    DescriptionPtr pango;
    AttributesPtr attributes;            // the description and the features of every text
    PangoAttribute* features = nullptr;  // in attributes
    FcCharSet* characters = nullptr;     // those of primary, which Pango's coverage is
    FontPtr primary;                     // the face the family gives, which the metrics are of
    double ascent = 0;                   // at the unit size
    double descent = 0;
    double leading = 0;
    double average = 0;
    std::unordered_map<std::string, ShapedPtr, TextHash, std::equal_to<>> shaped;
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
  // The cell, leading and average width of face's primary font.
  static void ReadMetrics(Face& face);
  PangoFont* LoadFont(const PangoFontDescription* description) const;
  // text in the font in use, shaped once and kept.
  ShapedPtr Shape(std::string_view text) const;
  // Shaped text, or nothing when a face it took was damaged: that face is then put aside and
  // fontconfig's fonts read again without it.
  std::optional<Shaped> ShapeWithIntactFaces(const Face& face, std::string_view text) const;
  // A line of the text last measured for wrapping in face, cut from its runs, or nothing when
  // line is no such line: its lines are drawn as they were measured, without shaping them again.
  std::optional<Shaped> LineOfMeasured(const Face& face, std::string_view line) const;
  // The one run Pango's itemizer makes of text when the face's own font has every character and
  // all of them are Latin or common and set from left to right (the texts of a printout, but
  // for names in other scripts), made without it: the itemizer takes as long as the shaping.
  // Null for other texts.
  PangoItem* SingleRun(const Face& face, std::string_view text) const;
  bool Check(PangoFont* font) const;
  void Reject(const std::string& file) const;
  void UseConfig() const;
  void StartPage();
  // Whether a run can wait in a batch: glyphs of a face.
  static bool Batchable(const PangoGlyphItem& run);
  // Adds a run whose left end of the baseline is at (x, y) to the batch of its face and size:
  // its glyphs from left to right, each cluster with its characters, so that the text of a run
  // reads as words in either direction.
  void AddToBatch(const char* text, PangoGlyphItem& run, const Font& font, double x, double y);
  struct Batch;
  // Draws the batches of a page: cairo weighs every drawing call of a page before it writes
  // it, so a page of texts goes much faster as one call per face than as a call per text.
  void DrawBatches(std::vector<Batch>& batches);
  // Moves the glyphs of the batches so that a viewer, which sets them by the widths the file
  // holds, draws each where its exact advance puts it (see WidthInFile).
  static void CompensateWidths(std::vector<Batch>& batches);
  // Hands the page's batches to the drawing.
  void PostBatches();
  static cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length);
  // cairo's first error, of the drawing or of the document.
  cairo_status_t Status() const;

  PdfOptions options_;
  int resolution_;
  int pageWidth_;
  int pageHeight_;
  FontDescription deviceFont_;
  std::optional<FontDescription> selected_;  // nothing: the device's own font
  std::string bytes_;
  bool writeFailed_ = false;
  const bool widthsCutToThousandths_ = WidthsCutToThousandths();
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  PangoFontMap* fontMap_ = nullptr;
  PangoContext* context_ = nullptr;
  mutable FcConfig* config_ = nullptr;
  mutable std::vector<std::string> rejected_;  // font files put aside, with their face index
  mutable std::set<std::string> checked_;      // those found intact
  // The fonts that passed Check, held so that no other font takes their address: every
  // shaping asks again.
  mutable std::unordered_map<PangoFont*, FontPtr> passed_;
  mutable std::vector<std::unique_ptr<Face>> faces_;
  mutable std::vector<std::unique_ptr<Font>> fonts_;
  mutable const Font* current_ = nullptr;  // of selected_, once resolved
  // The text LineMeasure last measured, where the caller holds it.
  struct Measured {
    const Face* face = nullptr;
    const char* at = nullptr;
    ShapedPtr shaped;
  };
  mutable Measured measured_;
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
  // cairo draws on a thread of its own, in the order the drawing comes: it writes a page while
  // the layout sets the next. Everything that touches cr_ and surface_ runs there, but for
  // what Pango draws itself, which waits for the drawing before it.
  mutable JobThread drawing_;
};

PangoPdfDocument::PangoPdfDocument(const PdfOptions& options)
    : options_(options), resolution_(std::clamp(options.resolution, 72, 4800)) {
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

  // fontconfig's own configuration, which Pango reads in any case. A new font map works on it
  // already: giving it the map again would start the map anew (a fifth of a millisecond);
  // only a configuration of our own (Reject) is given.
  config_ = FcConfigReference(nullptr);
  fontMap_ = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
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
  drawing_.Wait();
  for (Batch& batch : batches_) cairo_scaled_font_destroy(batch.font);
  fonts_.clear();
  faces_.clear();
  passed_.clear();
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
  measured_ = {};
  fonts_.clear();
  faces_.clear();
  passed_.clear();
  UseConfig();
}

bool PangoPdfDocument::Check(PangoFont* font) const {
  if (passed_.contains(font)) return true;
  const std::string file = FontFile(font);
  bool passes = file.empty() || checked_.count(file) > 0;
  if (!passes && Intact(font)) {
    checked_.insert(file);
    passes = true;
  }
  if (!passes && rejected_.size() < kMaxRejected) {
    Reject(file);
    return false;
  }
  passed_.emplace(font, FontPtr(PANGO_FONT(g_object_ref(font))));
  return true;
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
  face->features = pango_attr_font_features_new("kern 0");
  pango_attr_list_insert(face->attributes.get(), face->features);
  face->ascent = kUnitEm * 4 / 5;
  face->descent = kUnitEm / 5;
  face->average = kUnitEm / 2;
  face->primary.reset(LoadFont(face->pango.get()));
  if (face->primary) ReadMetrics(*face);
  if (face->primary && PANGO_IS_FC_FONT(face->primary.get()) &&
      FcPatternGetCharSet(pango_fc_font_get_pattern(PANGO_FC_FONT(face->primary.get())), FC_CHARSET,
                          0, &face->characters) != FcResultMatch)
    face->characters = nullptr;
  faces_.push_back(std::move(face));
  return *faces_.back();
}

void PangoPdfDocument::ReadMetrics(Face& face) {
  // The cell, leading and average width the face states, unrounded, as a printer driver reports
  // them: the OS/2 table's Windows ascent and descent (else hhea's), the line gap beyond them,
  // and xAvgCharWidth. FreeType's and Pango's own metrics are whole pixels; Pango's stand in
  // where the tables say nothing (it measures an average width by shaping a sample text, which
  // takes longer than all the rest of a face).
  bool haveCell = false;
  bool haveAverage = false;
  if (PANGO_IS_CAIRO_FONT(face.primary.get())) {
    cairo_scaled_font_t* scaled =
        pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(face.primary.get()));
    if (FT_Face ft = scaled != nullptr ? cairo_ft_scaled_font_lock_face(scaled) : nullptr) {
      const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
      const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(ft, FT_SFNT_HHEA));
      const bool haveOs2 = os2 != nullptr && os2->version != 0xFFFF;
      if (ft->units_per_EM > 0 && hhea != nullptr) {
        const double unit = kUnitEm / ft->units_per_EM;
        double ascent = hhea->Ascender;
        double descent = -hhea->Descender;
        if (haveOs2 && os2->usWinAscent + os2->usWinDescent > 0) {
          ascent = os2->usWinAscent;
          descent = os2->usWinDescent;
        }
        if (ascent + descent > 0) {
          face.ascent = ascent * unit;
          face.descent = descent * unit;
          const double hheaCell = hhea->Ascender - hhea->Descender;
          face.leading = std::max(0.0, hhea->Line_Gap - ((ascent + descent) - hheaCell)) * unit;
          haveCell = true;
        }
      }
      if (haveOs2 && os2->xAvgCharWidth > 0 && ft->units_per_EM > 0) {
        face.average = os2->xAvgCharWidth * kUnitEm / ft->units_per_EM;
        haveAverage = true;
      }
      cairo_ft_scaled_font_unlock_face(scaled);
    }
  }
  if (haveCell && haveAverage) return;
  PangoFontMetrics* metrics = pango_font_get_metrics(face.primary.get(), nullptr);
  if (!haveCell) {
    face.ascent = static_cast<double>(pango_font_metrics_get_ascent(metrics)) / PANGO_SCALE;
    face.descent = static_cast<double>(pango_font_metrics_get_descent(metrics)) / PANGO_SCALE;
    face.leading =
        std::max(0.0, static_cast<double>(pango_font_metrics_get_height(metrics)) / PANGO_SCALE -
                          face.ascent - face.descent);
  }
  if (!haveAverage)
    face.average =
        static_cast<double>(pango_font_metrics_get_approximate_char_width(metrics)) / PANGO_SCALE;
  pango_font_metrics_unref(metrics);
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
  GList* items = nullptr;
  if (PangoItem* single = SingleRun(face, shaped.text)) {
    items = g_list_prepend(nullptr, single);
  } else {
    // The direction of a line is that of its first letter, as the program's printer and the
    // day window take it: a Hebrew or Arabic name reads from the right, its portion after it.
    const PangoDirection direction =
        RightToLeftParagraph(shaped.text) ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_LTR;
    items = pango_itemize_with_base_dir(context_, direction, chars, 0, length,
                                        face.attributes.get(), nullptr);
    items = pango_reorder_items(items);  // frees the list it is given, not the items
  }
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
    if ((item->analysis.level & 1) != 0) shaped.leftToRight = false;
    // A face seen for the first time is checked; putting it aside frees face.
    if (item->analysis.font != nullptr && !Check(item->analysis.font)) intact = false;
    shaped.runs.push_back(std::move(run));
  }
  g_list_free(items);
  if (!intact) return std::nullopt;

  // The advances of the clusters that start at each byte, summed in the order of the text.
  const auto size = static_cast<std::size_t>(length);
  std::vector<long> advance(size + 1, 0);
  std::vector<bool> starts(size + 1, false);
  for (const GlyphItemPtr& run : shaped.runs) {
    const PangoGlyphString* glyphs = run->glyphs;
    for (int i = 0; i < glyphs->num_glyphs; ++i) {
      const auto at = static_cast<std::size_t>(run->item->offset + glyphs->log_clusters[i]);
      advance[at] += glyphs->glyphs[i].geometry.width;
      starts[at] = true;
    }
  }
  starts[size] = true;
  shaped.before.assign(size + 1, -1);
  long sum = 0;
  for (std::size_t i = 0; i <= size; ++i) {
    if (starts[i]) shaped.before[i] = sum;
    sum += advance[i];
  }
  return shaped;
}

PangoItem* PangoPdfDocument::SingleRun(const Face& face, std::string_view text) const {
  if (options_.itemizeEveryText || face.characters == nullptr || text.empty()) return nullptr;
  bool latin = false;
  int count = 0;
  for (const char* at = text.data(); at < text.data() + text.size(); at = g_utf8_next_char(at)) {
    const gunichar c = g_utf8_get_char(at);
    ++count;
    // Printable characters before the general punctuation, where no emoji is.
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c >= 0x2000) return nullptr;
    const GUnicodeScript script = g_unichar_get_script(c);
    if (script == G_UNICODE_SCRIPT_LATIN)
      latin = true;
    else if (script != G_UNICODE_SCRIPT_COMMON && script != G_UNICODE_SCRIPT_INHERITED)
      return nullptr;
    // Nothing that is not set from left to right at the paragraph's own level.
    const FriBidiCharType type = fribidi_get_bidi_type(c);
    if (FRIBIDI_IS_RTL(type) || FRIBIDI_IS_ARABIC(type) || FRIBIDI_IS_EXPLICIT(type) ||
        FRIBIDI_IS_ISOLATE(type))
      return nullptr;
    // The itemizer gives a character the first font of the fontset that has it.
    if (!FcCharSetHasChar(face.characters, c)) return nullptr;
  }
  // As the itemizer fills it: the context's language, which has the Latin script; the features
  // of the text.
  PangoItem* item = pango_item_new();
  item->offset = 0;
  item->length = static_cast<int>(text.size());
  item->num_chars = count;
  item->analysis.font = PANGO_FONT(g_object_ref(face.primary.get()));
  item->analysis.level = 0;
  item->analysis.gravity = PANGO_GRAVITY_SOUTH;
  item->analysis.script = latin ? PANGO_SCRIPT_LATIN : PANGO_SCRIPT_COMMON;
  item->analysis.language = pango_context_get_language(context_);
  item->analysis.extra_attrs = g_slist_prepend(nullptr, pango_attribute_copy(face.features));
  return item;
}

std::optional<PangoPdfDocument::Shaped> PangoPdfDocument::LineOfMeasured(
    const Face& face, std::string_view line) const {
  const Shaped* whole = measured_.shaped.get();
  if (whole == nullptr || measured_.face != &face || !whole->leftToRight || whole->before.empty() ||
      line.data() < measured_.at || line.data() + line.size() > measured_.at + whole->text.size())
    return std::nullopt;
  const auto from = static_cast<std::size_t>(line.data() - measured_.at);
  const std::size_t to = from + line.size();
  // The same bytes, from a cluster's start to another's: the line as the measure saw it.
  if (whole->text.compare(from, line.size(), line) != 0 || whole->before[from] < 0 ||
      whole->before[to] < 0)
    return std::nullopt;
  Shaped cut;
  cut.text = whole->text;
  const char* text = cut.text.c_str();
  for (const GlyphItemPtr& run : whole->runs) {
    const auto start = static_cast<std::size_t>(run->item->offset);
    const std::size_t end = start + static_cast<std::size_t>(run->item->length);
    if (end <= from || start >= to) continue;
    GlyphItemPtr part(pango_glyph_item_copy(run.get()));
    if (from > start)
      pango_glyph_item_free(
          pango_glyph_item_split(part.get(), text, static_cast<int>(from - start)));
    if (to < end)
      part.reset(
          pango_glyph_item_split(part.get(), text, static_cast<int>(to) - part->item->offset));
    cut.width += pango_glyph_string_get_width(part->glyphs);
    cut.runs.push_back(std::move(part));
  }
  return cut;
}

PangoPdfDocument::ShapedPtr PangoPdfDocument::Shape(std::string_view text) const {
  for (;;) {
    // The font is looked up anew after a damaged face has been put aside.
    Face& face = *Current().face;
    if (const auto it = face.shaped.find(text); it != face.shaped.end()) return it->second;
    std::optional<Shaped> shaped = LineOfMeasured(face, text);
    if (!shaped) shaped = ShapeWithIntactFaces(face, text);
    if (!shaped) continue;
    if (face.shaped.size() >= kShapedLimit) face.shaped.clear();
    auto kept = std::make_shared<const Shaped>(std::move(*shaped));
    face.shaped.emplace(std::string(text), kept);
    return kept;
  }
}

int PangoPdfDocument::TextWidth(std::string_view text) const {
  const ShapedPtr shaped = Shape(text);
  return static_cast<int>(std::lround(Current().Width(shaped->width)));
}

TextMeasure PangoPdfDocument::LineMeasure(std::string_view text) const {
  ShapedPtr whole = Shape(text);
  if (whole->text != text || whole->before.empty()) return Surface::LineMeasure(text);
  measured_ = {Current().face, text.data(), whole};
  const auto base = reinterpret_cast<std::uintptr_t>(text.data());
  return [this, base, whole = std::move(whole), &font = Current()](std::string_view part) {
    const std::vector<long>& before = whole->before;
    const auto from = reinterpret_cast<std::uintptr_t>(part.data()) - base;
    const std::size_t to = from + part.size();
    // Pieces that end inside a cluster (and other texts) are shaped on their own.
    if (from >= before.size() || to >= before.size() || before[from] < 0 || before[to] < 0)
      return TextWidth(part);
    return static_cast<int>(std::lround(font.Width(before[to] - before[from])));
  };
}

void PangoPdfDocument::StartPage() {
  if (pageCount_ == 0) NewPage();
}

void PangoPdfDocument::NewPage() {
  if (finished_) return;
  if (pageCount_ > 0) {
    PostBatches();
    drawing_.Post([this] { cairo_show_page(cr_); });
  }
  ++pageCount_;
  // A white sheet under everything: cairo looks at what a page draws before it writes it,
  // and every later piece then falls within this one rectangle instead of adding to a
  // region that grows with the page.
  drawing_.Post([this] {
    cairo_save(cr_);
    cairo_set_source_rgb(cr_, 1, 1, 1);
    cairo_paint(cr_);
    cairo_restore(cr_);
  });
}

void PangoPdfDocument::PostBatches() {
  if (batches_.empty()) return;
  if (widthsCutToThousandths_) CompensateWidths(batches_);
  auto batches = std::make_shared<std::vector<Batch>>(std::exchange(batches_, {}));
  drawing_.Post([this, batches] { DrawBatches(*batches); });
}

bool PangoPdfDocument::Batchable(const PangoGlyphItem& run) {
  if (run.item->analysis.font == nullptr || !PANGO_IS_CAIRO_FONT(run.item->analysis.font))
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
  // The clusters from left to right as their glyphs stand: a right-to-left run's from its end
  // back, its glyphs then (end_glyph, start_glyph].
  const bool rightToLeft = (run.item->analysis.level & 1) != 0;
  PangoGlyphItemIter cluster;
  for (bool more = rightToLeft ? pango_glyph_item_iter_init_end(&cluster, &run, text)
                               : pango_glyph_item_iter_init_start(&cluster, &run, text);
       more; more = rightToLeft ? pango_glyph_item_iter_prev_cluster(&cluster)
                                : pango_glyph_item_iter_next_cluster(&cluster)) {
    const int first = rightToLeft ? cluster.end_glyph + 1 : cluster.start_glyph;
    const int last = rightToLeft ? cluster.start_glyph + 1 : cluster.end_glyph;
    int count = 0;
    for (int i = first; i < last; ++i)
      if (glyphs->glyphs[i].glyph != PANGO_GLYPH_EMPTY) ++count;
    batch->clusters.push_back({cluster.end_index - cluster.start_index, count});
    batch->text.append(text + cluster.start_index,
                       static_cast<std::size_t>(cluster.end_index - cluster.start_index));
  }
}

void PangoPdfDocument::CompensateWidths(std::vector<Batch>& batches) {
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
  for (Batch& batch : batches) {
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

void PangoPdfDocument::DrawBatches(std::vector<Batch>& batches) {
  for (Batch& batch : batches) {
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
  batches.clear();
}

void PangoPdfDocument::DrawTextLine(std::string_view line, int x, int top) {
  if (finished_ || line.empty()) return;
  StartPage();
  const ShapedPtr shaped = Shape(line);
  const Font& font = Current();
  const double baseline = top + font.ascent;
  double left = x;
  for (const GlyphItemPtr& run : shaped->runs) {
    if (Batchable(*run)) {
      AddToBatch(shaped->text.c_str(), *run, font, left, baseline);
    } else {
      // Pango draws on this thread: its fonts are the layout's.
      PostBatches();
      drawing_.Wait();
      cairo_save(cr_);
      cairo_translate(cr_, left, baseline);
      cairo_scale(cr_, font.scale * font.stretch, font.scale);
      cairo_move_to(cr_, 0, 0);
      pango_cairo_show_glyph_item(cr_, shaped->text.c_str(), run.get());
      cairo_restore(cr_);
    }
    left += font.Width(pango_glyph_string_get_width(run->glyphs));
  }
}

void PangoPdfDocument::DrawLine(int x0, int y0, int x1, int y1) {
  if (finished_) return;
  StartPage();
  drawing_.Post([this, x0, y0, x1, y1] {
    cairo_move_to(cr_, x0, y0);
    cairo_line_to(cr_, x1, y1);
    cairo_stroke(cr_);
  });
}

void PangoPdfDocument::FillRectangle(const PageRect& rect) {
  if (finished_) return;
  StartPage();
  drawing_.Post([this, rect] {
    cairo_rectangle(cr_, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    cairo_fill_preserve(cr_);
    cairo_stroke(cr_);
  });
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
    PostBatches();
    drawing_.Post([this, pages = pageCount_] {
      if (pages > 0) cairo_show_page(cr_);
      cairo_surface_finish(surface_);
    });
    // Nothing is drawn any more: the drawing thread ends once cairo has written the document
    // (while the document is saved), and the shaped texts go while it writes the last page.
    drawing_.Stop();
    measured_ = {};
    for (const auto& face : faces_) face->shaped.clear();
  }
  drawing_.Wait();
  // Our writer fails only when the bytes find no memory.
  if (writeFailed_) return FileError::OutOfMemory;
  const cairo_status_t status = Status();
  if (status == CAIRO_STATUS_NO_MEMORY) return FileError::OutOfMemory;
  if (status != CAIRO_STATUS_SUCCESS) return FileError::Other;
  pdf = bytes_;
  return FileError::None;
}

cairo_status_t PangoPdfDocument::Status() const {
  const cairo_status_t drawing = cairo_status(cr_);
  return drawing != CAIRO_STATUS_SUCCESS ? drawing : cairo_surface_status(surface_);
}

std::string PangoPdfDocument::Failure() const {
  drawing_.Wait();
  if (writeFailed_) return cairo_status_to_string(CAIRO_STATUS_NO_MEMORY);
  const cairo_status_t status = Status();
  return status != CAIRO_STATUS_SUCCESS ? cairo_status_to_string(status) : std::string();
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
