/*
 * Describes two widgets to assistive technology through Qt's accessibility interfaces. A factory,
 * once installed, picks the interface by class name: the picture becomes a graphic whose name is
 * its description, the value table a table with one child for each cell. Cell objects hold just a
 * row and a column and ask the table for everything else, so they keep no text that could go
 * stale. Child numbers run row by row and must match the numbers the table sends with its focus
 * notifications.
 */
#include "view/ViewAccessible.h"

#include <QAccessibleWidget>

#include "framework/Accessibility.h"
#include "view/FatPicture.h"
#include "view/ValueTable.h"

namespace kelvora {
namespace {

class FatPictureAccessible : public QAccessibleWidget {
 public:
  explicit FatPictureAccessible(CFatPicture* picture)
      : QAccessibleWidget(picture, QAccessible::Graphic) {}
  QString text(QAccessible::Text t) const override {
    // The description is asked for at each query, so the name follows the picture.
    if (t == QAccessible::Name) return static_cast<CFatPicture*>(widget())->Description();
    return QAccessibleWidget::text(t);
  }
};

// Stands for one cell, which has no focusable widget of its own: position and text come from the
// label, focus from the table. Because the table may already be gone, the methods that use it test
// Table() for null first.
class ValueCellAccessible : public PartAccessible, public QAccessibleTableCellInterface {
 public:
  ValueCellAccessible(ValueTable* table, int row, int column)
      : PartAccessible(table), row_(row), column_(column) {}

  bool isValid() const override {
    // A cell also stops being valid when its label alone has been destroyed.
    return Table() != nullptr && Table()->CellLabel(row_, column_) != nullptr;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::TableCellInterface
               ? static_cast<QAccessibleTableCellInterface*>(this)
               : nullptr;
  }
  QString text(QAccessible::Text t) const override {
    if (Table() == nullptr) return {};
    if (t == QAccessible::Name) return Table()->CellName(row_, column_);
    if (t == QAccessible::Value) return Table()->CellText(row_, column_);
    return {};
  }
  QRect rect() const override {
    const QLabel* cell = Table() != nullptr ? Table()->CellLabel(row_, column_) : nullptr;
    // An empty rectangle contains no point, so childAt never finds a hidden cell.
    if (cell == nullptr || !cell->isVisible()) return {};
    return QRect(cell->mapToGlobal(QPoint(0, 0)), cell->size());
  }
  QAccessible::Role role() const override { return QAccessible::Cell; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.readOnly = true;
    state.focusable = true;
    state.invisible = Table() == nullptr || !Table()->isVisible();
    // The table widget holds the keyboard focus for all its cells, so a cell counts as focused
    // only when the table has the focus and the current position is this one.
    state.focused = Table() != nullptr && Table()->hasFocus() && Table()->CurrentRow() == row_ &&
                    Table()->CurrentColumn() == column_;
    return state;
  }

  // Table cell.
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  int columnIndex() const override { return column_; }
  int rowIndex() const override { return row_; }
  bool isSelected() const override { return false; }
  // A cell's name says its row and column; headers would only have them said twice.
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  QAccessibleInterface* table() const override { return parent(); }

 private:
  ValueTable* Table() const { return static_cast<ValueTable*>(Owner()); }

  int row_;
  int column_;
};

// The fifteen value cells, row by row, as its children.
class ValueTableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit ValueTableAccessible(ValueTable* table) : QAccessibleWidget(table, QAccessible::Table) {}
  // The table interface is added here; other requests must still reach QAccessibleWidget, or what
  // it offers would be lost.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  int childCount() const override { return kCells; }
  QAccessibleInterface* child(int index) const override {
    if (index >= kCells) return nullptr;
    // The function tells the part store how to make the cell for this number. With three columns,
    // 7 becomes row 7 / 3 = 2 and column 7 % 3 = 1, the reverse of the sum in ValueTable::MoveTo.
    return cells_.Get(index, [&] {
      return new ValueCellAccessible(Table(), index / ValueTable::kColumns,
                                     index % ValueTable::kColumns);
    });
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return cells_.IndexOf(child);
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    // The cells are tried one after another in screen coordinates, as rect() gives them. A point
    // between cells or over a row name gives null.
    for (int i = 0; i < kCells; ++i)
      if (QAccessibleInterface* cell = child(i); cell->rect().contains(x, y)) return cell;
    return nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    // Without the focus no cell is reported, although the table still remembers its current one.
    if (!Table()->hasFocus()) return nullptr;
    return child(Table()->CurrentRow() * ValueTable::kColumns + Table()->CurrentColumn());
  }

  // Table: nothing in it can be selected.
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    // Row and column are checked separately, because a bad pair can still give a valid number: row
    // 0, column 3 would yield 3, which is the first cell of row 1.
    if (row < 0 || row >= ValueTable::kRows || column < 0 || column >= ValueTable::kColumns)
      return nullptr;
    return child(row * ValueTable::kColumns + column);
  }
  // A column out of range gives an empty string, as ColumnName checks it.
  QString columnDescription(int column) const override { return Table()->ColumnName(column); }
  QString rowDescription(int row) const override { return Table()->RowName(row); }
  int columnCount() const override { return ValueTable::kColumns; }
  int rowCount() const override { return ValueTable::kRows; }
  int selectedCellCount() const override { return 0; }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  QList<QAccessibleInterface*> selectedCells() const override { return {}; }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  // Nothing to update: the numbers of rows and columns are compile-time constants.
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

 private:
  static constexpr int kCells = ValueTable::kRows * ValueTable::kColumns;
  ValueTable* Table() const { return static_cast<ValueTable*>(widget()); }

  // Mutable, because child() is const in Qt's interface and yet has to hand the store a way to
  // make cells.
  mutable AccessibleParts cells_;
};

// Qt passes the class name along with the object, and both are checked before an interface is
// made. Null means that this factory has nothing for the object, which leaves it to Qt's other
// factories.
QAccessibleInterface* ViewFactory(const QString& className, QObject* object) {
  if (className == QLatin1String(CFatPicture::staticMetaObject.className()))
    if (auto* picture = qobject_cast<CFatPicture*>(object))
      return new FatPictureAccessible(picture);
  if (className == QLatin1String(ValueTable::staticMetaObject.className()))
    if (auto* table = qobject_cast<ValueTable*>(object)) return new ValueTableAccessible(table);
  return nullptr;
}

}  // namespace

void InstallViewAccessible() { InstallAccessibleFactory(&ViewFactory); }

}  // namespace kelvora
