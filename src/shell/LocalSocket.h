// The system's calls behind the one instance of the program: a local socket that only the user
// can reach, the lock that keeps two starts from deciding at once which of them listens, and
// the requests that later starts deliver over it. Qt's own local socket and lock file would
// cost every start milliseconds (its network module, files written and synced, a private
// folder made and renamed), and Qt's listen silently replaces a running instance's socket.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace kelvora {

// An exclusive lock on a file (path), which goes when the lock is given up.
class NameLock {
 public:
  explicit NameLock(std::string path) : path_(std::move(path)) {}
  NameLock(const NameLock&) = delete;
  NameLock& operator=(const NameLock&) = delete;
  ~NameLock() { Unlock(); }

  // Waits up to timeout for the lock; false when it was not had.
  bool TryLock(std::chrono::milliseconds timeout);
  void Unlock();

 private:
  std::string path_;
  int fd_ = -1;
};

// The uid of the process at the other end of a connected local socket, or -1.
long long PeerUid(int fd);

// A connection to the socket at path, or -1 when nobody answers there within timeout.
int ConnectTo(const std::string& path, std::chrono::milliseconds timeout);

// Writes bytes over the connected socket fd and closes it; false when they did not all go
// within timeout.
bool Deliver(int fd, std::string_view bytes, std::chrono::milliseconds timeout);

// A listening socket at path that only the user can reach (non-blocking, closed on exec), or
// -1.
int ListenAt(const std::string& path);

// The next connection waiting at the listening socket fd (non-blocking, closed on exec), or -1
// with errno saying why (EAGAIN when none waits).
int AcceptFrom(int fd);

enum class ReadState {
  Waiting,  // more may come
  Ended,    // the peer closed, or the connection broke
  TooLong,  // more than limit bytes arrived
};

// Appends what has arrived on the non-blocking socket fd to bytes, a chunk at a time until
// bytes holds more than limit.
ReadState ReadAvailable(int fd, std::string& bytes, std::size_t limit);

}  // namespace kelvora
