#include "printout/AnalysisReport.h"

#include <algorithm>
#include <exception>
#include <string_view>
#include <utility>

#include "base/Catalogue.h"
#include "base/NumberText.h"
#include "base/StringTable.h"
#include "food/Foods.h"
#include "printout/ReportFont.h"
#include "printout/ReportText.h"

namespace kelvora {
namespace {

constexpr std::string_view kTitle = N_("NUTRITIONAL  ANALYSIS");
constexpr std::string_view kFileName = N_("File name: ");
constexpr std::string_view kFoodName = N_("Food Name");
constexpr std::string_view kTotal = N_("Total");
constexpr std::string_view kCaloriesFromFat = N_("Calories from fat:   ");
constexpr std::string_view kTotalForDay = N_("TOTAL FOR DAY");
constexpr std::string_view kDayCaloriesFromFat = N_("Percentage of calories from fat:   ");
// TRANSLATORS: %1 is the fat warning level, a whole number of percent.
constexpr std::string_view kFootnote =
    N_("* Food item has more than %1% of its calories from fat.");
constexpr std::string_view kMarked = "*";
constexpr std::string_view kNotMarked = "-";

// Lines of room the day block needs, with and without the footnote.
constexpr int kDayBlockLines = 4;
// With a line height of 48, the footnote starts 48 + 48 + 72 + 72 = 240 below the last meal and
// ends at 288, exactly six lines. Without it the closing bar ends at 174, within four lines (192).
// Changing a step in PrintDayBlock means changing these counts.
constexpr int kDayBlockLinesWithFootnote = 6;

// The cast loses nothing for a FatPercent result, which lies in 0..100.
std::string Percent(std::string_view label, std::uint16_t percent) {
  return std::string(label) + IntText(static_cast<std::int16_t>(percent)) + "%";
}

}  // namespace

// Worked out anew for each page from the surface and metrics_, so it holds no state between pages.
struct AnalysisReport::Geometry {
  int mx = 0;   // the left margin: half an inch, or the printable area's when that is wider
  int top = 0;  // the printable area's top: the header starts there at the highest
  int right = 0;
  int bottom = 0;
  int nameRight = 0;  // right edge of the food names
  int colW = 0;
  int barLeft = 0;  // rules and bars reach one character beyond both margins
  int barRight = 0;

  // With nameRight 1200 and colW 240, column 2 spans 1680 to 1920; a column's right edge is the
  // next one's left.
  int ColumnLeft(int j) const { return nameRight + j * colW; }
  int ColumnRight(int j) const { return nameRight + (j + 1) * colW; }
};

AnalysisInput AnalysisInputOfDay(const DayModel& day, std::string title,
                                 std::uint16_t fatWarningPercent) {
  AnalysisInput input;
  input.title = std::move(title);
  input.fatWarningPercent = fatWarningPercent;
  for (int m = 0; m < kMealCount; ++m) {
    std::vector<AnalysisEntry>& entries = input.meals[static_cast<std::size_t>(m)];
    entries.reserve(day.Entries(m).size());
    for (const CFood& food : day.Entries(m))
      entries.push_back({std::string(FoodDisplayText(ShownFoodText(day.Foods().Text(food.code)))),
                         EntryValues(day.Foods(), food)});
  }
  input.mealTotals = day.MealTotals();
  input.dayTotal = day.DayTotal();
  return input;
}

// Needed before each run: once dayDone is set, PrintPage refuses further pages until the progress
// is reset here.
void AnalysisReport::Prepare(AnalysisInput input) {
  input_ = std::move(input);
  progress_ = PrintProgress{};
  failed_ = false;
}

AnalysisReport::Geometry AnalysisReport::PageGeometry(const Surface& surface) const {
  Geometry g;
  const PageRect page = HalfInchMargins(surface);
  g.mx = page.left;
  g.top = page.top;
  g.right = page.right;
  g.bottom = page.bottom;
  g.nameRight = g.right / 2;
  g.colW = (g.right - g.nameRight) / kNutrientCount;
  g.barLeft = g.mx - metrics_.charWidth;
  g.barRight = g.right + metrics_.charWidth;
  return g;
}

// Returns true while another page is needed. A day without entries still gives one page, with the
// header and the day block.
bool AnalysisReport::PrintPage(Surface& surface) {
  if (progress_.dayDone) return false;
  try {
    surface.SelectFont(base_);
    const Geometry g = PageGeometry(surface);
    PrintHeader(surface, g);
    PrintBody(surface, g);
  } catch (const std::exception&) {
    // Out of memory: the job ends with what it has.
    failed_ = true;
    // Ends the caller's page loop; otherwise the same page would be tried again and again.
    progress_.dayDone = true;
  }
  return !progress_.dayDone;
}

void AnalysisReport::PrintHeader(Surface& s, const Geometry& g) {
  const int H = metrics_.lineHeight;
  const int W = metrics_.charWidth;
  int y = std::max(2 * H, g.top);
  s.SelectFont(TitleVariant(base_));
  s.DrawText(Tr(kTitle), {g.mx, y, g.right, g.bottom}, TextAlign::Left, false);
  const int titleEnd = g.mx + s.TextWidth(Tr(kTitle));
  s.SelectFont(base_);
  const std::string fileName = std::string(Tr(kFileName)) + input_.title;
  if (titleEnd + W <= g.right - s.TextWidth(fileName)) {
    s.DrawText(fileName, {g.mx, y, g.right, g.bottom}, TextAlign::Right, false);
  } else {
    // No room beside the title (a large font, a narrow paper, a long name): the file name
    // takes lines of its own below it.
    y += 3 * H / 2;
    const int h = s.DrawText(fileName, {g.mx, y, g.right, g.bottom}, TextAlign::Right, true);
    y += std::max(h, H) - H;
  }

  y += 3 * H / 2;
  s.FillRectangle({g.barLeft, y, g.barRight, y + H / 4});

  y += H / 3;
  const FontDescription bold = WeightVariant(base_, kBoldWeight);
  s.SelectFont(bold);
  for (int j = 0; j < kNutrientCount; ++j)
    DrawInColumn(s, ColumnLabel(s, j, g.colW), bold, g.ColumnLeft(j), g.ColumnRight(j), y,
                 g.bottom);

  s.SelectFont(base_);
  y += H;
  s.DrawText(Tr(kFoodName), {g.mx + 3 * W, y, g.right, g.bottom}, TextAlign::Left, false);
  for (int j = 0; j < kNutrientCount; ++j)
    DrawInColumn(s, UnitLabel(s, j, g.colW), base_, g.ColumnLeft(j), g.ColumnRight(j), y, g.bottom);

  y += 4 * H / 3;
  s.DrawLine(g.barLeft, y, g.barRight, y);
  y += H;
  progress_.y = y;
  progress_.body = {g.mx, y, g.right, g.bottom};
}

void AnalysisReport::PrintBody(Surface& s, const Geometry& g) {
  const int H = metrics_.lineHeight;
  const int W = metrics_.charWidth;
  PrintProgress& p = progress_;
  int& y = p.y;
  p.name = p.body;
  p.name.right = g.nameRight;
  const auto drawAt = [&](std::string_view text, int x) {
    s.DrawText(text, {x, y, g.right, g.bottom}, TextAlign::Left, false);
  };
  const auto drawValues = [&](const NutrientValues& values, const FontDescription& font,
                              int cellBottom) {
    for (int j = 0; j < kNutrientCount; ++j)
      DrawInColumn(s, LongText(values[kNutrients[j]]), font, g.ColumnLeft(j), g.ColumnRight(j), y,
                   cellBottom);
  };
  // Whether this page holds a piece of the body yet: the first piece is printed even when it
  // does not fit, as it would fit no other page either.
  bool anyPrinted = false;
  const auto pageEnds = [&](bool full) { return full && anyPrinted; };

  for (; p.mealIndex < kMealCount; ++p.mealIndex) {
    const std::size_t meal = static_cast<std::size_t>(p.mealIndex);
    const std::vector<AnalysisEntry>& entries = input_.meals[meal];
    if (entries.empty()) continue;

    if (!p.headingDone) {
      if (pageEnds(y + 2 * H > g.bottom)) return;
      y += 2 * H / 3;
      s.SelectFont(WeightVariant(base_, kSemiBoldWeight));
      drawAt(MealName(p.mealIndex), g.mx);
      s.SelectFont(base_);
      y += H / 3;
      y += H;
      p.headingDone = true;
      anyPrinted = true;
    }

    p.name.left = g.mx + 3 * W;
    for (; p.foodIndex < entries.size(); ++p.foodIndex) {
      const AnalysisEntry& entry = entries[p.foodIndex];
      p.name.top = y;
      const int h = s.WrappedHeight(entry.text, p.name.Width());
      if (pageEnds(y + h >= g.bottom)) return;
      s.DrawText(entry.text, p.name, TextAlign::Left, true);
      drawValues(entry.values, base_, y + h);
      // Strictly above the threshold: a food at it is within the limit on paper.
      if (entry.values.FatPercent() > input_.fatWarningPercent) {
        drawAt(kMarked, g.mx + 2 * W);
        p.anyMarked = true;
      } else {
        drawAt(kNotMarked, g.mx + 2 * W);
      }
      y += h + metrics_.gap;
      anyPrinted = true;
    }

    if (!p.totalDone) {
      if (pageEnds(y + 3 * H > g.bottom)) return;
      const NutrientValues& total = input_.mealTotals[meal];
      const FontDescription bold = WeightVariant(base_, kBoldWeight);
      s.SelectFont(bold);
      y += H / 2;
      drawAt(Tr(kTotal), g.mx);
      drawValues(total, bold, g.bottom);
      y += H;
      DrawInColumn(s, Percent(Tr(kCaloriesFromFat), total.FatPercent()), ItalicVariant(base_),
                   g.mx + 3 * W, g.nameRight, y, g.bottom, TextAlign::Centre);
      s.SelectFont(base_);
      y += 5 * H / 4;
      s.DrawLine(g.barLeft, y, g.barRight, y);
      p.totalDone = true;
      anyPrinted = true;
    }

    y += H / 2;
    // The next page goes on with the next meal (this one has nothing left to print).
    if (pageEnds(y >= g.bottom)) return;
    p.foodIndex = 0;
    p.headingDone = false;
    p.totalDone = false;
  }

  const int k = p.anyMarked ? kDayBlockLinesWithFootnote : kDayBlockLines;
  if (pageEnds(y + k * H > g.bottom)) return;
  PrintDayBlock(s, g);
}

void AnalysisReport::PrintDayBlock(Surface& s, const Geometry& g) {
  const int H = metrics_.lineHeight;
  PrintProgress& p = progress_;
  int& y = p.y;
  p.dayDone = true;
  y += H;
  const FontDescription black = WeightVariant(base_, kBlackWeight);
  s.SelectFont(black);
  s.DrawText(Tr(kTotalForDay), {g.mx, y, g.right, g.bottom}, TextAlign::Left, false);
  for (int j = 0; j < kNutrientCount; ++j)
    DrawInColumn(s, LongText(input_.dayTotal[kNutrients[j]]), black, g.ColumnLeft(j),
                 g.ColumnRight(j), y, g.bottom);
  y += H;
  DrawInColumn(s, Percent(Tr(kDayCaloriesFromFat), input_.dayTotal.FatPercent()), black, g.mx,
               g.right, y, g.bottom, TextAlign::Left);
  s.SelectFont(base_);
  y += 3 * H / 2;
  s.FillRectangle({g.barLeft, y, g.barRight, y + H / 8});
  if (p.anyMarked) {
    y += 3 * H / 2;
    // The threshold is unsigned: a value above 32767 from an edited settings file prints as
    // stored, not as a negative number.
    DrawInColumn(s, FormatText(Tr(kFootnote), LongText(input_.fatWarningPercent)),
                 FootnoteVariant(base_), g.mx, g.right, y, g.bottom, TextAlign::Left);
    s.SelectFont(base_);
  }
}

}  // namespace kelvora
