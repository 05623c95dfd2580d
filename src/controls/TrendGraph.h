// The graph of values day by day (the calories of a review of days, the weights of the weight
// log), as the windows that show one see it. The graph itself uses Qt Charts and comes with
// the module of printing and graphs (ReportModule::MakeTrendGraph); this header needs neither.
//
// Each series has one value a day from the first day, or none for a day without one: bars
// stand on the days that have a value, lines join the values of days that follow each other
// and break where a day has none (a line across gaps joins each value to the next, however
// many days lie between), points mark each value. A series is read against the left
// axis or the right one. The graph is read as the day graphs are: its axes are labelled in
// the series' own units, a legend names the series, and the day under the cursor (the mouse,
// or Left, Right, Home, End, Page Up and Page Down while the graph has the focus) is named
// with every series' value below the plot and to screen readers.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "day/DayDate.h"

class QWidget;

namespace kelvora {

struct TrendSeries {
  enum class Kind { Bars, Line, DashedLine, Points, LineAcrossGaps };
  QString name;  // in the legend and where the day under the cursor is read
  Kind kind = Kind::Line;
  bool rightAxis = false;
  int decimals = 0;                           // of the values as they are read
  QString unit;                               // after a value as it is read ("%"); may be empty
  std::vector<std::optional<double>> values;  // day by day from TrendData::first
};

struct TrendData {
  QString title;
  Date first{};
  int days = 0;
  QString leftAxis;   // the left axis' title
  QString rightAxis;  // the right axis' title; empty: no series is read against it
  // The left axis from 0 (amounts), or around the values (weights, whose changes are small).
  bool leftFromZero = true;
  // The right axis from 0 to this at least (a percentage: 100); 0 to fit its values.
  double rightAxisLeast = 0;
  std::vector<TrendSeries> series;
};

class TrendGraph {
 public:
  virtual ~TrendGraph() = default;
  // The graph's widget, a child of the parent it was made with.
  virtual QWidget* Widget() = 0;
  // Draws data from now on; the cursor stays on its date where data has it.
  virtual void Show(const TrendData& data) = 0;
  // The day under the cursor (from TrendData::first), and what is read of it.
  virtual std::optional<int> CursorDay() const = 0;
  virtual QString CursorText() const = 0;
};

}  // namespace kelvora
