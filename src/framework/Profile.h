// The private settings file for the program's windows: the file of settings/SettingsFile.h
// with texts as QString. See there for the rules.
#pragma once

#include <QString>
#include <cstdint>

#include "settings/SettingsFile.h"

namespace kelvora {

class Profile {
 public:
  explicit Profile(const QString& filePath);

  // ProgramSettingsPath(): $XDG_CONFIG_HOME (default ~/.config) / kelvora.ini
  static QString DefaultPath();

  QString FilePath() const;
  const SettingsFile& File() const { return file_; }
  SettingsFile& File() { return file_; }

  std::uint16_t GetInt(const QString& section, const QString& key, std::uint16_t def) const;
  bool WriteInt(const QString& section, const QString& key, int value);
  // def when the file, section or key is missing.
  QString GetString(const QString& section, const QString& key, const QString& def = {}) const;
  // A null value removes the key.
  bool WriteString(const QString& section, const QString& key, const QString& value);

 private:
  SettingsFile file_;
};

}  // namespace kelvora
