// What a review of days prints (the module of printing and graphs prints it:
// view/ReportModule.h).
#pragma once

#include <QString>
#include <optional>

#include "day/DayReview.h"

namespace kelvora {

// What a review prints: the review, the weight log's rate a week over its period, and the
// name of the print job.
struct ReviewPrintInput {
  DayReview review;
  std::optional<double> weightRate;
  QString documentName;
};

}  // namespace kelvora
