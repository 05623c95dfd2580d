#include "framework/DocumentRecovery.h"

#include <QApplication>
#include <QTimer>
#include <utility>

#include "day/RecoveryWriter.h"
#include "framework/DocumentQuestions.h"
#include "framework/MessageBox.h"
#include "framework/Texts.h"
#include "framework/ThreadWake.h"
#include "ids/StringIds.h"

namespace kelvora {
namespace {

// How often a message waiting for another dialog to be answered looks again.
constexpr int kMessageRetryMs = 300;

}  // namespace

DocumentRecovery::DocumentRecovery(Dialogs& dialogs, std::function<QWidget*()> messageParent,
                                   QObject* parent)
    : QObject(parent),
      dialogs_(dialogs),
      messageParent_(std::move(messageParent)),
      faultChanged_(new ThreadWake(
          [this] {
            if (writer_) Tell(writer_->Fault());
          },
          this)) {}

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
  // Told on the writer's thread, asked for on this one; the writer goes before the wake.
  writer_ =
      std::make_unique<RecoveryWriter>(*journal_, [this](JournalFault) { faultChanged_->Wake(); });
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
  messages_.push_back({JournalFaultText(fault, folder_), fault != JournalFault::None});
  ShowMessages();
}

void DocumentRecovery::ShowMessages() {
  // Not under a dialog that waits for an answer, nor inside another message of this kind.
  if (QApplication::activeModalWidget() != nullptr) {
    QTimer::singleShot(kMessageRetryMs, this, &DocumentRecovery::ShowMessages);
    return;
  }
  while (!messages_.empty() && !quiet_) {
    const Message message = messages_.front();
    messages_.erase(messages_.begin());
    ShowMessage(dialogs_, messageParent_(), message.text, MessageButtons::Ok,
                message.warning ? MessageIcon::Exclamation : MessageIcon::None);
  }
}

}  // namespace kelvora
