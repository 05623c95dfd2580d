// Writes and removes the records of a recovery journal on a thread of its own, so that an
// edit never waits for the disk; a record not yet written is replaced by a newer one, and
// a burst of edits is written a few times a second, not once per edit.
#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "day/RecoveryJournal.h"

namespace kelvora {

class RecoveryWriter {
 public:
  // The least time from the end of one round of writes to the start of the next.
  static constexpr std::chrono::milliseconds kPause{100};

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
  // Waits until everything asked so far is done, without a pause.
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
  int flushing_ = 0;  // callers waiting in Flush
  std::thread thread_;
};

}  // namespace kelvora
