// The recovery journal: its records byte for byte, private files in a folder chain of the
// user's own, the days of runs that ended, killed or not, told from those of a run still going,
// and what is not the user's or cannot be read.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <set>
#include <string>

#include "day/DayArchive.h"
#include "day/RecoveryJournal.h"

namespace kelvora {
namespace {

namespace fs = std::filesystem;

// Builds a record with entries in the first and last filled meals and no file path, as for a day
// that has only a title. The check on WriteDay is an EXPECT because ASSERT needs a function
// returning void.
RecoveryRecord SomeRecord(std::string title = "KVT1") {
  Meals meals;
  meals[0].Append({161, 2.5f});
  meals[4].Append({34, 1.0f});
  RecoveryRecord record;
  record.title = std::move(title);
  record.meal = 4;
  EXPECT_EQ(WriteDay(meals, record.day), FileError::None);
  return record;
}

// lstat looks at the path itself rather than at a link's target. The mask keeps the setuid, setgid
// and sticky bits too, so comparing with 0700 or 0600 also shows that none of these is set.
mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

TEST(RecoveryRecord, EncodesAndDecodesEveryKindOfDay) {
  RecoveryRecord saved = SomeRecord("mon.kv2");
  saved.file = "/home/u/days/mon.kv2";
  saved.fileAsKnown = IdentityOfBytes(saved.day);
  RecoveryRecord odd = SomeRecord("KVT2");
  odd.file = "/tmp/a\nb \xC3\xA9/\xFF.kv2";  // any bytes but NUL may name a file
  odd.meal = 5;
  odd.fileAsKnown = FileIdentity{};  // the file was not there
  RecoveryRecord empty;
  empty.title = "KVT3";
  for (const RecoveryRecord& record : {saved, odd, empty, SomeRecord()}) {
    const std::vector<std::uint8_t> bytes = EncodeRecovery(record);
    EXPECT_EQ(DecodeRecovery(bytes), record) << record.title;
  }
}

// A record the version before wrote comes back, without the file as it was known.
TEST(RecoveryRecord, ReadsTheRecordsOfTheVersionBefore) {
  using namespace std::literals;
  const std::string_view first = "KVRECOVERY 1\nfile 6\n/a.kv2\ntitle 5\na.kv2\nmeal 2\nday 12\n"sv;
  std::vector<std::uint8_t> bytes(first.begin(), first.end());
  bytes.resize(bytes.size() + 12, 0);
  const std::optional<RecoveryRecord> record = DecodeRecovery(bytes);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->file, fs::path("/a.kv2"));
  EXPECT_EQ(record->meal, 2);
  EXPECT_EQ(record->day, std::vector<std::uint8_t>(12, 0));
  EXPECT_FALSE(record->fileAsKnown);
}

TEST(RecoveryRecord, RefusesWhatItDidNotWrite) {
  using namespace std::literals;
  RecoveryRecord known = SomeRecord();
  known.fileAsKnown = IdentityOfBytes(known.day);
  for (const RecoveryRecord& record : {SomeRecord(), known}) {
    const std::vector<std::uint8_t> good = EncodeRecovery(record);
    // Every shorter piece is refused, and so is anything after the end.
    for (std::size_t n = 0; n < good.size(); ++n)
      EXPECT_FALSE(DecodeRecovery(std::span(good.data(), n))) << n;
    std::vector<std::uint8_t> longer = good;
    longer.push_back('x');
    EXPECT_FALSE(DecodeRecovery(longer));
  }

  const auto text = [](std::string_view s) {
    return std::vector<std::uint8_t>(s.begin(), s.end());
  };
  const std::string_view bad[] = {
      "KVRECOVERY 3\nfile 0\n\ntitle 0\n\nmeal 0\nknown none\nday 0\n"sv,      // another version
      "KVRECOVERY 2\nfile 0\n\ntitle 0\n\nmeal 6\nknown none\nday 0\n"sv,      // no such meal
      "KVRECOVERY 2\nfile 0\n\ntitle 0\n\nmeal -1\nknown none\nday 0\n"sv,     // no sign
      "KVRECOVERY 2\nfile 3\na\0b\ntitle 0\n\nmeal 0\nknown none\nday 0\n"sv,  // NUL in a path
      "KVRECOVERY 2\nfile 0\n\ntitle 0\n\nmeal 0\nknown none\nday 99999999999\n"sv,  // too large
      "KVRECOVERY 2\nfile 0\n\ntitle 0\n\nmeal 0\nknown none\nday 5\nab"sv,  // bytes missing
      "KVRECOVERY 2\nfile 0\ntitle 0\n\nmeal 0\nknown none\nday 0\n"sv,      // separator missing
      "KVRECOVERY 2\nfile 0\n\ntitle 0\n\nmeal 00\nknown none\nday 0\n"sv,   // a number two ways
      "KVRECOVERY 2\nfile 0\n\ntitle 0\n\nmeal 0\nday 0\n"sv,  // the file as known missing
      "KVRECOVERY 2\nfile 0\n\ntitle 0\n\nmeal 0\nknown some\nday 0\n"sv,  // no such kind
      "KVRECOVERY 2\nfile 0\n\ntitle 0\n\nmeal 0\nknown bytes\nbase 2\nab\nday 0\nx"sv,
  };
  for (std::string_view b : bad) EXPECT_FALSE(DecodeRecovery(text(b))) << b;
  EXPECT_TRUE(
      DecodeRecovery(text("KVRECOVERY 2\nfile 0\n\ntitle 0\n\nmeal 0\nknown none\nday 0\n")));
  EXPECT_TRUE(DecodeRecovery(
      text("KVRECOVERY 2\nfile 0\n\ntitle 0\n\nmeal 0\nknown bytes\nbase 2\nab\nday 0\n")));
}

constexpr uid_t kOtherUser = 65534;  // nobody

class RecoveryJournalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "recovery-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    state_ = root_ / "state";
    folder_ = state_ / "kelvora" / "recovery";
  }
  void TearDown() override { fs::remove_all(root_); }

  // Runs body in a child process, which ends the way end says, without its destructors.
  template <typename Body>
  void InChild(Body body, bool killed) {
    // The child starts with a copy of the fixture, so its journal works on the same folder as the
    // parent's. It must leave through a signal or _exit; returning would run the rest of the tests
    // a second time.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      body();
      if (killed) ::raise(SIGKILL);
      _exit(0);
    }
    int status = 0;
    // Waiting here means the child's run is over, its descriptors closed, before the parent opens
    // a journal on the folder.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // With killed set, a child that gave up through _exit(2) fails here, because it exited instead
    // of dying by a signal.
    EXPECT_EQ(killed, WIFSIGNALED(status));
  }

  // A killed run that left the records of days 1 and 2.
  void KilledRunWithTwoDays() {
    InChild(
        [&] {
          RecoveryJournal journal(folder_);
          if (journal.Open() != JournalFault::None) _exit(2);
          journal.Write(1, SomeRecord("KVT1"));
          journal.Write(2, SomeRecord("KVT2"));
        },
        true);
  }

  std::set<std::string> Names(const fs::path& folder) const {
    std::set<std::string> names;
    for (const auto& item : fs::directory_iterator(folder)) names.insert(item.path().filename());
    return names;
  }

  fs::path root_;
  fs::path state_;
  fs::path folder_;
};

TEST_F(RecoveryJournalTest, DefaultFolderFollowsTheEnvironment) {
  const char* saved = std::getenv("XDG_STATE_HOME");
  // Copied at once, since setenv may invalidate the pointer getenv returned.
  const std::string before = saved ? saved : "";
  ::setenv("XDG_STATE_HOME", "/somewhere/state", 1);
  EXPECT_EQ(RecoveryJournal::DefaultFolder(), fs::path("/somewhere/state/kelvora/recovery"));
  ::setenv("XDG_STATE_HOME", "relative", 1);
  // A relative value is ignored and the default below HOME is used, so the folder never depends on
  // the working directory.
  EXPECT_EQ(RecoveryJournal::DefaultFolder(),
            fs::path(std::getenv("HOME")) / ".local/state/kelvora/recovery");
  ::setenv("XDG_STATE_HOME", before.c_str(), 1);
}

TEST_F(RecoveryJournalTest, FilesArePrivateAndGoWhenRemoved) {
  fs::create_directories(folder_);
  fs::permissions(folder_, fs::perms::all);  // made by someone careless
  RecoveryJournal journal(folder_);
  ASSERT_EQ(journal.Open(), JournalFault::None);
  EXPECT_EQ(ModeOf(folder_), 0700u);
  EXPECT_EQ(ModeOf(folder_.parent_path()), 0700u);
  ASSERT_EQ(journal.Write(3, SomeRecord()), FileError::None);
  EXPECT_EQ(ModeOf(journal.EntryPath(3)), 0600u);
  ASSERT_EQ(journal.Write(3, SomeRecord("KVT9")), FileError::None);  // replaced in place
  EXPECT_EQ(ModeOf(journal.EntryPath(3)), 0600u);
  journal.Remove(3);
  EXPECT_FALSE(fs::exists(journal.EntryPath(3)));
}

// Every folder on the way is the user's own, or the journal keeps nothing (and writes nothing
// where a link points).
TEST_F(RecoveryJournalTest, AFolderChainNotTheUsersOwnIsRefused) {
  struct Case {
    const char* name;
    std::function<bool()> make;  // false when this user cannot set it up
  };
  const fs::path elsewhere = root_ / "elsewhere";
  const Case cases[] = {
      {"recovery is a link",
       [&] {
         fs::create_directories(folder_.parent_path());
         fs::create_directory_symlink(elsewhere, folder_);
         return true;
       }},
      {"kelvora is a link",
       [&] {
         fs::create_directories(state_);
         fs::create_directory_symlink(elsewhere, folder_.parent_path());
         return true;
       }},
      {"recovery is a file",
       [&] {
         fs::create_directories(folder_.parent_path());
         std::ofstream(folder_) << "x";
         return true;
       }},
      {"the state folder may be changed by others",
       [&] {
         fs::create_directories(state_);
         fs::permissions(state_, fs::perms::all);
         return true;
       }},
      {"kelvora is another user's",
       [&] {
         fs::create_directories(folder_.parent_path());
         return ::chown(folder_.parent_path().c_str(), kOtherUser, kOtherUser) == 0;
       }},
      {"recovery is another user's",
       [&] {
         fs::create_directories(folder_);
         return ::chown(folder_.c_str(), kOtherUser, kOtherUser) == 0;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(state_);
    fs::remove_all(elsewhere);
    fs::create_directories(elsewhere);
    if (!c.make()) {
      std::cout << c.name << ": skipped, only root can give a folder to another user\n";
      continue;
    }
    RecoveryJournal journal(folder_);
    EXPECT_EQ(journal.Open(), JournalFault::NotPrivate);
    EXPECT_FALSE(journal.IsOpen());
    EXPECT_NE(journal.Write(0, SomeRecord()), FileError::None);
    EXPECT_TRUE(fs::is_empty(elsewhere));
  }
  // A shared sticky folder such as /tmp holds the user's own folders well.
  fs::remove_all(state_);
  fs::create_directories(state_);
  fs::permissions(state_, fs::perms::all | fs::perms::sticky_bit);
  EXPECT_EQ(RecoveryJournal(folder_).Open(), JournalFault::None);
}

// The records go where the journal opened its folder, whatever its path names later.
TEST_F(RecoveryJournalTest, ALinkPutInPlaceOfTheFolderGetsNoRecords) {
  RecoveryJournal journal(folder_);
  ASSERT_EQ(journal.Open(), JournalFault::None);
  const fs::path moved = folder_.parent_path() / "moved";
  const fs::path trap = root_ / "trap";
  fs::create_directories(trap);
  fs::rename(folder_, moved);
  fs::create_directory_symlink(trap, folder_);
  ASSERT_EQ(journal.Write(1, SomeRecord("KVT1")), FileError::None);
  EXPECT_TRUE(fs::is_empty(trap));
  EXPECT_TRUE(fs::exists(moved / journal.EntryPath(1).filename()));
  journal.Remove(1);
  EXPECT_FALSE(fs::exists(moved / journal.EntryPath(1).filename()));
}

TEST_F(RecoveryJournalTest, TheDaysOfARunningProgramAreNoOrphans) {
  RecoveryJournal running(folder_);
  ASSERT_EQ(running.Open(), JournalFault::None);
  ASSERT_EQ(running.Write(1, SomeRecord()), FileError::None);
  RecoveryJournal next(folder_);
  ASSERT_EQ(next.Open(), JournalFault::None);
  EXPECT_TRUE(next.Orphans().empty());
}

TEST_F(RecoveryJournalTest, TheDaysOfAKilledOrSignalledRunAreOfferedOnce) {
  for (const bool killed : {true, false}) {
    SCOPED_TRACE(killed ? "killed" : "ended by a signal, entries kept");
    RecoveryRecord first = SomeRecord("KVT1");
    RecoveryRecord second = SomeRecord("tue.kv2");
    second.file = root_ / "tue.kv2";
    second.fileAsKnown = IdentityOfBytes(second.day);
    InChild(
        [&] {
          RecoveryJournal journal(folder_);
          if (journal.Open() != JournalFault::None) _exit(2);
          journal.Write(1, first);
          journal.Write(2, second);
          journal.Write(3, SomeRecord("KVT3"));
          journal.Remove(3);
        },
        killed);

    RecoveryJournal next(folder_);
    ASSERT_EQ(next.Open(), JournalFault::None);
    const std::vector<OrphanedDay> orphans = next.Orphans();
    ASSERT_EQ(orphans.size(), 2u);
    EXPECT_EQ(orphans[0].record, first);
    EXPECT_EQ(orphans[1].record, second);
    next.Forget(orphans);
    EXPECT_TRUE(next.Orphans().empty());
    // Only the new run's lock file is left.
    EXPECT_EQ(Names(folder_).size(), 1u);
  }
}

// A killed run whose lock file has gone since (removed by hand, or by a cleaner of the
// folder) has ended all the same.
TEST_F(RecoveryJournalTest, AKilledRunsDaysAreOfferedWhenItsLockFileHasGone) {
  KilledRunWithTwoDays();
  for (const std::string& name : Names(folder_))
    if (name.ends_with(".lock")) fs::remove(folder_ / name);
  RecoveryJournal next(folder_);
  ASSERT_EQ(next.Open(), JournalFault::None);
  const std::vector<OrphanedDay> orphans = next.Orphans();
  ASSERT_EQ(orphans.size(), 2u);
  EXPECT_EQ(orphans[0].record.title, "KVT1");
  EXPECT_EQ(orphans[1].record.title, "KVT2");
}

// Cut short, garbage, too large: named, and moved aside where they are not read again.
TEST_F(RecoveryJournalTest, UnreadableEntriesAreNamedAndSetAside) {
  std::vector<std::string> entries;
  InChild(
      [&] {
        RecoveryJournal journal(folder_);
        if (journal.Open() != JournalFault::None) _exit(2);
        for (int slot = 1; slot <= 4; ++slot) journal.Write(slot, SomeRecord());
        fs::resize_file(journal.EntryPath(2), 10);
        std::ofstream(journal.EntryPath(3), std::ios::trunc) << "garbage";
        fs::resize_file(journal.EntryPath(4), 8 << 20);
      },
      true);
  for (const std::string& name : Names(folder_))
    if (name.ends_with(".kvr")) entries.push_back(name);
  ASSERT_EQ(entries.size(), 4u);

  RecoveryJournal next(folder_);
  ASSERT_EQ(next.Open(), JournalFault::None);
  JournalScan scan = next.Scan();
  EXPECT_EQ(scan.days.size(), 1u);
  std::sort(scan.unreadable.begin(), scan.unreadable.end());
  EXPECT_EQ(scan.unreadable, (std::vector<std::string>{entries[1], entries[2], entries[3]}));
  EXPECT_TRUE(scan.foreign.empty());
  const fs::path aside = next.SetAside(scan.unreadable);
  EXPECT_EQ(aside, folder_ / "unreadable");
  EXPECT_EQ(ModeOf(aside), 0700u);
  EXPECT_EQ(Names(aside), (std::set<std::string>{entries[1], entries[2], entries[3]}));
  scan = next.Scan();
  EXPECT_EQ(scan.days.size(), 1u);
  EXPECT_TRUE(scan.unreadable.empty());
}

// In a folder that others could write before the program made it private, what is not the
// user's own regular file is never offered, read or removed: a link to one of the user's own
// records, a pipe, and another user's record naming the user's day.
TEST_F(RecoveryJournalTest, WhatIsNotTheUsersOwnIsLeftAlone) {
  KilledRunWithTwoDays();
  std::string own;
  for (const std::string& name : Names(folder_))
    if (name.ends_with(".kvr")) own = name;
  std::set<std::string> planted = {"run-1-linkedxx.1.kvr", "run-1-piped.1.kvr"};
  fs::create_symlink(folder_ / own, folder_ / "run-1-linkedxx.1.kvr");
  ASSERT_EQ(::mkfifo((folder_ / "run-1-piped.1.kvr").c_str(), 0600), 0);
  const bool asRoot = ::geteuid() == 0;
  if (asRoot) {
    RecoveryRecord theirs = SomeRecord("planted");
    theirs.file = root_ / "mon.kv2";
    const std::vector<std::uint8_t> bytes = EncodeRecovery(theirs);
    const fs::path path = folder_ / "run-1-planted.1.kvr";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    ASSERT_EQ(::chown(path.c_str(), kOtherUser, kOtherUser), 0);
    // And a lock of theirs, held by nobody.
    std::ofstream(folder_ / "run-1-planted.lock");
    ASSERT_EQ(::chown((folder_ / "run-1-planted.lock").c_str(), kOtherUser, kOtherUser), 0);
    planted.insert({"run-1-planted.1.kvr", "run-1-planted.lock"});
  } else {
    std::cout << "another user's record: skipped, only root can give a file to another user\n";
  }

  RecoveryJournal next(folder_);
  ASSERT_EQ(next.Open(), JournalFault::None);
  JournalScan scan = next.Scan();
  ASSERT_EQ(scan.days.size(), 2u);
  for (const OrphanedDay& day : scan.days) EXPECT_NE(day.record.title, "planted");
  EXPECT_EQ(std::set<std::string>(scan.foreign.begin(), scan.foreign.end()), planted);
  EXPECT_TRUE(scan.unreadable.empty());
  next.Forget(scan.days);
  next.SetAside(scan.foreign);
  const std::set<std::string> left = Names(folder_);
  for (const std::string& name : planted) EXPECT_TRUE(left.contains(name)) << name;
}

// An empty entry holds no day to offer; a killed run whose days were all saved leaves its lock
// file; a killed save leaves its temporary file, and a start killed before its lock had its
// name leaves that. The next run removes them, and nothing of a run still going.
TEST_F(RecoveryJournalTest, LeftoversOfKilledRunsGoAtTheNextStart) {
  InChild(
      [&] {
        RecoveryJournal journal(folder_);
        if (journal.Open() != JournalFault::None) _exit(2);
        std::ofstream(journal.EntryPath(1));  // an entry holding nothing
        const std::string entry = journal.EntryPath(2).filename();
        // What a save killed half way leaves, and a start killed before its rename.
        std::ofstream(folder_ / ("." + entry + "." + std::to_string(::getpid()) + ".abcdefgh.tmp"));
        std::ofstream(folder_ / ("run-" + std::to_string(::getpid()) + "-abcdefgh.starting"));
      },
      true);
  InChild(
      [&] {
        RecoveryJournal journal(folder_);
        if (journal.Open() != JournalFault::None) _exit(2);
        journal.Write(1, SomeRecord());
        journal.Remove(1);
      },
      true);
  RecoveryJournal running(folder_);
  ASSERT_EQ(running.Open(), JournalFault::None);
  ASSERT_EQ(running.Write(1, SomeRecord()), FileError::None);
  std::ofstream(running.EntryPath(2));  // a first record under way in a live run
  // A start under way: its lock file is locked before it has its name.
  const fs::path starting = folder_ / "run-1-underway.starting";
  FileDescriptor held(::open(starting.c_str(), O_RDWR | O_CREAT, 0600));
  ASSERT_EQ(::flock(held.get(), LOCK_EX), 0);

  RecoveryJournal next(folder_);
  ASSERT_EQ(next.Open(), JournalFault::None);
  const auto lockOf = [](const RecoveryJournal& journal) {
    const std::string entry = journal.EntryPath(1).filename().string();
    return entry.substr(0, entry.find('.')) + ".lock";
  };
  EXPECT_EQ(Names(folder_),
            (std::set<std::string>{running.EntryPath(1).filename(), running.EntryPath(2).filename(),
                                   lockOf(running), lockOf(next), starting.filename()}));
}

// While one run opens and closes journals again and again, no other ever finds a run's lock
// file by its name and free: a lock file is locked before it has its name, and loses the name
// before it is let go.
TEST_F(RecoveryJournalTest, ALockFileIsNeverSeenFree) {
  { RecoveryJournal(folder_).Open(); }
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    for (int i = 0; i < 2000; ++i) {
      RecoveryJournal journal(folder_);
      if (journal.Open() != JournalFault::None) _exit(2);
    }
    _exit(0);
  }
  int seenFree = 0;
  int looks = 0;
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    ++looks;
    for (const std::string& name : Names(folder_)) {
      if (!name.ends_with(".lock")) continue;
      const fs::path lock = folder_ / name;
      FileDescriptor fd(::open(lock.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
      if (fd.get() < 0 || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;
      struct stat held {};
      struct stat named {};
      // Free, and still the file of that name: a live run's lock anyone may take for ended.
      if (::fstat(fd.get(), &held) == 0 && ::lstat(lock.c_str(), &named) == 0 &&
          held.st_ino == named.st_ino)
        ++seenFree;
    }
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(seenFree, 0) << "in " << looks << " looks";
}

TEST_F(RecoveryJournalTest, ACleanEndLeavesNothing) {
  {
    RecoveryJournal journal(folder_);
    ASSERT_EQ(journal.Open(), JournalFault::None);
    ASSERT_EQ(journal.Write(1, SomeRecord()), FileError::None);
    journal.Remove(1);
  }
  EXPECT_TRUE(fs::is_empty(folder_));
}

}  // namespace
}  // namespace kelvora
