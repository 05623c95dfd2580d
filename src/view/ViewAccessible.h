// The day window's own pieces as screen readers see them: the fat picture as one image, the
// value table as a table of named cells.
#pragma once

namespace kelvora {

// Makes their interfaces the ones Qt hands out; every day window asks for it.
void InstallViewAccessible();

}  // namespace kelvora
