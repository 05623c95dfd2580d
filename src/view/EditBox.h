// The day window's edit boxes: single lines that take no more text than they can show (they
// do not scroll sideways). Leaving one unselects its text without telling screen readers,
// which would say "Text unselected." for the box left behind.
#pragma once

#include <QLineEdit>

namespace kelvora {

class EditBox : public QLineEdit {
  Q_OBJECT
 public:
  explicit EditBox(QWidget* parent = nullptr);
};

}  // namespace kelvora
