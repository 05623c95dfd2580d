// What the program's own accessible interfaces share: their factories, installed once, and
// the events they raise for screen readers.
#pragma once

#include <QAccessible>
#include <QString>
#include <functional>

class QObject;

namespace kelvora {

// Installs factory the first time it is asked for; later calls do nothing. A widget class
// with an interface of its own asks in its constructor, so the interface is there before
// anyone can query it.
void InstallAccessibleFactory(QAccessible::InterfaceFactory factory);

// Raises event for object (child: the index of one of its accessible children, -1 for the
// object itself). The program's own events all go this way.
void NotifyAccessible(QObject* object, QAccessible::Event event, int child = -1);
void NotifyAccessible(QAccessibleEvent& event);

// For tests: sees each event NotifyAccessible raises, whether or not a screen reader listens
// (Qt passes them on only while one does); an empty hook ends it.
using AccessibleEventHook = std::function<void(QAccessibleEvent& event)>;
void SetAccessibleEventHook(AccessibleEventHook hook);

// A text as a screen reader should say it: "&x" is x, "&&" is "&", and what follows a tab
// (a menu item's shortcut, "&New\tCtrl+N") is not part of it.
QString SpokenText(const QString& text);

}  // namespace kelvora
