/*
 * Lists and searches foods as "code;name" lines, the built-in ones from the string table and the
 * personal ones from the user's file. A search folds the wanted text once, compares it with the
 * folded built-in names, then with the personal names, and returns the lines as they are
 * displayed, built-in foods first. The folded built-in texts are made once and shared by later
 * searches.
 */
#include "food/FoodSearch.h"

#include "base/StringTable.h"
#include "base/UnicodeText.h"
#include "food/FoldedTexts.h"
#include "food/FoodTable.h"
#include "food/PersonalFoodFile.h"
#include "ids/StringIds.h"

namespace kelvora {
namespace {

std::string_view BuiltInLine(int code) { return LoadString(ids::kStrFoodTexts + code); }

// The texts the built-in lines are compared on: everything up to and including the first ";"
// turned into blanks, then folded. Made once, at the first search (the table never changes):
// the lines are put one after another and folded together.
const FoldedTexts& ComparisonTexts() {
  static const FoldedTexts texts = [] {
    std::size_t size = 0;
    // One more for the line feed that ends each line.
    for (int code = 0; code < kBuiltInFoodCount; ++code) size += BuiltInLine(code).size() + 1;
    std::string lines(size, ' ');
    char* at = lines.data();
    for (int code = 0; code < kBuiltInFoodCount; ++code) {
      const std::string_view line = BuiltInLine(code);
      const std::size_t semicolon = line.find(';');
      // The string is already all blanks, so skipping the code is enough to blank it: "12;Milk"
      // becomes three blanks and "Milk", and a search for "12" doesn't find it by its code. A line
      // without a semicolon is compared whole.
      const std::size_t blanks = semicolon == std::string_view::npos ? 0 : semicolon + 1;
      line.substr(blanks).copy(at + blanks, line.size() - blanks);
      at += line.size();
      *at++ = '\n';
    }
    FoldedTexts made;
    made.reserve(kBuiltInFoodCount, lines.size());
    // Each code adds one line, even an empty one, so a text's index is its food code;
    // SearchBuiltInFoods relies on that.
    made.AddSeparated(lines);
    return made;
  }();
  return texts;
}

std::string PersonalLine(std::size_t index, std::string_view name) {
  // The code follows from the index alone, so it changes when a food's index in the file does.
  const std::string code = std::to_string(kFirstPersonalCode + index);
  std::string line;
  line.reserve(code.size() + 1 + name.size());
  line += code;
  line += ';';
  line += name;
  return line;
}

std::vector<std::string> SearchBuiltInFoods(const std::string& folded) {
  std::vector<std::string> found;
  ComparisonTexts().ForEachContaining(folded, [&found](std::size_t code) {
    found.emplace_back(BuiltInLine(static_cast<int>(code)));
  });
  return found;
}

}  // namespace

std::vector<std::string> GroupFoodLines(int group) {
  std::vector<std::string> lines;
  // A group out of range gives no lines and never reaches the index.
  if (group < 0 || group >= kFoodGroupCount) return lines;
  const FoodGroup& g = FoodGroupIndex()[static_cast<std::size_t>(group)];
  lines.reserve(g.count);
  for (int code = g.firstCode; code < g.firstCode + g.count && code < kBuiltInFoodCount; ++code)
    lines.emplace_back(BuiltInLine(code));
  return lines;
}

std::vector<std::string> PersonalFoodLines(const PersonalFoodFile& file) {
  std::vector<std::string> lines;
  lines.reserve(file.lineCount());
  file.ForEachName([&](std::size_t index, std::string_view name) {
    lines.push_back(PersonalLine(index, name));
  });
  return lines;
}

std::vector<std::string> SearchFoods(std::string_view text, const PersonalFoodFile* file) {
  const std::string wanted = FoldedText(text);
  std::vector<std::string> found = SearchBuiltInFoods(wanted);
  // Only names count.
  if (file != nullptr)
    file->ForEachNameContaining(wanted, [&found](std::size_t index, std::string_view name) {
      found.push_back(PersonalLine(index, name));
    });
  return found;
}

std::vector<std::string> SearchFoodsInFile(std::string_view text,
                                           const std::filesystem::path& path) {
  const std::string wanted = FoldedText(text);
  std::vector<std::string> found = SearchBuiltInFoods(wanted);
  // Works from the path, without a loaded PersonalFoodFile, and builds its lines just as
  // SearchFoods does.
  SearchPersonalFoodFile(path, wanted, [&found](std::size_t index, std::string_view name) {
    found.push_back(PersonalLine(index, name));
  });
  return found;
}

}  // namespace kelvora
