// The program's custom controls, made known to the dialog builder by class name.
#pragma once

namespace kelvora {

// Registers SpinButton ("SpinButton") and GraphControl ("GRAPH"), and their interfaces for
// screen readers. Cheap: nothing is made until a dialog asks for one of them.
void RegisterProgramControls();

}  // namespace kelvora
