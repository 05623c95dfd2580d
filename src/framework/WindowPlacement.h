// Where the program's own windows appear: centred over the window they belong to, on its
// screen.
#pragma once

#include <QPoint>
#include <QSize>

class QMdiSubWindow;
class QWidget;

namespace kelvora {

// Moves window (shown or about to be) so that it is centred over owner and kept on the
// screen. A maximised owner counts as the available area of its screen, whether or not the
// window manager has made it that size yet; without an owner the window is centred on its
// screen.
void CentreOverOwner(QWidget* window, const QWidget* owner);

// Where a new child window of an MDI area goes: where the area's Cascade puts the window that
// follows the visible, not minimised windows the area holds besides it, one cascade step below
// and to the right of the one before; the steps start again at the top left corner as often as
// it takes to keep the window, at its present size, wholly inside the area.
QPoint NextCascadePosition(const QMdiSubWindow& window);

// The program's main window: the owner of message boxes while no window is active. Set once
// by the application; null before.
void SetMainWindow(QWidget* window);
QWidget* MainWindow();

}  // namespace kelvora
