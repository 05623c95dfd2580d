// The day being edited: its model (six meals and their totals), read from and written to
// its day file.
#pragma once

#include "base/Document.h"
#include "day/DayModel.h"

namespace kelvora {

class CRynDoc : public Document {
 public:
  // foods name the day's codes; they outlive the document.
  explicit CRynDoc(const FoodBook& foods) : day_(foods) {}

  DayModel& Day() { return day_; }
  const DayModel& Day() const { return day_; }

  FileError Load(const std::filesystem::path& path) override;
  FileError Save(const std::filesystem::path& path, const FileIdentity* unchangedSince = nullptr,
                 FileIdentity* written = nullptr) const override;
  FileError Encode(std::vector<std::uint8_t>& bytes) const override;
  FileError Decode(std::span<const std::uint8_t> bytes) override;

 private:
  DayModel day_;
};

}  // namespace kelvora
