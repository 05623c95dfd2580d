/*
 * Gives Qt an accessible interface for actions whose text holds a tab, splitting that text into a
 * name and an accelerator. The factory at the end picks the actions, and each interface wraps one
 * of them. The interface stores no menu: parent, window, position and state each ask Owner() anew,
 * so the answers follow the action as its menus open and close.
 */
#include "app/MenuItemAccessible.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include "framework/Accessibility.h"

namespace kelvora {
namespace {

// The item as Qt's own menu items are, but for its name and accelerator. One action sits
// in several menus (the File menus of both menu bars): the one on screen owns it.
class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  explicit MenuItemAccessible(QAction* action) : action_(action) {}

  // An action that is still alive but sits in no menu counts as invalid too, as it then has no
  // parent to report.
  bool isValid() const override { return action_ && Owner() != nullptr; }
  QObject* object() const override { return action_.data(); }
  QWindow* window() const override {
    QWidget* owner = Owner();
    return owner != nullptr ? owner->window()->windowHandle() : nullptr;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(Owner());
  }
  QAccessibleInterface* child(int index) const override {
    // A submenu is the item's only child, so index 0 is the one index that can answer.
    return index == 0 && action_ && action_->menu()
               ? QAccessible::queryAccessibleInterface(action_->menu())
               : nullptr;
  }
  int childCount() const override { return action_ && action_->menu() ? 1 : 0; }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child != nullptr && action_ && child->object() == action_->menu() ? 0 : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    QAccessibleInterface* menu = child(0);
    return menu != nullptr && menu->rect().contains(x, y) ? menu : nullptr;
  }
  QString text(QAccessible::Text t) const override {
    if (!action_) return {};
    if (t == QAccessible::Name) return SpokenText(action_->text());
    if (t == QAccessible::Accelerator) return Accelerator();
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    auto* menu = qobject_cast<QMenu*>(Owner());
    if (menu == nullptr) return {};
    // actionGeometry() is relative to the menu while callers expect screen coordinates: an item at
    // (0, 22) in a menu whose corner is at (300, 100) is reported at (300, 122).
    return menu->actionGeometry(action_).translated(menu->mapToGlobal(QPoint(0, 0)));
  }
  QAccessible::Role role() const override { return QAccessible::MenuItem; }
  QAccessible::State state() const override {
    QAccessible::State s;
    QWidget* owner = Owner();
    if (!action_ || owner == nullptr) return s;
    // An item in a closed menu is still found through Owner(), so it has to be marked invisible
    // here.
    s.invisible = !owner->isVisible() || !action_->isVisible();
    if (auto* menu = qobject_cast<QMenu*>(owner)) s.focused = menu->activeAction() == action_;
    s.disabled = !action_->isEnabled();
    s.checkable = action_->isCheckable();
    s.checked = action_->isChecked();
    return s;
  }

  // Action: pressing it runs the command; its binding is the shortcut.
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    if (name == pressAction() && action_ && action_->isEnabled()) action_->trigger();
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    return name == pressAction() ? QStringList{Accelerator()} : QStringList{};
  }

 private:
  // Takes all that follows the first tab: "&New\tCtrl+N" gives "Ctrl+N", and a text that has lost
  // its tab gives an empty string.
  QString Accelerator() const { return action_ ? action_->text().section(u'\t', 1) : QString(); }
  // The menu on screen, else the one its menu bar holds now, else any.
  QWidget* Owner() const {
    if (!action_) return nullptr;
    QWidget* held = nullptr;
    QWidget* any = nullptr;
    for (QObject* object : action_->associatedObjects()) {
      auto* menu = qobject_cast<QMenu*>(object);
      if (menu == nullptr) continue;
      if (menu->isVisible()) return menu;
      // The search goes on after this match, because a later menu may be the visible one, which
      // wins.
      if (held == nullptr && InABar(menu)) held = menu;
      if (any == nullptr) any = menu;
    }
    return held != nullptr ? held : any;
  }
  // A menu hangs in a bar through its menuAction(), so a submenu, whose action sits in another
  // menu, gives false.
  static bool InABar(const QMenu* menu) {
    for (QObject* object : menu->menuAction()->associatedObjects())
      if (qobject_cast<QMenuBar*>(object) != nullptr) return true;
    return false;
  }

  // Turns null when the action is destroyed, which is why the methods test it before use.
  QPointer<QAction> action_;
};

// A null result leaves the object to Qt's other factories.
QAccessibleInterface* MenuItemFactory(const QString& className, QObject* object) {
  if (className != QLatin1String("QAction")) return nullptr;
  auto* action = qobject_cast<QAction*>(object);
  // Items only: a menu bar's entries have no shortcut text.
  if (action == nullptr || !action->text().contains(u'\t')) return nullptr;
  // Qt's accessibility cache takes ownership of the new interface.
  return new MenuItemAccessible(action);
}

}  // namespace

void InstallMenuItemAccessible() { InstallAccessibleFactory(&MenuItemFactory); }

}  // namespace kelvora
