/*
 * Parses the input bytes as CSV text and reads the columns of each row, so both steps meet
 * arbitrary data.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/csv_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto rows = bloomlet::data::CSVReader::ReadText(text);
  for (const auto& row : rows) {
    (void)row.Columns();
  }
  return 0;
}
