/*
 * Runs a dialog for choosing a printer, its paper, orientation and margins, and carries such a
 * choice between a QPrinter and the settings. While the dialog is open, edits gather in layout_,
 * which starts as the printer's own layout. TakeSize and TakeOrientation copy the widgets into it,
 * while FillSizes and ShowLayout bring the widgets in line with the chosen printer and with
 * layout_. Code that sets those widgets raises filling_ first, so that their signals do not write
 * back. The dialog changes its caller's printer only in accept(). Saving and restoring work on the
 * printer directly, with paper and margins turned into text and parsed again.
 */
#include "reports/PrintSetupDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

#include "framework/DialogTemplate.h"
#include "framework/Settings.h"
#include "framework/Texts.h"

namespace kelvora {
namespace {

// The letters after & (N, Z, O, L and M) differ from one another, so each access key reaches one
// control of this dialog.
constexpr const char* kPrinterGroup = N_("Printer");
constexpr const char* kNameLabel = N_("&Name:");
constexpr const char* kWhereLabel = N_("Where:");
// Starts with a space because it is appended straight to the printer's name.
constexpr const char* kDefaultMark = N_(" (default printer)");
constexpr const char* kPdfWhere = N_("A PDF file, named when you print");
constexpr const char* kPaperGroup = N_("Paper");
constexpr const char* kSizeLabel = N_("Si&ze:");
constexpr const char* kOrientationGroup = N_("Orientation");
constexpr const char* kPortrait = N_("P&ortrait");
constexpr const char* kLandscape = N_("&Landscape");
constexpr const char* kMargins = N_("&Margins...");

// What a PDF file may be printed on.
constexpr QPageSize::PageSizeId kPdfSizes[] = {
    QPageSize::A3,     QPageSize::A4,    QPageSize::A5,        QPageSize::B5,
    QPageSize::Letter, QPageSize::Legal, QPageSize::Executive, QPageSize::Tabloid,
};

// Sizes in the settings file: no paper is larger than this many points or millimetres.
constexpr double kLargestSize = 10000;

// A paper by its name (QPageSize::key), a size of its own as "width x height" in points.
QString PaperText(const QPageSize& size) {
  // A known size is stored by its key, a custom one by its sides: 300 by 500 points becomes
  // "300x500", which PaperOf reads back.
  if (size.id() != QPageSize::Custom) return size.key();
  const QSize points = size.sizePoints();
  return QStringLiteral("%1x%2").arg(points.width()).arg(points.height());
}

// Reads what PaperText wrote, or gives nothing when the text is neither a known key nor two whole
// numbers from 1 to kLargestSize.
std::optional<QPageSize> PaperOf(const QString& text) {
  // The keys are tried before the text is split, since a key may hold an "x" itself: "Executive"
  // would fall apart into "E" and "ecutive" and be refused.
  for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
    const auto known = static_cast<QPageSize::PageSizeId>(id);
    if (known != QPageSize::Custom && QPageSize::key(known) == text) return QPageSize(known);
  }
  const QStringList sides = text.split(u'x');
  if (sides.size() != 2) return std::nullopt;
  bool wide = false;
  bool high = false;
  const int width = sides[0].toInt(&wide);
  const int height = sides[1].toInt(&high);
  if (!wide || !high || width < 1 || height < 1 || width > kLargestSize || height > kLargestSize)
    return std::nullopt;
  // QPageSize matches loosely here, so sides within a few points of a standard size give that
  // standard size: "595x842" comes back as A4.
  return QPageSize(QSize(width, height));
}

// "left top right bottom" in millimetres.
QString MarginsText(const QMarginsF& margins) {
  return QStringLiteral("%1 %2 %3 %4")
      .arg(margins.left())
      .arg(margins.top())
      .arg(margins.right())
      .arg(margins.bottom());
}

std::optional<QMarginsF> MarginsOf(const QString& text) {
  const QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
  if (parts.size() != 4) return std::nullopt;
  double sides[4] = {};
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    sides[i] = parts[i].toDouble(&ok);
    if (!ok || !std::isfinite(sides[i]) || sides[i] < 0 || sides[i] > kLargestSize)
      return std::nullopt;
  }
  return QMarginsF(sides[0], sides[1], sides[2], sides[3]);
}

// The list is never empty: a queue that reports no sizes gets the PDF sizes. FillSizes relies on
// this when it falls back to the first entry.
QList<QPageSize> SizesOf(bool pdf, const QString& name) {
  QList<QPageSize> sizes;
  if (!pdf) sizes = QPrinterInfo::printerInfo(name).supportedPageSizes();
  if (sizes.isEmpty())
    for (QPageSize::PageSizeId id : kPdfSizes) sizes.append(QPageSize(id));
  return sizes;
}

}  // namespace

void SetPageLayout(QPrinter& printer, const QPageLayout& layout) {
  // The layout is set as a whole or not at all. After a refusal the paper and orientation are set
  // one by one, and the margins are left to the printer.
  if (printer.setPageLayout(layout)) return;
  printer.setPageSize(layout.pageSize());
  printer.setPageOrientation(layout.orientation());
}

void SavePrinterChoice(const QPrinter& printer, Profile& settings) {
  const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
  const QPageLayout layout = printer.pageLayout();
  WriteSetting(Setting::PrintSetupToFile, toFile ? 1 : 0, settings);
  // A PDF choice stores an empty name, so no queue name from an earlier choice stays behind.
  WriteTextSetting(InfoOf(Setting::PrintSetupPrinter), toFile ? QString() : printer.printerName(),
                   settings);
  WriteTextSetting(InfoOf(Setting::PrintSetupPaper), PaperText(layout.pageSize()), settings);
  WriteSetting(Setting::PrintSetupOrientation,
               layout.orientation() == QPageLayout::Landscape ? 1 : 0, settings);
  // Margins are converted to millimetres whatever units the layout uses, because the stored text
  // names no unit.
  WriteTextSetting(InfoOf(Setting::PrintSetupMargins),
                   MarginsText(layout.margins(QPageLayout::Millimeter)), settings);
}

void RestorePrinterChoice(QPrinter& printer, const Profile& settings) {
  // Every choice saves its paper: without one, Print Setup has not been closed with OK.
  const QString paperText = ReadTextSetting(InfoOf(Setting::PrintSetupPaper), settings);
  if (paperText.isEmpty()) return;
  const QString name = ReadTextSetting(InfoOf(Setting::PrintSetupPrinter), settings);
  if (ReadSetting(Setting::PrintSetupToFile, settings) != 0) {
    // The printer is switched before its layout is read below, so the saved paper is laid over the
    // layout of the printer that will be used. A queue that is gone leaves the printer alone, yet
    // the saved paper is still applied.
    printer.setOutputFormat(QPrinter::PdfFormat);
  } else if (!name.isEmpty() && QPrinterInfo::availablePrinterNames().contains(name)) {
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(name);
  }
  QPageLayout layout = printer.pageLayout();
  if (const std::optional<QPageSize> paper = PaperOf(paperText))
    layout.setPageSize(*paper, layout.margins());
  layout.setOrientation(ReadSetting(Setting::PrintSetupOrientation, settings) != 0
                            ? QPageLayout::Landscape
                            : QPageLayout::Portrait);
  if (const std::optional<QMarginsF> margins =
          MarginsOf(ReadTextSetting(InfoOf(Setting::PrintSetupMargins), settings))) {
    // setMargins() takes its numbers in the layout's current units, so the switch to millimetres
    // has to come first.
    layout.setUnits(QPageLayout::Millimeter);
    layout.setMargins(*margins);
  }
  SetPageLayout(printer, layout);
}

// The printer is held by reference and must outlive the dialog. Signals are connected last, after
// the widgets show the printer's state, so the setup runs FillSizes and ShowLayout once, by direct
// calls.
PrintSetupDialog::PrintSetupDialog(QPrinter& printer, QWidget* parent)
    : QDialog(parent), printer_(printer), layout_(printer.pageLayout()) {
  setWindowTitle(TrText(kCaption));
  setObjectName(QStringLiteral("printSetup"));
  ApplyDialogColours(this);

  auto* printerBox = new QGroupBox(TrText(kPrinterGroup), this);
  auto* printerForm = new QFormLayout(printerBox);
  printers_ = new QComboBox(printerBox);
  printers_->setObjectName(QStringLiteral("printers"));
  const QString defaultName = QPrinterInfo::defaultPrinterName();
  // Names are kept apart from the list's texts, which may carry the default mark. An index in the
  // list is also the index here.
  printerNames_ = QPrinterInfo::availablePrinterNames();
  for (const QString& name : printerNames_)
    printers_->addItem(name == defaultName ? name + TrText(kDefaultMark) : name);
  // Added after the installed printers, so its index equals the number of names: with two printers
  // they are 0 and 1 and the PDF entry is 2. PdfChosen depends on this order.
  printers_->addItem(TrText(kPdfPrinter));
  auto* nameLabel = new QLabel(TrText(kNameLabel), printerBox);
  nameLabel->setBuddy(printers_);
  printerForm->addRow(nameLabel, printers_);
  where_ = new QLabel(printerBox);
  // The location comes from the system. As plain text it is shown literally, even if it looks like
  // markup.
  where_->setTextFormat(Qt::PlainText);
  printerForm->addRow(TrText(kWhereLabel), where_);

  auto* paperBox = new QGroupBox(TrText(kPaperGroup), this);
  auto* paperForm = new QFormLayout(paperBox);
  sizes_ = new QComboBox(paperBox);
  sizes_->setObjectName(QStringLiteral("paperSizes"));
  auto* sizeLabel = new QLabel(TrText(kSizeLabel), paperBox);
  sizeLabel->setBuddy(sizes_);
  paperForm->addRow(sizeLabel, sizes_);

  auto* orientationBox = new QGroupBox(TrText(kOrientationGroup), this);
  auto* orientationLayout = new QVBoxLayout(orientationBox);
  portrait_ = new QRadioButton(TrText(kPortrait), orientationBox);
  landscape_ = new QRadioButton(TrText(kLandscape), orientationBox);
  orientationLayout->addWidget(portrait_);
  orientationLayout->addWidget(landscape_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  QPushButton* margins = buttons->addButton(TrText(kMargins), QDialogButtonBox::ActionRole);
  // accept() is virtual, so this connection reaches PrintSetupDialog::accept, which writes to the
  // printer.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(margins, &QPushButton::clicked, this, [this] { EditMargins(); });

  auto* paperRow = new QHBoxLayout;
  paperRow->addWidget(paperBox, 1);
  paperRow->addWidget(orientationBox);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(printerBox);
  layout->addLayout(paperRow);
  layout->addWidget(buttons);

  // The printer in use: a PDF printer, else the one by its name (the default when unnamed).
  int current = static_cast<int>(printerNames_.size());
  if (printer.outputFormat() == QPrinter::NativeFormat) {
    const QString name = printer.printerName().isEmpty() ? defaultName : printer.printerName();
    const qsizetype at = printerNames_.indexOf(name);
    // A name that is not in the list gives -1, and the PDF entry set above stays current.
    if (at >= 0) current = static_cast<int>(at);
  }
  printers_->setCurrentIndex(current);
  FillSizes();
  ShowLayout();

  connect(printers_, &QComboBox::currentIndexChanged, this, [this] {
    FillSizes();
    ShowLayout();
  });
  connect(sizes_, &QComboBox::currentIndexChanged, this, [this] { TakeSize(); });
  // The two buttons exclude each other, so portrait_ toggles on a change in either direction and
  // one connection is enough.
  connect(portrait_, &QRadioButton::toggled, this, [this] { TakeOrientation(); });
}

bool PrintSetupDialog::PdfChosen() const {
  return printers_->currentIndex() >= static_cast<int>(printerNames_.size());
}

void PrintSetupDialog::FillSizes() {
  // Adding the first item to an empty combo box makes it current and emits a signal. Unblocked,
  // TakeSize would overwrite the paper in layout_ before the loop below could look for it.
  filling_ = true;
  const QString name = PdfChosen() ? QString() : printerNames_.at(printers_->currentIndex());
  where_->setText(PdfChosen() ? TrText(kPdfWhere) : QPrinterInfo::printerInfo(name).location());
  const QList<QPageSize> sizes = SizesOf(PdfChosen(), name);
  sizes_->clear();
  int current = -1;
  for (const QPageSize& size : sizes) {
    sizes_->addItem(size.name(), QVariant::fromValue(size));
    if (size.isEquivalentTo(layout_.pageSize())) current = sizes_->count() - 1;
  }
  if (current < 0) {
    // The paper in use is not offered there: the printer's own default, else the first.
    const QPageSize fallback =
        PdfChosen() ? QPageSize(QPageSize::A4) : QPrinterInfo::printerInfo(name).defaultPageSize();
    // Index 0 stands if the fallback is not listed either. With Tabloid in use and a queue
    // offering A4 and Letter, Letter by default, current goes from -1 to 0 and then to 1.
    current = 0;
    for (int i = 0; i < sizes_->count(); ++i)
      if (sizes_->itemData(i).value<QPageSize>().isEquivalentTo(fallback)) current = i;
  }
  sizes_->setCurrentIndex(current);
  filling_ = false;
  // The signals were held back, so the size is taken explicitly. A replaced paper thus enters
  // layout_ for good; going back to the former printer does not bring the old one back.
  TakeSize();
}

void PrintSetupDialog::TakeSize() {
  // The index is -1 while the list is empty, and there is no size to read then.
  if (filling_ || sizes_->currentIndex() < 0) return;
  layout_.setPageSize(sizes_->currentData().value<QPageSize>(), layout_.margins());
}

void PrintSetupDialog::TakeOrientation() {
  if (filling_) return;
  layout_.setOrientation(landscape_->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void PrintSetupDialog::ShowLayout() {
  // Without the flag, setting the orientation button would call TakeOrientation, and selecting a
  // size would call TakeSize, while layout_ is only being displayed.
  filling_ = true;
  (layout_.orientation() == QPageLayout::Landscape ? landscape_ : portrait_)->setChecked(true);
  for (int i = 0; i < sizes_->count(); ++i)
    if (sizes_->itemData(i).value<QPageSize>().isEquivalentTo(layout_.pageSize()))
      sizes_->setCurrentIndex(i);
  filling_ = false;
}

void PrintSetupDialog::EditMargins() {
  // Qt's page setup on a printer of the same choice, so the program printer changes only
  // with OK here.
  QPrinter scratch(QPrinter::HighResolution);
  ApplyTo(scratch);
  QPageSetupDialog dialog(&scratch, this);
  if (dialog.exec() != QDialog::Accepted) return;
  // The whole layout is taken over, not just the margins, as Qt's dialog can change paper and
  // orientation too. ShowLayout then updates the widgets. Cancel returns earlier and leaves
  // layout_ as it was.
  layout_ = scratch.pageLayout();
  ShowLayout();
}

void PrintSetupDialog::ApplyTo(QPrinter& printer) const {
  if (PdfChosen()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
  } else {
    // A file name would send the pages to a file instead of the printer.
    printer.setOutputFileName(QString());
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(printerNames_.at(printers_->currentIndex()));
  }
  // Comes last, so that the layout is accepted or refused by the printer just selected and not by
  // the previous one.
  SetPageLayout(printer, layout_);
}

void PrintSetupDialog::accept() {
  // Written before the base class ends the dialog, so the printer is already changed when exec()
  // returns. Cancel goes through reject() and never gets here.
  ApplyTo(printer_);
  QDialog::accept();
}

}  // namespace kelvora

// The meta-object code in this file, not in the layer's common one: the program links the
// layer without this file (it is in the module of printing and graphs).
#include <moc_PrintSetupDialog.cpp>
