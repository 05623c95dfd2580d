// The printed analysis end to end: a day window's Print to a PDF file through the print
// dialog, read back with poppler's tools; the report font of the run; the preview's pages;
// a job the printer cannot start.
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QRegularExpression>
#include <QtTest>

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

}  // namespace

class AnalysisPrintTest : public QObject {
  Q_OBJECT
 private slots:
  void aDayPrintsToPdfInLiberationSerif();
  void printingAgainGivesTheSamePagesAlsoAfterACancel();
  void thePreviewShowsThePagesThePrinterGets();
  void theFirstJobMakesTheDefaultFontUnlessOneWasChosen();
  void aJobThePrinterCannotStartIsReported();
};

void AnalysisPrintTest::aDayPrintsToPdfInLiberationSerif() {
  test::ReportFixture f;
  WriteSetting(Setting::FatWarningPercent, 30);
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
    QVERIFY(!ReportFontIfMade());
    f.answer = nullptr;
    view->OnCommand(kCmdPrint);  // cancelled before it began: no turn taken
    QVERIFY(ReportFont().defaultPending);
    f.PrintTo(f.Path("day.pdf"));
    view->OnCommand(kCmdPrint);
    const std::optional<FontDescription> font = ReportFontIfMade();
    QVERIFY(font);
    QCOMPARE(QString::fromStdString(font->face), QString("Times New Roman"));
    QCOMPARE(font->weight, kNormalWeight);
    QCOMPARE(font->pitchAndFamily, kRomanFamily);
    // The cell height of the printer's own font: 10 points of DejaVu Sans at 1200 dpi.
    QVERIFY2(font->height > 180 && font->height < 200, qPrintable(QString::number(font->height)));
    QVERIFY(!ReportFont().defaultPending);
    QVERIFY(!ReportFont().fontChosen);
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
    const std::optional<FontDescription> chosen = ReportFontIfMade();
    QVERIFY(chosen && ReportFont().fontChosen);
    f.PrintTo(f.Path("chosen.pdf"));
    view->OnCommand(kCmdPrint);
    QCOMPARE(ReportFontIfMade(), chosen);
    const QString fonts = test::Poppler("pdffonts", {f.Path("chosen.pdf")});
    QVERIFY2(fonts.contains("DejaVuSans") && !fonts.contains("LiberationSerif"), qPrintable(fonts));
  }
}

void AnalysisPrintTest::aJobThePrinterCannotStartIsReported() {
  test::ReportFixture f;
  CRynView* view = f.OpenDay("day.kv2", RealDay());
  f.PrintTo(f.Path("no such folder/day.pdf"));
  QCOMPARE(PrintAnalysis(*view), PrintResult::Failed);
  QCOMPARE(f.messages, QStringList{"Failed to start print job."});
}

}  // namespace kelvora

QTEST_MAIN(kelvora::AnalysisPrintTest)
#include "AnalysisPrintTest.moc"
