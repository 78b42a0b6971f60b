/*
 * Picks the folder for resources at run time, with a path fixed at build time as the fallback.
 */
#include "base/resource_folder.h"

#include <cstdlib>

namespace bloomlet {

std::filesystem::path DefaultResourceFolder() {
  // A variable that is set but empty counts as not set.
  if (const char* env = std::getenv("BLOOMLET_RESOURCES"); env != nullptr && *env != '\0') {
    return env;
  }
  if (const char* env = std::getenv("BLOOMLET_SOURCE_DIR"); env != nullptr && *env != '\0') {
    return std::filesystem::path(env) / "assets" / "Resources";
  }
#ifdef BLOOMLET_SOURCE_DIR
  return std::filesystem::path(BLOOMLET_SOURCE_DIR) / "assets" / "Resources";
#else
  return std::filesystem::path("assets") / "Resources";
#endif
}

}  // namespace bloomlet
