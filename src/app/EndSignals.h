// The signals that ask the program to end (SIGTERM, SIGHUP at logout, SIGINT), delivered as
// an event of its event loop, so that the program ends in its own time and order.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace kelvora {

// While one exists the three signals are caught: the handler only writes the signal's number
// to a pipe, whose other end the event loop reads. Destroying it gives them back their
// default action. One at a time.
class EndSignals : public QObject {
  Q_OBJECT
 public:
  explicit EndSignals(QObject* parent = nullptr);
  ~EndSignals() override;
  bool IsInstalled() const { return notifier_ != nullptr; }

 signals:
  void received(int signal);

 private:
  void ReadPipe();

  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace kelvora
