// The private settings file: [sections] of key=value lines, never cached, rewritten atomically.
#pragma once

#include <QString>
#include <cstdint>

namespace kelvora {

// Section and key names compare without regard to case and are written as given.
// Every read opens and reads the file; every write rewrites it through a temporary file in
// the same folder (synced, then renamed over it), keeping all other lines as they were.
// The file is created, with its folder, by the first write. Only its first 1 MiB is read
// (a longer file is cut at a line end and the rest is dropped at the next write); lines
// longer than 16 KiB are kept but never taken for a section or a key.
class Profile {
 public:
  explicit Profile(QString filePath);

  // $XDG_CONFIG_HOME (default ~/.config) / <program file name in lower case>.ini
  static QString DefaultPath();

  const QString& FilePath() const { return path_; }

  // The value as an unsigned 16-bit number, or def when the file, section or key is missing
  // or the value is not a decimal number: blanks around the digits are allowed ("  42 " is
  // 42), anything else gives def ("42abc", "-5", "+5", "0x10", "" and 65536 or more).
  std::uint16_t GetInt(const QString& section, const QString& key, std::uint16_t def) const;
  // Writes value as signed decimal text. False when the file cannot be written.
  bool WriteInt(const QString& section, const QString& key, int value);

  // The text after "=" without the blanks around it; a value in double quotes loses the
  // quotes, so "  a  " keeps its blanks. def when the file, section or key is missing.
  QString GetString(const QString& section, const QString& key, const QString& def = {}) const;
  // A null value removes the key. A value with blanks at either end, or one that starts and
  // ends with a double quote, is written in double quotes. False, and nothing written, when
  // the file cannot be written or a name or the value cannot stand on one line (a line
  // break or NUL in it, "]" in a section name, "=" in a key).
  bool WriteString(const QString& section, const QString& key, const QString& value);

 private:
  QString path_;
};

// The program's settings file; tests point it elsewhere. An empty path goes back to
// Profile::DefaultPath() as the environment gives it now.
Profile& AppProfile();
void SetAppProfilePath(const QString& filePath);

}  // namespace kelvora
