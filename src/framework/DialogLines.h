// A dialog's texts read as lines: the labels that stand beside each other (in the same group
// box) make one line, and a line that begins in lower case goes on from the line above.
// Screen readers hear a dialog's results this way, whole, with their numbers: "Daily
// caloric need: 3450 KCalories.", "In other words, you will weigh 180 lbs. in 60 days."
#pragma once

#include <QLabel>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <utility>
#include <vector>

namespace kelvora {

// Gives each label of a line of more than one label the line's sentence as its accessible
// name, so that a screen reader reading the dialog's texts says each line once and whole
// (Orca passes over texts of fewer than three words, such as a bare "3450"). Call it again
// after texts change.
void NameDialogLines(QWidget* dialog);

// The texts dialog shows now, to find later which of them changed.
class ShownTexts {
 public:
  explicit ShownTexts(const QWidget* dialog);
  // The labels whose text is not what it was, from the top of the dialog.
  std::vector<QPointer<QLabel>> Changed() const;
  // Their lines' sentences, each once.
  QString ChangedSentences() const;

 private:
  QPointer<const QWidget> dialog_;
  std::vector<std::pair<QPointer<QLabel>, QString>> texts_;
};

// The sentences of labels' lines, each once and not again within a longer one (two changed
// values on one line), joined by blanks.
QString SentencesOf(const QWidget* dialog, const std::vector<QPointer<QLabel>>& labels);

}  // namespace kelvora
