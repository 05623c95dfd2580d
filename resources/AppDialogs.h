// Dialog templates of the About box (100) and the start-up banner (129).
#pragma once

#include "framework/DialogTemplate.h"

namespace kelvora {

namespace ids {
inline constexpr int kDlgAbout = 100;
inline constexpr int kDlgStartupBanner = 129;
inline constexpr int kCtlIconButton = 130;
inline constexpr int kCtlFreeMemory = 131;
inline constexpr int kCtlCoprocessor = 134;
inline constexpr int kCtlDiskSpace = 135;
inline constexpr int kCtlOk = 1;
inline constexpr int kIconProgram = 2;
}  // namespace ids

const DialogTemplate& AboutBoxTemplate();
const DialogTemplate& StartupBannerTemplate();

}  // namespace kelvora
