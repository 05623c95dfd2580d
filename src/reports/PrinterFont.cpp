/*
 * Lets the user pick a font for printing and stores it with its height converted from screen to
 * printer dots. ChoosePrinterFont checks the printer and finds both resolutions, runs the font
 * dialog, and passes the result through PrinterDescriptionOf into the ReportFont. A font stored
 * this way also stops TakeDefaultTurn from granting the default its turn.
 */
#include "reports/PrinterFont.h"

#include <QApplication>
#include <QFontInfo>
#include <QPrinter>
#include <QScreen>
#include <QWidget>
#include <cmath>

#include "framework/MessageBox.h"
#include "framework/Texts.h"
#include "ids/StringIds.h"
#include "reports/PainterSurface.h"
#include "reports/PrintDialogs.h"

namespace kelvora {
namespace {

constexpr int kPointsPerInch = 72;
constexpr int kFixedPitchModern = 49;  // FF_MODERN | FIXED_PITCH

// The wait cursor for as long as it lives.
class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { Restore(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
  // Qt stacks override cursors, so each one set must be removed exactly once. The flag makes the
  // destructor do nothing after an early call, and copying is deleted because a copy would remove
  // a second cursor.
  void Restore() {
    if (!shown_) return;
    shown_ = false;
    QApplication::restoreOverrideCursor();
  }

 private:
  bool shown_ = true;
};

}  // namespace

// Asking uses up the pending turn even when the answer is false because a font was chosen.
bool ReportFont::TakeDefaultTurn() {
  const bool turn = defaultPending_ && !chosen_;
  defaultPending_ = false;
  return turn;
}

void ReportFont::SetChosen(const FontDescription& font) {
  font_ = font;
  chosen_ = true;
}

// Both screen resolutions must be above zero, as they are divisors. For 12 points at 96 dpi the
// screen height is -16, and a 600 dpi printer gets -16 * 600 / 96 = -100. Rounding to whole screen
// pixels comes first: 10 points scale from 13 pixels, not 13.33. A font sized in pixels has no
// positive point size and uses its pixel size.
FontDescription PrinterDescriptionOf(const QFont& chosen, int screenDpiX, int screenDpiY,
                                     int printerDpiX, int printerDpiY) {
  FontDescription font;
  // The font dialog's height: the character height in screen pixels, negative.
  const int screenHeight =
      chosen.pointSizeF() > 0
          ? -static_cast<int>(std::lround(chosen.pointSizeF() * screenDpiY / kPointsPerInch))
          : -chosen.pixelSize();
  font.height = MulDiv(screenHeight, printerDpiY, screenDpiY);
  font.width = MulDiv(0, printerDpiX, screenDpiX);
  font.weight = chosen.weight();
  font.italic = chosen.italic();
  font.underline = chosen.underline();
  font.strikeOut = chosen.strikeOut();
  // QFontInfo describes the font actually matched on this system, which may differ from the one
  // requested.
  font.pitchAndFamily = QFontInfo(chosen).fixedPitch() ? kFixedPitchModern : 0;
  font.face = chosen.family().toStdString();
  return font;
}

void ChoosePrinterFont(Dialogs& dialogs, PrintDialogs& printDialogs, QWidget* parent,
                       const QPrinter* printer, ReportFont& font) {
  WaitCursor wait;
  if (printer == nullptr || !printer->isValid()) {
    // The arrow must be back before the message box opens, since wait itself lives until the
    // return.
    wait.Restore();
    ShowMessage(dialogs, parent, LoadText(ids::kStrNoPrinterDefaults));
    return;
  }
  const int printerDpiX = printer->logicalDpiX();
  const int printerDpiY = printer->logicalDpiY();
  if (printerDpiX <= 0 || printerDpiY <= 0) {
    wait.Restore();
    ShowMessage(dialogs, parent, LoadText(ids::kStrNoPrinterContext));
    return;
  }
  int screenDpiX = parent != nullptr ? parent->logicalDpiX() : 0;
  int screenDpiY = parent != nullptr ? parent->logicalDpiY() : 0;
  // One unusable value replaces both, so the pair always comes from the same source.
  if ((screenDpiX <= 0 || screenDpiY <= 0) && QGuiApplication::primaryScreen() != nullptr) {
    screenDpiX = static_cast<int>(QGuiApplication::primaryScreen()->logicalDotsPerInchX());
    screenDpiY = static_cast<int>(QGuiApplication::primaryScreen()->logicalDotsPerInchY());
  }
  // The dialog has the arrow, as the rest of the screen once the printer is known.
  wait.Restore();
  const std::optional<QFont> chosen = ExecFontDialog(printDialogs, parent);
  // Cancel leaves the stored font alone, and so does an unknown screen resolution, which could not
  // be divided by.
  if (!chosen || screenDpiX <= 0 || screenDpiY <= 0) return;
  font.SetChosen(PrinterDescriptionOf(*chosen, screenDpiX, screenDpiY, printerDpiX, printerDpiY));
}

}  // namespace kelvora
