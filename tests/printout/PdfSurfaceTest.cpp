// The TrueType reader, the font catalog over the system's fonts (fonts-liberation and
// fonts-dejavu-core are installed with the build) and the PDF surface, whose files are read
// back with poppler's tools.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "printout/AnalysisReport.h"
#include "printout/FontCatalog.h"
#include "printout/PdfSurface.h"
#include "printout/PlanReport.h"
#include "printout/ReportFont.h"
#include "printout/TrueTypeFont.h"

namespace kelvora {
namespace {

namespace fs = std::filesystem;

const fs::path kLiberation = "/usr/share/fonts/truetype/liberation";
// Must stay below kLiberation: objects at namespace scope in one source file are initialised in
// the order they are defined.
const fs::path kSerif = kLiberation / "LiberationSerif-Regular.ttf";

// A file that cannot be opened gives an empty vector and no error, so a test that depends on the
// content checks for emptiness first.
std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a command prints on its standard output.
std::string Output(const std::string& command) {
  std::string out;
  // Standard error is folded in, so a tool's complaints end up in the returned text too. If the
  // pipe cannot be opened the result is empty.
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
    // mkdtemp overwrites the six X's in place, so it needs a writable buffer of its own; path_ is
    // set only once the folder exists.
    std::string pattern = (fs::temp_directory_path() / "printout-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    // The overload with an error code does not throw on a failed removal, which matters because an
    // exception leaving a destructor ends the program.
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Asks for a family by the name that the catalog maps to Liberation Serif. The height is that of
// the whole cell, ascent plus descent, not of the em.
FontDescription Times(int height, int weight = 400, bool italic = false) {
  FontDescription font;
  font.face = "Times New Roman";
  font.height = height;
  font.weight = weight;
  font.italic = italic;
  font.pitchAndFamily = kRomanFamily;
  return font;
}

TEST(TrueTypeFont, ReadsMetricsCharactersAndAdvances) {
  const auto font = TrueTypeFont::Load(kSerif);
  ASSERT_TRUE(font);
  EXPECT_EQ(font->PostScriptName(), "LiberationSerif");
  EXPECT_EQ(font->UnitsPerEm(), 2048);
  EXPECT_EQ(font->WinAscent(), 1825);
  EXPECT_EQ(font->WinDescent(), 443);
  EXPECT_EQ(font->ExternalLeading(), 87);
  EXPECT_EQ(font->AverageCharWidth(), 1163);
  EXPECT_TRUE(font->Serif());
  EXPECT_FALSE(font->Italic());
  // Times' metrics: "A" is 722 thousandths of the em, a blank 250.
  EXPECT_EQ(font->Advance(font->GlyphFor(U'A')), 1479);
  // 250 thousandths of 2048 units is exactly 512; 722 thousandths is 1478.7, hence the 1479 above.
  EXPECT_EQ(font->Advance(font->GlyphFor(U' ')), 512);
  EXPECT_NE(font->GlyphFor(0xE9), 0);
  // Glyph 0 is TrueType's "missing glyph", so a zero here means that the font has no such
  // character.
  EXPECT_EQ(font->GlyphFor(0x4E2D), 0);   // no CJK
  EXPECT_EQ(font->GlyphFor(0x1F600), 0);  // beyond the BMP
  EXPECT_FALSE(TrueTypeFont::Load("/usr/share/fonts/truetype/no-such-font.ttf"));
}

TEST(TrueTypeFont, SubsetKeepsTheGlyphsAndTheirComponentsOnly) {
  const auto font = TrueTypeFont::Load(kSerif);
  ASSERT_TRUE(font);
  const std::uint16_t a = font->GlyphFor(U'A');
  const std::uint16_t eAcute = font->GlyphFor(0xE9);
  const std::uint16_t b = font->GlyphFor(U'B');
  const std::vector<std::uint8_t> subset = font->Subset({a, eAcute});
  EXPECT_LT(subset.size(), ReadBytes(kSerif).size() / 4);

  const auto parsed = TrueTypeFont::Parse(subset);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->UnitsPerEm(), 2048);
  // Glyphs keep their numbers in the subset instead of being renumbered, so the count has to reach
  // past the highest one asked for, while the unused tail may be cut off.
  EXPECT_GE(parsed->GlyphCount(), std::max(a, eAcute) + 1);
  EXPECT_LT(parsed->GlyphCount(), font->GlyphCount());
  for (std::uint16_t g : {a, eAcute}) {
    EXPECT_EQ(parsed->OutlineSize(g), font->OutlineSize(g)) << g;
    EXPECT_EQ(parsed->Advance(g), font->Advance(g)) << g;
  }
  // A dropped glyph keeps its number but has an empty outline.
  EXPECT_EQ(parsed->OutlineSize(b), 0u);  // also beyond the subset's last glyph
  // Only "A" and the accented letter were asked for. The latter is a composite that refers to the
  // glyph of "e", so Subset has to add that one itself or the accent would stand alone.
  EXPECT_GT(parsed->OutlineSize(font->GlyphFor(U'e')), 0u)
      << "the accented letter is made of the plain one";
  // Whole files sum to the checksum magic.
  std::uint32_t sum = 0;
  // Adds the file up as big-endian 32-bit words, wrapping on overflow as the format's checksum
  // does. The bytes after i are read unchecked, so the length has to be a multiple of four.
  for (std::size_t i = 0; i < subset.size(); i += 4)
    sum += (std::uint32_t{subset[i]} << 24) | (std::uint32_t{subset[i + 1]} << 16) |
           (std::uint32_t{subset[i + 2]} << 8) | subset[i + 3];
  // The adjustment field in the "head" table is chosen to bring the sum to this constant, so a
  // byte changed after it was computed would show here.
  EXPECT_EQ(sum, 0xB1B0AFBAu);
}

TEST(TrueTypeFont, BrokenFilesAreRefusedOrReadSafely) {
  const std::vector<std::uint8_t> bytes = ReadBytes(kSerif);
  ASSERT_FALSE(bytes.empty());
  // The two fixed cases are an empty file and one that stops right after its four-byte version
  // tag.
  std::vector<std::vector<std::uint8_t>> variants{{}, {0, 1, 0, 0}};
  // Cuts the font off at 0, 97, 194 and so on up to 4074 bytes, so the end falls at many different
  // places in the directory and the data after it.
  for (std::size_t n = 0; n < 4096; n += 97)
    variants.emplace_back(bytes.begin(), bytes.begin() + n);
  // The fixed seed gives the same damage on every run, so a failure can be repeated.
  std::mt19937 random(7);
  for (int i = 0; i < 150; ++i) {
    // Each variant starts from the intact font, so damage does not pile up from one to the next.
    std::vector<std::uint8_t> broken = bytes;
    // Damage the directory and the tables that are read, where most can go wrong.
    for (int k = 0; k < 8; ++k) broken[random() % 12000] = static_cast<std::uint8_t>(random());
    variants.push_back(std::move(broken));
  }
  for (const auto& variant : variants) {
    const auto font = TrueTypeFont::Parse(variant);
    // Refusing a damaged file is a correct result. One that is accepted has to survive the calls
    // below, whatever its tables now say.
    if (!font) continue;
    for (char32_t c : {U'A', U'z', U'\xE9', U'?'}) font->Advance(font->GlyphFor(c));
    // A font's glyph count is a 16-bit number, so 65535 is past the last glyph even of the largest
    // font. Subset has to cope with it and still return a file.
    const auto subset = font->Subset({font->GlyphFor(U'A'), 5, 65535});
    EXPECT_FALSE(subset.empty());
  }
}

TEST(FontCatalog, FindsFacesByFamilyAliasAndStyle) {
  FontCatalog catalog;
  struct Case {
    const char* family;
    int weight;
    bool italic;
    const char* file;  // null: none
  };
  // The rows for 599 and 600 pin the weight at which the bold face takes over; the lower-case row
  // shows that case does not matter in a family name.
  const Case cases[] = {
      {"Times New Roman", 400, false, "LiberationSerif-Regular.ttf"},
      {"times new roman", 700, false, "LiberationSerif-Bold.ttf"},
      {"Times New Roman", 600, false, "LiberationSerif-Bold.ttf"},
      {"Times New Roman", 599, false, "LiberationSerif-Regular.ttf"},
      {"Times New Roman", 400, true, "LiberationSerif-Italic.ttf"},
      {"Times New Roman", 900, true, "LiberationSerif-BoldItalic.ttf"},
      {"Liberation Serif", 400, false, "LiberationSerif-Regular.ttf"},
      {"Arial", 400, false, "LiberationSans-Regular.ttf"},
      {"Courier New", 700, false, "LiberationMono-Bold.ttf"},
      {"DejaVu Sans", 400, false, "DejaVuSans.ttf"},
      {"DejaVu Sans", 700, true, "DejaVuSans-BoldOblique.ttf"},
      {"No Such Family", 400, false, nullptr},
  };
  for (const Case& c : cases) {
    const FontFaceInfo* face = catalog.Find(c.family, c.weight, c.italic);
    if (c.file == nullptr) {
      EXPECT_EQ(face, nullptr) << c.family;
      continue;
    }
    ASSERT_NE(face, nullptr) << c.family;
    EXPECT_EQ(face->path.filename(), c.file) << c.family << " " << c.weight << " " << c.italic;
  }
  // A missing family: a face of the kind the description asks for, else the fallbacks.
  EXPECT_EQ(
      catalog.FindOrSubstitute("No Such Family", 400, false, kRomanFamily, {})->path.filename(),
      "LiberationSerif-Regular.ttf");
  // A pitch and family of 0 names no kind of face, so the fallback list decides. The weight still
  // applies to the substitute, hence the bold file.
  EXPECT_EQ(
      catalog.FindOrSubstitute("No Such Family", 700, false, 0, {"DejaVu Sans"})->path.filename(),
      "DejaVuSans-Bold.ttf");
}

TEST(FontCatalog, ReadsOnlyTheTrueTypeFontsOfItsFolders) {
  TempFolder folder;
  fs::create_directories(folder.path() / "sub");
  // The subfolder and the upper-case extension check that the search goes down the tree and
  // ignores case in ".ttf".
  fs::copy_file(kSerif, folder.path() / "sub" / "Serif.TTF");
  // Has the right extension but cannot be parsed, so it must be passed over. The temporary stream
  // closes at the end of the statement, so the text is on disk before the catalog reads the
  // folder.
  std::ofstream(folder.path() / "broken.ttf") << "not a font";
  std::ofstream(folder.path() / "notes.txt") << "nothing";
  FontCatalog catalog({folder.path(), folder.path() / "missing"});
  ASSERT_EQ(catalog.Faces().size(), 1u);
  EXPECT_EQ(catalog.Faces()[0].family, "Liberation Serif");
  EXPECT_EQ(catalog.Faces()[0].style, "Regular");
  // Everything is drawn with what there is.
  EXPECT_EQ(catalog.FindOrSubstitute("DejaVu Sans", 400, false, 0, {})->family, "Liberation Serif");

  FontCatalog empty({folder.path() / "missing"});
  EXPECT_TRUE(empty.Faces().empty());
  EXPECT_EQ(empty.FindOrSubstitute("Arial", 400, false, 0, {"DejaVu Sans"}), nullptr);
}

TEST(PdfSurface, PaperAndMetrics) {
  PdfSurface a4;
  EXPECT_EQ(a4.PixelsPerInchX(), 600);
  // 595 x 842 points, the pixels rounded as Qt's printer rounds them.
  EXPECT_EQ(a4.PageWidth(), 4958);
  EXPECT_EQ(a4.PageHeight(), 7017);
  PdfOptions letterOptions;
  letterOptions.paper = PaperSize::Letter;
  PdfSurface letter(letterOptions);
  EXPECT_EQ(letter.PageWidth(), 5100);
  EXPECT_EQ(letter.PageHeight(), 6600);

  // The device's own font: DejaVu Sans at 10 points, an em of 83.
  EXPECT_EQ(a4.DefaultFontMetrics(), (FontMetrics{97, 42, 0}));
  // The default font is in effect before any call to SelectFont.
  EXPECT_EQ(a4.Metrics(), a4.DefaultFontMetrics());
  // A cell height of 100 in Liberation Serif: an em of 100 * 2048 / 2268.
  a4.SelectFont(Times(100));
  // The cell is 1825 + 443 = 2268 units high, so the average width is 1163 * 100 / 2268 = 51.3 and
  // the leading 87 * 100 / 2268 = 3.8, both rounded.
  EXPECT_EQ(a4.Metrics(), (FontMetrics{100, 51, 4}));
  EXPECT_EQ(a4.TextWidth("A"), 65);
  // One "A" is 65.2 wide and four are 260.8. The sum is rounded once at the end; rounding each
  // letter would give 260.
  EXPECT_EQ(a4.TextWidth("AAAA"), 261);
  EXPECT_EQ(a4.FaceName(Times(100, 700, true)), "Liberation Serif Bold Italic");
  // A width stretches the face.
  FontDescription wide = Times(100);
  // The stretch is taken from the unrounded average width: 4 * 1479 * 102 / 1163 is 518.9.
  // Starting from the rounded 51 would give 522.
  wide.width = 102;
  a4.SelectFont(wide);
  EXPECT_EQ(a4.TextWidth("AAAA"), 519);
  EXPECT_EQ(a4.Metrics().averageCharWidth, 102);
  a4.SelectFont(Times(100));
  // One word is 261 wide and fits in 300, two do not, so there are two lines of 100. The external
  // leading of 4 is not added between them.
  EXPECT_EQ(a4.WrappedHeight("AAAA AAAA", 300), 200);
  a4.SelectDefaultFont();
  EXPECT_EQ(a4.Metrics().height, 97);
}

TEST(PdfSurface, WritesTextThatReadsBackWithItsFontEmbedded) {
  TempFolder folder;
  const fs::path file = folder.path() / "out.pdf";
  PdfOptions options;
  options.title = "Caf\xC3\xA9 day";
  PdfSurface pdf(options);
  pdf.NewPage();
  pdf.SelectFont(Times(100));
  pdf.DrawText("Left caf\xC3\xA9", {600, 600, 4000, 7000}, TextAlign::Left, false);
  pdf.DrawText("Right", {600, 800, 4000, 7000}, TextAlign::Right, false);
  // A bad byte, a character the font lacks and a control character become "?".
  pdf.DrawText("bad\xFF \xE4\xB8\xAD x\ty", {600, 1000, 4000, 7000}, TextAlign::Left, false);
  pdf.SelectFont(Times(100, 700));
  const int h = pdf.DrawText("wrapped words in a narrow box", {600, 1200, 1400, 7000},
                             TextAlign::Centre, true);
  // The box is 1400 - 600 = 800 wide, so measuring and drawing have to break the lines at the same
  // places.
  EXPECT_EQ(h, pdf.WrappedHeight("wrapped words in a narrow box", 800));
  // More than one cell height proves that the text really wrapped.
  EXPECT_GT(h, 100);
  pdf.DrawLine(600, 3000, 4000, 3000);
  pdf.FillRectangle({600, 3100, 4000, 3125});
  pdf.NewPage();
  pdf.SelectDefaultFont();
  pdf.DrawText("Second page", {600, 600, 4000, 7000}, TextAlign::Left, false);
  ASSERT_EQ(pdf.Save(file), FileError::None);
  EXPECT_EQ(pdf.PageCount(), 2);

  const std::string text = Output("pdftotext -layout '" + file.string() + "' -");
  EXPECT_NE(text.find("Left caf\xC3\xA9"), std::string::npos) << text;
  EXPECT_NE(text.find("Right"), std::string::npos) << text;
  // The three bytes of the Chinese character become a single "?", while the stray byte and the tab
  // give one each.
  EXPECT_NE(text.find("bad? ? x?y"), std::string::npos) << text;
  EXPECT_NE(text.find("wrapped"), std::string::npos) << text;
  EXPECT_NE(text.find("Second page"), std::string::npos) << text;

  const std::string fonts = Output("pdffonts '" + file.string() + "'");
  // The plus sign follows the tag that marks a subset font's name. The trailing blank keeps the
  // regular face from matching the bold one's row.
  for (const char* name : {"+LiberationSerif ", "+LiberationSerif-Bold ", "+DejaVuSans "}) {
    const std::size_t at = fonts.find(name);
    ASSERT_NE(at, std::string::npos) << name << fonts;
    const std::string line = fonts.substr(at, fonts.find('\n', at) - at);
    EXPECT_NE(line.find("CID TrueType"), std::string::npos) << line;
    EXPECT_NE(line.find("yes yes yes"), std::string::npos) << line;  // embedded, subset, unicode
  }
  const std::string info = Output("pdfinfo '" + file.string() + "'");
  EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
  EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
  EXPECT_NE(info.find("Caf\xC3\xA9 day"), std::string::npos) << info;
  // The page images go to files, so the only text this command can give is a warning or an error.
  EXPECT_EQ(Output("pdftoppm -r 20 -png '" + file.string() + "' '" +
                   (folder.path() / "page").string() + "'"),
            "")
      << "the fonts render without complaint";
}

TEST(PdfSurface, CrossReferenceTablePointsAtEveryObject) {
  PdfSurface pdf;
  pdf.SelectFont(Times(100));
  pdf.DrawText("x", {0, 0, 100, 100}, TextAlign::Left, false);
  std::string bytes;
  ASSERT_EQ(pdf.Bytes(bytes), FileError::None);
  ASSERT_TRUE(bytes.starts_with("%PDF-1.4\n"));
  const std::size_t startxref = bytes.rfind("startxref\n");
  ASSERT_NE(startxref, std::string::npos);
  // Ten is the length of "startxref" with its line end; the number after it is the byte offset of
  // the table.
  const std::size_t xref = std::stoul(bytes.substr(startxref + 10));
  ASSERT_EQ(bytes.compare(xref, 7, "xref\n0 "), 0);
  // The count includes entry 0, the head of the free list, so the objects run from 1 to count - 1.
  const std::size_t count = std::stoul(bytes.substr(xref + 7));
  // Steps over the line with the count, then over entry 0. Entries are exactly 20 bytes long,
  // which lets the loop walk them by adding 20.
  std::size_t entry = bytes.find('\n', xref + 7) + 1 + 20;  // after the free entry
  for (std::size_t object = 1; object < count; ++object, entry += 20) {
    // An entry begins with its offset as ten digits padded with zeros; stoul reads base ten by
    // default, so the zeros do not turn it into octal.
    const std::size_t offset = std::stoul(bytes.substr(entry, 10));
    const std::string header = std::to_string(object) + " 0 obj\n";
    EXPECT_EQ(bytes.compare(offset, header.size(), header), 0) << object;
  }
  EXPECT_TRUE(bytes.ends_with("%%EOF\n"));

  // The same drawing gives the same bytes.
  PdfSurface again;
  again.SelectFont(Times(100));
  again.DrawText("x", {0, 0, 100, 100}, TextAlign::Left, false);
  std::string other;
  ASSERT_EQ(again.Bytes(other), FileError::None);
  // Anything drawn afresh for each surface, such as a random subset tag or file identifier, would
  // break this.
  EXPECT_EQ(bytes, other);
}

TEST(PdfSurface, FailedSaveLeavesNoFile) {
  TempFolder folder;
  PdfSurface pdf;
  pdf.DrawText("x", {0, 0, 100, 100}, TextAlign::Left, false);
  const fs::path missing = folder.path() / "missing" / "out.pdf";
  EXPECT_EQ(pdf.Save(missing), FileError::NotFound);
  // Save must not create the folders leading to its target.
  EXPECT_FALSE(fs::exists(missing.parent_path()));
  // A file that is there is replaced whole.
  const fs::path file = folder.path() / "out.pdf";
  std::ofstream(file) << "old";
  ASSERT_EQ(pdf.Save(file), FileError::None);
  EXPECT_TRUE(ReadBytes(file).size() > 100);
  // One entry means that Save leaves no helper file beside the finished one.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST(PdfSurface, WithoutFontsMeasuresACellAndDrawsNoText) {
  TempFolder folder;
  PdfOptions options;
  // Replaces the system's font folders with an empty one, so the catalog finds nothing.
  options.fontFolders = {folder.path()};
  PdfSurface pdf(options);
  EXPECT_FALSE(pdf.HasFonts());
  EXPECT_GT(pdf.DefaultFontMetrics().height, 0);
  pdf.SelectFont(Times(100));
  // The requested cell height still holds without a face, so a layout that steps down the page by
  // line height keeps moving.
  EXPECT_EQ(pdf.Metrics().height, 100);
  EXPECT_EQ(pdf.TextWidth("abc"), 0);
  pdf.DrawText("abc", {0, 0, 100, 100}, TextAlign::Left, true);
  std::string bytes;
  ASSERT_EQ(pdf.Bytes(bytes), FileError::None);
  // FontFile2 is the PDF key under which a TrueType font program is embedded.
  EXPECT_EQ(bytes.find("/FontFile2"), std::string::npos);
}

TEST(PdfSurface, BothPrintoutsOnPdfPages) {
  // The layouts give every page of a long day and a long plan; the text reads back in order.
  TempFolder folder;
  AnalysisInput day;
  day.title = "long.kv2";
  day.fatWarningPercent = 30;
  for (int i = 0; i < 120; ++i) {
    // At nine calories a gram, 10 grams of fat make 90 of the 200 calories, 45 percent and over
    // the limit of 30; 2 grams make 9 percent. As i also picks the meal, the fatty foods all land
    // in meals 0 and 3.
    const NutrientValues values{100, 200, 5, 20, i % 3 == 0 ? 10 : 2};
    day.meals[static_cast<std::size_t>(i % 6)].push_back(
        {"Food number " + std::to_string(i), values});
    day.mealTotals[static_cast<std::size_t>(i % 6)].Add(values);
    day.dayTotal.Add(values);
  }
  PdfSurface pdf;
  AnalysisReport report;
  report.Prepare(day);
  // Begin comes before the first page and End after the last. In between, the caller opens each
  // page and PrintPage tells whether another is needed.
  report.Begin(pdf, true);
  for (bool more = true; more;) {
    pdf.NewPage();
    more = report.PrintPage(pdf);
  }
  report.End(pdf);
  EXPECT_GE(pdf.PageCount(), 3);
  const fs::path file = folder.path() / "day.pdf";
  ASSERT_EQ(pdf.Save(file), FileError::None);
  const std::string text = Output("pdftotext '" + file.string() + "' -");
  // 119 % 6 is 5, so this is the last food of the last meal, and finding it shows that the
  // printout ran to its end.
  EXPECT_NE(text.find("Food number 119"), std::string::npos);
  EXPECT_NE(text.find("* Food item has more than 30% of its calories from fat."),
            std::string::npos);
  std::size_t titles = 0;
  for (std::size_t at = text.find("NUTRITIONAL"); at != std::string::npos;
       at = text.find("NUTRITIONAL", at + 1))
    ++titles;
  // The title has to appear once on each page, so as many titles as pages are expected.
  EXPECT_EQ(titles, static_cast<std::size_t>(pdf.PageCount()));

  PlanInput plan;
  for (int i = 0; i < 70; ++i) plan.entries.push_back({"day" + std::to_string(i) + ".kv2", {}});
  plan.weight = 180;
  PdfSurface planPdf;
  PlanReport planReport;
  // The plan is printed in the analysis report's base font, so that report must still exist here.
  planReport.Prepare(plan, report.BaseFont());
  for (bool more = true; more;) {
    planPdf.NewPage();
    more = planReport.PrintPage(planPdf);
  }
  EXPECT_EQ(planPdf.PageCount(), 2);
  const fs::path planFile = folder.path() / "plan.pdf";
  ASSERT_EQ(planPdf.Save(planFile), FileError::None);
  const std::string planText = Output("pdftotext '" + planFile.string() + "' -");
  // The last of the 70 entries; with the summary line checked below, it shows that nothing was
  // lost at the page break.
  EXPECT_NE(planText.find("day69.kv2"), std::string::npos);
  EXPECT_NE(planText.find("Your current weight:"), std::string::npos);
}

}  // namespace
}  // namespace kelvora
