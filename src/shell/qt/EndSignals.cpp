#include "shell/qt/EndSignals.h"

#include <QSocketNotifier>

#include "shell/EndSignalPipe.h"

namespace kelvora {

EndSignals::EndSignals(QObject* parent) : QObject(parent) {
  const int pipe = InstallEndSignalPipe();
  if (pipe < 0) return;
  notifier_ = new QSocketNotifier(pipe, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] {
    if (const int signal = ReadEndSignals()) emit received(signal);
  });
}

EndSignals::~EndSignals() {
  if (notifier_ == nullptr) return;
  delete notifier_;
  RemoveEndSignalPipe();
}

}  // namespace kelvora
