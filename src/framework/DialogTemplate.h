// Dialogs as data: a caption, a font, a size in dialog units and a list of controls.
// BuildDialog turns a template into widgets; dialog classes find their controls by id.
#pragma once

#include <QDialog>
#include <QString>
#include <QWidget>
#include <vector>

namespace kelvora {

enum class ControlKind {
  Static,          // text, left-aligned
  StaticRight,
  StaticCenter,
  BlackRect,       // a filled black rectangle (rules)
  GroupBox,
  PushButton,
  DefPushButton,
  RadioButton,     // automatic
  CheckBox,
  Edit,
  ListBox,
  ComboBox,        // drop-down list
  OwnerDrawButton, // drawn by the dialog's code
  Custom,          // a control of our own (spin button, graph), made by a registered factory
};

enum ControlStyle : unsigned {
  kStyleNone = 0,
  kStyleDisabled = 1u << 0,
  kStyleGroup = 1u << 1,     // starts a group of radio buttons
  kStyleTabStop = 1u << 2,
  kStyleHidden = 1u << 3,
  kStyleBorder = 1u << 4,
  kStyleVScroll = 1u << 5,
  kStyleNotify = 1u << 6,
};

struct ControlTemplate {
  ControlKind kind;
  int id;  // -1 for controls no code refers to
  int x, y, width, height;  // dialog units
  QString text;
  unsigned style = kStyleNone;
  QString customClass = {};  // for ControlKind::Custom
};

enum DialogStyle : unsigned {
  kDialogCaption = 1u << 0,
  kDialogSysMenu = 1u << 1,
  kDialogModalFrame = 1u << 2,
  kDialogPopup = 1u << 3,   // no caption: a frameless window
  kDialogThinBorder = 1u << 4,
};

struct DialogTemplate {
  int id;
  QString caption;
  int pointSize;
  QString fontFace;
  int x, y, width, height;  // dialog units
  unsigned style;
  std::vector<ControlTemplate> controls;
};

// Makes a dialog from t with its controls laid out in dialog units of the dialog's font
// (x: average character width / 4, y: character height / 8).
// Each control's objectName is "ctl<id>"; white background, blue text.
QDialog* BuildDialog(const DialogTemplate& t, QWidget* parent);
// Fills an existing dialog object with the controls of t (for dialog classes).
void BuildDialogInto(QDialog* dialog, const DialogTemplate& t);

// The control with id in a built dialog, or null.
QWidget* FindControl(const QWidget* dialog, int id);
template <typename T>
T* FindControl(const QWidget* dialog, int id) {
  return qobject_cast<T*>(FindControl(dialog, id));
}

// Custom controls are made by class name.
using CustomControlFactory = QWidget* (*)(const ControlTemplate& t, QWidget* parent);
void RegisterCustomControl(const QString& className, CustomControlFactory factory);

// Applies the program's dialog colours (white background, blue text) to a widget tree.
void ApplyDialogColours(QWidget* widget);

}  // namespace kelvora
