// The value table of a day window as one control: a tab stop over the table's labels, in
// which the arrow keys move from cell to cell (the cell is framed while it has the focus).
// Screen readers find a table of five rows (weight ... fat) and three columns (Food Item,
// Meal Total, Day Total) whose cells are named with their row, column, value and unit
// ("Calories, Meal Total: 250 calories"). The table's own name is what the day window last
// announced, which ends in the day's calories.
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

  const QString& Summary() const { return summary_; }
  // Makes text the summary and tells screen readers (an announcement where Qt has one, and
  // always the change of the table's name).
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
  QString summary_;
};

}  // namespace kelvora
