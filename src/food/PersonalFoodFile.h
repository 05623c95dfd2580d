// The user's own foods: "userfood.txt", one food a line, read only; read at start, and again
// as lines are added at its end while the program runs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <vector>

#include "food/FoldedTexts.h"
#include "food/FoodTable.h"
#include "food/NutrientValues.h"

namespace kelvora {

// Longest line read at once, line end included; longer lines read as several.
inline constexpr std::size_t kPersonalLineLimit = 118;
// Most lines that can have a code: 1000 + index must stay below 65535, which is deleted.
inline constexpr std::size_t kMaxPersonalLines =
    std::numeric_limits<FoodCode>::max() - kFirstPersonalCode;
// A number of a personal line above this reads as this.
inline constexpr std::int32_t kMaxPersonalValue = 32767;
// The weight of a line whose weight is missing or not positive.
inline constexpr std::int32_t kUnsetPersonalWeight = 100;

// The name of a personal food line: from its second character to the next double quote.
std::string PersonalFoodName(std::string_view line);
// The five values of a line; 0 for a missing or non-positive number, weight 100 when 0.
NutrientValues PersonalFoodLineValues(std::string_view line);

// One line of a personal food file as the program reads it: where its text starts in the
// file, how long it is (line end left out), and where the next line starts.
struct PersonalLineSpan {
  std::size_t start = 0;
  std::size_t length = 0;
  std::size_t next = 0;
  friend bool operator==(const PersonalLineSpan&, const PersonalLineSpan&) = default;
};

// The first most lines of a file's bytes, as the text file reader of the original program
// read them: at most kPersonalLineLimit characters a read, a line end (LF or CR LF) counting
// as one, so that a longer line reads as several. Where a line is valid UTF-8 a read that is
// full ends at the last character boundary at or before the limit instead of inside a
// character.
std::vector<PersonalLineSpan> SplitPersonalLines(std::string_view bytes,
                                                 std::size_t most = kMaxPersonalLines);

// Whether two lines as read name the same food: their names, without the portion in
// parentheses at their end, are the same in any case (FoldedText). Its values or its portion
// may differ.
bool SamePersonalFood(std::string_view line, std::string_view other);

// What a look at the file found (PersonalFoodFile::Refresh).
struct PersonalFoodsGrowth {
  std::size_t added = 0;          // lines added at the end, now foods with the next codes
  bool changedElsewhere = false;  // changed otherwise: said once, then no longer followed
  std::size_t first = 0;          // the index of the first line added
  // The indices of the lines rewritten in place, in order: each the same food as before
  // (SamePersonalFood) with other values or another portion, read anew.
  std::vector<std::size_t> rewritten;
  friend bool operator==(const PersonalFoodsGrowth&, const PersonalFoodsGrowth&) = default;
};

// The file's lines are read whole and kept: a food's code is 1000 + its line's index, and a
// code, once read, names the same food for the whole run. Lines are handed out decoded
// (TextAsUtf8, base/UnicodeText.h): UTF-8 whatever the character set of the file.
//
// Safe to use from several threads at once: lookups share the lines read, Refresh adds to them.
class PersonalFoodFile {
 public:
  // Reads the file; a missing file gives isOpen() false and no lines.
  explicit PersonalFoodFile(std::filesystem::path path = "userfood.txt");
  PersonalFoodFile(const PersonalFoodFile&) = delete;
  PersonalFoodFile& operator=(const PersonalFoodFile&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // Whether the file could be read, at start or at a Refresh since.
  bool isOpen() const;
  // The lines read, at start and added at the end since; never fewer.
  std::uint16_t lineCount() const;
  // Whether code names a line read.
  bool Names(FoodCode code) const;

  // Line index as it was read (line end removed), or nothing past the lines read.
  std::optional<std::string> Line(std::size_t index) const;
  // The lines read, in file order.
  std::vector<std::string> Lines() const;

  // For a code that Names(): code, ";", name; and the line's values. For any other code the
  // deleted-food text and values.
  std::string FoodText(FoodCode code) const;
  NutrientValues FoodValues(FoodCode code) const;

  // Calls visit(index, name) for each line read, in file order; with folded (a FoldedText,
  // base/UnicodeText.h), only for the lines whose folded name contains it. The names are
  // folded once, at the first search. visit runs while the lines are held for reading: it
  // must not call this file.
  using NameVisit = std::function<void(std::size_t index, std::string_view name)>;
  void ForEachName(const NameVisit& visit) const;
  void ForEachNameContaining(std::string_view folded, const NameVisit& visit) const;

  // Looks at the file again. Lines added at its end become foods with the next codes; a line
  // rewritten in place that names the same food (a recipe saved again) is read anew under
  // its code. A file changed any other way keeps the foods read so far, for the whole run:
  // the first look that finds it says so, the later ones find nothing. A file missing for the
  // moment, or shorter with what it holds unchanged (a writer between its steps, or lines
  // taken off its end), finds nothing and is looked at again next time.
  PersonalFoodsGrowth Refresh();

 private:
  struct LineSpan {
    std::uint32_t start;
    std::uint32_t length;
  };

  // With the lines held: line index as read, and with(text) called with it decoded.
  std::string_view LineBytes(std::size_t index) const;
  template <typename With>
  auto WithText(std::size_t index, With with) const;
  // With the lines held for writing: folds the names of the lines not folded yet.
  void FoldNewNames() const;
  void SearchFolded(std::string_view folded, const NameVisit& visit) const;

  const std::filesystem::path path_;
  mutable std::shared_mutex mutex_;
  bool open_ = false;
  // The bytes of the lines read, line ends included, and where each line's text lies in them.
  std::string bytes_;
  std::vector<LineSpan> lines_;
  // The folded names of the first folded_.size() lines.
  mutable FoldedTexts folded_;

  // One look at the file at a time; following_ is only used by the look.
  std::mutex refreshing_;
  bool following_ = true;
};

// PersonalFoodFile's ForEachNameContaining for the file at path as it is now, read once in
// parts and kept nowhere, for a single search (kvtool's); false when it cannot be read.
bool SearchPersonalFoodFile(const std::filesystem::path& path, std::string_view folded,
                            const PersonalFoodFile::NameVisit& visit);

}  // namespace kelvora
