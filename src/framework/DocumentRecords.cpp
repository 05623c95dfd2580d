// The document manager's recovery records: the record of each changed day, written after its
// edits, and the days restored from the records of a run that has ended.
#include <algorithm>
#include <utility>

#include "day/RecoveryJournal.h"
#include "food/FoodTable.h"
#include "framework/DocumentManager.h"
#include "framework/Texts.h"

namespace kelvora {

bool DocumentManager::SetRecoveryJournal(std::unique_ptr<RecoveryJournal> journal) {
  return recovery_->Use(std::move(journal));
}

void DocumentManager::KeepRecord(Document* document) {
  const Entry* entry = Find(document);
  if (!recovery_->IsKeeping() || ending_ || entry == nullptr) return;
  if (!document->IsModified()) {
    recovery_->Remove(entry->slot);
    return;
  }
  RecoveryRecord record;
  record.file = document->Path();
  record.title = document->Title();
  const int part = entry->view ? entry->view->ShownPart() : 0;
  record.meal = std::clamp(part, 0, kMealCount - 1);
  record.fileAsKnown = document->Identity();
  if (document->Encode(record.day) != FileError::None) return;
  recovery_->Write(entry->slot, std::move(record));
}

void DocumentManager::WriteRecords() {
  if (!recovery_->IsKeeping() || ending_) return;
  for (Document* document : Documents())
    if (document->IsModified()) KeepRecord(document);
  recovery_->Flush();
}

void DocumentManager::KeepRecordsAndEnd() {
  WriteRecords();
  ending_ = true;
  recovery_->StopTelling();
}

Document* DocumentManager::RestoreDocument(const RecoveryRecord& record) {
  std::unique_ptr<Document> document = MakeDocument();
  if (!document || document->Decode(record.day) != FileError::None) return nullptr;
  document->SetPath(record.file);
  // A record that does not tell what the file held takes any file there for a changed one.
  document->SetIdentity(record.fileAsKnown.value_or(FileIdentity{}));
  document->SetModified(true);
  QString title = record.file.empty() ? QString::fromStdString(record.title)
                                      : FromFsPath(record.file.filename());
  // New days made after it do not take its name.
  if (title.startsWith(template_.docName)) {
    bool isNumber = false;
    const int number = title.mid(template_.docName.size()).toInt(&isNumber);
    if (isNumber && number >= nextNumber_) nextNumber_ = number + 1;
  }
  if (title.isEmpty()) title = template_.docName + QString::number(nextNumber_++);
  document->SetTitle(title.toStdString());
  Document* restored = Adopt(std::move(document));
  if (DocumentView* view = ViewOf(restored)) view->ShowPart(record.meal);
  // Changed while the program was down: asked before anything is written.
  if (!record.file.empty()) {
    FileIdentity now = IdentityOfFile(record.file);
    if (now.exists && ChangedSince(restored->Identity(), now))
      ResolveChange(restored, std::move(now));
  }
  if (Find(restored) == nullptr) return nullptr;
  KeepRecord(restored);
  UpdateWatches();
  return restored;
}

}  // namespace kelvora
