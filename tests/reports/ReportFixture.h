// The program's pieces the analysis tests stand on: day windows of real days in an MDI area,
// a personal food file, settings, message boxes and the print dialogs answered in a
// temporary folder, and printing and graphs linked and installed as the program's module,
// with the day windows' commands that reach them.
#pragma once

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

#include "controls/ProgramControls.h"
#include "day/DayArchive.h"
#include "food/Foods.h"
#include "food/PersonalFoodFile.h"
#include "framework/DocumentManager.h"
#include "framework/Profile.h"
#include "framework/ScriptedDialogs.h"
#include "reports/LinkedReports.h"
#include "reports/PrintDialogs.h"
#include "reports/PrintSetupDialog.h"
#include "reports/PrinterFont.h"
#include "reports/Printing.h"
#include "reports/Printouts.h"
#include "reports/ScriptedPrintDialogs.h"
#include "view/ReportModule.h"
#include "view/DayDocument.h"
#include "view/RynView.h"
#include "view/ViewLayout.h"

namespace kelvora::test {

inline const DocumentTemplate& DayTemplate() {
  static const DocumentTemplate t = DocumentTemplate::Parse(
      "\nKVT\nKVT Document\nKelvora (*.kv2)\n.kv2\nKelvora2x\nKelvora 2.x File");
  return t;
}

inline const QList<QByteArray> kPersonalLines = {
    "\"Apple pie (1 slice)\",155,405,3,60,18",
    "\"Mystery 12 soup (1 bowl)\",250,120,6,15,4",
};

class ReportFixture {
 public:
  // personalLines: the bytes of the lines of userfood.txt.
  explicit ReportFixture(const QList<QByteArray>& personalLines = kPersonalLines) {
    QVERIFY(home_.isValid());
    qputenv("HOME", home_.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home_.filePath("config").toUtf8());
    QFile file(home_.filePath("userfood.txt"));
    if (file.open(QIODevice::WriteOnly))
      for (const QByteArray& line : personalLines) file.write(line + "\r\n");
    file.close();
    personal_ = std::make_unique<PersonalFoodFile>(
        QFile::encodeName(home_.filePath("userfood.txt")).toStdString());
    foods_ = FoodBook(personal_.get());
    dialogs_.message = [this](const QString& text, MessageButtons, MessageIcon) {
      messages.append(text);
      return MessageResult::Ok;
    };
    printDialogs_.print = [this](const PrintDialogRequest& request) {
      requests.append(request.kind);
      return answer ? answer(request) : false;
    };
    RegisterProgramControls();
    InstallReportModule(&reports_);
    RegisterReportCommands(windows_, printouts_);
    // Each test starts on A4, whatever the system's printer has.
    Printing().printer.Printer().setPageSize(QPageSize(QPageSize::A4));
    Printing().printer.Printer().setPageOrientation(QPageLayout::Portrait);
    area_.resize(1280, 700);
    area_.show();
    docs_ = std::make_unique<DocumentManager>(
        &area_, profile_, dialogs_, DayTemplate(),
        [this] { return std::make_unique<DayDocument>(foods_); }, windows_.ViewFactory());
  }
  ~ReportFixture() { docs_.reset(); }

  QString Path(const QString& name) const { return home_.filePath(name); }
  QMdiArea& Area() { return area_; }
  const FoodBook& Foods() const { return foods_; }
  // The printer and the report font of the fixture's run.
  Printouts& Printing() { return *printouts_.Get(); }
  Profile& Settings() { return profile_; }
  ScriptedDialogs& Answers() { return dialogs_; }
  ScriptedPrintDialogs& PrintAnswers() { return printDialogs_; }

  // A saved day named name, opened in its window.
  CRynView* OpenDay(const QString& name, const Meals& meals) {
    const QString path = Path(name);
    if (SaveDayFile(QFile::encodeName(path).toStdString(), meals) != FileError::None)
      return nullptr;
    return static_cast<CRynView*>(docs_->ViewOf(docs_->OpenDocument(path)));
  }
  CRynView* NewDay() { return static_cast<CRynView*>(docs_->ViewOf(docs_->NewDocument())); }

  // The print dialog answers Print with the program printer sending a PDF to path.
  void PrintTo(const QString& path) {
    answer = [path](const PrintDialogRequest& request) {
      if (request.kind != PrintDialogKind::Print) return false;
      request.printer->setOutputFormat(QPrinter::PdfFormat);
      request.printer->setOutputFileName(path);
      return true;
    };
  }
  // File > Print Setup: printing to a PDF file on paper.
  void SetUpPdfOn(const QPageSize& paper) {
    answer = [paper](const PrintDialogRequest& request) {
      if (request.kind != PrintDialogKind::PrintSetup) return false;
      PrintSetupDialog dialog(*request.printer);
      dialog.Printers()->setCurrentIndex(dialog.Printers()->count() - 1);
      dialog.PaperSizes()->setCurrentText(paper.name());
      dialog.accept();
      return true;
    };
    Printing().printer.Setup(nullptr);
  }

  QStringList messages;
  QList<PrintDialogKind> requests;
  std::function<bool(const PrintDialogRequest&)> answer;  // null: Cancel

 private:
  QTemporaryDir home_;
  Profile profile_{home_.filePath("config/kelvora.ini")};
  ScriptedDialogs dialogs_;
  ScriptedPrintDialogs printDialogs_;
  LinkedReports reports_;
  RunPrintouts printouts_{dialogs_, &printDialogs_};
  DayWindows windows_{{profile_, dialogs_, &printDialogs_}};
  std::unique_ptr<PersonalFoodFile> personal_;
  FoodBook foods_;
  QMdiArea area_;
  std::unique_ptr<DocumentManager> docs_;
};

// The output of a poppler tool (pdftotext, pdffonts, pdfinfo) for a PDF file; empty when the
// tool is missing or fails.
inline QString Poppler(const QString& tool, const QStringList& arguments) {
  QProcess process;
  process.start(tool, arguments);
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

inline QString PdfText(const QString& pdf, bool layout = false) {
  QStringList arguments;
  if (layout) arguments << "-layout";
  return Poppler("pdftotext", arguments << pdf << "-");
}

inline int PdfPages(const QString& pdf) {
  const QString info = Poppler("pdfinfo", {pdf});
  for (const QString& line : info.split('\n'))
    if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
  return 0;
}

// pdfinfo's "Page size" of the first page, as "595 x 842 pts (A4)".
inline QString PdfPageSize(const QString& pdf) {
  for (const QString& line : Poppler("pdfinfo", {pdf}).split('\n'))
    if (line.startsWith("Page size:")) return line.mid(10).trimmed();
  return {};
}

}  // namespace kelvora::test
