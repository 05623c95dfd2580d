// What every kvtool command shares: its streams, the personal foods of the run, usage and
// refusal messages, options and day files.
#pragma once

#include <chrono>
#include <filesystem>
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

// The personal food file of one run and the foods it and the built-in table name.
class PersonalFoods {
 public:
  PersonalFoods() = default;
  PersonalFoods(const PersonalFoods&) = delete;
  PersonalFoods& operator=(const PersonalFoods&) = delete;

  // "userfood.txt" in the current folder.
  const std::filesystem::path& Path() const { return path_; }
  // Null when there is no personal food file.
  PersonalFoodFile* Available() { return file_.isOpen() ? &file_ : nullptr; }
  const FoodBook& Foods() const { return foods_; }

 private:
  std::filesystem::path path_{"userfood.txt"};
  PersonalFoodFile file_{path_};
  FoodBook foods_{file_.isOpen() ? &file_ : nullptr};
};

struct Context {
  Io io;
  PersonalFoods& personal;
};

// A command: its arguments after the command's name; gives the exit status.
using CommandFunction = int (*)(Context&, Args);

std::string Quoted(std::string_view text);
// Writes reason and the usage text; gives kExitUsage.
int UsageError(Io io, std::string_view reason);
// Writes reason; gives kExitRefused.
int Refused(Io io, std::string_view reason);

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
