// kvtool's commands across days: the review of the days of a period, its printout, and the
// weight log.
#pragma once

#include <cstdint>
#include <optional>

#include "base/BodyUnits.h"
#include "cli/CommandSupport.h"

namespace kelvora::cli {

// days [FOLDER|FILE...] [--from DATE] [--to DATE] [--threshold N] [--csv|--json]
int Days(Context& context, Args args);
// weight add DATE WEIGHT | weight list [--csv|--json] | weight remove DATE
int Weight(Context& context, Args args);
// report --days [FOLDER|FILE...] -o OUT.pdf [--from DATE] [--to DATE] and report's options
int DaysReport(Context& context, Args args);
// Whether args ask report for the review of days.
bool AsksForDaysReport(Args args);

// The latest logged weight as the weight control plan takes it in units (whole pounds, or
// tenths of a kilogram); nothing when no weight is logged. A log with lines that are no
// weights is said on err.
std::optional<std::uint16_t> LoggedPlanWeight(Io io, UnitSystem units);

}  // namespace kelvora::cli
