/*
 * Condenses a file into its status fields and a hash of its bytes, and compares two such records.
 * The cheap status fields settle the common case of an untouched file; the hash decides when they
 * differ but the size does not.
 */
#include "base/FileIdentity.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string_view>
#include <vector>

#include "base/AtomicFile.h"

namespace kelvora {

FileIdentity IdentityOf(const struct stat& info, std::span<const std::uint8_t> bytes) {
  constexpr std::int64_t kNsPerSecond = 1'000'000'000;
  FileIdentity identity;
  identity.exists = true;
  identity.device = static_cast<std::uint64_t>(info.st_dev);
  identity.inode = static_cast<std::uint64_t>(info.st_ino);
  identity.size = static_cast<std::int64_t>(info.st_size);
  identity.modifiedNs =
      static_cast<std::int64_t>(info.st_mtim.tv_sec) * kNsPerSecond + info.st_mtim.tv_nsec;
  identity.hash = std::hash<std::string_view>{}(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  return identity;
}

FileIdentity IdentityOfFile(const std::filesystem::path& path, std::size_t limit) {
  // O_NONBLOCK keeps the open from waiting on a pipe without a writer. The type is checked on the
  // open descriptor, so status and bytes come from the same file.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  struct stat info {};
  if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
  const auto size = static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 0);
  // The hash covers at most limit bytes while size stays the full length, so identities compare
  // properly only when hashed over the same limit.
  std::vector<std::uint8_t> bytes(size < limit ? size : limit);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  return IdentityOf(info, bytes);
}

bool ChangedSince(const FileIdentity& known, const FileIdentity& now) {
  // Two missing files count as unchanged.
  if (!known.exists || !now.exists) return known.exists != now.exists;
  if (known.device == now.device && known.inode == now.inode && known.size == now.size &&
      known.modifiedNs == now.modifiedNs)
    return false;
  return known.size != now.size || known.hash != now.hash;
}

}  // namespace kelvora
