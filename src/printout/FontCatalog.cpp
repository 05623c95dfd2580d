#include "printout/FontCatalog.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <utility>

namespace kelvora {
namespace {

constexpr int kBoldFrom = 600;
// The family bits of pitch and family.
constexpr int kFamilyMask = 0xF0;
constexpr int kRoman = 0x10;
constexpr int kSwiss = 0x20;
constexpr int kModern = 0x30;
// Most font files looked at in one scan, so a huge folder cannot stall a printout.
constexpr std::size_t kMaxFontFiles = 20000;

// ASCII letters only, whatever the locale; the bytes of other UTF-8 characters pass unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Lower(x) == Lower(y); });
}

bool IsFontFile(const std::filesystem::path& path) {
  const std::string ext = path.extension().string();
  return SameName(ext, ".ttf");
}

struct Alias {
  std::string_view family;
  std::string_view alias;
};
constexpr Alias kAliases[] = {
    {"Times New Roman", "Liberation Serif"}, {"Arial", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},      {"Times", "Liberation Serif"},
    {"Helvetica", "Liberation Sans"},        {"Courier", "Liberation Mono"},
};

// Faces for a family that is not there, by the kind of family the description asks for.
std::vector<std::string_view> FamilySubstitutes(int pitchAndFamily) {
  // The low four bits are masked off first, so 0x22 gives 0x20 and with it the swiss faces.
  switch (pitchAndFamily & kFamilyMask) {
    case kRoman:
      return {"Liberation Serif", "DejaVu Serif"};
    case kSwiss:
      return {"Liberation Sans", "DejaVu Sans"};
    case kModern:
      return {"Liberation Mono", "DejaVu Sans Mono"};
    default:
      return {};
  }
}

}  // namespace

std::vector<std::filesystem::path> SystemFontFolders() {
  std::vector<std::filesystem::path> folders{"/usr/share/fonts", "/usr/local/share/fonts"};
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
    folders.push_back(std::filesystem::path(home) / ".local/share/fonts");
    folders.push_back(std::filesystem::path(home) / ".fonts");
  }
  return folders;
}

std::string_view FamilyAlias(std::string_view family) {
  for (const Alias& a : kAliases)
    if (SameName(a.family, family)) return a.alias;
  return {};
}

FontCatalog::FontCatalog(std::vector<std::filesystem::path> folders)
    : folders_(std::move(folders)) {}

const std::vector<FontFaceInfo>& FontCatalog::Faces() {
  if (scanned_) return faces_;
  scanned_ = true;
  std::vector<std::filesystem::path> files;
  for (const std::filesystem::path& folder : folders_) {
    std::error_code ec;
    std::filesystem::recursive_directory_iterator it(
        folder, std::filesystem::directory_options::skip_permission_denied, ec);
    // An error ends the walk of this folder only; the next folder starts with a fresh code.
    for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (files.size() >= kMaxFontFiles) break;
      // Kept apart from ec, so that one entry that cannot be examined does not end the walk.
      std::error_code typeError;
      if (it->is_regular_file(typeError) && IsFontFile(it->path())) files.push_back(it->path());
    }
  }
  // Sorting makes ties and the last resort independent of the order in which the file system lists
  // its files. It also brings together a file reached through two overlapping folders, which
  // unique needs to drop the second.
  std::sort(files.begin(), files.end());
  files.erase(std::unique(files.begin(), files.end()), files.end());
  for (const std::filesystem::path& file : files) {
    std::optional<FontFaceInfo> info = ReadFontFaceInfo(file);
    if (info && info->embeddable) faces_.push_back(std::move(*info));
  }
  return faces_;
}

const FontFaceInfo* FontCatalog::FindExactly(std::string_view family, int weight, bool italic) {
  const bool bold = weight >= kBoldFrom;
  // The lowest score wins. Boldness outweighs slant, and slant outweighs the distance in weight:
  // asked for an upright 700, a bold italic of 700 scores 10000 and an upright regular of 400
  // scores 20300.
  const auto score = [&](const FontFaceInfo& f) {
    return (f.bold != bold ? 20000 : 0) + (f.italic != italic ? 10000 : 0) +
           std::abs(f.weightClass - weight);
  };
  // The family of up to four styles first; the wider typographic family only without it,
  // so that "DejaVu Sans" does not give a condensed face.
  for (const bool typographic : {false, true}) {
    const FontFaceInfo* best = nullptr;
    for (const FontFaceInfo& face : Faces()) {
      if (!SameName(typographic ? face.typographicFamily : face.family, family)) continue;
      // On a tie the face with the earlier path stays.
      if (best == nullptr || score(face) < score(*best)) best = &face;
    }
    if (best != nullptr) return best;
  }
  return nullptr;
}

const FontFaceInfo* FontCatalog::Find(std::string_view family, int weight, bool italic) {
  if (const FontFaceInfo* face = FindExactly(family, weight, italic)) return face;
  const std::string_view alias = FamilyAlias(family);
  return alias.empty() ? nullptr : FindExactly(alias, weight, italic);
}

const FontFaceInfo* FontCatalog::FindOrSubstitute(std::string_view family, int weight, bool italic,
                                                  int pitchAndFamily,
                                                  const std::vector<std::string_view>& fallbacks) {
  if (const FontFaceInfo* face = Find(family, weight, italic)) return face;
  for (std::string_view substitute : FamilySubstitutes(pitchAndFamily))
    if (const FontFaceInfo* face = Find(substitute, weight, italic)) return face;
  for (std::string_view fallback : fallbacks)
    if (const FontFaceInfo* face = Find(fallback, weight, italic)) return face;
  // The style no longer counts here: any face is better than no text.
  return Faces().empty() ? nullptr : &Faces().front();
}

const TrueTypeFont* FontCatalog::Load(const FontFaceInfo& face) {
  auto it = loaded_.find(face.path);
  if (it == loaded_.end()) {
    // A file that fails to load is kept as null, so that it is not read again at the next request.
    std::optional<TrueTypeFont> font = TrueTypeFont::Load(face.path);
    it = loaded_
             .emplace(face.path, font ? std::make_unique<TrueTypeFont>(std::move(*font)) : nullptr)
             .first;
  }
  return it->second.get();
}

}  // namespace kelvora
