/*
 * Serves numbered texts from two compiled-in tables and fills in their placeholder. Food texts
 * occupy one run of consecutive ids and are indexed directly; other ids are found by binary
 * search, which the compile-time order check makes valid.
 */
#include "base/StringTable.h"

#include <algorithm>
#include <array>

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

constexpr std::string_view kFoodTexts[] = {
#include "base/tables/FoodTexts.inc"
};

constexpr int kFoodTextCount = static_cast<int>(std::size(kFoodTexts));
static_assert(std::is_sorted(std::begin(kStrings), std::end(kStrings),
                             [](const Entry& a, const Entry& b) { return a.id < b.id; }),
              "Strings.inc must be in increasing number");

}  // namespace

std::string_view LoadString(int id) {
  // This range is tested first, so an entry of kStrings with an id inside it would not be reached.
  if (id >= ids::kStrFoodTexts && id < ids::kStrFoodTexts + kFoodTextCount)
    return kFoodTexts[id - ids::kStrFoodTexts];
  auto it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                             [](const Entry& e, int wanted) { return e.id < wanted; });
  return it != std::end(kStrings) && it->id == id ? it->text : std::string_view{};
}

std::string FormatText(std::string_view text, std::string_view arg) {
  std::string out;
  out.reserve(text.size() + arg.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only "%1" is special; a lone '%' is copied. The inserted arg is not scanned again, so a path
    // containing "%1" appears unchanged.
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '1') {
      out += arg;
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace kelvora
