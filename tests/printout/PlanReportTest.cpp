// The weight control plan printout on the recording surface. On its default page (4800 x 6600
// at 600 per inch) left = 480, W = 3840, C = 1440, K = 576, and in the device's own font
// L = 110: the header ends at 910, day lines stand from 1020 every 110, and lines may reach
// 6240.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "RecordingSurface.h"
#include "printout/PlanReport.h"

namespace kelvora::test {
namespace {

constexpr int kLeft = 480;
constexpr int kC = 1440;
constexpr int kK = 576;

// The plan of the dialog's worked example: one day of 2020 calories, 180 lbs., activity 5.
PlanInput Plan(int days = 1) {
  PlanInput plan;
  for (int i = 0; i < days; ++i)
    plan.entries.push_back({"day" + std::to_string(i) + ".kv2", {1500, 2020, 80, 250, 70}});
  plan.weight = 180;
  plan.activity = 5;
  plan.maintenanceCalories = 2520;
  plan.averageCalories = 2020;
  plan.fatPercent = 31;
  plan.gain = false;
  const double balance = 500;
  plan.weeklyChange = balance * 7 * 0.0003125;
  plan.monthlyChange = balance * 30 * 0.0003125;
  plan.quarterlyChange = balance * 90 * 0.0003125;
  plan.projectedWeight = 180 - (500 * 60) / 3200;
  plan.days = 60;
  return plan;
}

std::vector<Page> Print(const PlanInput& plan, RecordingSurface& surface,
                        std::optional<FontDescription> font = std::nullopt) {
  PlanReport report;
  report.Prepare(plan, font);
  constexpr int kPageLimit = 50;
  for (int i = 0; i < kPageLimit; ++i) {
    surface.NewPage();
    if (!report.PrintPage(surface)) break;
  }
  return surface.Pages();
}

FontDescription FontOfHeight(int height) {
  FontDescription font;
  font.face = "Times New Roman";
  font.height = height;
  return font;
}

std::vector<std::string> DayLines(const Page& page) {
  std::vector<std::string> names;
  for (const std::string& text : Texts(page))
    if (text.starts_with("day")) names.push_back(text);
  return names;
}

TEST(PlanReport, ShortPlanIsOnePage) {
  RecordingSurface surface;
  PlanInput plan = Plan(2);
  plan.entries.push_back(plan.entries[0]);  // a file added twice prints twice
  const std::vector<Page> pages = Print(plan, surface);
  ASSERT_EQ(pages.size(), 1u);
  const Page& page = pages[0];

  const Call* title = FindText(page, "Kelvora - Weight Control Plan");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->box.left, kLeft);
  EXPECT_EQ(title->box.top, 360);
  EXPECT_EQ(page[1], (Call{Call::Kind::Rectangle, std::nullopt, "", {480, 470, 4320, 497}}));
  EXPECT_NE(FindText(page, "File name"), nullptr);
  EXPECT_EQ(DayLines(page), (std::vector<std::string>{"day0.kv2", "day1.kv2", "day0.kv2"}));
  const Call* first = FindText(page, "day0.kv2");
  EXPECT_EQ(first->box.top, 1020);
  const Call* calories = FindText(page, "2020");
  ASSERT_NE(calories, nullptr);
  EXPECT_EQ(calories->box, (PageRect{kC + kK, 1020, kC + 2 * kK, 1130}));
  EXPECT_EQ(calories->align, TextAlign::Right);

  // The summary: the rule 2L below the last day line, its first line 2L below that.
  const Call* weight = FindText(page, "Your current weight: ");
  ASSERT_NE(weight, nullptr);
  EXPECT_EQ(weight->box.top, 1240 + 440);
  const auto line = std::find_if(page.begin(), page.end(), [](const Call& c) {
    return c.kind == Call::Kind::Line && c.box.top == 1240 + 220;
  });
  EXPECT_NE(line, page.end());
}

TEST(PlanReport, ShortLabelsOnANarrowPage) {
  // Page 3000: K = 306; the device's characters are 40 wide.
  RecordingSurface surface(3000, 6600);
  const std::vector<Page> pages = Print(Plan(), surface);
  ASSERT_EQ(pages.size(), 1u);
  std::vector<std::string> row1;
  std::vector<std::string> row2;
  for (const Call& call : pages[0]) {
    if (call.kind != Call::Kind::Text || call.align != TextAlign::Right) continue;
    if (call.box.top == 580) row1.push_back(call.text);
    if (call.box.top == 690) row2.push_back(call.text);
  }
  EXPECT_EQ(row1, (std::vector<std::string>{"Weight", "Cal.", "Protein", "Carbo.", "Fat"}));
  EXPECT_EQ(row2,
            (std::vector<std::string>{"(grams)", "(Kcals)", "(grams)", "(grams)", "(grams)"}));
}

TEST(PlanReport, ValuesStandWhereTheActivityLabelEnds) {
  struct Case {
    std::optional<FontDescription> font;
    const char* activity;
    int x;
  };
  const Case cases[] = {
      // 30 a character: the label ends at 2130, before C + 2K.
      {FontOfHeight(60), "Your activity level [1 = sedentary to 10 = strenuous]: ", kC + 2 * kK},
      // 40: it ends at 2680, within the third column.
      {std::nullopt, "Your activity level [1 = sedentary to 10 = strenuous]: ", kC + 3 * kK},
      // 50: it would end at 3230, beyond C + 3K, and is shortened.
      {FontOfHeight(100), "Your activity level [ 1 to 10 ]: ", kC + 3 * kK},
  };
  for (const Case& c : cases) {
    RecordingSurface surface;
    const std::vector<Page> pages = Print(Plan(), surface, c.font);
    ASSERT_EQ(pages.size(), 1u);
    const Call* label = FindText(pages[0], c.activity);
    ASSERT_NE(label, nullptr) << c.activity;
    const Call* value = FindText(pages[0], "5");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->box.left, c.x) << c.activity;
    EXPECT_EQ(value->box.top, label->box.top);
    EXPECT_EQ(FindText(pages[0], "180 lbs.")->box.left, c.x);
    EXPECT_EQ(FindText(pages[0], "2520 calories a day.")->box.left, c.x);
    EXPECT_EQ(FindText(pages[0], "31%.")->box.left, c.x);
  }
}

TEST(PlanReport, SummaryOfALosingPlan) {
  RecordingSurface surface;
  const std::vector<Page> pages = Print(Plan(), surface);
  ASSERT_EQ(pages.size(), 1u);
  const Page& page = pages[0];
  struct Expected {
    const char* text;
    int x;
  };
  const Expected lines[] = {
      {"Calories required to maintain your weight: ", kLeft},
      {"Average daily caloric intake from plan: ", kLeft},
      {"2020 calories.", kC + 3 * kK},
      {"Average fat content of plan: ", kLeft},
      {"With this plan, on average, you will", kLeft},
      {"1.1 lbs. per week.", kC},
      {"LOSE", kLeft},
      {"4.7 lbs. per month.", kC},
      {"14 lbs. per quarter.", kC},
      {"In other words, you will weigh 171 lbs. in 60 days.", kLeft},
  };
  int previousTop = 0;
  for (const Expected& e : lines) {
    const Call* call = FindText(page, e.text);
    ASSERT_NE(call, nullptr) << e.text;
    EXPECT_EQ(call->box.left, e.x) << e.text;
    EXPECT_GE(call->box.top, previousTop) << e.text;
    previousTop = call->box.top;
  }
  EXPECT_EQ(FindText(page, "LOSE")->box.top, FindText(page, "4.7 lbs. per month.")->box.top);
  // From the weight line on: L, 2L, L, L, 2L, 3L/2, L, L, 3L/2.
  EXPECT_EQ(FindText(page, "In other words, you will weigh 171 lbs. in 60 days.")->box.top -
                FindText(page, "Your current weight: ")->box.top,
            110 * 9 + 2 * 165);

  PlanInput gaining = Plan();
  gaining.gain = true;
  RecordingSurface other;
  EXPECT_NE(FindText(Print(gaining, other)[0], "GAIN"), nullptr);
}

// Metric units: the weights in kilograms, the weight with its decimal; the rest as in pounds.
TEST(PlanReport, SummaryInMetricUnits) {
  PlanInput plan = Plan();
  plan.units = UnitSystem::Metric;
  plan.weight = 816;
  plan.maintenanceCalories = 2518;
  plan.weeklyChange = 0.494;
  plan.monthlyChange = 2.118;
  plan.quarterlyChange = 6.353;
  plan.projectedWeight = 77.36;
  RecordingSurface surface;
  const std::vector<Page> pages = Print(plan, surface);
  ASSERT_EQ(pages.size(), 1u);
  for (const char* text :
       {"81.6 kg.", "2518 calories a day.", "0.5 kg per week.", "2.1 kg per month.",
        "6.4 kg per quarter.", "In other words, you will weigh 77.4 kg in 60 days."})
    EXPECT_NE(FindText(pages[0], text), nullptr) << text;
  EXPECT_EQ(FindText(pages[0], "81.6 kg.")->box.left, kC + 3 * kK);
  for (const std::string& text : Texts(pages[0]))
    EXPECT_EQ(text.find("lbs"), std::string::npos) << text;
}

TEST(PlanReport, LongPlanGoesOnOverFurtherPages) {
  struct Case {
    int days;
    std::vector<std::size_t> linesPerPage;
    std::size_t summaryPage;
  };
  const Case cases[] = {
      {30, {30}, 0},
      // Forty lines fit, the summary below them does not: it moves to a page of its own.
      {40, {40, 0}, 1},
      // 47 lines fit a page.
      {60, {47, 13}, 1},
  };
  for (const Case& c : cases) {
    RecordingSurface surface;
    const std::vector<Page> pages = Print(Plan(c.days), surface);
    ASSERT_EQ(pages.size(), c.linesPerPage.size()) << c.days;
    std::vector<std::string> all;
    for (std::size_t p = 0; p < pages.size(); ++p) {
      const std::vector<std::string> lines = DayLines(pages[p]);
      EXPECT_EQ(lines.size(), c.linesPerPage[p]) << c.days << " page " << p;
      all.insert(all.end(), lines.begin(), lines.end());
      // Every page has the header and its column labels; nothing reaches below the margin.
      EXPECT_NE(FindText(pages[p], "Kelvora - Weight Control Plan"), nullptr);
      EXPECT_NE(FindText(pages[p], "File name"), nullptr);
      EXPECT_NE(FindText(pages[p], "(calories)"), nullptr);
      for (const Call& call : pages[p]) {
        if (call.kind == Call::Kind::Text) {
          EXPECT_LE(call.box.top + 110, 6240) << call.text;
        }
      }
    }
    std::vector<std::string> expected;
    for (int i = 0; i < c.days; ++i) expected.push_back("day" + std::to_string(i) + ".kv2");
    EXPECT_EQ(all, expected) << c.days;
    for (std::size_t p = 0; p < pages.size(); ++p)
      EXPECT_EQ(FindText(pages[p], "Your current weight: ") != nullptr, p == c.summaryPage)
          << c.days << " page " << p;
  }
}

}  // namespace
}  // namespace kelvora::test
