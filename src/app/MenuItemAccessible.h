// Menu items whose text carries their shortcut after a tab ("&New\tCtrl+N") as screen
// readers should get them: named "New", with "Ctrl+N" as their accelerator.
#pragma once

namespace kelvora {

// Makes their interface the one Qt hands out; the main frame asks for it.
void InstallMenuItemAccessible();

}  // namespace kelvora
