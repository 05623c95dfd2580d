// The run's personal food file watched while the program runs: the foods added at its end are
// read at once and told, a change anywhere else is said once.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "food/FoodTable.h"

class QFileSystemWatcher;
class QTimer;
class QWidget;

namespace kelvora {

class Dialogs;
class PersonalFoodFile;

class PersonalFoodWatch : public QObject {
  Q_OBJECT
 public:
  // file and dialogs outlive the watch. Watches the file and its folder (where it may come
  // back, or come first, by a rename).
  PersonalFoodWatch(PersonalFoodFile& file, Dialogs& dialogs, QObject* parent = nullptr);

  // The window the message about a change is shown over (null: none).
  void SetMessageParent(std::function<QWidget*()> parent) { messageParent_ = std::move(parent); }

  // Looks at the file now, as the watch does shortly after the file or its folder changed:
  // added foods are told (foodsAdded); a change elsewhere than at its end is said once,
  // "%1 has been changed other than by adding foods at its end. ...", once no dialog that
  // waits for an answer is open, and the file is not watched any more.
  void Check();

 signals:
  // count foods, from code first on, are named now.
  void foodsAdded(FoodCode first, int count);

 private:
  void Watch();
  void TellChange();

  PersonalFoodFile& file_;
  Dialogs& dialogs_;
  std::function<QWidget*()> messageParent_;
  QString path_;  // absolute
  QFileSystemWatcher* watcher_;
  QTimer* checkTimer_;
  bool changeToTell_ = false;
  bool followed_ = true;
};

}  // namespace kelvora
