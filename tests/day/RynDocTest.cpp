#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "day/RynDoc.h"

namespace kelvora {
namespace {

constexpr FoodCode kLightBeer = 34;
constexpr FoodCode kButterPat = 161;

TEST(CRynDoc, SavesAndLoadsItsMeals) {
  std::string pattern = (std::filesystem::temp_directory_path() / "dayfile-doc-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path path = std::filesystem::path(pattern) / "day.kv2";

  Meals meals;
  meals[1].Append({kLightBeer, 3.0f});
  meals[5].Append({kButterPat, 0.5f});
  CRynDoc saved(BuiltInFoods());
  saved.Day().Reset(meals);
  ASSERT_EQ(saved.Save(path), FileError::None);

  // Opening removes what a killed save left: here a lock side file that nobody holds.
  const std::filesystem::path lock = path.parent_path() / ".day.kv2.lock";
  std::ofstream(lock).put('x');
  CRynDoc loaded(BuiltInFoods());
  ASSERT_EQ(loaded.Load(path), FileError::None);
  EXPECT_EQ(loaded.Day().AllMeals(), meals);
  EXPECT_EQ(loaded.Day().DayTotal(), DayTotal(BuiltInFoods(), meals));
  EXPECT_FALSE(std::filesystem::exists(lock));

  // A failed load keeps the day as it was.
  EXPECT_EQ(loaded.Load(path.parent_path() / "missing.kv2"), FileError::NotFound);
  EXPECT_EQ(loaded.Day().AllMeals(), meals);
  std::filesystem::remove_all(pattern);
}

}  // namespace
}  // namespace kelvora
