// The private settings file: [sections] of key=value lines, never cached, rewritten atomically.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kelvora {

// Section and key names compare without regard to the case of ASCII letters and are written
// as given. Every read opens and reads the file; every write rewrites it atomically,
// keeping all other lines as they were, and creates the file, with its folder, the first
// time. Only its first 1 MiB is read (a longer file is cut at a line end and the rest is
// dropped at the next write); lines longer than 16 KiB are kept but never taken for a
// section or a key. A UTF-8 byte-order mark at the start is no part of the first line and
// stays in place. A file that exists but cannot be read is never written.
class SettingsFile {
 public:
  explicit SettingsFile(std::filesystem::path path);

  // $XDG_CONFIG_HOME (an absolute path, else ~/.config) / <program>.ini
  static std::filesystem::path DefaultPath(std::string_view program);

  const std::filesystem::path& Path() const { return path_; }

  // The text after "=" without the blanks around it; a value in double quotes loses the
  // quotes, so "  a  " keeps its blanks. Nothing when the file, section or key is missing.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;
  // The value as an unsigned 16-bit number, or def when it is missing or not a decimal
  // number: blanks around the digits are allowed ("  42 " is 42), anything else gives def
  // ("42abc", "-5", "+5", "0x10", "" and 65536 or more).
  std::uint16_t Int(std::string_view section, std::string_view key, std::uint16_t def) const;

  // Writes value; nothing removes the key. A value with blanks at either end, or one that
  // starts and ends with a double quote, is written in double quotes. False, and nothing
  // written, when the file cannot be written or a name or the value cannot stand on one
  // line (a line break or NUL in it, "]" in a section name, "=" in a key, a line longer
  // than the reader takes).
  bool WriteValue(std::string_view section, std::string_view key,
                  std::optional<std::string_view> value);
  // Writes value as signed decimal text.
  bool WriteInt(std::string_view section, std::string_view key, int value);

 private:
  std::filesystem::path path_;
};

// The settings file the program and kvtool share: DefaultPath("kelvora").
std::filesystem::path ProgramSettingsPath();

}  // namespace kelvora
