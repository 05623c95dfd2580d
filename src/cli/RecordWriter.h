// Writes records as tab-separated lines, as CSV (RFC 4180 quoting) or as a JSON array of objects.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "day/Meal.h"
#include "food/Foods.h"
#include "food/NutrientValues.h"

namespace kelvora::cli {

enum class OutputFormat { Text, Csv, Json };

struct Cell {
  enum class Kind {
    Text,
    Number,      // text is a decimal number, written bare in JSON
    NotANumber,  // an amount that is no finite number: its text, or null in JSON
    Boolean,     // "true" or "false", written bare in JSON
  };
  std::string text;
  Kind kind = Kind::Text;
};

Cell TextCell(std::string_view text);
Cell NumberCell(std::int64_t n);
Cell ValueCell(std::int32_t n);  // LongText
// The shortest decimal that reads back as the same float ("1", "2.5", "0.1").
Cell ExactAmountCell(float amount);

// Appends the five values in nutrient order.
void AppendValues(std::vector<Cell>& cells, const NutrientValues& values);
// An entry as show prints it: code, amount as the program shows it, food, its five values.
std::vector<Cell> EntryCells(const FoodBook& foods, const CFood& entry);

// Column names of the five values, in nutrient order.
inline constexpr std::string_view kValueColumns[] = {"weight", "calories", "protein",
                                                     "carbohydrate", "fat"};

class RecordWriter {
 public:
  // columns name the cells of a record: the CSV header line and the JSON keys.
  // The CSV header and the opening of the JSON array are written at once.
  RecordWriter(std::ostream& out, OutputFormat format, std::vector<std::string_view> columns = {});

  // In CSV and JSON a record has one cell per column; a text line may have any number.
  void Write(const std::vector<Cell>& cells);
  // Closes the JSON array; call once after the last record, also after a failure.
  void Finish();

 private:
  std::ostream& out_;
  OutputFormat format_;
  std::vector<std::string_view> columns_;
  bool anyRecord_ = false;
};

// A field of a tab-separated line, as it may go to a terminal: control characters are written
// as escapes (\t, \n, \r, \x1b; \u0085 for the controls beyond ASCII) and the backslash as
// \\, so that lines and columns hold and a name cannot drive the terminal. A text that is not
// UTF-8 (a path as given) is read as every outside text is (TextAsUtf8, base/UnicodeText.h).
std::string PlainField(std::string_view text);
// A CSV field, quoted when it holds a comma, a double quote or a line end.
std::string CsvField(std::string_view text);
// A JSON string literal, in UTF-8 (a text that is not is read as PlainField reads it), with
// its control characters escaped.
std::string JsonString(std::string_view text);

}  // namespace kelvora::cli
