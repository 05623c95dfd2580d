// The print loop (the order of the hooks, a cancelled and a failed job, the preview), the
// program printer and Print Setup.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <optional>

#include "framework/MessageBox.h"
#include "framework/Profile.h"
#include "framework/ScriptedDialogs.h"
#include "reports/PrintDialogs.h"
#include "reports/PrintSetupDialog.h"
#include "reports/Printing.h"
#include "reports/ScriptedPrintDialogs.h"

namespace kelvora {
namespace {

// Writes down each hook call and prints pages pages.
class Recorder : public PrintHooks {
 public:
  explicit Recorder(int pages) : pages_(pages) {}
  bool OnPreparePrinting(PrintInfo& info) override {
    calls << QString("prepare%1").arg(info.preview ? " preview" : "");
    return DoPreparePrinting(info);
  }
  void OnBeginPrinting(QPainter& painter, PrintInfo& info) override {
    calls << QString("begin %1").arg(painter.isActive() && info.printer != nullptr);
  }
  void OnPrepareDC(QPainter&, PrintInfo& info) override {
    calls << QString("page %1").arg(info.currentPage);
    if (info.currentPage > pages_) info.continuePrinting = false;
  }
  void OnPrint(QPainter& painter, PrintInfo& info) override {
    calls << QString("print %1").arg(info.currentPage);
    painter.drawText(100, 100, QString("page %1").arg(info.currentPage));
  }
  void OnEndPrinting(QPainter&, PrintInfo&) override { calls << "end"; }
  QStringList calls;

 private:
  int pages_;
};

}  // namespace

class PrintingTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    dialogs_.message = [this](const QString& text, MessageButtons, MessageIcon) {
      messages << text;
      return MessageResult::Ok;
    };
  }
  void init() { messages.clear(); }

  void theHooksInTheirOrder();
  void aCancelledJobPrintsNothing();
  void aJobThePrinterCannotStartIsReported();
  void thePreviewRunsTheSameHooks();
  void printSetupChoosesPrinterAndPaper();
  void printSetupsChoiceReachesEveryJob();
  void thePdfFileProposedIsTheDocumentsOwn();
  void aDaysPdfIsProposedInItsFolder();
  void printSetupsChoiceIsKeptForTheNextRun();
  void aSavedChoiceThatCannotBeHadLeavesThePrinterAsItIs();
  void aJobThePrintServiceRefusesIsReported();

 private:
  void PrintToFile(const QString& path, QStringList* kinds = nullptr) {
    printDialogs_.print = [path, kinds](const PrintDialogRequest& request) {
      if (kinds) *kinds << QString::number(int(request.kind));
      request.printer->setOutputFormat(QPrinter::PdfFormat);
      request.printer->setOutputFileName(path);
      return true;
    };
  }
  QTemporaryDir dir_;
  QStringList messages;
  ScriptedDialogs dialogs_;
  ScriptedPrintDialogs printDialogs_;
  RunPrinter program_{dialogs_,
                      &printDialogs_};  // the run's printer, kept from one case to the next
};

void PrintingTest::theHooksInTheirOrder() {
  const QString path = dir_.filePath("three.pdf");
  QStringList kinds;
  PrintToFile(path, &kinds);
  Recorder hooks(3);
  QCOMPARE(program_.PrintJob(nullptr, hooks, "day.kv2"), PrintResult::Printed);
  QCOMPARE(kinds, QStringList{QString::number(int(PrintDialogKind::Print))});
  QCOMPARE(hooks.calls, (QStringList{"prepare", "begin 1", "page 1", "print 1", "page 2", "print 2",
                                     "page 3", "print 3", "page 4", "end"}));
  QCOMPARE(program_.Printer().docName(), QString("day.kv2"));
  QFile pdf(path);
  QVERIFY(pdf.open(QIODevice::ReadOnly));
  QCOMPARE(QString::fromLatin1(pdf.readAll()).count(QRegularExpression("/Type\\s*/Page(?!s)")), 3);
}

void PrintingTest::aCancelledJobPrintsNothing() {
  printDialogs_.print = [](const PrintDialogRequest&) { return false; };
  Recorder hooks(1);
  QCOMPARE(program_.PrintJob(nullptr, hooks, "day.kv2"), PrintResult::Cancelled);
  QCOMPARE(hooks.calls, QStringList{"prepare"});
  QCOMPARE(messages, QStringList());
}

void PrintingTest::aJobThePrinterCannotStartIsReported() {
  PrintToFile(dir_.filePath("missing/folder.pdf"));
  Recorder hooks(1);
  QCOMPARE(program_.PrintJob(nullptr, hooks, "day.kv2"), PrintResult::Failed);
  QCOMPARE(hooks.calls, QStringList{"prepare"});
  QCOMPARE(messages, QStringList{"Failed to start print job."});
}

void PrintingTest::thePreviewRunsTheSameHooks() {
  Recorder hooks(2);
  int pages = 0;
  QPrinter* printer = nullptr;
  printDialogs_.print = [&](const PrintDialogRequest& request) {
    if (request.kind != PrintDialogKind::Preview) return false;
    printer = request.printer;
    auto* widget = request.preview->findChild<QPrintPreviewWidget*>();
    widget->updatePreview();
    pages = widget->pageCount();
    return true;
  };
  program_.Preview(nullptr, hooks, "day.kv2");
  QCOMPARE(pages, 2);
  QCOMPARE(printer, &program_.Printer());
  // No print dialog: straight to the pages.
  QCOMPARE(hooks.calls.first(), QString("prepare preview"));
  QCOMPARE(hooks.calls.mid(1, 7),
           (QStringList{"begin 1", "page 1", "print 1", "page 2", "print 2", "page 3", "end"}));
}

void PrintingTest::printSetupChoosesPrinterAndPaper() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Portrait);
  {
    PrintSetupDialog dialog(printer);
    QCOMPARE(dialog.windowTitle(), QString("Print Setup"));
    // Every installed printer, then a PDF file, the choice in use.
    QCOMPARE(dialog.Printers()->count(), int(QPrinterInfo::availablePrinterNames().size()) + 1);
    QCOMPARE(dialog.Printers()->itemText(dialog.Printers()->count() - 1), QString("PDF file"));
    QVERIFY(dialog.PdfChosen());
    QCOMPARE(dialog.PaperSizes()->currentText(), QPageSize(QPageSize::A4).name());
    QVERIFY(dialog.Portrait()->isChecked());
    dialog.PaperSizes()->setCurrentText(QPageSize(QPageSize::Letter).name());
    dialog.Landscape()->setChecked(true);
    dialog.reject();
    QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::A4);
  }
  {
    PrintSetupDialog dialog(printer);
    dialog.PaperSizes()->setCurrentText(QPageSize(QPageSize::Letter).name());
    dialog.Landscape()->setChecked(true);
    dialog.accept();
    QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::Letter);
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
    QCOMPARE(printer.outputFormat(), QPrinter::PdfFormat);
  }
  // File Print Setup works on the program printer.
  QPrinter* seen = nullptr;
  printDialogs_.print = [&](const PrintDialogRequest& request) {
    if (request.kind == PrintDialogKind::PrintSetup) seen = request.printer;
    return false;
  };
  program_.Setup(nullptr);
  QCOMPARE(seen, &program_.Printer());
}

void PrintingTest::printSetupsChoiceReachesEveryJob() {
  // Print Setup: a PDF file on US Letter, landscape.
  const QPageSize letter(QPageSize::Letter);
  printDialogs_.print = [&](const PrintDialogRequest& request) {
    if (request.kind != PrintDialogKind::PrintSetup) return false;
    PrintSetupDialog dialog(*request.printer);
    dialog.Printers()->setCurrentIndex(dialog.Printers()->count() - 1);
    dialog.PaperSizes()->setCurrentText(letter.name());
    dialog.Landscape()->setChecked(true);
    dialog.accept();
    return true;
  };
  program_.Setup(nullptr);
  const auto onLetterLandscape = [&](const QPrinter& printer) {
    return printer.pageLayout().pageSize().isEquivalentTo(letter) &&
           printer.pageLayout().orientation() == QPageLayout::Landscape;
  };
  QVERIFY(onLetterLandscape(program_.Printer()));
  QVERIFY(program_.Printer().fullPage());

  // The print dialog starts on a PDF file. Qt's dialog gives an untouched paper the queue's
  // default as it closes; the answer here does the same, and the job is on Print Setup's paper.
  const QString path = dir_.filePath("letter.pdf");
  QPrinter::OutputFormat format = QPrinter::NativeFormat;
  const auto printAsQtDoes = [&](const PrintDialogRequest& request) {
    if (request.kind != PrintDialogKind::Print) return false;
    format = request.printer->outputFormat();
    request.printer->setPageSize(QPageSize(QPageSize::A4));
    request.printer->setPageOrientation(QPageLayout::Portrait);
    request.printer->setOutputFileName(path);
    return true;
  };
  printDialogs_.print = printAsQtDoes;
  Recorder hooks(1);
  QCOMPARE(program_.PrintJob(nullptr, hooks, "six.kv2"), PrintResult::Printed);
  QCOMPARE(format, QPrinter::PdfFormat);
  QFile pdf(path);
  QVERIFY(pdf.open(QIODevice::ReadOnly));
  const QString bytes = QString::fromLatin1(pdf.readAll());
  const QRegularExpressionMatch box = QRegularExpression("/MediaBox \\[[^]]*\\]").match(bytes);
  QCOMPARE(box.captured(), QString("/MediaBox [0 0 792.000000 612.000000]"));
  QVERIFY(onLetterLandscape(program_.Printer()));

  // Cancelled, the print dialog leaves the printer as it was, whatever it did to it: on the
  // file named last, and on a PDF file not named yet (Qt's printer turns to the queue when its
  // file name is emptied).
  printDialogs_.print = [](const PrintDialogRequest& request) {
    if (request.kind != PrintDialogKind::Print) return false;
    request.printer->setOutputFileName(QString());
    request.printer->setPageSize(QPageSize(QPageSize::A5));
    return false;
  };
  for (const QString& file : {path, QString()}) {
    program_.Printer().setOutputFileName(file);
    program_.Printer().setOutputFormat(QPrinter::PdfFormat);
    Recorder cancelled(1);
    QCOMPARE(program_.PrintJob(nullptr, cancelled, "six.kv2"), PrintResult::Cancelled);
    QCOMPARE(program_.Printer().outputFormat(), QPrinter::PdfFormat);
    QCOMPARE(program_.Printer().outputFileName(), file);
    QVERIFY(onLetterLandscape(program_.Printer()));
  }

  // Print Setup shows the choice next, and the preview shows its pages.
  {
    PrintSetupDialog dialog(program_.Printer());
    QVERIFY(dialog.PdfChosen());
    QCOMPARE(dialog.PaperSizes()->currentText(), letter.name());
    QVERIFY(dialog.Landscape()->isChecked());
  }
  bool previewed = false;
  printDialogs_.print = [&](const PrintDialogRequest& request) {
    if (request.kind != PrintDialogKind::Preview) return false;
    previewed = onLetterLandscape(*request.printer);
    return true;
  };
  Recorder preview(1);
  program_.Preview(nullptr, preview, "six.kv2");
  QVERIFY(previewed);

  // Back to A4 portrait for the other tests.
  program_.Printer().setPageSize(QPageSize(QPageSize::A4));
  program_.Printer().setPageOrientation(QPageLayout::Portrait);
}

void PrintingTest::thePdfFileProposedIsTheDocumentsOwn() {
  const QByteArray home = qgetenv("HOME");
  const QString oldCurrent = QDir::currentPath();
  qputenv("HOME", dir_.path().toUtf8());
  QVERIFY(QDir(dir_.path()).mkpath("days"));
  QVERIFY(QDir::setCurrent(dir_.filePath("days")));
  struct Case {
    const char* docName;
    const char* file;
  };
  for (const Case c : {Case{"six.kv2", "six.pdf"}, Case{"WCP", "WCP.pdf"},
                       Case{"my.day.kv2", "my.day.pdf"}, Case{"", "print.pdf"}})
    QCOMPARE(ProposedPdfFile(c.docName), dir_.filePath(QString("days/") + c.file));
  // Outside the home folder: there.
  QVERIFY(QDir::setCurrent("/"));
  QCOMPARE(ProposedPdfFile("six.kv2"), dir_.filePath("six.pdf"));
  QVERIFY(QDir::setCurrent(dir_.filePath("days")));

  // After the plan was printed to plan.pdf, a day's job proposes the day's own name.
  program_.Printer().setOutputFormat(QPrinter::PdfFormat);
  QStringList proposed;
  printDialogs_.print = [&](const PrintDialogRequest& request) {
    if (request.kind != PrintDialogKind::Print) return false;
    proposed << QFileInfo(request.printer->outputFileName()).fileName();
    request.printer->setOutputFileName(dir_.filePath("plan.pdf"));
    return true;
  };
  Recorder plan(1);
  QCOMPARE(program_.PrintJob(nullptr, plan, "WCP"), PrintResult::Printed);
  Recorder day(1);
  QCOMPARE(program_.PrintJob(nullptr, day, "six.kv2"), PrintResult::Printed);
  QCOMPARE(proposed, (QStringList{"WCP.pdf", "six.pdf"}));

  QVERIFY(QDir::setCurrent(oldCurrent));
  qputenv("HOME", home);
}

void PrintingTest::aDaysPdfIsProposedInItsFolder() {
  // A saved day: beside its file, wherever the program was started from; a day never saved
  // keeps the rule above.
  const QString days = dir_.filePath("diary");
  QVERIFY(QDir().mkpath(days));
  QCOMPARE(ProposedPdfFile("mon.kv2", days), days + "/mon.pdf");
  QCOMPARE(ProposedPdfFile("KVT1", QString()), ProposedPdfFile("KVT1"));

  // The print job of the day proposes it, to a PDF printer and in the file box of Qt's own
  // print dialog (where "Print to File" proposes a file of its own otherwise).
  program_.Printer().setOutputFormat(QPrinter::PdfFormat);
  QStringList asked;
  printDialogs_.print = [&](const PrintDialogRequest& request) {
    if (request.kind != PrintDialogKind::Print) return false;
    asked << request.pdfFile << request.printer->outputFileName();
    return false;
  };
  Recorder hooks(1);
  QCOMPARE(program_.PrintJob(nullptr, hooks, "mon.kv2", days), PrintResult::Cancelled);
  QCOMPARE(asked, (QStringList{days + "/mon.pdf", days + "/mon.pdf"}));

  ScreenPrintDialogs screen;
  QString shown;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    QVERIFY(dialog != nullptr);
    if (auto* file = dialog->findChild<QLineEdit*>("filename")) shown = file->text();
    dialog->reject();
  });
  QVERIFY(!ExecPrintDialog(screen, nullptr, program_.Printer(), days));
  QCOMPARE(shown, days + "/mon.pdf");
}

void PrintingTest::printSetupsChoiceIsKeptForTheNextRun() {
  Profile settings(dir_.filePath("kept.ini"));
  const QPageSize legal(QPageSize::Legal);
  const QMarginsF margins(12, 15, 18, 21);
  {
    // Print Setup, OK: a PDF file on US Legal, landscape, with margins of its own.
    RunPrinter first(dialogs_, &printDialogs_);
    first.KeepChoiceIn(&settings);
    printDialogs_.print = [&](const PrintDialogRequest& request) {
      if (request.kind != PrintDialogKind::PrintSetup) return false;
      PrintSetupDialog dialog(*request.printer);
      dialog.Printers()->setCurrentIndex(dialog.Printers()->count() - 1);
      dialog.PaperSizes()->setCurrentText(legal.name());
      dialog.Landscape()->setChecked(true);
      dialog.accept();
      QPageLayout layout = request.printer->pageLayout();
      layout.setUnits(QPageLayout::Millimeter);
      layout.setMargins(margins);
      request.printer->setPageLayout(layout);
      return true;
    };
    first.Setup(nullptr);
  }
  // A later run's printer starts on it.
  RunPrinter next(dialogs_, &printDialogs_);
  next.KeepChoiceIn(&settings);
  const QPageLayout layout = next.Printer().pageLayout();
  QCOMPARE(next.Printer().outputFormat(), QPrinter::PdfFormat);
  QVERIFY(layout.pageSize().isEquivalentTo(legal));
  QCOMPARE(layout.orientation(), QPageLayout::Landscape);
  QCOMPARE(layout.margins(QPageLayout::Millimeter), margins);
  QVERIFY(next.Printer().fullPage());
  QCOMPARE(settings.GetString("Print Setup", "Paper"), legal.key());

  // Cancelled, Print Setup keeps nothing.
  printDialogs_.print = [&](const PrintDialogRequest& request) {
    request.printer->setPageSize(QPageSize(QPageSize::A5));
    return false;
  };
  next.Setup(nullptr);
  QCOMPARE(settings.GetString("Print Setup", "Paper"), legal.key());

  // Without settings a run's choice is its own.
  RunPrinter unkept(dialogs_, &printDialogs_);
  QVERIFY(!unkept.Printer().pageLayout().pageSize().isEquivalentTo(legal));
}

void PrintingTest::aSavedChoiceThatCannotBeHadLeavesThePrinterAsItIs() {
  Profile settings(dir_.filePath("odd.ini"));
  RunPrinter plain(dialogs_, &printDialogs_);
  plain.KeepChoiceIn(&settings);
  const QPageLayout before = plain.Printer().pageLayout();
  struct Case {
    const char* paper;
    const char* margins;
  };
  // A printer no longer installed, and papers and margins that are none; a paper of its own
  // (in points) and margins that are, taken.
  QVERIFY(settings.WriteString("Print Setup", "Printer", "gone-queue"));
  for (const Case c : {Case{"Nonsense", "1 2 3"}, Case{"0x0", "a b c d"},
                       Case{"99999x5", "-1 0 0 0"}, Case{"300x400", "5 5 5 5"}}) {
    QVERIFY(settings.WriteString("Print Setup", "Paper", c.paper));
    QVERIFY(settings.WriteString("Print Setup", "Margins", c.margins));
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(before);
    const QString name = printer.printerName();
    RestorePrinterChoice(printer, settings);
    QCOMPARE(printer.printerName(), name);
    const QPageLayout after = printer.pageLayout();
    if (QString(c.paper) == "300x400") {
      QCOMPARE(after.pageSize().sizePoints(), QSize(300, 400));
      QCOMPARE(after.margins(QPageLayout::Millimeter), QMarginsF(5, 5, 5, 5));
    } else {
      QVERIFY2(after.pageSize().isEquivalentTo(before.pageSize()), c.paper);
      QCOMPARE(after.margins(QPageLayout::Millimeter), before.margins(QPageLayout::Millimeter));
    }
  }
}

void PrintingTest::aJobThePrintServiceRefusesIsReported() {
  // A PDF file is no print service's job: there is no answer to ask for.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  QCOMPARE(PrintServiceAnswer(printer), std::nullopt);

  PrintToFile(dir_.filePath("refused.pdf"));
  RunPrinter refusing(dialogs_, &printDialogs_, [](const QPrinter&) -> std::optional<QString> {
    return QString("Destination \"office\" is not accepting jobs.");
  });
  Recorder hooks(2);
  QCOMPARE(refusing.PrintJob(nullptr, hooks, "day.kv2"), PrintResult::Failed);
  // Handed over whole, then refused.
  QCOMPARE(hooks.calls.last(), QString("end"));
  QCOMPARE(messages, QStringList{"Failed to start print job.\n\n"
                                 "Destination \"office\" is not accepting jobs."});
}

}  // namespace kelvora

QTEST_MAIN(kelvora::PrintingTest)
#include "PrintingTest.moc"
