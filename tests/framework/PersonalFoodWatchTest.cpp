// The personal food file watched while the program runs: foods added at its end, however they
// are written, and foods given new values in their own lines are told at once; any other
// change is said once, not over another dialog.
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "food/PersonalFoodFile.h"
#include "framework/PersonalFoodWatch.h"
#include "framework/ScriptedDialogs.h"

using namespace kelvora;

namespace {

// Two foods, one a line. The tests expect codes from 1000 up in line order: Oats is 1000, Milk
// 1001, and a third line becomes 1002.
const QByteArray kFoods = "\"Oats (1 cup)\",40,150,5,27,3\n\"Milk (1 cup)\",244,120,8,12,5\n";

// Adds to the file in place, so it stays the same file on disk. A short write counts as failure.
bool Append(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::Append) && file.write(bytes) == bytes.size();
}

// As kvtool and most editors save: a new file renamed over the old one.
bool Save(const QString& path, const QByteArray& bytes) {
  // The bytes go to a temporary file, and commit() renames it over path. If opening or writing
  // fails, commit() is not reached and the old file stays whole.
  QSaveFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

}  // namespace

// Each test writes userfood.txt in a folder of its own, reads it into a PersonalFoodFile and puts
// a watch on it. It then changes the file on disk and waits for the watch's signals or for a
// message. The foods are checked through the same PersonalFoodFile, which the watch updates. Spies
// are connected before the change, so no signal is missed.
class PersonalFoodWatchTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void foodsAddedAtTheEndAreToldAtOnce();
  void aFileMadeWhileTheProgramRunsIsRead();
  void aFoodRewrittenInItsLineIsToldAtOnce();
  void aChangeElsewhereIsSaidOnceAndNotOverADialog();

 private:
  // The caller's file must outlive the watch: the tests declare it first, so it is destroyed last.
  std::unique_ptr<PersonalFoodWatch> Watch(PersonalFoodFile& file) {
    return std::make_unique<PersonalFoodWatch>(file, dialogs_);
  }
  QString Path() const { return QDir(folder_->path()).filePath("userfood.txt"); }

  std::unique_ptr<QTemporaryDir> folder_;
  ScriptedDialogs dialogs_;
  QStringList messages_;
};

// Qt Test runs this before each test. The new folder is empty, so no food file is left from the
// test before. dialogs_ is shared by all tests; its message handler only records the text and
// answers Ok.
void PersonalFoodWatchTest::init() {
  folder_ = std::make_unique<QTemporaryDir>();
  QVERIFY(folder_->isValid());
  messages_.clear();
  dialogs_.message = [this](const QString& text, MessageButtons, MessageIcon) {
    messages_.append(text);
    return MessageResult::Ok;
  };
}

void PersonalFoodWatchTest::foodsAddedAtTheEndAreToldAtOnce() {
  QVERIFY(Save(Path(), kFoods));
  PersonalFoodFile file(QFile::encodeName(Path()).toStdString());
  const auto watch = Watch(file);
  QSignalSpy added(watch.get(), &PersonalFoodWatch::foodsAdded);

  QVERIFY(Append(Path(), "\"Eggs (1 large)\",50,72,6,0,5\n"));
  // Runs the event loop until the signal comes or the time is up; a plain QCOMPARE would look too
  // early.
  QTRY_COMPARE(added.count(), 1);
  // The signal carries the code of the first new food and the number added: here 1002 and 1, after
  // the next save 1003 and 2.
  QCOMPARE(added.at(0).at(0).value<FoodCode>(), FoodCode{1002});
  QCOMPARE(added.at(0).at(1).toInt(), 1);
  QCOMPARE(file.FoodText(1002), "1002;Eggs (1 large)");

  // Replaced by a rename, the file is still watched.
  QVERIFY(Save(Path(), kFoods + "\"Eggs (1 large)\",50,72,6,0,5\n\"Rye (1 slice)\",32,83,3,15,1\n"
                                "\"Tea (1 cup)\",240,2,0,0,0\n"));
  // One more signal, not two: foods found together are told together.
  QTRY_COMPARE(added.count(), 2);
  QCOMPARE(added.at(1).at(0).value<FoodCode>(), FoodCode{1003});
  QCOMPARE(added.at(1).at(1).toInt(), 2);
  QCOMPARE(file.lineCount(), 5);
  QCOMPARE(messages_, QStringList());
}

void PersonalFoodWatchTest::aFileMadeWhileTheProgramRunsIsRead() {
  PersonalFoodFile file(QFile::encodeName(Path()).toStdString());
  QVERIFY(!file.isOpen());
  const auto watch = Watch(file);
  QSignalSpy added(watch.get(), &PersonalFoodWatch::foodsAdded);
  QVERIFY(Save(Path(), kFoods));
  QTRY_COMPARE(added.count(), 1);
  QVERIFY(file.isOpen());
  QCOMPARE(file.FoodText(1001), "1001;Milk (1 cup)");
}

void PersonalFoodWatchTest::aFoodRewrittenInItsLineIsToldAtOnce() {
  QVERIFY(Save(Path(), kFoods));
  PersonalFoodFile file(QFile::encodeName(Path()).toStdString());
  const auto watch = Watch(file);
  QSignalSpy rewritten(watch.get(), &PersonalFoodWatch::foodsRewritten);
  QSignalSpy added(watch.get(), &PersonalFoodWatch::foodsAdded);
  // Milk keeps its line and so its code, 1001, though portion and values change. Oats is the same
  // as before and is not in the list.
  QVERIFY(Save(Path(), "\"Oats (1 cup)\",40,150,5,27,3\n\"Milk (1 glass)\",200,98,7,10,4\n"));
  QTRY_COMPARE(rewritten.count(), 1);
  QCOMPARE(rewritten.at(0).at(0).value<std::vector<FoodCode>>(), std::vector<FoodCode>{1001});
  QCOMPARE(file.FoodText(1001), "1001;Milk (1 glass)");
  QCOMPARE(file.FoodValues(1001).calories, 98);
  // Still followed: an added food is told.
  QVERIFY(Append(Path(), "\"Eggs (1 large)\",50,72,6,0,5\n"));
  QTRY_COMPARE(added.count(), 1);
  QCOMPARE(rewritten.count(), 1);
  QCOMPARE(messages_, QStringList());
}

void PersonalFoodWatchTest::aChangeElsewhereIsSaidOnceAndNotOverADialog() {
  QVERIFY(Save(Path(), kFoods));
  PersonalFoodFile file(QFile::encodeName(Path()).toStdString());
  const auto watch = Watch(file);
  QSignalSpy added(watch.get(), &PersonalFoodWatch::foodsAdded);

  // A dialog that waits for an answer is open: the message waits until it has gone.
  QDialog dialog;
  dialog.setModal(true);
  dialog.show();
  // The dialog must really be the active modal one before the file changes, or the message need
  // not wait.
  QTRY_VERIFY(QApplication::activeModalWidget() == &dialog);
  // Another name in the first line, Oatmeal for Oats, is not taken as new values for the same
  // food, unlike the new portion of Milk above.
  QVERIFY(Save(Path(), "\"Oatmeal (1 cup)\",40,150,5,27,3\n\"Milk (1 cup)\",244,120,8,12,5\n"));
  // Called directly so that the change has been looked at by now; otherwise an empty list could
  // mean only that no notice had come yet.
  watch->Check();
  QCOMPARE(messages_, QStringList());
  dialog.close();
  QTRY_COMPARE(messages_.size(), 1);
  QVERIFY2(messages_[0].contains("userfood.txt") &&
               messages_[0].endsWith(" has been changed other than by adding foods at its end "
                                     "or by giving a food new values in its own line. Its foods "
                                     "stay as they were read; the rest is read at the next "
                                     "start."),
           qPrintable(messages_[0]));

  // Nothing more: no more foods, no second message.
  QVERIFY(Append(Path(), "\"Eggs (1 large)\",50,72,6,0,5\n"));
  watch->Check();
  QCOMPARE(messages_.size(), 1);
  QCOMPARE(added.count(), 0);
  QCOMPARE(file.FoodText(1000), "1000;Oats (1 cup)");
  // The file on disk has three lines now, but the two first read are kept.
  QCOMPARE(file.lineCount(), 2);
}

// QDialog needs the full QApplication that this main makes.
QTEST_MAIN(PersonalFoodWatchTest)
#include "PersonalFoodWatchTest.moc"
