// The value table of a day window as one control: a tab stop over the table's labels, in
// which the arrow keys move from cell to cell (the cell is framed while it has the focus).
// Screen readers find a table named "Values" of five rows (weight ... fat) and three
// columns (Food Item, Meal Total, Day Total) whose cells are named with their row, column,
// value and unit ("Calories, Meal Total: 250 calories"), so that they need no headers; the
// cell that has the focus is told when the table gets it and at each move.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>

#include "food/FoodTable.h"
#include "view/ViewLayout.h"

namespace kelvora {

class ValueTable : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kRows = kNutrientCount;
  static constexpr int kColumns = kValueColumns;

  using Column = std::array<QLabel*, kRows>;
  using Cells = std::array<std::array<QLabel*, kColumns>, kRows>;
  // The labels it reads, all children of parent: row names, value cells, units, and the
  // group boxes that head the three value columns.
  ValueTable(QWidget* parent, const Column& rowLabels, const Cells& cells, const Column& units,
             const std::array<QGroupBox*, kColumns>& headings);

  QString RowName(int row) const;
  QString ColumnName(int column) const;
  QString CellText(int row, int column) const;
  // "Calories, Meal Total: 250 calories"; without value and unit when the cell is empty.
  QString CellName(int row, int column) const;
  // The cell's label, or null.
  QLabel* CellLabel(int row, int column) const;
  QLabel* RowLabel(int row) const;
  QGroupBox* ColumnHeading(int column) const;

  int CurrentRow() const { return row_; }
  int CurrentColumn() const { return column_; }

  // Says what the day window's last step did to the day, whatever has the focus.
  void Announce(const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void MoveTo(int row, int column);

  std::array<QPointer<QLabel>, kRows> rowLabels_;
  std::array<std::array<QPointer<QLabel>, kColumns>, kRows> cells_;
  std::array<QPointer<QLabel>, kRows> units_;
  std::array<QPointer<QGroupBox>, kColumns> headings_;
  int row_ = 0;
  int column_ = 0;
};

}  // namespace kelvora
