// The report font of the run: the one font of the printed analysis and of the plan
// printout. Nothing until the first print job makes the default (Times New Roman at the
// height of the printer's own font) or the user chooses one with Options > Choose Printer
// Font; a chosen font is never replaced by the default. It lasts for the run and is never
// saved in the settings file.
//
// The plan printout selects it when there is one:
//   PlanReport report;
//   report.Prepare(input, printouts.font.IfMade());  // nothing: the printer's own font
#pragma once

#include <QFont>
#include <optional>

#include "printout/Surface.h"

class QPrinter;
class QWidget;

namespace kelvora {

class Dialogs;
class PrintDialogs;

class ReportFont {
 public:
  // The base description, once made or chosen.
  const std::optional<FontDescription>& IfMade() const { return font_; }
  // The user has chosen it.
  bool Chosen() const { return chosen_; }
  // The default has not had its turn yet.
  bool DefaultPending() const { return defaultPending_; }

  // At the start of a print job: true when this job is to make the default (the first job of
  // the run, and no font chosen before it). Clears the pending turn either way, so that later
  // jobs, also on another printer, keep the font.
  bool TakeDefaultTurn();
  void SetDefault(const FontDescription& font) { font_ = font; }
  void SetChosen(const FontDescription& font);

 private:
  std::optional<FontDescription> font_;
  bool chosen_ = false;
  bool defaultPending_ = true;
};

// Options > Choose Printer Font: the font dialog (reports/PrintDialogs.h), and on OK the
// chosen font at the printer's resolution becomes the report font. A missing or unusable
// printer gives "Cannot get printer device defaults."; a printer without a resolution
// "Cannot get printer device context."; the font stays then.
void ChoosePrinterFont(Dialogs& dialogs, PrintDialogs& printDialogs, QWidget* parent,
                       const QPrinter* printer, ReportFont& font);

// The description of a font chosen on a screen of screenDpi, scaled as MulDiv(height,
// printer, screen) to a printer: its height the negative character height, as the font
// dialog gives it, its width 0.
FontDescription PrinterDescriptionOf(const QFont& chosen, int screenDpiX, int screenDpiY,
                                     int printerDpiX, int printerDpiY);

}  // namespace kelvora
