#include "framework/DayFolderReader.h"

#include <sys/stat.h>

#include <QFileSystemWatcher>
#include <QTimer>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "framework/FileWatch.h"
#include "framework/Texts.h"
#include "framework/ThreadWake.h"

namespace kelvora {
namespace {

namespace fs = std::filesystem;

// What tells a file changed without reading it. A save replaces the file (a new inode); a
// writer in place changes its size or times.
struct Stamp {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};

  friend bool operator==(const Stamp& a, const Stamp& b) {
    return a.exists == b.exists && a.device == b.device && a.inode == b.inode && a.size == b.size &&
           a.modified.tv_sec == b.modified.tv_sec && a.modified.tv_nsec == b.modified.tv_nsec &&
           a.changed.tv_sec == b.changed.tv_sec && a.changed.tv_nsec == b.changed.tv_nsec;
  }
};

Stamp StampOf(const fs::path& path) {
  struct stat info {};
  Stamp stamp;
  if (::stat(path.c_str(), &info) != 0) return stamp;
  stamp.exists = true;
  stamp.device = info.st_dev;
  stamp.inode = info.st_ino;
  stamp.size = info.st_size;
  stamp.modified = info.st_mtim;
  stamp.changed = info.st_ctim;
  return stamp;
}

}  // namespace

// Lists and reads on a thread of its own, one request after the other; a request for a newer
// folder ends the reading of an older one.
class DayFolderReader::Worker {
 public:
  struct Result {
    std::uint64_t generation = 0;
    std::vector<ReviewFile> files;
    FileError error = FileError::None;
  };
  struct Progress {
    std::uint64_t generation = 0;
    int done = 0;
    int total = 0;
  };

  Worker(const FoodBook& foods, ThreadWake& wake)
      : foods_(foods), wake_(wake), thread_([this] { Run(); }) {}
  ~Worker() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    asked_.notify_one();
    thread_.join();
  }

  // whole: read every file again and tell the result, even where nothing changed.
  void Ask(std::uint64_t generation, fs::path folder, bool whole) {
    {
      const std::lock_guard lock(mutex_);
      // Only the latest request counts: an earlier one not started yet is no longer wanted, but
      // a look for changes does not make a whole reading of the same folder a mere look.
      if (request_ && request_->whole && request_->folder == folder) whole = true;
      request_ = Request{generation, std::move(folder), whole};
      latest_ = generation;
    }
    asked_.notify_one();
  }

  // What was read since the last call: the latest result, if any, and the latest progress.
  std::pair<std::optional<Result>, std::optional<Progress>> Take() {
    const std::lock_guard lock(mutex_);
    return {std::exchange(result_, std::nullopt), std::exchange(progress_, std::nullopt)};
  }

 private:
  struct Known {
    Stamp stamp;
    ReviewFile file;
  };
  struct Request {
    std::uint64_t generation = 0;
    fs::path folder;
    bool whole = false;
  };

  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      asked_.wait(lock, [this] { return stopping_ || request_.has_value(); });
      if (stopping_) return;
      const Request request = std::move(*request_);
      request_.reset();
      lock.unlock();
      const std::uint64_t generation = request.generation;
      std::optional<Result> result = Look(generation, request.folder, request.whole);
      lock.lock();
      if (result && generation == latest_) {
        result_ = std::move(result);
        wake_.Wake();
      }
    }
  }

  bool Superseded(std::uint64_t generation) {
    const std::lock_guard lock(mutex_);
    return stopping_ || generation != latest_;
  }

  void Tell(std::uint64_t generation, int done, int total) {
    {
      const std::lock_guard lock(mutex_);
      progress_ = Progress{generation, done, total};
    }
    wake_.Wake();
  }

  // The folder listed and its changed files read: nothing when nothing changed since the last
  // look at the same folder, or when a newer request came meanwhile.
  std::optional<Result> Look(std::uint64_t generation, const fs::path& folder, bool whole) {
    // Fresh: nothing of the folder is known yet (a new one, or its first reading was cut off),
    // or it is to be read whole.
    if (whole || folder != folder_) {
      known_.clear();
      folder_ = folder;
      complete_ = false;
    }
    const bool fresh = !complete_;
    FileError error = FileError::None;
    const std::vector<fs::path> paths = DayFilesInFolder(folder, &error);
    std::map<fs::path, Known> now;
    std::vector<std::pair<fs::path, Stamp>> toRead;
    for (const fs::path& path : paths) {
      Stamp stamp = StampOf(path);
      auto found = known_.find(path);
      if (found != known_.end() && found->second.stamp == stamp) {
        now.emplace(path, std::move(found->second));
      } else {
        toRead.emplace_back(path, stamp);
      }
    }
    const bool changed =
        fresh || !toRead.empty() || now.size() != known_.size() || error != folderError_;
    const int total = static_cast<int>(toRead.size());
    if (fresh) Tell(generation, 0, total);
    for (int i = 0; i < total; ++i) {
      if (Superseded(generation)) return std::nullopt;
      auto& [path, stamp] = toRead[static_cast<std::size_t>(i)];
      now.insert_or_assign(path, Known{stamp, ReadReviewFile(foods_, path)});
      if (fresh) Tell(generation, i + 1, total);
    }
    known_ = std::move(now);
    folderError_ = error;
    complete_ = true;
    if (!changed) return std::nullopt;
    Result result;
    result.generation = generation;
    result.error = error;
    result.files.reserve(known_.size());
    for (const auto& [path, known] : known_) result.files.push_back(known.file);
    return result;
  }

  const FoodBook& foods_;
  ThreadWake& wake_;
  // The worker's own: what it knows of the folder it looked at last.
  fs::path folder_;
  std::map<fs::path, Known> known_;
  FileError folderError_ = FileError::None;
  bool complete_ = false;

  std::mutex mutex_;
  std::condition_variable asked_;
  std::optional<Request> request_;
  std::uint64_t latest_ = 0;
  std::optional<Result> result_;
  std::optional<Progress> progress_;
  bool stopping_ = false;
  std::thread thread_;  // last: it starts once the rest is made
};

DayFolderReader::DayFolderReader(const FoodBook& foods, QObject* parent, EventCheck sendsEvents)
    : QObject(parent),
      sendsEvents_(sendsEvents ? std::move(sendsEvents) : EventCheck([](const fs::path& folder) {
        return FileWatch::SendsChangeEvents(folder);
      })),
      watcher_(new QFileSystemWatcher(this)),
      delay_(new QTimer(this)),
      look_(new QTimer(this)),
      wake_(new ThreadWake([this] { Deliver(); }, this)),
      worker_(std::make_unique<Worker>(foods, *wake_)) {
  delay_->setSingleShot(true);
  delay_->setInterval(FileWatch::kDelay);
  connect(delay_, &QTimer::timeout, this, &DayFolderReader::LookNow);
  look_->setInterval(FileWatch::kLookInterval);
  connect(look_, &QTimer::timeout, this, &DayFolderReader::LookNow);
  connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { delay_->start(); });
}

DayFolderReader::~DayFolderReader() { worker_.reset(); }

bool DayFolderReader::IsLookedAtRegularly() const { return look_->isActive(); }

void DayFolderReader::SetFolder(const fs::path& folder) {
  folder_ = folder;
  if (!watcher_->directories().isEmpty()) watcher_->removePaths(watcher_->directories());
  look_->stop();
  delay_->stop();
  const fs::path watched = folder.empty() ? fs::path(".") : folder;
  // A folder the system will not watch (no watches left) is looked at instead.
  if (!sendsEvents_(watched) || !watcher_->addPath(FromFsPath(watched))) look_->start();
  files_.clear();
  folderError_ = FileError::None;
  reading_ = true;
  worker_->Ask(++generation_, folder, true);
  emit filesChanged();
}

void DayFolderReader::LookNow() { worker_->Ask(++generation_, folder_, false); }

void DayFolderReader::Deliver() {
  auto [result, told] = worker_->Take();
  if (told && reading_) emit progress(told->done, told->total);
  if (!result) return;
  files_ = std::move(result->files);
  folderError_ = result->error;
  reading_ = false;
  emit filesChanged();
}

}  // namespace kelvora
