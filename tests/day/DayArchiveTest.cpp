#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/AtomicFile.h"
#include "day/DayArchive.h"

namespace kelvora {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using std::chrono_literals::operator""ms;

constexpr std::uint16_t kClassTag = 0xFFFF;
constexpr std::uint16_t kFirstClassRef = 0x8001;

// The worked example: BREAKFAST holds code 34 at 1 and code 161 at 2.5.
const Bytes kExample = {0x02, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x05, 0x00, 'C',  'F',
                        'o',  'o',  'd',  0x22, 0x00, 0x00, 0x00, 0x80, 0x3F, 0x01,
                        0x80, 0xA1, 0x00, 0x00, 0x00, 0x20, 0x40, 0x00, 0x00, 0x00,
                        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
// Where the two amounts stand: the first entry comes with the class record, the second
// refers to it, and the reader takes the two kinds on different paths.
constexpr std::size_t kExampleAmountOffsets[] = {15, 23};

Meals ExampleDay() {
  Meals day;
  day[0].Append({34, 1.0f});
  day[0].Append({161, 2.5f});
  return day;
}

// Builds day bytes record by record.
struct Builder {
  Bytes bytes;
  Builder& Word(std::uint16_t w) {
    bytes.push_back(static_cast<std::uint8_t>(w & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(w >> 8));
    return *this;
  }
  Builder& Float(float f) {
    const auto bits = std::bit_cast<std::uint32_t>(f);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    return *this;
  }
  Builder& ClassRecord(std::uint16_t schema = 0, std::string_view name = "CFood") {
    Word(kClassTag).Word(schema).Word(static_cast<std::uint16_t>(name.size()));
    bytes.insert(bytes.end(), name.begin(), name.end());
    return *this;
  }
  Builder& Entry(FoodCode code = 34, float amount = 1.0f) { return Word(code).Float(amount); }
  Builder& Raw(std::initializer_list<std::uint8_t> raw) {
    bytes.insert(bytes.end(), raw);
    return *this;
  }
  Builder& EmptyMeals(int n) {
    for (int i = 0; i < n; ++i) Word(0);
    return *this;
  }
};

// One meal of n entries, the first with a class record, the others referring to it.
Bytes OneMealDay(std::size_t n) {
  Builder b;
  b.Word(static_cast<std::uint16_t>(n));
  for (std::size_t i = 0; i < n; ++i) {
    if (i == 0)
      b.ClassRecord();
    else
      b.Word(kFirstClassRef);
    b.Entry(static_cast<FoodCode>(i % 908), 1.0f);
  }
  return b.EmptyMeals(5).bytes;
}

Meals DayWithEntries(std::size_t n) {
  const FoodCode codes[] = {34, 37, 161, 180, 231, 436, 824, 907};
  Meals day;
  for (std::size_t i = 0; i < n; ++i)
    day[i % kMealCount].Append({codes[i % std::size(codes)], 1.0f + static_cast<float>(i % 7)});
  return day;
}

bool AllEmpty(const Meals& meals) {
  for (const CMeal& meal : meals)
    if (!meal.empty()) return false;
  return true;
}

TEST(DayBytes, WorkedExampleBothWays) {
  Bytes written;
  ASSERT_EQ(WriteDay(ExampleDay(), written), FileError::None);
  EXPECT_EQ(written, kExample);

  Meals read;
  ASSERT_EQ(ReadDay(kExample, read), FileError::None);
  EXPECT_EQ(read, ExampleDay());
}

TEST(DayBytes, ClassRecordComesWithTheFirstEntryWhereverItStands) {
  struct Case {
    const char* name;
    Meals day;
    Bytes bytes;
  };
  Meals dinner;
  dinner[4] = ExampleDay()[0];
  Meals lunchAndDinner;
  lunchAndDinner[2].Append({34, 1.0f});
  lunchAndDinner[4].Append({161, 2.5f});
  Meals tenth;
  tenth[5].Append({907, 0.1f});
  const Case cases[] = {
      {"empty day", Meals{}, Bytes(12, 0x00)},
      {"example in DINNER", dinner,
       Builder{}
           .EmptyMeals(4)
           .Word(2)
           .ClassRecord()
           .Entry(34, 1.0f)
           .Word(kFirstClassRef)
           .Entry(161, 2.5f)
           .EmptyMeals(1)
           .bytes},
      {"LUNCH then DINNER", lunchAndDinner,
       Builder{}
           .EmptyMeals(2)
           .Word(1)
           .ClassRecord()
           .Entry(34, 1.0f)
           .EmptyMeals(1)
           .Word(1)
           .Word(kFirstClassRef)
           .Entry(161, 2.5f)
           .EmptyMeals(1)
           .bytes},
      {"amount 0.1", tenth,
       Builder{}.EmptyMeals(5).Word(1).ClassRecord().Word(907).Raw({0xCD, 0xCC, 0xCC, 0x3D}).bytes},
  };

  for (const Case& c : cases) {
    Bytes written;
    EXPECT_EQ(WriteDay(c.day, written), FileError::None) << c.name;
    EXPECT_EQ(written, c.bytes) << c.name;
    Meals read;
    EXPECT_EQ(ReadDay(c.bytes, read), FileError::None) << c.name;
    EXPECT_EQ(read, c.day) << c.name;
  }
}

TEST(DayBytes, BytesAfterTheSixthMealAreNeverRead) {
  Bytes bytes = kExample;
  bytes.insert(bytes.end(), {0xFF, 0xFF, 0x00, 0x13, 0x37});
  Meals read;
  ASSERT_EQ(ReadDay(bytes, read), FileError::None);
  EXPECT_EQ(read, ExampleDay());
}

TEST(DayReader, EveryCutOfTheExampleIsRefused) {
  // Cut inside the class name: fewer name bytes than its length is a bad class.
  constexpr std::size_t kNameBegin = 8, kNameEnd = 13;
  for (std::size_t cut = 0; cut < kExample.size(); ++cut) {
    Meals read = ExampleDay();
    const FileError expected =
        cut >= kNameBegin && cut < kNameEnd ? FileError::BadClass : FileError::EndOfFile;
    EXPECT_EQ(ReadDay(std::span(kExample.data(), cut), read), expected) << "cut at " << cut;
    EXPECT_TRUE(AllEmpty(read)) << "cut at " << cut;
  }
}

TEST(DayReader, RefusesRecordsThatAreNotANewFood) {
  struct Case {
    const char* name;
    Bytes bytes;
    FileError error;
  };
  auto firstRecord = [](Builder b) { return b.Entry().EmptyMeals(5).bytes; };
  auto secondTag = [](std::uint16_t tag) {
    return Builder{}.Word(2).ClassRecord().Entry().Word(tag).Entry().EmptyMeals(5).bytes;
  };
  const Case cases[] = {
      {"class CMeal", firstRecord(Builder{}.Word(1).ClassRecord(0, "CMeal")), FileError::BadClass},
      {"class CDay", firstRecord(Builder{}.Word(1).ClassRecord(0, "CDay")), FileError::BadClass},
      {"class CRynDoc", firstRecord(Builder{}.Word(1).ClassRecord(0, "CRynDoc")),
       FileError::BadClass},
      {"class cfood", firstRecord(Builder{}.Word(1).ClassRecord(0, "cfood")), FileError::BadClass},
      {"class CFOOD", firstRecord(Builder{}.Word(1).ClassRecord(0, "CFOOD")), FileError::BadClass},
      {"class CFoodX", firstRecord(Builder{}.Word(1).ClassRecord(0, "CFoodX")),
       FileError::BadClass},
      {"empty class name", firstRecord(Builder{}.Word(1).ClassRecord(0, "")), FileError::BadClass},
      {"63-letter name", firstRecord(Builder{}.Word(1).ClassRecord(0, std::string(63, 'C'))),
       FileError::BadClass},
      {"64-letter name", firstRecord(Builder{}.Word(1).ClassRecord(0, std::string(64, 'C'))),
       FileError::BadClass},
      {"name length 0xFFFF", Builder{}.Word(1).Word(kClassTag).Word(0).Word(0xFFFF).bytes,
       FileError::BadClass},
      {"schema 1", firstRecord(Builder{}.Word(1).ClassRecord(1)), FileError::BadSchema},
      {"schema 0xFFFF", firstRecord(Builder{}.Word(1).ClassRecord(0xFFFF)), FileError::BadSchema},
      {"wrong name and schema", firstRecord(Builder{}.Word(1).ClassRecord(1, "CMeal")),
       FileError::BadClass},
      {"no object tag", firstRecord(Builder{}.Word(1).Word(0x0000)), FileError::BadClass},
      {"object reference 1", firstRecord(Builder{}.Word(1).Word(0x0001)), FileError::BadClass},
      {"object reference 2", firstRecord(Builder{}.Word(1).Word(0x0002)), FileError::BadClass},
      {"object reference 0x7FFF", firstRecord(Builder{}.Word(1).Word(0x7FFF)), FileError::BadClass},
      {"class reference before any class", firstRecord(Builder{}.Word(1).Word(kFirstClassRef)),
       FileError::BadIndex},
      {"class reference 0", firstRecord(Builder{}.Word(1).Word(0x8000)), FileError::BadIndex},
      {"second entry refers to the first entry", secondTag(0x8002), FileError::BadIndex},
      {"second entry refers to itself", secondTag(0x8003), FileError::BadIndex},
      {"second entry refers past the counter", secondTag(0xFFFE), FileError::BadIndex},
      {"second entry is the first again", secondTag(0x0002), FileError::BadClass},
      {"all bytes 0xFF", Bytes(4096, 0xFF), FileError::BadClass},
  };
  for (const Case& c : cases) {
    Meals read = ExampleDay();
    EXPECT_EQ(ReadDay(c.bytes, read), c.error) << c.name;
    EXPECT_TRUE(AllEmpty(read)) << c.name;
  }
}

TEST(DayReader, AClassRecordReadLaterCanBeReferredTo) {
  // Indices: class 1, entry 2, class 3, entry 4, entry 5 (class 3), entry 6 (class 1).
  const Bytes bytes = Builder{}
                          .Word(2)
                          .ClassRecord()
                          .Entry(34, 1.0f)
                          .ClassRecord()
                          .Entry(37, 2.0f)
                          .Word(2)
                          .Word(0x8003)
                          .Entry(161, 3.0f)
                          .Word(kFirstClassRef)
                          .Entry(180, 4.0f)
                          .EmptyMeals(4)
                          .bytes;
  Meals read;
  ASSERT_EQ(ReadDay(bytes, read), FileError::None);
  Meals expected;
  expected[0].Append({34, 1.0f});
  expected[0].Append({37, 2.0f});
  expected[1].Append({161, 3.0f});
  expected[1].Append({180, 4.0f});
  EXPECT_EQ(read, expected);
}

TEST(DayReader, TheIndexCounterLimitsADayTo32764Entries) {
  Meals read;
  EXPECT_EQ(ReadDay(OneMealDay(kMaxDayEntries), read), FileError::None);
  EXPECT_EQ(read[0].size(), kMaxDayEntries);
  EXPECT_EQ(ReadDay(OneMealDay(kMaxDayEntries + 1), read), FileError::BadIndex);

  // The same limit spread over all meals, as the writer spreads it.
  Bytes bytes;
  ASSERT_EQ(WriteDay(DayWithEntries(kMaxDayEntries), bytes), FileError::None);
  ASSERT_EQ(ReadDay(bytes, read), FileError::None);
  EXPECT_EQ(read, DayWithEntries(kMaxDayEntries));

  // A second class record takes an index too, leaving one entry less.
  auto twoClassRecords = [](std::size_t entries) {
    Builder b;
    b.Word(static_cast<std::uint16_t>(entries)).ClassRecord().Entry().ClassRecord().Entry();
    for (std::size_t i = 2; i < entries; ++i) b.Word(kFirstClassRef).Entry();
    return b.EmptyMeals(5).bytes;
  };
  EXPECT_EQ(ReadDay(twoClassRecords(kMaxDayEntries - 1), read), FileError::None);
  EXPECT_EQ(ReadDay(twoClassRecords(kMaxDayEntries), read), FileError::BadIndex);
}

TEST(DayReader, AmountsOutsideTheAmountBoxRangeAreLimited) {
  struct Case {
    float stored;
    float read;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const float belowTenth = std::nextafter(0.1f, 0.0f);
  const Case cases[] = {
      {nan, 1.0f},      {-nan, 1.0f},     {-inf, 1.0f},       {-5.0f, 1.0f}, {0.0f, 1.0f},
      {-0.0f, 1.0f},    {1e-45f, 0.1f},   {belowTenth, 0.1f}, {0.1f, 0.1f},  {0.25f, 0.25f},
      {99.99f, 99.99f}, {100.0f, 100.0f}, {1e30f, 100.0f},    {inf, 100.0f},
  };
  for (const Case& c : cases) {
    for (std::size_t entry = 0; entry < std::size(kExampleAmountOffsets); ++entry) {
      Bytes bytes = kExample;
      const auto bits = std::bit_cast<std::uint32_t>(c.stored);
      for (std::size_t i = 0; i < 4; ++i)
        bytes[kExampleAmountOffsets[entry] + i] = static_cast<std::uint8_t>(bits >> (8 * i));
      Meals read;
      ASSERT_EQ(ReadDay(bytes, read), FileError::None) << c.stored;
      EXPECT_EQ(std::bit_cast<std::uint32_t>(read[0][entry].amount),
                std::bit_cast<std::uint32_t>(c.read))
          << "entry " << entry << " stored " << c.stored << " read " << read[0][entry].amount;
    }
  }
}

TEST(DayReader, HugeCountsWithoutBytesEndQuickly) {
  Meals read;
  EXPECT_EQ(ReadDay(Builder{}.Word(0xFFFF).bytes, read), FileError::EndOfFile);
  EXPECT_EQ(ReadDay(Builder{}.EmptyMeals(5).Word(0xFFFF).bytes, read), FileError::EndOfFile);
  // Many entries promised, a few given.
  Bytes few = Builder{}.Word(0xFFFF).ClassRecord().Entry().Word(kFirstClassRef).Entry().bytes;
  EXPECT_EQ(ReadDay(few, read), FileError::EndOfFile);
  EXPECT_TRUE(AllEmpty(read));
}

TEST(DayWriter, RefusesMoreEntriesThanTheIndexAllows) {
  Bytes bytes = {1, 2, 3};
  EXPECT_EQ(WriteDay(DayWithEntries(kMaxDayEntries + 1), bytes), FileError::BadIndex);
  EXPECT_TRUE(bytes.empty());
}

// ---- Files ----

Bytes FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteFileBytes(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0);
  return info.st_mode & 07777;
}

constexpr uid_t kNobody = 65534;
constexpr int kChildCouldNotDrop = 250;

struct ChildOptions {
  bool unprivileged = false;  // as a user whom mode bits bind, also when we are root
  rlim_t fileSizeLimit = RLIM_INFINITY;
};

// Runs fn in a forked child and gives its result; nullopt when the child could not become
// an unprivileged user.
std::optional<FileError> InChild(const std::function<FileError()>& fn, ChildOptions options) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (options.unprivileged && ::geteuid() == 0) {
      if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
        ::_exit(kChildCouldNotDrop);
    }
    if (options.fileSizeLimit != RLIM_INFINITY) {
      // Writing past the limit then fails with EFBIG instead of killing the child.
      IgnoreFileSizeSignal();
      const rlimit limit{options.fileSizeLimit, options.fileSizeLimit};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(kChildCouldNotDrop);
    }
    ::_exit(static_cast<int>(fn()));
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
    ADD_FAILURE() << "child did not finish";
    return std::nullopt;
  }
  if (WEXITSTATUS(status) == kChildCouldNotDrop) return std::nullopt;
  return static_cast<FileError>(WEXITSTATUS(status));
}

class DayFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "dayfile-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    // Others may pass, so that an unprivileged child reaches the files below.
    fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    day_ = folder_ / "day.kv2";
  }
  void TearDown() override {
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(folder_, ignored))
      if (entry.is_directory(ignored))
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(folder_, ignored);
  }

  fs::path folder_;
  fs::path day_;
};

TEST_F(DayFile, SaveWritesTheDayBytesAndOpenReadsThem) {
  ASSERT_EQ(SaveDayFile(day_, ExampleDay()), FileError::None);
  EXPECT_EQ(FileBytes(day_), kExample);
  Meals read;
  ASSERT_EQ(ReadDayFile(day_, read), FileError::None);
  EXPECT_EQ(read, ExampleDay());

  // Saving again replaces the file and leaves nothing else beside it.
  const Meals bigger = DayWithEntries(100);
  ASSERT_EQ(SaveDayFile(day_, bigger), FileError::None);
  ASSERT_EQ(ReadDayFile(day_, read), FileError::None);
  EXPECT_EQ(read, bigger);
  EXPECT_EQ(Names(folder_), std::set<std::string>{"day.kv2"});
}

TEST_F(DayFile, SavedFixtureOpens) {
  Meals read;
  ASSERT_EQ(ReadDayFile(fs::path(KV_FIXTURES_DIR) / "days" / "example.kv2", read), FileError::None);
  EXPECT_EQ(read, ExampleDay());
  ASSERT_EQ(ReadDayFile(fs::path(KV_FIXTURES_DIR) / "days" / "empty.kv2", read), FileError::None);
  EXPECT_TRUE(AllEmpty(read));
  EXPECT_EQ(ReadDayFile(fs::path(KV_FIXTURES_DIR) / "days" / "truncated.kv2", read),
            FileError::EndOfFile);
}

TEST_F(DayFile, OpenFailures) {
  WriteFileBytes(folder_ / "plain", kExample);
  ASSERT_EQ(::mkfifo((folder_ / "pipe.kv2").c_str(), 0600), 0);
  struct Case {
    fs::path path;
    FileError error;
  };
  const Case cases[] = {
      {folder_ / "missing.kv2", FileError::NotFound},
      {folder_ / "missing" / "day.kv2", FileError::NotFound},
      {folder_ / "plain" / "day.kv2", FileError::NotFound},
      {folder_, FileError::NotFound},
      {folder_ / "pipe.kv2", FileError::Other},  // must not wait for a writer
      {"", FileError::NotFound},
  };
  for (const Case& c : cases) {
    Meals read = ExampleDay();
    EXPECT_EQ(ReadDayFile(c.path, read), c.error) << c.path;
    EXPECT_TRUE(AllEmpty(read)) << c.path;
    FileError error = FileError::Other;
    EXPECT_EQ(DayFileTotals(BuiltInFoods(), c.path, &error), NutrientValues{}) << c.path;
    EXPECT_EQ(error, FileError::None) << c.path;
  }
}

TEST_F(DayFile, UnreadableFileIsAccessDenied) {
  WriteFileBytes(day_, kExample);
  fs::permissions(day_, fs::perms::none);
  const auto error = InChild(
      [&] {
        Meals read;
        return ReadDayFile(day_, read);
      },
      {.unprivileged = true});
  if (!error) GTEST_SKIP() << "cannot run as an unprivileged user";
  EXPECT_EQ(*error, FileError::AccessDenied);
  const auto totalsError = InChild(
      [&] {
        FileError e = FileError::Other;
        return DayFileTotals(BuiltInFoods(), day_, &e) == NutrientValues{} ? e : FileError::Other;
      },
      {.unprivileged = true});
  EXPECT_EQ(totalsError, FileError::None);
}

TEST_F(DayFile, OpenReadsOnlyAsFarAsADayCanReach) {
  // A sparse file of a terabyte that begins with a day.
  WriteFileBytes(day_, kExample);
  if (::truncate(day_.c_str(), off_t{1} << 40) != 0) GTEST_SKIP() << "no sparse files here";
  Meals read;
  ASSERT_EQ(ReadDayFile(day_, read), FileError::None);
  EXPECT_EQ(read, ExampleDay());
}

TEST_F(DayFile, OpenTakesTheLongestDayTheReaderAccepts) {
  // Every entry with its own class record spends the indices on as many bytes as can be:
  // 16382 such entries, one more referring to a class.
  constexpr std::size_t kPairs = 16382;
  Builder b;
  b.Word(static_cast<std::uint16_t>(kPairs + 1));
  for (std::size_t i = 0; i < kPairs; ++i) b.ClassRecord().Entry(161, 2.0f);
  b.Word(kFirstClassRef).Entry(907, 3.0f).EmptyMeals(5);
  Bytes bytes = b.bytes;
  Meals fromBytes;
  ASSERT_EQ(ReadDay(bytes, fromBytes), FileError::None);
  bytes.resize(bytes.size() + 100000, 0xEE);
  WriteFileBytes(day_, bytes);
  Meals fromFile;
  ASSERT_EQ(ReadDayFile(day_, fromFile), FileError::None);
  EXPECT_EQ(fromFile, fromBytes);
  EXPECT_EQ(fromFile[0].size(), kPairs + 1);
}

TEST_F(DayFile, ReadingAFileAgreesWithReadingItsBytes) {
  // Records of 8 and 17 bytes mixed, so that the reader's buffer ends inside each kind.
  Builder mixed;
  constexpr std::size_t kMixedEntries = 10000;
  mixed.Word(kMixedEntries);
  for (std::size_t i = 0; i < kMixedEntries; ++i) {
    if (i % 7 == 0)
      mixed.ClassRecord();
    else
      mixed.Word(kFirstClassRef);
    mixed.Entry(static_cast<FoodCode>(i), 0.5f + static_cast<float>(i % 5));
  }
  mixed.EmptyMeals(5);
  Bytes corrupt = mixed.bytes;
  corrupt[corrupt.size() - 200] ^= 0x80;

  Bytes largest;
  ASSERT_EQ(WriteDay(DayWithEntries(kMaxDayEntries), largest), FileError::None);
  std::vector<Bytes> cases = {largest, OneMealDay(kMaxDayEntries + 1), mixed.bytes, corrupt};
  for (std::size_t cut = 32750; cut < 32790; ++cut)
    cases.emplace_back(mixed.bytes.begin(), mixed.bytes.begin() + static_cast<std::ptrdiff_t>(cut));

  for (std::size_t i = 0; i < cases.size(); ++i) {
    Meals fromBytes, fromFile;
    const FileError expected = ReadDay(cases[i], fromBytes);
    WriteFileBytes(day_, cases[i]);
    EXPECT_EQ(ReadDayFile(day_, fromFile), expected) << "case " << i;
    EXPECT_EQ(fromFile, fromBytes) << "case " << i;
  }
  Meals read;
  EXPECT_EQ(ReadDay(mixed.bytes, read), FileError::None);
  EXPECT_EQ(read[0].size(), kMixedEntries);
}

TEST_F(DayFile, SaveKeepsThePermissionBitsOfTheFileItReplaces) {
  WriteFileBytes(day_, kExample);
  ::chmod(day_.c_str(), 0640);
  ASSERT_EQ(SaveDayFile(day_, DayWithEntries(3)), FileError::None);
  EXPECT_EQ(ModeOf(day_), 0640u);
}

TEST_F(DayFile, ANewFileFollowsTheUmask) {
  for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{002}}) {
    const mode_t old = ::umask(mask);
    const fs::path path = folder_ / ("new" + std::to_string(mask) + ".kv2");
    EXPECT_EQ(SaveDayFile(path, ExampleDay()), FileError::None);
    ::umask(old);
    EXPECT_EQ(ModeOf(path), 0666u & ~mask) << "umask " << mask;
  }
}

TEST_F(DayFile, SaveThroughALinkUpdatesTheFileItNames) {
  const fs::path real = folder_ / "real.kv2";
  WriteFileBytes(real, Bytes(12, 0));
  fs::create_symlink("real.kv2", day_);
  ASSERT_EQ(SaveDayFile(day_, ExampleDay()), FileError::None);
  EXPECT_TRUE(fs::is_symlink(day_));
  EXPECT_EQ(FileBytes(real), kExample);
  EXPECT_EQ(Names(folder_), (std::set<std::string>{"day.kv2", "real.kv2"}));
}

// A link to no file yet: the file is made where the link points, and the link stays, also
// at the end of a chain and from a link in another folder.
TEST_F(DayFile, SaveThroughADanglingLinkMakesItsTarget) {
  fs::create_symlink("nowhere.kv2", day_);
  fs::create_symlink("day.kv2", folder_ / "chain.kv2");
  fs::create_directory(folder_ / "sub");
  fs::create_symlink("../made.kv2", folder_ / "sub" / "up.kv2");
  ASSERT_EQ(SaveDayFile(folder_ / "chain.kv2", ExampleDay()), FileError::None);
  ASSERT_EQ(SaveDayFile(folder_ / "sub" / "up.kv2", DayWithEntries(3)), FileError::None);
  EXPECT_TRUE(fs::is_symlink(day_));
  EXPECT_TRUE(fs::is_symlink(folder_ / "chain.kv2"));
  EXPECT_TRUE(fs::is_symlink(folder_ / "sub" / "up.kv2"));
  EXPECT_EQ(FileBytes(folder_ / "nowhere.kv2"), kExample);
  Meals read;
  ASSERT_EQ(ReadDayFile(folder_ / "made.kv2", read), FileError::None);
  EXPECT_EQ(read, DayWithEntries(3));
  EXPECT_EQ(Names(folder_),
            (std::set<std::string>{"chain.kv2", "day.kv2", "made.kv2", "nowhere.kv2", "sub"}));
  // Into a folder that does not exist: the link stays as it was.
  fs::create_symlink("gone/far.kv2", folder_ / "far.kv2");
  EXPECT_EQ(SaveDayFile(folder_ / "far.kv2", ExampleDay()), FileError::NotFound);
  EXPECT_EQ(fs::read_symlink(folder_ / "far.kv2"), "gone/far.kv2");
}

TEST_F(DayFile, SaveThroughALoopOfLinksIsRefused) {
  fs::create_symlink("b.kv2", folder_ / "a.kv2");
  fs::create_symlink("a.kv2", folder_ / "b.kv2");
  fs::create_symlink("self.kv2", folder_ / "self.kv2");
  for (const char* name : {"a.kv2", "b.kv2", "self.kv2"}) {
    EXPECT_EQ(SaveDayFile(folder_ / name, ExampleDay()), FileError::InvalidName) << name;
    EXPECT_TRUE(fs::is_symlink(folder_ / name)) << name;
  }
  EXPECT_EQ(fs::read_symlink(folder_ / "a.kv2"), "b.kv2");
  EXPECT_EQ(Names(folder_), (std::set<std::string>{"a.kv2", "b.kv2", "self.kv2"}));
}

// What killed saves left beside a day goes when it is saved, opened or listed by the plan:
// temporary files whose writer has gone and a lock side file that nobody holds. A running
// writer's files, another day's and names we do not make stay.
TEST_F(DayFile, LeftoversOfKilledSavesAreRemoved) {
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
  const std::string dead = std::to_string(gone);
  const std::set<std::string> stale = {".day.kv2." + dead + ".abcd1234.tmp", ".day.kv2.lock"};
  const std::set<std::string> kept = {
      ".day.kv2." + std::to_string(::getpid()) + ".abcd1234.tmp",  // a writer that runs
      ".day.kv2.1.abcd1234.tmp",                                   // another one
      ".other.kv2." + dead + ".abcd1234.tmp",                      // another day's
      ".other.kv2.lock",
      ".day.kv2.abcd1234.tmp",           // no writer named
      ".day.kv2." + dead + ".abcd.tmp",  // not a name we make
      ".day.kv2." + dead + ".abcd1234.tmp.kv2",
      "day.kv2",
  };
  const std::string listed[] = {"day.kv2", "empty.kv2"};
  const std::function<void()> ways[] = {
      [&] { EXPECT_EQ(SaveDayFile(day_, ExampleDay()), FileError::None); },
      [&] { RemoveSaveLeftovers(day_); },
      [&] { RemoveSaveLeftovers(folder_, listed); },
  };
  for (std::size_t way = 0; way < std::size(ways); ++way) {
    for (const std::string& name : stale) WriteFileBytes(folder_ / name, {});
    for (const std::string& name : kept) WriteFileBytes(folder_ / name, Bytes(5, 1));
    ways[way]();
    EXPECT_EQ(Names(folder_), kept) << "way " << way;
  }
  // A lock that is held stays.
  FileLock held;
  ASSERT_EQ(held.Acquire(day_, 0ms), FileError::None);
  RemoveSaveLeftovers(day_);
  EXPECT_TRUE(fs::exists(folder_ / ".day.kv2.lock"));
}

// While a save is under way its temporary file is the user's alone, whatever the umask and
// the replaced file's mode; the final mode comes just before the rename. A save killed by
// the file size limit half way shows the temporary file as it was.
TEST_F(DayFile, TheTemporaryFileIsPrivateUntilTheRename) {
  const mode_t oldMask = ::umask(022);
  struct Case {
    const char* name;
    std::optional<mode_t> replaced;  // the mode of the file saved over, if any
    mode_t final;
  };
  const Case cases[] = {
      {"new.kv2", std::nullopt, 0644}, {"day.kv2", 0644, 0644}, {"group.kv2", 0660, 0660}};
  const Meals day = DayWithEntries(100);
  Bytes bytes;
  ASSERT_EQ(WriteDay(day, bytes), FileError::None);
  for (const Case& c : cases) {
    const fs::path path = folder_ / c.name;
    if (c.replaced) {
      WriteFileBytes(path, kExample);
      ::chmod(path.c_str(), *c.replaced);
    }
    const std::set<std::string> before = Names(folder_);
    const pid_t writer = ::fork();
    if (writer == 0) {
      const rlimit noCore{0, 0};
      const rlimit half{bytes.size() / 2, bytes.size() / 2};
      ::setrlimit(RLIMIT_CORE, &noCore);
      ::setrlimit(RLIMIT_FSIZE, &half);
      ::signal(SIGXFSZ, SIG_DFL);
      (void)SaveDayFile(path, day);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << c.name << " " << status;
    std::set<std::string> left = Names(folder_);
    for (const std::string& name : before) left.erase(name);
    left.erase("." + std::string(c.name) + ".lock");
    ASSERT_EQ(left.size(), 1u) << c.name;
    const fs::path temporary = folder_ / *left.begin();
    EXPECT_EQ(fs::file_size(temporary), bytes.size() / 2) << c.name;
    EXPECT_EQ(ModeOf(temporary), 0600u) << c.name;

    ASSERT_EQ(SaveDayFile(path, day), FileError::None) << c.name;
    EXPECT_EQ(ModeOf(path), c.final) << c.name;
    EXPECT_FALSE(fs::exists(temporary)) << c.name;
  }
  ::umask(oldMask);
}

// The lock another writer holds keeps the save waiting, then refused with the file as it
// was; through a link it is the same lock. No side file is left either way.
TEST_F(DayFile, SaveWaitsForAnotherWritersLockThenGivesUp) {
  WriteFileBytes(day_, kExample);
  fs::create_symlink("day.kv2", folder_ / "link.kv2");
  for (const fs::path& locked : {day_, folder_ / "link.kv2"}) {
    FileLock other;
    ASSERT_EQ(other.Acquire(locked, 0ms), FileError::None) << locked;
    EXPECT_EQ(SaveDayFile(day_, DayWithEntries(3), 20ms), FileError::AccessDenied) << locked;
    EXPECT_EQ(FileLock().Acquire(day_, 0ms), FileError::AccessDenied) << locked;
    EXPECT_EQ(FileBytes(day_), kExample);
  }
  ASSERT_EQ(SaveDayFile(day_, DayWithEntries(3), 20ms), FileError::None);
  EXPECT_EQ(Names(folder_), (std::set<std::string>{"day.kv2", "link.kv2"}));
  // The side file of a holder that was killed is taken over and removed.
  WriteFileBytes(folder_ / ".day.kv2.lock", {});
  ASSERT_EQ(SaveDayFile(day_, ExampleDay(), 20ms), FileError::None);
  EXPECT_EQ(Names(folder_), (std::set<std::string>{"day.kv2", "link.kv2"}));
}

// A save that knows what the file held replaces it only while it still holds that, or nothing,
// and tells what it wrote; a file changed since stays as the other writer left it.
TEST_F(DayFile, ASaveThatKnowsTheFileReplacesOnlyWhatItKnows) {
  ASSERT_EQ(SaveDayFile(day_, ExampleDay()), FileError::None);
  const FileIdentity known = IdentityOfFile(day_);
  FileIdentity written;
  ASSERT_EQ(SaveDayFile(day_, DayWithEntries(2), kSaveLockWait, &known, &written), FileError::None);
  EXPECT_EQ(written, IdentityOfFile(day_));
  EXPECT_NE(written, known);

  // Another writer since: refused, its day stays, no temporary file is left.
  ASSERT_EQ(SaveDayFile(day_, DayWithEntries(3)), FileError::None);
  const std::vector<std::uint8_t> theirs = FileBytes(day_);
  EXPECT_EQ(SaveDayFile(day_, DayWithEntries(4), kSaveLockWait, &written),
            FileError::ChangedOnDisk);
  EXPECT_EQ(FileBytes(day_), theirs);
  EXPECT_EQ(Names(folder_), std::set<std::string>{"day.kv2"});
  // Gone: nothing to lose.
  fs::remove(day_);
  EXPECT_EQ(SaveDayFile(day_, DayWithEntries(4), kSaveLockWait, &written), FileError::None);
}

// The check comes once the new bytes are on disk beside the file, just before the rename: a
// change made up to then is seen, and the file is left as it was made.
TEST_F(DayFile, TheCheckComesJustBeforeTheFileIsReplaced) {
  WriteFileBytes(day_, kExample);
  std::set<std::string> besideAtCheck;
  const auto change = [&] {
    besideAtCheck = Names(folder_);
    Bytes longer = FileBytes(day_);
    longer.push_back(0);
    WriteFileBytes(day_, longer);  // changed in place
    return CheckUnchanged(day_, IdentityOfBytes(kExample));
  };
  EXPECT_EQ(SaveFileAtomically(day_, std::vector<std::uint8_t>(12, 0), std::nullopt, change),
            FileError::ChangedOnDisk);
  EXPECT_EQ(besideAtCheck.size(), 2u);  // the day and the new bytes, written
  EXPECT_EQ(FileBytes(day_).size(), kExample.size() + 1);
  EXPECT_EQ(Names(folder_), std::set<std::string>{"day.kv2"});
}

// The window's thread and the recovery writer's save at the same time; each save lands. (A
// thread sanitizer sees that they share nothing unguarded.)
TEST_F(DayFile, TwoThreadsSaveAtOnce) {
  constexpr int kSaves = 200;
  std::vector<FileError> errors(2, FileError::None);
  const auto saves = [&](int thread) {
    const fs::path path = folder_ / ("day" + std::to_string(thread) + ".kv2");
    for (int i = 0; i < kSaves && errors[thread] == FileError::None; ++i)
      errors[thread] = SaveFileAtomically(path, std::vector<std::uint8_t>(12 + i % 7, 0));
  };
  std::thread other(saves, 1);
  saves(0);
  other.join();
  EXPECT_EQ(errors, std::vector<FileError>(2, FileError::None));
  EXPECT_EQ(Names(folder_), (std::set<std::string>{"day0.kv2", "day1.kv2"}));
}

// Writers that each read the day, add an entry and save it under the lock lose nothing.
TEST_F(DayFile, LockedUpdatesOfOneDayAllLand) {
  constexpr int kWriters = 6;
  constexpr int kEntriesEach = 10;
  std::vector<pid_t> writers;
  for (int w = 0; w < kWriters; ++w) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      for (int i = 0; i < kEntriesEach; ++i) {
        FileLock lock;
        if (lock.Acquire(day_, std::chrono::seconds(30)) != FileError::None) ::_exit(1);
        Meals meals;
        const FileError read = ReadDayFile(day_, meals);
        if (read != FileError::None && read != FileError::NotFound) ::_exit(2);
        meals[static_cast<std::size_t>(w)].Append({static_cast<FoodCode>(i), 1.0f});
        if (SaveDayFile(day_, meals, lock) != FileError::None) ::_exit(3);
      }
      ::_exit(0);
    }
    writers.push_back(pid);
  }
  for (const pid_t pid : writers) {
    int status = -1;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  Meals read;
  ASSERT_EQ(ReadDayFile(day_, read), FileError::None);
  for (int w = 0; w < kWriters; ++w)
    EXPECT_EQ(read[static_cast<std::size_t>(w)].size(), kEntriesEach);
  EXPECT_EQ(Names(folder_), std::set<std::string>{"day.kv2"});
}

// Whatever another user puts where the lock side file goes, a pipe, a link or a folder, the
// save is refused at once as "opened by someone else" and writes nothing; a pipe does not make
// it wait for a writer (the alarm ends a child that hangs).
TEST_F(DayFile, ALockSideFileThatIsNoRegularFileRefusesTheSave) {
  WriteFileBytes(day_, kExample);
  const fs::path lock = folder_ / ".day.kv2.lock";
  const fs::path elsewhere = folder_ / "elsewhere";
  const std::function<void()> plants[] = {
      [&] { ASSERT_EQ(::mkfifo(lock.c_str(), 0644), 0); },
      [&] { fs::create_symlink("elsewhere", lock); },
      [&] {
        WriteFileBytes(elsewhere, {});
        fs::create_symlink("elsewhere", lock);
      },
      [&] { fs::create_directory(lock); },
  };
  const auto save = [&] {
    ::alarm(10);
    return SaveDayFile(day_, DayWithEntries(3), 20ms);
  };
  for (std::size_t i = 0; i < std::size(plants); ++i) {
    plants[i]();
    const std::set<std::string> planted = Names(folder_);
    // As another user where we can: the pipe is then not ours to open for writing.
    std::optional<FileError> error = InChild(save, {.unprivileged = true});
    if (!error) error = InChild(save, {});
    EXPECT_EQ(error, FileError::AccessDenied) << "plant " << i;
    EXPECT_EQ(FileBytes(day_), kExample) << "plant " << i;
    EXPECT_EQ(Names(folder_), planted) << "plant " << i;
    RemoveSaveLeftovers(day_);
    EXPECT_EQ(Names(folder_), planted) << "plant " << i;
    fs::remove(lock);
    fs::remove(elsewhere);
  }
}

// In a sticky folder that others may write, a link is followed only when it is the user's
// own or the folder owner's, as the kernel follows links there: another user's link to a
// file of the user's, or to no file yet, is refused and nothing is written. Without the
// sticky bit the folder protects nothing and the link is followed.
TEST_F(DayFile, LinksInASharedStickyFolderAreFollowedOnlyWhenTrusted) {
  if (::geteuid() != 0) GTEST_SKIP() << "making another user's links needs root";
  constexpr uid_t kNeighbour = kNobody - 1;
  const fs::path home = folder_ / "home";
  fs::create_directory(home);
  ASSERT_EQ(::chown(home.c_str(), kNobody, kNobody), 0);
  const fs::path victim = home / "victim.kv2";
  struct Case {
    mode_t folderMode;
    uid_t linkOwner;
    bool dangling;
    bool followed;
  };
  const Case cases[] = {
      {01777, kNeighbour, false, false}, {01777, kNeighbour, true, false},
      {01770, kNeighbour, false, false},  // writable by the group
      {01777, kNobody, false, true},      // the user's own
      {01777, 0, false, true},            // the folder owner's
      {00777, kNeighbour, false, true},
  };
  Bytes saved;
  ASSERT_EQ(WriteDay(DayWithEntries(3), saved), FileError::None);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const fs::path shared = folder_ / ("shared" + std::to_string(i));
    fs::create_directory(shared);
    ASSERT_EQ(::chown(shared.c_str(), 0, kNobody), 0);
    ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
    WriteFileBytes(victim, kExample);
    ASSERT_EQ(::chown(victim.c_str(), kNobody, kNobody), 0);
    const fs::path made = home / ("made" + std::to_string(i) + ".kv2");
    const fs::path link = shared / "day.kv2";
    fs::create_symlink(c.dangling ? made : victim, link);
    ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, kNobody), 0);

    const auto error =
        InChild([&] { return SaveDayFile(link, DayWithEntries(3)); }, {.unprivileged = true});
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, c.followed ? FileError::None : FileError::InvalidName) << "case " << i;
    EXPECT_EQ(FileBytes(victim), c.followed ? saved : kExample) << "case " << i;
    EXPECT_FALSE(fs::exists(made)) << "case " << i;
    EXPECT_EQ(Names(shared), std::set<std::string>{"day.kv2"}) << "case " << i;
    EXPECT_TRUE(fs::is_symlink(link)) << "case " << i;
  }
}

// Another user's file in a shared sticky folder is not replaced (and so not handed the
// user's bytes under its owner), also by a user whom the folder would let replace it.
TEST_F(DayFile, AnotherUsersFileInASharedStickyFolderIsNotReplaced) {
  if (::geteuid() != 0) GTEST_SKIP() << "making another user's file needs root";
  ASSERT_EQ(::chmod(folder_.c_str(), 01777), 0);
  WriteFileBytes(day_, kExample);
  ASSERT_EQ(::chown(day_.c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(::chmod(day_.c_str(), 0666), 0);
  EXPECT_EQ(SaveFileAtomically(day_, Bytes(5, 1)), FileError::AccessDenied);
  EXPECT_EQ(FileBytes(day_), kExample);
  EXPECT_EQ(Names(folder_), std::set<std::string>{"day.kv2"});
}

// Every failed save leaves the old file byte for byte and no temporary file beside it.
class FailedSave : public DayFile {
 protected:
  void SetUp() override {
    DayFile::SetUp();
    WriteFileBytes(day_, kExample);
  }
  void ExpectOldFileUntouched() {
    EXPECT_EQ(FileBytes(day_), kExample);
    EXPECT_EQ(Names(folder_), std::set<std::string>{"day.kv2"});
  }
};

TEST_F(FailedSave, ReadOnlyFileIsNotReplaced) {
  ::chmod(day_.c_str(), 0444);
  EXPECT_EQ(SaveDayFile(day_, DayWithEntries(5)), FileError::AccessDenied);
  ExpectOldFileUntouched();
  EXPECT_EQ(ModeOf(day_), 0444u);
}

TEST_F(FailedSave, IntoAMissingFolder) {
  EXPECT_EQ(SaveDayFile(folder_ / "gone" / "day.kv2", ExampleDay()), FileError::NotFound);
  EXPECT_EQ(SaveDayFile(day_ / "day.kv2", ExampleDay()), FileError::NotFound);
  ExpectOldFileUntouched();
}

// Anyone may write the file itself: only the folder stands in the way, also when a killed
// save left the lock side file there, which the lock can still be taken on.
TEST_F(FailedSave, IntoAReadOnlyFolder) {
  ::chmod(day_.c_str(), 0666);
  for (const bool lockFileLeft : {false, true}) {
    if (lockFileLeft) WriteFileBytes(folder_ / ".day.kv2.lock", {});
    ::chmod(folder_.c_str(), 0555);
    const auto error =
        InChild([&] { return SaveDayFile(day_, DayWithEntries(5)); }, {.unprivileged = true});
    ::chmod(folder_.c_str(), 0755);
    if (!error) GTEST_SKIP() << "cannot run as an unprivileged user";
    EXPECT_EQ(*error, FileError::FolderNotWritable) << lockFileLeft;
    EXPECT_EQ(FileBytes(day_), kExample);
    fs::remove(folder_ / ".day.kv2.lock");
    EXPECT_EQ(Names(folder_), std::set<std::string>{"day.kv2"});
  }
}

TEST_F(FailedSave, OntoAFullFileSystem) {
  // The file size limit stands in for a full disk: the write fails part way with EFBIG.
  const Meals day = DayWithEntries(100);
  Bytes bytes;
  ASSERT_EQ(WriteDay(day, bytes), FileError::None);
  const rlim_t limit = bytes.size() / 2;
  const auto error = InChild([&] { return SaveDayFile(day_, day); }, {.fileSizeLimit = limit});
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(*error, FileError::DiskFull);
  ExpectOldFileUntouched();
}

TEST_F(FailedSave, MoreEntriesThanAFileHolds) {
  EXPECT_EQ(SaveDayFile(day_, DayWithEntries(kMaxDayEntries + 1)), FileError::BadIndex);
  ExpectOldFileUntouched();
}

TEST_F(FailedSave, NamesThatCannotBeADayFile) {
  fs::create_directory(folder_ / "folder.kv2");
  EXPECT_EQ(SaveDayFile(folder_ / "folder.kv2", ExampleDay()), FileError::InvalidName);
  EXPECT_TRUE(fs::is_empty(folder_ / "folder.kv2"));
  fs::remove(folder_ / "folder.kv2");
  EXPECT_EQ(SaveDayFile(folder_ / std::string(300, 'x'), ExampleDay()), FileError::InvalidName);
  EXPECT_EQ(SaveDayFile("", ExampleDay()), FileError::InvalidName);
  ExpectOldFileUntouched();
}

TEST_F(DayFile, TotalsOfASavedDay) {
  // Butter, pat (161: 5, 35, 0, 0, 4) at 2.5 in BREAKFAST and at 1 in DINNER.
  Meals day;
  day[0].Append({161, 2.5f});
  day[4].Append({161, 1.0f});
  ASSERT_EQ(SaveDayFile(day_, day), FileError::None);
  FileError error = FileError::Other;
  EXPECT_EQ(DayFileTotals(BuiltInFoods(), day_, &error), NutrientValues(17, 122, 0, 0, 14));
  EXPECT_EQ(error, FileError::None);
  EXPECT_EQ(DayFileTotals(BuiltInFoods(), day_), DayTotal(BuiltInFoods(), day));
}

TEST_F(DayFile, TotalsOfAFileThatOpensButDoesNotRead) {
  Bytes bytes = kExample;
  bytes[8] = 'c';  // "cFood"
  WriteFileBytes(day_, bytes);
  FileError error = FileError::None;
  EXPECT_EQ(DayFileTotals(BuiltInFoods(), day_, &error), NutrientValues{});
  EXPECT_EQ(error, FileError::BadClass);
  WriteFileBytes(day_, Bytes(kExample.begin(), kExample.end() - 1));
  EXPECT_EQ(DayFileTotals(BuiltInFoods(), day_, &error), NutrientValues{});
  EXPECT_EQ(error, FileError::EndOfFile);
}

}  // namespace
}  // namespace kelvora
