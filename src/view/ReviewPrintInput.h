// What a review of days prints (the module of printing and graphs prints it:
// view/ReportModule.h).
#pragma once

#include <QString>
#include <optional>

#include "base/BodyUnits.h"
#include "day/DayReview.h"

namespace kelvora {

// What a review prints: the review, the weight log's rate a week over its period, the name of
// the print job, and the units of the weights.
struct ReviewPrintInput {
  DayReview review;
  std::optional<double> weightRate;
  QString documentName;
  UnitSystem units = UnitSystem::Us;
};

}  // namespace kelvora
