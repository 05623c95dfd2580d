// The graph control with every property call a dialog makes written down, in order, under
// the control's stored name: "IDC_GRAPH GraphData 12".
#pragma once

#include <QStringList>

#include "framework/DialogTemplate.h"
#include "reports/GraphControl.h"

namespace kelvora::test {

inline QStringList& GraphCalls() {
  static QStringList calls;
  return calls;
}

inline QString Text(const PropertyValue& value) {
  if (const int* i = std::get_if<int>(&value)) return QString::number(*i);
  if (const double* d = std::get_if<double>(&value)) return QString::number(*d, 'g', 12);
  return "\"" + std::get<QString>(value) + "\"";
}

class RecordingGraph : public GraphControl {
 public:
  using GraphControl::GraphControl;
  bool SetProperty(const QString& name, const PropertyValue& value) override {
    // The names for screen readers are ours, not one of the calls the dialogs are held to.
    if (name != QLatin1String(kSpokenNames))
      GraphCalls().append(Name() + " " + name + " " + Text(value));
    return GraphControl::SetProperty(name, value);
  }
  static QWidget* Make(const ControlTemplate& t, QWidget* parent) {
    return new RecordingGraph(parent, t.initialProperties, (t.style & kStyleBorder) != 0);
  }
};

// In place of the program's graph, for the dialogs built after it.
inline void RecordGraphs() {
  RegisterCustomControl(kGraphClass, &RecordingGraph::Make);
  GraphCalls().clear();
}

}  // namespace kelvora::test
