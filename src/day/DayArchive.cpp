#include "day/DayArchive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <bitset>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "base/AtomicFile.h"

namespace kelvora {
namespace {

// Archive tags.
constexpr std::uint16_t kClassRecordTag = 0xFFFF;
constexpr std::uint16_t kClassRefBit = 0x8000;
// The archive's index counter (the next index to give) starts here and never goes above
// kIndexLimit; index 0 means no object.
constexpr std::uint32_t kFirstIndex = 1;
constexpr std::uint32_t kIndexLimit = 0x7FFE;
constexpr std::uint16_t kFirstClassReference = kClassRefBit | kFirstIndex;

constexpr std::uint16_t kFoodSchema = 0;
constexpr std::string_view kFoodClassName = "CFood";
constexpr std::size_t kClassNameLimit = 64;  // names this long or longer are refused

constexpr std::size_t kWordSize = 2;
constexpr std::size_t kFloatSize = 4;
constexpr std::size_t kCountsSize = kMealCount * kWordSize;
constexpr std::size_t kEntryRecordSize = kWordSize + kWordSize + kFloatSize;  // tag, code, amount
constexpr std::size_t kClassRecordSize = kWordSize + kWordSize + kFoodClassName.size();

// The most bytes the reader can ever look at: a day that spends its indices on as many
// class records as it can (each introducing one entry), then the longest record that can
// still fail. Reading a file only this far gives the same result as reading all of it.
constexpr std::size_t kIndexCount = kIndexLimit - kFirstIndex;
constexpr std::size_t kMostClassRecords = kIndexCount / 2;
constexpr std::size_t kMostFailingRecord = kWordSize + kWordSize + kWordSize + kClassNameLimit - 1;
constexpr std::size_t kMaxDayFileBytes = kCountsSize +
                                         (kIndexCount - kMostClassRecords) * kEntryRecordSize +
                                         kMostClassRecords * kClassRecordSize + kMostFailingRecord;
static_assert(kIndexCount - 1 == kMaxDayEntries);

// An unsigned little-endian number at p.
template <typename T>
T Little(const std::uint8_t* p) {
  T value;
  std::memcpy(&value, p, sizeof value);
  if constexpr (std::endian::native == std::endian::big) {
    T swapped = 0;
    for (std::size_t i = 0; i < sizeof value; ++i)
      swapped = static_cast<T>(swapped | T{p[i]} << (8 * i));
    value = swapped;
  }
  return value;
}

FileError ReadOpenError() { return FileErrorFromErrno(errno, FileAction::Open); }

// The bytes the reader takes its numbers from: a span, or a file read through a buffer.
class Input {
 public:
  explicit Input(std::span<const std::uint8_t> bytes) : data_(bytes.data()), end_(bytes.size()) {}
  // At most limit bytes of the file fd.
  Input(int fd, std::size_t limit, std::span<std::uint8_t> buffer)
      : data_(buffer.data()), buffer_(buffer), fd_(fd), unread_(limit) {}

  // At most this many bytes are left.
  std::size_t Remaining() const { return end_ - pos_ + unread_; }
  // Why the file stopped giving bytes early, if it did.
  FileError ReadError() const { return readError_; }

  bool Word(std::uint16_t& value) {
    if (!Have(kWordSize)) return false;
    value = Little<std::uint16_t>(data_ + pos_);
    pos_ += kWordSize;
    return true;
  }

  bool Float(float& value) {
    if (!Have(kFloatSize)) return false;
    value = std::bit_cast<float>(Little<std::uint32_t>(data_ + pos_));
    pos_ += kFloatSize;
    return true;
  }

  // The bytes at hand (at least n of them, unless the input ends first) without taking them.
  std::span<const std::uint8_t> Peek(std::size_t n) {
    Have(n);
    return {data_ + pos_, end_ - pos_};
  }
  void Skip(std::size_t n) { pos_ += n; }

  // The next n bytes (n below the buffer's size), or fewer when the bytes run out.
  std::string_view Take(std::size_t n) {
    Have(n);
    const std::size_t count = n < end_ - pos_ ? n : end_ - pos_;
    std::string_view text(reinterpret_cast<const char*>(data_ + pos_), count);
    pos_ += count;
    return text;
  }

 private:
  bool Have(std::size_t n) { return end_ - pos_ >= n || Refill(n); }

  bool Refill(std::size_t n) {
    if (fd_ < 0 || readError_ != FileError::None) return false;
    const std::size_t kept = end_ - pos_;
    std::memmove(buffer_.data(), buffer_.data() + pos_, kept);
    pos_ = 0;
    end_ = kept;
    while (end_ < n && unread_ > 0) {
      const std::size_t room = buffer_.size() - end_;
      const ssize_t got = ::read(fd_, buffer_.data() + end_, room < unread_ ? room : unread_);
      if (got < 0) {
        if (errno == EINTR) continue;
        readError_ = ReadOpenError();
        break;
      }
      if (got == 0) {  // the file shrank since we looked at its size
        unread_ = 0;
        break;
      }
      end_ += static_cast<std::size_t>(got);
      unread_ -= static_cast<std::size_t>(got);
    }
    return end_ >= n;
  }

  const std::uint8_t* data_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  std::span<std::uint8_t> buffer_;
  int fd_ = -1;
  std::size_t unread_ = 0;
  FileError readError_ = FileError::None;
};

class DayReader {
 public:
  explicit DayReader(Input& in) : in_(in) {}

  FileError Read(Meals& meals) {
    for (CMeal& meal : meals) {
      std::uint16_t count = 0;
      if (!in_.Word(count)) return FileError::EndOfFile;
      // Every entry needs at least one record's bytes, so this never reserves more
      // places than the rest of the file could fill.
      const std::size_t fit = in_.Remaining() / kEntryRecordSize;
      meal.Reserve(count < fit ? count : fit);
      for (std::size_t i = 0; i < count;) {
        i += ReadReferringEntries(meal, count - i);
        if (i == count) break;
        CFood entry;
        if (FileError error = ReadEntry(entry); error != FileError::None) return error;
        meal.Append(entry);
        ++i;
      }
    }
    return FileError::None;
  }

 private:
  // Nearly every record of a day refers to the first class record: this takes a run of
  // those, up to most, as far as they are at hand. Gives how many it took.
  std::size_t ReadReferringEntries(CMeal& meal, std::size_t most) {
    if (!isClass_.test(kFirstIndex)) return 0;
    const std::span<const std::uint8_t> bytes = in_.Peek(kEntryRecordSize);
    std::size_t run = bytes.size() / kEntryRecordSize;
    if (run > most) run = most;
    if (run > kIndexLimit - next_) run = kIndexLimit - next_;
    std::size_t taken = 0;
    for (const std::uint8_t* record = bytes.data(); taken < run;
         ++taken, record += kEntryRecordSize) {
      if (Little<std::uint16_t>(record) != kFirstClassReference) break;
      const auto amount = std::bit_cast<float>(Little<std::uint32_t>(record + 2 * kWordSize));
      meal.Append({Little<std::uint16_t>(record + kWordSize), LimitAmount(amount)});
    }
    in_.Skip(taken * kEntryRecordSize);
    next_ += static_cast<std::uint32_t>(taken);
    return taken;
  }

  bool NextIndex(std::uint32_t& index) {
    if (next_ >= kIndexLimit) return false;
    index = next_++;
    return true;
  }

  FileError ReadClassRecord() {
    if (next_ >= kIndexLimit) return FileError::BadIndex;
    std::uint16_t schema = 0;
    std::uint16_t length = 0;
    if (!in_.Word(schema) || !in_.Word(length)) return FileError::EndOfFile;
    if (length >= kClassNameLimit) return FileError::BadClass;
    const std::string_view name = in_.Take(length);
    if (name.size() != length || name != kFoodClassName) return FileError::BadClass;
    if (schema != kFoodSchema) return FileError::BadSchema;
    std::uint32_t index = 0;
    NextIndex(index);
    isClass_.set(index);
    return FileError::None;
  }

  FileError ReadEntry(CFood& entry) {
    std::uint16_t tag = 0;
    if (!in_.Word(tag)) return FileError::EndOfFile;
    if (tag == kClassRecordTag) {
      if (FileError error = ReadClassRecord(); error != FileError::None) return error;
    } else if (tag & kClassRefBit) {
      const std::uint32_t index = tag & ~kClassRefBit;
      if (index >= next_ || !isClass_.test(index)) return FileError::BadIndex;
    } else {
      // No object, or an object read before: a meal entry must be a new CFood.
      return FileError::BadClass;
    }
    std::uint32_t index = 0;
    if (!NextIndex(index)) return FileError::BadIndex;
    float amount = 0;
    if (!in_.Word(entry.code) || !in_.Float(amount)) return FileError::EndOfFile;
    // Our writer never stores such amounts; take them as the amount box would.
    entry.amount = LimitAmount(amount);
    return FileError::None;
  }

  Input& in_;
  std::uint32_t next_ = kFirstIndex;
  std::bitset<kIndexLimit> isClass_;
};

void PutWord(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutFloat(std::vector<std::uint8_t>& out, float value) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  for (std::size_t i = 0; i < kFloatSize; ++i)
    out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void ClearMeals(Meals& meals) {
  for (CMeal& meal : meals) meal.Clear();
}

FileError Read(Input& in, Meals& meals) {
  ClearMeals(meals);
  FileError error = FileError::None;
  try {
    error = DayReader(in).Read(meals);
  } catch (const std::bad_alloc&) {
    error = FileError::OutOfMemory;
  }
  // A file that failed us is not a badly formed one.
  if (in.ReadError() != FileError::None) error = in.ReadError();
  if (error != FileError::None) ClearMeals(meals);
  return error;
}

// opened tells whether the file could be opened as a day file at all; DayFileTotals
// stays silent about files that cannot.
FileError ReadDayFile(const std::filesystem::path& path, Meals& meals, bool& opened) {
  ClearMeals(meals);
  opened = false;
  // Non-blocking so that a FIFO given as the path cannot hold us up before it is refused.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (file.get() < 0) return ReadOpenError();
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return ReadOpenError();
  // A folder is not a file by that name; devices, pipes and sockets are no day files.
  if (S_ISDIR(info.st_mode)) return FileError::NotFound;
  if (!S_ISREG(info.st_mode)) return FileError::Other;
  opened = true;

  constexpr std::size_t kBufferSize = 32768;
  std::array<std::uint8_t, kBufferSize> buffer;
  const auto size = static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 0);
  Input in(file.get(), size < kMaxDayFileBytes ? size : kMaxDayFileBytes, buffer);
  return Read(in, meals);
}

}  // namespace

FileError ReadDay(std::span<const std::uint8_t> bytes, Meals& meals) {
  Input in(bytes);
  return Read(in, meals);
}

FileError WriteDay(const Meals& meals, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  const std::size_t entries = CountEntries(meals);
  if (entries > kMaxDayEntries) return FileError::BadIndex;

  try {
    bytes.reserve(kCountsSize + entries * kEntryRecordSize + (entries > 0 ? kClassRecordSize : 0));
    bool classWritten = false;
    for (const CMeal& meal : meals) {
      PutWord(bytes, static_cast<std::uint16_t>(meal.size()));
      for (const CFood& entry : meal) {
        if (!classWritten) {
          PutWord(bytes, kClassRecordTag);
          PutWord(bytes, kFoodSchema);
          PutWord(bytes, static_cast<std::uint16_t>(kFoodClassName.size()));
          bytes.insert(bytes.end(), kFoodClassName.begin(), kFoodClassName.end());
          classWritten = true;
        } else {
          // The class record is always the file's first index.
          PutWord(bytes, kFirstClassReference);
        }
        PutWord(bytes, entry.code);
        PutFloat(bytes, entry.amount);
      }
    }
  } catch (const std::bad_alloc&) {
    bytes.clear();
    return FileError::OutOfMemory;
  }
  return FileError::None;
}

FileError ReadDayFile(const std::filesystem::path& path, Meals& meals) {
  bool opened = false;
  return ReadDayFile(path, meals, opened);
}

FileError SaveDayFile(const std::filesystem::path& path, const Meals& meals,
                      std::chrono::milliseconds lockWait, const FileIdentity* unchangedSince,
                      FileIdentity* written) {
  FileLock lock;
  if (FileError error = lock.Acquire(path, lockWait); error != FileError::None) return error;
  return SaveDayFile(path, meals, lock, unchangedSince, written);
}

FileError SaveDayFile(const std::filesystem::path& path, const Meals& meals, const FileLock&,
                      const FileIdentity* unchangedSince, FileIdentity* written) {
  std::vector<std::uint8_t> bytes;
  if (FileError error = WriteDay(meals, bytes); error != FileError::None) return error;
  BeforeReplace check;
  if (unchangedSince != nullptr)
    check = [&path, unchangedSince] { return CheckUnchanged(path, *unchangedSince); };
  if (FileError error = SaveFileAtomically(path, bytes, std::nullopt, check);
      error != FileError::None)
    return error;
  if (written != nullptr) *written = IdentityOfBytes(bytes);
  return FileError::None;
}

NutrientValues DayFileTotals(const FoodBook& foods, const std::filesystem::path& path,
                             FileError* error) {
  Meals meals;
  bool opened = false;
  const FileError result = ReadDayFile(path, meals, opened);
  if (error) *error = opened ? result : FileError::None;
  if (result != FileError::None) return NutrientValues{};
  return DayTotal(foods, meals);
}

}  // namespace kelvora
