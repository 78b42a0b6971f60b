#pragma once

#include <filesystem>

#include "data/csv_reader.h"

namespace bloomlet::data {

// The text resources of a resource folder on disk: path "CSV/english" is the
// file <root>/CSV/english.csv, else <root>/CSV/english.txt.
TextLoader ResourceFolderTextLoader(std::filesystem::path root);

}  // namespace bloomlet::data
