/*
 * Maps command ids to their handlers in a function-local static, built at first use, so
 * registering works even during static initialisation.
 */
#include "view/ViewCommands.h"

#include <map>

namespace kelvora {
namespace {

std::map<int, ViewCommand>& Registered() {
  static std::map<int, ViewCommand> commands;
  return commands;
}

}  // namespace

void RegisterViewCommand(int id, ViewCommand command) { Registered()[id] = std::move(command); }

// Map nodes do not move, so the pointer survives later registrations; registering the same id
// again changes what it points to.
const ViewCommand* FindViewCommand(int id) {
  const auto found = Registered().find(id);
  return found == Registered().end() ? nullptr : &found->second;
}

}  // namespace kelvora
