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
  Units,
  // What a body weight or height above was given as in metric units (BodyInput below).
  DesirableHeightCm,
  CaloricWeightKg,
  BmiWeightKg,
  BmiHeightCm,
  PlanCurrentWeightKg,
};

// Tenths: a number with one decimal in the file ("81.6"), held as its count of tenths.
enum class SettingType { Integer, Text, Tenths };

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
// The integer as the file holds it (the default when missing or not a number of the
// setting's type), without moving it.
std::uint16_t ReadStoredSetting(const SettingInfo& info, const SettingsFile& file);
// The integer moved into its accepted range: what a dialog shows and writes back on OK.
std::uint16_t ReadSetting(const SettingInfo& info, const SettingsFile& file);
// Writes the integer as signed decimal text (tenths with one decimal). False when the file
// cannot be written.
bool WriteSetting(const SettingInfo& info, int value, SettingsFile& file);
// Text settings; nothing removes the key.
std::optional<std::string> ReadTextSetting(const SettingInfo& info, const SettingsFile& file);
bool WriteTextSetting(const SettingInfo& info, std::optional<std::string_view> value,
                      SettingsFile& file);

// Options > Units: US (0, the default) or metric (1).
UnitSystem ReadUnits(const SettingsFile& file);

// A body weight or height of the health tools, in the units shown. The US setting keeps its
// meaning, whole pounds or inches, and is written whatever the units; metric writes beside it
// the value given (tenths of a kilogram, centimetres) in a key of its own, which a metric
// reading takes only while it rounds to the US value read: after a change in US units, or by
// a program that knows no metric key, the US value converted counts.
struct BodyInput {
  Setting us;
  Setting metric;
  bool weight;  // else a height
};
inline constexpr BodyInput kDesirableHeightInput{Setting::DesirableHeight,
                                                 Setting::DesirableHeightCm, false};
inline constexpr BodyInput kCaloricWeightInput{Setting::CaloricWeight, Setting::CaloricWeightKg,
                                               true};
inline constexpr BodyInput kBmiWeightInput{Setting::BmiWeight, Setting::BmiWeightKg, true};
inline constexpr BodyInput kBmiHeightInput{Setting::BmiHeight, Setting::BmiHeightCm, false};
inline constexpr BodyInput kPlanWeightInput{Setting::PlanCurrentWeight,
                                            Setting::PlanCurrentWeightKg, true};

// The setting a body input of units is kept in: input.us or input.metric.
Setting SettingOf(const BodyInput& input, UnitSystem units);
// The value in units, moved into the range of SettingOf(input, units).
std::uint16_t ReadBodySetting(const BodyInput& input, UnitSystem units, const SettingsFile& file);
// A US value of input (from the settings or elsewhere) in metric units: the metric key where
// it rounds to us, else us converted; moved into the metric range.
std::uint16_t MetricBodyValue(const BodyInput& input, std::uint16_t us, const SettingsFile& file);
// value in units as the US setting, rounded to whole pounds or inches.
int UsValueOf(const BodyInput& input, UnitSystem units, std::uint16_t value);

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
