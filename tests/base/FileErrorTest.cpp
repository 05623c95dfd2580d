/*
 * Pins down how a failed file operation becomes a message for the user. An errno is first mapped
 * to a FileError, and that error, together with the action and the path, selects the text. The
 * action matters in both steps: the same errno or the same error can read differently for opening
 * and for saving. The tables list the pairs one by one, so a changed mapping shows up as one
 * failing row.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "base/FileError.h"

namespace kelvora {
namespace {

constexpr std::string_view kPath = "/home/ann/days/monday.kv2";
constexpr std::string_view kNotFound =
    "/home/ann/days/monday.kv2\nCannot find this file.\nPlease verify that the correct path and "
    "file name are given.";
constexpr std::string_view kBadFormat = "Unexpected file format.";
constexpr std::string_view kDiskFull = "Destination disk drive is full.";
constexpr std::string_view kFailedToOpen = "Failed to open document.";
constexpr std::string_view kFailedToSave = "Failed to save document.";

// The four errors about a file's contents share one format message. Errors that belong to saving,
// such as InvalidName and FolderNotWritable, fall back to the general open message here.
TEST(FileErrorMessage, OpeningADay) {
  struct Case {
    FileError error;
    std::string_view message;
  };
  const Case cases[] = {
      {FileError::NotFound, kNotFound},
      {FileError::AccessDenied,
       "Unable to read from /home/ann/days/monday.kv2, it is opened by someone else."},
      {FileError::DiskFull, kDiskFull},
      {FileError::SystemError,
       "An unexpected error occured while reading /home/ann/days/monday.kv2."},
      {FileError::EndOfFile, kBadFormat},
      {FileError::BadIndex, kBadFormat},
      {FileError::BadClass, kBadFormat},
      {FileError::BadSchema, kBadFormat},
      {FileError::OutOfMemory, kFailedToOpen},
      {FileError::Other, kFailedToOpen},
      {FileError::InvalidName, kFailedToOpen},
      {FileError::FolderNotWritable, kFailedToOpen},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FileErrorMessage(c.error, FileAction::Open, kPath), c.message)
        << static_cast<int>(c.error);
}

// AccessDenied also mentions read-only here, which the open message leaves out. BadIndex keeps the
// format message in both directions, while the other content errors become a plain failed save.
TEST(FileErrorMessage, SavingADay) {
  struct Case {
    FileError error;
    std::string_view message;
  };
  const Case cases[] = {
      {FileError::NotFound, kNotFound},
      {FileError::AccessDenied,
       "Unable to write to /home/ann/days/monday.kv2, it is read-only or opened by someone else."},
      {FileError::DiskFull, kDiskFull},
      {FileError::SystemError,
       "An unexpected error occured while writing /home/ann/days/monday.kv2."},
      {FileError::InvalidName, "Invalid filename."},
      {FileError::FolderNotWritable,
       "Cannot save /home/ann/days/monday.kv2: saving needs permission to create files in its "
       "folder."},
      {FileError::BadIndex, kBadFormat},
      // The writer cannot fail in the reader's ways; should it, it is a failed save.
      {FileError::EndOfFile, kFailedToSave},
      {FileError::BadClass, kFailedToSave},
      {FileError::BadSchema, kFailedToSave},
      {FileError::OutOfMemory, kFailedToSave},
      {FileError::Other, kFailedToSave},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FileErrorMessage(c.error, FileAction::Save, kPath), c.message)
        << static_cast<int>(c.error);
}

// The path holds text that looks like a placeholder. It must come out literally, so a path may not
// be scanned for placeholders once it has been inserted.
TEST(FileErrorMessage, PathIsInsertedAsIs) {
  EXPECT_EQ(FileErrorMessage(FileError::AccessDenied, FileAction::Open, "a %1 b.kv2"),
            "Unable to read from a %1 b.kv2, it is opened by someone else.");
}

TEST(FileErrorFromErrno, KindsOfSystemErrors) {
  // Each errno is mapped once per action. ENAMETOOLONG, ELOOP and EISDIR mean that no such file
  // can be found when opening, but that the chosen name is unusable when saving. EINVAL is a
  // system error on opening and a bad name on saving.
  struct Case {
    int err;
    FileError open;
    FileError save;
  };
  const Case cases[] = {
      {ENOENT, FileError::NotFound, FileError::NotFound},
      {ENOTDIR, FileError::NotFound, FileError::NotFound},
      {EACCES, FileError::AccessDenied, FileError::AccessDenied},
      {EPERM, FileError::AccessDenied, FileError::AccessDenied},
      {EROFS, FileError::AccessDenied, FileError::AccessDenied},
      {ENOSPC, FileError::DiskFull, FileError::DiskFull},
      {EDQUOT, FileError::DiskFull, FileError::DiskFull},
      {EFBIG, FileError::DiskFull, FileError::DiskFull},
      {ENOMEM, FileError::OutOfMemory, FileError::OutOfMemory},
      {ENAMETOOLONG, FileError::NotFound, FileError::InvalidName},
      {ELOOP, FileError::NotFound, FileError::InvalidName},
      {EISDIR, FileError::NotFound, FileError::InvalidName},
      {EINVAL, FileError::SystemError, FileError::InvalidName},
      {EIO, FileError::SystemError, FileError::SystemError},
      {EMFILE, FileError::SystemError, FileError::SystemError},
      {ENFILE, FileError::SystemError, FileError::SystemError},
  };
  for (const Case& c : cases) {
    // The errno is printed on failure because both checks share one loop and the table row would
    // otherwise be unknown.
    EXPECT_EQ(FileErrorFromErrno(c.err, FileAction::Open), c.open) << c.err;
    EXPECT_EQ(FileErrorFromErrno(c.err, FileAction::Save), c.save) << c.err;
  }
}

}  // namespace
}  // namespace kelvora
