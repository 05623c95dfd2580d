// The day files of one folder for a review of days: read off the window's thread, the progress
// told while a large folder is read, and read again as days are saved in it (by the program or
// by kvtool), added or removed. A change event of the folder brings a look a moment later; on
// file systems that send no change events the folder is looked at every few seconds, as the
// file watch looks at open days. A look lists the folder and reads only the files whose size,
// time or inode changed.
#pragma once

#include <QObject>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "base/FileError.h"
#include "day/DayReview.h"

class QFileSystemWatcher;
class QTimer;

namespace kelvora {

class ThreadWake;

class DayFolderReader : public QObject {
  Q_OBJECT
 public:
  // Whether the file system that holds folder tells of changes (FileWatch::SendsChangeEvents).
  using EventCheck = std::function<bool(const std::filesystem::path& folder)>;

  // foods name the days' codes; they outlive the reader and may be read from its thread.
  explicit DayFolderReader(const FoodBook& foods, QObject* parent = nullptr,
                           EventCheck sendsEvents = {});
  // Waits for a read under way.
  ~DayFolderReader() override;

  // Reads folder whole (the files of another folder read before are forgotten) and follows it.
  void SetFolder(const std::filesystem::path& folder);
  const std::filesystem::path& Folder() const { return folder_; }
  // Looks at the folder again now.
  void LookNow();

  // The day files of the folder as last read, by path; empty until the first read is done.
  const std::vector<ReviewFile>& Files() const { return files_; }
  // Why the folder could not be listed at the last look (None: it could).
  FileError FolderError() const { return folderError_; }
  // Whether the folder set last is being read whole (a look for changes does not count).
  bool IsReading() const { return reading_; }
  // Whether the folder is looked at every few seconds, its file system sending no events.
  bool IsLookedAtRegularly() const;

 signals:
  // While the folder is read whole: done of total files read.
  void progress(int done, int total);
  // Files() or FolderError() changed: the folder has been read, or what changed read again.
  void filesChanged();

 private:
  class Worker;
  void Deliver();

  EventCheck sendsEvents_;
  QFileSystemWatcher* watcher_;
  QTimer* delay_;
  QTimer* look_;
  ThreadWake* wake_;
  std::filesystem::path folder_;
  std::uint64_t generation_ = 0;
  std::vector<ReviewFile> files_;
  FileError folderError_ = FileError::None;
  bool reading_ = false;
  std::unique_ptr<Worker> worker_;  // last: its thread stops first
};

}  // namespace kelvora
