// One care cycle mark over many gardens of 30 plants each, as the garden
// server runs it: find the plants the mark changes, write them in one
// transaction to a real SQLite file (WAL, synchronous=FULL), keep them. The
// baseline is a pass over the same plant rows in memory that decides the
// same and writes nothing. Compare the two at the same number of gardens,
// and each at 1,000 and 10,000 gardens for growth.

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
#include "services/store/garden_store.h"
#include "services/store/store.h"

namespace bloomlet::services {
namespace {

constexpr int kPlantsPerGarden = 30;
constexpr GardenSeconds kNow = 1'800'000'000 - 1'800'000'000 % 600;

// `gardens` gardens whose plants were sown or cared for at times spread over
// the last six hours, stored in a fresh database file.
class CycleWorld {
 public:
  explicit CycleWorld(int gardens) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "bloomlet-cycle-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("no temporary directory");
    }
    directory_ = pattern;
    StoreOptions options;
    options.path = (directory_ / "services.db").string();
    Store accounts(options);
    store_ = std::make_unique<GardenStore>(options.path);
    const GardenRules rules;
    GardenStore::Batch batch(*store_);
    for (int g = 0; g < gardens; ++g) {
      CoupleGarden garden;
      garden.weddingSN = static_cast<std::uint32_t>(5001 + g);
      for (int p = 0; p < kPlantsPerGarden; ++p) {
        const GardenSeconds caredAt = kNow - ((g * kPlantsPerGarden + p) * 7919) % (6 * 3600);
        garden.state.myFlowerData.push_back(
            SownFlower(static_cast<std::uint8_t>(p + 1), 401, 0, static_cast<std::uint8_t>(p % 18),
                       static_cast<std::uint8_t>(p / 18), caredAt, rules));
      }
      // Catch the plants up to now, as a garden server holding them would have.
      std::vector<CycleChange> changes;
      PlanCycle(garden, CycleAt(kNow, rules) - 40, CycleAt(kNow, rules), rules, changes);
      KeepCycle(changes);
      batch.PutDocument(garden.weddingSN, garden.state);
      for (const GardenFlower& flower : garden.state.myFlowerData) {
        batch.PutFlower(garden.weddingSN, flower);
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

void BM_CareCycle(benchmark::State& state) {
  Log::SetMinimumLevel(LogLevel::Warning);
  CycleWorld world(static_cast<int>(state.range(0)));
  const GardenRules rules;
  const std::int64_t mark = CycleAt(kNow, rules) + 1;
  std::size_t changed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<CoupleGarden> gardens = world.pristine();
    state.ResumeTiming();
    std::vector<CycleChange> changes;
    for (CoupleGarden& garden : gardens) {
      PlanCycle(garden, mark - 1, mark, rules, changes);
    }
    WriteCycle(world.store(), changes, {}, mark);
    KeepCycle(changes);
    changed = changes.size();
    state.PauseTiming();
    gardens.clear();
    state.ResumeTiming();
  }
  state.counters["gardens"] = static_cast<double>(state.range(0));
  state.counters["plants_written"] = static_cast<double>(changed);
}

void BM_ReadOnlyPass(benchmark::State& state) {
  Log::SetMinimumLevel(LogLevel::Warning);
  CycleWorld world(static_cast<int>(state.range(0)));
  const GardenRules rules;
  const std::int64_t mark = CycleAt(kNow, rules) + 1;
  const std::vector<CoupleGarden>& gardens = world.pristine();
  for (auto _ : state) {
    std::size_t due = 0;
    for (const CoupleGarden& garden : gardens) {
      for (const GardenFlower& flower : garden.state.myFlowerData) {
        due += CycleChanges(flower, mark, rules) ? 1 : 0;
      }
    }
    benchmark::DoNotOptimize(due);
  }
  state.counters["gardens"] = static_cast<double>(state.range(0));
}

BENCHMARK(BM_ReadOnlyPass)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CareCycle)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace bloomlet::services
