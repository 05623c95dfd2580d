// The questions and messages about documents and their files, each through the run's Dialogs:
// saving changes, a file another program changed, a failed open or save, and a recovery
// journal that cannot keep records.
#pragma once

#include <QString>
#include <QStringList>

#include "base/FileError.h"
#include "day/RecoveryJournal.h"
#include "framework/Dialogs.h"

class QWidget;

namespace kelvora {

// "Save Changes to %1?" (Yes, No or Cancel) for the document at path (empty: never saved).
MessageResult AskToSaveChanges(Dialogs& dialogs, QWidget* parent, const QString& path);

enum class ChangeAnswer { KeepMine, TakeFromDisk, Cancel };
// The question about the file at path, which another program changed while the document had
// changes of its own: keep the document's version (save it over the file), take the file's
// (losing the document's changes), or neither for now.
ChangeAnswer AskAboutChange(Dialogs& dialogs, QWidget* parent, const QString& path);

// The message for error while doing action on path (OK, exclamation icon).
void ShowFileError(Dialogs& dialogs, QWidget* parent, FileError error, FileAction action,
                   const QString& path);
// "Failed to create empty document."
void ShowFailedToCreate(Dialogs& dialogs, QWidget* parent);

// What the user is told when a journal in folder stops keeping records for fault, and when
// it keeps them again (fault None).
QString JournalFaultText(JournalFault fault, const QString& folder);
// The names of unreadable records moved aside to folder.
QString UnreadableRecordsText(const QStringList& names, const QString& folder);

}  // namespace kelvora
