/*
 * Describes the settings in one constant table and reads and writes them through a Profile. A
 * Setting's numeric value is its row number, and the row gives the section, key, default and
 * range. Ranges are applied in ReadSetting only: ReadStoredSetting returns what the file holds,
 * and WriteSetting stores the value as given.
 */
#include "framework/SettingsIndex.h"

#include <iterator>

namespace kelvora {
namespace {

using enum Setting;
using enum RangeRule;
constexpr SettingType kInt = SettingType::Integer;
constexpr SettingType kText = SettingType::Text;
// The largest 16-bit value, so a row with it as upper end and 0 as lower excludes nothing.
constexpr std::uint16_t kAny = 0xFFFF;

// After the type come default, low end, high end and rule: FatWarningPercent defaults to 30 within
// 0 to 99. The text functions use only section and key. A new row must stand where its Setting
// stands in the enum.
constexpr SettingInfo kIndex[] = {
    {RecentFile1, "Recent File List", "File1", kText, 0, 0, kAny, AsRead},
    {RecentFile2, "Recent File List", "File2", kText, 0, 0, kAny, AsRead},
    {RecentFile3, "Recent File List", "File3", kText, 0, 0, kAny, AsRead},
    {RecentFile4, "Recent File List", "File4", kText, 0, 0, kAny, AsRead},
    {PreviewPages, "Settings", "PreviewPages", kInt, 0, 0, kAny, AsRead},
    {FatWarningPercent, "Fat Warning", "Percent", kInt, 30, 0, 99, Clamp},
    {DesirableHeight, "Recommended Weight", "Height", kInt, 66, 57, 75, Clamp},
    {DesirableFrame, "Recommended Weight", "Frame", kInt, 1, 0, 2, Clamp},
    {DesirableSex, "Recommended Weight", "Sex", kInt, 0, 0, 1, NonZeroIsOne},
    {CaloricAge, "Caloric Need", "Age", kInt, 40, 25, 65, Clamp},
    {CaloricWeight, "Caloric Need", "Weight", kInt, 180, 100, 210, Clamp},
    {CaloricActivity, "Caloric Need", "Activity", kInt, 14, 1, 10, Clamp},
    {BmiWeight, "BMI", "Weight", kInt, 180, 50, 400, Clamp},
    {BmiHeight, "BMI", "Height", kInt, 180, 48, 85, Clamp},
    {BmiSex, "BMI", "Sex", kInt, 1, 0, 1, NonZeroIsOne},
    {PlanCurrentWeight, "Weight Control Plan", "Current Weight", kInt, 180, 100, 400, Clamp},
    {PlanActivityLevel, "Weight Control Plan", "Activity Level", kInt, 5, 1, 10, Clamp},
    {PlanDays, "Weight Control Plan", "Days", kInt, 60, 7, 365, Clamp},
    {GraphNutrient, "Kelvograph", "Nutrient", kInt, 1, 0, 4, OutsideIsDefault},
};

// Evaluated at compile time: a row out of place stops the build, where InfoOf would otherwise
// return another setting's row.
constexpr bool IndexInEnumOrder() {
  for (std::size_t i = 0; i < std::size(kIndex); ++i)
    if (static_cast<std::size_t>(kIndex[i].setting) != i) return false;
  return true;
}
static_assert(IndexInEnumOrder(), "the index must follow the order of Setting");

QString Section(const SettingInfo& info) { return QString::fromLatin1(info.section); }
QString Key(const SettingInfo& info) { return QString::fromLatin1(info.key); }

}  // namespace

std::span<const SettingInfo> SettingsIndex() { return kIndex; }

// Indexes without a check, so setting must have a row.
const SettingInfo& InfoOf(Setting setting) { return kIndex[static_cast<std::size_t>(setting)]; }

std::uint16_t MoveIntoRange(Setting setting, std::uint16_t value) {
  const SettingInfo& info = InfoOf(setting);
  // Clamp goes to the nearer end: FatWarningPercent 120 becomes 99. NonZeroIsOne turns 7 into 1.
  // OutsideIsDefault drops the value: GraphNutrient 9 becomes its default 1, not the high end 4.
  switch (info.rule) {
    case AsRead:
      return value;
    case Clamp:
      return value < info.low ? info.low : value > info.high ? info.high : value;
    case NonZeroIsOne:
      return value != 0 ? 1 : 0;
    case OutsideIsDefault:
      return value < info.low || value > info.high ? info.defaultValue : value;
  }
  return value;
}

// A missing key gives the row's default, which ReadSetting then moves into range like a stored
// value.
std::uint16_t ReadStoredSetting(Setting setting, const Profile& profile) {
  const SettingInfo& info = InfoOf(setting);
  return profile.GetInt(Section(info), Key(info), info.defaultValue);
}

std::uint16_t ReadSetting(Setting setting, const Profile& profile) {
  return MoveIntoRange(setting, ReadStoredSetting(setting, profile));
}

bool WriteSetting(Setting setting, int value, Profile& profile) {
  const SettingInfo& info = InfoOf(setting);
  return profile.WriteInt(Section(info), Key(info), value);
}

QString ReadTextSetting(Setting setting, const Profile& profile) {
  const SettingInfo& info = InfoOf(setting);
  // With no default passed, a missing key reads as a null QString.
  return profile.GetString(Section(info), Key(info));
}

bool WriteTextSetting(Setting setting, const QString& value, Profile& profile) {
  const SettingInfo& info = InfoOf(setting);
  return profile.WriteString(Section(info), Key(info), value);
}

}  // namespace kelvora
