#include "services/files/atomic_file.h"

#include <stdexcept>
#include <string>

#include "base/atomic_file.h"

namespace bloomlet::services {

void WriteFileAtomically(const std::filesystem::path& path, std::string_view content) {
  std::string error;
  if (!ReplaceFileAtomically(path, content, &error)) {
    throw std::runtime_error("cannot write " + path.string() + ": " + error);
  }
}

}  // namespace bloomlet::services
