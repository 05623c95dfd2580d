#include "app/OpenRequests.h"

#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLockFile>
#include <QLocalSocket>
#include <QStringDecoder>
#include <QTimer>

namespace kelvora {
namespace {

constexpr char kRequestHead[] = "[open(\"";
constexpr char kRequestTail[] = "\")]";
const char* const kBufferProperty = "kvRequest";
const char* const kFinishedProperty = "kvFinished";

// The uid of the process at the other end of a connected Unix socket, or -1.
long long PeerUid(qintptr descriptor) {
  struct ucred cred{};
  socklen_t length = sizeof cred;
  if (getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0 ||
      length != sizeof cred)
    return -1;
  return static_cast<long long>(cred.uid);
}

// Writes request over a connected socket and closes it.
bool Deliver(QLocalSocket& socket, const QByteArray& request, int timeoutMs) {
  if (!request.isEmpty()) {
    if (socket.write(request) != request.size()) return false;
    while (socket.bytesToWrite() > 0)
      if (!socket.waitForBytesWritten(timeoutMs)) return false;
  }
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(timeoutMs);
  return true;
}

}  // namespace

QByteArray OpenRequestText(const QString& absolutePath) {
  return QByteArray(kRequestHead) + absolutePath.toUtf8() + QByteArray(kRequestTail);
}

std::optional<QString> ParseOpenRequest(const QByteArray& text) {
  const QByteArray head(kRequestHead);
  const QByteArray tail(kRequestTail);
  if (text.size() > kMaxOpenRequestBytes || text.size() <= head.size() + tail.size() ||
      !text.startsWith(head) || !text.endsWith(tail))
    return std::nullopt;
  const QByteArray bytes = text.mid(head.size(), text.size() - head.size() - tail.size());
  if (bytes.contains('\0') || bytes.contains('\n') || bytes.contains('\r')) return std::nullopt;
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString path = decoder(bytes);
  if (decoder.hasError() || !QDir::isAbsolutePath(path)) return std::nullopt;
  return path;
}

QString OpenRequestServerName() {
  const QString name = QStringLiteral("kelvora-%1").arg(static_cast<qulonglong>(getuid()));
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir())
    return QDir(runtime).filePath(name);
  return name;
}

OpenRequestServer::OpenRequestServer(QObject* parent)
    : QObject(parent), server_(new QLocalServer(this)) {
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  connect(server_, &QLocalServer::newConnection, this, &OpenRequestServer::OnNewConnection);
}

OpenRequestServer::~OpenRequestServer() = default;

OpenRequestServer::ListenResult OpenRequestServer::Listen(const QByteArray& request,
                                                          const QString& name) {
  // Listening replaces whatever socket has the name (Qt binds in a private folder and renames
  // the socket into place), so first ask whether an instance answers there.
  const QString lockPath =
      (QDir::isAbsolutePath(name) ? name : QDir::temp().filePath(name)) + QStringLiteral(".lock");
  QLockFile lock(lockPath);
  const bool locked = lock.tryLock(kOpenRequestTimeoutMs);
  QLocalSocket peer;
  peer.connectToServer(name);
  if (peer.waitForConnected(kOpenRequestTimeoutMs / 5)) {
    if (locked) lock.unlock();
    return Deliver(peer, request, kOpenRequestTimeoutMs) ? ListenResult::HandedOver : ListenResult::Failed;
  }
  // Nobody answers: a socket left by a program that ended without closing it goes.
  QLocalServer::removeServer(name);
  const bool listening = server_->listen(name);
  if (locked) lock.unlock();
  return listening ? ListenResult::Listening : ListenResult::Failed;
}

bool OpenRequestServer::IsListening() const { return server_->isListening(); }

void OpenRequestServer::OnNewConnection() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    if (PeerUid(socket->socketDescriptor()) != static_cast<long long>(getuid())) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    socket->setReadBufferSize(kMaxOpenRequestBytes + 1);
    socket->setProperty(kBufferProperty, QByteArray());
    auto* timer = new QTimer(socket);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this, socket] { Finish(socket, true); });
    timer->start(kOpenRequestTimeoutMs);
    auto readMore = [this, socket] {
      if (socket->property(kFinishedProperty).toBool()) return;
      QByteArray buffer = socket->property(kBufferProperty).toByteArray();
      buffer += socket->read(kMaxOpenRequestBytes + 1 - buffer.size());
      socket->setProperty(kBufferProperty, buffer);
      // Too long to be a request: it is ignored.
      if (buffer.size() > kMaxOpenRequestBytes) Finish(socket, false);
    };
    connect(socket, &QLocalSocket::readyRead, this, readMore);
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] { Finish(socket, false); });
    // The peer may have written and gone before the connection was taken.
    if (socket->bytesAvailable() > 0) readMore();
    if (socket->state() == QLocalSocket::UnconnectedState) Finish(socket, false);
  }
}

void OpenRequestServer::Finish(QLocalSocket* socket, bool timedOut) {
  if (socket->property(kFinishedProperty).toBool()) return;  // finished already
  socket->setProperty(kFinishedProperty, true);
  QByteArray request = socket->property(kBufferProperty).toByteArray();
  if (request.size() <= kMaxOpenRequestBytes)
    request += socket->read(kMaxOpenRequestBytes + 1 - request.size());
  socket->abort();
  socket->deleteLater();
  if (timedOut || request.size() > kMaxOpenRequestBytes) return;
  if (request.isEmpty()) {
    emit activateRequested();
  } else if (const std::optional<QString> path = ParseOpenRequest(request)) {
    emit openRequested(*path);
  }
}

}  // namespace kelvora
