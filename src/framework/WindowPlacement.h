// Where the program's own windows appear: centred over the window they belong to, on its
// screen.
#pragma once

class QWidget;

namespace kelvora {

// Moves window (shown or about to be) so that it is centred over owner and kept on the
// screen. A maximised owner counts as the available area of its screen, whether or not the
// window manager has made it that size yet; without an owner the window is centred on its
// screen.
void CentreOverOwner(QWidget* window, const QWidget* owner);

// The program's main window: the owner of message boxes while no window is active. Set once
// by the application; null before.
void SetMainWindow(QWidget* window);
QWidget* MainWindow();

}  // namespace kelvora
