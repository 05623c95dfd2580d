#include "reports/PrintDialogs.h"

#include <QApplication>
#include <QChildEvent>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPageLayout>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRadioButton>
#include <iterator>
#include <optional>
#include <utility>

#include "framework/DialogTemplate.h"
#include "framework/Texts.h"
#include "reports/PrintSetupDialog.h"

namespace kelvora {
namespace {

// Qt's font dialog always offers underline and strike-out; the printed analysis takes no
// effects, so their group goes.
void HideEffects(QFontDialog& dialog) {
  for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
    // The title as Qt's translation of the dialog has it.
    if (WithoutMnemonic(group->title()) == QCoreApplication::translate("QFontDialog", "Effects"))
      group->hide();
  }
}

constexpr char kUnnamedPdf[] = "print";
// The page setup under the print dialog's Properties (Qt's names of its widgets).
constexpr char kPageSizes[] = "pageSizeCombo";
constexpr char kPortrait[] = "portrait";
constexpr char kLandscape[] = "landscape";
constexpr char kUnits[] = "unitCombo";
constexpr const char* kMargins[] = {"leftMargin", "topMargin", "rightMargin", "bottomMargin"};
// The print dialog's box of the file printed to.
constexpr char kFileBox[] = "filename";

// Where a printer prints: the queue or a PDF file, and the paper.
struct PrinterChoice {
  QPrinter::OutputFormat format = QPrinter::NativeFormat;
  QString name;
  QString file;
  QPageLayout layout;

  static PrinterChoice Of(const QPrinter& printer) {
    return {printer.outputFormat(), printer.printerName(), printer.outputFileName(),
            printer.pageLayout()};
  }
  void ApplyTo(QPrinter& printer) const {
    if (format == QPrinter::PdfFormat) {
      // An empty file name turns a printer native: the format comes after it.
      printer.setOutputFileName(file);
      printer.setOutputFormat(QPrinter::PdfFormat);
    } else {
      printer.setOutputFileName(QString());
      printer.setOutputFormat(QPrinter::NativeFormat);
      printer.setPrinterName(name);
    }
    SetPageLayout(printer, layout);
  }
};

// Qt's print dialog (6.4) shows a queue's own default paper under Properties and, when
// Properties was never shown, gives the printer that paper as it closes with Print. The
// keeper sets the page setup to the printer's paper when Properties is first shown, and gives
// the paper back when the dialog is accepted with Properties unseen. The paper is the one
// given, or the printer's as the dialog is shown (each time: the preview shows its dialog
// again for every print).
class PaperKeeper : public QObject {
 public:
  PaperKeeper(QDialog& dialog, QPrinter& printer, std::optional<QPageLayout> layout)
      : QObject(&dialog),
        dialog_(dialog),
        printer_(printer),
        fixed_(layout.has_value()),
        layout_(layout.value_or(printer.pageLayout())) {
    dialog.installEventFilter(this);
    for (QObject* child : dialog.children())
      if (child->isWidgetType()) child->installEventFilter(this);
    QObject::connect(&dialog, &QDialog::accepted, this, [this] {
      if (!shown_) SetPageLayout(printer_, layout_);
    });
  }

  // The dialog is shown: Properties has not been yet.
  void Starting() {
    shown_ = false;
    if (!fixed_) layout_ = printer_.pageLayout();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &dialog_) {
      if (event->type() == QEvent::ChildAdded) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType()) child->installEventFilter(this);
      } else if (event->type() == QEvent::Show) {
        Starting();
      }
    } else if (event->type() == QEvent::Show) {
      auto* sizes = watched->findChild<QComboBox*>(QString::fromLatin1(kPageSizes));
      if (sizes != nullptr) {
        shown_ = true;
        if (!seen_.contains(watched)) {
          seen_.append(watched);
          Preset(*static_cast<QWidget*>(watched), *sizes);
        }
      }
    }
    return false;
  }

 private:
  void Preset(QWidget& setup, QComboBox& sizes) const {
    for (int i = 0; i < sizes.count(); ++i)
      if (sizes.itemData(i).value<QPageSize>().isEquivalentTo(layout_.pageSize()))
        sizes.setCurrentIndex(i);
    const char* orientation =
        layout_.orientation() == QPageLayout::Landscape ? kLandscape : kPortrait;
    if (auto* button = setup.findChild<QRadioButton*>(QString::fromLatin1(orientation)))
      button->click();
    auto* units = setup.findChild<QComboBox*>(QString::fromLatin1(kUnits));
    if (units == nullptr) return;
    const QMarginsF margins = layout_.margins(units->currentData().value<QPageLayout::Unit>());
    const double values[] = {margins.left(), margins.top(), margins.right(), margins.bottom()};
    for (std::size_t i = 0; i < std::size(kMargins); ++i)
      if (auto* box = setup.findChild<QDoubleSpinBox*>(QString::fromLatin1(kMargins[i])))
        box->setValue(values[i]);
  }

  QDialog& dialog_;
  QPrinter& printer_;
  bool fixed_;
  QPageLayout layout_;
  QList<QPointer<QObject>> seen_;  // the page setups preset (a new one comes with a new queue)
  bool shown_ = false;
};

// Keeps the paper through each print dialog the preview makes for its Print button.
class PreviewPaperKeeper : public QObject {
 public:
  explicit PreviewPaperKeeper(QPrintPreviewDialog& preview) : QObject(&preview), preview_(preview) {
    preview.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &preview_ && event->type() == QEvent::ChildAdded) {
      QObject* child = static_cast<QChildEvent*>(event)->child();
      if (child->isWidgetType()) child->installEventFilter(this);
    } else if (watched != &preview_ && event->type() == QEvent::Show) {
      // Its first show: the keeper comes too late to see it.
      auto* dialog = qobject_cast<QPrintDialog*>(watched);
      if (dialog != nullptr && !kept_.contains(dialog)) {
        kept_.append(dialog);
        (new PaperKeeper(*dialog, *preview_.printer(), std::nullopt))->Starting();
      }
    }
    return false;
  }

 private:
  QPrintPreviewDialog& preview_;
  QList<QPointer<QObject>> kept_;
};

}  // namespace

QString ProposedPdfFile(const QString& docName, const QString& documentFolder) {
  const QString home = QDir::homePath();
  QString folder = documentFolder;
  if (folder.isEmpty()) {
    folder = QDir::currentPath();
    if (folder != home && !folder.startsWith(home + u'/')) folder = home;
  }
  const qsizetype dot = docName.lastIndexOf(u'.');
  QString stem = dot > 0 ? docName.left(dot) : docName;
  if (stem.isEmpty()) stem = QString::fromLatin1(kUnnamedPdf);
  return QDir(folder).filePath(stem + QStringLiteral(".pdf"));
}

void KeepPaperInPreview(QPrintPreviewDialog& preview) { new PreviewPaperKeeper(preview); }

bool ScreenPrintDialogs::Answer(QWidget* parent, const PrintDialogRequest& request) {
  switch (request.kind) {
    case PrintDialogKind::Print: {
      QPrinter& printer = *request.printer;
      const bool pdf = printer.outputFormat() == QPrinter::PdfFormat;
      QPrintDialog dialog(&printer, parent);
      dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
      dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
      dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
      dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
      // Made, the dialog has put the printer on a queue; shown, it chooses "Print to File
      // (PDF)" for a PDF printer.
      if (pdf) printer.setOutputFormat(QPrinter::PdfFormat);
      // A queue's dialog proposes a file of its own for "Print to File" (in the current or
      // home folder): the proposal is the program's in either case.
      if (auto* file = dialog.findChild<QLineEdit*>(QString::fromLatin1(kFileBox)))
        if (!request.pdfFile.isEmpty()) file->setText(request.pdfFile);
      new PaperKeeper(dialog, printer, request.paper);
      return dialog.exec() == QDialog::Accepted;
    }
    case PrintDialogKind::PrintSetup: {
      PrintSetupDialog dialog(*request.printer, parent);
      return dialog.exec() == QDialog::Accepted;
    }
    case PrintDialogKind::Preview:
      request.preview->exec();
      return true;
    case PrintDialogKind::Font: {
      QFontDialog dialog(*request.font, parent);
      dialog.setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::ScalableFonts);
      HideEffects(dialog);
      ApplyDialogColours(&dialog);
      if (dialog.exec() != QDialog::Accepted) return false;
      *request.font = dialog.selectedFont();
      return true;
    }
  }
  return false;
}

bool ExecPrintDialog(PrintDialogs& dialogs, QWidget* parent, QPrinter& printer,
                     const QString& documentFolder) {
  const PrinterChoice chosen = PrinterChoice::Of(printer);
  const bool pdf = printer.outputFormat() == QPrinter::PdfFormat;
  const QString proposed = ProposedPdfFile(printer.docName(), documentFolder);
  // The dialog proposes the file a PDF printer has: the one after the document's name.
  printer.setOutputFileName(pdf ? proposed : QString());
  const PrintDialogRequest request{PrintDialogKind::Print, &printer, nullptr, nullptr,
                                   chosen.layout,          proposed};
  const bool accepted = dialogs.Answer(parent, request);
  if (!accepted) chosen.ApplyTo(printer);
  return accepted;
}

bool ExecPrintSetupDialog(PrintDialogs& dialogs, QWidget* parent, QPrinter& printer) {
  return dialogs.Answer(parent, {PrintDialogKind::PrintSetup, &printer, nullptr, nullptr, {}, {}});
}

void ExecPrintPreviewDialog(PrintDialogs& dialogs, QPrintPreviewDialog& dialog) {
  dialogs.Answer(dialog.parentWidget(),
                 {PrintDialogKind::Preview, dialog.printer(), &dialog, nullptr, {}, {}});
}

std::optional<QFont> ExecFontDialog(PrintDialogs& dialogs, QWidget* parent) {
  QFont font = QApplication::font();
  if (!dialogs.Answer(parent, {PrintDialogKind::Font, nullptr, nullptr, &font, {}, {}}))
    return std::nullopt;
  return font;
}

}  // namespace kelvora
