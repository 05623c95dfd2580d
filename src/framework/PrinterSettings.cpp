/*
 * Holds one unowned pointer for the whole process, null until set; a later call replaces it.
 */
#include "framework/PrinterSettings.h"

namespace kelvora {
namespace {

Profile*& Kept() {
  static Profile* settings = nullptr;
  return settings;
}

}  // namespace

void SetPrinterSettings(Profile* settings) { Kept() = settings; }

Profile* PrinterSettings() { return Kept(); }

}  // namespace kelvora
