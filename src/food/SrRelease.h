// A release of the USDA National Nutrient Database for Standard Reference, read from its
// ASCII files (release 26 and the later Legacy release have the same form).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/FileError.h"

namespace kelvora {

// A decimal number exactly as SR writes it: units / 10^decimals.
struct SrNumber {
  std::uint64_t units = 0;
  int decimals = 0;
};

// A household measure: amount (1, 0.5) of the description ("cup") weighs grams.
struct SrMeasure {
  SrNumber amount;
  std::string description;
  SrNumber grams;
};

struct SrFood {
  std::uint32_t ndb = 0;    // NDB_No
  std::string description;  // the long description, UTF-8
  // Per 100 g; 0 where SR has no value.
  SrNumber calories, protein, carbohydrate, fat;
  std::optional<SrMeasure> firstMeasure;  // the measure with the lowest sequence number
};

// Why a folder could not be read as a release.
struct SrProblem {
  std::filesystem::path file;
  std::size_t line = 0;               // from 1; 0 when the file could not be read at all
  FileError error = FileError::None;  // what reading the file gave, when it failed
  std::string reason;                 // otherwise what is wrong with the file or the record
};

// Reads FOOD_DES.txt, ABBREV.txt and WEIGHT.txt of folder; foods in NDB-number order.
// False, with problem telling the file and line, when a file is missing, cannot be read or
// holds a record that is not in SR's form.
bool ReadSrRelease(const std::filesystem::path& folder, std::vector<SrFood>& foods,
                   SrProblem& problem);
// The same from the bytes of the three files; folder only names them in problem.
bool ParseSrRelease(const std::filesystem::path& folder, std::string_view foodDes,
                    std::string_view abbrev, std::string_view weight, std::vector<SrFood>& foods,
                    SrProblem& problem);

// An NDB number as SR writes it: five digits at least ("01001").
std::string SrNdbText(std::uint32_t ndb);

// "file:line: reason" (or the message of the file error) for the user.
std::string SrProblemText(const SrProblem& problem);

}  // namespace kelvora
