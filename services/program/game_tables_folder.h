#pragma once

#include <filesystem>
#include <memory>

#include "data/game_tables.h"

namespace bloomlet::services {

// The resource folder read when none is given: $BLOOMLET_RESOURCES, else
// $BLOOMLET_SOURCE_DIR/assets/Resources, else the source tree's
// assets/Resources.
std::filesystem::path DefaultResourceFolder();

// Reads every shipped table from `folder`, without pictures. Throws
// std::runtime_error naming the first table that is missing, holds no rows,
// or has a catalogue row its loader stopped at.
std::shared_ptr<const data::GameTables> LoadGameTablesFolder(const std::filesystem::path& folder);

}  // namespace bloomlet::services
