// A day of personal foods in five scripts, one line of them in Windows-1252: the day window
// lists the names as the file's lines read, and the program's print and kvtool's PDF module
// print the same text.
#include <QRegularExpression>
#include <QtTest>
#include <memory>
#include <string>

#include "ReportFixture.h"
#include "day/DayModel.h"
#include "day/Meal.h"
#include "framework/DialogTemplate.h"
#include "framework/Settings.h"
#include "ids/CommandIds.h"
#include "ids/ControlIds.h"
#include "printout/AnalysisReport.h"
#include "printout/PdfDocument.h"
#include "view/FoodListBox.h"

namespace kelvora {

using namespace ids;

namespace {

const QList<QByteArray> kWorldLines = {
    "\"\xCE\x93\xCE\xB9\xCE\xB1\xCE\xBF\xCF\x8D\xCF\x81\xCF\x84\xCE\xB9 (1 cup)\",245,150,9,11,8",
    "\"\xD0\x91\xD0\xBE\xD1\x80\xD1\x89 (1 bowl)\",250,120,6,15,4",
    "\"\xD7\x97\xD7\x95\xD7\x9E\xD7\x95\xD7\xA1 (1 tbsp)\",15,25,1,2,1",
    "\"\xD8\xB4\xD8\xA7\xD9\x8A \xD8\xA8\xD8\xA7\xD9\x84\xD8\xAD\xD9\x84\xD9\x8A\xD8\xA8 (1 cup)\","
    "240,90,4,12,3",
    "\"Caf\xE9 au lait (1 cup)\",240,120,8,12,4",  // Windows-1252
};

// The names as every consumer takes them: UTF-8.
const QStringList kWorldNames = {
    QString::fromUtf8("\xCE\x93\xCE\xB9\xCE\xB1\xCE\xBF\xCF\x8D\xCF\x81\xCF\x84\xCE\xB9 (1 cup)"),
    QString::fromUtf8("\xD0\x91\xD0\xBE\xD1\x80\xD1\x89 (1 bowl)"),
    QString::fromUtf8("\xD7\x97\xD7\x95\xD7\x9E\xD7\x95\xD7\xA1 (1 tbsp)"),
    QString::fromUtf8("\xD8\xB4\xD8\xA7\xD9\x8A \xD8\xA8\xD8\xA7\xD9\x84\xD8\xAD\xD9\x84\xD9\x8A"
                      "\xD8\xA8 (1 cup)"),
    QString::fromUtf8("Caf\xC3\xA9 au lait (1 cup)"),
};

Meals WorldDay() {
  Meals meals;
  for (int i = 0; i < 5; ++i) meals[0].Append({static_cast<FoodCode>(1000 + i), 1.0f});
  return meals;
}

// text without blanks and the marks pdftotext sets around right-to-left runs (it guesses
// words from the gaps between glyphs, which differ between the two writers), in NFKC (Qt's
// PDF names joined Arabic letters by their presentation forms), with one kind of bracket:
// where a right-to-left line shows "(" Qt's PDF names the glyph, cairo the character it
// stands for, ")".
QString Squeezed(const QString& text) {
  return text.normalized(QString::NormalizationForm_KC)
      .remove(QRegularExpression("[\\s\\x{202A}-\\x{202E}]"))
      .replace(')', '(');
}

// The lines of a PDF as pdftotext lays them out, squeezed, in order of their text: the two
// writers give the lines of a page in different orders.
QStringList SortedLines(const QString& pdf) {
  QStringList lines;
  for (const QString& line : test::PdfText(pdf, true).split('\n')) {
    const QString squeezed = Squeezed(line);
    if (!squeezed.isEmpty()) lines.append(squeezed);
  }
  lines.sort();
  return lines;
}

}  // namespace

class PersonalNamesPrintTest : public QObject {
  Q_OBJECT
 private slots:
  void theWindowAndBothPrintoutsShowTheSameNames();
};

void PersonalNamesPrintTest::theWindowAndBothPrintoutsShowTheSameNames() {
  test::ReportFixture f(kWorldLines);
  WriteSetting(Setting::FatWarningPercent, 30, f.Settings());
  CRynView* view = f.OpenDay("world.kv2", WorldDay());
  QVERIFY(view != nullptr);
  auto* meal = FindControl<CFoodListBox>(view, kCtlMealList);
  QVERIFY(meal != nullptr);
  QCOMPARE(meal->Count(), kWorldNames.size());
  for (int i = 0; i < kWorldNames.size(); ++i)
    QCOMPARE(meal->LineText(i), QString::number(1000 + i) + ";" + kWorldNames[i]);

  const QString printed = f.Path("printed.pdf");
  f.PrintTo(printed);
  view->OnCommand(kCmdPrint);
  QCOMPARE(f.messages, QStringList());
  const QString program = Squeezed(test::PdfText(printed));
  QVERIFY2(!program.isEmpty(), "pdftotext is missing or failed");

  std::string why;
  std::unique_ptr<PdfDocument> pdf = NewPdfDocument(KV_PDF_MODULE, {}, why);
  QVERIFY2(pdf, why.c_str());
  AnalysisReport report;
  report.Prepare(AnalysisInputOfDay(DayModel(f.Foods(), WorldDay()), "world.kv2", 30));
  report.Begin(*pdf, true);
  for (bool more = true; more;) {
    pdf->NewPage();
    more = report.PrintPage(*pdf);
  }
  report.End(*pdf);
  const QString written = f.Path("kvtool.pdf");
  QCOMPARE(pdf->Save(QFile::encodeName(written).toStdString()), FileError::None);
  const QString kvtool = Squeezed(test::PdfText(written));

  for (const QString& name : kWorldNames) {
    // The name reads in its order; a right-to-left line puts the portion on its left.
    const QString word = Squeezed(name.section(" (", 0, 0));
    QVERIFY2(program.contains(word), qPrintable(word + " in: " + program));
    QVERIFY2(kvtool.contains(word), qPrintable(word + " in: " + kvtool));
  }
  QCOMPARE(SortedLines(written), SortedLines(printed));
}

}  // namespace kelvora

QTEST_MAIN(kelvora::PersonalNamesPrintTest)
#include "PersonalNamesPrintTest.moc"
