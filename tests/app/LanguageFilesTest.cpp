// The files the program writes do not depend on the language: a day saved, the settings the
// dialogs write (in metric units too) and the review of days keeps, a weight logged, a meal
// saved as a food with its recipe, and the entries copied to the clipboard are the same bytes
// in German (with a German C locale, whose decimal mark is a comma) as in English.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QTimer>
#include <QtTest>
#include <clocale>
#include <cstdlib>
#include <functional>
#include <memory>

#include "TestEnvironment.h"
#include "app/MainFrame.h"
#include "app/RynApp.h"
#include "base/Catalogue.h"
#include "framework/DialogTemplate.h"
#include "framework/DocumentManager.h"
#include "ids/CommandIds.h"
#include "ids/ControlIds.h"
#include "tools/WeightLogDlg.h"
#include "view/FoodListBox.h"
#include "view/RynView.h"

using namespace kelvora;
using namespace kelvora::ids;

class LanguageFilesTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void cleanupTestCase();
  void filesAreTheSameInEveryLanguage();

 private:
  // The files of a run that eats, changes an amount, saves the day, chooses metric units,
  // closes dialogs with OK, looks at the review of days, logs a weight, saves the meal as a
  // food and copies its entries: the day, the settings, the weight log, the personal food and
  // recipe files and the clipboard's two kinds, each with the run's home as HOME.
  QByteArrayList Run();

  QTemporaryDir locales_;
  bool germanLocale_ = false;
};

void LanguageFilesTest::initTestCase() {
  // glibc's German locale, compiled here, as no machine need have it.
  QVERIFY(locales_.isValid());
  const QString made = locales_.filePath("de_DE.UTF-8");
  germanLocale_ =
      std::system(qPrintable("localedef -i de_DE -f UTF-8 " + made + " >/dev/null 2>&1")) == 0;
}

void LanguageFilesTest::cleanupTestCase() {
  UseCatalogues({}, {});
  std::setlocale(LC_ALL, "C.UTF-8");
}

namespace {

// Runs command of frame, whose dialog answer is given when it is up.
void Answer(CMainFrame* frame, int command, const std::function<void(QWidget*)>& answer) {
  QTimer::singleShot(0, frame, [answer] {
    if (QWidget* dialog = QApplication::activeModalWidget()) answer(dialog);
  });
  frame->OnCommand(command);
}

void PressOk(QWidget* dialog) { FindControl<QAbstractButton>(dialog, kCtlOk)->click(); }

}  // namespace

QByteArrayList LanguageFilesTest::Run() {
  test::Environment env;
  if (!test::WriteFile(env.Work("userfood.txt"), "\"Oats (1 cup)\",40,150,5,27,3\n")) return {};
  auto app = std::make_unique<CRynApp>(QStringList{}, env.Run());
  app->SetRegisterShell(false);
  if (!app->InitInstance()) return {};
  CMainFrame* frame = app->MainFrame();
  auto* day = dynamic_cast<CRynView*>(frame->Documents()->ActiveView());
  if (day == nullptr) return {};
  auto* foods = FindControl<CFoodListBox>(day, kCtlFoodList);
  foods->SetSelection(3);
  day->Eat();
  foods->SetSelection(5);
  day->Eat();
  FindControl<QLineEdit>(day, kCtlAmount)->setText("2.5");
  day->ApplyAmount();
  const QString path = env.Path("work/day.kv2");
  env.chosenPaths = {path};
  frame->Documents()->SaveAs(frame->Documents()->ActiveDocument());
  // The dialogs write their settings on OK, in US units and in metric ones.
  Answer(frame, kCmdDesirableWeight, PressOk);
  Answer(frame, kCmdUnits, [](QWidget* dialog) {
    FindControl<QAbstractButton>(dialog, kCtlMetricUnits)->click();
    PressOk(dialog);
  });
  for (int command : {kCmdBodyMassIndex, kCmdCaloricNeed, kCmdDesirableWeight})
    Answer(frame, command, PressOk);
  // The review keeps its folder and period.
  frame->OnCommand(kCmdReviewDays);
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->objectName() == "reviewDays") window->close();
  Answer(frame, kCmdWeightLog, [](QWidget* dialog) {
    dialog->findChild<QDateEdit*>()->setDate(QDate(2027, 1, 5));
    dialog->findChild<QDoubleSpinBox*>()->setValue(81.9);  // kilograms: the units are metric
    static_cast<WeightLogDlg*>(dialog)->Add();
    dialog->close();
  });
  Answer(frame, kCmdSaveMealAsFood, [](QWidget* dialog) {
    FindControl<QLineEdit>(dialog, kCtlRecipeName)->setText("Sunday breakfast");
    // The portion it offers is in the language: what is saved is the user's.
    FindControl<QLineEdit>(dialog, kCtlRecipePortion)->setText("1 bowl");
    FindControl<QLineEdit>(dialog, kCtlRecipeServings)->setText("3");
    FindControl<QLineEdit>(dialog, kCtlRecipeCookedWeight)->setText("455");
    PressOk(dialog);
  });
  day->SelectAll();
  day->Copy();
  const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
  if (copied == nullptr || copied->formats().size() < 2) return {};
  QByteArrayList files;
  for (const QString& name : {path, env.profile.FilePath(), env.Path("data/kelvora/weights.txt"),
                              env.Work("userfood.txt"), env.Work("userfood-recipes.txt")}) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) return {};
    files << file.readAll();
  }
  for (const QString& format : copied->formats()) files << copied->data(format);
  for (QByteArray& bytes : files) bytes.replace(QDir(env.Path("")).path().toUtf8(), "HOME");
  env.answers = {MessageResult::No};
  app.reset();
  return files;
}

void LanguageFilesTest::filesAreTheSameInEveryLanguage() {
  UseCatalogues({}, {});
  std::setlocale(LC_ALL, "C.UTF-8");
  const QByteArrayList english = Run();
  QVERIFY(english.size() >= 7);
  // Two entries, one of 2.5 portions (a float, 0x40200000), and the dialogs' settings.
  QVERIFY(english[0].contains(QByteArray("\x00\x00\x20\x40", 4)));
  QVERIFY(english[1].contains("[Recommended Weight]"));
  QVERIFY(english[1].contains("[Review of Days]"));
  QVERIFY(english[1].contains("Metric=1"));
  QVERIFY(english[1].contains("Weight kg="));
  QVERIFY(english[2].contains("2027-01-05 180.6"));  // 81.9 kg as tenths of a pound
  QVERIFY(english[3].contains("Sunday breakfast (1 bowl)"));
  QVERIFY(english[4].contains("recipe Sunday breakfast"));

  UseCatalogues(KV_LOCALE_DIR, {"de"});
  QCOMPARE(CatalogueLanguages().size(), 1u);
  if (germanLocale_) {
    qputenv("LOCPATH", locales_.path().toUtf8());
    QVERIFY(std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr);
    QCOMPARE(*std::localeconv()->decimal_point, ',');
  } else {
    qWarning("localedef could not make a German locale: the files are compared without one");
  }
  const QByteArrayList german = Run();
  QCOMPARE(german, english);
}

QTEST_MAIN(LanguageFilesTest)
#include "LanguageFilesTest.moc"
