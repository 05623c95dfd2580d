// Files written whole and atomically, and the descriptors that read them.
#pragma once

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/FileError.h"

namespace kelvora {

// Closes a descriptor on every path out.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  void Reset(int fd) {
    Close();
    fd_ = fd;
  }
  // Gives the descriptor up without closing it.
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // Closes now and gives close's result (0 or -1 with errno).
  int Close() {
    const int fd = fd_;
    fd_ = -1;
    return fd >= 0 ? ::close(fd) : 0;
  }

 private:
  int fd_;
};

// Lets a write past the process's file size limit fail with EFBIG (which the user sees as a
// full disk) instead of ending the process with SIGXFSZ. Each program calls it at start.
void IgnoreFileSizeSignal();

// The file that saving to path writes: path itself, or the end of the chain of links that
// path starts, which need not exist yet (the link is then kept and its target made).
// InvalidName for a loop of links, and for a link the system would not follow either: one in
// a sticky folder that others may write (such as /tmp) whose owner is neither the user nor
// the folder's owner, which another user may have planted to make the save write elsewhere.
FileError ResolveLinks(const std::filesystem::path& path, std::filesystem::path& target);

// Runs once the new bytes are on disk beside the file, just before they replace it: any answer
// but None stops the save, which then leaves the file as it was and gives that answer.
using BeforeReplace = std::function<FileError()>;

// The bytes of text, as the calls below take them.
inline std::span<const std::uint8_t> TextBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Writes bytes to path atomically: a private temporary file beside it, synced, given its final
// mode, renamed over it, the folder synced. The file a link names is replaced, not the link
// (ResolveLinks). A replaced file keeps its owner and permission bits; a new one gets
// newFileMode when given, else the umask's. Refused with AccessDenied: a read-only file (no write
// bit at all) and another user's file in a shared sticky folder, also for a user the system would
// let replace them. FolderNotWritable when the folder does not let the user create the temporary
// file. On any failure the old file stays as it was and no temporary file is left. The temporary
// file's name holds the writer's process id; the temporary files of earlier saves of the same file
// whose writer has gone (killed in the middle of a save) are removed.
FileError SaveFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                             std::optional<mode_t> newFileMode = std::nullopt,
                             const BeforeReplace& beforeReplace = {});
// The same for the file name (a plain name, no path) in the open folder folder, which is
// reached through the descriptor alone: whatever its path names by now, the file goes where
// the descriptor points. The file gets mode, also when it replaces one; a link by that name is
// replaced, never followed.
FileError SaveFileAtomicallyIn(int folder, const std::string& name,
                               std::span<const std::uint8_t> bytes, mode_t mode);

// Whether name is that of a temporary file of a save whose writer no longer runs: a save that
// was killed half way. A writer that runs, ours or another user's, keeps its file.
bool IsStaleTemporaryName(std::string_view name);

// count letters and digits chosen at random, for names that no other file has yet. Each
// thread draws from a generator of its own.
std::string RandomLetters(int count);

// Opens the regular file at path for reading, and gives its size when asked. NotFound for a
// missing file or a folder, Other for a pipe, a device or a socket (which are not opened for
// long enough to block), else the error of the system; file is closed then.
FileError OpenRegularFile(const std::filesystem::path& path, FileDescriptor& file,
                          std::uintmax_t* size = nullptr);

// Reads the regular file at path whole, but never more than limit + 1 bytes: a bytes longer
// than limit tells that the file is too large. NotFound for a missing file or a folder,
// Other for a pipe, a device or a socket (which are not opened for long enough to block),
// else the error of the system.
FileError ReadRegularFile(const std::filesystem::path& path, std::size_t limit, std::string& bytes);
// The same for a file that need not exist: a missing one reads as empty (None, and *missing
// when given), but a folder by that name is NotFound still.
FileError ReadRegularFileIfAny(const std::filesystem::path& path, std::size_t limit,
                               std::string& bytes, bool* missing = nullptr);

// Removes what killed saves of the file at path left beside it: temporary files whose writer
// has gone, and the lock side file (FileLock) when nobody holds it. Links are followed as a
// save follows them. Anything it cannot remove stays as it is, without a word.
void RemoveSaveLeftovers(const std::filesystem::path& path);
// The same for the files names (plain names, no links) of one folder, reading it once.
void RemoveSaveLeftovers(const std::filesystem::path& folder, std::span<const std::string> names);

// The advisory lock of one file for a read-modify-write, taken by every writer of day files
// (kvtool and the program) around their update.
//
// What is locked is a side file ".<name>.lock" beside the file a link chain ends at, not
// the file itself: every save replaces the file by a rename, so a lock on the old file would
// not keep out a writer that opened the new one, and a file yet to be made has nothing to
// lock. The holder removes the side file before it lets go, so lock files do not pile up; a
// waiter therefore checks, once it has the lock, that the file it locked still has the name,
// and starts again when it does not. A killed holder leaves an empty side file, which the
// next writer takes over and removes (and RemoveSaveLeftovers). The side file is opened
// without following a link and without waiting for a writer of a pipe, and must be a regular
// file: anything else another user may have put there refuses the lock (AccessDenied).
class FileLock {
 public:
  FileLock() = default;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock() { Release(); }

  // Takes the lock of path, waiting at most wait for another holder to let go: AccessDenied
  // when it does not (the file is "opened by someone else"), FolderNotWritable when the side
  // file cannot be made in its folder, the error of the system otherwise (a missing folder).
  // A file system without locks gives None and no lock.
  FileError Acquire(const std::filesystem::path& path, std::chrono::milliseconds wait);
  void Release();

 private:
  FileDescriptor file_;
  std::filesystem::path lockPath_;
};

}  // namespace kelvora
