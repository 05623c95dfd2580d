/*
 * Turns command-line words into food codes, meal and group indexes, amounts and plain indexes,
 * with an empty optional for a word that does not fit. Meals and groups share one lookup that
 * takes a number or a name, while amounts must pass a grammar check before strtof converts them.
 */
#include "cli/Arguments.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "base/AsciiText.h"
#include "base/UnicodeText.h"

namespace kelvora::cli {
namespace {

// An index given as digits, or a name from names(0 .. count - 1) in English or in the user's
// language, compared in any case.
template <typename NameOf>
std::optional<int> IndexOrName(std::string_view text, int count, NameOf englishName,
                               NameOf translatedName) {
  // Digits settle the matter here: a number of count or more is refused and not tried as a name.
  if (const auto value = DigitsValue(text, static_cast<std::uint64_t>(count)))
    return *value < static_cast<std::uint64_t>(count) ? std::optional<int>(static_cast<int>(*value))
                                                      : std::nullopt;
  const std::string wanted = FoldedText(text);
  // All English names are tried before any translated one, so a word that is in both lists at
  // different places gives the English index.
  for (NameOf nameOf : {englishName, translatedName})
    for (int i = 0; i < count; ++i)
      if (FoldedText(nameOf(i)) == wanted) return i;
  return std::nullopt;
}

std::size_t SkipDigits(std::string_view text, std::size_t i) {
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i;
}

// [+-] digits [. digits] | [+-] . digits, then optionally e [+-] digits.
bool IsDecimalNumber(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t intStart = i;
  i = SkipDigits(text, i);
  // Digits on either side of the point are enough: "5." and ".5" pass, "." does not.
  bool digits = i > intStart;
  if (i < text.size() && text[i] == '.') {
    const std::size_t fracStart = ++i;
    i = SkipDigits(text, i);
    digits = digits || i > fracStart;
  }
  if (!digits) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t expStart = i;
    i = SkipDigits(text, i);
    // An exponent needs a digit of its own, so "1e" and "1e+" are refused.
    if (i == expStart) return false;
  }
  // Anything left over, even a space, refuses the text.
  return i == text.size();
}

}  // namespace

std::optional<FoodCode> ParseFoodCode(std::string_view text) {
  constexpr std::uint64_t kLargestCode = std::numeric_limits<FoodCode>::max();
  const auto value = DigitsValue(text, kLargestCode);
  // Checked before the cast, which would otherwise wrap a larger value into some other food's
  // code.
  if (!value || *value > kLargestCode) return std::nullopt;
  return static_cast<FoodCode>(*value);
}

std::optional<int> ParseMeal(std::string_view text) {
  return IndexOrName(text, kMealCount, EnglishMealName, MealName);
}

std::optional<int> ParseGroup(std::string_view text) {
  return IndexOrName(text, kFoodGroupCount, EnglishGroupName, GroupName);
}

std::optional<float> ParseAmount(std::string_view text) {
  if (!IsDecimalNumber(text)) return std::nullopt;
  // The grammar above leaves strtof nothing locale-, hex- or word-dependent to read.
  const std::string copy(text);
  // strtof sets errno on a range error but does not clear it on success, so an older ERANGE would
  // mislead the test below.
  errno = 0;
  float amount = std::strtof(copy.c_str(), nullptr);
  // A nonzero amount too small for a normal float becomes the smallest one with its sign kept:
  // "-1e-50" gives -FLT_MIN. A typed "0" raises no ERANGE and stays zero.
  if (errno == ERANGE && std::fabs(amount) < FLT_MIN) amount = std::copysign(FLT_MIN, amount);
  return amount;
}

std::optional<std::uint64_t> ParseIndex(std::string_view text) {
  constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max() - 1;
  return DigitsValue(text, kLargest);
}

}  // namespace kelvora::cli
