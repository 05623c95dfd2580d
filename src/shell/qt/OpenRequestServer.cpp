#include "shell/qt/OpenRequestServer.h"

#include <sys/types.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "shell/LocalSocket.h"
#include "shell/OpenRequest.h"

namespace kelvora {
namespace {

constexpr std::chrono::milliseconds kTimeout{kOpenRequestTimeoutMs};
constexpr int kAcceptRetryMilliseconds = 100;

bool OfThisUser(int fd) { return PeerUid(fd) == static_cast<long long>(getuid()); }

}  // namespace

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
    return fd_ < 0 ||
           kelvora::ReadAvailable(fd_, request_, kMaxOpenRequestBytes) != ReadState::Waiting;
  }

  void Close() {
    if (fd_ < 0) return;
    notifier_->setEnabled(false);
    ::close(fd_);
    fd_ = -1;
  }

  // True the first time only: a connection is finished once.
  bool StartFinishing() { return !std::exchange(finishing_, true); }
  const std::string& Request() const { return request_; }

 private:
  int fd_;
  QSocketNotifier* notifier_;
  std::string request_;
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
  const std::string path =
      QFile::encodeName(QDir::isAbsolutePath(name) ? name : QDir::temp().filePath(name))
          .toStdString();
  NameLock lock(path + ".lock");
  lock.TryLock(kTimeout);
  const int peer = ConnectTo(path, kTimeout / 5);
  // Without a runtime folder the name is in the shared temporary folder, where another user
  // could listen under it: a file path is handed only to a program of the same user.
  if (peer >= 0 && !OfThisUser(peer)) {
    ::close(peer);
    return ListenResult::Failed;
  }
  if (peer >= 0) {
    lock.Unlock();
    return Deliver(peer,
                   std::string_view(request.constData(), static_cast<std::size_t>(request.size())),
                   kTimeout)
               ? ListenResult::HandedOver
               : ListenResult::Failed;
  }
  // Nobody answers: a socket left by a program that ended without closing it goes.
  ::unlink(path.c_str());
  listening_ = ListenAt(path);
  if (listening_ < 0) return ListenResult::Failed;
  path_ = QByteArray::fromStdString(path);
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
    const int fd = AcceptFrom(listening_);
    if (fd < 0) {
      if (errno != EAGAIN && errno != EWOULDBLOCK) {
        // Out of descriptors, say: the waiting connection is tried again a little later
        // rather than at once and again.
        notifier_->setEnabled(false);
        QTimer::singleShot(kAcceptRetryMilliseconds, notifier_,
                           [notifier = notifier_] { notifier->setEnabled(true); });
      }
      return;  // nothing more waiting
    }
    if (!OfThisUser(fd)) {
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
  const std::string request = connection->Request();
  connection->deleteLater();
  if (connections_-- == kMaxOpenConnections) {
    notifier_->setEnabled(true);
    // Connections that came while we were full are taken now, not at the next one.
    QMetaObject::invokeMethod(
        this, [this] { OnNewConnection(); }, Qt::QueuedConnection);
  }
  // Too long to be a request, or too slow: it is ignored.
  if (timedOut || request.size() > kMaxOpenRequestBytes) return;
  if (request.empty()) {
    emit activateRequested();
  } else if (const std::optional<std::string> path = ParseOpenRequest(request)) {
    emit openRequested(QByteArray::fromStdString(*path));
  }
}

}  // namespace kelvora
