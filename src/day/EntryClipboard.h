// Entries on the clipboard: the program's own form (codes and amounts, with the names the
// personal foods have in their food file, so that a paste into a run of another food file can
// be refused) and the plain text a spreadsheet takes.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "day/Meal.h"
#include "food/Foods.h"

namespace kelvora {

// The type of the program's own form on the clipboard.
inline constexpr std::string_view kEntriesMimeType = "application/x-kelvora-entries";
// The most bytes of the own form that are read: room for every entry a day can hold, each on a
// line of the longest a personal food's name makes.
inline constexpr std::size_t kEntriesTextLimit = std::size_t{17} << 20;

// The own form of entries of foods (text in UTF-8): a first line that says what it is, a
// line naming foodFile (the personal food file the codes are of, as the user knows it), then
// one line per entry: code, amount and, for a personal food, the name of its line, apart by
// tabs.
std::string EncodeEntries(const FoodBook& foods, std::span<const CFood> entries,
                          std::string_view foodFile);

// One line per entry, tab-separated: the food's name (with its portion), the amount, and the
// weight, calories, protein, carbohydrate and fat of the entry; blanks in place of the tabs
// and line ends a name may hold.
std::string EntriesPlainText(const FoodBook& foods, std::span<const CFood> entries);

struct DecodedEntries {
  enum class Refusal {
    None,
    NotEntries,     // not the own form: bytes it does not take (line tells where)
    TooMany,        // more entries than a day file holds
    OtherFoodFile,  // a personal food names another food here (code, name and foodFile tell)
  };
  std::vector<CFood> entries;  // when nothing refuses them
  Refusal refusal = Refusal::None;
  std::size_t line = 0;  // NotEntries: the line, from 1
  std::string foodFile;  // the food file the entries came from
  FoodCode code = 0;     // OtherFoodFile: the first code whose food is not the same here
  std::string name;      // its name in foodFile (empty: no food had the code there)
  std::string nameHere;  // its name here (empty: no food has the code here)
};

// Reads the own form, untrusted: at most kEntriesTextLimit bytes and kMaxDayEntries entries,
// amounts as the day keeps them. Refuses the whole of it when a personal food's code names
// another food in foods (or a food that had none there) rather than give it another food.
DecodedEntries DecodeEntries(std::string_view text, const FoodBook& foods);

// What the user is told of a refused paste.
std::string PasteRefusalText(const DecodedEntries& decoded);

}  // namespace kelvora
