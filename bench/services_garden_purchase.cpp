// A shop purchase on the garden server against a coupon opening, in the same
// run: 200 purchases of 10 water for Dens, each checked, paid from the
// buyer's wallet, put in the garden, written to the purchase ledger and
// committed to a real SQLite file (WAL, synchronous=FULL) as the
// BuyCountableItem handler does; then 200 coupon openings, each committed as
// the OpenCoupon handler does. Both wait for one durable commit; compare the
// time per item.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "base/log.h"
#include "base/resource_folder.h"
#include "services/garden_server/garden_coupons.h"
#include "services/garden_server/garden_purchase.h"
#include "services/garden_server/garden_server.h"
#include "services/program/game_tables_folder.h"
#include "services/store/store.h"

namespace bloomlet::services {
namespace {

constexpr int kItems = 200;
constexpr std::uint32_t kWater = 12;

// One couple with a garden server holding its garden (not started: the
// benchmark thread stands in for its loop thread).
class ShopWorld {
 public:
  ShopWorld() : tables_(LoadGameTablesFolder(DefaultResourceFolder())) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "bloomlet-purchase-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("no temporary directory");
    }
    directory_ = pattern;
    StoreOptions options;
    options.path = (directory_ / "services.db").string();
    options.hashIterations = 1000;
    store_ = std::make_unique<Store>(options);
    buyerSN_ = Add("romeo", Gender::Male);
    const std::uint32_t female = Add("juliet", Gender::Female);
    weddingSN_ = store_->Accounts().CreateCouple(buyerSN_, female, 1, 0);
    GardenServerOptions serverOptions;
    serverOptions.rules.couponLimit = kItems;
    serverOptions.tables = tables_.get();
    server_ = std::make_unique<GardenServer>(serverOptions, *store_);
    const std::optional<ShopGood> water = FindShopGood(tables_->catalogues, kWater);
    const std::optional<ShopOrder> ten = water ? CheckOrder(*water, 10, 364) : std::nullopt;
    if (!ten) {
      throw std::runtime_error("water is not sold by ten");
    }
    order_ = {*water, *ten, water->unitPrice * ten->multiplier, false, buyerSN_, weddingSN_};
  }
  ~ShopWorld() {
    server_.reset();
    store_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }

  void Buy() {
    CoupleGarden& garden = server_->Garden(weddingSN_);
    GardenChange change(garden);
    const std::optional<Wallet> wallet = server_->Gardens().UserWallet(buyerSN_);
    wire::BuyCountableItemAnswer answer;
    if (!wallet || MakePurchase(change, order_, *wallet, server_->Clock().Now(), answer) != 0 ||
        !server_->Commit(garden, change)) {
      throw std::runtime_error("purchase not made");
    }
    benchmark::DoNotOptimize(wire::Encode(answer));
  }

  // Fills the field with Den coupons, ids 1 to 200, in one commit.
  void DropCoupons() {
    CoupleGarden& garden = server_->Garden(weddingSN_);
    GardenChange change(garden);
    const CouponPrize prize{CouponType::Dens, 250, 1};
    for (int i = 0; i < kItems; ++i) {
      DropCoupon(change, server_->Rules(), prize, 0, CouponX(3 + i % 18), CouponY(5 + i % 8));
    }
    if (!server_->Commit(garden, change)) {
      throw std::runtime_error("coupons not saved");
    }
  }

  void Open(std::uint8_t id) {
    CoupleGarden& garden = server_->Garden(weddingSN_);
    GardenChange change(garden);
    if (!OpenCoupon(change, 0, id, buyerSN_, 1) || !server_->Commit(garden, change)) {
      throw std::runtime_error("coupon not opened");
    }
  }

 private:
  std::uint32_t Add(const std::string& name, Gender gender) {
    NewAccount account;
    account.account.userName = name;
    account.account.gameName = name;
    account.account.gender = gender;
    account.account.wallet.den = 4'000'000'000u;
    account.password = "bench";
    return store_->Accounts().Create(account);
  }

  std::shared_ptr<const data::GameTables> tables_;
  std::filesystem::path directory_;
  std::unique_ptr<Store> store_;
  std::unique_ptr<GardenServer> server_;
  std::uint32_t buyerSN_ = 0;
  std::uint32_t weddingSN_ = 0;
  PurchaseOrder order_;
};

void BM_CouponOpeningsWithCommit(benchmark::State& state) {
  Log::SetMinimumLevel(LogLevel::Warning);
  ShopWorld world;
  for (auto _ : state) {
    state.PauseTiming();
    world.DropCoupons();
    state.ResumeTiming();
    for (int id = 1; id <= kItems; ++id) {
      world.Open(static_cast<std::uint8_t>(id));
    }
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}

void BM_PurchasesWithCommit(benchmark::State& state) {
  Log::SetMinimumLevel(LogLevel::Warning);
  ShopWorld world;
  for (auto _ : state) {
    for (int i = 0; i < kItems; ++i) {
      world.Buy();
    }
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}

BENCHMARK(BM_CouponOpeningsWithCommit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PurchasesWithCommit)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bloomlet::services
