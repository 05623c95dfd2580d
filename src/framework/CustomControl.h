// The seat of a custom control (spin button, graph) in a dialog built from a template.
//
// A dialog talks to its custom controls in two ways only:
//  - it sets properties by name with a typed value, and reads nothing back:
//      FindCustomControl(this, ids::kCtlSpinFat)->SetProperty("Delay", 50);
//  - it binds a handler per control id and event name; the handlers get no arguments:
//      BindCustomEvent(this, ids::kCtlSpinFat, kEventSpinUp, [this] { OnSpinUp(); });
// FindCustomControl is null when the class was not registered (the builder then leaves an
// empty widget in its place): the program registers its controls at start
// (controls/ProgramControls.h), and a test that builds a dialog must do the same first.
// Numbers: pass int for integers, and float or double for floats (a float goes in as its
// double, exactly).
//
// A control class derives from CustomControl, reads its stored initial properties
// (ControlTemplate::initialProperties) with ParseStoredProperties and its own width table,
// and is made by the factory it gives RegisterCustomControl under its class name.
#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <variant>
#include <vector>

namespace kelvora {

// The class names the templates give the program's controls (ControlTemplate::customClass).
inline constexpr char kSpinButtonClass[] = "SpinButton";
inline constexpr char kGraphClass[] = "GRAPH";

// The events the program's controls raise.
inline constexpr char kEventSpinUp[] = "SPINUP";
inline constexpr char kEventSpinDown[] = "SPINDOWN";
inline constexpr char kEventClick[] = "CLICK";

// A property value: integer, float or text. A number property takes either kind of number
// (an integer property drops a float's fraction); a text property takes text only.
using PropertyValue = std::variant<int, double, QString>;

std::optional<int> IntegerOf(const PropertyValue& value);
std::optional<double> FloatOf(const PropertyValue& value);
std::optional<QString> TextOf(const PropertyValue& value);

class CustomControl : public QWidget {
  Q_OBJECT

 public:
  explicit CustomControl(QWidget* parent = nullptr);

  // Sets the property with this name (compared without regard to case). False, and nothing
  // changed, for a name the control does not know or a value of the wrong kind.
  virtual bool SetProperty(const QString& name, const PropertyValue& value) = 0;

  // The control's name from its stored properties ("IDC_SPINFAT"); empty when none.
  const QString& Name() const { return name_; }

  // Calls handler whenever the control raises event, for as long as context lives.
  void BindEvent(const QString& event, const QObject* context, std::function<void()> handler);

 signals:
  void eventRaised(const QString& event);

 protected:
  void RaiseEvent(const QString& event);
  void SetName(const QString& name) { name_ = name; }

 private:
  QString name_;
};

// The custom control with id in a built dialog, or null.
CustomControl* FindCustomControl(const QWidget* dialog, int id);
// Binds handler to event of the custom control with id for the dialog's lifetime. False when
// the dialog has no custom control with that id.
bool BindCustomEvent(QWidget* dialog, int id, const QString& event, std::function<void()> handler);

// Stored initial properties: records of a property number (one byte) and a value, numbers
// ascending, ended by the byte 255. How many bytes a value takes depends on its property and
// comes from the control's width table.
enum class StoredWidth : std::uint8_t {
  Text,      // a length byte (255: a 16-bit length follows), then the characters (Latin-1)
  Byte,      // 1 byte
  Word,      // 2 bytes, low byte first
  Long,      // 4 bytes, low byte first
  WordList,  // a 16-bit count, then that many 16-bit words
};

// Properties first to last (inclusive) have this width.
struct StoredWidthRange {
  std::uint8_t first;
  std::uint8_t last;
  StoredWidth width;
};
using StoredWidthTable = std::span<const StoredWidthRange>;

struct StoredProperty {
  std::uint8_t number = 0;
  StoredWidth width = StoredWidth::Byte;
  std::uint32_t integer = 0;         // Byte, Word, Long; the count of a WordList
  QString text;                      // Text
  std::vector<std::uint16_t> words;  // WordList
};

struct StoredProperties {
  std::vector<StoredProperty> records;
  // Ended by 255 with every record read; false when the bytes broke off or went wrong.
  bool complete = false;

  const StoredProperty* Find(std::uint8_t number) const;
  std::optional<std::uint32_t> Integer(std::uint8_t number) const;
  std::optional<QString> Text(std::uint8_t number) const;
};

inline constexpr std::uint8_t kStoredEnd = 255;
inline constexpr std::uint8_t kStoredName = 0;  // every control's property 0

// Reads records up to the end mark. Malformed bytes never read past the end: a record cut
// short, a number missing from widths or not above the one before, or missing end mark
// keeps the records read before it and drops the rest.
StoredProperties ParseStoredProperties(std::span<const std::uint8_t> bytes,
                                       StoredWidthTable widths);

}  // namespace kelvora
