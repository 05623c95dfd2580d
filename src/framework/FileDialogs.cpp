#include "framework/FileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include "framework/DialogTemplate.h"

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

}  // namespace

QString GetOpenFilePath(QWidget* parent, const QString& filter) {
  if (Hook()) return Hook()({FileDialogMode::Open, filter, {}});
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(filter);
  return RunDialog(dialog);
}

QString GetSaveFilePath(QWidget* parent, const QString& filter, const QString& initialPath,
                        const QString& defaultSuffix) {
  if (Hook()) return Hook()({FileDialogMode::Save, filter, initialPath});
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
  return RunDialog(dialog);
}

void SetFileDialogHook(FileDialogHook hook) { Hook() = std::move(hook); }

}  // namespace kelvora
