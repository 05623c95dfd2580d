// Runs the real kvtool binary in a temporary folder of its own and captures what it prints.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace kelvora::cli::test {

namespace fs = std::filesystem;

struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};

// What a shell command prints on its standard output and error (poppler's and fontconfig's
// tools).
inline std::string CommandOutput(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

inline std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteAll(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  ASSERT_TRUE(out.good()) << path;
}

// One entry of a day file to build.
struct DayEntry {
  int meal;
  std::uint16_t code;
  float amount;
};

// The bytes of a day file as the program writes them: per meal a count, the first entry of
// the file with the class record of "CFood", every later one with a reference to it.
inline std::string DayBytes(const std::vector<DayEntry>& entries) {
  std::string bytes;
  const auto word = [&](std::uint16_t w) {
    bytes += static_cast<char>(w & 0xFF);
    bytes += static_cast<char>(w >> 8);
  };
  bool classWritten = false;
  for (int meal = 0; meal < 6; ++meal) {
    std::uint16_t count = 0;
    for (const DayEntry& e : entries) count += e.meal == meal ? 1 : 0;
    word(count);
    for (const DayEntry& e : entries) {
      if (e.meal != meal) continue;
      if (!classWritten) {
        word(0xFFFF);
        word(0);
        word(5);
        bytes += "CFood";
        classWritten = true;
      } else {
        word(0x8001);
      }
      word(e.code);
      const auto bits = std::bit_cast<std::uint32_t>(e.amount);
      word(static_cast<std::uint16_t>(bits & 0xFFFF));
      word(static_cast<std::uint16_t>(bits >> 16));
    }
  }
  return bytes;
}

// The day of the file format's worked example: BREAKFAST holds code 34 at 1 and 161 at 2.5.
inline const std::string kExampleDay{
    "\x02\x00\xFF\xFF\x00\x00\x05\x00"
    "CFood"
    "\x22\x00\x00\x00\x80\x3F\x01\x80\xA1\x00\x00\x00\x20\x40"
    "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00",
    37};

inline const std::string kNotFoundMessage =
    "\nCannot find this file.\nPlease verify that the correct path and file name are given.\n";

struct RunOptions {
  rlim_t fileSizeLimit = RLIM_INFINITY;  // RLIMIT_FSIZE of the run
  // Runs kvtool as this user (and group of the same number) through setpriv; needs root, and
  // OpenToOthers first.
  std::optional<uid_t> user = std::nullopt;
};

// The shared libraries that file links which the loader finds in folder (or below it).
inline std::vector<fs::path> LinkedLibrariesIn(const fs::path& file, const fs::path& folder) {
  std::vector<fs::path> found;
  std::istringstream lines(CommandOutput("ldd '" + file.string() + "'"));
  for (std::string line; std::getline(lines, line);) {
    // "\tlibname.so => /where/libname.so (0x...)"
    const std::size_t arrow = line.find("=> /");
    if (arrow == std::string::npos) continue;
    const fs::path library = line.substr(arrow + 3, line.rfind(" (") - arrow - 3);
    const fs::path inside = fs::weakly_canonical(library).lexically_relative(folder);
    if (!inside.empty() && *inside.begin() != "..") found.push_back(library);
  }
  return found;
}

// Copies a program of the build folder build as it lies there: the program, the folder of its
// modules with all beside them (the program's shared libraries, say), and the shared libraries
// of the build folder that it or they link, each at its place relative to build, under to,
// where every user may read and run them. Gives the copy of the program.
inline fs::path CopyProgramTree(const fs::path& program, const fs::path& modules,
                                const fs::path& build, const fs::path& to) {
  const fs::path root = fs::canonical(build);
  const auto place = [&](const fs::path& file) {
    return to / fs::weakly_canonical(file).lexically_relative(root);
  };
  fs::create_directories(place(modules).parent_path());
  fs::copy(modules, place(modules), fs::copy_options::recursive);
  std::vector<fs::path> linking = {program};
  for (const auto& entry : fs::recursive_directory_iterator(modules))
    if (entry.is_regular_file()) linking.push_back(entry.path());
  std::vector<fs::path> files = {program};
  for (const fs::path& file : linking)
    for (const fs::path& library : LinkedLibrariesIn(file, root)) files.push_back(library);
  for (const fs::path& file : files) {
    fs::create_directories(place(file).parent_path());
    fs::copy_file(file, place(file), fs::copy_options::overwrite_existing);
  }
  const auto open = [](const fs::path& folder) {
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
  };
  open(to);
  for (const auto& entry : fs::recursive_directory_iterator(to))
    if (entry.is_directory()) open(entry.path());
  return place(program);
}

// Why another user cannot reach path: the first folder on the way that others may not pass
// through, or empty.
inline std::string WhyOthersCannotReach(const fs::path& path) {
  for (fs::path folder = fs::absolute(path).parent_path();; folder = folder.parent_path()) {
    struct stat info {};
    if (stat(folder.c_str(), &info) != 0 || (info.st_mode & S_IXOTH) == 0)
      return folder.string() + " is closed to other users";
    if (folder == folder.root_path()) return {};
  }
}

// A user whom the mode bits bind, for runs as another user.
inline constexpr uid_t kNobody = 65534;

// A fresh folder per test, which kvtool runs in; its output is captured beside it.
class KvtoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kvtool-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    dir_ = root_ / "work";
    fs::create_directory(dir_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(root_, ignored);
  }

  const fs::path& Dir() const { return dir_; }
  // Lets other users reach the work folder and run kvtool, for runs as another user: a copy of
  // kvtool as it lies in the build folder, beside the work folder, since the checkout may lie in
  // a private folder (root's home, a folder of mktemp -d). Gives why they cannot, or empty.
  [[nodiscard]] std::string OpenToOthers() {
    fs::permissions(root_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    if (std::string why = WhyOthersCannotReach(root_); !why.empty()) return why;
    if (othersProgram_.empty())
      othersProgram_ =
          CopyProgramTree(KVTOOL_PATH, KVTOOL_MODULE_DIR, KV_BUILD_DIR, root_ / "program");
    // The sanitizers' suppressions, which the program reads at its end, lie in the checkout
    // too: a copy beside the program's.
    if (othersLeakOptions_.empty())
      if (const char* options = std::getenv("LSAN_OPTIONS")) {
        std::string text = options;
        const std::string key = "suppressions=";
        if (const std::size_t at = text.find(key); at != std::string::npos) {
          const std::size_t end = std::min(text.find(':', at), text.size());
          const fs::path copy = root_ / "lsan.supp";
          fs::copy_file(text.substr(at + key.size(), end - at - key.size()), copy,
                        fs::copy_options::overwrite_existing);
          fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write |
                                    fs::perms::group_read | fs::perms::others_read);
          text.replace(at + key.size(), end - at - key.size(), copy.string());
        }
        othersLeakOptions_ = text;
      }
    return {};
  }
  void Write(const std::string& name, const std::string& bytes) { WriteAll(dir_ / name, bytes); }
  std::string Read(const std::string& name) const { return ReadAll(dir_ / name); }
  bool Exists(const std::string& name) const { return fs::exists(dir_ / name); }
  // The names in the work folder, hidden ones too.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_))
      names.insert(entry.path().filename().string());
    return names;
  }

  RunResult Run(const std::vector<std::string>& args, const RunOptions& options = {}) const {
    return Wait(Start(args, options));
  }

  // Starts kvtool without waiting for it; Wait gives its result. Each run started has
  // output files of its own.
  struct Started {
    pid_t pid = -1;
    fs::path outPath, errPath;
  };
  Started Start(const std::vector<std::string>& args, const RunOptions& options = {}) const {
    Started started;
    const std::string n = std::to_string(runs_++);
    started.outPath = root_ / ("stdout" + n);
    started.errPath = root_ / ("stderr" + n);
    std::vector<std::string> argvStrings;
    if (options.user) {
      const std::string id = std::to_string(*options.user);
      argvStrings = {"setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups"};
      EXPECT_FALSE(othersProgram_.empty()) << "OpenToOthers first";
    }
    argvStrings.push_back(options.user ? othersProgram_.string() : KVTOOL_PATH);
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& s : argvStrings) argv.push_back(s.data());
    argv.push_back(nullptr);

    started.pid = fork();
    if (started.pid == 0) {
      const int out = open(started.outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int err = open(started.errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (out < 0 || err < 0 || chdir(dir_.c_str()) != 0 || dup2(out, STDOUT_FILENO) < 0 ||
          dup2(err, STDERR_FILENO) < 0)
        _exit(127);
      if (options.user && !othersLeakOptions_.empty())
        setenv("LSAN_OPTIONS", othersLeakOptions_.c_str(), 1);
      if (options.fileSizeLimit != RLIM_INFINITY) {
        // As a shell's ulimit -f leaves it: the limit, and the signal at its default.
        const rlimit limit{options.fileSizeLimit, options.fileSizeLimit};
        signal(SIGXFSZ, SIG_DFL);
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
      }
      execvp(argv[0], argv.data());
      _exit(127);
    }
    return started;
  }

  RunResult Wait(const Started& started) const {
    RunResult result;
    int wstatus = 0;
    if (started.pid < 0 || waitpid(started.pid, &wstatus, 0) != started.pid) {
      ADD_FAILURE() << "could not run " << KVTOOL_PATH;
      return result;
    }
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    result.out = ReadAll(started.outPath);
    result.err = ReadAll(started.errPath);
    return result;
  }

 private:
  fs::path root_;
  fs::path dir_;
  fs::path othersProgram_;         // the copy of kvtool that other users run
  std::string othersLeakOptions_;  // LSAN_OPTIONS naming a suppressions file they can read
  mutable int runs_ = 0;
};

inline std::string ArgsText(const std::vector<std::string>& args) {
  std::ostringstream s;
  for (const auto& a : args) s << " [" << a << "]";
  return s.str();
}

}  // namespace kelvora::cli::test
