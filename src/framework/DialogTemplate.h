// Dialogs as data: a caption, a font, a size in dialog units and a list of controls.
// BuildDialog turns a template into widgets; dialog classes find their controls by id.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "ids/ControlIds.h"

namespace kelvora {

enum class ControlKind {
  Static,  // text, left-aligned
  StaticRight,
  StaticCenter,
  BlackRect,  // a filled black rectangle (rules)
  GroupBox,
  PushButton,
  DefPushButton,
  RadioButton,  // automatic
  CheckBox,
  Edit,
  ListBox,
  ComboBox,         // drop-down list
  OwnerDrawButton,  // drawn by the dialog's code
  Custom,           // a control of our own (spin button, graph), made by a registered factory
};

enum ControlStyle : unsigned {
  kStyleNone = 0,
  kStyleDisabled = 1u << 0,
  kStyleGroup = 1u << 1,  // starts a group of radio buttons
  kStyleTabStop = 1u << 2,
  kStyleHidden = 1u << 3,
  kStyleBorder = 1u << 4,
  kStyleVScroll = 1u << 5,
  kStyleNotify = 1u << 6,
};

struct ControlTemplate {
  ControlKind kind;
  int id;                   // -1 for controls no code refers to
  int x, y, width, height;  // dialog units
  QString text;             // a custom control shows none: its text names it to screen readers
  unsigned style = kStyleNone;
  QString customClass = {};  // for ControlKind::Custom
  // For ControlKind::Custom: the control's stored initial properties, which its factory
  // reads (see framework/CustomControl.h); the resources hold one array per control.
  std::vector<std::uint8_t> initialProperties = {};
};

enum DialogStyle : unsigned {
  kDialogCaption = 1u << 0,
  kDialogSysMenu = 1u << 1,
  kDialogModalFrame = 1u << 2,
  kDialogPopup = 1u << 3,  // no caption: a frameless window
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

// A push button with id ids::kCtlOk calls accept(), one with ids::kCtlCancel reject() (both
// virtual, so a dialog class can check its inputs first).

// Makes the widget of one control in place of the builder's own, for a dialog class that
// wants a subclass there (the icon button, an owner-drawn list). Return null to let the
// builder make its usual widget. The builder then treats the widget like its own: parent,
// objectName "ctl<id>", geometry, text (for buttons, labels, group boxes and edits),
// hidden and disabled styles, radio groups, ids 1 and 2, tab order and colours.
using ControlFactory = std::function<QWidget*(const ControlTemplate& control, QWidget* parent)>;

// Makes a dialog from t with its controls laid out in dialog units of the dialog's font
// (x: average character width / 4 over A-Z a-z, y: character height / 8).
// Each control's objectName is "ctl<id>" (controls with a negative id get none);
// white background, blue text. The template's x and y are not used: Qt centres a dialog
// over its parent.
//
// Widgets by kind: statics QLabel (word-wrapped and top-aligned like Windows statics; an
// "&" gives the next control in template order that takes the focus as its buddy),
// black rectangle QFrame, group box QGroupBox (behind the other controls and transparent
// to the mouse), push buttons QPushButton (DefPushButton is the default button),
// radio buttons QRadioButton (each kStyleGroup starts a new exclusive QButtonGroup, as in
// Windows the group runs over controls of any kind up to the next kStyleGroup), check box
// QCheckBox, edit QLineEdit, list box QListWidget, combo box QComboBox (not editable; the
// template height is that of the open list, the closed box is as high as the style wants),
// owner-drawn button a plain QPushButton until a factory promotes it, custom controls from
// RegisterCustomControl (an empty QWidget for an unknown class). Tab order is template
// order over the controls that take the focus. Radio buttons are auto-exclusive (screen
// readers see radio buttons only so). Edit boxes, lists, combo boxes and custom controls
// that take the focus get as accessible name the label before them on their line (the
// fixed static furthest left, in the same group box; joined to the line above when it
// begins in lower case; no trailing ":"), a list or combo box with none the fixed text just
// above it, and a custom control its own template text when it has one.
//
// Fonts: whatever face the template names ("Helv", "MS Sans Serif") is shown in
// DejaVu Sans at the template's point size (8 pt: 11 px at 96 dpi). The dialog units are
// that font's average width over A-Z a-z / 4 and its height / 8, both times 9/8, because
// DejaVu's glyphs run up to about 10% wider, relative to their A-Z a-z average, than those
// of the fonts the templates were laid out for; so text that fitted its control there
// fits here. (At 96 dpi: 1.91 px per x unit, 1.80 px per y unit.)
QDialog* BuildDialog(const DialogTemplate& t, QWidget* parent);
QDialog* BuildDialog(const DialogTemplate& t, QWidget* parent, const ControlFactory& makeControl);
// Fills an existing dialog object with the controls of t (for dialog classes): sets its
// caption, window flags (a kDialogPopup template gives a frameless window, with a drawn
// border when it has kDialogModalFrame or kDialogThinBorder), fixed size, font and colours.
// Example, promoting control kCtlIconButton to a subclass:
//   BuildDialogInto(this, AboutBoxTemplate(), [](const ControlTemplate& c, QWidget* parent)
//       -> QWidget* { return c.id == ids::kCtlIconButton ? new CIconButton(parent) : nullptr; });
void BuildDialogInto(QDialog* dialog, const DialogTemplate& t);
void BuildDialogInto(QDialog* dialog, const DialogTemplate& t, const ControlFactory& makeControl);

// Pixels per dialog unit of a template's font, and the conversion the builder uses
// (edges are rounded, so controls that touch in dialog units touch on screen).
struct DialogUnits {
  double x = 1.0;
  double y = 1.0;
  QRect ToPixels(int left, int top, int width, int height) const;
};
DialogUnits DialogUnitsOf(const DialogTemplate& t);
// The font the controls of t are shown in.
QFont DialogFont(const DialogTemplate& t);

// The object name a control with id gets ("ctl<id>"), by which FindControl finds it.
QString ControlName(int id);
// The control with id in a built dialog, or null (always null for a negative id).
QWidget* FindControl(const QWidget* dialog, int id);
template <typename T>
T* FindControl(const QWidget* dialog, int id) {
  return qobject_cast<T*>(FindControl(dialog, id));
}

// Custom controls are made by class name (compared without regard to case): the builder
// hands the factory the whole template row, initial properties included, and then places
// the widget like any other (objectName "ctl<id>", geometry, styles, tab order by its focus
// policy, which the factory sets). A factory should return a CustomControl
// (framework/CustomControl.h), which dialogs find with FindCustomControl.
using CustomControlFactory = QWidget* (*)(const ControlTemplate& t, QWidget* parent);
void RegisterCustomControl(const QString& className, CustomControlFactory factory);

// Places a drop-down list combo box in withList, a rectangle that includes its open list: the
// closed box keeps the height the style wants, the open list shows as many items as the rest
// of the rectangle holds.
void FitComboBox(QComboBox* combo, const QRect& withList);

// Applies the program's dialog colours (white background, blue text) to a widget tree.
void ApplyDialogColours(QWidget* widget);
// Makes the dialog colours those of every dialog and message box of the application.
void SetDialogColours();

}  // namespace kelvora
