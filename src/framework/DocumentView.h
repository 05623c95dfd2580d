// The view of a document in its child window. The document manager makes it with the
// window, keeps it, and offers the active one to the frame, which hands it the commands the
// frame does not answer itself.
#pragma once

#include <QSize>
#include <QWidget>

#include "framework/CommandTarget.h"

namespace kelvora {

class DocumentView : public QWidget, public CommandTarget {
  Q_OBJECT
 public:
  explicit DocumentView(QWidget* parent = nullptr) : QWidget(parent) {}

  // Called once, after the child window is in the frame's area and shown, so the view can
  // read the size the window has (maximised, when it maximises its window first).
  virtual void OnInitialUpdate() {}
  // Called after the document was saved.
  virtual void OnSaved() {}

  // The client size the view is laid out for; empty when it has none. A restored or
  // cascaded child window takes this size where it fits the area.
  virtual QSize LayoutSize() const { return {}; }

  // The size the document manager gives the view while its window is not maximised; the
  // area's Cascade sizes windows by it.
  void SetNormalSize(QSize size) { normalSize_ = size; }
  QSize sizeHint() const override {
    return normalSize_.isValid() ? normalSize_ : QWidget::sizeHint();
  }

  bool HandlesCommand(int id) const override {
    (void)id;
    return false;
  }
  void OnCommand(int id) override { (void)id; }

 private:
  QSize normalSize_;
};

}  // namespace kelvora
