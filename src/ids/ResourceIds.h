// Numbers of the menus, accelerator tables, icons and pictures.
#pragma once

namespace kelvora::ids {

inline constexpr int kMenuNoDay = 2;  // shown while no day window is active
inline constexpr int kMenuDay = 3;    // shown while a day window is active
inline constexpr int kAcceleratorTable = 2;
inline constexpr int kToolBarImages = 2;
inline constexpr int kIconProgram = 2;

// The fat pictures of the diet view: in colour, and black on white for a one-bit screen.
inline constexpr int kBitmapOverLimit = 109;
inline constexpr int kBitmapWithinLimit = 110;
inline constexpr int kBitmapWithinLimitMono = 127;
inline constexpr int kBitmapOverLimitMono = 128;

}  // namespace kelvora::ids
