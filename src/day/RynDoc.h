// The day being edited: six meals, read from and written to its day file.
#pragma once

#include "day/Meal.h"
#include "base/Document.h"

namespace kelvora {

class CRynDoc : public Document {
 public:
  Meals meals;

  FileError Load(const std::filesystem::path& path) override;
  FileError Save(const std::filesystem::path& path) const override;
};

}  // namespace kelvora
