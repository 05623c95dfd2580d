/*
 * Turns a dialog template into a QDialog with its child widgets placed, wired and named for screen
 * readers. Template positions are in dialog units, which the dialog's font measures turn into
 * pixels. The build makes a widget for each template control in template order, then goes over the
 * list again for what depends on neighbours: label buddies, spoken names, tab order and stacking.
 * Custom controls come from a table of factories shared by the whole program, so they have to be
 * registered before a dialog that uses them is built. Finished controls are found again by an
 * object name made from their id.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <map>

#include "framework/Accessibility.h"
#include "framework/DialogTemplate.h"
#include "framework/Texts.h"
#include "framework/UiFont.h"

namespace kelvora {
namespace {

const QColor kDialogBackground(255, 255, 255);
const QColor kDialogText(0, 0, 255);
const QColor kBlack(0, 0, 0);

// For templates whose point size is zero or negative.
constexpr int kDefaultPointSize = 8;
// Dialog units come from a font this much larger than the text font (see the header).
constexpr double kUnitFontScale = 9.0 / 8.0;
// A horizontal unit is a quarter of the average character width, a vertical one an eighth of the
// line height.
constexpr double kCharsPerXUnit = 4.0;
constexpr double kLinesPerYUnit = 8.0;
const char* const kControlNamePrefix = "ctl";

// Border widths in pixels, not dialog units; the dialog grows by twice the width so that the
// client area keeps its full size.
constexpr int kThinBorder = 1;
constexpr int kModalFrameBorder = 3;

// The table is a static inside the function, so it exists from the first call on, even one made
// while other statics are still being set up. Its keys are lower case: insert and look up with
// toLower(), or a class is not found.
QHash<QString, CustomControlFactory>& CustomFactories() {
  static QHash<QString, CustomControlFactory> factories;
  return factories;
}

int PointSizeOf(const DialogTemplate& t) {
  return t.pointSize > 0 ? t.pointSize : kDefaultPointSize;
}

QLabel* MakeStatic(const ControlTemplate& c, QWidget* parent, Qt::Alignment horizontal) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setAlignment(horizontal | Qt::AlignTop);
  if (c.style & kStyleBorder) {
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(kThinBorder);
  }
  return label;
}

QWidget* MakeStandardControl(const ControlTemplate& c, QWidget* parent) {
  switch (c.kind) {
    case ControlKind::Static:
      return MakeStatic(c, parent, Qt::AlignLeft);
    case ControlKind::StaticRight:
      return MakeStatic(c, parent, Qt::AlignRight);
    case ControlKind::StaticCenter:
      return MakeStatic(c, parent, Qt::AlignHCenter);
    case ControlKind::BlackRect: {
      auto* rect = new QFrame(parent);
      QPalette palette = rect->palette();
      palette.setColor(QPalette::Window, kBlack);
      rect->setPalette(palette);
      rect->setAutoFillBackground(true);
      // The controls that seem to lie inside a rectangle or group box are its siblings, children
      // of the dialog. Letting the mouse through keeps it from taking clicks meant for what shares
      // its area.
      rect->setAttribute(Qt::WA_TransparentForMouseEvents);
      return rect;
    }
    case ControlKind::GroupBox: {
      auto* box = new QGroupBox(parent);
      box->setAttribute(Qt::WA_TransparentForMouseEvents);
      return box;
    }
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
    case ControlKind::OwnerDrawButton:
      return new QPushButton(parent);
    case ControlKind::RadioButton:
      return new QRadioButton(parent);
    case ControlKind::CheckBox:
      return new QCheckBox(parent);
    case ControlKind::Edit:
      return new QLineEdit(parent);
    case ControlKind::ListBox:
      return new QListWidget(parent);
    case ControlKind::ComboBox:
      return new QComboBox(parent);
    case ControlKind::Custom: {
      const auto found = CustomFactories().constFind(c.customClass.toLower());
      if (found != CustomFactories().cend() && found.value() != nullptr) {
        // A factory may return null; the control then gets the same empty widget as an
        // unregistered class.
        if (QWidget* widget = found.value()(c, parent)) return widget;
      }
      return new QWidget(parent);  // keeps the id and the place of a missing control
    }
  }
  return new QWidget(parent);
}

// Widgets of other kinds, such as lists and combo boxes, ignore the template's text.
void SetText(QWidget* widget, const QString& text) {
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    button->setText(text);
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setText(text);
  } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
    box->setTitle(text);
  } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    edit->setText(text);
  }
}

bool IsPushKind(ControlKind kind) {
  return kind == ControlKind::PushButton || kind == ControlKind::DefPushButton ||
         kind == ControlKind::OwnerDrawButton;
}

// Tests the tab bit alone, so a widget that takes focus only by click does not count. Whether it
// is hidden or disabled plays no part.
bool TakesFocus(const QWidget* widget) { return (widget->focusPolicy() & Qt::TabFocus) != 0; }

// A static with an id is left out, and so is an empty one; LabelOf relies on the latter when it
// reads the first character.
bool IsFixedText(const ControlTemplate& c) {
  const bool isStatic = c.kind == ControlKind::Static || c.kind == ControlKind::StaticRight ||
                        c.kind == ControlKind::StaticCenter;
  return isStatic && c.id < 0 && !c.text.isEmpty();
}

// The smallest group box around the point (x, y) in dialog units, or null.
const ControlTemplate* BoxAround(const DialogTemplate& t, int x, int y) {
  const ControlTemplate* around = nullptr;
  for (const ControlTemplate& c : t.controls) {
    if (c.kind != ControlKind::GroupBox) continue;
    // The left and top edges belong to the box, the right and bottom ones do not, so a point on
    // the border of two adjoining boxes is in one of them only.
    if (x < c.x || x >= c.x + c.width || y < c.y || y >= c.y + c.height) continue;
    if (around == nullptr || c.width * c.height < around->width * around->height) around = &c;
  }
  return around;
}

// The fixed text furthest left that ends at most a line of its own above the top of below
// and overlaps it sideways, or null.
const ControlTemplate* TextAbove(const DialogTemplate& t, const ControlTemplate& below) {
  const ControlTemplate* above = nullptr;
  for (const ControlTemplate& c : t.controls) {
    // With a text at y 10 of height 8, the gap to a control at y 20 is 2 and the text counts; at y
    // 27 the gap is 9, more than its height, and it does not. A negative gap means the text ends
    // below the control's top.
    const int gap = below.y - (c.y + c.height);
    const bool overlaps = c.x < below.x + below.width && below.x < c.x + c.width;
    if (!IsFixedText(c) || gap < 0 || gap > c.height || !overlaps) continue;
    if (above == nullptr || c.x < above->x) above = &c;
  }
  return above;
}

// What a screen reader calls control: the fixed text furthest left on its line (a static
// without id whose middle lies within the control's height, left of it and in the same
// group box), joined to the line above when it goes on from there (begins in lower case):
// "Your weight", "Warn me when percentage of calories from fat exceeds". A list with no
// text on its line has the one above it ("Daily consumption"). A custom control's own
// template text names it instead ("Days", where the line says "lbs. in").
QString LabelOf(const DialogTemplate& t, const ControlTemplate& control) {
  if (control.kind == ControlKind::Custom && !control.text.isEmpty()) return TrText(control.text);
  const ControlTemplate* box =
      BoxAround(t, control.x + control.width / 2, control.y + control.height / 2);
  const ControlTemplate* label = nullptr;
  for (const ControlTemplate& c : t.controls) {
    const int middle = c.y + c.height / 2;
    if (!IsFixedText(c) || c.x + c.width > control.x) continue;
    if (middle < control.y || middle > control.y + control.height) continue;
    // Compares pointers into the same template; two nulls match, which is the case where both lie
    // outside every group box.
    if (BoxAround(t, c.x + c.width / 2, middle) != box) continue;
    if (label == nullptr || c.x < label->x) label = &c;
  }
  const bool isList = control.kind == ControlKind::ListBox || control.kind == ControlKind::ComboBox;
  QString text;
  // Whether a line goes on from the one above is read from the English text.
  if (label != nullptr) {
    text = SpokenText(TrText(label->text));
    const ControlTemplate* above = TextAbove(t, *label);
    // A text that begins with its mnemonic's "&" does not count as lower case and stays on its
    // own.
    if (above != nullptr && label->text[0].isLower())
      text = SpokenText(TrText(above->text)) + u' ' + text;
  } else if (const ControlTemplate* above = TextAbove(t, control); above && isList) {
    text = SpokenText(TrText(above->text));
  }
  while (text.endsWith(u':') || text.endsWith(u' ')) text.chop(1);
  // Empty when nothing names the control; the caller then sets no accessible name.
  return text;
}

// Only popups get a drawn border. With both frame styles set, the modal frame wins.
int BorderOf(const DialogTemplate& t) {
  if (!(t.style & kDialogPopup)) return 0;
  if (t.style & kDialogModalFrame) return kModalFrameBorder;
  if (t.style & kDialogThinBorder) return kThinBorder;
  return 0;
}

}  // namespace

// Rounds the edges and takes the size from them, so controls that touch in the template touch on
// the screen. At 1.5 pixels a unit, left 1 and width 1 give pixels 2 to 3, and left 2 and width 1
// give 3 to 5. Rounding the widths by themselves would make both 2 wide and the first overlap the
// second.
QRect DialogUnits::ToPixels(int left, int top, int width, int height) const {
  const int x0 = static_cast<int>(std::lround(left * x));
  const int y0 = static_cast<int>(std::lround(top * y));
  const int x1 = static_cast<int>(std::lround((left + width) * x));
  const int y1 = static_cast<int>(std::lround((top + height) * y));
  return QRect(x0, y0, x1 - x0, y1 - y0);
}

QFont DialogFont(const DialogTemplate& t) {
  QFont font(QString::fromLatin1(kUiFontFamily));
  font.setPointSize(PointSizeOf(t));
  return font;
}

DialogUnits DialogUnitsOf(const DialogTemplate& t) {
  // Scaled measures rather than a larger font: font sizes snap to whole pixels.
  const FontMeasures measures = MeasureFont(DialogFont(t));
  DialogUnits units;
  // An average width of 6 pixels gives 6 * 1.125 / 4 = 1.6875 pixels a unit. The fraction is kept
  // here; rounding waits until ToPixels.
  units.x = measures.averageCharWidth * kUnitFontScale / kCharsPerXUnit;
  units.y = measures.height * kUnitFontScale / kLinesPerYUnit;
  return units;
}

QDialog* BuildDialog(const DialogTemplate& t, QWidget* parent) {
  return BuildDialog(t, parent, ControlFactory());
}

QDialog* BuildDialog(const DialogTemplate& t, QWidget* parent, const ControlFactory& makeControl) {
  // The parent owns the dialog; without one the caller has to delete it.
  auto* dialog = new QDialog(parent);
  BuildDialogInto(dialog, t, makeControl);
  return dialog;
}

void BuildDialogInto(QDialog* dialog, const DialogTemplate& t) {
  BuildDialogInto(dialog, t, ControlFactory());
}

void BuildDialogInto(QDialog* dialog, const DialogTemplate& t, const ControlFactory& makeControl) {
  if (dialog == nullptr) return;
  const DialogUnits units = DialogUnitsOf(t);
  const int border = BorderOf(t);

  if (t.style & kDialogPopup) {
    // Changing window flags hides a window that is already showing, so build into a dialog before
    // it is shown.
    dialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  } else {
    // Without CustomizeWindowHint the window manager adds minimise and maximise buttons.
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  }
  dialog->setWindowTitle(TrText(t.caption));
  // Set before any control is made: FitComboBox below measures with the font the combo box
  // inherits from the dialog.
  dialog->setFont(DialogFont(t));
  const QRect client = units.ToPixels(0, 0, t.width, t.height);
  dialog->setFixedSize(client.width() + 2 * border, client.height() + 2 * border);

  if (border > 0) {
    // Made before the controls, so that they are stacked above it although it covers the whole
    // dialog.
    auto* frame = new QFrame(dialog);
    frame->setFrameStyle(border == kThinBorder ? (QFrame::Box | QFrame::Plain)
                                               : (QFrame::WinPanel | QFrame::Raised));
    frame->setLineWidth(border);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::WindowText, kBlack);
    frame->setPalette(palette);
    frame->setGeometry(0, 0, dialog->width(), dialog->height());
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
  }

  // widgets[i] is the widget of t.controls[i]. The later loops index both lists side by side, so
  // the loop below must add exactly one widget per control, never null.
  std::vector<QWidget*> widgets;
  widgets.reserve(t.controls.size());
  std::map<int, QButtonGroup*> radioGroups;
  int group = 0;
  for (const ControlTemplate& c : t.controls) {
    // A control of any kind with the group style starts a new group, and the radio buttons up to
    // the next such control exclude one another. Those before the first one share group 0.
    if (c.style & kStyleGroup) ++group;
    // The caller's factory has first say; null from it means the standard widget.
    QWidget* widget = makeControl ? makeControl(c, dialog) : nullptr;
    if (widget == nullptr) widget = MakeStandardControl(c, dialog);
    // Geometry is relative to the parent and FindControl searches the dialog's children, so a
    // widget made elsewhere is moved here.
    if (widget->parentWidget() != dialog) widget->setParent(dialog);
    widgets.push_back(widget);

    if (c.id >= 0) widget->setObjectName(ControlName(c.id));
    widget->setGeometry(units.ToPixels(c.x, c.y, c.width, c.height).translated(border, border));
    if (c.kind != ControlKind::Custom && !c.text.isEmpty()) SetText(widget, TrText(c.text));

    // Needs the geometry set above, whose height in the template includes the dropped-down list.
    if (auto* combo = qobject_cast<QComboBox*>(widget)) FitComboBox(combo, combo->geometry());
    auto* button = qobject_cast<QAbstractButton*>(widget);
    if (auto* push = qobject_cast<QPushButton*>(widget);
        push && c.kind == ControlKind::DefPushButton)
      push->setDefault(true);
    if (button != nullptr && IsPushKind(c.kind)) {
      // accept and reject are virtual, so a dialog class that overrides them gets its own version
      // called.
      if (c.id == ids::kCtlOk)
        QObject::connect(button, &QAbstractButton::clicked, dialog, &QDialog::accept);
      if (c.id == ids::kCtlCancel)
        QObject::connect(button, &QAbstractButton::clicked, dialog, &QDialog::reject);
    }
    if (button != nullptr && c.kind == ControlKind::RadioButton) {
      QButtonGroup*& buttons = radioGroups[group];
      if (buttons == nullptr) buttons = new QButtonGroup(dialog);
      // The group keeps them exclusive; auto-exclusive also makes them radio buttons to a
      // screen reader.
      buttons->addButton(button, c.id);
    }
    if (c.style & kStyleDisabled) widget->setEnabled(false);
    // An explicit hide lasts when the dialog is shown; the control appears only once something
    // shows it.
    if (c.style & kStyleHidden) widget->hide();
  }

  // Statics with a mnemonic hand the focus to the next control that can take it.
  for (std::size_t i = 0; i < widgets.size(); ++i) {
    auto* label = qobject_cast<QLabel*>(widgets[i]);
    if (label == nullptr || Mnemonic(label->text()).isNull()) continue;
    const auto next = std::find_if(widgets.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                   widgets.end(), TakesFocus);
    if (next != widgets.end()) {
      label->setBuddy(*next);
    } else {
      // Without a buddy, QLabel would show the "&" itself.
      label->setText(WithoutMnemonic(label->text()));
    }
  }

  for (std::size_t i = 0; i < widgets.size(); ++i) {
    const ControlTemplate& c = t.controls[i];
    // Buttons and check boxes are missing here because they are spoken by their own text.
    const bool named = c.kind == ControlKind::Edit || c.kind == ControlKind::ListBox ||
                       c.kind == ControlKind::ComboBox ||
                       (c.kind == ControlKind::Custom && TakesFocus(widgets[i]));
    if (!named) continue;
    const QString label = LabelOf(t, c);
    if (!label.isEmpty()) widgets[i]->setAccessibleName(label);
  }

  QWidget* previous = nullptr;
  // Chains neighbours in template order, skipping what Tab cannot reach: of an edit, a label and a
  // list, the edit is followed by the list.
  for (QWidget* widget : widgets) {
    if (!TakesFocus(widget)) continue;
    if (previous != nullptr) QWidget::setTabOrder(previous, widget);
    previous = widget;
  }
  // Group boxes and rules lie behind the controls they surround.
  for (std::size_t i = 0; i < widgets.size(); ++i) {
    const ControlKind kind = t.controls[i].kind;
    // Each one goes to the very bottom, so of two that overlap the later in the template lies
    // beneath.
    if (kind == ControlKind::GroupBox || kind == ControlKind::BlackRect) widgets[i]->lower();
  }
  // The black frame and rectangles keep their colours, since a colour set on a widget itself wins
  // over one inherited from the dialog.
  ApplyDialogColours(dialog);
}

void FitComboBox(QComboBox* combo, const QRect& withList) {
  if (combo == nullptr) return;
  // With 100 pixels in all, a closed height of 22 and lines of 15, the list shows 78 / 15 = 5
  // items. A rectangle lower than the size hint leaves no room for a list, and the count stays at
  // 1.
  const int closed = std::min(withList.height(), combo->sizeHint().height());
  const int itemHeight = std::max(1, combo->fontMetrics().height());
  combo->setMaxVisibleItems(std::max(1, (withList.height() - closed) / itemHeight));
  combo->setGeometry(withList.x(), withList.y(), withList.width(), closed);
}

QString ControlName(int id) { return kControlNamePrefix + QString::number(id); }

// Searches nested children too, and gives null for a null dialog, a negative id or an id that no
// widget bears.
QWidget* FindControl(const QWidget* dialog, int id) {
  if (dialog == nullptr || id < 0) return nullptr;
  return dialog->findChild<QWidget*>(ControlName(id));
}

// Registering a name again, in whatever case, replaces the earlier factory; dialogs already built
// keep their widgets.
void RegisterCustomControl(const QString& className, CustomControlFactory factory) {
  CustomFactories().insert(className.toLower(), factory);
}

namespace {

QPalette WithDialogColours(QPalette palette) {
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    palette.setColor(group, QPalette::Window, kDialogBackground);
  // Disabled text keeps the style's grey so that disabled controls still look disabled.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
    palette.setColor(group, QPalette::WindowText, kDialogText);
  return palette;
}

}  // namespace

void ApplyDialogColours(QWidget* widget) {
  if (widget == nullptr) return;
  widget->setPalette(WithDialogColours(widget->palette()));
  // A child widget does not paint its own background by default, so the palette's window colour
  // would not show without this.
  widget->setAutoFillBackground(true);
}

void SetDialogColours() {
  // Starts from the application's palette as it is at this call. The two class names cover the
  // classes derived from them as well.
  const QPalette palette = WithDialogColours(QApplication::palette());
  QApplication::setPalette(palette, "QDialog");
  QApplication::setPalette(palette, "QMessageBox");
}

}  // namespace kelvora
