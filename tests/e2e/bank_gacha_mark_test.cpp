// Both partners of the demo couple use the couple bank book, the slot machine
// and the daily love check, each in a bloomlet-cli process, against the
// stand-in services. The demo couple holds the bank book and the love check
// from the services' seed, so no purchase comes first.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "e2e/couple_test.h"

namespace bloomlet::testing {
namespace {

using Json = nlohmann::json;
using std::chrono::seconds;

constexpr std::uint32_t kDemoBankDens = 1000;
constexpr std::uint32_t kDemoPurse = 50000;

class BankGachaMark : public CoupleTest {
 protected:
  static void SetUpTestSuite() { services_ = new RunningServices(1); }
  static void TearDownTestSuite() {
    delete services_;
    services_ = nullptr;
  }

  BankGachaMark() : CoupleTest(*services_) {}

  // `cli`'s snapshot once `accept` takes it; the last one seen otherwise.
  Json SnapshotWhen(Cli& cli, const std::function<bool(const Json&)>& accept) {
    Json seen;
    for (int attempt = 0; attempt < 50; ++attempt) {
      if (const std::optional<Json> snapshot = cli.Snapshot({&Other(cli)})) {
        seen = *snapshot;
        if (accept(seen)) {
          return seen;
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    ADD_FAILURE() << cli.name() << " never showed the expected state: " << seen["screen"].dump();
    return seen;
  }

  // The answer `name` to `cli` after `mark`, with its result.
  int ResultOf(Cli& cli, const std::string& name, std::uint64_t mark) {
    const std::optional<Json> answer = Received(cli, name, mark, seconds(10));
    EXPECT_TRUE(answer) << cli.name() << " got no " << name;
    return answer ? (*answer)["fields"]["result"].get<int>() : -1;
  }

  static std::uint32_t Bank(const Json& snapshot) {
    return snapshot["garden"]["gardenInfo"]["dwCoupleBankDen"];
  }

  static RunningServices* services_;
};
RunningServices* BankGachaMark::services_ = nullptr;

TEST_F(BankGachaMark, TheCoupleSavesSpinsAndMarksTogether) {
  EnterBoth();
  if (HasFatalFailure()) {
    return;
  }
  // The garden entry asked for the love check, the bank book and the
  // machine's counters, and no code was shown.
  for (Cli* cli : {&romeo_, &juliet_}) {
    ASSERT_EQ(ResultOf(*cli, "CoupleBankInfo", 0), 0);
    ASSERT_EQ(ResultOf(*cli, "ReceiveMarkInfo", 0), 0);
    for (const Json& shown : cli->Events("message_box")) {
      EXPECT_EQ(shown["text"].get<std::string>().find("Code "), std::string::npos)
          << cli->name() << ": " << shown.dump();
    }
  }

  // Romeo buys the bank book in the shop: a month more on the running one,
  // and his client asks for the account again.
  const auto bankBookExpiry = [this] {
    for (const auto& item : Stored().myItem) {
      if (item.dwItemSN == 367) {
        return item.expiresAt;
      }
    }
    return services::GardenSeconds{0};
  };
  {
    const auto expiry = bankBookExpiry();
    ASSERT_TRUE(Act(romeo_, "market shop item"));
    const std::uint64_t bought = romeo_.lastSeq();
    ASSERT_TRUE(Act(romeo_, "buy 367 -"));
    ASSERT_EQ(ResultOf(romeo_, "CoupleBankInfo", bought), 0);
    EXPECT_EQ(bankBookExpiry(), expiry + 720 * 3600);
    ASSERT_TRUE(Act(romeo_, "market close"));
  }

  // Juliet deposits 20,000; Romeo's open bank book shows the balance and the
  // two months it runs.
  ASSERT_TRUE(Act(romeo_, "bank open"));
  SnapshotWhen(romeo_, [](const Json& s) {
    return std::atoi(s["screen"]["bank"]["expiration"].get<std::string>().c_str()) >= 1439;
  });
  std::uint64_t mark = juliet_.lastSeq();
  ASSERT_TRUE(Act(juliet_, "bank deposit 20000"));
  ASSERT_EQ(ResultOf(juliet_, "CoupleBankDeposit", mark), 0);
  const std::uint32_t afterDeposit = kDemoBankDens + 20000;
  SnapshotWhen(romeo_, [&](const Json& s) {
    return s["screen"]["bank"]["balance"] == Grouped(afterDeposit) && Bank(s) == afterDeposit;
  });
  EXPECT_EQ(StoredDens("juliet"), kDemoPurse - 20000);
  EXPECT_EQ(StoredDens("romeo"), kDemoPurse);

  // Romeo withdraws 12,500 at NORMAL and receives 12,500 / 1.3 rounded up.
  mark = romeo_.lastSeq();
  ASSERT_TRUE(Act(romeo_, "bank withdraw 12500"));
  ASSERT_EQ(ResultOf(romeo_, "CoupleBankWithdraw", mark), 0);
  const std::uint32_t romeoPurse = kDemoPurse + 9616;
  SnapshotWhen(romeo_, [&](const Json& s) {
    return s["profile"]["userInfo"]["dwUserDen"] == romeoPurse && Bank(s) == afterDeposit - 12500 &&
           s["screen"]["bank"]["grade"] == "NORMAL";
  });
  EXPECT_EQ(StoredDens("romeo"), romeoPurse);
  EXPECT_EQ(Stored().dwCoupleBankDen, afterDeposit - 12500);

  // With 18,500 in the bank both withdraw 10,000 at once: one is paid.
  ASSERT_TRUE(Act(juliet_, "bank deposit 10000"));
  SnapshotWhen(romeo_, [&](const Json& s) { return Bank(s) == afterDeposit - 2500; });
  const std::uint64_t romeoMark = romeo_.lastSeq();
  const std::uint64_t julietMark = juliet_.lastSeq();
  romeo_.Send({"bank withdraw 10000"});
  juliet_.Send({"bank withdraw 10000"});
  const int romeoResult = ResultOf(romeo_, "CoupleBankWithdraw", romeoMark);
  const int julietResult = ResultOf(juliet_, "CoupleBankWithdraw", julietMark);
  // Each also hears the partner's success; the first answer is its own or
  // the partner's, so count the refusals.
  const auto refusals = [](Cli& cli, std::uint64_t after) {
    int count = 0;
    for (const Json& e : cli.Events("garden_receive")) {
      if (e["seq"] > after && e["name"] == "CoupleBankWithdraw" && e["fields"]["result"] == 91) {
        ++count;
      }
    }
    return count;
  };
  std::this_thread::sleep_for(std::chrono::seconds(1));
  Act(romeo_, "wait 0.2");
  Act(juliet_, "wait 0.2");
  EXPECT_EQ(refusals(romeo_, romeoMark) + refusals(juliet_, julietMark), 1)
      << romeoResult << " " << julietResult;
  const std::uint32_t bankLeft = afterDeposit - 2500 - 10000;
  EXPECT_EQ(Stored().dwCoupleBankDen, bankLeft);
  EXPECT_EQ(StoredDens("romeo") + StoredDens("juliet"), romeoPurse + (kDemoPurse - 30000) + 7693);
  for (Cli* cli : {&romeo_, &juliet_}) {
    SnapshotWhen(*cli, [&](const Json& s) { return Bank(s) == bankLeft; });
  }
  ExpectBalancesMatchTheStore("withdrawn");
  ASSERT_TRUE(Act(romeo_, "bank close"));

  // Romeo spins, sees the reward, confirms and is back at the machine;
  // both bags are the stored ones.
  mark = romeo_.lastSeq();
  const std::uint64_t julietBeforeSpin = juliet_.lastSeq();
  ASSERT_TRUE(Act(romeo_, "spin"));
  ASSERT_EQ(ResultOf(romeo_, "GachaReward", mark), 0);
  // One prize in twenty is the king worm, said in a message instead.
  const auto kingWorm = [](const Json& e) {
    return e["event"] == "message_box" &&
           e["text"] == "The slot machine let a King Worm out into your garden!";
  };
  ASSERT_TRUE(romeo_.WaitFor([&](const Json& e) { return e["event"] == "reward" || kingWorm(e); },
                             mark, seconds(10), {&juliet_}));
  if (romeo_.Events("reward").empty()) {
    ASSERT_TRUE(Act(romeo_, "press BtnMessageConfirm"));
  } else {
    ASSERT_TRUE(Act(romeo_, "reward-ok"));
  }
  // Juliet hears the answer too; her screen shows no reward for his spin.
  EXPECT_EQ(ResultOf(juliet_, "GachaReward", julietBeforeSpin), 0);
  Act(juliet_, "wait 0.2");
  for (const Json& e : juliet_.Events("reward")) {
    EXPECT_LE(e["seq"].get<std::uint64_t>(), julietBeforeSpin) << e.dump();
  }
  SnapshotWhen(romeo_, [](const Json& s) { return s["screen"]["slotMachine"]["open"] == true; });
  ExpectGardensMatchTheStore(
      "spun",
      [](const Json& garden) {
        Json items = Json::array();
        for (const Json& item : garden["myItem"]) {
          items.push_back(item["dwItemSN"]);
        }
        return Json{{"myManagement", garden["myManagement"]},
                    {"items", items},
                    {"spins", garden["gardenInfo"]["byGachaCount"]}};
      },
      [](const services::GardenState& stored) {
        Json bag = Json::array();
        for (const auto& item : stored.myManagement) {
          bag.push_back({{"dwItemSN", item.dwItemSN}, {"dwItemCount", item.dwItemCount}});
        }
        Json items = Json::array();
        for (const auto& item : stored.myItem) {
          items.push_back(item.dwItemSN);
        }
        return Json{{"myManagement", bag}, {"items", items}, {"spins", stored.byGachaCount}};
      });
  ExpectBalancesMatchTheStore("spun");

  // A recharge charges the price its popup quotes: 50,000 at the demo's
  // 340 garden points, the first of the day.
  const std::uint32_t before = StoredDens("romeo");
  mark = romeo_.lastSeq();
  ASSERT_TRUE(Act(romeo_, "recharge normal"));
  ASSERT_EQ(ResultOf(romeo_, "RefilGacha", mark), 0);
  const Json recharged = SnapshotWhen(romeo_, [&](const Json& s) {
    return s["profile"]["userInfo"]["dwUserDen"] == before - 50000;
  });
  EXPECT_NE(recharged["screen"]["slotMachine"]["rechargeText"].get<std::string>().find(
                "recharge cost 50,000 DENs"),
            std::string::npos);
  EXPECT_EQ(StoredDens("romeo"), before - 50000);
  ASSERT_TRUE(Act(romeo_, "machine close"));

  // Both mark their heart; the count rises once for each; a second mark
  // that day is refused.
  const std::uint32_t days = Stored().byDay;
  mark = romeo_.lastSeq();
  ASSERT_TRUE(Act(romeo_, "mark"));
  ASSERT_EQ(ResultOf(romeo_, "MarkAddHeart", mark), 0);
  mark = juliet_.lastSeq();
  ASSERT_TRUE(Act(juliet_, "mark"));
  ASSERT_EQ(ResultOf(juliet_, "MarkAddHeart", mark), 0);
  for (Cli* cli : {&romeo_, &juliet_}) {
    SnapshotWhen(*cli, [&](const Json& s) {
      const Json& info = s["garden"]["gardenInfo"];
      return info["byDay"] == days + 2 && info["byMaleState"] == 0 && info["byFemaleState"] == 0;
    });
  }
  EXPECT_EQ(Stored().byDay, days + 2);
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  mark = romeo_.lastSeq();
  ASSERT_TRUE(Act(romeo_, "mark"));
  EXPECT_NE(ResultOf(romeo_, "MarkAddHeart", mark), 0);
  EXPECT_EQ(Stored().byDay, days + 2);

  // Juliet edits the message; Romeo reads it.
  ASSERT_TRUE(Act(juliet_, "message see you at eight"));
  SnapshotWhen(romeo_, [](const Json& s) {
    return s["garden"]["gardenInfo"]["szDailyMarkMsg"] == "see you at eight";
  });
}

}  // namespace
}  // namespace bloomlet::testing
