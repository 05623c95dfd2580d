// What every kvtool command shares: its streams, the personal foods of the run, usage and
// refusal messages, options and day files.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/AtomicFile.h"
#include "day/Meal.h"
#include "food/Foods.h"
#include "food/PersonalFoodFile.h"

namespace kelvora::cli {

using Args = std::span<const std::string>;

struct Io {
  std::ostream& out;
  std::ostream& err;
};

// The personal food file of one run and the foods it and the built-in table name. The file
// is read when a command first asks for them: most commands never do.
class PersonalFoods {
 public:
  PersonalFoods() = default;
  PersonalFoods(const PersonalFoods&) = delete;
  PersonalFoods& operator=(const PersonalFoods&) = delete;

  // "userfood.txt" in the current folder.
  static const std::filesystem::path& Path();
  // Null when there is no personal food file.
  PersonalFoodFile* Available();
  const FoodBook& Foods();

 private:
  std::optional<PersonalFoodFile> file_;
  FoodBook foods_;
};

class ProcessEnd;

struct Context {
  Io io;
  PersonalFoods& personal;
  // Where a command leaves what the end of the process takes down; null: it takes everything
  // down itself.
  ProcessEnd* processEnd = nullptr;
};

// A command: its arguments after the command's name; gives the exit status.
using CommandFunction = int (*)(Context&, Args);

std::string Quoted(std::string_view text);
// Writes reason and the usage text; gives kExitUsage.
int UsageError(Io io, std::string_view reason);
// Writes reason; gives kExitRefused.
int Refused(Io io, std::string_view reason);

// The word after which every argument is an operand, one starting with "-" too.
inline constexpr std::string_view kEndOfOptions = "--";

// Options (words starting with "-", up to "--") and the other arguments, in order.
struct SplitArgs {
  std::vector<std::string_view> options;
  std::vector<std::string> operands;
};
SplitArgs SplitOptions(Args args);

// How long an edit waits for another writer of the same day to finish.
inline constexpr std::chrono::milliseconds kEditLockWait{10000};

// Read or write a day file; on failure write the program's message and give false.
bool ReadDayOrReport(Io io, const std::string& path, Meals& meals);
// Takes the day's lock for a read-modify-write (see FileLock).
bool LockDayOrReport(Io io, const std::string& path, FileLock& lock);
// Saves under the lock taken by LockDayOrReport.
bool SaveDayOrReport(Io io, const std::string& path, const Meals& meals, const FileLock& lock);

}  // namespace kelvora::cli
