// Why a day file could not be read or written, and the message the user sees for it.
#pragma once

#include <string>
#include <string_view>

#include "base/Catalogue.h"

namespace kelvora {

enum class FileError {
  None,
  NotFound,  // the file or its folder does not exist
  AccessDenied,
  DiskFull,
  SystemError,  // any other error of the system while opening, reading or writing
  EndOfFile,    // the reader ran out of bytes
  BadIndex,
  BadClass,
  BadSchema,
  OutOfMemory,
  InvalidName,        // the file cannot be created for another reason
  FolderNotWritable,  // the folder does not let the user create the files a save needs
  ChangedOnDisk,      // another program has changed the file that a save was to replace
  Other,
};

enum class FileAction { Open, Save };

// The message for error while doing action on path ("%1" replaced by path), in English for a
// record.
std::string FileErrorMessage(FileError error, FileAction action, std::string_view path,
                             TextFor whom = TextFor::User);

// The error kind of a system error number (errno).
FileError FileErrorFromErrno(int err, FileAction action);

}  // namespace kelvora
