/*
 * Pairs each class name with the static Make function that builds that control, and installs a
 * separate accessible interface for each of the two.
 */
#include "controls/ProgramControls.h"

#include "controls/GraphAccessible.h"
#include "controls/GraphControl.h"
#include "controls/SpinButton.h"
#include "controls/SpinButtonAccessible.h"
#include "framework/DialogTemplate.h"

namespace kelvora {

void RegisterProgramControls() {
  RegisterCustomControl(SpinButton::kClassName, &SpinButton::Make);
  RegisterCustomControl(GraphControl::kClassName, &GraphControl::Make);
  InstallSpinButtonAccessible();
  InstallGraphAccessible();
}

}  // namespace kelvora
