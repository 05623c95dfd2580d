/*
 * Turns the three caret-separated text files of an SR release into a list of foods sorted by NDB
 * number. The bytes of all the files are loaded first, then read in three passes: descriptions
 * create the foods, nutrient records fill in their values, and weight records give each its first
 * household measure. One record reader splits the lines and hands the fields to the pass's
 * visitor, which looks the food up by NDB number. The later passes need the index the first one
 * builds. The first bad record stops everything, and the shared problem object then holds its
 * file, line and reason.
 */
#include "food/SrRelease.h"

#include <algorithm>
#include <functional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "base/AsciiText.h"
#include "base/AtomicFile.h"
#include "base/Catalogue.h"
#include "base/StringTable.h"
#include "base/UnicodeText.h"

namespace kelvora {
namespace {

// An SR file holds a few megabytes; anything far larger is not one.
constexpr std::size_t kMaxSrFileBytes = std::size_t{64} << 20;
// SR writes at most three decimals; more room than that would only risk overflow later.
constexpr int kMostDecimals = 6;
// Counted from the first nonzero digit, so units stays below 10^15, well inside 64 bits.
constexpr int kMostDigits = 15;
// Nine digits reach at most 999999999, which fits in 32 bits; sequence numbers are held to the
// same limit.
constexpr std::size_t kMostNdbDigits = 9;
constexpr int kDecimalBase = 10;

// The files read, in the order they are read.
constexpr std::string_view kSrFileNames[] = {"FOOD_DES.txt", "ABBREV.txt", "WEIGHT.txt"};

constexpr char kFieldSeparator = '^';
constexpr char kTextDelimiter = '~';

// The files and the fields of theirs that are read (0-based), with their field counts.
constexpr std::size_t kFoodDesFields = 14;
// Field 0 is the NDB number in all three files and is read as fields[0], without a constant.
constexpr std::size_t kFoodDesLongDesc = 2;
constexpr std::size_t kAbbrevFields = 53;
constexpr std::size_t kAbbrevCalories = 3;
constexpr std::size_t kAbbrevProtein = 4;
constexpr std::size_t kAbbrevFat = 5;
constexpr std::size_t kAbbrevCarbohydrate = 7;
constexpr std::size_t kWeightFields = 7;
constexpr std::size_t kWeightSeq = 1;
constexpr std::size_t kWeightAmount = 2;
constexpr std::size_t kWeightDescription = 3;
constexpr std::size_t kWeightGrams = 4;

using Fields = std::vector<std::string_view>;
// Called with each record's line number and fields; gives false with a reason to stop.
using RecordVisitor = std::function<bool(std::size_t, const Fields&, std::string&)>;

// The quotes make an empty or blank field visible in a message.
std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Digits with an optional decimal point, as SR writes its numbers ("12", "0.385", ".5").
bool ParseNumber(std::string_view text, SrNumber& number) {
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
  // Either side of the point may be missing, as in "12." or ".5", but not both; an empty text and
  // a lone "." are refused here.
  if (whole.empty() && fraction.empty()) return false;
  const auto digits = [](std::string_view s) { return std::all_of(s.begin(), s.end(), IsDigit); };
  // The split is at the first point, so a second one ends up in the fraction and fails this test,
  // as does a sign or a space.
  if (!digits(whole) || !digits(fraction)) return false;
  while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
  // Checked after the trailing zeros are gone, so "1.5000000" passes as 15 with one decimal, while
  // "0.1234567" is refused.
  if (fraction.size() > static_cast<std::size_t>(kMostDecimals)) return false;
  number = SrNumber{0, static_cast<int>(fraction.size())};
  int significant = 0;
  for (const std::string_view part : {whole, fraction}) {
    for (const char c : part) {
      // Leading zeros are free, also those after the point: "0.05" has one significant digit and
      // gives units 5 with decimals 2.
      if (number.units != 0 || c != '0') ++significant;
      // number may already hold part of the digits here, so its value counts only after a true
      // return.
      if (significant > kMostDigits) return false;
      number.units = number.units * kDecimalBase + static_cast<unsigned>(c - '0');
    }
  }
  return true;
}

bool ParseNdb(std::string_view text, std::uint32_t& ndb) {
  if (text.size() > kMostNdbDigits) return false;
  const auto value = DigitsValue(text, UINT32_MAX);
  if (!value) return false;
  ndb = static_cast<std::uint32_t>(*value);
  return true;
}

// The fields of one record: separated by "^", a text field enclosed in "~".
bool SplitFields(std::string_view record, Fields& fields, std::string& reason) {
  fields.clear();
  std::size_t pos = 0;
  for (;;) {
    if (pos < record.size() && record[pos] == kTextDelimiter) {
      const std::size_t close = record.find(kTextDelimiter, pos + 1);
      if (close == std::string_view::npos) {
        reason = std::string(Tr("a text field without its closing ~"));
        return false;
      }
      fields.push_back(record.substr(pos + 1, close - pos - 1));
      pos = close + 1;
      if (pos < record.size() && record[pos] != kFieldSeparator) {
        reason = std::string(Tr("text after the closing ~ of a field"));
        return false;
      }
    } else {
      // Without a further separator, find gives npos and the field runs to the end of the record.
      const std::size_t end = std::min(record.find(kFieldSeparator, pos), record.size());
      fields.push_back(record.substr(pos, end - pos));
      pos = end;
    }
    // A record ending in a separator passes this test once more: pos then becomes the size, and
    // the next turn adds the empty last field.
    if (pos >= record.size()) return true;
    ++pos;  // the separator
  }
}

// Calls visit for each record of bytes, the file named name in folder, which must have
// fieldCount fields; empty lines are skipped.
bool ReadRecords(const std::filesystem::path& folder, std::string_view name, std::string_view bytes,
                 std::size_t fieldCount, const RecordVisitor& visit, SrProblem& problem) {
  problem = SrProblem{};
  problem.file = folder / name;
  Fields fields;
  std::size_t start = 0;
  // The count goes up for skipped empty lines too, so the number matches what an editor shows.
  for (std::size_t line = 1; start < bytes.size(); ++line) {
    const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
    std::string_view record(bytes.data() + start, end - start);
    // For a last line without a line end this goes one past the size, which ends the loop.
    start = end + 1;
    if (!record.empty() && record.back() == '\r') record.remove_suffix(1);
    if (record.empty()) continue;
    // Set before the record is split, so that a failure in the splitting, the field count or the
    // visitor carries the line.
    problem.line = line;
    if (!SplitFields(record, fields, problem.reason)) return false;
    if (fields.size() != fieldCount) {
      problem.reason = FormatText(Tr("a record of %1 fields, not %2"),
                                  {std::to_string(fields.size()), std::to_string(fieldCount)});
      return false;
    }
    if (!visit(line, fields, problem.reason)) return false;
  }
  // Only the line is cleared: the file name stays for a caller that then finds fault with the file
  // as a whole.
  problem.line = 0;
  return true;
}

// An empty field is a value SR does not have, which counts as 0.
bool ParseValue(std::string_view text, std::string_view what, SrNumber& number,
                std::string& reason) {
  if (text.empty()) {
    number = SrNumber{};
    return true;
  }
  if (ParseNumber(text, number)) return true;
  reason = FormatText(Tr("%1 %2 is not a number"), {std::string(what), Quoted(text)});
  return false;
}

// Wraps ParseNdb with the message for a food number; Seq goes through ParseNdb directly because it
// has its own message.
bool ParseNdbField(std::string_view text, std::uint32_t& ndb, std::string& reason) {
  if (ParseNdb(text, ndb)) return true;
  reason = FormatText(Tr("NDB_No %1 is not a food number"), Quoted(text));
  return false;
}

}  // namespace

bool ReadSrRelease(const std::filesystem::path& folder, std::vector<SrFood>& foods,
                   SrProblem& problem) {
  foods.clear();
  std::string texts[std::size(kSrFileNames)];
  for (std::size_t i = 0; i < std::size(kSrFileNames); ++i) {
    problem = SrProblem{};
    problem.file = folder / kSrFileNames[i];
    problem.error = ReadRegularFile(problem.file, kMaxSrFileBytes, texts[i]);
    if (problem.error != FileError::None) return false;
    // Reported as a reason with error left at None, so SrProblemText builds the message from the
    // reason.
    if (texts[i].size() > kMaxSrFileBytes) {
      problem.reason = std::string(Tr("far larger than an SR file"));
      return false;
    }
  }
  // The passes look into texts through views, which is fine because texts lives until this returns
  // and the foods own their strings.
  return ParseSrRelease(folder, texts[0], texts[1], texts[2], foods, problem);
}

// index, lines, valued and firstSeq all refer to a food by its position in foods, so the order
// must not change until the final sort. After a false return foods can hold a partly filled list.
bool ParseSrRelease(const std::filesystem::path& folder, std::string_view foodDes,
                    std::string_view abbrev, std::string_view weight, std::vector<SrFood>& foods,
                    SrProblem& problem) {
  foods.clear();
  // Where each food is in foods, and the line of FOOD_DES.txt of each.
  std::unordered_map<std::uint32_t, std::size_t> index;
  std::vector<std::size_t> lines;

  const auto description = [&](std::size_t line, const Fields& fields, std::string& reason) {
    SrFood food;
    if (!ParseNdbField(fields[0], food.ndb, reason)) return false;
    food.description = TextAsUtf8(fields[kFoodDesLongDesc]);
    if (food.description.empty()) {
      reason = FormatText(Tr("food %1 has no long description"), std::string(fields[0]));
      return false;
    }
    // The size before the push is the position the new food will get. For a repeated number
    // nothing is inserted, and at leads to the line of its first record.
    const auto [at, added] = index.try_emplace(food.ndb, foods.size());
    if (!added) {
      reason = FormatText(Tr("food %1 again (first on line %2)"),
                          {std::string(fields[0]), std::to_string(lines[at->second])});
      return false;
    }
    foods.push_back(std::move(food));
    lines.push_back(line);
    return true;
  };
  if (!ReadRecords(folder, kSrFileNames[0], foodDes, kFoodDesFields, description, problem))
    return false;
  if (foods.empty()) {
    problem.reason = std::string(Tr("holds no foods"));
    return false;
  }

  std::vector<bool> valued(foods.size(), false);
  const auto nutrients = [&](std::size_t, const Fields& fields, std::string& reason) {
    std::uint32_t ndb = 0;
    if (!ParseNdbField(fields[0], ndb, reason)) return false;
    const auto at = index.find(ndb);
    if (at == index.end()) return true;  // a food without a description is not offered
    const std::size_t i = at->second;
    if (valued[i]) {
      reason = FormatText(Tr("food %1 again"), std::string(fields[0]));
      return false;
    }
    valued[i] = true;
    SrFood& food = foods[i];
    // Stops at the first value that is not a number, so reason names that one.
    return ParseValue(fields[kAbbrevCalories], "Energ_Kcal", food.calories, reason) &&
           ParseValue(fields[kAbbrevProtein], "Protein", food.protein, reason) &&
           ParseValue(fields[kAbbrevFat], "Lipid_Tot", food.fat, reason) &&
           ParseValue(fields[kAbbrevCarbohydrate], "Carbohydrt", food.carbohydrate, reason);
  };
  if (!ReadRecords(folder, kSrFileNames[1], abbrev, kAbbrevFields, nutrients, problem))
    return false;
  const auto unvalued = std::find(valued.begin(), valued.end(), false);
  if (unvalued != valued.end()) {
    const auto i = static_cast<std::size_t>(unvalued - valued.begin());
    // Built anew because the pass left problem naming ABBREV.txt, while the line to show is the
    // food's own in FOOD_DES.txt.
    problem =
        SrProblem{folder / kSrFileNames[0], lines[i], FileError::None,
                  FormatText(Tr("food %1 has no record in ABBREV.txt"), SrNdbText(foods[i].ndb))};
    return false;
  }

  // An entry means something only once the food has a firstMeasure.
  std::vector<std::uint32_t> firstSeq(foods.size(), 0);
  std::unordered_set<std::uint64_t> seen;  // NDB_No and Seq of every measure
  const auto measures = [&](std::size_t, const Fields& fields, std::string& reason) {
    std::uint32_t ndb = 0;
    std::uint32_t seq = 0;
    if (!ParseNdbField(fields[0], ndb, reason)) return false;
    if (!ParseNdb(fields[kWeightSeq], seq)) {
      reason = FormatText(Tr("Seq %1 is not a number"), Quoted(fields[kWeightSeq]));
      return false;
    }
    SrMeasure measure;
    measure.description = TextAsUtf8(fields[kWeightDescription]);
    // A zero amount is refused, but a zero weight below is let through.
    if (!ParseNumber(fields[kWeightAmount], measure.amount) || measure.amount.units == 0) {
      reason = FormatText(Tr("Amount %1 is not a positive number"), Quoted(fields[kWeightAmount]));
      return false;
    }
    if (measure.description.empty()) {
      reason = std::string(Tr("the measure has no description"));
      return false;
    }
    if (!ParseNumber(fields[kWeightGrams], measure.grams)) {
      reason = FormatText(Tr("Gm_Wgt %1 is not a number"), Quoted(fields[kWeightGrams]));
      return false;
    }
    // The food number fills the upper 32 bits and Seq the lower, so no two pairs share a key. This
    // comes before the lookup, so repeats are refused for foods without a description too.
    if (!seen.insert(std::uint64_t{ndb} << 32 | seq).second) {
      reason = FormatText(Tr("measure %1 of food %2 again"),
                          {std::to_string(seq), std::string(fields[0])});
      return false;
    }
    const auto at = index.find(ndb);
    if (at == index.end()) return true;
    const std::size_t i = at->second;
    // The first test is needed because firstSeq starts at 0, which no seq is below. With records
    // in the order 2, 1, 3, measure 2 is stored, 1 replaces it and 3 is dropped.
    if (!foods[i].firstMeasure || seq < firstSeq[i]) {
      foods[i].firstMeasure = std::move(measure);
      firstSeq[i] = seq;
    }
    return true;
  };
  if (!ReadRecords(folder, kSrFileNames[2], weight, kWeightFields, measures, problem)) return false;

  // Must come last, since it breaks the link between positions and the side tables. The numbers
  // are unique, so the order is fully determined.
  std::sort(foods.begin(), foods.end(),
            [](const SrFood& a, const SrFood& b) { return a.ndb < b.ndb; });
  problem = SrProblem{};
  return true;
}

std::string SrNdbText(std::uint32_t ndb) {
  constexpr std::size_t kNdbWidth = 5;
  std::string text = std::to_string(ndb);
  // Pads only: 1001 becomes "01001", and a six-digit number stays as it is.
  if (text.size() < kNdbWidth) text.insert(0, kNdbWidth - text.size(), '0');
  return text;
}

std::string SrProblemText(const SrProblem& problem) {
  if (problem.error != FileError::None)
    return FileErrorMessage(problem.error, FileAction::Open, problem.file.string());
  std::string text = problem.file.string();
  if (problem.line != 0) text += ":" + std::to_string(problem.line);
  return text + ": " + problem.reason;
}

}  // namespace kelvora
