/*
 * Keeps the menus, tool bar and accelerators as constant tables and gives them out through a few
 * lookup functions. The arrays have static storage, so the spans and pointers returned stay valid
 * for the whole run and nobody has to free them. The tables are tied together by command number:
 * one command may appear in a menu, on the tool bar and under several keys. A key named in a menu
 * text is only wording there; the binding itself is the entry in kAccelerators.
 */
#include "resources/Menus.h"

#include <iterator>

#include "base/Catalogue.h"
#include "ids/CommandIds.h"
#include "ids/ResourceIds.h"

namespace kelvora {
namespace {

using namespace ids;

// clang-format off: tables read best one entry a line.
constexpr MenuItemData kToolsItems[] = {
    {kCmdWeightPlan, N_("&Weight Control Plan ...")},
    {kCmdBodyMassIndex, N_("&Body Mass Index ...")},
    {kMenuSeparator, nullptr},
    {kCmdDesirableWeight, N_("&Desirable weight ...")},
    {kCmdCaloricNeed, N_("Caloric &need ...")},
    {kMenuSeparator, nullptr},
    {kCmdWeightLog, N_("Weight &Log…")},
};

// Shared by both menus, as kToolsItems is, so a change here shows with and without an open day.
constexpr MenuItemData kHelpItems[] = {
    {kCmdHelpIndex, N_("&Index")},
    {kCmdHelpUsing, N_("&Using Help")},
    {kMenuSeparator, nullptr},
    {kCmdAppAbout, N_("&About Kelvora Vantreel...")},
};

// Menu 2: no day open.
constexpr MenuItemData kFileItemsNoDay[] = {
    {kCmdFileNew, N_("&New\tCtrl+N")}, {kCmdFileOpen, N_("&Open...\tCtrl+O")},
    {kMenuSeparator, nullptr},         {kCmdPrintSetup, N_("P&rint Setup...")},
    {kMenuSeparator, nullptr},         {kCmdRecentFile1, nullptr},
    {kMenuSeparator, nullptr},         {kCmdAppExit, N_("E&xit")},
};

// The day menu's view list repeats these entries in an array of its own, so a change to one of
// them has to be made in both.
constexpr MenuItemData kViewItemsNoDay[] = {
    {kCmdReviewDays, N_("&Review Days…")},
    {kMenuSeparator, nullptr},
    {kCmdViewToolbar, N_("&Toolbar")},
    {kCmdViewStatusBar, N_("&Status Bar")},
};

// Each entry holds a span over an array above, which is why the item arrays have to be declared
// first.
constexpr MenuData kMenuNoDayData[] = {
    {N_("&File"), kFileItemsNoDay},
    {N_("&View"), kViewItemsNoDay},
    {N_("&Tools"), kToolsItems},
    {N_("&Help"), kHelpItems},
};

// Menu 3: a day window is active.
constexpr MenuItemData kFileItemsDay[] = {
    {kCmdFileNew, N_("&New\tCtrl+N")},
    {kCmdFileOpen, N_("&Open...\tCtrl+O")},
    {kCmdFileClose, N_("&Close\tCtrl+F4")},
    {kCmdFileSave, N_("&Save\tCtrl+S")},
    {kCmdFileSaveAs, N_("Save &As...")},
    {kMenuSeparator, nullptr},
    {kCmdPrint, N_("&Print...\tCtrl+P")},
    {kCmdPrintPreview, N_("Print Pre&view")},
    {kCmdPrintSetup, N_("P&rint Setup...")},
    {kMenuSeparator, nullptr},
    {kCmdRecentFile1, nullptr},
    {kMenuSeparator, nullptr},
    {kCmdAppExit, N_("E&xit")},
};

// The letters after & differ within each pop-up, and a new item needs a free one. Here Cut uses t
// because Copy has C, and Recipes uses i because Redo has R.
constexpr MenuItemData kEditItems[] = {
    {kCmdEditUndo, N_("&Undo\tCtrl+Z")},
    {kCmdEditRedo, N_("&Redo\tCtrl+Y")},
    {kMenuSeparator, nullptr},
    {kCmdEditCut, N_("Cu&t\tCtrl+X")},
    {kCmdEditCopy, N_("&Copy\tCtrl+C")},
    {kCmdEditPaste, N_("&Paste\tCtrl+V")},
    {kCmdEditSelectAll, N_("Select &All\tCtrl+A")},
    {kMenuSeparator, nullptr},
    {kCmdSaveMealAsFood, N_("Save Meal as &Food…")},
    {kCmdRecipes, N_("Rec&ipes…")},
};

constexpr MenuItemData kViewItemsDay[] = {
    {kCmdCaloricAnalysis, N_("&Caloric analysis ...")},
    {kCmdNutrientAnalysis, N_("&Nutrient analysis ...")},
    {kCmdReviewDays, N_("&Review Days…")},
    {kMenuSeparator, nullptr},
    {kCmdViewToolbar, N_("&Toolbar")},
    {kCmdViewStatusBar, N_("&Status Bar")},
};

constexpr MenuItemData kOptionsItems[] = {
    {kCmdSearchMode, N_("&Search Mode")},
    {kCmdGroupsMode, N_("Food &Groups Mode")},
    {kCmdPersonalFoods, N_("&Personal Food Database")},
    {kMenuSeparator, nullptr},
    {kCmdPrinterFont, N_("Choose Printer &Font ...")},
    {kCmdFatWarning, N_("Set Fat &Warning Level ...")},
    {kCmdUnits, N_("&Units…")},
};

constexpr MenuItemData kWindowItems[] = {
    {kCmdWindowCascade, N_("&Cascade")},
    {kCmdWindowTile, N_("&Tile")},
    {kCmdWindowArrange, N_("&Arrange Icons")},
};

// Edit, Options and Window exist only in this menu; Tools and Help are the same arrays as without
// a day.
constexpr MenuData kMenuDayData[] = {
    {N_("&File"), kFileItemsDay}, {N_("&Edit"), kEditItems},       {N_("&View"), kViewItemsDay},
    {N_("&Tools"), kToolsItems},  {N_("&Options"), kOptionsItems}, {N_("&Window"), kWindowItems},
    {N_("&Help"), kHelpItems},
};

// The second number picks a row of kToolBarImagePaths, so the rows there must keep this order. The
// gap has -1, for which ToolBarImageName returns null.
constexpr ToolBarButton kToolBar[] = {
    {kCmdFileNew, 0}, {kCmdFileOpen, 1}, {kCmdFileSave, 2},    {kMenuSeparator, -1},
    {kCmdPrint, 3},   {kCmdAppAbout, 4}, {kCmdContextHelp, 5},
};

// Rows follow the image numbers of kToolBar and columns follow kToolBarSizes. A row too many does
// not compile, but a missing one would leave null paths without a warning.
constexpr const char* kToolBarImagePaths[kToolBarImageCount][4] = {
    {":/images/toolbar-0-new-16.png", ":/images/toolbar-0-new-24.png",
     ":/images/toolbar-0-new-32.png", ":/images/toolbar-0-new-48.png"},
    {":/images/toolbar-1-open-16.png", ":/images/toolbar-1-open-24.png",
     ":/images/toolbar-1-open-32.png", ":/images/toolbar-1-open-48.png"},
    {":/images/toolbar-2-save-16.png", ":/images/toolbar-2-save-24.png",
     ":/images/toolbar-2-save-32.png", ":/images/toolbar-2-save-48.png"},
    {":/images/toolbar-3-print-16.png", ":/images/toolbar-3-print-24.png",
     ":/images/toolbar-3-print-32.png", ":/images/toolbar-3-print-48.png"},
    {":/images/toolbar-4-about-16.png", ":/images/toolbar-4-about-24.png",
     ":/images/toolbar-4-about-32.png", ":/images/toolbar-4-about-48.png"},
    {":/images/toolbar-5-help-16.png", ":/images/toolbar-5-help-24.png",
     ":/images/toolbar-5-help-32.png", ":/images/toolbar-5-help-48.png"},
};
// Must have as many entries as the path table has columns, in the same order, since the position
// found here is used as the column there.
constexpr int kToolBarSizes[] = {16, 24, 32, 48};

// Several keys may lead to one command, as Ctrl+Z and Alt+Backspace do for undo, but each key
// combination stands here once. When a key changes, the text after the tab in the menu tables has
// to change with it.
constexpr AcceleratorData kAccelerators[] = {
    {Qt::CTRL | Qt::Key_N, kCmdFileNew},
    {Qt::CTRL | Qt::Key_O, kCmdFileOpen},
    {Qt::CTRL | Qt::Key_S, kCmdFileSave},
    {Qt::CTRL | Qt::Key_P, kCmdPrint},
    {QKeyCombination(Qt::Key_F1), kCmdHelp},
    {Qt::SHIFT | Qt::Key_F1, kCmdContextHelp},
    {Qt::CTRL | Qt::Key_Z, kCmdEditUndo},
    {Qt::ALT | Qt::Key_Backspace, kCmdEditUndo},
    {Qt::CTRL | Qt::Key_X, kCmdEditCut},
    {Qt::SHIFT | Qt::Key_Delete, kCmdEditCut},
    {Qt::CTRL | Qt::Key_C, kCmdEditCopy},
    {Qt::CTRL | Qt::Key_Insert, kCmdEditCopy},
    {Qt::CTRL | Qt::Key_V, kCmdEditPaste},
    {Qt::SHIFT | Qt::Key_Insert, kCmdEditPaste},
    {QKeyCombination(Qt::Key_F6), kCmdNextPane},
    {Qt::SHIFT | Qt::Key_F6, kCmdPrevPane},
    {Qt::CTRL | Qt::Key_Y, kCmdEditRedo},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, kCmdEditRedo},
    // A key of the frame, not of the day window's own menu, so that it closes the day in front
    // wherever the focus is (a menu title chosen by the keys, say).
    {Qt::CTRL | Qt::Key_F4, kCmdFileClose},
    {Qt::CTRL | Qt::Key_A, kCmdEditSelectAll},
};
// clang-format on

}  // namespace

// An unknown id gives an empty span, so a caller can loop over the result without a check.
std::span<const MenuData> MainMenu(int menuId) {
  if (menuId == kMenuNoDay) return kMenuNoDayData;
  if (menuId == kMenuDay) return kMenuDayData;
  return {};
}

std::span<const ToolBarButton> MainToolBar() { return kToolBar; }

std::span<const int> ToolBarImageSizes() { return kToolBarSizes; }

// The size must match exactly, with no nearest choice: image 2 at 24 finds position 1 and gives
// ":/images/toolbar-2-save-24.png", while size 20 gives null.
const char* ToolBarImageName(int image, int size) {
  // Tested before the table is indexed, as the -1 of a gap would otherwise read in front of it.
  if (image < 0 || image >= kToolBarImageCount) return nullptr;
  for (std::size_t i = 0; i < std::size(kToolBarSizes); ++i)
    if (kToolBarSizes[i] == size) return kToolBarImagePaths[image][i];
  return nullptr;
}

std::span<const AcceleratorData> MainAccelerators() { return kAccelerators; }

}  // namespace kelvora
