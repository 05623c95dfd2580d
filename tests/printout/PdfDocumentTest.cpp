// The PDF document of the module kvtool loads, over the system's fonts (fonts-liberation and
// fonts-dejavu-core are installed with the build); its files are read back with poppler's
// tools.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "day/DayModel.h"
#include "food/FoodTable.h"
#include "food/Foods.h"
#include "printout/AnalysisReport.h"
#include "printout/PdfDocument.h"
#include "printout/PlanReport.h"
#include "printout/ReportFont.h"

namespace kelvora {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a command prints on its standard output.
std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "printout-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::unique_ptr<PdfDocument> Document(const PdfOptions& options = {}) {
  std::string why;
  std::unique_ptr<PdfDocument> pdf = NewPdfDocument(KV_PDF_MODULE, options, why);
  EXPECT_TRUE(pdf) << why;
  return pdf;
}

FontDescription Times(int height, int weight = 400, bool italic = false) {
  FontDescription font;
  font.face = "Times New Roman";
  font.height = height;
  font.weight = weight;
  font.italic = italic;
  font.pitchAndFamily = kRomanFamily;
  return font;
}

// text without its blanks and line ends: poppler guesses where words end from the gaps between
// glyphs, and the shaped advances of Arabic letters joined to each other leave gaps of their
// own, which it reads as blanks at some positions on the page.
std::string WithoutBlanks(std::string text) {
  std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
  return text;
}

// The text pdftotext reads from a document, or what went wrong.
std::string TextOf(PdfDocument& pdf, const fs::path& file, const std::string& options = "") {
  const FileError error = pdf.Save(file);
  if (error != FileError::None) return "not saved";
  return Output("pdftotext " + options + " '" + file.string() + "' -");
}

// text without the marks pdftotext puts around a right-to-left run (U+202A to U+202E).
std::string WithoutDirectionMarks(std::string text) {
  for (const char* mark :
       {"\xE2\x80\xAA", "\xE2\x80\xAB", "\xE2\x80\xAC", "\xE2\x80\xAD", "\xE2\x80\xAE"})
    for (std::size_t at; (at = text.find(mark)) != std::string::npos;) text.erase(at, 3);
  return text;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::size_t start = 0;
  for (std::size_t at = 0; at <= text.size(); ++at) {
    if (at < text.size() && text[at] != ' ' && text[at] != '\n' && text[at] != '\f') continue;
    if (at > start) words.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  return words;
}

// A word pdftotext -bbox found: its text and its box in points.
struct PlacedWord {
  std::string text;
  double xMin = 0;
  double yMin = 0;
};

std::string XmlUnescaped(std::string text) {
  for (const auto& [escaped, plain] :
       {std::pair{"&amp;", "&"}, std::pair{"&lt;", "<"}, std::pair{"&gt;", ">"},
        std::pair{"&quot;", "\""}, std::pair{"&apos;", "'"}}) {
    const std::string from = escaped;
    for (std::size_t at; (at = text.find(from)) != std::string::npos;)
      text.replace(at, from.size(), plain);
  }
  return text;
}

// The words of page (from 1) of file.
std::vector<PlacedWord> BoxedWords(const fs::path& file, int page) {
  const std::string number = std::to_string(page);
  const std::string boxes =
      Output("pdftotext -bbox -f " + number + " -l " + number + " '" + file.string() + "' -");
  std::vector<PlacedWord> words;
  for (std::size_t at = boxes.find("<word xMin=\""); at != std::string::npos;
       at = boxes.find("<word xMin=\"", at + 1)) {
    PlacedWord word;
    word.xMin = std::stod(boxes.substr(at + 12));
    word.yMin = std::stod(boxes.substr(boxes.find("yMin=\"", at) + 6));
    const std::size_t start = boxes.find('>', at) + 1;
    word.text = XmlUnescaped(boxes.substr(start, boxes.find("</word>", start) - start));
    words.push_back(std::move(word));
  }
  return words;
}

TEST(PdfDocument, PaperAndMetrics) {
  struct Paper {
    PaperSize paper;
    bool landscape;
    int width;
    int height;
  };
  // Whole points (A4 595 x 842, A5 420 x 595), the pixels rounded as Qt's printer rounds them.
  for (const Paper& p :
       {Paper{PaperSize::A4, false, 4958, 7017}, Paper{PaperSize::Letter, false, 5100, 6600},
        Paper{PaperSize::A5, false, 3500, 4958}, Paper{PaperSize::Legal, false, 5100, 8400},
        Paper{PaperSize::A4, true, 7017, 4958}}) {
    PdfOptions options;
    options.paper = p.paper;
    options.landscape = p.landscape;
    const auto pdf = Document(options);
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->PixelsPerInchX(), 600);
    EXPECT_EQ(pdf->PageWidth(), p.width);
    EXPECT_EQ(pdf->PageHeight(), p.height);
  }

  const auto a4 = Document();
  ASSERT_TRUE(a4);
  EXPECT_TRUE(a4->HasFonts());
  // The device's own font: DejaVu Sans at 10 points, an em of 83.
  EXPECT_EQ(a4->DefaultFontMetrics(), (FontMetrics{97, 42, 0}));
  EXPECT_EQ(a4->Metrics(), a4->DefaultFontMetrics());
  // A cell height of 100 in Liberation Serif: an em of 100 * 2048 / 2268. Its average width
  // and leading are those the face states, as a printer driver gives them.
  a4->SelectFont(Times(100));
  EXPECT_EQ(a4->Metrics(), (FontMetrics{100, 51, 4}));
  EXPECT_EQ(a4->TextWidth("A"), 65);
  EXPECT_EQ(a4->TextWidth("AAAA"), 261);
  EXPECT_EQ(a4->TextWidth(""), 0);
  // A width stretches the face.
  FontDescription wide = Times(100);
  wide.width = 102;
  a4->SelectFont(wide);
  EXPECT_EQ(a4->TextWidth("AAAA"), 519);
  EXPECT_EQ(a4->Metrics().averageCharWidth, 102);
  a4->SelectFont(Times(100));
  EXPECT_EQ(a4->WrappedHeight("AAAA AAAA", 300), 200);
  EXPECT_EQ(a4->WrappedHeight("AAAA AAAA", 600), 100);
  a4->SelectDefaultFont();
  EXPECT_EQ(a4->Metrics().height, 97);
}

TEST(PdfDocument, FamiliesAsFontconfigGivesThem) {
  const auto pdf = Document();
  ASSERT_TRUE(pdf);
  // Times New Roman is Liberation Serif through fontconfig's aliases.
  EXPECT_TRUE(pdf->HasFamily("Times New Roman"));
  EXPECT_TRUE(pdf->HasFamily("liberation serif"));
  EXPECT_TRUE(pdf->HasFamily("Arial"));
  EXPECT_FALSE(pdf->HasFamily("No Such Family"));
  EXPECT_EQ(pdf->FaceName(Times(100)), "Liberation Serif Regular");
  EXPECT_EQ(pdf->FaceName(Times(100, 700, true)), "Liberation Serif Bold Italic");
  // A missing family: a face of the kind the description asks for.
  FontDescription missing = Times(100);
  missing.face = "No Such Family";
  EXPECT_NE(pdf->FaceName(missing).find("Serif"), std::string::npos) << pdf->FaceName(missing);
  missing.pitchAndFamily = 32;  // swiss
  EXPECT_NE(pdf->FaceName(missing).find("Sans"), std::string::npos) << pdf->FaceName(missing);
}

TEST(PdfDocument, WritesCompressedPagesWithTheirFontsEmbedded) {
  TempFolder folder;
  const fs::path file = folder.path() / "out.pdf";
  PdfOptions options;
  options.title = "Caf\xC3\xA9 day";
  const auto pdf = Document(options);
  ASSERT_TRUE(pdf);
  pdf->NewPage();
  pdf->SelectFont(Times(100));
  pdf->DrawText("Left caf\xC3\xA9", {600, 600, 4000, 7000}, TextAlign::Left, false);
  pdf->DrawText("Right", {600, 800, 4000, 7000}, TextAlign::Right, false);
  // Bytes that are not UTF-8 are read as Windows-1252, as every outside text is.
  pdf->DrawText(
      "Cr\xE8me br\xFBl\xE9"
      "e",
      {600, 1000, 4000, 7000}, TextAlign::Left, false);
  pdf->SelectFont(Times(100, 700));
  const int h = pdf->DrawText("wrapped words in a narrow box", {600, 1200, 1400, 7000},
                              TextAlign::Centre, true);
  EXPECT_EQ(h, pdf->WrappedHeight("wrapped words in a narrow box", 800));
  EXPECT_GT(h, 100);
  pdf->DrawLine(600, 3000, 4000, 3000);
  pdf->FillRectangle({600, 3100, 4000, 3125});
  pdf->NewPage();
  pdf->SelectDefaultFont();
  pdf->DrawText("Second page", {600, 600, 4000, 7000}, TextAlign::Left, false);
  EXPECT_EQ(pdf->PageCount(), 2);

  const std::string text = TextOf(*pdf, file, "-layout");
  for (const char* expected : {"Left caf\xC3\xA9", "Right",
                               "Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
                               "e",
                               "wrapped", "Second page"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  // Right-aligned text ends at the box's right edge, which pdftotext shows as the later column.
  EXPECT_LT(text.find("Left"), text.find("Right"));

  const std::string bytes = ReadBytes(file);
  EXPECT_NE(bytes.find("/FlateDecode"), std::string::npos) << "compressed streams";
  const std::string fonts = Output("pdffonts '" + file.string() + "'");
  for (const char* name : {"+LiberationSerif ", "+LiberationSerif-Bold ", "+DejaVuSans "}) {
    const std::size_t at = fonts.find(name);
    ASSERT_NE(at, std::string::npos) << name << fonts;
    const std::string line = fonts.substr(at, fonts.find('\n', at) - at);
    EXPECT_NE(line.find("yes yes yes"), std::string::npos) << line;  // embedded, subset, unicode
  }
  const std::string info = Output("pdfinfo '" + file.string() + "'");
  EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
  EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
  EXPECT_NE(info.find("Caf\xC3\xA9 day"), std::string::npos) << info;
  EXPECT_EQ(Output("pdftoppm -r 20 -png '" + file.string() + "' '" +
                   (folder.path() / "page").string() + "'"),
            "")
      << "the fonts render without complaint";
}

// The words of a line land where the layout measured them, as viewers set them (pdftotext
// reads their places the same way): cairo writes the glyphs' widths cut to thousandths of an
// em, which would put the end of a line of large type about a point short.
TEST(PdfDocument, WordsLandWhereTheLayoutMeasuredThem) {
  TempFolder folder;
  PdfOptions options;
  options.landscape = true;
  const auto pdf = Document(options);
  ASSERT_TRUE(pdf);
  pdf->SelectFont(Times(450));  // an em of about 406 device units
  const std::string line = "Cheese, cheddar, diced (1 cup) and more";
  const int left = 300;
  pdf->DrawText(line, {left, 600, 7000, 7000}, TextAlign::Left, false);
  const fs::path file = folder.path() / "words.pdf";
  ASSERT_EQ(pdf->Save(file), FileError::None);
  const std::string boxes = Output("pdftotext -bbox '" + file.string() + "' -");
  std::size_t start = 0;
  int words = 0;
  for (std::size_t at = boxes.find("<word xMin=\""); at != std::string::npos;
       at = boxes.find("<word xMin=\"", at + 1)) {
    const double xMin = std::stod(boxes.substr(at + 12));
    const std::size_t wordStart = line.find_first_not_of(' ', start);
    ASSERT_NE(wordStart, std::string::npos) << boxes;
    // The measure of what comes before the word, in points; widths are whole device units.
    const double expected =
        (left + pdf->TextWidth(line.substr(0, wordStart))) * 72.0 / pdf->PixelsPerInchX();
    EXPECT_NEAR(xMin, expected, 0.1) << line.substr(wordStart) << "\n" << boxes;
    start = line.find(' ', wordStart);
    ++words;
    if (start == std::string::npos) break;
  }
  EXPECT_EQ(words, 7) << boxes;
}

TEST(PdfDocument, EveryScriptAFontHasInReadingOrder) {
  // Greek and Cyrillic in Liberation Serif itself; Hebrew and Arabic from DejaVu Sans, which
  // fontconfig falls back to; the right-to-left names read back in their reading order, which
  // pdftotext gives.
  TempFolder folder;
  const auto pdf = Document();
  ASSERT_TRUE(pdf);
  pdf->SelectFont(Times(100));
  const std::vector<std::string> names{
      "\xCE\x93\xCE\xB9\xCE\xB1\xCE\xBF\xCF\x8D\xCF\x81\xCF\x84\xCE\xB9",  // Γιαούρτι
      "\xD0\x91\xD0\xBE\xD1\x80\xD1\x89",                                  // Борщ
      "\xD7\x97\xD7\x95\xD7\x9E\xD7\x95\xD7\xA1",                          // חומוס
      "\xD8\xB4\xD8\xA7\xD9\x8A \xD8\xA8\xD8\xA7\xD9\x84\xD8\xAD\xD9\x84\xD9\x8A\xD8\xA8",  // شاي
                                                                                            // بالحليب
      "Caf\xC3\xA9 au lait (1 cup)",
  };
  int y = 600;
  for (const std::string& name : names) {
    EXPECT_GT(pdf->TextWidth(name), 0) << name;
    pdf->DrawText(name, {600, y, 4000, 7000}, TextAlign::Left, false);
    y += 200;
  }
  const std::string text = TextOf(*pdf, folder.path() / "scripts.pdf");
  for (const std::string& name : names)
    EXPECT_NE(WithoutBlanks(text).find(WithoutBlanks(name)), std::string::npos) << name << "\n"
                                                                                << text;
  const std::string fonts = Output("pdffonts '" + (folder.path() / "scripts.pdf").string() + "'");
  EXPECT_NE(fonts.find("+DejaVuSans"), std::string::npos) << fonts;
}

// Each shaped run is one piece of text from left to right with the characters of each of its
// clusters: the words of a Hebrew or Arabic name read whole in the order the page holds them
// (pdftotext -raw, as a viewer's search and copy take the text), and the name reads in its own
// order as pdftotext lays the page out.
TEST(PdfDocument, RightToLeftNamesReadAsWords) {
  TempFolder folder;
  const auto pdf = Document();
  ASSERT_TRUE(pdf);
  pdf->SelectFont(Times(100));
  const std::vector<std::string> names{
      "\xD7\x97\xD7\x95\xD7\x9E\xD7\x95\xD7\xA1 \xD7\xA2\xD7\x9D "
      "\xD7\x98\xD7\x97\xD7\x99\xD7\xA0\xD7\x94",  // חומוס עם טחינה
      "\xD8\xB4\xD8\xA7\xD9\x8A \xD8\xA8\xD8\xA7\xD9\x84\xD8\xAD\xD9\x84\xD9\x8A\xD8\xA8",  // شاي
                                                                                            // بالحليب
  };
  int y = 600;
  for (const std::string& name : names) {
    pdf->DrawText(name + " (1 cup)", {600, y, 4000, 7000}, TextAlign::Left, false);
    y += 200;
  }
  const fs::path file = folder.path() / "names.pdf";
  ASSERT_EQ(pdf->Save(file), FileError::None);
  const std::vector<std::string> raw =
      Words(WithoutDirectionMarks(Output("pdftotext -raw '" + file.string() + "' -")));
  const std::string laidOut = WithoutDirectionMarks(Output("pdftotext '" + file.string() + "' -"));
  for (const std::string& name : names) {
    for (const std::string& word : Words(name))
      EXPECT_NE(std::find(raw.begin(), raw.end(), word), raw.end()) << word << " in -raw";
    EXPECT_NE(laidOut.find(name), std::string::npos) << name << "\n" << laidOut;
  }
}

// Every word of the analysis' pages lands where the layout measured it, as viewers set the
// words (pdftotext reads their places the same way): names, wrapped lines, labels and values
// right-aligned in their columns, in each variant of the font. Where cairo writes glyph widths
// cut to thousandths of an em, a line would fall short by up to a thousandth an em a glyph.
TEST(PdfDocument, APageLandsWhereItIsMeasured) {
  // Draws on a document and notes where the left end of each word of each line went, in
  // points, as the document measures it.
  class NotingSurface : public Surface {
   public:
    explicit NotingSurface(PdfDocument& pdf) : pdf_(pdf) {}
    int PixelsPerInchX() const override { return pdf_.PixelsPerInchX(); }
    int PixelsPerInchY() const override { return pdf_.PixelsPerInchY(); }
    int PageWidth() const override { return pdf_.PageWidth(); }
    int PageHeight() const override { return pdf_.PageHeight(); }
    FontMetrics DefaultFontMetrics() const override { return pdf_.DefaultFontMetrics(); }
    void SelectFont(const FontDescription& font) override { pdf_.SelectFont(font); }
    void SelectDefaultFont() override { pdf_.SelectDefaultFont(); }
    FontMetrics Metrics() const override { return pdf_.Metrics(); }
    int TextWidth(std::string_view text) const override { return pdf_.TextWidth(text); }
    void DrawLine(int, int, int, int) override {}
    void FillRectangle(const PageRect&) override {}
    void NewPage() { pages_.emplace_back(); }
    const std::vector<std::vector<PlacedWord>>& Pages() const { return pages_; }

   private:
    void DrawTextLine(std::string_view line, int x, int top) override {
      const double points = 72.0 / PixelsPerInchX();
      for (std::size_t start = line.find_first_not_of(' '); start != std::string_view::npos;) {
        const std::size_t end = std::min(line.find(' ', start), line.size());
        pages_.back().push_back({std::string(line.substr(start, end - start)),
                                 (x + TextWidth(line.substr(0, start))) * points, top * points});
        start = line.find_first_not_of(' ', end);
      }
    }
    PdfDocument& pdf_;
    std::vector<std::vector<PlacedWord>> pages_;
  };

  // Built-in foods over the six meals: long names that wrap, fatty foods, totals.
  Meals meals;
  for (int i = 0; i < 60; ++i)
    meals[static_cast<std::size_t>(i % kMealCount)].Append(
        {static_cast<FoodCode>((i * 37) % kBuiltInFoodCount), 1.0f + (i % 4) * 0.5f});
  const AnalysisInput day = AnalysisInputOfDay(DayModel(BuiltInFoods(), meals), "measured.kv2", 30);
  const auto print = [&day](auto& surface) {
    AnalysisReport report;
    report.Prepare(day);
    report.Begin(surface, true);
    for (bool more = true; more;) {
      surface.NewPage();
      more = report.PrintPage(surface);
    }
    report.End(surface);
  };
  const auto measuring = Document();
  const auto pdf = Document();
  ASSERT_TRUE(measuring && pdf);
  NotingSurface noting(*measuring);
  print(noting);
  print(*pdf);
  ASSERT_GE(pdf->PageCount(), 2);
  ASSERT_EQ(static_cast<int>(noting.Pages().size()), pdf->PageCount());

  TempFolder folder;
  const fs::path file = folder.path() / "day.pdf";
  ASSERT_EQ(pdf->Save(file), FileError::None);
  for (int page = 0; page < pdf->PageCount(); ++page) {
    std::multimap<std::string, PlacedWord> found;
    for (PlacedWord& word : BoxedWords(file, page + 1)) found.emplace(word.text, std::move(word));
    const std::vector<PlacedWord>& expected = noting.Pages()[static_cast<std::size_t>(page)];
    EXPECT_GT(expected.size(), 100u);
    for (const PlacedWord& word : expected) {
      // The word of that text nearest to where it was measured, on its line (whose glyphs'
      // boxes start at the line's top, within a few points).
      double nearest = 1e9;
      const auto [from, to] = found.equal_range(word.text);
      for (auto it = from; it != to; ++it)
        if (std::abs(it->second.yMin - word.yMin) < 4)
          nearest = std::min(nearest, std::abs(it->second.xMin - word.xMin));
      EXPECT_LT(nearest, 0.1) << "page " << page + 1 << ": " << word.text << " measured at x "
                              << word.xMin << ", top " << word.yMin;
    }
  }
}

// The lines of a wrapped text are drawn as they were measured: right-aligned they end at the
// box's right edge, centred they sit in its middle.
TEST(PdfDocument, WrappedLinesAlignInTheirBox) {
  TempFolder folder;
  const auto pdf = Document();
  ASSERT_TRUE(pdf);
  pdf->SelectFont(Times(100));
  const std::string text =
      "Cheeseburger, double, two large patties with cheese, condiments, vegetables and "
      "mayonnaise (1 sandwich)";
  const PageRect right{600, 600, 2400, 7000};
  const PageRect centre{600, 2600, 2400, 7000};
  const int height = pdf->DrawText(text, right, TextAlign::Right, true);
  EXPECT_GE(height, 300);
  EXPECT_EQ(pdf->DrawText(text, centre, TextAlign::Centre, true), height);
  const fs::path file = folder.path() / "wrapped.pdf";
  ASSERT_EQ(pdf->Save(file), FileError::None);
  const std::string layout = Output("pdftotext -bbox-layout '" + file.string() + "' -");
  const double points = 72.0 / pdf->PixelsPerInchX();
  // Each line from the left end of its first word to the right end of its last (a blank at
  // the end of a line would count in the line's own box).
  int lines = 0;
  for (std::size_t at = layout.find("<line "); at != std::string::npos;
       at = layout.find("<line ", at + 1), ++lines) {
    const std::size_t end = layout.find("</line>", at);
    const std::size_t first = layout.find("<word xMin=\"", at);
    const std::size_t last = layout.rfind("<word xMin=\"", end);
    ASSERT_TRUE(first < end && last < end) << layout;
    const double xMin = std::stod(layout.substr(first + 12));
    const double yMin = std::stod(layout.substr(layout.find("yMin=\"", first) + 6));
    const double xMax = std::stod(layout.substr(layout.find("xMax=\"", last) + 6));
    if (yMin < centre.top * points - 5)
      EXPECT_NEAR(xMax, right.right * points, 0.1) << "right-aligned line at " << yMin;
    else
      EXPECT_NEAR((xMin + xMax) / 2, (centre.left + centre.right) / 2.0 * points, 0.1)
          << "centred line at " << yMin;
  }
  EXPECT_EQ(lines, 2 * height / pdf->Metrics().height);
}

// A character no face has: Pango draws a box with its code itself, in its place among the
// texts the document draws a page at a time.
TEST(PdfDocument, ACharacterNoFaceHasIsABoxInItsPlace) {
  TempFolder folder;
  const auto pdf = Document();
  ASSERT_TRUE(pdf);
  pdf->SelectFont(Times(200));
  pdf->DrawText("Before", {600, 600, 4000, 7000}, TextAlign::Left, false);
  // U+10FFFD, of a private use plane, between two letters.
  pdf->DrawText("x\xF4\x8F\xBF\xBDx", {600, 1200, 4000, 7000}, TextAlign::Left, false);
  pdf->DrawText("After", {600, 1800, 4000, 7000}, TextAlign::Left, false);
  pdf->NewPage();
  pdf->DrawText("Second", {600, 600, 4000, 7000}, TextAlign::Left, false);
  const fs::path file = folder.path() / "box.pdf";
  ASSERT_EQ(pdf->Save(file), FileError::None);
  const std::string text = TextOf(*pdf, file);
  for (const char* word : {"Before", "After", "Second"})
    EXPECT_NE(text.find(word), std::string::npos) << word << "\n" << text;
  // The box stands after the first x, where nothing else is drawn: at 60 pixels an inch, the
  // line's top at 120 pixels, its x from 60.
  const std::string x = std::to_string(60 + pdf->TextWidth("x") / 10 + 1);
  const std::string box = Output("pdftoppm -r 60 -gray -f 1 -l 1 -x " + x + " -y 120 -W " +
                                 std::to_string(pdf->TextWidth("\xF4\x8F\xBF\xBD") / 10 - 2) +
                                 " -H 20 '" + file.string() + "'");
  // A grey image: "P5", its size, "255", then a byte a pixel.
  const std::size_t header = box.find("\n255\n");
  ASSERT_TRUE(box.starts_with("P5") && header != std::string::npos) << box;
  const std::string pixels = box.substr(header + 5);
  EXPECT_GT(pixels.size(), 20u);
  EXPECT_NE(pixels.find_first_not_of('\xFF'), std::string::npos) << "the box is drawn";
}

TEST(PdfDocument, CairosOwnErrorIsSaid) {
  TempFolder folder;
  const fs::path file = folder.path() / "out.pdf";
  PdfOptions options;
  options.title = "Not UTF-8 \xFF";
  const auto pdf = Document(options);
  ASSERT_TRUE(pdf);
  pdf->DrawText("x", {0, 0, 100, 100}, TextAlign::Left, false);
  EXPECT_EQ(pdf->Save(file), FileError::Other);
  EXPECT_NE(pdf->Failure().find("UTF-8"), std::string::npos) << pdf->Failure();
  EXPECT_FALSE(fs::exists(file));
  const auto good = Document();
  ASSERT_TRUE(good);
  EXPECT_EQ(good->Save(file), FileError::None);
  EXPECT_EQ(good->Failure(), "");
}

// The document sets most texts without Pango's itemizer (it can tell the single run the
// itemizer makes of them); every text comes out as the itemizer would have it: the same
// widths and the same pages.
TEST(PdfDocument, TextsSetWithoutTheItemizerAsWithIt) {
  std::vector<std::string> texts;
  for (int code = 0; code < kBuiltInFoodCount; ++code)
    texts.emplace_back(FoodDisplayText(BuiltInFoods().Text(static_cast<FoodCode>(code))));
  for (int n = 0; n < 3000; n += 7) texts.push_back(std::to_string(n));
  for (const char* text :
       {"Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
        "e",
        "Jalape\xC3\xB1o (1 pepper)",
        "Sm\xC3\xB8rbr\xC3\xB8"
        "d, 1/2 \xC3\xB8re",
        "Caf\xC3\xA9 \xCE\xB3\xCE\xB1\xCE\xBB\xCE\xB1 (mixed)", "  two  blanks ", "Tab\there"})
    texts.emplace_back(text);
  TempFolder folder;
  std::vector<std::vector<int>> widths;
  std::vector<std::string> pages;
  for (const bool itemize : {false, true}) {
    PdfOptions options;
    options.itemizeEveryText = itemize;
    const auto pdf = Document(options);
    ASSERT_TRUE(pdf);
    widths.emplace_back();
    int y = 300;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      pdf->SelectFont(Times(97, i % 2 == 0 ? 400 : 700, i % 3 == 0));
      widths.back().push_back(pdf->TextWidth(texts[i]));
      pdf->DrawText(texts[i], {300, y, 4600, 7000}, TextAlign::Left, false);
      if ((y += 100) > 6600) {
        pdf->NewPage();
        y = 300;
      }
    }
    const fs::path file = folder.path() / (itemize ? "itemized.pdf" : "direct.pdf");
    ASSERT_EQ(pdf->Save(file), FileError::None);
    pages.push_back(Output("pdftoppm -r 40 -gray '" + file.string() + "'"));
  }
  EXPECT_EQ(widths[0], widths[1]);
  EXPECT_GT(pages[0].size(), 10000u);
  EXPECT_TRUE(pages[0] == pages[1]) << "the pages differ";
}

TEST(PdfDocument, FailedSaveLeavesNoFile) {
  TempFolder folder;
  const fs::path missing = folder.path() / "missing" / "out.pdf";
  auto pdf = Document();
  ASSERT_TRUE(pdf);
  pdf->DrawText("x", {0, 0, 100, 100}, TextAlign::Left, false);
  EXPECT_EQ(pdf->Save(missing), FileError::NotFound);
  EXPECT_FALSE(fs::exists(missing.parent_path()));
  // A file that is there is replaced whole; the document, once ended, gives the same bytes.
  const fs::path file = folder.path() / "out.pdf";
  std::ofstream(file) << "old";
  ASSERT_EQ(pdf->Save(file), FileError::None);
  const std::string bytes = ReadBytes(file);
  EXPECT_TRUE(bytes.starts_with("%PDF-"));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
  std::string again;
  EXPECT_EQ(pdf->Bytes(again), FileError::None);
  EXPECT_EQ(again, bytes);
  // A document without a page gets an empty one.
  auto empty = Document();
  ASSERT_TRUE(empty);
  ASSERT_EQ(empty->Save(folder.path() / "empty.pdf"), FileError::None);
  EXPECT_NE(
      Output("pdfinfo '" + (folder.path() / "empty.pdf").string() + "'").find("Pages:           1"),
      std::string::npos);
}

TEST(PdfDocument, AModuleThatIsNotOursIsRefusedSayingWhy) {
  TempFolder folder;
  const std::string missing = (folder.path() / "missing.so").string();
  const std::filesystem::path library =
      std::filesystem::path(KV_PDF_MODULE).parent_path() / "libkelvora-core.so";
  const struct {
    std::filesystem::path module;
    std::string why;
  } cases[] = {
      {missing, missing + ": not found"},
      // An empty path would give dlopen the program itself.
      {"", "the PDF module: not found"},
      // A bare name would be looked for along the library path.
      {"libutf8proc.so.2", "libutf8proc.so.2: not found"},
      // A library without the entry points.
      {library, library.string() + ": not the PDF module of this program"},
      {KV_OTHER_VERSION_PDF, std::string(KV_OTHER_VERSION_PDF) +
                                 ": the PDF module of another version (1.0; this program "
                                 "takes " KV_MODULE_VERSION ")"},
  };
  for (const auto& refused : cases) {
    std::string why;
    EXPECT_FALSE(NewPdfDocument(refused.module, {}, why)) << refused.module;
    EXPECT_EQ(why, refused.why);
  }
}

TEST(PdfDocument, BothPrintoutsOnPdfPages) {
  // The layouts give every page of a long day and a long plan; the text reads back in order.
  TempFolder folder;
  AnalysisInput day;
  day.title = "long.kv2";
  day.fatWarningPercent = 30;
  for (int i = 0; i < 120; ++i) {
    const NutrientValues values{100, 200, 5, 20, i % 3 == 0 ? 10 : 2};
    day.meals[static_cast<std::size_t>(i % 6)].push_back(
        {"Food number " + std::to_string(i), values});
    day.mealTotals[static_cast<std::size_t>(i % 6)].Add(values);
    day.dayTotal.Add(values);
  }
  const auto pdf = Document();
  ASSERT_TRUE(pdf);
  AnalysisReport report;
  report.Prepare(day);
  report.Begin(*pdf, true);
  for (bool more = true; more;) {
    pdf->NewPage();
    more = report.PrintPage(*pdf);
  }
  report.End(*pdf);
  EXPECT_GE(pdf->PageCount(), 3);
  const std::string text = TextOf(*pdf, folder.path() / "day.pdf");
  EXPECT_NE(text.find("Food number 119"), std::string::npos);
  EXPECT_NE(text.find("* Food item has more than 30% of its calories from fat."),
            std::string::npos);
  std::size_t titles = 0;
  for (std::size_t at = text.find("NUTRITIONAL"); at != std::string::npos;
       at = text.find("NUTRITIONAL", at + 1))
    ++titles;
  EXPECT_EQ(titles, static_cast<std::size_t>(pdf->PageCount()));

  PlanInput plan;
  for (int i = 0; i < 70; ++i) plan.entries.push_back({"day" + std::to_string(i) + ".kv2", {}});
  plan.weight = 180;
  const auto planPdf = Document();
  ASSERT_TRUE(planPdf);
  PlanReport planReport;
  planReport.Prepare(plan, report.BaseFont());
  for (bool more = true; more;) {
    planPdf->NewPage();
    more = planReport.PrintPage(*planPdf);
  }
  EXPECT_EQ(planPdf->PageCount(), 2);
  const std::string planText = TextOf(*planPdf, folder.path() / "plan.pdf");
  EXPECT_NE(planText.find("day69.kv2"), std::string::npos);
  EXPECT_NE(planText.find("Your current weight:"), std::string::npos);
}

}  // namespace
}  // namespace kelvora
