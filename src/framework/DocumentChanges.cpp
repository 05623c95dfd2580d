// The document manager and the files of its documents: saving only over what a document knows
// of its file, what the file watch reads, and the answers to the question about a change.
#include <QApplication>
#include <QTimer>
#include <utility>

#include "framework/DocumentManager.h"
#include "framework/DocumentQuestions.h"
#include "framework/Texts.h"

namespace kelvora {
namespace {

// How long files read while a dialog waits for an answer wait to be read again.
constexpr int kRecheckDelayMs = 500;

}  // namespace

void DocumentManager::SetChangeEventCheck(FileWatch::EventCheck sendsEvents) {
  watch_.reset();
  watch_ = std::make_unique<FileWatch>(
      [this](std::vector<FileWatch::Read> reads) { OnFilesRead(std::move(reads)); }, nullptr,
      std::move(sendsEvents));
  // What the files were known as was read in the rounds of the watch before.
  for (const std::unique_ptr<Entry>& entry : entries_) entry->knownSince = 0;
  UpdateWatches();
}

void DocumentManager::Know(Document* document, FileIdentity identity) {
  document->SetIdentity(std::move(identity));
  if (Entry* entry = Find(document)) {
    entry->knownSince = watch_->LastRound();
    entry->askedAbout.reset();
  }
}

// path is a copy: it may be the document's own, which MarkSaved sets.
bool DocumentManager::SaveAt(Document* document, const std::filesystem::path path,
                             std::optional<FileIdentity> expected) {
  for (;;) {
    FileIdentity written;
    const FileError error = document->Save(path, expected ? &*expected : nullptr, &written);
    if (error == FileError::None) {
      MarkSaved(document, path, std::move(written));
      return true;
    }
    if (error != FileError::ChangedOnDisk) {
      ShowFileError(dialogs_, MessageParent(), error, FileAction::Save, FromFsPath(path));
      return false;
    }
    FileIdentity now = IdentityOfFile(path);
    const ChangeAnswer answer = AskAboutChange(dialogs_, MessageParent(), FromFsPath(path));
    Entry* entry = Find(document);
    if (ending_ || entry == nullptr) return false;
    switch (answer) {
      case ChangeAnswer::KeepMine:
        // Over what the user was asked about; another change meanwhile asks again.
        expected = std::move(now);
        continue;
      case ChangeAnswer::TakeFromDisk:
        return TakeFromDisk(document, now, true);
      case ChangeAnswer::Cancel:
        entry->askedAbout = std::move(now);
        return false;
    }
  }
}

void DocumentManager::UpdateWatches() {
  if (!watch_) return;
  std::vector<std::filesystem::path> files;
  for (const std::unique_ptr<Entry>& entry : entries_)
    if (!entry->document->Path().empty()) files.push_back(entry->document->Path());
  watch_->SetFiles(files);
}

std::uint64_t DocumentManager::CheckFiles() { return watch_ ? watch_->LookNow() : 0; }

void DocumentManager::OnFilesRead(std::vector<FileWatch::Read> reads) {
  if (ending_) return;
  // Not under a dialog that waits for an answer: once it has gone.
  if (asking_ || QApplication::activeModalWidget() != nullptr) {
    std::vector<std::filesystem::path> again;
    for (const FileWatch::Read& read : reads) again.push_back(read.file);
    QTimer::singleShot(kRecheckDelayMs, this, [this, again] {
      if (watch_) watch_->Look(again);
    });
    return;
  }
  asking_ = true;
  const std::uint64_t round = reads.empty() ? 0 : reads.front().round;
  std::vector<std::filesystem::path> stale;
  for (FileWatch::Read& read : reads) {
    Entry* entry = FindAt(read.file);
    if (entry == nullptr) continue;
    // Read before the document last saved or read its file: what it read may be older.
    if (read.round <= entry->knownSince) {
      stale.push_back(read.file);
      continue;
    }
    Document* document = entry->document.get();
    if (!read.identity.exists) continue;  // nothing to read; saving makes it again
    if (!ChangedSince(document->Identity(), read.identity)) {
      entry->askedAbout.reset();
      continue;
    }
    if (!document->IsModified()) {
      TakeFromDisk(document, read.identity, false);
      continue;
    }
    if (entry->askedAbout == read.identity) continue;  // Cancel, and no change since
    ResolveChange(document, std::move(read.identity));
    if (ending_) break;
  }
  asking_ = false;
  if (!stale.empty() && watch_) watch_->Look(stale);
  emit filesChecked(round);
}

void DocumentManager::ResolveChange(Document* document, FileIdentity now) {
  Entry* entry = Find(document);
  if (entry == nullptr) return;
  entry->askedAbout = now;
  const ChangeAnswer answer = AskAboutChange(dialogs_, MessageParent(), PathOf(*document));
  if (ending_ || Find(document) == nullptr) return;
  switch (answer) {
    case ChangeAnswer::KeepMine:
      SaveAt(document, document->Path(), std::move(now));
      break;
    case ChangeAnswer::TakeFromDisk:
      TakeFromDisk(document, now, true);
      break;
    case ChangeAnswer::Cancel:
      break;
  }
}

bool DocumentManager::TakeFromDisk(Document* document, const FileIdentity& now, bool tell) {
  // A file that holds no day now keeps the day as it was, and saving over it asks.
  if (const FileError error = document->Decode(now.bytes); error != FileError::None) {
    if (tell) ShowFileError(dialogs_, MessageParent(), error, FileAction::Open, PathOf(*document));
    return false;
  }
  document->SetModified(false);
  Know(document, now);
  KeepRecord(document);
  if (DocumentView* view = ViewOf(document)) view->OnReloaded();
  return true;
}

}  // namespace kelvora
