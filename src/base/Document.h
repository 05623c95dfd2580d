// The plain document base that the document manager drives: title, path, modified flag, and
// what its file was when it was last read or written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "base/FileError.h"
#include "base/FileIdentity.h"

namespace kelvora {

class Document {
 public:
  virtual ~Document() = default;

  const std::string& Title() const { return title_; }
  void SetTitle(std::string title) { title_ = std::move(title); }
  // Empty for a document never saved.
  const std::filesystem::path& Path() const { return path_; }
  void SetPath(std::filesystem::path path) { path_ = std::move(path); }
  // A document with an edit history keeps the flag there (its saved place in the history).
  virtual bool IsModified() const { return modified_; }
  virtual void SetModified(bool modified) { modified_ = modified; }

  // Reads the document from path; the document is new and empty before.
  virtual FileError Load(const std::filesystem::path& path) = 0;
  // Writes the document to path; a failure leaves the file as it was. With unchangedSince, a
  // file that holds anything else than that describes is not replaced (ChangedOnDisk): the
  // check runs under the save's lock, just before the file is replaced. With written, a save
  // tells what the file holds after it.
  virtual FileError Save(const std::filesystem::path& path,
                         const FileIdentity* unchangedSince = nullptr,
                         FileIdentity* written = nullptr) const = 0;

  // The document as the bytes its file holds, and back (a reload, a recovery record). Decode
  // leaves the document as it was when the bytes are no document. A document that cannot
  // do either answers Other.
  virtual FileError Encode(std::vector<std::uint8_t>& bytes) const {
    bytes.clear();
    return FileError::Other;
  }
  virtual FileError Decode(std::span<const std::uint8_t> bytes) {
    (void)bytes;
    return FileError::Other;
  }
  // The file as the document last read or wrote it; nothing for a document never saved.
  const FileIdentity& Identity() const { return identity_; }
  void SetIdentity(const FileIdentity& identity) { identity_ = identity; }

 private:
  FileIdentity identity_;
  std::string title_;
  std::filesystem::path path_;
  bool modified_ = false;
};

}  // namespace kelvora
