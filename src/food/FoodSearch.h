// The food-list lines of a group, of the personal foods, and of a search.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

class PersonalFoodFile;

// The lines of group g: the food texts of its codes in order.
std::vector<std::string> GroupFoodLines(int group);
// "1000+i;name" for the lines read.
std::vector<std::string> PersonalFoodLines(const PersonalFoodFile& file);
// Built-in foods whose text after the code contains text, in code order, then personal foods
// whose name contains it, in file order. Texts compare as FoldedText (base/UnicodeText.h): in
// any case and however their accents are written.
std::vector<std::string> SearchFoods(std::string_view text, const PersonalFoodFile* file);
// The same search over the personal food file at path as it is now, read once in parts and
// kept nowhere: for one search alone, as kvtool makes.
std::vector<std::string> SearchFoodsInFile(std::string_view text,
                                           const std::filesystem::path& path);

}  // namespace kelvora
