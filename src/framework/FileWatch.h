// The watch over the files of open documents, for changes that other programs make. A file
// whose file or folder changed is read again whole, off the window's thread; on file systems
// that send no change events (network folders, FUSE sync folders) and for files the system
// cannot watch, every file is read every few seconds. What was read comes back on the window's
// thread.
#pragma once

#include <QObject>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "base/FileIdentity.h"

class QFileSystemWatcher;
class QTimer;

namespace kelvora {

class ThreadWake;

class FileWatch : public QObject {
  Q_OBJECT
 public:
  // How long after a change event the files are read: a writer that is not atomic has
  // finished by then, and a burst of changes is read once.
  static constexpr std::chrono::milliseconds kDelay{150};
  // How often files on file systems without change events are read.
  static constexpr std::chrono::milliseconds kLookInterval{2000};

  // What one file held when a round of reads read it.
  struct Read {
    std::filesystem::path file;
    FileIdentity identity;
    std::uint64_t round = 0;
  };
  // Called on the window's thread with the reads of one round.
  using ReadHandler = std::function<void(std::vector<Read> reads)>;
  // Whether the file system that holds folder tells of changes.
  using EventCheck = std::function<bool(const std::filesystem::path& folder)>;

  // Asks statfs; a folder that cannot be asked counts as one that sends events.
  static bool SendsChangeEvents(const std::filesystem::path& folder);
  // For a file system type as statfs gives it (f_type): false for network and FUSE ones.
  static bool SendsChangeEvents(long fileSystemType);

  explicit FileWatch(
      ReadHandler onRead, QObject* parent = nullptr,
      EventCheck sendsEvents = [](const std::filesystem::path& folder) {
        return SendsChangeEvents(folder);
      });
  // Waits for a read under way.
  ~FileWatch() override;

  // The files to watch from now on (absolute paths).
  void SetFiles(const std::vector<std::filesystem::path>& files);
  // Reads files (or every watched file) again after the short delay.
  void Look(const std::vector<std::filesystem::path>& files = {});
  // Reads every watched file again at once; gives the number of the round that reads them.
  std::uint64_t LookNow();
  // The number of the latest round of reads that has been asked for. A write made now may be
  // newer than what that round or one before it reads.
  std::uint64_t LastRound() const { return lastRound_; }
  // Whether file is read every few seconds, its file system telling of no changes.
  bool IsLookedAtRegularly(const std::filesystem::path& file) const;

 private:
  class Reader;
  void StartRound();
  void Deliver();
  void FolderChanged(const QString& folder);

  ReadHandler onRead_;
  EventCheck sendsEvents_;
  QFileSystemWatcher* watcher_;
  QTimer* delay_;
  QTimer* look_;
  ThreadWake* read_;  // a round has been read
  std::set<std::filesystem::path> files_;
  std::set<std::filesystem::path> lookedAt_;      // read every few seconds
  std::map<std::filesystem::path, bool> events_;  // whether a folder's file system sends events
  std::set<std::filesystem::path> dirty_;         // to be read in the next round
  std::uint64_t lastRound_ = 0;
  std::unique_ptr<Reader> reader_;
};

}  // namespace kelvora
