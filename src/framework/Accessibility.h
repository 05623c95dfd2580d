// What the program's own accessible interfaces share: their factories, installed once, the
// events they raise for screen readers, the messages they say whatever has the focus, and
// the parts of a widget that have no object of their own (a table's cells, a graph's bars).
#pragma once

#include <QAbstractItemView>
#include <QAccessible>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QComboBox;
class QDateTimeEdit;
class QObject;

namespace kelvora {

// Installs factory the first time it is asked for; later calls do nothing. A widget class
// with an interface of its own asks in its constructor, so the interface is there before
// anyone can query it.
void InstallAccessibleFactory(QAccessible::InterfaceFactory factory);

// Raises event for object (child: the index of one of its accessible children, -1 for the
// object itself), while a screen reader listens. The program's own events all go this way.
void NotifyAccessible(QObject* object, QAccessible::Event event, int child = -1);
void NotifyAccessible(QAccessibleEvent& event);

// For a widget whose focus is on one of its parts (a list's line, a table's cell), from its
// focus-in handler: once Qt has told of the widget's own focus, which follows the handler and
// would take the place of the part, tells screen readers the part child() gives has it
// (nothing for -1, or when the widget has lost the focus meanwhile).
void NotifyFocusedPartLater(QWidget* widget, std::function<int()> child);

// For tests: sees each event NotifyAccessible raises, whether or not a screen reader listens
// (Qt passes them on only while one does); an empty hook ends it.
using AccessibleEventHook = std::function<void(QAccessibleEvent& event)>;
void SetAccessibleEventHook(AccessibleEventHook hook);

// Says text to screen readers once, whatever has the focus: what an edit did, a result that
// changed, why a button did nothing. Qt 6.8 and later send it as an announcement of source.
// Before that, Qt has no such event; the text is then a notification that shows in a status
// bar of source's window, which Orca says at once and without naming a role. It is said
// after everything the current turn of the event loop does, so that no move of the focus
// that the same key makes cuts it off. Texts given within one turn are said together, the
// last of each source only.
void Announce(QWidget* source, const QString& text);
// The text event says, when it is one of Announce's; else a null text.
QString AnnouncedText(QAccessibleEvent& event);

// Makes combo say its new choice when a key changes it while it is closed: screen readers
// hear nothing of that from Qt 6.4, which tells them only that its name changed. Where a label
// names combo (its buddy), the label is named by its text and the choice: Orca says such a box
// by its label, and its choice not at all, for Qt 6.4 lets nothing choose the choice.
void SpeakChoices(QComboBox* combo);

// Makes every step of edit said, as its first one is: Qt 6.4 gives a date edit no value for
// screen readers (0, whatever the date), and Orca says a step of a spin box only where its
// value changed. The value is then the number of the day the edit shows.
void SpeakDateSteps(QDateTimeEdit* edit);

// Leaving box (a line edit or a spin box; by Tab, a click elsewhere) unselects its text without
// telling screen readers, which would say "Text unselected." for the box left behind.
void UnselectQuietlyOnLeaving(QWidget* box);

// The index among view's accessible children of its current cell; -1 without one.
int CurrentCellPart(QAbstractItemView* view);

// An item view of cells (View: QTableView, QTableWidget) that tells screen readers of its
// current cell and its selection only while it has the focus, and tells them its cell once it
// gets the focus: Qt tells them of every change, and Orca then goes to a table the program fills
// anew while the user is elsewhere (a review built again); a table that gets the focus is said
// without its cell.
template <class View>
class CellsSpokenWithFocus : public View {
 public:
  using View::View;

 protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
    // As Qt tells it, but only with the focus.
    if (this->hasFocus() && current.isValid())
      NotifyAccessible(this, QAccessible::Focus, CurrentCellPart(this));
    this->QAbstractItemView::currentChanged(current, previous);
  }
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override {
    if (this->hasFocus()) {
      View::selectionChanged(selected, deselected);
    } else {
      this->QAbstractItemView::selectionChanged(selected, deselected);
    }
  }
  void focusInEvent(QFocusEvent* event) override {
    View::focusInEvent(event);
    NotifyFocusedPartLater(this, [this] { return CurrentCellPart(this); });
  }
};

// One part of owner as screen readers see it: no object and no children of its own, in
// owner's window, owner's interface its parent. Invalid once owner is gone.
class PartAccessible : public QAccessibleInterface {
 public:
  explicit PartAccessible(QWidget* owner) : owner_(owner) {}
  bool isValid() const override { return !owner_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}

 protected:
  QWidget* Owner() const { return owner_.data(); }
  // The owner's rectangle on the screen, empty while it is hidden.
  QRect OwnerRect() const;

 private:
  QPointer<QWidget> owner_;
};

// The interfaces of a widget's parts by index, made when first asked for, registered with
// Qt and deleted with this.
class AccessibleParts {
 public:
  AccessibleParts() = default;
  AccessibleParts(const AccessibleParts&) = delete;
  AccessibleParts& operator=(const AccessibleParts&) = delete;
  ~AccessibleParts();
  QAccessibleInterface* Get(int index, const std::function<QAccessibleInterface*()>& make);
  // Forgets (deletes) every part made so far.
  void Clear();
  // The index of part, or -1 when it is none of these.
  int IndexOf(const QAccessibleInterface* part) const;

 private:
  std::vector<QAccessible::Id> ids_;
};

// A text as a screen reader should say it: "&x" is x, "&&" is "&", and what follows a tab
// (a menu item's shortcut, "&New\tCtrl+N") is not part of it.
QString SpokenText(const QString& text);

}  // namespace kelvora
