// How the main frame hands a command id on: the frame handles it first, then the active
// view. Views implement this interface next to their widget class.
#pragma once

#include <QString>

namespace kelvora {

struct CommandState {
  bool enabled = true;
  bool checked = false;
  // The menu item's text before its shortcut, when the target names the item itself ("&Undo
  // Eat"); empty keeps the menu's own text.
  QString text;
};

class CommandTarget {
 public:
  virtual ~CommandTarget() = default;

  // Whether this target answers command id. Menu items and buttons of commands nobody
  // answers are greyed.
  virtual bool HandlesCommand(int id) const = 0;
  // Carries out command id; called only for ids HandlesCommand accepts.
  virtual void OnCommand(int id) = 0;
  // Lets the target grey or check the command's menu item and button before they show.
  virtual void UpdateCommand(int id, CommandState& state) const {
    (void)id;
    (void)state;
  }
};

}  // namespace kelvora
