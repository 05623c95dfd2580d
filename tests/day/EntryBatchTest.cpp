// Several entries added to a meal as one edit and taken out again, within the day's limit.
#include <gtest/gtest.h>

#include <vector>

#include "day/EntryBatch.h"
#include "day/EntryLimit.h"

namespace kelvora {
namespace {

TEST(EntryLimit, RoomAndWhyNot) {
  // The last two rows defeat simple arithmetic. 1 plus the largest size_t wraps to 0 and would
  // seem to fit, and the limit less a count already above it wraps to a huge room. 100 + (limit -
  // 99) is one entry too many.
  const struct {
    std::size_t held, adding;
    bool room;
  } cases[] = {
      {0, 0, true},
      {0, kMaxDayEntries, true},
      {0, kMaxDayEntries + 1, false},
      {kMaxDayEntries - 1, 1, true},
      {kMaxDayEntries, 1, false},
      {kMaxDayEntries, 0, true},
      {100, kMaxDayEntries - 99, false},
      // Sums that would wrap.
      {kMaxDayEntries + 1, 0, false},
      {1, static_cast<std::size_t>(-1), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HasRoomForEntries(c.held, c.adding), c.room) << c.held << " + " << c.adding;
  // A full day gets the short text; one with some room left names both counts, here 32000 + 800 =
  // 32800 against 32764.
  EXPECT_EQ(NoRoomForEntriesText("day.kv2", kMaxDayEntries, 1),
            "day.kv2 already holds 32764 entries, the most a day file can hold");
  EXPECT_EQ(NoRoomForEntriesText("KVT1", 32000, 800),
            "KVT1 holds 32000 entries; 800 more would be more than the 32764 a day file can hold");
}

TEST(EntryBatch, AppendsInOrderAndTakesBackToTheSameDay) {
  Meals meals;
  meals[2].Append({34, 1.0f});
  DayModel day(BuiltInFoods(), meals);
  const DayModel before = day;
  const std::vector<CFood> pasted = {{161, 2.5f}, {34, 1.0f}, {161, 0.0f}, {436, 250.0f}};

  // The result holds one change for each entry, in the order added. The meal already had one
  // entry, so their indexes run from 1 to 4, and the last change carries the meal's final total.
  const auto added = AppendEntries(day, 2, pasted);
  ASSERT_TRUE(added);
  ASSERT_EQ(added->size(), 4u);
  // The model's limits on amounts hold for pasted ones too.
  const std::vector<CFood> expected = {
      {34, 1.0f}, {161, 2.5f}, {34, 1.0f}, {161, 1.0f}, {436, 100.0f}};
  EXPECT_EQ(std::vector<CFood>(day.Entries(2).begin(), day.Entries(2).end()), expected);
  EXPECT_EQ((*added)[0].index, 1u);
  EXPECT_EQ(added->back().index, 4u);
  EXPECT_EQ(added->back().mealTotal, MealTotal(BuiltInFoods(), day.Entries(2)));
  EXPECT_EQ(day.DayTotal(), DayTotal(BuiltInFoods(), day.AllMeals()));

  // Entries are taken from the end, so the indexes come back as 4 down to 1 and no remaining entry
  // moves.
  const auto removed = RemoveLastEntries(day, 2, pasted.size());
  ASSERT_EQ(removed.size(), 4u);
  EXPECT_EQ(removed.front().index, 4u);
  EXPECT_EQ(removed.back().index, 1u);
  EXPECT_EQ(day.AllMeals(), before.AllMeals());
  EXPECT_EQ(day.MealTotals(), before.MealTotals());
  EXPECT_EQ(day.DayTotal(), before.DayTotal());
  // No more than the meal has.
  EXPECT_EQ(RemoveLastEntries(day, 2, 5).size(), 1u);
  EXPECT_TRUE(day.Entries(2).empty());
}

TEST(EntryBatch, AddsNothingBeyondTheDaysLimit) {
  Meals meals;
  // Leaves room for exactly two entries.
  for (std::size_t i = 0; i < kMaxDayEntries - 2; ++i) meals[i % kMealCount].Append({34, 1.0f});
  DayModel day(BuiltInFoods(), meals);
  const std::vector<CFood> three(3, CFood{161, 1.0f});
  EXPECT_FALSE(AppendEntries(day, 0, three));
  // The first two of the three would have fitted, but the batch goes in whole or not at all.
  EXPECT_EQ(day.AllMeals(), meals);
  ASSERT_TRUE(AppendEntries(day, 0, std::span(three).first(2)));
  EXPECT_EQ(day.EntryCount(), kMaxDayEntries);
}

}  // namespace
}  // namespace kelvora
