// The translation catalogue: the language from the environment, the texts of a .mo file text
// by text with English for the rest, and no harm from a damaged file.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "base/Catalogue.h"
#include "base/StringTable.h"
#include "ids/StringIds.h"

namespace kelvora {
namespace {

// FakeGetenv is passed as a plain function and can capture nothing, so the variables reach it
// through this pointer. It must be set before LanguagesFromEnvironment runs.
std::map<std::string, std::string>* environment = nullptr;
// Gives null for a variable that is not set, as getenv does, which keeps unset apart from set but
// empty. The returned text belongs to the map and lasts while that entry is unchanged.
const char* FakeGetenv(const char* name) {
  const auto it = environment->find(name);
  return it == environment->end() ? nullptr : it->second.c_str();
}

TEST(Catalogue, TheLanguageComesFromTheEnvironmentAsGettextHasIt) {
  struct Case {
    std::map<std::string, std::string> env;
    std::vector<std::string> languages;
  };
  // Each locale yields itself and then its shorter forms, with the codeset dropped:
  // de_AT.utf8@euro gives de_AT@euro, de_AT, de@euro, de. Of the locale variables, LC_ALL goes
  // before LC_MESSAGES and that before LANG; an empty one counts as unset. C.UTF-8 still lets
  // LANGUAGE apply, plain C does not.
  const std::vector<Case> cases = {
      {{}, {}},
      {{{"LANG", "de_DE.UTF-8"}}, {"de_DE", "de"}},
      {{{"LANG", "de_AT.utf8@euro"}}, {"de_AT@euro", "de_AT", "de@euro", "de"}},
      {{{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_CH.UTF-8"}}, {"de_CH", "de"}},
      {{{"LC_MESSAGES", "fr_FR.UTF-8"}, {"LC_ALL", "de_DE.UTF-8"}}, {"de_DE", "de"}},
      // LANGUAGE's list comes first, but only where the locale is not C.
      {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "de"}}, {"de"}},
      {{{"LANG", "fr_FR.UTF-8"}, {"LANGUAGE", "de_AT:fr"}}, {"de_AT", "de", "fr"}},
      {{{"LANG", "C"}, {"LANGUAGE", "de"}}, {}},
      {{{"LC_ALL", "POSIX"}, {"LANG", "de_DE.UTF-8"}}, {}},
      {{{"LANGUAGE", "de"}}, {}},
      {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", ""}}, {"de_DE", "de"}},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_ALL", ""}}, {"de_DE", "de"}},
      // English in the list is wanted before what follows it.
      {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "en_GB:de"}}, {}},
      {{{"LANG", "en_US.UTF-8"}}, {}},
      {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "::de::"}}, {"de"}},
  };
  for (const Case& c : cases) {
    // A copy, because the failure message uses operator[], which a const map lacks. The count
    // checks keep that operator from adding entries.
    std::map<std::string, std::string> env = c.env;
    environment = &env;
    EXPECT_EQ(LanguagesFromEnvironment(FakeGetenv), c.languages)
        << (env.count("LANG") ? env["LANG"] : "") << " / "
        << (env.count("LANGUAGE") ? env["LANGUAGE"] : "");
  }
  environment = nullptr;
}

// A .mo file of pairs (English, translation), sorted as msgfmt writes them unless told not.
std::string MoBytes(std::vector<std::pair<std::string, std::string>> pairs, bool bigEndian = false,
                    bool sorted = true) {
  if (sorted) std::sort(pairs.begin(), pairs.end());
  const std::uint32_t n = static_cast<std::uint32_t>(pairs.size());
  std::string out;
  // Writes four bytes by shifting, so the result does not depend on the machine running the test:
  // 28 becomes 1c 00 00 00, or 00 00 00 1c when bigEndian is set.
  const auto word = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
      const int shift = bigEndian ? 8 * (3 - i) : 8 * i;
      out += static_cast<char>((v >> shift) & 0xff);
    }
  };
  // Seven header words take 28 bytes, then come two tables of 8 bytes per text, then the strings.
  // One pair puts the tables at 28 and 36 and the first string at 44.
  const std::uint32_t originals = 28;
  const std::uint32_t translations = originals + 8 * n;
  std::uint32_t at = translations + 8 * n;
  word(0x950412de);
  word(0);
  word(n);
  word(originals);
  word(translations);
  word(0);
  word(0);
  std::string strings;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> idTable, strTable;
  for (const auto& [id, str] : pairs) {
    // The offset must be taken before the string is appended. The length leaves out the closing
    // NUL: for Weight and Gewicht the entries are (6, 44) and (7, 51).
    idTable.emplace_back(id.size(), at + strings.size());
    strings += id + '\0';
  }
  for (const auto& [id, str] : pairs) {
    strTable.emplace_back(str.size(), at + strings.size());
    strings += str + '\0';
  }
  for (const auto& [length, offset] : idTable) word(length), word(offset);
  for (const auto& [length, offset] : strTable) word(length), word(offset);
  return out + strings;
}

// Gives each test its own folder of catalogues and puts the program-wide catalogue state back
// afterwards.
class CatalogueFiles : public ::testing::Test {
 protected:
  // Only picks a name, random so that runs side by side do not meet; Write creates the
  // directories.
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("kv_catalogue_" + std::to_string(std::random_device{}()));
  }
  // The catalogues in use outlive a test, so without this reset the next one would start with
  // translations loaded.
  void TearDown() override {
    UseCatalogues({}, {});
    std::filesystem::remove_all(folder_);
  }
  // Uses gettext's layout, language/LC_MESSAGES/name.mo, and replaces an earlier file. The
  // temporary stream closes at the end of the statement, so the bytes are on disk before
  // UseCatalogues reads them.
  void Write(const std::string& language, const std::string& bytes) {
    const auto dir = folder_ / language / "LC_MESSAGES";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "kelvora.mo", std::ios::binary) << bytes;
  }
  std::filesystem::path folder_;
};

TEST_F(CatalogueFiles, TextsComeFromTheFirstLanguageThatHasThemElseInEnglish) {
  Write("de_AT", MoBytes({{"Day Total", "Tagesgesamt"}}));
  // The empty id holds the header entry. A context is joined to its text by the byte 4, so
  // "ctx\4Open" is found through TrIn and not through a plain Tr("Open").
  Write("de", MoBytes({{"", "Content-Type: text/plain; charset=UTF-8\n"},
                       {"Day Total", "Tagessumme"},
                       {"Meal Total", "Mahlzeitsumme"},
                       {"Fat", ""},
                       {"ctx\4Open", "Öffnen"}}));
  UseCatalogues(folder_, {"de_AT", "fr", "de"});
  // "fr" has no file here and drops out of the list; the order of the others stays.
  EXPECT_EQ(CatalogueLanguages(), (std::vector<std::string>{"de_AT", "de"}));
  EXPECT_EQ(Tr("Day Total"), "Tagesgesamt");
  EXPECT_EQ(Tr("Meal Total"), "Mahlzeitsumme");
  EXPECT_EQ(Tr("Fat"), "Fat");  // an empty translation is none
  EXPECT_EQ(Tr("Unit"), "Unit");
  EXPECT_EQ(Tr(""), "");  // never the header
  EXPECT_EQ(Tr("Open"), "Open");
  EXPECT_EQ(TrIn("ctx", "Open"), "Öffnen");
  EXPECT_EQ(TrIn("other", "Open"), "Open");
  // The text exists without a context, but a lookup with one does not fall back to it.
  EXPECT_EQ(TrIn("ctx", "Day Total"), "Day Total");
  // What was handed out stays valid after the catalogues change.
  const std::string_view before = Tr("Meal Total");
  UseCatalogues(folder_, {"de"});
  EXPECT_EQ(Tr("Day Total"), "Tagessumme");
  EXPECT_EQ(before, "Mahlzeitsumme");
  UseCatalogues(folder_, {});
  EXPECT_TRUE(CatalogueLanguages().empty());
  EXPECT_EQ(Tr("Day Total"), "Day Total");
}

TEST_F(CatalogueFiles, BigEndianAndUnsortedFilesAreRead) {
  Write("de", MoBytes({{"Weight", "Gewicht"}, {"Calories", "Kalorien"}}, true));
  // The order Weight, Calories, Fat defeats a binary search: looking for Weight, it would meet
  // Calories in the middle, go right to Fat and miss it.
  Write("fr",
        MoBytes({{"Weight", "Poids"}, {"Calories", "Calories"}, {"Fat", "Lipides"}}, false, false));
  UseCatalogues(folder_, {"de"});
  EXPECT_EQ(Tr("Weight"), "Gewicht");
  EXPECT_EQ(Tr("Calories"), "Kalorien");
  UseCatalogues(folder_, {"fr"});
  EXPECT_EQ(Tr("Weight"), "Poids");
  EXPECT_EQ(Tr("Fat"), "Lipides");
}

TEST_F(CatalogueFiles, ADamagedFileGivesEnglish) {
  // This file is 59 bytes: 28 of header, 16 of tables, 7 for Weight and 8 for Gewicht, NULs
  // included. The damage below is placed by these offsets.
  const std::string good = MoBytes({{"Weight", "Gewicht"}});
  std::string pastEnd = good;
  // Byte 32 is the low byte of the offset, which turns from 44 into 127.
  pastEnd[28 + 4] = '\x7f';  // the first text's offset far beyond the end
  std::string noNul = good;
  noNul.back() = 'x';  // the last text does not end
  std::string tooMany = good;
  // Byte 8 is the low byte of the count, so 1 becomes 255, whose tables alone would need 4080
  // bytes.
  tooMany[8] = '\xff';  // more texts than the file could hold
  std::string notMo = good;
  notMo[0] = 'X';
  // The first cut ends inside the header, the second inside the last translation; the empty string
  // makes an empty file.
  for (const std::string& bytes : {good.substr(0, 20), good.substr(0, good.size() - 3), pastEnd,
                                   noNul, tooMany, notMo, std::string()}) {
    Write("de", bytes);
    UseCatalogues(folder_, {"de"});
    EXPECT_TRUE(CatalogueLanguages().empty());
    EXPECT_EQ(Tr("Weight"), "Weight");
  }
}

// The program's German catalogue, as the build compiles it.
TEST(Catalogue, TheStringTableIsTranslatedButFoodNamesAndFileTypeStay) {
  UseCatalogues(KV_LOCALE_DIR, {"de"});
  ASSERT_EQ(CatalogueLanguages(), std::vector<std::string>{"de"});
  EXPECT_EQ(LoadString(ids::kStrMealNames), "FRÜHSTÜCK");
  EXPECT_EQ(EnglishString(ids::kStrMealNames), "BREAKFAST");
  EXPECT_EQ(LoadString(ids::kStrNutrientNames + 4), "Fett");
  // Equal to the English text although German is loaded, since these texts are meant to stay as
  // they are; the same goes for kStrDocTemplate.
  EXPECT_EQ(LoadString(ids::kStrFoodTexts + 34), EnglishString(ids::kStrFoodTexts + 34));
  EXPECT_EQ(LoadString(ids::kStrDocTemplate), EnglishString(ids::kStrDocTemplate));
  // Placeholders in another order are filled in that order.
  EXPECT_EQ(FormatText("%2 vor %1", {"eins", "zwei"}), "zwei vor eins");
  // A percent sign without a digit, and a placeholder with no argument to fill it, come out
  // unchanged.
  EXPECT_EQ(FormatText("100%, %3", {"a"}), "100%, %3");
  // No fixture resets the catalogues here, so the test does it itself.
  UseCatalogues({}, {});
}

}  // namespace
}  // namespace kelvora
