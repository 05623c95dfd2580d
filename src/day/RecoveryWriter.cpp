#include "day/RecoveryWriter.h"

#include <utility>

namespace kelvora {

RecoveryWriter::RecoveryWriter(RecoveryJournal& journal, FaultChanged faultChanged)
    : journal_(journal), faultChanged_(std::move(faultChanged)), thread_([this] { Run(); }) {}

RecoveryWriter::~RecoveryWriter() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void RecoveryWriter::Write(int slot, RecoveryRecord record) {
  {
    const std::lock_guard lock(mutex_);
    queued_[slot] = std::move(record);
  }
  wake_.notify_one();
}

void RecoveryWriter::Remove(int slot) {
  {
    const std::lock_guard lock(mutex_);
    queued_[slot] = std::nullopt;
  }
  wake_.notify_one();
}

void RecoveryWriter::Flush() {
  std::unique_lock lock(mutex_);
  // A round under way may have begun before the last request: the one after it has it.
  const std::uint64_t target = rounds_ + (busy_ ? 2 : 1);
  ++flushing_;
  wake_.notify_one();
  done_.wait(lock, [&] { return rounds_ >= target || (queued_.empty() && !busy_); });
  --flushing_;
}

JournalFault RecoveryWriter::Fault() const {
  const std::lock_guard lock(mutex_);
  return fault_;
}

void RecoveryWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
    if (queued_.empty()) break;  // stopping, and nothing left to do
    const bool last = stopping_;
    std::map<int, std::optional<RecoveryRecord>> work = std::exchange(queued_, {});
    busy_ = true;
    lock.unlock();
    JournalFault fault = JournalFault::None;
    bool wrote = false;
    std::map<int, RecoveryRecord> failed;
    for (auto& [slot, record] : work) {
      if (!record) {
        journal_.Remove(slot);
        continue;
      }
      if (const FileError error = journal_.Write(slot, *record); error != FileError::None) {
        // The record before it stays on disk until this one can take its place.
        if (fault == JournalFault::None) fault = JournalFaultOf(error);
        failed.emplace(slot, std::move(*record));
      } else {
        wrote = true;
      }
    }
    work.clear();
    lock.lock();
    // Tried again later, unless the day has asked for something newer meanwhile.
    for (auto& [slot, record] : failed) queued_.try_emplace(slot, std::move(record));
    failed.clear();
    const JournalFault now = fault != JournalFault::None ? fault
                             : wrote                     ? JournalFault::None
                                                         : fault_;
    const bool changed = now != fault_;
    fault_ = now;
    ++rounds_;
    busy_ = false;
    done_.notify_all();
    if (changed && faultChanged_) {
      lock.unlock();
      faultChanged_(now);
      lock.lock();
    }
    if (last) break;
    // Writing a large day for every edit of a burst would take the window's processor time
    // and memory bandwidth for records that are replaced at once.
    const auto pause = fault_ == JournalFault::None ? kPause : kRetry;
    wake_.wait_for(lock, pause, [this] { return stopping_ || flushing_ > 0; });
  }
  busy_ = false;
  done_.notify_all();
}

}  // namespace kelvora
