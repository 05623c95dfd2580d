/*
 * Gathers paths to open and works them off in rounds. Add puts a path in waiting_ and posts at
 * most one Run. Run opens a round in order, reports its failures together and repeats until
 * waiting_ stays empty.
 */
#include "app/OpenRequestQueue.h"

#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

#include "base/FileError.h"
#include "framework/Texts.h"
#include "ids/StringIds.h"

namespace kelvora {

QString OpenFailuresMessage(std::span<const DocumentManager::OpenFailure> failures) {
  if (failures.size() == 1)
    return FileErrorText(failures.front().error, FileAction::Open, failures.front().path);
  QStringList parts;
  for (std::size_t i = 0; i < failures.size() && i < kNamedOpenFailures; ++i)
    parts.append(FileErrorText(failures[i].error, FileAction::Open, failures[i].path, true));
  // Five failures give three messages and a last part counting 2; exactly three give no such part.
  if (failures.size() > kNamedOpenFailures)
    parts.append(FormatLoadText(ids::kStrMoreFailures,
                                QString::number(failures.size() - kNamedOpenFailures)));
  return parts.join(QStringLiteral("\n\n"));
}

OpenRequestQueue::OpenRequestQueue(OpenFunction open, ReportFunction report, QObject* parent)
    : QObject(parent), open_(std::move(open)), report_(std::move(report)) {}

void OpenRequestQueue::Add(const QByteArray& path) {
  // Only waiting paths are compared, so one already taken into the current round can be queued
  // again.
  if (waiting_.size() >= kMaxWaitingOpenRequests ||
      std::find(waiting_.begin(), waiting_.end(), path) != waiting_.end())
    return;
  waiting_.push_back(path);
  // During a run the loop in Run finds the new path itself.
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
    // Emptying waiting_ first lets Add change it during open_ or report_ without disturbing the
    // iteration over round.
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

}  // namespace kelvora
