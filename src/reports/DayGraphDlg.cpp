#include "reports/DayGraphDlg.h"

#include <QFile>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>

#include "base/FileError.h"
#include "base/NumberText.h"
#include "day/DayArchive.h"
#include "framework/CustomControl.h"
#include "framework/MessageBox.h"
#include "framework/Texts.h"
#include "ids/ControlIds.h"
#include "ids/StringIds.h"
#include "reports/GraphControl.h"
#include "resources/ReportDialogs.h"

namespace kelvora {
namespace {

const char* const kHelpPage = "day.html";
// Protein, carbohydrate and fat: the points of both graphs.
constexpr int kNutrientLabels[] = {ids::kStrNutrientNames + 2, ids::kStrNutrientNames + 3,
                                   ids::kStrNutrientNames + 4};

// A control that was not found is passed over, so callers need not test the result of
// FindCustomControl.
void Send(CustomControl* graph, const char* property, const PropertyValue& value) {
  if (graph != nullptr) graph->SetProperty(QString::fromLatin1(property), value);
}

}  // namespace

CDayGraphDlg::CDayGraphDlg(DaySource day, Dialogs& dialogs, QWidget* parent)
    : TemplateDialog(DayGraphTemplate(), parent), day_(std::move(day)), dialogs_(dialogs) {
  setProperty("helpTopic", QString::fromLatin1(kHelpPage));
  for (int id : {ids::kCtlGraphDayInfo, ids::kCtlGraphFatPercent})
    BindCustomEvent(this, id, kEventClick, [this] { reject(); });
  // For screen readers: a name where there is no caption, and the pie's slices named as
  // the bars beside it are.
  setAccessibleName(LoadText(ids::kStrDayGraphName));
  // Through the control's properties: the graph's code comes with printing, on first use.
  Send(FindCustomControl(this, ids::kCtlGraphFatPercent), GraphControl::kSpokenNames,
       QStringList{LoadText(kNutrientLabels[0]), LoadText(kNutrientLabels[1]),
                   LoadText(kNutrientLabels[2])}
           .join(u'\n'));
}

bool CDayGraphDlg::TakeDay() {
  taken_ = true;
  if (day_.total) {
    values_ = *day_.total;
    return true;
  }
  const QString& name = day_.name;
  FileError error = FileError::None;
  values_ = DayFileTotals(*day_.foods, ToFsPath(name), &error);
  if (error == FileError::None) return true;
  ShowMessage(dialogs_, parentWidget(), FileErrorText(error, FileAction::Open, name, true),
              MessageButtons::Ok, MessageIcon::Exclamation);
  return false;
}

int CDayGraphDlg::exec() {
  // The base exec is not entered after a failed read, so the caller gets Rejected without an empty
  // window appearing.
  if (!taken_ && !TakeDay()) {
    setResult(Rejected);
    return Rejected;
  }
  return TemplateDialog::exec();
}

void CDayGraphDlg::OnInitDialog() {
  if (!taken_) TakeDay();
  // The full 32-bit values: grams above 32767 are plotted as they are.
  CustomControl* left = FindCustomControl(this, ids::kCtlGraphDayInfo);
  // TRANSLATORS: %1 is a day file's name or "current day".
  Send(left, GraphControl::kGraphTitle, TrText("Nutrients from %1").arg(day_.name));
  Send(left, GraphControl::kNumPoints, 3);
  for (int id : kNutrientLabels) Send(left, GraphControl::kLabelText, LoadText(id));
  for (std::int32_t grams : {values_.protein, values_.carbohydrate, values_.fat})
    Send(left, GraphControl::kGraphData, double(grams));
  Send(left, GraphControl::kDrawMode, GraphControl::kDrawNow);

  CustomControl* right = FindCustomControl(this, ids::kCtlGraphFatPercent);
  Send(right, GraphControl::kGraphTitle,
       TrText("%1 calories").arg(QString::fromStdString(LongText(values_.calories))));
  Send(right, GraphControl::kGraphData, double(values_.ProteinPercent()));
  Send(right, GraphControl::kGraphData, double(values_.CarbohydratePercent()));
  Send(right, GraphControl::kGraphData, double(values_.FatPercent()));
}

void CDayGraphDlg::PlaceOverOwner() {
  // window() gives the top-level window even when the parent is a child widget within it.
  QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
  if (owner == nullptr) return;
  // The owner's client area: below a main window's menu bar.
  QPoint origin = owner->mapToGlobal(QPoint(0, 0));
  if (auto* frame = qobject_cast<QMainWindow*>(owner))
    if (QWidget* menu = frame->menuWidget(); menu != nullptr && menu->isVisible())
      origin.ry() += menu->height();
  // With the owner's corner at y = 100 and a visible menu bar 24 pixels high, the dialog goes to y
  // = 124.
  move(origin);
}

void CDayGraphDlg::showEvent(QShowEvent* event) {
  // Placed before the base class handles the event, so the move is done by then.
  PlaceOverOwner();
  TemplateDialog::showEvent(event);
}

void CDayGraphDlg::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter closes with Accepted, unlike the other closing keys and the clicks, which give
      // Rejected.
      accept();
      return;
    case Qt::Key_Escape:
      reject();
      return;
    default:
      break;
  }
  // A key that types a character closes it; Shift or an arrow alone does not.
  if (!event->text().isEmpty()) {
    reject();
    return;
  }
  TemplateDialog::keyPressEvent(event);
}

void CDayGraphDlg::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    reject();
    return;
  }
  TemplateDialog::mousePressEvent(event);
}

}  // namespace kelvora
