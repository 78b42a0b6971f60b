#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "services/store/store.h"

namespace bloomlet::services::testing {

// A fresh directory under the system's temporary folder, removed afterwards.
class TemporaryDirectory {
 public:
  TemporaryDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bloomlet-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TemporaryDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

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
  std::filesystem::path Path() const { return directory.Path() / "test.db"; }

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

  TemporaryDirectory directory;
  std::atomic<UnixSeconds> now{kStart};
  std::unique_ptr<Store> store;
};

}  // namespace bloomlet::services::testing
