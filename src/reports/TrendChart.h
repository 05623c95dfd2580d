// The trend graph (controls/TrendGraph.h) drawn with Qt Charts: bars, lines broken at the days
// without a value, points, a date axis below and value axes beside the plot, and the day under
// the cursor read below the plot. It lives in the module of printing and graphs.
#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "controls/TrendGraph.h"

QT_BEGIN_NAMESPACE
class QChart;
class QChartView;
class QGraphicsLineItem;
class QLabel;
QT_END_NAMESPACE

namespace kelvora {

class TrendChart : public QWidget, public TrendGraph {
 public:
  explicit TrendChart(QWidget* parent = nullptr);
  ~TrendChart() override;

  QWidget* Widget() override { return this; }
  void Show(const TrendData& data) override;
  std::optional<int> CursorDay() const override { return cursor_; }
  QString CursorText() const override;

  QChart* Chart() const { return chart_; }
  // How many times the graph has been drawn since it was made.
  int Drawings() const { return drawings_; }
  // Puts the cursor on day (kept within the days; nothing: no cursor).
  void SetCursorDay(std::optional<int> day);

  QSize sizeHint() const override { return {480, 260}; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Draw();
  void PlaceCursor();
  void FitDateAxis();

  TrendData data_;
  std::optional<int> cursor_;
  int drawings_ = 0;
  QChart* chart_;  // owned by view_
  QChartView* view_;
  QLabel* readout_;
  QGraphicsLineItem* cursorLine_;  // owned by chart_
};


}  // namespace kelvora
