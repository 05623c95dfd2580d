#include "view/FoodListBox.h"

#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QHash>
#include <QItemSelectionModel>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QtMath>
#include <algorithm>

#include "food/Foods.h"
#include "framework/Accessibility.h"

namespace kelvora {
namespace {

const QColor kLineColour(0, 0, 255);
// The code a food text begins with, as a food code. What comes before the ";" is short, and
// read without making a string of it: a list may be filled with thousands of foods.
FoodCode CodeOfText(const QString& text) {
  char head[16];
  std::size_t length = 0;
  for (QChar c : text) {
    if (c == u';' || length == sizeof head) break;
    head[length++] = c.toLatin1();
  }
  return static_cast<FoodCode>(FoodTextCode(std::string_view(head, length)));
}

const QColor kSelectedColour(255, 0, 0);
constexpr int kTextIndent = 2;

// The lines of every list laid out, kept for the run: a day repeats a few hundred foods, and
// the day windows and both lists of each show the same ones, so each text is measured once per
// font and width, and shaped once to be drawn, not once per list and paint. Emptied when it
// has grown large, or when the system's fonts change (a text may then take another font).
class LineLayouts {
 public:
  struct Layout {
    LineBreaks breaks;
    // The drawn text as glyphs, the top of the text at 0, once drawn.
    bool shaped = false;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    QList<QGlyphRun> glyphs;
  };

  // What it gives lasts until the next call.
  static Layout& Of(const QString& line, const QFont& font, int width) {
    return Run().Find(line, font, width);
  }

  // Draws line as its lines break, at the width it was measured in, with topLeft the top of
  // its text.
  static void Draw(QPainter* painter, const QPointF& topLeft, const QString& line,
                   const QFont& font, int width) {
    Layout& layout = Of(line, font, width);
    if (!layout.shaped || layout.direction != painter->layoutDirection()) {
      layout.glyphs =
          Shape(CFoodListBox::DrawnText(line), layout.breaks, font, painter->layoutDirection());
      layout.direction = painter->layoutDirection();
      layout.shaped = true;
    }
    for (const QGlyphRun& run : layout.glyphs) painter->drawGlyphRun(topLeft, run);
  }

 private:
  static constexpr qsizetype kMostLines = 10'000;
  // Wider than any line, within what a text layout measures.
  static constexpr qreal kUnlimited = 1'000'000;

  LineLayouts() {
    QObject::connect(qApp, &QGuiApplication::fontDatabaseChanged, [this] { fonts_.clear(); });
    // Fonts and glyphs go while the application's fonts are still there.
    qAddPostRoutine([] { Run().fonts_.clear(); });
  }

  static LineLayouts& Run() {
    static LineLayouts run;
    return run;
  }

  Layout& Find(const QString& line, const QFont& font, int width) {
    QHash<std::pair<int, QString>, Layout>& lines = fonts_[font];
    const std::pair<int, QString> key(width, line);
    auto found = lines.find(key);
    if (found == lines.end()) {
      if (lines.size() >= kMostLines) lines.clear();
      Layout layout;
      layout.breaks = LineBreaks::Of(CFoodListBox::MeasuredText(line), font, width);
      found = lines.insert(key, std::move(layout));
    }
    return *found;
  }

  // Each line of the drawn text as QPainter::drawText draws it, on its own, its baseline where
  // breaks puts it.
  static QList<QGlyphRun> Shape(const QString& drawn, const LineBreaks& breaks, const QFont& font,
                                Qt::LayoutDirection direction) {
    QTextOption option;
    option.setTextDirection(direction);
    option.setWrapMode(QTextOption::NoWrap);
    QList<QGlyphRun> glyphs;
    for (std::size_t k = 0; k < breaks.starts.size(); ++k) {
      const int start = breaks.starts[k];
      const int end = k + 1 < breaks.starts.size() ? breaks.starts[k + 1] : drawn.size();
      QTextLayout layout(drawn.mid(start, end - start), font);
      layout.setTextOption(option);
      layout.beginLayout();
      QTextLine line = layout.createLine();
      line.setLineWidth(kUnlimited);
      line.setPosition(QPointF(0, breaks.baselines[k] - line.ascent()));
      layout.endLayout();
      glyphs.append(layout.glyphRuns());
    }
    return glyphs;
  }

  QHash<QFont, QHash<std::pair<int, QString>, Layout>> fonts_;
};

class FoodLineDelegate : public QStyledItemDelegate {
 public:
  FoodLineDelegate(const FoodLineModel* model, CFoodListBox* list)
      : QStyledItemDelegate(list), model_(model), list_(list) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return QSize(option.rect.width(), list_->LineHeight(index.row()));
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    if (!index.isValid()) return;
    painter->save();
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    painter->setPen(selected ? kSelectedColour : kLineColour);
    const FoodLineModel::Line& line = model_->At(index.row());
    LineLayouts::Draw(painter, QPointF(option.rect.left() + kTextIndent, option.rect.top()),
                      line.text, list_->font(), line.width);
    if (option.state & QStyle::State_HasFocus) {
      painter->setPen(QPen(Qt::black, 1, Qt::DotLine));
      painter->setBrush(Qt::NoBrush);
      painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
  }

 private:
  const FoodLineModel* model_;
  const CFoodListBox* list_;
};

// One line of a food list: its drawn text, its description, and whether it is selected and
// the list's current line while the list has the focus.
class FoodLineAccessible : public PartAccessible {
 public:
  FoodLineAccessible(CFoodListBox* list, int row) : PartAccessible(list), row_(row) {}

  // A row number, not a model index, identifies the line, so it has to be checked against the
  // present count before Index() is used.
  bool isValid() const override { return List() != nullptr && row_ < List()->Count(); }
  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    if (t == QAccessible::Name) return Index().data(Qt::AccessibleTextRole).toString();
    if (t == QAccessible::Description)
      return Index().data(Qt::AccessibleDescriptionRole).toString();
    return {};
  }
  QRect rect() const override {
    if (!isValid() || !List()->isVisible()) return {};
    // Clipping to the viewport gives a half-visible line just its visible part. A line scrolled
    // out gives an empty rectangle, from which state() derives offscreen.
    const QRect line = List()->visualRect(Index()) & List()->viewport()->rect();
    if (line.isEmpty()) return {};
    return line.translated(List()->viewport()->mapToGlobal(QPoint(0, 0)));
  }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) {
      state.invalid = true;
      return state;
    }
    const CFoodListBox* list = List();
    state.selectable = true;
    state.focusable = true;
    state.selected = list->selectionModel()->isSelected(Index());
    state.focused = list->hasFocus() && list->currentIndex().row() == row_;
    state.offscreen = rect().isEmpty();
    state.invisible = !list->isVisible();
    return state;
  }

 private:
  CFoodListBox* List() const { return static_cast<CFoodListBox*>(Owner()); }
  QModelIndex Index() const { return List()->model()->index(row_, 0); }

  int row_;
};

// A food list: its lines as children, the current one its focus while it has the focus.
class FoodListAccessible : public QAccessibleWidget {
 public:
  explicit FoodListAccessible(CFoodListBox* list) : QAccessibleWidget(list, QAccessible::List) {}

  int childCount() const override { return List()->Count(); }
  QAccessibleInterface* child(int index) const override {
    if (index >= childCount()) return nullptr;
    // Lines that came, went or changed are other lines: new ones, so that no screen reader
    // goes on with what it kept of the old.
    if (seen_ != List()->LinesVersion()) {
      lines_.Clear();
      seen_ = List()->LinesVersion();
    }
    return lines_.Get(index, [&] { return new FoodLineAccessible(List(), index); });
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return lines_.IndexOf(child);
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QModelIndex line = List()->indexAt(List()->viewport()->mapFromGlobal(QPoint(x, y)));
    return line.isValid() ? child(line.row()) : nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    if (!List()->hasFocus() || !List()->currentIndex().isValid()) return nullptr;
    return child(List()->currentIndex().row());
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    if (List()->selectionMode() == QAbstractItemView::ExtendedSelection) {
      state.multiSelectable = true;
      state.extSelectable = true;
    }
    return state;
  }

 private:
  CFoodListBox* List() const { return static_cast<CFoodListBox*>(widget()); }

  mutable AccessibleParts lines_;
  mutable int seen_ = 0;
};

// Qt asks its factories about objects of many classes; null means this one does not handle the
// object.
QAccessibleInterface* FoodListFactory(const QString& className, QObject* object) {
  if (className != QLatin1String(CFoodListBox::staticMetaObject.className())) return nullptr;
  auto* list = qobject_cast<CFoodListBox*>(object);
  return list != nullptr ? new FoodListAccessible(list) : nullptr;
}

}  // namespace

LineBreaks LineBreaks::Of(const QString& text, const QFont& font, int width) {
  // As Qt's word-wrapped text (QFontMetrics::boundingRect, QPainter::drawText): lines break
  // between words, and a word wider than the line inside the word; each line begins on the
  // first whole pixel a leading below the text of the one before, whose height is its ascent
  // and descent (not QTextLine::height(), which is rounded up).
  // Most lines are a Latin text that fits: one line at the top, as high as the font.
  const bool plain = std::all_of(text.cbegin(), text.cend(),
                                 [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7f; });
  if (plain) {
    const QFontMetricsF metrics(font);
    if (metrics.horizontalAdvance(text) <= width) {
      LineBreaks one;
      one.starts.push_back(0);
      one.baselines.push_back(metrics.ascent());
      one.height = qCeil(metrics.ascent() + metrics.descent());
      return one;
    }
  }
  QTextLayout layout(text, font);
  QTextOption option(Qt::AlignLeft | Qt::AlignTop);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  const qreal leading = QFontMetricsF(font).leading();
  LineBreaks breaks;
  qreal bottom = -leading;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    const int top = qCeil(bottom + leading);
    breaks.starts.push_back(line.textStart());
    breaks.baselines.push_back(top + line.ascent());
    bottom = top + line.ascent() + line.descent();
  }
  layout.endLayout();
  breaks.height = qCeil(qMax<qreal>(bottom, 0));
  return breaks;
}

// The model is flat: a valid parent is a line, and lines have no children.
int FoodLineModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

QVariant FoodLineModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::DisplayRole) return CFoodListBox::DrawnText(At(index.row()).text);
  if (role == Qt::AccessibleTextRole) return CFoodListBox::SpokenText(At(index.row()).text);
  if (role == Qt::AccessibleDescriptionRole && describe_) return describe_(index.row());
  return {};
}

// A row equal to the count appends. An empty vector is turned away because Qt takes the last row
// inclusively: three lines at row 5 are announced as 5 to 7, while none would give a last row
// before the first.
void FoodLineModel::Insert(int row, std::vector<Line> lines) {
  if (lines.empty() || row < 0 || row > rowCount()) return;
  beginInsertRows(QModelIndex(), row, row + static_cast<int>(lines.size()) - 1);
  lines_.insert(lines_.begin() + row, std::make_move_iterator(lines.begin()),
                std::make_move_iterator(lines.end()));
  endInsertRows();
}

void FoodLineModel::Remove(int row, int count) {
  if (row < 0 || count <= 0 || count > rowCount() - row) return;
  beginRemoveRows(QModelIndex(), row, row + count - 1);
  lines_.erase(lines_.begin() + row, lines_.begin() + row + count);
  endRemoveRows();
}

// The whole Line is replaced, width and height included, so a new one with height -1 is measured
// again when next needed.
void FoodLineModel::Replace(int row, Line line) {
  if (row < 0 || row >= rowCount()) return;
  lines_[static_cast<std::size_t>(row)] = std::move(line);
  emit dataChanged(index(row), index(row));
}

// An already empty model sends no reset, which spares the view a repaint and the version counter a
// step.
void FoodLineModel::Clear() {
  if (lines_.empty()) return;
  beginResetModel();
  lines_.clear();
  endResetModel();
}

CFoodListBox::CFoodListBox(QWidget* parent)
    : QAbstractItemView(parent), model_(new FoodLineModel(this)) {
  InstallAccessibleFactory(&FoodListFactory);
  setModel(model_);
  setItemDelegate(new FoodLineDelegate(model_, this));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setFocusPolicy(Qt::StrongFocus);
  QPalette colours = palette();
  colours.setColor(QPalette::Base, Qt::white);
  colours.setColor(QPalette::Text, kLineColour);
  setPalette(colours);
  connect(model_, &QAbstractItemModel::modelReset, this, [this] { ++linesVersion_; });
  connect(model_, &QAbstractItemModel::rowsInserted, this, [this] { ++linesVersion_; });
  connect(model_, &QAbstractItemModel::rowsRemoved, this, [this] { ++linesVersion_; });
  connect(model_, &QAbstractItemModel::dataChanged, this, [this] { ++linesVersion_; });
  connect(model_, &QAbstractItemModel::rowsAboutToBeRemoved, this,
          [this](const QModelIndex&, int first, int last) {
            removedTop_ = first >= FirstShown() ? RowTop(first) : -1;
            removedHeight_ = HeightOf(first, last, viewport()->height());
          });
  connect(model_, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first) {
    const int shown = verticalScrollBar()->value();
    updateGeometries();
    if (verticalScrollBar()->value() == shown && first >= shown)
      ShiftLinesBelow(removedTop_, -removedHeight_);
    else
      viewport()->update();
  });
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    if (!settingSelection_) emit selectionChanged();
  });
  // Screen readers hear the line that gets the focus and the lines selected, as Qt's own
  // lists tell them.
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (current.isValid() && hasFocus() && !placingCurrent_)
              NotifyAccessible(this, QAccessible::Focus, current.row());
          });
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this](const QItemSelection& selected, const QItemSelection& deselected) {
            if (!selected.isEmpty() && selected.front().isValid())
              NotifyAccessible(this, QAccessible::SelectionAdd, selected.front().top());
            if (!deselected.isEmpty() && deselected.front().isValid())
              NotifyAccessible(this, QAccessible::SelectionRemove, deselected.front().top());
            // A line unselected (Ctrl+Space) is no longer the one the buttons act on.
            if (SelectedCount() == 0) PlaceCurrent();
          });
  connect(this, &QAbstractItemView::doubleClicked, this,
          [this](const QModelIndex& index) { emit lineDoubleClicked(index.row()); });
}

// Only the first semicolon counts: "12;Rye;dark" becomes "- Rye;dark". A text with no semicolon,
// or with one at its very start, is returned as it is.
QString CFoodListBox::DrawnText(const QString& line) {
  const qsizetype semicolon = line.indexOf(u';');
  if (semicolon <= 0) return line;
  return QStringLiteral("- ") + line.mid(semicolon + 1);
}

QString CFoodListBox::SpokenText(const QString& line) {
  const qsizetype semicolon = line.indexOf(u';');
  return semicolon <= 0 ? line : line.mid(semicolon + 1);
}

// Keeps one character before the semicolon where DrawnText puts its dash. The two must stay equal
// in length, or the break positions would cut the drawn text in the wrong places.
QString CFoodListBox::MeasuredText(const QString& line) {
  const qsizetype semicolon = line.indexOf(u';');
  if (semicolon <= 0) return line;
  return line.mid(semicolon - 1);
}

const LineBreaks& CFoodListBox::BreaksOf(const QString& line, int width) const {
  return LineLayouts::Of(line, font(), width).breaks;
}

FoodLineModel::Line CFoodListBox::NewLine(const QString& text, FoodCode code) const {
  return {text, code, width()};
}

int CFoodListBox::Count() const { return model_->rowCount(); }

QString CFoodListBox::LineText(int index) const {
  return index >= 0 && index < Count() ? model_->At(index).text : QString();
}

FoodCode CFoodListBox::LineCode(int index) const {
  return index >= 0 && index < Count() ? model_->At(index).code : FoodCode{0};
}

int CFoodListBox::LineHeight(int index) const {
  if (index < 0 || index >= Count()) return 0;
  const FoodLineModel::Line& line = model_->At(index);
  // Height is mutable so that this const getter can fill it in; a negative value means not
  // measured yet. Once set, it is read straight from the line.
  if (line.height < 0) line.height = BreaksOf(line.text, line.width).height;
  return line.height;
}

int CFoodListBox::AddLine(const QString& text) {
  InsertLine(Count(), text);
  return Count() - 1;
}

int CFoodListBox::AddLines(const QStringList& texts) {
  std::vector<FoodLineModel::Line> lines;
  lines.reserve(static_cast<std::size_t>(texts.size()));
  for (const QString& text : texts) lines.push_back(NewLine(text, CodeOfText(text)));
  model_->Insert(Count(), std::move(lines));
  return Count() - 1;
}

int CFoodListBox::AddLines(const QStringList& texts, const std::vector<FoodCode>& codes) {
  std::vector<FoodLineModel::Line> lines;
  const std::size_t count = std::min(static_cast<std::size_t>(texts.size()), codes.size());
  lines.reserve(count);
  for (std::size_t i = 0; i < count; ++i)
    lines.push_back(NewLine(texts[static_cast<qsizetype>(i)], codes[i]));
  model_->Insert(Count(), std::move(lines));
  return Count() - 1;
}

void CFoodListBox::InsertLine(int index, const QString& text) {
  InsertLine(index, text, CodeOfText(text));
}

void CFoodListBox::InsertLine(int index, const QString& text, FoodCode code) {
  std::vector<FoodLineModel::Line> lines;
  lines.push_back(NewLine(text, code));
  settingSelection_ = true;
  model_->Insert(index, std::move(lines));
  settingSelection_ = false;
}

void CFoodListBox::SetLineDescriber(FoodLineModel::Describer describe) {
  model_->SetDescriber(std::move(describe));
}

void CFoodListBox::RemoveLine(int index) {
  settingSelection_ = true;
  // The selection model would make a neighbour of the line current, a line not selected.
  placingCurrent_ = true;
  model_->Remove(index);
  clearSelection();
  placingCurrent_ = false;
  PlaceCurrent();
  settingSelection_ = false;
}

void CFoodListBox::InsertLines(int index, const QStringList& texts,
                               const std::vector<FoodCode>& codes) {
  std::vector<FoodLineModel::Line> lines;
  const std::size_t count = std::min(static_cast<std::size_t>(texts.size()), codes.size());
  lines.reserve(count);
  for (std::size_t i = 0; i < count; ++i)
    lines.push_back(NewLine(texts[static_cast<qsizetype>(i)], codes[i]));
  settingSelection_ = true;
  model_->Insert(index, std::move(lines));
  settingSelection_ = false;
}

void CFoodListBox::RemoveLines(int first, int count) {
  settingSelection_ = true;
  placingCurrent_ = true;
  model_->Remove(first, count);
  placingCurrent_ = false;
  PlaceCurrent();
  settingSelection_ = false;
}

void CFoodListBox::SetLineText(int index, const QString& text) {
  model_->Replace(index, NewLine(text, LineCode(index)));
}

// The model reset also invalidates current_, as it does any persistent index, so no old line comes
// back with the focus.
void CFoodListBox::Clear() {
  settingSelection_ = true;
  model_->Clear();
  settingSelection_ = false;
}

void CFoodListBox::SetSeveralSelectable(bool several) {
  setSelectionMode(several ? QAbstractItemView::ExtendedSelection
                           : QAbstractItemView::SingleSelection);
}

int CFoodListBox::Selection() const {
  const QItemSelection selected = selectionModel()->selection();
  if (selected.size() != 1 || selected.front().height() != 1) return -1;
  return selected.front().top();
}

int CFoodListBox::SelectedCount() const {
  int count = 0;
  for (const QItemSelectionRange& range : selectionModel()->selection()) count += range.height();
  return count;
}

std::vector<int> CFoodListBox::SelectedLines() const {
  std::vector<int> rows;
  // Ranges never overlap, but come in the order they were chosen.
  for (const QItemSelectionRange& range : selectionModel()->selection())
    for (int row = range.top(); row <= range.bottom(); ++row) rows.push_back(row);
  std::sort(rows.begin(), rows.end());
  return rows;
}

void CFoodListBox::SetSelection(int index) {
  settingSelection_ = true;
  if (index < 0 || index >= Count()) {
    clearSelection();
  } else {
    const QModelIndex line = model_->index(index);
    anchor_ = line;
    if (hasFocus()) {
      selectionModel()->setCurrentIndex(line, QItemSelectionModel::ClearAndSelect);
    } else {
      selectionModel()->select(line, QItemSelectionModel::ClearAndSelect);
    }
    scrollTo(line);
  }
  settingSelection_ = false;
}

void CFoodListBox::SelectLines(std::span<const int> rows) {
  if (rows.size() == 1) return SetSelection(rows.front());
  settingSelection_ = true;
  QItemSelection selection;
  for (std::size_t i = 0; i < rows.size();) {
    std::size_t j = i;
    while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1) ++j;
    if (rows[i] >= 0 && rows[j] < Count())
      selection.append(QItemSelectionRange(model_->index(rows[i]), model_->index(rows[j])));
    i = j + 1;
  }
  if (selection.isEmpty()) {
    clearSelection();
  } else {
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    anchor_ = selection.front().topLeft();
    const QModelIndex last = selection.back().bottomRight();
    if (hasFocus()) selectionModel()->setCurrentIndex(last, QItemSelectionModel::NoUpdate);
    scrollTo(last);
  }
  settingSelection_ = false;
}

void CFoodListBox::PlaceCurrent() {
  // The selected line; among several, the current one stays while it is one of them.
  QModelIndex line;
  if (hasFocus()) {
    const QItemSelection selected = selectionModel()->selection();
    if (!selected.isEmpty())
      line = selectionModel()->isSelected(currentIndex()) ? currentIndex()
                                                          : QModelIndex(selected.front().topLeft());
  }
  if (currentIndex() == line) return;
  // Quietly, without scrolling to it.
  const QSignalBlocker quiet(selectionModel());
  selectionModel()->setCurrentIndex(line, QItemSelectionModel::NoUpdate);
  viewport()->update();
}

void CFoodListBox::focusInEvent(QFocusEvent* event) {
  // Qt makes the first line current when none is; the selected line is the current one.
  placingCurrent_ = true;
  QAbstractItemView::focusInEvent(event);
  placingCurrent_ = false;
  PlaceCurrent();
  NotifyFocusedPartLater(this,
                         [this] { return currentIndex().isValid() ? currentIndex().row() : -1; });
}

void CFoodListBox::focusOutEvent(QFocusEvent* event) {
  QAbstractItemView::focusOutEvent(event);
  PlaceCurrent();
}

int CFoodListBox::FirstShown() const {
  // The value can briefly exceed the last row after lines go, until updateGeometries lowers the
  // range. The inner maximum keeps the upper bound at 0 for an empty list.
  return std::clamp(verticalScrollBar()->value(), 0, qMax(0, Count() - 1));
}

// Stops after the line that reaches the limit, so the result can pass it: lines of 14 with a limit
// of 30 give 42. Callers test whether the limit was reached and do not need the exact sum. A range
// whose last row precedes its first gives 0.
int CFoodListBox::HeightOf(int first, int last, int limit) const {
  int height = 0;
  for (int row = first; row <= last && height < limit; ++row) height += LineHeight(row);
  return height;
}

int CFoodListBox::RowTop(int row) const {
  const int first = FirstShown();
  const int room = viewport()->height();
  if (row >= first) {
    const int y = HeightOf(first, row - 1, room + 1);
    // Beyond the view the exact top is not worth measuring. With a view of 100, lines of 14 and
    // row 5 first, row 8 is at 42, but row 20 is put at 101 + 15 = 116: outside, and still in row
    // order.
    return y > room ? room + 1 + (row - first) : y;
  }
  // Upwards the line's own height is added to the limit, because a line is out of view only when
  // its bottom is too. With row 5 first and lines of 14, row 3 is at -28.
  const int above = HeightOf(row, first - 1, room + LineHeight(row) + 1);
  return above > room + LineHeight(row) ? -(above + (first - row)) : -above;
}

int CFoodListBox::RowAtY(int y) const {
  const int room = viewport()->height();
  int top = 0;
  for (int row = FirstShown(); row < Count() && top <= qMax(y, room); ++row) {
    // After the addition top is the bottom edge of this row, so with lines of 14 a y of 14 belongs
    // to the second row. A negative y would match the first shown row; indexAt rejects it
    // beforehand.
    top += LineHeight(row);
    if (y < top) return row;
  }
  return -1;
}

// Walks upwards while another whole line fits. With lines of 14 and a room of 50, row 9 gives 7,
// since three lines take 42 and a fourth would need 56. A line taller than the room gives itself.
int CFoodListBox::FirstEndingWithin(int row, int room) const {
  int first = row;
  int height = LineHeight(row);
  while (first > 0 && height + LineHeight(first - 1) <= room) height += LineHeight(--first);
  return first;
}

QRect CFoodListBox::visualRect(const QModelIndex& index) const {
  if (!index.isValid() || index.row() >= Count()) return {};
  return {0, RowTop(index.row()), viewport()->width(), LineHeight(index.row())};
}

void CFoodListBox::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (!index.isValid() || index.row() >= Count()) return;
  const int row = index.row();
  const int room = viewport()->height();
  int first = FirstShown();
  switch (hint) {
    case PositionAtTop:
      first = row;
      break;
    case PositionAtBottom:
      first = FirstEndingWithin(row, room);
      break;
    case PositionAtCenter:
      // Lets the line end half its height below the middle. In a view of 100 with lines of 14 the
      // room is 57, so three lines fit above it and it stands from 42 to 56.
      first = FirstEndingWithin(row, (room + LineHeight(row)) / 2);
      break;
    case EnsureVisible:
      if (row < first)
        first = row;
      else if (RowTop(row) + LineHeight(row) > room)
        first = FirstEndingWithin(row, room);
      break;
  }
  // The bar limits the value to its range, so near the end of the list a line asked for at the top
  // may stand lower.
  verticalScrollBar()->setValue(first);
}

QModelIndex CFoodListBox::indexAt(const QPoint& point) const {
  if (point.y() < 0 || point.x() < 0 || point.x() >= viewport()->width()) return {};
  const int row = RowAtY(point.y());
  return row < 0 ? QModelIndex() : model_->index(row);
}

QModelIndex CFoodListBox::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
  const int count = Count();
  if (count == 0) return {};
  const QModelIndex current = currentIndex();
  if (!current.isValid()) return model_->index(0);
  const int row = current.row();
  const int room = viewport()->height();
  int next = row;
  switch (action) {
    case MoveUp:
    case MovePrevious:
      next = row - 1;
      break;
    case MoveDown:
    case MoveNext:
      next = row + 1;
      break;
    case MoveHome:
      next = 0;
      break;
    case MoveEnd:
      next = count - 1;
      break;
    case MovePageUp:
      // The line a view higher, at least one line.
      next = qMin(row - 1, FirstEndingWithin(row, room));
      break;
    case MovePageDown:
      next = row;
      while (next + 1 < count && HeightOf(row, next + 1, room + 1) <= room) ++next;
      // The mirror of paging up: row 9 goes to 11 with the same heights, and the maximum
      // guarantees a step past a line that fills the view.
      next = qMax(row + 1, next);
      break;
    case MoveLeft:
    case MoveRight:
      break;
  }
  // Steps past either end, such as -1 from the first line, are brought back to the nearest row.
  // Left and right return the current row unchanged.
  return model_->index(std::clamp(next, 0, count - 1));
}

int CFoodListBox::horizontalOffset() const { return 0; }

// Positions are those of the view: it moves by lines, not by pixels.
int CFoodListBox::verticalOffset() const { return 0; }

bool CFoodListBox::isIndexHidden(const QModelIndex&) const { return false; }

void CFoodListBox::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
  const int room = viewport()->height();
  // The rectangle runs from where the selection starts to the point it goes to (the line the
  // keys moved to, or the mouse), which is in view.
  int top = RowAtY(std::clamp(rect.top(), 0, room - 1));
  int bottom = RowAtY(std::clamp(rect.bottom(), 0, room - 1));
  if (bottom < 0) bottom = Count() - 1;
  // A selection extended runs from its anchor, which may have scrolled out of view.
  if ((command & QItemSelectionModel::Current) && anchor_.isValid()) top = anchor_.row();
  if (top < 0 || Count() == 0) {
    selectionModel()->select(QItemSelection(), command);
    return;
  }
  selectionModel()->select(QItemSelection(model_->index(top), model_->index(bottom)), command);
}

QItemSelectionModel::SelectionFlags CFoodListBox::selectionCommand(const QModelIndex& index,
                                                                   const QEvent* event) const {
  const QItemSelectionModel::SelectionFlags command =
      QAbstractItemView::selectionCommand(index, event);
  // A line the keys move to or the mouse presses without Shift is where an extension starts.
  const bool chosen = event == nullptr || event->type() == QEvent::KeyPress ||
                      event->type() == QEvent::MouseButtonPress;
  if (index.isValid() && chosen && !(command & QItemSelectionModel::Current)) anchor_ = index;
  return command;
}

QRegion CFoodListBox::visualRegionForSelection(const QItemSelection& selection) const {
  QRegion region;
  for (const QItemSelectionRange& range : selection) {
    if (!range.isValid()) continue;
    const QRect first = visualRect(model_->index(range.top()));
    const QRect last = visualRect(model_->index(range.bottom()));
    // Lines span the full width, so the union of the first and last covers those between. Clipping
    // also removes the approximate positions RowTop gives to distant lines.
    region += (first | last) & viewport()->rect();
  }
  return region;
}

void CFoodListBox::updateGeometries() {
  QScrollBar* bar = verticalScrollBar();
  // The highest scroll value is the first row of the last full page. With 20 lines of 14 and a
  // view of 100, seven fit, so the range is 0 to 13 and a page is 7. Only lines near the end are
  // measured.
  const int lastPage = Count() == 0 ? 0 : FirstEndingWithin(Count() - 1, viewport()->height());
  bar->setRange(0, lastPage);
  bar->setSingleStep(1);
  // A page is as many lines as the last one holds, wherever the view is.
  bar->setPageStep(qMax(1, Count() - lastPage));
  QAbstractItemView::updateGeometries();
}

void CFoodListBox::scrollContentsBy(int, int dy) {
  // dy lines the other way: move the pixels of what stays in view, paint only what comes in.
  const int now = verticalScrollBar()->value();
  // Qt passes the old value minus the new. Scrolling from row 3 to 5 gives dy = -2 and before = 3,
  // and the pixels move up by the heights of rows 3 and 4.
  const int before = now + dy;
  const int room = viewport()->height();
  // If either row is no longer in the list, the distance cannot be measured, so everything is
  // repainted.
  if (dy == 0 || before < 0 || before >= Count() || now >= Count()) {
    viewport()->update();
    return;
  }
  const int moved = dy < 0 ? HeightOf(before, now - 1, room) : HeightOf(now, before - 1, room);
  if (moved >= room)
    viewport()->update();
  else
    viewport()->scroll(0, dy < 0 ? -moved : moved);
}

void CFoodListBox::paintEvent(QPaintEvent* event) {
  if (Count() == 0) return;
  QPainter painter(viewport());
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  // The view's own option may carry the focus state; it is stripped here so that just the current
  // line gets the dotted frame.
  const QStyle::State base = option.state & ~(QStyle::State_Selected | QStyle::State_HasFocus);
  const int current = hasFocus() && currentIndex().isValid() ? currentIndex().row() : -1;
  const int room = viewport()->height();
  const QRegion& asked = event->region();
  for (int row = FirstShown(), top = 0; row < Count() && top < room; ++row) {
    const QModelIndex index = model_->index(row);
    option.rect = QRect(0, top, viewport()->width(), LineHeight(row));
    top += option.rect.height();
    // A scroll asks for a strip, a new selection for a line: paint those lines alone.
    if (!asked.intersects(option.rect)) continue;
    option.state = base;
    if (selectionModel()->isSelected(index)) option.state |= QStyle::State_Selected;
    if (row == current) option.state |= QStyle::State_HasFocus;
    itemDelegate()->paint(&painter, option, index);
  }
}

void CFoodListBox::reset() {
  QAbstractItemView::reset();
  // Nothing shown stays: lines added next must not move the old pixels.
  updateGeometries();
  viewport()->update();
}

void CFoodListBox::rowsInserted(const QModelIndex& parent, int start, int end) {
  QAbstractItemView::rowsInserted(parent, start, end);
  const int shown = verticalScrollBar()->value();
  updateGeometries();
  // Pixels can be shifted just when the scroll position held and the new lines start at or below
  // the first shown row. Lines added under the visible part then cost no painting, as
  // ShiftLinesBelow returns at once.
  if (verticalScrollBar()->value() == shown && start >= shown)
    ShiftLinesBelow(RowTop(start), HeightOf(start, end, viewport()->height()));
  else
    viewport()->update();
}

void CFoodListBox::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                               const QList<int>& roles) {
  QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
  // A new text may wrap to another height, which can change the last page and moves the lines
  // below it, hence a repaint from the changed line to the bottom.
  updateGeometries();
  RepaintFrom(topLeft.row());
}

void CFoodListBox::ShiftLinesBelow(int y, int dy) {
  const int room = viewport()->height();
  if (y < 0 || y >= room) return;
  // The rectangle confines the move to the part from y down. A positive dy opens a gap at y for
  // new lines; a negative one covers the removed lines and uncovers a strip at the bottom.
  viewport()->scroll(0, dy, QRect(0, y, viewport()->width(), room - y));
}

void CFoodListBox::RepaintFrom(int row) {
  // A changed line above the view has a negative top, so the repaint then starts at the view's
  // upper edge.
  const int top = qMax(0, RowTop(row));
  if (top < viewport()->height())
    viewport()->update(0, top, viewport()->width(), viewport()->height() - top);
}

}  // namespace kelvora
