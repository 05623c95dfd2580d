#include "framework/ViewScrollArea.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "framework/DocumentView.h"

namespace kelvora {
namespace {

// Room kept beside a control scrolled into sight, so that its frame shows.
constexpr int kSightMargin = 8;

QSize NormalViewSize(const DocumentView& view, const QMdiSubWindow& window) {
  const QMdiArea* area = window.mdiArea();
  const QSize room = area != nullptr ? area->viewport()->size() : QSize();
  // The frame of the child window around its view: title bar and borders.
  const QMargins margins = window.contentsMargins();
  const QSize frame(margins.left() + margins.right(), margins.top() + margins.bottom());
  const QSize wanted = view.LayoutSize();
  if (!wanted.isEmpty() && wanted.width() + frame.width() <= room.width() &&
      wanted.height() + frame.height() <= room.height())
    return wanted;
  return (room * 3 / 4 - frame).expandedTo(QSize(1, 1));
}

}  // namespace

ViewScrollArea::ViewScrollArea(DocumentView* view, QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  // Tab goes from control to control of the view, never to the area.
  setFocusPolicy(Qt::NoFocus);
  setWidgetResizable(true);
  setWidget(view);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now != nullptr && widget() != nullptr && widget()->isAncestorOf(now)) BringIntoSight(*now);
  });
}

void ViewScrollArea::BringIntoSight(const QWidget& control) {
  // A control larger than the window shows its top left corner, where its text begins.
  const QSize room = viewport()->size() - QSize(2 * kSightMargin, 2 * kSightMargin);
  const QRect place(control.mapTo(widget(), QPoint(0, 0)), control.size().boundedTo(room));
  ensureVisible(place.center().x(), place.center().y(), place.width() / 2 + kSightMargin,
                place.height() / 2 + kSightMargin);
}

DocumentView* ViewScrollArea::View() const { return static_cast<DocumentView*>(widget()); }

void ViewScrollArea::KeepLayoutSize() {
  if (DocumentView* view = View()) {
    const QSize layout = view->LayoutSize();
    if (!layout.isEmpty()) view->setMinimumSize(layout);
  }
}

QSize ViewScrollArea::sizeHint() const {
  const auto* window = qobject_cast<const QMdiSubWindow*>(parentWidget());
  if (window == nullptr || window->mdiArea() == nullptr || View() == nullptr)
    return QScrollArea::sizeHint();
  return NormalViewSize(*View(), *window);
}

}  // namespace kelvora
