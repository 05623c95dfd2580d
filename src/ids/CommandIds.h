// Command ids of menus, tool bar and accelerators.
#pragma once

namespace kelvora::ids {

// The program's own commands
inline constexpr int kCmdDesirableWeight = 32768;
// Command numbers here lie above 32767, so code holding one in 16 bits must treat it as unsigned:
// 32769 read as signed would be -32767.
inline constexpr int kCmdCaloricNeed = 32769;
// The numbering has gaps, so a loop or range test over these commands would also meet numbers that
// have no name here.
inline constexpr int kCmdSearchMode = 32772;
inline constexpr int kCmdGroupsMode = 32773;
inline constexpr int kCmdBodyMassIndex = 32776;
inline constexpr int kCmdPersonalFoods = 32777;
inline constexpr int kCmdPrinterFont = 32778;
inline constexpr int kCmdWeightPlan = 32779;
inline constexpr int kCmdFatWarning = 32782;
inline constexpr int kCmdCaloricAnalysis = 32785;
inline constexpr int kCmdNutrientAnalysis = 32786;
inline constexpr int kCmdReviewDays = 32790;
inline constexpr int kCmdWeightLog = 32791;
inline constexpr int kCmdSaveMealAsFood = 32792;
inline constexpr int kCmdRecipes = 32793;
inline constexpr int kCmdUnits = 32795;

// Standard commands
inline constexpr int kCmdFileNew = 57600;
inline constexpr int kCmdFileOpen = 57601;
// The string table uses the same number for a command's status bar prompt, so changing a command's
// number means moving its prompt too.
inline constexpr int kCmdFileClose = 57602;
inline constexpr int kCmdFileSave = 57603;
inline constexpr int kCmdFileSaveAs = 57604;
inline constexpr int kCmdPrintSetup = 57606;
inline constexpr int kCmdPrint = 57607;
inline constexpr int kCmdPrintPreview = 57609;
// The range holds four entries, the second being 57617; a new command must not take a number
// inside it.
inline constexpr int kCmdRecentFile1 = 57616;  // .. 57619
inline constexpr int kCmdEditCopy = 57634;
inline constexpr int kCmdEditCut = 57635;
inline constexpr int kCmdEditPaste = 57637;
inline constexpr int kCmdEditSelectAll = 57642;
inline constexpr int kCmdEditUndo = 57643;
inline constexpr int kCmdEditRedo = 57644;
inline constexpr int kCmdWindowArrange = 57649;
inline constexpr int kCmdWindowCascade = 57650;
inline constexpr int kCmdWindowTile = 57651;
inline constexpr int kCmdAppAbout = 57664;
inline constexpr int kCmdAppExit = 57665;
inline constexpr int kCmdHelpIndex = 57666;
inline constexpr int kCmdHelpUsing = 57667;
inline constexpr int kCmdContextHelp = 57668;
inline constexpr int kCmdHelp = 57669;
inline constexpr int kCmdDefaultHelp = 57670;
inline constexpr int kCmdNextPane = 57680;
inline constexpr int kCmdPrevPane = 57681;
// These two stand apart from the other standard commands, which end at 57681.
inline constexpr int kCmdViewToolbar = 59392;
inline constexpr int kCmdViewStatusBar = 59393;

// Status bar indicator panes
inline constexpr int kIndicatorCaps = 59137;
// Indicator numbers fall between 57681 and 59392, so a single range test over the standard
// commands would take in the panes as well.
inline constexpr int kIndicatorNum = 59138;
inline constexpr int kIndicatorScroll = 59139;

}  // namespace kelvora::ids
