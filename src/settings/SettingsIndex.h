// Every section and key of the program's settings file in one table, with the default, the
// accepted range and how a value outside it is moved. The program and kvtool read and write
// their settings only through here.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "health/InputRanges.h"
#include "settings/SettingsFile.h"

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
  ReviewFolder,
  ReviewPeriod,
  ReviewFrom,
  ReviewTo,
  PrintSetupPrinter,
  PrintSetupToFile,
  PrintSetupPaper,
  PrintSetupOrientation,
  PrintSetupMargins,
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
  const char* section;
  const char* key;
  SettingType type;
  std::uint16_t defaultValue;
  InputRange range;  // the health tools' own ranges where the setting is one of their inputs
  RangeRule rule;
};

// The whole index, in the order of the Setting enumeration.
std::span<const SettingInfo> SettingsIndex();
const SettingInfo& InfoOf(Setting setting);
// The four places of the recent-file list, File1 to File4.
std::span<const SettingInfo, 4> RecentFileSettings();

// value moved into the accepted range of info.
std::uint16_t MoveIntoRange(const SettingInfo& info, std::uint16_t value);
// The integer as the file holds it (the default when missing), without moving it.
std::uint16_t ReadStoredSetting(const SettingInfo& info, const SettingsFile& file);
// The integer moved into its accepted range: what a dialog shows and writes back on OK.
std::uint16_t ReadSetting(const SettingInfo& info, const SettingsFile& file);
// Writes the integer as signed decimal text. False when the file cannot be written.
bool WriteSetting(const SettingInfo& info, int value, SettingsFile& file);
// Text settings; nothing removes the key.
std::optional<std::string> ReadTextSetting(const SettingInfo& info, const SettingsFile& file);
bool WriteTextSetting(const SettingInfo& info, std::optional<std::string_view> value,
                      SettingsFile& file);

inline std::uint16_t MoveIntoRange(Setting setting, std::uint16_t value) {
  return MoveIntoRange(InfoOf(setting), value);
}
inline std::uint16_t ReadStoredSetting(Setting setting, const SettingsFile& file) {
  return ReadStoredSetting(InfoOf(setting), file);
}
inline std::uint16_t ReadSetting(Setting setting, const SettingsFile& file) {
  return ReadSetting(InfoOf(setting), file);
}
inline bool WriteSetting(Setting setting, int value, SettingsFile& file) {
  return WriteSetting(InfoOf(setting), value, file);
}

}  // namespace kelvora
