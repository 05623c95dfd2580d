/*
 * Builds the texts from string resources and file paths. The questions and plain messages go
 * straight to ShowMessage, while the journal and unreadable-record functions only return text, so
 * their caller chooses when to show it.
 */
#include "framework/DocumentQuestions.h"

#include "framework/MessageBox.h"
#include "framework/Texts.h"
#include "ids/StringIds.h"

namespace kelvora {

MessageResult AskToSaveChanges(Dialogs& dialogs, QWidget* parent, const QString& path) {
  // An empty path has no name to shorten, so the untitled text stands in for it.
  const QString shown = path.isEmpty() ? LoadText(ids::kStrUntitled) : ShortenedPath(path);
  return ShowMessage(dialogs, parent, FormatLoadText(ids::kStrSaveChanges, shown),
                     MessageButtons::YesNoCancel, MessageIcon::Exclamation);
}

ChangeAnswer AskAboutChange(Dialogs& dialogs, QWidget* parent, const QString& path) {
  switch (ShowMessage(dialogs, parent, FormatLoadText(ids::kStrChangedOnDisk, ShortenedPath(path)),
                      MessageButtons::KeepTakeCancel, MessageIcon::Exclamation)) {
    // The keep and take buttons answer as Yes and No, so their order in KeepTakeCancel matters
    // here.
    case MessageResult::Yes:
      return ChangeAnswer::KeepMine;
    case MessageResult::No:
      return ChangeAnswer::TakeFromDisk;
    // Any other result counts as Cancel, so neither version is given up without a clear choice.
    default:
      return ChangeAnswer::Cancel;
  }
}

void ShowFileError(Dialogs& dialogs, QWidget* parent, FileError error, FileAction action,
                   const QString& path) {
  ShowMessage(dialogs, parent, FileErrorText(error, action, path), MessageButtons::Ok,
              MessageIcon::Exclamation);
}

void ShowFailedToCreate(Dialogs& dialogs, QWidget* parent) {
  ShowMessage(dialogs, parent, LoadText(ids::kStrFailedToCreate), MessageButtons::Ok,
              MessageIcon::Exclamation);
}

QString JournalFaultText(JournalFault fault, const QString& folder) {
  const QString shown = ShortenedPath(folder);
  // Stands for Refused, and for any value the switch does not name.
  int reason = ids::kStrJournalRefused;
  switch (fault) {
    case JournalFault::None:
      return FormatLoadText(ids::kStrJournalWorks, shown);
    case JournalFault::DiskFull:
      reason = ids::kStrJournalDiskFull;
      break;
    case JournalFault::NotPrivate:
      reason = ids::kStrJournalNotPrivate;
      break;
    case JournalFault::Gone:
      reason = ids::kStrJournalGone;
      break;
    case JournalFault::Refused:
      break;
  }
  // Three lines: for DiskFull, the failure with the folder, the disk-full reason, then the advice.
  return FormatLoadText(ids::kStrJournalFails, shown) + u'\n' + LoadText(reason) + u'\n' +
         LoadText(ids::kStrJournalAdvice);
}

QString UnreadableRecordsText(const QStringList& names, const QString& folder) {
  // The second line break leaves a blank line above the names, which follow one to a line.
  return FormatLoadText(ids::kStrUnreadableRecords, ShortenedPath(folder)) + u'\n' + u'\n' +
         names.join(u'\n');
}

}  // namespace kelvora
