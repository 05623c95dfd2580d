// kvtool in the user's language: its usage and messages follow the environment, and its
// German usage is no wider than its English one, but what it writes for scripts and into files
// (records, CSV, JSON, day files, the personal food and recipe files, the weight log, in US
// and metric units, the notes of a review and of a recipe) is the same byte for byte in German
// as in English, numbers with their decimal point, even under a German C locale.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "KvtoolRunner.h"

namespace kelvora::cli::test {
namespace {

// A German locale of glibc's own, made from the locales package's sources into a folder of
// the test, as no machine need have one: empty when localedef cannot make it.
const fs::path& GermanLocaleFolder() {
  static const fs::path folder = [] {
    fs::path made = fs::temp_directory_path() / ("kv-locale-" + std::to_string(getpid()));
    fs::create_directories(made);
    const std::string command =
        "localedef -i de_DE -f UTF-8 " + (made / "de_DE.UTF-8").string() + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) fs::remove_all(made);
    return fs::exists(made) ? made : fs::path();
  }();
  return folder;
}

class LanguageTest : public KvtoolTest {
 protected:
  void SetUp() override {
    KvtoolTest::SetUp();
    for (const char* name : {"LANGUAGE", "LANG", "LC_ALL", "LC_MESSAGES", "LOCPATH",
                             "XDG_CONFIG_HOME", "XDG_DATA_HOME", "TZ"}) {
      const char* value = std::getenv(name);
      saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
    }
    setenv("XDG_CONFIG_HOME", (Dir().parent_path() / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (Dir().parent_path() / "data").c_str(), 1);
    setenv("TZ", "UTC0", 1);
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    KvtoolTest::TearDown();
  }
  // The environment of the runs from now on: each variable set, or unset where null.
  static void Environment(const std::map<std::string, const char*>& variables) {
    for (const auto& [name, value] : variables) {
      if (value != nullptr) {
        setenv(name.c_str(), value, 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }
  static void German() {
    Environment({{"LANGUAGE", nullptr}, {"LC_MESSAGES", nullptr}, {"LANG", "de_DE.UTF-8"}});
    if (!GermanLocaleFolder().empty()) {
      setenv("LOCPATH", GermanLocaleFolder().c_str(), 1);
      setenv("LC_ALL", "de_DE.UTF-8", 1);
    }
  }
  static void English() {
    Environment({{"LANGUAGE", nullptr},
                 {"LC_MESSAGES", nullptr},
                 {"LANG", "C.UTF-8"},
                 {"LC_ALL", nullptr},
                 {"LOCPATH", nullptr}});
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST_F(LanguageTest, TheUsageAndMessagesFollowTheEnvironment) {
  struct Case {
    std::map<std::string, const char*> env;
    bool german;
  };
  const std::vector<Case> cases = {
      {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", nullptr}, {"LC_ALL", nullptr}}, true},
      {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "de"}, {"LC_ALL", nullptr}}, true},
      {{{"LANG", "de_AT.UTF-8"}, {"LANGUAGE", "fr:de"}, {"LC_ALL", nullptr}}, true},
      {{{"LANG", "fr_FR.UTF-8"}, {"LANGUAGE", nullptr}, {"LC_MESSAGES", "de_CH.UTF-8"}}, true},
      {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", nullptr}, {"LC_ALL", "C"}}, false},
      {{{"LANG", "C"}, {"LANGUAGE", "de"}, {"LC_ALL", nullptr}}, false},
      {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "en:de"}, {"LC_ALL", nullptr}}, false},
      {{{"LANG", "fr_FR.UTF-8"}, {"LANGUAGE", nullptr}, {"LC_ALL", nullptr}}, false},
  };
  for (const Case& c : cases) {
    Environment({{"LC_MESSAGES", nullptr}});
    Environment(c.env);
    const RunResult help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.starts_with("Aufruf: kvtool BEFEHL [ARGUMENTE]\n"), c.german) << help.out;
    EXPECT_EQ(help.out.starts_with("Usage: kvtool COMMAND [ARGUMENTS]\n"), !c.german) << help.out;
    // The English names of the meals are listed, and taken, in every language.
    EXPECT_NE(help.out.find("\"BREAKFAST\", \"SNACK - Morning\""), std::string::npos);
    // A meal is also taken by its name in the language of the run.
    EXPECT_EQ(Run({"add", "day.kv2", "Frühstück", "34"}).status, c.german ? 0 : 64);
    const RunResult missing = Run({"show", "nosuch.kv2"});
    EXPECT_EQ(missing.err.find("Diese Datei wurde nicht gefunden.") != std::string::npos, c.german)
        << missing.err;
  }
}

// The widest line in characters, not bytes.
std::size_t WidestLine(const std::string& text) {
  std::size_t widest = 0, width = 0;
  for (const char c : text) {
    if (c == '\n') {
      widest = std::max(widest, width);
      width = 0;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      ++width;
    }
  }
  return std::max(widest, width);
}

TEST_F(LanguageTest, TheGermanUsageIsNoWiderThanTheEnglish) {
  English();
  const RunResult english = Run({"--help"});
  German();
  const RunResult german = Run({"--help"});
  ASSERT_TRUE(german.out.starts_with("Aufruf:")) << german.out;
  EXPECT_LE(WidestLine(german.out), WidestLine(english.out)) << german.out;
}

TEST_F(LanguageTest, RecordsAndFilesAreTheSameInEveryLanguage) {
  // Each command with what it writes, in English and then in German, from the same start.
  const std::vector<std::vector<std::string>> commands = {
      {"add", "day.kv2", "breakfast", "34", "2.5"},
      {"add", "day.kv2", "0", "161", "0.1"},
      {"add", "day.kv2", "4", "907", "1.25"},
      {"show", "day.kv2"},
      {"totals", "--meals", "day.kv2"},
      {"totals", "--csv", "--meals", "day.kv2"},
      {"export", "--csv", "day.kv2"},
      {"export", "--json", "day.kv2"},
      {"food", "0", "907"},
      {"groups"},
      {"group", "milk"},
      {"search", "apple juice"},
      {"copy", "day.kv2", "breakfast", "2027-01-06.kv2", "lunch"},
      {"recipe", "save", "day.kv2", "breakfast", "Beer breakfast", "--servings", "3"},
      {"recipe", "list"},
      {"recipe", "show", "Beer breakfast"},
      {"desirable", "--height", "70", "--sex", "female", "--frame", "small"},
      {"need", "--age", "40", "--weight", "180", "--activity", "10"},
      {"bmi", "--weight", "180", "--height", "70"},
      {"weight", "add", "2027-01-05", "180.5"},
      {"weight", "add", "2027-01-06", "179.9"},
      {"weight", "list", "--json"},
      {"weight", "list", "--csv"},
      {"plan", "--activity", "5", "--days", "60", "day.kv2", "2027-01-06.kv2"},
      {"desirable", "--units", "metric", "--height", "178", "--sex", "male", "--frame", "medium"},
      {"need", "--units", "metric", "--age", "40", "--weight", "81.5", "--activity", "10"},
      {"bmi", "--units", "metric", "--weight", "81.6", "--height", "178"},
      {"plan", "--units", "metric", "--weight", "81.5", "--activity", "5", "day.kv2"},
      {"weight", "add", "--units", "metric", "2027-01-07", "81.9"},
      {"weight", "list", "--units", "metric"},
      {"weight", "list"},
      // Two files of a date and one that cannot be read: their notes are records too.
      {"add", "2027-01-06 lunch.kv2", "lunch", "645"},
      {"days", "."},
      {"days", "--json", "."},
      {"days", "--csv", "--units", "metric", "--from", "2027-01-01", "--to", "2027-01-31", "."},
  };
  const auto runAll = [&] {
    std::vector<std::string> seen;
    WriteAll(Dir() / "2027-01-08.kv2", "no day");
    for (const auto& command : commands) {
      const RunResult r = Run(command);
      seen.push_back(command[0] + " -> " + std::to_string(r.status) + "\n" + r.out);
    }
    // The recipe's food renamed by hand: its note in the list.
    WriteAll(Dir() / "userfood.txt", "\"Beer lunch (1 serving)\",10,10,1,1,1\n");
    const RunResult list = Run({"recipe", "list"});
    seen.push_back("recipe list -> " + std::to_string(list.status) + "\n" + list.out);
    for (const char* file : {"day.kv2", "2027-01-06.kv2", "userfood.txt", "userfood-recipes.txt"})
      seen.push_back(std::string(file) + ":\n" + Read(file));
    seen.push_back("weights.txt:\n" +
                   ReadAll(Dir().parent_path() / "data" / "kelvora" / "weights.txt"));
    return seen;
  };
  English();
  const std::vector<std::string> english = runAll();
  for (const auto& entry : fs::directory_iterator(Dir())) fs::remove_all(entry.path());
  fs::remove_all(Dir().parent_path() / "data");
  German();
  // The messages are German: this is no run in English.
  EXPECT_NE(Run({"show", "nosuch.kv2"}).err.find("nicht gefunden"), std::string::npos);
  const std::vector<std::string> german = runAll();
  ASSERT_EQ(german.size(), english.size());
  for (std::size_t i = 0; i < english.size(); ++i) EXPECT_EQ(german[i], english[i]);
  // The decimal point, not the German comma.
  EXPECT_NE(english[3].find("\t2.5\t"), std::string::npos) << english[3];
  EXPECT_NE(english[7].find("\"amount\": 0.1"), std::string::npos) << english[7];
  // The notes are there to compare.
  const std::string& days = english[commands.size() - 3];
  EXPECT_NE(days.find("not counted: one of 2 files of 2027-01-06"), std::string::npos) << days;
  EXPECT_NE(days.find("Unexpected file format."), std::string::npos) << days;
  const std::string& recipes = english[commands.size()];
  EXPECT_NE(recipes.find("not the recipe's food"), std::string::npos) << recipes;
}

}  // namespace
}  // namespace kelvora::cli::test
