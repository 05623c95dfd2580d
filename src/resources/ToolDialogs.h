// Dialog templates of the health tools: desirable weight (101), caloric need (103), the weight
// control plan (111), the body mass index (113) and the units they show (140).
#pragma once

#include "framework/DialogTemplate.h"

namespace kelvora {

const DialogTemplate& DesirableWeightTemplate();
const DialogTemplate& CaloricNeedTemplate();
const DialogTemplate& WeightPlanTemplate();
const DialogTemplate& BodyMassTemplate();
const DialogTemplate& UnitsTemplate();

}  // namespace kelvora
