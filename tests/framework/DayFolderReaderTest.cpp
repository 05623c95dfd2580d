// The reader of a folder of days: read whole off the window's thread with its progress, read
// again for what changes (a day saved, added or removed) and only for that, looked at every
// few seconds where the file system sends no change events, and a folder that cannot be read.
#include <sys/stat.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <string>

#include "day/DayArchive.h"
#include "food/Foods.h"
#include "framework/DayFolderReader.h"

using namespace kelvora;
namespace fs = std::filesystem;

namespace {

constexpr FoodCode kMargarine = 170;  // 14 g, 100 kcal, 0, 0, 11 g fat

Meals DayOf(float portions) {
  Meals meals;
  meals[0].Append({kMargarine, portions});
  return meals;
}

// The calories the reader has for the file called name; -1 when it has none.
int CaloriesOf(const DayFolderReader& reader, const std::string& name) {
  for (const ReviewFile& file : reader.Files())
    if (file.path.filename() == name) return file.total.calories;
  return -1;
}

}  // namespace

class DayFolderReaderTest : public QObject {
  Q_OBJECT

  QTemporaryDir root_;
  fs::path folder_;

  void Save(const std::string& name, float portions) {
    QCOMPARE(SaveDayFile(folder_ / name, DayOf(portions)), FileError::None);
  }

 private slots:
  void init() {
    folder_ = fs::path(root_.path().toStdString()) / QTest::currentTestFunction();
    fs::create_directories(folder_);
  }

  void readsTheFolderWholeWithItsProgress() {
    for (int i = 0; i < 40; ++i)
      Save("2027-01-" + std::to_string(10 + i % 20) + "-" + std::to_string(i) + ".kv2", 1);
    Save(".hidden.kv2", 1);
    DayFolderReader reader(BuiltInFoods());
    QSignalSpy progress(&reader, &DayFolderReader::progress);
    QSignalSpy changed(&reader, &DayFolderReader::filesChanged);
    reader.SetFolder(folder_);
    QVERIFY(reader.IsReading());
    QTRY_VERIFY(!reader.IsReading());
    QCOMPARE(reader.Files().size(), std::size_t{40});
    QCOMPARE(reader.Files().front().total.calories, 100);
    QVERIFY(!progress.isEmpty());
    QCOMPARE(progress.last().at(0).toInt(), 40);
    QCOMPARE(progress.last().at(1).toInt(), 40);
    // Set (empty, reading) and read.
    QCOMPARE(changed.size(), 2);
  }

  void readsAgainWhatChangesAndOnlyThat() {
    Save("2027-01-01.kv2", 1);
    Save("2027-01-02.kv2", 2);
    DayFolderReader reader(BuiltInFoods());
    reader.SetFolder(folder_);
    QTRY_VERIFY(!reader.IsReading());
    QSignalSpy changed(&reader, &DayFolderReader::filesChanged);

    Save("2027-01-02.kv2", 3);  // saved over, as the program and kvtool save
    QTRY_COMPARE(CaloriesOf(reader, "2027-01-02.kv2"), 300);
    QCOMPARE(CaloriesOf(reader, "2027-01-01.kv2"), 100);
    Save("2027-01-03.kv2", 4);
    QTRY_COMPARE(CaloriesOf(reader, "2027-01-03.kv2"), 400);
    fs::remove(folder_ / "2027-01-01.kv2");
    QTRY_COMPARE(CaloriesOf(reader, "2027-01-01.kv2"), -1);
    QCOMPARE(reader.Files().size(), std::size_t{2});

    // A look at a folder where nothing changed tells nobody.
    const qsizetype told = changed.size();
    reader.LookNow();
    QTest::qWait(300);
    QCOMPARE(changed.size(), told);
    // A file written in place (the same inode) is read again at the next look.
    {
      std::FILE* file = std::fopen((folder_ / "2027-01-03.kv2").c_str(), "wb");
      QVERIFY(file != nullptr);
      std::fputs("no day", file);
      std::fclose(file);
    }
    reader.LookNow();
    QTRY_VERIFY(!reader.Files().empty() && reader.Files().back().error != FileError::None);
  }

  void theSameFolderSetAgainIsReadWholeAgain() {
    Save("2027-01-01.kv2", 1);
    Save("2027-01-02.kv2", 2);
    DayFolderReader reader(BuiltInFoods());
    reader.SetFolder(folder_);
    QTRY_VERIFY(!reader.IsReading());
    // Nothing changed since: the files are read again all the same, with their progress, and
    // a look for changes asked at once does not take the place of that reading.
    for (const bool lookToo : {false, true}) {
      QSignalSpy progress(&reader, &DayFolderReader::progress);
      reader.SetFolder(folder_);
      if (lookToo) reader.LookNow();
      QVERIFY(reader.Files().empty());
      QTRY_VERIFY(!reader.IsReading());
      QCOMPARE(reader.Files().size(), std::size_t{2});
      QCOMPARE(CaloriesOf(reader, "2027-01-02.kv2"), 200);
      QVERIFY(!progress.isEmpty());
      QCOMPARE(progress.last().at(0).toInt(), 2);
    }
  }

  void looksEveryFewSecondsWithoutChangeEvents() {
    Save("2027-01-01.kv2", 1);
    DayFolderReader reader(BuiltInFoods(), nullptr, [](const fs::path&) { return false; });
    reader.SetFolder(folder_);
    QVERIFY(reader.IsLookedAtRegularly());
    QTRY_VERIFY(!reader.IsReading());
    Save("2027-01-01.kv2", 5);
    QTRY_COMPARE_WITH_TIMEOUT(CaloriesOf(reader, "2027-01-01.kv2"), 500, 6000);
  }

  void aFolderThatCannotBeRead() {
    DayFolderReader reader(BuiltInFoods());
    reader.SetFolder(folder_ / "missing");
    QTRY_VERIFY(!reader.IsReading());
    QCOMPARE(reader.FolderError(), FileError::NotFound);
    QVERIFY(reader.Files().empty());
    // Another folder forgets the days of the one before.
    Save("2027-01-01.kv2", 1);
    reader.SetFolder(folder_);
    QVERIFY(reader.Files().empty());
    QTRY_COMPARE(reader.Files().size(), std::size_t{1});
    QCOMPARE(reader.FolderError(), FileError::None);
  }
};

QTEST_MAIN(DayFolderReaderTest)
#include "DayFolderReaderTest.moc"
