/*
 * Puts one focusable widget over a grid of labels owned elsewhere and keeps track of a current
 * cell in it. Keys move that cell through MoveTo, which clamps the position, repaints the dotted
 * frame and tells screen readers. Names and texts are read from the labels at each call, so they
 * follow whatever the labels show. A cell is reported as row times columns plus column, and the
 * accessible table must number its children the same way.
 */
#include "view/ValueTable.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPen>
#include <algorithm>

#include "framework/Accessibility.h"
#include "framework/Texts.h"
#include "ids/StringIds.h"

namespace kelvora {
namespace {

QString TextOf(const QLabel* label) { return label != nullptr ? label->text() : QString(); }

}  // namespace

ValueTable::ValueTable(QWidget* parent, const Column& rowLabels, const Cells& cells,
                       const Column& units, const std::array<QGroupBox*, kColumns>& headings)
    : QWidget(parent) {
  // The plain pointers go into QPointer members, which turn null when a label is destroyed. The
  // lookups below then return null, and the text methods an empty string.
  for (int r = 0; r < kRows; ++r) {
    const auto row = static_cast<std::size_t>(r);
    rowLabels_[row] = rowLabels[row];
    units_[row] = units[row];
    for (std::size_t c = 0; c < kColumns; ++c) cells_[row][c] = cells[row][c];
  }
  for (std::size_t c = 0; c < kColumns; ++c) headings_[c] = headings[c];
  // Over the labels, drawing nothing but the frame of the current cell.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // The focus comes by Tab only; clicks go through to what lies below.
  setFocusPolicy(Qt::TabFocus);
  setAccessibleName(LoadText(ids::kStrValueTableName));
}

QLabel* ValueTable::CellLabel(int row, int column) const {
  if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return nullptr;
  return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

QLabel* ValueTable::RowLabel(int row) const {
  return row >= 0 && row < kRows ? rowLabels_[static_cast<std::size_t>(row)].data() : nullptr;
}

QGroupBox* ValueTable::ColumnHeading(int column) const {
  return column >= 0 && column < kColumns ? headings_[static_cast<std::size_t>(column)].data()
                                          : nullptr;
}

QString ValueTable::RowName(int row) const { return TextOf(RowLabel(row)); }

QString ValueTable::ColumnName(int column) const {
  const QGroupBox* heading = ColumnHeading(column);
  return heading != nullptr ? heading->title() : QString();
}

QString ValueTable::CellText(int row, int column) const { return TextOf(CellLabel(row, column)); }

QString ValueTable::CellName(int row, int column) const {
  const QString value = CellText(row, column);
  if (value.isEmpty()) return RowName(row) + QStringLiteral(", ") + ColumnName(column);
  const QString unit = row >= 0 && row < kRows ? TextOf(units_[static_cast<std::size_t>(row)]) : "";
  return LoadText(ids::kStrValueCellName).arg(RowName(row), ColumnName(column), value, unit);
}

void ValueTable::Announce(const QString& text) { kelvora::Announce(this, text); }

void ValueTable::MoveTo(int row, int column) {
  // Moves stop at the edges instead of wrapping: Right in the last column is clamped back to the
  // same cell, and the next test then returns without a repaint or a notification.
  row = std::clamp(row, 0, kRows - 1);
  column = std::clamp(column, 0, kColumns - 1);
  if (row == row_ && column == column_) return;
  row_ = row;
  column_ = column;
  update();
  // With three columns, row 2 and column 1 give 2 * 3 + 1 = 7.
  NotifyAccessible(this, QAccessible::Focus, row_ * kColumns + column_);
}

void ValueTable::keyPressEvent(QKeyEvent* event) {
  // Combinations with Alt, Ctrl or Meta are left to the base class, so that shortcuts do not move
  // the cell.
  if (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) {
    QWidget::keyPressEvent(event);
    return;
  }
  switch (event->key()) {
    case Qt::Key_Up:
      MoveTo(row_ - 1, column_);
      break;
    case Qt::Key_Down:
      MoveTo(row_ + 1, column_);
      break;
    case Qt::Key_Left:
      MoveTo(row_, column_ - 1);
      break;
    case Qt::Key_Right:
      MoveTo(row_, column_ + 1);
      break;
    case Qt::Key_Home:
      MoveTo(row_, 0);
      break;
    case Qt::Key_End:
      MoveTo(row_, kColumns - 1);
      break;
    default:
      QWidget::keyPressEvent(event);
  }
}

void ValueTable::paintEvent(QPaintEvent*) {
  const QLabel* cell = CellLabel(row_, column_);
  if (!hasFocus() || cell == nullptr) return;
  QPainter painter(this);
  painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
  painter.setBrush(Qt::NoBrush);
  // The label's geometry is relative to the shared parent, so this widget's own position is taken
  // off. drawRect puts its right and bottom lines one pixel past the rectangle's size: a label
  // covering x 100 to 139 and y 50 to 65 gets lines at x 98 and 141 and at y 49 and 66, all
  // outside its text.
  painter.drawRect(cell->geometry().translated(-pos()).adjusted(-2, -1, 1, 0));
}

void ValueTable::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // The frame is drawn only with the focus, so gaining or losing it needs a repaint.
  update();
  // The function works out the cell when it is run, so a move made before then is taken into
  // account.
  NotifyFocusedPartLater(this, [this] { return row_ * kColumns + column_; });
}

void ValueTable::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

}  // namespace kelvora
