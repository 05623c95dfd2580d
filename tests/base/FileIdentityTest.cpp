// A file's identity: changed when its bytes are, not when it is only touched or rewritten.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/FileIdentity.h"

namespace kelvora {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLimit = 1 << 20;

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
  const FileIdentity known = IdentityOfFile(file_, kLimit);
  ASSERT_TRUE(known.exists);
  EXPECT_FALSE(ChangedSince(known, IdentityOfFile(file_, kLimit)));

  fs::last_write_time(file_, fs::last_write_time(file_) + std::chrono::seconds(5));
  EXPECT_FALSE(ChangedSince(known, IdentityOfFile(file_, kLimit)));  // touched
  Replace("first");
  EXPECT_FALSE(ChangedSince(known, IdentityOfFile(file_, kLimit)));  // the same bytes again

  Replace("other");  // the same size
  EXPECT_TRUE(ChangedSince(known, IdentityOfFile(file_, kLimit)));
  Replace("longer bytes");
  EXPECT_TRUE(ChangedSince(known, IdentityOfFile(file_, kLimit)));
  std::ofstream(file_, std::ios::binary | std::ios::app) << "!";  // changed in place
  const FileIdentity appended = IdentityOfFile(file_, kLimit);
  EXPECT_TRUE(ChangedSince(known, appended));

  fs::remove(file_);
  EXPECT_TRUE(ChangedSince(known, IdentityOfFile(file_, kLimit)));
}

TEST_F(FileIdentityTest, ADayNeverSavedHasNoFile) {
  const FileIdentity none;
  EXPECT_FALSE(IdentityOfFile(file_, kLimit).exists);
  EXPECT_FALSE(ChangedSince(none, IdentityOfFile(file_, kLimit)));
  Replace("made by someone else");
  EXPECT_TRUE(ChangedSince(none, IdentityOfFile(file_, kLimit)));
  fs::create_directory(root_ / "folder");
  EXPECT_FALSE(IdentityOfFile(root_ / "folder", kLimit).exists);
}

}  // namespace
}  // namespace kelvora
