// kvtool recipe: meals saved as personal foods, and the recipes kept beside the food file.
#pragma once

#include "cli/CommandSupport.h"

namespace kelvora::cli {

// recipe save DAY MEAL NAME [--portion TEXT] [--servings N] [--cooked-weight G] [--replace]
// recipe list
// recipe show NAME|CODE
int RecipeCommand(Context& context, Args args);

}  // namespace kelvora::cli
