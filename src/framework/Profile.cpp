/*
 * Passes each call on to the SettingsFile it holds, turning section, key and text into UTF-8 on
 * the way in and values back into QString on the way out.
 */
#include "framework/Profile.h"

#include "framework/Texts.h"

namespace kelvora {
namespace {

std::string Utf8(const QString& text) { return text.toStdString(); }

}  // namespace

Profile::Profile(const QString& filePath) : file_(ToFsPath(filePath)) {}

QString Profile::DefaultPath() { return FromFsPath(ProgramSettingsPath()); }

QString Profile::FilePath() const { return FromFsPath(file_.Path()); }

std::uint16_t Profile::GetInt(const QString& section, const QString& key, std::uint16_t def) const {
  return file_.Int(Utf8(section), Utf8(key), def);
}

bool Profile::WriteInt(const QString& section, const QString& key, int value) {
  return file_.WriteInt(Utf8(section), Utf8(key), value);
}

QString Profile::GetString(const QString& section, const QString& key, const QString& def) const {
  const std::optional<std::string> value = file_.Value(Utf8(section), Utf8(key));
  // A value that is present but empty comes back as empty text, not as def.
  return value ? QString::fromStdString(*value) : def;
}

bool Profile::WriteString(const QString& section, const QString& key, const QString& value) {
  // Null and empty differ here: QString() passes nullopt on, while an empty, non-null text is
  // written as a value.
  if (value.isNull()) return file_.WriteValue(Utf8(section), Utf8(key), std::nullopt);
  return file_.WriteValue(Utf8(section), Utf8(key), Utf8(value));
}

}  // namespace kelvora
