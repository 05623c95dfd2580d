// The message boxes and file dialogs of a run behind one interface: the program shows the
// real ones (ScreenDialogs), a test answers them itself (ScriptedDialogs.h).
#pragma once

#include <QString>

class QWidget;

namespace kelvora {

// KeepTakeCancel asks about a file changed on disk: "&Keep My Version" answers Yes, "&Take
// Version on Disk" No.
enum class MessageButtons { Ok, YesNo, YesNoCancel, KeepTakeCancel };
enum class MessageIcon { None, Exclamation };
enum class MessageResult { Ok, Yes, No, Cancel };

enum class FileDialogMode { Open, Save };

struct FileDialogRequest {
  FileDialogMode mode = FileDialogMode::Open;
  QString filter;         // "Kelvora (*.kv2)"
  QString initialPath;    // the proposed file (Save), or empty
  QString defaultSuffix;  // Save: added by the dialog to a name without an extension
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // What the user answers to a modal box showing text.
  virtual MessageResult Message(QWidget* parent, const QString& text, MessageButtons buttons,
                                MessageIcon icon) = 0;
  // The path the user chooses in a file dialog, or an empty text for Cancel.
  virtual QString ChooseFile(QWidget* parent, const FileDialogRequest& request) = 0;
};

// The real boxes (MessageBox.cpp) and file dialogs (FileDialogs.cpp).
class ScreenDialogs final : public Dialogs {
 public:
  MessageResult Message(QWidget* parent, const QString& text, MessageButtons buttons,
                        MessageIcon icon) override;
  QString ChooseFile(QWidget* parent, const FileDialogRequest& request) override;
};

}  // namespace kelvora
