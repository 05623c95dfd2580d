// The printed analysis end to end: a day window's Print to a PDF file through the print
// dialog, read back with poppler's tools; the report font of the run; the preview's pages;
// a job the printer cannot start.
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QRegularExpression>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "ReportFixture.h"
#include "base/NumberText.h"
#include "day/Meal.h"
#include "framework/Settings.h"
#include "ids/CommandIds.h"
#include "printout/ReportFont.h"
#include "reports/AnalysisPrint.h"

namespace kelvora {

using namespace ids;
using test::PdfPages;
using test::PdfPageSize;
using test::PdfText;

namespace {

// Several meals: a deleted personal food, a personal food, a long name, a fatty food.
Meals RealDay() {
  Meals meals;
  meals[0].Append({1, 1.0f});     // Apple Jacks
  meals[0].Append({1001, 1.0f});  // Mystery 12 soup, a personal food
  meals[0].Append({1009, 1.0f});  // its line has gone from the personal file
  meals[2].Append({645, 1.0f});   // the longest name of the table
  meals[2].Append({500, 2.0f});
  meals[4].Append({162, 2.0f});  // butter: all fat
  return meals;
}

QString Squeezed(QString text) { return text.replace(QRegularExpression("\\s+"), " "); }

// Every word of a PDF with its page and box in points, as pdftotext -bbox gives them.
struct PdfWord {
  int page = 0;
  QString text;
  QRectF box;
};
QList<PdfWord> PdfWords(const QString& pdf) {
  QList<PdfWord> words;
  int page = 0;
  const QRegularExpression word(
      "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
      "yMax=\"([\\d.]+)\">(.*)</word>");
  for (const QString& line : test::Poppler("pdftotext", {"-bbox", pdf, "-"}).split('\n')) {
    if (line.contains("<page ")) ++page;
    const QRegularExpressionMatch m = word.match(line);
    if (!m.hasMatch()) continue;
    words.append({page, m.captured(5),
                  QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                         QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
  }
  // In reading order: pdftotext keeps the order of drawing, which is no matter here.
  std::sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
    return std::tuple(a.page, qRound(a.box.top()), a.box.left()) <
           std::tuple(b.page, qRound(b.box.top()), b.box.left());
  });
  return words;
}

// Six meals over two pages, with long names, personal foods and marked ones.
Meals SixMeals() {
  Meals meals;
  for (int i = 0; i < 48; ++i)
    meals[static_cast<std::size_t>(i % kMealCount)].Append({FoodCode(i % 8 == 0   ? 645
                                                                     : i % 8 == 1 ? 1001
                                                                                  : i * 37 % 900),
                                                            1.5f});
  return meals;
}

}  // namespace

class AnalysisPrintTest : public QObject {
  Q_OBJECT
 private slots:
  void aDayPrintsToPdfInLiberationSerif();
  void printingAgainGivesTheSamePagesAlsoAfterACancel();
  void thePreviewShowsThePagesThePrinterGets();
  void theFirstJobMakesTheDefaultFontUnlessOneWasChosen();
  void aJobThePrinterCannotStartIsReported();
  void theProgramAndKvtoolLayADayOutAlike();
};

void AnalysisPrintTest::aDayPrintsToPdfInLiberationSerif() {
  test::ReportFixture f;
  WriteSetting(Setting::FatWarningPercent, 30, f.Settings());
  CRynView* view = f.OpenDay("day.kv2", RealDay());
  QVERIFY(view != nullptr);
  const QString pdf = f.Path("day.pdf");
  f.PrintTo(pdf);
  view->OnCommand(kCmdPrint);
  QCOMPARE(f.requests, QList<PrintDialogKind>{PrintDialogKind::Print});
  QCOMPARE(f.messages, QStringList());
  QVERIFY(QFile::exists(pdf));

  const QString text = Squeezed(PdfText(pdf));
  QVERIFY2(!text.isEmpty(), "pdftotext is missing or failed");
  const QString total = QString::fromStdString(LongText(DayTotal(f.Foods(), RealDay()).calories));
  for (const QString& expected :
       {QString("NUTRITIONAL ANALYSIS"), QString("File name: day.kv2"), QString("BREAKFAST"),
        QString("LUNCH"), QString("DINNER"), QString("Food Name"), QString("Carbo."),
        QString("(calories)"), QString("Apple Jacks breakfast cereal, 1 cup (1 oz)"),
        QString("Mystery 12 soup (1 bowl)"),
        QString("Food has been deleted from personal database!"), QString("Cheeseburger, double"),
        QString("Butter, salted (1 tbsp)"), QString("Calories from fat: 100%"),
        QString("TOTAL FOR DAY"), QString("Percentage of calories from fat:"),
        QString("* Food item has more than 30% of its calories from fat.")})
    QVERIFY2(text.contains(expected), qPrintable(expected + " in: " + text));
  QVERIFY2(text.contains(total), qPrintable(total));
  // The fatty food is marked, the others not; its values stand on its line.
  const QStringList lines = PdfText(pdf, true).split('\n');
  const auto lineWith = [&](const QString& name) {
    for (const QString& line : lines)
      if (line.contains(name)) return line.simplified();
    return QString();
  };
  const QRegularExpression butter("^\\* ?Butter, salted \\(1 tbsp\\) 28 204 0 0 24$");
  QVERIFY2(butter.match(lineWith("Butter")).hasMatch(), qPrintable(lineWith("Butter")));
  const QRegularExpression apple("^- ?Apple Jacks breakfast cereal, 1 cup \\(1 oz\\) ");
  QVERIFY2(apple.match(lineWith("Apple Jacks")).hasMatch(), qPrintable(lineWith("Apple")));
  // Empty meals print nothing.
  QVERIFY(!text.contains("SNACK - Morning"));
  QCOMPARE(PdfPages(pdf), 1);

  // Every face of the report is Liberation Serif, embedded: no fallback face.
  const QStringList fonts = test::Poppler("pdffonts", {pdf}).split('\n', Qt::SkipEmptyParts);
  QVERIFY2(fonts.size() > 2, qPrintable(fonts.join('\n')));
  for (const QString& line : fonts.mid(2)) {
    QVERIFY2(line.startsWith("LiberationSerif"), qPrintable(line));
    QVERIFY2(line.contains(QRegularExpression("\\byes\\b")), qPrintable(line));
  }
}

void AnalysisPrintTest::printingAgainGivesTheSamePagesAlsoAfterACancel() {
  test::ReportFixture f;
  CRynView* view = f.OpenDay("day.kv2", RealDay());
  f.PrintTo(f.Path("first.pdf"));
  view->OnCommand(kCmdPrint);
  f.answer = nullptr;  // Cancel
  view->OnCommand(kCmdPrint);
  QVERIFY(!QFile::exists(f.Path("second.pdf")));
  f.PrintTo(f.Path("second.pdf"));
  view->OnCommand(kCmdPrint);
  QCOMPARE(f.requests.size(), 3);
  const QString first = PdfText(f.Path("first.pdf"), true);
  QVERIFY(!first.isEmpty());
  QCOMPARE(PdfText(f.Path("second.pdf"), true), first);
}

void AnalysisPrintTest::thePreviewShowsThePagesThePrinterGets() {
  test::ReportFixture f;
  Meals meals;
  for (int i = 0; i < 150; ++i)
    meals[static_cast<std::size_t>(i % kMealCount)].Append({FoodCode(i * 7 % 900), 1.0f});
  CRynView* view = f.OpenDay("long.kv2", meals);
  const QString pdf = f.Path("long.pdf");
  f.PrintTo(pdf);
  view->OnCommand(kCmdPrint);
  const int printed = PdfPages(pdf);
  QVERIFY2(printed > 2, qPrintable(QString::number(printed)));

  int previewed = 0;
  f.answer = [&](const PrintDialogRequest& request) {
    if (request.kind != PrintDialogKind::Preview) return false;
    auto* widget = request.preview->findChild<QPrintPreviewWidget*>();
    if (widget == nullptr) return false;
    widget->updatePreview();
    previewed = widget->pageCount();
    return true;
  };
  view->OnCommand(kCmdPrintPreview);
  QCOMPARE(previewed, printed);
  // The preview printed nothing of its own.
  QCOMPARE(PdfPages(pdf), printed);
}

void AnalysisPrintTest::theFirstJobMakesTheDefaultFontUnlessOneWasChosen() {
  {
    test::ReportFixture f;
    CRynView* view = f.OpenDay("day.kv2", RealDay());
    QVERIFY(!f.Printing().font.IfMade());
    f.answer = nullptr;
    view->OnCommand(kCmdPrint);  // cancelled before it began: no turn taken
    QVERIFY(f.Printing().font.DefaultPending());
    f.PrintTo(f.Path("day.pdf"));
    view->OnCommand(kCmdPrint);
    const std::optional<FontDescription> font = f.Printing().font.IfMade();
    QVERIFY(font);
    QCOMPARE(QString::fromStdString(font->face), QString("Times New Roman"));
    QCOMPARE(font->weight, kNormalWeight);
    QCOMPARE(font->pitchAndFamily, kRomanFamily);
    // The cell height of the printer's own font: 10 points of DejaVu Sans at 600 dpi.
    QVERIFY2(font->height > 90 && font->height < 100, qPrintable(QString::number(font->height)));
    QVERIFY(!f.Printing().font.DefaultPending());
    QVERIFY(!f.Printing().font.Chosen());
  }
  {
    // Chosen before the first job: the job keeps it and the default is never made.
    test::ReportFixture f;
    CRynView* view = f.OpenDay("day.kv2", RealDay());
    f.answer = [](const PrintDialogRequest& request) {
      if (request.kind != PrintDialogKind::Font) return false;
      *request.font = QFont("DejaVu Sans", 12);
      return true;
    };
    view->OnCommand(kCmdPrinterFont);
    QCOMPARE(f.requests, QList<PrintDialogKind>{PrintDialogKind::Font});
    const std::optional<FontDescription> chosen = f.Printing().font.IfMade();
    QVERIFY(chosen && f.Printing().font.Chosen());
    f.PrintTo(f.Path("chosen.pdf"));
    view->OnCommand(kCmdPrint);
    QCOMPARE(f.Printing().font.IfMade(), chosen);
    const QString fonts = test::Poppler("pdffonts", {f.Path("chosen.pdf")});
    QVERIFY2(fonts.contains("DejaVuSans") && !fonts.contains("LiberationSerif"), qPrintable(fonts));
  }
}

void AnalysisPrintTest::aJobThePrinterCannotStartIsReported() {
  test::ReportFixture f;
  CRynView* view = f.OpenDay("day.kv2", RealDay());
  f.PrintTo(f.Path("no such folder/day.pdf"));
  QCOMPARE(PrintAnalysis(*view, f.Printing()), PrintResult::Failed);
  QCOMPARE(f.messages, QStringList{"Failed to start print job."});
}

void AnalysisPrintTest::theProgramAndKvtoolLayADayOutAlike() {
  struct Case {
    QPageSize paper;
    const char* kvtoolPaper;
  };
  // Both on the same grid of device units, so a page break and a right-aligned column fall
  // alike to the unit.
  const Case cases[] = {{QPageSize(QPageSize::A4), "A4"}, {QPageSize(QPageSize::Letter), "Letter"}};
  for (const Case& c : cases) {
    test::ReportFixture f;
    WriteSetting(Setting::FatWarningPercent, 30, f.Settings());
    CRynView* view = f.OpenDay("six.kv2", SixMeals());
    QVERIFY(view != nullptr);
    const QString printed = f.Path("printed.pdf");
    f.SetUpPdfOn(c.paper);
    f.PrintTo(printed);
    view->OnCommand(kCmdPrint);
    QCOMPARE(f.messages, QStringList());

    QProcess kvtool;
    kvtool.setWorkingDirectory(f.Path(""));  // where userfood.txt is
    kvtool.start(KVTOOL_PATH, {"report", "six.kv2", "-o", "kvtool.pdf", "--paper", c.kvtoolPaper});
    QVERIFY(kvtool.waitForFinished(30000));
    QCOMPARE(kvtool.exitCode(), 0);

    // The same words on the same pages, in the same places.
    const QList<PdfWord> program = PdfWords(printed);
    const QList<PdfWord> tool = PdfWords(f.Path("kvtool.pdf"));
    QVERIFY(program.size() > 200);
    QCOMPARE(PdfPages(printed), 2);
    QCOMPARE(PdfPages(f.Path("kvtool.pdf")), 2);
    QCOMPARE(PdfPageSize(printed), PdfPageSize(f.Path("kvtool.pdf")));
    QCOMPARE(program.size(), tool.size());
    for (qsizetype i = 0; i < program.size(); ++i) {
      const PdfWord& a = program[i];
      const PdfWord& b = tool[i];
      const QString where = QString("%1 on page %2 at %3,%4 against %5 on page %6 at %7,%8 (%9)")
                                .arg(a.text)
                                .arg(a.page)
                                .arg(a.box.left())
                                .arg(a.box.top())
                                .arg(b.text)
                                .arg(b.page)
                                .arg(b.box.left())
                                .arg(b.box.top())
                                .arg(c.kvtoolPaper);
      QVERIFY2(a.text == b.text && a.page == b.page, qPrintable(where));
      QVERIFY2(std::abs(a.box.left() - b.box.left()) < 0.05, qPrintable(where));
      QVERIFY2(std::abs(a.box.top() - b.box.top()) < 0.05, qPrintable(where));
    }
  }
}

}  // namespace kelvora

QTEST_MAIN(kelvora::AnalysisPrintTest)
#include "AnalysisPrintTest.moc"
