// The personal food file used from several threads at once, as a review of many days reads
// them off the window's thread: lookups, lists and searches while lines are added to the file
// and it is looked at. The suite's name begins with "Threaded" for the ThreadSanitizer build.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "food/FoodSearch.h"
#include "food/PersonalFoodFile.h"

namespace kelvora {
namespace {

namespace fs = std::filesystem;

std::string FoodName(std::size_t i) { return "Food " + std::to_string(i) + " (1 portion)"; }
NutrientValues FoodValuesOf(std::size_t i) {
  return {static_cast<std::int32_t>(i % 300 + 1), static_cast<std::int32_t>(i % 700), 1, 2, 3};
}

std::string Lines(std::size_t from, std::size_t to) {
  std::string lines;
  for (std::size_t i = from; i < to; ++i) {
    const NutrientValues v = FoodValuesOf(i);
    lines += "\"" + FoodName(i) + "\"," + std::to_string(v.weight) + "," +
             std::to_string(v.calories) + ",1,2,3\n";
  }
  return lines;
}

// Replaces the file as a save does, so that every look sees one whole version of it.
void Save(const fs::path& path, const std::string& contents) {
  const fs::path temporary = path.string() + ".new";
  std::ofstream(temporary, std::ios::binary | std::ios::trunc) << contents;
  fs::rename(temporary, path);
}

TEST(ThreadedPersonalFoodFile, ReadersSeeWholeFoodsWhileLinesAreAdded) {
  constexpr std::size_t kStart = 2000;
  constexpr std::size_t kBatches = 200;
  constexpr std::size_t kBatch = 5;
  constexpr std::size_t kTotal = kStart + kBatches * kBatch;
  const fs::path folder =
      fs::temp_directory_path() / ("kv_threaded_foods_" + std::to_string(std::random_device{}()));
  fs::create_directories(folder);
  const fs::path path = folder / "userfood.txt";
  Save(path, Lines(0, kStart));
  PersonalFoodFile file(path);
  ASSERT_EQ(file.lineCount(), kStart);

  std::atomic<bool> writing{true};
  std::atomic<int> wrong{0};
  std::atomic<bool> changedElsewhere{false};
  const auto check = [&wrong](bool good) {
    if (!good) ++wrong;
  };

  std::vector<std::thread> threads;
  for (unsigned seed = 1; seed <= 4; ++seed) {
    threads.emplace_back([&, seed] {
      std::mt19937 random(seed);
      std::size_t seen = 0;
      for (int round = 0; writing || round < 400; ++round) {
        const std::size_t count = file.lineCount();
        check(count >= seen && count <= kTotal);  // never fewer than before
        seen = count;
        const std::size_t i = random() % count;
        const auto code = static_cast<FoodCode>(kFirstPersonalCode + i);
        check(file.Names(code));
        check(file.FoodText(code) == std::to_string(code) + ";" + FoodName(i));
        check(file.FoodValues(code) == FoodValuesOf(i));
        if (round % 20 == 0) {
          // A search folds the names added since the last one.
          const std::string wanted = "food " + std::to_string(i) + " ";
          std::size_t found = 0;
          file.ForEachNameContaining(wanted, [&](std::size_t index, std::string_view name) {
            check(index == i && name == FoodName(i));
            ++found;
          });
          check(found == 1);
          check(PersonalFoodLines(file).size() >= count);
        }
      }
    });
  }
  // Two looks may run at once: the program's file watch and a command of its own.
  for (int looker = 0; looker < 2; ++looker) {
    threads.emplace_back([&] {
      while (writing) {
        if (file.Refresh().changedElsewhere) changedElsewhere = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
  }
  for (std::size_t batch = 0; batch < kBatches; ++batch) {
    Save(path, Lines(0, kStart + (batch + 1) * kBatch));
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  while (file.lineCount() < kTotal && !changedElsewhere) file.Refresh();
  writing = false;
  for (std::thread& thread : threads) thread.join();

  EXPECT_EQ(wrong, 0);
  EXPECT_FALSE(changedElsewhere);
  EXPECT_EQ(file.lineCount(), kTotal);
  EXPECT_EQ(file.FoodText(kFirstPersonalCode + kTotal - 1),
            std::to_string(kFirstPersonalCode + kTotal - 1) + ";" + FoodName(kTotal - 1));
  fs::remove_all(folder);
}

// A recipe saved again while a review reads: its line is rewritten in place, again and again,
// with other values and another portion, between two looks. Every lookup sees one whole
// version of the food, never a mixture, and the other foods as they were.
TEST(ThreadedPersonalFoodFile, ReadersSeeWholeFoodsWhileALineIsRewrittenInPlace) {
  constexpr std::size_t kFoods = 500;
  constexpr std::size_t kRecipe = 250;
  constexpr int kSaves = 300;
  const fs::path folder =
      fs::temp_directory_path() / ("kv_threaded_recipe_" + std::to_string(std::random_device{}()));
  fs::create_directories(folder);
  const fs::path path = folder / "userfood.txt";
  // Version v of the recipe: v servings' worth, its portion named by v.
  const auto recipeLine = [](int v) {
    return "\"Stew (" + std::to_string(v) + " bowls)\"," + std::to_string(100 * v) + "," +
           std::to_string(10 * v) + ",1,2,3\n";
  };
  const auto contents = [&](int v) {
    return Lines(0, kRecipe) + recipeLine(v) + Lines(kRecipe + 1, kFoods);
  };
  Save(path, contents(1));
  PersonalFoodFile file(path);
  ASSERT_EQ(file.lineCount(), kFoods);
  const auto code = static_cast<FoodCode>(kFirstPersonalCode + kRecipe);

  std::atomic<bool> writing{true};
  std::atomic<int> wrong{0};
  std::atomic<bool> changedElsewhere{false};
  std::vector<std::thread> threads;
  for (unsigned seed = 1; seed <= 4; ++seed) {
    threads.emplace_back([&, seed] {
      std::mt19937 random(seed);
      for (int round = 0; writing || round < 400; ++round) {
        const std::string text = file.FoodText(code);
        const NutrientValues values = file.FoodValues(code);
        const int v = values.weight / 100;
        if (values.weight != 100 * v || values.calories != 10 * v || v < 1 || v > kSaves + 1)
          ++wrong;
        // The text, read a moment later, is the stew's of one version or another.
        const std::string prefix = std::to_string(code) + ";Stew (";
        if (text.rfind(prefix, 0) != 0) ++wrong;
        const std::size_t other = random() % kFoods;
        if (other != kRecipe) {
          const auto otherCode = static_cast<FoodCode>(kFirstPersonalCode + other);
          if (file.FoodValues(otherCode) != FoodValuesOf(other)) ++wrong;
        }
        if (round % 20 == 0) {
          std::size_t found = 0;
          file.ForEachNameContaining("stew (", [&](std::size_t index, std::string_view name) {
            if (index != kRecipe || !name.starts_with("Stew (")) ++wrong;
            ++found;
          });
          if (found != 1) ++wrong;
        }
      }
    });
  }
  threads.emplace_back([&] {
    while (writing) {
      if (file.Refresh().changedElsewhere) changedElsewhere = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  for (int v = 2; v <= kSaves + 1; ++v) {
    Save(path, contents(v));
    if (v % 3 == 0) file.Refresh();  // the program's own save tells the book at once
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
  while (file.FoodValues(code).weight != 100 * (kSaves + 1) && !changedElsewhere) file.Refresh();
  writing = false;
  for (std::thread& thread : threads) thread.join();

  EXPECT_EQ(wrong, 0);
  EXPECT_FALSE(changedElsewhere);
  EXPECT_EQ(file.lineCount(), kFoods);
  EXPECT_EQ(file.FoodText(code),
            std::to_string(code) + ";Stew (" + std::to_string(kSaves + 1) + " bowls)");
  fs::remove_all(folder);
}

}  // namespace
}  // namespace kelvora
