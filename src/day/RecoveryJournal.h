// The recovery journal: a private copy of every day with unsaved changes, kept up to date
// after each edit, so that a crash, a kill or a logout loses nothing; offered back at the
// next start.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/AtomicFile.h"
#include "base/FileError.h"

namespace kelvora {

// What restoring a day needs: its bytes as a day file holds them and where it came from.
struct RecoveryRecord {
  std::filesystem::path file;  // the day's file; empty for a day never saved
  std::string title;           // the window's title (a new day's "KVT1")
  int meal = 0;                // the meal shown, 0 to 5
  std::vector<std::uint8_t> day;
  friend bool operator==(const RecoveryRecord&, const RecoveryRecord&) = default;
};

// The bytes of a recovery file, and back. Decoding refuses anything it did not write.
std::vector<std::uint8_t> EncodeRecovery(const RecoveryRecord& record);
std::optional<RecoveryRecord> DecodeRecovery(std::span<const std::uint8_t> bytes);

// A day left behind by a run of the program that has ended.
struct OrphanedDay {
  RecoveryRecord record;
  std::filesystem::path entry;  // its recovery file
};

// The journal of one run. The folder (made 0700) holds a lock file per running program,
// locked for as long as it runs, and one file (0600) per journalled day; the lock of a run
// that has ended is free, which is how its days are told from those of a running program.
class RecoveryJournal {
 public:
  // $XDG_STATE_HOME (an absolute path, else ~/.local/state) / kelvora / recovery
  static std::filesystem::path DefaultFolder();

  explicit RecoveryJournal(std::filesystem::path folder);
  RecoveryJournal(const RecoveryJournal&) = delete;
  RecoveryJournal& operator=(const RecoveryJournal&) = delete;
  // Lets the run's lock go. Its lock file goes too when it has no entries left; entries left
  // (a run ended by a signal) are offered at the next start.
  ~RecoveryJournal();

  // Makes the folder and takes this run's lock. A folder that is a link, not a folder, or
  // not the user's own is refused (AccessDenied), and nothing is journalled. What ended runs
  // left that can never be offered goes: empty entries, which hold no day, and the lock files
  // of runs without entries.
  FileError Open();
  bool IsOpen() const { return lock_.get() >= 0; }

  // Writes the record of day slot (a number the program gives each open day) atomically,
  // replacing the last one.
  FileError Write(int slot, const RecoveryRecord& record);
  // Removes the record of day slot (saved, closed unchanged, or not to be saved).
  void Remove(int slot);
  // The file that holds the record of slot.
  std::filesystem::path EntryPath(int slot) const;

  // The days of runs that have ended, oldest file first. Unreadable entries are left out.
  std::vector<OrphanedDay> Orphans() const;
  // Removes the given entries, and the locks of ended runs that have no entries left.
  void Forget(std::span<const OrphanedDay> days) const;

 private:
  void RemoveLeftovers() const;

  std::filesystem::path folder_;
  std::string run_;  // "run-<pid>-<letters>": the lock file's name without ".lock"
  FileDescriptor lock_;
};

}  // namespace kelvora
