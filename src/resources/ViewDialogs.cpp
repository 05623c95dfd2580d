#include "resources/ViewDialogs.h"

#include "base/Catalogue.h"
#include "framework/CustomControl.h"
#include "ids/ControlIds.h"
#include "ids/DialogIds.h"
#include "resources/CustomControlRecords.h"

namespace kelvora {

using namespace ids;

// clang-format off: templates read best one control a line.
const DialogTemplate& FatWarningTemplate() {
  static const DialogTemplate t{
      kDlgFatWarning,
      N_("SET FAT WARNING LEVEL"),
      8,
      "MS Sans Serif",
      0,
      0,
      195,
      49,
      kDialogCaption | kDialogSysMenu | kDialogModalFrame,
      {
          {ControlKind::DefPushButton, kCtlOk, 138, 23, 50, 14, N_("OK"), kStyleTabStop},
          {ControlKind::Static, -1, 5, 12, 124, 8, N_("Warn me when percentage of calories")},
          {ControlKind::Static, kCtlFatValueText, 67, 27, 10, 8, "99"},
          {ControlKind::Static, -1, 6, 27, 55, 8, N_("from fat exceeds")},
          {ControlKind::Custom, kCtlSpinFat, 98, 23, 28, 14, "", kStyleTabStop, kSpinButtonClass,
           FatWarningSpinFatRecords()},
          {ControlKind::Static, -1, 81, 27, 9, 8, "%."},
      },
  };
  return t;
}
// clang-format on

}  // namespace kelvora
