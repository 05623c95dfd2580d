// The program's numbered texts: meal and group names, labels, food texts, messages.
#pragma once

#include <string>
#include <string_view>

namespace kelvora {

// The text numbered id, or an empty text when there is none.
std::string_view LoadString(int id);

// text with every "%1" replaced by arg.
std::string FormatText(std::string_view text, std::string_view arg);

}  // namespace kelvora
