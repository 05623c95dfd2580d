// The program's custom controls, made known to the dialog builder by class name.
#pragma once

namespace kelvora {

// Registers SpinButton ("SpinButton") and its interface for screen readers. Cheap: nothing is
// made until a dialog asks for one. The graph control ("GRAPH") comes with the module of
// printing and graphs (RegisterReportCommands, view/ReportModule.h).
void RegisterProgramControls();

}  // namespace kelvora
