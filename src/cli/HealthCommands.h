// kvtool's health commands: the four calculators of the Tools menu on the command line.
#pragma once

#include "cli/CommandSupport.h"

namespace kelvora::cli {

// Each takes --units us|metric (by default the program's): weights in pounds or kilograms,
// heights in inches or centimetres.
// desirable --height IN --sex male|female --frame small|medium|large
int Desirable(Context& context, Args args);
// need --age N --weight LB --activity N
int Need(Context& context, Args args);
// bmi --weight LB --height IN
int Bmi(Context& context, Args args);
// plan [--weight LB] [--activity N] [--days N] [--pdf OUT.pdf] FILE...
int Plan(Context& context, Args args);

}  // namespace kelvora::cli
