#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string_view>

namespace bloomlet::services {

// Replaces `path` with `content`: a temporary file in the same directory made
// with `mode`, written, synced and renamed over the target, then the directory
// synced. A reader sees the old file or the new one, never a part. Throws
// std::runtime_error.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view content, mode_t mode);

}  // namespace bloomlet::services
