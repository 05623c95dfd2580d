// Dialog templates of the analysis graphs: the meal nutrient graph (118) and the day summary
// graphs (120).
#pragma once

#include "framework/DialogTemplate.h"

namespace kelvora {

const DialogTemplate& MealGraphTemplate();
const DialogTemplate& DayGraphTemplate();

}  // namespace kelvora
