/*
 * Watcher events start a single-shot timer whose timeout runs Check, and each further event
 * restarts it, so a burst of changes leads to one reading. Check has the food file refresh itself,
 * turns the growth it reports into signals, and then either renews the watch or ends it for good
 * and leaves one message to TellChange. The same timer brings Check back while a modal dialog
 * holds that message up.
 */
#include "framework/PersonalFoodWatch.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

#include "food/PersonalFoodFile.h"
#include "framework/FileWatch.h"
#include "framework/MessageBox.h"
#include "framework/Texts.h"
#include "ids/StringIds.h"

namespace kelvora {

PersonalFoodWatch::PersonalFoodWatch(PersonalFoodFile& file, Dialogs& dialogs, QObject* parent)
    : QObject(parent),
      file_(file),
      dialogs_(dialogs),
      path_(QDir::cleanPath(QFileInfo(FromFsPath(file.Path())).absoluteFilePath())),
      watcher_(new QFileSystemWatcher(this)),
      checkTimer_(new QTimer(this)) {
  checkTimer_->setSingleShot(true);
  // As long after a change as the watch of the open days waits, for the same reasons.
  checkTimer_->setInterval(FileWatch::kDelay);
  connect(checkTimer_, &QTimer::timeout, this, &PersonalFoodWatch::Check);
  connect(watcher_, &QFileSystemWatcher::fileChanged, checkTimer_, qOverload<>(&QTimer::start));
  connect(watcher_, &QFileSystemWatcher::directoryChanged, checkTimer_,
          qOverload<>(&QTimer::start));
  Watch();
}

void PersonalFoodWatch::Watch() {
  // A file replaced by a rename leaves the watch list; its folder's watch sees the new one.
  QStringList paths{QFileInfo(path_).absolutePath()};
  if (QFileInfo::exists(path_)) paths.append(path_);
  QStringList missing;
  for (const QString& path : paths)
    if (!watcher_->files().contains(path) && !watcher_->directories().contains(path))
      missing.append(path);
  // Adds just the paths not yet watched, so it can run after each Check; QFileSystemWatcher warns
  // about an empty list.
  if (!missing.isEmpty()) watcher_->addPaths(missing);
}

void PersonalFoodWatch::Check() {
  if (followed_) {
    const PersonalFoodsGrowth growth = file_.Refresh();
    // The file counts its foods from 0, the signals carry codes: first 3 and added 2 announce
    // kFirstPersonalCode + 3 and the code after it.
    if (growth.added > 0)
      emit foodsAdded(static_cast<FoodCode>(kFirstPersonalCode + growth.first),
                      static_cast<int>(growth.added));
    if (!growth.rewritten.empty()) {
      std::vector<FoodCode> codes;
      codes.reserve(growth.rewritten.size());
      for (std::size_t index : growth.rewritten)
        codes.push_back(static_cast<FoodCode>(kFirstPersonalCode + index));
      emit foodsRewritten(codes);
    }
    if (growth.changedElsewhere) {
      followed_ = false;
      changeToTell_ = true;
      const QStringList watched = watcher_->files() + watcher_->directories();
      if (!watched.isEmpty()) watcher_->removePaths(watched);
    } else {
      Watch();
    }
  }
  // Reached with followed_ false too: a retry then skips the file and has just the message left to
  // deliver.
  TellChange();
}

void PersonalFoodWatch::TellChange() {
  if (!changeToTell_) return;
  // Not under a dialog that waits for an answer: once it has gone.
  if (QApplication::activeModalWidget() != nullptr) {
    checkTimer_->start();
    return;
  }
  // Cleared before the box opens, so a Check that runs while it is open finds nothing to tell.
  changeToTell_ = false;
  ShowMessage(dialogs_, messageParent_ ? messageParent_() : nullptr,
              FormatLoadText(ids::kStrPersonalFoodsChanged, ShortenedPath(path_)));
}

}  // namespace kelvora
