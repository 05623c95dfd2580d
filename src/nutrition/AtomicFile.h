// Files written whole and atomically, and the descriptors that read them.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <span>

#include "nutrition/FileError.h"

namespace kelvora {

// Closes a descriptor on every path out.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  void Reset(int fd) {
    Close();
    fd_ = fd;
  }
  // Closes now and gives close's result (0 or -1 with errno).
  int Close() {
    const int fd = fd_;
    fd_ = -1;
    return fd >= 0 ? ::close(fd) : 0;
  }

 private:
  int fd_;
};

// Writes bytes to path atomically: a temporary file beside it, synced, renamed over it, the
// folder synced. The file a link names is replaced, not the link. A replaced file keeps its
// owner and permission bits; a read-only one (no write bit at all) is refused with
// AccessDenied. On any failure the old file stays as it was and no temporary file is left.
FileError SaveFileAtomically(const std::filesystem::path& path,
                             std::span<const std::uint8_t> bytes);

}  // namespace kelvora
