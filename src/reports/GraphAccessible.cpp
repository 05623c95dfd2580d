/*
 * Presents a drawn graph to Qt's accessibility as a chart whose children are its points. The
 * factory makes the chart's interface, which creates a child for a point when asked for it. Chart
 * and children keep no texts of their own: names, count and focus are read from the GraphControl
 * at each call, so they follow the latest drawing.
 */
#include "reports/GraphAccessible.h"

#include <QAccessibleWidget>
#include <QStringList>

#include "framework/Accessibility.h"
#include "framework/Texts.h"
#include "reports/GraphControl.h"

namespace kelvora {
namespace {

// One bar or slice: a picture with a name, where the whole graph is (the chart does not say
// where its items lie).
class GraphPointAccessible : public PartAccessible {
 public:
  GraphPointAccessible(GraphControl* graph, int index) : PartAccessible(graph), index_(index) {}

  // A redraw can leave fewer points: a part with index 4 is valid among five points, but not once
  // three are drawn (4 < 3 fails).
  bool isValid() const override {
    return Graph() != nullptr && index_ < static_cast<int>(Graph()->DrawnPoints().size());
  }
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name || !isValid()) return {};
    return Graph()->DrawnPoints()[static_cast<std::size_t>(index_)];
  }
  QRect rect() const override { return OwnerRect(); }
  QAccessible::Role role() const override { return QAccessible::Graphic; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.readOnly = true;
    state.focusable = true;
    state.invisible = Graph() == nullptr || !Graph()->isVisible();
    state.focused = Graph() != nullptr && Graph()->hasFocus() && Graph()->CurrentPoint() == index_;
    return state;
  }

 private:
  GraphControl* Graph() const { return static_cast<GraphControl*>(Owner()); }

  int index_;
};

class GraphAccessible : public QAccessibleWidget {
 public:
  explicit GraphAccessible(GraphControl* graph) : QAccessibleWidget(graph, QAccessible::Chart) {}

  QString text(QAccessible::Text t) const override {
    // Its title names it, not a text beside it that its dialog would give it.
    if (t == QAccessible::Name && !Graph()->DrawnTitle().isEmpty()) return Graph()->DrawnTitle();
    if (t == QAccessible::Description) {
      if (Graph()->ShowsNoData()) return TrText(GraphControl::kNoData);
      // All of it at once, for the screen reader that comes to it.
      QStringList points;
      for (const QString& point : Graph()->DrawnPoints()) points << point;
      return points.join(QStringLiteral(", "));
    }
    return QAccessibleWidget::text(t);
  }
  int childCount() const override { return static_cast<int>(Graph()->DrawnPoints().size()); }
  // Goes through points_, so that indexOfChild can find the same part again.
  QAccessibleInterface* child(int index) const override {
    if (index >= childCount()) return nullptr;
    return points_.Get(index, [&] { return new GraphPointAccessible(Graph(), index); });
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return points_.IndexOf(child);
  }
  // All points report the graph's whole rectangle, so a position cannot tell one from another.
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  // The graph sets its current point to -1 when it gains focus, so no child has the focus until a
  // key picks a point.
  QAccessibleInterface* focusChild() const override {
    return Graph()->hasFocus() && Graph()->CurrentPoint() >= 0 ? child(Graph()->CurrentPoint())
                                                               : nullptr;
  }

 private:
  GraphControl* Graph() const { return static_cast<GraphControl*>(widget()); }

  // Mutable because child() is const but may add a part.
  mutable AccessibleParts points_;
};

// Qt tries an object's class name first, then those of its base classes; null for other names
// leaves them to other factories.
QAccessibleInterface* GraphFactory(const QString& className, QObject* object) {
  if (className != QLatin1String(GraphControl::staticMetaObject.className())) return nullptr;
  auto* graph = qobject_cast<GraphControl*>(object);
  return graph != nullptr ? new GraphAccessible(graph) : nullptr;
}

}  // namespace

void InstallGraphAccessible() { InstallAccessibleFactory(&GraphFactory); }

}  // namespace kelvora
