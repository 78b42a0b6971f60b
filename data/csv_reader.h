#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/csv_row.h"

namespace bloomlet::data {

// Loads the text of a resource by its path (no extension, e.g. "CSV/english");
// none when the resource is missing or unreadable.
using TextLoader = std::function<std::optional<std::string>(const std::string& path)>;

// Reads comma-separated tables. Lines end in CR LF, LF CR, LF or CR; line 1
// holds the column names; every later line is a row, except one whose first
// field is empty. Fields split at every comma outside double quotes; each
// field loses its leading and trailing double quotes and every backslash.
class CSVReader {
 public:
  static constexpr char TRIM_CHARS[] = "\"";

  // The rows of the resource `file`; empty when it is missing, unreadable or
  // has fewer than two lines.
  static std::vector<CSVRow> Read(const std::string& file, const TextLoader& loadText);
  // The rows of a table given as text.
  static std::vector<CSVRow> ReadText(std::string_view text);

  // The pieces between the line breaks "\r\n|\n\r|\n|\r" (leftmost first).
  static std::vector<std::string_view> SplitLines(std::string_view text);
  // The pieces between the commas followed by an even number of double quotes
  // up to the end of the line.
  static std::vector<std::string_view> SplitFields(std::string_view line);
  // A field without its leading and trailing double quotes and backslashes.
  static std::string CleanField(std::string_view field);
};

}  // namespace bloomlet::data
