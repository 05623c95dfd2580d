// The printed review of days on the recording surface. The device font gives H = 100 and
// W = 40, the report font (100 high) letters 50 wide, 60 from weight 600: the body starts at
// 716, as the analysis's does. On a landscape page (6600 x 4800) the dates stand at 420, the
// names beside them from 960 to 2060 and eight value columns of 525 from 2100; on the upright
// page (4800 x 6600) the names go below the dates and the columns, of 431, start at 960.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "RecordingSurface.h"
#include "day/DayReview.h"
#include "printout/ReportFont.h"
#include "printout/ReviewReport.h"

namespace kelvora::test {
namespace {

using namespace std::chrono;

constexpr int kBodyTop = 716;
constexpr int kRowStep = 116;  // a line and a sixth

Date D(int y, unsigned m, unsigned d) { return Date(year(y) / month(m) / day(d)); }

ReviewFile File(Date date, std::string name, NutrientValues total,
                DateSource source = DateSource::FileName, FileError error = FileError::None) {
  ReviewFile file;
  file.path = "diary/" + name;
  file.date = date;
  file.dateSource = source;
  file.error = error;
  file.entries = error == FileError::None ? 2 : 0;
  file.total = total;
  return file;
}

DayReview Review(const std::vector<ReviewFile>& files, Period period) {
  WeightLog weights;
  weights.Add(D(2027, 1, 1), 1805);
  return BuildReview(files, period, 30, weights);
}

std::vector<Page> Print(const DayReview& review, RecordingSurface& surface,
                        std::optional<double> rate = std::nullopt,
                        UnitSystem units = UnitSystem::Us) {
  ReviewReport report;
  report.Prepare(review, rate, units);
  return PrintAllPages(report, surface);
}

const Call& Text(const Page& page, std::string_view text) {
  const Call* call = FindText(page, text);
  if (call == nullptr) {
    ADD_FAILURE() << "no text \"" << text << "\"";
    static const Call kNone;
    return kNone;
  }
  return *call;
}

TEST(ReviewReport, OnePageOfDaysBesideTheirNames) {
  RecordingSurface surface(6600, 4800);
  const DayReview review =
      Review({File(D(2027, 1, 1), "a.kv2", {500, 2000, 50, 250, 80}),
              File(D(2027, 1, 2), "b.kv2", {300, 1100, 40, 150, 20}, DateSource::Modified),
              File(D(2027, 1, 3), "bad.kv2", {}, DateSource::FileName, FileError::EndOfFile)},
             Period{D(2027, 1, 1), D(2027, 1, 4)});
  const std::vector<Page> pages = Print(review, surface, -0.84);
  ASSERT_EQ(pages.size(), 1u);
  const Page& page = pages[0];

  EXPECT_EQ(Text(page, "REVIEW  OF  DAYS").box.left, 300);
  const Call& period = Text(page, "Period: 2027-01-01 to 2027-01-04");
  EXPECT_EQ(period.align, TextAlign::Right);
  EXPECT_EQ(period.box.right, 6300);
  for (const char* label : {"Entries", "Weighed", "Calories", "Carbo.", "From fat"})
    EXPECT_EQ(Text(page, label).box.top, 383) << label;
  EXPECT_EQ(Text(page, "File name").box.left, 960);

  // A day: its mark, date, name and values in their columns, one line each.
  const Call& date = Text(page, "2027-01-01");
  EXPECT_EQ(date.box.left, 420);
  EXPECT_EQ(date.box.top, kBodyTop);
  const Call& name = Text(page, "a.kv2");
  EXPECT_EQ(name.box, (PageRect{960, kBodyTop, 2060, 4500}));
  EXPECT_TRUE(name.wrap);
  const Call& calories = Text(page, "2000");
  EXPECT_EQ(calories.box.left, 3675);
  EXPECT_EQ(calories.box.right, 4200);
  EXPECT_EQ(calories.align, TextAlign::Right);
  EXPECT_EQ(Text(page, "180.5").box.right, 3150);  // the logged weight
  EXPECT_EQ(Text(page, "36").box.right, 6300);     // 80 g of fat in 2000 calories
  EXPECT_EQ(Text(page, "*").box.left, 380);
  // A date that is the file's modification date is set in italics; the file that cannot be
  // read has its reason in place of its values.
  EXPECT_EQ(Text(page, "2027-01-02").box.top, kBodyTop + kRowStep);
  EXPECT_TRUE(Text(page, "2027-01-02").font->italic);
  EXPECT_FALSE(date.font->italic);
  const Call& reason = Text(page, "Unexpected file format.");
  // It begins a space right of the logged weights' column.
  EXPECT_GT(reason.box.left, Text(page, "180.5").box.right);
  EXPECT_LT(reason.box.left, calories.box.left - 400);
  EXPECT_EQ(reason.box.top, kBodyTop + 2 * kRowStep);
  EXPECT_TRUE(reason.font->italic);

  // The summary: the totals, both averages with what they divide by, the share from fat, the
  // weight's rate and a footnote for each mark used.
  const int totalTop = kBodyTop + 3 * kRowStep + 100;
  const Call& total = Text(page, "TOTAL FOR PERIOD");
  EXPECT_EQ(total.box.top, totalTop);
  EXPECT_EQ(total.font->weight, kBlackWeight);
  EXPECT_EQ(Text(page, "3100").box.top, totalTop);
  EXPECT_EQ(Text(page, "Average per day with entries (2 days)").box.top, totalTop + 100);
  EXPECT_EQ(Text(page, "1550").box.top, totalTop + 100);
  EXPECT_EQ(Text(page, "Average per calendar day (3 days)").box.top, totalTop + 200);
  EXPECT_EQ(Text(page, "1033").box.top, totalTop + 200);
  EXPECT_EQ(Text(page, "Percentage of calories from fat:   29%").box.top, totalTop + 300);
  EXPECT_EQ(Text(page, "Weight: losing 0.8 lbs. a week.").box.top, totalTop + 400);
  for (const char* note :
       {"* Day with 30% or more of its calories from fat.",
        "Dates in italics are the days the files were last changed: their names hold no date.",
        "A calendar day without a file counts as an empty day; 1 day not counted: a day of two "
        "files, or a file that cannot be read."})
    EXPECT_TRUE(Text(page, note).font->italic) << note;
}

// The weight log keeps pounds; metric units show its weights and rate in kilograms.
TEST(ReviewReport, LoggedWeightsInMetricUnits) {
  RecordingSurface surface(6600, 4800);
  const DayReview review = Review({File(D(2027, 1, 1), "a.kv2", {500, 2000, 50, 250, 80})},
                                  Period{D(2027, 1, 1), D(2027, 1, 2)});
  const std::vector<Page> pages = Print(review, surface, -0.84, UnitSystem::Metric);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(Text(pages[0], "81.9").box.right, 3150);  // 180.5 lb
  EXPECT_NE(FindText(pages[0], "(kg)"), nullptr);
  EXPECT_EQ(FindText(pages[0], "(lbs.)"), nullptr);
  EXPECT_NE(FindText(pages[0], "Weight: losing 0.4 kg a week."), nullptr);  // 0.381 kg
}

TEST(ReviewReport, AReasonOnTwoLinesPushesTheNextDayDown) {
  RecordingSurface surface(6600, 4800);
  const std::vector<Page> pages = Print(
      Review(
          {File(D(2027, 1, 2), "2027-01-02.kv2", {}, DateSource::FileName, FileError::AccessDenied),
           File(D(2027, 1, 3), "c.kv2", {300, 1100, 40, 150, 20})},
          Period{D(2027, 1, 2), D(2027, 1, 3)}),
      surface);
  ASSERT_EQ(pages.size(), 1u);
  const Call& reason =
      Text(pages[0], "Unable to read from diary/2027-01-02.kv2, it is opened by someone else.");
  ASSERT_TRUE(reason.font.has_value());
  surface.SelectFont(*reason.font);
  const int height = surface.WrappedHeight(reason.text, reason.box.Width());
  EXPECT_EQ(height, 200);  // too wide for the columns it stands in
  EXPECT_GE(Text(pages[0], "2027-01-03").box.top, reason.box.top + height);
}

TEST(ReviewReport, FootnotesOnlyForWhatThePageShows) {
  RecordingSurface surface(6600, 4800);
  const std::vector<Page> pages =
      Print(Review({File(D(2027, 1, 1), "lean.kv2", {500, 2000, 50, 250, 10})},
                   Period{D(2027, 1, 1), D(2027, 1, 1)}),
            surface);
  ASSERT_EQ(pages.size(), 1u);
  for (const std::string& text : Texts(pages[0])) {
    EXPECT_FALSE(text.starts_with("* Day")) << text;
    EXPECT_FALSE(text.starts_with("Dates in italics")) << text;
    EXPECT_FALSE(text.starts_with("Weight:")) << text;
  }
  EXPECT_NE(FindText(pages[0], "A calendar day without a file counts as an empty day."), nullptr);
  EXPECT_NE(FindText(pages[0], "-"), nullptr);
}

TEST(ReviewReport, NamesGoBelowTheDatesOnANarrowPage) {
  RecordingSurface surface;
  const std::vector<Page> pages =
      Print(Review({File(D(2027, 1, 1), "a.kv2", {500, 2000, 50, 250, 80}),
                    File(D(2027, 1, 2), "b.kv2", {300, 1000, 40, 150, 20})},
                   Period{D(2027, 1, 1), D(2027, 1, 2)}),
            surface);
  ASSERT_EQ(pages.size(), 1u);
  const Page& page = pages[0];
  EXPECT_EQ(Text(page, "Date").box.top, 383);
  EXPECT_EQ(Text(page, "File name").box, (PageRect{420, 483, 4500, 6300}));
  EXPECT_EQ(Text(page, "a.kv2").box, (PageRect{420, kBodyTop + 100, 4500, 6300}));
  EXPECT_EQ(Text(page, "2000").box.left, 960 + 3 * 442);
  EXPECT_EQ(Text(page, "2027-01-02").box.top, kBodyTop + 216);
}

TEST(ReviewReport, ManyDaysGoOnOverPagesEachOnce) {
  RecordingSurface surface(6600, 4800);
  std::vector<ReviewFile> files;
  for (int d = 0; d < 90; ++d)
    files.push_back(File(D(2027, 1, 1) + days(d), "day" + std::to_string(d) + ".kv2",
                         {100, 1000 + d, 10, 10, 10}));
  const std::vector<Page> pages =
      Print(Review(files, Period{D(2027, 1, 1), D(2027, 3, 31)}), surface);
  ASSERT_GT(pages.size(), 2u);
  std::multiset<std::string> names;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    EXPECT_NE(FindText(pages[p], "REVIEW  OF  DAYS"), nullptr) << p;
    bool first = true;
    for (const Call& call : pages[p]) {
      if (!call.text.starts_with("day")) continue;
      names.insert(call.text);
      if (first) {
        EXPECT_EQ(call.box.top, kBodyTop) << p;
      }
      EXPECT_LT(call.box.top + 100, 4500) << call.text;
      first = false;
    }
    // The summary stands whole on the last page.
    const bool last = p + 1 == pages.size();
    EXPECT_EQ(FindText(pages[p], "TOTAL FOR PERIOD") != nullptr, last) << p;
    EXPECT_EQ(
        FindText(pages[p], "A calendar day without a file counts as an empty day.") != nullptr,
        last)
        << p;
  }
  EXPECT_EQ(names.size(), 90u);
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 90u);
}

TEST(ReviewReport, AReviewWithoutDaysIsItsSummary) {
  RecordingSurface surface;
  const std::vector<Page> pages = Print(BuildReview({}, std::nullopt, 30, {}), surface);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(FindText(pages[0], "Period: no dated day"), nullptr);
  EXPECT_EQ(Text(pages[0], "TOTAL FOR PERIOD").box.top, kBodyTop + 100);
  EXPECT_NE(FindText(pages[0], "Average per calendar day (0 days)"), nullptr);
}

}  // namespace
}  // namespace kelvora::test
