#include "framework/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "framework/DialogTemplate.h"
#include "framework/Texts.h"
#include "framework/WindowPlacement.h"
#include "ids/StringIds.h"

namespace kelvora {
namespace {

MessageHook& Hook() {
  static MessageHook hook;
  return hook;
}

// Centred over its owner once QMessageBox has settled its size, which it does as it shows.
class CentredMessageBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    CentreOverOwner(this, parentWidget());
  }
};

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

  // At the first box of a run no window may be active yet: the main window owns it then.
  if (parent == nullptr) parent = QApplication::activeWindow();
  if (parent == nullptr) parent = MainWindow();
  CentredMessageBox box(parent);
  // Without CustomizeWindowHint the window manager adds minimise and maximise buttons.
  box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                     Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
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
