// The files later starts of the program ask the running instance to open
// (shell/qt/OpenRequestServer.h): opened one after another, their failures told together.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <span>

#include "framework/DocumentManager.h"

namespace kelvora {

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

}  // namespace kelvora
