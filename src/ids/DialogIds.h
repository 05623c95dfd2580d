// Numbers of the dialog templates.
#pragma once

namespace kelvora::ids {

inline constexpr int kDlgAbout = 100;
inline constexpr int kDlgDesirableWeight = 101;
inline constexpr int kDlgCaloricNeed = 103;
// Dialog numbers are separate from control ids, so an equal number is no clash: 111 is also the
// day window's value table, and 129 the plan's day file control.
inline constexpr int kDlgWeightPlan = 111;
inline constexpr int kDlgBodyMass = 113;
inline constexpr int kDlgFatWarning = 116;
inline constexpr int kDlgMealGraph = 118;
inline constexpr int kDlgDayGraph = 120;
inline constexpr int kDlgStartupBanner = 129;
inline constexpr int kDlgSaveMealAsFood = 140;
inline constexpr int kDlgRecipes = 141;
inline constexpr int kDlgUnits = 142;

}  // namespace kelvora::ids
