#include "framework/RecoveryWriter.h"

#include <utility>

namespace kelvora {

RecoveryWriter::RecoveryWriter(RecoveryJournal& journal)
    : journal_(journal), thread_([this] { Run(); }) {}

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
  ++flushing_;
  wake_.notify_one();
  done_.wait(lock, [this] { return queued_.empty() && !busy_; });
  --flushing_;
}

void RecoveryWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
    if (queued_.empty()) break;  // stopping, and nothing left to do
    std::map<int, std::optional<RecoveryRecord>> work = std::exchange(queued_, {});
    busy_ = true;
    lock.unlock();
    // A failed write keeps the record before it: there is nobody to tell without getting in
    // the way of every edit, and the next edit tries again.
    for (auto& [slot, record] : work) {
      if (record)
        journal_.Write(slot, *record);
      else
        journal_.Remove(slot);
    }
    work.clear();
    lock.lock();
    busy_ = false;
    done_.notify_all();
    // Writing a large day for every edit of a burst would take the window's processor time
    // and memory bandwidth for records that are replaced at once.
    wake_.wait_for(lock, kPause, [this] { return stopping_ || flushing_ > 0; });
  }
  busy_ = false;
  done_.notify_all();
}

}  // namespace kelvora
