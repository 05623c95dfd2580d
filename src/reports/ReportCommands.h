// The day window's commands of the analysis: File Print and Print Preview, Options Choose
// Printer Font, View Caloric analysis and Nutrient analysis. Registered once at start
// (view/ViewCommands.h); every open day window then answers them.
#pragma once

namespace kelvora {

void RegisterReportCommands();

}  // namespace kelvora
