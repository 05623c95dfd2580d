// Every section and key of the settings file in one table, with the default, the accepted
// range and how a value outside it is moved. Dialogs read and write settings only through here.
#pragma once

#include <QString>
#include <cstdint>
#include <span>

#include "framework/Profile.h"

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

enum class SettingType { Integer, Text };

// How a value read from the file is brought into the accepted range (unsigned comparisons).
enum class RangeRule {
  AsRead,            // any value is accepted
  Clamp,             // below low becomes low, above high becomes high
  NonZeroIsOne,      // 0 stays 0, any other value becomes 1
  OutsideIsDefault,  // a value outside low..high becomes the default
};

struct SettingInfo {
  Setting setting;
  const char* section;
  const char* key;
  SettingType type;
  std::uint16_t defaultValue;
  std::uint16_t low;
  std::uint16_t high;
  RangeRule rule;
};

// The whole index, in the order of the Setting enumeration.
std::span<const SettingInfo> SettingsIndex();
const SettingInfo& InfoOf(Setting setting);

// value moved into the accepted range of setting.
std::uint16_t MoveIntoRange(Setting setting, std::uint16_t value);

// The integer as the file holds it (the default when missing), without moving it.
// The diet view takes the fat warning percent this way; its dialog uses ReadSetting.
std::uint16_t ReadStoredSetting(Setting setting, const Profile& profile = AppProfile());
// The integer moved into its accepted range: what a dialog shows and writes back on OK.
std::uint16_t ReadSetting(Setting setting, const Profile& profile = AppProfile());
// Writes the integer as signed decimal text. False when the file cannot be written.
bool WriteSetting(Setting setting, int value, Profile& profile = AppProfile());

// Text settings (the recent-file list). A null value removes the key.
QString ReadTextSetting(Setting setting, const Profile& profile = AppProfile());
bool WriteTextSetting(Setting setting, const QString& value, Profile& profile = AppProfile());

}  // namespace kelvora
