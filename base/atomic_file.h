#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace bloomlet {

// Writes `data` to `file` so that a reader sees the old content or the new,
// never a part: a private temporary beside it (mode 0600), flushed, renamed
// over `file`, then the folder flushed. A missing folder is made (mode 0700).
// False with `*error` set (when given) on failure; `file` is then unchanged.
bool ReplaceFileAtomically(const std::filesystem::path& file, std::string_view data,
                           std::string* error = nullptr);

}  // namespace bloomlet
