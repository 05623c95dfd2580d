// The file dialogs for opening and saving days, through the run's Dialogs (Dialogs.h).
#pragma once

#include <QString>

#include "framework/Dialogs.h"

class QWidget;

namespace kelvora {

// The chosen path, or empty when the user cancels. The Open dialog accepts existing files
// only; the Save dialog asks before replacing a file and adds defaultSuffix (without
// its dot) to a name without an extension. A chosen name that is not valid text (the dialog
// cannot carry it) is refused with a message and gives empty. Where the answer comes without
// a dialog, the caller still adds a missing extension on Save.
QString GetOpenFilePath(Dialogs& dialogs, QWidget* parent, const QString& filter);
QString GetSaveFilePath(Dialogs& dialogs, QWidget* parent, const QString& filter,
                        const QString& initialPath, const QString& defaultSuffix);

}  // namespace kelvora
