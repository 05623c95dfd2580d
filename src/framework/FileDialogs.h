// The file dialogs for opening and saving days; tests answer them through a hook.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace kelvora {

enum class FileDialogMode { Open, Save };

struct FileDialogRequest {
  FileDialogMode mode = FileDialogMode::Open;
  QString filter;       // "Kelvora (*.kv2)"
  QString initialPath;  // the proposed file (Save), or empty
};

// The chosen path, or empty when the user cancels. The Open dialog accepts existing files
// only; the Save dialog asks before replacing a file and adds defaultSuffix (without
// its dot) to a name without an extension. A chosen name that is not valid text (the dialog
// cannot carry it) is refused with a message and gives empty.
QString GetOpenFilePath(QWidget* parent, const QString& filter);
QString GetSaveFilePath(QWidget* parent, const QString& filter, const QString& initialPath,
                        const QString& defaultSuffix);

// While set, the hook answers instead of a dialog: it returns the path the user would have
// chosen, or an empty text for Cancel. The caller still adds a missing extension on Save.
using FileDialogHook = std::function<QString(const FileDialogRequest& request)>;
void SetFileDialogHook(FileDialogHook hook);

}  // namespace kelvora
