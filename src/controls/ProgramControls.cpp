#include "controls/ProgramControls.h"

#include "controls/GraphControl.h"
#include "controls/SpinButton.h"
#include "framework/DialogTemplate.h"

namespace kelvora {

void RegisterProgramControls() {
  RegisterCustomControl(SpinButton::kClassName, &SpinButton::Make);
  RegisterCustomControl(GraphControl::kClassName, &GraphControl::Make);
}

}  // namespace kelvora
