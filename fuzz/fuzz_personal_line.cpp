// Feeds arbitrary bytes to the personal food line parser, and as a whole file to the
// personal food file. Lines come out in UTF-8, none longer than the limit allows (a byte
// read as Windows-1252 takes up to three), a UTF-8 file's lines cover it exactly, and every
// lookup must agree with the parser. A file read in part and then looked at again whole
// reads as the whole file read at once, unless the look finds it changed before its end,
// which it never does where the part ends with a line end.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "base/UnicodeText.h"
#include "food/Foods.h"
#include "food/PersonalFoodFile.h"

namespace {

using namespace kelvora;

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

void CheckLine(std::string_view line) {
  const std::string name = PersonalFoodName(line);
  Check(name.find('"') == std::string::npos && name.find('\n') == std::string::npos);
  Check(name.size() < line.size() || line.empty());
  const NutrientValues values = PersonalFoodLineValues(line);
  Check(values.weight >= 1 && values.weight <= kMaxPersonalValue);
  for (Nutrient n : kNutrients)
    Check(n == Nutrient::Weight || (values[n] >= 0 && values[n] <= kMaxPersonalValue));
}

// The file's bytes without their line ends (LF, and the CR of a CR LF).
std::string WithoutLineEnds(std::string_view bytes) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') continue;
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    text += bytes[i];
  }
  return text;
}

// One file per fuzzing process, removed when it ends.
struct TempFile {
  std::filesystem::path path = std::filesystem::temp_directory_path() /
                               ("fuzz_personal_line_" + std::to_string(getpid()) + ".txt");
  ~TempFile() {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
};

const std::filesystem::path& TempPath() {
  static const TempFile file;
  return file.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckLine(bytes);

  std::ofstream(TempPath(), std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
  PersonalFoodFile file(TempPath());
  Check(file.isOpen());
  const std::vector<std::string> lines = file.Lines();
  Check(lines.size() == file.lineCount());
  std::string joined;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Check(IsValidUtf8(lines[i]) && lines[i].size() <= 3 * kPersonalLineLimit &&
          lines[i].find('\n') == std::string::npos);
    CheckLine(lines[i]);
    joined += lines[i];
    const auto code = static_cast<FoodCode>(kFirstPersonalCode + i);
    Check(file.Line(i) == lines[i]);
    Check(file.FoodText(code) == std::to_string(code) + ";" + PersonalFoodName(lines[i]));
    Check(file.FoodValues(code) == PersonalFoodLineValues(lines[i]));
  }
  if (IsValidUtf8(bytes) && lines.size() < kMaxPersonalLines)
    Check(joined == WithoutLineEnds(bytes));
  const auto past = static_cast<FoodCode>(kFirstPersonalCode + lines.size());
  Check(file.FoodText(past) == kDeletedFoodText && file.FoodValues(past) == DeletedFoodValues());
  Check(!file.Line(lines.size()).has_value());

  if (size == 0) return 0;
  const std::string_view part = bytes.substr(0, data[0] % size);
  std::ofstream(TempPath(), std::ios::binary | std::ios::trunc).write(part.data(), part.size());
  PersonalFoodFile grown(TempPath());
  std::ofstream(TempPath(), std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
  const PersonalFoodsGrowth growth = grown.Refresh();
  const std::vector<std::string> grownLines = grown.Lines();
  if (growth.changedElsewhere) {
    Check(!part.empty() && part.back() != '\n' && growth.added == 0);
  } else {
    Check(grownLines == lines);
  }
  return 0;
}
