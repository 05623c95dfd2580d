// Writes and removes the records of a recovery journal on a thread of its own, so that an
// edit never waits for the disk; a record not yet written is replaced by a newer one.
#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "day/RecoveryJournal.h"

namespace kelvora {

class RecoveryWriter {
 public:
  // journal must outlive the writer.
  explicit RecoveryWriter(RecoveryJournal& journal);
  RecoveryWriter(const RecoveryWriter&) = delete;
  RecoveryWriter& operator=(const RecoveryWriter&) = delete;
  // Finishes what is asked, then stops.
  ~RecoveryWriter();

  // The record of slot, to be written; replaces what was asked for slot and is not done yet.
  void Write(int slot, RecoveryRecord record);
  // The record of slot, to be removed, after anything asked for it before.
  void Remove(int slot);
  // Waits until everything asked so far is done.
  void Flush();

 private:
  void Run();

  RecoveryJournal& journal_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  // Per slot the latest request: a record to write, or nothing to remove.
  std::map<int, std::optional<RecoveryRecord>> queued_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace kelvora
