// The day window's commands of the analysis: File Print and Print Preview, Options Choose
// Printer Font, View Caloric analysis and Nutrient analysis. Registered once at start with
// the day windows of the run; every open day window then answers them.
#pragma once

namespace kelvora {

class DayWindows;
struct Printouts;

// The print commands print on printouts, which outlive the day windows.
void RegisterReportCommands(DayWindows& windows, Printouts& printouts);

}  // namespace kelvora
