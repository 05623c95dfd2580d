// Commands a day window answers through the subsystems above it (printing, the analysis
// graphs): they register here at start, the window hands such a command on.
#pragma once

#include <functional>

namespace kelvora {

class CRynView;

struct ViewCommand {
  std::function<void(CRynView& view)> run;
  // Null: always enabled.
  std::function<bool(const CRynView& view)> enabled;
};

// A later registration of the same id replaces the earlier one.
void RegisterViewCommand(int id, ViewCommand command);
// The command registered for id, or null.
const ViewCommand* FindViewCommand(int id);

}  // namespace kelvora
