// Dialogs built from templates: dialog units, ids, buttons, groups, promotion, colours.
#include <QAccessible>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <cmath>
#include <memory>

#include "framework/CustomControl.h"
#include "framework/DialogTemplate.h"

using namespace kelvora;

namespace {

// These numbers are the control ids in the template and also form the object names, so kRemember
// is found as "ctl130". They must stay distinct within one template.
enum : int {
  kName = 100,
  kNameLabel = 101,
  kSmall = 110,
  kMedium = 111,
  kLarge = 112,
  kMale = 120,
  kFemale = 121,
  kRemember = 130,
  kList = 140,
  kCombo = 150,
  kHiddenEdit = 160,
  kIcon = 170,
  kSpin = 180,
  kGroup = 190,
  kUnknownCustom = 195,
};

// name "IDC_SPIN", 20 = 50
const std::vector<std::uint8_t> kSpinRecords = {0,   8,   'I', 'D', 'C', '_', 'S',
                                                'P', 'I', 'N', 20,  50,  0,   255};

// One dialog with many kinds of control, shared by most tests below. The order of the rows
// matters: it sets the tab order, which edit a label belongs to, and where a radio group ends,
// since a group runs from one kStyleGroup row to the next. Positions are in dialog units.
DialogTemplate SampleTemplate() {
  return DialogTemplate{
      200,
      "Sample",
      8,
      "Helv",
      10,
      10,
      180,
      120,
      kDialogCaption | kDialogSysMenu | kDialogModalFrame,
      {
          {ControlKind::Static, kNameLabel, 6, 6, 30, 8, "&Name:"},
          {ControlKind::Edit, kName, 40, 4, 60, 12, "", kStyleBorder | kStyleTabStop},
          {ControlKind::GroupBox, kGroup, 4, 20, 70, 50, "Frame"},
          {ControlKind::RadioButton, kSmall, 8, 30, 50, 10, "&Small", kStyleGroup | kStyleTabStop},
          {ControlKind::RadioButton, kMedium, 8, 42, 50, 10, "&Medium"},
          {ControlKind::RadioButton, kLarge, 8, 54, 50, 10, "&Large"},
          {ControlKind::RadioButton, kMale, 80, 30, 40, 10, "Male", kStyleGroup | kStyleTabStop},
          {ControlKind::RadioButton, kFemale, 80, 42, 40, 10, "Female"},
          {ControlKind::CheckBox, kRemember, 80, 56, 60, 10, "Remember", kStyleGroup},
          {ControlKind::ListBox, kList, 4, 74, 70, 40, "", kStyleVScroll},
          {ControlKind::ComboBox, kCombo, 80, 74, 60, 50, "", kStyleVScroll},
          {ControlKind::Edit, kHiddenEdit, 80, 90, 20, 12, "", kStyleHidden},
          {ControlKind::OwnerDrawButton, kIcon, 150, 50, 20, 20, "", kStyleDisabled},
          {ControlKind::Custom, kSpin, 102, 4, 8, 12, "", kStyleNone, "SpinButton", kSpinRecords},
          {ControlKind::Custom, kUnknownCustom, 150, 80, 8, 12, "", kStyleNone, "NoSuchClass"},
          {ControlKind::DefPushButton, ids::kCtlOk, 130, 6, 40, 14, "OK", kStyleTabStop},
          {ControlKind::PushButton, ids::kCtlCancel, 130, 24, 40, 14, "Cancel", kStyleTabStop},
          {ControlKind::Static, -1, 4, 112, 40, 8, "no id"},
      },
  };
}

// A promoted control, as a dialog class makes one.
class IconButton : public QPushButton {
  Q_OBJECT
 public:
  using QPushButton::QPushButton;
};

// A custom control that keeps what its factory was given and raises events on request.
class SpinStub : public CustomControl {
  Q_OBJECT
 public:
  // Keeps a copy of the row, then reads property 0 as text for the name and property 20 as a word
  // for the delay. A row without stored properties falls back to an empty name and a delay of 0.
  SpinStub(const ControlTemplate& t, QWidget* parent) : CustomControl(parent), row(t) {
    static constexpr StoredWidthRange widths[] = {{0, 0, StoredWidth::Text},
                                                  {20, 20, StoredWidth::Word}};
    const StoredProperties stored = ParseStoredProperties(t.initialProperties, widths);
    SetName(stored.Text(0).value_or(QString()));
    delay = int(stored.Integer(20).value_or(0));
  }
  // Takes integers for "Delay" and nothing else. Another name or a value of another type returns
  // false and leaves the delay as it was.
  bool SetProperty(const QString& name, const PropertyValue& value) override {
    if (name != "Delay" || !IntegerOf(value)) return false;
    delay = *IntegerOf(value);
    return true;
  }
  // Lets a test raise an event by name without mouse or keyboard input.
  void Fire(const QString& event) { RaiseEvent(event); }
  ControlTemplate row;
  int delay = 0;
};

// Has the signature that RegisterCustomControl takes. The new control belongs to its parent, so
// nobody deletes it by hand.
QWidget* MakeSpin(const ControlTemplate& t, QWidget* parent) { return new SpinStub(t, parent); }

// DejaVu Sans 8 pt, average width / 4 and height / 8, widened by 9/8.
struct ExpectedUnits {
  // Pixels for one dialog unit across and down, kept as fractions so that rounding happens once,
  // in Px.
  double x, y;
};
// Works out the scale on its own instead of asking DialogUnitsOf, so that the placement test has
// something independent to compare with. With letters 6 pixels wide on average, one unit across is
// 6 / 4 * 1.125 = 1.6875 pixels.
ExpectedUnits UnitsFor8Point() {
  QFont font("DejaVu Sans");
  font.setPointSize(8);
  const QFontMetricsF m(font);
  return {m.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52.0 / 4.0 *
              1.125,
          m.height() / 8.0 * 1.125};
}

// Rounds to the nearest pixel, halves away from zero: 40 units at 1.6875 are 67.5 and become 68.
int Px(double units, double perUnit) { return int(std::lround(units * perUnit)); }

// Counts calls of accept(), which shows whether the OK button goes through the virtual that dialog
// classes override. The base call is still needed to set the result and hide the dialog.
class CountingDialog : public QDialog {
 public:
  int accepts = 0;
  void accept() override {
    ++accepts;
    QDialog::accept();
  }
};

}  // namespace

class DialogBuilderTest : public QObject {
  Q_OBJECT

 private slots:
  // Registered in lower case while the templates write "SpinButton", so the tests also depend on
  // class names being matched without regard to case.
  void initTestCase() { RegisterCustomControl("spinbutton", &MakeSpin); }

  // Edges are rounded, not sizes. At 1.5 pixels a unit, a control at 1 with width 1 has its edges
  // at 2 and 3 and is 1 pixel wide, while rounding the width by itself would give 2 and make
  // neighbours overlap.
  void controlsArePlacedInDialogUnits() {
    std::unique_ptr<QDialog> dialog(BuildDialog(SampleTemplate(), nullptr));
    const ExpectedUnits u = UnitsFor8Point();
    QVERIFY(u.x > 1.0 && u.y > 1.0);
    QCOMPARE(dialog->size(), QSize(Px(180, u.x), Px(120, u.y)));
    // The template asks for "Helv", which is replaced by the font that UnitsFor8Point measures.
    QCOMPARE(QFontInfo(dialog->font()).family(), QString("DejaVu Sans"));
    QCOMPARE(dialog->windowTitle(), QString("Sample"));

    QWidget* edit = FindControl(dialog.get(), kName);
    QVERIFY(edit != nullptr);
    // The right edge is 40 + 60 = 100 units and the bottom 4 + 12 = 16, each rounded before the
    // left and top are taken off.
    QCOMPARE(edit->geometry(),
             QRect(Px(40, u.x), Px(4, u.y), Px(100, u.x) - Px(40, u.x), Px(16, u.y) - Px(4, u.y)));
    QWidget* ok = FindControl(dialog.get(), ids::kCtlOk);
    QCOMPARE(ok->geometry().topLeft(), QPoint(Px(130, u.x), Px(6, u.y)));
    // QRect::right() is the last pixel inside, hence the + 1 to get the edge at 130 + 40 = 170
    // units.
    QCOMPARE(ok->geometry().right() + 1, Px(170, u.x));
    QCOMPARE(ok->geometry().bottom() + 1, Px(20, u.y));
    // Controls that touch in dialog units touch on screen.
    QCOMPARE(DialogUnitsOf(SampleTemplate()).ToPixels(0, 0, 7, 3).right() + 1,
             DialogUnitsOf(SampleTemplate()).ToPixels(7, 3, 5, 5).left());

    // The closed combo box is as high as the style wants; the rest is its list.
    auto* combo = FindControl<QComboBox>(dialog.get(), kCombo);
    QVERIFY(combo != nullptr);
    // The 50 units in the template cover the box together with its opened list, so the closed box
    // has to be lower.
    QVERIFY(combo->height() < Px(50, u.y));
    QVERIFY(combo->maxVisibleItems() >= 1);
  }

  void controlsAreFoundByIdAndKind() {
    std::unique_ptr<QDialog> dialog(BuildDialog(SampleTemplate(), nullptr));
    QVERIFY(FindControl<QLineEdit>(dialog.get(), kName) != nullptr);
    QVERIFY(FindControl<QLabel>(dialog.get(), kNameLabel) != nullptr);
    QVERIFY(FindControl<QGroupBox>(dialog.get(), kGroup) != nullptr);
    QVERIFY(FindControl<QRadioButton>(dialog.get(), kSmall) != nullptr);
    QVERIFY(FindControl<QCheckBox>(dialog.get(), kRemember) != nullptr);
    QVERIFY(FindControl<QListWidget>(dialog.get(), kList) != nullptr);
    QVERIFY(FindControl<QPushButton>(dialog.get(), ids::kCtlCancel) != nullptr);
    // The id exists but belongs to a group box, and the typed lookup gives null instead of a
    // wrongly cast pointer.
    QVERIFY(FindControl<QLineEdit>(dialog.get(), kGroup) == nullptr);  // wrong kind
    QVERIFY(FindControl(dialog.get(), 9999) == nullptr);
    // The template does have a static with id -1. That id means "none", so it must not be found.
    QVERIFY(FindControl(dialog.get(), -1) == nullptr);
    QCOMPARE(FindControl(dialog.get(), kRemember)->objectName(), QString("ctl130"));
    QVERIFY(FindControl<QPushButton>(dialog.get(), ids::kCtlOk)->isDefault());
    QVERIFY(!FindControl<QPushButton>(dialog.get(), ids::kCtlCancel)->isDefault());
  }

  // The dialog has to exist before it is filled, so this uses BuildDialogInto. open() returns at
  // once, unlike exec(), which lets the test click the buttons itself.
  void okAcceptsAndCancelRejectsThroughTheVirtuals() {
    CountingDialog dialog;
    BuildDialogInto(&dialog, SampleTemplate());
    dialog.open();
    FindControl<QPushButton>(&dialog, ids::kCtlOk)->click();
    QCOMPARE(dialog.accepts, 1);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());

    // The accepted dialog was hidden but not destroyed, so it can be opened again. Cancel must
    // leave the accept count at 1.
    dialog.open();
    FindControl<QPushButton>(&dialog, ids::kCtlCancel)->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(dialog.accepts, 1);
  }

  // The five radio buttons share one parent, where Qt by itself would let just one be checked.
  // Separate button groups keep the sizes and the sexes independent: kSmall to kLarge is one run,
  // kMale and kFemale the next, and the check box starts another.
  void radioButtonsFormTheirTemplateGroups() {
    std::unique_ptr<QDialog> dialog(BuildDialog(SampleTemplate(), nullptr));
    auto radio = [&](int id) { return FindControl<QRadioButton>(dialog.get(), id); };
    radio(kMedium)->click();
    radio(kFemale)->click();
    QVERIFY(radio(kMedium)->isChecked());
    QVERIFY(radio(kFemale)->isChecked());
    radio(kLarge)->click();
    QVERIFY(radio(kLarge)->isChecked());
    QVERIFY(!radio(kMedium)->isChecked());
    QVERIFY(radio(kFemale)->isChecked());
    radio(kLarge)->click();  // clicking the checked one keeps it checked
    QVERIFY(radio(kLarge)->isChecked());
    QCOMPARE(radio(kSmall)->group(), radio(kLarge)->group());
    QVERIFY(radio(kSmall)->group() != radio(kMale)->group());
    // The button's id in its group is the control id, so code can read the choice straight from
    // the group.
    QCOMPARE(radio(kMale)->group()->id(radio(kMale)), int(kMale));
    // Screen readers are told they are radio buttons.
    for (int id : {kSmall, kFemale})
      QCOMPARE(QAccessible::queryAccessibleInterface(radio(id))->role(), QAccessible::RadioButton);
  }

  void editsAndFocusableCustomControlsAreNamedByTheLabelBeforeThem() {
    // Counts up from 10, so kWarn is 11 and kCombo 18. kList and kCombo hide the constants of the
    // same name above while this test runs.
    enum : int { kWeight = 10, kWarn, kDays, kInBox, kAlone, kGraph, kValue, kList, kCombo };
    // The positions decide the outcome here: texts and controls a few units apart in height count
    // as one line, and group boxes divide the area.
    const DialogTemplate t{
        1,
        "Names",
        8,
        "MS Sans Serif",
        0,
        0,
        200,
        120,
        kDialogCaption,
        {
            {ControlKind::Static, -1, 4, 4, 40, 8, "Your &weight:"},
            {ControlKind::StaticRight, kValue, 46, 4, 20, 8, "150"},  // a value, not a label
            {ControlKind::Static, -1, 70, 4, 12, 8, "lbs."},          // further right
            {ControlKind::Edit, kWeight, 90, 2, 30, 12, "", kStyleTabStop},
            {ControlKind::Static, -1, 4, 20, 80, 8, "Warn me when the share"},
            {ControlKind::Static, -1, 4, 30, 50, 8, "of fat exceeds"},  // goes on from above
            {ControlKind::Custom, kWarn, 90, 28, 10, 12, "", kStyleTabStop, "SpinButton"},
            {ControlKind::Custom, kDays, 110, 28, 10, 12, "Days", kStyleTabStop, "SpinButton"},
            {ControlKind::GroupBox, -1, 0, 44, 60, 30, "Left"},
            {ControlKind::Static, -1, 4, 56, 40, 8, "Outside"},
            {ControlKind::GroupBox, -1, 62, 44, 80, 30, ""},
            {ControlKind::Static, -1, 66, 56, 20, 8, "in:"},
            {ControlKind::Custom, kInBox, 100, 54, 10, 12, "", kStyleTabStop, "SpinButton"},
            {ControlKind::Edit, kAlone, 4, 100, 30, 12, "", kStyleTabStop},
            {ControlKind::Static, -1, 100, 100, 30, 8, "after it"},
            {ControlKind::Static, -1, 150, 30, 20, 8, "Graph:"},
            {ControlKind::Custom, kGraph, 172, 28, 20, 12, "", kStyleNone, "SpinButton"},
            {ControlKind::Static, -1, 150, 60, 40, 8, "Saved days:"},
            {ControlKind::ListBox, kList, 150, 70, 40, 30, "", kStyleTabStop},
            {ControlKind::ComboBox, kCombo, 4, 120, 40, 30, "", kStyleTabStop},
        },
    };
    // The spin buttons take the focus; the last custom control does not, like a graph.
    std::unique_ptr<QDialog> dialog(
        BuildDialog(t, nullptr, [](const ControlTemplate& c, QWidget* parent) -> QWidget* {
          // Null hands the row back to the builder. The graph has no tab stop, so it comes from
          // the registered factory and keeps a policy without focus.
          if (c.kind != ControlKind::Custom || !(c.style & kStyleTabStop)) return nullptr;
          auto* spin = new SpinStub(c, parent);
          // Set before the builder gets the control, so the policy is already there when names are
          // given out.
          spin->setFocusPolicy(Qt::StrongFocus);
          return spin;
        }));
    const auto name = [&](int id) { return FindControl(dialog.get(), id)->accessibleName(); };
    // "lbs." ends at 82, closer to the edit at 90, but the text further left wins. The "&" and the
    // colon are left out of the name.
    QCOMPARE(name(kWeight), QString("Your weight"));
    // The text at height 20 and the one below it at 30 are joined with a space into one name.
    QCOMPARE(name(kWarn), QString("Warn me when the share of fat exceeds"));
    // A text of its own goes before the label on the line, which is the one kWarn took.
    QCOMPARE(name(kDays), QString("Days"));
    QCOMPARE(name(kInBox), QString("in"));  // "Outside" lies in another group box
    QCOMPARE(name(kAlone), QString());      // nothing before it on its line
    QCOMPARE(name(kGraph), QString());
    // A list with nothing on its line is named by the text above it.
    QCOMPARE(name(kList), QString("Saved days"));
    QCOMPARE(name(kCombo), QString());  // its current item names it
  }

  void stylesTabOrderAndMnemonics() {
    std::unique_ptr<QDialog> dialog(BuildDialog(SampleTemplate(), nullptr));
    // isVisible() is true only once the dialog itself is shown, so the check on kName needs this.
    dialog->show();
    QVERIFY(FindControl(dialog.get(), kHiddenEdit)->isHidden());
    QVERIFY(!FindControl(dialog.get(), kIcon)->isEnabled());
    QVERIFY(FindControl(dialog.get(), kName)->isEnabled());
    QVERIFY(FindControl(dialog.get(), kName)->isVisible());

    // Focusable controls follow one another in template order.
    const QList<int> order = {kName,   kSmall,      kMedium,        kLarge, kMale,
                              kFemale, kRemember,   kList,          kCombo, kHiddenEdit,
                              kIcon,   ids::kCtlOk, ids::kCtlCancel};
    for (int i = 0; i + 1 < order.size(); ++i) {
      // The chain also links labels, group boxes and other widgets that Tab does not stop at. They
      // are skipped, and as the chain is a ring with focusable controls in it, the loop ends.
      QWidget* next = FindControl(dialog.get(), order[i])->nextInFocusChain();
      while (!(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
      QCOMPARE(next->objectName(), QString("ctl%1").arg(order[i + 1]));
    }
    // "&Name:" hands the focus to the edit after it.
    QCOMPARE(FindControl<QLabel>(dialog.get(), kNameLabel)->buddy(),
             FindControl(dialog.get(), kName));
  }

  // The factory is asked once for each row, those without an id included. Where it returns null,
  // the builder makes the usual control or looks up the registered class.
  void aFactoryPromotesAControlAndCustomControlsComeFromTheirFactory() {
    const DialogTemplate t = SampleTemplate();
    int asked = 0;
    std::unique_ptr<QDialog> dialog(
        BuildDialog(t, nullptr, [&](const ControlTemplate& c, QWidget* parent) -> QWidget* {
          ++asked;
          return c.id == kIcon ? new IconButton(parent) : nullptr;
        }));
    QCOMPARE(asked, int(t.controls.size()));
    auto* icon = FindControl<IconButton>(dialog.get(), kIcon);
    QVERIFY(icon != nullptr);
    QCOMPARE(icon->parentWidget(), dialog.get());
    // Style, parent and position are applied to a promoted control just as to one the builder made
    // itself.
    QVERIFY(!icon->isEnabled());
    const DialogUnits u = DialogUnitsOf(t);
    QCOMPARE(icon->geometry(), u.ToPixels(150, 50, 20, 20));
    // The factory gave null for this row, so the control came from the class registered in
    // initTestCase.
    QVERIFY(FindControl<SpinStub>(dialog.get(), kSpin) != nullptr);
    QCOMPARE(FindControl(dialog.get(), kSpin)->geometry(), u.ToPixels(102, 4, 8, 12));
  }

  void customControlsGetTheirRowAndAreFoundByIdWithTheirEvents() {
    std::unique_ptr<QDialog> dialog(BuildDialog(SampleTemplate(), nullptr));
    CustomControl* control = FindCustomControl(dialog.get(), kSpin);
    QVERIFY(control != nullptr);
    auto* spin = qobject_cast<SpinStub*>(control);
    QCOMPARE(spin->row.id, int(kSpin));
    QCOMPARE(
        spin->row.initialProperties,
        (std::vector<std::uint8_t>{0, 8, 'I', 'D', 'C', '_', 'S', 'P', 'I', 'N', 20, 50, 0, 255}));
    QCOMPARE(control->Name(), QString("IDC_SPIN"));
    QCOMPARE(spin->delay, 50);
    QVERIFY(control->SetProperty("Delay", 150));
    QCOMPARE(spin->delay, 150);
    // The refused text must not change the delay, and it is not converted to a number.
    QVERIFY(!control->SetProperty("Delay", QString("150")));
    // Not custom controls, or none at all.
    QVERIFY(FindCustomControl(dialog.get(), kName) == nullptr);
    // A class nobody registered still gets a widget in its place, but that widget is no
    // CustomControl and cannot have events bound.
    QVERIFY(FindControl(dialog.get(), kUnknownCustom) != nullptr);
    QVERIFY(FindCustomControl(dialog.get(), kUnknownCustom) == nullptr);
    QVERIFY(FindCustomControl(dialog.get(), 9999) == nullptr);

    // Handlers by control id and event name.
    QStringList heard;
    // Binding reports whether a custom control with that id was found, so a wrong id shows at
    // once.
    QVERIFY(BindCustomEvent(dialog.get(), kSpin, kEventSpinUp, [&] { heard << "up"; }));
    QVERIFY(BindCustomEvent(dialog.get(), kSpin, kEventSpinDown, [&] { heard << "down"; }));
    QVERIFY(!BindCustomEvent(dialog.get(), kName, kEventSpinUp, [&] { heard << "edit"; }));
    QVERIFY(!BindCustomEvent(dialog.get(), kUnknownCustom, kEventClick, [&] { heard << "?"; }));
    spin->Fire(kEventSpinUp);
    spin->Fire(kEventSpinDown);
    // No handler is bound for a click, so four events leave three entries.
    spin->Fire(kEventClick);
    spin->Fire(kEventSpinUp);
    QCOMPARE(heard, (QStringList{"up", "down", "up"}));
  }

  void dialogsAreWhiteWithBlueText() {
    std::unique_ptr<QDialog> dialog(BuildDialog(SampleTemplate(), nullptr));
    const QPalette palette = FindControl(dialog.get(), kNameLabel)->palette();
    QCOMPARE(dialog->palette().color(QPalette::Window), QColor(255, 255, 255));
    QCOMPARE(palette.color(QPalette::Active, QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(FindControl(dialog.get(), kRemember)->palette().color(QPalette::WindowText),
             QColor(0, 0, 255));
    QVERIFY(dialog->autoFillBackground());
    // Rendered, not only set: the label's text pixels are blue on white.
    dialog->show();
    // Grabbing draws the label into an image, which catches a palette that is set but not used in
    // painting.
    QImage image = FindControl(dialog.get(), kNameLabel)->grab().toImage();
    bool blue = false, white = false;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        // Smoothed letter edges mix blue with white, so near-blue counts as blue, and one such
        // pixel is enough.
        blue |= c.blue() > 200 && c.red() < 60 && c.green() < 60;
        white |= c == QColor(255, 255, 255);
      }
    QVERIFY(blue);
    QVERIFY(white);
  }

  // Statics laid out to the exact width of their text in an Arial-metric font, as the
  // templates were, still show all of their text here.
  void textsLaidOutForTheOriginalFontAreNotClipped() {
    const QStringList texts = {"Kelvora Vantreel for Windows Version 2.0",
                               "Available Memory:",
                               "Math Co-processor:",
                               "Activity level (1 - 10)",
                               "1234567890",
                               "the GNU General Public License, version 3",
                               "mmmm mmmm mm",
                               "Current Weight (lbs):",
                               "Fat Warning Level (%)"};
    // This font has Arial's widths. The unit is taken without the factor 9/8, because that
    // widening is what should make room for the wider font here.
    QFont arial("Liberation Sans");
    arial.setPointSize(8);
    const QFontMetricsF metrics(arial);
    const double arialUnit =
        metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52.0 /
        4.0;
    DialogTemplate t{
        300, "Fit", 8, "MS Sans Serif", 0, 0, 250, 10 * int(texts.size()), kDialogCaption, {}};
    // Row i stands at height 10 * i, is 8 units high and has id 10 + i, so the labels never
    // overlap.
    for (int i = 0; i < texts.size(); ++i) {
      // The smallest whole number of units that holds the text: 100 pixels at 1.4 a unit are 71.4,
      // so 72.
      const int width = int(std::ceil(metrics.horizontalAdvance(texts[i]) / arialUnit));
      t.controls.push_back({ControlKind::Static, 10 + i, 0, 10 * i, width, 8, texts[i]});
    }
    std::unique_ptr<QDialog> dialog(BuildDialog(t, nullptr));
    for (int i = 0; i < texts.size(); ++i) {
      auto* label = FindControl<QLabel>(dialog.get(), 10 + i);
      const QFontMetrics shown(label->font());
      QVERIFY2(shown.horizontalAdvance(texts[i]) <= label->width(), qPrintable(texts[i]));
      QVERIFY2(shown.height() <= label->height(), qPrintable(texts[i]));
    }
  }

  void popupTemplatesMakeFramelessWindowsWithABorder() {
    DialogTemplate t{129,
                     "",
                     8,
                     "Helv",
                     0,
                     0,
                     100,
                     40,
                     kDialogPopup | kDialogThinBorder,
                     {{ControlKind::Static, 5, 0, 0, 20, 8, "x"}}};
    std::unique_ptr<QDialog> dialog(BuildDialog(t, nullptr));
    QVERIFY(dialog->windowFlags() & Qt::FramelessWindowHint);
    const QRect client = DialogUnitsOf(t).ToPixels(0, 0, 100, 40);
    // The border takes one pixel on each side, so the window grows by 2 both ways and the control
    // at 0,0 moves to 1,1.
    QCOMPARE(dialog->size(), client.size() + QSize(2, 2));
    QCOMPARE(FindControl(dialog.get(), 5)->pos(), QPoint(1, 1));
  }
};

// Creates the application object that widgets need and runs the private slots. The moc file is
// included because the Q_OBJECT classes live in this source file.
QTEST_MAIN(DialogBuilderTest)
#include "DialogBuilderTest.moc"
