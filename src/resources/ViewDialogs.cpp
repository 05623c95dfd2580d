/*
 * Describes three dialogs as constant data, with their wording marked by N_ for translation and
 * their controls placed by position, size and style. Each function builds its own template on the
 * first call and returns that same object on later calls, so the reference stays good until the
 * program ends. Controls with the id -1 are fixed labels; those whose text or state is worked with
 * at run time have ids of their own.
 */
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
  // The second row forms one sentence from three statics: "from fat exceeds" spans 6 to 61, the
  // number starts at 67 and "%." at 81. A longer translation has to fit the 55 units of its box,
  // or the box and what follows it must move.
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

// Each label with an & stands directly before its edit field, because a label's mnemonic leads to
// the next control in list order; keep the pairs together when adding a row. Rows are 16 units
// apart. The two statics with empty text show nothing until they are filled at run time.
const DialogTemplate& SaveMealAsFoodTemplate() {
  static const DialogTemplate t{
      kDlgSaveMealAsFood,
      N_("Save Meal as Food"),
      8,
      "MS Sans Serif",
      0,
      0,
      222,
      136,
      kDialogCaption | kDialogSysMenu | kDialogModalFrame,
      {
          {ControlKind::Static, kCtlRecipeMealText, 6, 7, 210, 8, ""},
          {ControlKind::Static, -1, 6, 25, 94, 8, N_("&Name:")},
          {ControlKind::Edit, kCtlRecipeName, 102, 23, 114, 12, "", kStyleBorder | kStyleTabStop},
          {ControlKind::Static, -1, 6, 41, 94, 8, N_("&Portion:")},
          {ControlKind::Edit, kCtlRecipePortion, 102, 39, 114, 12, "",
           kStyleBorder | kStyleTabStop},
          {ControlKind::Static, -1, 6, 57, 94, 8, N_("&Servings the meal makes:")},
          {ControlKind::Edit, kCtlRecipeServings, 102, 55, 30, 12, "",
           kStyleBorder | kStyleTabStop},
          {ControlKind::Static, -1, 6, 73, 94, 8, N_("&Cooked weight in grams:")},
          {ControlKind::Edit, kCtlRecipeCookedWeight, 102, 71, 30, 12, "",
           kStyleBorder | kStyleTabStop},
          {ControlKind::Static, -1, 136, 73, 80, 8, N_("(optional)")},
          {ControlKind::Static, kCtlRecipeServingText, 6, 91, 210, 18, ""},
          {ControlKind::DefPushButton, kCtlOk, 110, 115, 50, 14, N_("OK"), kStyleTabStop},
          {ControlKind::PushButton, kCtlCancel, 166, 115, 50, 14, N_("Cancel"), kStyleTabStop},
      },
  };
  return t;
}

// The buttons reuse the standard ids under other captions: "Put into Meal" is kCtlOk and "Close"
// is kCtlCancel, so handlers go by id. Only the list of recipes has kStyleNotify.
const DialogTemplate& RecipesTemplate() {
  static const DialogTemplate t{
      kDlgRecipes,
      N_("Recipes"),
      8,
      "MS Sans Serif",
      0,
      0,
      290,
      150,
      kDialogCaption | kDialogSysMenu | kDialogModalFrame,
      {
          {ControlKind::Static, -1, 6, 6, 104, 8, N_("&Recipes:")},
          {ControlKind::ListBox, kCtlRecipeList, 6, 16, 104, 106, "",
           kStyleBorder | kStyleVScroll | kStyleNotify | kStyleTabStop},
          {ControlKind::Static, -1, 118, 6, 166, 8, N_("&Foods of the recipe:")},
          {ControlKind::ListBox, kCtlRecipeFoods, 118, 16, 166, 72, "",
           kStyleBorder | kStyleVScroll | kStyleTabStop},
          {ControlKind::Static, kCtlRecipeText, 118, 92, 166, 30, ""},
          {ControlKind::DefPushButton, kCtlOk, 164, 129, 64, 14, N_("&Put into Meal"),
           kStyleTabStop},
          {ControlKind::PushButton, kCtlCancel, 234, 129, 50, 14, N_("Close"), kStyleTabStop},
      },
  };
  return t;
}
// clang-format on

}  // namespace kelvora
