#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/csv_reader.h"

namespace bloomlet::data {

// A table as its loader names it in log lines.
struct TableContext {
  std::string tag;   // e.g. "[Plant Data Setup]"
  std::string path;  // resource path, e.g. "CSV/plants"
};

// The rows of the table; an empty table logs the error
// tag + " Invalid or Empty CSV File! (Path: Resources/" + path + ")".
std::vector<CSVRow> ReadTable(const TableContext& table, const TextLoader& loadText);

// A row that a loader cannot take: a missing column, a value that is not a
// number where one is expected, or a key that is already present.
class TableError : public std::runtime_error {
 public:
  TableError(const std::string& what, int line) : std::runtime_error(what), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

// Logs tag + " " + what + "! (Path: Resources/" + path + ", Line: " + line + ")".
void LogTableError(const TableContext& table, const TableError& error);

// Field readers; each throws TableError when the column is missing or its
// value does not fit.
const CSVValue& FieldValue(const CSVRow& row, std::string_view column);
std::string TextField(const CSVRow& row, std::string_view column);
int32_t IntField(const CSVRow& row, std::string_view column);
uint32_t UnsignedField(const CSVRow& row, std::string_view column);
uint8_t ByteField(const CSVRow& row, std::string_view column);
float FloatField(const CSVRow& row, std::string_view column);
// "true"/"false" in any case, or 1/0.
bool BoolField(const CSVRow& row, std::string_view column);
[[noreturn]] void ThrowDuplicateKey(const CSVRow& row, std::string_view key);

}  // namespace bloomlet::data
