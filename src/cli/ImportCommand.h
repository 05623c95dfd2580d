// kvtool import-sr: the foods of a USDA SR release as a personal food file.
#pragma once

#include "cli/CommandSupport.h"

namespace kelvora::cli {

// import-sr SR_FOLDER [-o FILE] [--append]
int ImportSr(Context& context, Args args);

}  // namespace kelvora::cli
