#include "framework/Accessibility.h"

#include <QObject>
#include <QSet>
#include <utility>

namespace kelvora {

void InstallAccessibleFactory(QAccessible::InterfaceFactory factory) {
  static QSet<QAccessible::InterfaceFactory> installed;
  if (factory == nullptr || installed.contains(factory)) return;
  installed.insert(factory);
  QAccessible::installFactory(factory);
}

namespace {

AccessibleEventHook& Hook() {
  static AccessibleEventHook hook;
  return hook;
}

}  // namespace

void SetAccessibleEventHook(AccessibleEventHook hook) { Hook() = std::move(hook); }

void NotifyAccessible(QAccessibleEvent& event) {
  if (Hook()) Hook()(event);
  QAccessible::updateAccessibility(&event);
}

void NotifyAccessible(QObject* object, QAccessible::Event event, int child) {
  if (object == nullptr) return;
  QAccessibleEvent notice(object, event);
  if (child >= 0) notice.setChild(child);
  NotifyAccessible(notice);
}

QString SpokenText(const QString& text) {
  const QString shown = text.section(u'\t', 0, 0);
  QString out;
  out.reserve(shown.size());
  for (qsizetype i = 0; i < shown.size(); ++i) {
    if (shown[i] == u'&' && i + 1 < shown.size()) ++i;
    out += shown[i];
  }
  return out;
}

}  // namespace kelvora
