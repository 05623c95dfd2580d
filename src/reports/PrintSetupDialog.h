// File Print Setup: which printer the program prints on, and its paper (size, orientation
// and, through "Margins...", the margins). Printing to a PDF file is one of the printers, the
// only one where none is installed.
#pragma once

#include <QDialog>
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include "base/Catalogue.h"

class QComboBox;
class QLabel;
class QPrinter;
class QRadioButton;

namespace kelvora {

class Profile;

class PrintSetupDialog : public QDialog {
  Q_OBJECT
 public:
  static constexpr const char* kCaption = N_("Print Setup");
  static constexpr const char* kPdfPrinter = N_("PDF file");

  // Shows printer's choice; OK writes the new one into printer.
  PrintSetupDialog(QPrinter& printer, QWidget* parent = nullptr);

  // The printers offered (the installed ones by name, then kPdfPrinter) and the paper.
  QComboBox* Printers() const { return printers_; }
  QComboBox* PaperSizes() const { return sizes_; }
  QRadioButton* Portrait() const { return portrait_; }
  QRadioButton* Landscape() const { return landscape_; }
  // Whether the chosen entry is printing to a PDF file.
  bool PdfChosen() const;

  // Writes the choice into printer.
  void ApplyTo(QPrinter& printer) const;

  void accept() override;

 private:
  void FillSizes();
  void TakeSize();
  void TakeOrientation();
  void ShowLayout();
  void EditMargins();

  QPrinter& printer_;
  QStringList printerNames_;  // the installed printers, in the order of the list
  QPageLayout layout_;
  QComboBox* printers_ = nullptr;
  QLabel* where_ = nullptr;
  QComboBox* sizes_ = nullptr;
  QRadioButton* portrait_ = nullptr;
  QRadioButton* landscape_ = nullptr;
  bool filling_ = false;
};

// The page layout on printer; a layout the printer refuses (margins it cannot print) gives
// at least its paper and orientation.
void SetPageLayout(QPrinter& printer, const QPageLayout& layout);

// Print Setup's choice in the settings file, from one run to the next: the printer (by its
// name, or a PDF file) and its paper (size, orientation, margins).
void SavePrinterChoice(const QPrinter& printer, Profile& settings);
// The saved choice onto printer. What is not saved, or cannot be had (a printer no longer
// installed, a paper unknown, a text that is no paper or margins), stays as printer has it.
void RestorePrinterChoice(QPrinter& printer, const Profile& settings);

}  // namespace kelvora
