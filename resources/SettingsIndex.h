// Every section and key of the program's settings file in one table, with the default, the
// accepted range and how a value outside it is moved. The program reads and writes its
// settings only through here.
#pragma once

#include <QString>
#include <cstdint>
#include <span>

#include "framework/Settings.h"

namespace kelvora {

enum class Setting {
  RecentFile1,
  RecentFile2,
  RecentFile3,
  RecentFile4,
  PreviewPages,
  FatWarningPercent,
  DesirableHeight,
  DesirableFrame,
  DesirableSex,
  CaloricAge,
  CaloricWeight,
  CaloricActivity,
  BmiWeight,
  BmiHeight,
  BmiSex,
  PlanCurrentWeight,
  PlanActivityLevel,
  PlanDays,
  GraphNutrient,
};

// The whole index, in the order of the Setting enumeration.
std::span<const SettingInfo> SettingsIndex();
const SettingInfo& InfoOf(Setting setting);

// The program's settings through the index (framework/Settings.h has the rules).
inline std::uint16_t MoveIntoRange(Setting setting, std::uint16_t value) {
  return MoveIntoRange(InfoOf(setting), value);
}
// The diet view takes the fat warning percent as stored; its dialog uses ReadSetting.
inline std::uint16_t ReadStoredSetting(Setting setting, const Profile& profile = AppProfile()) {
  return ReadStoredSetting(InfoOf(setting), profile);
}
inline std::uint16_t ReadSetting(Setting setting, const Profile& profile = AppProfile()) {
  return ReadSetting(InfoOf(setting), profile);
}
inline bool WriteSetting(Setting setting, int value, Profile& profile = AppProfile()) {
  return WriteSetting(InfoOf(setting), value, profile);
}
inline QString ReadTextSetting(Setting setting, const Profile& profile = AppProfile()) {
  return ReadTextSetting(InfoOf(setting), profile);
}
inline bool WriteTextSetting(Setting setting, const QString& value,
                             Profile& profile = AppProfile()) {
  return WriteTextSetting(InfoOf(setting), value, profile);
}

// The four places of the recent-file list, File1 to File4.
std::span<const SettingInfo, 4> RecentFileSettings();

}  // namespace kelvora
