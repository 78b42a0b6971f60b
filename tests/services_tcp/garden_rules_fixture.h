/*
 * Sets up a married couple, a small garden with known contents and a server on top of them, and
 * gives the tests two clients that have already logged in. The constructor writes the garden to
 * the store; a test may replace it there, then calls Start and EnterBoth in that order, and from
 * then on sends requests and reads answers. Results can be checked in two places: in the file,
 * which is read afresh, and in the server's memory, as a new login receives it.
 */
#pragma once

#include <set>

// The garden rules tests' fixture: both partners in the garden over real
// sockets, the garden in a real SQLite file.

#include <gtest/gtest.h>

#include "base/resource_folder.h"
#include "garden_test_client.h"
#include "services/garden_server/garden_messages.h"
#include "services/garden_server/garden_results.h"
#include "services/garden_server/garden_server.h"
#include "services/program/game_tables_folder.h"
#include "services/store/garden_store.h"
#include "services/store/sqlite_database.h"
#include "test_world.h"

namespace bloomlet::services::testing {

using namespace std::chrono_literals;
using Op = GardenOpcode;
namespace Result = GardenResult;

// Plant ids and accessory ids are counted apart, so kThirsty and kStone can both be 1. The tests
// rely on which ids are taken: a new plant gets 6 and a new accessory gets 2.
constexpr std::uint8_t kThirsty = 1;      // water 3, on (4, 5)
constexpr std::uint8_t kVeryThirsty = 2;  // water 2, on (6, 5)
constexpr std::uint8_t kDead = 3;         // on (8, 5)
constexpr std::uint8_t kGrown = 4;        // level 5, nutrients, on (10, 5)
constexpr std::uint8_t kAlsoDead = 5;     // on (12, 5)
constexpr std::uint8_t kStone = 1;        // accessory 311 (1 x 2) on (14, 5)

inline GardenFlower Plant(std::uint8_t id, std::uint8_t x, std::uint8_t water, std::uint8_t clean,
                          std::uint8_t fertilizer, std::uint8_t level) {
  GardenFlower flower;
  flower.byFlowerID = id;
  flower.dwSeedSN = 401;
  flower.byXPos = x;
  flower.byYPos = 5;
  flower.byWaterState = water;
  flower.byCleanState = clean;
  flower.byFertilizerState = fertilizer;
  flower.byGrowthLevel = level;
  return flower;
}

// One of each supply, so a second use meets an empty bag. Tests also index myFlowerData by
// position, so the order of the plants matters: index 2 is kDead and index 3 is kGrown.
inline GardenState TestGarden() {
  GardenState garden;
  garden.dwWaterCount = 1;
  garden.dwFertilizerCount = 1;
  garden.dwVitaminCount = 1;
  garden.mySeed = {{401, 2}, {408, 1}};
  garden.myAccessories = {{312, 1}};
  garden.myManagement = {{15, 1}, {92, 1}, {371, 1}, {373, 1}};
  garden.myFlowerData = {Plant(kThirsty, 4, 3, 5, 5, 2), Plant(kVeryThirsty, 6, 2, 5, 5, 3),
                         Plant(kDead, 8, 0, 0, 0, 3), Plant(kGrown, 10, 5, 5, 5, 5),
                         Plant(kAlsoDead, 12, 0, 0, 0, 1)};
  garden.myFlowerData[3].byVitamin = 1;
  garden.myAccessoriesData = {{kStone, 311, 0, 14, 5}};
  return garden;
}

// Care requests carry positions in 32-unit tiles plus an offset, not tile numbers: tile (4, 5) is
// sent as 4 * 32 + 119 = 247 and 5 * 32 + 34 = 194.
inline Fields Care(std::uint8_t id, std::uint32_t page, std::uint32_t x, std::uint32_t y) {
  return Fields().Byte(id).DWord(page).DWord(x * 32 + 119).DWord(y * 32 + 34);
}

inline Fields Sow(std::uint32_t seedSN, std::uint8_t page, std::uint8_t x, std::uint8_t y) {
  return Fields().DWord(seedSN).Byte(page).Byte(x).Byte(y);
}

// Rules without bugs or drops, for tests about other things.
inline GardenRules Calm() {
  GardenRules rules;
  rules.bugSpawnPercent = 0;
  rules.harvestCoupons = 0;
  return rules;
}

class GardenRulesTest : public ::testing::Test {
 protected:
  GardenRulesTest() : tables_(LoadGameTablesFolder(bloomlet::DefaultResourceFolder())) {
    romeo_ = world_.AddUser(TestWorld::UserSpec("romeo").Game("Romeo").HomePremium(1));
    juliet_ = world_.AddUser(TestWorld::UserSpec("juliet").Game("Juliet").Female());
    wedding_ = world_.Marry(romeo_, juliet_);
    romeoKey_ = world_.store().Tokens().IssueCcuKey(romeo_);
    julietKey_ = world_.store().Tokens().IssueCcuKey(juliet_);
    // The garden must be in the file before a server loads it, so a test that wants another one
    // replaces it before Start.
    GardenStore(Path()).Replace(wedding_, TestGarden());
  }

  void Start(GardenRules rules = Calm()) {
    // The old server is destroyed before the new one is built, so two never run on the same store.
    server_.reset();
    GardenServerOptions options;
    options.rules = rules;
    options.tables = tables_.get();
    server_ = std::make_unique<GardenServer>(options, world_.store());
    server_->Start();
  }

  const std::string& Path() { return world_.store().Path(); }
  // Reads the file, not the server's memory. A wedding without a garden gives an empty
  // GardenState.
  GardenState Stored() { return GardenStore(Path()).Load(wedding_).value_or(GardenState{}); }

  // The whole entry chain; returns the garden answer's bytes.
  std::unique_ptr<GardenClient> Enter(std::uint32_t userSN, std::uint32_t key,
                                      const std::string& name, Bytes* garden = nullptr) {
    auto client = std::make_unique<GardenClient>(server_->Port());
    for (const std::uint8_t opcode : asynchronous_) {
      client->SetAsynchronous(opcode);
    }
    client->Send(Op::Login, Fields().DWord(userSN).DWord(key).Byte(0));
    EXPECT_EQ(client->ExpectResult(Op::Login), 0);
    client->Send(Op::RequestCoupleInfo, Fields().SafeString(name));
    EXPECT_EQ(client->ExpectResult(Op::RequestCoupleInfo), 0);
    client->Send(Op::LoadGarden, Fields().DWord(wedding_).DWord(0).DWord(0).Byte(0));
    const std::optional<Bytes> answer = client->Next();
    EXPECT_TRUE(answer && answer->size() > 4 && (*answer)[3] == Op::LoadGarden);
    if (garden != nullptr && answer) {
      *garden = *answer;
    }
    // These pushes are read here so that a test's first Expect does not meet them.
    client->Expect(Op::LoadObserver);
    client->Expect(Op::UpdateGardenPoint);
    client->Expect(Op::ServerItemList);
    client->Expect(Op::SpecialItem);
    return client;
  }

  void EnterBoth() {
    romeo = Enter(romeo_, romeoKey_, "Romeo");
    juliet = Enter(juliet_, julietKey_, "Juliet");
    romeo->Expect(Op::LoadObserver);
  }

  // What the server holds in memory, as a fresh login of juliet's receives
  // it while romeo stays in the garden, against `expected`.
  void ExpectHeldGardenIs(const GardenState& expected) {
    Bytes garden;
    // Enter returns before the assignment destroys the old client, so the old connection is still
    // open on this side during the new login.
    juliet = Enter(juliet_, world_.store().Tokens().IssueCcuKey(juliet_), "Juliet", &garden);
    romeo->Expect(Op::LoadObserver);  // juliet's old connection left
    romeo->Expect(Op::LoadObserver);  // and the new one came
    // The flags say which partner is present; romeo alone would give {true, false}.
    EXPECT_EQ(garden, LoadGardenMessage(expected, {true, true}));
  }

  // Opcodes the server pushes at any moment in this test (see
  // GardenClient::SetAsynchronous), for the clients Enter makes.
  std::set<std::uint8_t> asynchronous_;
  // Members are destroyed in reverse order: the clients first, then the server, then the tables
  // and the store it was given.
  TestWorld world_;
  std::shared_ptr<const data::GameTables> tables_;
  std::uint32_t romeo_ = 0;
  std::uint32_t juliet_ = 0;
  std::uint32_t wedding_ = 0;
  std::uint32_t romeoKey_ = 0;
  std::uint32_t julietKey_ = 0;
  std::unique_ptr<GardenServer> server_;
  std::unique_ptr<GardenClient> romeo;
  std::unique_ptr<GardenClient> juliet;
};

}  // namespace bloomlet::services::testing
