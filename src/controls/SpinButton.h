// The spin button: two halves with arrows beside a value that the dialog shows and owns.
// It holds no value; it raises "SPINUP" (upper half, Up key) and "SPINDOWN" (lower half,
// Down key), and the dialog steps its value (controls/StepRule.h).
//
// Mouse: a press on a half raises its event at once; held on that half it repeats, first
// after kFirstRepeatWait ms and then every "Delay" ms, pausing while the pointer is off the
// half. Keys: Up and Down while it has the focus, which it takes by Tab or a click (a focus
// frame in the highlight colour shows it).
//
// Properties set by name: "Delay" (integer), the milliseconds between two repeats, kept
// within kMinDelay..kMaxDelay: 50 repeats fast, 150 slowly.
//
// Stored initial properties, all optional:
//   0  name (text)                       1  index in a control array (2 bytes, unused)
//   2  largest arrow width in px (2 bytes; the arrow shrinks to fit its half)
//   20 the first "Delay" (2 bytes)       24 takes the focus: 1 yes (the default), 0 never
//
// Screen readers find a spin button (role spin box) named by the label its dialog places
// before it, with the value it steps (BindSpin) as its value and the value's text as its
// text; every step that changes the value is told as a change of it, and then what the
// step changed elsewhere in the dialog is said, each line as it reads now ("Daily caloric
// need: 2614 KCalories."). Its description is that, for its last step.
#pragma once

#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "controls/StepRule.h"
#include "framework/CustomControl.h"
#include "framework/DialogTemplate.h"

class QLabel;
class QTimer;

namespace kelvora {

class SpinButton : public CustomControl {
  Q_OBJECT

 public:
  static constexpr const char* kClassName = kSpinButtonClass;
  static constexpr char kDelay[] = "Delay";
  static constexpr int kDefaultDelay = 100;
  static constexpr int kMinDelay = 10;
  static constexpr int kMaxDelay = 5000;
  static constexpr int kFirstRepeatWait = 400;
  static constexpr int kDefaultArrowWidth = 12;

  enum class Half { None, Up, Down };

  // The widths of the stored properties it reads.
  static StoredWidthTable StoredWidths();
  // The factory RegisterCustomControl is given.
  static QWidget* Make(const ControlTemplate& t, QWidget* parent);

  explicit SpinButton(QWidget* parent = nullptr, std::span<const std::uint8_t> initial = {});

  bool SetProperty(const QString& name, const PropertyValue& value) override;

  int Delay() const { return delay_; }
  int Index() const { return index_; }
  int ArrowWidth() const { return arrowWidth_; }
  // The half drawn pressed (held with the mouse or a key).
  Half Pressed() const { return shownPressed_; }

  // The value the button steps, for screen readers: null until BindSpin binds one.
  const std::uint16_t* BoundValue() const { return value_; }
  const StepRange& BoundRange() const { return range_; }
  // A value of the bound range in what it shows: an int, or a double where the range counts
  // parts of a unit (816 tenths as 81.6).
  QVariant AsShown(std::uint16_t value) const;
  // The text the dialog shows for the value (the number when it shows none).
  QString ValueText() const;
  // The lines of the dialog that its last step changed, as they read now.
  QString StepResults() const;
  // Steps towards target, as presses of the halves would, until the value reaches or
  // passes it or stops moving (a screen reader setting the value).
  void StepTowards(int target);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QRect HalfRect(Half half) const;
  Half HalfAt(const QPoint& point) const;
  // Raises the half's event, always as the last thing a handler of ours does (the
  // dialog's handler may do anything, even destroy the button).
  void Raise(Half half);
  void Repeat();
  void Release();
  void ShowPressed(Half half);
  void DrawHalf(QPainter& painter, Half half) const;
  friend void BindSpin(QWidget* dialog, int id, int textId, std::uint16_t& value,
                       const StepRange& range, std::function<void()> changed);

  QTimer* repeat_;
  int delay_ = kDefaultDelay;
  int index_ = 0;
  int arrowWidth_ = kDefaultArrowWidth;
  Half mouseHalf_ = Half::None;  // the half the mouse pressed and holds
  bool mouseOnHalf_ = false;
  Half keyHalf_ = Half::None;
  Half shownPressed_ = Half::None;
  const std::uint16_t* value_ = nullptr;
  StepRange range_{0, 0, 1};
  QPointer<QWidget> valueText_;
  std::vector<QPointer<QLabel>> changedTexts_;  // by its last step
};

// Binds the spin button id of dialog to value: "SPINUP" and "SPINDOWN" step it within
// range and call changed when it changed (a pull back to a bound included), which shows it
// in the static textId. value must live as long as the dialog.
void BindSpin(QWidget* dialog, int id, int textId, std::uint16_t& value, const StepRange& range,
              std::function<void()> changed);

}  // namespace kelvora
