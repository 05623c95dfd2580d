// Dialog templates of the About box (100) and the start-up banner (129).
#pragma once

#include "framework/DialogTemplate.h"

namespace kelvora {

const DialogTemplate& AboutBoxTemplate();
const DialogTemplate& StartupBannerTemplate();

}  // namespace kelvora
