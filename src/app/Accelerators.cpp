/*
 * Finds the command of a pressed key in the accelerator table and runs it from an event filter on
 * the whole application, before the widget with the focus gets the key. Qt can send a
 * ShortcutOverride ahead of the KeyPress; both are judged alike, but only the KeyPress runs the
 * command. Returning false lets the key go on to its widget.
 */
#include "app/Accelerators.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include "ids/CommandIds.h"
#include "resources/Menus.h"

namespace kelvora {
namespace {

bool IsTextCommand(int command) {
  return command == ids::kCmdEditCut || command == ids::kCmdEditCopy ||
         command == ids::kCmdEditPaste || command == ids::kCmdEditSelectAll;
}

// A box the user types text into: its clipboard keys and Ctrl+A are its own.
bool IsTextBox(const QWidget* widget) {
  // A read-only box does not count, so in the frame its copy keys run the command instead.
  if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) return !edit->isReadOnly();
  if (const auto* edit = qobject_cast<const QTextEdit*>(widget)) return !edit->isReadOnly();
  if (const auto* edit = qobject_cast<const QPlainTextEdit*>(widget)) return !edit->isReadOnly();
  return qobject_cast<const QAbstractSpinBox*>(widget) != nullptr;
}

}  // namespace

int AcceleratorCommand(const QKeyEvent& key) {
  // Drops the keypad bit among others, so Ctrl+5 matches from either block of digits.
  const Qt::KeyboardModifiers mods = key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier |
                                                        Qt::AltModifier | Qt::MetaModifier);
  const QKeyCombination pressed(mods, static_cast<Qt::Key>(key.key()));
  for (const AcceleratorData& accelerator : MainAccelerators())
    if (accelerator.keys == pressed) return accelerator.command;
  return 0;
}

AcceleratorFilter::AcceleratorFilter(QWidget* frame, std::function<bool(int)> isEnabled,
                                     std::function<void(int)> run)
    : QObject(frame), frame_(frame), isEnabled_(std::move(isEnabled)), run_(std::move(run)) {
  qApp->installEventFilter(this);
}

AcceleratorFilter::~AcceleratorFilter() {
  if (qApp) qApp->removeEventFilter(this);
}

bool AcceleratorFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
  // Qt hands a key to the QWindow first and then to a widget; passing over what is no widget keeps
  // the command from running twice.
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || frame_ == nullptr) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  const int command = AcceleratorCommand(*key);
  if (command == 0) return false;
  if (IsTextCommand(command) && IsTextBox(widget)) return false;
  // A disabled command is taken in dialogs too, and run_ is still called with it, so run_ must
  // accept a command nobody answers.
  const bool everywhere =
      command == ids::kCmdHelp || command == ids::kCmdContextHelp || !isEnabled_(command);
  if (!everywhere && widget->window() != frame_) return false;
  // Taken: no edit box and no shortcut sees the key.
  key->accept();
  // A key held down runs its command once; the repeats are swallowed.
  if (event->type() == QEvent::KeyPress && !key->isAutoRepeat()) run_(command);
  return true;
}

}  // namespace kelvora
