/*
 * Draws the weight control plan page by page onto a Surface. PrintPage drives it: it selects the
 * font, takes the layout on the first page, draws the header, goes on with the day lines at
 * nextEntry_ and ends with the summary. True asks for another page; false ends the printout, after
 * an exception as well as after the summary, and Failed() tells the two apart. Prepare has to run
 * first, as it resets the position kept between pages. PlanInputOf gathers the input from the plan
 * and its projection.
 */
#include "printout/PlanReport.h"

#include <algorithm>
#include <exception>
#include <string_view>
#include <utility>

#include "base/BodyUnits.h"
#include "base/Catalogue.h"
#include "base/NumberText.h"
#include "base/StringTable.h"
#include "food/FoodTable.h"
#include "printout/ReportText.h"

namespace kelvora {
namespace {

constexpr std::string_view kTitle = N_("Kelvora - Weight Control Plan");
constexpr std::string_view kFileName = N_("File name");
constexpr std::string_view kActivity =
    N_("Your activity level [1 = sedentary to 10 = strenuous]: ");
constexpr std::string_view kShortActivity = N_("Your activity level [ 1 to 10 ]: ");

}  // namespace

// Counted from the y that PrintSummary is given, the top of the last day line, so a step changed
// there must change here too or the page break is misjudged. With L = 101 each 3 * L / 2 is cut to
// 151, as it is there, and the sum is 14 * 101 + 2 * 151 = 1716.
int PlanSummaryHeight(int L) {
  // The steps of PrintSummary, and the last line's own height.
  return 2 * L + 2 * L + L + 2 * L + L + L + 2 * L + 3 * L / 2 + L + L + 3 * L / 2 + L;
}

void PlanReport::Prepare(PlanInput input, std::optional<FontDescription> font) {
  input_ = std::move(input);
  font_ = std::move(font);
  layout_ = PlanLayout{};
  layoutTaken_ = false;
  nextEntry_ = 0;
  done_ = false;
  failed_ = false;
}

void PlanReport::TakeLayout(const Surface& s) {
  // The margins from the paper's edge, never beyond where the device prints.
  PlanLayout& l = layout_;
  // At 600 units per inch top is 360 and side 480. On a page 4800 wide that prints to its edges,
  // width is 4320 - 480 = 3840, the value columns start at 480 + 960 = 1440 and each is 2880 / 5 =
  // 576 wide, so the fifth ends at 4320, the right margin.
  const PageRect area = s.PrintableArea();
  const int top = s.PixelsPerInchY() * 3 / 5;
  const int side = s.PixelsPerInchX() * 4 / 5;
  l.top = std::max(top, area.top);
  l.left = std::max(side, area.left);
  l.width = std::min(s.PageWidth() - side, area.right) - l.left;
  l.bottom = std::min(s.PageHeight() - top, area.bottom);
  const FontMetrics metrics = s.Metrics();
  l.lineHeight = metrics.height + metrics.externalLeading;
  l.columns = l.left + l.width / 4;
  l.columnWidth = ((3 * l.width) / 4) / kNutrientCount;
  layoutTaken_ = true;
}

bool PlanReport::PrintPage(Surface& s) {
  if (done_) return false;
  try {
    if (font_)
      s.SelectFont(*font_);
    else
      s.SelectDefaultFont();
    // Needs the font selected above, since the line height comes from its metrics. Later pages
    // reuse this layout, so their columns line up with the first page's.
    if (!layoutTaken_) TakeLayout(s);
    const int L = layout_.lineHeight;
    int y = PrintHeader(s);
    // Whether this page holds a day line or the summary yet: the first is printed even when
    // it does not fit, as it would fit no other page either.
    bool anyPrinted = false;
    for (; nextEntry_ < input_.entries.size(); ++nextEntry_) {
      // The line would start at y + L and end at y + 2 * L. nextEntry_ still points at this entry
      // on return, so the next page begins with it.
      if (y + 2 * L > layout_.bottom && anyPrinted) return true;
      y += L;
      const PlanEntry& entry = input_.entries[nextEntry_];
      DrawTextAt(s, entry.fileName, layout_.left, y);
      for (int j = 0; j < kNutrientCount; ++j)
        s.DrawText(LongText(entry.dayTotal[kNutrients[j]]),
                   {layout_.ColumnLeft(j), y, layout_.ColumnRight(j), y + L}, TextAlign::Right,
                   false);
      anyPrinted = true;
    }
    // With all days printed, the next page skips the loop and anyPrinted stays false, so the
    // summary is then drawn without this test and no endless run of pages is asked for.
    if (y + PlanSummaryHeight(L) > layout_.bottom && anyPrinted) return true;
    PrintSummary(s, y);
  } catch (const std::exception&) {
    failed_ = true;  // out of memory: the printout ends with what it has
  }
  done_ = true;
  return false;
}

int PlanReport::PrintHeader(Surface& s) {
  const PlanLayout& l = layout_;
  const int L = l.lineHeight;
  int y = l.top;
  DrawTextAt(s, Tr(kTitle), l.left, y);
  y += L;
  s.FillRectangle({l.left, y, l.left + l.width, y + L / 4});
  y += L;
  DrawTextAt(s, Tr(kFileName), l.left, y);
  for (int j = 0; j < kNutrientCount; ++j)
    s.DrawText(ColumnLabel(s, j, l.columnWidth), {l.ColumnLeft(j), y, l.ColumnRight(j), y + L},
               TextAlign::Right, false);
  y += L;
  for (int j = 0; j < kNutrientCount; ++j)
    s.DrawText(UnitLabel(s, j, l.columnWidth), {l.ColumnLeft(j), y, l.ColumnRight(j), y + L},
               TextAlign::Right, false);
  y += L;
  s.DrawLine(l.left, y, l.left + l.width, y);
  y += L;
  return y;
}

void PlanReport::PrintSummary(Surface& s, int y) {
  const PlanLayout& l = layout_;
  const int L = l.lineHeight;
  const int C = l.columns;
  const int K = l.columnWidth;
  const PlanInput& in = input_;

  y += 2 * L;
  s.DrawLine(l.left, y, l.left + l.width, y);
  y += 2 * L;

  // The values stand in the third column, or in the fourth when the activity label reaches
  // into the third; a label that reaches into the fourth is shortened.
  std::string_view activity = Tr(kActivity);
  // With C = 1440 and K = 576 the third column starts at 2592 and the fourth at 3168. A label
  // ending at 2380 puts the values at 2592, one ending at 2780 leaves them at 3168, and one ending
  // at 3180 gives way to the short label.
  int x = C + 3 * K;
  const int activityEnd = l.left + s.TextWidth(activity);
  if (activityEnd < C + 2 * K)
    x = C + 2 * K;
  else if (activityEnd >= C + 3 * K)
    activity = Tr(kShortActivity);

  const bool us = in.units == UnitSystem::Us;
  DrawTextAt(s, Tr("Your current weight: "), l.left, y);
  DrawTextAt(s, FormatText(us ? Tr("%1 lbs.") : Tr("%1 kg."), BodyWeightText(in.units, in.weight)),
             x, y);
  y += L;
  DrawTextAt(s, activity, l.left, y);
  DrawTextAt(s, IntText(static_cast<std::int16_t>(in.activity)), x, y);
  y += 2 * L;
  DrawTextAt(s, Tr("Calories required to maintain your weight: "), l.left, y);
  DrawTextAt(s, FormatText(Tr("%1 calories a day."), IntText(in.maintenanceCalories)), x, y);
  y += L;
  DrawTextAt(s, Tr("Average daily caloric intake from plan: "), l.left, y);
  DrawTextAt(s, FormatText(Tr("%1 calories."), LongText(in.averageCalories)), x, y);
  y += L;
  DrawTextAt(s, Tr("Average fat content of plan: "), l.left, y);
  DrawTextAt(s, IntText(in.fatPercent) + "%.", x, y);
  y += 2 * L;
  DrawTextAt(s, Tr("With this plan, on average, you will"), l.left, y);
  y += 3 * L / 2;
  DrawTextAt(s,
             FormatText(us ? Tr("%1 lbs. per week.") : Tr("%1 kg per week."),
                        OneDecimalText(in.weeklyChange)),
             C, y);
  y += L;
  DrawTextAt(s, Tr(in.gain ? kGainWord : kLoseWord), l.left, y);
  DrawTextAt(s,
             FormatText(us ? Tr("%1 lbs. per month.") : Tr("%1 kg per month."),
                        OneDecimalText(in.monthlyChange)),
             C, y);
  y += L;
  DrawTextAt(s,
             FormatText(us ? Tr("%1 lbs. per quarter.") : Tr("%1 kg per quarter."),
                        OneDecimalText(in.quarterlyChange)),
             C, y);
  y += 3 * L / 2;
  // TRANSLATORS: %1 is the projected weight in pounds (or kilograms), %2 the days of the plan.
  DrawTextAt(s,
             FormatText(us ? Tr("In other words, you will weigh %1 lbs. in %2 days.")
                           : Tr("In other words, you will weigh %1 kg in %2 days."),
                        {PlanWeightText(in.units, in.projectedWeight),
                         IntText(static_cast<std::int16_t>(in.days))}),
             l.left, y);
}

PlanInput PlanInputOf(std::vector<PlanEntry> entries, const WeightPlan& plan,
                      const PlanProjection& projection, std::uint16_t weight,
                      std::uint16_t activity, std::uint16_t days) {
  PlanInput input;
  input.entries = std::move(entries);
  // The unit comes from the projection while weight is copied as given, so the caller has to pass
  // the weight in that same unit.
  input.units = projection.units;
  input.weight = weight;
  input.activity = activity;
  input.maintenanceCalories = static_cast<std::int16_t>(projection.maintenance);
  input.averageCalories = plan.Average().calories;
  input.fatPercent = static_cast<std::int16_t>(plan.FatPercent());
  input.gain = projection.gain;
  input.weeklyChange = projection.weekly;
  input.monthlyChange = projection.monthly;
  input.quarterlyChange = projection.quarterly;
  input.projectedWeight = projection.projected;
  input.days = days;
  return input;
}

}  // namespace kelvora
