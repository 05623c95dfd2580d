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

  // Whether its child window opens maximised, whatever the active one is; asked once,
  // before OnInitialUpdate.
  virtual bool OpensMaximised() const { return false; }
  // Called once, when the child window is in the frame's area at its size, just before it
  // shows: what the view makes now shows with the window in one go.
  virtual void OnInitialUpdate() {}
  // Called after the document was saved.
  virtual void OnSaved() {}

  // The client size the view is laid out for; empty when it has none. A restored or
  // cascaded child window takes this size where it fits the area; a smaller window scrolls
  // the view (ViewScrollArea).
  virtual QSize LayoutSize() const { return {}; }

  // The document manager calls it after it read the document again from its file (changed
  // on disk while unmodified): the view shows the document again, where it was.
  virtual void OnReloaded() {}
  // The part of the document shown (a day's meal), kept in its recovery record, and shown
  // again when the document is restored.
  virtual int ShownPart() const { return 0; }
  virtual void ShowPart(int part) { (void)part; }

  bool HandlesCommand(int id) const override {
    (void)id;
    return false;
  }
  void OnCommand(int id) override { (void)id; }

 signals:
  // After every change of the document (an edit, its undo or redo), so that the recovery
  // record follows it.
  void documentEdited();
};

}  // namespace kelvora
