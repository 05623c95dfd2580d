// The stored initial properties of every spin button and graph of the program's dialogs, as
// their templates give them to the controls (ControlTemplate::initialProperties; the class
// names are in framework/CustomControl.h):
//   {ControlKind::Custom, ids::kCtlSpinFat, 98, 23, 28, 14, "", kStyleTabStop,
//    kSpinButtonClass, FatWarningSpinFatRecords()},
// Each is the control's records, property number and value, ended by 255.
#pragma once

#include <cstdint>
#include <vector>

namespace kelvora {

// Desirable weight (101).
std::vector<std::uint8_t> DesirableWeightSpinHeightRecords();  // 161 IDC_SPINHEIGHT
std::vector<std::uint8_t> DesirableWeightSpinFrameRecords();   // 178 IDC_SPINFRAME
// Caloric need (103).
std::vector<std::uint8_t> CaloricNeedSpinAgeRecords();       // 169 IDC_SPINAGE
std::vector<std::uint8_t> CaloricNeedSpinWeightRecords();    // 154 IDC_SPINWEIGHT
std::vector<std::uint8_t> CaloricNeedSpinActivityRecords();  // 155 IDC_SPINACTIVITY
// Weight control plan (111).
std::vector<std::uint8_t> WeightPlanSpinWeightRecords();    // 154 IDC_SPINWEIGHT
std::vector<std::uint8_t> WeightPlanSpinActivityRecords();  // 155 IDC_SPINACTIVITY
std::vector<std::uint8_t> WeightPlanSpinDayRecords();       // 134 IDC_SPINDAY
// Body mass index (113).
std::vector<std::uint8_t> BodyMassSpinWeightRecords();  // 154 IDC_SPINWEIGHT
std::vector<std::uint8_t> BodyMassSpinHeightRecords();  // 161 IDC_SPINHEIGHT
std::vector<std::uint8_t> BodyMassGraphRecords();       // 138 IDC_GRAPHBMI
// Fat warning level (116).
std::vector<std::uint8_t> FatWarningSpinFatRecords();  // 175 IDC_SPINFAT
// Meal nutrient graph (118).
std::vector<std::uint8_t> MealGraphRecords();  // 179 IDC_GRAPH
// Day summary graphs (120).
std::vector<std::uint8_t> DayGraphDayInfoRecords();     // 181 IDC_GRAPHDAYINFO
std::vector<std::uint8_t> DayGraphFatPercentRecords();  // 183 IDC_GRAPHFATPERCENT

}  // namespace kelvora
