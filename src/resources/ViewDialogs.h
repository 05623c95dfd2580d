// Dialog templates of the day window: the fat warning level (116).
#pragma once

#include "framework/DialogTemplate.h"

namespace kelvora {

const DialogTemplate& FatWarningTemplate();

}  // namespace kelvora
