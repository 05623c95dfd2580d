// The lists of a day window: what a line shows, how high it is, how it is drawn.
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QtTest>

#include "view/FoodListBox.h"

namespace kelvora {

namespace {

const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

// How many pixels of colour (roughly) lie in rect of image.
int Count(const QImage& image, const QRect& rect, const QColor& colour) {
  int count = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (qAbs(c.red() - colour.red()) < 60 && qAbs(c.green() - colour.green()) < 60 &&
          qAbs(c.blue() - colour.blue()) < 60)
        ++count;
    }
  return count;
}

// The pixels that are neither white nor blue or red text: a fill or a frame.
int Filled(const QImage& image, const QRect& rect) {
  int count = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      const bool white = c.red() > 240 && c.green() > 240 && c.blue() > 240;
      // Blue or red text, also where it blends into the white.
      const int strongest = qMax(c.red(), c.blue());
      const bool text =
          strongest >= 200 && c.green() <= qMin(c.red(), c.blue()) + 2 && strongest - c.green() > 8;
      if (!white && !text) ++count;
    }
  return count;
}

// The fonts the lists are tried with: the list's own (DejaVu Sans, whose lines are as high
// as the font) and one whose lines stand a leading apart.
void AddFontColumn() {
  QTest::addColumn<QString>("family");
  QTest::addColumn<int>("points");
}

QFont ListFont(const QString& family, int points) {
  if (family.isEmpty()) return CFoodListBox().font();
  QFont font(family, points);
  return font;
}

// A font of this family and size that Qt measures with a leading.
bool HasLeading(const QFont& font) {
  return QFontInfo(font).family() == font.family() && QFontMetricsF(font).leading() > 0;
}

}  // namespace

class FoodListBoxTest : public QObject {
  Q_OBJECT
 private slots:
  void linesShowTheTextAfterTheCode();
  void aLineIsAsHighAsItsTextWrappedAtTheOuterWidth_data();
  void aLineIsAsHighAsItsTextWrappedAtTheOuterWidth();
  void listsOfOtherFontsAndWidthsMeasureTheSameTextTheirOwnWay();
  void wrappedLinesAreDrawnAsQtDrawsThemAndWithinTheirLine_data();
  void wrappedLinesAreDrawnAsQtDrawsThemAndWithinTheirLine();
  void aWordWiderThanTheListBreaksAndShowsWhole();
  void changesLineByLineLookAsAListBuiltAnew_data();
  void changesLineByLineLookAsAListBuiltAnew();
  void keysAndSelectionKeepTheLineInView();
  void selectionShowsInRedAndNothingIsFilled();
  void anEmptyListDrawsNothing();
  void onlyTheUserSelectingSignals();
};

void FoodListBoxTest::linesShowTheTextAfterTheCode() {
  struct Case {
    QString line, drawn, measured;
  } const cases[] = {
      {"12;Froot Loops breakfast cereal, 1 cup (1 oz)",
       "- Froot Loops breakfast cereal, 1 cup (1 oz)",
       "2;Froot Loops breakfast cereal, 1 cup (1 oz)"},
      {"1000;Apple pie (1 slice)", "- Apple pie (1 slice)", "0;Apple pie (1 slice)"},
      {"9999;Food has been deleted from personal database!",
       "- Food has been deleted from personal database!",
       "9;Food has been deleted from personal database!"},
      {"5;a;b", "- a;b", "5;a;b"},
  };
  for (const Case& c : cases) {
    QCOMPARE(CFoodListBox::DrawnText(c.line), c.drawn);
    QCOMPARE(CFoodListBox::MeasuredText(c.line), c.measured);
  }
}

void FoodListBoxTest::aLineIsAsHighAsItsTextWrappedAtTheOuterWidth_data() {
  AddFontColumn();
  QTest::newRow("the list's font") << QString() << 0;
  QTest::newRow("a font with leading") << "Liberation Sans" << 10;
}

void FoodListBoxTest::aLineIsAsHighAsItsTextWrappedAtTheOuterWidth() {
  QFETCH(QString, family);
  QFETCH(int, points);
  const QFont font = ListFont(family, points);
  if (!family.isEmpty()) QVERIFY2(HasLeading(font), qPrintable(QFontInfo(font).family()));
  CFoodListBox list;
  list.setFont(font);
  list.resize(220, 300);
  // Enough lines for the scroll bar, which the text is drawn beside.
  for (int i = 0; i < 40; ++i) list.AddLine("100;Filler (1 oz)");
  list.show();
  QVERIFY(QTest::qWaitForWindowExposed(&list));
  const QFontMetrics metrics(list.font());
  const int one = metrics.boundingRect(QRect(0, 0, 220, 10000), Qt::TextWordWrap, "x").height();
  list.Clear();
  list.AddLine("1;Short (1 oz)");
  const QString long_ = "2;A food with a name far too long for one line of this list (1 cup)";
  list.AddLine(long_);
  const QString longer =
      "3;A food with a name far too long for one line of this list, and more words, so that it "
      "wraps four times or more in this list (1 cup)";
  const int four = list.AddLine(longer);
  for (int i = 0; i < 40; ++i) list.AddLine("100;Filler (1 oz)");
  QCOMPARE(list.LineHeight(0), one);
  QVERIFY(list.LineHeight(1) >= 2 * one);
  QVERIFY(list.LineHeight(four) >= 4 * one);
  // Plain and accented texts alike (each measured its own way) stand on one line.
  const int accented = list.AddLine(QString::fromUtf8("5;Cr\u00e8me br\u00fbl\u00e9e (1 cup)"));
  QCOMPARE(list.LineHeight(accented), one);
  // As high as Qt's own word-wrapped measure of the text.
  for (const int line : {1, four})
    QCOMPARE(list.LineHeight(line),
             metrics
                 .boundingRect(QRect(0, 0, 220, 10000), Qt::TextWordWrap,
                               CFoodListBox::MeasuredText(list.LineText(line)))
                 .height());
  // A text as wide as the outer width fits one line, although it is drawn in less.
  QString name = "3;";
  while (metrics.horizontalAdvance(CFoodListBox::MeasuredText(name + "x")) <= 220) name += "x";
  QVERIFY(metrics.horizontalAdvance(CFoodListBox::MeasuredText(name)) > list.viewport()->width());
  const int named = list.AddLine(name);
  QCOMPARE(list.LineHeight(named), one);
  // Appending measures the new line only; the others keep their heights.
  list.resize(100, 300);
  list.AddLine("4;Short (1 oz)");
  QVERIFY(list.LineHeight(1) >= 2 * one);
  QCOMPARE(list.LineHeight(named), one);
}

void FoodListBoxTest::listsOfOtherFontsAndWidthsMeasureTheSameTextTheirOwnWay() {
  // The lists of a run share what they have measured and shaped: each still measures in its
  // own font and width and draws in its own font, as Qt does. (A line without a code is drawn
  // as it is measured.)
  const QString line = "A food with a name far too long for one line of this list, and more words";
  struct Case {
    QFont font;
    int width;
  } const cases[] = {{ListFont({}, 0), 220},
                     {ListFont("Liberation Sans", 10), 220},
                     {ListFont({}, 0), 140},
                     {ListFont("Liberation Sans", 14), 140}};
  std::vector<std::unique_ptr<CFoodListBox>> lists;
  for (const Case& c : cases) {
    auto list = std::make_unique<CFoodListBox>();
    list->setFont(c.font);
    list->resize(c.width, 300);
    list->AddLine(line);
    list->show();
    QVERIFY(QTest::qWaitForWindowExposed(list.get()));
    lists.push_back(std::move(list));
  }
  for (std::size_t i = 0; i < lists.size(); ++i) {
    const QRect room(2, 0, cases[i].width, 10000);
    QCOMPARE(lists[i]->LineHeight(0),
             QFontMetrics(cases[i].font).boundingRect(room, Qt::TextWordWrap, line).height());
    const QImage shown = lists[i]->viewport()->grab().toImage();
    QImage expected(shown.size(), shown.format());
    expected.fill(Qt::white);
    {
      QPainter painter(&expected);
      painter.setFont(cases[i].font);
      painter.setPen(kBlue);
      painter.drawText(room, Qt::TextWordWrap, line);
    }
    QVERIFY2(shown == expected, qPrintable(QString::number(i)));
  }
}

void FoodListBoxTest::wrappedLinesAreDrawnAsQtDrawsThemAndWithinTheirLine_data() {
  AddFontColumn();
  QTest::newRow("the list's font") << QString() << 0;
  QTest::newRow("a font with leading") << "Liberation Sans" << 10;
  QTest::newRow("a font with leading, larger") << "Liberation Sans" << 14;
}

void FoodListBoxTest::wrappedLinesAreDrawnAsQtDrawsThemAndWithinTheirLine() {
  QFETCH(QString, family);
  QFETCH(int, points);
  const QFont font = ListFont(family, points);
  if (!family.isEmpty()) QVERIFY2(HasLeading(font), qPrintable(QFontInfo(font).family()));
  // Lines without a code are drawn as they are measured, so Qt can draw the same text.
  const QStringList lines = {
      "Quiche Lorraine, home-made with bacon, gruyere and a lot of cream (1 slice, 1/8 of pie)",
      "Apple pie (1 slice)",
      "Veal, medium fat, bone removed, cutlet, braised or broiled (3 oz)",
      "Froot Loops breakfast cereal, jelly, syrup, yoghurt (1 cup)",
      // Letters from another font, and a name that reads from the right.
      QString::fromUtf8("\u03a0\u03af\u03c4\u03b1 \u0436\u0443\u0440\u043d\u0430\u043b (1 slice)"),
      QString::fromUtf8("\u05e4\u05d9\u05e6\u05d4 (1 slice)"),
      QString::fromUtf8("\u5bff\u53f8 (1 piece)"),
  };
  CFoodListBox list;
  list.setFont(font);
  list.setFocusPolicy(Qt::NoFocus);
  list.resize(180, 600);
  list.AddLines(lines);
  list.show();
  QVERIFY(QTest::qWaitForWindowExposed(&list));
  QVERIFY(list.verticalScrollBar()->maximum() == 0);
  const QImage shown = list.viewport()->grab().toImage();
  // Qt's word-wrapped drawing of the texts at the list's outer width, one below the other as
  // Qt measures them, reading from the left as the list does.
  constexpr int kLeftToRightWrapped = Qt::TextWordWrap | Qt::TextForceLeftToRight;
  QImage expected(shown.size(), shown.format());
  expected.fill(Qt::white);
  {
    QPainter painter(&expected);
    painter.setFont(font);
    painter.setPen(kBlue);
    int top = 0;
    for (const QString& text : lines) {
      const QRect room(2, top, list.width(), 10000);
      painter.drawText(room, kLeftToRightWrapped, text);
      top += painter.fontMetrics().boundingRect(room, kLeftToRightWrapped, text).height();
    }
  }
  QVERIFY(shown == expected);
  // Each line's text lies within its line: a selected line's red ink is all inside it, as
  // much as it was blue, and nothing of the lines beside it goes when it alone is repainted.
  for (int i = 0; i < list.Count(); ++i) {
    const QRect line = list.visualRect(list.model()->index(i, 0));
    const int blue = Count(shown, line, kBlue);
    list.SetSelection(i);
    const QImage selected = list.viewport()->grab().toImage();
    QVERIFY2(Count(selected, line, kRed) > 0, qPrintable(QString::number(i)));
    QCOMPARE(Count(selected, selected.rect(), kRed), Count(selected, line, kRed));
    QVERIFY2(qAbs(Count(selected, line, kRed) - blue) * 20 < blue, qPrintable(QString::number(i)));
  }
  list.SetSelection(-1);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
  const QImage window = list.screen()->grabWindow(list.winId()).toImage();
  QVERIFY(window.copy(list.viewport()->geometry()).convertToFormat(QImage::Format_RGB32) ==
          shown.convertToFormat(QImage::Format_RGB32));
}

void FoodListBoxTest::aWordWiderThanTheListBreaksAndShowsWhole() {
  // A personal food named by one long word: it wraps inside the word, as high as it is drawn.
  const QString line = "1000;" + QString(95, u'z');
  CFoodListBox list;
  list.resize(220, 300);
  list.AddLine(line);
  list.show();
  QVERIFY(QTest::qWaitForWindowExposed(&list));
  const QFontMetrics metrics(list.font());
  const int rows = list.LineHeight(0) / metrics.height();
  QVERIFY(metrics.horizontalAdvance(CFoodListBox::DrawnText(line)) > 2 * 220);
  QVERIFY(rows >= 3);
  const QImage image = list.viewport()->grab().toImage();
  const QRect rect = list.visualRect(list.model()->index(0, 0));
  QCOMPARE(rect.height(), list.LineHeight(0));
  // Every row of the line holds text, and nothing is drawn below it.
  for (int row = 0; row < rows; ++row) {
    const QRect band(0, rect.top() + row * metrics.height(), rect.width(), metrics.height());
    QVERIFY2(Count(image, band, kBlue) > 20, qPrintable(QString::number(row)));
  }
  QCOMPARE(Count(image, QRect(0, rect.bottom() + 1, image.width(), 40), kBlue), 0);
  // All of it: as much ink as the text drawn in one unbroken row.
  QImage whole(metrics.horizontalAdvance(CFoodListBox::DrawnText(line)) + 10, metrics.height() + 4,
               QImage::Format_RGB32);
  whole.fill(Qt::white);
  {
    QPainter painter(&whole);
    painter.setFont(list.font());
    painter.setPen(kBlue);
    painter.drawText(QPointF(2, metrics.ascent()), CFoodListBox::DrawnText(line));
  }
  const int drawn = Count(image, rect, kBlue);
  const int expected = Count(whole, whole.rect(), kBlue);
  QVERIFY2(qAbs(drawn - expected) * 20 < expected,
           qPrintable(QString("%1 of %2").arg(drawn).arg(expected)));
}

void FoodListBoxTest::changesLineByLineLookAsAListBuiltAnew_data() {
  QTest::addColumn<int>("start");  // the line selected first, which scrolls the view to it
  QTest::addColumn<QString>("change");
  QTest::addColumn<int>("line");
  QTest::addColumn<int>("selected");  // the line selected afterwards
  // Lines 0 to 39, every seventh two rows high; the view holds about twelve rows.
  QTest::newRow("append, scroll to it") << 39 << "append" << 40 << 40;
  QTest::newRow("insert in view") << 20 << "insert" << 15 << 16;
  QTest::newRow("insert at the top of the view") << 20 << "insert" << 10 << 12;
  QTest::newRow("insert above the view") << 39 << "insert" << 3 << 38;
  QTest::newRow("remove in view") << 20 << "remove" << 14 << 15;
  QTest::newRow("remove the last") << 39 << "remove" << 39 << 38;
  QTest::newRow("remove above the view") << 39 << "remove" << 2 << 37;
  QTest::newRow("change in view") << 20 << "change" << 17 << 17;
  QTest::newRow("fill anew") << 0 << "refill" << 0 << 0;
  QTest::newRow("fill anew when scrolled") << 20 << "refill" << 0 << 0;
  QTest::newRow("scroll a few lines") << 20 << "none" << 0 << 24;
  QTest::newRow("scroll back a few lines") << 39 << "none" << 0 << 25;
}

void FoodListBoxTest::changesLineByLineLookAsAListBuiltAnew() {
  QFETCH(int, start);
  QFETCH(QString, change);
  QFETCH(int, line);
  QFETCH(int, selected);
  QStringList lines;
  for (int i = 0; i < 40; ++i)
    lines.append(
        i % 7 == 3
            ? QString("%1;A food with a name that needs two lines of the list (1 cup)").arg(i)
            : QString("%1;Food %1 (1 oz)").arg(i));
  const QString wide = "77;A new food with a long name that wraps as well (2 oz)";
  // The list on screen: its pixels are what the window shows, moved and repainted piece by
  // piece as the list changes.
  CFoodListBox list;
  list.resize(220, 200);
  // Neither list draws a focus frame; the other test shows it.
  list.setFocusPolicy(Qt::NoFocus);
  list.AddLines(lines);
  list.show();
  QVERIFY(QTest::qWaitForWindowExposed(&list));
  list.SetSelection(start);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
  const int before = list.verticalScrollBar()->value();
  if (change == "append") {
    list.AddLine(wide);
    lines.append(wide);
  } else if (change == "insert") {
    list.InsertLine(line, wide);
    lines.insert(line, wide);
  } else if (change == "remove") {
    list.RemoveLine(line);
    lines.removeAt(line);
  } else if (change == "change") {
    list.SetLineText(line, wide);
    lines[line] = wide;
  } else if (change == "refill") {
    // Fewer lines than the view holds, twice: the second time the scroll bar stays away.
    list.Clear();
    list.AddLines({"1;Other food (1 oz)", wide, "3;Yet another food (1 oz)"});
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    lines = QStringList{"4;A fourth food (1 cup)", "5;A fifth (2 oz)"};
    list.Clear();
    list.AddLines(lines);
  }
  list.SetSelection(selected);
  QVERIFY(list.verticalScrollBar()->value() != before || change != "none");
  // The layouts and paints asked for, of the parts asked for, now.
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
  for (int i = 0; i < list.Count(); ++i) QCOMPARE(list.LineText(i), lines[i]);
  // What the window shows (its backing store), not a fresh rendering of the widget; taken
  // before another window shows, which paints it anew.
  const QImage shown = list.screen()->grabWindow(list.winId()).toImage();

  CFoodListBox fresh;
  fresh.resize(220, 200);
  fresh.setFocusPolicy(Qt::NoFocus);
  fresh.AddLines(lines);
  fresh.move(list.pos() + QPoint(300, 0));
  fresh.show();
  QVERIFY(QTest::qWaitForWindowExposed(&fresh));
  fresh.SetSelection(selected);
  fresh.verticalScrollBar()->setValue(list.verticalScrollBar()->value());
  QCOMPARE(fresh.verticalScrollBar()->maximum(), list.verticalScrollBar()->maximum());
  for (int i = 0; i < list.Count(); ++i) {
    QCOMPARE(list.LineHeight(i), fresh.LineHeight(i));
    QCOMPARE(list.visualRect(list.model()->index(i, 0)),
             fresh.visualRect(fresh.model()->index(i, 0)));
  }
  // Painted whole, in one go.
  const QImage expected = fresh.grab().toImage().convertToFormat(shown.format());
  QCOMPARE(shown.size(), expected.size());
  QVERIFY(shown == expected);
}

void FoodListBoxTest::keysAndSelectionKeepTheLineInView() {
  CFoodListBox list;
  list.resize(220, 150);
  QStringList lines;
  for (int i = 0; i < 200; ++i) lines.append(QString("%1;Food number %1 (1 oz)").arg(i));
  list.AddLines(lines);
  list.show();
  QVERIFY(QTest::qWaitForWindowExposed(&list));
  list.setFocus();
  list.SetSelection(0);
  const QRect view = list.viewport()->rect();
  auto inView = [&](int i) { return view.contains(list.visualRect(list.model()->index(i, 0))); };
  QTest::keyClick(&list, Qt::Key_End);
  QCOMPARE(list.Selection(), 199);
  QVERIFY(inView(199));
  // The last page ends with the last line.
  QVERIFY(list.visualRect(list.model()->index(199, 0)).bottom() >=
          view.bottom() - list.LineHeight(0));
  QTest::keyClick(&list, Qt::Key_PageUp);
  const int up = list.Selection();
  QVERIFY(up < 199 && up > 150);
  QVERIFY(inView(up));
  QTest::keyClick(&list, Qt::Key_Home);
  QCOMPARE(list.Selection(), 0);
  QVERIFY(inView(0));
  QTest::keyClick(&list, Qt::Key_PageDown);
  QVERIFY(list.Selection() > 1);
  QVERIFY(inView(list.Selection()));
  list.SetSelection(120);
  QVERIFY(inView(120));
  // A click picks the line under the mouse.
  const QRect next = list.visualRect(list.model()->index(121, 0));
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, next.center());
  QCOMPARE(list.Selection(), 121);
  list.Clear();
  list.AddLines({"1;One (1 oz)", "2;Two (1 oz)"});
  QVERIFY(list.indexAt(QPoint(5, list.LineHeight(0) + 1)).isValid());
  QVERIFY(!list.indexAt(QPoint(5, 2 * list.LineHeight(0) + 1)).isValid());
}

void FoodListBoxTest::selectionShowsInRedAndNothingIsFilled() {
  CFoodListBox list;
  list.resize(300, 200);
  list.AddLines({"1;First food (1 cup)", "2;Second food (1 cup)", "3;Third food (1 cup)"});
  list.SetSelection(1);
  list.show();
  QVERIFY(QTest::qWaitForWindowExposed(&list));
  list.setFocus();
  const QImage image = list.viewport()->grab().toImage();
  const QRect lines[] = {list.visualRect(list.model()->index(0, 0)),
                         list.visualRect(list.model()->index(1, 0)),
                         list.visualRect(list.model()->index(2, 0))};
  QVERIFY(Count(image, lines[1], kRed) > 20);
  QCOMPARE(Count(image, lines[1], kBlue), 0);
  for (const QRect& other : {lines[0], lines[2]}) {
    QVERIFY(Count(image, other, kBlue) > 20);
    QCOMPARE(Count(image, other, kRed), 0);
  }
  // The selected line keeps the white background: no fill behind the text.
  QCOMPARE(Filled(image, lines[1].adjusted(2, 2, -2, -2)), 0);
  // The focused line has its dotted frame; the others none.
  QVERIFY(Filled(image, lines[1]) > 10);
  QCOMPARE(Filled(image, lines[0]), 0);
  // Selecting another line turns the first one blue again.
  list.SetSelection(2);
  const QImage after = list.viewport()->grab().toImage();
  QVERIFY(Count(after, lines[1], kBlue) > 20);
  QVERIFY(Count(after, lines[2], kRed) > 20);
}

void FoodListBoxTest::anEmptyListDrawsNothing() {
  CFoodListBox list;
  list.resize(200, 100);
  list.show();
  QVERIFY(QTest::qWaitForWindowExposed(&list));
  list.setFocus();
  const QImage image = list.viewport()->grab().toImage();
  QCOMPARE(Filled(image, image.rect()), 0);
  QCOMPARE(Count(image, image.rect(), kBlue), 0);
}

void FoodListBoxTest::onlyTheUserSelectingSignals() {
  CFoodListBox list;
  list.resize(300, 200);
  list.AddLines({"1;First (1 cup)", "2;Second (1 cup)"});
  list.show();
  QVERIFY(QTest::qWaitForWindowExposed(&list));
  QSignalSpy changed(&list, &CFoodListBox::selectionChanged);
  list.SetSelection(0);
  list.RemoveLine(0);
  list.Clear();
  QCOMPARE(changed.count(), 0);
  list.AddLines({"1;First (1 cup)", "2;Second (1 cup)"});
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                    list.visualRect(list.model()->index(1, 0)).center());
  QCOMPARE(changed.count(), 1);
  QCOMPARE(list.Selection(), 1);
  QTest::keyClick(&list, Qt::Key_Up);
  QCOMPARE(changed.count(), 2);
  QCOMPARE(list.Selection(), 0);
}

}  // namespace kelvora

QTEST_MAIN(kelvora::FoodListBoxTest)
#include "FoodListBoxTest.moc"
