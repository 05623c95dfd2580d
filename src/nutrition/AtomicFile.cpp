#include "nutrition/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

namespace kelvora {
namespace {

FileError SaveError() { return FileErrorFromErrno(errno, FileAction::Save); }

// A name beside the target that no other file has yet; O_EXCL makes sure of it.
std::string TemporaryName(const std::string& name, unsigned attempt) {
  constexpr std::size_t kKeptNameLength = NAME_MAX - 16;
  constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
  constexpr int kRandomLetters = 8;
  static std::minstd_rand random(
      static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                 (static_cast<std::uint64_t>(::getpid()) << 16)));
  std::string temporary = ".";
  temporary += name.substr(0, kKeptNameLength);
  temporary += '.';
  for (int i = 0; i < kRandomLetters; ++i)
    temporary += kLetters[(random() + attempt) % kLetters.size()];
  temporary += ".tmp";
  return temporary;
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (wrote == 0) {
      errno = EIO;
      return false;
    }
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

// Flushes the folder so that the rename itself survives a crash. Folders we may not open
// or that cannot be synced are left as they are: the new file is in place either way.
FileError SyncFolder(const std::filesystem::path& folder) {
  FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0) return FileError::None;
  if (::fsync(dir.get()) != 0 && errno == EIO) return FileError::SystemError;
  return FileError::None;
}

}  // namespace

FileError SaveFileAtomically(const std::filesystem::path& path,
                             std::span<const std::uint8_t> bytes) {
  if (path.empty() || !path.has_filename()) return FileError::InvalidName;

  // Saving through a link updates the file it points to and keeps the link.
  std::filesystem::path target = path;
  struct stat info {};
  bool exists = ::lstat(target.c_str(), &info) == 0;
  if (!exists && errno != ENOENT) return SaveError();
  if (exists && S_ISLNK(info.st_mode)) {
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
      target = resolved;
      std::free(resolved);
      exists = ::stat(target.c_str(), &info) == 0;
      if (!exists) return SaveError();
    }
  }
  if (exists) {
    if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) return FileError::InvalidName;
    // A read-only file stays as it is, also for a user the system would let replace it.
    constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
    if (S_ISREG(info.st_mode) && (info.st_mode & kAnyWrite) == 0) return FileError::AccessDenied;
    if (S_ISREG(info.st_mode) && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
      return SaveError();
  }

  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  const std::string name = target.filename().string();

  constexpr unsigned kAttempts = 100;
  constexpr mode_t kNewFileMode = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;
  std::filesystem::path temporary;
  FileDescriptor file;
  for (unsigned attempt = 0; attempt < kAttempts && file.get() < 0; ++attempt) {
    temporary = folder / TemporaryName(name, attempt);
    file.Reset(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY,
                      kNewFileMode));
    if (file.get() < 0 && errno != EEXIST) return SaveError();
  }
  if (file.get() < 0) return FileError::SystemError;

  auto fail = [&](FileError error) {
    file.Close();
    ::unlink(temporary.c_str());
    return error;
  };

  if (exists && S_ISREG(info.st_mode)) {
    // Keep the replaced file's owner (when we may) and permission bits; chown first, as
    // it can clear set-id bits.
    if (info.st_uid != ::geteuid() || info.st_gid != ::getegid()) {
      if (::fchown(file.get(), info.st_uid, info.st_gid) != 0)
        (void)::fchown(file.get(), static_cast<uid_t>(-1), info.st_gid);
    }
    (void)::fchmod(file.get(), info.st_mode & 07777);
  }
  if (!WriteAll(file.get(), bytes)) return fail(SaveError());
  if (::fsync(file.get()) != 0) return fail(SaveError());
  if (file.Close() != 0) {
    const FileError error = SaveError();
    ::unlink(temporary.c_str());
    return error;
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    const FileError error = SaveError();
    ::unlink(temporary.c_str());
    return error;
  }
  return SyncFolder(folder);
}

}  // namespace kelvora
