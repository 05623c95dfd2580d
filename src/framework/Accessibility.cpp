#include "framework/Accessibility.h"

#include <QObject>
#include <QSet>

namespace kelvora {

void InstallAccessibleFactory(QAccessible::InterfaceFactory factory) {
  static QSet<QAccessible::InterfaceFactory> installed;
  if (factory == nullptr || installed.contains(factory)) return;
  installed.insert(factory);
  QAccessible::installFactory(factory);
}

void NotifyAccessible(QObject* object, QAccessible::Event event, int child) {
  if (object == nullptr) return;
  QAccessibleEvent notice(object, event);
  if (child >= 0) notice.setChild(child);
  QAccessible::updateAccessibility(&notice);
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
