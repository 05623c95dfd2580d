// What the pieces of one run share: its settings file and the dialogs that ask the user.
// The program makes one at start; a test makes its own, with a settings file in a folder of
// its own and dialogs that answer without showing.
#pragma once

#include "framework/Dialogs.h"
#include "framework/Profile.h"

namespace kelvora {

class PrintDialogs;

struct RunContext {
  Profile& profile;
  Dialogs& dialogs;
  // Null: the real print dialogs, made with the run's printer.
  PrintDialogs* printDialogs = nullptr;
};

}  // namespace kelvora
