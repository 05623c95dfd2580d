// The day summary graphs: a small window without a caption at the top left of its owner,
// the grams of protein, carbohydrate and fat of one day on the left and the shares of its
// calories from them on the right. Any key, a click on it or on either graph closes it.
#pragma once

#include <QString>
#include <optional>

#include "food/Foods.h"
#include "food/NutrientValues.h"
#include "framework/Dialogs.h"
#include "framework/TemplateDialog.h"
#include "framework/Texts.h"

namespace kelvora {

inline constexpr const char* kCurrentDayName = N_("current day");

// The day the graphs show: the total of the day being edited ("current day"), or a saved
// day file, read when the graphs open.
struct DaySource {
  static DaySource CurrentDay(const NutrientValues& total) {
    return {TrText(kCurrentDayName), total, nullptr};
  }
  // path: relative to the working folder or absolute; foods name its codes.
  static DaySource SavedDay(const QString& path, const FoodBook& foods) {
    return {path, std::nullopt, &foods};
  }

  QString name;  // in the left graph's title
  std::optional<NutrientValues> total;
  const FoodBook* foods;  // for a saved day
};

class CDayGraphDlg : public TemplateDialog {
  Q_OBJECT
 public:
  // dialogs: the message of a saved day that cannot be read.
  CDayGraphDlg(DaySource day, Dialogs& dialogs, QWidget* parent = nullptr);

  // The name in the left graph's title.
  const QString& DayName() const { return day_.name; }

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

  DaySource day_;
  Dialogs& dialogs_;
  NutrientValues values_;
  bool taken_ = false;
};

}  // namespace kelvora
