#pragma once

#include <filesystem>

namespace bloomlet {

// The default resource folder: $BLOOMLET_RESOURCES, else
// $BLOOMLET_SOURCE_DIR/assets/Resources, else the source tree's
// assets/Resources, else ./assets/Resources.
std::filesystem::path DefaultResourceFolder();

}  // namespace bloomlet
