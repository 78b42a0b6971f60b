// A collect-all over 200 coupons on the garden server: each opening takes
// the coupon off the held garden, pays it (Dens to both partners' balances)
// and commits to a real SQLite file (WAL, synchronous=FULL) as the OpenCoupon
// handler does. The baseline is a read of the same coupon rows from the same
// file; the opening without its commit shows what the rule itself costs.
// Compare the time per item.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "base/log.h"
#include "services/garden_server/garden_coupons.h"
#include "services/garden_server/garden_server.h"
#include "services/store/garden_store.h"
#include "services/store/store.h"

namespace bloomlet::services {
namespace {

constexpr int kCoupons = 200;

// One couple with a garden server holding its garden (not started: the
// benchmark thread stands in for its loop thread).
class CouponWorld {
 public:
  CouponWorld() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "bloomlet-coupons-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("no temporary directory");
    }
    directory_ = pattern;
    StoreOptions options;
    options.path = (directory_ / "services.db").string();
    options.hashIterations = 1000;
    store_ = std::make_unique<Store>(options);
    const std::uint32_t male = Add("romeo", Gender::Male);
    const std::uint32_t female = Add("juliet", Gender::Female);
    weddingSN_ = store_->Accounts().CreateCouple(male, female, 1, 0);
    openerSN_ = male;
    GardenServerOptions serverOptions;
    serverOptions.rules.couponLimit = kCoupons;
    server_ = std::make_unique<GardenServer>(serverOptions, *store_);
  }
  ~CouponWorld() {
    server_.reset();
    store_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }

  // Fills the field with Den coupons, ids 1 to 200, in one commit.
  void DropCoupons() {
    CoupleGarden& garden = server_->Garden(weddingSN_);
    GardenChange change(garden);
    const CouponPrize prize{CouponType::Dens, 250, 1};
    for (int i = 0; i < kCoupons; ++i) {
      DropCoupon(change, server_->Rules(), prize, 0, CouponX(3 + i % 18), CouponY(5 + i % 8));
    }
    if (!server_->Commit(garden, change)) {
      throw std::runtime_error("coupons not saved");
    }
  }

  void Open(std::uint8_t id) {
    CoupleGarden& garden = server_->Garden(weddingSN_);
    GardenChange change(garden);
    if (!OpenCoupon(change, 0, id, openerSN_, 1) || !server_->Commit(garden, change)) {
      throw std::runtime_error("coupon not opened");
    }
  }

  // The same opening up to the commit, dropped: what the rule costs without
  // the write.
  void OpenUncommitted(std::uint8_t id) {
    CoupleGarden& garden = server_->Garden(weddingSN_);
    GardenChange change(garden);
    benchmark::DoNotOptimize(OpenCoupon(change, 0, id, openerSN_, 1));
  }

  std::string Path() const { return store_->Path(); }
  std::uint32_t WeddingSN() const { return weddingSN_; }

 private:
  std::uint32_t Add(const std::string& name, Gender gender) {
    NewAccount account;
    account.account.userName = name;
    account.account.gameName = name;
    account.account.gender = gender;
    account.password = "bench";
    return store_->Accounts().Create(account);
  }

  std::filesystem::path directory_;
  std::unique_ptr<Store> store_;
  std::unique_ptr<GardenServer> server_;
  std::uint32_t weddingSN_ = 0;
  std::uint32_t openerSN_ = 0;
};

void BM_CollectAllOpenings(benchmark::State& state) {
  Log::SetMinimumLevel(LogLevel::Warning);
  CouponWorld world;
  for (auto _ : state) {
    state.PauseTiming();
    world.DropCoupons();
    state.ResumeTiming();
    for (int id = 1; id <= kCoupons; ++id) {
      world.Open(static_cast<std::uint8_t>(id));
    }
  }
  state.SetItemsProcessed(state.iterations() * kCoupons);
}

void BM_CouponRowReads(benchmark::State& state) {
  Log::SetMinimumLevel(LogLevel::Warning);
  CouponWorld world;
  world.DropCoupons();
  GardenStore reader(world.Path());
  for (auto _ : state) {
    for (int id = 1; id <= kCoupons; ++id) {
      benchmark::DoNotOptimize(reader.Coupon(world.WeddingSN(), static_cast<std::uint8_t>(id)));
    }
  }
  state.SetItemsProcessed(state.iterations() * kCoupons);
}

void BM_OpeningsWithoutCommit(benchmark::State& state) {
  Log::SetMinimumLevel(LogLevel::Warning);
  CouponWorld world;
  world.DropCoupons();
  for (auto _ : state) {
    for (int id = 1; id <= kCoupons; ++id) {
      world.OpenUncommitted(static_cast<std::uint8_t>(id));
    }
  }
  state.SetItemsProcessed(state.iterations() * kCoupons);
}

BENCHMARK(BM_CouponRowReads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpeningsWithoutCommit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollectAllOpenings)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bloomlet::services
