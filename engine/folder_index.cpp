/*
 * Answers whether a file exists from cached folder listings, so repeated questions about one
 * folder read the disk once. Listing returns a reference into the map, so its caller must hold the
 * mutex for as long as it uses the result.
 */
#include "engine/folder_index.h"

namespace bloomlet::engine {

bool FolderIndex::Contains(const std::filesystem::path& file) const {
  const std::lock_guard lock(mutex_);
  return Listing(file.parent_path()).contains(file.filename().native());
}

void FolderIndex::Clear() {
  const std::lock_guard lock(mutex_);
  folders_.clear();
}

const FolderIndex::Names& FolderIndex::Listing(const std::filesystem::path& folder) const {
  if (const auto it = folders_.find(folder.native()); it != folders_.end()) {
    return it->second;
  }
  Names names;
  std::error_code ec;
  // Errors end the loop instead of throwing; a folder that cannot be opened is cached as empty.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::error_code typeError;
    if (it->is_regular_file(typeError)) {
      names.insert(it->path().filename().native());
    }
  }
  return folders_.emplace(folder.native(), std::move(names)).first->second;
}

}  // namespace bloomlet::engine
