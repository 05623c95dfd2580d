/*
 * Dialog code reaches a custom control by id, binds handlers to its named events and passes it
 * loosely typed values that the control converts itself. An event is one Qt signal carrying its
 * name, and each binding is a separate connection that filters on that name. The second half
 * decodes a control's stored properties: ParseStoredProperties looks up a record's width in the
 * control's table, has ReadValue take that many bytes through a bounds-checked reader, and keeps
 * the record if the whole value was there. Controls then query the result by property number.
 */
#include "framework/CustomControl.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/DialogTemplate.h"

namespace kelvora {

std::optional<int> IntegerOf(const PropertyValue& value) {
  if (const int* i = std::get_if<int>(&value)) return *i;
  if (const double* d = std::get_if<double>(&value)) {
    // NaN has to go before the clamp, which would pass it through to an undefined cast; infinities
    // are refused here too instead of becoming the int limits.
    if (!std::isfinite(*d)) return std::nullopt;
    // Truncated toward zero, and kept inside int.
    const double limited = std::clamp(*d, double(std::numeric_limits<int>::min()),
                                      double(std::numeric_limits<int>::max()));
    return static_cast<int>(limited);
  }
  return std::nullopt;
}

std::optional<double> FloatOf(const PropertyValue& value) {
  if (const int* i = std::get_if<int>(&value)) return *i;
  if (const double* d = std::get_if<double>(&value)) return *d;
  return std::nullopt;
}

std::optional<QString> TextOf(const PropertyValue& value) {
  if (const QString* s = std::get_if<QString>(&value)) return *s;
  return std::nullopt;
}

CustomControl::CustomControl(QWidget* parent) : QWidget(parent) {}

void CustomControl::BindEvent(const QString& event, const QObject* context,
                              std::function<void()> handler) {
  if (!handler) return;
  // The context object ends the connection when it dies, so a handler capturing it is not called
  // afterwards; without one the binding lasts as long as the control. Binding the same event twice
  // runs both handlers.
  connect(this, &CustomControl::eventRaised, context ? context : this,
          [event, handler = std::move(handler)](const QString& raised) {
            if (raised.compare(event, Qt::CaseInsensitive) == 0) handler();
          });
}

void CustomControl::RaiseEvent(const QString& event) { emit eventRaised(event); }

CustomControl* FindCustomControl(const QWidget* dialog, int id) {
  // The cast gives null for the empty widget that stands in for an unregistered class, as well as
  // for an unknown id.
  return FindControl<CustomControl>(dialog, id);
}

bool BindCustomEvent(QWidget* dialog, int id, const QString& event, std::function<void()> handler) {
  CustomControl* control = FindCustomControl(dialog, id);
  if (control == nullptr) return false;
  control->BindEvent(event, dialog, std::move(handler));
  return true;
}

// The pointer leads into records and is good until that vector changes.
const StoredProperty* StoredProperties::Find(std::uint8_t number) const {
  const auto found = std::find_if(records.begin(), records.end(),
                                  [number](const StoredProperty& p) { return p.number == number; });
  return found == records.end() ? nullptr : &*found;
}

// Tells only whether the record exists, not whether it holds a number: a Text record yields 0 and
// a WordList its count.
std::optional<std::uint32_t> StoredProperties::Integer(std::uint8_t number) const {
  const StoredProperty* p = Find(number);
  if (p == nullptr) return std::nullopt;
  return p->integer;
}

std::optional<QString> StoredProperties::Text(std::uint8_t number) const {
  const StoredProperty* p = Find(number);
  if (p == nullptr) return std::nullopt;
  return p->text;
}

namespace {

// Equal to kStoredEnd but read in another place: this one stands where a text's length is
// expected, the end mark where a property number is.
constexpr std::uint8_t kLongTextLength = 255;

std::optional<StoredWidth> WidthOf(StoredWidthTable widths, std::uint8_t number) {
  for (const StoredWidthRange& range : widths)
    if (number >= range.first && number <= range.last) return range.width;
  return std::nullopt;
}

// Reads forward over bytes; every read checks what is left first.
class ByteReader {
 public:
  // The bytes are not copied, so they must outlive the reader.
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t Left() const { return bytes_.size() - at_; }
  // Low byte first: 0x34 0x12 gives 0x1234. The size may be at most 4, the width of out. A failed
  // read moves nothing and leaves out as it was.
  bool Unsigned(std::size_t size, std::uint32_t& out) {
    if (Left() < size) return false;
    out = 0;
    for (std::size_t i = 0; i < size; ++i) out |= std::uint32_t(bytes_[at_ + i]) << (8 * i);
    at_ += size;
    return true;
  }
  bool Chars(std::size_t count, QString& out) {
    if (Left() < count) return false;
    out = QString::fromLatin1(reinterpret_cast<const char*>(bytes_.data() + at_),
                              static_cast<qsizetype>(count));
    at_ += count;
    return true;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

bool ReadValue(ByteReader& in, StoredWidth width, StoredProperty& p) {
  switch (width) {
    case StoredWidth::Byte:
      return in.Unsigned(1, p.integer);
    case StoredWidth::Word:
      return in.Unsigned(2, p.integer);
    case StoredWidth::Long:
      return in.Unsigned(4, p.integer);
    case StoredWidth::Text: {
      std::uint32_t length = 0;
      if (!in.Unsigned(1, length)) return false;
      // A text of exactly 255 characters therefore needs the long form: 255, then 255 0.
      if (length == kLongTextLength && !in.Unsigned(2, length)) return false;
      return in.Chars(length, p.text);
    }
    case StoredWidth::WordList: {
      if (!in.Unsigned(2, p.integer)) return false;
      // Checked before reserving, so a false count cannot claim memory, and halved rather than
      // doubled to rule out overflow. With 5 bytes left, a count of 3 fails as 5 / 2 is 2. The
      // reads in the loop then cannot fail.
      if (in.Left() / 2 < p.integer) return false;
      p.words.reserve(p.integer);
      for (std::uint32_t i = 0; i < p.integer; ++i) {
        std::uint32_t word = 0;
        in.Unsigned(2, word);
        p.words.push_back(static_cast<std::uint16_t>(word));
      }
      return true;
    }
  }
  return false;
}

}  // namespace

StoredProperties ParseStoredProperties(std::span<const std::uint8_t> bytes,
                                       StoredWidthTable widths) {
  StoredProperties out;
  ByteReader in(bytes);
  // Starts below 0 so that property 0 passes the ascending test.
  int previous = -1;
  std::uint32_t number = 0;
  while (in.Unsigned(1, number)) {
    // Tested before the width table, so 255 cannot serve as a property number. Bytes after the
    // mark are ignored.
    if (number == kStoredEnd) {
      out.complete = true;
      break;
    }
    const std::optional<StoredWidth> width = WidthOf(widths, static_cast<std::uint8_t>(number));
    if (!width || int(number) <= previous) break;
    StoredProperty p;
    p.number = static_cast<std::uint8_t>(number);
    p.width = *width;
    // A value cut short leaves p half filled; breaking here drops it before it reaches the
    // records.
    if (!ReadValue(in, *width, p)) break;
    out.records.push_back(std::move(p));
    previous = int(number);
  }
  return out;
}

}  // namespace kelvora
