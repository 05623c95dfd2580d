// Feeds arbitrary bytes, split at form feeds into FOOD_DES.txt, ABBREV.txt and WEIGHT.txt, to
// the SR release reader, and what it accepts to the line maker. Every line must read back
// whole as the food it was made for, under a name no other line has in any case.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/UnicodeText.h"
#include "food/PersonalFoodFile.h"
#include "food/SrFoodLines.h"
#include "food/SrRelease.h"

namespace {

using namespace kelvora;

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::string_view files[3];
  for (std::string_view& file : files) {
    const std::size_t end = rest.find('\f');
    file = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  }
  std::vector<SrFood> foods;
  SrProblem problem;
  if (!ParseSrRelease("sr", files[0], files[1], files[2], foods, problem)) {
    Check(!SrProblemText(problem).empty());
    return 0;
  }
  Check(!foods.empty());
  for (std::size_t i = 1; i < foods.size(); ++i) Check(foods[i - 1].ndb < foods[i].ndb);

  // The first food counts as built in, the others must all have a line.
  const std::vector<std::uint32_t> builtIn{foods.front().ndb};
  const std::vector<std::string> lines = SrFoodLines(foods, builtIn);
  Check(lines.size() == foods.size() - 1);
  std::set<std::string> names;
  for (const std::string& line : lines) {
    Check(line.size() + 1 <= kPersonalLineLimit);
    Check(line.find('\n') == std::string::npos && line.find('\r') == std::string::npos);
    const std::string name = PersonalFoodName(line);
    Check(line.front() == '"' && line.compare(1 + name.size(), 2, "\",") == 0);
    Check(names.insert(FoldedText(name)).second);
    const NutrientValues values = PersonalFoodLineValues(line);
    Check(values.weight >= 1);
    std::string text = "\"" + name + "\"";
    for (const Nutrient n : kNutrients) text += "," + std::to_string(values[n]);
    Check(text == line);
  }
  return 0;
}
