#include "base/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <random>
#include <string>
#include <string_view>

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

FileError SaveError() { return FileErrorFromErrno(errno, FileAction::Save); }

// ".<name>.<pid>." for the temporary files of name written by the process pid.
std::string TemporaryPrefix(const std::string& name) {
  return "." + name.substr(0, kTemporaryKeptName) + ".";
}

// A name beside the target that no other file has yet; O_EXCL makes sure of it.
std::string TemporaryName(const std::string& name) {
  static std::random_device seed;
  static std::minstd_rand random(seed());
  std::string temporary = TemporaryPrefix(name) + std::to_string(::getpid()) + '.';
  for (int i = 0; i < kRandomLetters; ++i) temporary += kLetters[random() % kLetters.size()];
  temporary += kTemporarySuffix;
  return temporary;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The process id in a temporary name of name ("<prefix><pid>.<letters>.tmp"), or 0.
pid_t WriterOf(std::string_view entry, const std::string& prefix) {
  const std::size_t tail = 1 + kRandomLetters + kTemporarySuffix.size();
  if (entry.size() <= prefix.size() + tail || !entry.starts_with(prefix) ||
      !entry.ends_with(kTemporarySuffix))
    return 0;
  const std::string_view digits = entry.substr(prefix.size(), entry.size() - prefix.size() - tail);
  const std::string_view letters = entry.substr(entry.size() - tail + 1, kRandomLetters);
  if (digits.empty() || digits.size() > kPidDigits || entry[entry.size() - tail] != '.') return 0;
  long long pid = 0;
  for (char c : digits) {
    if (!IsDigit(c)) return 0;
    pid = pid * 10 + (c - '0');
  }
  for (char c : letters)
    if (kLetters.find(c) == std::string_view::npos) return 0;
  return pid > 0 && pid <= INT_MAX ? static_cast<pid_t>(pid) : 0;
}

// Removes the temporary files of name in folder whose writer no longer runs: a save that
// was killed half way. A writer that runs, ours or another user's, keeps its file.
void RemoveStaleTemporaryFiles(const std::filesystem::path& folder, const std::string& name) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  const std::string prefix = TemporaryPrefix(name);
  while (const dirent* entry = ::readdir(dir)) {
    const pid_t writer = WriterOf(entry->d_name, prefix);
    if (writer == 0 || writer == ::getpid()) continue;
    if (::kill(writer, 0) == 0 || errno != ESRCH) continue;
    (void)::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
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

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  std::filesystem::path folder = file.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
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

FileError SaveFileAtomically(const std::filesystem::path& path,
                             std::span<const std::uint8_t> bytes) {
  if (path.empty() || !path.has_filename()) return FileError::InvalidName;

  // Saving through a link updates the file it points to and keeps the link.
  std::filesystem::path target;
  if (FileError error = ResolveLinks(path, target); error != FileError::None) return error;
  if (!target.has_filename()) return FileError::InvalidName;
  struct stat info {};
  const bool exists = ::stat(target.c_str(), &info) == 0;
  if (!exists && errno != ENOENT) return SaveError();
  if (exists) {
    if (!S_ISREG(info.st_mode)) return FileError::InvalidName;
    // A read-only file stays as it is, also for a user the system would let replace it.
    constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
    if ((info.st_mode & kAnyWrite) == 0) return FileError::AccessDenied;
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return SaveError();
  }

  const std::filesystem::path folder = FolderOf(target);
  const std::string name = target.filename().string();
  RemoveStaleTemporaryFiles(folder, name);

  constexpr unsigned kAttempts = 100;
  std::filesystem::path temporary;
  FileDescriptor file;
  for (unsigned attempt = 0; attempt < kAttempts && file.get() < 0; ++attempt) {
    temporary = folder / TemporaryName(name);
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

  if (exists) {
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

FileError FileLock::Acquire(const std::filesystem::path& path, std::chrono::milliseconds wait) {
  Release();
  if (path.empty() || !path.has_filename()) return FileError::InvalidName;
  std::filesystem::path target;
  if (FileError error = ResolveLinks(path, target); error != FileError::None) return error;
  if (!target.has_filename()) return FileError::InvalidName;
  const std::filesystem::path lockPath =
      FolderOf(target) /
      ("." + target.filename().string().substr(0, kLockKeptName) + std::string(kLockSuffix));

  const auto deadline = std::chrono::steady_clock::now() + wait;
  FileDescriptor file;
  for (;;) {
    if (file.get() < 0) {
      constexpr int kFlags = O_CLOEXEC | O_NOCTTY | O_NOFOLLOW;
      file.Reset(::open(lockPath.c_str(), O_RDWR | O_CREAT | kFlags, kNewFileMode));
      if (file.get() < 0 && errno == EACCES) {
        // Another user's side file may still be locked through reading; a folder we may
        // not write says no with the first answer.
        const FileError denied = SaveError();
        file.Reset(::open(lockPath.c_str(), O_RDONLY | kFlags));
        if (file.get() < 0) return denied;
      }
      if (file.get() < 0) {
        if (errno == EINTR) continue;
        return SaveError();
      }
    }
    if (::flock(file.get(), LOCK_EX | LOCK_NB) == 0) {
      struct stat held {};
      struct stat named {};
      if (::fstat(file.get(), &held) == 0 && ::lstat(lockPath.c_str(), &named) == 0 &&
          SameFile(held, named)) {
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

FileError ReadRegularFile(const std::filesystem::path& path, std::size_t limit,
                          std::string& bytes) {
  bytes.clear();
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (file.get() < 0) return FileErrorFromErrno(errno, FileAction::Open);
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return FileErrorFromErrno(errno, FileAction::Open);
  if (S_ISDIR(info.st_mode)) return FileError::NotFound;
  if (!S_ISREG(info.st_mode)) return FileError::Other;
  // Room for what the file holds and a byte more, to notice that it grew since.
  const auto size = static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 0);
  bytes.resize(std::min(size, limit) + 1);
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

}  // namespace kelvora
