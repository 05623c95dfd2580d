#include "framework/DialogLines.h"

#include <QGroupBox>
#include <QHash>
#include <QStringList>
#include <algorithm>

namespace kelvora {
namespace {

// The smallest group box of dialog around widget's middle, or null.
const QGroupBox* BoxAround(const QWidget* dialog, const QWidget* widget) {
  const QGroupBox* around = nullptr;
  const QPoint middle = widget->geometry().center();
  for (const QGroupBox* box : dialog->findChildren<QGroupBox*>()) {
    if (box->parentWidget() != widget->parentWidget() || !box->geometry().contains(middle))
      continue;
    const auto area = [](const QWidget* w) { return w->width() * w->height(); };
    if (around == nullptr || area(box) < area(around)) around = box;
  }
  return around;
}

// A dialog's labels and the group box around each, gathered once for each reading of its lines:
// finding them anew for every pair of labels made a dialog of a few dozen texts take
// milliseconds each time one of its texts changed.
class Labels {
 public:
  explicit Labels(const QWidget* dialog)
      : dialog_(dialog), labels_(dialog->findChildren<QLabel*>()) {
    for (const QLabel* label : labels_) boxes_.insert(label, BoxAround(dialog, label));
  }
  const QList<QLabel*>& All() const { return labels_; }

  // The labels beside label that show a text (their middle within its height), left to right.
  std::vector<const QLabel*> LineOf(const QLabel* label) const {
    std::vector<const QLabel*> line;
    const QRect row = label->geometry();
    for (const QLabel* other : labels_) {
      if (!Beside(label, other)) continue;
      const int middle = other->geometry().center().y();
      if (middle >= row.top() && middle <= row.bottom()) line.push_back(other);
    }
    std::sort(line.begin(), line.end(),
              [](const QLabel* a, const QLabel* b) { return a->x() < b->x(); });
    return line;
  }

  // The text nearest above label that overlaps it sideways, within a line's height, or null.
  const QLabel* TextAbove(const QLabel* label) const {
    const QLabel* above = nullptr;
    const QRect r = label->geometry();
    for (const QLabel* other : labels_) {
      const QRect o = other->geometry();
      const int gap = r.top() - o.bottom();
      if (!Beside(label, other) || gap < 0 || gap > r.height() || o.left() > r.right() ||
          r.left() > o.right())
        continue;
      if (above == nullptr || o.bottom() > above->geometry().bottom()) above = other;
    }
    return above;
  }

 private:
  const QGroupBox* Box(const QLabel* label) const {
    const auto found = boxes_.constFind(label);
    return found != boxes_.cend() ? *found : BoxAround(dialog_, label);
  }
  // Whether other is a text that shows beside label: in its dialog, in the same group box.
  bool Beside(const QLabel* label, const QLabel* other) const {
    return other->parentWidget() == label->parentWidget() && other->isVisibleTo(dialog_) &&
           !other->text().isEmpty() && Box(other) == Box(label);
  }

  const QWidget* dialog_;
  QList<QLabel*> labels_;
  QHash<const QLabel*, const QGroupBox*> boxes_;
};

// The texts of labels one after the other, a blank between them but before a hyphen that
// joins two of them ("Your" "1" "-day plan:" is "Your 1-day plan:").
QString Words(const std::vector<const QLabel*>& labels) {
  QString words;
  for (const QLabel* label : labels) {
    const QString text = label->text().simplified();
    if (!words.isEmpty() && !text.startsWith(u'-')) words += u' ';
    words += text;
  }
  return words;
}

bool GoesOn(const QString& text) { return !text.isEmpty() && !text[0].isUpper(); }

// The labels of label's line, and of the line above when the line goes on from there.
std::vector<const QLabel*> SentenceLabels(const Labels& labels, const QLabel* label) {
  std::vector<const QLabel*> line = labels.LineOf(label);
  if (line.empty() || !GoesOn(Words(line))) return line;
  const QLabel* above = labels.TextAbove(line.front());
  if (above == nullptr) return line;
  std::vector<const QLabel*> both = labels.LineOf(above);
  both.insert(both.end(), line.begin(), line.end());
  return both;
}

QString SentenceFrom(const std::vector<const QLabel*>& labels) {
  if (labels.empty()) return {};
  QString text = Words(labels);
  if (text.endsWith(u':')) text.chop(1);
  if (!text.endsWith(u'.')) text += u'.';
  return text;
}

// label's line as one sentence, ending in a full stop; empty when label shows no text.
QString LineSentence(const Labels& labels, const QLabel* label) {
  return SentenceFrom(SentenceLabels(labels, label));
}

}  // namespace

void NameDialogLines(QWidget* dialog) {
  const Labels labels(dialog);
  // The line above one that goes on from it is part of that sentence.
  QHash<const QLabel*, QString> names;
  for (const QLabel* label : labels.All()) {
    const std::vector<const QLabel*> sentence = SentenceLabels(labels, label);
    if (sentence.size() < 2) continue;
    const QString text = SentenceFrom(sentence);
    for (const QLabel* part : sentence)
      if (names.value(part).size() < text.size()) names.insert(part, text);
  }
  for (QLabel* label : labels.All()) {
    const QString name = names.value(label);
    if (label->accessibleName() != name) label->setAccessibleName(name);
  }
}

ShownTexts::ShownTexts(const QWidget* dialog) : dialog_(dialog) {
  for (QLabel* label : dialog->findChildren<QLabel*>())
    if (label->isVisibleTo(dialog)) texts_.emplace_back(label, label->text());
}

std::vector<QPointer<QLabel>> ShownTexts::Changed() const {
  std::vector<QPointer<QLabel>> changed;
  for (const auto& [label, text] : texts_)
    if (label && label->text() != text) changed.push_back(label);
  // As the dialog reads, line by line from the top.
  std::stable_sort(changed.begin(), changed.end(), [](const QLabel* a, const QLabel* b) {
    return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
  });
  return changed;
}

QString ShownTexts::ChangedSentences() const {
  return dialog_ ? SentencesOf(dialog_, Changed()) : QString();
}

QString SentencesOf(const QWidget* dialog, const std::vector<QPointer<QLabel>>& labels) {
  const Labels all(dialog);
  QStringList lines;
  for (const QPointer<QLabel>& label : labels)
    if (label) lines << LineSentence(all, label);
  QStringList said;
  for (const QString& line : lines) {
    const bool within = std::any_of(lines.begin(), lines.end(), [&](const QString& other) {
      return other.size() > line.size() && other.contains(line);
    });
    if (!line.isEmpty() && !within && !said.contains(line)) said << line;
  }
  return said.join(u' ');
}

}  // namespace kelvora
