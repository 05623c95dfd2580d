// The files the program writes do not depend on the language: a day saved, and the settings
// a dialog writes, are the same bytes in German (with a German C locale, whose decimal mark
// is a comma) as in English.
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>
#include <clocale>
#include <cstdlib>
#include <memory>

#include "TestEnvironment.h"
#include "app/MainFrame.h"
#include "app/RynApp.h"
#include "base/Catalogue.h"
#include "framework/DialogTemplate.h"
#include "framework/DocumentManager.h"
#include "ids/CommandIds.h"
#include "ids/ControlIds.h"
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
  // The day file and the settings file of a run that eats, changes an amount, saves the day
  // and closes a dialog with OK.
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

QByteArrayList LanguageFilesTest::Run() {
  test::Environment env;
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
  // The desirable weight dialog writes its settings on OK.
  QTimer::singleShot(0, frame, [] {
    if (QWidget* dialog = QApplication::activeModalWidget())
      FindControl<QAbstractButton>(dialog, kCtlOk)->click();
  });
  frame->OnCommand(kCmdDesirableWeight);
  QFile dayFile(path), settings(env.profile.FilePath());
  if (!dayFile.open(QIODevice::ReadOnly) || !settings.open(QIODevice::ReadOnly)) return {};
  QByteArrayList files{dayFile.readAll(), settings.readAll()};
  app.reset();
  return files;
}

void LanguageFilesTest::filesAreTheSameInEveryLanguage() {
  UseCatalogues({}, {});
  std::setlocale(LC_ALL, "C.UTF-8");
  const QByteArrayList english = Run();
  QCOMPARE(english.size(), 2);
  // Two entries, one of 2.5 portions (a float, 0x40200000), and the dialog's settings.
  QVERIFY(english[0].contains(QByteArray("\x00\x00\x20\x40", 4)));
  QVERIFY(english[1].contains("[Recommended Weight]"));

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
