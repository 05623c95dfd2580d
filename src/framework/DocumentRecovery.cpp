#include "framework/DocumentRecovery.h"

#include <QApplication>
#include <QMetaObject>
#include <QTimer>
#include <utility>

#include "day/RecoveryWriter.h"
#include "framework/DocumentQuestions.h"
#include "framework/MessageBox.h"
#include "framework/Texts.h"
#include "ids/StringIds.h"

namespace kelvora {
namespace {

// How often a message waiting for another dialog to be answered looks again.
constexpr int kMessageRetryMs = 300;

}  // namespace

DocumentRecovery::DocumentRecovery(Dialogs& dialogs, std::function<QWidget*()> messageParent,
                                   QObject* parent)
    : QObject(parent), dialogs_(dialogs), messageParent_(std::move(messageParent)) {}

DocumentRecovery::~DocumentRecovery() { writer_.reset(); }

bool DocumentRecovery::Use(std::unique_ptr<RecoveryJournal> journal) {
  writer_.reset();
  journal_.reset();
  if (!journal) return false;
  folder_ = FromFsPath(journal->Folder());
  if (!journal->IsOpen()) {
    if (const JournalFault fault = journal->Open(); fault != JournalFault::None) {
      Tell(fault);
      return false;
    }
  }
  journal_ = std::move(journal);
  // Told on the writer's thread; the writer goes before this object does, and what is on its
  // way to it then goes with it.
  writer_ = std::make_unique<RecoveryWriter>(*journal_, [this](JournalFault fault) {
    QMetaObject::invokeMethod(
        this, [this, fault] { Tell(fault); }, Qt::QueuedConnection);
  });
  return true;
}

void DocumentRecovery::Write(int slot, RecoveryRecord record) {
  if (writer_) writer_->Write(slot, std::move(record));
}

void DocumentRecovery::Remove(int slot) {
  if (writer_) writer_->Remove(slot);
}

void DocumentRecovery::Flush() {
  if (writer_) writer_->Flush();
}

QString DocumentRecovery::Status() const {
  return fault_ == JournalFault::None ? QString() : LoadText(ids::kStrJournalStatus);
}

void DocumentRecovery::Tell(JournalFault fault) {
  if (fault == fault_) return;
  // Once when it begins and once when it ends; another reason on the way is the status's.
  const bool beginsOrEnds = fault == JournalFault::None || fault_ == JournalFault::None;
  fault_ = fault;
  emit statusChanged(Status());
  if (quiet_ || !beginsOrEnds) return;
  messages_.append(JournalFaultText(fault, folder_));
  ShowMessages();
}

void DocumentRecovery::ShowMessages() {
  // Not under a dialog that waits for an answer, nor inside another message of this kind.
  if (QApplication::activeModalWidget() != nullptr) {
    QTimer::singleShot(kMessageRetryMs, this, &DocumentRecovery::ShowMessages);
    return;
  }
  while (!messages_.isEmpty() && !quiet_) {
    const QString text = messages_.takeFirst();
    ShowMessage(dialogs_, messageParent_(), text, MessageButtons::Ok, MessageIcon::Exclamation);
  }
}

}  // namespace kelvora
