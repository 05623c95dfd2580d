/*
 * Lays out the two dialogs that show graphs, each built once on the first call and returned by
 * reference. A graph is a Custom control, whose row goes on after the style with the class name
 * and the bytes from CustomControlRecords, so its style can't be left out.
 */
#include "resources/ReportDialogs.h"

#include "base/Catalogue.h"
#include "framework/CustomControl.h"
#include "ids/ControlIds.h"
#include "ids/DialogIds.h"
#include "resources/CustomControlRecords.h"

namespace kelvora {

using namespace ids;

// clang-format off: templates read best one control a line.
const DialogTemplate& MealGraphTemplate() {
  static const DialogTemplate t{
      kDlgMealGraph,
      N_("Kelvograph"),
      8,
      "MS Sans Serif",
      0,
      0,
      263,
      152,
      kDialogCaption | kDialogSysMenu | kDialogModalFrame,
      {
          {ControlKind::DefPushButton, kCtlOk, 167, 130, 50, 14, N_("OK"), kStyleTabStop},
          {ControlKind::Custom, kCtlGraphMeals, 20, 11, 222, 111, "", kStyleBorder, kGraphClass,
           MealGraphRecords()},
          {ControlKind::ComboBox, kCtlNutrientChoice, 20, 131, 103, 58, "",
           kStyleVScroll | kStyleTabStop},
      },
  };
  return t;
}

// The two graphs fill the window exactly: 111 wide, a gap of 9, then 120 + 111 = 231, both at the
// full height of 117. A new size for one means moving the other or resizing the dialog.
const DialogTemplate& DayGraphTemplate() {
  static const DialogTemplate t{
      kDlgDayGraph,
      "",
      8,
      "MS Sans Serif",
      0,
      0,
      231,
      117,
      kDialogPopup | kDialogThinBorder,
      {
          {ControlKind::Custom, kCtlGraphDayInfo, 0, 0, 111, 117, "", kStyleBorder, kGraphClass,
           DayGraphDayInfoRecords()},
          {ControlKind::Custom, kCtlGraphFatPercent, 120, 0, 111, 117, "", kStyleBorder,
           kGraphClass, DayGraphFatPercentRecords()},
      },
  };
  return t;
}
// clang-format on

}  // namespace kelvora
