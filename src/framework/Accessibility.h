// What the program's own accessible interfaces share: their factories, installed once, and
// the events they raise for screen readers.
#pragma once

#include <QAccessible>
#include <QString>

class QObject;

namespace kelvora {

// Installs factory the first time it is asked for; later calls do nothing. A widget class
// with an interface of its own asks in its constructor, so the interface is there before
// anyone can query it.
void InstallAccessibleFactory(QAccessible::InterfaceFactory factory);

// Raises event for object (child: the index of one of its accessible children, -1 for the
// object itself).
void NotifyAccessible(QObject* object, QAccessible::Event event, int child = -1);

// A text as a screen reader should say it: "&x" is x, "&&" is "&", and what follows a tab
// (a menu item's shortcut, "&New\tCtrl+N") is not part of it.
QString SpokenText(const QString& text);

}  // namespace kelvora
