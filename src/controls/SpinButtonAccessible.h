// The spin button as screen readers see it: a spin box with the value it steps.
#pragma once

namespace kelvora {

// Makes SpinButton's interface the one Qt hands out (RegisterProgramControls does).
void InstallSpinButtonAccessible();

}  // namespace kelvora
