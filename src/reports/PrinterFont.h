// The report font of the run: the one font of the printed analysis and of the plan
// printout. Nothing until the first print job makes the default (Times New Roman at the
// height of the printer's own font) or the user chooses one with Options > Choose Printer
// Font; a chosen font is never replaced by the default. It lasts for the run and is never
// saved in the settings file.
//
// The plan printout selects it when there is one:
//   PlanReport report;
//   report.Prepare(input, ReportFontIfMade());  // nothing: the printer's own font
#pragma once

#include <QFont>
#include <optional>

#include "printout/Surface.h"

class QPrinter;
class QWidget;

namespace kelvora {

struct ReportFontState {
  std::optional<FontDescription> font;  // the base description, once made or chosen
  bool fontChosen = false;              // the user has chosen it
  bool defaultPending = true;           // the default has not had its turn yet
};

const ReportFontState& ReportFont();
std::optional<FontDescription> ReportFontIfMade();

// At the start of a print job: true when this job is to make the default (the first job of
// the run, and no font chosen before it). Clears defaultPending either way, so that later
// jobs, also on another printer, keep the font.
bool TakeDefaultReportFontTurn();
void SetDefaultReportFont(const FontDescription& font);
void SetChosenReportFont(const FontDescription& font);
// Back to the state at start (for tests).
void ResetReportFont();

// Options > Choose Printer Font: the font dialog (framework/PrintDialogs.h), and on OK the
// chosen font at the printer's resolution becomes the report font. A missing or unusable
// printer gives "Cannot get printer device defaults."; a printer without a resolution
// "Cannot get printer device context."; the font stays then.
void ChoosePrinterFont(QWidget* parent, const QPrinter* printer);

// The description of a font chosen on a screen of screenDpi, scaled as MulDiv(height,
// printer, screen) to a printer: its height the negative character height, as the font
// dialog gives it, its width 0.
FontDescription PrinterDescriptionOf(const QFont& chosen, int screenDpiX, int screenDpiY,
                                     int printerDpiX, int printerDpiY);

}  // namespace kelvora
