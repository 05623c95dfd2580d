// Where the printer of a run keeps Print Setup's choice from one run to the next (RunPrinter,
// Printing.h). Apart from the printing, which the program loads with its module: the
// program names its settings file here at start without loading it.
#pragma once

namespace kelvora {

class Profile;

// The settings file of the printer's choice: a printer made from now on starts on the choice
// saved there, and Print Setup's OK saves it there. Without one (null, as at first) a choice
// lasts for the run. Keep settings for as long as a printer may be made or set up.
void SetPrinterSettings(Profile* settings);
Profile* PrinterSettings();

}  // namespace kelvora
