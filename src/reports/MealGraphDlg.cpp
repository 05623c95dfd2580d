/*
 * Fills a graph control with one nutrient's amount for each meal and refills it when the list
 * choice changes. The list row, nutrient_ and the index into kNutrients are one number, so
 * nutrient_ must be set before the title and values are sent. The graph is reached only through
 * named properties.
 */
#include "reports/MealGraphDlg.h"

#include <QComboBox>

#include "food/FoodTable.h"
#include "food/NutrientValues.h"
#include "framework/CustomControl.h"
#include "framework/Settings.h"
#include "framework/Texts.h"
#include "ids/ControlIds.h"
#include "ids/StringIds.h"
#include "reports/GraphControl.h"
#include "resources/ReportDialogs.h"

namespace kelvora {
namespace {

const char* const kHelpPage = "day.html";

void Send(CustomControl* graph, const char* property, const PropertyValue& value) {
  if (graph != nullptr) graph->SetProperty(QString::fromLatin1(property), value);
}

}  // namespace

CMealGraphDlg::CMealGraphDlg(const DayModel& day, Profile& profile, QWidget* parent)
    : TemplateDialog(MealGraphTemplate(), parent), day_(day), profile_(profile) {
  setProperty("helpTopic", QString::fromLatin1(kHelpPage));
  list_ = Control<QComboBox>(ids::kCtlNutrientChoice);
  graph_ = FindCustomControl(this, ids::kCtlGraphMeals);
}

void CMealGraphDlg::OnInitDialog() {
  if (list_ == nullptr) return;
  // The name strings must have consecutive ids in the order of kNutrients, since the row picks the
  // nutrient.
  for (int i = 0; i < kNutrientCount; ++i) list_->addItem(LoadText(ids::kStrNutrientNames + i));
  // Out of range in the file: calories.
  nutrient_ = static_cast<std::int16_t>(ReadSetting(Setting::GraphNutrient, profile_));
  // Selected before the signal is connected, so filling the list does not run OnNutrientChanged.
  list_->setCurrentIndex(nutrient_);
  SendTitle();
  Send(graph_, GraphControl::kDataReset, GraphControl::kResetValues);
  for (int meal = 0; meal < kMealCount; ++meal)
    Send(graph_, GraphControl::kLegendText, LoadText(ids::kStrMealNames + meal));
  SendValues();
  // The graph draws itself when it first shows. Only the user's choices change it after.
  connect(list_, &QComboBox::currentIndexChanged, this, [this] { OnNutrientChanged(); });
}

void CMealGraphDlg::OnNutrientChanged() {
  if (list_->currentIndex() < 0) return;
  // Puts the graph's value position back at the first point, so the new values replace the old
  // from the first meal on; legends stay.
  Send(graph_, GraphControl::kDataReset, GraphControl::kResetValues);
  nutrient_ = static_cast<std::int16_t>(list_->currentIndex());
  SendTitle();
  SendValues();
  // The properties sent before this only store data; the picture changes here.
  Send(graph_, GraphControl::kDrawMode, GraphControl::kDrawNow);
}

void CMealGraphDlg::SendTitle() {
  // TRANSLATORS: %1 is a nutrient: "Weight", "Calories", "Protein", "Carbohydrate", "Fat".
  Send(graph_, GraphControl::kGraphTitle,
       TrText("%1 Percentage from Each Meal").arg(list_->itemText(nutrient_)));
}

void CMealGraphDlg::SendValues() {
  // The full 32-bit totals: a meal above 32767 is plotted as it is.
  const kelvora::Nutrient nutrient = kNutrients[nutrient_];
  // Sent in the same meal order as the legends, which pairs each value with its meal.
  for (int meal = 0; meal < kMealCount; ++meal)
    Send(graph_, GraphControl::kGraphData, double(day_.MealTotal(meal)[nutrient]));
}

bool CMealGraphDlg::OnOk() {
  WriteSettings(profile_, {{Setting::GraphNutrient, nutrient_}});
  return true;
}

}  // namespace kelvora
