// Numbers of the texts in the program's string table (base/tables/Strings.inc,
// base/tables/FoodTexts.inc).
#pragma once

namespace kelvora::ids {

// The day document template: seven fields separated by new lines
inline constexpr int kStrDocTemplate = 3;

// Printing
inline constexpr int kStrNoPrinterContext = 16;   // "Cannot get printer device context."
inline constexpr int kStrNoPrinterDefaults = 17;  // "Cannot get printer device defaults."

// About box and banner
inline constexpr int kStrUnavailable = 18;
inline constexpr int kStrDiskFree = 19;  // "%lu KB Free"
inline constexpr int kStrNotPresent = 20;
inline constexpr int kStrPresent = 21;
inline constexpr int kStrMemoryFree = 22;  // "%lu KB Free"

// Main frame
inline constexpr int kStrHelpTitle = 23;
inline constexpr int kStrRecentFile = 24;  // the empty recent-file place holder
inline constexpr int kStrHelpContents = 25;
inline constexpr int kStrHelpBack = 26;
inline constexpr int kStrHelpForward = 27;
inline constexpr int kStrIdleMessage = 57345;     // "For Help, press F1"
inline constexpr int kStrActivateWindow = 65280;  // prompt of the Window menu's day entries
// A command's status bar prompt and an indicator pane's text have the command's number.

// The day window
inline constexpr int kStrSearchPrompt = 30;  // "Enter text to be searched"
inline constexpr int kStrNoEntryFound = 31;
inline constexpr int kStrNoPersonalFoods = 32;
inline constexpr int kStrEatButton = 33;     // "I &Eat"
inline constexpr int kStrDeleteButton = 34;  // "&Delete"
inline constexpr int kStrAmountButton = 35;  // "Amt. &OK"
inline constexpr int kStrSearchButton = 36;  // "&Search"
// ... as screen readers hear it
inline constexpr int kStrMealEntriesName = 40;   // "Meal entries"
inline constexpr int kStrFoodsName = 41;         // "Foods"
inline constexpr int kStrAmountName = 42;        // "Amount (portions)"
inline constexpr int kStrWithinFatLevel = 43;    // "Within the fat warning level"
inline constexpr int kStrAboveFatLevel = 44;     // "Above the fat warning level"
inline constexpr int kStrEatenNotice = 45;       // food, meal, calories, fat level, day calories
inline constexpr int kStrDeletedNotice = 46;     // food, meal, day calories
inline constexpr int kStrAmountNotice = 47;      // food, portions, calories, day calories
inline constexpr int kStrValueCellName = 49;     // row, column, value, unit
inline constexpr int kStrPlanListName = 50;      // "Your %1-day plan", as the line above it reads
inline constexpr int kStrDayGraphName = 51;      // the day graphs' window, which has no caption
inline constexpr int kStrEntryDescription = 52;  // calories, fat level: a meal entry's line
inline constexpr int kStrValueTableName = 53;    // "Values"
inline constexpr int kStrNoEntrySelected = 54;   // Delete or Amt. OK without a selected entry
inline constexpr int kStrNoFoodSelected = 55;    // I Eat without a selected food
inline constexpr int kStrOneFoodFound = 56;      // a search's count
inline constexpr int kStrFoodsFound = 57;        // a search's count, "%1" of them
inline constexpr int kStrAddedToPlan = 58;       // the day file's name
inline constexpr int kStrRemovedFromPlan = 59;   // the day file's name
inline constexpr int kStrNoDaySelected = 60;     // "Add to Plan" without a selected day
inline constexpr int kStrNoPlanEntry = 61;       // "Remove from Plan" without one
// Several entries at once: a paste, a cut, a delete, a recipe put into a meal
inline constexpr int kStrOneEntry = 70;                // "1 entry"
inline constexpr int kStrEntries = 71;                 // "%1 entries"
inline constexpr int kStrEntriesAddedNotice = 72;      // entries, meal, calories, day calories
inline constexpr int kStrEntriesPastedNotice = 73;     // the same
inline constexpr int kStrEntriesDeletedNotice = 74;    // the same
inline constexpr int kStrEntriesCutNotice = 75;        // the same
inline constexpr int kStrEntriesCopiedNotice = 76;     // entries, calories
inline constexpr int kStrSeveralEntriesSelected = 77;  // Amt. OK with several selected
inline constexpr int kStrNothingToPaste = 78;
// Recipes
inline constexpr int kStrNoEntriesToSave = 79;       // the meal's name
inline constexpr int kStrRecipeMeal = 80;            // meal, entries, calories
inline constexpr int kStrRecipeServing = 81;         // the five values of one serving
inline constexpr int kStrRecipeNotSaved = 82;        // why, as the core says it
inline constexpr int kStrRecipeExists = 83;          // name, code: the question before replacing
inline constexpr int kStrRecipeSavedNotice = 84;     // food, code, calories
inline constexpr int kStrRecipeReplacedNotice = 85;  // food, code, calories
inline constexpr int kStrNoRecipes = 86;
inline constexpr int kStrRecipeFoodLine = 87;       // food, weight, calories of a serving
inline constexpr int kStrRecipeMakes = 88;          // servings
inline constexpr int kStrRecipeMakesCooked = 89;    // servings, cooked weight
inline constexpr int kStrRecipeIngredient = 90;     // amount, food
inline constexpr int kStrRecipeFoodProblem = 91;    // why, as the core says it
inline constexpr int kStrRecipeSavedForLater = 92;  // food, code: a file no longer followed

// The health dialogs in metric units
inline constexpr int kStrKilograms = 95;         // "kg", beside a weight
inline constexpr int kStrKilogramsWeek = 96;     // "kg per week."
inline constexpr int kStrKilogramsMonth = 97;    // "kg per month."
inline constexpr int kStrKilogramsQuarter = 98;  // "kg per quarter."
inline constexpr int kStrKilogramsIn = 99;       // "kg in", before the plan's days

// Food table vocabulary
inline constexpr int kStrMealNames = 900;       // + meal index 0..5
inline constexpr int kStrGroupNames = 906;      // + group index 0..28
inline constexpr int kStrColumnHeadings = 960;  // + column 0..4
inline constexpr int kStrNutrientNames = 970;   // + nutrient index 0..4
inline constexpr int kStrNutrientShortNames = 975;
inline constexpr int kStrNutrientUnits = 980;
inline constexpr int kStrNutrientShortUnits = 985;
inline constexpr int kStrFoodTexts = 1000;  // + built-in food code 0..907

// Messages about day files; "%1" stands for the path
inline constexpr int kStrFileNotFound = 61000;
inline constexpr int kStrReadAccessDenied = 61001;
inline constexpr int kStrWriteAccessDenied = 61002;
inline constexpr int kStrDiskFull = 61003;
inline constexpr int kStrReadError = 61004;
inline constexpr int kStrWriteError = 61005;
inline constexpr int kStrBadFormat = 61006;
inline constexpr int kStrFailedToOpen = 61007;
inline constexpr int kStrFailedToSave = 61008;
inline constexpr int kStrInvalidFilename = 61009;
inline constexpr int kStrSaveChanges = 61010;  // "Save Changes to %1?"
inline constexpr int kStrUntitled = 61011;
inline constexpr int kStrFailedToCreate = 61012;
inline constexpr int kStrMoreFailures = 61013;  // "and %1 more." after the first failures
inline constexpr int kStrUnusableName = 61014;  // a name the file dialog cannot carry
inline constexpr int kStrPrintFailed = 61015;   // a print job the printer could not start
inline constexpr int kStrFolderNotWritable = 61016;
inline constexpr int kStrDayFull = 61017;  // "%1 already holds 32764 entries, ..."

// Days changed on disk, and days left unsaved by a run that has ended
inline constexpr int kStrChangedOnDisk = 61100;  // "%1 has been changed by another program ..."
inline constexpr int kStrUnsavedDays = 61101;    // followed by the days' names
inline constexpr int kStrRestoreDays = 61102;
inline constexpr int kStrKeepMine = 61103;  // the buttons of kStrChangedOnDisk
inline constexpr int kStrTakeFromDisk = 61104;
inline constexpr int kStrJournalFails = 61105;  // "%1": the recovery folder; then the reason
inline constexpr int kStrJournalDiskFull = 61106;
inline constexpr int kStrJournalNotPrivate = 61107;
inline constexpr int kStrJournalGone = 61108;
inline constexpr int kStrJournalRefused = 61109;
inline constexpr int kStrJournalAdvice = 61110;
inline constexpr int kStrJournalWorks = 61111;       // "%1": the recovery folder
inline constexpr int kStrJournalStatus = 61112;      // the status bar's while records are not kept
inline constexpr int kStrUnreadableRecords = 61113;  // "%1": where; followed by their names

// The personal food file changed while the program runs; "%1" stands for its path
inline constexpr int kStrPersonalFoodsChanged = 61114;

inline constexpr int kStrAppTitle = 57344;

}  // namespace kelvora::ids
