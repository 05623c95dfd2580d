#include "view/EditBox.h"

#include <QFocusEvent>
#include <QSignalBlocker>
#include <QValidator>

namespace kelvora {
namespace {

class FitsBoxValidator : public QValidator {
 public:
  explicit FitsBoxValidator(QLineEdit* edit) : QValidator(edit), edit_(edit) {}
  State validate(QString& input, int&) const override {
    // The frame and the margins Qt keeps around the text, and room for the cursor.
    constexpr int kInnerMargins = 2 * 2 + 2 * 2 + 1;
    const int room = edit_->width() - kInnerMargins;
    return edit_->fontMetrics().horizontalAdvance(input) <= room ? Acceptable : Invalid;
  }

 private:
  QLineEdit* edit_;
};

}  // namespace

EditBox::EditBox(QWidget* parent) : QLineEdit(parent) { setValidator(new FitsBoxValidator(this)); }

void EditBox::focusOutEvent(QFocusEvent* event) {
  const bool deselects =
      event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
  if (!deselects) {
    QLineEdit::focusOutEvent(event);
    return;
  }
  // Qt tells screen readers of the selection it takes away, and Orca says that whatever has
  // the focus: the text is unselected with its line's signals held (a Qt version without
  // that object tells as before), then the box goes on as for a focus that stays.
  QObject* line = nullptr;
  for (QObject* child : children())
    if (child->inherits("QWidgetLineControl")) line = child;
  {
    const QSignalBlocker quiet(line);
    deselect();
  }
  QFocusEvent keeping(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QLineEdit::focusOutEvent(&keeping);
  update();
}

}  // namespace kelvora
