// The recovery writer does what was asked last for each day, and all of it before it goes; a
// record that cannot be written is tried again, and the failure and the recovery are told.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <vector>

#include "day/RecoveryWriter.h"

namespace kelvora {
namespace {

namespace fs = std::filesystem;

RecoveryRecord Titled(const char* title, std::size_t dayBytes = 12) {
  RecoveryRecord record;
  record.title = title;
  record.day.assign(dayBytes, 0);
  return record;
}

std::optional<RecoveryRecord> Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  return DecodeRecovery(bytes);
}

class RecoveryWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "writer-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    journal_ = std::make_unique<RecoveryJournal>(root_ / "kelvora" / "recovery");
    ASSERT_EQ(journal_->Open(), JournalFault::None);
  }
  void TearDown() override {
    journal_.reset();
    fs::remove_all(root_);
  }

  fs::path root_;
  std::unique_ptr<RecoveryJournal> journal_;
};

TEST_F(RecoveryWriterTest, TheLastRequestOfEachDayIsDone) {
  RecoveryWriter writer(*journal_);
  for (int i = 0; i < 200; ++i) {
    writer.Write(1, Titled("first"));
    writer.Remove(1);
    writer.Write(1, Titled("second"));
    writer.Write(2, Titled("other"));
    writer.Remove(2);
  }
  writer.Flush();
  const auto record = Read(journal_->EntryPath(1));
  ASSERT_TRUE(record);
  EXPECT_EQ(record->title, "second");
  EXPECT_FALSE(fs::exists(journal_->EntryPath(2)));
}

TEST_F(RecoveryWriterTest, WhatWasAskedIsDoneBeforeTheWriterGoes) {
  {
    RecoveryWriter writer(*journal_);
    writer.Write(3, Titled("kept"));
  }
  const auto record = Read(journal_->EntryPath(3));
  ASSERT_TRUE(record);
  EXPECT_EQ(record->title, "kept");
}

// A full disk (the file size limit of the process): the failure is told once, the last record
// on disk stays, and the record is written when there is room again, which is told too. In a
// child process, whose limit binds the writer's thread alone.
TEST_F(RecoveryWriterTest, AFullDiskIsToldAndTheRecordTriedAgain) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    IgnoreFileSizeSignal();
    std::mutex mutex;
    std::vector<JournalFault> told;
    RecoveryWriter writer(*journal_, [&](JournalFault fault) {
      const std::lock_guard lock(mutex);
      told.push_back(fault);
    });
    const auto toldNow = [&] {
      const std::lock_guard lock(mutex);
      return told;
    };
    writer.Write(1, Titled("small"));
    writer.Flush();
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(10);
    const rlimit full{1000, limit.rlim_max};
    if (::setrlimit(RLIMIT_FSIZE, &full) != 0) _exit(11);
    writer.Write(1, Titled("large", 4000));
    writer.Flush();
    writer.Write(1, Titled("larger", 5000));
    writer.Flush();
    if (toldNow() != std::vector{JournalFault::DiskFull}) _exit(12);
    if (writer.Fault() != JournalFault::DiskFull) _exit(13);
    const auto kept = Read(journal_->EntryPath(1));
    if (!kept || kept->title != "small") _exit(14);
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(15);
    // Without a new edit: tried again by itself.
    for (int i = 0; i < 500 && toldNow().size() < 2; ++i) ::usleep(10000);
    if (toldNow() != std::vector{JournalFault::DiskFull, JournalFault::None}) _exit(16);
    const auto written = Read(journal_->EntryPath(1));
    if (!written || written->title != "larger") _exit(17);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace kelvora
