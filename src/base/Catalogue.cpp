/*
 * Finds the translation of a text in compiled catalogue files, asking the wanted languages in
 * order until one has it. The first lookup picks the languages from the environment and loads
 * their files, unless UseCatalogues has already put a set in place. A set is complete before its
 * pointer is published through an atomic, so later lookups need no lock; a mutex orders the
 * changes. Lookups return views into the loaded files rather than copies.
 */
#include "base/Catalogue.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <numeric>
#include <optional>
#include <system_error>

namespace kelvora {
namespace {

constexpr std::uint32_t kMoMagic = 0x950412de;
constexpr std::uint32_t kMoMagicSwapped = 0xde120495;
constexpr std::size_t kMoHeaderSize = 28;
// A catalogue is a few hundred kilobytes; a larger file is not ours.
constexpr std::uintmax_t kMostCatalogueBytes = 16u << 20;
constexpr const char* kDomainFile = "kelvora.mo";

std::uint32_t Swapped(std::uint32_t v) {
  return (v >> 24) | ((v >> 8) & 0xff00u) | ((v << 8) & 0xff0000u) | (v << 24);
}

// One compiled catalogue (GNU gettext's .mo format): its texts by English text.
class MoFile {
 public:
  // Null for a file that cannot be read, has an unlikely size or is malformed. The lower size
  // bound also lets Index read the header words without checks of its own.
  static std::unique_ptr<MoFile> Read(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size < kMoHeaderSize || size > kMostCatalogueBytes) return nullptr;
    std::ifstream in(path, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return nullptr;
    // The object gets its final place on the heap before Index runs: the views that Index stores
    // point into bytes_, which must not move or change afterwards.
    auto file = std::unique_ptr<MoFile>(new MoFile(std::move(bytes)));
    return file->Index() ? std::move(file) : nullptr;
  }

  // The translation of english, or null.
  const std::string_view* Find(std::string_view english) const {
    // order_ holds indices sorted by English text, so this is a binary search that leaves the
    // texts and their translations in file order, paired by index.
    const auto it = std::lower_bound(
        order_.begin(), order_.end(), english,
        [this](std::uint32_t i, std::string_view wanted) { return originals_[i] < wanted; });
    if (it == order_.end() || originals_[*it] != english) return nullptr;
    return &translations_[*it];
  }

 private:
  explicit MoFile(std::string bytes) : bytes_(std::move(bytes)) {}

  // Copied with memcpy because a table may start at an unaligned offset. Nothing is checked here:
  // the caller makes sure that the four bytes at this offset lie in the file.
  std::uint32_t Word(std::size_t at) const {
    std::uint32_t v;
    std::memcpy(&v, bytes_.data() + at, sizeof v);
    return swapped_ ? Swapped(v) : v;
  }

  // The string of table entry i at offset table, checked to lie in the file, NUL-ended.
  std::optional<std::string_view> String(std::size_t table, std::uint32_t i) const {
    const std::size_t entry = table + 8 * std::size_t{i};
    if (entry + 8 > bytes_.size()) return std::nullopt;
    const std::size_t length = Word(entry);
    const std::size_t offset = Word(entry + 4);
    // The offset is tested first, so that the subtraction cannot wrap below zero. The length must
    // be less than what remains, to leave room for the NUL: in a file of 100 bytes, offset 90
    // allows length 9 (NUL at 99) but not 10.
    if (offset > bytes_.size() || length >= bytes_.size() - offset) return std::nullopt;
    if (bytes_[offset + length] != '\0') return std::nullopt;
    return std::string_view(bytes_.data() + offset, length);
  }

  bool Index() {
    // swapped_ is still false here, so a file of the other byte order shows its magic reversed.
    // Once the flag is set, Word turns round each number read after it.
    const std::uint32_t magic = Word(0);
    if (magic == kMoMagicSwapped) {
      swapped_ = true;
    } else if (magic != kMoMagic) {
      return false;
    }
    if ((Word(4) >> 16) > 1) return false;  // a major revision we do not know
    const std::uint32_t count = Word(8);
    const std::size_t originals = Word(12);
    const std::size_t translations = Word(16);
    // Each text needs an 8-byte entry in both tables, 16 bytes in all. A count that the file has
    // no room for is refused before memory is reserved for it.
    if (count > bytes_.size() / 16) return false;
    originals_.reserve(count);
    translations_.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
      const auto original = String(originals, i);
      auto translation = String(translations, i);
      if (!original || !translation) return false;
      // Of plural forms, the first (plural texts are not asked for); an empty text is none.
      translation = translation->substr(0, translation->find('\0'));
      originals_.push_back(*original);
      translations_.push_back(translation->empty() ? *original : *translation);
    }
    // msgfmt writes the English texts in order; a file that does not is sorted here.
    order_.resize(count);
    std::iota(order_.begin(), order_.end(), 0u);
    if (!std::is_sorted(originals_.begin(), originals_.end())) {
      std::sort(order_.begin(), order_.end(),
                [this](std::uint32_t a, std::uint32_t b) { return originals_[a] < originals_[b]; });
    }
    return true;
  }

  std::string bytes_;
  bool swapped_ = false;
  std::vector<std::string_view> originals_;
  std::vector<std::string_view> translations_;
  std::vector<std::uint32_t> order_;
};

// The two vectors run in parallel: files[i] is the catalogue of languages[i], most wanted first.
struct Catalogues {
  std::vector<std::string> languages;  // those with a catalogue
  std::vector<std::unique_ptr<MoFile>> files;
};

// A language without a usable catalogue is left out, and a repeated one is loaded once, at its
// first place. The result may be empty, which leaves the texts in English.
std::unique_ptr<Catalogues> Load(const std::filesystem::path& folder,
                                 const std::vector<std::string>& languages) {
  auto loaded = std::make_unique<Catalogues>();
  for (const std::string& language : languages) {
    if (std::find(loaded->languages.begin(), loaded->languages.end(), language) !=
        loaded->languages.end())
      continue;
    auto file = MoFile::Read(folder / language / "LC_MESSAGES" / kDomainFile);
    if (!file) continue;
    loaded->languages.push_back(language);
    loaded->files.push_back(std::move(file));
  }
  return loaded;
}

std::mutex& ChangeMutex() {
  static std::mutex mutex;
  return mutex;
}
// Catalogues replaced by UseCatalogues stay, since texts handed out point into them.
std::vector<std::unique_ptr<Catalogues>>& Retired() {
  // Holds the set in use as well as the earlier ones. The sets are held by pointer, so growth of
  // the vector does not move the one that chosen points to.
  static std::vector<std::unique_ptr<Catalogues>> retired;
  return retired;
}
// Null until the first lookup or UseCatalogues. Stored with release and loaded with acquire, so a
// thread that sees the pointer also sees the whole set behind it.
std::atomic<const Catalogues*> chosen{nullptr};

const Catalogues& Current() {
  if (const Catalogues* c = chosen.load(std::memory_order_acquire)) return *c;
  const std::lock_guard lock(ChangeMutex());
  // Checked again under the lock, since another thread may have put a set in place while this one
  // waited; loading again would replace its choice.
  if (const Catalogues* c = chosen.load(std::memory_order_acquire)) return *c;
  Retired().push_back(Load(
      DefaultCatalogueFolder(),
      LanguagesFromEnvironment([](const char* name) -> const char* { return std::getenv(name); })));
  chosen.store(Retired().back().get(), std::memory_order_release);
  return *Retired().back();
}

bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }

bool MeansEnglish(std::string_view name) {
  return name == "C" || name == "POSIX" || name.starts_with("C.") || name == "en" ||
         name.starts_with("en_") || name.starts_with("en.") || name.starts_with("en@");
}

// "de_AT.UTF-8@euro" gives de_AT@euro, de_AT, de@euro, de.
void AddForms(std::string_view name, std::vector<std::string>& out) {
  std::string_view modifier;
  if (const std::size_t at = name.find('@'); at != std::string_view::npos) {
    modifier = name.substr(at);
    name = name.substr(0, at);
  }
  name = name.substr(0, name.find('.'));
  const std::string_view language = name.substr(0, name.find('_'));
  std::vector<std::string> forms;
  if (!modifier.empty()) forms.push_back(std::string(name) + std::string(modifier));
  forms.emplace_back(name);
  if (!modifier.empty()) forms.push_back(std::string(language) + std::string(modifier));
  forms.emplace_back(language);
  // Forms already listed are dropped, also those of earlier names: "de_AT:de_CH" gives de_AT, de,
  // de_CH. A plain "de" yields the same form twice and is added once.
  for (std::string& form : forms)
    if (!form.empty() && std::find(out.begin(), out.end(), form) == out.end())
      out.push_back(std::move(form));
}

}  // namespace

std::vector<std::string> LanguagesFromEnvironment(const char* (*getenv)(const char*)) {
  const char* locale = nullptr;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (IsSet(getenv(name))) {
      locale = getenv(name);
      break;
    }
  }
  std::vector<std::string> languages;
  // This test comes before LANGUAGE is read, so a C, POSIX or unset locale gives English whatever
  // that list says. IsSet goes first because a string_view must not be made from null.
  if (!IsSet(locale) || std::string_view(locale) == "C" || std::string_view(locale) == "POSIX")
    return languages;
  const char* list = getenv("LANGUAGE");
  std::string_view rest = IsSet(list) ? list : locale;
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view name = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    if (name.empty()) continue;
    // English needs no catalogue, so the list ends here: "de:en:fr" gives only de. Going on would
    // show French to a user who prefers English to it.
    if (MeansEnglish(name)) break;
    AddForms(name, languages);
  }
  return languages;
}

std::filesystem::path DefaultCatalogueFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return (program.parent_path() / KV_LOCALE_FROM_PROGRAM).lexically_normal();
}

void UseCatalogues(const std::filesystem::path& folder, const std::vector<std::string>& languages) {
  // Loaded before the lock is taken, so that the mutex is not held while files are read.
  auto loaded = Load(folder, languages);
  const std::lock_guard lock(ChangeMutex());
  Retired().push_back(std::move(loaded));
  chosen.store(Retired().back().get(), std::memory_order_release);
}

const std::vector<std::string>& CatalogueLanguages() { return Current().languages; }

std::string_view Tr(std::string_view english) {
  // In a .mo file the empty text is the key of the catalogue's own header, which must not be shown
  // as a translation.
  if (english.empty()) return english;
  for (const auto& file : Current().files)
    if (const std::string_view* text = file->Find(english)) return *text;
  return english;
}

std::string_view TrIn(std::string_view context, std::string_view english) {
  if (english.empty()) return english;
  std::string key;
  key.reserve(context.size() + 1 + english.size());
  // gettext stores a text with context as the context, the byte 4 and the English text in one key.
  // The bare English text is therefore a different entry, and on a miss english is returned
  // without the context.
  key.append(context).append(1, '\4').append(english);
  for (const auto& file : Current().files)
    if (const std::string_view* text = file->Find(key)) return *text;
  return english;
}

}  // namespace kelvora
