#include "base/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/AsciiText.h"

namespace kelvora {
namespace {

constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::string_view kLockSuffix = ".lock";
constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kRandomLetters = 8;
constexpr std::size_t kPidDigits = 10;  // a pid_t of 32 bits
// How much of the file's name a temporary name keeps: ".", the name, ".", the process id,
// ".", the random letters and ".tmp" fit in a name.
constexpr std::size_t kTemporaryKeptName =
    NAME_MAX - 3 - kPidDigits - kRandomLetters - kTemporarySuffix.size();
constexpr std::size_t kLockKeptName = NAME_MAX - 1 - kLockSuffix.size();
// As the system follows links: a longer chain counts as a loop.
constexpr int kMostLinks = 40;
constexpr int kLockRetryMilliseconds = 5;
constexpr mode_t kNewFileMode = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;
// Until it is complete a temporary file is the user's alone, whatever mode it ends with.
constexpr mode_t kTemporaryMode = S_IRUSR | S_IWUSR;
constexpr mode_t kPermissionBits = 07777;
// The side file is opened without following a link or waiting for a pipe's other end.
constexpr int kLockOpenFlags = O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK;

FileError SaveError() { return FileErrorFromErrno(errno, FileAction::Save); }

// ".<name>." for the temporary files of name.
std::string TemporaryPrefix(const std::string& name) {
  return "." + name.substr(0, kTemporaryKeptName) + ".";
}

std::string LockName(const std::string& name) {
  return "." + name.substr(0, kLockKeptName) + std::string(kLockSuffix);
}

// A name beside the target that no other file has yet; O_EXCL makes sure of it.
std::string TemporaryName(const std::string& name) {
  return TemporaryPrefix(name) + std::to_string(::getpid()) + '.' + RandomLetters(kRandomLetters) +
         std::string(kTemporarySuffix);
}

// A temporary name "<prefix><pid>.<letters>.tmp" split into its prefix and its writer's
// process id; false for any other name.
bool SplitTemporaryName(std::string_view entry, std::string_view& prefix, pid_t& writer) {
  const std::size_t tail = 1 + kRandomLetters + kTemporarySuffix.size();
  if (entry.size() <= tail || !entry.ends_with(kTemporarySuffix) ||
      entry[entry.size() - tail] != '.')
    return false;
  for (char c : entry.substr(entry.size() - tail + 1, kRandomLetters))
    if (kLetters.find(c) == std::string_view::npos) return false;
  const std::string_view rest = entry.substr(0, entry.size() - tail);
  const std::size_t dot = rest.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view digits = rest.substr(dot + 1);
  if (digits.empty() || digits.size() > kPidDigits) return false;
  const auto pid = DigitsValue(digits, INT_MAX);
  if (!pid || *pid == 0 || *pid > INT_MAX) return false;
  prefix = rest.substr(0, dot + 1);
  writer = static_cast<pid_t>(*pid);
  return true;
}

// Removes the temporary files of names in folder whose writer no longer runs: saves that
// were killed half way. A writer that runs, ours or another user's, keeps its file. Gives
// the lock side files of names that the folder holds.
std::vector<std::string> RemoveStaleTemporaryFiles(const std::filesystem::path& folder,
                                                   std::span<const std::string> names) {
  std::vector<std::string> lockFiles;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return lockFiles;
  std::set<std::string, std::less<>> prefixes;
  std::set<std::string, std::less<>> lockNames;
  for (const std::string& name : names) {
    prefixes.insert(TemporaryPrefix(name));
    lockNames.insert(LockName(name));
  }
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (lockNames.contains(name)) lockFiles.emplace_back(name);
    std::string_view prefix;
    pid_t writer = 0;
    if (!SplitTemporaryName(name, prefix, writer) || !prefixes.contains(prefix)) continue;
    if (IsStaleTemporaryName(name)) (void)::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
  return lockFiles;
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

// Flushes the folder so that the rename itself survives a crash. A folder we may not read or
// that cannot be synced is left as it is: the new file is in place either way.
FileError SyncFolder(int folder) {
  FileDescriptor dir(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0) return FileError::None;
  if (::fsync(dir.get()) != 0 && errno == EIO) return FileError::SystemError;
  return FileError::None;
}

// Writes bytes into a new private temporary file in folder beside name, gives it mode (and the
// owner of keepOwner, when given and we may), and renames it over name once beforeReplace
// agrees. Nothing of it is left on failure.
FileError ReplaceIn(int folder, const std::string& name, std::span<const std::uint8_t> bytes,
                    mode_t mode, const struct stat* keepOwner, const BeforeReplace& beforeReplace) {
  constexpr unsigned kAttempts = 100;
  std::string temporary;
  FileDescriptor file;
  for (unsigned attempt = 0; attempt < kAttempts && file.get() < 0; ++attempt) {
    temporary = TemporaryName(name);
    file.Reset(::openat(folder, temporary.c_str(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY,
                        kTemporaryMode));
    if (file.get() >= 0 || errno == EEXIST) continue;
    return errno == EACCES ? FileError::FolderNotWritable : SaveError();
  }
  if (file.get() < 0) return FileError::SystemError;

  auto fail = [&](FileError error) {
    file.Close();
    ::unlinkat(folder, temporary.c_str(), 0);
    return error;
  };

  if (!WriteAll(file.get(), bytes)) return fail(SaveError());
  if (::fsync(file.get()) != 0) return fail(SaveError());
  // Keep the replaced file's owner (when we may); chown first, as it can clear set-id bits.
  if (keepOwner != nullptr &&
      (keepOwner->st_uid != ::geteuid() || keepOwner->st_gid != ::getegid())) {
    if (::fchown(file.get(), keepOwner->st_uid, keepOwner->st_gid) != 0)
      (void)::fchown(file.get(), static_cast<uid_t>(-1), keepOwner->st_gid);
  }
  (void)::fchmod(file.get(), mode);
  if (file.Close() != 0) {
    const FileError error = SaveError();
    ::unlinkat(folder, temporary.c_str(), 0);
    return error;
  }
  if (beforeReplace) {
    if (const FileError error = beforeReplace(); error != FileError::None) {
      ::unlinkat(folder, temporary.c_str(), 0);
      return error;
    }
  }
  if (::renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) {
    const FileError error = SaveError();
    ::unlinkat(folder, temporary.c_str(), 0);
    return error;
  }
  return SyncFolder(folder);
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  std::filesystem::path folder = file.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The kernel's rule for links and files in sticky folders that others may write: only the
// user's own and the folder owner's are to be trusted there. Group-writable folders count,
// as the system's rule for files and pipes counts them.
bool TrustedIn(const struct stat& folder, uid_t owner) {
  const bool shared =
      (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0;
  return !shared || owner == ::geteuid() || owner == folder.st_uid;
}

// The mode a new file gets: what the umask leaves of kNewFileMode. Read from the system
// without changing it where it can be, as another thread may be creating files.
mode_t NewFileMode() {
  constexpr std::string_view kField = "\nUmask:";
  std::array<char, 4096> status{};
  FileDescriptor file(::open("/proc/self/status", O_RDONLY | O_CLOEXEC));
  const ssize_t length =
      file.get() >= 0 ? ::read(file.get(), status.data(), status.size() - 1) : -1;
  const std::string_view text(status.data(), length > 0 ? static_cast<std::size_t>(length) : 0);
  if (const std::size_t at = text.find(kField); at != std::string_view::npos)
    return kNewFileMode &
           ~static_cast<mode_t>(std::strtoul(text.data() + at + kField.size(), nullptr, 8));
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return kNewFileMode & ~mask;
}

// Opens the lock side file at lockPath for flock, creating it when create is set: file is
// left closed (and None) when it does not exist and is not to be made.
FileError OpenLockFile(const std::filesystem::path& lockPath, bool create, FileDescriptor& file) {
  for (;;) {
    struct stat named {};
    if (::lstat(lockPath.c_str(), &named) == 0) {
      if (!S_ISREG(named.st_mode)) return FileError::AccessDenied;
    } else if (errno != ENOENT) {
      return SaveError();
    } else if (!create) {
      return FileError::None;
    }
    file.Reset(
        ::open(lockPath.c_str(), O_RDWR | (create ? O_CREAT : 0) | kLockOpenFlags, kNewFileMode));
    if (file.get() < 0 && errno == EACCES) {
      // Another user's side file may still be locked through reading; where there is none,
      // the folder is what does not let us make it.
      file.Reset(::open(lockPath.c_str(), O_RDONLY | kLockOpenFlags));
      if (file.get() < 0 && errno == ENOENT) return FileError::FolderNotWritable;
      if (file.get() < 0 && errno != EINTR) return FileError::AccessDenied;
    }
    if (file.get() < 0) {
      if (errno == EINTR) continue;
      if (errno == ENOENT && !create) return FileError::None;
      // A link or a pipe put in place since we looked.
      if (errno == ELOOP || errno == ENXIO) return FileError::AccessDenied;
      return SaveError();
    }
    struct stat opened {};
    if (::fstat(file.get(), &opened) != 0) return SaveError();
    if (!S_ISREG(opened.st_mode)) {
      file.Close();
      return FileError::AccessDenied;
    }
    return FileError::None;
  }
}

// Whether the flock just taken on file is on the side file that still has the name.
bool StillNamed(const FileDescriptor& file, const std::filesystem::path& lockPath) {
  struct stat held {};
  struct stat named {};
  return ::fstat(file.get(), &held) == 0 && ::lstat(lockPath.c_str(), &named) == 0 &&
         SameFile(held, named);
}

// Removes the side file at lockPath when nobody holds its lock.
void RemoveFreeLockFile(const std::filesystem::path& lockPath) {
  FileDescriptor file;
  if (OpenLockFile(lockPath, false, file) != FileError::None || file.get() < 0) return;
  if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0 || !StillNamed(file, lockPath)) return;
  // Removed while locked, as a holder removes it.
  (void)::unlink(lockPath.c_str());
}

}  // namespace

void IgnoreFileSizeSignal() { ::signal(SIGXFSZ, SIG_IGN); }

FileError ResolveLinks(const std::filesystem::path& path, std::filesystem::path& target) {
  target = path;
  for (int links = 0;; ++links) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0) return errno == ENOENT ? FileError::None : SaveError();
    if (!S_ISLNK(info.st_mode)) return FileError::None;
    if (links == kMostLinks) return FileError::InvalidName;
    struct stat folder {};
    if (::stat(FolderOf(target).c_str(), &folder) != 0) return SaveError();
    if (!TrustedIn(folder, info.st_uid)) return FileError::InvalidName;
    std::string text(PATH_MAX, '\0');
    const ssize_t length = ::readlink(target.c_str(), text.data(), text.size());
    if (length < 0) return SaveError();
    if (static_cast<std::size_t>(length) >= text.size()) return FileError::InvalidName;
    text.resize(static_cast<std::size_t>(length));
    // A relative link is relative to the folder that holds it.
    const std::filesystem::path next(text);
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
}

FileError SaveFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                             std::optional<mode_t> newFileMode,
                             const BeforeReplace& beforeReplace) {
  if (path.empty() || !path.has_filename()) return FileError::InvalidName;

  // Saving through a link updates the file it points to and keeps the link.
  std::filesystem::path target;
  if (FileError error = ResolveLinks(path, target); error != FileError::None) return error;
  if (!target.has_filename()) return FileError::InvalidName;
  const std::filesystem::path folder = FolderOf(target);
  struct stat folderInfo {};
  if (::stat(folder.c_str(), &folderInfo) != 0) return SaveError();
  struct stat info {};
  const bool exists = ::lstat(target.c_str(), &info) == 0;
  if (!exists && errno != ENOENT) return SaveError();
  if (exists) {
    if (!S_ISREG(info.st_mode)) return FileError::InvalidName;
    // A read-only file stays as it is, also for a user the system would let replace it; so
    // does another user's file in a shared sticky folder.
    constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
    if ((info.st_mode & kAnyWrite) == 0 || !TrustedIn(folderInfo, info.st_uid))
      return FileError::AccessDenied;
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return SaveError();
  }

  const std::string name = target.filename().string();
  RemoveStaleTemporaryFiles(folder, std::span(&name, 1));
  FileDescriptor dir(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0) return SaveError();
  const mode_t mode = exists ? info.st_mode & kPermissionBits : newFileMode.value_or(NewFileMode());
  return ReplaceIn(dir.get(), name, bytes, mode, exists ? &info : nullptr, beforeReplace);
}

FileError SaveFileAtomicallyIn(int folder, const std::string& name,
                               std::span<const std::uint8_t> bytes, mode_t mode) {
  if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
    return FileError::InvalidName;
  return ReplaceIn(folder, name, bytes, mode, nullptr, {});
}

bool IsStaleTemporaryName(std::string_view name) {
  std::string_view prefix;
  pid_t writer = 0;
  if (!SplitTemporaryName(name, prefix, writer)) return false;
  return writer != ::getpid() && ::kill(writer, 0) != 0 && errno == ESRCH;
}

std::string RandomLetters(int count) {
  thread_local std::minstd_rand random(std::random_device{}());
  std::string letters;
  for (int i = 0; i < count; ++i) letters += kLetters[random() % kLetters.size()];
  return letters;
}

void RemoveSaveLeftovers(const std::filesystem::path& path) {
  std::filesystem::path target;
  if (path.empty() || ResolveLinks(path, target) != FileError::None || !target.has_filename())
    return;
  const std::string name = target.filename().string();
  RemoveSaveLeftovers(FolderOf(target), std::span(&name, 1));
}

void RemoveSaveLeftovers(const std::filesystem::path& folder, std::span<const std::string> names) {
  for (const std::string& lockName : RemoveStaleTemporaryFiles(folder, names))
    RemoveFreeLockFile(folder / lockName);
}

FileError FileLock::Acquire(const std::filesystem::path& path, std::chrono::milliseconds wait) {
  Release();
  if (path.empty() || !path.has_filename()) return FileError::InvalidName;
  std::filesystem::path target;
  if (FileError error = ResolveLinks(path, target); error != FileError::None) return error;
  if (!target.has_filename()) return FileError::InvalidName;
  const std::filesystem::path lockPath = FolderOf(target) / LockName(target.filename().string());

  const auto deadline = std::chrono::steady_clock::now() + wait;
  FileDescriptor file;
  for (;;) {
    if (file.get() < 0) {
      if (FileError error = OpenLockFile(lockPath, true, file); error != FileError::None)
        return error;
    }
    if (::flock(file.get(), LOCK_EX | LOCK_NB) == 0) {
      if (StillNamed(file, lockPath)) {
        file_.Reset(file.Release());
        lockPath_ = lockPath;
        return FileError::None;
      }
      // The holder before us has removed the side file: lock the one that has the name now.
      file.Close();
      continue;
    }
    if (errno == ENOLCK || errno == EOPNOTSUPP) return FileError::None;
    if (errno != EWOULDBLOCK && errno != EINTR) return SaveError();
    if (std::chrono::steady_clock::now() >= deadline) return FileError::AccessDenied;
    ::poll(nullptr, 0, kLockRetryMilliseconds);
  }
}

void FileLock::Release() {
  if (file_.get() < 0) return;
  // Removed while still locked, so that nobody locks a side file that is about to go.
  ::unlink(lockPath_.c_str());
  file_.Close();
  lockPath_.clear();
}

FileError OpenRegularFile(const std::filesystem::path& path, FileDescriptor& file,
                          std::uintmax_t* size) {
  file.Reset(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (file.get() < 0) return FileErrorFromErrno(errno, FileAction::Open);
  struct stat info {};
  FileError error = FileError::None;
  if (::fstat(file.get(), &info) != 0)
    error = FileErrorFromErrno(errno, FileAction::Open);
  else if (S_ISDIR(info.st_mode))
    error = FileError::NotFound;
  else if (!S_ISREG(info.st_mode))
    error = FileError::Other;
  if (error != FileError::None) {
    file.Close();
    return error;
  }
  if (size != nullptr) *size = static_cast<std::uintmax_t>(info.st_size > 0 ? info.st_size : 0);
  return FileError::None;
}

FileError ReadRegularFile(const std::filesystem::path& path, std::size_t limit,
                          std::string& bytes) {
  bytes.clear();
  FileDescriptor file;
  std::uintmax_t fileSize = 0;
  if (const FileError error = OpenRegularFile(path, file, &fileSize); error != FileError::None)
    return error;
  // Room for what the file holds and a byte more, to notice that it grew since.
  const auto size = static_cast<std::size_t>(std::min<std::uintmax_t>(fileSize, limit));
  bytes.resize(size + 1);
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(file.get(), bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const FileError error = FileErrorFromErrno(errno, FileAction::Open);
      bytes.clear();
      return error;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
    if (got == bytes.size() && got <= limit) bytes.resize(std::min(2 * got, limit + 1));
  }
  bytes.resize(got);
  return FileError::None;
}

FileError ReadRegularFileIfAny(const std::filesystem::path& path, std::size_t limit,
                               std::string& bytes, bool* missing) {
  const FileError error = ReadRegularFile(path, limit, bytes);
  std::error_code ignored;
  const bool none = error == FileError::NotFound && !std::filesystem::is_directory(path, ignored);
  if (missing) *missing = none;
  return none ? FileError::None : error;
}

}  // namespace kelvora
