#include "view/EditBox.h"

#include <QValidator>

#include "framework/Accessibility.h"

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

EditBox::EditBox(QWidget* parent) : QLineEdit(parent) {
  setValidator(new FitsBoxValidator(this));
  UnselectQuietlyOnLeaving(this);
}

}  // namespace kelvora
