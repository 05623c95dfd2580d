// One running instance per user. Later starts hand their day file to it over a local socket
// that only the user can reach: the text [open("FILE")] with FILE an absolute path, or
// nothing at all, which asks the running instance to come to the front.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <optional>

class QSocketNotifier;

namespace kelvora {

inline constexpr qsizetype kMaxOpenRequestBytes = 64 * 1024;
inline constexpr int kOpenRequestTimeoutMs = 5000;

// [open("path")]
QByteArray OpenRequestText(const QString& absolutePath);
// The path of a well-formed request: everything between [open(" and ")], valid UTF-8,
// an absolute path without NUL or line breaks. Anything else gives nothing.
std::optional<QString> ParseOpenRequest(const QByteArray& text);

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
  void openRequested(const QString& path);
  void activateRequested();

 private:
  class Connection;

  void OnNewConnection();
  void Finish(Connection* connection, bool timedOut);

  int listening_ = -1;  // the listening socket, or -1
  QByteArray path_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace kelvora
