// What the day windows of one run share: the run's settings file and dialogs, the layout the
// first of them measured, the fat warning level their pictures go by, and the commands they
// answer through the subsystems above them (printing, the analysis graphs). The program makes
// one and hands it to each day window it makes; a test makes its own.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "framework/DocumentManager.h"
#include "framework/RunContext.h"
#include "view/ViewLayout.h"

namespace kelvora {

class CRynView;
class PersonalFoodFile;

struct ViewCommand {
  std::function<void(CRynView& view)> run;
  // Null: always enabled.
  std::function<bool(const CRynView& view)> enabled;
};

class DayWindows {
 public:
  explicit DayWindows(const RunContext& run) : run_(run) {}

  const RunContext& Run() const { return run_; }

  // Empty until the first day window has laid itself out.
  const std::optional<ViewLayout>& Layout() const { return layout_; }
  void SetLayout(const ViewLayout& layout) { layout_ = layout; }

  // The share of calories from fat, in percent, from which a food counts as fatty. 0 until
  // the first day window reads it from the settings.
  std::uint16_t FatWarningPercent() const { return fatWarningPercent_; }
  void SetFatWarningPercent(std::uint16_t percent) { fatWarningPercent_ = percent; }

  // A later registration of the same id replaces the earlier one.
  void RegisterCommand(int id, ViewCommand command) { commands_[id] = std::move(command); }
  // The command registered for id, or null.
  const ViewCommand* FindCommand(int id) const {
    const auto found = commands_.find(id);
    return found == commands_.end() ? nullptr : &found->second;
  }

  // The program wrote the personal food file itself (a recipe saved): told says so to the
  // run's food book, which reads the file at once and tells the days that hold its foods.
  // Until it is set, the book of file reads the file alone.
  void SetFoodFileWritten(std::function<void()> told) { foodFileWritten_ = std::move(told); }
  void FoodFileWritten(PersonalFoodFile& file) const;

  // Makes the view of a day, sharing these, for the document manager.
  DocumentManager::ViewFactory ViewFactory();

 private:
  RunContext run_;
  std::map<int, ViewCommand> commands_;
  std::function<void()> foodFileWritten_;
  std::optional<ViewLayout> layout_;
  std::uint16_t fatWarningPercent_ = 0;
};

}  // namespace kelvora
