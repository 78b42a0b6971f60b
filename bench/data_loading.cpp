// Reading every shipped table at start, against only reading the same files
// into memory: BM_LoadAllTables against BM_ReadTableFilesOnly, and
// BM_LoadAllTablesWithResources against BM_ReadTableAndResourceFiles (every
// file that loading the tables with their pictures reads).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "base/log.h"
#include "data/components/scene_resource_catalog.h"
#include "data/game_tables.h"
#include "data/resource_folder_text_loader.h"
#include "engine/resources.h"

namespace {

using bloomlet::data::GameTables;

std::filesystem::path ResourceRoot() {
  return std::filesystem::path(BLOOMLET_SOURCE_DIR) / "assets" / "Resources";
}

// Each catalogue table is read once per loader, as the loaders do.
std::vector<std::filesystem::path> TableFiles() {
  std::vector<std::filesystem::path> files;
  for (const char* name :
       {"plants", "plants", "items", "items", "accessories", "accessories", "managements",
        "english", "avatar", "gardenbankmission", "gardenbankgift", "gardengacharecharge",
        "secretgardenmix", "gardenrating", "couplerating"}) {
    files.push_back(ResourceRoot() / "CSV" / (std::string(name) + ".csv"));
  }
  return files;
}

void BM_ReadTableFilesOnly(benchmark::State& state) {
  const std::vector<std::filesystem::path> files = TableFiles();
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (const std::filesystem::path& file : files) {
      std::ifstream in(file, std::ios::binary);
      const std::string text((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
      bytes += text.size();
    }
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_ReadTableFilesOnly)->Unit(benchmark::kMicrosecond);

// Every table and catalogue, without pictures (as the garden server reads them).
void BM_LoadAllTables(benchmark::State& state) {
  const bloomlet::data::TextLoader loader =
      bloomlet::data::ResourceFolderTextLoader(ResourceRoot());
  for (auto _ : state) {
    const GameTables tables = bloomlet::data::LoadGameTables(loader);
    benchmark::DoNotOptimize(tables.catalogues.plants.plantCSVData.data());
  }
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMicrosecond);

std::size_t ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return text.size();
}

// Notes every resource the tables ask for, by the files that hold it.
class RecordingCatalog : public bloomlet::data::IResourceCatalog {
 public:
  explicit RecordingCatalog(const bloomlet::data::SceneResourceCatalog& real) : real_(real) {}

  std::optional<std::string> LoadText(const std::string& path) const override {
    Note(path, {".csv", ".txt", ".json", ".xml", ".bytes"}, true);
    return real_.LoadText(path);
  }
  bloomlet::data::SpriteRef LoadSprite(const std::string& path) const override {
    Note(path, {".sprite", ".png"}, false);
    return real_.LoadSprite(path);
  }
  bloomlet::data::AnimationSetRef LoadAnimationSet(const std::string& path) const override {
    Note(path, {".anim"}, false);
    return real_.LoadAnimationSet(path);
  }
  const std::set<std::filesystem::path>& files() const { return files_; }

 private:
  void Note(const std::string& path, std::initializer_list<const char*> extensions,
            bool firstOnly) const {
    for (const char* extension : extensions) {
      const std::filesystem::path file = ResourceRoot() / (path + extension);
      if (std::filesystem::is_regular_file(file)) {
        files_.insert(file);
        if (firstOnly)
          return;
      }
    }
  }

  const bloomlet::data::SceneResourceCatalog& real_;
  mutable std::set<std::filesystem::path> files_;
};

std::vector<std::filesystem::path> TableAndResourceFiles() {
  bloomlet::engine::Resources resources(ResourceRoot());
  const bloomlet::data::SceneResourceCatalog real(resources);
  const RecordingCatalog recording(real);
  const bloomlet::data::TextLoader text = [&recording](const std::string& path) {
    return recording.LoadText(path);
  };
  (void)bloomlet::data::LoadGameTables(text, &recording);
  // Each table is read once per loader, as the loaders do.
  std::vector<std::filesystem::path> files = TableFiles();
  for (const std::filesystem::path& file : recording.files()) {
    if (file.extension() != ".csv")
      files.push_back(file);
  }
  return files;
}

void BM_ReadTableAndResourceFiles(benchmark::State& state) {
  const std::vector<std::filesystem::path> files = TableAndResourceFiles();
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (const std::filesystem::path& file : files)
      bytes += ReadWhole(file);
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(BM_ReadTableAndResourceFiles)->Unit(benchmark::kMicrosecond);

// Every table and catalogue with every picture and animation set they name,
// from a fresh resource cache, as the client starts.
void BM_LoadAllTablesWithResources(benchmark::State& state) {
  for (auto _ : state) {
    bloomlet::engine::Resources resources(ResourceRoot());
    const bloomlet::data::SceneResourceCatalog catalog(resources);
    const GameTables tables = bloomlet::data::LoadGameTables(catalog.Text(), &catalog);
    benchmark::DoNotOptimize(tables.catalogues.plants.plantCSVData.data());
  }
}
BENCHMARK(BM_LoadAllTablesWithResources)->Unit(benchmark::kMicrosecond);

}  // namespace
