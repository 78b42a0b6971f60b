#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/csv_value.h"

namespace bloomlet::data {

// The column names of a table (its first line), shared by all its rows.
class CSVHeader {
 public:
  explicit CSVHeader(std::vector<std::string> names);

  const std::vector<std::string>& names() const { return names_; }
  // Position of `column` in a row of `fieldCount` fields: the last position
  // with that name below `fieldCount` (a later duplicate name replaces an
  // earlier one), or npos.
  std::size_t Position(std::string_view column, std::size_t fieldCount) const;

  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

 private:
  std::vector<std::string> names_;
  std::map<std::string, std::vector<std::size_t>, std::less<>> positions_;
};

// One row of a table: its fields paired with the column names by position, up
// to the shorter of the two lists.
class CSVRow {
 public:
  CSVRow(std::shared_ptr<const CSVHeader> header, std::vector<CSVValue> fields, int line);

  // The value of `column`, or null when the row has no such column.
  const CSVValue* Find(std::string_view column) const;
  bool Contains(std::string_view column) const { return Find(column) != nullptr; }
  // The distinct column names the row has a value for.
  std::vector<std::string> Columns() const;
  // The line of the file the row came from (1 = the column names).
  int line() const { return line_; }

 private:
  std::shared_ptr<const CSVHeader> header_;
  std::vector<CSVValue> fields_;
  int line_;
};

}  // namespace bloomlet::data
