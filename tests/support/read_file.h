#pragma once

#include <filesystem>
#include <string>

namespace bloomlet::testing {

// The whole content of a file; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

}  // namespace bloomlet::testing
