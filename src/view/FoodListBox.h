// The list of a day window's foods or of a meal's entries. Each line is a food text
// ("code;name"); it is drawn as a dash, a blank and the text after the first ";", word-wrapped
// in blue (the selected line in red, the background never filled), and is as high as its
// wrapped text measured at the list's outer width.
//
// Each line keeps the code of the food it stands for beside its text.
//
// Screen readers find a list of its lines, each named by its text after the ";" (without the
// drawn dash, which a synthesiser would say) and described as SetLineDescriber says, and
// hear the line that gets the focus and the one selected. They take the current line for
// the focused one, so the current line is the selected one, which the day window's buttons
// act on: the list has a current line only while it has the focus and a line is selected.
// With none selected, the list itself has the focus, and an arrow key selects a line.
#pragma once

#include <QAbstractItemView>
#include <QAbstractListModel>
#include <QFont>
#include <QPersistentModelIndex>
#include <QStringList>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "food/FoodTable.h"

namespace kelvora {

// Where a text wraps in a width, as Qt's word-wrapped drawing lays it out: the first
// character and the baseline of each of its lines, and the height of them all. A word wider
// than the width breaks inside the word.
struct LineBreaks {
  static LineBreaks Of(const QString& text, const QFont& font, int width);
  std::vector<int> starts;
  std::vector<qreal> baselines;
  int height = 0;
};

// The lines of a list. A line's height is measured when it is first needed, in the width
// the list had when the line was added.
class FoodLineModel : public QAbstractListModel {
  Q_OBJECT
 public:
  struct Line {
    QString text;
    FoodCode code = 0;
    int width = 0;
    mutable int height = -1;  // not measured yet
  };

  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  // What screen readers say after a line's text (Qt::AccessibleDescriptionRole): asked for
  // each time, so it is never stale.
  using Describer = std::function<QString(int row)>;
  void SetDescriber(Describer describe) { describe_ = std::move(describe); }

  const Line& At(int row) const { return lines_[static_cast<std::size_t>(row)]; }
  void Insert(int row, std::vector<Line> lines);
  void Remove(int row, int count = 1);
  void Replace(int row, Line line);
  void Clear();

 private:
  std::vector<Line> lines_;
  Describer describe_;
};

// The list scrolls by whole lines, so that what it shows and where depend only on the lines
// near the view: adding, removing or changing one line lays out that line alone, and a long
// list is measured only as far as it is seen.
class CFoodListBox : public QAbstractItemView {
  Q_OBJECT
 public:
  explicit CFoodListBox(QWidget* parent = nullptr);

  int Count() const;
  // Goes up whenever lines come, go or change: screen readers' lines are made anew then.
  int LinesVersion() const { return linesVersion_; }
  QString LineText(int index) const;
  // The food the line stands for (0 past the end).
  FoodCode LineCode(int index) const;
  // The line's height, as measured at the list's width when the line was added.
  int LineHeight(int index) const;
  // Append one line or many (one repaint); give the index of the last line appended. A line
  // given without its code stands for the food whose code its text begins with; codes has
  // one code for each text.
  int AddLine(const QString& text);
  int AddLines(const QStringList& texts);
  int AddLines(const QStringList& texts, const std::vector<FoodCode>& codes);
  // Insert before index (Count() appends), remove or change one line (which keeps its code).
  void InsertLine(int index, const QString& text);
  void InsertLine(int index, const QString& text, FoodCode code);
  void RemoveLine(int index);
  // Insert lines before index, or remove count lines from first on, in one go; the lines
  // selected stay selected, and no selectionChanged is sent.
  void InsertLines(int index, const QStringList& texts, const std::vector<FoodCode>& codes);
  void RemoveLines(int first, int count);
  void SetLineText(int index, const QString& text);
  void Clear();
  // Gives screen readers a description of each line (its values, say), asked for as they
  // read it.
  void SetLineDescriber(FoodLineModel::Describer describe);

  // Lets the user select several lines (the list takes one unless told so).
  void SetSeveralSelectable(bool several);
  // The selected line, or -1 when none or several are selected. Setting it (-1 for none)
  // sends no selectionChanged.
  int Selection() const;
  void SetSelection(int index);
  // The selected lines, in order, and how many they are; setting them (in order) sends no
  // selectionChanged and scrolls to the last of them.
  std::vector<int> SelectedLines() const;
  int SelectedCount() const;
  void SelectLines(std::span<const int> rows);

  // The text a line is drawn as: from the character before the first ";", that character a
  // dash and the ";" a blank.
  static QString DrawnText(const QString& line);
  // The text screen readers say for a line: what follows its first ";".
  static QString SpokenText(const QString& line);
  // The text a line is measured by: from the character before the first ";" to its end.
  static QString MeasuredText(const QString& line);
  // How the measured text of line wraps in width; the line is drawn with the same breaks.
  // Kept for the run and shared by every list; what it gives lasts until the next call.
  const LineBreaks& BreaksOf(const QString& line, int width) const;

  QRect visualRect(const QModelIndex& index) const override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  QModelIndex indexAt(const QPoint& point) const override;

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 signals:
  // The user selected another line (keys or mouse).
  void selectionChanged();
  void lineDoubleClicked(int index);

 protected:
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  int horizontalOffset() const override;
  int verticalOffset() const override;
  bool isIndexHidden(const QModelIndex& index) const override;
  void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
  QItemSelectionModel::SelectionFlags selectionCommand(
      const QModelIndex& index, const QEvent* event = nullptr) const override;
  QRegion visualRegionForSelection(const QItemSelection& selection) const override;
  void updateGeometries() override;
  void scrollContentsBy(int dx, int dy) override;
  void paintEvent(QPaintEvent* event) override;
  void reset() override;
  void rowsInserted(const QModelIndex& parent, int start, int end) override;
  void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                   const QList<int>& roles = QList<int>()) override;

 private:
  FoodLineModel::Line NewLine(const QString& text, FoodCode code) const;
  // Makes the selected line the current one while the list has the focus; else none.
  void PlaceCurrent();
  // The line at the top of the view.
  int FirstShown() const;
  // Where line row begins in the view; lines more than a view away are only placed outside it.
  int RowTop(int row) const;
  // The line at y of the view, or -1 below the last line.
  int RowAtY(int y) const;
  // The height of lines first to last, counted up to limit at most.
  int HeightOf(int first, int last, int limit) const;
  // The first line from which line row still ends within room pixels (row itself at least).
  int FirstEndingWithin(int row, int room) const;
  // Lines were inserted (dy > 0, their height) or removed (dy < 0) at y of the view, the view
  // not scrolled: the pixels below move by dy and only what they uncover is painted.
  void ShiftLinesBelow(int y, int dy);
  // After lines changed at line row: repaint from its top down.
  void RepaintFrom(int row);

  FoodLineModel* model_;
  // Where a selection of several lines runs from: the line last chosen without Shift.
  mutable QPersistentModelIndex anchor_;
  bool settingSelection_ = false;
  bool placingCurrent_ = false;  // Qt moves the current line: not told to screen readers
  int removedTop_ = 0;
  int linesVersion_ = 0;
  int removedHeight_ = 0;
};

}  // namespace kelvora
