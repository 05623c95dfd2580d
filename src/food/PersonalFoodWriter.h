// Personal food lines the program writes: a food's line made by the file's rules, and the file
// with a line added at its end or line k rewritten, saved atomically under the file's lock.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/AtomicFile.h"
#include "base/FileError.h"
#include "food/NutrientValues.h"
#include "food/PersonalFoodFile.h"

namespace kelvora {

// The largest personal food file read for a change: a file of every line that can have a
// code takes some 7.6 MB.
inline constexpr std::size_t kMaxPersonalFileBytes = std::size_t{64} << 20;

// Why name cannot be a personal food's name, or nothing when it can: it must not be empty and
// must hold neither a double quote (which ends the name in the file) nor a control character
// (a line end would split the line). name is UTF-8.
std::optional<std::string> PersonalNameProblem(std::string_view name);

// The line of a food (without its line end): the name in double quotes, then the five values,
// each after a comma. Nothing, and why in *why, when the name cannot be a name
// (PersonalNameProblem), a value is out of what a line holds (weight 1 to kMaxPersonalValue,
// the others 0 to kMaxPersonalValue) or the line would be longer than kPersonalLineLimit.
std::optional<std::string> PersonalFoodLine(std::string_view name, const NutrientValues& values,
                                            std::string* why);

// One change of a personal food file: taken under the file's lock, read whole, then a line
// added or rewritten and the file saved atomically. The lock is held until the edit ends.
class PersonalFoodEdit {
 public:
  // Takes the lock of the file at path (waiting at most wait) and reads the file; a missing
  // file is an empty one, made by the first change. TooLarge() tells of a file larger than
  // kMaxPersonalFileBytes, which is not read (Other).
  FileError Open(const std::filesystem::path& path, std::chrono::milliseconds wait);
  bool TooLarge() const { return tooLarge_; }
  const std::filesystem::path& Path() const { return path_; }

  // The lines that have a code (line k is code kFirstPersonalCode + k).
  std::size_t LineCount() const { return names_.size(); }
  // The name of line index as the program reads it (UTF-8).
  const std::string& Name(std::size_t index) const { return names_[index]; }
  // The first line other than except whose name is name in any case (FoldedText).
  std::optional<std::size_t> FindName(std::string_view name,
                                      std::optional<std::size_t> except = std::nullopt) const;

  // Adds line at the end of the file and saves it; *index is the new line's. Refused with
  // BadIndex when the file holds kMaxPersonalLines lines (or more) already.
  FileError Append(std::string_view line, std::size_t* index);
  // Puts line in place of line index (below LineCount()) and saves the file; the other lines
  // keep their places.
  FileError Replace(std::size_t index, std::string_view line);
  // Puts back the file as Open read it, after a later step of a change has failed.
  FileError Restore();

 private:
  // The name of a line as the program reads it.
  static std::string LineName(std::string_view line);
  FileError Save(std::string bytes);
  void Index();

  FileLock lock_;
  std::filesystem::path path_;
  bool existed_ = false;
  bool tooLarge_ = false;
  std::string original_;
  std::string bytes_;
  std::vector<PersonalLineSpan> spans_;
  std::vector<std::string> names_;
};

}  // namespace kelvora
