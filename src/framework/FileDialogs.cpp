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

FileDialogHook& Hook() {
  static FileDialogHook hook;
  return hook;
}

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
QString UsablePath(QWidget* parent, const QString& path) {
  if (!path.contains(QChar::ReplacementCharacter) || QFileInfo::exists(path)) return path;
  ShowMessage(parent, FormatLoadText(ids::kStrUnusableName, ShortenedPath(path)),
              MessageButtons::Ok, MessageIcon::Exclamation);
  return {};
}

}  // namespace

QString GetOpenFilePath(QWidget* parent, const QString& filter) {
  if (Hook()) return UsablePath(parent, Hook()({FileDialogMode::Open, filter, {}}));
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(filter);
  return UsablePath(parent, RunDialog(dialog));
}

QString GetSaveFilePath(QWidget* parent, const QString& filter, const QString& initialPath,
                        const QString& defaultSuffix) {
  if (Hook()) return UsablePath(parent, Hook()({FileDialogMode::Save, filter, initialPath}));
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(filter);
  dialog.setDefaultSuffix(defaultSuffix);
  if (!initialPath.isEmpty()) {
    const QFileInfo initial(initialPath);
    if (initial.isAbsolute()) dialog.setDirectory(initial.absolutePath());
    dialog.selectFile(initial.fileName());
  }
  return UsablePath(parent, RunDialog(dialog));
}

void SetFileDialogHook(FileDialogHook hook) { Hook() = std::move(hook); }

}  // namespace kelvora
