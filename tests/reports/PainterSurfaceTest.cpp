// The QPainter surface: fonts by their cell or character height, the stand-in for a missing
// face, the same pages as kvtool's PDF surface, and the chosen printer font's description.
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <vector>

#include "ReportFixture.h"
#include "day/Meal.h"
#include "ids/CommandIds.h"
#include "printout/AnalysisReport.h"
#include "printout/PdfDocument.h"
#include "printout/ReportFont.h"
#include "reports/PainterSurface.h"
#include "reports/PrinterFont.h"

namespace kelvora {
namespace {

// Passes every call on to a surface and writes the drawing calls down, page by page.
class Tee : public Surface {
 public:
  // Keeps a reference and owns nothing, so the inner surface must outlive the Tee. Sizes and
  // metrics come from it too, which means the report lays itself out by the inner surface's
  // numbers.
  explicit Tee(Surface& inner) : inner_(inner) {}
  int PixelsPerInchX() const override { return inner_.PixelsPerInchX(); }
  int PixelsPerInchY() const override { return inner_.PixelsPerInchY(); }
  int PageWidth() const override { return inner_.PageWidth(); }
  int PageHeight() const override { return inner_.PageHeight(); }
  FontMetrics DefaultFontMetrics() const override { return inner_.DefaultFontMetrics(); }
  void SelectFont(const FontDescription& font) override { inner_.SelectFont(font); }
  void SelectDefaultFont() override { inner_.SelectDefaultFont(); }
  FontMetrics Metrics() const override { return inner_.Metrics(); }
  int TextWidth(std::string_view text) const override { return inner_.TextWidth(text); }
  int DrawText(std::string_view text, const PageRect& box, TextAlign align, bool wrap) override {
    // Notes page, left, top and text, as in "2 300,450 Fat". Right edge, alignment and wrapping
    // are not noted, and wrapped text is one entry, so a different line break shows through the
    // positions of what follows.
    calls.append(QString("%1 %2,%3 %4")
                     .arg(page)
                     .arg(box.left)
                     .arg(box.top)
                     .arg(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))));
    return inner_.DrawText(text, box, align, wrap);
  }
  void DrawLine(int x0, int y0, int x1, int y1) override {
    calls.append(QString("%1 line %2,%3 %4,%5").arg(page).arg(x0).arg(y0).arg(x1).arg(y1));
    inner_.DrawLine(x0, y0, x1, y1);
  }
  void FillRectangle(const PageRect& r) override {
    // Just the top and bottom of a bar are noted; a difference in its left or right edge would not
    // show.
    calls.append(QString("%1 bar %2,%3").arg(page).arg(r.top).arg(r.bottom));
    inner_.FillRectangle(r);
  }
  QStringList calls;
  // Counted up by RunJob, not by the Tee, since a new page is started outside the surface.
  int page = 1;

 private:
  void DrawTextLine(std::string_view, int, int) override {}  // DrawText passes them on
  Surface& inner_;
};

AnalysisInput LongDay() {
  Meals meals;
  // Deals 90 foods to the meals in turn. The step of 37 shares no factor with 908, so no code
  // comes twice: i = 24 gives 888 and i = 25 wraps to 17.
  for (int i = 0; i < 90; ++i)
    meals[static_cast<std::size_t>(i % kMealCount)].Append({FoodCode(i * 37 % 908), 1.5f});
  return AnalysisInputOfDay(DayModel(BuiltInFoods(), meals), "long.kv2", 30);
}

// Runs a whole job; newPage starts each page after the first.
template <typename NewPage>
void RunJob(Surface& surface, Tee& tee, NewPage newPage) {
  // A fresh report for each job, so nothing carries over from one surface to the other.
  AnalysisReport report;
  report.Prepare(LongDay());
  report.Begin(tee, true);
  for (bool more = true; more;) {
    // True means another page must follow. The new page is started just then, so a job of three
    // pages calls newPage twice and leaves no blank sheet at the end.
    more = report.PrintPage(tee);
    if (more) {
      newPage();
      ++tee.page;
    }
  }
  report.End(tee);
  (void)surface;
}

}  // namespace

class PainterSurfaceTest : public QObject {
  Q_OBJECT
 private slots:
  // QtTest runs this before the tests and skips them if it fails, as the PDF files below need the
  // directory.
  void initTestCase() { QVERIFY(dir_.isValid()); }
  void mulDivRoundsHalvesAway_data();
  void mulDivRoundsHalvesAway();
  void fontsByCellOrCharacterHeight();
  void timesNewRomanIsDrawnInLiberationSerif();
  void laysADayOutAsKvtoolsPdf();
  void aChosenFontIsScaledToThePrinter();
  void choosingWithoutAPrinterSaysSo();

 private:
  QTemporaryDir dir_;
};

void PainterSurfaceTest::mulDivRoundsHalvesAway_data() {
  QTest::addColumn<int>("a");
  QTest::addColumn<int>("b");
  QTest::addColumn<int>("c");
  QTest::addColumn<int>("result");
  // 10 * 1200 / 72 is 166.67, so 167.
  QTest::newRow("10 pt at 1200 dpi") << 10 << 1200 << 72 << 167;
  QTest::newRow("screen to printer") << -16 << 1200 << 96 << -200;
  QTest::newRow("half up") << 5 << 1 << 2 << 3;
  QTest::newRow("half down") << -5 << 1 << 2 << -3;
  QTest::newRow("negative divisor") << 7 << 1 << -2 << -4;
  // Division by zero and a result that does not fit both give -1: 2000000000 * 4 / 2 is
  // 4000000000, above 2147483647. As -1 can also be a true quotient, a caller cannot tell the
  // cases apart by the result alone.
  QTest::newRow("by zero") << 1 << 1 << 0 << -1;
  QTest::newRow("beyond 32 bits") << 2000000000 << 4 << 2 << -1;
}

void PainterSurfaceTest::mulDivRoundsHalvesAway() {
  QFETCH(int, a);
  QFETCH(int, b);
  QFETCH(int, c);
  QFETCH(int, result);
  QCOMPARE(MulDiv(a, b, c), result);
}

void PainterSurfaceTest::fontsByCellOrCharacterHeight() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir_.filePath("fonts.pdf"));
  // Format and file name must be set before this line, since constructing the painter starts the
  // print job. The printer is declared first so that it outlives the painter.
  QPainter painter(&printer);
  PainterSurface surface(painter);
  // The device's own font: 10 points of DejaVu Sans.
  QCOMPARE(surface.FamilyInUse(), QString("DejaVu Sans"));
  const FontMetrics device = surface.DefaultFontMetrics();
  // 10 points at 1200 units an inch are 167 units of character height; the cell, with its room
  // above and below, is somewhat taller.
  QVERIFY2(device.height > 180 && device.height < 200, qPrintable(QString::number(device.height)));

  FontDescription cell = DefaultReportFont(device);
  surface.SelectFont(cell);
  QCOMPARE(surface.Metrics().height, device.height);
  // Liberation Serif's cell is 1.1074 of its characters' height.
  cell.height = 2215;
  // 2215 / 1.1074 is 2000.2. The large height keeps rounding small beside the tolerance of half a
  // unit.
  QVERIFY2(std::abs(EmOf(cell, &printer) - 2000.2) < 0.5,
           qPrintable(QString::number(EmOf(cell, &printer))));
  cell.height = device.height;

  FontDescription character = cell;
  // The sign chooses the meaning: a positive height is the whole cell and is converted to an em, a
  // negative one is the character height and is taken as it is.
  character.height = -200;
  QCOMPARE(EmOf(character, &printer), 200.0);
  surface.SelectFont(character);
  QVERIFY(surface.Metrics().height > 200);  // the cell is taller than the characters

  // Wrapped text takes a line height per line, as many lines as WrapText makes.
  surface.SelectFont(cell);
  // Exactly wide enough for the first two words, so "(1 tbsp)" must move to a second line, and
  // both measuring and drawing have to report two line heights.
  const int width = surface.TextWidth("Butter, salted");
  QCOMPARE(surface.WrappedHeight("Butter, salted (1 tbsp)", width), 2 * cell.height);
  QCOMPARE(surface.DrawText("Butter, salted (1 tbsp)", {0, 0, width, 1000}, TextAlign::Left, true),
           2 * cell.height);
}

void PainterSurfaceTest::timesNewRomanIsDrawnInLiberationSerif() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir_.filePath("serif.pdf"));
  QPainter painter(&printer);
  PainterSurface surface(painter);
  const FontDescription base = DefaultReportFont(surface.DefaultFontMetrics());
  for (const FontDescription& font :
       {base, WeightVariant(base, kBlackWeight), FootnoteVariant(base), TitleVariant(base)}) {
    surface.SelectFont(font);
    QCOMPARE(surface.FamilyInUse(), QString("Liberation Serif"));
  }
  // QFont counts any weight above Medium as bold, so semi-bold qualifies.
  QVERIFY(QtFontOf(WeightVariant(base, kSemiBoldWeight)).bold());
}

void PainterSurfaceTest::laysADayOutAsKvtoolsPdf() {
  // kvtool's PDF: a whole Letter sheet at 600 units an inch. The program's: the same sheet on
  // a QPrinter without margins.
  PdfOptions options;
  options.paper = PaperSize::Letter;
  std::string why;
  const std::unique_ptr<PdfDocument> document = NewPdfDocument(KV_PDF_MODULE, options, why);
  QVERIFY2(document, why.c_str());
  PdfDocument& pdf = *document;
  Tee kvtool(pdf);
  RunJob(pdf, kvtool, [&] { pdf.NewPage(); });

  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir_.filePath("program.pdf"));
  printer.setResolution(600);
  // Full page puts the origin at the paper's edge instead of the printable area's, which the
  // positions need to agree with the PDF surface.
  printer.setFullPage(true);
  printer.setPageSize(QPageSize(QPageSize::Letter));
  printer.setPageMargins(QMarginsF(0, 0, 0, 0));
  QPainter painter(&printer);
  PainterSurface surface(painter);
  // Layout follows from these sizes and metrics, so they are compared before the jobs run: a
  // mismatch is reported here and not as a long list of shifted calls.
  QCOMPARE(surface.PageWidth(), pdf.PageWidth());
  QCOMPARE(surface.PageHeight(), pdf.PageHeight());
  QCOMPARE(surface.DefaultFontMetrics(), pdf.DefaultFontMetrics());
  Tee program(surface);
  RunJob(surface, program, [&] { printer.newPage(); });
  painter.end();

  // Guards the test itself: the day must be long enough to cross at least two page breaks, or the
  // comparison would say little about them.
  QVERIFY(kvtool.page > 2);
  QCOMPARE(program.page, kvtool.page);
  QCOMPARE(program.calls, kvtool.calls);
}

void PainterSurfaceTest::aChosenFontIsScaledToThePrinter() {
  QFont chosen("Liberation Serif");
  chosen.setPointSize(12);
  chosen.setBold(true);
  chosen.setItalic(true);
  const FontDescription font = PrinterDescriptionOf(chosen, 96, 96, 1200, 1200);
  // 12 points on a 96 dpi screen are 16 pixels high: 200 at 1200 dpi, as a character height.
  QCOMPARE(font.height, -200);
  QCOMPARE(font.width, 0);
  QCOMPARE(font.weight, kBoldWeight);
  QVERIFY(font.italic);
  QCOMPARE(QString::fromStdString(font.face), QString("Liberation Serif"));
  // The two vertical resolutions decide the height: 12 points at 120 dpi are 20 pixels, and 20 *
  // 600 / 120 gives -100. The horizontal 96 must have no part in it.
  QCOMPARE(PrinterDescriptionOf(chosen, 96, 120, 600, 600).height, MulDiv(-20, 600, 120));

  test::ReportFixture f;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  // Plays the user: it writes the chosen font through the request's pointer, and returning true
  // stands for OK.
  f.answer = [](const PrintDialogRequest& request) {
    *request.font = QFont("DejaVu Sans", 9);
    return true;
  };
  QWidget screen;
  ChoosePrinterFont(f.Answers(), f.PrintAnswers(), &screen, &printer, f.Printing().font);
  const std::optional<FontDescription> made = f.Printing().font.IfMade();
  QVERIFY(made && f.Printing().font.Chosen());
  // Worked out from this screen's own resolution, so it holds on any display. At 96 dpi, 9 points
  // are 12 pixels and the height is -150; 1200 is the PDF printer's high resolution.
  QCOMPARE(made->height, MulDiv(-static_cast<int>(std::lround(9.0 * screen.logicalDpiY() / 72)),
                                1200, screen.logicalDpiY()));
  // Cancel keeps it.
  f.answer = nullptr;
  ChoosePrinterFont(f.Answers(), f.PrintAnswers(), &screen, &printer, f.Printing().font);
  QCOMPARE(f.Printing().font.IfMade(), made);
  // Two requests show that the second dialog did open, so the font was kept because of the cancel
  // and not because nothing was asked.
  QCOMPARE(f.requests, (QList<PrintDialogKind>{PrintDialogKind::Font, PrintDialogKind::Font}));
}

void PainterSurfaceTest::choosingWithoutAPrinterSaysSo() {
  test::ReportFixture f;
  // With no printer there is no resolution to scale to, so the message comes instead of the font
  // dialog, and no font is made.
  ChoosePrinterFont(f.Answers(), f.PrintAnswers(), nullptr, nullptr, f.Printing().font);
  QCOMPARE(f.messages, QStringList{"Cannot get printer device defaults."});
  QCOMPARE(f.requests, QList<PrintDialogKind>());
  QVERIFY(!f.Printing().font.IfMade());
}

}  // namespace kelvora

QTEST_MAIN(kelvora::PainterSurfaceTest)
#include "PainterSurfaceTest.moc"
