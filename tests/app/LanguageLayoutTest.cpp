// The whole program in each language of the catalogue: every text of the day window (in its
// three modes), of every dialog and window (the health tools, the review of days and the
// weight log in US and metric units, the units, Save Meal as Food and Recipes with a meal and a
// recipe to show) and of the start-up banner fits its control, every menu fits on the screen,
// and the marked letters of a menu and of a dialog are each its own; the help pages come in
// the language.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStyleOptionTitleBar>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "TestEnvironment.h"
#include "app/AboutBox.h"
#include "app/HelpWindow.h"
#include "app/MainFrame.h"
#include "app/RynApp.h"
#include "base/Catalogue.h"
#include "day/DayArchive.h"
#include "day/Recipes.h"
#include "framework/DialogTemplate.h"
#include "framework/DocumentManager.h"
#include "framework/Settings.h"
#include "framework/Texts.h"
#include "ids/CommandIds.h"
#include "ids/ControlIds.h"
#include "reports/PrintSetupDialog.h"
#include "tools/ReviewDaysWindow.h"
#include "view/RynView.h"

using namespace kelvora;
using namespace kelvora::ids;

namespace {

// The room a window's caption needs beside the window manager's icon and three buttons, each
// about a title bar high, as the message boxes keep it.
int CaptionRoom(const QWidget& window) {
  QFont font = QApplication::font("QMdiSubWindowTitleBar");
  font.setBold(true);
  const QFontMetrics metrics(font);
  QStyleOptionTitleBar option;
  option.initFrom(&window);
  const int bar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &window);
  return metrics.horizontalAdvance(window.windowTitle()) + 5 * std::max(bar, metrics.height());
}

// Whether one of the layouts of widget's parent places it.
bool InLayout(const QLayout* layout, const QWidget& widget) {
  for (int i = 0; layout != nullptr && i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (item->widget() == &widget || InLayout(item->layout(), widget)) return true;
  }
  return false;
}
bool InLayout(const QWidget& widget) {
  return widget.parentWidget() != nullptr && InLayout(widget.parentWidget()->layout(), widget);
}

// The texts of root that do not fit their controls, as "where: text (needed > room)".
QStringList Overflowing(const QString& where, const QWidget& root) {
  QStringList faults;
  const auto fault = [&](const QString& text, int needed, int room) {
    faults << QString("%1: %2 (%3 > %4)").arg(where, text).arg(needed).arg(room);
  };
  for (const QLabel* label : root.findChildren<QLabel*>()) {
    if (!label->isVisibleTo(&root) || label->text().isEmpty()) continue;
    const QString shown =
        label->buddy() != nullptr ? WithoutMnemonic(label->text()) : label->text();
    const QFontMetrics metrics = label->fontMetrics();
    const int room = label->contentsRect().width();
    if (metrics.horizontalAdvance(shown) <= room) continue;
    // A label that wraps may take more lines where it is high enough for them, each word
    // within its width.
    bool wraps = label->wordWrap() && label->heightForWidth(label->width()) <= label->height();
    for (const QString& word : shown.split(u' ', Qt::SkipEmptyParts))
      wraps = wraps && metrics.horizontalAdvance(word) <= room;
    if (!wraps) fault(shown, metrics.horizontalAdvance(shown), room);
  }
  for (const QAbstractButton* button : root.findChildren<QAbstractButton*>()) {
    if (!button->isVisibleTo(&root) || button->text().isEmpty()) continue;
    // A push button of a template, whose width is given, has its text within its margins; one
    // that a layout sizes has the room it asks for. A radio button or check box has its mark.
    int needed = button->sizeHint().width();
    if (qobject_cast<const QPushButton*>(button) != nullptr && !InLayout(*button))
      needed = button->fontMetrics().horizontalAdvance(WithoutMnemonic(button->text())) +
               2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
    if (needed > button->width()) fault(button->text(), needed, button->width());
  }
  for (const QGroupBox* box : root.findChildren<QGroupBox*>()) {
    if (!box->isVisibleTo(&root) || box->title().isEmpty()) continue;
    const int needed =
        box->fontMetrics().horizontalAdvance(box->title()) + box->fontMetrics().height();
    if (needed > box->width()) fault(box->title(), needed, box->width());
  }
  // A header's text, each of its lines, within its section and the header's margins.
  for (const QHeaderView* header : root.findChildren<QHeaderView*>()) {
    if (!header->isVisibleTo(&root) || header->model() == nullptr) continue;
    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int section = 0; section < header->count(); ++section) {
      if (header->isSectionHidden(section)) continue;
      const QString text = header->model()->headerData(section, header->orientation()).toString();
      int needed = 0;
      for (const QString& line : text.split(u'\n'))
        needed = std::max(needed, header->fontMetrics().horizontalAdvance(line) + margins);
      const int room =
          header->orientation() == Qt::Horizontal ? header->sectionSize(section) : header->width();
      if (needed > room) fault(QString(text).replace(u'\n', u' '), needed, room);
    }
  }
  for (const QComboBox* combo : root.findChildren<QComboBox*>()) {
    if (!combo->isVisibleTo(&root)) continue;
    QStyleOptionComboBox option;
    option.initFrom(combo);
    const int room =
        combo->style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
            .width();
    for (int i = 0; i < combo->count(); ++i) {
      const int needed = combo->fontMetrics().horizontalAdvance(combo->itemText(i));
      if (needed > room) fault(combo->itemText(i), needed, room);
    }
  }
  return faults;
}

// Marked letters that two texts of one window or menu share, as "where: x in a, b".
QStringList SharedLetters(const QString& where, const QStringList& texts) {
  QStringList faults;
  QHash<QChar, QString> owner;
  for (const QString& text : texts) {
    const QChar letter = Mnemonic(text).toLower();
    if (letter.isNull()) continue;
    if (owner.contains(letter)) {
      faults << QString("%1: %2 in %3 and %4").arg(where, letter, owner[letter], text);
    } else {
      owner.insert(letter, text);
    }
  }
  return faults;
}

QStringList MarkedTexts(const QWidget& root) {
  QStringList texts;
  for (const QAbstractButton* button : root.findChildren<QAbstractButton*>())
    if (button->isVisibleTo(&root)) texts << button->text();
  for (const QLabel* label : root.findChildren<QLabel*>())
    if (label->isVisibleTo(&root) && label->buddy() != nullptr) texts << label->text();
  return texts;
}

}  // namespace

class LanguageLayoutTest : public QObject {
  Q_OBJECT
 private slots:
  void cleanup() { UseCatalogues({}, {}); }
  void everyTextFits_data();
  void everyTextFits();
  void helpPagesInTheLanguage();

 private:
  QHash<QString, int> englishCaption_;  // by dialog, from the English run
};

void LanguageLayoutTest::everyTextFits_data() {
  QTest::addColumn<QString>("language");
  QTest::newRow("English") << QString();
  QTest::newRow("German") << QString("de");
}

void LanguageLayoutTest::everyTextFits() {
  QFETCH(QString, language);
  UseCatalogues(KV_LOCALE_DIR, language.isEmpty()
                                   ? std::vector<std::string>{}
                                   : std::vector<std::string>{language.toStdString()});
  QCOMPARE(CatalogueLanguages().size(), language.isEmpty() ? 0u : 1u);
  test::Environment env;
  // Days of this week in the folder the review starts in: two of one date and one that cannot
  // be read, which the review notes, and weights in the weight log, whose rate it says.
  const QDate today = QDate::currentDate();
  const QString date = today.toString(Qt::ISODate);
  for (const QString& name :
       {date + ".kv2", date + " lunch.kv2", today.addDays(-1).toString(Qt::ISODate) + ".kv2"})
    QVERIFY(test::WriteFile(env.Work(name), test::EmptyDayBytes()));
  QVERIFY(test::WriteFile(env.Work(today.addDays(-2).toString(Qt::ISODate) + ".kv2"), "no day"));
  QVERIFY(QDir().mkpath(env.Path("data/kelvora")));
  QVERIFY(test::WriteFile(
      env.Path("data/kelvora/weights.txt"),
      (today.addDays(-6).toString(Qt::ISODate) + " 182.5\n" + date + " 180.0\n").toUtf8()));
  QVERIFY(test::WriteFile(env.Work("userfood.txt"), "\"Oats (1 cup)\",40,150,5,27,3\n"));
  QStringList faults;
  // A caption fits its window, or at least takes no more room than the English one: some
  // English captions are already longer than their window's title bar.
  const auto check = [&](const QString& key, const QString& where, const QWidget& root) {
    faults << Overflowing(where, root) << SharedLetters(where, MarkedTexts(root));
    // A window that Qt lays out grows with its texts, but not beyond the screen.
    const QSize least = root.layout() != nullptr ? root.layout()->minimumSize() : QSize();
    const QSize screen = root.screen()->availableGeometry().size();
    if (least.width() > screen.width() || least.height() > screen.height())
      faults << QString("%1 needs %2 x %3").arg(where).arg(least.width()).arg(least.height());
    const int needed = CaptionRoom(root);
    if (language.isEmpty()) {
      englishCaption_[key] = needed;
    } else if (needed > std::max(root.width(), englishCaption_.value(key))) {
      faults << QString("%1: the caption (%2 > %3)").arg(where).arg(needed).arg(root.width());
    }
  };

  CStartupBanner banner;
  QVERIFY(banner.Create(nullptr));
  check("banner", "banner", banner);

  auto app = std::make_unique<CRynApp>(QStringList{}, env.Run());
  app->SetRegisterShell(false);
  QVERIFY(app->InitInstance());
  CMainFrame* frame = app->MainFrame();
  QWidget* day = frame->Documents()->ActiveView();
  QVERIFY(day != nullptr);
  const std::pair<int, const char*> modes[] = {{kCmdSearchMode, "day window, search mode"},
                                               {kCmdGroupsMode, "day window, groups mode"},
                                               {kCmdPersonalFoods, "day window, personal foods"}};
  for (const auto& [mode, where] : modes) {
    frame->OnCommand(mode);
    QCoreApplication::processEvents();
    faults << Overflowing(where, *day) << SharedLetters(where, MarkedTexts(*day));
  }

  const QRect screen = frame->screen()->availableGeometry();
  for (QMenu* menu : frame->findChildren<QMenu*>()) {
    frame->UpdateCommandStates();
    const QString where = "menu " + WithoutMnemonic(menu->title());
    if (menu->sizeHint().width() > screen.width() / 2)
      faults << QString("%1 is %2 wide").arg(where).arg(menu->sizeHint().width());
    QStringList items;
    for (QAction* action : menu->actions())
      if (!action->isSeparator()) items << action->text().section(u'\t', 0, 0);
    faults << SharedLetters(where, items);
  }
  QStringList menuTitles;
  for (QMenu* menu : frame->findChildren<QMenu*>())
    if (menu->property("kvMenuId") == frame->findChildren<QMenu*>().front()->property("kvMenuId"))
      menuTitles << menu->title();
  faults << SharedLetters("menu bar", menuTitles);

  // A breakfast to save as a food, and a recipe to show.
  auto* view = qobject_cast<CRynView*>(day);
  QVERIFY(view != nullptr);
  for (const FoodCode code : {FoodCode{34}, FoodCode{161}, FoodCode{1000}})
    view->Document().Eat(0, code);
  RecipeRequest recipe = RecipeFromMeal(view->Day(), 0);
  recipe.name = "Sunday breakfast";
  recipe.servings = 3;
  recipe.cookedWeight = 450;
  QCOMPARE(SaveRecipe(env.Work("userfood.txt").toStdString(), recipe, false, kSaveLockWait).status,
           RecipeSaved::Added);
  // Each dialog, and the health tools once more in metric units.
  const std::pair<int, bool> dialogs[] = {
      {kCmdDesirableWeight, false}, {kCmdCaloricNeed, false},    {kCmdBodyMassIndex, false},
      {kCmdWeightPlan, false},      {kCmdFatWarning, false},     {kCmdNutrientAnalysis, false},
      {kCmdCaloricAnalysis, false}, {kCmdAppAbout, false},       {kCmdWeightLog, false},
      {kCmdUnits, false},           {kCmdSaveMealAsFood, false}, {kCmdRecipes, false},
      {kCmdDesirableWeight, true},  {kCmdCaloricNeed, true},     {kCmdBodyMassIndex, true},
      {kCmdWeightPlan, true},       {kCmdWeightLog, true}};
  for (const auto& [command, metric] : dialogs) {
    WriteSetting(Setting::Units, metric ? 1 : 0, env.profile);
    const QString key = QString::number(command) + (metric ? " metric" : "");
    bool looked = false;
    QTimer::singleShot(0, frame, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (dialog == nullptr) dialog = QApplication::activePopupWidget();
      if (dialog == nullptr) return;
      if (command == kCmdRecipes) {
        // The run read its food file before the recipe's line came: the food file is named, by
        // its name alone, which a long folder cannot push out of the dialog.
        const QString text = FindControl<QLabel>(dialog, kCtlRecipeText)->text();
        if (!text.contains("userfood.txt") || text.contains(env.Path("work")))
          faults << "Recipes names its food file by its folder too: " + text;
      }
      check(key,
            (dialog->windowTitle().isEmpty() ? key : dialog->windowTitle()) +
                (metric ? " (metric)" : ""),
            *dialog);
      looked = true;
      dialog->close();
    });
    frame->OnCommand(command);
    QVERIFY2(looked, qPrintable(key));
  }
  WriteSetting(Setting::Units, 0, env.profile);
  // The review of days is a window beside the days, laid out by Qt's layouts.
  frame->OnCommand(kCmdReviewDays);
  QWidget* review = nullptr;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->objectName() == "reviewDays" && window->isVisible()) review = window;
  QVERIFY(review != nullptr);
  QTRY_VERIFY(review->findChild<QHeaderView*>() != nullptr &&
              review->findChild<QAbstractItemView*>("reviewTable")->model()->rowCount() == 4);
  // As it opens on a screen of 1024 x 768 (the test's screen is 800 x 600, where the headers
  // of its totals are cut short in English too).
  review->resize(921, 691);
  QCoreApplication::processEvents();
  check("review", "review of days", *review);
  review->close();
  // Once more in metric units, which it takes when it is shown again.
  WriteSetting(Setting::Units, 1, env.profile);
  frame->OnCommand(kCmdReviewDays);
  QTRY_VERIFY(review->isVisible() && review->findChild<QAbstractItemView*>("reviewTable")
                                         ->model()
                                         ->headerData(ReviewTableModel::kWeighed, Qt::Horizontal)
                                         .toString()
                                         .endsWith("(kg)"));
  check("review metric", "review of days (metric)", *review);
  review->close();
  WriteSetting(Setting::Units, 0, env.profile);
  QPrinter printer;
  // Laid out by Qt's layouts, as wide as its texts once it is shown.
  PrintSetupDialog printSetup(printer, nullptr);
  printSetup.show();
  QCoreApplication::processEvents();
  check("print setup", "print setup", printSetup);
  env.answers = {MessageResult::No};
  app.reset();
  for (const QString& fault : faults) qWarning().noquote() << fault;
  QVERIFY2(faults.isEmpty(), "texts that do not fit, or letters used twice (above)");
}

// Each help page has a German version whose links lead to German pages; the help window
// shows it in German and the English page otherwise.
void LanguageLayoutTest::helpPagesInTheLanguage() {
  const QStringList pages = QDir(":/help").entryList({"*.html"}, QDir::Files);
  QVERIFY(pages.contains("day.html"));
  const QRegularExpression link("href=\"([^\":]+\\.html)\"");
  for (const QString& page : pages) {
    QFile german(":/help/de/" + page);
    QVERIFY2(german.open(QIODevice::ReadOnly), qPrintable(page));
    const QString text = QString::fromUtf8(german.readAll());
    for (const QRegularExpressionMatch& m : link.globalMatch(text))
      QVERIFY2(QFile::exists(":/help/de/" + m.captured(1)),
               qPrintable(page + ": " + m.captured(1)));
  }
  for (const auto& [languages, url, title] :
       {std::tuple{std::vector<std::string>{"de"}, "qrc:/help/de/day.html", "Das Tagesfenster"},
        std::tuple{std::vector<std::string>{}, "qrc:/help/day.html", "The day window"}}) {
    UseCatalogues(KV_LOCALE_DIR, languages);
    HelpWindow help;
    help.ShowTopic("day.html");
    QCOMPARE(help.Browser()->source().toString(), QString(url));
    QCOMPARE(help.Browser()->documentTitle(), QString(title));
    QCOMPARE(help.CurrentTopic(), QString("day.html"));
    // A page that does not exist is the index, in the language too.
    help.ShowTopic("nosuch.html");
    QCOMPARE(help.CurrentTopic(), QString("index.html"));
  }
}

QTEST_MAIN(LanguageLayoutTest)
#include "LanguageLayoutTest.moc"
