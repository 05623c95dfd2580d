// The private settings file: [sections] of key=value lines, never cached, rewritten atomically.
#pragma once

#include <QString>
#include <cstdint>

namespace kelvora {

class Profile {
 public:
  explicit Profile(QString filePath);

  // $XDG_CONFIG_HOME (default ~/.config) / <program file name in lower case>.ini
  static QString DefaultPath();

  const QString& FilePath() const { return path_; }

  // The value as an unsigned 16-bit number, or def when the file, section or key is missing
  // or the value is not a decimal number.
  std::uint16_t GetInt(const QString& section, const QString& key, std::uint16_t def) const;
  // Writes value as signed decimal text. False when the file cannot be written.
  bool WriteInt(const QString& section, const QString& key, int value);

  QString GetString(const QString& section, const QString& key, const QString& def = {}) const;
  // A null value removes the key.
  bool WriteString(const QString& section, const QString& key, const QString& value);

 private:
  QString path_;
};

// The program's settings file; tests point it elsewhere.
Profile& AppProfile();
void SetAppProfilePath(const QString& filePath);

}  // namespace kelvora
