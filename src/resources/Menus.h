// The main frame's menus, tool bar and accelerator table as data.
#pragma once

#include <QKeyCombination>
#include <span>

namespace kelvora {

inline constexpr int kMenuSeparator = 0;

struct MenuItemData {
  int command;       // kMenuSeparator for a separator
  const char* text;  // with & mnemonics and "\t" before the accelerator text; null for the
                     // recent-file place holder
};

struct MenuData {
  const char* title;
  std::span<const MenuItemData> items;
};

// The pop-up menus of menu kMenuNoDay or kMenuDay, left to right; empty for other ids.
std::span<const MenuData> MainMenu(int menuId);

struct ToolBarButton {
  int command;  // kMenuSeparator for a gap
  int image;    // index into the tool bar images; -1 for a gap
};

std::span<const ToolBarButton> MainToolBar();
inline constexpr int kToolBarImageCount = 6;
// The sizes each tool bar image is drawn in, and the resource path of image at one of them
// (null for an image or size that does not exist).
std::span<const int> ToolBarImageSizes();
const char* ToolBarImageName(int image, int size);

struct AcceleratorData {
  QKeyCombination keys;
  int command;
};

// Accelerator table 2, used in every window of the program.
std::span<const AcceleratorData> MainAccelerators();

}  // namespace kelvora
