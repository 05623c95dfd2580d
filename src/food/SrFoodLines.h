// Personal food lines made from a USDA SR release, and a personal food file that gains them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "food/SrRelease.h"

namespace kelvora {

// One portion's value of a nutrient, as the built-in table's generator computes it:
// perHundredGrams x grams / 100 rounded half up; nothing when a personal line cannot hold it.
std::optional<std::int32_t> SrPortionValue(SrNumber perHundredGrams, SrNumber grams);

// The personal food lines (without line ends) of the foods that are not built in (builtIn
// holds the NDB numbers of the built-in foods), in the order of foods. Each line names its
// food after the long description, shortened where the line would be too long and unique
// in any case among the lines, with the first household measure as portion (100 g when
// there is none or it weighs less than half a gram, or when its values are too large).
std::vector<std::string> SrFoodLines(std::span<const SrFood> foods,
                                     std::span<const std::uint32_t> builtIn);

// The bytes of a personal food file, existing, with every one of lines added after its own
// lines, one a line, unless a line of the file (existingLines, as the program reads them)
// has its name in any case; added counts the lines added. The file's lines stay as they
// are, so their codes do too.
std::string AppendFoodLines(std::string existing, std::span<const std::string> existingLines,
                            std::span<const std::string> lines, std::size_t& added);

}  // namespace kelvora
