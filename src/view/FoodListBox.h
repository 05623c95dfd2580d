// The list of a day window's foods or of a meal's entries. Each line is a food text
// ("code;name"); it is drawn as a dash, a blank and the text after the first ";", word-wrapped
// in blue (the selected line in red, the background never filled), and is as high as its
// wrapped text measured at the list's outer width.
//
// Screen readers take the current line for the focused one: the list keeps a current line
// only while it has the focus, and takes up again the one it had (or the one selected
// meanwhile) when the focus comes back.
#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <QPersistentModelIndex>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace kelvora {

class FoodLineModel : public QAbstractListModel {
  Q_OBJECT
 public:
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  // What screen readers say after a line's text (Qt::AccessibleDescriptionRole): asked for
  // each time, so it is never stale.
  using Describer = std::function<QString(int row)>;
  void SetDescriber(Describer describe) { describe_ = std::move(describe); }

  const QString& Text(int row) const { return lines_[static_cast<std::size_t>(row)].text; }
  int Height(int row) const { return lines_[static_cast<std::size_t>(row)].height; }
  // Inserts lines with the heights given before row, in one insertion.
  void Insert(int row, const QStringList& texts, const std::vector<int>& heights);
  void Remove(int row);
  void Clear();

 private:
  struct Line {
    QString text;
    int height;
  };
  std::vector<Line> lines_;
  Describer describe_;
};

class CFoodListBox : public QListView {
  Q_OBJECT
 public:
  explicit CFoodListBox(QWidget* parent = nullptr);

  int Count() const;
  QString LineText(int index) const;
  // The line's height, measured when it was added.
  int LineHeight(int index) const;
  // Append one line or many (one repaint); give the index of the last line appended.
  int AddLine(const QString& text);
  int AddLines(const QStringList& texts);
  // Insert before index (Count() appends).
  void InsertLine(int index, const QString& text);
  void RemoveLine(int index);
  void Clear();
  // Gives screen readers a description of each line (its values, say), asked for as they
  // read it.
  void SetLineDescriber(FoodLineModel::Describer describe);

  // The selected line, or -1. Setting it (-1 for none) sends no selectionChanged.
  int Selection() const;
  void SetSelection(int index);

  // The text a line is drawn as: from the character before the first ";", that character a
  // dash and the ";" a blank.
  static QString DrawnText(const QString& line);
  // The text a line is measured by: from the character before the first ";" to its end.
  static QString MeasuredText(const QString& line);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 signals:
  // The user selected another line (keys or mouse).
  void selectionChanged();
  void lineDoubleClicked(int index);

 private:
  int Measure(const QString& line) const;

  FoodLineModel* model_;
  bool settingSelection_ = false;
  QPersistentModelIndex current_;  // the current line while the focus is elsewhere
};

}  // namespace kelvora
