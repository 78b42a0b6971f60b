/*
 * Turns table text into rows in three stages: split into lines, split each line into fields, then
 * clean each field. The first line becomes a header that all rows share, and the first two stages
 * work on views into the source text, copying only the names and cleaned values that are kept.
 */
#include "data/csv_reader.h"

#include <memory>

namespace bloomlet::data {

std::vector<CSVRow> CSVReader::Read(const std::string& file, const TextLoader& loadText) {
  if (!loadText) {
    return {};
  }
  const std::optional<std::string> text = loadText(file);
  if (!text) {
    return {};
  }
  return ReadText(*text);
}

std::vector<CSVRow> CSVReader::ReadText(std::string_view text) {
  const std::vector<std::string_view> lines = SplitLines(text);
  if (lines.size() < 2) {
    return {};
  }
  std::vector<std::string> names;
  for (const std::string_view name : SplitFields(lines[0])) {
    // Names are copied as split, without CleanField, so quotes in the header line remain part of
    // the name.
    names.emplace_back(name);
  }
  const auto header = std::make_shared<const CSVHeader>(std::move(names));
  const std::size_t columnCount = header->names().size();

  std::vector<CSVRow> rows;
  rows.reserve(lines.size() - 1);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string_view> fields = SplitFields(lines[i]);
    // Tests the raw field, so a line starting with a comma is skipped, while one starting with ""
    // counts as a row.
    if (fields.empty() || fields[0].empty()) {
      continue;
    }
    std::vector<CSVValue> values;
    // Fields beyond the header are dropped, and a short line gives a row with fewer values than
    // there are columns.
    const std::size_t count = std::min(fields.size(), columnCount);
    values.reserve(count);
    for (std::size_t j = 0; j < count; ++j) {
      values.push_back(CSVValue::FromCleanText(CleanField(fields[j])));
    }
    // Index 1 is the table's second line, hence i + 1. Skipped lines still count, so the number
    // matches the source.
    rows.emplace_back(header, std::move(values), static_cast<int>(i + 1));
  }
  return rows;
}

std::vector<std::string_view> CSVReader::SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      ++i;
      continue;
    }
    lines.push_back(text.substr(start, i - start));
    // Only the opposite character completes a pair: CR LF is one break, but LF LF is two with an
    // empty line between them.
    const char pair = c == '\r' ? '\n' : '\r';
    i += (i + 1 < text.size() && text[i + 1] == pair) ? 2 : 1;
    start = i;
  }
  // Text ending in a break yields a last empty piece, which ReadText skips as a row.
  lines.push_back(text.substr(start));
  return lines;
}

std::vector<std::string_view> CSVReader::SplitFields(std::string_view line) {
  // Starts as the line's total and drops at each quote passed, giving the quotes still ahead
  // without rescanning. In a,"b,c",d the commas see 2, 1 and 0, so only the first and last split.
  // With an unpaired quote, commas before it don't split.
  std::size_t quotesAfter = 0;
  for (const char c : line) {
    quotesAfter += c == '"' ? 1 : 0;
  }
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') {
      --quotesAfter;
    } else if (line[i] == ',' && quotesAfter % 2 == 0) {
      fields.push_back(line.substr(start, i - start));
      start = i + 1;
    }
  }
  fields.push_back(line.substr(start));
  return fields;
}

std::string CSVReader::CleanField(std::string_view field) {
  const std::size_t first = field.find_first_not_of(TRIM_CHARS);
  if (first == std::string_view::npos) {
    return {};
  }
  // Trimming comes before backslash removal, so a quote shielded by a leading backslash stays:
  // \"a" becomes "a.
  field = field.substr(first, field.find_last_not_of(TRIM_CHARS) - first + 1);
  std::string clean;
  clean.reserve(field.size());
  for (const char c : field) {
    if (c != '\\') {
      clean.push_back(c);
    }
  }
  return clean;
}

}  // namespace bloomlet::data
