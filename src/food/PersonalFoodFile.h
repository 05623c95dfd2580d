// The user's own foods: "userfood.txt", one food a line, read only.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

class PersonalFoodFile {
 public:
  // Opens the file and counts its lines; a missing file gives isOpen() false and no lines.
  explicit PersonalFoodFile(std::filesystem::path path = "userfood.txt");
  ~PersonalFoodFile();
  PersonalFoodFile(const PersonalFoodFile&) = delete;
  PersonalFoodFile& operator=(const PersonalFoodFile&) = delete;

  bool isOpen() const { return file_ != nullptr; }
  // Lines counted when the file was opened; never changes afterwards.
  std::uint16_t lineCount() const { return lineCount_; }
  // Whether code names a line counted at start.
  bool Names(FoodCode code) const;

  // Lines are handed out decoded (TextAsUtf8, base/UnicodeText.h): UTF-8 whatever the
  // character set of the file.
  // Line index as the file reads now (line end removed), or nothing past its end
  // or from kMaxPersonalLines on.
  std::optional<std::string> Line(std::size_t index);
  // The lines that have a code, as the file reads now, in file order (for listing and
  // searching): at most lineCount() lines, fewer when the file has shrunk since start. Lines
  // added since start are left out, as their codes name no food until the next start.
  std::vector<std::string> Lines();
  // Calls visit(index, line) for each of those lines, one at a time, until it returns false.
  void ForEachLine(const std::function<bool(std::size_t, std::string_view)>& visit);

  // For a code that Names(): code, ";", name; and the line's values.
  // When the line has gone from the file since start, the deleted-food text and values.
  std::string FoodText(FoodCode code);
  NutrientValues FoodValues(FoodCode code);

 private:
  // Rebuilds the index when the file at path_ no longer looks as it did when indexed.
  void RefreshIndex();
  // Records the starts of up to limit lines of the open file; returns how many it read.
  std::size_t BuildIndex(std::size_t limit);

  std::filesystem::path path_;
  std::FILE* file_ = nullptr;
  std::uint16_t lineCount_ = 0;
  // Offsets of the starts of the first lineCount_ lines (fewer when the file has shrunk),
  // and the size and time of the file when they were taken.
  std::vector<long> lineStarts_;
  std::uintmax_t indexedSize_ = 0;
  std::filesystem::file_time_type indexedTime_{};
};

}  // namespace kelvora
