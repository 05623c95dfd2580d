/*
 * Each dialog function asks the hook first and, when one is set, shows no dialog itself. Otherwise
 * it runs the dialog modally, and those that return an answer count anything but Accepted as
 * Cancel.
 */
#include "framework/PrintDialogs.h"

#include <QApplication>
#include <QFontDialog>
#include <QGroupBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "framework/DialogTemplate.h"
#include "framework/PrintSetupDialog.h"
#include "framework/Texts.h"

namespace kelvora {
namespace {

// Starts as an empty function, which tests false; setting an empty hook therefore brings the real
// dialogs back.
PrintDialogHook& Hook() {
  static PrintDialogHook hook;
  return hook;
}

// Qt's font dialog always offers underline and strike-out; the printed analysis takes no
// effects, so their group goes.
void HideEffects(QFontDialog& dialog) {
  for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
    if (WithoutMnemonic(group->title()) == QStringLiteral("Effects")) group->hide();
  }
}

}  // namespace

void SetPrintDialogHook(PrintDialogHook hook) { Hook() = std::move(hook); }

bool ExecPrintDialog(QWidget* parent, QPrinter& printer) {
  if (Hook()) return Hook()({PrintDialogKind::Print, &printer, nullptr, nullptr});
  QPrintDialog dialog(&printer, parent);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  return dialog.exec() == QDialog::Accepted;
}

bool ExecPrintSetupDialog(QWidget* parent, QPrinter& printer) {
  if (Hook()) return Hook()({PrintDialogKind::PrintSetup, &printer, nullptr, nullptr});
  PrintSetupDialog dialog(printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

void ExecPrintPreviewDialog(QPrintPreviewDialog& dialog) {
  if (Hook()) {
    // The hook's answer is dropped, since a preview gives its caller no result.
    Hook()({PrintDialogKind::Preview, dialog.printer(), &dialog, nullptr});
    return;
  }
  dialog.exec();
}

std::optional<QFont> ExecFontDialog(QWidget* parent) {
  if (Hook()) {
    QFont font = QApplication::font();
    // The font is filled in beforehand, so a hook that returns true without touching it chooses
    // the application's font.
    if (!Hook()({PrintDialogKind::Font, nullptr, nullptr, &font})) return std::nullopt;
    return font;
  }
  QFontDialog dialog(QApplication::font(), parent);
  // HideEffects works on Qt's own widgets, and a platform's native dialog would not show the group
  // it hides.
  dialog.setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::ScalableFonts);
  HideEffects(dialog);
  ApplyDialogColours(&dialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.selectedFont();
}

}  // namespace kelvora
