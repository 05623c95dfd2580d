// The day model: its running totals against a fresh sum, and every edit undone by its inverse.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "day/DayArchive.h"
#include "day/DayModel.h"
#include "day/EntryLimit.h"
#include "food/Foods.h"
#include "food/PersonalFoodFile.h"

namespace kelvora {
namespace {

constexpr FoodCode kButterPat = 161;           // 5, 35, 0, 0, 4
constexpr FoodCode kBig = kFirstPersonalCode;  // 32767 of everything: totals wrap around

// A personal food file with one food at the top of every range, for the lookups of a test.
class DayModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "daymodel-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    std::ofstream(folder_ / "userfood.txt") << "\"Big (1 lot)\",32767,32767,32767,32767,32767\n";
    personal_.emplace(folder_ / "userfood.txt");
    foods_ = FoodBook(&*personal_);
  }
  void TearDown() override {
    foods_ = FoodBook();
    personal_.reset();
    std::filesystem::remove_all(folder_);
  }

  // The totals a model keeps, checked against the sums of its entries.
  static void ExpectTotalsAreSums(const DayModel& day) {
    for (int m = 0; m < kMealCount; ++m)
      EXPECT_EQ(day.MealTotal(m), MealTotal(day.Foods(), day.Entries(m))) << "meal " << m;
    EXPECT_EQ(day.DayTotal(), kelvora::DayTotal(day.Foods(), day.AllMeals()));
  }

  std::filesystem::path folder_;
  std::optional<PersonalFoodFile> personal_;
  FoodBook foods_;
};

// Foods of every kind: built-in, the last built-in, unknown, a personal one, a deleted one.
const FoodCode kCodes[] = {0, kButterPat, 907, 908, kBig, kBig + 1, 65535};
// Amounts at and beyond the amount box's limits.
const float kAmounts[] = {0.1f, 1.0f,  2.5f,  99.99f, 100.0f,
                          0.0f, -3.0f, 0.05f, 1e9f,   std::numeric_limits<float>::quiet_NaN()};

Meals SomeDay() {
  Meals day;
  day[0].Append({kButterPat, 2.5f});
  day[0].Append({34, 1.0f});
  day[2].Append({kBig, 100.0f});
  day[4].Append({907, 0.1f});
  return day;
}

TEST_F(DayModelTest, EveryEditAndItsInverseLeaveTheDayAsItWas) {
  for (const FoodCode code : kCodes)
    for (const float amount : kAmounts) {
      SCOPED_TRACE(testing::Message() << "code " << code << " amount " << amount);
      DayModel day(foods_, SomeDay());
      const DayModel before = day;

      // Eat, then delete what was eaten.
      const auto eaten = day.Eat(1, code);
      ASSERT_TRUE(eaten);
      EXPECT_EQ(eaten->kind, DayModel::Change::Kind::Inserted);
      EXPECT_EQ(eaten->index, day.Entries(1).size() - 1);
      EXPECT_EQ(eaten->entry, (CFood{code, 1.0f}));
      EXPECT_EQ(eaten->values, FoodValuesForAmount(foods_, code, 1.0f));
      EXPECT_EQ(eaten->mealTotal, day.MealTotal(1));
      EXPECT_EQ(eaten->dayTotal, day.DayTotal());
      ExpectTotalsAreSums(day);

      // Set its amount, then set the old one back.
      const auto changed = day.SetAmount(1, eaten->index, amount);
      ASSERT_TRUE(changed);
      EXPECT_EQ(changed->kind, DayModel::Change::Kind::Changed);
      EXPECT_EQ(changed->entry.amount, LimitAmount(amount));
      EXPECT_EQ(changed->values, FoodValuesForAmount(foods_, code, LimitAmount(amount)));
      ExpectTotalsAreSums(day);
      ASSERT_TRUE(day.SetAmount(1, eaten->index, eaten->entry.amount));

      // Delete it, put it back, delete it again.
      const auto deleted = day.Delete(1, eaten->index);
      ASSERT_TRUE(deleted);
      EXPECT_EQ(deleted->kind, DayModel::Change::Kind::Removed);
      ASSERT_TRUE(day.Insert(1, deleted->index, deleted->entry));
      EXPECT_EQ(day.Entries(1)[eaten->index], eaten->entry);
      ASSERT_TRUE(day.Delete(1, eaten->index));
      EXPECT_EQ(day.EntryCount(), before.EntryCount());

      EXPECT_EQ(day.AllMeals(), before.AllMeals());
      EXPECT_EQ(day.MealTotals(), before.MealTotals());
      EXPECT_EQ(day.DayTotal(), before.DayTotal());
    }
}

TEST_F(DayModelTest, DeletingInTheMiddleAndPuttingBackKeepsTheOrder) {
  DayModel day(foods_, SomeDay());
  const Meals before = day.AllMeals();
  const auto deleted = day.Delete(0, 0);
  ASSERT_TRUE(deleted);
  EXPECT_EQ(deleted->entry, (CFood{kButterPat, 2.5f}));
  EXPECT_EQ(deleted->values, NutrientValues(12, 87, 0, 0, 10));
  EXPECT_EQ(day.Entries(0).size(), 1u);
  EXPECT_EQ(day.Entries(0)[0].code, 34);
  ASSERT_TRUE(day.Insert(0, 0, deleted->entry));
  EXPECT_EQ(day.AllMeals(), before);
}

TEST_F(DayModelTest, EditsOfNoEntryChangeNothing) {
  DayModel day(foods_, SomeDay());
  const DayModel before = day;
  for (const DayModel::Result& refused :
       {day.Delete(1, 0), day.Delete(0, 2), day.SetAmount(3, 0, 2.0f),
        day.Insert(0, 3, {kButterPat, 1.0f})}) {
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.Refused(), DayModel::Refusal::NoSuchEntry);
  }
  EXPECT_EQ(day.AllMeals(), before.AllMeals());
  EXPECT_EQ(day.DayTotal(), before.DayTotal());
}

// A day holds no more entries than its file can: the edits that add one are refused at the
// limit and change nothing, the others still work, and below it adding works again.
TEST_F(DayModelTest, AFullDayRefusesAnotherEntry) {
  Meals meals;
  for (std::size_t i = 0; i < kMaxDayEntries - 1; ++i) meals[i % kMealCount].Append({34, 1.0f});
  DayModel day(foods_, std::move(meals));
  ASSERT_TRUE(day.Eat(5, kButterPat));
  EXPECT_EQ(day.EntryCount(), kMaxDayEntries);
  const DayModel full = day;
  for (const DayModel::Result& refused :
       {day.Eat(0, kButterPat), day.Insert(3, 0, {kButterPat, 2.0f})}) {
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.Refused(), DayModel::Refusal::DayFull);
  }
  EXPECT_EQ(day.AllMeals(), full.AllMeals());
  EXPECT_EQ(day.DayTotal(), full.DayTotal());
  EXPECT_TRUE(day.SetAmount(0, 0, 3.0f));
  ASSERT_TRUE(day.Delete(0, 0));
  EXPECT_TRUE(day.Insert(3, 0, {kButterPat, 2.0f}));
  EXPECT_FALSE(day.Eat(1, 34));
  ExpectTotalsAreSums(day);
  // Which day it is, in the words kvtool uses too.
  EXPECT_EQ(FullDayMessage("/days/monday.kv2"), "/days/monday.kv2 already holds " +
                                                    std::to_string(kMaxDayEntries) +
                                                    " entries, the most a day file can hold");
}

// The largest day a file holds, of the largest food at the largest amount: every total wraps
// around many times, and the edits still undo exactly.
TEST_F(DayModelTest, AFullDayWrapsAroundAndStillUndoes) {
  Meals meals;
  for (std::size_t i = 0; i < kMaxDayEntries; ++i)
    meals[i % kMealCount].Append({i % 3 == 0 ? kBig : kButterPat, i % 2 ? 100.0f : 7.5f});
  DayModel day(foods_, std::move(meals));
  ExpectTotalsAreSums(day);
  EXPECT_EQ(day.EntryCount(), kMaxDayEntries);
  const DayModel before = day;

  const auto deleted = day.Delete(2, 100);
  ASSERT_TRUE(deleted);
  ASSERT_TRUE(day.SetAmount(2, 5, 0.1f));
  ASSERT_TRUE(day.Eat(2, kBig));
  ExpectTotalsAreSums(day);
  ASSERT_TRUE(day.Delete(2, day.Entries(2).size() - 1));
  ASSERT_TRUE(day.SetAmount(2, 5, before.Entries(2)[5].amount));
  ASSERT_TRUE(day.Insert(2, 100, deleted->entry));
  EXPECT_EQ(day.AllMeals(), before.AllMeals());
  EXPECT_EQ(day.MealTotals(), before.MealTotals());
  EXPECT_EQ(day.DayTotal(), before.DayTotal());
}

TEST_F(DayModelTest, ResetSumsTheNewDay) {
  DayModel day(foods_);
  EXPECT_EQ(day.DayTotal(), NutrientValues{});
  day.Eat(0, kButterPat);
  day.Reset(SomeDay());
  ExpectTotalsAreSums(day);
  EXPECT_EQ(day.EntryCount(), 4u);
  EXPECT_EQ(day.MealTotal(0), NutrientValues(12 + 355, 87 + 95, 1, 5, 10));
}

}  // namespace
}  // namespace kelvora
