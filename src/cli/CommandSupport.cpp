/*
 * Gives the commands their common footing: a failure is written to the error stream and comes back
 * as an exit status or false, so a command can end in one return. The personal food file is opened
 * at first need and held for the run. An edit of a day takes the lock, reads the day and saves it
 * with that same lock in hand.
 */
#include "cli/CommandSupport.h"

#include <filesystem>

#include "base/FileError.h"
#include "cli/ExitStatus.h"
#include "cli/Usage.h"
#include "day/DayArchive.h"
#include "food/Foods.h"

namespace kelvora::cli {

const std::filesystem::path& PersonalFoods::Path() {
  static const std::filesystem::path path = "userfood.txt";
  return path;
}

// A file that did not open still fills file_, so opening is tried once a run and foods_ then stays
// as it was made.
PersonalFoodFile* PersonalFoods::Available() {
  if (!file_) {
    file_.emplace(Path());
    if (file_->isOpen()) foods_ = FoodBook(&*file_);
  }
  return file_->isOpen() ? &*file_ : nullptr;
}

const FoodBook& PersonalFoods::Foods() {
  Available();
  return foods_;
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

int UsageError(Io io, std::string_view reason) {
  io.err << "kvtool: " << reason << "\n\n" << UsageText();
  return kExitUsage;
}

int Refused(Io io, std::string_view reason) {
  io.err << "kvtool: " << reason << '\n';
  return kExitRefused;
}

SplitArgs SplitOptions(Args args) {
  SplitArgs split;
  bool optionsEnded = false;
  for (const std::string& arg : args) {
    // Only the first "--" is dropped: "--csv a -- -b" gives the option "--csv" and the operands
    // "a" and "-b". A lone "-" is an operand.
    if (!optionsEnded && arg == kEndOfOptions) {
      optionsEnded = true;
    } else if (!optionsEnded && arg.size() > 1 && arg.front() == '-') {
      split.options.push_back(arg);
    } else {
      split.operands.push_back(arg);
    }
  }
  return split;
}

bool ReadDayOrReport(Io io, const std::string& path, Meals& meals) {
  const FileError error = ReadDayFile(std::filesystem::path(path), meals);
  if (error == FileError::None) return true;
  io.err << FileErrorMessage(error, FileAction::Open, path) << '\n';
  return false;
}

bool LockDayOrReport(Io io, const std::string& path, FileLock& lock) {
  const FileError error = lock.Acquire(std::filesystem::path(path), kEditLockWait);
  if (error == FileError::None) return true;
  io.err << FileErrorMessage(error, FileAction::Save, path) << '\n';
  return false;
}

bool SaveDayOrReport(Io io, const std::string& path, const Meals& meals, const FileLock& lock) {
  const FileError error = SaveDayFile(std::filesystem::path(path), meals, lock);
  if (error == FileError::None) return true;
  io.err << FileErrorMessage(error, FileAction::Save, path) << '\n';
  return false;
}

}  // namespace kelvora::cli
