// The day summary graphs: a small window without a caption at the top left of its owner,
// the grams of protein, carbohydrate and fat of one day on the left and the shares of its
// calories from them on the right. Any key, a click on it or on either graph closes it.
//
// It shows the day of the day window in current-day mode (view/ViewState.h), else the saved
// day named by DayGraphName. The weight control plan shows a saved day so:
//   SetDayGraphName(fileName);
//   CDayGraphDlg dialog(this);
//   dialog.exec();
#pragma once

#include <QString>

#include "framework/TemplateDialog.h"
#include "food/NutrientValues.h"

namespace kelvora {

// The name in the left graph's title: "current day" in current-day mode, else the name of
// the saved day file to show (a path, relative to the working folder or absolute).
const QString& DayGraphName();
void SetDayGraphName(const QString& name);

inline constexpr char kCurrentDayName[] = "current day";

class CDayGraphDlg : public TemplateDialog {
  Q_OBJECT
 public:
  explicit CDayGraphDlg(QWidget* parent = nullptr);

  // Takes the day, then runs the dialog. A saved day file that opens but holds no day is
  // reported ("Unexpected file format." with its name) instead, and gives Rejected; one that
  // cannot be opened shows zeros.
  int exec() override;

  // The day shown, once taken.
  const NutrientValues& Values() const { return values_; }

 protected:
  void OnInitDialog() override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  // False, after the message, when the saved day could not be read.
  bool TakeDay();
  void PlaceOverOwner();

  NutrientValues values_;
  bool taken_ = false;
};

}  // namespace kelvora
