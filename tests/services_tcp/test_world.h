#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "services/store/store.h"
#include "support/temp_folder.h"

namespace bloomlet::services::testing {

// A fresh store in a temporary directory, with a clock the test can move.
class TestWorld {
 public:
  static constexpr const char* kPassword = "correct horse";

  TestWorld();
  // The store at `path` (a PostgreSQL database) in place of the directory's file.
  explicit TestWorld(const std::string& path);
  ~TestWorld();
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

  Store& store() { return *store_; }
  // Moves the store's clock (keys, VIP, tokens) forward.
  void Advance(std::chrono::seconds by) { offset_ += by.count(); }

  struct UserSpec {
    explicit UserSpec(std::string name) : userName(std::move(name)) {}
    UserSpec& Game(std::string name) {
      gameName = std::move(name);
      return *this;
    }
    UserSpec& Female() {
      gender = Gender::Female;
      return *this;
    }
    UserSpec& NoVip() {
      vip = false;
      return *this;
    }
    UserSpec& IpBonus(std::uint8_t value) {
      ipBonus = value;
      return *this;
    }
    UserSpec& HomePremium(std::uint8_t value) {
      homePremium = value;
      return *this;
    }

    std::string userName;
    std::string gameName;
    Gender gender = Gender::Male;
    bool vip = true;
    std::uint8_t ipBonus = 0;
    std::uint8_t homePremium = 0;
  };
  // An account with password kPassword; VIP for a month unless told not.
  std::uint32_t AddUser(const UserSpec& spec);
  std::uint32_t Marry(std::uint32_t male, std::uint32_t female, std::uint8_t level = 3,
                      std::uint32_t coupleExp = 1234);

 private:
  void Open(const std::string& path);

  const bloomlet::testing::TempFolder directory_{"bloomlet-tcp"};
  std::atomic<std::int64_t> offset_{0};
  std::unique_ptr<Store> store_;
};

}  // namespace bloomlet::services::testing
