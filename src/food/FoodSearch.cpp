/*
 * Builds "code;text" lines for a food group, the personal foods or a search. Built-in lines come
 * whole from the string table, while personal ones are put together from a line's index in the
 * file and its name. A search folds the wanted text once and looks for it as a substring, first in
 * folded built-in texts kept from the first search on, then in the personal file, which is gone
 * through again on each call.
 */
#include "food/FoodSearch.h"

#include <array>

#include "base/StringTable.h"
#include "base/UnicodeText.h"
#include "food/FoodTable.h"
#include "food/PersonalFoodFile.h"
#include "ids/StringIds.h"

namespace kelvora {
namespace {

std::string_view BuiltInLine(int code) { return LoadString(ids::kStrFoodTexts + code); }

// The text a built-in line is compared on: everything up to and including the first ";"
// turned into blanks, then folded. Made once; the table never changes.
const std::array<std::string, kBuiltInFoodCount>& ComparisonTexts() {
  static const std::array<std::string, kBuiltInFoodCount> texts = [] {
    std::array<std::string, kBuiltInFoodCount> made;
    for (int code = 0; code < kBuiltInFoodCount; ++code) {
      std::string text = FoldedText(BuiltInLine(code));
      const std::size_t semicolon = text.find(';');
      // Blanking the code keeps its digits out of the search: "12;Milk" becomes three blanks and
      // "milk", so "12" finds a food only by its name or portion.
      if (semicolon != std::string::npos) text.replace(0, semicolon + 1, semicolon + 1, ' ');
      made[static_cast<std::size_t>(code)] = std::move(text);
    }
    return made;
  }();
  return texts;
}

std::string PersonalLine(std::size_t index, std::string_view name) {
  // Index 4 gives "1004;" and the name, the code that FoodBook looks up.
  std::string line = std::to_string(kFirstPersonalCode + index);
  line += ';';
  line += name;
  return line;
}

}  // namespace

std::vector<std::string> GroupFoodLines(int group) {
  std::vector<std::string> lines;
  if (group < 0 || group >= kFoodGroupCount) return lines;
  const FoodGroup& g = FoodGroupIndex()[static_cast<std::size_t>(group)];
  lines.reserve(g.count);
  // The second bound keeps a group inside the table: first code 900 with count 20 would stop after
  // 907.
  for (int code = g.firstCode; code < g.firstCode + g.count && code < kBuiltInFoodCount; ++code)
    lines.emplace_back(BuiltInLine(code));
  return lines;
}

std::vector<std::string> PersonalFoodLines(PersonalFoodFile& file) {
  std::vector<std::string> lines;
  lines.reserve(file.lineCount());
  file.ForEachLine([&](std::size_t index, std::string_view line) {
    lines.push_back(PersonalLine(index, PersonalFoodName(line)));
    return true;
  });
  return lines;
}

std::vector<std::string> SearchFoods(std::string_view text, PersonalFoodFile* file) {
  const std::string wanted = FoldedText(text);
  std::vector<std::string> found;
  const auto& texts = ComparisonTexts();
  for (int code = 0; code < kBuiltInFoodCount; ++code) {
    // An empty wanted text is found at position 0 everywhere, so it lists all foods.
    if (std::string_view(texts[static_cast<std::size_t>(code)]).find(wanted) !=
        std::string_view::npos)
      found.emplace_back(BuiltInLine(code));
  }
  if (file && file->isOpen()) {
    // The lines counted at start, whose codes name foods; only names count.
    file->ForEachLine([&](std::size_t index, std::string_view line) {
      const std::string name = PersonalFoodName(line);
      if (FoldedText(name).find(wanted) != std::string::npos)
        found.push_back(PersonalLine(index, name));
      return true;
    });
  }
  return found;
}

}  // namespace kelvora
