/*
 * Shows one day as a form and turns its buttons, lists, keys and menu commands into edits of the
 * day's document. An edit does not touch the form itself: the document's signals come back to
 * ShowChanges or ShowReload, which bring lists and value columns up to date, so undo and redo take
 * the same path. While asking_ is set, ShowChanges also goes to the changed meal, selects the
 * entries and announces the step. OnInitialUpdate makes the controls, and what may be called
 * earlier tests initialised_ or a null pointer. A line of the meal list has the same index as its
 * entry in Meal().
 */
#include "view/RynView.h"

#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPalette>
#include <QPushButton>
#include <algorithm>

#include "base/NumberText.h"
#include "day/AmountText.h"
#include "day/DayArchive.h"
#include "day/EntryClipboard.h"
#include "day/EntryLimit.h"
#include "food/FoodSearch.h"
#include "food/Foods.h"
#include "food/PersonalFoodFile.h"
#include "framework/Accessibility.h"
#include "framework/DialogTemplate.h"
#include "framework/MessageBox.h"
#include "framework/Settings.h"
#include "framework/Texts.h"
#include "framework/UiFont.h"
#include "ids/CommandIds.h"
#include "ids/ControlIds.h"
#include "ids/StringIds.h"
#include "view/EditBox.h"
#include "view/FatPicture.h"
#include "view/FatWarningDlg.h"
#include "view/FoodListBox.h"
#include "view/RecipesDlg.h"
#include "view/SaveMealAsFoodDlg.h"
#include "view/ValueTable.h"
#include "view/ViewAccessible.h"

namespace kelvora {
namespace {

using namespace ids;

const char* const kHelpTopic = "helpTopic";
const char* const kDayHelpPage = "day.html";
const QString kZero = QStringLiteral("0");

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

// The clipboard's type of the program's own form of entries.
QString EntriesType() {
  return QString::fromLatin1(kEntriesMimeType.data(),
                             static_cast<qsizetype>(kEntriesMimeType.size()));
}

QStringList ToLines(const std::vector<std::string>& lines) {
  QStringList list;
  list.reserve(static_cast<qsizetype>(lines.size()));
  for (const std::string& line : lines) list.append(FromUtf8(line));
  return list;
}

NutrientValues SumOf(const FoodBook& foods, const std::vector<CFood>& entries) {
  NutrientValues values;
  for (const CFood& entry : entries) values.Add(EntryValues(foods, entry));
  return values;
}

QPushButton* MakeButton(QWidget* parent, int textId) {
  auto* button = new QPushButton(LoadText(textId), parent);
  // The view presses its buttons itself for Alt and their letter, only while it has the
  // focus: several days may be open, and Alt+O is also the Options menu.
  button->setShortcut(QKeySequence());
  button->setAutoDefault(false);
  return button;
}

QLabel* MakeLabel(QWidget* parent, const QString& text, Qt::Alignment alignment) {
  auto* label = new QLabel(text, parent);
  // Left to itself, a QLabel guesses whether its text is rich text, and a text with tags in it
  // would be drawn as markup.
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(alignment | Qt::AlignVCenter);
  return label;
}

}  // namespace

CRynView::CRynView(DayDocument& document, DayWindows& windows, QWidget* parent)
    : DocumentView(parent), document_(document), windows_(windows) {
  // One change and many both end in ShowChanges. The flag true picks the announcement that counts
  // entries, even if the list holds a single change.
  connect(&document_, &DayDocument::changed, this, &CRynView::ShowChange);
  connect(&document_, &DayDocument::changedMany, this,
          [this](const std::vector<DayModel::Change>& changes) { ShowChanges(changes, true); });
  connect(&document_, &DayDocument::reloaded, this, &CRynView::ShowReload);
  connect(&document_, &DayDocument::retotalled, this, &CRynView::ShowReload);
  // The document manager keeps the day's recovery record by its window's word.
  connect(&document_, &DayDocument::edited, this, &DocumentView::documentEdited);
  InstallViewAccessible();
  windows_.SetFatWarningPercent(
      ReadStoredSetting(Setting::FatWarningPercent, windows_.Run().profile));
  setProperty(kHelpTopic, QString::fromLatin1(kDayHelpPage));
  setFont(UserInterfaceFont());
  // A click can give the view itself the focus, but Tab does not stop at it; MoveFocus goes round
  // the controls alone.
  setFocusPolicy(Qt::ClickFocus);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Qt::white);
  setPalette(colours);
  // A child widget does not fill its background by itself, so the white set above would not show
  // without this.
  setAutoFillBackground(true);
}

CRynView::~CRynView() = default;

// An invalid size as long as no day has been laid out in this run.
QSize CRynView::LayoutSize() const {
  const std::optional<ViewLayout>& layout = windows_.Layout();
  return layout ? QSize(layout->width, layout->height) : QSize();
}

bool CRynView::OpensMaximised() const { return !windows_.Layout(); }

// Does its work once, as a second pass would make a second set of controls. The order counts: the
// layout must be stored before CreateControls reads it, and the controls must exist before
// FillSelectors lists into them. FillSelectors shows the meal's total but not the day's, which
// therefore follows at the end.
void CRynView::OnInitialUpdate() {
  if (initialised_) return;
  initialised_ = true;
  if (!windows_.Layout()) {
    // The first day of a run opens maximised (OpensMaximised) and is measured so: its view
    // takes the whole of the area.
    QSize client = size();
    // The nearest MDI window above the view tells the area. A view outside any such window is
    // measured by its own size.
    for (QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget())
      if (auto* window = qobject_cast<QMdiSubWindow*>(w)) {
        if (QMdiArea* area = window->mdiArea()) client = area->viewport()->size();
        break;
      }
    const FontMeasures measures = MeasureFont(font());
    // Kept in windows_, so the days opened after the first one take over its layout instead of
    // measuring again.
    windows_.SetLayout(ComputeViewLayout(measures.CharWidth(), measures.LineHeight(),
                                         client.width(), client.height()));
  }
  CreateControls(*windows_.Layout());
  FillSelectors();
  ShowColumn(2, Day().DayTotal());
}

// Readies a control for the view's own key handling. The event filter lets TakeDialogKey see a key
// before the control does. An id of 0 or more makes it a tab stop, and the order of the calls is
// the order Tab goes, since MoveFocus walks tabStops_. A negative id, as the group boxes have,
// gives neither a name nor a stop.
void CRynView::Keep(QWidget* control, int id) {
  if (id >= 0) control->setObjectName(ControlName(id));
  const bool tabStop = id >= 0;
  control->installEventFilter(this);
  if (tabStop) {
    control->setFocusPolicy(Qt::StrongFocus);
    tabStops_.push_back(control);
  } else {
    control->setFocusPolicy(Qt::NoFocus);
  }
}

void CRynView::CreateControls(const ViewLayout& layout) {
  mealSelector_ = new QComboBox(this);
  FitComboBox(mealSelector_, layout.mealSelector.ToQRect());
  Keep(mealSelector_, kCtlMealSelector);
  groupSelector_ = new QComboBox(this);
  FitComboBox(groupSelector_, layout.groupSelector.ToQRect());
  Keep(groupSelector_, kCtlGroupSelector);

  mealList_ = new CFoodListBox(this);
  mealList_->SetSeveralSelectable(true);
  mealList_->setGeometry(layout.mealList.ToQRect());
  Keep(mealList_, kCtlMealList);
  foodList_ = new CFoodListBox(this);
  foodList_->setGeometry(layout.foodList.ToQRect());
  Keep(foodList_, kCtlFoodList);

  deleteButton_ = MakeButton(this, kStrDeleteButton);
  deleteButton_->setGeometry(layout.deleteButton.ToQRect());
  Keep(deleteButton_, kCtlDelete);
  // The box before its button, as Tab goes: type, then search.
  searchBox_ = new EditBox(this);
  searchBox_->setGeometry(layout.searchBox.ToQRect());
  // The view starts with the group selector shown. Hidden controls stay in tabStops_, but
  // MoveFocus and ButtonForLetter pass over them until EnterSearchMode shows them.
  searchBox_->hide();
  Keep(searchBox_, kCtlSearchText);
  searchButton_ = MakeButton(this, kStrSearchButton);
  searchButton_->setGeometry(layout.searchButton.ToQRect());
  searchButton_->hide();
  Keep(searchButton_, kCtlSearch);
  eatButton_ = MakeButton(this, kStrEatButton);
  eatButton_->setGeometry(layout.eatButton.ToQRect());
  Keep(eatButton_, kCtlEat);
  amountBox_ = new EditBox(this);
  amountBox_->setGeometry(layout.amountBox.ToQRect());
  Keep(amountBox_, kCtlAmount);
  amountButton_ = MakeButton(this, kStrAmountButton);
  amountButton_->setGeometry(layout.amountButton.ToQRect());
  Keep(amountButton_, kCtlAmountOk);

  for (int k = 0; k < kTableBoxes; ++k) {
    // The headings' string ids must follow one another: box 2 takes the id two above
    // kStrColumnHeadings. The names and units of the nutrients, the meals and the food groups are
    // found the same way.
    auto* box = new QGroupBox(LoadText(kStrColumnHeadings + k), this);
    box->setGeometry(layout.groupBoxes[static_cast<std::size_t>(k)].ToQRect());
    // A group box spans the area it frames; clicks go through it to what lies there.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    Keep(box, -1);
    groupBoxes_[static_cast<std::size_t>(k)] = box;
  }
  fatPicture_ = new CFatPicture(this);
  fatPicture_->setGeometry(layout.pictures.ToQRect());
  fatPicture_->hide();

  for (std::size_t r = 0; r < kNutrientCount; ++r) {
    const int n = static_cast<int>(r);
    rowLabels_[r] = MakeLabel(this, LoadText(kStrNutrientNames + n), Qt::AlignLeft);
    rowLabels_[r]->setGeometry(layout.rowLabels[r].ToQRect());
    for (std::size_t j = 0; j < kValueColumns; ++j) {
      valueCells_[r][j] = MakeLabel(this, kZero, Qt::AlignRight);
      valueCells_[r][j]->setGeometry(layout.valueCells[r][j].ToQRect());
    }
    unitLabels_[r] = MakeLabel(this, LoadText(kStrNutrientUnits + n), Qt::AlignLeft);
    unitLabels_[r]->setGeometry(layout.unitLabels[r].ToQRect());
  }
  // Made after the labels, cells and boxes, because it takes their pointers. Its rectangle runs
  // from the top left of the first box to the bottom right of the last.
  valueTable_ = new ValueTable(this, rowLabels_, valueCells_, unitLabels_,
                               {groupBoxes_[1], groupBoxes_[2], groupBoxes_[3]});
  valueTable_->setGeometry(QRect(layout.groupBoxes.front().ToQRect().topLeft(),
                                 layout.groupBoxes.back().ToQRect().bottomRight()));
  Keep(valueTable_, kCtlValueTable);
  // Names for screen readers where the window shows none beside the control.
  mealList_->setAccessibleName(LoadText(kStrMealEntriesName));
  foodList_->setAccessibleName(LoadText(kStrFoodsName));
  amountBox_->setAccessibleName(LoadText(kStrAmountName));
  // The "&" only marks the button's Alt letter and has no place in a spoken name.
  searchBox_->setAccessibleName(QString(LoadText(kStrSearchButton)).remove(u'&'));
  mealList_->SetLineDescriber([this](int line) { return EntryDescription(line); });
  // The group boxes lie behind what they frame.
  for (QGroupBox* box : groupBoxes_) box->lower();

  // QComboBox sends activated for the user's choice alone. Code that calls setCurrentIndex, such
  // as ShowPart and ShowChanges, therefore has to call ShowMeal itself.
  connect(mealSelector_, &QComboBox::activated, this, [this] { ShowMeal(); });
  connect(groupSelector_, &QComboBox::activated, this, [this] { ListGroup(); });
  // Likewise sent for the user's selection alone: after SelectLines the code calls ShowEntry where
  // the columns should follow.
  connect(mealList_, &CFoodListBox::selectionChanged, this, [this] { ShowEntry(); });
  connect(foodList_, &CFoodListBox::lineDoubleClicked, this, [this] { Eat(); });
  connect(eatButton_, &QPushButton::clicked, this, [this] { Eat(); });
  connect(deleteButton_, &QPushButton::clicked, this, [this] { Delete(); });
  connect(amountButton_, &QPushButton::clicked, this, [this] { ApplyAmount(); });
  connect(searchButton_, &QPushButton::clicked, this, [this] { Search(); });
  connect(searchBox_, &QLineEdit::returnPressed, this, [this] { Search(); });
  SpeakChoices(mealSelector_);
  SpeakChoices(groupSelector_);
}

void CRynView::FillSelectors() {
  mealSelector_->setUpdatesEnabled(false);
  groupSelector_->setUpdatesEnabled(false);
  QStringList meals;
  for (int meal = 0; meal < kMealCount; ++meal) meals.append(LoadText(kStrMealNames + meal));
  QStringList groups;
  for (int group = 0; group < kFoodGroupCount; ++group)
    groups.append(LoadText(kStrGroupNames + group));
  // In one go each: one insertion, one size calculation.
  mealSelector_->addItems(meals);
  groupSelector_->addItems(groups);
  mealSelector_->setCurrentIndex(0);
  groupSelector_->setCurrentIndex(0);
  mealSelector_->setUpdatesEnabled(true);
  groupSelector_->setUpdatesEnabled(true);
  ListGroup();
  ShowMeal();
}

// A command of the view's own needs a case both here and in OnCommand. Any other id is handled
// only if it has been registered with windows_.
bool CRynView::HandlesCommand(int id) const {
  switch (id) {
    case kCmdSearchMode:
    case kCmdGroupsMode:
    case kCmdPersonalFoods:
    case kCmdFatWarning:
    case kCmdEditUndo:
    case kCmdEditRedo:
    case kCmdEditCut:
    case kCmdEditCopy:
    case kCmdEditPaste:
    case kCmdEditSelectAll:
    case kCmdSaveMealAsFood:
    case kCmdRecipes:
      return true;
    default:
      return windows_.FindCommand(id) != nullptr;
  }
}

// Decides in a fixed order: undo and redo, then a text box that has the focus, then the meal list,
// then the registered commands. Where none of these has a say, as for the search mode, state is
// left as it came.
void CRynView::UpdateCommand(int id, CommandState& state) const {
  // The menu item names the step: "&Undo Eat", "&Redo Delete"; plain "&Undo" when greyed.
  const QUndoStack& steps = document_.UndoStack();
  if (id == kCmdEditUndo) {
    state.enabled = steps.canUndo();
    // TRANSLATORS: %1 is an undo step: "Eat", "Delete", "Amount", "Cut", "Paste" or "Recipe".
    state.text =
        steps.undoText().isEmpty() ? TrText("&Undo") : TrText("&Undo %1").arg(steps.undoText());
    return;
  }
  if (id == kCmdEditRedo) {
    state.enabled = steps.canRedo();
    // TRANSLATORS: %1 is an undo step: "Eat", "Delete", "Amount", "Cut", "Paste" or "Recipe".
    state.text =
        steps.redoText().isEmpty() ? TrText("&Redo") : TrText("&Redo %1").arg(steps.redoText());
    return;
  }
  const bool clipboardCommand =
      id == kCmdEditCut || id == kCmdEditCopy || id == kCmdEditPaste || id == kCmdEditSelectAll;
  // The questions below read the boxes and the meal list, which do not exist before
  // OnInitialUpdate.
  if (clipboardCommand && !initialised_) {
    state.enabled = false;
    return;
  }
  // Cut, Copy, Paste and SelectAll make the same test first, so the menu item is enabled for the
  // very control the command will act on.
  if (const QLineEdit* box = clipboardCommand ? FocusedTextBox() : nullptr) {
    if (id == kCmdEditPaste) {
      // Its kinds, not its text: the text may be large, and another program's.
      const QMimeData* data = QGuiApplication::clipboard()->mimeData();
      state.enabled = data != nullptr && data->hasText();
    } else if (id == kCmdEditSelectAll) {
      state.enabled = !box->text().isEmpty();
    } else {
      state.enabled = box->hasSelectedText();
    }
    return;
  }
  switch (id) {
    case kCmdEditCut:
    case kCmdEditCopy:
      state.enabled = mealList_->SelectedCount() > 0;
      return;
    case kCmdEditPaste: {
      const QMimeData* data = QGuiApplication::clipboard()->mimeData();
      // Asks only whether the clipboard offers the entries' type. Whether they can be read is
      // found out in Paste, which has messages for that.
      state.enabled = data != nullptr && data->hasFormat(EntriesType());
      return;
    }
    case kCmdEditSelectAll:
      state.enabled = !Meal().empty();
      return;
    case kCmdSaveMealAsFood:
    case kCmdRecipes:
      state.enabled = initialised_ && Day().Foods().Personal() != nullptr;
      return;
    default:
      break;
  }
  // A registered command without an enabled function leaves the state untouched.
  const ViewCommand* command = windows_.FindCommand(id);
  if (command != nullptr && command->enabled) state.enabled = command->enabled(*this);
}

void CRynView::OnCommand(int id) {
  if (!initialised_) return;
  switch (id) {
    case kCmdSearchMode:
      EnterSearchMode();
      break;
    case kCmdGroupsMode:
      EnterGroupsMode();
      break;
    case kCmdPersonalFoods:
      ListPersonalFoods();
      break;
    case kCmdFatWarning:
      ChooseFatWarning();
      break;
    case kCmdEditUndo:
      // Run through Ask like a new edit, so that this window goes to the meal the step changes,
      // selects its entries and says what was done.
      Ask([this] { document_.UndoStack().undo(); });
      break;
    case kCmdEditRedo:
      Ask([this] { document_.UndoStack().redo(); });
      break;
    case kCmdEditCut:
      Cut();
      break;
    case kCmdEditCopy:
      Copy();
      break;
    case kCmdEditPaste:
      Paste();
      break;
    case kCmdEditSelectAll:
      SelectAll();
      break;
    case kCmdSaveMealAsFood:
      SaveMealAsFood();
      break;
    case kCmdRecipes:
      ShowRecipes();
      break;
    default:
      if (const ViewCommand* command = windows_.FindCommand(id)) command->run(*this);
      break;
  }
}

void CRynView::ChooseFatWarning() {
  CFatWarningDlg dialog(windows_, this);
  dialog.exec();
}

void CRynView::EnterSearchMode() {
  groupSelector_->hide();
  searchBox_->show();
  searchButton_->show();
  // The focus first, so that a screen reader says the box (by its name) before its text.
  searchBox_->setFocus(Qt::OtherFocusReason);
  searchBox_->setText(LoadText(kStrSearchPrompt));
  searchBox_->selectAll();
  // The foods of the group go away with its selector; the list stays empty until a search or
  // another listing fills it.
  foodList_->Clear();
}

// The selector has kept its group while hidden, so ListGroup brings back the foods that were
// listed for it.
void CRynView::EnterGroupsMode() {
  searchButton_->hide();
  searchBox_->hide();
  groupSelector_->show();
  ListGroup();
}

void CRynView::ListGroup() {
  const int group = groupSelector_->currentIndex();
  if (group < 0) return;
  foodList_->Clear();
  foodList_->AddLines(ToLines(GroupFoodLines(group)));
  if (foodList_->Count() > 0) foodList_->SetSelection(0);
}

void CRynView::ListPersonalFoods() {
  PersonalFoodFile* file = Day().Foods().Personal();
  // No personal file and one that is not open get the same message, and the list keeps what it
  // shows.
  if (file == nullptr || !file->isOpen()) {
    ShowMessage(windows_.Run().dialogs, this, LoadText(kStrNoPersonalFoods));
    return;
  }
  foodList_->Clear();
  foodList_->AddLines(ToLines(PersonalFoodLines(*file)));
  if (foodList_->Count() > 0) foodList_->SetSelection(0);
}

// The list is cleared before searching, so a search that finds nothing leaves no earlier foods
// behind that could be eaten by mistake.
void CRynView::Search() {
  foodList_->Clear();
  const std::vector<std::string> found =
      SearchFoods(searchBox_->text().toStdString(), Day().Foods().Personal());
  if (found.empty()) {
    ShowMessage(windows_.Run().dialogs, this, LoadText(kStrNoEntryFound));
    // The text is selected and the box gets the focus, so the next word typed replaces the one not
    // found.
    searchBox_->selectAll();
    searchBox_->setFocus(Qt::OtherFocusReason);
    return;
  }
  foodList_->AddLines(ToLines(found));
  foodList_->SetSelection(0);
  valueTable_->Announce(found.size() == 1 ? LoadText(kStrOneFoodFound)
                                          : LoadText(kStrFoodsFound).arg(found.size()));
}

// Builds the meal list anew, which drops the selection; ClearEntryDisplay then empties what was
// shown for it. A caller that wants the selection back, as ShowReload does, must read it before
// this call and set it again after.
void CRynView::ShowMeal() {
  const int meal = mealSelector_->currentIndex();
  if (meal < 0) return;
  // Set before Meal() is read below, as that gives the entries of the current meal.
  currentMeal_ = meal;
  mealList_->Clear();
  ClearEntryDisplay();
  QStringList lines;
  std::vector<FoodCode> codes;
  lines.reserve(static_cast<qsizetype>(Meal().size()));
  codes.reserve(Meal().size());
  // A food eaten several times in the meal is looked up once.
  QHash<FoodCode, QString> texts;
  for (const CFood& entry : Meal()) {
    lines.append(EntryText(entry.code, texts));
    codes.push_back(entry.code);
  }
  mealList_->AddLines(lines, codes);
  ShowColumn(1, Day().MealTotal(currentMeal_));
}

// Shows the selected entries' sum in column 0 and judges the fat picture by that sum: entries of
// 100 and 250 calories show as 350. With nothing selected it returns without change, so emptying
// the display is left to ClearEntryDisplay.
void CRynView::ShowEntry() {
  const std::vector<CFood> entries = SelectedEntries();
  if (entries.empty()) return;
  const NutrientValues values = SumOf(Day().Foods(), entries);
  // Several entries have no one amount: their sum alone is shown.
  if (entries.size() == 1) {
    ShowAmount(entries.front().amount);
  } else {
    amountBox_->setText(QString());
  }
  ShowColumn(0, values);
  ShowFatPicture(values);
}

// Gives nothing before the controls are made. A line beyond the end of the meal is passed over, so
// the result can be shorter than the selection.
std::vector<CFood> CRynView::SelectedEntries() const {
  std::vector<CFood> entries;
  if (mealList_ == nullptr) return entries;
  const std::vector<int> lines = mealList_->SelectedLines();
  entries.reserve(lines.size());
  for (int line : lines)
    if (static_cast<std::size_t>(line) < Meal().size())
      entries.push_back(Meal()[static_cast<std::size_t>(line)]);
  return entries;
}

void CRynView::Eat() {
  const int j = foodList_->Selection();
  if (j < 0) {
    valueTable_->Announce(LoadText(kStrNoFoodSelected));
    return;
  }
  // The line's own code is used, so the food does not depend on how its text is shown.
  const FoodCode code = foodList_->LineCode(j);
  const DayModel::Result eaten = Ask([&] { return document_.Eat(currentMeal_, code); });
  // The refusal for a full day is the one that gets a message here. After a success nothing is
  // left to do, since the new line comes through the document's signal.
  if (!eaten && eaten.Refused() == DayModel::Refusal::DayFull) {
    // Every day on screen can be saved: one its file cannot hold is not made.
    ShowMessage(windows_.Run().dialogs, this,
                QString::fromStdString(FullDayMessage(DayName().toStdString())), MessageButtons::Ok,
                MessageIcon::Exclamation);
  }
}

QString CRynView::DayName() const {
  // A day without a file has an empty path and goes by its title.
  const QString path = FromFsPath(document_.Path());
  return ShortenedPath(path.isEmpty() ? QString::fromStdString(document_.Title()) : path);
}

void CRynView::Delete() {
  const std::vector<int> lines = mealList_->SelectedLines();
  // SelectedLines is in rising order, so if the last line lies within the meal, the others do too.
  if (lines.empty() || static_cast<std::size_t>(lines.back()) >= Meal().size()) {
    valueTable_->Announce(LoadText(kStrNoEntrySelected));
    return;
  }
  if (lines.size() == 1) {
    Ask([&] { document_.Delete(currentMeal_, static_cast<std::size_t>(lines.front())); });
    return;
  }
  Ask([&] {
    // The text names the step in the menu, as in "&Undo Delete"; Cut passes its own.
    document_.DeleteEntries(currentMeal_, std::vector<std::size_t>(lines.begin(), lines.end()),
                            TrText("Delete"));
  });
}

void CRynView::ApplyAmount() {
  // Selection() is -1 both for no line and for several. Counting first tells the two apart, so
  // that each gets its own announcement.
  if (mealList_->SelectedCount() > 1) {
    valueTable_->Announce(LoadText(kStrSeveralEntriesSelected));
    return;
  }
  const int i = mealList_->Selection();
  if (i < 0 || static_cast<std::size_t>(i) >= Meal().size()) {
    valueTable_->Announce(LoadText(kStrNoEntrySelected));
    return;
  }
  // Characters beyond kAmountTextLength are cut off before the number is read.
  const float amount = AmountFromText(amountBox_->text().left(kAmountTextLength).toStdString());
  Ask([&] { document_.SetAmount(currentMeal_, static_cast<std::size_t>(i), amount); });
}

void CRynView::ShowReload() {
  if (!initialised_) return;
  std::vector<int> selection = mealList_->SelectedLines();
  ShowMeal();
  std::erase_if(selection,
                [this](int line) { return static_cast<std::size_t>(line) >= Meal().size(); });
  if (!selection.empty()) {
    mealList_->SelectLines(selection);
    ShowEntry();
  }
  ShowColumn(2, Day().DayTotal());
}

void CRynView::ShowPart(int meal) {
  // Calls for a meal outside 0 to kMealCount - 1, or before the controls exist, are ignored.
  if (!initialised_ || meal < 0 || meal >= kMealCount) return;
  mealSelector_->setCurrentIndex(meal);
  ShowMeal();
}

void CRynView::ShowChange(const DayModel::Change& change) {
  // The span covers the one change where it lies, without a copy, and is used only during the
  // call.
  ShowChanges(std::span(&change, 1), false);
}

// Brings the window up to date after one step of the document. The meal and the totals are read
// from the last change alone, so the changes of a step have to be of one meal, with the last one
// holding the final totals.
void CRynView::ShowChanges(std::span<const DayModel::Change> changes, bool many) {
  if (!initialised_ || changes.empty()) return;
  const DayModel::Change& last = changes.back();
  const bool here = last.meal == currentMeal_;
  // Read before ShowLineChanges moves or removes lines, to be compared with the selection
  // afterwards.
  const std::vector<int> before = here ? mealList_->SelectedLines() : std::vector<int>();
  if (!here) {
    // Only the window that asked goes over to the changed meal. Another window on the same day
    // stays at its own meal and just gets the new day total.
    if (asking_) {
      // Shown as the model holds it now, the changes in it.
      mealSelector_->setCurrentIndex(last.meal);
      ShowMeal();
    }
  } else {
    // The selection stays with its entries.
    ShowLineChanges(changes);
    ShowColumn(1, last.mealTotal);
  }
  ShowColumn(2, last.dayTotal);
  // Tested again rather than with here, because ShowMeal may just have made the changed meal the
  // current one.
  if (last.meal == currentMeal_) {
    if (asking_) {
      // The entries the step put in or changed are selected; none after it took some out.
      std::vector<int> made;
      for (const DayModel::Change& change : changes)
        if (change.kind != LineChange::Removed) made.push_back(static_cast<int>(change.index));
      // Entries put in at 3 and 4 leave those two lines selected. After a removal made is empty,
      // and the call clears the selection.
      mealList_->SelectLines(made);
    }
    // In rising order, which the binary search below relies on.
    const std::vector<int> after = mealList_->SelectedLines();
    // The box and the Food Item column show the selected entries as they are now.
    const bool shownChanged =
        std::any_of(changes.begin(), changes.end(), [&after](const DayModel::Change& change) {
          return change.kind == LineChange::Changed &&
                 std::binary_search(after.begin(), after.end(), static_cast<int>(change.index));
        });
    // A smaller count means that selected lines were taken out, perhaps by a step from elsewhere:
    // with one of two selected entries gone, the sum has to be that of the remaining one.
    if (!after.empty() && (asking_ || shownChanged || after.size() != before.size())) ShowEntry();
    if (after.empty() && (asking_ || !before.empty())) ClearEntryDisplay();
  }
  // Said once, by the window that asked for the step, wherever the focus is.
  if (!asking_) return;
  if (many) {
    AnnounceMany(changes);
  } else {
    Announce(last.kind, last);
  }
}

// Puts the changes into the list in the order they were made, as each index counts the lines as
// they stood at its turn. Neighbouring ones are joined into one call, which spares the list a
// repaint for each line.
void CRynView::ShowLineChanges(std::span<const DayModel::Change> changes) {
  QHash<FoodCode, QString> texts;
  for (std::size_t i = 0; i < changes.size();) {
    const DayModel::Change& first = changes[i];
    // A line shows the food's text and not its amount, so a changed amount leaves it as it is.
    if (first.kind == LineChange::Changed) {
      ++i;
      continue;
    }
    // A run: lines put in one after another, or taken out one before another.
    const bool inserted = first.kind == LineChange::Inserted;
    // Looks for the end of the run. Entries inserted at 3, 4 and 5 become one InsertLines at 3.
    // Entries removed at 5, 4 and 3 become RemoveLines(3, 3), the last change of a removing run
    // having the lowest index.
    std::size_t end = i + 1;
    while (end < changes.size() && changes[end].kind == first.kind &&
           (inserted ? changes[end].index == changes[end - 1].index + 1
                     : changes[end].index + 1 == changes[end - 1].index))
      ++end;
    if (inserted) {
      QStringList lines;
      std::vector<FoodCode> codes;
      lines.reserve(static_cast<qsizetype>(end - i));
      codes.reserve(end - i);
      for (std::size_t k = i; k < end; ++k) {
        lines.append(EntryText(changes[k].entry.code, texts));
        codes.push_back(changes[k].entry.code);
      }
      mealList_->InsertLines(static_cast<int>(first.index), lines, codes);
    } else {
      mealList_->RemoveLines(static_cast<int>(changes[end - 1].index), static_cast<int>(end - i));
    }
    i = end;
  }
}

// texts belongs to the caller and lasts for one filling of the list, so a food rewritten later is
// not shown with an old text.
QString CRynView::EntryText(FoodCode code, QHash<FoodCode, QString>& texts) const {
  auto found = texts.constFind(code);
  if (found == texts.constEnd())
    found = texts.insert(code, FromUtf8(ShownFoodText(Day().Foods().Text(code))));
  return *found;
}

// Column 0 is for the selected entries, 1 for the current meal and 2 for the whole day.
void CRynView::ShowColumn(int column, const NutrientValues& values) {
  for (Nutrient n : kNutrients) {
    const auto row = static_cast<std::size_t>(NutrientIndex(n));
    valueCells_[row][static_cast<std::size_t>(column)]->setText(FromUtf8(LongText(values[n])));
  }
}

void CRynView::ClearEntryDisplay() {
  // Only the entry column is emptied; the totals of the meal and the day hold without a selection.
  for (auto& row : valueCells_) row[0]->clear();
  // Not clear(), which selects the text to delete it: screen readers would hear the
  // selection of a box that does not have the focus go ("Text unselected.").
  amountBox_->setText(QString());
  fatPicture_->hide();
}

void CRynView::ShowAmount(float amount) { amountBox_->setText(FromUtf8(FloatText(amount))); }

void CRynView::ShowFatPicture(const NutrientValues& values) {
  fatPicture_->Show(AboveFatLevel(values));
}

bool CRynView::AboveFatLevel(const NutrientValues& values) const {
  // The level itself counts as above it: with a warning at 30, a FatPercent() of 30 gives true.
  return values.FatPercent() >= windows_.FatWarningPercent();
}

QString CRynView::EntryDescription(int line) const {
  // A screen reader may ask at any time, even after the document has changed and before the list
  // has followed, so the line is checked against the meal. A line without an entry has an empty
  // description.
  if (line < 0 || static_cast<std::size_t>(line) >= Meal().size()) return {};
  const NutrientValues values = EntryValues(Day().Foods(), Meal()[static_cast<std::size_t>(line)]);
  return LoadText(kStrEntryDescription)
      .arg(FromUtf8(LongText(values.calories)), FatLevelText(AboveFatLevel(values)));
}

// Says one change with the day's new calories. The name is all that follows the first ";", so
// "12;Bread; white" is said as "Bread; white". For a removed entry, change still holds the entry
// and its values.
void CRynView::Announce(LineChange kind, const DayModel::Change& change) {
  const QString day = FromUtf8(LongText(Day().DayTotal().calories));
  // The food by its name, without its code; an undone step is told as what it does.
  const QString food =
      FromUtf8(ShownFoodText(Day().Foods().Text(change.entry.code))).section(u';', 1);
  const QString meal = LoadText(kStrMealNames + change.meal);
  const QString calories = FromUtf8(LongText(change.values.calories));
  switch (kind) {
    case LineChange::Inserted:
      valueTable_->Announce(
          LoadText(kStrEatenNotice)
              .arg(food, meal, calories, FatLevelText(AboveFatLevel(change.values)), day));
      break;
    case LineChange::Removed:
      valueTable_->Announce(LoadText(kStrDeletedNotice).arg(food, meal, day));
      break;
    case LineChange::Changed:
      valueTable_->Announce(
          LoadText(kStrAmountNotice)
              .arg(food, QString::number(double(change.entry.amount), 'g', int(kAmountTextLength)),
                   calories, day));
      break;
  }
}

QString CRynView::EntriesText(std::size_t count) {
  return count == 1 ? LoadText(kStrOneEntry) : LoadText(kStrEntries).arg(count);
}

void CRynView::AnnounceMany(std::span<const DayModel::Change> changes) {
  const DayModel::Change& last = changes.back();
  NutrientValues values;
  for (const DayModel::Change& change : changes) values.Add(change.values);
  // Cut and Paste set manyNotice_ for the length of their step. When it is 0, as when such a step
  // is undone, the kind of the last change chooses the wording, so an undone paste is announced as
  // entries deleted.
  int notice = manyNotice_;
  if (notice == 0)
    notice = last.kind == LineChange::Removed ? kStrEntriesDeletedNotice : kStrEntriesAddedNotice;
  valueTable_->Announce(LoadText(notice).arg(
      EntriesText(changes.size()), LoadText(kStrMealNames + last.meal),
      FromUtf8(LongText(values.calories)), FromUtf8(LongText(last.dayTotal.calories))));
}

// focusWidget() is the child that last took the focus within this view, so the box is still found
// while a menu is open. The cast holds because the two boxes compared are both line edits.
QLineEdit* CRynView::FocusedTextBox() const {
  QWidget* focus = focusWidget();
  if (focus == nullptr || (focus != searchBox_ && focus != amountBox_)) return nullptr;
  return static_cast<QLineEdit*>(focus);
}

// Made absolute, so the name put on the clipboard with the entries does not depend on the working
// folder of whoever reads it. Empty without a personal file.
QString CRynView::FoodFileName() const {
  const PersonalFoodFile* file = Day().Foods().Personal();
  if (file == nullptr) return {};
  return QFileInfo(FromFsPath(file->Path())).absoluteFilePath();
}

// Offers the entries in two forms: the program's own type, which Paste reads, and plain text for
// other programs. With nothing selected the clipboard keeps its content, and the empty result
// tells Copy and Cut to stop.
std::vector<CFood> CRynView::PutOnClipboard() {
  std::vector<CFood> entries = SelectedEntries();
  if (entries.empty()) {
    valueTable_->Announce(LoadText(kStrNoEntrySelected));
    return entries;
  }
  const FoodBook& foods = Day().Foods();
  auto* data = new QMimeData;
  data->setData(EntriesType(), QByteArray::fromStdString(
                                   EncodeEntries(foods, entries, FoodFileName().toStdString())));
  data->setText(FromUtf8(EntriesPlainText(foods, entries)));
  // The clipboard takes over data here, so it is not deleted in this method.
  QGuiApplication::clipboard()->setMimeData(data);
  return entries;
}

void CRynView::Copy() {
  if (QLineEdit* box = FocusedTextBox()) return box->copy();
  const std::vector<CFood> entries = PutOnClipboard();
  if (entries.empty()) return;
  valueTable_->Announce(LoadText(kStrEntriesCopiedNotice)
                            .arg(EntriesText(entries.size()),
                                 FromUtf8(LongText(SumOf(Day().Foods(), entries).calories))));
}

void CRynView::Cut() {
  if (QLineEdit* box = FocusedTextBox()) return box->cut();
  // Nothing is deleted unless the entries were put on the clipboard first.
  if (PutOnClipboard().empty()) return;
  const std::vector<int> lines = mealList_->SelectedLines();
  // Set while Ask runs, because ShowChanges announces the step within it. On return the former
  // value is back, and later steps get the wording of their kind.
  const QScopedValueRollback notice(manyNotice_, int(kStrEntriesCutNotice));
  Ask([&] {
    document_.DeleteEntries(currentMeal_, std::vector<std::size_t>(lines.begin(), lines.end()),
                            TrText("Cut"));
  });
}

// Asked before several entries are added at once, so the message can give the number held and the
// number wanted, and the day is left as it was.
bool CRynView::HasRoomFor(std::size_t count) {
  const std::size_t held = Day().EntryCount();
  if (HasRoomForEntries(held, count)) return true;
  ShowMessage(windows_.Run().dialogs, this,
              FromUtf8(NoRoomForEntriesText(DayName().toStdString(), held, count)),
              MessageButtons::Ok, MessageIcon::Exclamation);
  return false;
}

void CRynView::Paste() {
  if (QLineEdit* box = FocusedTextBox()) return box->paste();
  const QString type = EntriesType();
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (data == nullptr || !data->hasFormat(type)) {
    valueTable_->Announce(LoadText(kStrNothingToPaste));
    return;
  }
  // Held in a variable of its own, because the string view passed to DecodeEntries points into
  // these bytes.
  const QByteArray bytes = data->data(type);
  const DecodedEntries decoded = DecodeEntries(
      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), Day().Foods());
  Dialogs& dialogs = windows_.Run().dialogs;
  // Content that is refused adds no entries at all; the message says why.
  if (decoded.refusal != DecodedEntries::Refusal::None) {
    ShowMessage(dialogs, this, FromUtf8(PasteRefusalText(decoded)), MessageButtons::Ok,
                MessageIcon::Exclamation);
    return;
  }
  if (decoded.entries.empty()) {
    valueTable_->Announce(LoadText(kStrNothingToPaste));
    return;
  }
  if (!HasRoomFor(decoded.entries.size())) return;
  const QScopedValueRollback notice(manyNotice_, int(kStrEntriesPastedNotice));
  Ask([&] { document_.AddEntries(currentMeal_, decoded.entries, TrText("Paste")); });
}

void CRynView::SelectAll() {
  if (QLineEdit* box = FocusedTextBox()) return box->selectAll();
  if (Meal().empty()) return;
  std::vector<int> lines(Meal().size());
  for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = static_cast<int>(i);
  mealList_->SelectLines(lines);
  ShowEntry();
}

void CRynView::SaveMealAsFood() {
  PersonalFoodFile* file = Day().Foods().Personal();
  if (file == nullptr) return;
  Dialogs& dialogs = windows_.Run().dialogs;
  if (Meal().empty()) {
    ShowMessage(dialogs, this,
                LoadText(kStrNoEntriesToSave).arg(LoadText(kStrMealNames + currentMeal_)));
    return;
  }
  // The recipe last saved from this meal or put into it, for the dialog to start from; one
  // belonging to another meal is not offered. The pointer leads into putRecipe_, which gets a new
  // value only after exec() has returned.
  const Recipe* like = putRecipe_ && putRecipeMeal_ == currentMeal_ ? &*putRecipe_ : nullptr;
  CSaveMealAsFoodDlg dialog(Day(), currentMeal_, file->Path(), dialogs, like, this);
  if (dialog.exec() != QDialog::Accepted) return;
  const RecipeSaveResult& saved = dialog.Saved();
  // The food book reads its file at once: the food is in every list and day from now on.
  windows_.FoodFileWritten(*file);
  const QString food = FromUtf8(RecipeFoodName(saved.recipe.name, saved.recipe.portion));
  if (FromUtf8(Day().Foods().Text(saved.recipe.code)).section(u';', 1) != food) {
    // The file was changed elsewhere before: this run's codes are not the file's any more.
    ShowMessage(dialogs, this,
                LoadText(kStrRecipeSavedForLater).arg(food, QString::number(saved.recipe.code)),
                MessageButtons::Ok, MessageIcon::Exclamation);
    return;
  }
  ListPersonalFoods();
  const int line = saved.recipe.code - kFirstPersonalCode;
  if (line < foodList_->Count() && foodList_->LineCode(line) == saved.recipe.code)
    foodList_->SetSelection(line);
  // Remembered with its meal, so that saving the same meal again starts from this recipe.
  putRecipe_ = saved.recipe;
  putRecipeMeal_ = currentMeal_;
  valueTable_->Announce(
      LoadText(saved.status == RecipeSaved::Replaced ? kStrRecipeReplacedNotice
                                                     : kStrRecipeSavedNotice)
          .arg(food, QString::number(saved.recipe.code), QString::number(saved.values.calories)));
}

// Renews the text of the listed foods whose codes are given. The lines stay in place and keep
// their codes, so the food list need not be filled again.
void CRynView::ShowFoodsRewritten(const std::vector<FoodCode>& codes) {
  if (!initialised_) return;
  for (int line = 0; line < foodList_->Count(); ++line) {
    const FoodCode code = foodList_->LineCode(line);
    if (std::find(codes.begin(), codes.end(), code) != codes.end())
      foodList_->SetLineText(line, FromUtf8(Day().Foods().Text(code)));
  }
}

void CRynView::ShowRecipes() {
  PersonalFoodFile* file = Day().Foods().Personal();
  if (file == nullptr) return;
  Dialogs& dialogs = windows_.Run().dialogs;
  const std::filesystem::path path = RecipeFilePath(file->Path());
  const RecipeFileRead read = ReadRecipeFile(path);
  // What can be read is listed; the rest is said.
  if (!read.Whole())
    ShowMessage(
        dialogs, this,
        FromUtf8(RecipeFileProblemsText(ShortenedPath(FromFsPath(path)).toStdString(), read)),
        MessageButtons::Ok, MessageIcon::Exclamation);
  if (read.book.empty()) {
    // A file that could not be read whole has had its message above; only a file without problems
    // is said to have no recipes.
    if (read.Whole()) ShowMessage(dialogs, this, LoadText(kStrNoRecipes));
    return;
  }
  CRecipesDlg dialog(read.book, Day().Foods(), FoodFileName(), this);
  if (dialog.exec() != QDialog::Accepted || dialog.Chosen() == nullptr) return;
  const Recipe recipe = *dialog.Chosen();
  // The recipe goes in with all its ingredients or not at all.
  if (!HasRoomFor(recipe.ingredients.size())) return;
  if (Ask([&] {
        return document_.AddEntries(currentMeal_, recipe.ingredients, TrText("Recipe"));
      })) {
    // Remembered only if the document took the entries, since SaveMealAsFood treats it as the
    // recipe this meal came from.
    putRecipe_ = recipe;
    putRecipeMeal_ = currentMeal_;
  }
}

// letter has to be lower case. The search button answers only in search mode, when it is shown; of
// two buttons with one letter the first in the list wins. The null test is for keys that come
// before the buttons are made.
QPushButton* CRynView::ButtonForLetter(QChar letter) const {
  for (QPushButton* button : {deleteButton_, searchButton_, eatButton_, amountButton_}) {
    if (button != nullptr && button->isVisibleTo(this) && button->isEnabled() &&
        Mnemonic(button->text()).toLower() == letter)
      return button;
  }
  return nullptr;
}

bool CRynView::MoveFocus(bool forward) {
  std::vector<QWidget*> visible;
  for (QWidget* stop : tabStops_)
    if (stop->isVisibleTo(this) && stop->isEnabled()) visible.push_back(stop);
  // False lets the key go on to others; it also keeps the remainders below from dividing by 0.
  if (visible.empty()) return false;
  QWidget* focus = focusWidget();
  auto at = std::find(visible.begin(), visible.end(), focus);
  std::size_t next = 0;
  // The view itself may have the focus and is no tab stop: Tab then goes to the first control and
  // Shift+Tab to the last.
  if (at == visible.end()) {
    next = forward ? 0 : visible.size() - 1;
  } else {
    const auto index = static_cast<std::size_t>(at - visible.begin());
    // Goes round at both ends. With four stops, forward from 3 gives 4 % 4 = 0, and back from 0
    // gives 3 % 4 = 3. The size is added before 1 is taken away because the index is unsigned.
    next = forward ? (index + 1) % visible.size() : (index + visible.size() - 1) % visible.size();
  }
  visible[next]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  if (auto* edit = qobject_cast<QLineEdit*>(visible[next])) edit->selectAll();
  return true;
}

// Handles Tab and Alt with a button's letter as a dialog would; true means the key has been used.
// Qt sends ShortcutOverride before it looks for a shortcut, and accepting that makes the key
// arrive as an ordinary KeyPress, which then does the work.
bool CRynView::TakeDialogKey(QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  // Leaves out other flags, such as the one for the numeric keypad, which would upset the
  // comparisons below.
  const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier |
                                                         Qt::AltModifier | Qt::MetaModifier);
  const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
  // Tab with Ctrl, Alt or Meta is not taken here and keeps its other uses.
  if (tab && (mods & ~Qt::ShiftModifier) == 0) {
    if (event->type() == QEvent::ShortcutOverride) {
      key->accept();
      return true;
    }
    // Only a plain Tab goes forward. Shift+Tab goes back, whether it arrives as Key_Backtab or as
    // Key_Tab with Shift.
    return MoveFocus(key->key() == Qt::Key_Tab && mods == Qt::NoModifier);
  }
  if (mods == Qt::AltModifier && key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z) {
    // The codes of Key_A to Key_Z are those of the capital letters, so Key_D turns into "D" and
    // then "d".
    QPushButton* button = ButtonForLetter(QChar(key->key()).toLower());
    if (button == nullptr) return false;
    // Taken before the menu bar's Alt+letter, then pressed on the key itself.
    key->accept();
    // Holding the keys down presses the button once; the repeats are used up without effect.
    if (event->type() == QEvent::KeyPress && !key->isAutoRepeat()) button->click();
    return true;
  }
  return false;
}

// Sees the events of the controls given to Keep. Returning true stops the key before the control
// gets it, as Qt's own Tab handling would otherwise move the focus in its own order.
bool CRynView::eventFilter(QObject* watched, QEvent* event) {
  return TakeDialogKey(event) || DocumentView::eventFilter(watched, event);
}

bool CRynView::event(QEvent* event) {
  // The view itself has the focus while no control has taken it (after its window became
  // active): the same keys work then, Tab going to the first control.
  return TakeDialogKey(event) || DocumentView::event(event);
}

// Without a function set for it, the file is read again directly. Either way it must have been
// read when this returns, because SaveMealAsFood looks up the new food straight after.
void DayWindows::FoodFileWritten(PersonalFoodFile& file) const {
  if (foodFileWritten_) {
    foodFileWritten_();
  } else {
    file.Refresh();
  }
}

// The function returned refers to this DayWindows, as do the views it makes, so it has to outlive
// them. A document that is not a day gets null instead of a view.
DocumentManager::ViewFactory DayWindows::ViewFactory() {
  return [this](Document& document) -> DocumentView* {
    auto* day = dynamic_cast<DayDocument*>(&document);
    return day != nullptr ? new CRynView(*day, *this) : nullptr;
  };
}

}  // namespace kelvora
