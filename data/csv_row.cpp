/*
 * Resolves column names to a row's fields. The header maps each name to all its positions, and a
 * row asks it for one that its own field count covers, so short rows and repeated names are
 * settled in a single place.
 */
#include "data/csv_row.h"

#include <algorithm>
#include <set>

namespace bloomlet::data {

CSVHeader::CSVHeader(std::vector<std::string> names) : names_(std::move(names)) {
  for (std::size_t i = 0; i < names_.size(); ++i) {
    positions_[names_[i]].push_back(i);
  }
}

std::size_t CSVHeader::Position(std::string_view column, std::size_t fieldCount) const {
  const auto it = positions_.find(column);
  if (it == positions_.end()) {
    return npos;
  }
  const std::vector<std::size_t>& at = it->second;
  // Positions are ascending: take the last one the row reaches.
  const auto past = std::lower_bound(at.begin(), at.end(), fieldCount);
  // With a name at positions 1 and 4, a row of five fields gets 4, one of three gets 1, and one of
  // a single field gets npos.
  return past == at.begin() ? npos : *(past - 1);
}

CSVRow::CSVRow(std::shared_ptr<const CSVHeader> header, std::vector<CSVValue> fields, int line)
    : header_(std::move(header)), fields_(std::move(fields)), line_(line) {
  // Can only shrink the row. It guarantees a header name for each field, which Columns relies on
  // when indexing names.
  fields_.resize(std::min(fields_.size(), header_->names().size()));
}

const CSVValue* CSVRow::Find(std::string_view column) const {
  const std::size_t at = header_->Position(column, fields_.size());
  // The pointer refers into this row's own fields and is valid only while they are.
  return at == CSVHeader::npos ? nullptr : &fields_[at];
}

std::vector<std::string> CSVRow::Columns() const {
  std::set<std::string> seen;
  std::vector<std::string> columns;
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    // The set filters repeats while the vector keeps the order of first appearance.
    if (seen.insert(header_->names()[i]).second) {
      columns.push_back(header_->names()[i]);
    }
  }
  return columns;
}

}  // namespace bloomlet::data
