#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "services/store/store.h"
#include "support/temp_folder.h"

namespace bloomlet::services::testing {

// A store in a temporary directory with a clock the test sets.
class StoreFixture {
 public:
  static constexpr UnixSeconds kStart = 1700000000;

  StoreFixture() { Open(); }

  void Open(std::int64_t analyticsLimit = StoreOptions{}.analyticsLimit) {
    store.reset();
    StoreOptions options;
    options.path = Path().string();
    options.hashIterations = 1000;
    options.analyticsLimit = analyticsLimit;
    options.now = [this] { return now.load(); };
    store = std::make_unique<Store>(options);
  }
  std::filesystem::path Path() const { return directory.path() / "test.db"; }

  std::uint32_t AddAccount(const std::string& name, Gender gender,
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
    return store->Accounts().Create(request);
  }

  const bloomlet::testing::TempFolder directory{"bloomlet-store"};
  std::atomic<UnixSeconds> now{kStart};
  std::unique_ptr<Store> store;
};

}  // namespace bloomlet::services::testing
