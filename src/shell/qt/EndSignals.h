// The signals that ask the program to end (shell/EndSignalPipe.h), delivered as an event of
// the program's event loop.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace kelvora {

// While one exists the signals are caught; destroying it gives them back their default
// action. One at a time.
class EndSignals : public QObject {
  Q_OBJECT
 public:
  explicit EndSignals(QObject* parent = nullptr);
  ~EndSignals() override;

 signals:
  void received(int signal);

 private:
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace kelvora
