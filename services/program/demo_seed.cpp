/*
 * Fills a store with demo accounts, three couples with gardens, and VIP codes, and keeps what is
 * needed to sign in with them. Seed goes through the plan tables, creates each account with a
 * random password and collects the credentials it used. Save writes them as JSON, Load reads them
 * back, and Describe turns them into lines for people. ToJson and FromJson must agree on the keys,
 * or a saved file no longer loads.
 */
#include "services/program/demo_seed.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "net/helper.h"
#include "services/files/atomic_file.h"
#include "services/store/credentials.h"
#include "services/store/garden_store.h"

namespace bloomlet::services {
namespace {

using nlohmann::json;

// The letters l and o and the digits 0 and 1 are left out, as they are easily mistaken for one
// another; 32 signs remain.
constexpr std::string_view kPasswordAlphabet = "abcdefghijkmnpqrstuvwxyz23456789";
constexpr UnixSeconds kDay = 86400;

// Three groups of four joined by dashes: 14 characters, 12 of them drawn from the alphabet.
std::string RandomPassword() {
  return Credentials::RandomText(4, kPasswordAlphabet) + "-" +
         Credentials::RandomText(4, kPasswordAlphabet) + "-" +
         Credentials::RandomText(4, kPasswordAlphabet);
}

// Kept as text, so that a PIN such as 004217 does not lose its leading zeros.
std::string RandomPin() {
  return Credentials::RandomText(6, "0123456789");
}

// One account to create. The tables below fill the fields by position, and four of them are
// neighbouring bools, so a new or moved field means going over each row: a swapped pair would
// still compile.
struct AccountPlan {
  const char* role;
  const char* userName;
  const char* gameName;
  Gender gender;
  bool vip;
  bool pin;
  bool gameSession;
  bool banned;
};

// Partners are listed next to each other: (male, female) pairs are married.
constexpr AccountPlan kDemoCouple[] = {
    {"demo couple (husband)", "romeo", "Romeo", Gender::Male, true, true, true, false},
    {"demo couple (wife)", "juliet", "Juliet", Gender::Female, true, true, true, false},
};
constexpr AccountPlan kSecondCouple[] = {
    {"no second PIN configured", "nopin", "NoPin", Gender::Male, true, false, true, false},
    {"wrong PIN until blocked", "pinlock", "PinLock", Gender::Female, true, true, true, false},
};
constexpr AccountPlan kThirdCouple[] = {
    {"PC game session expired", "offline", "Offline", Gender::Male, true, true, false, false},
    {"no VIP membership", "novip", "NoVip", Gender::Female, false, true, true, false},
};
// Created without a partner, so they get no garden either.
constexpr AccountPlan kSingles[] = {
    {"no couple", "single", "Single", Gender::Male, true, true, true, false},
    {"banned", "banned", "Banned", Gender::Male, true, true, true, true},
};

// The demo couple's garden, in SNs of the shipped catalogues.
GardenState DemoGarden(std::uint32_t weddingSN, GardenSeconds now) {
  GardenState garden;
  garden.dwGardenPoint = 340;
  garden.dwWaterCount = 30;
  garden.byWaterTank = 1;
  garden.dwFertilizerCount = 12;
  garden.dwVitaminCount = 5;
  garden.byExpandLevel = 1;
  garden.mySeed = {{401, 5}, {402, 3}, {408, 2}};
  garden.myAccessories = {{312, 1}};
  garden.myManagement = {{15, 2}, {92, 1}, {371, 1}};
  // Two secret plot deeds (99) and a seed of each herb, so the secret garden
  // can be played through.
  garden.myItem = {{68, 0}, {214, 0}, {367, now + 30 * kDay}, {304, now + 30 * kDay},
                   {99, 0}, {99, 0}};
  garden.mySecretSeed = {{96, 3}, {97, 2}, {98, 1}};
  // Herbs (80–86) and bases (87–91) to mix, so the cauldron can be tried
  // before the first harvest: every recipe of the mixing table a few times.
  garden.mySecretItem = {{80, 30}, {81, 20}, {82, 20}, {83, 50}, {84, 12}, {85, 12},
                         {86, 10}, {87, 20}, {88, 6},  {89, 6},  {90, 4},  {91, 4}};
  // Builds a flower planted at `now`, with the same clean and fertilizer states for all. The first
  // call below gives flower 1 from seed 401 at x 2, y 3, with growth level 3 and water state 4;
  // growth comes before water in the arguments.
  const auto flower = [now](std::uint8_t id, std::uint32_t seed, std::uint8_t x, std::uint8_t y,
                            std::uint8_t growth, std::uint8_t water) {
    GardenFlower f;
    f.byFlowerID = id;
    f.dwSeedSN = seed;
    f.byXPos = x;
    f.byYPos = y;
    f.byWaterState = water;
    f.byCleanState = 5;
    f.byFertilizerState = 4;
    f.byGrowthLevel = growth;
    f.byGrowthPoint = 0;
    f.plantedAt = now;
    return f;
  };
  garden.myFlowerData = {flower(1, 401, 2, 3, 3, 4), flower(2, 402, 5, 3, 1, 2),
                         flower(3, 403, 8, 5, 5, 5)};
  garden.myAccessoriesData = {{1, 311, 0, 10, 2}};
  GardenCoupon coupon;
  coupon.byCouponIdx = 1;
  // The position comes to 247 across and 226 down.
  coupon.dwXPos = 4 * 32 + 119;
  coupon.dwYPos = 6 * 32 + 34;
  coupon.byCouponType = 0;
  coupon.dwDen = 150;
  garden.myCouponData = {coupon};
  garden.myBugData = {{1, 3, 0}};
  garden.byGachaCount = 3;
  garden.byGachaRecharge = 1;  // what the recharge table allows at 340 points
  garden.byGachaGoldCount = 1;
  garden.byGachaGoldRecharge = 1;
  garden.szDailyMarkMsg = net::Helper::ConvertToThaiString("Water the roses!");
  garden.byDay = 1;
  // Today's marks are still open to both.
  garden.byMaleState = 1;
  garden.byFemaleState = 1;
  garden.markDayStartedAt = now;
  // The bank carries the couple's own number, so the couple must exist before this garden can be
  // built.
  garden.dwCoupleBankSN = weddingSN;
  garden.dwCoupleBankDen = 1000;
  garden.gachaDayStartedAt = now;
  garden.lastTickAt = now;
  return garden;
}

// A small garden for the other couples; whatever is not set here keeps the defaults of
// GardenState.
GardenState StarterGarden(GardenSeconds now) {
  GardenState garden;
  garden.dwWaterCount = 10;
  garden.dwFertilizerCount = 5;
  garden.mySeed = {{401, 2}};
  garden.byGachaCount = 1;
  garden.lastTickAt = now;
  return garden;
}

}  // namespace

// The name must match exactly, letter case included; null when there is none. The pointer leads
// into `accounts`, so it ends with these credentials or when the list is changed.
const DemoAccount* DemoCredentials::Find(const std::string& userName) const {
  for (const DemoAccount& account : accounts) {
    if (account.userName == userName) {
      return &account;
    }
  }
  return nullptr;
}

std::string DemoCredentials::ToJson() const {
  json document = {{"accounts", json::array()}, {"vip_codes", json::array()}};
  for (const DemoAccount& a : accounts) {
    // An account without a PIN is written with a null and not left out, because FromJson asks for
    // the key and fails when it is absent.
    document["accounts"].push_back({{"role", a.role},
                                    {"user_name", a.userName},
                                    {"game_name", a.gameName},
                                    {"password", a.password},
                                    {"pin", a.pin ? json(*a.pin) : json(nullptr)}});
  }
  for (const DemoVipCode& c : vipCodes) {
    document["vip_codes"].push_back({{"code", c.code}, {"days", c.days}});
  }
  return document.dump(2) + "\n";
}

std::optional<DemoCredentials> DemoCredentials::FromJson(const std::string& text,
                                                         std::string* error) {
  // A syntax error, a missing key or a value of the wrong type throws and ends here, so the caller
  // gets either the complete credentials or none.
  try {
    const json document = json::parse(text);
    DemoCredentials credentials;
    for (const json& a : document.at("accounts")) {
      DemoAccount account;
      account.role = a.at("role").get<std::string>();
      account.userName = a.at("user_name").get<std::string>();
      account.gameName = a.at("game_name").get<std::string>();
      account.password = a.at("password").get<std::string>();
      if (!a.at("pin").is_null()) {
        account.pin = a.at("pin").get<std::string>();
      }
      credentials.accounts.push_back(std::move(account));
    }
    for (const json& c : document.at("vip_codes")) {
      credentials.vipCodes.push_back(
          {c.at("code").get<std::string>(), c.at("days").get<std::uint32_t>()});
    }
    return credentials;
  } catch (const std::exception& failure) {
    if (error != nullptr) {
      *error = failure.what();
    }
    return std::nullopt;
  }
}

std::vector<std::string> DemoCredentials::Describe() const {
  std::vector<std::string> lines;
  for (const DemoAccount& a : accounts) {
    lines.push_back(a.userName + "  password " + a.password + "  PIN " + a.pin.value_or("(none)") +
                    "  - " + a.role);
  }
  for (const DemoVipCode& c : vipCodes) {
    lines.push_back("VIP code " + c.code + " (" + std::to_string(c.days) +
                    (c.days == 1 ? " day)" : " days)"));
  }
  return lines;
}

DemoCredentials DemoCredentials::Seed(Store& store, GardenSeconds gardenNow) {
  DemoCredentials credentials;
  // Two clocks are in use: the store's time dates memberships and game sessions, the caller's
  // garden time dates the gardens.
  const UnixSeconds now = store.Now();
  const auto create = [&](const AccountPlan& plan) {
    DemoAccount demo{plan.role, plan.userName, plan.gameName, RandomPassword(), std::nullopt};
    if (plan.pin) {
      demo.pin = RandomPin();
    }
    NewAccount request;
    Account& a = request.account;
    a.userName = plan.userName;
    a.gameName = plan.gameName;
    a.gender = plan.gender;
    a.level = 12;
    a.exp = 4800;
    a.power = 100;
    // Enough for the shop: seeds and care goods, the extensions left, rentals.
    a.wallet = {50000, 5000, 100};
    a.vipExpiry = plan.vip ? now + 365 * kDay : 0;
    // An account planned without a game session gets one that ran out a day ago; the others have a
    // year left.
    a.gameSessionExpiry = plan.gameSession ? now + 365 * kDay : now - kDay;
    a.banned = plan.banned;
    a.banReason = plan.banned ? "Cheating in the dance hall" : "";
    request.password = demo.password;
    request.pin = demo.pin;
    // The entry joins the list after the account was created, so a Create that throws adds no
    // credentials for it.
    const std::uint32_t userSN = store.Accounts().Create(request);
    credentials.accounts.push_back(std::move(demo));
    return userSN;
  };
  // Takes exactly two plans, the man first, as CreateCouple is given them in that order. The array
  // reference makes the compiler reject a table of another length, such as one with three rows.
  const auto marry = [&](const AccountPlan(&pair)[2], bool demoGarden) {
    const std::uint32_t male = create(pair[0]);
    const std::uint32_t female = create(pair[1]);
    const std::uint32_t weddingSN = store.Accounts().CreateCouple(male, female, 3, 1200);
    // The garden is stored under the wedding number, so this has to follow CreateCouple.
    GardenStore(store.Path())
        .Replace(weddingSN,
                 demoGarden ? DemoGarden(weddingSN, gardenNow) : StarterGarden(gardenNow));
  };
  marry(kDemoCouple, true);
  marry(kSecondCouple, false);
  marry(kThirdCouple, false);
  for (const AccountPlan& plan : kSingles) {
    create(plan);
  }
  for (const std::uint32_t days : {30u, 7u, 1u}) {
    credentials.vipCodes.push_back({store.Accounts().CreateVipCode(days), days});
  }
  // Nothing has been written to the credentials file yet; the caller must Save the result to keep
  // the random passwords and PINs at hand.
  return credentials;
}

std::optional<DemoCredentials> DemoCredentials::Load(const std::filesystem::path& dataDirectory) {
  std::ifstream file(dataDirectory / kFileName);
  if (!file) {
    return std::nullopt;
  }
  std::ostringstream text;
  text << file.rdbuf();
  // A file that does not parse gives the same empty result as a missing one, and the reason is
  // dropped.
  return FromJson(text.str(), nullptr);
}

void DemoCredentials::Save(const std::filesystem::path& dataDirectory) const {
  // Passes no mode, unlike the client's configuration with its 0644, so the writer's default
  // applies.
  WriteFileAtomically(dataDirectory / kFileName, ToJson());
}

}  // namespace bloomlet::services
