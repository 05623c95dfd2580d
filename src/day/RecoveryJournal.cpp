#include "day/RecoveryJournal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <map>
#include <set>
#include <string_view>
#include <utility>

#include "base/AsciiText.h"
#include "base/UserFolders.h"
#include "food/FoodTable.h"

namespace kelvora {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMagic = "KVRECOVERY 2\n";
// Records of the version before, which did not know the day's file as it was read.
constexpr std::string_view kFirstMagic = "KVRECOVERY 1\n";
constexpr std::string_view kLockSuffix = ".lock";
// A lock file before it has its name: made, then locked, then renamed.
constexpr std::string_view kStartingSuffix = ".starting";
constexpr std::string_view kEntrySuffix = ".kvr";
constexpr std::string_view kRunPrefix = "run-";
constexpr const char* kAsideFolder = "unreadable";
constexpr std::size_t kMaxPathBytes = PATH_MAX;
constexpr std::size_t kMaxTitleBytes = 1024;
// A day file never reaches this (about 400 KB at its largest); the rest is the header.
constexpr std::size_t kMaxDayBytes = 2 << 20;
// The day's file as it was known: a day, and room for what may follow its sixth meal.
constexpr std::size_t kMaxKnownBytes = kMaxDayBytes;
constexpr std::size_t kMaxEntryBytes =
    kMaxDayBytes + kMaxKnownBytes + kMaxPathBytes + kMaxTitleBytes + 128;
constexpr int kRandomLetters = 8;
constexpr int kLockAttempts = 5;
constexpr mode_t kPrivateFolder = S_IRWXU;
constexpr mode_t kPrivateFile = S_IRUSR | S_IWUSR;
// A file of the folder is opened without following a link or waiting for a pipe's other end.
constexpr int kEntryOpenFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

void Append(std::vector<std::uint8_t>& out, std::string_view text) {
  out.insert(out.end(), text.begin(), text.end());
}

std::string_view AsText(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// "name <size>\n<bytes>"
void Field(std::vector<std::uint8_t>& out, std::string_view name, std::string_view bytes) {
  Append(out, name);
  Append(out, " " + std::to_string(bytes.size()) + "\n");
  Append(out, bytes);
}

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : text_(AsText(bytes)) {}

  bool Literal(std::string_view expected) {
    if (!text_.starts_with(expected)) return false;
    text_.remove_prefix(expected.size());
    return true;
  }
  // "name <decimal>\n", the number at most limit.
  std::optional<std::size_t> Number(std::string_view name, std::size_t limit) {
    // With a limit of 5, "meal 5" and its newline give 5, while "meal 6", "meal 05" and "meal "
    // without digits are refused.
    if (!Literal(name) || !Literal(" ")) return std::nullopt;
    const LeadingDigits read = ReadLeadingDigits(text_, limit);
    // One way to write each number: no leading zeros.
    if (read.count == 0 || read.value > limit || (read.count > 1 && text_[0] == '0'))
      return std::nullopt;
    text_.remove_prefix(read.count);
    if (!Literal("\n")) return std::nullopt;
    return static_cast<std::size_t>(read.value);
  }
  std::optional<std::string_view> Bytes(std::string_view name, std::size_t limit) {
    const std::optional<std::size_t> size = Number(name, limit);
    // A size beyond what is left means a cut-off file. It is checked first because substr would
    // quietly return a shorter field.
    if (!size || *size > text_.size()) return std::nullopt;
    const std::string_view bytes = text_.substr(0, *size);
    text_.remove_prefix(*size);
    return bytes;
  }
  bool AtEnd() const { return text_.empty(); }

 private:
  std::string_view text_;
};

// "known unknown\n", "known none\n" (no file), or "known bytes\n" and the bytes as a field.
void PutKnownFile(std::vector<std::uint8_t>& out, const std::optional<FileIdentity>& known) {
  if (!known ||
      (known->exists && (known->bytes.size() > kMaxKnownBytes ||
                         known->size != static_cast<std::int64_t>(known->bytes.size())))) {
    Append(out, "known unknown\n");
  } else if (!known->exists) {
    Append(out, "known none\n");
  } else {
    Append(out, "known bytes\n");
    Field(out, "base", AsText(known->bytes));
    Append(out, "\n");
  }
}

std::optional<std::optional<FileIdentity>> ReadKnownFile(Reader& in) {
  if (in.Literal("known unknown\n")) return std::optional<FileIdentity>();
  if (in.Literal("known none\n")) return std::optional<FileIdentity>(FileIdentity{});
  if (!in.Literal("known bytes\n")) return std::nullopt;
  const auto base = in.Bytes("base", kMaxKnownBytes);
  if (!base || !in.Literal("\n")) return std::nullopt;
  return std::optional<FileIdentity>(IdentityOfBytes(TextBytes(*base)));
}

JournalFault FaultOfErrno(int err) {
  return JournalFaultOf(FileErrorFromErrno(err, FileAction::Save));
}

// Whether info is a regular file of the user's own.
bool IsOwnFile(const struct stat& info) {
  return S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
}

// The entry name of the folder opened as folder, if it is a regular file of the user's own;
// -1 otherwise (with errno ENOENT when there is nothing by that name).
int OpenOwnFile(int folder, const std::string& name, int flags) {
  FileDescriptor fd(::openat(folder, name.c_str(), flags | kEntryOpenFlags));
  struct stat info {};
  if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0) return -1;
  if (!IsOwnFile(info)) {
    errno = EPERM;
    return -1;
  }
  return fd.Release();
}

bool IsOwnName(int folder, const std::string& name) {
  struct stat info {};
  return ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && IsOwnFile(info);
}

// The names the folder holds.
std::vector<std::string> NamesIn(int folder) {
  std::vector<std::string> names;
  const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return names;
  DIR* dir = ::fdopendir(fd);
  if (dir == nullptr) {
    ::close(fd);
    return names;
  }
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(dir);
  return names;
}

// Makes the folder name in parent for the user alone where it is missing, and opens it without
// following a link: it must be a folder of the user's own, which is made private.
int OpenOwnFolder(int parent, const std::string& name, JournalFault& fault) {
  if (::mkdirat(parent, name.c_str(), kPrivateFolder) != 0 && errno != EEXIST) {
    fault = FaultOfErrno(errno);
    return -1;
  }
  FileDescriptor fd(
      ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (fd.get() < 0) {
    fault = errno == ELOOP || errno == ENOTDIR ? JournalFault::NotPrivate : FaultOfErrno(errno);
    return -1;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) {
    fault = FaultOfErrno(errno);
    return -1;
  }
  if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
    fault = JournalFault::NotPrivate;
    return -1;
  }
  if ((info.st_mode & 07777) != kPrivateFolder && ::fchmod(fd.get(), kPrivateFolder) != 0) {
    fault = FaultOfErrno(errno);
    return -1;
  }
  return fd.Release();
}

// The state folder as the user names it (links followed), made for the user alone where it
// is missing. It must be the user's or root's, and others may not rename what it holds.
int OpenStateFolder(const fs::path& path, JournalFault& fault) {
  fs::path made;
  for (const fs::path& part : path) {
    made /= part;
    if (::mkdir(made.c_str(), kPrivateFolder) != 0 && errno != EEXIST && errno != EACCES &&
        errno != EROFS) {
      fault = FaultOfErrno(errno);
      return -1;
    }
  }
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  struct stat info {};
  if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0) {
    fault = FaultOfErrno(errno);
    return -1;
  }
  const bool othersMayWrite = (info.st_mode & (S_IWGRP | S_IWOTH)) != 0;
  if ((info.st_uid != ::geteuid() && info.st_uid != 0) ||
      (othersMayWrite && (info.st_mode & S_ISVTX) == 0)) {
    fault = JournalFault::NotPrivate;
    return -1;
  }
  return fd.Release();
}

// The run an entry's name ("<run>.<slot>.kvr") belongs to, or nothing for another file.
std::optional<std::string> RunOfEntry(std::string_view name) {
  if (!name.starts_with(kRunPrefix) || !name.ends_with(kEntrySuffix)) return std::nullopt;
  const std::string_view stem = name.substr(0, name.size() - kEntrySuffix.size());
  const std::size_t dot = stem.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  return std::string(stem.substr(0, dot));
}

// The run whose lock file (or lock file being made) this name is.
std::optional<std::string> RunOfLock(std::string_view name, std::string_view suffix) {
  if (!name.starts_with(kRunPrefix) || !name.ends_with(suffix)) return std::nullopt;
  return std::string(name.substr(0, name.size() - suffix.size()));
}

std::string LockName(const std::string& run) { return run + std::string(kLockSuffix); }

// Takes the lock of the file name when nobody holds it, and then removes the file while
// holding it, as a holder removes it: nobody locks a file that is about to go.
bool RemoveIfFree(int folder, const std::string& name) {
  FileDescriptor fd(OpenOwnFile(folder, name, O_RDONLY));
  if (fd.get() < 0 || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return false;
  return ::unlinkat(folder, name.c_str(), 0) == 0;
}

// Whether the run has ended: its lock file of the user's own is free, or there is none (its
// lock went and its entries stayed). Another user's file by that name counts for nothing.
bool RunHasEnded(int folder, const std::string& run) {
  FileDescriptor fd(OpenOwnFile(folder, LockName(run), O_RDONLY));
  return fd.get() < 0 || ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0;
}

}  // namespace

JournalFault JournalFaultOf(FileError error) {
  switch (error) {
    case FileError::None:
      return JournalFault::None;
    case FileError::DiskFull:
      return JournalFault::DiskFull;
    case FileError::NotFound:
      return JournalFault::Gone;
    default:
      return JournalFault::Refused;
  }
}

std::vector<std::uint8_t> EncodeRecovery(const RecoveryRecord& record) {
  std::vector<std::uint8_t> out;
  const std::size_t known = record.fileAsKnown ? record.fileAsKnown->bytes.size() : 0;
  out.reserve(kMagic.size() + record.file.native().size() + record.title.size() + known +
              record.day.size() + 96);
  Append(out, kMagic);
  Field(out, "file", record.file.native());
  Append(out, "\n");
  Field(out, "title", record.title);
  Append(out, "\n");
  Append(out, "meal " + std::to_string(record.meal) + "\n");
  PutKnownFile(out, record.fileAsKnown);
  Field(out, "day", AsText(record.day));
  return out;
}

std::optional<RecoveryRecord> DecodeRecovery(std::span<const std::uint8_t> bytes) {
  Reader in(bytes);
  RecoveryRecord record;
  const bool first = in.Literal(kFirstMagic);
  if (!first && !in.Literal(kMagic)) return std::nullopt;
  const auto file = in.Bytes("file", kMaxPathBytes);
  if (!file || file->find('\0') != std::string_view::npos || !in.Literal("\n")) return std::nullopt;
  const auto title = in.Bytes("title", kMaxTitleBytes);
  if (!title || !in.Literal("\n")) return std::nullopt;
  const auto meal = in.Number("meal", kMealCount - 1);
  if (!meal) return std::nullopt;
  if (!first) {
    auto known = ReadKnownFile(in);
    if (!known) return std::nullopt;
    record.fileAsKnown = std::move(*known);
  }
  const auto day = in.Bytes("day", kMaxDayBytes);
  if (!day || !in.AtEnd()) return std::nullopt;
  record.file = fs::path(std::string(*file));
  record.title = std::string(*title);
  record.meal = static_cast<int>(*meal);
  record.day.assign(day->begin(), day->end());
  return record;
}

fs::path RecoveryJournal::DefaultFolder() {
  return XdgFolder("XDG_STATE_HOME", ".local/state") / "kelvora" / "recovery";
}

RecoveryJournal::RecoveryJournal(fs::path folder) : folder_(std::move(folder)) {}

RecoveryJournal::~RecoveryJournal() {
  if (!IsOpen()) return;
  // Entries left (a run ended by a signal) keep the lock file, which is free from now on.
  bool entriesLeft = false;
  for (const std::string& name : NamesIn(dir_.get()))
    if (RunOfEntry(name) == run_) entriesLeft = true;
  if (!entriesLeft) ::unlinkat(dir_.get(), LockName(run_).c_str(), 0);
  lock_.Close();
}

JournalFault RecoveryJournal::Open() {
  if (IsOpen()) return JournalFault::None;
  const fs::path program = folder_.parent_path();
  if (!folder_.has_filename() || !program.has_filename()) return JournalFault::Refused;
  JournalFault fault = JournalFault::None;
  FileDescriptor state(OpenStateFolder(
      program.parent_path().empty() ? fs::path(".") : program.parent_path(), fault));
  if (state.get() < 0) return fault;
  FileDescriptor own(OpenOwnFolder(state.get(), program.filename().native(), fault));
  if (own.get() < 0) return fault;
  FileDescriptor dir(OpenOwnFolder(own.get(), folder_.filename().native(), fault));
  if (dir.get() < 0) return fault;

  for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
    const std::string run =
        std::string(kRunPrefix) + std::to_string(::getpid()) + "-" + RandomLetters(kRandomLetters);
    const std::string starting = run + std::string(kStartingSuffix);
    FileDescriptor fd(::openat(dir.get(), starting.c_str(),
                               O_RDWR | O_CREAT | O_EXCL | kEntryOpenFlags, kPrivateFile));
    if (fd.get() < 0 && errno == EEXIST) continue;
    if (fd.get() < 0) return FaultOfErrno(errno);
    // Locked before it has the name that others look for. A start that took this file for a
    // killed start's and removed it leaves the rename nothing to move: try again.
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
      ::unlinkat(dir.get(), starting.c_str(), 0);
      continue;
    }
    const std::string lockName = LockName(run);
    int renamed =
        ::renameat2(dir.get(), starting.c_str(), dir.get(), lockName.c_str(), RENAME_NOREPLACE);
    // A file system that cannot refuse to replace: the name holds our pid and is new.
    if (renamed != 0 && (errno == EINVAL || errno == ENOSYS))
      renamed = ::renameat(dir.get(), starting.c_str(), dir.get(), lockName.c_str());
    if (renamed != 0) {
      const int err = errno;
      ::unlinkat(dir.get(), starting.c_str(), 0);
      if (err == EEXIST || err == ENOENT) continue;
      return FaultOfErrno(err);
    }
    run_ = run;
    dir_.Reset(dir.Release());
    lock_.Reset(fd.Release());
    RemoveLeftovers();
    return JournalFault::None;
  }
  return JournalFault::Refused;
}

void RecoveryJournal::RemoveLeftovers() const {
  const int dir = dir_.get();
  std::map<std::string, bool> ended;
  const auto hasEnded = [&](const std::string& run) {
    if (run == run_) return false;
    auto [it, isNew] = ended.try_emplace(run, false);
    if (isNew) it->second = RunHasEnded(dir, run);
    return it->second;
  };
  std::set<std::string> withEntries;
  std::vector<std::string> lockedRuns;
  for (const std::string& name : NamesIn(dir)) {
    if (IsStaleTemporaryName(name)) {
      if (IsOwnName(dir, name)) ::unlinkat(dir, name.c_str(), 0);
      continue;
    }
    if (RunOfLock(name, kStartingSuffix)) {
      RemoveIfFree(dir, name);  // a start killed before its lock had its name
      continue;
    }
    if (const auto run = RunOfLock(name, kLockSuffix)) {
      lockedRuns.push_back(*run);
      continue;
    }
    const std::optional<std::string> run = RunOfEntry(name);
    if (!run) continue;
    struct stat info {};
    const bool empty = ::fstatat(dir, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                       IsOwnFile(info) && info.st_size == 0;
    if (empty && hasEnded(*run) && ::unlinkat(dir, name.c_str(), 0) == 0) continue;
    withEntries.insert(*run);
  }
  for (const std::string& run : lockedRuns)
    if (!withEntries.contains(run) && hasEnded(run)) RemoveIfFree(dir, LockName(run));
}

std::string RecoveryJournal::EntryName(int slot) const {
  return run_ + "." + std::to_string(slot) + std::string(kEntrySuffix);
}

fs::path RecoveryJournal::EntryPath(int slot) const { return folder_ / EntryName(slot); }

FileError RecoveryJournal::Write(int slot, const RecoveryRecord& record) {
  if (!IsOpen()) return FileError::Other;
  const std::vector<std::uint8_t> bytes = EncodeRecovery(record);
  return SaveFileAtomicallyIn(dir_.get(), EntryName(slot), bytes, kPrivateFile);
}

void RecoveryJournal::Remove(int slot) {
  if (IsOpen()) ::unlinkat(dir_.get(), EntryName(slot).c_str(), 0);
}

JournalScan RecoveryJournal::Scan() const {
  JournalScan scan;
  if (!IsOpen()) return scan;
  const int dir = dir_.get();
  std::map<std::string, bool> ended;
  std::vector<std::pair<struct timespec, OrphanedDay>> found;
  for (const std::string& name : NamesIn(dir)) {
    const bool lockLike = RunOfLock(name, kLockSuffix) || RunOfLock(name, kStartingSuffix);
    const std::optional<std::string> run = RunOfEntry(name);
    if (lockLike) {
      if (!IsOwnName(dir, name)) scan.foreign.push_back(name);
      continue;
    }
    if (!run || *run == run_) continue;
    auto [known, isNew] = ended.try_emplace(*run, false);
    if (isNew) known->second = RunHasEnded(dir, *run);
    if (!known->second) continue;
    FileDescriptor fd(OpenOwnFile(dir, name, O_RDONLY));
    if (fd.get() < 0) {
      if (errno != ENOENT) scan.foreign.push_back(name);
      continue;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || info.st_size == 0) continue;
    const auto size = static_cast<std::size_t>(info.st_size);
    if (size > kMaxEntryBytes) {
      scan.unreadable.push_back(name);
      continue;
    }
    std::vector<std::uint8_t> bytes(size);
    std::size_t done = 0;
    while (done < size) {
      const ssize_t n = ::read(fd.get(), bytes.data() + done, size - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    std::optional<RecoveryRecord> record = DecodeRecovery(bytes);
    if (!record) {
      scan.unreadable.push_back(name);
      continue;
    }
    found.push_back({info.st_mtim, {std::move(*record), folder_ / name}});
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    if (a.first.tv_sec != b.first.tv_sec) return a.first.tv_sec < b.first.tv_sec;
    if (a.first.tv_nsec != b.first.tv_nsec) return a.first.tv_nsec < b.first.tv_nsec;
    return a.second.entry < b.second.entry;
  });
  for (auto& item : found) scan.days.push_back(std::move(item.second));
  std::sort(scan.unreadable.begin(), scan.unreadable.end());
  std::sort(scan.foreign.begin(), scan.foreign.end());
  return scan;
}

fs::path RecoveryJournal::SetAside(std::span<const std::string> names) const {
  const fs::path aside = folder_ / kAsideFolder;
  if (!IsOpen() || names.empty()) return aside;
  JournalFault fault = JournalFault::None;
  FileDescriptor folder(OpenOwnFolder(dir_.get(), kAsideFolder, fault));
  if (folder.get() < 0) return aside;
  for (const std::string& name : names)
    if (RunOfEntry(name) && IsOwnName(dir_.get(), name))
      ::renameat(dir_.get(), name.c_str(), folder.get(), name.c_str());
  return aside;
}

void RecoveryJournal::Forget(std::span<const OrphanedDay> days) const {
  if (!IsOpen()) return;
  const int dir = dir_.get();
  std::set<std::string> runs;
  for (const OrphanedDay& day : days) {
    const std::string name = day.entry.filename().native();
    const std::optional<std::string> run = RunOfEntry(name);
    if (!run || day.entry.parent_path() != folder_ || !IsOwnName(dir, name)) continue;
    runs.insert(*run);
    ::unlinkat(dir, name.c_str(), 0);
  }
  std::set<std::string> stillHeld;
  for (const std::string& name : NamesIn(dir))
    if (const auto run = RunOfEntry(name)) stillHeld.insert(*run);
  for (const std::string& run : runs)
    if (run != run_ && !stillHeld.contains(run) && RunHasEnded(dir, run))
      RemoveIfFree(dir, LockName(run));
}

}  // namespace kelvora
