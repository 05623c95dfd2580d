#include "shell/LocalSocket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kelvora {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kListenBacklog = 50;
constexpr int kRetryMilliseconds = 10;
constexpr std::size_t kReadChunkBytes = 4096;
constexpr mode_t kUserOnlySocket = S_IRWXU;
constexpr mode_t kUserOnlyFile = S_IRUSR | S_IWUSR;

bool MakeAddress(const std::string& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.data(), path.size());
  return true;
}

// Milliseconds left until deadline, at least 0.
int Remaining(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

bool NameLock::TryLock(std::chrono::milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  for (;;) {
    const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, kUserOnlyFile);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      // The holder before us removes the file when it unlocks: the lock counts only on the
      // file that still has the name.
      struct stat held {};
      struct stat named {};
      if (::fstat(fd, &held) == 0 && ::stat(path_.c_str(), &named) == 0 &&
          held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
        fd_ = fd;
        return true;
      }
    } else if (errno != EWOULDBLOCK && errno != EINTR) {
      ::close(fd);
      return false;
    }
    ::close(fd);
    if (Clock::now() >= deadline) return false;
    ::poll(nullptr, 0, kRetryMilliseconds);
  }
}

void NameLock::Unlock() {
  if (fd_ < 0) return;
  ::unlink(path_.c_str());
  ::close(fd_);
  fd_ = -1;
}

long long PeerUid(int fd) {
  struct ucred cred {};
  socklen_t length = sizeof cred;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0 || length != sizeof cred)
    return -1;
  return static_cast<long long>(cred.uid);
}

int ConnectTo(const std::string& path, std::chrono::milliseconds timeout) {
  sockaddr_un address{};
  if (!MakeAddress(path, address)) return -1;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  const Clock::time_point deadline = Clock::now() + timeout;
  for (;;) {
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return fd;
    // A full queue of waiting connections is worth another try; anything else means nobody
    // listens there.
    if ((errno != EAGAIN && errno != EINTR) || Clock::now() >= deadline) break;
    ::poll(nullptr, 0, kRetryMilliseconds);
  }
  ::close(fd);
  return -1;
}

bool Deliver(int fd, std::string_view bytes, std::chrono::milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  std::size_t written = 0;
  bool ok = true;
  while (ok && written < bytes.size()) {
    const ssize_t n = ::send(fd, bytes.data() + written, bytes.size() - written, MSG_NOSIGNAL);
    if (n > 0) {
      written += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd ready{fd, POLLOUT, 0};
      ok = ::poll(&ready, 1, Remaining(deadline)) > 0;
    } else {
      ok = false;
    }
  }
  ::close(fd);
  return ok;
}

int ListenAt(const std::string& path) {
  sockaddr_un address{};
  if (!MakeAddress(path, address)) return -1;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  // Linux gives the socket file the socket's own mode; the chmod covers other systems. The
  // server also refuses connections of other users.
  ::fchmod(fd, kUserOnlySocket);
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  if (::chmod(path.c_str(), kUserOnlySocket) != 0 || ::listen(fd, kListenBacklog) != 0) {
    ::close(fd);
    ::unlink(path.c_str());
    return -1;
  }
  return fd;
}

int AcceptFrom(int fd) {
  for (;;) {
    const int connection = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (connection >= 0 || (errno != EINTR && errno != ECONNABORTED)) return connection;
  }
}

ReadState ReadAvailable(int fd, std::string& bytes, std::size_t limit) {
  char chunk[kReadChunkBytes];
  while (bytes.size() <= limit) {
    const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
    if (n > 0) {
      bytes.append(chunk, static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      return ReadState::Waiting;
    } else {
      return ReadState::Ended;  // closed, or broken, which ends it the same way
    }
  }
  return ReadState::TooLong;
}

}  // namespace kelvora
