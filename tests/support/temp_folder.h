#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace bloomlet::testing {

// A fresh folder under the system's temporary directory, named `prefix`
// followed by a random suffix, removed with all it holds on destruction
// (kept when BLOOMLET_KEEP_TEST_FOLDERS is set).
class TempFolder {
 public:
  explicit TempFolder(std::string_view prefix = "bloomlet-test");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes `text` to the file `name` in the folder; its path.
  std::string Write(const std::string& name, const std::string& text) const;

 private:
  std::filesystem::path path_;
};

}  // namespace bloomlet::testing
