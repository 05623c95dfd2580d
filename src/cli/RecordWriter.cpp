#include "cli/RecordWriter.h"

#include <charconv>
#include <cmath>
#include <cstddef>

#include "food/FoodTable.h"
#include "base/NumberText.h"
#include "base/UnicodeText.h"

namespace kelvora::cli {
namespace {

constexpr char kFieldSeparator = '\t';
constexpr char kCsvSeparator = ',';
constexpr char kLineEnd = '\n';
constexpr unsigned char kFirstNonControl = 0x20;
constexpr unsigned char kDelete = 0x7F;
constexpr unsigned char kFirstNonAscii = 0x80;
constexpr int kHexDigitsOfEscape = 4;
constexpr std::size_t kAmountTextSize = 32;  // a shortest float text has at most 15 characters

void AppendUnicodeEscape(std::string& out, char16_t unit) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\u";
  for (int shift = (kHexDigitsOfEscape - 1) * 4; shift >= 0; shift -= 4)
    out += kHex[(unit >> shift) & 0xF];
}

}  // namespace

Cell TextCell(std::string_view text) { return {std::string(text), Cell::Kind::Text}; }

Cell NumberCell(std::int64_t n) { return {std::to_string(n), Cell::Kind::Number}; }

Cell ValueCell(std::int32_t n) { return {LongText(n), Cell::Kind::Number}; }

Cell ExactAmountCell(float amount) {
  char buffer[kAmountTextSize];
  const auto result = std::to_chars(std::begin(buffer), std::end(buffer), amount);
  std::string text(buffer, result.ptr);
  return {std::move(text), std::isfinite(amount) ? Cell::Kind::Number : Cell::Kind::NotANumber};
}

void AppendValues(std::vector<Cell>& cells, const NutrientValues& values) {
  for (Nutrient n : kNutrients) cells.push_back(ValueCell(values[n]));
}

std::string PlainField(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return out;
}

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

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= kFirstNonAscii) {
      if (const std::size_t length = Utf8SequenceLength(text, i)) {
        out.append(text.substr(i, length));
        i += length;
      } else {
        AppendUnicodeEscape(out, static_cast<char16_t>(Windows1252ToUnicode(c)));
        ++i;
      }
      continue;
    }
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < kFirstNonControl || c == kDelete)
          AppendUnicodeEscape(out, c);
        else
          out += static_cast<char>(c);
    }
    ++i;
  }
  out += '"';
  return out;
}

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
        out_ << PlainField(cells[i].text);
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
      for (std::size_t i = 0; i < cells.size() && i < columns_.size(); ++i) {
        if (i > 0) out_ << ", ";
        out_ << JsonString(columns_[i]) << ": ";
        switch (cells[i].kind) {
          case Cell::Kind::Text:
            out_ << JsonString(cells[i].text);
            break;
          case Cell::Kind::Number:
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
  anyRecord_ = true;
}

void RecordWriter::Finish() {
  if (format_ == OutputFormat::Json) out_ << (anyRecord_ ? "\n]\n" : "]\n");
}

}  // namespace kelvora::cli
