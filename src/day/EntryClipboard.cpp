/*
 * Writes entries as text for the clipboard in two forms and reads one of them back. The form that
 * can be read back has a fixed first line, a line with the personal food file, then a line an
 * entry: code, amount and, for a personal food, its name, with tabs between. A personal code can
 * mean another food in another food file, so decoding compares the name that came along with the
 * name the code has here. Decoding gives all the entries or none, with a refusal that
 * PasteRefusalText puts into words.
 */
#include "day/EntryClipboard.h"

#include <unordered_map>

#include "base/AsciiText.h"
#include "base/Catalogue.h"
#include "base/StringTable.h"
#include "base/UnicodeText.h"
#include "day/AmountText.h"
#include "day/DayArchive.h"

namespace kelvora {
namespace {

constexpr std::string_view kFirstLine = "Kelvora entries 1";
constexpr std::string_view kFoodFileKey = "foods\t";
constexpr char kSeparator = '\t';
// A larger code, such as 65536, makes the whole text NotEntries.
constexpr std::uint64_t kLargestCode = 65535;
// Longer than any entry's line: a code, an amount and a name as the personal file reads it.
constexpr std::size_t kEntryLineLimit = 512;
constexpr std::size_t kFoodFileLineLimit = 4096;

// The name of a personal food as the clipboard carries it; empty when no line has the code.
std::string PersonalName(const FoodBook& foods, FoodCode code) {
  // Encoding and decoding both look names up here, so that they compare names made the same way.
  const std::string text = foods.Text(code);
  // The deleted-food text reads back as another code.
  if (FoodTextCode(text) != code) return {};
  return std::string(FoodDisplayText(text));
}

// Starts from a new result, so entries decoded before the bad line are not handed out.
DecodedEntries Refused(DecodedEntries::Refusal refusal, std::size_t line) {
  DecodedEntries decoded;
  decoded.refusal = refusal;
  decoded.line = line;
  return decoded;
}

}  // namespace

std::string EncodeEntries(const FoodBook& foods, std::span<const CFood> entries,
                          std::string_view foodFile) {
  std::string text(kFirstLine);
  text += '\n';
  text += kFoodFileKey;
  // A line break left in the file name would end this line early, and the rest of the name would
  // be read as an entry.
  text += BlanksForControls(foodFile);
  text += '\n';
  std::unordered_map<FoodCode, std::string> names;
  for (const CFood& entry : entries) {
    text += std::to_string(entry.code);
    text += kSeparator;
    text += ExactAmountText(entry.amount);
    // Codes below kFirstPersonalCode go without a name, and DecodeEntries makes no name check for
    // them.
    if (entry.code >= kFirstPersonalCode) {
      // An empty name is remembered too, so a code without a food is also looked up just once.
      auto [it, fresh] = names.try_emplace(entry.code);
      if (fresh) it->second = PersonalName(foods, entry.code);
      if (!it->second.empty()) {
        text += kSeparator;
        text += it->second;
      }
    }
    text += '\n';
  }
  return text;
}

std::string EntriesPlainText(const FoodBook& foods, std::span<const CFood> entries) {
  // Each food looked up once: a personal food's lookup reads its file.
  struct Food {
    std::string name;
    NutrientValues portion;
  };
  std::unordered_map<FoodCode, Food> known;
  std::string text;
  for (const CFood& entry : entries) {
    auto [it, fresh] = known.try_emplace(entry.code);
    if (fresh)
      it->second = {BlanksForControls(FoodDisplayText(foods.Text(entry.code))),
                    foods.Values(entry.code)};
    text += it->second.name;
    text += kSeparator;
    text += ExactAmountText(entry.amount);
    // As EntryValues scales the portion.
    NutrientValues values = it->second.portion;
    // Scales a copy: the remembered portion must stay that of one portion, or a food listed with 2
    // and then 3 portions would come out as 6 the second time.
    values.Scale(entry.amount);
    for (const Nutrient n : kNutrients) {
      text += kSeparator;
      text += std::to_string(values[n]);
    }
    text += '\n';
  }
  return text;
}

DecodedEntries DecodeEntries(std::string_view text, const FoodBook& foods) {
  using Refusal = DecodedEntries::Refusal;
  if (text.size() > kEntriesTextLimit) return Refused(Refusal::TooMany, 0);
  TextLines lines(text);
  std::string_view line;
  // The whole line must match, so a text that begins "Kelvora entries 10" is refused, as is an
  // empty one.
  if (!lines.Next(line) || line != kFirstLine) return Refused(Refusal::NotEntries, 1);
  if (!lines.Next(line) || line.size() > kFoodFileLineLimit ||
      line.substr(0, kFoodFileKey.size()) != kFoodFileKey)
    return Refused(Refusal::NotEntries, 2);

  DecodedEntries decoded;
  decoded.foodFile = TextAsUtf8(line.substr(kFoodFileKey.size()));
  // The name each personal code has here, looked up once a code.
  std::unordered_map<FoodCode, std::string> namesHere;
  while (lines.Next(line)) {
    // Tested before the line is read: exactly kMaxDayEntries entries pass, and one more line is
    // refused whatever it holds. Room in the day itself is not looked at here.
    if (decoded.entries.size() >= kMaxDayEntries) return Refused(Refusal::TooMany, lines.Number());
    if (line.size() > kEntryLineLimit) return Refused(Refusal::NotEntries, lines.Number());
    const std::size_t first = line.find(kSeparator);
    const auto code = DigitsValue(line.substr(0, first), kLargestCode);
    // A line without a tab has to stop here: first + 1 would wrap to 0, and the code would be read
    // again as the amount.
    if (first == std::string_view::npos || !code || *code > kLargestCode)
      return Refused(Refusal::NotEntries, lines.Number());
    const std::string_view rest = line.substr(first + 1);
    // With no second tab, the rest of the line is the amount and the name counts as empty.
    const std::size_t second = rest.find(kSeparator);
    const auto amount = ParseStoredAmount(rest.substr(0, second));
    if (!amount) return Refused(Refusal::NotEntries, lines.Number());
    const auto food = static_cast<FoodCode>(*code);
    if (food >= kFirstPersonalCode) {
      const std::string name =
          second == std::string_view::npos ? std::string() : TextAsUtf8(rest.substr(second + 1));
      auto [it, fresh] = namesHere.try_emplace(food);
      if (fresh) it->second = PersonalName(foods, food);
      // The names decide, not the food file's name: entries from a differently named file pass
      // when each personal code has the same name here. Two empty names match as well, so an entry
      // whose code has no food on either side is kept.
      if (it->second != name) {
        DecodedEntries refused = Refused(Refusal::OtherFoodFile, lines.Number());
        // The refusal takes along the file, the code and both names, which the message needs to
        // tell the user how the two foods differ.
        refused.foodFile = std::move(decoded.foodFile);
        refused.code = food;
        refused.name = name;
        refused.nameHere = it->second;
        return refused;
      }
    }
    decoded.entries.push_back({food, *amount});
  }
  return decoded;
}

std::string PasteRefusalText(const DecodedEntries& decoded) {
  using Refusal = DecodedEntries::Refusal;
  switch (decoded.refusal) {
    case Refusal::None:
      return {};
    case Refusal::NotEntries:
      return FormatText(
          Tr("The clipboard does not hold entries of a day that can be read (line %1); nothing "
             "was pasted."),
          std::to_string(decoded.line));
    case Refusal::TooMany:
      return FormatText(
          Tr("The clipboard holds more entries than the %1 a day file can hold; nothing was "
             "pasted."),
          std::to_string(kMaxDayEntries));
    // The message for this one is put together below from three parts, each with its own wording
    // for when the name is missing.
    case Refusal::OtherFoodFile:
      break;
  }
  const std::string code = std::to_string(decoded.code);
  const std::string there =
      decoded.name.empty()
          ? FormatText(TrIn("clipboard", "no food has the code %1"), code)
          : FormatText(Tr("the code %1 is \"%2\""), {code, BlanksForControls(decoded.name)});
  // An empty nameHere means PersonalName found no food for the code in this food book.
  const std::string here =
      decoded.nameHere.empty()
          ? std::string(Tr("no food has it here"))
          : FormatText(Tr("here it is \"%1\""), BlanksForControls(decoded.nameHere));
  const std::string file =
      decoded.foodFile.empty()
          ? std::string(Tr("no personal food file"))
          : FormatText(Tr("the personal food file %1"), BlanksForControls(decoded.foodFile));
  // TRANSLATORS: %1 is "no personal food file" or "the personal food file NAME", %2 "no food
  // has the code N" or "the code N is "NAME"", %3 "no food has it here" or "here it is "NAME"".
  return FormatText(
      Tr("The entries were copied with %1, where %2; %3. Entries of another food file are not "
         "pasted."),
      {file, there, here});
}

}  // namespace kelvora
