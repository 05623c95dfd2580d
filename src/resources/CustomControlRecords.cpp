/*
 * Produces the byte strings that set up the spin buttons and graphs of the dialogs. Records
 * appends one property after another to a byte vector, Spin covers a whole spin button, and a
 * graph goes through GraphStart, its own properties and then GraphEnd. The bytes hold no field
 * widths, so the choice of Byte, Word or Long for a property is part of the format. Property
 * numbers rise within each result; added ones should keep that order.
 */
#include "resources/CustomControlRecords.h"

#include <initializer_list>
#include <string_view>

#include "base/Catalogue.h"

namespace kelvora {
namespace {

// Stands where a property number would, so no property can be numbered 255.
constexpr std::uint8_t kEnd = 255;

// Records written as the tables of the controls give them: a property number, then its
// value, numbers low byte first, texts after their length byte.
class Records {
 public:
  // The length is a single byte, so a text may have at most 255 bytes; no terminating zero is
  // written.
  Records& Text(std::uint8_t number, std::string_view text) {
    bytes_.push_back(number);
    bytes_.push_back(static_cast<std::uint8_t>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
  }
  Records& Byte(std::uint8_t number, std::uint8_t value) {
    bytes_.push_back(number);
    bytes_.push_back(value);
    return *this;
  }
  // Word(2, 12) gives the bytes 2, 12, 0.
  Records& Word(std::uint8_t number, std::uint16_t value) {
    bytes_.push_back(number);
    PutWord(value);
    return *this;
  }
  // The low half goes first, so Long(19, 1) gives 19, 1, 0, 0, 0.
  Records& Long(std::uint8_t number, std::uint32_t value) {
    bytes_.push_back(number);
    PutWord(static_cast<std::uint16_t>(value & 0xFFFF));
    PutWord(static_cast<std::uint16_t>(value >> 16));
    return *this;
  }
  // A count and that many words.
  Records& Words(std::uint8_t number, std::initializer_list<std::uint16_t> words) {
    // The count is itself a word: {200, 150, 100, 100} under 81 gives 81, 4, 0, 200, 0, 150, 0,
    // 100, 0, 100, 0.
    bytes_.push_back(number);
    PutWord(static_cast<std::uint16_t>(words.size()));
    for (std::uint16_t word : words) PutWord(word);
    return *this;
  }
  // Call it once, last: it changes the object and returns a copy, so anything appended later would
  // follow the end mark.
  std::vector<std::uint8_t> End() {
    bytes_.push_back(kEnd);
    return bytes_;
  }

 private:
  void PutWord(std::uint16_t value) {
    bytes_.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
  }
  std::vector<std::uint8_t> bytes_;
};

// Every spin button: its name, 1 = 0, 2 = 12, where given 20 = 100, and 24 = 1.
std::vector<std::uint8_t> Spin(std::string_view name, bool withProperty20) {
  Records records;
  // The same number can differ in width between the two kinds of control: 24 is a byte here but a
  // word in GraphStart.
  records.Text(0, name).Word(1, 0).Word(2, 12);
  if (withProperty20) records.Word(20, 100);
  return records.Byte(24, 1).End();
}

// What every graph begins with: its name, 1 = 0, 2 = 13, its number of points (16),
// 19 = 1 and 20 to 25 = 0.
Records GraphStart(std::string_view name, std::uint16_t points) {
  Records records;
  records.Text(0, name).Word(1, 0).Word(2, 13).Word(16, points).Long(19, 1);
  for (std::uint8_t number = 20; number <= 25; ++number) records.Word(number, 0);
  return records;
}

// And ends with: 61, 79 and 80 = 1, and 81, which the graph reads itself.
std::vector<std::uint8_t> GraphEnd(Records& records) {
  // Closes the caller's own object, so a graph's particular properties must be added before this.
  return records.Long(61, 1).Long(79, 1).Long(80, 1).Words(81, {200, 150, 100, 100}).End();
}

// The share style of the graphs that show each point as a part of the whole.
void Shares(Records& records) { records.Byte(26, 2).Byte(28, 4); }

}  // namespace

std::vector<std::uint8_t> DesirableWeightSpinHeightRecords() {
  return Spin("IDC_SPINHEIGHT", true);
}
std::vector<std::uint8_t> DesirableWeightSpinFrameRecords() { return Spin("IDC_SPINFRAME", true); }
std::vector<std::uint8_t> CaloricNeedSpinAgeRecords() { return Spin("IDC_SPINAGE", false); }
std::vector<std::uint8_t> CaloricNeedSpinWeightRecords() { return Spin("IDC_SPINWEIGHT", false); }
std::vector<std::uint8_t> CaloricNeedSpinActivityRecords() {
  return Spin("IDC_SPINACTIVITY", false);
}
std::vector<std::uint8_t> WeightPlanSpinWeightRecords() { return Spin("IDC_SPINWEIGHT", false); }
std::vector<std::uint8_t> WeightPlanSpinActivityRecords() {
  return Spin("IDC_SPINACTIVITY", false);
}
std::vector<std::uint8_t> WeightPlanSpinDayRecords() { return Spin("IDC_SPINDAY", true); }
std::vector<std::uint8_t> BodyMassSpinWeightRecords() { return Spin("IDC_SPINWEIGHT", false); }
// Without property 20, unlike the height spin button of the desirable weight dialog, though both
// have the same name.
std::vector<std::uint8_t> BodyMassSpinHeightRecords() { return Spin("IDC_SPINHEIGHT", false); }
std::vector<std::uint8_t> FatWarningSpinFatRecords() { return Spin("IDC_SPINFAT", true); }

std::vector<std::uint8_t> BodyMassGraphRecords() {
  Records records = GraphStart("IDC_GRAPHBMI", 4);
  records.Word(29, 0).Text(30, N_("Comparison BMI Values")).Byte(34, 3).Byte(35, 14).Byte(41, 1);
  return GraphEnd(records);
}

std::vector<std::uint8_t> MealGraphRecords() {
  Records records = GraphStart("IDC_GRAPH", 6);
  // Comes before property 29 because it writes 26 and 28.
  Shares(records);
  records.Word(29, 0);
  return GraphEnd(records);
}

std::vector<std::uint8_t> DayGraphDayInfoRecords() {
  Records records = GraphStart("IDC_GRAPHDAYINFO", 3);
  records.Word(29, 0).Byte(35, 1).Byte(41, 1).Byte(51, 14);
  return GraphEnd(records);
}

std::vector<std::uint8_t> DayGraphFatPercentRecords() {
  Records records = GraphStart("IDC_GRAPHFATPERCENT", 3);
  Shares(records);
  records.Word(29, 0).Byte(35, 1).Byte(40, 1).Byte(51, 14);
  return GraphEnd(records);
}

}  // namespace kelvora
