// Writes and removes the records of a recovery journal on a thread of its own, so that an
// edit never waits for the disk; a record not yet written is replaced by a newer one, and
// a burst of edits is written a few times a second, not once per edit. A record that cannot be
// written is tried again every second until it is written or a newer one takes its place, and
// whether records reach the disk is told each time that changes.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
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
  // The time before a record that could not be written is tried again.
  static constexpr std::chrono::milliseconds kRetry{1000};
  // Called on the writer's thread when a write fails after writes succeeded (its fault), and
  // when one succeeds after writes failed (None).
  using FaultChanged = std::function<void(JournalFault fault)>;

  // journal must outlive the writer.
  explicit RecoveryWriter(RecoveryJournal& journal, FaultChanged faultChanged = {});
  RecoveryWriter(const RecoveryWriter&) = delete;
  RecoveryWriter& operator=(const RecoveryWriter&) = delete;
  // Tries once more what is asked and not done, then stops.
  ~RecoveryWriter();

  // The record of slot, to be written; replaces what was asked for slot and is not done yet.
  void Write(int slot, RecoveryRecord record);
  // The record of slot, to be removed, after anything asked for it before.
  void Remove(int slot);
  // Waits until everything asked so far has been tried, without a pause.
  void Flush();
  // Why the last write failed, or None when it succeeded.
  JournalFault Fault() const;

 private:
  void Run();

  RecoveryJournal& journal_;
  FaultChanged faultChanged_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  // Per slot the latest request: a record to write, or nothing to remove.
  std::map<int, std::optional<RecoveryRecord>> queued_;
  std::uint64_t rounds_ = 0;  // rounds of writes done
  bool busy_ = false;
  bool stopping_ = false;
  int flushing_ = 0;  // callers waiting in Flush
  JournalFault fault_ = JournalFault::None;
  std::thread thread_;  // last: it starts once the rest is made
};

}  // namespace kelvora
