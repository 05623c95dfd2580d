// The text of a help page, as a screen reader reads it: a document with a caret that the
// arrow keys move line by line (visual lines, as the page wraps them), and whose lines,
// words and characters the screen reader asks for by offset.
#pragma once

#include <QTextBrowser>

namespace kelvora {

class HelpDocument : public QTextBrowser {
  Q_OBJECT
 public:
  explicit HelpDocument(QWidget* parent = nullptr);
};

}  // namespace kelvora
