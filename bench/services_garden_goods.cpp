// The cost of the couple's goods on the garden server, each request over a
// real socket and committed to a real SQLite file (WAL, synchronous=FULL)
// before its answer: a slot machine spin, a bank book deposit and a love
// check mark, against the baseline of a coupon opening with its commit, all
// in the same run. Compare the time per request.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "base/log.h"
#include "base/resource_folder.h"
#include "garden_bench_support.h"
#include "services/garden_server/garden_server.h"
#include "services/program/game_tables_folder.h"
#include "services/store/sqlite_database.h"

namespace bloomlet::services {
namespace {

using bench::Client;
using bench::Couple;
using bench::Request;
using bench::World;

constexpr int kRequests = 200;

GardenState GoodsGarden(GardenSeconds now) {
  GardenState garden = World::OneOfEach();
  garden.dwGardenPoint = 340;
  garden.myItem = {{214, 0}, {367, 0}};
  garden.byGachaCount = 255;
  garden.gachaDayStartedAt = now;
  for (int i = 0; i < kRequests; ++i) {
    GardenCoupon coupon;
    coupon.byCouponIdx = static_cast<std::uint8_t>(i + 1);
    coupon.dwXPos = static_cast<std::uint32_t>(3 + i % 18);
    coupon.dwYPos = static_cast<std::uint32_t>(5 + i % 8);
    coupon.dwDen = 250;
    garden.myCouponData.push_back(coupon);
  }
  return garden;
}

// A started garden server with the shipped tables and `couples` couples
// holding the love check, the bank book, spins and 200 coupons; the male
// partners have Dens to deposit.
class GoodsWorld {
 public:
  explicit GoodsWorld(int couples)
      : tables_(LoadGameTablesFolder(bloomlet::DefaultResourceFolder())) {
    const GardenSeconds now = GardenClock::RealNow();
    for (int i = 0; i < couples; ++i) {
      couples_.push_back(world_.AddCouple("c" + std::to_string(i), GoodsGarden(now)));
    }
    SqliteDatabase(world_.store().Path()).Execute("UPDATE accounts SET den = 4000000000");
    GardenServerOptions options;
    options.tables = tables_.get();
    // One partner's requests one after the other, without the pacing of play.
    options.changeBudget = {};
    server_ = std::make_unique<GardenServer>(options, world_.store());
    server_->Start();
  }
  ~GoodsWorld() { server_.reset(); }

  // The male partner of couple `i`, in the garden.
  std::unique_ptr<Client> Enter(int i) {
    const Couple& couple = couples_[static_cast<std::size_t>(i)];
    auto client = std::make_unique<Client>(server_->Port());
    client->Enter(couple.male, couple.maleKey, couple.maleName, couple.weddingSN);
    return client;
  }

 private:
  World world_;
  std::shared_ptr<const data::GameTables> tables_;
  std::vector<Couple> couples_;
  std::unique_ptr<GardenServer> server_;
};

// `kRequests` round trips of `request` (the i-th from `make(i)`) by one
// partner, answered by `opcode`.
template <typename Make>
void RoundTrips(benchmark::State& state, std::uint8_t opcode, Make make) {
  Log::SetMinimumLevel(LogLevel::Warning);
  GoodsWorld world(1);
  const std::unique_ptr<Client> client = world.Enter(0);
  int i = 0;
  for (auto _ : state) {
    client->Send(make(i++));
    benchmark::DoNotOptimize(client->Await(opcode));
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_CouponOpening(benchmark::State& state) {
  RoundTrips(state, GardenOpcode::OpenCoupon, [](int i) {
    return Request(GardenOpcode::OpenCoupon, {0, static_cast<std::uint8_t>(i + 1)});
  });
}

void BM_SlotMachineSpin(benchmark::State& state) {
  RoundTrips(state, GardenOpcode::GachaReward,
             [](int) { return Request(GardenOpcode::GachaReward); });
}

void BM_BankDeposit(benchmark::State& state) {
  RoundTrips(state, GardenOpcode::CoupleBankDeposit,
             [](int) { return Request(GardenOpcode::CoupleBankDeposit, {}, {10'000}); });
}

// A partner marks once a day: each mark is another couple's.
void BM_LoveCheckMark(benchmark::State& state) {
  Log::SetMinimumLevel(LogLevel::Warning);
  GoodsWorld world(kRequests);
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::unique_ptr<Client> client = world.Enter(i++);
    state.ResumeTiming();
    client->Send(Request(GardenOpcode::MarkAddHeart));
    benchmark::DoNotOptimize(client->Await(GardenOpcode::MarkAddHeart));
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_CouponOpening)->Iterations(kRequests)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SlotMachineSpin)->Iterations(kRequests)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BankDeposit)->Iterations(kRequests)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoveCheckMark)->Iterations(kRequests)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bloomlet::services
