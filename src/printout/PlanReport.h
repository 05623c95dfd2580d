// The printout of the weight control plan: a header, one line per plan entry with that day's
// totals, and a summary of the inputs, the averages and the projection.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "food/NutrientValues.h"
#include "health/WeightPlan.h"
#include "printout/Surface.h"

namespace kelvora {

struct PlanEntry {
  std::string fileName;  // as the plan lists it
  NutrientValues dayTotal;
};

// The values the plan dialog holds when it prints; read, never changed.
struct PlanInput {
  std::vector<PlanEntry> entries;     // in plan order, a file as often as it was added
  UnitSystem units = UnitSystem::Us;  // of the weights
  std::uint16_t weight = 0;           // pounds, or tenths of a kilogram
  std::uint16_t activity = 0;         // 1..10
  std::int16_t maintenanceCalories = 0;
  std::int32_t averageCalories = 0;
  std::int16_t fatPercent = 0;
  bool gain = false;
  double weeklyChange = 0;  // pounds or kilograms, as the weight
  double monthlyChange = 0;
  double quarterlyChange = 0;
  double projectedWeight = 0;
  std::uint16_t days = 0;
};

// What the plan dialog (and kvtool plan) hold, as the printout takes it.
PlanInput PlanInputOf(std::vector<PlanEntry> entries, const WeightPlan& plan,
                      const PlanProjection& projection, std::uint16_t weight,
                      std::uint16_t activity, std::uint16_t days);

// Taken once per printout from the surface with the font selected.
struct PlanLayout {
  // From the paper's edge; the printable area's own margins where they are wider.
  int top = 0;          // three fifths of an inch
  int left = 0;         // four fifths of an inch; the right margin is the same
  int width = 0;        // W
  int bottom = 0;       // the lowest a line may reach: the top margin again above the page end
  int lineHeight = 0;   // L: tmHeight + tmExternalLeading
  int columns = 0;      // C: left edge of the first value column
  int columnWidth = 0;  // K

  int ColumnLeft(int j) const { return columns + j * columnWidth; }
  int ColumnRight(int j) const { return columns + (j + 1) * columnWidth; }
};

// One printout: Prepare, then PrintPage until it gives false. A plan longer than a page goes
// on over further pages, each with the header; the summary is never split and moves to a new
// page when it does not fit below the last day line.
class PlanReport {
 public:
  // font: the report font, or nothing to print in the device's own font.
  void Prepare(PlanInput input, std::optional<FontDescription> font);
  bool PrintPage(Surface& surface);

  const PlanLayout& Layout() const { return layout_; }
  bool Failed() const { return failed_; }

 private:
  void TakeLayout(const Surface& surface);
  int PrintHeader(Surface& surface);  // gives the y below it
  void PrintSummary(Surface& surface, int y);

  PlanInput input_;
  std::optional<FontDescription> font_;
  PlanLayout layout_;
  bool layoutTaken_ = false;
  std::size_t nextEntry_ = 0;
  bool done_ = false;
  bool failed_ = false;
};

// Height from the y of the separator rule above the summary to the bottom of its last line.
int PlanSummaryHeight(int lineHeight);

}  // namespace kelvora
