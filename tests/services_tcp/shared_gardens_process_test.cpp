// Two bloomlet-services processes over one PostgreSQL database, each handing
// out its own garden server: romeo on one, juliet on the other, and the
// one romeo is on killed with SIGKILL while he collects the field's coupons.

#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <map>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "garden_test_client.h"
#include "services/garden_server/garden_messages.h"
#include "services/garden_server/garden_results.h"
#include "services/garden_server/garden_rules.h"
#include "services/store/garden_store.h"
#include "services/store/store.h"
#include "support/child_process.h"
#include "support/postgres_server.h"
#include "support/read_file.h"
#include "support/temp_folder.h"

namespace bloomlet::services::testing {
namespace {

using namespace std::chrono_literals;
using Op = GardenOpcode;

constexpr int kCoupons = 40;
constexpr std::uint32_t kDens = 50;

// One bloomlet-services process with a garden server id of its own.
class ServicesProcess {
 public:
  ServicesProcess(const std::filesystem::path& dataDir, const std::string& database,
                  std::uint32_t serverId)
      : dataDir_(dataDir),
        process_({BLOOMLET_SERVICES_BINARY, "--data-dir", dataDir.string(), "--base-port", "0",
                  "--database", database, "--garden-server-id", std::to_string(serverId)}) {}

  bool WaitUntilReady() {
    const auto deadline = std::chrono::steady_clock::now() + 120s;
    while (const auto line = process_.ReadLine(deadline)) {
      if (*line == "ready") {
        return true;
      }
    }
    return false;
  }
  // The garden server this process's directory hands out.
  std::uint16_t GardenPort() const {
    const nlohmann::json config =
        nlohmann::json::parse(bloomlet::testing::ReadFile(dataDir_ / "client.json"));
    return config["garden_server"]["port"].get<std::uint16_t>();
  }
  void Kill() {
    process_.Signal(SIGKILL);
    process_.Wait(60s);
  }

 private:
  const std::filesystem::path dataDir_;
  bloomlet::testing::ChildProcess process_;
};

GardenCoupon DenCoupon(std::uint8_t id) {
  GardenCoupon coupon;
  coupon.byCouponIdx = id;
  coupon.dwXPos = 5 * 32 + 119;
  coupon.dwYPos = 7 * 32 + 34;
  coupon.byCouponType = CouponType::Dens;
  coupon.dwDen = kDens;
  return coupon;
}

class SharedGardensProcessTest : public ::testing::Test {
 protected:
  void SetUp() override { signal(SIGPIPE, SIG_IGN); }

  StoreOptions StoreAt() const {
    StoreOptions options;
    options.path = database_;
    options.hashIterations = 1000;
    return options;
  }

  // A partner through the whole garden entry on the garden server at `port`.
  std::unique_ptr<GardenClient> Enter(Store& store, std::uint16_t port, const Account& account,
                                      std::uint32_t weddingSN) {
    auto client = std::make_unique<GardenClient>(port);
    client->Send(
        Op::Login,
        Fields().DWord(account.userSN).DWord(store.Tokens().IssueCcuKey(account.userSN)).Byte(0));
    EXPECT_EQ(client->ExpectResult(Op::Login), 0);
    client->Send(Op::RequestCoupleInfo, Fields().SafeString(account.gameName));
    EXPECT_EQ(client->ExpectResult(Op::RequestCoupleInfo), 0);
    client->Send(Op::LoadGarden, Fields().DWord(weddingSN).DWord(0).DWord(0).Byte(0));
    EXPECT_EQ(client->ExpectResult(Op::LoadGarden), 0);
    for (const std::uint8_t opcode :
         {Op::LoadObserver, Op::UpdateGardenPoint, Op::ServerItemList, Op::SpecialItem}) {
      client->Expect(opcode);
    }
    return client;
  }

  const bloomlet::testing::TempFolder directory_{"bloomlet-shared-gardens"};
  const std::string database_ = bloomlet::testing::PostgresServer::Shared().NewDatabase();
};

// Coupon openings a partner was answered: served (by id, byMe 1 for his own,
// 0 for the partner's) and refused.
struct Openings {
  std::map<int, int> mine;
  std::map<int, int> partners;
  int refused = 0;
};

void Read(GardenClient& client, Openings& openings, std::chrono::milliseconds quiet) {
  while (const std::optional<Bytes> next = client.Next(quiet)) {
    net::MessageReader answer(*next);
    answer.Skip(3);
    if (answer.ReadByte() != Op::OpenCoupon) {
      continue;
    }
    if (answer.ReadByte() != 0) {
      ++openings.refused;
      continue;
    }
    const int byMe = answer.ReadByte();
    answer.ReadByte();
    ++(byMe == 1 ? openings.mine : openings.partners)[answer.ReadByte()];
  }
}

TEST_F(SharedGardensProcessTest, AKilledServersPartnerGoesOnOnTheOtherAndNothingIsPaidTwice) {
  auto first = std::make_unique<ServicesProcess>(directory_.path() / "first", database_, 1);
  ASSERT_TRUE(first->WaitUntilReady());
  ServicesProcess second(directory_.path() / "second", database_, 2);
  ASSERT_TRUE(second.WaitUntilReady());
  ASSERT_NE(first->GardenPort(), second.GardenPort());

  Store store(StoreAt());
  const Account romeo = store.Accounts().FindByName("romeo").value();
  const Account juliet = store.Accounts().FindByName("juliet").value();
  const std::uint32_t weddingSN = store.Accounts().FindCoupleOf(romeo.userSN).value().weddingSN;
  {
    GardenStore gardens(database_);
    GardenState garden = gardens.Load(weddingSN).value_or(GardenState{});
    garden.myCouponData.clear();
    for (int id = 1; id <= kCoupons; ++id) {
      garden.myCouponData.push_back(DenCoupon(static_cast<std::uint8_t>(id)));
    }
    gardens.Replace(weddingSN, garden);
  }
  const std::uint32_t romeoDens = store.Accounts().Find(romeo.userSN)->wallet.den;
  const std::uint32_t julietDens = store.Accounts().Find(juliet.userSN)->wallet.den;

  std::unique_ptr<GardenClient> romeoOnFirst = Enter(store, first->GardenPort(), romeo, weddingSN);
  std::unique_ptr<GardenClient> julietOnSecond =
      Enter(store, second.GardenPort(), juliet, weddingSN);

  // Romeo collects the field one coupon after the other, at the client's
  // pace; his server dies in the middle.
  std::thread collector([&] {
    for (int id = 1; id <= kCoupons; ++id) {
      romeoOnFirst->Send(Op::OpenCoupon, Fields().Byte(0).Byte(static_cast<std::uint8_t>(id)));
      std::this_thread::sleep_for(10ms);
    }
  });
  Openings romeoSaw;
  while (romeoSaw.mine.size() < kCoupons / 4) {
    const std::optional<Bytes> next = romeoOnFirst->Next();
    ASSERT_TRUE(next);
    net::MessageReader answer(*next);
    answer.Skip(3);
    if (answer.ReadByte() == Op::OpenCoupon && answer.ReadByte() == 0 && answer.ReadByte() == 1) {
      answer.ReadByte();
      ++romeoSaw.mine[answer.ReadByte()];
    }
  }
  first->Kill();
  first.reset();
  collector.join();
  Read(*romeoOnFirst, romeoSaw, 300ms);
  const std::map<int, int> acknowledged = romeoSaw.mine;
  ASSERT_FALSE(acknowledged.empty());
  RecordProperty("acknowledged_before_the_kill", static_cast<int>(acknowledged.size()));

  // He logs in again; the directory of the running services hands him theirs.
  std::unique_ptr<GardenClient> romeoOnSecond = Enter(store, second.GardenPort(), romeo, weddingSN);
  Openings romeoAfter;
  for (int id = 1; id <= kCoupons; ++id) {
    romeoOnSecond->Send(Op::OpenCoupon, Fields().Byte(0).Byte(static_cast<std::uint8_t>(id)));
    std::this_thread::sleep_for(5ms);
  }
  Read(*romeoOnSecond, romeoAfter, 1000ms);
  Openings julietSaw;
  Read(*julietOnSecond, julietSaw, 1000ms);

  // Every coupon paid once: what the first server acknowledged stayed paid
  // and is refused now, the rest the second server paid.
  std::set<int> paid;
  for (const auto& [id, count] : acknowledged) {
    EXPECT_EQ(count, 1) << id;
    EXPECT_FALSE(romeoAfter.mine.contains(id)) << id << " paid again";
    paid.insert(id);
  }
  for (const auto& [id, count] : romeoAfter.mine) {
    EXPECT_EQ(count, 1) << id;
    paid.insert(id);
  }
  const int paidBeforeTheKill = kCoupons - static_cast<int>(romeoAfter.mine.size());
  EXPECT_GE(paidBeforeTheKill, static_cast<int>(acknowledged.size()));
  EXPECT_EQ(romeoAfter.refused, paidBeforeTheKill);
  // Juliet saw every opening romeo was answered, from either server.
  for (const int id : paid) {
    EXPECT_EQ(julietSaw.partners[id], 1) << id;
  }
  const std::uint32_t all = kCoupons * kDens;
  EXPECT_EQ(store.Accounts().Find(romeo.userSN)->wallet.den, romeoDens + all);
  EXPECT_EQ(store.Accounts().Find(juliet.userSN)->wallet.den, julietDens + all);
  EXPECT_TRUE(GardenStore(database_).Load(weddingSN).value().myCouponData.empty());
}

}  // namespace
}  // namespace bloomlet::services::testing
