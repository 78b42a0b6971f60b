/*
 * Supplies resources to tests without an engine: text is read from folders in the source tree,
 * while pictures and animation sets are mere handles, present if their path was registered.
 */
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "data/resource_catalog.h"
#include "data/resource_folder_text_loader.h"

namespace bloomlet::data {

inline std::filesystem::path SourceDir() {
  return BLOOMLET_SOURCE_DIR;
}

inline TextLoader FixtureLoader() {
  return ResourceFolderTextLoader(SourceDir() / "tests/data/fixtures");
}

inline TextLoader ShippedLoader() {
  return ResourceFolderTextLoader(SourceDir() / "assets/Resources");
}

// Pictures and animation sets that exist only by path; every request is
// recorded. Text comes from the fixture folder.
class FakeResources : public IResourceCatalog {
 public:
  explicit FakeResources(std::set<std::string> present = {}, TextLoader text = FixtureLoader())
      : present_(std::move(present)), text_(std::move(text)) {}

  void Add(const std::string& path) { present_.insert(path); }

  // Text goes straight to the loader; it is neither looked up in present_ nor added to
  // `requested`.
  std::optional<std::string> LoadText(const std::string& path) const override {
    return text_(path);
  }
  SpriteRef LoadSprite(const std::string& path) const override {
    requested.push_back(path);
    // The handle shares ownership of the token but points at present_, which is no sprite. It may
    // be tested for null, never dereferenced.
    return present_.count(path)
               ? SpriteRef(Token(), reinterpret_cast<const engine::Sprite*>(&present_))
               : nullptr;
  }
  AnimationSetRef LoadAnimationSet(const std::string& path) const override {
    requested.push_back(path);
    return present_.count(path)
               ? AnimationSetRef(Token(), reinterpret_cast<const engine::AnimationSet*>(&present_))
               : nullptr;
  }

  // Mutable because the load methods are const. Keeps request order, with repeats and missing
  // paths included.
  mutable std::vector<std::string> requested;

 private:
  // Keeps the handles non-null without an engine object behind them.
  static std::shared_ptr<const void> Token() {
    static const auto token = std::make_shared<int>(0);
    return token;
  }

  std::set<std::string> present_;
  TextLoader text_;
};

}  // namespace bloomlet::data
