// The review of days printed and previewed on the program printer: the layout of
// printout/ReviewReport.h drawn on a PainterSurface, in the report font, as the analysis prints.
#pragma once

#include <memory>

#include "printout/ReviewReport.h"
#include "reports/Printing.h"
#include "view/ReviewPrintInput.h"

class QWidget;

namespace kelvora {

class PainterSurface;
class ReportFont;
struct Printouts;

class ReviewPrintJob : public PrintHooks {
 public:
  // input outlives the job.
  ReviewPrintJob(const ReviewPrintInput& input, ReportFont& font);
  ~ReviewPrintJob() override;

  bool OnPreparePrinting(PrintInfo& info) override;
  void OnBeginPrinting(QPainter& painter, PrintInfo& info) override;
  void OnPrepareDC(QPainter& painter, PrintInfo& info) override;
  void OnPrint(QPainter& painter, PrintInfo& info) override;
  void OnEndPrinting(QPainter& painter, PrintInfo& info) override;

 private:
  const ReviewPrintInput& input_;
  ReportFont& font_;
  ReviewReport report_;
  std::unique_ptr<PainterSurface> surface_;
  bool more_ = true;
};

// Prints the review through the print dialog, or shows it in the print preview.
PrintResult PrintReview(QWidget* parent, const ReviewPrintInput& input, Printouts& printouts,
                        bool preview);

}  // namespace kelvora
