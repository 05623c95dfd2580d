// Control ids of the day window and of every dialog. An id that means the same in several
// dialogs (the weight spin button 154, the height text 160) has one name; a number that means
// different things in different dialogs has a name for each meaning.
#pragma once

namespace kelvora::ids {

// Buttons that close a dialog.
inline constexpr int kCtlOk = 1;
inline constexpr int kCtlCancel = 2;

// The day window.
inline constexpr int kCtlMealSelector = 2;
inline constexpr int kCtlGroupSelector = 3;
inline constexpr int kCtlMealList = 4;
inline constexpr int kCtlFoodList = 5;
inline constexpr int kCtlEat = 56;
inline constexpr int kCtlDelete = 57;
inline constexpr int kCtlAmountOk = 58;
inline constexpr int kCtlSearch = 59;
inline constexpr int kCtlSearchText = 60;
inline constexpr int kCtlAmount = 110;
// Our own: the value table as one control, for the keyboard and screen readers.
inline constexpr int kCtlValueTable = 111;

// About box (100) and start-up banner (129).
inline constexpr int kCtlIconButton = 130;
inline constexpr int kCtlFreeMemory = 131;
inline constexpr int kCtlCoprocessor = 134;
inline constexpr int kCtlDiskSpace = 135;

// Shared by the health dialogs (101, 103, 111, 113).
inline constexpr int kCtlSpinWeight = 154;    // IDC_SPINWEIGHT
inline constexpr int kCtlSpinActivity = 155;  // IDC_SPINACTIVITY
inline constexpr int kCtlSpinHeight = 161;    // IDC_SPINHEIGHT
inline constexpr int kCtlActivityText = 146;
inline constexpr int kCtlHeightText = 160;  // feet and inches, or centimetres
inline constexpr int kCtlMale = 162;
inline constexpr int kCtlFemale = 163;
inline constexpr int kCtlWeightText = 167;  // the weight each dialog shows, in its units

// The units beside the health dialogs' weights, which metric units change.
inline constexpr int kCtlWeightUnit = 220;     // "lbs." (101, 103, 111, 113)
inline constexpr int kCtlWeeklyUnit = 221;     // "lbs. per week." (111)
inline constexpr int kCtlMonthlyUnit = 222;    // "lbs. per month."
inline constexpr int kCtlQuarterlyUnit = 223;  // "lbs. per quarter."
inline constexpr int kCtlProjectedUnit = 224;  // "lbs. in"

// Desirable weight (101).
inline constexpr int kCtlFrameText = 177;
inline constexpr int kCtlSpinFrame = 178;  // IDC_SPINFRAME

// Caloric need (103).
inline constexpr int kCtlAgeText = 168;
inline constexpr int kCtlSpinAge = 169;  // IDC_SPINAGE
inline constexpr int kCtlNeedText = 170;
inline constexpr int kCtlFatIntakeText = 171;

// Weight control plan (111).
inline constexpr int kCtlDayFiles = 129;
inline constexpr int kCtlRemoveFromPlan = 130;
inline constexpr int kCtlAddToPlan = 131;
inline constexpr int kCtlSpinDays = 134;  // IDC_SPINDAY
inline constexpr int kCtlPrintPlan = 136;
inline constexpr int kCtlPlanList = 142;
inline constexpr int kCtlCurrentWeightText = 145;
inline constexpr int kCtlMaintenanceText = 147;
inline constexpr int kCtlWeeklyText = 148;
inline constexpr int kCtlMonthlyText = 149;
inline constexpr int kCtlQuarterlyText = 150;
inline constexpr int kCtlProjectedText = 151;
inline constexpr int kCtlDaysText = 152;
inline constexpr int kCtlAverageCaloriesText = 156;
inline constexpr int kCtlAverageFatText = 157;
inline constexpr int kCtlPlanCountText = 158;
inline constexpr int kCtlChangeWord = 159;  // "LOSE" or "GAIN"

// Body mass index (113).
inline constexpr int kCtlGraphBmi = 138;  // IDC_GRAPHBMI
inline constexpr int kCtlBmiText = 173;

// Units (142).
inline constexpr int kCtlUsUnits = 225;
inline constexpr int kCtlMetricUnits = 226;

// Fat warning level (116).
inline constexpr int kCtlFatValueText = 174;
inline constexpr int kCtlSpinFat = 175;  // IDC_SPINFAT

// Meal nutrient graph (118) and day summary graphs (120).
inline constexpr int kCtlGraphMeals = 179;  // IDC_GRAPH
inline constexpr int kCtlNutrientChoice = 180;
inline constexpr int kCtlGraphDayInfo = 181;     // IDC_GRAPHDAYINFO
inline constexpr int kCtlGraphFatPercent = 183;  // IDC_GRAPHFATPERCENT

// Save meal as food (140).
inline constexpr int kCtlRecipeMealText = 200;
inline constexpr int kCtlRecipeName = 201;
inline constexpr int kCtlRecipePortion = 202;
inline constexpr int kCtlRecipeServings = 203;
inline constexpr int kCtlRecipeCookedWeight = 204;
inline constexpr int kCtlRecipeServingText = 205;

// Recipes (141).
inline constexpr int kCtlRecipeList = 210;
inline constexpr int kCtlRecipeFoods = 211;
inline constexpr int kCtlRecipeText = 212;

}  // namespace kelvora::ids
