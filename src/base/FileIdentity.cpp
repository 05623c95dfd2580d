/*
 * Captures a file's size and leading bytes, and compares two such captures to tell whether a save
 * would overwrite another program's change. The caller keeps the identity from its last read or
 * write and passes it to CheckUnchanged, which reads the file afresh and compares the two.
 */
#include "base/FileIdentity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "base/AtomicFile.h"

namespace kelvora {

FileIdentity IdentityOfBytes(std::span<const std::uint8_t> bytes) {
  FileIdentity identity;
  identity.exists = true;
  identity.size = static_cast<std::int64_t>(bytes.size());
  identity.bytes.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                           bytes.size(), kMaxIdentityBytes)));
  return identity;
}

FileIdentity IdentityOfFile(const std::filesystem::path& path) {
  // O_NONBLOCK keeps the open of a pipe that has no writer from waiting. fstat then asks the open
  // descriptor, not the path, so type and size belong to the very file read below.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  struct stat info {};
  if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
  FileIdentity identity;
  identity.exists = true;
  identity.size = info.st_size > 0 ? static_cast<std::int64_t>(info.st_size) : 0;
  const auto size = static_cast<std::size_t>(identity.size);
  identity.bytes.resize(std::min(size, kMaxIdentityBytes));
  std::size_t done = 0;
  while (done < identity.bytes.size()) {
    const ssize_t n = ::read(fd.get(), identity.bytes.data() + done, identity.bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  // A file that shrank while it was read is what was read of it.
  if (done < identity.bytes.size()) {
    identity.bytes.resize(done);
    identity.size = static_cast<std::int64_t>(done);
  }
  return identity;
}

bool ChangedSince(const FileIdentity& known, const FileIdentity& now) {
  // Two missing files count as unchanged.
  if (!known.exists || !now.exists) return known.exists != now.exists;
  return known.size != now.size || known.bytes != now.bytes;
}

FileError CheckUnchanged(const std::filesystem::path& path, const FileIdentity& known) {
  const FileIdentity now = IdentityOfFile(path);
  // When known does not exist but the file now does, that is a change too, so a file that appeared
  // meanwhile is not replaced.
  return now.exists && ChangedSince(known, now) ? FileError::ChangedOnDisk : FileError::None;
}

}  // namespace kelvora
