// Reading every shipped table at start, against only reading the same files
// into memory.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/log.h"
#include "data/components/scene_resource_catalog.h"
#include "data/game_tables.h"
#include "data/resource_folder.h"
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
