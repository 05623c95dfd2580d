#include "settings/SettingsFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>
#include <vector>

#include "base/AsciiText.h"
#include "base/AtomicFile.h"
#include "base/UserFolders.h"

namespace kelvora {
namespace {

// The file is small; anything past this is not ours and is neither read nor kept.
constexpr std::size_t kMaxFileBytes = 1 << 20;
// Longer lines are kept as they are but never taken for a section or a key.
constexpr std::size_t kMaxLineBytes = 16 * 1024;
constexpr unsigned kMaxIntValue = 0xFFFF;
constexpr char kQuote = '"';
constexpr std::string_view kSuffix = ".ini";
// Editors on other systems may start the file with UTF-8's byte-order mark.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view TrimSpace(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// The file as lines, each without its '\n' (a '\r' before it stays in the line).
struct Text {
  bool exists = false;
  std::string byteOrderMark;  // before the first line, kept as it was
  std::vector<std::string> lines;
  std::string newLine = "\n";
};

enum class LineKind { Other, Section, Key };

struct ParsedLine {
  LineKind kind = LineKind::Other;
  std::string_view name;   // section or key name
  std::string_view value;  // raw text after '=' for a key
};

ParsedLine Parse(std::string_view line) {
  ParsedLine parsed;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.size() > kMaxLineBytes) return parsed;
  const std::string_view trimmed = TrimBlanks(line);
  if (trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '#') return parsed;
  if (trimmed[0] == '[') {
    const std::size_t close = trimmed.find(']');
    if (close == std::string_view::npos) return parsed;
    parsed.kind = LineKind::Section;
    parsed.name = TrimBlanks(trimmed.substr(1, close - 1));
    return parsed;
  }
  const std::size_t equals = trimmed.find('=');
  if (equals == 0 || equals == std::string_view::npos) return parsed;
  parsed.kind = LineKind::Key;
  parsed.name = TrimBlanks(trimmed.substr(0, equals));
  parsed.value = trimmed.substr(equals + 1);
  return parsed;
}

// False when the file exists but cannot be read.
bool Read(const std::filesystem::path& path, Text& text) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR;
  FileDescriptor file(fd);
  struct stat info {};
  // A folder, a pipe or a device is not a settings file; reading one could block.
  if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  text.exists = true;

  // Room for what the file holds and a byte more, to notice that it grew since; never more
  // than the cap and that byte.
  const auto fileSize = static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 0);
  std::string bytes;
  bytes.resize(std::min(fileSize, kMaxFileBytes) + 1);
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(file.get(), bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
    if (got == bytes.size() && got <= kMaxFileBytes)
      bytes.resize(std::min(2 * got, kMaxFileBytes + 1));
  }
  bytes.resize(got);
  if (bytes.size() > kMaxFileBytes) {
    bytes.resize(kMaxFileBytes);
    const std::size_t lastNewLine = bytes.rfind('\n');
    bytes.resize(lastNewLine == std::string::npos ? 0 : lastNewLine + 1);
  }
  if (std::string_view(bytes).starts_with(kByteOrderMark)) {
    text.byteOrderMark = kByteOrderMark;
    bytes.erase(0, kByteOrderMark.size());
  }
  if (bytes.empty()) return true;
  if (bytes.back() == '\n') bytes.pop_back();
  std::size_t start = 0;
  while (true) {
    const std::size_t end = bytes.find('\n', start);
    text.lines.push_back(
        bytes.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  if (!text.lines.empty() && !text.lines.front().empty() && text.lines.front().back() == '\r')
    text.newLine = "\r\n";
  return true;
}

// Where a key sits: the first section of that name, the key's line in it (or none),
// and the line after which a new key of the section goes.
struct KeyPlace {
  std::optional<std::size_t> section;
  std::optional<std::size_t> key;
  std::size_t insertAfter = 0;
  std::string value;
};

KeyPlace Find(const Text& text, std::string_view section, std::string_view key) {
  KeyPlace place;
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    const ParsedLine line = Parse(text.lines[i]);
    if (!place.section) {
      if (line.kind == LineKind::Section && SameIgnoringAsciiCase(line.name, section)) {
        place.section = i;
        place.insertAfter = i;
      }
      continue;
    }
    if (line.kind == LineKind::Section) break;
    if (!TrimSpace(text.lines[i]).empty()) place.insertAfter = i;
    if (line.kind == LineKind::Key && !place.key && SameIgnoringAsciiCase(line.name, key)) {
      place.key = i;
      place.value = std::string(line.value);
    }
  }
  return place;
}

// Blanks around a value are not part of it unless it is quoted.
std::string DecodeValue(std::string_view raw) {
  std::string_view value = TrimBlanks(raw);
  if (value.size() >= 2 && value.front() == kQuote && value.back() == kQuote)
    value = value.substr(1, value.size() - 2);
  return std::string(value);
}

bool FitsOnOneLine(std::string_view text) {
  return text.find_first_of(std::string_view("\n\r\0", 3)) == std::string_view::npos;
}

std::string EncodeValue(std::string_view value) {
  const bool quote =
      !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()) ||
                         (value.size() >= 2 && value.front() == kQuote && value.back() == kQuote));
  if (!quote) return std::string(value);
  std::string quoted(1, kQuote);
  quoted += value;
  quoted += kQuote;
  return quoted;
}

bool ValidName(std::string_view name, char forbidden) {
  return !name.empty() && FitsOnOneLine(name) && name.find(forbidden) == std::string_view::npos;
}

bool ValidKey(std::string_view key) {
  return ValidName(key, '=') && key.front() != '[' && key.front() != ';' && key.front() != '#';
}

// Strict decimal digits only, so "42abc", "-5", "0x10" and "70000" all read as the default.
std::optional<std::uint16_t> ParseUnsigned16(std::string_view text) {
  const auto value = DigitsValue(TrimSpace(text), kMaxIntValue);
  if (!value || *value > kMaxIntValue) return std::nullopt;
  return static_cast<std::uint16_t>(*value);
}

bool WriteLine(const std::filesystem::path& path, std::string_view section, std::string_view key,
               const std::optional<std::string>& value) {
  if (!ValidName(section, ']') || !ValidKey(key)) return false;
  if (value && !FitsOnOneLine(*value)) return false;
  // A line the reader would pass over could never be read back.
  const std::size_t lineBytes = key.size() + 1 + (value ? value->size() : 0);
  if (lineBytes > kMaxLineBytes || section.size() + 2 > kMaxLineBytes) return false;

  Text text;
  if (!Read(path, text)) return false;  // never overwrite what could not be read
  const KeyPlace place = Find(text, section, key);
  const auto withLineEnd = [&](std::string line) {
    if (text.newLine.size() > 1) line += '\r';
    return line;
  };
  if (!value) {
    if (!place.key) return true;
    text.lines.erase(text.lines.begin() + static_cast<std::ptrdiff_t>(*place.key));
  } else {
    std::string line = withLineEnd(std::string(key) + '=' + *value);
    if (place.key) {
      if (text.lines[*place.key] == line) return true;
      text.lines[*place.key] = std::move(line);
    } else if (place.section) {
      text.lines.insert(text.lines.begin() + static_cast<std::ptrdiff_t>(place.insertAfter + 1),
                        std::move(line));
    } else {
      if (!text.lines.empty() && !TrimSpace(text.lines.back()).empty())
        text.lines.push_back(withLineEnd({}));
      text.lines.push_back(withLineEnd('[' + std::string(section) + ']'));
      text.lines.push_back(std::move(line));
    }
  }

  std::string bytes = text.byteOrderMark;
  for (const std::string& line : text.lines) {
    bytes += line;
    bytes += '\n';
  }
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::absolute(path, error).parent_path();
  if (error) return false;
  std::filesystem::create_directories(folder, error);
  if (error) return false;
  return SaveFileAtomically(path, TextBytes(bytes)) == FileError::None;
}

}  // namespace

SettingsFile::SettingsFile(std::filesystem::path path) : path_(std::move(path)) {}

std::filesystem::path SettingsFile::DefaultPath(std::string_view program) {
  return XdgFolder("XDG_CONFIG_HOME", ".config") / (std::string(program) + std::string(kSuffix));
}

std::filesystem::path ProgramSettingsPath() { return SettingsFile::DefaultPath("kelvora"); }

std::optional<std::string> SettingsFile::Value(std::string_view section,
                                               std::string_view key) const {
  Text text;
  if (!Read(path_, text) || !text.exists) return std::nullopt;
  const KeyPlace place = Find(text, TrimSpace(section), TrimSpace(key));
  if (!place.key) return std::nullopt;
  return DecodeValue(place.value);
}

std::uint16_t SettingsFile::Int(std::string_view section, std::string_view key,
                                std::uint16_t def) const {
  const std::optional<std::string> value = Value(section, key);
  if (!value) return def;
  return ParseUnsigned16(*value).value_or(def);
}

bool SettingsFile::WriteValue(std::string_view section, std::string_view key,
                              std::optional<std::string_view> value) {
  if (!value) return WriteLine(path_, TrimSpace(section), TrimSpace(key), std::nullopt);
  return WriteLine(path_, TrimSpace(section), TrimSpace(key), EncodeValue(*value));
}

bool SettingsFile::WriteInt(std::string_view section, std::string_view key, int value) {
  return WriteLine(path_, TrimSpace(section), TrimSpace(key), std::to_string(value));
}

}  // namespace kelvora
