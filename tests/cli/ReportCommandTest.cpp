// kvtool report: a day file's nutritional analysis as a PDF file, read back with poppler.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "KvtoolRunner.h"

namespace kelvora::cli::test {
namespace {

// BREAKFAST: beer and 2.5 butter pats (fatty); LUNCH: the double cheeseburger, whose name
// wraps; DINNER: a personal food that no userfood.txt line names; SNACK - Evening: a bagel.
const std::string kDay =
    DayBytes({{0, 34, 1.0f}, {0, 161, 2.5f}, {2, 645, 1.0f}, {4, 1005, 2.0f}, {5, 436, 1.0f}});

std::string Output(const std::string& command) { return CommandOutput(command); }

// Settings come from a folder of the test's own, never from the user's.
class ReportTest : public KvtoolTest {
 protected:
  void SetUp() override {
    KvtoolTest::SetUp();
    if (const char* old = getenv("XDG_CONFIG_HOME")) oldConfig_ = old;
    config_ = Dir().parent_path() / "config";
    fs::create_directory(config_);
    setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
    Write("day.kv2", kDay);
  }
  void TearDown() override {
    if (oldConfig_)
      setenv("XDG_CONFIG_HOME", oldConfig_->c_str(), 1);
    else
      unsetenv("XDG_CONFIG_HOME");
    KvtoolTest::TearDown();
  }
  void WriteSettings(const std::string& text) { WriteAll(config_ / "kelvora.ini", text); }
  std::string Text(const std::string& pdf) const {
    return Output("pdftotext '" + (Dir() / pdf).string() + "' -");
  }

  fs::path config_;
  std::optional<std::string> oldConfig_;
};

TEST_F(ReportTest, WritesTheAnalysisOfADay) {
  const RunResult r = Run({"report", "day.kv2", "-o", "day.pdf"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "");
  const std::string text = Text("day.pdf");
  for (const char* expected :
       {"NUTRITIONAL", "File name: day.kv2", "Food Name", "BREAKFAST", "Beer, light (12 fl oz)",
        "Butter, pat (1 pat)", "LUNCH", "Cheeseburger, double, two large patties", "DINNER",
        "Food has been deleted from personal database!", "SNACK - Evening",
        "Bagels, enriched (1 bagel)", "Calories from fat:", "TOTAL FOR DAY",
        "Percentage of calories from fat:",
        "* Food item has more than 30% of its calories from fat."})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  // The wrapped name reads on, line after line.
  EXPECT_NE(text.find("mayonnaise (1 sandwich)"), std::string::npos) << text;

  const std::string fonts = Output("pdffonts '" + (Dir() / "day.pdf").string() + "'");
  const std::size_t serif = fonts.find("+LiberationSerif ");
  ASSERT_NE(serif, std::string::npos) << fonts;
  EXPECT_NE(fonts.substr(serif, fonts.find('\n', serif) - serif).find("yes yes"), std::string::npos)
      << fonts;
  EXPECT_EQ(fonts.find("DejaVu"), std::string::npos) << "the device's font only measures";
}

TEST_F(ReportTest, ThresholdFromTheSettingsOrTheCommandLine) {
  struct Case {
    std::string settings;  // empty: no settings file
    std::vector<std::string> options;
    const char* footnote;  // null: none
  };
  const std::vector<Case> cases{
      {"", {}, "more than 30% of its"},
      {"[Fat Warning]\nPercent=50\n", {}, "more than 50% of its"},
      // As the view reads it: not limited to the dialog's 99.
      {"[Fat Warning]\nPercent=100\n", {}, nullptr},
      {"[Fat Warning]\nPercent=50\n", {"--threshold", "0"}, "more than 0% of its"},
      {"", {"--threshold", "65535"}, nullptr},
  };
  for (const Case& c : cases) {
    fs::remove(config_ / "kelvora.ini");
    if (!c.settings.empty()) WriteSettings(c.settings);
    std::vector<std::string> args{"report", "day.kv2", "-o", "out.pdf"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const RunResult r = Run(args);
    ASSERT_EQ(r.status, 0) << ArgsText(args) << r.err;
    const std::string text = Text("out.pdf");
    if (c.footnote == nullptr)
      EXPECT_EQ(text.find("* Food item"), std::string::npos) << c.settings << ArgsText(args);
    else
      EXPECT_NE(text.find(c.footnote), std::string::npos) << c.settings << ArgsText(args);
  }
}

TEST_F(ReportTest, FontAndPaperOptions) {
  RunResult r = Run({"report", "--font", "Liberation Sans", "day.kv2", "-o", "sans.pdf"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_NE(Output("pdffonts '" + (Dir() / "sans.pdf").string() + "'").find("+LiberationSans "),
            std::string::npos);

  // A family that is not there is said, and fontconfig's face of the report's kind (serif)
  // stands in, as it does on the program's printer.
  r = Run({"report", "day.kv2", "-o", "other.pdf", "--font", "No Such Face"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string serif = Output("fc-match -f '%{family[0]} %{style[0]}' serif");
  EXPECT_EQ(r.err, "kvtool: report: no font family 'No Such Face', using " + serif + " instead\n");
  const std::string serifFile = Output("fc-match -f '%{postscriptname}' serif");
  EXPECT_NE(Output("pdffonts '" + (Dir() / "other.pdf").string() + "'").find("+" + serifFile),
            std::string::npos)
      << serifFile;

  struct Paper {
    std::vector<std::string> options;
    const char* size;  // as pdfinfo gives it, in points
  };
  for (const Paper& p :
       {Paper{{"--paper", "a4"}, "595 x 842 pts"}, Paper{{"--paper", "Letter"}, "612 x 792 pts"},
        Paper{{"--paper", "A5"}, "420 x 595 pts"}, Paper{{"--paper", "LEGAL"}, "612 x 1008 pts"},
        Paper{{"--landscape"}, "842 x 595 pts"},
        Paper{{"--landscape", "--paper", "letter"}, "792 x 612 pts"}}) {
    std::vector<std::string> args{"report", "day.kv2", "-o", "paper.pdf"};
    args.insert(args.end(), p.options.begin(), p.options.end());
    r = Run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string info = Output("pdfinfo '" + (Dir() / "paper.pdf").string() + "'");
    EXPECT_NE(info.find(p.size), std::string::npos) << ArgsText(args) << info;
    // The page holds the whole analysis whichever way it lies.
    EXPECT_NE(Text("paper.pdf").find("TOTAL FOR DAY"), std::string::npos) << ArgsText(args);
  }
}

// text without blanks and line ends: pdftotext guesses where words end from the gaps between
// glyphs, and joined Arabic letters leave gaps of their own.
std::string WithoutBlanks(std::string text) {
  std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
  return text;
}

// Personal foods in five scripts, one line of them in Windows-1252 as older files are written:
// each name prints as it reads, the right-to-left ones in their reading order (the order
// pdftotext gives them in), from the fonts that have their letters. (The portion after a
// right-to-left name joins its run, as the bidirectional algorithm has it, so the names are
// looked for without it.)
TEST_F(ReportTest, PersonalFoodsOfEveryScriptPrintAsTheyRead) {
  const std::vector<std::string> names{
      "\xCE\x93\xCE\xB9\xCE\xB1\xCE\xBF\xCF\x8D\xCF\x81\xCF\x84\xCE\xB9",  // Γιαούρτι
      "\xD0\x91\xD0\xBE\xD1\x80\xD1\x89",                                  // Борщ
      "\xD7\x97\xD7\x95\xD7\x9E\xD7\x95\xD7\xA1",                          // חומוס
      "\xD8\xB4\xD8\xA7\xD9\x8A \xD8\xA8\xD8\xA7\xD9\x84\xD8\xAD\xD9\x84\xD9\x8A\xD8\xA8",  // شاي
                                                                                            // بالحليب
  };
  std::string lines;
  for (const std::string& name : names) lines += "\"" + name + " (1 cup)\",100,50,1,2,3\n";
  lines += "\"Caf\xE9 au lait (1 cup)\",240,120,8,12,4\n";
  Write("userfood.txt", lines);
  Write("world.kv2",
        DayBytes(
            {{0, 1000, 1.0f}, {0, 1001, 1.0f}, {2, 1002, 1.0f}, {2, 1003, 1.0f}, {4, 1004, 2.0f}}));
  const RunResult r = Run({"report", "world.kv2", "-o", "world.pdf"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::string text = WithoutBlanks(Text("world.pdf"));
  for (const std::string& name : names)
    EXPECT_NE(text.find(WithoutBlanks(name)), std::string::npos) << name << "\n" << text;
  for (const char* name : {"\xCE\x93\xCE\xB9\xCE\xB1\xCE\xBF\xCF\x8D\xCF\x81\xCF\x84\xCE\xB9(1cup)",
                           "Caf\xC3\xA9"
                           "aulait(1cup)"})
    EXPECT_NE(text.find(name), std::string::npos) << name << "\n" << text;
  EXPECT_EQ(text.find('?'), std::string::npos) << text;
  // Each word of a right-to-left name reads whole in the order the page holds the text too, as
  // a viewer's search and copy take it (not a letter a line).
  const std::string raw = Output("pdftotext -raw '" + (Dir() / "world.pdf").string() + "' -");
  for (const std::string& name : names)
    for (std::size_t start = 0; start < name.size();) {
      const std::size_t end = std::min(name.find(' ', start), name.size());
      EXPECT_NE(raw.find(name.substr(start, end - start)), std::string::npos)
          << name.substr(start, end - start) << "\n"
          << raw;
      start = end + 1;
    }
  const std::string fonts = Output("pdffonts '" + (Dir() / "world.pdf").string() + "'");
  EXPECT_NE(fonts.find("+LiberationSerif "), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("+DejaVuSans"), std::string::npos) << "Hebrew and Arabic\n" << fonts;
}

// A damaged copy of the report font in the user's font folder, which fontconfig prefers (a
// later version of the same face): it indexes, but its glyphs have no outlines. It is passed
// over and every text prints in a face that works.
TEST_F(ReportTest, ADamagedFontOfTheReportFamilyIsPassedOver) {
  const fs::path home = Dir().parent_path() / "home";
  const std::string serif = Output("fc-match -f '%{file}' 'Times New Roman'");
  std::string font = ReadAll(serif);
  ASSERT_GT(font.size(), 12u) << serif;
  // The table directory: its count at 4, sixteen bytes a table from 12 (tag, sum, offset,
  // length).
  const auto number = [&](std::size_t at, int bytes) {
    std::uint32_t n = 0;
    for (int i = 0; i < bytes; ++i) n = n << 8 | static_cast<unsigned char>(font[at + i]);
    return n;
  };
  bool damaged = false;
  bool newer = false;
  for (std::uint32_t t = 0; t < number(4, 2); ++t) {
    const std::size_t entry = 12 + 16 * t;
    const std::string tag = font.substr(entry, 4);
    const std::uint32_t offset = number(entry + 8, 4);
    const std::uint32_t length = number(entry + 12, 4);
    ASSERT_LE(offset + length, font.size());
    if (tag == "glyf") {
      std::fill_n(font.begin() + offset, length, '\0');
      damaged = true;
    } else if (tag == "head") {
      font[offset + 4] = '\x7f';  // fontRevision: far ahead of the installed one
      newer = true;
    }
  }
  ASSERT_TRUE(damaged && newer);
  fs::create_directories(home / ".fonts");
  WriteAll(home / ".fonts" / "Broken-Serif.ttf", font);

  const auto keep = [](const char* name) {
    const char* value = getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
  };
  const std::optional<std::string> oldHome = keep("HOME");
  const std::optional<std::string> oldCache = keep("XDG_CACHE_HOME");
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
  const std::string chosen = Output("fc-match -f '%{file}' 'Times New Roman'");
  const RunResult r = Run({"report", "day.kv2", "-o", "damaged.pdf"});
  const auto restore = [](const char* name, const std::optional<std::string>& value) {
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  };
  restore("HOME", oldHome);
  restore("XDG_CACHE_HOME", oldCache);

  EXPECT_EQ(chosen, (home / ".fonts" / "Broken-Serif.ttf").string()) << "fontconfig prefers it";
  ASSERT_EQ(r.status, 0) << r.err;
  // The text is there and looks as it does without the damaged file: the glyphs drawn are
  // those of the installed face (pdftotext alone would read the text of blank glyphs too).
  ASSERT_EQ(Run({"report", "day.kv2", "-o", "day.pdf"}).status, 0);
  EXPECT_EQ(Text("damaged.pdf"), Text("day.pdf"));
  const auto page = [&](const std::string& pdf) {
    return Output("pdftoppm -r 40 -gray -singlefile '" + (Dir() / pdf).string() + "'");
  };
  const std::string drawn = page("day.pdf");
  EXPECT_GT(drawn.size(), 1000u) << drawn;
  EXPECT_TRUE(page("damaged.pdf") == drawn) << "the damaged face drew the text";
}

TEST_F(ReportTest, UsageErrors) {
  const std::vector<std::vector<std::string>> cases{
      {"report"},
      {"report", "day.kv2"},
      {"report", "day.kv2", "-o"},
      {"report", "day.kv2", "other.kv2", "-o", "out.pdf"},
      {"report", "day.kv2", "-o", "out.pdf", "--colour"},
      {"report", "day.kv2", "-o", "out.pdf", "--threshold"},
      {"report", "day.kv2", "-o", "out.pdf", "--threshold", "abc"},
      {"report", "day.kv2", "-o", "out.pdf", "--threshold", "-1"},
      {"report", "day.kv2", "-o", "out.pdf", "--threshold", "65536"},
      {"report", "day.kv2", "-o", "out.pdf", "--threshold", "3.5"},
      {"report", "day.kv2", "-o", "out.pdf", "--paper", "B5"},
      {"report", "day.kv2", "-o", "out.pdf", "--landscape=yes"},
  };
  for (const auto& args : cases) {
    const RunResult r = Run(args);
    EXPECT_EQ(r.status, 64) << ArgsText(args);
    EXPECT_TRUE(r.err.starts_with("kvtool: report: ")) << ArgsText(args) << r.err;
    EXPECT_NE(r.err.find("Usage: kvtool"), std::string::npos) << ArgsText(args);
    EXPECT_FALSE(Exists("out.pdf")) << ArgsText(args);
  }
  // After "--" a word with a dash is a file.
  const RunResult r = Run({"report", "-o", "out.pdf", "--", "-day.kv2"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "-day.kv2" + kNotFoundMessage);
}

TEST_F(ReportTest, FileErrorsGiveTheProgramsMessage) {
  Write("broken.kv2", std::string("\x01\x00\x07\x00", 4));  // an object reference
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const std::vector<Case> cases{
      {{"report", "missing.kv2", "-o", "out.pdf"}, "missing.kv2" + kNotFoundMessage},
      {{"report", "broken.kv2", "-o", "out.pdf"}, "Unexpected file format.\n"},
      {{"report", "day.kv2", "-o", "no/such/folder/out.pdf"},
       "no/such/folder/out.pdf" + kNotFoundMessage},
  };
  for (const Case& c : cases) {
    const RunResult r = Run(c.args);
    EXPECT_EQ(r.status, 2) << ArgsText(c.args);
    EXPECT_EQ(r.err, c.err) << ArgsText(c.args);
    EXPECT_FALSE(Exists("out.pdf"));
  }
  EXPECT_FALSE(fs::exists(Dir() / "no"));
}

}  // namespace
}  // namespace kelvora::cli::test
