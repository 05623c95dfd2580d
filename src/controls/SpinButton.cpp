/*
 * Turns mouse presses, held buttons and arrow keys into "SPINUP" and "SPINDOWN" events, and draws
 * the two halves. The mouse and the keys each keep the half they hold, and the drawn half follows
 * from both, the mouse first. BindSpin connects the events to a value of the dialog: a step
 * changes the value, lets the dialog show it, then tells screen readers the new value and the
 * other lines that changed. The dialog's code runs inside Raise and may destroy the button, so
 * members are not touched after it without a check.
 */
#include "controls/SpinButton.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <array>

#include "framework/Accessibility.h"
#include "framework/DialogLines.h"

namespace kelvora {
namespace {

constexpr std::uint8_t kPropIndex = 1;
constexpr std::uint8_t kPropArrowWidth = 2;
constexpr std::uint8_t kPropDelay = 20;
constexpr std::uint8_t kPropTakesFocus = 24;
constexpr int kMaxArrowWidth = 64;

constexpr std::array<StoredWidthRange, 5> kWidths = {{
    {kStoredName, kStoredName, StoredWidth::Text},
    {kPropIndex, kPropIndex, StoredWidth::Word},
    {kPropArrowWidth, kPropArrowWidth, StoredWidth::Word},
    {kPropDelay, kPropDelay, StoredWidth::Word},
    {kPropTakesFocus, kPropTakesFocus, StoredWidth::Byte},
}};

// Both the stored delay and the "Delay" property pass through here: 3 becomes 10 and 9000 becomes
// 5000, so the repeat timer never runs with a zero or negative interval.
int LimitedDelay(int delay) {
  return std::clamp(delay, SpinButton::kMinDelay, SpinButton::kMaxDelay);
}

}  // namespace

StoredWidthTable SpinButton::StoredWidths() { return kWidths; }

QWidget* SpinButton::Make(const ControlTemplate& t, QWidget* parent) {
  return new SpinButton(parent, t.initialProperties);
}

SpinButton::SpinButton(QWidget* parent, std::span<const std::uint8_t> initial)
    : CustomControl(parent), repeat_(new QTimer(this)) {
  repeat_->setObjectName("repeat");
  connect(repeat_, &QTimer::timeout, this, &SpinButton::Repeat);
  // Promises Qt that each paint covers the whole widget, which paintEvent keeps by filling it all
  // first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);

  const StoredProperties stored = ParseStoredProperties(initial, kWidths);
  if (auto name = stored.Text(kStoredName)) SetName(*name);
  if (auto index = stored.Integer(kPropIndex)) index_ = int(*index);
  // A stored width of 0 keeps the default of 12, and one above 64 is cut to 64.
  if (auto width = stored.Integer(kPropArrowWidth); width && *width > 0)
    arrowWidth_ = std::min(int(*width), kMaxArrowWidth);
  if (auto delay = stored.Integer(kPropDelay)) delay_ = LimitedDelay(int(*delay));
  if (auto focus = stored.Integer(kPropTakesFocus); focus && *focus == 0)
    setFocusPolicy(Qt::NoFocus);
}

// False means that the name is not "Delay", in any case, or that the value is no integer; the
// delay then stays as it was.
bool SpinButton::SetProperty(const QString& name, const PropertyValue& value) {
  if (name.compare(kDelay, Qt::CaseInsensitive) != 0) return false;
  const std::optional<int> delay = IntegerOf(value);
  if (!delay) return false;
  delay_ = LimitedDelay(*delay);  // a repeat under way takes it from its next step
  return true;
}

QSize SpinButton::sizeHint() const { return {24, 30}; }

// Prefers the label's text, which may carry a unit or a format, over the bare number. Empty when
// no value is bound and no label has text.
QString SpinButton::ValueText() const {
  if (const auto* label = qobject_cast<const QLabel*>(valueText_.data());
      label && !label->text().isEmpty())
    return label->text();
  return value_ != nullptr ? QString::number(*value_) : QString();
}

QString SpinButton::StepResults() const { return SentencesOf(window(), changedTexts_); }

QVariant SpinButton::AsShown(std::uint16_t value) const {
  // Whole units stay integers; this also keeps a perUnit of 0 out of the division.
  if (range_.perUnit <= 1) return int(value);
  return double(value) / range_.perUnit;
}

void SpinButton::StepTowards(int target) {
  if (value_ == nullptr) return;
  // Each step moves the value or ends the walk, so it ends within the range's length.
  const QPointer<SpinButton> self(this);
  // Every step goes through the dialog's handler, so the button is checked before the value is
  // read again. A step need not land on the target: from 10 towards 12, a step that gives 15 has
  // passed it and ends the walk, where going on would swing between the two. A value that did not
  // move is at a bound.
  for (int steps = 0; self && steps <= UINT16_MAX; ++steps) {
    const int before = *value_;
    if (before == target) return;
    Raise(before < target ? Half::Up : Half::Down);
    if (!self) return;
    const int after = *value_;
    if (after == before || (before < target) != (after < target) || after == target) return;
  }
}

// At the hinted 24 by 30 pixels the inner area has rows 1 to 28, so upHeight is 27 / 2 = 13: the
// upper half takes rows 1 to 13, row 14 is the line and the lower half takes rows 15 to 28. The
// odd pixel goes to the lower half.
QRect SpinButton::HalfRect(Half half) const {
  // A one-pixel frame around both halves and a one-pixel line between them.
  const QRect inner = rect().adjusted(1, 1, -1, -1);
  const int upHeight = (inner.height() - 1) / 2;
  if (half == Half::Up) return {inner.left(), inner.top(), inner.width(), upHeight};
  const int top = inner.top() + upHeight + 1;
  return {inner.left(), top, inner.width(), inner.bottom() - top + 1};
}

// Splits the full height, unlike HalfRect, so that a click on the frame or the dividing line
// counts too.
SpinButton::Half SpinButton::HalfAt(const QPoint& point) const {
  if (!rect().contains(point)) return Half::None;
  return point.y() < height() / 2 ? Half::Up : Half::Down;
}

void SpinButton::Raise(Half half) { RaiseEvent(half == Half::Up ? kEventSpinUp : kEventSpinDown); }

void SpinButton::ShowPressed(Half half) {
  if (shownPressed_ == half) return;
  shownPressed_ = half;
  update();
}

void SpinButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || mouseHalf_ != Half::None) {
    event->ignore();
    return;
  }
  const Half half = HalfAt(event->position().toPoint());
  if (half == Half::None) return;
  mouseHalf_ = half;
  mouseOnHalf_ = true;
  ShowPressed(half);
  // The timer and the pressed state are set before the event is raised, so that a handler that
  // hides or disables the button has Release stop a repeat already started.
  repeat_->start(kFirstRepeatWait);
  Raise(half);
}

void SpinButton::mouseMoveEvent(QMouseEvent* event) {
  if (mouseHalf_ == Half::None) return;
  // Off its half the press is still held and the timer still runs; Repeat merely raises nothing
  // until the pointer is back.
  mouseOnHalf_ = HalfAt(event->position().toPoint()) == mouseHalf_;
  ShowPressed(mouseOnHalf_ ? mouseHalf_ : keyHalf_);
}

void SpinButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  Release();
}

void SpinButton::Release() {
  repeat_->stop();
  mouseHalf_ = Half::None;
  mouseOnHalf_ = false;
  // An arrow key still held keeps its half drawn pressed after the mouse lets go.
  ShowPressed(keyHalf_);
}

void SpinButton::Repeat() {
  if (mouseHalf_ == Half::None) {
    repeat_->stop();
    return;
  }
  // Replaces the longer first wait. With the default delay a held press raises at 0, 400, 500 and
  // 600 ms. Set before Raise, after which the button may be gone.
  repeat_->setInterval(delay_);
  if (mouseOnHalf_) Raise(mouseHalf_);
}

void SpinButton::keyPressEvent(QKeyEvent* event) {
  Half half = Half::None;
  if (event->key() == Qt::Key_Up) half = Half::Up;
  if (event->key() == Qt::Key_Down) half = Half::Down;
  // Alt and Ctrl combinations are left to the base class; with Shift the arrows still step.
  if (half == Half::None || event->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) {
    CustomControl::keyPressEvent(event);
    return;
  }
  keyHalf_ = half;
  if (mouseHalf_ == Half::None) ShowPressed(half);
  Raise(half);
}

void SpinButton::keyReleaseEvent(QKeyEvent* event) {
  const bool ours = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
  if (!ours) {
    CustomControl::keyReleaseEvent(event);
    return;
  }
  // A held key may send releases between its repeated presses; taking them would make the half
  // flicker.
  if (event->isAutoRepeat()) return;
  keyHalf_ = Half::None;
  if (mouseHalf_ == Half::None) ShowPressed(Half::None);
}

void SpinButton::focusInEvent(QFocusEvent* event) {
  CustomControl::focusInEvent(event);
  update();
}

void SpinButton::focusOutEvent(QFocusEvent* event) {
  CustomControl::focusOutEvent(event);
  // The key's release will go to whatever has the focus next, so the half is let go here.
  keyHalf_ = Half::None;
  if (mouseHalf_ == Half::None) ShowPressed(Half::None);
  update();
}

void SpinButton::hideEvent(QHideEvent* event) {
  CustomControl::hideEvent(event);
  // Cleared before Release, which draws the half that keyHalf_ names.
  keyHalf_ = Half::None;
  Release();
}

void SpinButton::changeEvent(QEvent* event) {
  CustomControl::changeEvent(event);
  if (event->type() == QEvent::EnabledChange && !isEnabled()) {
    keyHalf_ = Half::None;
    Release();
  }
}

void SpinButton::DrawHalf(QPainter& painter, Half half) const {
  const QRect r = HalfRect(half);
  if (r.width() <= 0 || r.height() <= 0) return;
  const QPalette& p = palette();
  const bool pressed = shownPressed_ == half;

  // A raised face with light top and left edges and a shadow at the bottom and right;
  // pressed, a darker face with its shadow at the top and left.
  painter.fillRect(r, p.color(pressed ? QPalette::Midlight : QPalette::Button));
  if (pressed) {
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), p.color(QPalette::Mid));
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), p.color(QPalette::Mid));
  } else {
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), p.color(QPalette::Light));
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), p.color(QPalette::Light));
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), p.color(QPalette::Mid));
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), p.color(QPalette::Mid));
  }

  // The arrow, one row of pixels at a time so that it stays sharp and symmetric.
  const int h = std::min({arrowWidth_ / 2, r.height() - 4, (r.width() - 4) / 2});
  if (h < 1) return;
  const int shift = pressed ? 1 : 0;
  const int cx = r.left() + (r.width() - 1) / 2 + shift;
  const int top = r.top() + (r.height() - h) / 2 + shift;
  const QColor arrow =
      p.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
  for (int i = 0; i < h; ++i) {
    // Row i is 2i + 1 pixels wide; the upper arrow lays the rows from its tip down, the lower one
    // from its tip up.
    const int y = half == Half::Up ? top + i : top + h - 1 - i;
    painter.fillRect(QRect(cx - i, y, 2 * i + 1, 1), arrow);
  }
}

void SpinButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& p = palette();
  const bool focused = hasFocus() && isEnabled();
  // The halves leave the frame and the dividing line uncovered, so this fill is what draws them.
  painter.fillRect(rect(), p.color(QPalette::Dark));
  DrawHalf(painter, Half::Up);
  DrawHalf(painter, Half::Down);
  if (focused) {
    // Two pixels of highlight around the halves, over their outer edge.
    const QColor highlight = p.color(QPalette::Active, QPalette::Highlight);
    const QRect r = rect();
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 2), highlight);
    painter.fillRect(QRect(r.left(), r.bottom() - 1, r.width(), 2), highlight);
    painter.fillRect(QRect(r.left(), r.top(), 2, r.height()), highlight);
    painter.fillRect(QRect(r.right() - 1, r.top(), 2, r.height()), highlight);
  }
}

void BindSpin(QWidget* dialog, int id, int textId, std::uint16_t& value, const StepRange& range,
              std::function<void()> changed) {
  auto* spin = qobject_cast<SpinButton*>(FindCustomControl(dialog, id));
  if (spin != nullptr) {
    spin->value_ = &value;
    spin->range_ = range;
    spin->valueText_ = FindControl(dialog, textId);
  }
  // The step may run the dialog's code, which can destroy both, so it holds them by guarded
  // pointers. Without a spin button of that id the events are still bound, and a step then ends
  // after changed.
  const QPointer<SpinButton> button(spin);
  const QPointer<QWidget> owner(dialog);
  auto step = [&value, range, changed = std::move(changed), button, owner](bool up) {
    if (!owner || !(up ? StepUp(value, range) : StepDown(value, range))) return;
    // Has to be taken before changed runs, as the lines to announce are found by comparing with
    // it.
    const ShownTexts before(owner);
    if (changed) changed();
    if (!button) return;
    QAccessibleValueChangeEvent event(button.data(), button->AsShown(value));
    NotifyAccessible(event);
    // What else the step changed, the results that depend on the value; a step that
    // changes none keeps those of the one before (a value within their lines).
    std::vector<QPointer<QLabel>> results;
    for (const QPointer<QLabel>& label : before.Changed())
      if (label != button->valueText_) results.push_back(label);
    if (!results.empty()) button->changedTexts_ = std::move(results);
    // Said after the value, which the screen reader says for the step itself; the
    // description keeps them for a screen reader that reads the button again.
    Announce(button, button->StepResults());
  };
  BindCustomEvent(dialog, id, kEventSpinUp, [step] { step(true); });
  BindCustomEvent(dialog, id, kEventSpinDown, [step] { step(false); });
}

}  // namespace kelvora
