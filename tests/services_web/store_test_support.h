/*
 * Opens a Store on a test database of the chosen backend and lets a test steer its time.
 * StoreFixture builds the options, keeps the current store and adds accounts whose expiries are
 * counted from the starting clock value. BackendStoreTest hands the gtest parameter to it, so one
 * test body runs against each backend it is instantiated with.
 */
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "services/store/store.h"
#include "support/test_database.h"

namespace bloomlet::services::testing {

using bloomlet::testing::Backend;
using bloomlet::testing::BackendNamer;
using bloomlet::testing::TestDatabase;

// A store on either backend with a clock the test sets.
class StoreFixture : public TestDatabase {
 public:
  static constexpr UnixSeconds kStart = 1700000000;

  explicit StoreFixture(Backend backend = Backend::kSqlite) : TestDatabase(backend) { Open(); }

  StoreOptions Options(std::int64_t analyticsLimit = StoreOptions{}.analyticsLimit) {
    StoreOptions options;
    options.path = Locator();
    options.hashIterations = 1000;
    options.analyticsLimit = analyticsLimit;
    // The callback captures the fixture, so a store made from these options must not outlive it.
    // Stores built from the same fixture share this clock.
    options.now = [this] { return now.load(); };
    return options;
  }
  void Open(std::int64_t analyticsLimit = StoreOptions{}.analyticsLimit) {
    // Releases the old store first; otherwise the new one would be constructed while the old was
    // still open on the same database.
    store.reset();
    store = std::make_unique<Store>(Options(analyticsLimit));
  }

  std::uint32_t AddAccount(const std::string& name, Gender gender,
                           const std::string& password = "secret-password",
                           std::optional<std::string> pin = std::string("123456")) {
    return AddAccountTo(*store, name, gender, password, std::move(pin));
  }
  static std::uint32_t AddAccountTo(Store& target, const std::string& name, Gender gender,
                                    const std::string& password = "secret-password",
                                    std::optional<std::string> pin = std::string("123456")) {
    NewAccount request;
    request.account.userName = name;
    request.account.gameName = "Game" + name;
    request.account.gender = gender;
    request.account.vipExpiry = kStart + 86400;
    request.account.gameSessionExpiry = kStart + 86400;
    request.password = password;
    request.pin = std::move(pin);
    return target.Accounts().Create(request);
  }

  // Declared before store, so it is destroyed after it and the clock callback stays valid until
  // the store is gone.
  std::atomic<UnixSeconds> now{kStart};
  std::unique_ptr<Store> store;
};

// A store test run once on each backend.
class BackendStoreTest : public ::testing::TestWithParam<Backend>, public StoreFixture {
 public:
  BackendStoreTest() : StoreFixture(GetParam()) {}
};

}  // namespace bloomlet::services::testing
