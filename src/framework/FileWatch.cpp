#include "framework/FileWatch.h"

#include <linux/magic.h>
#include <sys/vfs.h>

#include <QFileSystemWatcher>
#include <QTimer>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "framework/Texts.h"
#include "framework/ThreadWake.h"

namespace kelvora {
namespace {

// File systems whose files others change without the kernel here knowing: network file
// systems, and FUSE (sync folders, remote mounts).
constexpr long kWithoutEvents[] = {
    NFS_SUPER_MAGIC,  SMB_SUPER_MAGIC,  CIFS_SUPER_MAGIC, SMB2_SUPER_MAGIC,
    FUSE_SUPER_MAGIC, V9FS_MAGIC,       CEPH_SUPER_MAGIC, AFS_SUPER_MAGIC,
    AFS_FS_MAGIC,     CODA_SUPER_MAGIC, NCP_SUPER_MAGIC,  OCFS2_SUPER_MAGIC,
};

}  // namespace

// Reads the files of each round asked for, one round after the other, on a thread of its own,
// and keeps what it read until the watch takes it.
class FileWatch::Reader {
 public:
  explicit Reader(ThreadWake& done) : done_(done), thread_([this] { Run(); }) {}
  ~Reader() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  void Ask(std::uint64_t round, std::vector<std::filesystem::path> files) {
    {
      const std::lock_guard lock(mutex_);
      rounds_.emplace_back(round, std::move(files));
    }
    wake_.notify_one();
  }
  // The rounds read since the last call, oldest first.
  std::deque<std::vector<Read>> TakeRead() {
    const std::lock_guard lock(mutex_);
    return std::exchange(read_, {});
  }

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || !rounds_.empty(); });
      if (stopping_) return;
      auto [round, files] = std::move(rounds_.front());
      rounds_.pop_front();
      lock.unlock();
      std::vector<Read> reads;
      reads.reserve(files.size());
      for (std::filesystem::path& file : files) {
        FileIdentity identity = IdentityOfFile(file);
        reads.push_back({std::move(file), std::move(identity), round});
      }
      lock.lock();
      read_.push_back(std::move(reads));
      done_.Wake();
    }
  }

  ThreadWake& done_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::pair<std::uint64_t, std::vector<std::filesystem::path>>> rounds_;
  std::deque<std::vector<Read>> read_;
  bool stopping_ = false;
  std::thread thread_;  // last: it starts once the rest is made
};

bool FileWatch::SendsChangeEvents(long fileSystemType) {
  for (const long type : kWithoutEvents)
    if (type == fileSystemType) return false;
  return true;
}

bool FileWatch::SendsChangeEvents(const std::filesystem::path& folder) {
  struct statfs info {};
  if (::statfs(folder.c_str(), &info) != 0) return true;
  return SendsChangeEvents(static_cast<long>(info.f_type));
}

FileWatch::FileWatch(ReadHandler onRead, QObject* parent, EventCheck sendsEvents)
    : QObject(parent),
      onRead_(std::move(onRead)),
      sendsEvents_(std::move(sendsEvents)),
      watcher_(new QFileSystemWatcher(this)),
      delay_(new QTimer(this)),
      look_(new QTimer(this)),
      read_(new ThreadWake([this] { Deliver(); }, this)),
      reader_(std::make_unique<Reader>(*read_)) {
  delay_->setSingleShot(true);
  delay_->setInterval(kDelay);
  connect(delay_, &QTimer::timeout, this, &FileWatch::StartRound);
  look_->setInterval(kLookInterval);
  connect(look_, &QTimer::timeout, this, [this] { Look({lookedAt_.begin(), lookedAt_.end()}); });
  // A file replaced by a rename (as every save of a day replaces it) leaves the watch list;
  // its folder's watch sees the new one come.
  connect(watcher_, &QFileSystemWatcher::fileChanged, this,
          [this](const QString& file) { Look({ToFsPath(file)}); });
  connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &FileWatch::FolderChanged);
}

FileWatch::~FileWatch() { reader_.reset(); }

void FileWatch::Deliver() {
  for (std::vector<Read>& reads : reader_->TakeRead()) onRead_(std::move(reads));
}

bool FileWatch::IsLookedAtRegularly(const std::filesystem::path& file) const {
  return lookedAt_.contains(file);
}

void FileWatch::SetFiles(const std::vector<std::filesystem::path>& files) {
  files_ = {files.begin(), files.end()};
  lookedAt_.clear();
  QStringList wanted;
  for (const std::filesystem::path& file : files_) {
    const std::filesystem::path folder = file.parent_path();
    auto [known, isNew] = events_.try_emplace(folder, true);
    if (isNew) known->second = sendsEvents_(folder);
    if (!known->second) {
      lookedAt_.insert(file);
      continue;
    }
    for (const QString& path : {FromFsPath(file), FromFsPath(folder)})
      if (!wanted.contains(path)) wanted.append(path);
  }
  const QStringList watched = watcher_->files() + watcher_->directories();
  QStringList gone;
  for (const QString& path : watched)
    if (!wanted.contains(path)) gone.append(path);
  if (!gone.isEmpty()) watcher_->removePaths(gone);
  QStringList added;
  for (const QString& path : wanted)
    if (!watched.contains(path)) added.append(path);
  // A file that is gone for now cannot be watched: its folder brings it back. A folder the
  // system will not watch (no more watches left) is looked at instead.
  if (!added.isEmpty()) {
    for (const QString& path : watcher_->addPaths(added)) {
      const std::filesystem::path failed = ToFsPath(path);
      for (const std::filesystem::path& file : files_)
        if (file.parent_path() == failed) lookedAt_.insert(file);
    }
  }
  for (auto it = dirty_.begin(); it != dirty_.end();)
    it = files_.contains(*it) ? std::next(it) : dirty_.erase(it);
  if (lookedAt_.empty()) {
    look_->stop();
  } else if (!look_->isActive()) {
    look_->start();
  }
}

void FileWatch::Look(const std::vector<std::filesystem::path>& files) {
  if (files.empty()) {
    dirty_.insert(files_.begin(), files_.end());
  } else {
    for (const std::filesystem::path& file : files)
      if (files_.contains(file)) dirty_.insert(file);
  }
  if (!dirty_.empty()) delay_->start();
}

std::uint64_t FileWatch::LookNow() {
  dirty_.insert(files_.begin(), files_.end());
  delay_->stop();
  StartRound();
  return lastRound_;
}

void FileWatch::FolderChanged(const QString& folder) {
  const std::filesystem::path changed = ToFsPath(folder);
  std::vector<std::filesystem::path> files;
  for (const std::filesystem::path& file : files_)
    if (file.parent_path() == changed) files.push_back(file);
  if (!files.empty()) Look(files);
}

void FileWatch::StartRound() {
  if (dirty_.empty()) return;
  std::vector<std::filesystem::path> files(dirty_.begin(), dirty_.end());
  dirty_.clear();
  reader_->Ask(++lastRound_, std::move(files));
}

}  // namespace kelvora
