/*
 * Reads CSV tables and turns single cells into typed values for the table loaders. The typed
 * readers fetch their cell through FieldValue, and a missing column or an unfit value ends in a
 * TableError carrying the row's line. LogTableError adds the table's tag and path, which the
 * exception does not hold.
 */
#include "data/table_rows.h"

#include <limits>

#include "base/log.h"

namespace bloomlet::data {
namespace {

[[noreturn]] void ThrowInvalid(const CSVRow& row, std::string_view column) {
  throw TableError("Invalid Value in Column " + std::string(column), row.line());
}

// Both bounds are inclusive and are checked in 64 bits, so the narrowing casts in the callers
// cannot change the value. ByteField, for instance, rejects 256 here instead of wrapping it to 0.
int64_t WholeField(const CSVRow& row, std::string_view column, int64_t low, int64_t high) {
  const std::optional<int64_t> whole = FieldValue(row, column).ToWhole();
  if (!whole || *whole < low || *whole > high) {
    ThrowInvalid(row, column);
  }
  return *whole;
}

// The word must be given in lower case, because only the text is folded, and only its ASCII
// letters: 'T' is 84, plus 32 gives 116, 't'.
bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) {
    return false;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = (text[i] >= 'A' && text[i] <= 'Z') ? static_cast<char>(text[i] + 32) : text[i];
    if (c != word[i]) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::vector<CSVRow> ReadTable(const TableContext& table, const TextLoader& loadText) {
  std::vector<CSVRow> rows = CSVReader::Read(table.path, loadText);
  // An empty table is logged but not thrown, so the caller still receives the empty vector.
  if (rows.empty()) {
    Log::Error(table.tag + " Invalid or Empty CSV File! (Path: Resources/" + table.path + ")");
  }
  return rows;
}

void LogTableError(const TableContext& table, const TableError& error) {
  Log::Error(table.tag + " " + error.what() + "! (Path: Resources/" + table.path +
             ", Line: " + std::to_string(error.line()) + ")");
}

const CSVValue& FieldValue(const CSVRow& row, std::string_view column) {
  const CSVValue* value = row.Find(column);
  if (value == nullptr) {
    throw TableError("Missing Column " + std::string(column), row.line());
  }
  return *value;
}

std::string TextField(const CSVRow& row, std::string_view column) {
  return FieldValue(row, column).text();
}

int32_t IntField(const CSVRow& row, std::string_view column) {
  return static_cast<int32_t>(WholeField(row, column, std::numeric_limits<int32_t>::min(),
                                         std::numeric_limits<int32_t>::max()));
}

uint32_t UnsignedField(const CSVRow& row, std::string_view column) {
  return static_cast<uint32_t>(WholeField(row, column, 0, std::numeric_limits<uint32_t>::max()));
}

uint8_t ByteField(const CSVRow& row, std::string_view column) {
  return static_cast<uint8_t>(WholeField(row, column, 0, std::numeric_limits<uint8_t>::max()));
}

float FloatField(const CSVRow& row, std::string_view column) {
  const std::optional<float> number = FieldValue(row, column).ToNumber();
  if (!number) {
    ThrowInvalid(row, column);
  }
  return *number;
}

bool BoolField(const CSVRow& row, std::string_view column) {
  const CSVValue& value = FieldValue(row, column);
  // An integer other than 0 or 1, such as 2, falls through to the word checks and is rejected at
  // the end.
  if (value.IsInteger() && (value.integer() == 0 || value.integer() == 1)) {
    return value.integer() == 1;
  }
  if (EqualsIgnoringCase(value.text(), "true")) {
    return true;
  }
  if (EqualsIgnoringCase(value.text(), "false")) {
    return false;
  }
  ThrowInvalid(row, column);
}

void ThrowDuplicateKey(const CSVRow& row, std::string_view key) {
  throw TableError("Duplicate Key " + std::string(key), row.line());
}

}  // namespace bloomlet::data
