/*
 * Keeps unsaved days in a private folder and finds those that ended runs left there. Open makes
 * the folder, creates a lock file under this run's own name and holds an flock on it until
 * destruction; Write and Remove need that first and work on entry files named after the run and a
 * slot. Orphans tells ended runs from running ones by trying their locks and decodes the entries
 * of the ended ones, and Forget deletes the entries it is given. Entry bytes are parsed by Reader,
 * strictly in the layout EncodeRecovery writes.
 */
#include "day/RecoveryJournal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>
#include <set>
#include <string_view>
#include <system_error>

#include "base/AsciiText.h"
#include "food/FoodTable.h"

namespace kelvora {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMagic = "KVRECOVERY 1\n";
constexpr std::string_view kLockSuffix = ".lock";
constexpr std::string_view kEntrySuffix = ".kvr";
constexpr std::string_view kRunPrefix = "run-";
constexpr std::size_t kMaxPathBytes = PATH_MAX;
constexpr std::size_t kMaxTitleBytes = 1024;
// A day file never reaches this (about 400 KB at its largest); the rest is the header.
constexpr std::size_t kMaxDayBytes = 2 << 20;
// The 64 covers the fixed text and the numbers: with a 4096-byte path limit the magic takes 13
// bytes, the numbered lines at most 10, 11, 7 and 12, and the two separating newlines 2, which
// makes 55.
constexpr std::size_t kMaxEntryBytes = kMaxDayBytes + kMaxPathBytes + kMaxTitleBytes + 64;
constexpr int kRandomLetters = 8;
constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr mode_t kPrivateFolder = S_IRWXU;
constexpr mode_t kPrivateFile = S_IRUSR | S_IWUSR;

void Append(std::vector<std::uint8_t>& out, std::string_view text) {
  out.insert(out.end(), text.begin(), text.end());
}

// "name <size>\n<bytes>"
void Field(std::vector<std::uint8_t>& out, std::string_view name, std::string_view bytes) {
  Append(out, name);
  Append(out, " " + std::to_string(bytes.size()) + "\n");
  Append(out, bytes);
}

// Takes fields off the front of a byte range it does not own; the views it returns point into that
// range. A failed read may already have consumed the field's name, so the caller has to give up
// rather than try another field.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes)
      : text_(reinterpret_cast<const char*>(bytes.data()), bytes.size()) {}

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

std::string RandomLetters() {
  std::random_device seed;
  // Seeded afresh on each call. The letters just make a clash unlikely; O_EXCL in Open is what
  // guarantees that a name is new.
  std::minstd_rand random(seed());
  std::string letters;
  for (int i = 0; i < kRandomLetters; ++i) letters += kLetters[random() % kLetters.size()];
  return letters;
}

// Makes folder (and its parents) for the user alone where it is missing; an existing folder
// must be a real folder of the user's own, and is made private.
FileError MakePrivateFolder(const fs::path& folder) {
  std::error_code error;
  const fs::path parent = folder.parent_path();
  if (!parent.empty() && !fs::exists(parent, error)) {
    fs::create_directories(parent, error);
    if (error) return FileErrorFromErrno(error.value(), FileAction::Save);
  }
  // An existing folder is no error here, since the checks below decide whether it will do.
  if (::mkdir(folder.c_str(), kPrivateFolder) != 0 && errno != EEXIST)
    return FileErrorFromErrno(errno, FileAction::Save);
  struct stat info {};
  // lstat looks at a link itself, not at its target, so a link to a folder fails the S_ISDIR test
  // and is refused.
  if (::lstat(folder.c_str(), &info) != 0) return FileErrorFromErrno(errno, FileAction::Save);
  if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) return FileError::AccessDenied;
  // Mends a folder that already existed with other permissions, such as 0755, and one whose new
  // mode the umask narrowed.
  if ((info.st_mode & 07777) != kPrivateFolder && ::chmod(folder.c_str(), kPrivateFolder) != 0)
    return FileErrorFromErrno(errno, FileAction::Save);
  return FileError::None;
}

// A regular file of the folder opened without following a link, or -1.
int OpenRegular(const fs::path& path, int flags) {
  // O_NONBLOCK keeps the open from hanging on a named pipe, which the fstat check then turns away.
  // On that early return the FileDescriptor still owns the descriptor; Release hands it to the
  // caller on success.
  FileDescriptor fd(::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat info {};
  if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  return fd.Release();
}

// True when nobody holds the lock of the run whose lock file this is.
bool RunHasEnded(const fs::path& lockFile) {
  FileDescriptor fd(OpenRegular(lockFile, O_RDONLY));
  // A lock file that cannot be opened counts as still running, so its days are left alone.
  if (fd.get() < 0) return false;
  // An flock belongs to the open file, so this try fails even against a lock held by this same
  // process. A lock gained here goes again when fd closes on return, so the answer holds for this
  // moment alone.
  return ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0;
}

std::optional<std::vector<std::uint8_t>> ReadEntry(const fs::path& path) {
  FileDescriptor fd(OpenRegular(path, O_RDONLY));
  struct stat info {};
  // The size is checked before the buffer is allocated, so an oversized file costs no memory.
  if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || info.st_size < 0 ||
      static_cast<std::size_t>(info.st_size) > kMaxEntryBytes)
    return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // The end of the file before the expected size means it shrank meanwhile, and a partial entry
    // is not returned.
    if (n <= 0) return std::nullopt;
    done += static_cast<std::size_t>(n);
  }
  return bytes;
}

// The run an entry's name ("<run>.<slot>.kvr") belongs to, or nothing for another file.
std::optional<std::string> RunOfEntry(const std::string& name) {
  if (!name.starts_with(kRunPrefix) || !name.ends_with(kEntrySuffix)) return std::nullopt;
  const std::string stem = name.substr(0, name.size() - kEntrySuffix.size());
  // The last dot separates the slot: "run-812-abcd1234.3.kvr" gives "run-812-abcd1234". The slot's
  // text is not checked to be a number.
  const std::size_t dot = stem.rfind('.');
  if (dot == std::string::npos) return std::nullopt;
  return stem.substr(0, dot);
}

}  // namespace

// Sizes come before the bytes, so a path or title may hold newlines or spaces without escaping. A
// title "KVT1" becomes "title 4", a newline, "KVT1" and a newline.
std::vector<std::uint8_t> EncodeRecovery(const RecoveryRecord& record) {
  std::vector<std::uint8_t> out;
  out.reserve(kMagic.size() + record.file.native().size() + record.title.size() +
              record.day.size() + 64);
  Append(out, kMagic);
  Field(out, "file", record.file.native());
  Append(out, "\n");
  Field(out, "title", record.title);
  Append(out, "\n");
  Append(out, "meal " + std::to_string(record.meal) + "\n");
  Field(out, "day",
        std::string_view(reinterpret_cast<const char*>(record.day.data()), record.day.size()));
  return out;
}

std::optional<RecoveryRecord> DecodeRecovery(std::span<const std::uint8_t> bytes) {
  Reader in(bytes);
  RecoveryRecord record;
  if (!in.Literal(kMagic)) return std::nullopt;
  const auto file = in.Bytes("file", kMaxPathBytes);
  // A path with a zero byte would be cut short when passed to the system as a C string, naming
  // another file.
  if (!file || file->find('\0') != std::string_view::npos || !in.Literal("\n")) return std::nullopt;
  const auto title = in.Bytes("title", kMaxTitleBytes);
  if (!title || !in.Literal("\n")) return std::nullopt;
  const auto meal = in.Number("meal", kMealCount - 1);
  if (!meal) return std::nullopt;
  const auto day = in.Bytes("day", kMaxDayBytes);
  // The day has to end the file; trailing bytes refuse the whole record. The day's own bytes are
  // copied without being parsed here.
  if (!day || !in.AtEnd()) return std::nullopt;
  record.file = fs::path(std::string(*file));
  record.title = std::string(*title);
  record.meal = static_cast<int>(*meal);
  record.day.assign(day->begin(), day->end());
  return record;
}

fs::path RecoveryJournal::DefaultFolder() {
  fs::path state;
  // An unset, empty or relative XDG_STATE_HOME falls through to the home folder.
  if (const char* env = std::getenv("XDG_STATE_HOME"); env && env[0] == '/') {
    state = env;
  } else {
    const char* home = std::getenv("HOME");
    state = fs::path(home ? home : "") / ".local" / "state";
  }
  return state / "kelvora" / "recovery";
}

RecoveryJournal::RecoveryJournal(fs::path folder) : folder_(std::move(folder)) {}

RecoveryJournal::~RecoveryJournal() {
  if (!IsOpen()) return;
  // Entries left (a run ended by a signal) keep the lock file, which is free from now on.
  bool entriesLeft = false;
  // If the folder cannot be listed the loop does not run and the lock file goes; entries without a
  // lock file still count as an ended run's.
  std::error_code error;
  for (const auto& item : fs::directory_iterator(folder_, error))
    if (RunOfEntry(item.path().filename().string()) == run_) entriesLeft = true;
  // The name goes while the lock is still held, so another run does not find this lock file free
  // in between.
  if (!entriesLeft) ::unlink((folder_ / (run_ + std::string(kLockSuffix))).c_str());
  lock_.Close();
}

FileError RecoveryJournal::Open() {
  if (IsOpen()) return FileError::None;
  if (const FileError error = MakePrivateFolder(folder_); error != FileError::None) return error;
  for (int attempt = 0; attempt < 5; ++attempt) {
    const std::string run =
        std::string(kRunPrefix) + std::to_string(::getpid()) + "-" + RandomLetters();
    const fs::path lockFile = folder_ / (run + std::string(kLockSuffix));
    // O_EXCL makes the file new or fails, so two runs cannot share a lock file. A taken name leads
    // to another try with fresh letters, five in all.
    FileDescriptor fd(::open(lockFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                             kPrivateFile));
    if (fd.get() < 0 && errno == EEXIST) continue;
    if (fd.get() < 0) return FileErrorFromErrno(errno, FileAction::Save);
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
      ::unlink(lockFile.c_str());
      return FileErrorFromErrno(errno, FileAction::Save);
    }
    // Both are set before RemoveLeftovers, which uses run_ to leave this run's own files out.
    run_ = run;
    lock_.Reset(fd.Release());
    RemoveLeftovers();
    return FileError::None;
  }
  return FileError::InvalidName;
}

void RecoveryJournal::RemoveLeftovers() const {
  // True for another run whose lock file is missing or free. symlink_status does not follow links,
  // so a dangling link counts as present and then fails to open, which leaves that run alone.
  const auto ended = [this](const std::string& run) {
    const fs::path lockFile = folder_ / (run + std::string(kLockSuffix));
    std::error_code error;
    return run != run_ &&
           (!fs::exists(fs::symlink_status(lockFile, error)) || RunHasEnded(lockFile));
  };
  std::error_code error;
  std::set<std::string> withEntries;
  std::vector<std::string> lockedRuns;
  for (const auto& item : fs::directory_iterator(folder_, error)) {
    const std::string name = item.path().filename().string();
    if (name.starts_with(kRunPrefix) && name.ends_with(kLockSuffix)) {
      // Put off until the listing is complete, because a folder is listed in no set order and a
      // lock file may come before its run's entries.
      lockedRuns.push_back(name.substr(0, name.size() - kLockSuffix.size()));
      continue;
    }
    const std::optional<std::string> run = RunOfEntry(name);
    if (!run) continue;
    std::error_code sizeError;
    const bool empty = item.is_regular_file(sizeError) && !item.is_symlink(sizeError) &&
                       item.file_size(sizeError) == 0 && !sizeError;
    // An empty entry that cannot be deleted, or whose run is still going, is counted below like a
    // full one, so the run's lock file stays.
    if (empty && ended(*run) && ::unlink(item.path().c_str()) == 0) continue;
    withEntries.insert(*run);
  }
  for (const std::string& run : lockedRuns)
    if (!withEntries.contains(run) && ended(run))
      ::unlink((folder_ / (run + std::string(kLockSuffix))).c_str());
}

fs::path RecoveryJournal::EntryPath(int slot) const {
  // Slot 3 of run "run-812-abcd1234" is kept in "run-812-abcd1234.3.kvr"; RunOfEntry takes such a
  // name apart again, so the two must change together.
  return folder_ / (run_ + "." + std::to_string(slot) + std::string(kEntrySuffix));
}

FileError RecoveryJournal::Write(int slot, const RecoveryRecord& record) {
  if (!IsOpen()) return FileError::Other;
  // The first record is a private file, whose mode every later replacement keeps.
  const std::vector<std::uint8_t> bytes = EncodeRecovery(record);
  return SaveFileAtomically(EntryPath(slot), bytes, kPrivateFile);
}

void RecoveryJournal::Remove(int slot) {
  // The result is ignored: a slot that was never written has nothing to remove.
  if (IsOpen()) ::unlink(EntryPath(slot).c_str());
}

std::vector<OrphanedDay> RecoveryJournal::Orphans() const {
  std::set<std::string> runsWithLocks;
  std::set<std::string> endedRuns;
  std::vector<fs::path> entries;
  std::error_code error;
  for (const auto& item : fs::directory_iterator(folder_, error)) {
    const std::string name = item.path().filename().string();
    if (name.starts_with(kRunPrefix) && name.ends_with(kLockSuffix)) {
      const std::string run = name.substr(0, name.size() - kLockSuffix.size());
      runsWithLocks.insert(run);
      // Each lock is tried once here, however many entries its run has. Entries are judged after
      // the loop, when all lock files are known.
      if (run != run_ && RunHasEnded(item.path())) endedRuns.insert(run);
    } else if (RunOfEntry(name)) {
      entries.push_back(item.path());
    }
  }
  std::vector<std::pair<fs::file_time_type, OrphanedDay>> found;
  for (const fs::path& entry : entries) {
    const std::string run = *RunOfEntry(entry.filename().string());
    // A run without a lock file has ended too (its lock went, its entries stayed).
    if (run == run_ || (runsWithLocks.contains(run) && !endedRuns.contains(run))) continue;
    const auto bytes = ReadEntry(entry);
    // An entry that cannot be read or decoded is passed over but stays on disk.
    if (!bytes) continue;
    std::optional<RecoveryRecord> record = DecodeRecovery(*bytes);
    if (!record) continue;
    found.push_back({fs::last_write_time(entry, error), {std::move(*record), entry}});
  }
  // Equal times fall back to the path, so the order does not depend on how the folder was listed.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : a.second.entry < b.second.entry;
  });
  std::vector<OrphanedDay> days;
  for (auto& item : found) days.push_back(std::move(item.second));
  return days;
}

void RecoveryJournal::Forget(std::span<const OrphanedDay> days) const {
  std::set<std::string> runs;
  for (const OrphanedDay& day : days) {
    if (const auto run = RunOfEntry(day.entry.filename().string())) runs.insert(*run);
    ::unlink(day.entry.c_str());
  }
  std::error_code error;
  std::set<std::string> stillHeld;
  // Listed anew after the deletions, so a run with entries outside days, or with one that could
  // not be deleted, keeps its lock file. If a run left slots 1 and 2 and just 1 is forgotten, the
  // lock file stays.
  for (const auto& item : fs::directory_iterator(folder_, error))
    if (const auto run = RunOfEntry(item.path().filename().string())) stillHeld.insert(*run);
  for (const std::string& run : runs) {
    const fs::path lockFile = folder_ / (run + std::string(kLockSuffix));
    // RunHasEnded is also false when the lock file is already gone, so nothing is unlinked then.
    if (run != run_ && !stillHeld.contains(run) && RunHasEnded(lockFile))
      ::unlink(lockFile.c_str());
  }
}

}  // namespace kelvora
