/*
 * One event filter, owned by the dialog, turns a plain Enter press on a button into a click.
 */
#include "framework/DialogKeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace kelvora {
namespace {

class EnterPresses : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* button = qobject_cast<QPushButton*>(watched);
    if (button == nullptr || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Keypad Enter carries KeypadModifier, so that bit is ignored; Ctrl+Enter still passes
    // through.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || mods != Qt::NoModifier)
      return false;
    if (button->isEnabled()) button->animateClick();
    // Consumed even when the button is disabled, so the dialog doesn't see it.
    return true;
  }
};

}  // namespace

void PressFocusedButtonsOnEnter(QWidget* dialog) {
  auto* presses = new EnterPresses(dialog);
  for (QPushButton* button : dialog->findChildren<QPushButton*>())
    if (!button->autoDefault()) button->installEventFilter(presses);
}

}  // namespace kelvora
