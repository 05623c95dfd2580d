/*
 * Presents a graph to screen readers as a chart whose children are its bars or slices. Qt asks
 * GraphFactory for an interface, which makes a GraphAccessible for the graph; that one makes a
 * GraphPointAccessible for a point when it is first asked for and keeps its id. Names and counts
 * are read from the graph at each call, so a redrawn graph needs no update here.
 */
#include "controls/GraphAccessible.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <vector>

#include "controls/GraphControl.h"
#include "framework/Accessibility.h"

namespace kelvora {
namespace {

QRect GlobalRect(const QWidget* widget) {
  if (widget == nullptr || !widget->isVisible()) return {};
  return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// One bar or slice: a picture with a name, where the whole graph is (the chart does not say
// where its items lie).
class GraphPointAccessible : public QAccessibleInterface {
 public:
  GraphPointAccessible(GraphControl* graph, int index) : graph_(graph), index_(index) {}

  // A point can outlive its place: after a redraw with 3 points, the interface of index 5 still
  // exists but is no longer valid, and text() gives nothing instead of reading past the end.
  bool isValid() const override {
    return graph_ && index_ < static_cast<int>(graph_->DrawnPoints().size());
  }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return graph_ ? graph_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(graph_.data());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name || !isValid()) return {};
    return graph_->DrawnPoints()[static_cast<std::size_t>(index_)];
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return GlobalRect(graph_.data()); }
  QAccessible::Role role() const override { return QAccessible::Graphic; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.readOnly = true;
    state.invisible = !graph_ || !graph_->isVisible();
    return state;
  }

 private:
  // Becomes null when the graph is destroyed, which the methods here test for, since a point may
  // still be asked about then.
  QPointer<GraphControl> graph_;
  int index_;
};

class GraphAccessible : public QAccessibleWidget {
 public:
  explicit GraphAccessible(GraphControl* graph) : QAccessibleWidget(graph, QAccessible::Chart) {}
  // The points were registered with Qt, which holds them by id, so they are deleted through Qt and
  // not with delete.
  ~GraphAccessible() override {
    for (QAccessible::Id id : points_) QAccessible::deleteAccessibleInterface(id);
  }

  QString text(QAccessible::Text t) const override {
    // A name set on the widget wins; the drawn title only fills in for a missing one.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
      return Graph()->DrawnTitle();
    if (t == QAccessible::Description && Graph()->ShowsNoData())
      return QString::fromLatin1(GraphControl::kNoData);
    return QAccessibleWidget::text(t);
  }
  int childCount() const override { return static_cast<int>(Graph()->DrawnPoints().size()); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    const auto at = static_cast<std::size_t>(index);
    // Ids are made on demand and 0 marks a point not asked for yet. If the first call is for index
    // 3, the vector grows to 4 entries and 0 to 2 stay 0. It never shrinks, so a point that
    // returns after a redraw gets its old interface back.
    if (points_.size() <= at) points_.resize(at + 1, 0);
    if (points_[at] == 0) {
      points_[at] =
          QAccessible::registerAccessibleInterface(new GraphPointAccessible(Graph(), index));
    }
    return QAccessible::accessibleInterface(points_[at]);
  }
  // Looks only among the points already made; a child that child() never handed out cannot be one
  // of ours.
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (std::size_t i = 0; i < points_.size(); ++i)
      if (points_[i] != 0 && QAccessible::accessibleInterface(points_[i]) == child)
        return static_cast<int>(i);
    return -1;
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

 private:
  GraphControl* Graph() const { return static_cast<GraphControl*>(widget()); }

  mutable std::vector<QAccessible::Id> points_;
};

QAccessibleInterface* GraphFactory(const QString& className, QObject* object) {
  // Null tells Qt that this factory does not serve the class, so that others get their turn.
  if (className != QLatin1String(GraphControl::staticMetaObject.className())) return nullptr;
  auto* graph = qobject_cast<GraphControl*>(object);
  return graph != nullptr ? new GraphAccessible(graph) : nullptr;
}

}  // namespace

void InstallGraphAccessible() { InstallAccessibleFactory(&GraphFactory); }

}  // namespace kelvora
