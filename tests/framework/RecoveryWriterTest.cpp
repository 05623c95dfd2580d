// The recovery writer does what was asked last for each day, and all of it before it goes.
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "framework/RecoveryWriter.h"

using namespace kelvora;

namespace {

RecoveryRecord Titled(const char* title) {
  RecoveryRecord record;
  record.title = title;
  record.day.assign(12, 0);
  return record;
}

// Gives nullopt for a file that cannot be opened, so a test can tell a missing entry from one with
// the wrong title.
std::optional<RecoveryRecord> Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  return DecodeRecovery(bytes);
}

}  // namespace

// Each case gets a newly opened journal, but all share one folder, so entries left on disk are met
// by the next case.
class RecoveryWriterTest : public QObject {
  Q_OBJECT

  QTemporaryDir folder_;
  std::unique_ptr<RecoveryJournal> journal_;

 private slots:
  void init() {
    journal_ = std::make_unique<RecoveryJournal>(
        std::filesystem::path(QFile::encodeName(folder_.filePath("recovery")).toStdString()));
    QCOMPARE(journal_->Open(), FileError::None);
  }
  void cleanup() { journal_.reset(); }

  void theLastRequestOfEachDayIsDone() {
    RecoveryWriter writer(*journal_);
    // The many rounds give the writer new requests while earlier ones may still be under way, so
    // an old one finishing late would show in the files.
    for (int i = 0; i < 200; ++i) {
      writer.Write(1, Titled("first"));
      writer.Remove(1);
      writer.Write(1, Titled("second"));
      writer.Write(2, Titled("other"));
      writer.Remove(2);
    }
    // The files are read directly below, so everything asked for has to be done first.
    writer.Flush();
    const auto record = Read(journal_->EntryPath(1));
    QVERIFY(record);
    QCOMPARE(record->title, std::string("second"));
    QVERIFY(!std::filesystem::exists(journal_->EntryPath(2)));
  }

  void whatWasAskedIsDoneBeforeTheWriterGoes() {
    {
      // Without a Flush, only the writer's destructor at the end of this block can make sure the
      // entry is on disk.
      RecoveryWriter writer(*journal_);
      writer.Write(3, Titled("kept"));
    }
    const auto record = Read(journal_->EntryPath(3));
    QVERIFY(record);
    QCOMPARE(record->title, std::string("kept"));
    // Takes the entry out of the folder the cases share.
    journal_->Remove(3);
  }
};

QTEST_MAIN(RecoveryWriterTest)
#include "RecoveryWriterTest.moc"
