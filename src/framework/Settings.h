// Integer and text settings described by a table row: section, key, default, the accepted
// range and how a value outside it is moved. The program's table is its settings index.
#pragma once

#include <QString>
#include <cstdint>

#include "framework/Profile.h"

namespace kelvora {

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
  std::uint16_t low;
  std::uint16_t high;
  RangeRule rule;
};

// value moved into the accepted range of info.
std::uint16_t MoveIntoRange(const SettingInfo& info, std::uint16_t value);

// The integer as the file holds it (the default when missing), without moving it.
std::uint16_t ReadStoredSetting(const SettingInfo& info, const Profile& profile = AppProfile());
// The integer moved into its accepted range: what a dialog shows and writes back on OK.
std::uint16_t ReadSetting(const SettingInfo& info, const Profile& profile = AppProfile());
// Writes the integer as signed decimal text. False when the file cannot be written.
bool WriteSetting(const SettingInfo& info, int value, Profile& profile = AppProfile());

// Text settings. A null value removes the key.
QString ReadTextSetting(const SettingInfo& info, const Profile& profile = AppProfile());
bool WriteTextSetting(const SettingInfo& info, const QString& value,
                      Profile& profile = AppProfile());

}  // namespace kelvora
