/*
 * Turns values into cells and cells into lines of text, CSV or JSON. A cell carries its finished
 * text and a kind; the kind matters only in JSON, where it decides between quotes, bare text and
 * null. Escaping happens when a record is written, not when a cell is made, so cells hold raw text
 * and must not be escaped beforehand. A writer keeps one piece of state, whether a record was
 * written, which places the JSON commas and the closing bracket.
 */
#include "cli/RecordWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <span>

#include "base/NumberText.h"
#include "base/UnicodeText.h"
#include "food/FoodTable.h"

namespace kelvora::cli {
namespace {

constexpr char kFieldSeparator = '\t';
constexpr char kCsvSeparator = ',';
constexpr char kLineEnd = '\n';
constexpr unsigned char kFirstNonControl = 0x20;
constexpr unsigned char kDelete = 0x7F;
constexpr int kHexDigitsOfEscape = 4;
constexpr char32_t kFirstC1Control = 0x80;
constexpr char32_t kLastC1Control = 0x9F;
constexpr char kHex[] = "0123456789abcdef";
constexpr std::size_t kAmountTextSize = 32;  // a shortest float text has at most 15 characters

void AppendUnicodeEscape(std::string& out, char16_t unit) {
  out += "\\u";
  for (int shift = (kHexDigitsOfEscape - 1) * 4; shift >= 0; shift -= 4)
    out += kHex[(unit >> shift) & 0xF];
}

// Always two digits, so the end of the escape is clear: 0x1B gives \x1b and 0x07 gives \x07.
void AppendByteEscape(std::string& out, unsigned char byte) {
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0xF];
}

struct NamedEscape {
  char32_t c;
  std::string_view text;
};
// The backslash is here so that a real tab (\t) and a typed backslash with a t (\\t) stay distinct
// in the output.
constexpr NamedEscape kPlainEscapes[] = {
    {'\\', "\\\\"}, {'\t', "\\t"}, {'\n', "\\n"}, {'\r', "\\r"}};
constexpr NamedEscape kJsonEscapes[] = {{'"', "\\\""}, {'\\', "\\\\"}, {'\b', "\\b"}, {'\f', "\\f"},
                                        {'\n', "\\n"}, {'\r', "\\r"},  {'\t', "\\t"}};

enum class Escaping { Plain, Json };

// Whether text is printable ASCII that needs no escape in style, as most fields are: of the
// named escapes only the backslash, and in JSON the double quote, are printable.
bool AsItIs(std::string_view text, Escaping style) {
  // Bytes of 0x80 and above fail whether char is signed or not: they are negative, thus below
  // 0x20, or else above 0x7F. Text beyond ASCII therefore takes the slower path.
  return std::all_of(text.begin(), text.end(), [style](char c) {
    return c >= static_cast<char>(kFirstNonControl) && c < static_cast<char>(kDelete) &&
           c != '\\' && (c != '"' || style != Escaping::Json);
  });
}

// text with its control characters escaped, for a terminal (Plain: \x1b, and \u0085 beyond
// ASCII) or inside a JSON string (\u001b). Text that is not UTF-8 (a path from the command
// line) is decoded first, as every outside text is.
std::string Escaped(std::string_view raw, Escaping style) {
  const std::span<const NamedEscape> named =
      style == Escaping::Json ? std::span<const NamedEscape>(kJsonEscapes) : kPlainEscapes;
  if (AsItIs(raw, style)) return std::string(raw);
  const std::string text = TextAsUtf8(raw);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 0;
    // CharacterAt sets length to the bytes of this character, by which the loop moves on; a
    // character that needs no escape is copied whole by it.
    const char32_t c = CharacterAt(text, i, length);
    // The named escapes are tried first, as a line end is also below 0x20 and would otherwise come
    // out as \x0a.
    const auto escape =
        std::find_if(named.begin(), named.end(), [c](const NamedEscape& e) { return e.c == c; });
    if (escape != named.end())
      out += escape->text;
    else if (c < kFirstNonControl || c == kDelete)
      style == Escaping::Json ? AppendUnicodeEscape(out, static_cast<char16_t>(c))
                              : AppendByteEscape(out, static_cast<unsigned char>(c));
    else if (style == Escaping::Plain && c >= kFirstC1Control && c <= kLastC1Control)
      AppendUnicodeEscape(out, static_cast<char16_t>(c));
    else
      out.append(text, i, length);
    i += length;
  }
  return out;
}

}  // namespace

Cell TextCell(std::string_view text) { return {std::string(text), Cell::Kind::Text}; }

Cell NumberCell(std::int64_t n) { return {std::to_string(n), Cell::Kind::Number}; }

Cell ValueCell(std::int32_t n) { return {LongText(n), Cell::Kind::Number}; }

Cell ExactAmountCell(float amount) {
  char buffer[kAmountTextSize];
  // to_chars writes no closing zero, so the text is cut at result.ptr. It ignores the locale,
  // which keeps the decimal point a point.
  const auto result = std::to_chars(std::begin(buffer), std::end(buffer), amount);
  std::string text(buffer, result.ptr);
  // An infinity or NaN keeps its text for text and CSV output, but JSON has no such number, so the
  // kind makes it null there.
  return {std::move(text), std::isfinite(amount) ? Cell::Kind::Number : Cell::Kind::NotANumber};
}

void AppendValues(std::vector<Cell>& cells, const NutrientValues& values) {
  for (Nutrient n : kNutrients) cells.push_back(ValueCell(values[n]));
}

std::vector<Cell> EntryCells(const FoodBook& foods, const CFood& entry) {
  std::vector<Cell> cells{NumberCell(entry.code), TextCell(FloatText(entry.amount)),
                          TextCell(FoodDisplayText(foods.Text(entry.code)))};
  AppendValues(cells, EntryValues(foods, entry));
  return cells;
}

std::string PlainField(std::string_view text) { return Escaped(text, Escaping::Plain); }

// Inner quotes are doubled: a"b becomes "a""b". Control characters other than line ends pass
// unchanged, and line ends stay raw within the quotes.
std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

std::string JsonString(std::string_view text) { return '"' + Escaped(text, Escaping::Json) + '"'; }

// The column names are views, so the text behind them must outlive the writer. Text output ignores
// them.
RecordWriter::RecordWriter(std::ostream& out, OutputFormat format,
                           std::vector<std::string_view> columns)
    : out_(out), format_(format), columns_(std::move(columns)) {
  if (format_ == OutputFormat::Csv) {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      if (i > 0) out_ << kCsvSeparator;
      out_ << CsvField(columns_[i]);
    }
    out_ << kLineEnd;
  } else if (format_ == OutputFormat::Json) {
    out_ << '[';
  }
}

void RecordWriter::Write(const std::vector<Cell>& cells) {
  switch (format_) {
    case OutputFormat::Text:
      for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) out_ << kFieldSeparator;
        const std::string& text = cells[i].text;
        // The check avoids building a new string for a field that needs no escape; the output is
        // the same either way.
        if (AsItIs(text, Escaping::Plain))
          out_ << text;
        else
          out_ << PlainField(text);
      }
      out_ << kLineEnd;
      break;
    case OutputFormat::Csv:
      for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) out_ << kCsvSeparator;
        out_ << CsvField(cells[i].text);
      }
      out_ << kLineEnd;
      break;
    case OutputFormat::Json:
      out_ << (anyRecord_ ? ",\n  {" : "\n  {");
      // Each value needs a key, so cells beyond the last column are left out.
      for (std::size_t i = 0; i < cells.size() && i < columns_.size(); ++i) {
        if (i > 0) out_ << ", ";
        out_ << JsonString(columns_[i]) << ": ";
        switch (cells[i].kind) {
          case Cell::Kind::Text:
            out_ << JsonString(cells[i].text);
            break;
          case Cell::Kind::Number:
          case Cell::Kind::Boolean:
            out_ << cells[i].text;
            break;
          case Cell::Kind::NotANumber:
            out_ << "null";
            break;
        }
      }
      out_ << '}';
      break;
  }
  // Set after the switch because the JSON case needs to know whether this record is the first.
  anyRecord_ = true;
}

void RecordWriter::Finish() {
  // With no record the array closes on its own line start as "[]"; otherwise the bracket goes on a
  // new line.
  if (format_ == OutputFormat::Json) out_ << (anyRecord_ ? "\n]\n" : "]\n");
}

}  // namespace kelvora::cli
