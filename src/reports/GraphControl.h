// The graph control: a set of points, each with a value, a label and a legend, drawn with
// Qt Charts either as a pie of shares (each slice labelled with its percentage, the shown
// percentages adding up to 100, the legends beside it) or as bars lying across, named in
// front and valued at their ends, over a value axis. Each point has its colour, the same in
// both: point i's bar and slice match, so that bars naming points can serve as the legend of
// a pie of the same points.
//
// Properties set by name (nothing is read back):
//   DataReset  integer 1   forgets the values (all 0) and starts them at the first point
//                          again; labels, legends and title stay
//   NumPoints  integer     number of points, 1..kMaxPoints
//   LabelText  text        label of the next point in turn
//   LegendText text        legend of the next point in turn
//   GraphData  float       value of the next point in turn
//   GraphTitle text        title shown above the graph
//   DrawMode   integer 3   draws the graph now from the data held
// Labels, legends and values each keep their own running position, which goes back to the
// first point after the last. Other values of DataReset and DrawMode change nothing.
//
// The picture changes only when the graph is drawn: when it is first shown, and at every
// DrawMode 3 (so a dialog fills a graph before showing it and it draws on its first paint).
// The chart is made at the first drawing, not before.
//
// A share graph whose values add up to nothing positive draws an empty circle with
// "No data"; negative and non-finite values count as 0 there. Bars name their points by
// label, else by legend.
//
// Event: "CLICK", a click of the left mouse button on the graph.
//
// Screen readers find a chart named by its title and described by all its points, its
// points as children named by what the graph shows of them ("Protein 119", "Fat 45%"),
// renewed at each drawing. Tab stops at the graph (a dotted frame shows it); the arrow keys,
// Home and End then go from point to point, each told as the focus.
//
// Stored initial properties read: 0 name, 16 number of points, 26 graph type (2: shares),
// 28 share labels (4: percentages, else the point's label), 30 title. The others are parsed
// by their width and keep no meaning here.
#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <span>
#include <vector>

#include "base/Catalogue.h"
#include "controls/GraphProperties.h"
#include "framework/CustomControl.h"
#include "framework/DialogTemplate.h"

QT_BEGIN_NAMESPACE
class QChart;
class QChartView;
class QGraphicsEllipseItem;
class QGraphicsSimpleTextItem;
QT_END_NAMESPACE

namespace kelvora {

// The names of its properties are those of GraphProperties (kSpokenNames: SetSpokenNames from
// one text, the names one a line).
class GraphControl : public CustomControl, public GraphProperties {
  Q_OBJECT

 public:
  static constexpr int kDefaultPoints = 5;
  static constexpr int kMaxPoints = 256;
  static constexpr const char* kNoData = N_("No data");

  static StoredWidthTable StoredWidths();
  // The factory RegisterCustomControl is given; kStyleBorder draws a frame.
  static QWidget* Make(const ControlTemplate& t, QWidget* parent);

  explicit GraphControl(QWidget* parent = nullptr, std::span<const std::uint8_t> initial = {},
                        bool bordered = false);
  ~GraphControl() override;

  bool SetProperty(const QString& name, const PropertyValue& value) override;

  // The data held.
  int NumPoints() const { return static_cast<int>(values_.size()); }
  const std::vector<double>& Values() const { return values_; }
  const std::vector<QString>& Labels() const { return labels_; }
  const std::vector<QString>& Legends() const { return legends_; }
  const QString& Title() const { return title_; }
  bool IsShare() const { return share_; }

  // The chart as last drawn; null until the first drawing.
  QChart* Chart() const { return chart_; }
  // How many times it has been drawn.
  int Drawings() const { return drawings_; }
  // Drawn as a share graph with nothing to share: no series, an empty circle and kNoData.
  bool ShowsNoData() const { return noData_; }
  // The title and the points as last drawn, in words: each point's label (else legend) and
  // its value, or its share for a share graph. Empty until the first drawing.
  const QString& DrawnTitle() const { return drawnTitle_; }
  const std::vector<QString>& DrawnPoints() const { return drawnPoints_; }
  // What screen readers call the points that show neither label nor legend (a pie of bare
  // percentages), point by point; for the drawings that follow.
  void SetSpokenNames(std::vector<QString> names) { spokenNames_ = std::move(names); }
  // The point the keys have reached, from 0; -1 before the first key.
  int CurrentPoint() const { return current_; }

  QSize sizeHint() const override;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void SetNumPoints(int count);
  void Draw();
  void DrawShares();
  void DrawBars();
  void PlaceNoData();
  QRect ChartRect() const;
  std::vector<QString> PointTexts() const;
  void AnnounceDrawing();

  std::vector<double> values_;
  std::vector<QString> labels_;
  std::vector<QString> legends_;
  std::size_t valueAt_ = 0;
  std::size_t labelAt_ = 0;
  std::size_t legendAt_ = 0;
  QString title_;
  bool share_ = false;
  bool percentLabels_ = false;
  bool bordered_ = false;
  bool drawn_ = false;
  bool pressed_ = false;
  bool noData_ = false;
  int drawings_ = 0;
  QString drawnTitle_;
  std::vector<QString> drawnPoints_;
  std::vector<QString> spokenNames_;
  QChart* chart_ = nullptr;  // owned by view_
  QChartView* view_ = nullptr;
  QGraphicsEllipseItem* noDataCircle_ = nullptr;  // owned by chart_
  QGraphicsSimpleTextItem* noDataText_ = nullptr;
  QWidget* focusFrame_ = nullptr;
  int current_ = -1;
};

}  // namespace kelvora
