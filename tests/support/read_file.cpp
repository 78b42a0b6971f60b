/*
 * Copies a file's bytes unchanged through a string stream; an unopened file adds nothing.
 */
#include "support/read_file.h"

#include <fstream>
#include <sstream>

namespace bloomlet::testing {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace bloomlet::testing
