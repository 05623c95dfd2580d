// The TrueType fonts of the system's font folders, found by family name and style.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "printout/TrueTypeFont.h"

namespace kelvora {

// /usr/share/fonts, /usr/local/share/fonts, ~/.local/share/fonts and ~/.fonts.
std::vector<std::filesystem::path> SystemFontFolders();

// The family a missing family is looked up as: the metric-compatible Liberation faces stand in
// for "Times New Roman", "Arial" and "Courier New". Empty when there is none.
std::string_view FamilyAlias(std::string_view family);

class FontCatalog {
 public:
  // The folders are scanned, with their subfolders, at the first lookup.
  explicit FontCatalog(std::vector<std::filesystem::path> folders = SystemFontFolders());

  // The face of family (its alias when the family itself is missing) closest to the style:
  // bold from weight 600 on, italic. Null when neither is there. Family names compare
  // without regard to ASCII case.
  const FontFaceInfo* Find(std::string_view family, int weight, bool italic);
  // Find for family, else for the faces that stand in for pitchAndFamily's family (roman,
  // swiss, modern), else for each of fallbacks, else any face. Null only without fonts.
  const FontFaceInfo* FindOrSubstitute(std::string_view family, int weight, bool italic,
                                       int pitchAndFamily,
                                       const std::vector<std::string_view>& fallbacks);
  // The font of a face found here, read once; null when its file cannot be read.
  const TrueTypeFont* Load(const FontFaceInfo& face);

  // Every embeddable face found, in path order.
  const std::vector<FontFaceInfo>& Faces();

 private:
  const FontFaceInfo* FindExactly(std::string_view family, int weight, bool italic);

  std::vector<std::filesystem::path> folders_;
  bool scanned_ = false;
  std::vector<FontFaceInfo> faces_;
  std::map<std::filesystem::path, std::unique_ptr<TrueTypeFont>> loaded_;
};

}  // namespace kelvora
