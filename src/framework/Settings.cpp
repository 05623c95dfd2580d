/*
 * Converts text settings between QString and the SettingsFile functions of the same names; a
 * missing value reads as a null QString, and a null one is written as nullopt.
 */
#include "framework/Settings.h"

namespace kelvora {

QString ReadTextSetting(const SettingInfo& info, const Profile& profile) {
  const std::optional<std::string> value = ReadTextSetting(info, profile.File());
  return value ? QString::fromStdString(*value) : QString();
}

bool WriteTextSetting(const SettingInfo& info, const QString& value, Profile& profile) {
  if (value.isNull()) return WriteTextSetting(info, std::nullopt, profile.File());
  return WriteTextSetting(info, value.toStdString(), profile.File());
}

}  // namespace kelvora
