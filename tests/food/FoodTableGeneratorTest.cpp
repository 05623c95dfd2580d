// Reruns the food table generator against the USDA SR26 files when they are present.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace kelvora {
namespace {

namespace fs = std::filesystem;

// Runs the Python table generator as a child process and judges it by its exit status, its printed
// text and the files it leaves. The fixture first settles whether the source data and python3 are
// there, so a test body can rely on both. One test runs the generator with --check on the
// committed tables. The other feeds it damaged copies of the selection and compares the tables in
// a temporary folder byte for byte with the committed ones.
const fs::path kSource = KV_SOURCE_DIR;
const fs::path kGenerator = kSource / "scripts" / "foodtable" / "generate.py";
const fs::path kSelection = kSource / "scripts" / "foodtable" / "foods.tsv";
const fs::path kOutputs[] = {"src/base/tables/FoodTexts.inc", "src/food/tables/FoodValues.inc",
                             "src/food/tables/FoodGroups.inc", "src/food/tables/FoodSources.inc"};

// The same folder the generator uses when it is given none.
fs::path SrFolder() {
  // An empty variable counts as unset, the same rule SetUp uses to choose between failing and
  // skipping.
  if (const char* env = std::getenv("KV_SR26_DIR"); env && *env) return env;
  return kSource.parent_path() / "shared" / "data" / "usda-sr26";
}

// Keeps the shell from splitting a path at blanks or expanding it, which holds for paths that
// contain no single quote themselves.
std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

struct GeneratorRun {
  int status;
  std::string output;
};

GeneratorRun Generate(const std::string& arguments) {
  // The arguments go in unquoted, so callers quote their own paths. popen reads only standard
  // output, so 2>&1 is needed for error messages to reach the output.
  const std::string command =
      "python3 " + Quoted(kGenerator) + " --sr " + Quoted(SrFolder()) + " " + arguments + " 2>&1";
  // No exit code is -1, so a pipe that fails to open can't pass for a finished run.
  GeneratorRun run{-1, {}};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
  const int raw = pclose(pipe);
  // pclose returns a wait status, not the exit code itself. A child ended by a signal has no exit
  // code and keeps -1.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

std::string ReadFile(const fs::path& p) {
  // Binary mode keeps the bytes as stored for the comparisons. A file that can't be opened reads
  // as empty text.
  std::ifstream in(p, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class FoodTableGenerator : public ::testing::Test {
 protected:
  void SetUp() override {
    // Named on purpose (as CI does), the folder must be there.
    const char* named = std::getenv("KV_SR26_DIR");
    if (named && *named) {
      ASSERT_TRUE(fs::exists(SrFolder() / "ABBREV.txt")) << SrFolder();
    }
    if (!fs::exists(SrFolder() / "ABBREV.txt"))
      GTEST_SKIP() << "USDA SR26 files not found in " << SrFolder() << "; generator not rerun";
    if (std::system("python3 --version > /dev/null 2>&1") != 0)
      GTEST_SKIP() << "python3 not found; generator not rerun";
  }
};

TEST_F(FoodTableGenerator, CommittedTableMatchesTheSelectionAndSr) {
  const GeneratorRun run = Generate("--check");
  EXPECT_EQ(run.status, 0) << run.output;
}

// A selection that breaks a rule is refused and the output files stay as they were.
TEST_F(FoodTableGenerator, RefusesABrokenSelectionWithoutWriting) {
  // Each case swaps one piece of the selection; "from" must occur in it, or the test stops.
  struct Case {
    const char* what;
    std::string from, to;
  };
  const Case cases[] = {
      {"fixed row changed", "\tBeer, light (12 fl oz)", "\tBeer, lite (12 fl oz)"},
      {"weight above its maximum", "\t1542g\t-\tSherbet - gal", "\t1600g\t-\tSherbet - gal"},
      {"group out of order", "\tApple Jacks breakfast cereal, 1 cup (1 oz)",
       "\tZucchini Jacks breakfast cereal, 1 cup (1 oz)"},
      {"double quote in a text", "\tCola, regular (12 fl oz)", "\tCola, \"regular\" (12 fl oz)"},
      {"unknown SR measure", "\t14148\t2\t-\t", "\t14148\t99\t-\t"}};

  // The process id keeps parallel runs apart. Clearing first matters because a failed ASSERT below
  // returns before the final cleanup, and copy_file refuses an existing target.
  const fs::path dir = fs::temp_directory_path() / ("kv-foodtable-" + std::to_string(getpid()));
  fs::remove_all(dir);
  for (const fs::path& output : kOutputs) {
    fs::create_directories((dir / output).parent_path());
    fs::copy_file(kSource / output, dir / output);
  }
  const std::string selection = ReadFile(kSelection);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t at = selection.find(c.from);
    ASSERT_NE(at, std::string::npos);
    std::string broken = selection;
    broken.replace(at, c.from.size(), c.to);
    // The temporary stream closes at the end of this statement, so the generator reads a complete
    // file.
    std::ofstream(dir / "foods.tsv", std::ios::binary) << broken;

    const GeneratorRun run =
        Generate("--selection " + Quoted(dir / "foods.tsv") + " --out " + Quoted(dir));
    // Python also ends with 2 on bad command line arguments and with 1 on an uncaught exception,
    // so the message is checked as well.
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("nothing written"), std::string::npos) << run.output;
    for (const fs::path& output : kOutputs)
      EXPECT_EQ(ReadFile(dir / output), ReadFile(kSource / output)) << output;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace kelvora
