#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "health/DesirableWeight.h"

namespace kelvora {
namespace {

TEST(DesirableWeight, InterpolatesBetweenTheAnchorHeights) {
  struct Case {
    std::uint16_t sex, frame, height, weight;
  };
  const Case cases[] = {
      // The calculator's first sight with no settings: 66 inches, male, medium.
      {kDesirableMale, kMediumFrame, 66, 142},
      {kDesirableFemale, kSmallFrame, 57, 99},
      {kDesirableMale, kLargeFrame, 75, 176},
      {kDesirableMale, kMediumFrame, 70, 152},
      {kDesirableFemale, kLargeFrame, 64, 135},
      // Every row of the table at both anchors.
      {kDesirableMale, kSmallFrame, 57, 115},
      {kDesirableMale, kSmallFrame, 75, 157},
      {kDesirableMale, kMediumFrame, 57, 118},
      {kDesirableMale, kMediumFrame, 75, 166},
      {kDesirableMale, kLargeFrame, 57, 125},
      {kDesirableFemale, kSmallFrame, 75, 147},
      {kDesirableFemale, kMediumFrame, 57, 106},
      {kDesirableFemale, kMediumFrame, 75, 157},
      {kDesirableFemale, kLargeFrame, 57, 115},
      {kDesirableFemale, kLargeFrame, 75, 167},
      // The fraction is dropped: 115 + 42 x 1 / 18 = 117.33.
      {kDesirableMale, kSmallFrame, 58, 117},
      {kDesirableMale, kSmallFrame, 74, 154},
      // Outside the table: the nearer anchor; sex and frame as the settings are read.
      {kDesirableMale, kLargeFrame, 80, 176},
      {kDesirableMale, kLargeFrame, 0, 125},
      {kDesirableMale, 7, 75, 176},
      {5, kSmallFrame, 57, 99},
      {0xFFFF, 0xFFFF, 0xFFFF, 167},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RecommendedWeight(c.sex, c.frame, c.height), c.weight)
        << c.sex << " " << c.frame << " " << c.height;
}

TEST(DesirableWeight, TextsOfTheDialog) {
  struct Case {
    std::uint16_t sex, frame, height;
    std::string heightText, frameText, weightText;
  };
  const Case cases[] = {
      {kDesirableMale, kMediumFrame, 66, "5'6\"", "medium", "142"},
      {kDesirableFemale, kSmallFrame, 57, "4'9\"", "small", "99"},
      {kDesirableMale, kLargeFrame, 75, "6'3\"", "large", "176"},
      // A stored height of 80 and a frame of 7 open as 75 inches and "large".
      {kDesirableMale, 7, 80, "6'3\"", "large", "176"},
      {kDesirableFemale, kMediumFrame, 40, "4'9\"", "medium", "106"},
  };
  for (const Case& c : cases) {
    const DesirableWeightTexts texts = DesirableWeightTextsOf(c.sex, c.frame, c.height);
    EXPECT_EQ(texts.height, c.heightText) << c.height;
    EXPECT_EQ(texts.frame, c.frameText) << c.frame;
    EXPECT_EQ(texts.weight, c.weightText) << c.height;
  }
  EXPECT_EQ(FrameWord(kSmallFrame), "small");
  EXPECT_EQ(FrameWord(0xFFFF), "large");
}

}  // namespace
}  // namespace kelvora
