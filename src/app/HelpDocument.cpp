/*
 * Presents a help page to screen readers as a read-only document with text, caret and selection.
 * The page's constructor installs a factory that wraps the page in an accessible object, which
 * keeps no text of its own but answers from the page's document, cursor and layout. Offsets are
 * positions in that document, and those passed in are clamped before a cursor is set to them.
 * Questions about text use a temporary cursor, so reading does not move the user's caret; changes
 * go back through setTextCursor.
 */
#include "app/HelpDocument.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <algorithm>

#include "framework/Accessibility.h"

namespace kelvora {
namespace {

// Qt gives a text browser the role of a label; this one is a read-only document.
class HelpDocumentAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit HelpDocumentAccessible(HelpDocument* page)
      : QAccessibleWidget(page, QAccessible::Document) {}

  // Qt reaches the text methods below only through this cast; without it a reader would get the
  // role and state but no text interface.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
  }

  // Selection and caret.
  void selection(int index, int* start, int* end) const override {
    const QTextCursor cursor = Page()->textCursor();
    const bool has = index == 0 && cursor.hasSelection();
    *start = has ? cursor.selectionStart() : 0;
    *end = has ? cursor.selectionEnd() : 0;
  }
  int selectionCount() const override { return Page()->textCursor().hasSelection() ? 1 : 0; }
  // The page has one selection, so adding one replaces it.
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int) override {
    // textCursor() gives a copy, so the change shows only once it is set back. The caret stays
    // where it was.
    QTextCursor cursor = Page()->textCursor();
    cursor.clearSelection();
    Page()->setTextCursor(cursor);
  }
  void setSelection(int, int start, int end) override {
    // The anchor goes to start and the caret to end, so an end before start selects backwards.
    QTextCursor cursor = At(start);
    cursor.setPosition(Clamped(end), QTextCursor::KeepAnchor);
    Page()->setTextCursor(cursor);
  }
  int cursorPosition() const override { return Page()->textCursor().position(); }
  void setCursorPosition(int position) override { Page()->setTextCursor(At(position)); }

  // Text, by offsets of the document's characters (a paragraph's end counts as a new line).
  QString text(int start, int end) const override {
    QTextCursor cursor = At(start);
    cursor.setPosition(Clamped(end), QTextCursor::KeepAnchor);
    return Plain(cursor.selectedText());
  }
  // Qt counts the end of the last paragraph as a character, which is left out here: a page holding
  // "ab" counts 3 and gives 2, an empty one gives 0. Clamped relies on this never being negative.
  int characterCount() const override { return Page()->document()->characterCount() - 1; }
  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                       int* end) const override {
    if (type != QAccessible::LineBoundary)
      return QAccessibleTextInterface::textAtOffset(offset, type, start, end);
    // The line as the page shows it: where it wraps, not only where a paragraph ends, with
    // the blank it wraps at and, for a paragraph's last line, the paragraph's end.
    const int at = Clamped(offset);
    const QTextBlock block = Page()->document()->findBlock(at);
    const QTextLayout* layout = block.layout();
    // The layout counts from the start of its paragraph, hence the subtraction here and the
    // addition below.
    const QTextLine line =
        layout != nullptr ? layout->lineForTextPosition(at - block.position()) : QTextLine();
    // A paragraph that has not been laid out has no lines, and is given whole.
    if (!line.isValid()) {
      *start = block.position();
      *end = std::min(block.position() + block.length(), characterCount());
    } else {
      *start = block.position() + line.textStart();
      // Take a last paragraph at 10, "one two", wrapped after the blank. Its first line is 10 to
      // 14; its last starts at 14 and would end at 14 + 3 + 1 = 18, but characterCount() is 17 and
      // cuts it there, as the document's final paragraph end is not part of the text.
      const bool last = line.lineNumber() == layout->lineCount() - 1;
      *end = std::min(*start + line.textLength() + (last ? 1 : 0), characterCount());
    }
    return text(*start, *end);
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                           int* end) const override {
    if (type != QAccessible::LineBoundary)
      return QAccessibleTextInterface::textBeforeOffset(offset, type, start, end);
    int lineStart = 0;
    int lineEnd = 0;
    textAtOffset(offset, type, &lineStart, &lineEnd);
    // The first line has none before it: an empty range at 0.
    if (lineStart == 0) {
      *start = *end = 0;
      return {};
    }
    return textAtOffset(lineStart - 1, type, start, end);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                          int* end) const override {
    if (type != QAccessible::LineBoundary)
      return QAccessibleTextInterface::textAfterOffset(offset, type, start, end);
    int lineStart = 0;
    int lineEnd = 0;
    textAtOffset(offset, type, &lineStart, &lineEnd);
    if (lineEnd >= characterCount()) {
      *start = *end = characterCount();
      return {};
    }
    // The end is exclusive, so it is already the first position of the next line: offset 11 finds
    // end 14 and gets 14 to 17.
    return textAtOffset(lineEnd, type, start, end);
  }

  // Where the characters are.
  QRect characterRect(int offset) const override {
    const QTextCursor cursor = At(offset);
    // This is the caret's thin bar in viewport coordinates. It is widened to the character's
    // advance in the page's font, at least 1 so that a character without width still has a place,
    // then moved to screen coordinates.
    QRect place = Page()->cursorRect(cursor);
    const QChar c = Page()->document()->characterAt(cursor.position());
    place.setWidth(std::max(1, QFontMetrics(Page()->font()).horizontalAdvance(c)));
    return QRect(Page()->viewport()->mapToGlobal(place.topLeft()), place.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    const QPoint local = Page()->viewport()->mapFromGlobal(point);
    if (!Page()->viewport()->rect().contains(local)) return -1;
    return Page()->cursorForPosition(local).position();
  }
  void scrollToSubstring(int start, int) override {
    // Scrolling moves the caret to start and drops any selection, since ensureCursorVisible
    // follows the page's own cursor.
    Page()->setTextCursor(At(start));
    Page()->ensureCursorVisible();
  }
  // Reports the whole text as one run without attributes, whatever the offset.
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return {};
  }

 private:
  HelpDocument* Page() const { return static_cast<HelpDocument*>(widget()); }
  int Clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }
  QTextCursor At(int offset) const {
    QTextCursor cursor(Page()->document());
    cursor.setPosition(Clamped(offset));
    return cursor;
  }
  // As the page's plain text reads: paragraphs, lines and table cells end in a new line
  // (U+FDD0 and U+FDD1 are where a cell, a frame of its own, begins and ends).
  static QString Plain(QString text) {
    // One character replaces one character here, so the text keeps its length and offsets into it
    // still match the document.
    for (QChar end : {QChar(QChar::ParagraphSeparator), QChar(QChar::LineSeparator), QChar(0xfdd0),
                      QChar(0xfdd1)})
      text.replace(end, u'\n');
    text.replace(QChar::Nbsp, u' ');
    return text;
  }
};

QAccessibleInterface* HelpDocumentFactory(const QString& className, QObject* object) {
  // For a subclass, Qt asks again with the names of its base classes, so an exact match is enough;
  // null leaves the object to other factories.
  if (className != QLatin1String(HelpDocument::staticMetaObject.className())) return nullptr;
  auto* page = qobject_cast<HelpDocument*>(object);
  return page != nullptr ? new HelpDocumentAccessible(page) : nullptr;
}

}  // namespace

HelpDocument::HelpDocument(QWidget* parent) : QTextBrowser(parent) {
  InstallAccessibleFactory(&HelpDocumentFactory);
  // A caret for the keys, so that a screen reader follows them line by line.
  setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
}

}  // namespace kelvora
