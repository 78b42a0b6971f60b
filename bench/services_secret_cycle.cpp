// One care cycle mark over 10,000 gardens as the garden server runs it, with
// the secret garden's herbs against the couple garden alone: find the plants
// (and herbs) the mark changes, write them in one transaction to a real
// SQLite file (WAL, synchronous=FULL), keep them. The couple garden alone is
// the baseline; compare the two in the same run.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/log.h"
#include "services/garden_server/garden_care.h"
#include "services/garden_server/garden_cycle.h"
#include "services/garden_server/secret_herbs.h"
#include "services/store/garden_store.h"
#include "services/store/store.h"

namespace bloomlet::services {
namespace {

constexpr int kGardens = 10'000;
constexpr int kPlantsPerGarden = 30;
constexpr int kHerbsPerGarden = 40;  // every tile open on the first entry
constexpr GardenSeconds kNow = 1'800'000'000 - 1'800'000'000 % 600;

// A herb sown and cared for at a time spread over the last twelve hours:
// most are watered and fertilised (ripening or ripe), one in four is short
// of water (dying after twelve hours).
GardenSecretFlower SpreadHerb(int g, int h, const GardenRules& rules) {
  GardenSecretFlower herb;
  herb.byFlowerID = static_cast<std::uint8_t>(h + 1);
  herb.dwSeedSN = 96 + static_cast<std::uint32_t>(h % 3);
  herb.byXPos = static_cast<std::uint8_t>(h % kSecretColumns);
  herb.byYPos = static_cast<std::uint8_t>(h / kSecretColumns + 1);
  herb.byGrowthLevel = kHerbSown;
  herb.byWaterState = (g + h) % 4 == 0 ? 0 : 1;
  herb.byFertilizeState = 1;
  herb.plantedAt = herb.updatedAt = kNow - ((g * kHerbsPerGarden + h) * 7919) % (12 * 3600);
  StartRipening(herb, herb.updatedAt, rules.secret);
  return herb;
}

// Gardens of 30 plants cared for at times spread over six hours, and with
// `herbs` also 40 herbs, caught up to now and stored in a fresh file.
class CycleWorld {
 public:
  explicit CycleWorld(bool herbs) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "bloomlet-secret-cycle-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("no temporary directory");
    }
    directory_ = pattern;
    StoreOptions options;
    options.path = (directory_ / "services.db").string();
    Store accounts(options);
    store_ = std::make_unique<GardenStore>(options.path);
    const GardenRules rules;
    const std::int64_t now = CycleAt(kNow, rules);
    GardenStore::Batch batch(*store_);
    for (int g = 0; g < kGardens; ++g) {
      CoupleGarden garden;
      garden.weddingSN = static_cast<std::uint32_t>(5001 + g);
      for (int p = 0; p < kPlantsPerGarden; ++p) {
        const GardenSeconds caredAt = kNow - ((g * kPlantsPerGarden + p) * 7919) % (6 * 3600);
        garden.state.myFlowerData.push_back(
            SownFlower(static_cast<std::uint8_t>(p + 1), 401, 0, static_cast<std::uint8_t>(p % 18),
                       static_cast<std::uint8_t>(p / 18), caredAt, rules));
      }
      for (int h = 0; herbs && h < kHerbsPerGarden; ++h) {
        garden.state.mySecretFlowerData.push_back(SpreadHerb(g, h, rules));
      }
      std::vector<CycleChange> changes;
      PlanCycle(garden, now - 40, now, rules, changes);
      KeepCycle(changes);
      std::vector<HerbCycleChange> herbChanges;
      PlanHerbCycle(garden, now, rules, herbChanges);
      KeepHerbCycle(herbChanges);
      batch.PutDocument(garden.weddingSN, garden.state);
      for (const GardenFlower& flower : garden.state.myFlowerData) {
        batch.PutFlower(garden.weddingSN, flower);
      }
      for (const GardenSecretFlower& herb : garden.state.mySecretFlowerData) {
        batch.PutSecretFlower(garden.weddingSN, herb);
      }
      pristine_.push_back(std::move(garden));
    }
    batch.Commit();
  }
  ~CycleWorld() {
    store_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }

  GardenStore& store() { return *store_; }
  const std::vector<CoupleGarden>& pristine() const { return pristine_; }

 private:
  std::filesystem::path directory_;
  std::unique_ptr<GardenStore> store_;
  std::vector<CoupleGarden> pristine_;
};

// Arg 0: the couple garden alone; 1: with the secret garden's herbs.
void BM_Mark(benchmark::State& state) {
  Log::SetMinimumLevel(LogLevel::Warning);
  const bool withHerbs = state.range(0) != 0;
  CycleWorld world(withHerbs);
  const GardenRules rules;
  const std::int64_t mark = CycleAt(kNow, rules) + 1;
  std::size_t plants = 0;
  std::size_t herbs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<CoupleGarden> gardens = world.pristine();
    state.ResumeTiming();
    std::vector<CycleChange> changes;
    std::vector<HerbCycleChange> herbChanges;
    for (CoupleGarden& garden : gardens) {
      PlanCycle(garden, mark - 1, mark, rules, changes);
      if (withHerbs) {
        PlanHerbCycle(garden, mark, rules, herbChanges);
      }
    }
    WriteCycle(world.store(), changes, herbChanges, mark);
    KeepCycle(changes);
    KeepHerbCycle(herbChanges);
    plants = changes.size();
    herbs = herbChanges.size();
    state.PauseTiming();
    gardens.clear();
    state.ResumeTiming();
  }
  state.counters["plants_written"] = static_cast<double>(plants);
  state.counters["herbs_written"] = static_cast<double>(herbs);
}

BENCHMARK(BM_Mark)->ArgName("herbs")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace bloomlet::services
