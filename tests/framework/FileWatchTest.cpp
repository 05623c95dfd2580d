// The file watch: a change is read for the file it concerns, on the window's thread it comes
// back; file systems without change events are looked at every few seconds.
#include <linux/magic.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <filesystem>
#include <set>
#include <vector>

#include "framework/FileWatch.h"

using namespace kelvora;

namespace {

std::filesystem::path Fs(const QString& path) {
  return std::filesystem::path(QFile::encodeName(path).toStdString());
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

}  // namespace

class FileWatchTest : public QObject {
  Q_OBJECT

  QTemporaryDir root_;
  std::vector<std::vector<FileWatch::Read>> rounds_;
  bool onOtherThread_ = false;

  FileWatch::ReadHandler Collect() {
    return [this](std::vector<FileWatch::Read> reads) {
      if (QThread::currentThread() != qApp->thread()) onOtherThread_ = true;
      rounds_.push_back(std::move(reads));
    };
  }
  static std::set<std::filesystem::path> FilesOf(const std::vector<FileWatch::Read>& round) {
    std::set<std::filesystem::path> files;
    for (const FileWatch::Read& read : round) files.insert(read.file);
    return files;
  }

 private slots:
  void init() {
    rounds_.clear();
    onOtherThread_ = false;
  }

  void networkAndFuseFileSystemsSendNoEvents() {
    for (const long type : {long(NFS_SUPER_MAGIC), long(CIFS_SUPER_MAGIC), long(SMB2_SUPER_MAGIC),
                            long(SMB_SUPER_MAGIC), long(FUSE_SUPER_MAGIC), long(V9FS_MAGIC)})
      QVERIFY2(!FileWatch::SendsChangeEvents(type), qPrintable(QString::number(type, 16)));
    for (const long type : {long(EXT4_SUPER_MAGIC), long(TMPFS_MAGIC), long(BTRFS_SUPER_MAGIC),
                            long(XFS_SUPER_MAGIC)})
      QVERIFY(FileWatch::SendsChangeEvents(type));
  }

  // A change in one folder reads that folder's day, not the other's; what it read comes on
  // the window's thread, as the file now holds it.
  void aChangeReadsTheFilesOfItsFolder() {
    QDir(root_.path()).mkpath("a");
    QDir(root_.path()).mkpath("b");
    const QString a = root_.filePath("a/mon.kv2");
    const QString b = root_.filePath("b/tue.kv2");
    Write(a, "first");
    Write(b, "other");
    FileWatch watch(Collect());
    watch.SetFiles({Fs(a), Fs(b)});
    Write(root_.filePath("a/sync-tool.tmp"), "noise");
    Write(a, "second");
    QTRY_VERIFY(!rounds_.empty());
    QCOMPARE(FilesOf(rounds_[0]), std::set<std::filesystem::path>{Fs(a)});
    QTRY_COMPARE(rounds_.back().back().identity.bytes,
                 (std::vector<std::uint8_t>{'s', 'e', 'c', 'o', 'n', 'd'}));
    QVERIFY(!onOtherThread_);
    QVERIFY(!watch.IsLookedAtRegularly(Fs(a)));
    // Asked for all at once: the next round reads both.
    const std::uint64_t round = watch.LookNow();
    QTRY_VERIFY(rounds_.back().front().round == round);
    QCOMPARE(FilesOf(rounds_.back()), (std::set<std::filesystem::path>{Fs(a), Fs(b)}));
  }

  // With no change events, only the regular look sees a change.
  void withoutEventsTheFilesAreLookedAt() {
    const QString day = root_.filePath("net.kv2");
    Write(day, "first");
    FileWatch watch(Collect(), nullptr, [](const std::filesystem::path&) { return false; });
    watch.SetFiles({Fs(day)});
    QVERIFY(watch.IsLookedAtRegularly(Fs(day)));
    Write(day, "second");
    QTRY_VERIFY_WITH_TIMEOUT(!rounds_.empty() && rounds_.back().back().identity.bytes.size() == 6,
                             3 * FileWatch::kLookInterval.count());
    watch.SetFiles({});
    QVERIFY(!watch.IsLookedAtRegularly(Fs(day)));
  }
};

QTEST_MAIN(FileWatchTest)
#include "FileWatchTest.moc"
