// What reading a text file line by line finds besides its contents: why the file could not be
// read, and the lines passed over, each with why.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "base/FileError.h"

namespace kelvora {

// A line of the file that is passed over, and why.
struct LineProblem {
  std::size_t line = 0;  // from 1
  std::string reason;
  friend bool operator==(const LineProblem&, const LineProblem&) = default;
};

struct LineFileRead {
  std::vector<LineProblem> problems;  // the first ones, as many as AddProblem keeps
  std::size_t problemCount = 0;       // all of them
  FileError error = FileError::None;  // the file could not be read (a missing one can)
  bool tooLarge = false;              // larger than the file's limit: nothing read

  // Keeps the problem while fewer than kept are, and counts it.
  void AddProblem(std::size_t line, std::string reason, std::size_t kept) {
    if (problems.size() < kept) problems.push_back({line, std::move(reason)});
    ++problemCount;
  }
  // Every line read: only then may the file be rewritten without losing any.
  bool Whole() const { return error == FileError::None && !tooLarge && problemCount == 0; }
};

}  // namespace kelvora
