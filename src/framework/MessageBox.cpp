#include "framework/MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <algorithm>

#include "framework/DialogTemplate.h"
#include "framework/Texts.h"
#include "framework/WindowPlacement.h"
#include "ids/StringIds.h"

namespace kelvora {
namespace {

// Beside the caption a window manager puts the window's icon and up to three buttons
// (minimise, maximise, close), each about a title bar high, and margins.
constexpr int kCaptionNeighbours = 5;
// A line shorter than this keeps its middle while a box is too large for the screen.
constexpr qsizetype kShortestCutLine = 2 * kShownPathLength;

int TitleBarHeight(const QWidget& window) {
  QStyleOptionTitleBar option;
  option.initFrom(&window);
  return window.style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &window);
}

// Text made shorter for a box too large for the screen: the longest line loses its middle
// half while it is long; then, of many lines, those in the middle half go. The same text when
// nothing more can go.
QString ShorterText(const QString& text) {
  QStringList lines = text.split(u'\n');
  const auto longest = std::max_element(
      lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.size() < b.size(); });
  const QString dots = QStringLiteral("...");
  if (longest->size() >= kShortestCutLine) {
    const qsizetype keep = longest->size() / 4;
    *longest = longest->left(keep) + dots + longest->right(keep);
    return lines.join(u'\n');
  }
  if (lines.size() <= 3) return text;
  const qsizetype keep = lines.size() / 4;
  return (lines.mid(0, keep) + QStringList{dots} + lines.mid(lines.size() - keep)).join(u'\n');
}

// Wide enough for its caption, within the screen, centred over its owner. QMessageBox settles
// its size as it shows, and again whenever its text changes.
class CentredMessageBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* event) override {
    KeepCaptionRoom();
    QMessageBox::showEvent(event);
    KeepWithinScreen();
    CentreOverOwner(this, parentWidget());
  }

 private:
  // QMessageBox leaves the caption only 50 pixels beside its text, too few for the icon and
  // buttons of a window manager's title bar: "Kelvora Vantreel" shows as "Ke...el".
  void KeepCaptionRoom() {
    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (grid == nullptr || captionRoomKept_) return;
    captionRoomKept_ = true;
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(windowTitle()) +
                      kCaptionNeighbours * std::max(TitleBarHeight(*this), metrics.height());
    const QMargins margins = grid->contentsMargins();
    auto* room = new QSpacerItem(width - margins.left() - margins.right(), 0, QSizePolicy::Fixed,
                                 QSizePolicy::Minimum);
    // In the row of the buttons, across the whole box.
    grid->addItem(room, grid->rowCount() - 1, 0, 1, grid->columnCount());
  }

  // A window manager's frame adds about a title bar's height above and half of it around.
  void KeepWithinScreen() {
    const QScreen* shown = screen();
    if (shown == nullptr) return;
    const int bar = TitleBarHeight(*this);
    const QSize room = shown->availableGeometry().size() - QSize(bar, 2 * bar);
    while (width() > room.width() || height() > room.height()) {
      const QString shorter = ShorterText(text());
      if (shorter == text()) break;
      setText(shorter);
    }
  }

  bool captionRoomKept_ = false;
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

MessageResult ScreenDialogs::Message(QWidget* parent, const QString& text, MessageButtons buttons,
                                     MessageIcon icon) {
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
  QAbstractButton* keep = nullptr;
  QAbstractButton* take = nullptr;
  if (buttons == MessageButtons::KeepTakeCancel) {
    // Either of the first two loses something: Enter and Escape lose nothing.
    keep = box.addButton(LoadText(ids::kStrKeepMine), QMessageBox::AcceptRole);
    take = box.addButton(LoadText(ids::kStrTakeFromDisk), QMessageBox::DestructiveRole);
    box.setDefaultButton(box.addButton(QMessageBox::Cancel));
    box.setEscapeButton(QMessageBox::Cancel);
  } else if (buttons == MessageButtons::YesNoCancel) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
  } else if (buttons == MessageButtons::YesNo) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
  } else {
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
  }
  ApplyDialogColours(&box);
  const int answer = box.exec();
  // A box with only OK answers OK however it was closed.
  if (buttons == MessageButtons::Ok) return MessageResult::Ok;
  if (buttons == MessageButtons::KeepTakeCancel) {
    if (box.clickedButton() == keep) return MessageResult::Yes;
    if (box.clickedButton() == take) return MessageResult::No;
    return MessageResult::Cancel;
  }
  return ResultOf(answer);
}

}  // namespace kelvora
