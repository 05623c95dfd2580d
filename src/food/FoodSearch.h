// The food-list lines of a group, of the personal foods, and of a search.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

class PersonalFoodFile;

// The text a search compares: UTF-8, read as Windows-1252 where it is not valid UTF-8, with
// every character through SimpleCaseFold (base/UnicodeText.h).
std::string LowerCase(std::string_view text);

// The lines of group g: the food texts of its codes in order.
std::vector<std::string> GroupFoodLines(int group);
// "1000+i;name" for the lines counted at start.
std::vector<std::string> PersonalFoodLines(PersonalFoodFile& file);
// Built-in foods whose text after the code contains text (any case), in code order,
// then personal foods whose name contains it, in file order (when file is open): only lines
// counted at start, whose codes name foods.
std::vector<std::string> SearchFoods(std::string_view text, PersonalFoodFile* file);

}  // namespace kelvora
