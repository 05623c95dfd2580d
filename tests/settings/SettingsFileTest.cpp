// The settings file: defaults, first write, rewrites that keep the rest, bad values, limits,
// the index's ranges, the units and the body values in them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "settings/SettingsFile.h"
#include "settings/SettingsIndex.h"

namespace kelvora {
namespace {

namespace fs = std::filesystem;

// The tests run SettingsFile and the settings index against real files below a temporary folder
// made afresh for each test. NewPath names a file that does not exist yet, WriteRaw puts exact
// bytes there as an outside editor would, and ReadRaw fetches what a write left. Most tests
// therefore compare whole files byte for byte, so a lost comment, blank line or line end shows as
// a failure.
class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so it needs a writable string of its own;
    // root_ is set only once the folder exists.
    std::string pattern = (fs::temp_directory_path() / "settings-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override {
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(root_);
  }

  // Only names the path: neither cfg1, cfg2 and so on nor the file is created. A test can thus
  // start from a missing file, and the files of one test never share a folder.
  fs::path NewPath() { return root_ / ("cfg" + std::to_string(++fileNumber_)) / "test.ini"; }

  // The folder is made first because NewPath does not make it. An existing file is replaced, and
  // binary mode passes carriage returns and zero bytes through unchanged. The stream is a
  // temporary, so the bytes are in the file when the statement ends.
  static void WriteRaw(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // A file that cannot be opened reads as an empty string, not as an error.
  static std::string ReadRaw(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path root_;
  int fileNumber_ = 0;
};

TEST_F(SettingsFileTest, DefaultPathFollowsTheEnvironment) {
  // Copied into strings because setenv may invalidate what getenv returned. The checks below are
  // all EXPECT, so a failed one still reaches the lines that put the environment back for later
  // tests.
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  const std::string config = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
  ::setenv("HOME", root_.c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
  EXPECT_EQ(SettingsFile::DefaultPath("kelvora"), root_ / "config" / "kelvora.ini");
  EXPECT_EQ(ProgramSettingsPath(), root_ / "config" / "kelvora.ini");
  // Empty or relative: the default folder.
  ::setenv("XDG_CONFIG_HOME", "", 1);
  EXPECT_EQ(SettingsFile::DefaultPath("kelvora"), root_ / ".config" / "kelvora.ini");
  ::setenv("XDG_CONFIG_HOME", "relative/config", 1);
  EXPECT_EQ(SettingsFile::DefaultPath("kelvora"), root_ / ".config" / "kelvora.ini");
  ::setenv("HOME", home.c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
}

TEST_F(SettingsFileTest, MissingFileGivesDefaultsAndReadsCreateNothing) {
  const SettingsFile file(NewPath());
  EXPECT_EQ(file.Int("Fat Warning", "Percent", 30), 30);
  EXPECT_FALSE(file.Value("Recent File List", "File1"));
  // The parent folder is checked, not just the file: a read must not even prepare the place for a
  // later write.
  EXPECT_FALSE(fs::exists(file.Path().parent_path()));
}

TEST_F(SettingsFileTest, FirstWriteCreatesFolderAndFileAndLeavesNoTemporary) {
  SettingsFile file(NewPath());
  ASSERT_TRUE(file.WriteInt("Caloric Need", "Age", 41));
  EXPECT_EQ(ReadRaw(file.Path()), "[Caloric Need]\nAge=41\n");
  ASSERT_TRUE(file.WriteInt("Caloric Need", "Weight", 150));
  ASSERT_TRUE(file.WriteInt("BMI", "Sex", 0));
  // A key joins its existing section, while a new section goes to the end after one blank line.
  // The first section of a new file gets no blank line before it.
  EXPECT_EQ(ReadRaw(file.Path()), "[Caloric Need]\nAge=41\nWeight=150\n\n[BMI]\nSex=0\n");
  // The default, 180, differs from the stored 150, so a read that missed the key could not pass.
  EXPECT_EQ(file.Int("Caloric Need", "Weight", 180), 150);
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(file.Path().parent_path()))
    ++entries;
  // The one entry is the settings file itself; a temporary file left behind would make it two.
  EXPECT_EQ(entries, 1);
}

TEST_F(SettingsFileTest, RewriteKeepsEverythingElseAndMatchesNamesWithoutCase) {
  SettingsFile file(NewPath());
  // Holds near misses on purpose: blanks around the equals sign, a line without one, the same key
  // in another section, and a second section whose name differs only in case.
  const std::string before =
      "; written by hand\n"
      "[Fat Warning]\n"
      "Percent = 25\n"
      "Colour=red\n"
      "\n"
      "[Other]\n"
      "junk line without equals\n"
      "Percent=77\n"
      "\n"
      "[fat warning]\n"
      "Percent=12\n";
  WriteRaw(file.Path(), before);
  // The first section of a name is the one read and written.
  EXPECT_EQ(file.Int("FAT WARNING", "percent", 30), 25);
  ASSERT_TRUE(file.WriteInt("fat Warning", "PERCENT", 40));
  std::string expected = before;
  // Only the first match, 13 characters with its line end, is replaced. The new line takes the key
  // as the caller spelled it, without blanks, while the section line keeps its own spelling.
  expected.replace(expected.find("Percent = 25\n"), 13, "PERCENT=40\n");
  EXPECT_EQ(ReadRaw(file.Path()), expected);
  // A new key goes to the end of its section, before the blank line.
  ASSERT_TRUE(file.WriteInt("Fat Warning", "Extra", 1));
  expected.replace(expected.find("Colour=red\n"), 11, "Colour=red\nExtra=1\n");
  EXPECT_EQ(ReadRaw(file.Path()), expected);
  EXPECT_EQ(file.Int("Other", "Percent", 0), 77);
}

TEST_F(SettingsFileTest, WindowsLineEndsAreKept) {
  SettingsFile file(NewPath());
  WriteRaw(file.Path(), "[A]\r\nX=1\r\n");
  // A carriage return left on the value would make it no number and give the default 0.
  EXPECT_EQ(file.Int("A", "X", 0), 1);
  ASSERT_TRUE(file.WriteInt("A", "Y", 2));
  ASSERT_TRUE(file.WriteInt("A", "X", 3));
  // The added line takes the file's own line end, and X is changed where it stands, so it stays
  // before Y although it was written later.
  EXPECT_EQ(ReadRaw(file.Path()), "[A]\r\nX=3\r\nY=2\r\n");
}

// An editor may start the file with UTF-8's byte-order mark: its first section is read, a
// write goes into it rather than into a second section of that name, and the mark stays.
TEST_F(SettingsFileTest, ByteOrderMarkBeforeTheFirstSection) {
  SettingsFile file(NewPath());
  const std::string bom = "\xEF\xBB\xBF";
  WriteRaw(file.Path(), bom + "[Recent File List]\nFile1=/days/mon.kv2\n");
  EXPECT_EQ(file.Value("Recent File List", "File1"), "/days/mon.kv2");
  ASSERT_TRUE(file.WriteValue("Recent File List", "File2", "/days/tue.kv2"));
  ASSERT_TRUE(file.WriteValue("Recent File List", "File1", "/days/wed.kv2"));
  EXPECT_EQ(ReadRaw(file.Path()),
            bom + "[Recent File List]\nFile1=/days/wed.kv2\nFile2=/days/tue.kv2\n");
  // A key on the first line, and a file of the mark alone.
  WriteRaw(file.Path(), bom + "X=1\n[S]\nK=2\n");
  EXPECT_EQ(file.Int("S", "K", 0), 2);
  WriteRaw(file.Path(), bom);
  ASSERT_TRUE(file.WriteInt("S", "K", 3));
  EXPECT_EQ(ReadRaw(file.Path()), bom + "[S]\nK=3\n");
}

TEST_F(SettingsFileTest, IntegerValues) {
  // None of the texts below stands for 1234, so a refused text cannot be mistaken for one that was
  // read.
  constexpr std::uint16_t kDefault = 1234;
  const struct {
    std::string text;
    std::uint16_t expected;
  } cases[] = {
      {"42", 42},
      {"  42 \t", 42},
      {"007", 7},
      {"0", 0},
      {"65535", 65535},
      {"65536", kDefault},
      {"99999999999999999999999", kDefault},
      {"-5", kDefault},
      {"+5", kDefault},
      {"42abc", kDefault},
      {"4 2", kDefault},
      {"0x10", kDefault},
      {"4.5", kDefault},
      {"", kDefault},
      {"\"42\"", 42},
  };
  // A text counts only as a whole: 42abc gives the default, not 42. Outer blanks and a pair of
  // quotes are taken off, and leading zeros do not mean octal. 65535 is the largest value 16 bits
  // hold; 65536 must give the default instead of wrapping to 0.
  for (const auto& c : cases) {
    SettingsFile file(NewPath());
    WriteRaw(file.Path(), "[S]\nK=" + c.text + "\n");
    EXPECT_EQ(file.Int("S", "K", kDefault), c.expected) << '"' << c.text << '"';
  }
}

TEST_F(SettingsFileTest, IntegersAreWrittenAsSignedText) {
  SettingsFile file(NewPath());
  ASSERT_TRUE(file.WriteInt("S", "Neg", -5));
  ASSERT_TRUE(file.WriteInt("S", "Big", 70000));
  EXPECT_EQ(ReadRaw(file.Path()), "[S]\nNeg=-5\nBig=70000\n");
  // WriteInt stores numbers that Int does not accept: -5 and 70000 stand in the file as written,
  // but both read back as the default, 9.
  EXPECT_EQ(file.Int("S", "Neg", 9), 9);
  EXPECT_EQ(file.Int("S", "Big", 9), 9);
}

TEST_F(SettingsFileTest, NeverCached) {
  SettingsFile file(NewPath());
  ASSERT_TRUE(file.WriteInt("S", "K", 1));
  EXPECT_EQ(file.Int("S", "K", 0), 1);
  WriteRaw(file.Path(), "[S]\nK=2\n");
  EXPECT_EQ(file.Int("S", "K", 0), 2);
  fs::remove(file.Path());
  EXPECT_EQ(file.Int("S", "K", 0), 0);
  // A change made outside between two writes survives the second write.
  ASSERT_TRUE(file.WriteInt("S", "K", 3));
  // Section T is added behind the object's back. The next write has to start from the file as it
  // is now; starting from remembered text would drop T.
  WriteRaw(file.Path(), ReadRaw(file.Path()) + "[T]\nL=4\n");
  ASSERT_TRUE(file.WriteInt("S", "K", 5));
  EXPECT_EQ(file.Int("T", "L", 0), 4);
}

TEST_F(SettingsFileTest, TextsRoundTrip) {
  // Each text holds something the format itself uses or a reader might trim: outer blanks, quotes,
  // a lone quote, an equals sign, brackets, a semicolon. All must come back byte for byte.
  const std::string values[] = {"/home/u/days/monday.kv2",
                                "  /tmp/a b.kv2  ",
                                "   ",
                                "\"x\"",
                                "\"",
                                "a=b [c]; d",
                                "",
                                "/tmp/M\xC3\xBCsli \xE2\x98\x95.kv2"};
  for (const std::string& value : values) {
    SettingsFile file(NewPath());
    ASSERT_TRUE(file.WriteValue("Recent File List", "File1", value)) << value;
    // The empty text must come back as an empty value, which is not the same as no value: a
    // missing key would fail here.
    EXPECT_EQ(file.Value("recent file list", "file1"), value);
  }
}

TEST_F(SettingsFileTest, ValuesThatCannotStandOnOneLineAreRefused) {
  SettingsFile file(NewPath());
  ASSERT_TRUE(file.WriteValue("S", "File1", "/tmp/a.kv2"));
  const std::string before = ReadRaw(file.Path());
  // Written as it is, this text would end its line and start a section of its own.
  EXPECT_FALSE(file.WriteValue("S", "File1", "/tmp/a\n[Evil]\nX=1"));
  // The length is given because a string built from the literal alone would stop at the zero byte
  // and test only "a".
  EXPECT_FALSE(file.WriteValue("S", "File1", std::string("a\0b", 3)));
  // A line is split at an equals sign, so a key containing one could not be found again under its
  // name; a closing bracket in a section name has the same trouble.
  EXPECT_FALSE(file.WriteValue("S", "K=ey", "x"));
  EXPECT_FALSE(file.WriteValue("S]x", "Key", "x"));
  EXPECT_FALSE(file.WriteInt("", "Key", 1));
  // A line longer than the reader takes could never be read back.
  EXPECT_FALSE(file.WriteValue("S", "File1", std::string(20000, 'x')));
  EXPECT_EQ(ReadRaw(file.Path()), before);
}

TEST_F(SettingsFileTest, NoValueRemovesTheKey) {
  SettingsFile file(NewPath());
  ASSERT_TRUE(file.WriteValue("S", "A", "1"));
  ASSERT_TRUE(file.WriteValue("S", "B", "2"));
  ASSERT_TRUE(file.WriteValue("s", "a", std::nullopt));
  // The whole line goes, and the section line stays.
  EXPECT_EQ(ReadRaw(file.Path()), "[S]\nB=2\n");
  EXPECT_FALSE(file.Value("S", "A"));
  // Removing from a missing file creates nothing.
  SettingsFile missing(NewPath());
  // Success, since the key is already absent as asked.
  EXPECT_TRUE(missing.WriteValue("S", "A", std::nullopt));
  EXPECT_FALSE(fs::exists(missing.Path()));
}

TEST_F(SettingsFileTest, MalformedAndHugeFilesAreSurvived) {
  SettingsFile file(NewPath());
  std::string garbage;
  // 7919 is odd, so the bytes run through all 256 values every 256 steps, zero bytes, line ends
  // and brackets among them.
  for (int i = 0; i < 70000; ++i) garbage += static_cast<char>((i * 7919) % 256);
  garbage += "\n[S]\nK=7\n";
  WriteRaw(file.Path(), garbage);
  EXPECT_EQ(file.Int("S", "K", 0), 7);
  ASSERT_TRUE(file.WriteInt("S", "K", 8));
  EXPECT_EQ(file.Int("S", "K", 0), 8);
  EXPECT_EQ(ReadRaw(file.Path()).substr(0, 60000), garbage.substr(0, 60000));

  // A line over 16 KiB is kept but never read as a key, and keys after it still count.
  WriteRaw(file.Path(), "[S]\n" + std::string(100000, 'x') + "=1\nK=9\n");
  EXPECT_EQ(file.Int("S", std::string(100000, 'x'), 0), 0);
  EXPECT_EQ(file.Int("S", "K", 0), 9);
  // The longest line still read: 16382 characters of key and two for "=5" make exactly 16384, the
  // line end not counted.
  WriteRaw(file.Path(), "[S]\n" + std::string(16 * 1024 - 2, 'k') + "=5\n");
  EXPECT_EQ(file.Int("S", std::string(16 * 1024 - 2, 'k'), 0), 5);

  // Past the first MiB nothing is read, and the next write drops it.
  WriteRaw(file.Path(), "[S]\n" + std::string(3 << 20, 'y') + "\nK=9\n");
  // The run of y alone is 3 MiB, so K lies past the limit and the default comes back.
  EXPECT_EQ(file.Int("S", "K", 0), 0);
  ASSERT_TRUE(file.WriteInt("S", "K", 10));
  EXPECT_EQ(file.Int("S", "K", 0), 10);
  EXPECT_LE(fs::file_size(file.Path()), std::uintmax_t{1} << 20);
}

TEST_F(SettingsFileTest, AFolderInPlaceOfTheFileIsNotTouched) {
  SettingsFile file(NewPath());
  fs::create_directories(file.Path());
  EXPECT_EQ(file.Int("S", "K", 5), 5);
  EXPECT_FALSE(file.WriteInt("S", "K", 1));
  EXPECT_TRUE(fs::is_directory(file.Path()));
}

// Root writes into read-only folders, so as root the check runs in a child process as
// another user, who owns the folder.
TEST_F(SettingsFileTest, AReadOnlyFolderRefusesTheWriteAndKeepsTheFile) {
  SettingsFile file(NewPath());
  ASSERT_TRUE(file.WriteInt("S", "K", 1));
  const fs::path folder = file.Path().parent_path();
  constexpr uid_t kNobody = 65534;
  if (::geteuid() == 0) {
    // mkdtemp makes a folder only its owner can enter, so the other user must own the folders on
    // the way as well as the file.
    ASSERT_EQ(::chown(root_.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chown(file.Path().c_str(), kNobody, kNobody), 0);
  }
  // Reading and entering stay allowed, so the old value can still be read, but no entry can be
  // made or replaced in the folder.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  const auto check = [&file] { return !file.WriteInt("S", "K", 2) && file.Int("S", "K", 0) == 1; };
  if (::geteuid() == 0) {
    // Giving up root cannot be undone, so a child does it and the parent keeps its rights for the
    // clean-up.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The group is changed first, because after setuid the process may no longer change it. _exit
    // ends the child without the test framework's clean-up, which would remove the parent's
    // folder; the result travels as the exit status.
    if (child == 0) _exit(::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 && check() ? 0 : 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  } else {
    EXPECT_TRUE(check());
  }
  // Without write permission on the folder, TearDown could not delete the file in it.
  fs::permissions(folder, fs::perms::owner_all);
}

TEST(SettingsIndex, ValuesAreMovedIntoTheirRanges) {
  // Most values move to the nearer end of their range, as 80 to 75 or 10 to 57. The graph's
  // nutrient does not: 4 is kept, but 5 becomes 1.
  const struct {
    Setting setting;
    std::uint16_t stored;
    std::uint16_t read;
  } cases[] = {
      {Setting::FatWarningPercent, 100, 99}, {Setting::FatWarningPercent, 0, 0},
      {Setting::DesirableHeight, 10, 57},    {Setting::DesirableHeight, 80, 75},
      {Setting::DesirableSex, 7, 1},         {Setting::DesirableSex, 0, 0},
      {Setting::CaloricActivity, 14, 10},    {Setting::PlanDays, 0, 7},
      {Setting::PlanDays, 65535, 365},       {Setting::GraphNutrient, 5, 1},
      {Setting::GraphNutrient, 4, 4},        {Setting::PreviewPages, 65535, 65535},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MoveIntoRange(c.setting, c.stored), c.read)
        << InfoOf(c.setting).section << "/" << InfoOf(c.setting).key << " " << c.stored;
}

TEST_F(SettingsFileTest, TheIndexReadsDefaultsAndWritesTheFile) {
  SettingsFile file(NewPath());
  // A missing key gives the default as stored, and read moves it into range.
  EXPECT_EQ(ReadStoredSetting(Setting::CaloricActivity, file), 14);
  EXPECT_EQ(ReadSetting(Setting::CaloricActivity, file), 10);
  ASSERT_TRUE(WriteSetting(Setting::PlanDays, 90, file));
  // Only the value written appears; the defaults read before it are not stored.
  EXPECT_EQ(ReadRaw(file.Path()), "[Weight Control Plan]\nDays=90\n");
  EXPECT_EQ(ReadSetting(Setting::PlanDays, file), 90);
  ASSERT_TRUE(WriteTextSetting(InfoOf(Setting::RecentFile2), "/d/b.kv2", file));
  EXPECT_EQ(ReadTextSetting(InfoOf(Setting::RecentFile2), file), "/d/b.kv2");
  EXPECT_EQ(RecentFileSettings()[1].key, std::string_view("File2"));
}

TEST_F(SettingsFileTest, Units) {
  // 5 counts as metric just as 1 does, while "yes" is no number and gives US units, as the empty
  // file does.
  const struct {
    const char* file;
    UnitSystem units;
  } cases[] = {
      {"", UnitSystem::Us},
      {"[Units]\nMetric=1\n", UnitSystem::Metric},
      {"[Units]\nMetric=5\n", UnitSystem::Metric},
      {"[Units]\nMetric=0\n", UnitSystem::Us},
      {"[Units]\nMetric=yes\n", UnitSystem::Us},
  };
  for (const auto& c : cases) {
    SettingsFile file(NewPath());
    WriteRaw(file.Path(), c.file);
    EXPECT_EQ(ReadUnits(file), c.units) << c.file;
  }
}

// US values keep their meaning; a metric key counts only while it rounds to the US value.
TEST_F(SettingsFileTest, BodyValuesInMetricUnits) {
  // The us column is in pounds or inches, the metric one in tenths of a kilogram or whole
  // centimetres. 180 lb are 81.65 kg, giving 816. A stored 81.7 kg is 180.12 lb, which rounds to
  // 180, so 817 is kept; beside 190 lb it no longer fits, and the pounds are converted instead:
  // 86.18 kg, giving 862.
  const struct {
    const char* name;
    const char* file;
    BodyInput input;
    std::uint16_t us;
    std::uint16_t metric;
  } cases[] = {
      {"defaults", "", kBmiWeightInput, 180, 816},
      {"default height 180 is 85 in", "", kBmiHeightInput, 85, 216},
      {"default desirable height", "", kDesirableHeightInput, 66, 168},
      {"default plan weight", "", kPlanWeightInput, 180, 816},
      {"default ideal weight", "", kCaloricWeightInput, 180, 816},
      {"a US file of today", "[BMI]\nWeight=200\n", kBmiWeightInput, 200, 907},
      {"kilograms that round to the pounds", "[BMI]\nWeight=180\nWeight kg=81.7\n", kBmiWeightInput,
       180, 817},
      {"pounds changed since", "[BMI]\nWeight=190\nWeight kg=81.7\n", kBmiWeightInput, 190, 862},
      {"kilograms no number", "[BMI]\nWeight=180\nWeight kg=heavy\n", kBmiWeightInput, 180, 816},
      {"kilograms without pounds, default 180", "[BMI]\nWeight kg=81.7\n", kBmiWeightInput, 180,
       817},
      {"pounds moved into their range first", "[BMI]\nWeight=10\nWeight kg=4.5\n", kBmiWeightInput,
       50, 227},
      {"centimetres moved into their range", "[BMI]\nHeight=48\nHeight cm=121\n", kBmiHeightInput,
       48, 122},
      {"pounds moved before they convert", "[Recommended Weight]\nHeight=90\n",
       kDesirableHeightInput, 75, 191},
      {"centimetres that round to the inches", "[BMI]\nHeight=70\nHeight cm=177\n", kBmiHeightInput,
       70, 177},
      {"centimetres with a decimal are none", "[BMI]\nHeight=70\nHeight cm=177.5\n",
       kBmiHeightInput, 70, 178},
      {"the plan's kilograms",
       "[Weight Control Plan]\nCurrent Weight=150\nCurrent Weight kg=68.2\n", kPlanWeightInput, 150,
       682},
  };
  for (const auto& c : cases) {
    SettingsFile file(NewPath());
    WriteRaw(file.Path(), c.file);
    EXPECT_EQ(ReadBodySetting(c.input, UnitSystem::Us, file), c.us) << c.name;
    EXPECT_EQ(ReadBodySetting(c.input, UnitSystem::Metric, file), c.metric) << c.name;
  }
}

TEST_F(SettingsFileTest, MetricBodyValuesAreWrittenBesideThePounds) {
  SettingsFile file(NewPath());
  const std::uint16_t kilograms = 817;  // 180.12 lb
  // The pounds are written along with the kilograms because reading compares the two: beside other
  // pounds, 81.7 kg would be passed over.
  ASSERT_TRUE(WriteSetting(Setting::BmiWeight,
                           UsValueOf(kBmiWeightInput, UnitSystem::Metric, kilograms), file));
  ASSERT_TRUE(WriteSetting(Setting::BmiWeightKg, kilograms, file));
  ASSERT_TRUE(WriteSetting(Setting::BmiHeightCm, 178, file));
  // Kilograms are held as tenths, so 817 is stored as 81.7; centimetres are stored as they are.
  EXPECT_EQ(ReadRaw(file.Path()), "[BMI]\nWeight=180\nWeight kg=81.7\nHeight cm=178\n");
  EXPECT_EQ(ReadBodySetting(kBmiWeightInput, UnitSystem::Metric, file), kilograms);
  // 178 cm are 70.08 in, rounded to 70; a value already in US units passes through unchanged.
  EXPECT_EQ(UsValueOf(kBmiHeightInput, UnitSystem::Metric, 178), 70);
  EXPECT_EQ(UsValueOf(kBmiHeightInput, UnitSystem::Us, 70), 70);
  EXPECT_EQ(SettingOf(kPlanWeightInput, UnitSystem::Metric), Setting::PlanCurrentWeightKg);
}

}  // namespace
}  // namespace kelvora
