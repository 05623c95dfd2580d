/*
 * Connects widgets to Qt's accessibility: it installs interface factories, sends events and keeps
 * the interfaces of a widget's parts. Both NotifyAccessible forms end in the one that calls the
 * hook first and Qt second. AccessibleParts holds only Qt's ids, by part index; Get registers an
 * interface at first use and Clear deletes it.
 */
#include "framework/Accessibility.h"

#include <QObject>
#include <QSet>
#include <utility>

#include "framework/Texts.h"

namespace kelvora {

void InstallAccessibleFactory(QAccessible::InterfaceFactory factory) {
  // Kept for the whole run, so a factory passed in repeatedly reaches Qt once.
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
  // Without a screen reader, Qt would still make the interface the event is about.
  if (QAccessible::isActive()) QAccessible::updateAccessibility(&event);
}

void NotifyAccessible(QObject* object, QAccessible::Event event, int child) {
  if (object == nullptr) return;
  QAccessibleEvent notice(object, event);
  // A negative child leaves the event about the object itself.
  if (child >= 0) notice.setChild(child);
  NotifyAccessible(notice);
}

QWindow* PartAccessible::window() const {
  // The window handle is null as well while the top-level widget has no native window yet.
  return owner_ ? owner_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* PartAccessible::parent() const {
  return QAccessible::queryAccessibleInterface(owner_.data());
}

QRect PartAccessible::OwnerRect() const {
  if (!owner_ || !owner_->isVisible()) return {};
  return QRect(owner_->mapToGlobal(QPoint(0, 0)), owner_->size());
}

AccessibleParts::~AccessibleParts() { Clear(); }

void AccessibleParts::Clear() {
  for (QAccessible::Id id : ids_)
    if (id != 0) QAccessible::deleteAccessibleInterface(id);
  ids_.clear();
}

QAccessibleInterface* AccessibleParts::Get(int index,
                                           const std::function<QAccessibleInterface*()>& make) {
  if (index < 0) return nullptr;
  const auto at = static_cast<std::size_t>(index);
  // New places get id 0, meaning not made yet: asking for index 2 first leaves 0 and 1 empty.
  if (ids_.size() <= at) ids_.resize(at + 1, 0);
  if (ids_[at] == 0) ids_[at] = QAccessible::registerAccessibleInterface(make());
  return QAccessible::accessibleInterface(ids_[at]);
}

int AccessibleParts::IndexOf(const QAccessibleInterface* part) const {
  // Compares only interfaces already registered and makes none.
  for (std::size_t i = 0; i < ids_.size(); ++i)
    if (ids_[i] != 0 && QAccessible::accessibleInterface(ids_[i]) == part)
      return static_cast<int>(i);
  return -1;
}

// Drops what follows a tab, so "Save\tCtrl+S" is reduced to "Save" before the mnemonic is removed.
QString SpokenText(const QString& text) { return WithoutMnemonic(text.section(u'\t', 0, 0)); }

}  // namespace kelvora
