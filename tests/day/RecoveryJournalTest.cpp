// The recovery journal: its records byte for byte, private files, and the days of runs that
// ended, killed or not, told from those of a run still going.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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
  RecoveryRecord odd = SomeRecord("KVT2");
  odd.file = "/tmp/a\nb \xC3\xA9/\xFF.kv2";  // any bytes but NUL may name a file
  // The highest meal a record may carry; 6 is refused in the next test.
  odd.meal = 5;
  RecoveryRecord empty;
  empty.title = "KVT3";
  for (const RecoveryRecord& record : {saved, odd, empty, SomeRecord()}) {
    const std::vector<std::uint8_t> bytes = EncodeRecovery(record);
    EXPECT_EQ(DecodeRecovery(bytes), record) << record.title;
  }
}

TEST(RecoveryRecord, RefusesWhatItDidNotWrite) {
  using namespace std::literals;
  // A record cut at any point, even to nothing, must not decode, since a write may stop halfway.
  const std::vector<std::uint8_t> good = EncodeRecovery(SomeRecord());
  // Every shorter piece is refused, and so is anything after the end.
  for (std::size_t n = 0; n < good.size(); ++n)
    EXPECT_FALSE(DecodeRecovery(std::span(good.data(), n))) << n;
  std::vector<std::uint8_t> longer = good;
  longer.push_back('x');
  EXPECT_FALSE(DecodeRecovery(longer));

  const auto text = [](std::string_view s) {
    return std::vector<std::uint8_t>(s.begin(), s.end());
  };
  // The sv suffix keeps each literal's full length. Without it the text with a NUL in its path
  // would end at that NUL and be refused merely for being short. In the "day 5" case five bytes
  // are promised and two follow.
  const std::string_view bad[] = {
      "KVRECOVERY 2\nfile 0\n\ntitle 0\n\nmeal 0\nday 0\n"sv,            // another version
      "KVRECOVERY 1\nfile 0\n\ntitle 0\n\nmeal 6\nday 0\n"sv,            // no such meal
      "KVRECOVERY 1\nfile 0\n\ntitle 0\n\nmeal -1\nday 0\n"sv,           // no sign
      "KVRECOVERY 1\nfile 3\na\0b\ntitle 0\n\nmeal 0\nday 0\n"sv,        // NUL in a path
      "KVRECOVERY 1\nfile 0\n\ntitle 0\n\nmeal 0\nday 99999999999\n"sv,  // too large
      "KVRECOVERY 1\nfile 0\n\ntitle 0\n\nmeal 0\nday 5\nab"sv,          // bytes missing
      "KVRECOVERY 1\nfile 0\ntitle 0\n\nmeal 0\nday 0\n"sv,              // separator missing
      "KVRECOVERY 1\nfile 0\n\ntitle 0\n\nmeal 00\nday 0\n"sv,  // a number written two ways
  };
  for (std::string_view b : bad) EXPECT_FALSE(DecodeRecovery(text(b))) << b;
  // The same layout with nothing wrong in it decodes, so the refusals above don't come from the
  // shape these texts share.
  EXPECT_TRUE(DecodeRecovery(text("KVRECOVERY 1\nfile 0\n\ntitle 0\n\nmeal 0\nday 0\n")));
}

class RecoveryJournalTest : public ::testing::Test {
 protected:
  // Makes only the root. The state folders below it don't exist yet, so in tests that don't create
  // them, Open has to.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "recovery-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    folder_ = root_ / "state" / "kelvora" / "recovery";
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

  fs::path root_;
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
  // permissions sets the bits exactly, while create_directories leaves them to the umask. Open
  // must then narrow an existing folder, not just create a new one privately.
  fs::permissions(folder_, fs::perms::all);  // made by someone careless
  RecoveryJournal journal(folder_);
  ASSERT_EQ(journal.Open(), FileError::None);
  EXPECT_EQ(ModeOf(folder_), 0700u);
  ASSERT_EQ(journal.Write(3, SomeRecord()), FileError::None);
  EXPECT_EQ(ModeOf(journal.EntryPath(3)), 0600u);
  // Writing to a number already in use replaces its record, and the replacement must be as private
  // as the first file.
  ASSERT_EQ(journal.Write(3, SomeRecord("KVT9")), FileError::None);  // replaced in place
  EXPECT_EQ(ModeOf(journal.EntryPath(3)), 0600u);
  journal.Remove(3);
  EXPECT_FALSE(fs::exists(journal.EntryPath(3)));
}

TEST_F(RecoveryJournalTest, AFolderThatIsALinkIsRefused) {
  fs::create_directories(root_ / "elsewhere");
  // Only the parent is made, leaving the last name free for the link.
  fs::create_directories(folder_.parent_path());
  fs::create_directory_symlink(root_ / "elsewhere", folder_);
  RecoveryJournal journal(folder_);
  EXPECT_EQ(journal.Open(), FileError::AccessDenied);
  // After a refused Open a Write must fail as well, and the link's target must stay empty.
  EXPECT_NE(journal.Write(0, SomeRecord()), FileError::None);
  EXPECT_TRUE(fs::is_empty(root_ / "elsewhere"));
}

TEST_F(RecoveryJournalTest, TheDaysOfARunningProgramAreNoOrphans) {
  // This journal stays in scope to the end of the test, so its run counts as live. Both journals
  // belong to one process, so telling them apart has to work within a single process too.
  RecoveryJournal running(folder_);
  ASSERT_EQ(running.Open(), FileError::None);
  ASSERT_EQ(running.Write(1, SomeRecord()), FileError::None);
  RecoveryJournal next(folder_);
  ASSERT_EQ(next.Open(), FileError::None);
  EXPECT_TRUE(next.Orphans().empty());
}

TEST_F(RecoveryJournalTest, TheDaysOfAKilledOrSignalledRunAreOfferedOnce) {
  // Each pass starts from the folder the previous one left, so leftovers from the first would
  // upset the counts in the second.
  for (const bool killed : {true, false}) {
    SCOPED_TRACE(killed ? "killed" : "ended by a signal, entries kept");
    RecoveryRecord first = SomeRecord("KVT1");
    RecoveryRecord second = SomeRecord("tue.kv2");
    second.file = root_ / "tue.kv2";
    InChild(
        [&] {
          RecoveryJournal journal(folder_);
          if (journal.Open() != FileError::None) _exit(2);
          journal.Write(1, first);
          journal.Write(2, second);
          // Written and then removed, so two of the three entries remain to be offered.
          journal.Write(3, SomeRecord("KVT3"));
          journal.Remove(3);
        },
        killed);

    RecoveryJournal next(folder_);
    ASSERT_EQ(next.Open(), FileError::None);
    const std::vector<OrphanedDay> orphans = next.Orphans();
    ASSERT_EQ(orphans.size(), 2u);
    // The orphans come back in the order of their entry numbers, with the file path of the second
    // one intact.
    EXPECT_EQ(orphans[0].record, first);
    EXPECT_EQ(orphans[1].record, second);
    // Forget takes away the entries themselves, so a later look finds nothing to offer again.
    next.Forget(orphans);
    EXPECT_TRUE(next.Orphans().empty());
    // Only the new run's lock file is left.
    int files = 0;
    for ([[maybe_unused]] const auto& item : fs::directory_iterator(folder_)) ++files;
    EXPECT_EQ(files, 1);
  }
}

TEST_F(RecoveryJournalTest, BrokenEntriesAreLeftOut) {
  InChild(
      [&] {
        RecoveryJournal journal(folder_);
        if (journal.Open() != FileError::None) _exit(2);
        journal.Write(1, SomeRecord());
        journal.Write(2, SomeRecord());
        // Ten bytes are too few for a whole record, so entry 2 can't be decoded. Entry 1 of the
        // same run must still be offered.
        fs::resize_file(journal.EntryPath(2), 10);
      },
      true);
  RecoveryJournal next(folder_);
  ASSERT_EQ(next.Open(), FileError::None);
  EXPECT_EQ(next.Orphans().size(), 1u);
}

// An empty entry holds no day to offer; a killed run whose days were all saved leaves its lock
// file. The next run removes both, and nothing of a run still going.
TEST_F(RecoveryJournalTest, LeftoversOfKilledRunsGoAtTheNextStart) {
  InChild(
      [&] {
        RecoveryJournal journal(folder_);
        if (journal.Open() != FileError::None) _exit(2);
        // Opening and closing the stream at once leaves a file of zero bytes.
        std::ofstream(journal.EntryPath(1));  // an entry holding nothing
      },
      true);
  InChild(
      [&] {
        RecoveryJournal journal(folder_);
        if (journal.Open() != FileError::None) _exit(2);
        journal.Write(1, SomeRecord());
        // Leaves this run without entries, but the kill keeps the journal's destructor from
        // removing the lock file.
        journal.Remove(1);
      },
      true);
  RecoveryJournal running(folder_);
  ASSERT_EQ(running.Open(), FileError::None);
  ASSERT_EQ(running.Write(1, SomeRecord()), FileError::None);
  // Also of zero bytes, like the killed run's entry, but its run is live, so being empty must not
  // be enough to have it removed.
  std::ofstream(running.EntryPath(2));  // a first record under way in a live run

  RecoveryJournal next(folder_);
  ASSERT_EQ(next.Open(), FileError::None);
  std::set<fs::path> left;
  for (const auto& item : fs::directory_iterator(folder_)) left.insert(item.path().filename());
  // A run's files share the name up to the first dot, so the lock file's name can be worked out
  // from any entry's path.
  const auto lockOf = [](const RecoveryJournal& journal) {
    const std::string entry = journal.EntryPath(1).filename().string();
    return entry.substr(0, entry.find('.')) + ".lock";
  };
  // Four files remain: the live run's two entries and the lock files of the two journals still
  // open. Comparing the whole set catches both a leftover and a file wrongly removed.
  EXPECT_EQ(left,
            (std::set<fs::path>{running.EntryPath(1).filename(), running.EntryPath(2).filename(),
                                lockOf(running), lockOf(next)}));
}

TEST_F(RecoveryJournalTest, ACleanEndLeavesNothing) {
  {
    // The inner block ends the journal before the check, since its destructor is what takes the
    // lock file away. The folder itself stays.
    RecoveryJournal journal(folder_);
    ASSERT_EQ(journal.Open(), FileError::None);
    ASSERT_EQ(journal.Write(1, SomeRecord()), FileError::None);
    journal.Remove(1);
  }
  EXPECT_TRUE(fs::is_empty(folder_));
}

}  // namespace
}  // namespace kelvora
