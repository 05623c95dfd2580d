/*
 * Holds the stored property records of the spin and graph controls as constant byte tables and
 * hands each out as a vector. Every table is one run of records in rising property number, opening
 * with property 0, the control's name, and closed by kEnd. No record states its kind or size, so a
 * reader has to know the width of each property. That width can differ by control: property 24
 * takes one byte in the spin tables and two in the graph tables. The functions at the end share
 * Bytes, which copies a whole table.
 */
#include "resources/CustomControlRecords.h"

#include <iterator>

namespace kelvora {
namespace {

// Stands where the next property number would be, so 255 cannot serve as a property number; the
// highest in use here is 81. It ends a table only in that place: a reader that searched for the
// byte 255 instead of stepping from record to record would stop early once a value contained it.
constexpr std::uint8_t kEnd = 255;

// Each record: property number, value (numbers low byte first, texts after their length).
// Property 81 of the graphs is the graph's own: a count and four words.
// clang-format off
// 101, 161
constexpr std::uint8_t kDesirableWeightSpinHeight[] = {
    // 0 = "IDC_SPINHEIGHT"
    0, 14,
        'I', 'D', 'C', '_', 'S', 'P', 'I', 'N', 'H', 'E', 'I', 'G', 'H', 'T',
    1, 0x00, 0x00,  // 1 = 0
    2, 0x0C, 0x00,  // 2 = 12
    20, 0x64, 0x00,  // 20 = 100
    24, 0x01,  // 24 = 1
    kEnd,
};

// 101, 178
constexpr std::uint8_t kDesirableWeightSpinFrame[] = {
    // 0 = "IDC_SPINFRAME"
    0, 13,
        'I', 'D', 'C', '_', 'S', 'P', 'I', 'N', 'F', 'R', 'A', 'M', 'E',
    1, 0x00, 0x00,  // 1 = 0
    2, 0x0C, 0x00,  // 2 = 12
    20, 0x64, 0x00,  // 20 = 100
    24, 0x01,  // 24 = 1
    kEnd,
};

// 103, 169
constexpr std::uint8_t kCaloricNeedSpinAge[] = {
    // 0 = "IDC_SPINAGE"
    0, 11,
        'I', 'D', 'C', '_', 'S', 'P', 'I', 'N', 'A', 'G', 'E',
    1, 0x00, 0x00,  // 1 = 0
    2, 0x0C, 0x00,  // 2 = 12
    24, 0x01,  // 24 = 1
    kEnd,
};

// 103, 154
constexpr std::uint8_t kCaloricNeedSpinWeight[] = {
    // 0 = "IDC_SPINWEIGHT"
    0, 14,
        'I', 'D', 'C', '_', 'S', 'P', 'I', 'N', 'W', 'E', 'I', 'G', 'H', 'T',
    1, 0x00, 0x00,  // 1 = 0
    2, 0x0C, 0x00,  // 2 = 12
    24, 0x01,  // 24 = 1
    kEnd,
};

// 103, 155
constexpr std::uint8_t kCaloricNeedSpinActivity[] = {
    // 0 = "IDC_SPINACTIVITY"
    0, 16,
        'I', 'D', 'C', '_', 'S', 'P', 'I', 'N', 'A', 'C', 'T', 'I', 'V', 'I', 'T', 'Y',
    1, 0x00, 0x00,  // 1 = 0
    2, 0x0C, 0x00,  // 2 = 12
    24, 0x01,  // 24 = 1
    kEnd,
};

// 111, 154
constexpr std::uint8_t kWeightPlanSpinWeight[] = {
    // 0 = "IDC_SPINWEIGHT"
    0, 14,
        'I', 'D', 'C', '_', 'S', 'P', 'I', 'N', 'W', 'E', 'I', 'G', 'H', 'T',
    1, 0x00, 0x00,  // 1 = 0
    2, 0x0C, 0x00,  // 2 = 12
    24, 0x01,  // 24 = 1
    kEnd,
};

// 111, 155
constexpr std::uint8_t kWeightPlanSpinActivity[] = {
    // 0 = "IDC_SPINACTIVITY"
    0, 16,
        'I', 'D', 'C', '_', 'S', 'P', 'I', 'N', 'A', 'C', 'T', 'I', 'V', 'I', 'T', 'Y',
    1, 0x00, 0x00,  // 1 = 0
    2, 0x0C, 0x00,  // 2 = 12
    24, 0x01,  // 24 = 1
    kEnd,
};

// 111, 134
constexpr std::uint8_t kWeightPlanSpinDay[] = {
    // 0 = "IDC_SPINDAY"
    0, 11,
        'I', 'D', 'C', '_', 'S', 'P', 'I', 'N', 'D', 'A', 'Y',
    1, 0x00, 0x00,  // 1 = 0
    2, 0x0C, 0x00,  // 2 = 12
    20, 0x64, 0x00,  // 20 = 100
    24, 0x01,  // 24 = 1
    kEnd,
};

// 113, 154
constexpr std::uint8_t kBodyMassSpinWeight[] = {
    // 0 = "IDC_SPINWEIGHT"
    0, 14,
        'I', 'D', 'C', '_', 'S', 'P', 'I', 'N', 'W', 'E', 'I', 'G', 'H', 'T',
    1, 0x00, 0x00,  // 1 = 0
    2, 0x0C, 0x00,  // 2 = 12
    24, 0x01,  // 24 = 1
    kEnd,
};

// 113, 161
constexpr std::uint8_t kBodyMassSpinHeight[] = {
    // 0 = "IDC_SPINHEIGHT"
    0, 14,
        'I', 'D', 'C', '_', 'S', 'P', 'I', 'N', 'H', 'E', 'I', 'G', 'H', 'T',
    1, 0x00, 0x00,  // 1 = 0
    2, 0x0C, 0x00,  // 2 = 12
    24, 0x01,  // 24 = 1
    kEnd,
};

// 116, 175
constexpr std::uint8_t kFatWarningSpinFat[] = {
    // 0 = "IDC_SPINFAT"
    0, 11,
        'I', 'D', 'C', '_', 'S', 'P', 'I', 'N', 'F', 'A', 'T',
    1, 0x00, 0x00,  // 1 = 0
    2, 0x0C, 0x00,  // 2 = 12
    20, 0x64, 0x00,  // 20 = 100
    24, 0x01,  // 24 = 1
    kEnd,
};

// 113, 138
constexpr std::uint8_t kBodyMassGraph[] = {
    // 0 = "IDC_GRAPHBMI"
    0, 12,
        'I', 'D', 'C', '_', 'G', 'R', 'A', 'P', 'H', 'B', 'M', 'I',
    1, 0x00, 0x00,  // 1 = 0
    2, 0x0D, 0x00,  // 2 = 13
    16, 0x04, 0x00,  // 16 = 4
    19, 0x01, 0x00, 0x00, 0x00,  // 19 = 1
    20, 0x00, 0x00,  // 20 = 0
    21, 0x00, 0x00,  // 21 = 0
    22, 0x00, 0x00,  // 22 = 0
    23, 0x00, 0x00,  // 23 = 0
    24, 0x00, 0x00,  // 24 = 0
    25, 0x00, 0x00,  // 25 = 0
    29, 0x00, 0x00,  // 29 = 0
    // 30 = "Comparison BMI Values"
    30, 21,
        'C', 'o', 'm', 'p', 'a', 'r', 'i', 's', 'o', 'n', ' ', 'B', 'M', 'I', ' ', 'V',
        'a', 'l', 'u', 'e', 's',
    34, 0x03,  // 34 = 3
    35, 0x0E,  // 35 = 14
    41, 0x01,  // 41 = 1
    61, 0x01, 0x00, 0x00, 0x00,  // 61 = 1
    79, 0x01, 0x00, 0x00, 0x00,  // 79 = 1
    80, 0x01, 0x00, 0x00, 0x00,  // 80 = 1
    81, 0x04, 0x00, 0xC8, 0x00, 0x96, 0x00, 0x64, 0x00, 0x64, 0x00,  // 81
    kEnd,
};

// 118, 179
constexpr std::uint8_t kMealGraph[] = {
    // 0 = "IDC_GRAPH"
    0, 9,
        'I', 'D', 'C', '_', 'G', 'R', 'A', 'P', 'H',
    1, 0x00, 0x00,  // 1 = 0
    2, 0x0D, 0x00,  // 2 = 13
    16, 0x06, 0x00,  // 16 = 6
    19, 0x01, 0x00, 0x00, 0x00,  // 19 = 1
    20, 0x00, 0x00,  // 20 = 0
    21, 0x00, 0x00,  // 21 = 0
    22, 0x00, 0x00,  // 22 = 0
    23, 0x00, 0x00,  // 23 = 0
    24, 0x00, 0x00,  // 24 = 0
    25, 0x00, 0x00,  // 25 = 0
    26, 0x02,  // 26 = 2
    28, 0x04,  // 28 = 4
    29, 0x00, 0x00,  // 29 = 0
    61, 0x01, 0x00, 0x00, 0x00,  // 61 = 1
    79, 0x01, 0x00, 0x00, 0x00,  // 79 = 1
    80, 0x01, 0x00, 0x00, 0x00,  // 80 = 1
    81, 0x04, 0x00, 0xC8, 0x00, 0x96, 0x00, 0x64, 0x00, 0x64, 0x00,  // 81
    kEnd,
};

// 120, 181
constexpr std::uint8_t kDayGraphDayInfo[] = {
    // 0 = "IDC_GRAPHDAYINFO"
    0, 16,
        'I', 'D', 'C', '_', 'G', 'R', 'A', 'P', 'H', 'D', 'A', 'Y', 'I', 'N', 'F', 'O',
    1, 0x00, 0x00,  // 1 = 0
    2, 0x0D, 0x00,  // 2 = 13
    16, 0x03, 0x00,  // 16 = 3
    19, 0x01, 0x00, 0x00, 0x00,  // 19 = 1
    20, 0x00, 0x00,  // 20 = 0
    21, 0x00, 0x00,  // 21 = 0
    22, 0x00, 0x00,  // 22 = 0
    23, 0x00, 0x00,  // 23 = 0
    24, 0x00, 0x00,  // 24 = 0
    25, 0x00, 0x00,  // 25 = 0
    29, 0x00, 0x00,  // 29 = 0
    35, 0x01,  // 35 = 1
    41, 0x01,  // 41 = 1
    51, 0x0E,  // 51 = 14
    61, 0x01, 0x00, 0x00, 0x00,  // 61 = 1
    79, 0x01, 0x00, 0x00, 0x00,  // 79 = 1
    80, 0x01, 0x00, 0x00, 0x00,  // 80 = 1
    81, 0x04, 0x00, 0xC8, 0x00, 0x96, 0x00, 0x64, 0x00, 0x64, 0x00,  // 81
    kEnd,
};

// 120, 183
constexpr std::uint8_t kDayGraphFatPercent[] = {
    // 0 = "IDC_GRAPHFATPERCENT"
    0, 19,
        'I', 'D', 'C', '_', 'G', 'R', 'A', 'P', 'H', 'F', 'A', 'T', 'P', 'E', 'R', 'C',
        'E', 'N', 'T',
    1, 0x00, 0x00,  // 1 = 0
    2, 0x0D, 0x00,  // 2 = 13
    16, 0x03, 0x00,  // 16 = 3
    19, 0x01, 0x00, 0x00, 0x00,  // 19 = 1
    20, 0x00, 0x00,  // 20 = 0
    21, 0x00, 0x00,  // 21 = 0
    22, 0x00, 0x00,  // 22 = 0
    23, 0x00, 0x00,  // 23 = 0
    24, 0x00, 0x00,  // 24 = 0
    25, 0x00, 0x00,  // 25 = 0
    26, 0x02,  // 26 = 2
    28, 0x04,  // 28 = 4
    29, 0x00, 0x00,  // 29 = 0
    35, 0x01,  // 35 = 1
    40, 0x01,  // 40 = 1
    51, 0x0E,  // 51 = 14
    61, 0x01, 0x00, 0x00, 0x00,  // 61 = 1
    79, 0x01, 0x00, 0x00, 0x00,  // 79 = 1
    80, 0x01, 0x00, 0x00, 0x00,  // 80 = 1
    81, 0x04, 0x00, 0xC8, 0x00, 0x96, 0x00, 0x64, 0x00, 0x64, 0x00,  // 81
    kEnd,
};

// clang-format on

template <std::size_t N>
std::vector<std::uint8_t> Bytes(const std::uint8_t (&records)[N]) {
  // Taking the array by reference lets N follow from the table, so a record can be added without a
  // size to update; as a pointer the length would be lost. The two iterators select the vector's
  // range constructor, and the end mark is copied along. The tables are lists of characters, not
  // string literals, so no NUL slips in after a name.
  return {std::begin(records), std::end(records)};
}

}  // namespace

// 28 bytes: 16 for the name record (number, length 14, 14 letters), 3 each for properties 1, 2 and
// 20, 2 for property 24, and the end mark. Property 20 is 0x64, 0x00, low byte first, so 100.
std::vector<std::uint8_t> DesirableWeightSpinHeightRecords() {
  return Bytes(kDesirableWeightSpinHeight);
}
std::vector<std::uint8_t> DesirableWeightSpinFrameRecords() {
  return Bytes(kDesirableWeightSpinFrame);
}
// No property 20 here, unlike the two desirable weight tables, so property 24 follows property 2
// directly.
std::vector<std::uint8_t> CaloricNeedSpinAgeRecords() { return Bytes(kCaloricNeedSpinAge); }
// Same bytes as the weight tables of the weight plan and the body mass, but a separate array: a
// change here does not reach the other two.
std::vector<std::uint8_t> CaloricNeedSpinWeightRecords() { return Bytes(kCaloricNeedSpinWeight); }
std::vector<std::uint8_t> CaloricNeedSpinActivityRecords() {
  return Bytes(kCaloricNeedSpinActivity);
}
std::vector<std::uint8_t> WeightPlanSpinWeightRecords() { return Bytes(kWeightPlanSpinWeight); }
std::vector<std::uint8_t> WeightPlanSpinActivityRecords() { return Bytes(kWeightPlanSpinActivity); }
// The one weight plan table that has property 20, again 100.
std::vector<std::uint8_t> WeightPlanSpinDayRecords() { return Bytes(kWeightPlanSpinDay); }
std::vector<std::uint8_t> BodyMassSpinWeightRecords() { return Bytes(kBodyMassSpinWeight); }
// Carries the same name as the desirable weight height table but lacks property 20, so it is 25
// bytes long and not 28.
std::vector<std::uint8_t> BodyMassSpinHeightRecords() { return Bytes(kBodyMassSpinHeight); }
// The one table with two texts: property 30 has the form of the name record, so its length byte,
// 21, has to change together with the letters, or the records after it are read from the wrong
// place.
std::vector<std::uint8_t> BodyMassGraphRecords() { return Bytes(kBodyMassGraph); }
std::vector<std::uint8_t> FatWarningSpinFatRecords() { return Bytes(kFatWarningSpinFat); }
// Property 81 takes 11 bytes with its number: the count 4 as a word, then 0xC8, 0x96, 0x64 and
// 0x64 as words, which are 200, 150, 100 and 100.
std::vector<std::uint8_t> MealGraphRecords() { return Bytes(kMealGraph); }
std::vector<std::uint8_t> DayGraphDayInfoRecords() { return Bytes(kDayGraphDayInfo); }
// Differs from the day info table in its name, in having properties 26 and 28, and in property 40
// where the other has 41.
std::vector<std::uint8_t> DayGraphFatPercentRecords() { return Bytes(kDayGraphFatPercent); }

}  // namespace kelvora
