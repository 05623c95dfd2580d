#include "food/SrFoodLines.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "base/UnicodeText.h"
#include "food/PersonalFoodFile.h"

namespace kelvora {
namespace {

constexpr int kDecimalBase = 10;
constexpr SrNumber kHundredGrams{100, 0};
constexpr SrNumber kHalfGram{5, 1};
constexpr std::string_view kHundredGramPortion = "100 g";
// What a line holds besides its name, portion and values: the quotes, " (", ")" and the
// line end, which counts as one character.
constexpr std::size_t kLineFrame = 2 + 3 + 1;
// Before the name is shortened below this many characters the portion gives up its notes.
constexpr std::size_t kShortestName = 40;
// Room a name keeps in any case, for ", NDB " and a number.
constexpr std::size_t kNdbTagRoom = 6 + 9;
constexpr std::string_view kPartSeparator = ", ";
// Parts of a description that say what the food is, kept whatever else is left out.
constexpr std::size_t kFirstPartsKept = 2;
// A name is not cut at parts where that keeps less than 2/3 of what a cut at words keeps.
constexpr std::size_t kWordsInsteadOfParts = 3;
// Characters and words a name does not end with after a cut.
constexpr std::string_view kDanglingEnd = " ,;:-/(&";
constexpr std::string_view kDanglingWords[] = {"and", "or",  "with", "without", "in", "of",
                                               "to",  "for", "from", "by",      "w/", "&"};
constexpr char kLowerCaseBit = 0x20;  // an ASCII letter with it is lower case

std::uint64_t PowerOfTen(int n) {
  std::uint64_t p = 1;
  while (n-- > 0) p *= kDecimalBase;
  return p;
}

bool LessThan(SrNumber a, SrNumber b) {
  // Both with the same decimals; SR's numbers have few enough digits for that.
  const int decimals = std::max(a.decimals, b.decimals);
  return a.units * PowerOfTen(decimals - a.decimals) < b.units * PowerOfTen(decimals - b.decimals);
}

// One blank between words, none inside parentheses at their edges, no control characters,
// and two apostrophes for a double quote (SR's inch sign), which would end a line's name.
std::string Clean(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  bool blank = false;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= ' ' || byte == 0x7F) {
      blank = true;
      continue;
    }
    if (blank && !clean.empty() && clean.back() != '(' && c != ')' && c != ',') clean += ' ';
    blank = false;
    if (c == '"')
      clean += "''";
    else
      clean += c;
  }
  return clean;
}

// An amount as the built-in foods write theirs: "1", "2.5", ".5".
std::string AmountText(SrNumber amount) {
  const std::uint64_t scale = PowerOfTen(amount.decimals);
  std::string fraction = std::to_string(amount.units % scale + scale).substr(1);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  const std::uint64_t whole = amount.units / scale;
  if (fraction.empty()) return std::to_string(whole);
  return (whole == 0 ? "" : std::to_string(whole)) + "." + fraction;
}

// The text without its parenthesized notes.
std::string WithoutNotes(std::string_view text) {
  std::string out;
  int depth = 0;
  for (const char c : text) {
    if (c == '(') ++depth;
    if (depth == 0) out += c;
    if (c == ')' && depth > 0) --depth;
  }
  return Clean(out);
}

bool IsContinuationByte(char c) {
  constexpr unsigned kTopBits = 0xC0;
  constexpr unsigned kContinuation = 0x80;
  return (static_cast<unsigned char>(c) & kTopBits) == kContinuation;
}

// The longest start of text of at most most bytes that ends at a word, preferring words
// outside parentheses; a cut inside a character only when there is no word to end at.
std::string CutAtWord(std::string_view text, std::size_t most) {
  if (text.size() <= most) return std::string(text);
  std::size_t outside = 0;
  std::size_t inside = 0;
  int depth = 0;
  for (std::size_t i = 0; i <= most; ++i) {
    if (text[i] == '(') ++depth;
    if (text[i] == ')' && depth > 0) --depth;
    if (text[i] != ' ') continue;
    (depth == 0 ? outside : inside) = i;
  }
  std::size_t end = outside != 0 ? outside : inside;
  if (end == 0) {
    end = most;
    while (end > 0 && IsContinuationByte(text[end])) --end;
  }
  std::string_view cut = text.substr(0, end);
  const auto trim = [](std::string_view t) {
    while (!t.empty() && kDanglingEnd.find(t.back()) != std::string_view::npos) t.remove_suffix(1);
    return t;
  };
  cut = trim(cut);
  // Nor with a word that leads on to what was cut off ("... and vitamin A and").
  for (std::size_t blank = cut.rfind(' '); blank != std::string_view::npos && blank > 0;
       blank = cut.rfind(' ')) {
    const std::string_view last = cut.substr(blank + 1);
    const bool dangling = std::any_of(
        std::begin(kDanglingWords), std::end(kDanglingWords), [last](std::string_view word) {
          return last.size() == word.size() &&
                 std::equal(last.begin(), last.end(), word.begin(),
                            [](char a, char b) { return (a | kLowerCaseBit) == b; });
        });
    if (!dangling) break;
    cut = trim(cut.substr(0, blank));
  }
  return std::string(cut.empty() ? text.substr(0, end) : cut);
}

// The parts of a description between its ", " outside parentheses.
std::vector<std::string_view> Parts(std::string_view text) {
  std::vector<std::string_view> parts;
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '(') ++depth;
    if (text[i] == ')' && depth > 0) --depth;
    if (depth == 0 && text.substr(i, kPartSeparator.size()) == kPartSeparator) {
      parts.push_back(text.substr(start, i - start));
      start = i + kPartSeparator.size();
    }
  }
  parts.push_back(text.substr(start));
  return parts;
}

std::size_t JoinedSize(std::span<const std::string_view> parts) {
  std::size_t size = 0;
  for (const std::string_view part : parts) size += part.size() + kPartSeparator.size();
  return parts.empty() ? 0 : size - kPartSeparator.size();
}

std::string Join(std::span<const std::string_view> head, std::span<const std::string_view> tail) {
  std::string text;
  for (const auto& group : {head, tail}) {
    for (const std::string_view part : group) {
      if (!text.empty()) text += kPartSeparator;
      text += part;
    }
  }
  return text;
}

// A name a description may take.
struct NameChoice {
  std::string name;
  bool shortenedFromTheEnd = false;  // the start of the description
};

// The names a description may take in a line with room for most bytes of it, best first:
// the description; else its start, shortened from the end so that its first words, which
// tell the USDA's foods apart, stay: its first parts, unless its first words keep far more of
// it, then those words; then its first parts with its last ones, which tell raw from cooked,
// with parts between them left out.
std::vector<NameChoice> NameChoices(std::string_view description, std::size_t most) {
  if (description.size() <= most) return {{std::string(description)}};
  std::vector<NameChoice> choices;
  const std::vector<std::string_view> parts = Parts(description);
  const std::span<const std::string_view> all(parts);
  const std::size_t n = parts.size();
  std::string words = CutAtWord(description, most);
  std::size_t head = n - 1;
  while (head > 0 && JoinedSize(all.first(head)) > most) --head;
  const std::size_t headSize = head > 0 ? JoinedSize(all.first(head)) : 0;
  const bool partsFirst =
      head > 0 && headSize * kWordsInsteadOfParts >= words.size() * (kWordsInsteadOfParts - 1);
  // A single word of the part that was cut says little ("..., all" of "all grades").
  const std::size_t fragment = head > 0 ? headSize + kPartSeparator.size() : 0;
  const bool loneWord = words.size() > fragment && words.find(' ', fragment) == std::string::npos &&
                        all[head].find(' ') != std::string_view::npos;
  if (partsFirst) choices.push_back({Join(all.first(head), {}), true});
  if (!loneWord) choices.push_back({std::move(words), true});
  if (!partsFirst && head > 0) choices.push_back({Join(all.first(head), {}), true});
  for (std::size_t keep = 1; keep + kFirstPartsKept < n; ++keep) {
    const auto tail = all.subspan(n - keep);
    const std::size_t tailSize = JoinedSize(tail) + kPartSeparator.size();
    std::size_t kept = n - keep - 1;
    while (kept >= kFirstPartsKept && JoinedSize(all.first(kept)) + tailSize > most) --kept;
    if (kept < kFirstPartsKept) break;
    choices.push_back({Join(all.first(kept), tail)});
  }
  return choices;
}

// The five values of the portion, or nothing when one is too large for a line.
std::optional<NutrientValues> PortionValues(const SrFood& food, SrNumber grams) {
  NutrientValues values;
  const SrNumber perHundredGrams[] = {kHundredGrams, food.calories, food.protein, food.carbohydrate,
                                      food.fat};
  for (std::size_t i = 0; i < std::size(kNutrients); ++i) {
    const std::optional<std::int32_t> value = SrPortionValue(perHundredGrams[i], grams);
    if (!value) return std::nullopt;
    values[kNutrients[i]] = *value;
  }
  return values;
}

std::string ValuesText(const NutrientValues& values) {
  std::string text;
  for (const Nutrient n : kNutrients) text += "," + std::to_string(values[n]);
  return text;
}

std::string NameKey(std::string_view name) { return FoldedText(name); }

// A value above a line's limits even for 100 g: not a food of SR's, but kept in range.
NutrientValues LimitedValues(const SrFood& food) {
  NutrientValues values(static_cast<std::int32_t>(kHundredGrams.units), 0, 0, 0, 0);
  const SrNumber perHundredGrams[] = {food.calories, food.protein, food.carbohydrate, food.fat};
  for (std::size_t i = 1; i < std::size(kNutrients); ++i)
    values[kNutrients[i]] =
        SrPortionValue(perHundredGrams[i - 1], kHundredGrams).value_or(kMaxPersonalValue);
  return values;
}

// A food's line before its name is chosen: the portion, the values and the names it may take.
struct LineParts {
  std::uint32_t ndb = 0;
  std::string description;
  std::string portion;
  std::string valuesText;
  std::size_t most = 0;  // room for the name
  std::vector<NameChoice> names;
};

LineParts PartsOfLine(const SrFood& food) {
  LineParts line;
  line.ndb = food.ndb;
  std::string amount;
  std::string measure;
  std::optional<NutrientValues> values;
  if (food.firstMeasure && !LessThan(food.firstMeasure->grams, kHalfGram)) {
    values = PortionValues(food, food.firstMeasure->grams);
    amount = AmountText(food.firstMeasure->amount);
    measure = Clean(food.firstMeasure->description);
  }
  if (!values) {
    values = PortionValues(food, kHundredGrams);
    amount.clear();
    measure = kHundredGramPortion;
  }
  if (!values) values = LimitedValues(food);
  line.valuesText = ValuesText(*values);
  line.description = Clean(food.description);

  // Room for the name once the portion is in.
  const auto room = [&](std::size_t portion) {
    const std::size_t used = kLineFrame + portion + line.valuesText.size();
    return used < kPersonalLineLimit ? kPersonalLineLimit - used : 0;
  };
  const auto portionSize = [&] {
    return amount.size() + (amount.empty() ? 0 : 1) + measure.size();
  };
  const std::size_t wanted =
      std::max(std::min(line.description.size(), kShortestName), kNdbTagRoom);
  if (room(portionSize()) < wanted) measure = WithoutNotes(measure);
  if (room(portionSize()) < wanted) {
    // Amounts and values are short enough that the measure keeps some room.
    const std::size_t fixed = kLineFrame + line.valuesText.size() + portionSize() - measure.size();
    measure = CutAtWord(measure, kPersonalLineLimit - std::min(kPersonalLineLimit, fixed + wanted));
  }
  line.portion = " (" + (amount.empty() ? measure : amount + " " + measure) + ")";
  line.most = room(portionSize());
  line.names = NameChoices(line.description, line.most);
  return line;
}

class LineMaker {
 public:
  // lines: every line to be made, for what their descriptions begin with.
  explicit LineMaker(std::span<const LineParts> lines) {
    taken_.reserve(lines.size());
    descriptions_.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
      descriptions_.push_back({NameKey(lines[i].description), i});
    std::sort(descriptions_.begin(), descriptions_.end());
  }

  // The line of lines[index].
  std::string Line(const LineParts& line, std::size_t index) {
    return "\"" + UniqueName(line, index) + line.portion + "\"" + line.valuesText;
  }

 private:
  std::string UniqueName(const LineParts& line, std::size_t index) {
    const NameChoice* skipped = nullptr;
    for (const NameChoice& choice : line.names) {
      if (choice.shortenedFromTheEnd && BeginsAnother(choice.name, index)) {
        if (skipped == nullptr) skipped = &choice;
      } else if (Take(choice.name + line.portion)) {
        return choice.name;
      }
    }
    // Where the other names are taken, the longest start is still better than a number.
    if (skipped != nullptr && Take(skipped->name + line.portion)) return skipped->name;
    // Every choice is another food's already: the food's number tells them apart.
    const std::string tag = ", NDB " + SrNdbText(line.ndb);
    std::string name =
        CutAtWord(line.description, line.most > tag.size() ? line.most - tag.size() : 0);
    name += tag;
    Take(name + line.portion);
    return name;
  }

  // Whether the description of another line than index begins with name, at a part or a
  // word: then the name would not tell the two foods apart.
  bool BeginsAnother(std::string_view name, std::size_t index) const {
    const std::string key = NameKey(name);
    for (auto it = std::lower_bound(descriptions_.begin(), descriptions_.end(),
                                    std::pair<std::string, std::size_t>{key, 0});
         it != descriptions_.end() && it->first.starts_with(key); ++it) {
      const std::string_view rest = std::string_view(it->first).substr(key.size());
      if (it->second != index && (rest.empty() || rest.front() == ',' || rest.front() == ' '))
        return true;
    }
    return false;
  }

  bool Take(const std::string& name) { return taken_.insert(NameKey(name)).second; }

  std::unordered_set<std::string> taken_;
  // The folded descriptions of all lines, in order, with the index of their line.
  std::vector<std::pair<std::string, std::size_t>> descriptions_;
};

}  // namespace

std::optional<std::int32_t> SrPortionValue(SrNumber perHundredGrams, SrNumber grams) {
  // value = units / 10^decimals; the portion is their product / 100, exact until rounded.
  const std::uint64_t divisor = PowerOfTen(perHundredGrams.decimals + grams.decimals + 2);
  constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();
  if (grams.units != 0 && perHundredGrams.units > (kLargest - divisor) / grams.units)
    return std::nullopt;  // far beyond a line's limits
  const std::uint64_t rounded = (perHundredGrams.units * grams.units + divisor / 2) / divisor;
  if (rounded > static_cast<std::uint64_t>(kMaxPersonalValue)) return std::nullopt;
  return static_cast<std::int32_t>(rounded);
}

std::vector<std::string> SrFoodLines(std::span<const SrFood> foods,
                                     std::span<const std::uint32_t> builtIn) {
  const std::unordered_set<std::uint32_t> builtInFoods(builtIn.begin(), builtIn.end());
  std::vector<LineParts> parts;
  parts.reserve(foods.size());
  for (const SrFood& food : foods) {
    if (!builtInFoods.contains(food.ndb)) parts.push_back(PartsOfLine(food));
  }
  LineMaker maker(parts);
  std::vector<std::string> lines;
  lines.reserve(parts.size());
  for (std::size_t i = 0; i < parts.size(); ++i) lines.push_back(maker.Line(parts[i], i));
  return lines;
}

std::string AppendFoodLines(std::string existing, std::span<const std::string> existingLines,
                            std::span<const std::string> lines, std::size_t& added) {
  added = 0;
  std::unordered_set<std::string> names;
  for (const std::string& line : existingLines) names.insert(NameKey(PersonalFoodName(line)));
  // The last line gets its line end, unless its last read is full already, where one more
  // would be an empty line.
  bool ended = existing.empty() || existing.back() == '\n';
  if (!ended) {
    const std::size_t lastStart = existing.rfind('\n') + 1;  // 0 when there is none
    const std::vector<PersonalLineSpan> reads =
        SplitPersonalLines(std::string_view(existing).substr(lastStart));
    ended = reads.back().length == kPersonalLineLimit;
  }
  for (const std::string& line : lines) {
    if (!names.insert(NameKey(PersonalFoodName(line))).second) continue;
    if (!std::exchange(ended, true)) existing += '\n';
    existing += line;
    existing += '\n';
    ++added;
  }
  return existing;
}

}  // namespace kelvora
