// Dialog templates of the Tools menu: desirable weight (101), caloric need (103), the weight
// control plan (111) and the body mass index (113).
#pragma once

#include "framework/DialogTemplate.h"

namespace kelvora {

const DialogTemplate& DesirableWeightTemplate();
const DialogTemplate& CaloricNeedTemplate();
const DialogTemplate& WeightPlanTemplate();
const DialogTemplate& BodyMassTemplate();

}  // namespace kelvora
