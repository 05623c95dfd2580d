/*
 * Finds a numbered text in one of two constant tables, translates it unless it is fixed, and fills
 * in its "%1" to "%9" places. Food texts are reached by position and the others by binary search.
 */
#include "base/StringTable.h"

#include <algorithm>
#include <array>

#include "base/Catalogue.h"
#include "ids/StringIds.h"

namespace kelvora {
namespace {

struct Entry {
  int id;
  std::string_view text;
};

constexpr Entry kStrings[] = {
#include "base/tables/Strings.inc"
};

// Position gives the number: entry k answers to ids::kStrFoodTexts + k, so a text inserted in the
// middle renumbers those after it.
constexpr std::string_view kFoodTexts[] = {
#include "base/tables/FoodTexts.inc"
};

constexpr int kFoodTextCount = static_cast<int>(std::size(kFoodTexts));
// The binary search in EnglishString relies on this order.
static_assert(std::is_sorted(std::begin(kStrings), std::end(kStrings),
                             [](const Entry& a, const Entry& b) { return a.id < b.id; }),
              "Strings.inc must be in increasing number");

}  // namespace

std::string_view EnglishString(int id) {
  if (id >= ids::kStrFoodTexts && id < ids::kStrFoodTexts + kFoodTextCount)
    return kFoodTexts[id - ids::kStrFoodTexts];
  auto it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                             [](const Entry& e, int wanted) { return e.id < wanted; });
  return it != std::end(kStrings) && it->id == id ? it->text : std::string_view{};
}

std::string_view LoadString(int id) {
  // Food names stay as the USDA names them; the template names the file type to the desktop.
  const bool fixed = (id >= ids::kStrFoodTexts && id < ids::kStrFoodTexts + kFoodTextCount) ||
                     id == ids::kStrDocTemplate;
  return fixed ? EnglishString(id) : Tr(EnglishString(id));
}

std::string FormatText(std::string_view text, std::string_view arg) {
  return FormatText(text, {arg});
}

std::string FormatText(std::string_view text, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(text.size() + 16 * args.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A character below '1' wraps to a huge n, so "%0" stays as written. For "%2 of %1" with {"a",
    // "b"}, n is 1 and then 0, which gives "b of a".
    const std::size_t n = i + 1 < text.size() ? static_cast<std::size_t>(text[i + 1] - '1') : 9;
    if (text[i] == '%' && n < args.size()) {
      // The argument is not scanned again, so a "%1" inside it stays.
      out += *(args.begin() + n);
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace kelvora
