/*
 * Checks that a store keeps its records right when several threads, or two stores on one database,
 * write at the same time. Each test prepares accounts and codes on the main thread, lets the
 * writers race, joins them and only then compares totals. The expected expiries rest on the
 * fixture's clock, which stays at kStart here.
 */
#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "services/store/store.h"
#include "store_test_support.h"

namespace bloomlet::services {
namespace {

using bloomlet::testing::Backend;

class StoreThreadsTest : public testing::BackendStoreTest {};
INSTANTIATE_TEST_SUITE_P(Backends, StoreThreadsTest,
                         ::testing::Values(Backend::kSqlite, Backend::kPostgres),
                         testing::BackendNamer());

TEST_P(StoreThreadsTest, ConcurrentRedemptionsUseEachCodeOnce) {
  constexpr int kThreads = 4;
  constexpr int kCodes = 20;
  std::vector<std::uint32_t> users;
  for (int i = 0; i < kThreads; ++i) {
    users.push_back(AddAccount("user" + std::to_string(i), Gender::Male));
  }
  std::vector<std::string> codes;
  for (int i = 0; i < kCodes; ++i) {
    codes.push_back(store->Accounts().CreateVipCode(1));
  }
  // One slot for each thread, so the counters need no lock; they are summed only after the joins.
  std::vector<int> redeemed(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // t is captured by value because the loop changes it while earlier threads run.
    threads.emplace_back([&, t] {
      // Every thread tries every code in the same order, which makes them compete for the same
      // ones.
      for (const std::string& code : codes) {
        if (store->Accounts().RedeemVipCode(users[t], code).outcome == RedeemOutcome::kRedeemed) {
          ++redeemed[t];
        }
        store->RecordAnalytics(std::to_string(users[t]), code);
      }
    });
  }
  for (auto& thread : threads) {
    thread.join();
  }
  int total = 0;
  for (int t = 0; t < kThreads; ++t) {
    total += redeemed[t];
    // An account starts with one day left and gains a day per code won: 5 codes give kStart + 6 *
    // 86400.
    EXPECT_EQ(store->Accounts().Find(users[t])->vipExpiry, kStart + 86400 + redeemed[t] * 86400);
  }
  EXPECT_EQ(total, kCodes);
  // Analytics are written whether or not the redemption won, so 4 threads and 20 codes leave 80
  // records.
  EXPECT_EQ(store->ListAnalytics().size(), static_cast<std::size_t>(kThreads * kCodes));
}

// Two stores stand for two processes on one database.
TEST_P(StoreThreadsTest, TwoStoresRedeemEachCodeOnce) {
  Store second(Options());
  const std::uint32_t romeo = AddAccount("romeo", Gender::Male);
  const std::uint32_t juliet = AddAccountTo(second, "juliet", Gender::Female);
  std::vector<std::string> codes;
  for (int i = 0; i < 20; ++i) {
    codes.push_back(store->Accounts().CreateVipCode(1));
  }
  int redeemedBySecond = 0;
  // The second store redeems on its own thread while the first redeems the same codes on the main
  // one.
  std::thread other([&] {
    for (const std::string& code : codes) {
      redeemedBySecond +=
          second.Accounts().RedeemVipCode(juliet, code).outcome == RedeemOutcome::kRedeemed;
    }
  });
  int redeemedByFirst = 0;
  for (const std::string& code : codes) {
    redeemedByFirst +=
        store->Accounts().RedeemVipCode(romeo, code).outcome == RedeemOutcome::kRedeemed;
  }
  other.join();
  EXPECT_EQ(redeemedByFirst + redeemedBySecond, 20);
  EXPECT_EQ(store->Accounts().Find(romeo)->vipExpiry, kStart + 86400 + redeemedByFirst * 86400);
  EXPECT_EQ(second.Accounts().Find(juliet)->vipExpiry, kStart + 86400 + redeemedBySecond * 86400);
}

TEST_P(StoreThreadsTest, TwoStoresOnOneDatabaseSeeEachOthersWrites) {
  Store second(Options());
  const auto romeo = AddAccount("romeo", Gender::Male);
  // The key is issued through the second store and later checked through the first.
  const auto key = second.Tokens().IssueCcuKey(romeo);
  std::thread writer([&] {
    for (int i = 0; i < 50; ++i) {
      second.RecordAnalytics("1", "from second");
    }
  });
  for (int i = 0; i < 50; ++i) {
    store->RecordAnalytics("2", "from first");
  }
  writer.join();
  EXPECT_TRUE(store->Tokens().CheckCcuKey(romeo, key));
  EXPECT_EQ(store->ListAnalytics().size(), 100u);
}

}  // namespace
}  // namespace bloomlet::services
