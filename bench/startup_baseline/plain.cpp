// The floor of bench/startup.sh: kelvora's first screen as a plain Qt program would build it,
// with standard widgets, layouts and no tuning. A maximised main window with kelvora's menus
// (those of an open day), tool bar and status bar, an MDI area and one maximised day window:
// the meal and group boxes, the meal's list and the list of the first food group (word-wrapped,
// blue), the Delete, I Eat and Amt. OK buttons, the amount box, the hidden search box and
// button, and the value table of group boxes and labels. With KV_QUIT_AT_IDLE=1 it ends at the
// first idle moment after the day window's first paint, as kelvora does.
#include <PlainFoods.h>  // kFoodGroups, kFirstGroupFoods: from kvtool at build time

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <initializer_list>

#include "FirstPaint.h"

namespace {

// Each list only refers to an array it doesn't own. That holds for kMenus because the arrays
// behind its braces live as long as the constant itself.
struct Menu {
  const char* title;
  std::initializer_list<const char*> items;  // nullptr: a separator
};

// Qt draws what follows a tab in an item's text at the right edge, as a shortcut. It is only text
// here: no key is bound to it.
const Menu kMenus[] = {
    {"&File",
     {"&New\tCtrl+N", "&Open...\tCtrl+O", "&Close", "&Save\tCtrl+S", "Save &As...", nullptr,
      "&Print...\tCtrl+P", "Print Pre&view", "P&rint Setup...", nullptr, "Recent File", nullptr,
      "E&xit"}},
    {"&Edit", {"&Undo\tCtrl+Z", "&Redo\tCtrl+Y"}},
    {"&View",
     {"&Caloric analysis ...", "&Nutrient analysis ...", nullptr, "&Toolbar", "&Status Bar"}},
    {"&Tools",
     {"&Weight Control Plan ...", "&Body Mass Index ...", nullptr, "&Desirable weight ...",
      "Caloric &need ..."}},
    {"&Options",
     {"&Search Mode", "Food &Groups Mode", "&Personal Food Database", nullptr,
      "Choose Printer &Font ...", "Set Fat &Warning Level ..."}},
    {"&Window", {"&Cascade", "&Tile", "&Arrange Icons"}},
    {"&Help", {"&Index", "&Using Help", nullptr, "&About Kelvora Vantreel..."}},
};

// Paths into the Qt resources built into the program; nullptr is a separator. A path that doesn't
// resolve gives an empty icon and no error.
const char* const kToolBarIcons[] = {
    ":/images/toolbar-0-new-24.png",   ":/images/toolbar-1-open-24.png",
    ":/images/toolbar-2-save-24.png",  nullptr,
    ":/images/toolbar-3-print-24.png", ":/images/toolbar-4-about-24.png",
    ":/images/toolbar-5-help-24.png"};

const char* const kMeals[] = {"BREAKFAST",         "SNACK - Morning", "LUNCH",
                              "SNACK - Afternoon", "DINNER",          "SNACK - Evening"};
const char* const kHeadings[] = {"Information", "Food Item", "Meal Total", "Day Total", "Unit"};
// Runs parallel to kUnits by index: entry 1 pairs "Calories" with "calories". A nutrient added to
// one must be added to the other, to the zeros and to the blank cells in MakeDay.
const char* const kNutrients[] = {"Weight", "Calories", "Protein", "Carbohydrate", "Fat"};
const char* const kUnits[] = {"grams", "calories", "grams", "grams", "grams"};

// Each line "code;name", shown as "- name".
QStringList FoodLines(const char* text) {
  QStringList lines;
  // Without an end index, section keeps everything after the first semicolon, so "7;Milk; whole"
  // becomes "- Milk; whole".
  for (const QString& line : QString::fromUtf8(text).split(u'\n', Qt::SkipEmptyParts))
    lines.append(QStringLiteral("- ") + line.section(u';', 1));
  return lines;
}

// Each line "index<TAB>name<TAB>first code<TAB>count".
QStringList GroupNames(const char* text) {
  QStringList names;
  // Start and end are both 1, so only the second field is kept: "0<TAB>Dairy<TAB>100<TAB>25" gives
  // "Dairy".
  for (const QString& line : QString::fromUtf8(text).split(u'\n', Qt::SkipEmptyParts))
    names.append(line.section(u'\t', 1, 1));
  return names;
}

QListWidget* MakeList() {
  auto* list = new QListWidget;
  list->setWordWrap(true);
  QPalette colours = list->palette();
  colours.setColor(QPalette::Text, Qt::blue);
  list->setPalette(colours);
  return list;
}

// One column of the value table. Columns are separate boxes with no shared grid, so their rows
// line up only while each gets the same number of cells.
QGroupBox* MakeColumn(const char* heading, const QStringList& cells, Qt::Alignment alignment) {
  auto* box = new QGroupBox(QString::fromUtf8(heading));
  auto* layout = new QVBoxLayout(box);
  for (const QString& cell : cells) {
    auto* label = new QLabel(cell);
    label->setAlignment(alignment);
    layout->addWidget(label);
  }
  return box;
}

QStringList Texts(std::initializer_list<const char*> texts) {
  QStringList list;
  for (const char* text : texts) list.append(QString::fromUtf8(text));
  return list;
}

// Grid columns 0 and 2 hold the meal and the food side, 1 and 3 their buttons. Row 0 has the
// boxes, rows 1 to 3 the lists, row 4 the table. The widget is returned without a parent, for the
// caller to place.
QWidget* MakeDay() {
  auto* day = new QWidget;
  QPalette colours = day->palette();
  colours.setColor(QPalette::Window, Qt::white);
  day->setPalette(colours);
  // A child widget doesn't fill its own background by default; without this the white set above
  // would not be painted.
  day->setAutoFillBackground(true);
  auto* grid = new QGridLayout(day);

  auto* meals = new QComboBox;
  for (const char* meal : kMeals) meals->addItem(QString::fromUtf8(meal));
  auto* groups = new QComboBox;
  groups->addItems(GroupNames(kFoodGroups));
  grid->addWidget(meals, 0, 0);
  grid->addWidget(groups, 0, 2);

  auto* mealList = MakeList();
  // Spans three rows so that the delete button, amount box and OK button can stand one below the
  // other beside it.
  grid->addWidget(mealList, 1, 0, 3, 1);
  auto* foodList = MakeList();
  foodList->addItems(FoodLines(kFirstGroupFoods));
  // Must follow addItems, as the row has to exist before it can be made current.
  foodList->setCurrentRow(0);
  grid->addWidget(foodList, 1, 2, 3, 1);

  grid->addWidget(new QPushButton(QStringLiteral("&Delete")), 1, 1);
  grid->addWidget(new QLineEdit, 2, 1, Qt::AlignBottom);
  grid->addWidget(new QPushButton(QStringLiteral("Amt. &OK")), 3, 1, Qt::AlignBottom);
  grid->addWidget(new QPushButton(QStringLiteral("I &Eat")), 1, 3, Qt::AlignTop);
  auto* search = new QLineEdit;
  // Hidden explicitly, so showing the day doesn't show it. It shares cell (0, 2) with the group
  // box, and a hidden widget takes no room in the layout.
  search->hide();
  grid->addWidget(search, 0, 2);
  auto* searchButton = new QPushButton(QStringLiteral("&Search"));
  searchButton->hide();
  grid->addWidget(searchButton, 0, 3);

  auto* table = new QHBoxLayout;
  const QStringList zeros = Texts({"0", "0", "0", "0", "0"});
  table->addWidget(
      MakeColumn(kHeadings[0],
                 Texts({kNutrients[0], kNutrients[1], kNutrients[2], kNutrients[3], kNutrients[4]}),
                 Qt::AlignLeft));
  // Empty texts still make five labels, which keep this column's rows level with the others.
  table->addWidget(MakeColumn(kHeadings[1], Texts({"", "", "", "", ""}), Qt::AlignRight));
  table->addWidget(MakeColumn(kHeadings[2], zeros, Qt::AlignRight));
  table->addWidget(MakeColumn(kHeadings[3], zeros, Qt::AlignRight));
  table->addWidget(MakeColumn(
      kHeadings[4], Texts({kUnits[0], kUnits[1], kUnits[2], kUnits[3], kUnits[4]}), Qt::AlignLeft));
  grid->addLayout(table, 4, 0, 1, 4);
  // Spare width goes to the two list columns alone; the button columns stay as wide as their
  // contents need.
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(2, 1);
  return day;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Kelvora Vantreel - [KVT1]"));

  for (const Menu& menu : kMenus) {
    QMenu* popup = window.menuBar()->addMenu(QString::fromUtf8(menu.title));
    for (const char* item : menu.items) {
      if (item == nullptr)
        popup->addSeparator();
      else
        popup->addAction(QString::fromUtf8(item));
    }
  }
  QToolBar* tools = window.addToolBar(QStringLiteral("Tool Bar"));
  for (const char* icon : kToolBarIcons) {
    if (icon == nullptr)
      tools->addSeparator();
    else
      tools->addAction(QIcon(QString::fromLatin1(icon)), QString());
  }
  // The stretch of 1 gives this label the spare width, leaving the three panes below at the right
  // end.
  window.statusBar()->addWidget(new QLabel(QStringLiteral("For Help, press F1")), 1);
  for (int pane = 0; pane < 3; ++pane) {
    auto* indicator = new QLabel;
    indicator->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    indicator->setMinimumWidth(40);
    window.statusBar()->addPermanentWidget(indicator);
  }

  auto* area = new QMdiArea;
  window.setCentralWidget(area);
  QWidget* day = MakeDay();
  // Wraps the day in a subwindow, which becomes its parent and deletes it along with the window.
  QMdiSubWindow* sub = area->addSubWindow(day);
  sub->setWindowTitle(QStringLiteral("KVT1"));
  sub->showMaximized();

  // Created before the window is shown, so the first paint can't be missed. The target is the day,
  // so painting the menus or tool bar alone doesn't count. Declared after window, it is destroyed
  // first, while its pointers still hold.
  FirstPaint watcher(&window, day);
  window.showMaximized();
  // Closing the last window makes exec return, which is how the watcher's close ends the program.
  return QApplication::exec();
}
