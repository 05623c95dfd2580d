// The program's settings (settings/SettingsIndex.h) in the program's settings file, with
// texts as QString.
#pragma once

#include <QString>
#include <cstdint>

#include "framework/Profile.h"
#include "settings/SettingsIndex.h"

namespace kelvora {

inline std::uint16_t ReadStoredSetting(Setting setting, const Profile& profile) {
  return ReadStoredSetting(setting, profile.File());
}
inline std::uint16_t ReadSetting(Setting setting, const Profile& profile) {
  return ReadSetting(setting, profile.File());
}
inline bool WriteSetting(Setting setting, int value, Profile& profile) {
  return WriteSetting(setting, value, profile.File());
}

inline UnitSystem ReadUnits(const Profile& profile) { return ReadUnits(profile.File()); }
inline std::uint16_t ReadBodySetting(const BodyInput& input, UnitSystem units,
                                     const Profile& profile) {
  return ReadBodySetting(input, units, profile.File());
}

inline std::uint16_t MetricBodyValue(const BodyInput& input, std::uint16_t us,
                                     const Profile& profile) {
  return MetricBodyValue(input, us, profile.File());
}

// Text settings (the recent-file list). A null value removes the key.
QString ReadTextSetting(const SettingInfo& info, const Profile& profile);
bool WriteTextSetting(const SettingInfo& info, const QString& value, Profile& profile);

}  // namespace kelvora
