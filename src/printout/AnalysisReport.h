// The printed nutritional analysis of a day: every entry meal by meal with its values, a total
// line per meal and the totals of the day, laid out page by page on a surface.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "day/DayModel.h"
#include "food/FoodTable.h"
#include "food/NutrientValues.h"
#include "printout/ReportText.h"
#include "printout/Surface.h"

namespace kelvora {

struct AnalysisEntry {
  std::string text;  // the display text: name and portion, after the food text's first ";"
  NutrientValues values;
};

// What the analysis prints; read, never changed.
struct AnalysisInput {
  std::string title;  // printed after "File name: "
  std::array<std::vector<AnalysisEntry>, kMealCount> meals;
  // The totals as the day model keeps them.
  std::array<NutrientValues, kMealCount> mealTotals;
  NutrientValues dayTotal;
  std::uint16_t fatWarningPercent = 0;
};

// What the analysis of a day prints, for the program and kvtool alike.
AnalysisInput AnalysisInputOfDay(const DayModel& day, std::string title,
                                 std::uint16_t fatWarningPercent);

// Where the job stands between two pages.
struct PrintProgress {
  int mealIndex = 0;  // 0..5, 6 when all meals are done
  std::size_t foodIndex = 0;
  bool headingDone = false;
  bool totalDone = false;
  bool anyMarked = false;  // a printed food had more of its calories from fat than the threshold
  bool dayDone = false;    // the day block is printed: the job ends
  int y = 0;
  PageRect body;
  PageRect name;
  friend bool operator==(const PrintProgress&, const PrintProgress&) = default;
};

// One job, as ReportJob's.
class AnalysisReport : public ReportJob {
 public:
  // A new job over input, from its first page: the progress is cleared.
  void Prepare(AnalysisInput input);

  // The next page: the header, then the body from where the last page stopped. Gives
  // whether another page follows. A page always takes at least one piece of the body, so
  // that a food too tall for any page cannot make the job endless.
  bool PrintPage(Surface& surface);

  const PrintProgress& Progress() const { return progress_; }

 private:
  struct Geometry;
  Geometry PageGeometry(const Surface& surface) const;
  void PrintHeader(Surface& surface, const Geometry& g);
  void PrintBody(Surface& surface, const Geometry& g);
  void PrintDayBlock(Surface& surface, const Geometry& g);

  AnalysisInput input_;
  PrintProgress progress_;
};

}  // namespace kelvora
