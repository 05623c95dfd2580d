// The plain document base that the document manager drives: title, path, modified flag.
#pragma once

#include <filesystem>
#include <string>

#include "base/FileError.h"

namespace kelvora {

class Document {
 public:
  virtual ~Document() = default;

  const std::string& Title() const { return title_; }
  void SetTitle(std::string title) { title_ = std::move(title); }
  // Empty for a document never saved.
  const std::filesystem::path& Path() const { return path_; }
  void SetPath(std::filesystem::path path) { path_ = std::move(path); }
  bool IsModified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }

  // Reads the document from path; the document is new and empty before.
  virtual FileError Load(const std::filesystem::path& path) = 0;
  // Writes the document to path; a failure leaves the file as it was.
  virtual FileError Save(const std::filesystem::path& path) const = 0;

 private:
  std::string title_;
  std::filesystem::path path_;
  bool modified_ = false;
};

}  // namespace kelvora
