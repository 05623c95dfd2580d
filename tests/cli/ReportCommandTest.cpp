// kvtool report: a day file's nutritional analysis as a PDF file, read back with poppler.
#include <gtest/gtest.h>
#include <stdlib.h>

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

std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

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

  for (const auto& [paper, size] : {std::pair{"a4", "(A4)"}, std::pair{"Letter", "(letter)"}}) {
    r = Run({"report", "day.kv2", "-o", "paper.pdf", "--paper", paper});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(Output("pdfinfo '" + (Dir() / "paper.pdf").string() + "'").find(size),
              std::string::npos)
        << paper;
  }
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
