// Dialog templates of the day window: the fat warning level (116), a meal saved as a food
// (140) and the recipes (141).
#pragma once

#include "framework/DialogTemplate.h"

namespace kelvora {

const DialogTemplate& FatWarningTemplate();
const DialogTemplate& SaveMealAsFoodTemplate();
const DialogTemplate& RecipesTemplate();

}  // namespace kelvora
