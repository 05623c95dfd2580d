/*
 * Lays out the five tool dialogs as constant templates, each built on the first call, with the
 * property bytes of its spin buttons and graph fetched then, and returned by reference to the same
 * object ever after. Controls that code has to reach have an id, while fixed labels have -1. Ids
 * repeat between dialogs (kCtlWeightUnit stands in four of them), so an id names a control only
 * together with its dialog. Many widths are just large enough for a translation or the longest
 * number, so check the neighbours before moving anything.
 */
#include "resources/ToolDialogs.h"

#include "base/Catalogue.h"
#include "framework/CustomControl.h"
#include "ids/ControlIds.h"
#include "ids/DialogIds.h"
#include "resources/CustomControlRecords.h"

namespace kelvora {

using namespace ids;

namespace {

// Common to all five dialogs here, so a change alters every one of them.
constexpr unsigned kDialogStyle = kDialogCaption | kDialogSysMenu | kDialogModalFrame;
// Used by the two list boxes of the weight plan, which should look and behave alike.
constexpr unsigned kListStyle = kStyleBorder | kStyleVScroll | kStyleNotify | kStyleTabStop;

}  // namespace

// clang-format off: templates read best one control a line.
const DialogTemplate& DesirableWeightTemplate() {
  // Height and frame texts are right-aligned to the same edge, 60 + 30 = 57 + 33 = 90, so width
  // and x must change together. The "Sex:" label ends at 14 + 40 = 54 and the first radio button
  // starts at 56, which leaves 2 units for a longer translation. Male has the group and tab stop
  // styles and Female, coming right after it, has neither: as in Windows dialog templates, that
  // makes the two one group, so they should stay together in this order.
  static const DialogTemplate t{
      kDlgDesirableWeight,
      N_("DESIRABLE WEIGHT"),
      8,
      "MS Sans Serif",
      0,
      0,
      150,
      127,
      kDialogStyle,
      {
          {ControlKind::StaticRight, kCtlHeightText, 60, 10, 30, 8, ""},
          // 40 wide, not 30: the German "Geschlecht:" needs it.
          {ControlKind::Static, -1, 14, 30, 40, 8, N_("Sex:")},
          {ControlKind::RadioButton, kCtlMale, 56, 28, 35, 10, N_("&Male"),
           kStyleGroup | kStyleTabStop},
          {ControlKind::RadioButton, kCtlFemale, 99, 28, 35, 10, N_("&Female")},
          {ControlKind::Static, -1, 14, 50, 30, 8, N_("Frame:")},
          {ControlKind::Static, -1, 14, 73, 76, 8, N_("Recommended Weight:")},
          {ControlKind::StaticRight, kCtlWeightText, 102, 73, 14, 8, ""},
          {ControlKind::Static, kCtlWeightUnit, 121, 73, 13, 8, N_("lbs.")},
          {ControlKind::DefPushButton, kCtlOk, 50, 101, 50, 14, N_("OK"), kStyleTabStop},
          {ControlKind::Static, -1, 14, 10, 42, 8, N_("Your Height:")},
          {ControlKind::Custom, kCtlSpinHeight, 113, 5, 24, 16, "", kStyleTabStop, kSpinButtonClass,
           DesirableWeightSpinHeightRecords()},
          {ControlKind::StaticRight, kCtlFrameText, 57, 50, 33, 8, ""},
          {ControlKind::Custom, kCtlSpinFrame, 113, 46, 24, 16, "", kStyleTabStop, kSpinButtonClass,
           DesirableWeightSpinFrameRecords()},
      },
  };
  return t;
}

// The three inputs end at one right edge, 67 + 14 = 71 + 10 = 81, and the two results at another,
// 102 + 18 = 120, with their units starting at 127. The weight unit has an id because pounds are
// only one of the units the program offers; "KCalories" and "grams" are fixed and have none. OK is
// a plain push button here, whereas the other four dialogs make it the default button.
const DialogTemplate& CaloricNeedTemplate() {
  static const DialogTemplate t{
      kDlgCaloricNeed,
      N_("CALORIC NEED and SUGGESTED FAT INTAKE"),
      8,
      "MS Sans Serif",
      0,
      0,
      197,
      174,
      kDialogStyle,
      {
          {ControlKind::Static, -1, 9, 12, 16, 8, N_("Age:")},
          {ControlKind::StaticRight, kCtlAgeText, 67, 14, 14, 8, ""},
          {ControlKind::Custom, kCtlSpinAge, 156, 7, 29, 20, "", kStyleTabStop, kSpinButtonClass,
           CaloricNeedSpinAgeRecords()},
          {ControlKind::Static, -1, 9, 37, 43, 8, N_("Ideal weight:")},
          {ControlKind::StaticRight, kCtlWeightText, 67, 37, 14, 8, ""},
          {ControlKind::Custom, kCtlSpinWeight, 156, 31, 29, 20, "", kStyleTabStop,
           kSpinButtonClass, CaloricNeedSpinWeightRecords()},
          {ControlKind::Static, kCtlWeightUnit, 93, 37, 13, 8, N_("lbs.")},
          {ControlKind::Static, -1, 9, 63, 46, 8, N_("Activity level:")},
          {ControlKind::StaticRight, kCtlActivityText, 71, 63, 10, 8, ""},
          {ControlKind::Custom, kCtlSpinActivity, 156, 58, 29, 20, "", kStyleTabStop,
           kSpinButtonClass, CaloricNeedSpinActivityRecords()},
          {ControlKind::Static, -1, 9, 83, 116, 8, N_("[ 1 = Sedentary to 10 = Strenuous ]")},
          {ControlKind::Static, -1, 9, 113, 62, 8, N_("Daily caloric need:")},
          {ControlKind::StaticRight, kCtlNeedText, 102, 113, 18, 8, ""},
          {ControlKind::Static, -1, 127, 113, 32, 8, N_("KCalories")},
          {ControlKind::Static, -1, 9, 130, 88, 8, N_("Suggested total fat intake:")},
          {ControlKind::StaticRight, kCtlFatIntakeText, 102, 130, 18, 8, ""},
          // 24 wide, not 20: the German "Gramm" needs it.
          {ControlKind::Static, -1, 127, 130, 24, 8, N_("grams")},
          {ControlKind::PushButton, kCtlOk, 73, 150, 50, 14, N_("OK"), kStyleTabStop},
      },
  };
  return t;
}

// Rows are not listed in screen order: "current weight:" comes after "calories a day." though it
// stands to its left. Find a control by its coordinates, not by its neighbours in the list. Three
// group boxes frame the areas: current status down to 8 + 94 = 102, the projection from 104 to
// 193, and the untitled one around the sentence with the days.
const DialogTemplate& WeightPlanTemplate() {
  // Several sentences are pieced together from separate controls, so the pieces must keep their
  // places. The plan count ends at 176 + 10 = 186, exactly where "-day plan:" begins, so a count
  // of 7 reads "7-day plan:". The fat average ends at 119 + 12 = 131, one unit before its "%" at
  // 132. The projected weight, its unit, the number of days and "days." share the line at 155. The
  // day spin button is the only custom control here with a text. Each list box has its button
  // below at the same x and width.
  static const DialogTemplate t{
      kDlgWeightPlan,
      N_("Weight Control Plan"),
      8,
      "MS Sans Serif",
      0,
      0,
      318,
      197,
      kDialogStyle,
      {
          {ControlKind::ListBox, kCtlPlanList, 159, 22, 66, 88, "", kListStyle},
          {ControlKind::ListBox, kCtlDayFiles, 247, 22, 66, 88, "", kListStyle},
          {ControlKind::PushButton, kCtlRemoveFromPlan, 159, 118, 66, 14, N_("&Remove from Plan"),
           kStyleTabStop},
          {ControlKind::PushButton, kCtlAddToPlan, 247, 118, 66, 14, N_("&Add to Plan"),
           kStyleTabStop},
          {ControlKind::Static, -1, 17, 143, 103, 8, N_("With this plan, on average, you")},
          {ControlKind::Static, kCtlChangeWord, 16, 163, 23, 8, N_("LOSE")},
          {ControlKind::StaticRight, kCtlWeeklyText, 42, 153, 20, 8, ""},
          {ControlKind::StaticRight, kCtlMonthlyText, 42, 163, 20, 8, ""},
          {ControlKind::StaticRight, kCtlQuarterlyText, 42, 173, 20, 8, ""},
          {ControlKind::Static, kCtlWeeklyUnit, 77, 153, 47, 8, N_("lbs. per week.")},
          {ControlKind::Static, kCtlMonthlyUnit, 77, 163, 50, 8, N_("lbs. per month.")},
          {ControlKind::Static, kCtlQuarterlyUnit, 77, 173, 53, 8, N_("lbs. per quarter.")},
          {ControlKind::Static, -1, 165, 144, 98, 8, N_("In other words, you will weigh")},
          {ControlKind::Static, kCtlProjectedText, 165, 155, 20, 8, ""},
          {ControlKind::Static, kCtlProjectedUnit, 190, 155, 21, 8, N_("lbs. in")},
          {ControlKind::Static, -1, 244, 155, 19, 8, N_("days.")},
          {ControlKind::Static, -1, 17, 132, 93, 8, N_("Average fat content of plan:")},
          // 12 wide, not 10: "100" needs it.
          {ControlKind::Static, kCtlAverageFatText, 119, 132, 12, 8, ""},
          {ControlKind::Static, -1, 247, 10, 63, 8, N_("Daily consumption:")},
          {ControlKind::PushButton, kCtlPrintPlan, 159, 174, 66, 14, N_("&Print Plan"),
           kStyleTabStop},
          {ControlKind::DefPushButton, kCtlOk, 247, 175, 66, 14, N_("&Done"), kStyleTabStop},
          {ControlKind::Static, kCtlDaysText, 219, 155, 20, 8, ""},
          {ControlKind::Static, -1, 13, 26, 48, 8, N_("Your weight")},
          {ControlKind::StaticRight, kCtlCurrentWeightText, 62, 26, 20, 8, ""},
          {ControlKind::Static, -1, 14, 50, 43, 8, N_("Activity level")},
          {ControlKind::StaticRight, kCtlActivityText, 62, 50, 20, 8, ""},
          {ControlKind::Static, -1, 13, 77, 110, 8, N_("Calories required to maintain your")},
          {ControlKind::StaticRight, kCtlMaintenanceText, 66, 88, 20, 8, ""},
          {ControlKind::Static, -1, 97, 88, 49, 8, N_("calories a day.")},
          {ControlKind::Static, -1, 13, 88, 50, 8, N_("current weight:")},
          {ControlKind::GroupBox, -1, 5, 104, 144, 89, N_("Projection")},
          {ControlKind::Static, -1, 14, 64, 130, 8, N_("[ 1 = Sedentary   to   10 = Strenuous ]")},
          {ControlKind::Static, kCtlWeightUnit, 92, 26, 13, 8, N_("lbs.")},
          {ControlKind::Static, -1, 17, 122, 94, 8, N_("Average daily caloric intake:")},
          // 24 wide, not 20: a six-digit average ("100176") needs it.
          {ControlKind::Static, kCtlAverageCaloriesText, 119, 123, 24, 8, ""},
          {ControlKind::Custom, kCtlSpinWeight, 110, 23, 26, 15, "", kStyleTabStop,
           kSpinButtonClass, WeightPlanSpinWeightRecords()},
          {ControlKind::Custom, kCtlSpinActivity, 110, 42, 26, 15, "", kStyleTabStop,
           kSpinButtonClass, WeightPlanSpinActivityRecords()},
          {ControlKind::Custom, kCtlSpinDays, 279, 149, 26, 15, N_("Days"), kStyleTabStop,
           kSpinButtonClass, WeightPlanSpinDayRecords()},
          {ControlKind::GroupBox, -1, 158, 136, 155, 34, ""},
          {ControlKind::GroupBox, -1, 5, 8, 144, 94, N_("Current Status")},
          {ControlKind::Static, -1, 160, 10, 16, 8, N_("Your")},
          {ControlKind::Static, -1, 132, 133, 7, 8, "%"},
          {ControlKind::StaticRight, kCtlPlanCountText, 176, 10, 10, 8, ""},
          {ControlKind::Static, -1, 186, 10, 34, 8, N_("-day plan:")},
      },
  };
  return t;
}

// The left column has to end before the graph at 121, and it is tight: Male ends at 45 + 33 = 78
// with Female at 80, and Female ends at 114. The weight text begins at 49, just where its label
// ends (7 + 42), and ends at 66 with the unit at 68. The height has no unit label because its text
// brings the unit along, as in "216 cm", which is why it is the wider of the two.
const DialogTemplate& BodyMassTemplate() {
  static const DialogTemplate t{
      kDlgBodyMass,
      N_("Body Mass Index"),
      8,
      "MS Sans Serif",
      0,
      0,
      283,
      149,
      kDialogStyle,
      {
          {ControlKind::DefPushButton, kCtlOk, 116, 125, 50, 14, N_("OK"), kStyleTabStop},
          {ControlKind::Static, -1, 7, 20, 42, 8, N_("Your weight:")},
          {ControlKind::Static, -1, 7, 52, 41, 8, N_("Your height:")},
          {ControlKind::Custom, kCtlSpinWeight, 88, 10, 25, 18, "", kStyleTabStop, kSpinButtonClass,
           BodyMassSpinWeightRecords()},
          {ControlKind::Custom, kCtlSpinHeight, 88, 41, 25, 18, "", kStyleTabStop, kSpinButtonClass,
           BodyMassSpinHeightRecords()},
          {ControlKind::Static, -1, 7, 103, 54, 8, N_("Your BMI value:")},
          {ControlKind::Static, kCtlBmiText, 72, 103, 20, 8, ""},
          {ControlKind::Custom, kCtlGraphBmi, 121, 9, 154, 102, "", kStyleBorder, kGraphClass,
           BodyMassGraphRecords()},
          // The sexes further right than at first, and "Male" wider: room for the German
          // "Geschlecht:" and "Mann".
          {ControlKind::Static, -1, 7, 79, 36, 8, N_("Sex:")},
          {ControlKind::RadioButton, kCtlMale, 45, 77, 33, 10, N_("&Male"),
           kStyleGroup | kStyleTabStop},
          {ControlKind::RadioButton, kCtlFemale, 80, 77, 34, 10, N_("&Female")},
          // 17 and 22 wide, not 14 and 19, to the same right edges: "182.0" and "216 cm" need it.
          {ControlKind::StaticRight, kCtlWeightText, 49, 20, 17, 8, ""},
          {ControlKind::StaticRight, kCtlHeightText, 55, 52, 22, 8, ""},
          {ControlKind::Static, kCtlWeightUnit, 68, 20, 13, 8, N_("lbs.")},
      },
  };
  return t;
}

// The only one of these dialogs with a Cancel button. The template doesn't say which radio button
// starts out chosen, so the code that opens the dialog has to set it. The buttons stand evenly,
// with 28 units free on the left and 170 - 142 = 28 on the right. The choices are indented by 8
// but end at the same edge as the labels, 16 + 146 = 8 + 154 = 162.
const DialogTemplate& UnitsTemplate() {
  static const DialogTemplate t{
      kDlgUnits,
      N_("Units"),
      8,
      "MS Sans Serif",
      0,
      0,
      170,
      86,
      kDialogStyle,
      {
          {ControlKind::Static, -1, 8, 8, 154, 8, N_("Show and take body weights and heights in:")},
          {ControlKind::RadioButton, kCtlUsUnits, 16, 22, 146, 10,
           N_("&US (pounds, feet and inches)"), kStyleGroup | kStyleTabStop},
          {ControlKind::RadioButton, kCtlMetricUnits, 16, 36, 146, 10,
           N_("&Metric (kilograms, centimetres)")},
          {ControlKind::Static, -1, 8, 52, 154, 8, N_("Food weights are always in grams.")},
          {ControlKind::DefPushButton, kCtlOk, 28, 66, 50, 14, N_("OK"), kStyleTabStop},
          {ControlKind::PushButton, kCtlCancel, 92, 66, 50, 14, N_("Cancel"), kStyleTabStop},
      },
  };
  return t;
}
// clang-format on

}  // namespace kelvora
