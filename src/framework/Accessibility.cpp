#include "framework/Accessibility.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QSet>
#include <QSignalBlocker>
#include <QStringList>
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

void NotifyFocusedPartLater(QWidget* widget, std::function<int()> child) {
  QMetaObject::invokeMethod(
      widget,
      [widget, child = std::move(child)] {
        const int part = widget->hasFocus() ? child() : -1;
        if (part >= 0) NotifyAccessible(widget, QAccessible::Focus, part);
      },
      Qt::QueuedConnection);
}

void NotifyAccessible(QObject* object, QAccessible::Event event, int child) {
  if (object == nullptr) return;
  QAccessibleEvent notice(object, event);
  // A negative child leaves the event about the object itself.
  if (child >= 0) notice.setChild(child);
  NotifyAccessible(notice);
}

namespace {

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// A window's status bar and the notification in it, as screen readers see them: they have
// no widgets and show only what is said. The bar stands outside the window, as a window of
// the application: Orca says a notification inside a dialog after the whole dialog again.
class StatusBarAccessible : public PartAccessible {
 public:
  StatusBarAccessible(QWidget* window, QAccessible::Id notice)
      : PartAccessible(window), notice_(notice) {}
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(qApp);
  }
  QString text(QAccessible::Text) const override { return {}; }
  QRect rect() const override { return {}; }
  QAccessible::Role role() const override { return QAccessible::StatusBar; }
  QAccessible::State state() const override { return {}; }
  int childCount() const override { return 1; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 ? QAccessible::accessibleInterface(notice_) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child != nullptr && child == QAccessible::accessibleInterface(notice_) ? 0 : -1;
  }

 private:
  QAccessible::Id notice_;
};

class NoticeAccessible : public PartAccessible {
 public:
  explicit NoticeAccessible(QWidget* window) : PartAccessible(window) {}
  void SetStatusBar(QAccessible::Id bar) { bar_ = bar; }
  void SetText(const QString& text) { text_ = text; }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? text_ : QString();
  }
  QAccessibleInterface* parent() const override { return QAccessible::accessibleInterface(bar_); }
  QRect rect() const override { return {}; }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.readOnly = true;
    return state;
  }

 private:
  QAccessible::Id bar_ = 0;
  QString text_;
};
#endif

// What is to be said in one window, said once the event loop comes back.
class Notices : public QObject {
 public:
  explicit Notices(QWidget* window) : QObject(window), window_(window) {
    setObjectName(QString::fromLatin1(kName));
  }
  Notices(const Notices&) = delete;
  Notices& operator=(const Notices&) = delete;
  ~Notices() override {
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    for (QAccessible::Id id : {bar_, notice_})
      if (id != 0) QAccessible::deleteAccessibleInterface(id);
#endif
  }

  static Notices& Of(QWidget* window) {
    auto* notices = dynamic_cast<Notices*>(
        window->findChild<QObject*>(QString::fromLatin1(kName), Qt::FindDirectChildrenOnly));
    return notices != nullptr ? *notices : *new Notices(window);
  }

  // A source's later text takes the place of its earlier one (a spin button stepped many
  // times says where it ended).
  void Add(const QObject* source, const QString& text) {
    if (pending_.empty()) QMetaObject::invokeMethod(this, &Notices::Say, Qt::QueuedConnection);
    for (auto& [from, said] : pending_) {
      if (from == source) {
        said = text;
        return;
      }
    }
    pending_.emplace_back(source, text);
  }

 private:
  void Say() {
    QStringList texts;
    for (const auto& [from, said] : pending_)
      if (!texts.contains(said)) texts << said;
    pending_.clear();
    const QString text = texts.join(u' ');
    if (text.isEmpty()) return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(window_, text);
    NotifyAccessible(announcement);
#else
    if (notice_ == 0) {
      auto* notice = new NoticeAccessible(window_);
      notice_ = QAccessible::registerAccessibleInterface(notice);
      bar_ = QAccessible::registerAccessibleInterface(new StatusBarAccessible(window_, notice_));
      notice->SetStatusBar(bar_);
    }
    auto* notice = static_cast<NoticeAccessible*>(QAccessible::accessibleInterface(notice_));
    notice->SetText(text);
    // A notification that shows is what Orca says, wherever the focus is.
    QAccessibleEvent shown(notice, QAccessible::ObjectShow);
    NotifyAccessible(shown);
#endif
  }

  static constexpr char kName[] = "kelvoraNotices";

  QWidget* window_;
  std::vector<std::pair<const QObject*, QString>> pending_;
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
  QAccessible::Id bar_ = 0;
  QAccessible::Id notice_ = 0;
#endif
};

}  // namespace

void Announce(QWidget* source, const QString& text) {
  if (source == nullptr || text.isEmpty()) return;
  Notices::Of(source->window()).Add(source, text);
}

QString AnnouncedText(QAccessibleEvent& event) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  if (event.type() == QAccessible::Announcement)
    return static_cast<QAccessibleAnnouncementEvent&>(event).message();
#else
  if (event.type() == QAccessible::ObjectShow)
    if (auto* notice = dynamic_cast<NoticeAccessible*>(event.accessibleInterface()))
      return notice->text(QAccessible::Name);
#endif
  return {};
}

namespace {

// Whether the combo box it watches is being changed by a key of its own (not by its open list,
// which a screen reader follows by itself): from the key's press to the next turn of the
// event loop.
class ChoiceKeys : public QObject {
 public:
  explicit ChoiceKeys(QComboBox* combo) : QObject(combo) { combo->installEventFilter(this); }
  bool Keyed() const { return keyed_; }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && !keyed_) {
      keyed_ = true;
      QMetaObject::invokeMethod(
          this, [this] { keyed_ = false; }, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  bool keyed_ = false;
};

QLineEdit* LineEditOf(QWidget* box) {
  auto* edit = qobject_cast<QLineEdit*>(box);
  return edit != nullptr || box == nullptr ? edit : box->findChild<QLineEdit*>();
}

// Unselects the text of edit with the signals of its line held, through which Qt tells screen
// readers (a Qt version without that object tells as before).
void UnselectQuietly(QLineEdit* edit) {
  QObject* line = nullptr;
  for (QObject* child : edit->children())
    if (child->inherits("QWidgetLineControl")) line = child;
  {
    const QSignalBlocker quiet(line);
    edit->deselect();
  }
  edit->update();
}

// Unselects the text of the box it watches when the focus leaves it for good, quietly; the
// box then goes on as for a focus that stays.
class QuietLeaving : public QObject {
 public:
  QuietLeaving(QWidget* box, QLineEdit* edit) : QObject(box), box_(box), edit_(edit) {
    box->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::FocusOut) return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
    UnselectQuietly(edit_);
    QFocusEvent keeping(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(box_, &keeping);
    box_->update();
    return true;
  }

 private:
  QWidget* box_;
  QLineEdit* edit_;
};

}  // namespace

void SpeakChoices(QComboBox* combo) {
  if (combo == nullptr) return;
  auto* keys = new ChoiceKeys(combo);
  // The user's choices only, not those of the program (a meal shown again by Undo).
  QObject::connect(combo, &QComboBox::activated, combo, [combo, keys] {
    if (keys->Keyed() && combo->hasFocus() && !combo->view()->isVisible())
      Announce(combo, combo->currentText());
  });
  QLabel* label = nullptr;
  for (QLabel* l : combo->window()->findChildren<QLabel*>())
    if (l->buddy() == combo) label = l;
  if (label == nullptr) return;
  const auto name = [label, combo] {
    label->setAccessibleName(SpokenText(label->text()) + u' ' + combo->currentText());
  };
  name();
  QObject::connect(combo, &QComboBox::currentTextChanged, label, name);
}

void SpeakDateSteps(QDateTimeEdit* edit) {
  if (edit == nullptr) return;
  // Qt's interface of a spin box reads its property "value", which a date edit does not have.
  const auto value = [edit] { edit->setProperty("value", edit->date().toJulianDay()); };
  value();
  QObject::connect(edit, &QDateTimeEdit::dateChanged, edit, value);
}

void UnselectQuietlyOnLeaving(QWidget* box) {
  if (QLineEdit* edit = LineEditOf(box)) new QuietLeaving(box, edit);
}

int CurrentCellPart(QAbstractItemView* view) {
  const QModelIndex current = view->currentIndex();
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
  if (!current.isValid() || table == nullptr || table->tableInterface() == nullptr) return -1;
  QAccessibleInterface* cell = table->tableInterface()->cellAt(current.row(), current.column());
  return cell != nullptr ? table->indexOfChild(cell) : -1;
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
