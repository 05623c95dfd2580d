// One running instance per user. Later starts hand their day file to it over a local socket
// that only the user can reach: the text [open("FILE")] of shell/OpenRequest.h with FILE an
// absolute path, or nothing at all, which asks the running instance to come to the front.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "framework/DocumentManager.h"
#include "shell/OpenRequest.h"

class QSocketNotifier;

namespace kelvora {

inline constexpr int kOpenRequestTimeoutMs = 5000;
// Connections read at once; later ones wait in the socket's queue until one is done.
inline constexpr int kMaxOpenConnections = 16;
// Requests that wait while an earlier one is handled; more are dropped.
inline constexpr std::size_t kMaxWaitingOpenRequests = 64;
// Files a message about several failed requests names before "and N more.".
inline constexpr std::size_t kNamedOpenFailures = 3;

// The message for the failures of requests handled together: a single failure gives the
// file's own message; more give the messages of the first kNamedOpenFailures, each naming
// its file, then "and N more.".
QString OpenFailuresMessage(std::span<const DocumentManager::OpenFailure> failures);

// Open requests are handled one after another from the event loop, never one inside the
// other. While the message of a failure is showing (its event loop runs), the requests that
// arrive wait, at most kMaxWaitingOpenRequests of them and each path once; once the box is
// closed they are handled together and their failures reported in one message.
class OpenRequestQueue : public QObject {
 public:
  // open opens one path and gives its failure, if any; report shows the failures of the
  // requests handled together.
  using OpenFunction =
      std::function<std::optional<DocumentManager::OpenFailure>(const QByteArray& path)>;
  using ReportFunction =
      std::function<void(std::span<const DocumentManager::OpenFailure> failures)>;

  OpenRequestQueue(OpenFunction open, ReportFunction report, QObject* parent = nullptr);

  void Add(const QByteArray& path);

 private:
  void Run();

  OpenFunction open_;
  ReportFunction report_;
  std::deque<QByteArray> waiting_;
  bool running_ = false;
  bool scheduled_ = false;
};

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
