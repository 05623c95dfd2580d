#include "framework/Settings.h"

namespace kelvora {
namespace {

QString Section(const SettingInfo& info) { return QString::fromLatin1(info.section); }
QString Key(const SettingInfo& info) { return QString::fromLatin1(info.key); }

}  // namespace

std::uint16_t MoveIntoRange(const SettingInfo& info, std::uint16_t value) {
  switch (info.rule) {
    case RangeRule::AsRead:
      return value;
    case RangeRule::Clamp:
      return value < info.low ? info.low : value > info.high ? info.high : value;
    case RangeRule::NonZeroIsOne:
      return value != 0 ? 1 : 0;
    case RangeRule::OutsideIsDefault:
      return value < info.low || value > info.high ? info.defaultValue : value;
  }
  return value;
}

std::uint16_t ReadStoredSetting(const SettingInfo& info, const Profile& profile) {
  return profile.GetInt(Section(info), Key(info), info.defaultValue);
}

std::uint16_t ReadSetting(const SettingInfo& info, const Profile& profile) {
  return MoveIntoRange(info, ReadStoredSetting(info, profile));
}

bool WriteSetting(const SettingInfo& info, int value, Profile& profile) {
  return profile.WriteInt(Section(info), Key(info), value);
}

QString ReadTextSetting(const SettingInfo& info, const Profile& profile) {
  return profile.GetString(Section(info), Key(info));
}

bool WriteTextSetting(const SettingInfo& info, const QString& value, Profile& profile) {
  return profile.WriteString(Section(info), Key(info), value);
}

}  // namespace kelvora
