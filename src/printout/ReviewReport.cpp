/*
 * Prints the review of days: a header on each page, one row per file, then totals, averages and
 * footnotes. PrintPage selects the base font, works out the page's Geometry and calls PrintHeader,
 * PrintRows and PrintSummary in that order, each taking up the y the one before left in progress_.
 * The row index in progress_ outlives the page, so a true result means the next call goes on where
 * this one stopped. Prepare sets the data and resets progress_, while Begin of the base class
 * supplies the font and metrics; both are needed before the first page.
 */
#include "printout/ReviewReport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Catalogue.h"
#include "base/NumberText.h"
#include "base/StringTable.h"
#include "base/UnicodeText.h"
#include "food/FoodTable.h"
#include "printout/ReportFont.h"
#include "printout/ReportText.h"

namespace kelvora {
namespace {

constexpr std::string_view kTitle = N_("REVIEW  OF  DAYS");
constexpr std::string_view kPeriod = N_("Period: ");
constexpr std::string_view kDate = N_("Date");
constexpr std::string_view kFileName = N_("File name");
constexpr std::string_view kNoDate = N_("no date");
constexpr std::string_view kTotalForPeriod = N_("TOTAL FOR PERIOD");
constexpr std::string_view kPercentFromFat = N_("Percentage of calories from fat:   ");
constexpr std::string_view kMarked = "*";
constexpr std::string_view kNotMarked = "-";
// A date as wide as any: the column of dates is this wide.
constexpr std::string_view kWidestDate = "0000-00-00";
// Where the names beside the dates would be narrower than this, they go below them.
constexpr std::string_view kNarrowestName = "0000-00-00.kv2";

// The columns right of the names: entries, the logged weight, the five values, the fat share.
constexpr int kValueColumns = 8;
// Nutrient n stands in column kFirstNutrientColumn + n, so the five fill columns 2 to 6 and the
// fat share follows at 7. A new column means changing these numbers and kValueColumns together.
constexpr int kEntriesColumn = 0;
constexpr int kWeighedColumn = 1;
constexpr int kFirstNutrientColumn = 2;
constexpr int kFatShareColumn = 7;
constexpr std::string_view kEntriesLabel = N_("Entries");
constexpr std::string_view kWeighedLabel = N_("Weighed");
constexpr std::string_view kWeighedUnit = N_("(lbs.)");
constexpr std::string_view kWeighedMetricUnit = N_("(kg)");
constexpr std::string_view kFatShareLabel = N_("From fat");
constexpr std::string_view kFatShareUnit = "(%)";

// Lines of the summary above its bar: the total, the two averages and the share from fat.
constexpr int kSummaryLines = 4;

std::string CountText(std::size_t n) { return std::to_string(n); }

std::string DaysText(std::size_t days) {
  return FormatText(days == 1 ? Tr("%1 day") : Tr("%1 days"), CountText(days));
}

// The weight log's trend in words; a tenth of a pound (or kilogram) either way is no change
// worth a number.
std::string WeightRateText(double poundsPerWeek, UnitSystem units) {
  // Rounded in the unit shown before the sign is looked at, so that the wording agrees with the
  // figure: 0.04 becomes 0 and reads as steady, -0.26 becomes -0.3 and reads as losing 0.3.
  const double rate = std::round(WeightIn(units, poundsPerWeek) * 10) / 10;
  if (rate == 0) return std::string(Tr("Weight: steady."));
  const bool us = units == UnitSystem::Us;
  const std::string_view text =
      rate < 0 ? (us ? Tr("Weight: losing %1 lbs. a week.") : Tr("Weight: losing %1 kg a week."))
               : (us ? Tr("Weight: gaining %1 lbs. a week.") : Tr("Weight: gaining %1 kg a week."));
  return FormatText(text, OneDecimalText(std::fabs(rate)));
}

}  // namespace

struct ReviewReport::Geometry {
  int mx = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int dateLeft = 0;
  int dateRight = 0;
  // The names stand beside the dates, or on a line of their own below them where a page is
  // too narrow for that (belowDate).
  bool belowDate = false;
  int fileLeft = 0;
  int fileRight = 0;
  int valuesLeft = 0;
  int colW = 0;
  int barLeft = 0;
  int barRight = 0;

  int ColumnLeft(int j) const { return valuesLeft + j * colW; }
  int ColumnRight(int j) const { return valuesLeft + (j + 1) * colW; }
};

std::string PeriodText(const std::optional<Period>& period, TextFor whom) {
  if (!period) return std::string(TrFor(whom, N_("no dated day")));
  // TRANSLATORS: the first and the last date of a period, as 2027-01-05.
  return FormatText(TrFor(whom, N_("%1 to %2")), {DateText(period->first), DateText(period->last)});
}

void ReviewReport::Prepare(DayReview review, std::optional<double> weightRate, UnitSystem units) {
  review_ = std::move(review);
  weightRate_ = weightRate;
  units_ = units;
  // The same condition puts the star on a row in PrintRows, so the footnote about it appears
  // exactly when some row carries one.
  anyMarked_ = std::any_of(review_.rows.begin(), review_.rows.end(),
                           [](const ReviewRow& row) { return row.Counted() && row.aboveFatLevel; });
  anyModifiedDate_ =
      std::any_of(review_.rows.begin(), review_.rows.end(),
                  [](const ReviewRow& row) { return row.dateSource == DateSource::Modified; });
  progress_ = ReviewProgress{};
  failed_ = false;
}

ReviewReport::Geometry ReviewReport::PageGeometry(Surface& surface) const {
  Geometry g;
  const int W = metrics_.charWidth;
  const PageRect page = HalfInchMargins(surface);
  g.mx = page.left;
  g.top = page.top;
  g.right = page.right;
  g.bottom = page.bottom;
  // Three tenths of the width for the dates and names, the rest for the values.
  g.valuesLeft = g.mx + (g.right - g.mx) * 3 / 10;
  g.dateLeft = g.mx + 3 * W;
  g.dateRight = g.dateLeft + surface.TextWidth(kWidestDate);
  g.fileLeft = g.dateRight + W;
  g.fileRight = g.valuesLeft - W;
  // Measured in base_, which PrintPage has selected. With W = 50, a page from 300 to 4500 and
  // dates 520 wide, the names get 1020 to 1510. If kNarrowestName needs 700, that is too little:
  // the values then start at 1020, just right of the dates, and the names run from 450 to 4500.
  if (g.fileRight - g.fileLeft < surface.TextWidth(kNarrowestName)) {
    g.belowDate = true;
    g.valuesLeft = g.dateRight + W;
    g.fileLeft = g.dateLeft;
    g.fileRight = g.right;
  }
  // What the division leaves over, at most 7 units, stays empty at the right: 2940 / 8 gives 367
  // and leaves 4.
  g.colW = (g.right - g.valuesLeft) / kValueColumns;
  g.barLeft = g.mx - W;
  g.barRight = g.right + W;
  return g;
}

bool ReviewReport::PrintPage(Surface& surface) {
  if (progress_.summaryDone) return false;
  try {
    surface.SelectFont(base_);
    const Geometry g = PageGeometry(surface);
    PrintHeader(surface, g);
    bool anyPrinted = false;
    if (!PrintRows(surface, g, anyPrinted)) return true;
    // On a page that holds only the header the summary is printed even when it is too tall, since
    // another page would give it no more room.
    if (anyPrinted && progress_.y + SummaryHeight() > g.bottom) return true;
    PrintSummary(surface, g);
  } catch (const std::exception&) {
    failed_ = true;  // out of memory: the job ends with what it has
  }
  progress_.summaryDone = true;
  return false;
}

void ReviewReport::PrintHeader(Surface& s, const Geometry& g) {
  const int H = metrics_.lineHeight;
  const int W = metrics_.charWidth;
  int y = std::max(2 * H, g.top);
  s.SelectFont(TitleVariant(base_));
  s.DrawText(Tr(kTitle), {g.mx, y, g.right, g.bottom}, TextAlign::Left, false);
  // Has to be measured while the title's font is still selected; in base_ the width would be
  // another.
  const int titleEnd = g.mx + s.TextWidth(Tr(kTitle));
  s.SelectFont(base_);
  // The period ends at the right margin, so with right = 4500 and a width of 1600 it starts at
  // 2900. A title ending at 2700 leaves room for it; one ending at 2880 does not leave W = 50
  // between them, and the period moves down.
  const std::string period = std::string(Tr(kPeriod)) + PeriodText(review_.period, TextFor::User);
  // No room beside the title: the period takes a line of its own below it.
  if (titleEnd + W > g.right - s.TextWidth(period)) y += 3 * H / 2;
  s.DrawText(period, {g.mx, y, g.right, g.bottom}, TextAlign::Right, false);

  y += 3 * H / 2;
  s.FillRectangle({g.barLeft, y, g.barRight, y + H / 4});

  y += H / 3;
  const FontDescription bold = WeightVariant(base_, kBoldWeight);
  // ColumnLabel measures in the selected font, so bold must be in place before the labels are
  // chosen.
  s.SelectFont(bold);
  std::array<std::string, kValueColumns> labels;
  labels[kEntriesColumn] = Tr(kEntriesLabel);
  labels[kWeighedColumn] = Tr(kWeighedLabel);
  for (int n = 0; n < kNutrientCount; ++n)
    labels[static_cast<std::size_t>(kFirstNutrientColumn + n)] = ColumnLabel(s, n, g.colW);
  labels[kFatShareColumn] = Tr(kFatShareLabel);
  for (int j = 0; j < kValueColumns; ++j)
    DrawInColumn(s, labels[static_cast<std::size_t>(j)], bold, g.ColumnLeft(j), g.ColumnRight(j), y,
                 g.bottom);

  s.SelectFont(base_);
  y += H;
  // Names below the dates: the label of the dates a line up, on the line of the bold labels.
  const int dateLabelY = g.belowDate ? y - H : y;
  s.DrawText(Tr(kDate), {g.dateLeft, dateLabelY, g.right, g.bottom}, TextAlign::Left, false);
  s.DrawText(Tr(kFileName), {g.fileLeft, y, g.right, g.bottom}, TextAlign::Left, false);
  std::array<std::string, kValueColumns> units;
  units[kWeighedColumn] = Tr(units_ == UnitSystem::Us ? kWeighedUnit : kWeighedMetricUnit);
  for (int n = 0; n < kNutrientCount; ++n)
    units[static_cast<std::size_t>(kFirstNutrientColumn + n)] = UnitLabel(s, n, g.colW);
  units[kFatShareColumn] = kFatShareUnit;
  for (int j = 0; j < kValueColumns; ++j)
    if (!units[static_cast<std::size_t>(j)].empty())
      DrawInColumn(s, units[static_cast<std::size_t>(j)], base_, g.ColumnLeft(j), g.ColumnRight(j),
                   y, g.bottom);

  y += 4 * H / 3;
  s.DrawLine(g.barLeft, y, g.barRight, y);
  y += H;
  progress_.y = y;
}

bool ReviewReport::PrintRows(Surface& s, const Geometry& g, bool& anyPrinted) {
  const int H = metrics_.lineHeight;
  const int W = metrics_.charWidth;
  const int gap = H / 6;
  // A reference, so each finished row moves the position from which the summary later starts.
  int& y = progress_.y;
  const FontDescription italic = ItalicVariant(base_);
  for (; progress_.row < review_.rows.size(); ++progress_.row) {
    const ReviewRow& row = review_.rows[progress_.row];
    const std::string name = TextAsUtf8(row.path.filename().native());
    const std::string note = RowNote(row, TextFor::User);
    // In place of the values, a character's width right of the logged weight.
    const PageRect noteBox{g.ColumnLeft(kFirstNutrientColumn) + W, y, g.right, g.bottom};
    s.SelectFont(base_);
    const int nameHeight = s.WrappedHeight(name, g.fileRight - g.fileLeft);
    const int nameTop = g.belowDate ? y + H : y;
    // With H = 120 and a name that wraps to 240, the row takes 240 when the name is beside the
    // date and 120 + 240 = 360 when it is below. A name of one line still gets H, the height the
    // date and values need.
    int h = g.belowDate ? H + nameHeight : std::max(H, nameHeight);
    if (!note.empty()) {
      s.SelectFont(italic);
      h = std::max(h, s.WrappedHeight(note, noteBox.right - noteBox.left));
      s.SelectFont(base_);
    }
    // Nothing of the row is drawn yet and progress_.row still points at it, so the next page
    // starts with it. The first row of a page skips the test, as a row taller than the page would
    // otherwise ask for new pages without end.
    if (anyPrinted && y + h >= g.bottom) return false;

    s.DrawText(row.aboveFatLevel && row.Counted() ? kMarked : kNotMarked,
               {g.mx + 2 * W, y, g.right, g.bottom}, TextAlign::Left, false);
    const bool dateInItalics = row.dateSource != DateSource::FileName;
    if (dateInItalics) s.SelectFont(italic);
    // The column's width was measured for digits in base_; an italic date or a translated "no
    // date" that comes out wider is shrunk into it.
    DrawInColumn(s, row.date ? DateText(*row.date) : std::string(Tr(kNoDate)),
                 dateInItalics ? italic : base_, g.dateLeft, g.dateRight, y, g.bottom,
                 TextAlign::Left);
    s.SelectFont(base_);
    s.DrawText(name, {g.fileLeft, nameTop, g.fileRight, g.bottom}, TextAlign::Left, true);
    const auto column = [&](int j, const std::string& text) {
      DrawInColumn(s, text, base_, g.ColumnLeft(j), g.ColumnRight(j), y, y + h);
    };
    // Printed for rows that do not count as well, which is why noteBox starts only at the first
    // nutrient column.
    if (row.loggedWeight) column(kWeighedColumn, WeightText(units_, *row.loggedWeight));
    if (row.Counted()) {
      column(kEntriesColumn, CountText(row.entries));
      for (int n = 0; n < kNutrientCount; ++n)
        column(kFirstNutrientColumn + n, LongText(row.values[kNutrients[n]]));
      column(kFatShareColumn, LongText(row.fatPercent));
    } else {
      // In place of the values: why the file does not count.
      s.SelectFont(italic);
      s.DrawText(note, noteBox, TextAlign::Left, true);
      s.SelectFont(base_);
    }
    y += h + gap;
    anyPrinted = true;
  }
  return true;
}

// SummaryHeight counts these notes and PrintSummary draws them, so a note added here is allowed
// for in both. The one about empty calendar days is there in either of its two forms, which makes
// one to three notes.
std::vector<std::string> ReviewReport::Footnotes() const {
  std::vector<std::string> notes;
  if (anyMarked_)
    // TRANSLATORS: %1 is the fat warning level, a whole number of percent.
    notes.push_back(FormatText(Tr("* Day with %1% or more of its calories from fat."),
                               LongText(review_.fatWarningPercent)));
  if (anyModifiedDate_)
    notes.push_back(std::string(Tr(
        "Dates in italics are the days the files were last changed: their names hold no date.")));
  if (review_.daysNotCounted > 0) {
    // TRANSLATORS: %1 is a count of days: "1 day", "3 days".
    notes.push_back(FormatText(Tr("A calendar day without a file counts as an empty day; %1 not "
                                  "counted: a day of two files, or a file that cannot be read."),
                               DaysText(review_.daysNotCounted)));
  } else {
    notes.push_back(std::string(Tr("A calendar day without a file counts as an empty day.")));
  }
  return notes;
}

int ReviewReport::SummaryHeight() const {
  // The steps of PrintSummary, and the last line's own height.
  const int H = metrics_.lineHeight;
  const int lines = kSummaryLines + (weightRate_ ? 1 : 0);
  // With H = 120, a weight rate and two notes this is 5 * 120 + 180 + 15 + 360 + 120 = 1275. A
  // step changed in PrintSummary has to change here too, or the summary can run past the bottom of
  // the page.
  return lines * H + 3 * H / 2 + H / 8 + static_cast<int>(Footnotes().size()) * 3 * H / 2 + H;
}

void ReviewReport::PrintSummary(Surface& s, const Geometry& g) {
  const int H = metrics_.lineHeight;
  int& y = progress_.y;
  const DayReview& r = review_;
  const FontDescription bold = WeightVariant(base_, kBoldWeight);
  const FontDescription black = WeightVariant(base_, kBlackWeight);
  // Labels get the width left of the value columns and are drawn smaller when a translation is too
  // long for it.
  const auto label = [&](std::string_view text, const FontDescription& font) {
    DrawInColumn(s, text, font, g.mx, g.valuesLeft - metrics_.charWidth, y, g.bottom,
                 TextAlign::Left);
  };
  const auto column = [&](int j, const std::string& text, const FontDescription& font) {
    DrawInColumn(s, text, font, g.ColumnLeft(j), g.ColumnRight(j), y, g.bottom);
  };

  y += H;
  label(Tr(kTotalForPeriod), black);
  column(kEntriesColumn, CountText(r.entries), black);
  for (int n = 0; n < kNutrientCount; ++n)
    column(kFirstNutrientColumn + n, std::to_string(r.total[static_cast<std::size_t>(n)]), black);
  column(kFatShareColumn, LongText(r.fatPercent), black);

  // Steps down before it draws, as the other summary lines do, so y stays at the top of the line
  // last drawn. The text arrives marked with N_ and goes through Tr only here.
  const auto average = [&](std::string_view text, const ReviewAverage& a) {
    y += H;
    label(FormatText(Tr("%1 (%2)"), {Tr(text), DaysText(a.days)}), bold);
    column(kEntriesColumn, CountText(a.entries), bold);
    for (int n = 0; n < kNutrientCount; ++n)
      column(kFirstNutrientColumn + n, LongText(a.values[kNutrients[n]]), bold);
    column(kFatShareColumn, LongText(a.fatPercent), bold);
  };
  average(N_("Average per day with entries"), r.perDayWithEntries);
  average(N_("Average per calendar day"), r.perCalendarDay);

  y += H;
  // May use the full width of the page, as no values stand beside it.
  DrawInColumn(s, std::string(Tr(kPercentFromFat)) + LongText(r.fatPercent) + "%", black, g.mx,
               g.right, y, g.bottom, TextAlign::Left);
  if (weightRate_) {
    y += H;
    DrawInColumn(s, WeightRateText(*weightRate_, units_), black, g.mx, g.right, y, g.bottom,
                 TextAlign::Left);
  }
  s.SelectFont(base_);
  y += 3 * H / 2;
  s.FillRectangle({g.barLeft, y, g.barRight, y + H / 8});

  const FontDescription footnote = FootnoteVariant(base_);
  for (const std::string& text : Footnotes()) {
    y += 3 * H / 2;
    // A long note is shrunk to one line instead of wrapped. SummaryHeight relies on that, as it
    // allows a fixed step for each note.
    DrawInColumn(s, text, footnote, g.mx, g.right, y, g.bottom, TextAlign::Left);
  }
  s.SelectFont(base_);
}

}  // namespace kelvora
