#include "app/OpenRequests.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "base/FileError.h"
#include "framework/Texts.h"
#include "ids/StringIds.h"

namespace kelvora {
namespace {

// The uid of the process at the other end of a connected Unix socket, or -1.
long long PeerUid(qintptr descriptor) {
  struct ucred cred {};
  socklen_t length = sizeof cred;
  if (getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0 ||
      length != sizeof cred)
    return -1;
  return static_cast<long long>(cred.uid);
}

constexpr auto kMaxRequestBytes = static_cast<qsizetype>(kMaxOpenRequestBytes);
constexpr int kListenBacklog = 50;
constexpr int kRetryMilliseconds = 10;
constexpr int kAcceptRetryMilliseconds = 100;
constexpr int kReadChunkBytes = 4096;
constexpr mode_t kUserOnlySocket = S_IRWXU;
constexpr mode_t kUserOnlyFile = S_IRUSR | S_IWUSR;

// The check at every start uses the system's calls directly. Qt's lock file writes and
// syncs its file, Qt's server makes, renames and removes a private folder for its socket,
// and Qt's network module alone costs a start milliseconds of loading.

// An exclusive lock on a file beside the socket; the file goes when the lock is given up.
class NameLock {
 public:
  explicit NameLock(QByteArray path) : path_(std::move(path)) {}
  NameLock(const NameLock&) = delete;
  NameLock& operator=(const NameLock&) = delete;
  ~NameLock() { Unlock(); }

  // Waits up to timeoutMs for the lock; false when it was not had.
  bool TryLock(int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
      const int fd =
          ::open(path_.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, kUserOnlyFile);
      if (fd < 0) return false;
      if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        // The holder before us removes the file when it unlocks: the lock counts only on
        // the file that still has the name.
        struct stat held {};
        struct stat named {};
        if (::fstat(fd, &held) == 0 && ::stat(path_.constData(), &named) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
          fd_ = fd;
          return true;
        }
      } else if (errno != EWOULDBLOCK && errno != EINTR) {
        ::close(fd);
        return false;
      }
      ::close(fd);
      if (deadline.hasExpired()) return false;
      ::poll(nullptr, 0, kRetryMilliseconds);
    }
  }

  void Unlock() {
    if (fd_ < 0) return;
    ::unlink(path_.constData());
    ::close(fd_);
    fd_ = -1;
  }

 private:
  QByteArray path_;
  int fd_ = -1;
};

bool MakeAddress(const QByteArray& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  if (path.isEmpty() || static_cast<std::size_t>(path.size()) >= sizeof address.sun_path)
    return false;
  std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
  return true;
}

// A connection to the socket at path, or -1 when nobody answers there within timeoutMs.
int Connect(const QByteArray& path, int timeoutMs) {
  sockaddr_un address{};
  if (!MakeAddress(path, address)) return -1;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  const QDeadlineTimer deadline(timeoutMs);
  for (;;) {
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return fd;
    // A full queue of waiting connections is worth another try; anything else means nobody
    // listens there.
    if ((errno != EAGAIN && errno != EINTR) || deadline.hasExpired()) break;
    ::poll(nullptr, 0, kRetryMilliseconds);
  }
  ::close(fd);
  return -1;
}

// Writes request over the connected socket fd and closes it.
bool Deliver(int fd, const QByteArray& request, int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  qsizetype written = 0;
  bool ok = true;
  while (ok && written < request.size()) {
    const ssize_t n = ::send(fd, request.constData() + written,
                             static_cast<std::size_t>(request.size() - written), MSG_NOSIGNAL);
    if (n > 0) {
      written += n;
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd ready{fd, POLLOUT, 0};
      ok = ::poll(&ready, 1, static_cast<int>(deadline.remainingTime())) > 0;
    } else {
      ok = false;
    }
  }
  ::close(fd);
  return ok;
}

// A listening socket at path that only the user can reach, or -1.
int ListenAt(const QByteArray& path) {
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
  if (::chmod(path.constData(), kUserOnlySocket) != 0 || ::listen(fd, kListenBacklog) != 0) {
    ::close(fd);
    ::unlink(path.constData());
    return -1;
  }
  return fd;
}

}  // namespace

QString OpenFailuresMessage(std::span<const DocumentManager::OpenFailure> failures) {
  if (failures.size() == 1)
    return FileErrorText(failures.front().error, FileAction::Open, failures.front().path);
  QStringList parts;
  for (std::size_t i = 0; i < failures.size() && i < kNamedOpenFailures; ++i)
    parts.append(FileErrorText(failures[i].error, FileAction::Open, failures[i].path, true));
  if (failures.size() > kNamedOpenFailures)
    parts.append(FormatLoadText(ids::kStrMoreFailures,
                                QString::number(failures.size() - kNamedOpenFailures)));
  return parts.join(QStringLiteral("\n\n"));
}

OpenRequestQueue::OpenRequestQueue(OpenFunction open, ReportFunction report, QObject* parent)
    : QObject(parent), open_(std::move(open)), report_(std::move(report)) {}

void OpenRequestQueue::Add(const QByteArray& path) {
  if (waiting_.size() >= kMaxWaitingOpenRequests ||
      std::find(waiting_.begin(), waiting_.end(), path) != waiting_.end())
    return;
  waiting_.push_back(path);
  if (running_ || scheduled_) return;
  scheduled_ = true;
  QMetaObject::invokeMethod(
      this, [this] { Run(); }, Qt::QueuedConnection);
}

void OpenRequestQueue::Run() {
  scheduled_ = false;
  if (running_) return;
  running_ = true;
  while (!waiting_.empty()) {
    const std::deque<QByteArray> round = std::exchange(waiting_, {});
    std::vector<DocumentManager::OpenFailure> failures;
    for (const QByteArray& path : round)
      if (std::optional<DocumentManager::OpenFailure> failure = open_(path))
        failures.push_back(std::move(*failure));
    // The message runs the event loop: what arrives meanwhile is the next round.
    if (!failures.empty()) report_(failures);
  }
  running_ = false;
}

QString OpenRequestServerName() {
  const QString name = QStringLiteral("kelvora-%1").arg(static_cast<qulonglong>(getuid()));
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir())
    return QDir(runtime).filePath(name);
  return name;
}

// One accepted connection: what it sent so far, until it closes, sends too much or takes
// too long.
class OpenRequestServer::Connection : public QObject {
 public:
  Connection(int fd, OpenRequestServer* server)
      : QObject(server), fd_(fd), notifier_(new QSocketNotifier(fd, QSocketNotifier::Read, this)) {
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, server, [server, this] { server->Finish(this, true); });
    timer->start(kOpenRequestTimeoutMs);
    connect(notifier_, &QSocketNotifier::activated, server, [server, this] {
      if (ReadAvailable()) server->Finish(this, false);
    });
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() override { Close(); }

  // Reads what has arrived; true once the peer has closed or sent more than a request holds.
  bool ReadAvailable() {
    char chunk[kReadChunkBytes];
    while (fd_ >= 0 && request_.size() <= kMaxRequestBytes) {
      const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
      if (n > 0) {
        request_.append(chunk, n);
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        return false;
      } else {
        return true;  // closed, or broken, which ends it the same way
      }
    }
    return true;
  }

  void Close() {
    if (fd_ < 0) return;
    notifier_->setEnabled(false);
    ::close(fd_);
    fd_ = -1;
  }

  // True the first time only: a connection is finished once.
  bool StartFinishing() { return !std::exchange(finishing_, true); }
  const QByteArray& Request() const { return request_; }

 private:
  int fd_;
  QSocketNotifier* notifier_;
  QByteArray request_;
  bool finishing_ = false;
};

OpenRequestServer::OpenRequestServer(QObject* parent) : QObject(parent) {}

OpenRequestServer::~OpenRequestServer() {
  if (listening_ < 0) return;
  delete notifier_;
  ::close(listening_);
  ::unlink(path_.constData());
}

OpenRequestServer::ListenResult OpenRequestServer::Listen(const QByteArray& request,
                                                          const QString& name) {
  if (listening_ >= 0) return ListenResult::Listening;
  // Listening replaces whatever socket has the name, so first ask whether an instance answers
  // there. A name without a folder lives in the temporary folder.
  const QByteArray path =
      QFile::encodeName(QDir::isAbsolutePath(name) ? name : QDir::temp().filePath(name));
  NameLock lock(path + ".lock");
  lock.TryLock(kOpenRequestTimeoutMs);
  int peer = Connect(path, kOpenRequestTimeoutMs / 5);
  // Without a runtime folder the name is in the shared temporary folder, where another user
  // could listen under it: a file path is handed only to a program of the same user.
  if (peer >= 0 && PeerUid(peer) != static_cast<long long>(getuid())) {
    ::close(peer);
    return ListenResult::Failed;
  }
  if (peer >= 0) {
    lock.Unlock();
    return Deliver(peer, request, kOpenRequestTimeoutMs) ? ListenResult::HandedOver
                                                         : ListenResult::Failed;
  }
  // Nobody answers: a socket left by a program that ended without closing it goes.
  ::unlink(path.constData());
  listening_ = ListenAt(path);
  if (listening_ < 0) return ListenResult::Failed;
  path_ = path;
  notifier_ = new QSocketNotifier(listening_, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &OpenRequestServer::OnNewConnection);
  return ListenResult::Listening;
}

bool OpenRequestServer::IsListening() const { return listening_ >= 0; }

void OpenRequestServer::OnNewConnection() {
  for (;;) {
    // A flood of connections waits in the socket's queue, not in our memory.
    if (connections_ >= kMaxOpenConnections) {
      notifier_->setEnabled(false);
      return;
    }
    const int fd = ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) {
        // Out of descriptors, say: the waiting connection is tried again a little later
        // rather than at once and again.
        notifier_->setEnabled(false);
        QTimer::singleShot(kAcceptRetryMilliseconds, notifier_,
                           [notifier = notifier_] { notifier->setEnabled(true); });
      }
      return;  // nothing more waiting
    }
    if (PeerUid(fd) != static_cast<long long>(getuid())) {
      ::close(fd);
      continue;
    }
    ++connections_;
    auto* connection = new Connection(fd, this);
    // The peer may have written and gone before the connection was taken.
    if (connection->ReadAvailable()) Finish(connection, false);
  }
}

void OpenRequestServer::Finish(Connection* connection, bool timedOut) {
  if (!connection->StartFinishing()) return;
  if (!timedOut) connection->ReadAvailable();
  connection->Close();
  const QByteArray request = connection->Request();
  connection->deleteLater();
  if (connections_-- == kMaxOpenConnections) {
    notifier_->setEnabled(true);
    // Connections that came while we were full are taken now, not at the next one.
    QMetaObject::invokeMethod(
        this, [this] { OnNewConnection(); }, Qt::QueuedConnection);
  }
  // Too long to be a request, or too slow: it is ignored.
  if (timedOut || request.size() > kMaxRequestBytes) return;
  if (request.isEmpty()) {
    emit activateRequested();
  } else if (const std::optional<std::string> path = ParseOpenRequest(
                 std::string_view(request.constData(), static_cast<std::size_t>(request.size())))) {
    emit openRequested(QByteArray::fromStdString(*path));
  }
}

}  // namespace kelvora
