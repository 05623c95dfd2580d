// Every message box of the program goes through ShowMessage, so tests can answer them.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace kelvora {

enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageIcon { None, Exclamation };
enum class MessageResult { Ok, Yes, No, Cancel };

// A modal box with the application title as caption, white with blue text.
MessageResult ShowMessage(QWidget* parent, const QString& text,
                          MessageButtons buttons = MessageButtons::Ok,
                          MessageIcon icon = MessageIcon::None);

// While set, ShowMessage calls the hook instead of showing a box.
using MessageHook = std::function<MessageResult(const QString& text, MessageButtons, MessageIcon)>;
void SetMessageHook(MessageHook hook);

}  // namespace kelvora
