// For bench/startup.sh: with KV_QUIT_AT_IDLE=1 the program ends at the first idle moment
// after its frame has been painted with the day the start opened, and prints the time since
// KV_LAUNCH_US (microseconds since the epoch) as "first-paint-us N" on the standard error,
// and the processor time it has taken so far as "first-paint-cpu-us N".
#pragma once

#include <QObject>
#include <QPointer>

#include "app/CommandLine.h"

namespace kelvora {

class CMainFrame;

class StartupMeasure : public QObject {
  Q_OBJECT
 public:
  // Watches the start when the environment asks for it; does nothing otherwise.
  static void InstallIfAsked(CMainFrame* frame, const CommandLine& line);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  StartupMeasure(CMainFrame* frame, const CommandLine& line);
  void EndAtIdle();

  QPointer<CMainFrame> frame_;
  bool wantDay_;
  bool done_ = false;
};

}  // namespace kelvora
