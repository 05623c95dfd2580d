/*
 * Maps system error numbers to the program's own file errors, and those to a message for the user
 * or for a record. Both steps depend on the action, since the same error can mean something
 * different when opening than when saving. The two functions share no state.
 */
#include "base/FileError.h"

#include <cerrno>

#include "base/StringTable.h"
#include "ids/StringIds.h"

namespace kelvora {
namespace {

// A 0 means that the error has no text of its own for that action, so no string in the table may
// have the id 0.
struct MessageRow {
  FileError error;
  int openText;  // 0: the fallback of the action
  int saveText;
};

// The one table of day file messages, used by the GUI and by kvtool.
constexpr MessageRow kMessages[] = {
    {FileError::NotFound, ids::kStrFileNotFound, ids::kStrFileNotFound},
    {FileError::AccessDenied, ids::kStrReadAccessDenied, ids::kStrWriteAccessDenied},
    {FileError::DiskFull, ids::kStrDiskFull, ids::kStrDiskFull},
    {FileError::SystemError, ids::kStrReadError, ids::kStrWriteError},
    {FileError::EndOfFile, ids::kStrBadFormat, 0},
    {FileError::BadIndex, ids::kStrBadFormat, ids::kStrBadFormat},
    {FileError::BadClass, ids::kStrBadFormat, 0},
    {FileError::BadSchema, ids::kStrBadFormat, 0},
    {FileError::InvalidName, 0, ids::kStrInvalidFilename},
    {FileError::FolderNotWritable, 0, ids::kStrFolderNotWritable},
};

}  // namespace

std::string FileErrorMessage(FileError error, FileAction action, std::string_view path,
                             TextFor whom) {
  const bool open = action == FileAction::Open;
  // The general text of the action stands unless a row gives a better one. OutOfMemory has no row
  // and keeps it, as does FolderNotWritable on opening, whose openText is 0.
  int id = open ? ids::kStrFailedToOpen : ids::kStrFailedToSave;
  for (const MessageRow& row : kMessages) {
    if (row.error != error) continue;
    const int text = open ? row.openText : row.saveText;
    if (text != 0) id = text;
    break;
  }
  return FormatText(whom == TextFor::User ? LoadString(id) : EnglishString(id), path);
}

FileError FileErrorFromErrno(int err, FileAction action) {
  const bool save = action == FileAction::Save;
  switch (err) {
    case 0:
      return FileError::None;
    case ENOENT:
    case ENOTDIR:
      return FileError::NotFound;
    case EACCES:
    case EPERM:
    case EROFS:
      return FileError::AccessDenied;
    // A used-up quota and the file size limit count as a full disk too. EFBIG can only arrive here
    // while SIGXFSZ is ignored, or the signal would end the process first.
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return FileError::DiskFull;
    case ENOMEM:
      return FileError::OutOfMemory;
    // A name that cannot name a day file: no such file to open, nothing to create.
    case ENAMETOOLONG:
    case ELOOP:
    case EILSEQ:
    case EISDIR:
      return save ? FileError::InvalidName : FileError::NotFound;
    case EINVAL:
      return save ? FileError::InvalidName : FileError::SystemError;
    default:
      return FileError::SystemError;
  }
}

}  // namespace kelvora
