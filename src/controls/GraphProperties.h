// The properties of the graph control (class kGraphClass) by name, and the values that ask it
// to do something, for the dialogs that fill a graph through CustomControl::SetProperty. The
// control itself comes with the module of printing and graphs (reports/GraphControl.h, which
// says what each does), so that a dialog can name them without linking it.
#pragma once

#include "framework/CustomControl.h"

namespace kelvora {

struct GraphProperties {
  static constexpr const char* kClassName = kGraphClass;
  static constexpr char kDataReset[] = "DataReset";
  static constexpr char kNumPoints[] = "NumPoints";
  static constexpr char kLabelText[] = "LabelText";
  static constexpr char kLegendText[] = "LegendText";
  static constexpr char kGraphData[] = "GraphData";
  static constexpr char kGraphTitle[] = "GraphTitle";
  static constexpr char kDrawMode[] = "DrawMode";
  // Our own, for screen readers: the names of the points, one a line.
  static constexpr char kSpokenNames[] = "SpokenNames";
  static constexpr int kResetValues = 1;  // DataReset
  static constexpr int kDrawNow = 3;      // DrawMode
};

}  // namespace kelvora
