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
#include "base/FileIdentity.h"

namespace kelvora {

// What restoring a day needs: its bytes as a day file holds them and where it came from.
struct RecoveryRecord {
  std::filesystem::path file;  // the day's file; empty for a day never saved
  std::string title;           // the window's title (a new day's "KVT1")
  int meal = 0;                // the meal shown, 0 to 5
  std::vector<std::uint8_t> day;
  // The day's file as the day had last read or written it (no file, for a day never saved), so
  // that a restore can tell whether another program has changed it since. Nothing when it is
  // not known: a record of an earlier version of the program, or a file too large to keep.
  std::optional<FileIdentity> fileAsKnown;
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

// What the folder holds of runs that have ended.
struct JournalScan {
  std::vector<OrphanedDay> days;  // oldest file first
  // The user's own entries that hold no record (cut short, garbage, too large), by name, in
  // order of their names; so are the foreign ones.
  std::vector<std::string> unreadable;
  // Entries that are not the user's own regular files (another user's, links, pipes), by name:
  // never read, never removed.
  std::vector<std::string> foreign;
};

// Why a journal keeps no records.
enum class JournalFault {
  None,
  NotPrivate,  // a folder on its way is a link, not a folder, or not the user's own
  DiskFull,
  Gone,     // its folder has been removed
  Refused,  // any other error of the system
};
JournalFault JournalFaultOf(FileError error);

// The journal of one run. The folder (0700) holds a lock file per running program, locked for
// as long as it runs, and one file (0600) per journalled day; the lock of a run that has ended
// is free, which is how its days are told from those of a running program.
//
// The folder is reached from the state folder through descriptors, never again by its path:
// "kelvora" and "recovery" are opened without following links and must be the user's own
// folders (made for the user alone when missing); the state folder itself must be the user's
// or root's, and not writable by others unless sticky. Within it only the user's own regular
// files are read, changed or removed.
class RecoveryJournal {
 public:
  // $XDG_STATE_HOME (an absolute path, else ~/.local/state) / kelvora / recovery
  static std::filesystem::path DefaultFolder();

  // folder is <state folder>/<program folder>/<journal folder>.
  explicit RecoveryJournal(std::filesystem::path folder);
  RecoveryJournal(const RecoveryJournal&) = delete;
  RecoveryJournal& operator=(const RecoveryJournal&) = delete;
  // Lets the run's lock go. Its lock file goes too when it has no entries left; entries left
  // (a run ended by a signal) are offered at the next start.
  ~RecoveryJournal();

  // Opens the folder and takes this run's lock, which is locked before it has its name, so
  // that no other start ever sees it free. What ended runs left that can never be offered
  // goes: empty entries, which hold no day, the lock files of runs without entries, and the
  // files of killed writes and starts. Nothing is journalled when it fails.
  JournalFault Open();
  bool IsOpen() const { return lock_.get() >= 0; }
  const std::filesystem::path& Folder() const { return folder_; }

  // Writes the record of day slot (a number the program gives each open day) atomically,
  // replacing the last one.
  FileError Write(int slot, const RecoveryRecord& record);
  // Removes the record of day slot (saved, closed unchanged, or not to be saved).
  void Remove(int slot);
  // The file that holds the record of slot.
  std::filesystem::path EntryPath(int slot) const;

  // The days of runs that have ended, and what else the folder holds of them.
  JournalScan Scan() const;
  std::vector<OrphanedDay> Orphans() const { return Scan().days; }
  // Moves the given unreadable entries into the folder's "unreadable" folder, where they are
  // kept for a look and no longer read. Gives the folder.
  std::filesystem::path SetAside(std::span<const std::string> names) const;
  // Removes the given entries, and the locks of ended runs that have no entries left.
  void Forget(std::span<const OrphanedDay> days) const;

 private:
  void RemoveLeftovers() const;
  std::string EntryName(int slot) const;

  std::filesystem::path folder_;
  FileDescriptor dir_;  // the folder, opened as described above
  std::string run_;     // "run-<pid>-<letters>": the lock file's name without ".lock"
  FileDescriptor lock_;
};

}  // namespace kelvora
