/*
 * Builds a loader that turns a resource path into the text of a file under `root`, trying ".csv"
 * before ".txt".
 */
#include "data/resource_folder_text_loader.h"

#include <fstream>

namespace bloomlet::data {
namespace {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    return std::nullopt;
  }
  // Opening at the end lets tellg give the size, and binary mode keeps that size equal to the
  // bytes read.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) {
    return std::nullopt;
  }
  const std::streamoff size = in.tellg();
  if (size < 0) {
    return std::nullopt;
  }
  std::string text(static_cast<std::size_t>(size), '\0');
  in.seekg(0);
  if (!in.read(text.data(), size)) {
    return std::nullopt;
  }
  return text;
}

}  // namespace

TextLoader ResourceFolderTextLoader(std::filesystem::path root) {
  return [root = std::move(root)](const std::string& path) -> std::optional<std::string> {
    // Resource paths never climb out of the folder.
    const std::filesystem::path relative = std::filesystem::path(path).lexically_normal();
    // The emptiness test comes first because `*relative.begin()` needs at least one element.
    // "CSV/../../x" normalises to "../x" and is refused.
    if (path.empty() || relative.is_absolute() || *relative.begin() == "..") {
      return std::nullopt;
    }
    for (const char* extension : {".csv", ".txt"}) {
      std::filesystem::path file = root / relative;
      // Appends, so a dot already in the name survives.
      file += extension;
      if (std::optional<std::string> text = ReadWholeFile(file)) {
        return text;
      }
    }
    return std::nullopt;
  };
}

}  // namespace bloomlet::data
