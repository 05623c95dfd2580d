#include "resources/Menus.h"

#include <iterator>

#include "ids/CommandIds.h"
#include "ids/ResourceIds.h"

namespace kelvora {
namespace {

using namespace ids;

// clang-format off: tables read best one entry a line.
constexpr MenuItemData kToolsItems[] = {
    {kCmdWeightPlan, "&Weight Control Plan ..."},
    {kCmdBodyMassIndex, "&Body Mass Index ..."},
    {kMenuSeparator, nullptr},
    {kCmdDesirableWeight, "&Desirable weight ..."},
    {kCmdCaloricNeed, "Caloric &need ..."},
    {kMenuSeparator, nullptr},
    {kCmdWeightLog, "Weight &Log…"},
};

constexpr MenuItemData kHelpItems[] = {
    {kCmdHelpIndex, "&Index"},
    {kCmdHelpUsing, "&Using Help"},
    {kMenuSeparator, nullptr},
    {kCmdAppAbout, "&About Kelvora Vantreel..."},
};

// Menu 2: no day open.
constexpr MenuItemData kFileItemsNoDay[] = {
    {kCmdFileNew, "&New\tCtrl+N"}, {kCmdFileOpen, "&Open...\tCtrl+O"},
    {kMenuSeparator, nullptr},     {kCmdPrintSetup, "P&rint Setup..."},
    {kMenuSeparator, nullptr},     {kCmdRecentFile1, nullptr},
    {kMenuSeparator, nullptr},     {kCmdAppExit, "E&xit"},
};

constexpr MenuItemData kViewItemsNoDay[] = {
    {kCmdReviewDays, "&Review Days…"},
    {kMenuSeparator, nullptr},
    {kCmdViewToolbar, "&Toolbar"},
    {kCmdViewStatusBar, "&Status Bar"},
};

constexpr MenuData kMenuNoDayData[] = {
    {"&File", kFileItemsNoDay},
    {"&View", kViewItemsNoDay},
    {"&Tools", kToolsItems},
    {"&Help", kHelpItems},
};

// Menu 3: a day window is active.
constexpr MenuItemData kFileItemsDay[] = {
    {kCmdFileNew, "&New\tCtrl+N"},
    {kCmdFileOpen, "&Open...\tCtrl+O"},
    {kCmdFileClose, "&Close\tCtrl+F4"},
    {kCmdFileSave, "&Save\tCtrl+S"},
    {kCmdFileSaveAs, "Save &As..."},
    {kMenuSeparator, nullptr},
    {kCmdPrint, "&Print...\tCtrl+P"},
    {kCmdPrintPreview, "Print Pre&view"},
    {kCmdPrintSetup, "P&rint Setup..."},
    {kMenuSeparator, nullptr},
    {kCmdRecentFile1, nullptr},
    {kMenuSeparator, nullptr},
    {kCmdAppExit, "E&xit"},
};

constexpr MenuItemData kEditItems[] = {
    {kCmdEditUndo, "&Undo\tCtrl+Z"},
    {kCmdEditRedo, "&Redo\tCtrl+Y"},
    {kMenuSeparator, nullptr},
    {kCmdEditCut, "Cu&t\tCtrl+X"},
    {kCmdEditCopy, "&Copy\tCtrl+C"},
    {kCmdEditPaste, "&Paste\tCtrl+V"},
    {kCmdEditSelectAll, "Select &All\tCtrl+A"},
    {kMenuSeparator, nullptr},
    {kCmdSaveMealAsFood, "Save Meal as &Food…"},
    {kCmdRecipes, "Rec&ipes…"},
};

constexpr MenuItemData kViewItemsDay[] = {
    {kCmdCaloricAnalysis, "&Caloric analysis ..."},
    {kCmdNutrientAnalysis, "&Nutrient analysis ..."},
    {kCmdReviewDays, "&Review Days…"},
    {kMenuSeparator, nullptr},
    {kCmdViewToolbar, "&Toolbar"},
    {kCmdViewStatusBar, "&Status Bar"},
};

constexpr MenuItemData kOptionsItems[] = {
    {kCmdSearchMode, "&Search Mode"},
    {kCmdGroupsMode, "Food &Groups Mode"},
    {kCmdPersonalFoods, "&Personal Food Database"},
    {kMenuSeparator, nullptr},
    {kCmdPrinterFont, "Choose Printer &Font ..."},
    {kCmdFatWarning, "Set Fat &Warning Level ..."},
    {kCmdUnits, "&Units…"},
};

constexpr MenuItemData kWindowItems[] = {
    {kCmdWindowCascade, "&Cascade"},
    {kCmdWindowTile, "&Tile"},
    {kCmdWindowArrange, "&Arrange Icons"},
};

constexpr MenuData kMenuDayData[] = {
    {"&File", kFileItemsDay}, {"&Edit", kEditItems},       {"&View", kViewItemsDay},
    {"&Tools", kToolsItems},  {"&Options", kOptionsItems}, {"&Window", kWindowItems},
    {"&Help", kHelpItems},
};

constexpr ToolBarButton kToolBar[] = {
    {kCmdFileNew, 0}, {kCmdFileOpen, 1}, {kCmdFileSave, 2},    {kMenuSeparator, -1},
    {kCmdPrint, 3},   {kCmdAppAbout, 4}, {kCmdContextHelp, 5},
};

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
constexpr int kToolBarSizes[] = {16, 24, 32, 48};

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

std::span<const MenuData> MainMenu(int menuId) {
  if (menuId == kMenuNoDay) return kMenuNoDayData;
  if (menuId == kMenuDay) return kMenuDayData;
  return {};
}

std::span<const ToolBarButton> MainToolBar() { return kToolBar; }

std::span<const int> ToolBarImageSizes() { return kToolBarSizes; }

const char* ToolBarImageName(int image, int size) {
  if (image < 0 || image >= kToolBarImageCount) return nullptr;
  for (std::size_t i = 0; i < std::size(kToolBarSizes); ++i)
    if (kToolBarSizes[i] == size) return kToolBarImagePaths[image][i];
  return nullptr;
}

std::span<const AcceleratorData> MainAccelerators() { return kAccelerators; }

}  // namespace kelvora
