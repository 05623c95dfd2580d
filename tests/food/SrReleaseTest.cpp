/*
 * Writes small SR text files into a temporary folder, has ReadSrRelease read them and checks the
 * foods that come back. The helpers build records with the separators in place, and the fixture
 * gives the test its own folder and removes it afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "food/SrRelease.h"

namespace kelvora {
namespace {

namespace fs = std::filesystem;

// An ABBREV.txt record of 53 fields with the values that are read.
std::string Abbrev(const std::string& ndb, const std::string& kcal, const std::string& protein,
                   const std::string& fat, const std::string& carbohydrate) {
  std::string record =
      "~" + ndb + "~^~SHORT~^1.0^" + kcal + "^" + protein + "^" + fat + "^0^" + carbohydrate;
  // The text so far holds 8 fields, so 45 more separators make 53 in all, the added ones blank.
  for (int field = 8; field < 53; ++field) record += "^";
  return record + "\r\n";
}

std::string FoodDes(const std::string& ndb, const std::string& longDesc) {
  return "~" + ndb + "~^~0100~^~" + longDesc + "~^~SHORT~^~~^~~^~~^~~^0^~~^6.38^^^\r\n";
}

class SrReleaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("kv_sr_" + std::to_string(std::random_device{}()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  void Write(const std::string& name, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // reader opens the file.
    std::ofstream(folder_ / name, std::ios::binary | std::ios::trunc) << bytes;
  }

  fs::path folder_;
};

TEST_F(SrReleaseTest, ReadsFoodsInNumberOrderWithTheirFirstMeasure) {
  // Windows-1252 where a text is not UTF-8 (0xE9 is "é", 0x96 "–"); UTF-8 as it is.
  Write("FOOD_DES.txt", FoodDes("20001", "Caf\xE9 au lait \x96 sweet") +
                            FoodDes("01001",
                                    "Cr\xC3\xA8me, fra\xC3\xAE"
                                    "che") +
                            FoodDes("10500", "Pork"));
  Write("ABBREV.txt", Abbrev("10500", "200", "20.5", "10", "0") +
                          Abbrev("01001", "345", "2.1", "37", "") +
                          Abbrev("20001", "42", ".5", "0.000", "7.25") +
                          Abbrev("99999", "1", "1", "1", "1"));  // no such food: left alone
  // Food 10500 has its Seq 2 row before its Seq 1 row, and 20001 has no row at all.
  Write("WEIGHT.txt",
        "~10500~^2^1^~chop~^120^^\r\n~10500~^1^3^~oz~^85^^\r\n~01001~^1^1^~tbsp~^15.0^^\r\n");

  std::vector<SrFood> foods;
  SrProblem problem;
  ASSERT_TRUE(ReadSrRelease(folder_, foods, problem)) << SrProblemText(problem);
  ASSERT_EQ(foods.size(), 3u);
  EXPECT_EQ(foods[0].ndb, 1001u);
  EXPECT_EQ(foods[0].description, "Crème, fraîche");
  EXPECT_EQ(foods[0].carbohydrate.units, 0u);  // blank in SR
  EXPECT_EQ(foods[1].ndb, 10500u);
  ASSERT_TRUE(foods[1].firstMeasure);
  EXPECT_EQ(foods[1].firstMeasure->amount.units, 3u);  // Seq 1, though it comes second
  EXPECT_EQ(foods[1].firstMeasure->description, "oz");
  EXPECT_EQ(foods[1].firstMeasure->grams.units, 85u);
  // Units hold the digits without the point and decimals say where it goes: "20.5" is 205 with 1,
  // "7.25" is 725 with 2.
  EXPECT_EQ(foods[1].protein.units, 205u);
  EXPECT_EQ(foods[1].protein.decimals, 1);
  EXPECT_EQ(foods[2].description, "Café au lait – sweet");
  EXPECT_FALSE(foods[2].firstMeasure);
  EXPECT_EQ(foods[2].carbohydrate.units, 725u);
  EXPECT_EQ(foods[2].carbohydrate.decimals, 2);
  EXPECT_EQ(foods[2].protein.units, 5u);
}

}  // namespace
}  // namespace kelvora
