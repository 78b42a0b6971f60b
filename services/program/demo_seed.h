#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "services/store/garden_state.h"
#include "services/store/store.h"

namespace bloomlet::services {

// The demo data of a fresh database: a married demo couple with a garden
// that has plants, goods and a coupon in it, accounts for the failure paths
// (PIN that blocks, no PIN, no couple, no VIP, expired PC game session,
// banned) and a few VIP codes. Passwords, PINs and codes are random; the only
// copy in clear is the credentials file (mode 0600) in the data directory.
struct DemoAccount {
  std::string role;  // what the account is for
  std::string userName;
  std::string gameName;
  std::string password;
  std::optional<std::string> pin;
};

struct DemoVipCode {
  std::string code;
  std::uint32_t days = 0;
};

struct DemoCredentials {
  static constexpr const char* kFileName = "demo_accounts.json";

  std::vector<DemoAccount> accounts;
  std::vector<DemoVipCode> vipCodes;

  const DemoAccount* Find(const std::string& userName) const;
  std::string ToJson() const;
  static std::optional<DemoCredentials> FromJson(const std::string& text, std::string* error);
  // Lines for the console: one per account and code.
  std::vector<std::string> Describe() const;

  // Seeds `store` (which must hold no accounts) and returns what it made.
  // `gardenNow` stamps the demo plants.
  static DemoCredentials Seed(Store& store, GardenSeconds gardenNow);
  // The credentials file in `dataDirectory`, if there is one.
  static std::optional<DemoCredentials> Load(const std::filesystem::path& dataDirectory);
  void Save(const std::filesystem::path& dataDirectory) const;
};

}  // namespace bloomlet::services
