// One running instance per user. Later starts hand their day file to it over a local socket
// that only the user can reach (shell/LocalSocket.h): the text [open("FILE")] of
// shell/OpenRequest.h with FILE an absolute path, or nothing at all, which asks the running
// instance to come to the front.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

namespace kelvora {

inline constexpr int kOpenRequestTimeoutMs = 5000;
// Connections read at once; later ones wait in the socket's queue until one is done.
inline constexpr int kMaxOpenConnections = 16;

// $XDG_RUNTIME_DIR/kelvora-<uid> when there is a runtime folder, else kelvora-<uid>,
// which lives in the temporary folder.
QString OpenRequestServerName();

class OpenRequestServer : public QObject {
  Q_OBJECT
 public:
  enum class ListenResult {
    Listening,   // this program is the instance now
    HandedOver,  // an instance answered and took the request
    Failed,      // no instance answered and the socket could not be made
  };

  explicit OpenRequestServer(QObject* parent = nullptr);
  // Closes the socket and removes its name.
  ~OpenRequestServer() override;

  // Becomes the instance unless one answers at name; when one does, request (possibly empty)
  // goes to it over that connection. A socket left by a program that ended without closing
  // it is removed. A lock file beside the socket keeps two starts from deciding at once.
  ListenResult Listen(const QByteArray& request, const QString& name = OpenRequestServerName());
  bool IsListening() const;

 signals:
  // path is the file system's bytes, which need not be valid UTF-8.
  void openRequested(const QByteArray& path);
  void activateRequested();

 private:
  class Connection;

  void OnNewConnection();
  void Finish(Connection* connection, bool timedOut);

  int listening_ = -1;   // the listening socket, or -1
  int connections_ = 0;  // connections being read
  QByteArray path_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace kelvora
