#include "test_world.h"

#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace bloomlet::services::testing {

TestWorld::TestWorld() {
  Open((directory_.path() / "services.db").string());
}

TestWorld::TestWorld(const std::string& path) {
  Open(path);
}

void TestWorld::Open(const std::string& path) {
  StoreOptions options;
  options.path = path;
  options.hashIterations = 1000;
  options.now = [this] {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
               .count() +
           offset_.load();
  };
  store_ = std::make_unique<Store>(options);
}

TestWorld::~TestWorld() {
  store_.reset();
}

std::uint32_t TestWorld::AddUser(const UserSpec& spec) {
  NewAccount account;
  account.account.userName = spec.userName;
  account.account.gameName = spec.gameName.empty() ? spec.userName + "_ign" : spec.gameName;
  account.account.gender = spec.gender;
  account.account.level = 7;
  account.account.exp = 4200;
  account.account.power = 9;
  account.account.wallet = Wallet{1000, 200, 30};
  account.account.ipBonus = spec.ipBonus;
  account.account.homePremium = spec.homePremium;
  account.account.vipExpiry = spec.vip ? store_->Now() + 30 * 86400 : 0;
  account.password = kPassword;
  return store_->Accounts().Create(account);
}

std::uint32_t TestWorld::Marry(std::uint32_t male, std::uint32_t female, std::uint8_t level,
                               std::uint32_t coupleExp) {
  return store_->Accounts().CreateCouple(male, female, level, coupleExp);
}

}  // namespace bloomlet::services::testing
