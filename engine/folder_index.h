#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>

namespace bloomlet::engine {

// The regular files of folders, each folder listed once, when a file in it is
// first asked for. Files added to a folder after its listing are not seen
// until Clear(). Safe to use from any thread.
class FolderIndex {
 public:
  bool Contains(const std::filesystem::path& file) const;
  void Clear();

 private:
  using Names = std::set<std::string, std::less<>>;
  const Names& Listing(const std::filesystem::path& folder) const;

  mutable std::mutex mutex_;
  mutable std::map<std::string, Names, std::less<>> folders_;
};

}  // namespace bloomlet::engine
