#include "framework/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "framework/DialogTemplate.h"
#include "framework/Texts.h"
#include "ids/StringIds.h"

namespace kelvora {
namespace {

MessageHook& Hook() {
  static MessageHook hook;
  return hook;
}

MessageResult ResultOf(int button) {
  switch (button) {
    case QMessageBox::Yes:
      return MessageResult::Yes;
    case QMessageBox::No:
      return MessageResult::No;
    case QMessageBox::Ok:
      return MessageResult::Ok;
    default:
      return MessageResult::Cancel;
  }
}

}  // namespace

MessageResult ShowMessage(QWidget* parent, const QString& text, MessageButtons buttons,
                          MessageIcon icon) {
  if (Hook()) return Hook()(text, buttons, icon);

  if (parent == nullptr) parent = QApplication::activeWindow();
  QMessageBox box(parent);
  box.setWindowTitle(LoadText(ids::kStrAppTitle));
  box.setText(text);
  box.setTextFormat(Qt::PlainText);  // paths may hold '<' or '&'
  box.setIcon(icon == MessageIcon::Exclamation ? QMessageBox::Warning : QMessageBox::NoIcon);
  if (buttons == MessageButtons::YesNoCancel) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
  } else {
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
  }
  ApplyDialogColours(&box);
  const int answer = box.exec();
  // A box with only OK answers OK however it was closed.
  if (buttons == MessageButtons::Ok) return MessageResult::Ok;
  return ResultOf(answer);
}

void SetMessageHook(MessageHook hook) { Hook() = std::move(hook); }

}  // namespace kelvora
