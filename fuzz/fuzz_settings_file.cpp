// Feeds arbitrary bytes to the settings file as its contents, then writes one value into it.
// The input is SECTION \x1f KEY [\x1f VALUE] \0 FILE; without a NUL it is all FILE and the
// write goes to a key of the index. Every setting of the index reads within its range before
// and after; a write that is taken reads back and changes no other key; a write that is
// refused leaves the file byte for byte as it was; no temporary or lock file is ever left.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "settings/SettingsFile.h"
#include "settings/SettingsIndex.h"

namespace {

using namespace kelvora;
namespace fs = std::filesystem;

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

constexpr char kFieldSeparator = '\x1f';
constexpr std::size_t kMostNames = 12;  // of each kind taken from the file, to stay quick

// One folder per fuzzing process, in memory when the system has such a place (every write
// syncs), removed when the process ends.
struct Folder {
  fs::path path;
  Folder() {
    std::error_code error;
    const fs::path base =
        fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "fuzz_settings_file_XXXXXX").string();
    Check(::mkdtemp(pattern.data()) != nullptr);
    path = pattern;
  }
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

const fs::path& FolderPath() {
  static const Folder folder;
  return folder.path;
}

std::optional<std::string> Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Names are the same without regard to blanks around them and the case of ASCII letters.
bool SameName(std::string_view a, std::string_view b) {
  a = Trim(a);
  b = Trim(b);
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// Names that may be sections and keys of the file, found roughly: whatever stands in
// brackets, whatever stands before an equals sign.
void CollectNames(std::string_view text, std::vector<std::string>& sections,
                  std::vector<std::string>& keys) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (const std::size_t open = line.find('['), close = line.find(']');
        open != std::string_view::npos && close != std::string_view::npos && open < close &&
        sections.size() < kMostNames)
      sections.emplace_back(line.substr(open + 1, close - open - 1));
    if (const std::size_t equals = line.find('=');
        equals != std::string_view::npos && keys.size() < kMostNames)
      keys.emplace_back(line.substr(0, equals));
  }
}

void CheckIndexInRange(const SettingsFile& file) {
  for (const SettingInfo& info : SettingsIndex()) {
    if (info.type == SettingType::Text) {
      if (const std::optional<std::string> text = ReadTextSetting(info, file))
        Check(text->find('\n') == std::string::npos);
      continue;
    }
    const std::uint16_t value = ReadSetting(info, file);
    switch (info.rule) {
      case RangeRule::AsRead:
        break;
      case RangeRule::Clamp:
        Check(value >= info.range.low && value <= info.range.high);
        break;
      case RangeRule::NonZeroIsOne:
        Check(value <= 1);
        break;
      case RangeRule::OutsideIsDefault:
        Check((value >= info.range.low && value <= info.range.high) || value == info.defaultValue);
        break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string_view request;
  std::string_view contents = input;
  if (const std::size_t nul = input.find('\0'); nul != std::string_view::npos) {
    request = input.substr(0, nul);
    contents = input.substr(nul + 1);
  }
  const SettingInfo& fallback = SettingsIndex()[size % SettingsIndex().size()];
  std::string section = fallback.section;
  std::string key = fallback.key;
  std::optional<std::string> value = std::to_string(size);
  if (!request.empty()) {
    const std::size_t first = request.find(kFieldSeparator);
    section = request.substr(0, first);
    if (first == std::string_view::npos) {
      key.clear();
    } else {
      const std::string_view rest = request.substr(first + 1);
      const std::size_t second = rest.find(kFieldSeparator);
      key = rest.substr(0, second);
      value = second == std::string_view::npos
                  ? std::nullopt
                  : std::optional<std::string>(rest.substr(second + 1));
    }
  }

  const fs::path path = FolderPath() / "settings.ini";
  std::error_code ignored;
  fs::remove(path, ignored);
  if (!contents.empty())  // an empty file part stands for no file at all
    std::ofstream(path, std::ios::binary)
        .write(contents.data(), static_cast<std::streamsize>(contents.size()));
  SettingsFile file(path);
  CheckIndexInRange(file);

  // The keys to watch: those of the index, and every pairing of the names in the file and
  // of the write.
  std::vector<std::string> sections{section}, keys{key};
  CollectNames(contents, sections, keys);
  std::set<std::pair<std::string, std::string>> pairs;
  for (const std::string& s : sections)
    for (const std::string& k : keys) pairs.insert({s, k});
  for (const SettingInfo& info : SettingsIndex()) pairs.insert({info.section, info.key});
  std::vector<std::pair<std::pair<std::string, std::string>, std::optional<std::string>>> before;
  for (const auto& [s, k] : pairs)
    if (!SameName(s, section) || !SameName(k, key)) before.push_back({{s, k}, file.Value(s, k)});
  const std::optional<std::string> bytesBefore = Contents(path);

  const bool written = file.WriteValue(section, key, value);
  if (written) {
    if (value) Check(file.Value(section, key) == value);
    for (const auto& [name, old] : before) Check(file.Value(name.first, name.second) == old);
  } else {
    Check(Contents(path) == bytesBefore);
  }
  const std::set<std::string> left = Names(FolderPath());
  Check(left.empty() || left == std::set<std::string>{"settings.ini"});
  CheckIndexInRange(file);
  return 0;
}
