/*
 * Registers the spin button's factory under its class name, then installs its screen reader
 * interface.
 */
#include "controls/ProgramControls.h"

#include "controls/SpinButton.h"
#include "controls/SpinButtonAccessible.h"
#include "framework/DialogTemplate.h"

namespace kelvora {

void RegisterProgramControls() {
  RegisterCustomControl(SpinButton::kClassName, &SpinButton::Make);
  InstallSpinButtonAccessible();
}

}  // namespace kelvora
