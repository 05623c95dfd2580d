// What the benchmarks of the day windows share: the event processing each figure includes,
// the day files' document template, and the one program a file's benchmarks run in with the
// main that runs them offscreen.
#pragma once

#include <benchmark/benchmark.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <memory>

#include "framework/DocumentManager.h"
#include "framework/Texts.h"
#include "ids/StringIds.h"

namespace kelvora::bench {

// Runs the events until none is left, the paints they ask for included: events posted while
// the queue is worked off wait for the next round.
inline void Settle() {
  QAbstractEventDispatcher* events = QAbstractEventDispatcher::instance();
  for (int round = 0; round < 100 && events->processEvents(QEventLoop::AllEvents); ++round) {
  }
}

// The template of the day files, as the program makes it.
inline DocumentTemplate DayTemplate() {
  return DocumentTemplate::Parse(LoadText(ids::kStrDocTemplate));
}

// The Program of a benchmark file: made at first use, gone before the application object.
template <class Program>
std::unique_ptr<Program>& ProgramSlot() {
  static std::unique_ptr<Program> program;
  return program;
}

template <class Program>
Program& TheProgram() {
  std::unique_ptr<Program>& slot = ProgramSlot<Program>();
  if (!slot) slot = std::make_unique<Program>();
  return *slot;
}

// The main of a benchmark file whose benchmarks share a Program.
template <class Program>
int RunOffscreen(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ProgramSlot<Program>().reset();
  return 0;
}

}  // namespace kelvora::bench
