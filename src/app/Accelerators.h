// Accelerator table 2 in every window of the program. Keys whose command nobody answers
// (Ctrl+C, Ctrl+V, F6, ...) are taken and do nothing, also inside edit boxes; F1 and
// Shift+F1 work in every window; the others act in the main frame and its day windows.
#pragma once

#include <QObject>
#include <QPointer>

class QKeyEvent;

namespace kelvora {

class CMainFrame;

// The command of key's keys in the accelerator table, or 0.
int AcceleratorCommand(const QKeyEvent& key);

class AcceleratorFilter : public QObject {
  Q_OBJECT
 public:
  // Installs itself on the application.
  explicit AcceleratorFilter(CMainFrame* frame);
  ~AcceleratorFilter() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<CMainFrame> frame_;
};

}  // namespace kelvora
