// The stored settings file as read at start. Whatever is kept from it must
// survive being written and read again unchanged.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/log.h"
#include "engine/stored_settings.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& file, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

struct Folder {
  Folder() {
    bloomlet::Log::SetSink([](bloomlet::LogLevel, std::string_view) {});
    // Every save is flushed to disk: in memory that costs little.
    std::error_code ec;
    // With an error code, is_directory answers false instead of throwing, so a system without
    // /dev/shm falls back to the temporary folder.
    const fs::path base =
        fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "bloomlet-settings-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so path is taken from pattern only
    // afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::abort();
    }
    path = pattern;
  }
  ~Folder() {
    // The error code keeps remove_all from throwing out of the destructor, which would end the
    // process.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One folder serves the whole run; each input truncates and rewrites the same file.
  static Folder folder;
  const fs::path file = folder.path / "settings.json";
  WriteFile(file, data, size);
  bloomlet::engine::StoredSettings first(file);
  (void)first.GetInt("iSound");
  (void)first.GetFloat("fVolume");
  (void)first.GetString("szName");
  if (!first.Save()) {
    std::abort();
  }
  // Must be read before second saves: both write to the same file, and the text to compare with
  // would be gone.
  const std::string written = ReadFile(file);
  const bloomlet::engine::StoredSettings second(file);
  if (!second.Save() || ReadFile(file) != written) {
    std::abort();
  }
  return 0;
}
