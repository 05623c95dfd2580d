// The printed review of days: one line per day file of the period with its values, then the
// totals, the average per day with entries and per calendar day and the share of calories from
// fat, laid out page by page on a surface as the nutritional analysis is.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "day/DayReview.h"
#include "day/WeightLog.h"
#include "printout/ReportText.h"
#include "printout/Surface.h"

namespace kelvora {

// Where the job stands between two pages.
struct ReviewProgress {
  std::size_t row = 0;  // the next row to print
  bool summaryDone = false;
  int y = 0;
  friend bool operator==(const ReviewProgress&, const ReviewProgress&) = default;
};

// One job, as ReportJob's.
class ReviewReport : public ReportJob {
 public:
  // A new job from its first page. weightRate: the weight log's rate a week over the period,
  // in pounds; the logged weights and the rate are shown in units.
  void Prepare(DayReview review, std::optional<double> weightRate = std::nullopt,
               UnitSystem units = UnitSystem::Us);

  // The next page: the header, then the rows from where the last page stopped, then the
  // summary, which is never split. Gives whether another page follows; a page always takes at
  // least one row or the summary, so that no job is endless.
  bool PrintPage(Surface& surface);

  const ReviewProgress& Progress() const { return progress_; }

 private:
  struct Geometry;
  Geometry PageGeometry(Surface& surface) const;
  void PrintHeader(Surface& surface, const Geometry& g);
  // Gives false when the page is full.
  bool PrintRows(Surface& surface, const Geometry& g, bool& anyPrinted);
  std::vector<std::string> Footnotes() const;
  int SummaryHeight() const;
  void PrintSummary(Surface& surface, const Geometry& g);

  DayReview review_;
  std::optional<double> weightRate_;
  UnitSystem units_ = UnitSystem::Us;
  bool anyMarked_ = false;
  bool anyModifiedDate_ = false;
  ReviewProgress progress_;
};

// "2027-01-01 to 2027-01-31", as kvtool's records have it; translated for the user.
std::string PeriodText(const std::optional<Period>& period, TextFor whom);

}  // namespace kelvora
