#include "framework/FileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include "framework/DialogTemplate.h"
#include "framework/MessageBox.h"
#include "framework/Texts.h"
#include "ids/StringIds.h"

namespace kelvora {
namespace {

QString RunDialog(QFileDialog& dialog) {
  ApplyDialogColours(&dialog);
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList files = dialog.selectedFiles();
  return files.isEmpty() ? QString() : files.front();
}

// The dialog shows a name whose bytes are not valid text with U+FFFD in their place, and
// gives back a path that names no file: that name cannot be used through the dialog. Says
// so, rather than letting the open or save that follows call the file missing, and gives
// what Cancel gives.
QString UsablePath(Dialogs& dialogs, QWidget* parent, const QString& path) {
  if (!path.contains(QChar::ReplacementCharacter) || QFileInfo::exists(path)) return path;
  ShowMessage(dialogs, parent, FormatLoadText(ids::kStrUnusableName, ShortenedPath(path)),
              MessageButtons::Ok, MessageIcon::Exclamation);
  return {};
}

}  // namespace

QString ScreenDialogs::ChooseFile(QWidget* parent, const FileDialogRequest& request) {
  QFileDialog dialog(parent);
  if (request.mode == FileDialogMode::Open) {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(request.filter);
    return RunDialog(dialog);
  }
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(request.filter);
  dialog.setDefaultSuffix(request.defaultSuffix);
  if (!request.initialPath.isEmpty()) {
    const QFileInfo initial(request.initialPath);
    if (initial.isAbsolute()) dialog.setDirectory(initial.absolutePath());
    dialog.selectFile(initial.fileName());
  }
  return RunDialog(dialog);
}

QString GetOpenFilePath(Dialogs& dialogs, QWidget* parent, const QString& filter) {
  return UsablePath(dialogs, parent,
                    dialogs.ChooseFile(parent, {FileDialogMode::Open, filter, {}, {}}));
}

QString GetSaveFilePath(Dialogs& dialogs, QWidget* parent, const QString& filter,
                        const QString& initialPath, const QString& defaultSuffix) {
  return UsablePath(
      dialogs, parent,
      dialogs.ChooseFile(parent, {FileDialogMode::Save, filter, initialPath, defaultSuffix}));
}

}  // namespace kelvora
