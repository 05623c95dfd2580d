// Accelerator table 2 in every window of the program. Keys whose command nobody answers
// (Ctrl+Z without a step, F6, ...) are taken and do nothing, also inside edit boxes; F1 and
// Shift+F1 work in every window; the others act in the main frame and its day windows. In a
// box the user types into, cut, copy, paste and select all keep their meaning for its text.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

class QKeyEvent;

namespace kelvora {

// The command of key's keys in the accelerator table, or 0.
int AcceleratorCommand(const QKeyEvent& key);

class AcceleratorFilter : public QObject {
  Q_OBJECT
 public:
  // Installs itself on the application. isEnabled tells whether a command has someone to
  // answer it now; run carries it out.
  AcceleratorFilter(QWidget* frame, std::function<bool(int command)> isEnabled,
                    std::function<void(int command)> run);
  ~AcceleratorFilter() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> frame_;
  std::function<bool(int)> isEnabled_;
  std::function<void(int)> run_;
};

}  // namespace kelvora
