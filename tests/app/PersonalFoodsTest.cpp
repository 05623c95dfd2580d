// The program's personal foods while it runs: a food added at the end of userfood.txt is at
// once a food of every open day and of the search, and the days' totals count it.
#include <QFile>
#include <QLineEdit>
#include <QtTest>
#include <filesystem>

#include "TestEnvironment.h"
#include "app/MainFrame.h"
#include "app/RynApp.h"
#include "day/DayArchive.h"
#include "framework/DialogTemplate.h"
#include "ids/CommandIds.h"
#include "ids/ControlIds.h"
#include "view/FoodListBox.h"
#include "view/RynView.h"

using namespace kelvora;

namespace {

const QByteArray kFoods = "\"Oats (1 cup)\",40,150,5,27,3\n\"Milk (1 cup)\",244,120,8,12,5\n";
const QByteArray kEggs = "\"Eggs (1 large)\",50,72,6,0,5\n";
constexpr FoodCode kEggsCode = 1002;

bool Append(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::Append) && file.write(bytes) == bytes.size();
}

}  // namespace

class PersonalFoodsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { env_ = std::make_unique<test::Environment>(); }
  void cleanup() { env_.reset(); }
  void aFoodAddedToTheFileIsAFoodOfTheOpenDaysAndTheSearchAtOnce();

 private:
  std::unique_ptr<test::Environment> env_;
};

void PersonalFoodsTest::aFoodAddedToTheFileIsAFoodOfTheOpenDaysAndTheSearchAtOnce() {
  QVERIFY(test::WriteFile(env_->Work("userfood.txt"), kFoods));
  // A day that holds the eggs already (saved with a longer food file).
  Meals meals;
  meals[0].Append({1000, 1.0f});
  meals[0].Append({kEggsCode, 2.0f});
  const QString day = env_->Work("monday.kv2");
  QCOMPARE(SaveDayFile(QFile::encodeName(day).toStdString(), meals), FileError::None);

  CRynApp app({day}, env_->Run());
  app.SetRegisterShell(false);
  QVERIFY(app.InitInstance());
  DocumentManager* documents = app.MainFrame()->Documents();
  auto* doc = static_cast<DayDocument*>(documents->ActiveDocument());
  auto* view = static_cast<CRynView*>(documents->ViewOf(doc));
  auto* entries = FindControl<CFoodListBox>(view, ids::kCtlMealList);
  QCOMPARE(entries->LineText(1), QString("9999;Food has been deleted from personal database!"));
  // An edit of this run, to undo after the foods have grown.
  auto* foods = FindControl<CFoodListBox>(view, ids::kCtlFoodList);
  foods->SetSelection(0);
  view->Eat();
  QCOMPARE(doc->Day().Entries(0).size(), 3u);

  QVERIFY(Append(env_->Work("userfood.txt"), kEggs));
  QTRY_COMPARE(entries->LineText(1), QString("1002;Eggs (1 large)"));
  const FoodBook& book = doc->Day().Foods();
  QCOMPARE(doc->Day().DayTotal(), DayTotal(book, doc->Day().AllMeals()));
  QCOMPARE(doc->Day().MealTotal(0).calories, 150 + 2 * 72 + book.Values(0).calories);
  doc->UndoStack().undo();
  QCOMPARE(doc->Day().Entries(0).size(), 2u);
  QCOMPARE(doc->Day().DayTotal(), DayTotal(book, doc->Day().AllMeals()));

  view->OnCommand(ids::kCmdSearchMode);
  FindControl<QLineEdit>(view, ids::kCtlSearchText)->setText("EGGS");
  view->Search();
  QCOMPARE(foods->LineText(foods->Count() - 1), QString("1002;Eggs (1 large)"));
  QCOMPARE(env_->messages, QStringList());
}

QTEST_MAIN(PersonalFoodsTest)
#include "PersonalFoodsTest.moc"
