// The nutritional analysis laid out on the recording surface. With its defaults a page is
// 4800 x 6600 at 600 per inch and the device font gives H = 100, W = 40, so: mx = my = 300,
// right = 4500, bottom = page height - 300, nameRight = 2250, columns of 450 from 2250, food
// names from 420, marks at 380, rules from 260 to 4540. The body starts at y = 716; a
// meal's heading takes it to 915, each one-line food adds 116, a total line 275 and the end
// of a meal 50.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "RecordingSurface.h"
#include "day/Meal.h"
#include "printout/AnalysisReport.h"
#include "printout/ReportFont.h"

namespace kelvora::test {
namespace {

constexpr int kBodyTop = 716;
constexpr int kFirstFoodTop = 915;
constexpr int kFoodStep = 116;

struct MealEntry {
  int meal;
  std::string text;
  NutrientValues values;
};

AnalysisInput Day(const std::vector<MealEntry>& entries, std::uint16_t threshold = 30) {
  AnalysisInput input;
  input.title = "monday.kv2";
  input.fatWarningPercent = threshold;
  for (const MealEntry& e : entries) {
    input.meals[static_cast<std::size_t>(e.meal)].push_back({e.text, e.values});
    input.mealTotals[static_cast<std::size_t>(e.meal)].Add(e.values);
    input.dayTotal.Add(e.values);
  }
  return input;
}

// A food with p percent of its calories from fat.
NutrientValues FatPercentFood(int p) { return {100, 900, 1, 0, p}; }

std::vector<Page> PrintJob(const AnalysisInput& input, RecordingSurface& surface) {
  AnalysisReport report;
  report.Prepare(input);
  return PrintAllPages(report, surface);
}

struct Found {
  int page = -1;
  const Call* call = nullptr;
};

Found Locate(const std::vector<Page>& pages, std::string_view text) {
  for (std::size_t p = 0; p < pages.size(); ++p)
    if (const Call* call = FindText(pages[p], text)) return {static_cast<int>(p), call};
  return {};
}

std::vector<MealEntry> Foods(int meal, const std::string& prefix, int count) {
  std::vector<MealEntry> entries;
  for (int i = 0; i < count; ++i)
    entries.push_back({meal, prefix + " " + std::to_string(i), {10, 100, 1, 10, 1}});
  return entries;
}

TEST(AnalysisReport, EmptyDayIsTheHeaderAndTheDayBlockOnOnePage) {
  RecordingSurface surface;
  const std::vector<Page> pages = PrintJob(Day({}), surface);
  ASSERT_EQ(pages.size(), 1u);

  const FontDescription base = DefaultReportFont(RecordingSurface::kDeviceFont);
  const auto text = [](std::optional<FontDescription> font, std::string t, PageRect box,
                       TextAlign align = TextAlign::Left) {
    return Call{Call::Kind::Text, std::move(font), std::move(t), box, align, false};
  };
  const FontDescription bold = WeightVariant(base, kBoldWeight);
  const FontDescription black = WeightVariant(base, kBlackWeight);
  std::vector<Call> expected{
      text(TitleVariant(base), "NUTRITIONAL  ANALYSIS", {300, 200, 4500, 6300}),
      text(base, "File name: monday.kv2", {300, 200, 4500, 6300}, TextAlign::Right),
      {Call::Kind::Rectangle, base, "", {260, 350, 4540, 375}},
  };
  const char* row1[] = {"Weight", "Cal.", "Protein", "Carbo.", "Fat"};
  for (int j = 0; j < 5; ++j)
    expected.push_back(
        text(bold, row1[j], {2250 + 450 * j, 383, 2700 + 450 * j, 6300}, TextAlign::Right));
  expected.push_back(text(base, "Food Name", {420, 483, 4500, 6300}));
  const char* row2[] = {"(grams)", "(Kcals)", "(grams)", "(grams)", "(grams)"};
  for (int j = 0; j < 5; ++j)
    expected.push_back(
        text(base, row2[j], {2250 + 450 * j, 483, 2700 + 450 * j, 6300}, TextAlign::Right));
  expected.push_back({Call::Kind::Line, base, "", {260, 616, 4540, 616}});
  expected.push_back(text(black, "TOTAL FOR DAY", {300, 816, 4500, 6300}));
  for (int j = 0; j < 5; ++j)
    expected.push_back(
        text(black, "0", {2250 + 450 * j, 816, 2700 + 450 * j, 6300}, TextAlign::Right));
  expected.push_back(text(black, "Percentage of calories from fat:   0%", {300, 916, 4500, 6300}));
  expected.push_back({Call::Kind::Rectangle, base, "", {260, 1066, 4540, 1078}});
  EXPECT_EQ(pages[0], expected);
}

TEST(AnalysisReport, MealLinesAndTotals) {
  RecordingSurface surface;
  const std::vector<Page> pages =
      PrintJob(Day({{2, "Corn oil - cup (1 cup)", {218, 1925, 0, 0, 218}},
                    {2, "Bagels, enriched (1 bagel)", {68, 200, 7, 38, 2}}}),
               surface);
  ASSERT_EQ(pages.size(), 1u);
  const Page& page = pages[0];
  const FontDescription base = DefaultReportFont(RecordingSurface::kDeviceFont);

  const Call* heading = FindText(page, "LUNCH");
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->box.top, 782);
  EXPECT_EQ(heading->font, WeightVariant(base, kSemiBoldWeight));
  const Call* bagel = FindText(page, "Bagels, enriched (1 bagel)");
  ASSERT_NE(bagel, nullptr);
  EXPECT_EQ(bagel->box, (PageRect{420, kFirstFoodTop + kFoodStep, 2250, 6300}));
  EXPECT_TRUE(bagel->wrap);

  const Call* total = FindText(page, "Total");
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(total->box.top, kFirstFoodTop + 2 * kFoodStep + 50);
  EXPECT_EQ(total->font, WeightVariant(base, kBoldWeight));
  const Call* sum = FindText(page, "2125");
  ASSERT_NE(sum, nullptr);
  EXPECT_EQ(sum->box, (PageRect{2700, total->box.top, 3150, 6300}));
  // 220 g fat of 2125 kcal: 93 %.
  const Call* share = FindText(page, "Calories from fat:   93%");
  ASSERT_NE(share, nullptr);
  EXPECT_EQ(share->box, (PageRect{420, total->box.top + 100, 2250, 6300}));
  EXPECT_EQ(share->align, TextAlign::Centre);
  EXPECT_EQ(share->font, ItalicVariant(base));
  EXPECT_NE(FindText(page, "Percentage of calories from fat:   93%"), nullptr);
}

TEST(AnalysisReport, LongNameWrapsAndTheNextFoodStandsBelowIt) {
  const std::string longName =
      "Corn - hominy - grits, instant, plain, enriched, yellow or white kernels (1 cup)";
  RecordingSurface surface;
  const std::vector<Page> pages = PrintJob(
      Day({{0, longName, {219, 166, 3, 35, 1}}, {0, "Butter, pat (1 pat)", {5, 35, 0, 0, 4}}}),
      surface);
  ASSERT_EQ(pages.size(), 1u);
  surface.SelectFont(DefaultReportFont(RecordingSurface::kDeviceFont));
  const int lines = static_cast<int>(surface.Lines(longName, 2250 - 420).size());
  ASSERT_GE(lines, 2);
  const int h = lines * 100;

  const Call* name = FindText(pages[0], longName);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->box, (PageRect{420, kFirstFoodTop, 2250, 6300}));
  // The values stand on the name's first line, in cells as tall as the name.
  const Call* weight = FindText(pages[0], "219");
  ASSERT_NE(weight, nullptr);
  EXPECT_EQ(weight->box, (PageRect{2250, kFirstFoodTop, 2700, kFirstFoodTop + h}));
  const Call* next = FindText(pages[0], "Butter, pat (1 pat)");
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->box.top, kFirstFoodTop + h + 100 / 6);
}

TEST(AnalysisReport, MarksFoodsStrictlyAboveTheThreshold) {
  struct Case {
    std::uint16_t threshold;
    std::vector<int> percents;
    std::vector<std::string> marks;
    const char* footnote;  // null: none
  };
  const Case cases[] = {
      {30,
       {29, 30, 31},
       {"-", "-", "*"},
       "* Food item has more than 30% of its calories from fat."},
      {30, {0, 30}, {"-", "-"}, nullptr},
      {0, {0, 1}, {"-", "*"}, "* Food item has more than 0% of its calories from fat."},
  };
  for (const Case& c : cases) {
    std::vector<MealEntry> entries;
    for (int p : c.percents) entries.push_back({0, "food " + std::to_string(p), FatPercentFood(p)});
    RecordingSurface surface;
    const std::vector<Page> pages = PrintJob(Day(entries, c.threshold), surface);
    ASSERT_EQ(pages.size(), 1u);
    std::vector<std::string> marks;
    const Call* footnote = nullptr;
    for (const Call& call : pages[0]) {
      if (call.kind == Call::Kind::Text && call.box.left == 380) marks.push_back(call.text);
      if (call.text.starts_with("* Food")) footnote = &call;
    }
    EXPECT_EQ(marks, c.marks) << c.threshold;
    if (c.footnote == nullptr) {
      EXPECT_EQ(footnote, nullptr) << c.threshold;
    } else {
      ASSERT_NE(footnote, nullptr) << c.threshold;
      EXPECT_EQ(footnote->text, c.footnote);
      EXPECT_EQ(footnote->font, FootnoteVariant(DefaultReportFont(RecordingSurface::kDeviceFont)));
    }
  }
}

TEST(AnalysisReport, DayBlockNeedsSixLinesWithTheFootnoteAndFourWithout) {
  // One food: the day block would start at 1356; the page's bottom is 1900, so 4H fit and
  // 6H do not.
  struct Case {
    int percent;
    std::size_t pages;
  };
  for (const Case c : {Case{10, 1}, Case{50, 2}}) {
    RecordingSurface surface(4800, 2200);
    const std::vector<Page> pages =
        PrintJob(Day({{0, "food", FatPercentFood(c.percent)}}), surface);
    ASSERT_EQ(pages.size(), c.pages) << c.percent;
    const Found day = Locate(pages, "TOTAL FOR DAY");
    ASSERT_NE(day.call, nullptr);
    EXPECT_EQ(day.page, static_cast<int>(c.pages) - 1);
    EXPECT_EQ(day.call->box.top, c.pages == 1 ? 1456 : kBodyTop + 100);
    if (c.pages == 2) {
      // Below that page's header: the day's totals, the bar, then the footnote.
      EXPECT_NE(FindText(pages[1], "NUTRITIONAL  ANALYSIS"), nullptr);
      EXPECT_EQ(FindText(pages[1], "food"), nullptr);
      const Call& footnote = pages[1].back();
      EXPECT_EQ(footnote.text, "* Food item has more than 30% of its calories from fat.");
      EXPECT_EQ(footnote.box.top, kBodyTop + 100 + 100 + 150 + 150);
    }
  }
}

TEST(AnalysisReport, HeadingWhoseFirstFoodDoesNotFitStaysAtThePageBottom) {
  // 41 breakfast foods end the meal at 5996; LUNCH fits (5996 + 2H <= 6290) but its first
  // food would reach 6295 >= 6290.
  std::vector<MealEntry> entries = Foods(0, "breakfast", 41);
  for (MealEntry& e : Foods(2, "lunch", 2)) entries.push_back(e);
  RecordingSurface surface(4800, 6590);
  const std::vector<Page> pages = PrintJob(Day(entries), surface);
  ASSERT_EQ(pages.size(), 2u);

  const Found heading = Locate(pages, "LUNCH");
  ASSERT_EQ(heading.page, 0);
  EXPECT_EQ(heading.call->box.top, 6062);
  const Found first = Locate(pages, "lunch 0");
  ASSERT_EQ(first.page, 1);
  EXPECT_EQ(first.call->box.top, kBodyTop);
  // The next page has its own header but no repeated heading.
  const std::vector<std::string> texts = Texts(pages[1]);
  EXPECT_EQ(texts.front(), "NUTRITIONAL  ANALYSIS");
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "LUNCH"), 0);
  EXPECT_NE(FindText(pages[1], "lunch 1"), nullptr);
}

TEST(AnalysisReport, PageEndsWhereTheRulesSay) {
  // Breakfast: three foods at 915, 1031, 1147, its total line from 1263, the meal ending at
  // 1588; then lunch with one food.
  struct Case {
    int pageHeight;
    const char* text;
    int page;
    int top;
  };
  const Case cases[] = {
      // A food must end above the bottom: y + h >= bottom ends the page.
      {1547, "breakfast 2", 1, kBodyTop},
      {1548, "breakfast 2", 0, 1147},
      // A heading needs 2H: only y + 2H > bottom ends the page.
      {2088, "LUNCH", 0, 1654},
      {2087, "LUNCH", 1, 782},
      // A total line needs 3H.
      {1863, "Total", 0, 1313},
      {1862, "Total", 1, kBodyTop + 50},
      // The meal's end reaching the bottom ends the page: the next meal follows H/2 lower.
      {1863, "LUNCH", 1, kBodyTop + 50 + 66},
  };
  std::vector<MealEntry> entries = Foods(0, "breakfast", 3);
  entries.push_back({2, "lunch 0", {10, 100, 1, 10, 1}});
  for (const Case& c : cases) {
    RecordingSurface surface(4800, c.pageHeight);
    const std::vector<Page> pages = PrintJob(Day(entries), surface);
    const Found found = Locate(pages, c.text);
    ASSERT_NE(found.call, nullptr) << c.pageHeight << " " << c.text;
    EXPECT_EQ(found.page, c.page) << c.pageHeight << " " << c.text;
    EXPECT_EQ(found.call->box.top, c.top) << c.pageHeight << " " << c.text;
  }
}

TEST(AnalysisReport, ShortLabelsAreChosenColumnByColumn) {
  // Row 1 is bold (60 a character), row 2 regular (50).
  struct Case {
    int pageWidth;  // columns of (width - 600) / 2 / 5
    std::vector<std::string> row1;
    std::vector<std::string> row2;
  };
  const Case cases[] = {
      {6000,
       {"Weight", "Calories", "Protein", "Carbo.", "Fat"},
       {"(grams)", "(calories)", "(grams)", "(grams)", "(grams)"}},
      {4800,
       {"Weight", "Cal.", "Protein", "Carbo.", "Fat"},
       {"(grams)", "(Kcals)", "(grams)", "(grams)", "(grams)"}},
      {3000,
       {"Wt.", "Cal.", "Prot.", "Carbo.", "Fat"},
       {"(gms)", "(Kcals)", "(gms)", "(gms)", "(gms)"}},
  };
  for (const Case& c : cases) {
    RecordingSurface surface(c.pageWidth, 6600);
    const std::vector<Page> pages = PrintJob(Day({}), surface);
    ASSERT_EQ(pages.size(), 1u);
    // Row 2 stands beside "Food Name", row 1 a line above it.
    const Call* foodName = FindText(pages[0], "Food Name");
    ASSERT_NE(foodName, nullptr);
    std::vector<std::string> row1;
    std::vector<std::string> row2;
    for (const Call& call : pages[0]) {
      if (call.kind != Call::Kind::Text || call.align != TextAlign::Right) continue;
      if (call.box.top == foodName->box.top - 100) row1.push_back(call.text);
      if (call.box.top == foodName->box.top) row2.push_back(call.text);
    }
    EXPECT_EQ(row1, c.row1) << c.pageWidth;
    EXPECT_EQ(row2, c.row2) << c.pageWidth;
  }
}

TEST(AnalysisReport, PrintingAgainGivesTheSamePagesAlsoAfterACancelledJob) {
  std::vector<MealEntry> entries{{0, "fatty", FatPercentFood(80)}};
  for (MealEntry& e : Foods(0, "breakfast", 50)) entries.push_back(e);
  for (MealEntry& e : Foods(4, "dinner", 30)) entries.push_back(e);
  const AnalysisInput input = Day(entries);

  RecordingSurface first;
  const std::vector<Page> pages = PrintJob(input, first);
  ASSERT_GE(pages.size(), 2u);

  AnalysisReport report;
  RecordingSurface cancelled;
  report.Prepare(input);
  report.Begin(cancelled, true);
  cancelled.NewPage();
  ASSERT_TRUE(report.PrintPage(cancelled));
  EXPECT_TRUE(report.Progress().anyMarked);

  // The next job on the same report starts from a cleared progress.
  RecordingSurface again;
  report.Prepare(input);
  report.Begin(again, false);
  EXPECT_EQ(report.Progress(), PrintProgress{});
  for (bool more = true; more;) {
    again.NewPage();
    more = report.PrintPage(again);
  }
  EXPECT_EQ(again.Pages(), pages);
}

TEST(AnalysisReport, FoodTallerThanAnyPageIsPrintedAloneAndTheJobEnds) {
  // The body of a 1500 high page holds four lines; this name needs many more.
  std::string name;
  for (int i = 0; i < 40; ++i) name += "word ";
  std::vector<MealEntry> entries{{0, "small", {1, 1, 1, 1, 1}}, {0, name, {1, 1, 1, 1, 1}}};
  RecordingSurface surface(4800, 1500);
  const std::vector<Page> pages = PrintJob(Day(entries), surface);
  ASSERT_LT(pages.size(), 10u);
  const Found tall = Locate(pages, name);
  ASSERT_NE(tall.call, nullptr);
  EXPECT_EQ(tall.call->box.top, kBodyTop);
  EXPECT_EQ(FindText(pages[static_cast<std::size_t>(tall.page)], "small"), nullptr);
  EXPECT_NE(Locate(pages, "TOTAL FOR DAY").call, nullptr);
}

TEST(AnalysisReport, BeginTakesTheJobMetricsAndMakesTheDefaultFontWhenAsked) {
  RecordingSurface surface;
  AnalysisReport report;
  FontDescription chosen;
  chosen.face = "Liberation Sans";
  chosen.height = 120;
  report.SetBaseFont(chosen);
  report.Prepare(Day({}));
  report.Begin(surface, false);
  EXPECT_EQ(report.BaseFont(), chosen);
  EXPECT_EQ(report.Metrics().lineHeight, 100);
  EXPECT_EQ(report.Metrics().charWidth, 40);
  EXPECT_EQ(report.Metrics().gap, 16);
  // A font the user chose: each the larger of the device font's (100, 40) and its own.
  struct Case {
    int height;
    JobMetrics metrics;
  };
  for (const Case c :
       {Case{120, {120, 60, 20}}, Case{60, {100, 40, 16}}, Case{90, {100, 45, 16}}}) {
    chosen.height = c.height;
    report.SetBaseFont(chosen, true);
    report.Begin(surface, false);
    EXPECT_EQ(report.Metrics().lineHeight, c.metrics.lineHeight) << c.height;
    EXPECT_EQ(report.Metrics().charWidth, c.metrics.charWidth) << c.height;
    EXPECT_EQ(report.Metrics().gap, c.metrics.gap) << c.height;
  }
  // The default made at the first job is no chosen font: the device's metrics alone.
  report.Begin(surface, true);
  EXPECT_EQ(report.BaseFont(), DefaultReportFont(RecordingSurface::kDeviceFont));
  EXPECT_EQ(report.Metrics().charWidth, 40);
}

// Where a call's ink may reach: a text's lines as the surface measures them, a rule one unit
// high, a bar.
PageRect Extent(const Call& call, RecordingSurface& measure) {
  if (call.kind != Call::Kind::Text)
    return {call.box.left, call.box.top, std::max(call.box.left, call.box.right),
            std::max(call.box.top + 1, call.box.bottom)};
  if (call.font)
    measure.SelectFont(*call.font);
  else
    measure.SelectDefaultFont();
  std::vector<std::string_view> lines{call.text};
  if (call.wrap) lines = measure.Lines(call.text, call.box.Width());
  int width = 0;
  for (std::string_view line : lines) width = std::max(width, measure.TextWidth(line));
  int left = call.box.left;
  if (call.align == TextAlign::Right) left = call.box.right - width;
  if (call.align == TextAlign::Centre) left = call.box.left + (call.box.Width() - width) / 2;
  return {left, call.box.top, left + width,
          call.box.top + static_cast<int>(lines.size()) * measure.Metrics().height};
}

bool Overlap(const PageRect& a, const PageRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(AnalysisReport, ALargeChosenFontKeepsEverythingApart) {
  // 17 points of a font the user chose (its characters 70 wide, 84 in bold, as wide as a
  // 14-point monospace font's), on the device's 10-point font; a day of six meals with long
  // names and marked foods.
  FontDescription chosen;
  chosen.face = "DejaVu Sans Mono";
  chosen.height = -140;
  std::vector<MealEntry> entries;
  for (int meal = 0; meal < kMealCount; ++meal) {
    entries.push_back({meal,
                       "Cheeseburger, double, two large patties with cheese, condiments, "
                       "vegetables and mayonnaise (1 sandwich)",
                       {532, 13470, 820, 670, 820}});
    entries.push_back({meal, "Milk, skim (1 cup)", {367, 124, 12, 18, 0}});
    entries.push_back({meal, "Butter, salted (1 tbsp)", FatPercentFood(100)});
  }
  struct Paper {
    const char* name;
    int width;
    int height;
  };
  for (const Paper paper :
       {Paper{"A4", 4961, 7016}, Paper{"A5", 3496, 4961}, Paper{"Letter", 5100, 6600}}) {
    RecordingSurface surface(paper.width, paper.height);
    AnalysisReport report;
    report.Prepare(Day(entries));
    report.SetBaseFont(chosen, true);
    report.Begin(surface, false);
    for (bool more = true; more;) {
      surface.NewPage();
      more = report.PrintPage(surface);
    }
    RecordingSurface measure(paper.width, paper.height);
    for (const Page& page : surface.Pages()) {
      std::vector<std::pair<const Call*, PageRect>> extents;
      for (const Call& call : page) extents.emplace_back(&call, Extent(call, measure));
      for (std::size_t i = 0; i < extents.size(); ++i) {
        const auto& [call, box] = extents[i];
        // Texts within the half-inch margins, rules and bars on the paper.
        const int margin = call->kind == Call::Kind::Text ? 300 : 0;
        EXPECT_TRUE(box.left >= margin && box.right <= paper.width - margin)
            << paper.name << " " << call->text << " from " << box.left << " to " << box.right;
        for (std::size_t j = i + 1; j < extents.size(); ++j)
          EXPECT_FALSE(Overlap(box, extents[j].second))
              << paper.name << ": \"" << call->text << "\" and \"" << extents[j].first->text
              << "\"";
      }
    }
  }
}

TEST(AnalysisReport, InputOfADayTakesDisplayTextsAndSumsTheEntries) {
  Meals meals;
  meals[0].Append({161, 2.5f});
  meals[4].Append({161, 1.0f});
  meals[5].Append({1005, 2.0f});  // a personal food without a line: there is no personal file
  const AnalysisInput input = AnalysisInputOfDay(DayModel(BuiltInFoods(), meals), "day.kv2", 25);
  EXPECT_EQ(input.title, "day.kv2");
  EXPECT_EQ(input.fatWarningPercent, 25);
  ASSERT_EQ(input.meals[0].size(), 1u);
  EXPECT_EQ(input.meals[0][0].text, "Butter, pat (1 pat)");
  EXPECT_EQ(input.meals[0][0].values, (NutrientValues{12, 87, 0, 0, 10}));
  EXPECT_EQ(input.meals[5][0].text, "Food has been deleted from personal database!");
  EXPECT_EQ(input.mealTotals[5], (NutrientValues{2, 0, 0, 0, 0}));
  EXPECT_EQ(input.dayTotal, (NutrientValues{19, 122, 0, 0, 14}));
}

}  // namespace
}  // namespace kelvora::test
