/*
 * Checks the amount conversions with tables of text and exact expected values. Reading a leading
 * number tolerates blanks before it and text after it, and gives 0 when there is none. Reading an
 * amount builds limits on top of that, while the stored form is strict and refuses what the other
 * two would accept or adjust.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "day/AmountText.h"

namespace kelvora {
namespace {

// Decimal numbers only: the C library's hexadecimal numbers, "inf" and "nan" are no numbers.
TEST(AmountText, ReadsTheLeadingDecimalNumber) {
  struct Case {
    const char* text;
    double number;
  } const cases[] = {
      {"1", 1},
      {"  2.5x", 2.5},
      {"-3", -3},
      {"+.5", 0.5},
      {"1e2", 100},
      {"1E2", 100},
      {"1e", 1},
      {"1e+", 1},
      {"12.75", 12.75},
      {"abc", 0},
      {"", 0},
      {".", 0},
      {"-", 0},
      {".e1", 0},
      {"\t7", 7},
      {"5.", 5},
      {"1e99", 1e99},
      {"1e999", INFINITY},
      {"-1e999", -INFINITY},
      {"1e-999", 0},
      {"0x10", 0},
      {"0x", 0},
      {"0x.8p1", 0},
      {"inf", 0},
      {"-INF", 0},
      {"nan", 0},
      {"infinity", 0},
      {" +nan", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(LeadingNumber(c.text), c.number) << c.text;
}

// Only the first four characters count, blanks included: "12.75" is read as "12.7", and "  1.5" as
// "  1.", which gives 1. Zero, negative or unreadable text gives 1, while a positive number is
// limited to 0.1 through 100.
TEST(AmountText, TakesFourCharactersAndLimitsTheAmount) {
  struct Case {
    const char* text;
    float amount;
  } const cases[] = {
      {"0", 1.0f},     {"-2", 1.0f},    {"abc", 1.0f},   {"", 1.0f},       {"0.05", 0.1f},
      {"0.1", 0.1f},   {"250", 100.0f}, {"1e2", 100.0f}, {"12.75", 12.7f}, {"1e99", 100.0f},
      {"99.9", 99.9f}, {"nan", 1.0f},   {"inf", 1.0f},   {"0.5", 0.5f},    {"1234", 100.0f},
      {"  1.5", 1.0f}, {"0x10", 1.0f},  {"-inf", 1.0f},  {"1e1", 10.0f},   {"2e-1", 0.2f},
  };
  for (const Case& c : cases) EXPECT_EQ(AmountFromText(c.text), c.amount) << c.text;
}

// The amounts of the recipe file and the clipboard: exact both ways, and only what a day keeps.
TEST(AmountText, StoredAmountsReadBackExactly) {
  for (const float amount : {0.1f, 0.3f, 1.0f, 2.5f, 12.75f, 33.333332f, 99.9f, 100.0f})
    EXPECT_EQ(ParseStoredAmount(ExactAmountText(amount)), amount) << amount;
  EXPECT_EQ(ExactAmountText(2.5f), "2.5");
  EXPECT_EQ(ExactAmountText(1.0f), "1");
  EXPECT_EQ(ParseStoredAmount(".5"), 0.5f);
  EXPECT_EQ(ParseStoredAmount("1e1"), 10.0f);
  // The whole text must be a number in range: "0.05" and "100.01" are refused, not limited, and a
  // sign or blank is refused too.
  for (const char* text : {"", "0", "0.05", "100.01", "-1", "+1", " 1", "1 ", "1,5", "nan", "inf",
                           "0x10", "1e400", ".", "e1"})
    EXPECT_EQ(ParseStoredAmount(text), std::nullopt) << text;
}

}  // namespace
}  // namespace kelvora
