/*
 * Presents a SpinButton to Qt's accessibility layer as a spin box with a number and a readable
 * text. SpinButtonFactory, once installed, makes a SpinButtonAccessible for a spin button; that
 * object keeps no copy of the value and asks the widget whenever it is read. Numbers are exchanged
 * in the units shown, and one set by a reader is converted to stored units before it reaches the
 * widget.
 */
#include "controls/SpinButtonAccessible.h"

#include <QAccessibleWidget>

#include "controls/SpinButton.h"
#include "framework/Accessibility.h"

namespace kelvora {
namespace {

// Role spin box; value, bounds and step from BindSpin; the shown value as read-only text,
// as a spin box's edit field gives it, so a reader can say "5' 10"" or "Medium" where the
// number alone would mean little.
class SpinButtonAccessible : public QAccessibleWidget,
                             public QAccessibleValueInterface,
                             public QAccessibleTextInterface {
 public:
  explicit SpinButtonAccessible(SpinButton* spin) : QAccessibleWidget(spin, QAccessible::SpinBox) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    // Without a bound value there is no number to report, so the value interface is withheld while
    // the text interface stays available.
    if (type == QAccessible::ValueInterface && Spin()->BoundValue() != nullptr)
      return static_cast<QAccessibleValueInterface*>(this);
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Spin()->ValueText();
    if (t == QAccessible::Description) return Spin()->StepResults();
    return QAccessibleWidget::text(t);
  }

  // Value.
  // In what the value shows: 81.6 for 816 tenths of a kilogram.
  QVariant currentValue() const override {
    const std::uint16_t* value = Spin()->BoundValue();
    return value != nullptr ? Spin()->AsShown(*value) : QVariant();
  }
  void setCurrentValue(const QVariant& value) override {
    const int perUnit = Spin()->BoundRange().perUnit;
    // Shown units become stored ones: with perUnit 10, 81.6 becomes 816. Rounding matters because
    // a product just under a whole number would lose one if truncated.
    Spin()->StepTowards(perUnit == 1 ? value.toInt() : qRound(value.toDouble() * perUnit));
  }
  QVariant maximumValue() const override { return Spin()->AsShown(Spin()->BoundRange().maximum); }
  QVariant minimumValue() const override { return Spin()->AsShown(Spin()->BoundRange().minimum); }
  QVariant minimumStepSize() const override { return Spin()->AsShown(Spin()->BoundRange().step); }

  // Text: the shown value, nothing to select or edit.
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  // The range is half open: 0 to 3 of "Medium" gives "Med". mid cuts off whatever lies past the
  // end.
  QString text(int start, int end) const override {
    return Spin()->ValueText().mid(start, end - start);
  }
  int characterCount() const override { return int(Spin()->ValueText().size()); }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return {};
  }

 private:
  // The unchecked cast holds because the constructor accepts nothing but a SpinButton.
  SpinButton* Spin() const { return static_cast<SpinButton*>(widget()); }
};

QAccessibleInterface* SpinButtonFactory(const QString& className, QObject* object) {
  // Qt asks with the object's own class name, then with those of its base classes; null lets it
  // try further.
  if (className != QLatin1String(SpinButton::staticMetaObject.className())) return nullptr;
  auto* spin = qobject_cast<SpinButton*>(object);
  // Qt owns and deletes the returned interface.
  return spin != nullptr ? new SpinButtonAccessible(spin) : nullptr;
}

}  // namespace

void InstallSpinButtonAccessible() { InstallAccessibleFactory(&SpinButtonFactory); }

}  // namespace kelvora
