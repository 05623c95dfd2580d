// The scroll area between a document's child window and its view: the view keeps the size it
// is laid out for, and the window scrolls it where it is smaller.
#pragma once

#include <QScrollArea>
#include <QSize>

namespace kelvora {

class DocumentView;

// Holds view as a form does: a view laid out for a size (DocumentView::LayoutSize) is never
// made smaller than it, and the window shows scroll bars where it is; a view without one
// fills the window. The control that gets the focus (Tab, a click, the view's own choice) is
// scrolled into sight. The area draws no frame of its own.
class ViewScrollArea : public QScrollArea {
  Q_OBJECT
 public:
  explicit ViewScrollArea(DocumentView* view, QWidget* parent = nullptr);

  DocumentView* View() const;
  // Takes the view's layout size as its smallest size (after OnInitialUpdate has made it).
  void KeepLayoutSize();

  // The size of the window's view while the window is not maximised (what the restore
  // button and the area's Cascade give it): the layout size where the window fits the area
  // with it, else what three quarters of the area leave for it. Asked anew each time, so that
  // a frame grown since has room.
  QSize sizeHint() const override;

 private:
  void BringIntoSight(const QWidget& control);
};

}  // namespace kelvora
