#pragma once

#include <filesystem>
#include <string_view>

namespace bloomlet::services {

// ReplaceFileAtomically (base/atomic_file.h) for the services' start, where a
// file that cannot be written stops it: throws std::runtime_error naming `path`.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view content);

}  // namespace bloomlet::services
