// A file's identity: changed when its bytes are, not when it is only touched or rewritten, and
// changed also when size, time and inode stay as they were.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/FileIdentity.h"

namespace kelvora {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

class FileIdentityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "identity-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    file_ = root_ / "mon.kv2";
  }
  void TearDown() override { fs::remove_all(root_); }

  // Replaces the file by a rename, as every saver of day files does.
  void Replace(const std::string& bytes) {
    std::ofstream(root_ / "new", std::ios::binary) << bytes;
    fs::rename(root_ / "new", file_);
  }

  fs::path root_;
  fs::path file_;
};

TEST_F(FileIdentityTest, TellsChangedBytesFromTouchesAndRewrites) {
  Replace("first");
  const FileIdentity known = IdentityOfFile(file_);
  ASSERT_TRUE(known.exists);
  EXPECT_EQ(known, IdentityOfBytes(Bytes("first")));
  EXPECT_FALSE(ChangedSince(known, IdentityOfFile(file_)));

  fs::last_write_time(file_, fs::last_write_time(file_) + std::chrono::seconds(5));
  EXPECT_FALSE(ChangedSince(known, IdentityOfFile(file_)));  // touched
  Replace("first");
  EXPECT_FALSE(ChangedSince(known, IdentityOfFile(file_)));  // the same bytes again

  Replace("other");  // the same size
  EXPECT_TRUE(ChangedSince(known, IdentityOfFile(file_)));
  Replace("longer bytes");
  EXPECT_TRUE(ChangedSince(known, IdentityOfFile(file_)));
  std::ofstream(file_, std::ios::binary | std::ios::app) << "!";  // changed in place
  EXPECT_TRUE(ChangedSince(known, IdentityOfFile(file_)));

  fs::remove(file_);
  EXPECT_TRUE(ChangedSince(known, IdentityOfFile(file_)));
}

// Rewritten in place to the same size, its time put back to the nanosecond: the same inode,
// size and time, other bytes.
TEST_F(FileIdentityTest, AChangeThatKeepsSizeTimeAndInodeIsOne) {
  Replace("breakfast");
  struct stat before {};
  ASSERT_EQ(::stat(file_.c_str(), &before), 0);
  const FileIdentity known = IdentityOfFile(file_);
  {
    std::fstream in_place(file_, std::ios::binary | std::ios::in | std::ios::out);
    in_place.seekp(0);
    in_place << "B";
  }
  const struct timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, file_.c_str(), times, 0), 0);
  struct stat after {};
  ASSERT_EQ(::stat(file_.c_str(), &after), 0);
  ASSERT_EQ(after.st_ino, before.st_ino);
  ASSERT_EQ(after.st_size, before.st_size);
  ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_TRUE(ChangedSince(known, IdentityOfFile(file_)));
  EXPECT_EQ(CheckUnchanged(file_, known), FileError::ChangedOnDisk);
}

TEST_F(FileIdentityTest, ADayNeverSavedHasNoFile) {
  const FileIdentity none;
  EXPECT_FALSE(IdentityOfFile(file_).exists);
  EXPECT_FALSE(ChangedSince(none, IdentityOfFile(file_)));
  EXPECT_EQ(CheckUnchanged(file_, none), FileError::None);
  Replace("made by someone else");
  EXPECT_TRUE(ChangedSince(none, IdentityOfFile(file_)));
  EXPECT_EQ(CheckUnchanged(file_, none), FileError::ChangedOnDisk);
  fs::create_directory(root_ / "folder");
  EXPECT_FALSE(IdentityOfFile(root_ / "folder").exists);
}

// A save may replace what it knows, and a file that is gone, which holds nothing to lose.
TEST_F(FileIdentityTest, ASaveMayReplaceWhatItKnowsOrNothing) {
  Replace("ours");
  const FileIdentity known = IdentityOfFile(file_);
  EXPECT_EQ(CheckUnchanged(file_, known), FileError::None);
  fs::remove(file_);
  EXPECT_EQ(CheckUnchanged(file_, known), FileError::None);
  Replace("theirs");
  EXPECT_EQ(CheckUnchanged(file_, known), FileError::ChangedOnDisk);
}

}  // namespace
}  // namespace kelvora
