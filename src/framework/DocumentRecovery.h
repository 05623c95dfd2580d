// The recovery journal of the open documents and the thread that writes it, and what the user
// is told while it cannot keep their records: a message with the reason and the folder when
// that begins, the status bar for as long as it lasts, and a message when records are kept
// again.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "day/RecoveryJournal.h"

class QWidget;

namespace kelvora {

class Dialogs;
class RecoveryWriter;
class ThreadWake;

class DocumentRecovery : public QObject {
  Q_OBJECT
 public:
  // messageParent gives the window the messages belong to.
  DocumentRecovery(Dialogs& dialogs, std::function<QWidget*()> messageParent,
                   QObject* parent = nullptr);
  // What is asked of the writer is done before it goes; the records stay for the next start.
  ~DocumentRecovery() override;

  // Keeps the records in journal from now on, opening it first when it is not open. A journal
  // that cannot be opened is told as any other fault, and false.
  bool Use(std::unique_ptr<RecoveryJournal> journal);
  // The journal in use, or null.
  RecoveryJournal* Journal() const { return journal_.get(); }
  bool IsKeeping() const { return writer_ != nullptr; }

  // The record of slot (RecoveryWriter), written off this thread.
  void Write(int slot, RecoveryRecord record);
  void Remove(int slot);
  // Waits until every record asked for has been tried.
  void Flush();
  // From now on nothing is told but the status (the run ends without a question).
  void StopTelling() { quiet_ = true; }

  // The status bar's text while records are not kept, else an empty text.
  QString Status() const;

 signals:
  void statusChanged(const QString& status);

 private:
  void Tell(JournalFault fault);
  void ShowMessages();

  Dialogs& dialogs_;
  std::function<QWidget*()> messageParent_;
  QString folder_;
  JournalFault fault_ = JournalFault::None;  // as last told
  bool quiet_ = false;
  struct Message {
    QString text;
    bool warning = true;
  };
  std::vector<Message> messages_;  // to be shown once no other dialog waits for an answer
  ThreadWake* faultChanged_;
  std::unique_ptr<RecoveryJournal> journal_;
  std::unique_ptr<RecoveryWriter> writer_;  // goes before the journal it writes
};

}  // namespace kelvora
