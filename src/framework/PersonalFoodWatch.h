// The run's personal food file watched while the program runs: the foods added at its end and
// the lines rewritten in place as the same food are read at once and told, any other change is
// said once.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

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

  // Looks at the file now, as the watch does shortly after the file or its folder changed,
  // and as the program does right after writing the file itself: added foods are told
  // (foodsAdded), foods rewritten in place too (foodsRewritten); any other change is said
  // once, "%1 has been changed other than by adding foods at its end. ...", once no dialog
  // that waits for an answer is open, and the file is not watched any more.
  void Check();

 signals:
  // count foods, from code first on, are named now.
  void foodsAdded(FoodCode first, int count);
  // The foods of codes have other values or another portion now.
  void foodsRewritten(const std::vector<kelvora::FoodCode>& codes);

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
