// kvtool report: the printed nutritional analysis of a day file, written as a PDF file.
#pragma once

#include "cli/CommandSupport.h"

namespace kelvora::cli {

// report FILE -o OUT.pdf [--font FAMILY] [--threshold N] [--paper A4|Letter]
int Report(Context& context, Args args);

}  // namespace kelvora::cli
