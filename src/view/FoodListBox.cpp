#include "view/FoodListBox.h"

#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QPainter>
#include <QPen>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <limits>

namespace kelvora {
namespace {

const QColor kLineColour(0, 0, 255);
const QColor kSelectedColour(255, 0, 0);
constexpr int kTextIndent = 2;
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

class FoodLineDelegate : public QStyledItemDelegate {
 public:
  FoodLineDelegate(const FoodLineModel* model, QObject* parent)
      : QStyledItemDelegate(parent), model_(model) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return QSize(option.rect.width(), model_->Height(index.row()));
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    if (!index.isValid()) return;
    painter->save();
    painter->setFont(option.font);
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    painter->setPen(selected ? kSelectedColour : kLineColour);
    painter->drawText(option.rect.adjusted(kTextIndent, 0, 0, 0), kTextFlags,
                      CFoodListBox::DrawnText(model_->Text(index.row())));
    if (option.state & QStyle::State_HasFocus) {
      painter->setPen(QPen(Qt::black, 1, Qt::DotLine));
      painter->setBrush(Qt::NoBrush);
      painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
  }

 private:
  const FoodLineModel* model_;
};

}  // namespace

int FoodLineModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

QVariant FoodLineModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
    return CFoodListBox::DrawnText(Text(index.row()));
  if (role == Qt::AccessibleDescriptionRole && describe_) return describe_(index.row());
  return {};
}

void FoodLineModel::Insert(int row, const QStringList& texts, const std::vector<int>& heights) {
  if (texts.isEmpty() || row < 0 || row > rowCount()) return;
  beginInsertRows(QModelIndex(), row, row + static_cast<int>(texts.size()) - 1);
  std::vector<Line> lines;
  lines.reserve(static_cast<std::size_t>(texts.size()));
  for (qsizetype i = 0; i < texts.size(); ++i)
    lines.push_back({texts[i], heights[static_cast<std::size_t>(i)]});
  lines_.insert(lines_.begin() + row, lines.begin(), lines.end());
  endInsertRows();
}

void FoodLineModel::Remove(int row) {
  if (row < 0 || row >= rowCount()) return;
  beginRemoveRows(QModelIndex(), row, row);
  lines_.erase(lines_.begin() + row);
  endRemoveRows();
}

void FoodLineModel::Clear() {
  if (lines_.empty()) return;
  beginResetModel();
  lines_.clear();
  endResetModel();
}

CFoodListBox::CFoodListBox(QWidget* parent) : QListView(parent), model_(new FoodLineModel(this)) {
  setModel(model_);
  setItemDelegate(new FoodLineDelegate(model_, this));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setUniformItemSizes(false);
  setResizeMode(QListView::Fixed);
  setWordWrap(true);
  setFocusPolicy(Qt::StrongFocus);
  QPalette colours = palette();
  colours.setColor(QPalette::Base, Qt::white);
  colours.setColor(QPalette::Text, kLineColour);
  setPalette(colours);
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    if (!settingSelection_) emit selectionChanged();
  });
  connect(this, &QAbstractItemView::doubleClicked, this,
          [this](const QModelIndex& index) { emit lineDoubleClicked(index.row()); });
}

QString CFoodListBox::DrawnText(const QString& line) {
  const qsizetype semicolon = line.indexOf(u';');
  if (semicolon <= 0) return line;
  return QStringLiteral("- ") + line.mid(semicolon + 1);
}

QString CFoodListBox::MeasuredText(const QString& line) {
  const qsizetype semicolon = line.indexOf(u';');
  if (semicolon <= 0) return line;
  return line.mid(semicolon - 1);
}

int CFoodListBox::Measure(const QString& line) const {
  const QFontMetrics metrics(font());
  const QString text = MeasuredText(line);
  const int width = this->width();
  // Most names fit on one line; only the others need the wrapping layout.
  if (metrics.horizontalAdvance(text) <= width) return metrics.height();
  const QRect box(0, 0, width, std::numeric_limits<int>::max() / 2);
  return metrics.boundingRect(box, kTextFlags | Qt::TextDontClip, text).height();
}

int CFoodListBox::Count() const { return model_->rowCount(); }

QString CFoodListBox::LineText(int index) const {
  return index >= 0 && index < Count() ? model_->Text(index) : QString();
}

int CFoodListBox::LineHeight(int index) const {
  return index >= 0 && index < Count() ? model_->Height(index) : 0;
}

int CFoodListBox::AddLine(const QString& text) { return AddLines(QStringList{text}); }

int CFoodListBox::AddLines(const QStringList& texts) {
  std::vector<int> heights;
  heights.reserve(static_cast<std::size_t>(texts.size()));
  for (const QString& text : texts) heights.push_back(Measure(text));
  model_->Insert(Count(), texts, heights);
  return Count() - 1;
}

void CFoodListBox::InsertLine(int index, const QString& text) {
  settingSelection_ = true;
  model_->Insert(index, QStringList{text}, {Measure(text)});
  settingSelection_ = false;
}

void CFoodListBox::SetLineDescriber(FoodLineModel::Describer describe) {
  model_->SetDescriber(std::move(describe));
}

void CFoodListBox::RemoveLine(int index) {
  settingSelection_ = true;
  // As the selection model moves a current line that goes: to the next line, else the one
  // before.
  if (!hasFocus() && current_.isValid() && current_.row() == index) {
    const int next = index + 1 < Count() ? index + 1 : index - 1;
    current_ = next >= 0 ? QPersistentModelIndex(model_->index(next)) : QPersistentModelIndex();
  }
  model_->Remove(index);
  clearSelection();
  settingSelection_ = false;
}

void CFoodListBox::Clear() {
  settingSelection_ = true;
  model_->Clear();
  settingSelection_ = false;
}

int CFoodListBox::Selection() const {
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  return selected.isEmpty() ? -1 : selected.front().row();
}

void CFoodListBox::SetSelection(int index) {
  settingSelection_ = true;
  if (index < 0 || index >= Count()) {
    clearSelection();
  } else {
    const QModelIndex line = model_->index(index);
    if (hasFocus()) {
      selectionModel()->setCurrentIndex(line, QItemSelectionModel::ClearAndSelect);
    } else {
      selectionModel()->select(line, QItemSelectionModel::ClearAndSelect);
      current_ = line;
    }
    scrollTo(line);
  }
  settingSelection_ = false;
}

void CFoodListBox::focusInEvent(QFocusEvent* event) {
  // Back where it was, quietly: no scrolling to it, and the focus goes to the list (which
  // tells screen readers about its current line), not to the line before the list has it.
  if (current_.isValid()) {
    const QSignalBlocker quiet(selectionModel());
    selectionModel()->setCurrentIndex(current_, QItemSelectionModel::NoUpdate);
  }
  current_ = QPersistentModelIndex();
  QListView::focusInEvent(event);
}

void CFoodListBox::focusOutEvent(QFocusEvent* event) {
  QListView::focusOutEvent(event);
  current_ = currentIndex();
  const QSignalBlocker quiet(selectionModel());
  selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

}  // namespace kelvora
