// The cost of a mix on the garden server, each request over a real socket
// and committed to a real SQLite file (WAL, synchronous=FULL) before its
// answer: a secret item made (mode 1) and a booster brewed (mode 2, the pace
// off), against the baseline of a coupon opening with its commit, all in the
// same run. Compare the time per request.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "base/log.h"
#include "base/resource_folder.h"
#include "garden_bench_support.h"
#include "services/garden_server/garden_server.h"
#include "services/program/game_tables_folder.h"

namespace bloomlet::services {
namespace {

using bench::Client;
using bench::Couple;
using bench::Request;
using bench::World;

constexpr int kRequests = 200;

GardenState MixGarden() {
  GardenState garden = World::OneOfEach();
  garden.byMaleUse = 1;
  garden.byFemaleUse = 1;
  garden.dwSecretFieldId = 1;
  std::fill_n(garden.bySecretTiles.begin(), 40, std::uint8_t{1});
  garden.mySecretItem = {{80, 3 * kRequests}, {83, 3 * kRequests}, {87, kRequests}};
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

Bytes MixRequest(std::uint8_t type, const std::vector<std::uint32_t>& dwords) {
  net::Packet packet;
  packet.GardenWriteStart();
  packet.WriteByte(GardenOpcode::SecretCombine);
  packet.WriteByte(1);
  packet.WriteByte(type);
  for (const std::uint32_t value : dwords) {
    packet.WriteDWord(value);
  }
  packet.PrepareSize();
  return packet.GetPacket();
}

// A started garden server with the shipped tables, the pace off, and one
// couple with 200 coupons and the secret items for 200 mixes of each kind;
// the male partner in the garden (and its secret garden when `secret`).
class MixWorld {
 public:
  explicit MixWorld(bool secret)
      : tables_(LoadGameTablesFolder(bloomlet::DefaultResourceFolder())) {
    couple_ = world_.AddCouple("mix", MixGarden());
    GardenServerOptions options;
    options.tables = tables_.get();
    options.changeBudget = {};
    options.rules.mixing.productPace = std::chrono::milliseconds(0);
    options.rules.mixing.densPace = std::chrono::milliseconds(0);
    server_ = std::make_unique<GardenServer>(options, world_.store());
    server_->Start();
    client_ = std::make_unique<Client>(server_->Port());
    client_->Enter(couple_.male, couple_.maleKey, couple_.maleName, couple_.weddingSN);
    if (secret) {
      client_->Send(Request(GardenOpcode::LoadSecretGarden, {}, {couple_.weddingSN, 0, 0}));
      client_->Await(GardenOpcode::LoadSecretGarden);
    }
  }
  ~MixWorld() {
    client_.reset();
    server_.reset();
  }

  Client& client() { return *client_; }

 private:
  World world_;
  std::shared_ptr<const data::GameTables> tables_;
  Couple couple_;
  std::unique_ptr<GardenServer> server_;
  std::unique_ptr<Client> client_;
};

template <typename Make>
void RoundTrips(benchmark::State& state, bool secret, std::uint8_t opcode, Make make) {
  Log::SetMinimumLevel(LogLevel::Warning);
  MixWorld world(secret);
  int i = 0;
  for (auto _ : state) {
    world.client().Send(make(i++));
    benchmark::DoNotOptimize(world.client().Await(opcode));
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_CouponOpening(benchmark::State& state) {
  RoundTrips(state, false, GardenOpcode::OpenCoupon, [](int i) {
    return Request(GardenOpcode::OpenCoupon, {0, static_cast<std::uint8_t>(i + 1)});
  });
}

// One Verdant Essence (87) from 3 Rosemary Sprig (80) and 1 Morning Dew (83).
void BM_MixMakeOne(benchmark::State& state) {
  RoundTrips(state, true, GardenOpcode::SecretCombine, [](int) {
    return MixRequest(1, {87, 1, 80, 3, 83, 1, 0, 0});
  });
}

// One Sprout Booster (92) from 1 Verdant Essence (87) and 2 Morning Dew (83),
// drawn by the booster odds.
void BM_MixBrewOne(benchmark::State& state) {
  RoundTrips(state, true, GardenOpcode::SecretCombine, [](int) {
    return MixRequest(2, {92, 1, 87, 1, 83, 2, 0, 0});
  });
}

BENCHMARK(BM_CouponOpening)->Iterations(kRequests)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MixMakeOne)->Iterations(kRequests)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MixBrewOne)->Iterations(kRequests)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bloomlet::services
