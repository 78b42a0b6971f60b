// Drawing a garden page from the records (60 plants, 20 accessories) against
// drawing an empty page, in the same run: the links cleared, the page's
// plants and accessories rebuilt, one frame.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "access/dz_server_info.h"
#include "base/log.h"
#include "data/catalogues.h"
#include "data/components/accessories_data.h"
#include "data/components/plant_data.h"
#include "data/components/scene_resource_catalog.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "field/accessories_manager.h"
#include "field/field_builder.h"
#include "field/garden_grid_manager.h"
#include "field/plant_manager.h"
#include "garden_protocol/garden_server_manager.h"

namespace {

using namespace bloomlet;

// The two counts set how much `Fill` lays out and what the filled benchmark expects to find. The
// record IDs are `i + 1` in a byte, so neither count may pass 255.
constexpr int kPlants = 60;
constexpr int kAccessories = 20;

// A scene with the catalogues, the garden records and the field parts, set up once so that the
// timed loops repeat `Draw` alone. The constructor ends with a draw of its own, so the first timed
// one already replaces a drawn page.
class FieldPage {
 public:
  explicit FieldPage(bool filled) {
    // The level is process-wide and is not put back, so it also holds for benchmarks that run
    // later.
    Log::SetMinimumLevel(LogLevel::Error);
    const data::SceneResourceCatalog catalog(scene_.resources());
    const data::CatalogueSet set =
        data::LoadCatalogues(data::ShippedCataloguePaths(), catalog.Text(), &catalog);
    engine::Node& tables = scene_.CreateNode("GameData");
    // The scene gets its own copy of the table; `set` stays whole for `Fill`, which reads sizes
    // and serial numbers from it.
    tables.AddComponent<data::PlantData>().plantCSVData = set.plants.plantCSVData;
    tables.AddComponent<data::AccessoriesData>().accessoriesCSVData =
        set.accessories.accessoriesCSVData;
    engine::Node& gardenNode = scene_.CreateNode("Garden Server");
    gardenNode.AddComponent<access::DZServerInfo>();
    garden_ = &gardenNode.AddComponent<garden::GardenServerManager>();
    parts_ = field::BuildField(scene_.CreateNode("Field"));
    scene_.Frame(1.0 / 60);  // every Start done; the records start empty
    if (filled) {
      Fill(set);
    }
    Draw();
  }

  // The page drawn from the records, as a page change does it.
  void Draw() {
    parts_.coupleGrid->ResetGrid();
    parts_.plants->LoadGardenPlants(0);
    parts_.accessories->LoadGardenAccessories(0);
    scene_.Frame(1.0 / 60);
  }

  // Text for the error of a page that came out short. The seed count is read through the scene's
  // instance, so it shows what the scene finds and not what was loaded.
  std::string Counts() const {
    return std::to_string(garden_->myFlowerData.size()) + " records, " +
           std::to_string(data::PlantData::Instance(scene_)->plantCSVData.size()) + " seeds";
  }
  // Counts what the managers hold after a draw, not the records, so a record that produced no
  // object shows up as a shortfall.
  std::size_t objects() const {
    return parts_.plants->plantList.size() + parts_.accessories->accessoriesList.size();
  }

 private:
  // Objects laid out on free tiles of level 0 (x 2 to 21, y 3 to 14),
  // sizes from the catalogues, kinds in turn.
  void Fill(const data::CatalogueSet& set) {
    // Indexed as `taken[x][y]` with field coordinates as they are. The highest tile used is (21,
    // 14), inside the 24 by 17 cells.
    std::vector<std::vector<bool>> taken(24, std::vector<bool>(17, false));
    // First fit, row by row from (2, 3). The bounds count the object's own size: one 3 tiles high
    // can start at y = 12 at the latest, covering 12 to 14. When nothing fits, the outputs stay as
    // they were.
    const auto place = [&taken](int w, int h, int* outX, int* outY) {
      for (int y = 3; y + h - 1 <= 14; ++y) {
        for (int x = 2; x + w - 1 <= 21; ++x) {
          bool free = true;
          for (int i = 0; i < w && free; ++i) {
            for (int j = 0; j < h && free; ++j) {
              free = !taken[x + i][y + j];
            }
          }
          if (free) {
            for (int i = 0; i < w; ++i) {
              for (int j = 0; j < h; ++j) {
                taken[x + i][y + j] = true;
              }
            }
            *outX = x;
            *outY = y;
            return true;
          }
        }
      }
      return false;
    };
    const auto& seeds = set.plants.plantCSVData;
    for (int i = 0; i < kPlants; ++i) {
      // The modulo starts the catalogue over when it has fewer rows than plants are wanted, so it
      // must have at least one row.
      const auto& seed = seeds[static_cast<std::size_t>(i) % seeds.size()];
      int x = 0;
      int y = 0;
      if (!place(seed.width, seed.height, &x, &y)) {
        // The first seed that finds no room ends the planting, even if a smaller one would still
        // fit. The count check in the filled benchmark then reports it.
        break;
      }
      garden::GardenFlowerInfo f;
      f.dwSeedSN = static_cast<std::uint32_t>(seed.SN);
      f.byFlowerID = static_cast<std::uint8_t>(i + 1);
      f.byXPos = static_cast<std::uint8_t>(x);
      f.byYPos = static_cast<std::uint8_t>(y);
      // The states cycle with different periods to mix the plants: i = 7 gives water 1, fertilizer
      // 4, growth 3 and vitamin 3.
      f.byWaterState = static_cast<std::uint8_t>(i % 6);
      f.byCleanState = 5;
      f.byFertilizerState = static_cast<std::uint8_t>(5 - i % 3);
      f.byGrowthLevel = static_cast<std::uint8_t>(1 + i % 5);
      f.byVitamin = static_cast<std::uint8_t>(i % 4);
      garden_->myFlowerData.push_back(f);
    }
    const auto& items = set.accessories.accessoriesCSVData;
    // `place` still has the plants' tiles marked, so accessories go on what is left.
    for (int i = 0; i < kAccessories; ++i) {
      const auto& item = items[static_cast<std::size_t>(i) % items.size()];
      int x = 0;
      int y = 0;
      if (!place(item.width, item.height, &x, &y)) {
        break;
      }
      garden::GardenAccessoryInfo a;
      a.dwItemSN = static_cast<std::uint32_t>(item.SN);
      a.byFieldItemID = static_cast<std::uint8_t>(i + 1);
      a.byXPos = static_cast<std::uint8_t>(x);
      // An accessory one tile high is recorded a row lower than its tile: placed at y = 3, it is
      // stored as 2. Other heights keep y.
      a.byYPos = static_cast<std::uint8_t>(item.height == 1 ? y - 1 : y);
      garden_->myAccessoriesData.push_back(a);
    }
  }

  // Declared first and so destroyed last: `garden_` and `parts_` refer to components inside it.
  engine::Scene scene_;
  garden::GardenServerManager* garden_ = nullptr;
  field::FieldParts parts_;
};

void BM_DrawEmptyPage(benchmark::State& state) {
  FieldPage page(false);
  for (auto _ : state) {
    page.Draw();
  }
  state.counters["objects"] = static_cast<double>(page.objects());
}
BENCHMARK(BM_DrawEmptyPage)->Unit(benchmark::kMicrosecond);

void BM_DrawPage60Plants20Accessories(benchmark::State& state) {
  FieldPage page(true);
  // A page with fewer than 80 objects would give a time that looks too good. Once the error is
  // set, the timed loop below runs no iterations.
  if (page.objects() != kPlants + kAccessories) {
    state.SkipWithError(
        ("the page holds " + std::to_string(page.objects()) + " objects; " + page.Counts())
            .c_str());
  }
  for (auto _ : state) {
    page.Draw();
  }
  state.counters["objects"] = static_cast<double>(page.objects());
}
BENCHMARK(BM_DrawPage60Plants20Accessories)->Unit(benchmark::kMicrosecond);

}  // namespace
