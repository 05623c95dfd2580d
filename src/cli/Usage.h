// The usage text of kvtool.
#pragma once

#include <string>

namespace kelvora::cli {

// Every line ends in "\n".
std::string UsageText();

}  // namespace kelvora::cli
