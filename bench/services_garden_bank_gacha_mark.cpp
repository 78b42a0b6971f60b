// A spin, a deposit and a heart mark on the garden server, each a request
// over a real loopback socket whose answer leaves after its commit to a real
// SQLite file, against the baseline of a coupon opening with its commit in
// the same run. Compare the time per item (the ratio to the opening).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "base/log.h"
#include "garden_bench_support.h"
#include "garden_wire/field_object_messages.h"
#include "garden_wire/mark_bank_gacha_messages.h"
#include "services/garden_server/garden_server.h"

namespace bloomlet::services {
namespace {

using bench::Client;
using bench::Couple;
using bench::World;

constexpr int kCouples = 100;
constexpr int kCoupons = 200;

// Running bank book and love check, spins enough for every iteration, a
// field of Den coupons.
GardenState Goods() {
  GardenState garden;
  garden.myItem = {{367, 0}, {214, 0}};
  garden.byGachaCount = 255;
  for (int i = 0; i < kCoupons; ++i) {
    GardenCoupon coupon;
    coupon.byCouponIdx = static_cast<std::uint8_t>(i + 1);
    coupon.dwXPos = 119 + 32 * static_cast<std::uint32_t>(3 + i % 18);
    coupon.dwYPos = 34 + 32 * static_cast<std::uint32_t>(5 + i % 8);
    coupon.dwDen = 250;
    garden.myCouponData.push_back(coupon);
  }
  return garden;
}

// Many couples, each one's male partner in his garden; a mark is once a day
// per partner, so each iteration takes the next couple.
class Gardens {
 public:
  Gardens() {
    Log::SetMinimumLevel(LogLevel::Warning);
    for (int i = 0; i < kCouples; ++i) {
      couples_.push_back(world_.AddCouple("c" + std::to_string(i), Goods()));
    }
    server_ = std::make_unique<GardenServer>(GardenServerOptions{}, world_.store());
    server_->Start();
    for (std::size_t i = 0; i < couples_.size(); ++i) {
      const Couple& c = couples_[i];
      clients_.push_back(std::make_unique<Client>(server_->Port(), 0x7f000002u + i % 200));
      clients_.back()->Enter(c.male, c.maleKey, c.maleName, c.weddingSN);
    }
  }
  ~Gardens() {
    clients_.clear();
    server_->Stop();
  }

  Client& Next() { return *clients_[next_++ % clients_.size()]; }
  Client& First() { return *clients_.front(); }

 private:
  World world_;
  std::vector<Couple> couples_;
  std::unique_ptr<GardenServer> server_;
  std::vector<std::unique_ptr<Client>> clients_;
  std::size_t next_ = 0;
};

template <typename Make>
void RoundTrips(benchmark::State& state, GardenOpcode answer, Make&& request, bool spread) {
  Gardens gardens;
  int i = 0;
  for (auto _ : state) {
    Client& client = spread ? gardens.Next() : gardens.First();
    client.Send(request(i++));
    const Bytes got = client.Await(answer);
    // Size word, marker, opcode, then the result byte.
    if (got.size() < 5 || got[4] != 0) {
      state.SkipWithError("the request was refused");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_CouponOpening(benchmark::State& state) {
  RoundTrips(
      state, GardenOpcode::OpenCoupon,
      [](int i) {
        return wire::Encode(
            wire::OpenCouponRequest{0, static_cast<std::uint8_t>(1 + i % kCoupons)});
      },
      true);
}

void BM_Spin(benchmark::State& state) {
  RoundTrips(
      state, GardenOpcode::GachaReward,
      [](int) { return wire::Encode(wire::GachaRewardRequest{}); }, true);
}

void BM_Deposit(benchmark::State& state) {
  RoundTrips(
      state, GardenOpcode::CoupleBankDeposit,
      [](int) { return wire::Encode(wire::CoupleBankDepositRequest{10000}); }, true);
}

void BM_Mark(benchmark::State& state) {
  RoundTrips(
      state, GardenOpcode::MarkAddHeart,
      [](int) { return wire::Encode(wire::MarkAddHeartRequest{}); }, true);
}

// One request per couple: the coupons, spins and marks each couple holds.
BENCHMARK(BM_CouponOpening)->Iterations(kCouples)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Spin)->Iterations(kCouples)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Deposit)->Iterations(kCouples)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Mark)->Iterations(kCouples)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bloomlet::services
