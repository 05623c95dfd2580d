#include "app/DayAreaAccessible.h"

#include <QAccessibleWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <memory>

#include "framework/Accessibility.h"

namespace kelvora {
namespace {

// The title without the mark Qt puts in for a modified day.
QString DayTitle(const QMdiSubWindow* window) {
  return window->windowTitle().remove(QStringLiteral("[*]"));
}

// Qt's area is a layered pane of its windows; ours holds them as plain parts (a filler).
class DayAreaAccessible : public QAccessibleWidget {
 public:
  explicit DayAreaAccessible(QMdiArea* area) : QAccessibleWidget(area, QAccessible::Client) {}
  int childCount() const override { return static_cast<int>(Windows().size()); }
  QAccessibleInterface* child(int index) const override {
    return QAccessible::queryAccessibleInterface(Windows().value(index));
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child != nullptr ? static_cast<int>(Windows().indexOf(child->object())) : -1;
  }

 private:
  QList<QMdiSubWindow*> Windows() const {
    return static_cast<QMdiArea*>(widget())->subWindowList(QMdiArea::CreationOrder);
  }
};

// A day's window, a plain part (a filler) named by its title, in the area.
class DayWindowAccessible : public QAccessibleWidget {
 public:
  explicit DayWindowAccessible(QMdiSubWindow* window)
      : QAccessibleWidget(window, QAccessible::Client) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return DayTitle(Window());
    return QAccessibleWidget::text(t);
  }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(Window()->mdiArea());
  }

 private:
  QMdiSubWindow* Window() const { return static_cast<QMdiSubWindow*>(widget()); }
};

QAccessibleInterface* DayAreaFactory(const QString& className, QObject* object) {
  if (className == QLatin1String(QMdiArea::staticMetaObject.className()))
    if (auto* area = qobject_cast<QMdiArea*>(object)) return new DayAreaAccessible(area);
  if (className == QLatin1String(QMdiSubWindow::staticMetaObject.className()))
    if (auto* window = qobject_cast<QMdiSubWindow*>(object))
      if (window->mdiArea() != nullptr) return new DayWindowAccessible(window);
  return nullptr;
}

}  // namespace

void InstallDayAreaAccessible(QMdiArea* area) {
  InstallAccessibleFactory(&DayAreaFactory);
  // Coming back from a dialog, the same window is active again: nothing to say.
  auto last = std::make_shared<QPointer<QMdiSubWindow>>();
  QObject::connect(area, &QMdiArea::subWindowActivated, area, [last](QMdiSubWindow* window) {
    if (window == nullptr) return;
    if (*last && *last != window) Announce(window, DayTitle(window));
    *last = window;
  });
}

}  // namespace kelvora
