#include "view/ViewAccessible.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <array>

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
    if (t == QAccessible::Name) return static_cast<CFatPicture*>(widget())->Description();
    return QAccessibleWidget::text(t);
  }
};

class ValueCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  ValueCellAccessible(ValueTable* table, int row, int column)
      : table_(table), row_(row), column_(column) {}

  bool isValid() const override { return table_ && table_->CellLabel(row_, column_) != nullptr; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return table_ ? table_->window()->windowHandle() : nullptr; }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::TableCellInterface
               ? static_cast<QAccessibleTableCellInterface*>(this)
               : nullptr;
  }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(table_.data());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    if (!table_) return {};
    if (t == QAccessible::Name) return table_->CellName(row_, column_);
    if (t == QAccessible::Value) return table_->CellText(row_, column_);
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    const QLabel* cell = table_ ? table_->CellLabel(row_, column_) : nullptr;
    if (cell == nullptr || !cell->isVisible()) return {};
    return QRect(cell->mapToGlobal(QPoint(0, 0)), cell->size());
  }
  QAccessible::Role role() const override { return QAccessible::Cell; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.readOnly = true;
    state.focusable = true;
    state.invisible = !table_ || !table_->isVisible();
    state.focused = table_ && table_->hasFocus() && table_->CurrentRow() == row_ &&
                    table_->CurrentColumn() == column_;
    return state;
  }

  // Table cell.
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  int columnIndex() const override { return column_; }
  int rowIndex() const override { return row_; }
  bool isSelected() const override { return false; }
  QList<QAccessibleInterface*> columnHeaderCells() const override {
    return Of(table_ ? table_->ColumnHeading(column_) : nullptr);
  }
  QList<QAccessibleInterface*> rowHeaderCells() const override {
    return Of(table_ ? table_->RowLabel(row_) : nullptr);
  }
  QAccessibleInterface* table() const override { return parent(); }

 private:
  static QList<QAccessibleInterface*> Of(QWidget* widget) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface != nullptr ? QList<QAccessibleInterface*>{iface} : QList<QAccessibleInterface*>{};
  }

  QPointer<ValueTable> table_;
  int row_;
  int column_;
};

// The fifteen value cells, row by row, as its children.
class ValueTableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit ValueTableAccessible(ValueTable* table) : QAccessibleWidget(table, QAccessible::Table) {}
  ~ValueTableAccessible() override {
    for (QAccessible::Id id : cells_)
      if (id != 0) QAccessible::deleteAccessibleInterface(id);
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return Table()->Summary();
    return QAccessibleWidget::text(t);
  }
  int childCount() const override { return kCells; }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= kCells) return nullptr;
    QAccessible::Id& id = cells_[static_cast<std::size_t>(index)];
    if (id == 0) {
      id = QAccessible::registerAccessibleInterface(new ValueCellAccessible(
          Table(), index / ValueTable::kColumns, index % ValueTable::kColumns));
    }
    return QAccessible::accessibleInterface(id);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (int i = 0; i < kCells; ++i)
      if (cells_[static_cast<std::size_t>(i)] != 0 &&
          QAccessible::accessibleInterface(cells_[static_cast<std::size_t>(i)]) == child)
        return i;
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < kCells; ++i)
      if (QAccessibleInterface* cell = child(i); cell->rect().contains(x, y)) return cell;
    return nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    if (!Table()->hasFocus()) return nullptr;
    return child(Table()->CurrentRow() * ValueTable::kColumns + Table()->CurrentColumn());
  }

  // Table: nothing in it can be selected.
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    if (row < 0 || row >= ValueTable::kRows || column < 0 || column >= ValueTable::kColumns)
      return nullptr;
    return child(row * ValueTable::kColumns + column);
  }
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
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

 private:
  static constexpr int kCells = ValueTable::kRows * ValueTable::kColumns;
  ValueTable* Table() const { return static_cast<ValueTable*>(widget()); }

  mutable std::array<QAccessible::Id, kCells> cells_{};
};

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
