// Both partners of the demo couple mixing in their secret garden, each in a
// bloomlet-cli process, against the stand-in services. The clients' engine
// clocks and the garden clock run five times as fast, so the client's waits
// (9.5 s, 5 s, the 12 s fail-safe) and the server's pace (9 s, 4.5 s) keep
// their proportions in a fifth of the time. The garden server sits behind a
// proxy that can hold one answer back; its booster draws are seeded, so the
// test knows what each unit gives. The demo couple owns the herbs and bases.

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/couple_test.h"
#include "e2e/garden_proxy.h"
#include "services/garden_server/secret_mix.h"

namespace bloomlet::testing {
namespace {

using Json = nlohmann::json;
using std::chrono::seconds;

constexpr double kClockSpeed = 5;
constexpr int kVerdant = 87;  // 3 Rosemary Sprig (80) and 1 Morning Dew (83)
constexpr int kSprout = 92;   // 1 Verdant Essence (87) and 2 Morning Dew (83)
constexpr int kSeed = 270;
constexpr int kFailedUnitDens = 500;

enum class Unit { kProduct, kSeed, kDens };

// What the server's booster units give, in order, for mix seed `seed`.
std::vector<Unit> Draws(std::uint32_t seed, int count) {
  const services::SecretMixRules rules;
  std::mt19937 random(seed);
  services::MixOrder order;
  order.mode = services::kMixBrew;
  order.targetSN = kSprout;
  order.units = 1;
  std::vector<Unit> units;
  for (int i = 0; i < count; ++i) {
    const services::MixOutcome outcome = services::DrawMixOutcome(order, rules, random);
    units.push_back(outcome.products ? Unit::kProduct : outcome.seeds ? Unit::kSeed : Unit::kDens);
  }
  return units;
}

// The first seed whose first three units give a booster, Dens, a booster:
// the optimized run then ends with two rewards.
std::uint32_t MixSeed() {
  for (std::uint32_t seed = 1;; ++seed) {
    if (Draws(seed, 3) == std::vector<Unit>{Unit::kProduct, Unit::kDens, Unit::kProduct}) {
      return seed;
    }
  }
}

struct Tally {
  int products = 0;
  int seeds = 0;
  int dens = 0;
};

Tally Count(const std::vector<Unit>& units, std::size_t from, std::size_t count) {
  Tally tally;
  for (std::size_t i = from; i < from + count; ++i) {
    ++(units[i] == Unit::kProduct ? tally.products
       : units[i] == Unit::kSeed  ? tally.seeds
                                  : tally.dens);
  }
  return tally;
}

std::uint32_t BagCount(const Json& bag, int sn) {
  for (const Json& entry : bag) {
    if (entry["dwItemSN"] == sn) {
      return entry["dwItemCount"];
    }
  }
  return 0;
}

template <typename Items>
std::uint32_t StoredCount(const Items& bag, int sn) {
  for (const auto& entry : bag) {
    if (entry.dwItemSN == static_cast<std::uint32_t>(sn)) {
      return entry.dwItemCount;
    }
  }
  return 0;
}

std::optional<std::uint32_t> RowCount(const Json& panel, int sn) {
  for (const Json& row : panel["rows"]) {
    if (row["sn"] == sn) {
      return row["count"];
    }
  }
  return std::nullopt;
}

bool IsEvent(const Json& e, const char* kind) {
  return e["event"] == kind;
}

class Mixing : public CoupleTest {
 protected:
  static void SetUpTestSuite() {
    seed_ = MixSeed();
    units_ = Draws(seed_, 21);
    proxy_ = new GardenProxy();
    services_ = new RunningServices(
        kClockSpeed, {"--garden-advertised-port", std::to_string(proxy_->Port()), "--mix-seed",
                      std::to_string(seed_)});
    proxy_->Start(services_->ListeningPort("Garden Server"));
  }
  static void TearDownTestSuite() {
    delete services_;
    services_ = nullptr;
    delete proxy_;
    proxy_ = nullptr;
  }

  Mixing() : CoupleTest(*services_, {"--clock-speed", std::to_string(kClockSpeed)}) {}

  bool EnterAndAccept(Cli& cli) {
    if (!Act(cli, "press BtnSG") ||
        !Act(cli, "wait-for garden_screen call=LoadSecretGarden 30", seconds(40))) {
      return false;
    }
    const std::uint64_t mark = cli.lastSeq();
    return Act(cli, "secret-accept") && Received(cli, "AcceptUseSecretGarden", mark).has_value();
  }

  // The snapshot of `cli` once `accept` takes it; the last one otherwise (a
  // test failure).
  Json SnapshotWhen(Cli& cli, const std::function<bool(const Json&)>& accept,
                    seconds limit = seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    Json snapshot;
    for (;;) {
      if (const std::optional<Json> seen = cli.Snapshot({&Other(cli)})) {
        snapshot = *seen;
        if (accept(snapshot)) {
          return snapshot;
        }
      }
      if (std::chrono::steady_clock::now() > end) {
        ADD_FAILURE() << cli.name() << " never showed the expected: " << snapshot["mixing"].dump();
        return snapshot;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
  }

  // Every event of `kind` of `cli` after `afterSeq` until the run's end.
  std::vector<Json> RunEvents(Cli& cli, std::uint64_t afterSeq, const char* kind) {
    std::vector<Json> found;
    for (const Json& e : cli.Events(kind)) {
      if (e["seq"].get<std::uint64_t>() > afterSeq) {
        found.push_back(e);
      }
    }
    return found;
  }

  // Chooses target `sn` (unless it is chosen) and sets the quantity.
  void AimAt(Cli& cli, int sn, int quantity) {
    const std::optional<Json> now = cli.Snapshot({&Other(cli)});
    ASSERT_TRUE(now);
    if ((*now)["mixing"]["panel"]["targetSN"] != sn) {
      ASSERT_TRUE(Act(cli, "mix-target " + std::to_string(sn)));
    }
    ASSERT_TRUE(Act(cli, "mix-qty " + std::to_string(quantity)));
  }

  // Confirms the `count` secret rewards shown after `afterSeq`, in turn.
  void ConfirmRewards(Cli& cli, std::uint64_t afterSeq, int count) {
    for (int i = 0; i < count; ++i) {
      const std::optional<Json> shown = WaitForEvent(cli, "secret_reward", afterSeq, seconds(10));
      ASSERT_TRUE(shown) << cli.name() << " reward " << i;
      afterSeq = (*shown)["seq"];
      ASSERT_TRUE(Act(cli, "secret-reward-ok"));
    }
  }

  std::optional<Json> WaitForEvent(Cli& cli, const char* kind, std::uint64_t afterSeq,
                                   seconds limit) {
    return cli.WaitFor([kind](const Json& e) { return IsEvent(e, kind); }, afterSeq, limit,
                       {&Other(cli)});
  }

  // Both clients' secret items, management goods and seeds are the stored ones.
  void ExpectBagsMatchTheStore(const std::string& step) {
    ExpectGardensMatchTheStore(
        step,
        [](const Json& garden) {
          const auto bag = [](const Json& items) {
            Json list = Json::array();
            for (const Json& entry : items) {
              list.push_back({entry["dwItemSN"], entry["dwItemCount"]});
            }
            return list;
          };
          return Json{{"items", bag(garden["mySecretItem"])},
                      {"management", bag(garden["myManagement"])},
                      {"seeds", bag(garden["mySeed"])}};
        },
        [](const services::GardenState& stored) {
          const auto bag = [](const auto& items) {
            Json list = Json::array();
            for (const auto& entry : items) {
              list.push_back({entry.dwItemSN, entry.dwItemCount});
            }
            return list;
          };
          return Json{{"items", bag(stored.mySecretItem)},
                      {"management", bag(stored.myManagement)},
                      {"seeds", bag(stored.mySeed)}};
        });
  }

  static std::uint32_t seed_;
  static std::vector<Unit> units_;
  static GardenProxy* proxy_;
  static RunningServices* services_;
};
std::uint32_t Mixing::seed_ = 0;
std::vector<Unit> Mixing::units_;
GardenProxy* Mixing::proxy_ = nullptr;
RunningServices* Mixing::services_ = nullptr;

TEST_F(Mixing, PartnersMixOneRequestOptimizedRunsAndAnAutoRunAndTheStoreAgrees) {
  EnterBoth();
  if (HasFatalFailure()) {
    return;
  }
  ASSERT_TRUE(EnterAndAccept(romeo_));
  ASSERT_TRUE(EnterAndAccept(juliet_));
  const services::GardenState start = Stored();
  const std::uint32_t rosemary = StoredCount(start.mySecretItem, 80);
  const std::uint32_t dew = StoredCount(start.mySecretItem, 83);
  const std::uint32_t verdant = StoredCount(start.mySecretItem, kVerdant);
  const std::uint32_t sprouts = StoredCount(start.myManagement, kSprout);
  const std::uint32_t seeds = StoredCount(start.mySeed, kSeed);
  const std::uint32_t romeoDens = StoredDens("romeo");
  ASSERT_GE(rosemary, 24u);

  // Romeo aims at 8 Verdant Essence: 24 Rosemary Sprig, enough for now.
  ASSERT_TRUE(Act(romeo_, "mix-open"));
  ASSERT_TRUE(Act(romeo_, "mix-target " + std::to_string(kVerdant)));
  ASSERT_TRUE(Act(romeo_, "mix-qty 8"));
  const Json aimed = SnapshotWhen(
      romeo_, [](const Json& s) { return s["mixing"]["panel"]["slots"][0]["required"] == 24; });
  EXPECT_EQ(aimed["mixing"]["panel"]["slots"][0]["shortage"], 0);
  EXPECT_EQ(aimed["mixing"]["panel"]["canMix"], true);

  // Juliet mixes 3 in one request: 9 Rosemary Sprig and 3 Morning Dew.
  ASSERT_TRUE(Act(juliet_, "mix-open"));
  ASSERT_TRUE(Act(juliet_, "mix-target " + std::to_string(kVerdant)));
  ASSERT_TRUE(Act(juliet_, "mix-qty 3"));
  std::uint64_t mark = juliet_.lastSeq();
  ASSERT_TRUE(Act(juliet_, "mix"));
  const std::optional<Json> made = Received(juliet_, "SecretCombine", mark, seconds(20));
  ASSERT_TRUE(made);
  EXPECT_EQ((*made)["fields"]["result"], 0);
  ConfirmRewards(juliet_, mark, 1);
  // Romeo's screen recounts: 24 needed, 21 left, 3 short, and no mix button.
  const Json short3 = SnapshotWhen(
      romeo_, [](const Json& s) { return s["mixing"]["panel"]["slots"][0]["shortage"] == 3; });
  EXPECT_EQ(short3["mixing"]["panel"]["canMix"], false);
  EXPECT_EQ(BagCount(short3["garden"]["mySecretItem"], 80), rosemary - 9);
  // His material list drops by the recipe's amounts.
  ASSERT_TRUE(Act(romeo_, "mix-tab materials"));
  const Json materials = SnapshotWhen(romeo_, [&](const Json& s) {
    return s["mixing"]["panel"]["tab"] == "materials" &&
           RowCount(s["mixing"]["panel"], 80) == rosemary - 9;
  });
  EXPECT_EQ(RowCount(materials["mixing"]["panel"], 83), dew - 3);
  EXPECT_EQ(RowCount(materials["mixing"]["panel"], kVerdant), verdant + 3);
  EXPECT_EQ(StoredCount(Stored().mySecretItem, 80), rosemary - 9);
  ExpectBagsMatchTheStore("juliet mixed 3");

  // Romeo's optimized run of 3 Sprout Boosters: booster, Dens, booster.
  ASSERT_TRUE(Act(romeo_, "mix-tab recipes"));
  AimAt(romeo_, kSprout, 3);
  ASSERT_TRUE(Act(romeo_, "mix-optimized on"));
  ASSERT_TRUE(Act(romeo_, "mix"));
  mark = romeo_.lastSeq();
  ASSERT_TRUE(Act(romeo_, "mix-confirm"));
  const std::optional<Json> doneA = WaitForEvent(romeo_, "mix_done", mark, seconds(60));
  ASSERT_TRUE(doneA);
  EXPECT_EQ((*doneA)["progress"], 3);
  EXPECT_EQ((*doneA)["stopped"], false);
  const std::vector<Json> progressA = RunEvents(romeo_, mark, "mix_progress");
  std::vector<int> counted;
  for (const Json& e : progressA) {
    counted.push_back(e["progress"]);
  }
  ASSERT_FALSE(counted.empty());
  EXPECT_EQ(counted.back(), 2);
  const std::string note =
      "Please note that it takes approximately 10 seconds to mix 1 booster.\n\n";
  bool sawFirst = false;
  bool sawSecond = false;
  for (const Json& e : progressA) {
    sawFirst |= e["text"] == note + "Mixing Sprout Booster... [1/3]\n\nGained 1 Sprout Booster.";
    sawSecond |=
        e["text"] == note + "Mixing Sprout Booster... [2/3]\n\nGained 1 Sprout Booster, 500 DENs.";
  }
  EXPECT_TRUE(sawFirst);
  EXPECT_TRUE(sawSecond);
  // Two rewards in turn: the boosters, then the Dens.
  const std::optional<Json> first = WaitForEvent(romeo_, "secret_reward", mark, seconds(10));
  ASSERT_TRUE(first);
  EXPECT_EQ((*first)["sn"], kSprout);
  EXPECT_EQ((*first)["amount"], 2);
  ASSERT_TRUE(Act(romeo_, "secret-reward-ok"));
  const std::optional<Json> second =
      WaitForEvent(romeo_, "secret_reward", (*first)["seq"], seconds(10));
  ASSERT_TRUE(second);
  EXPECT_EQ((*second)["sn"], 0);
  EXPECT_EQ((*second)["amount"], kFailedUnitDens);
  EXPECT_EQ((*second)["cost"], "500 Den");
  ASSERT_TRUE(Act(romeo_, "secret-reward-ok"));
  services::GardenState stored = Stored();
  EXPECT_EQ(StoredCount(stored.myManagement, kSprout), sprouts + 2);
  EXPECT_EQ(StoredCount(stored.mySecretItem, kVerdant), verdant + 3 - 3);
  EXPECT_EQ(StoredCount(stored.mySecretItem, 83), dew - 3 - 6);
  EXPECT_EQ(StoredDens("romeo"), romeoDens + kFailedUnitDens);
  ExpectBagsMatchTheStore("romeo's optimized run");

  // Again, with the first answer held back past the 12 s fail-safe (2.4 s
  // at this speed): the resent unit takes the place of the next, so the run
  // still mixes exactly 3.
  const Tally runB = Count(units_, 3, 3);
  proxy_->HoldMixAnswer(0, std::chrono::milliseconds(3500));
  AimAt(romeo_, kSprout, 3);
  ASSERT_TRUE(Act(romeo_, "mix"));
  mark = romeo_.lastSeq();
  ASSERT_TRUE(Act(romeo_, "mix-confirm"));
  const std::optional<Json> doneB = WaitForEvent(romeo_, "mix_done", mark, seconds(60));
  ASSERT_TRUE(doneB);
  EXPECT_EQ(proxy_->Held(), 1);
  // The fail-safe resent while the first answer was held, and the run sent
  // three requests in all.
  std::vector<std::uint64_t> sent;
  std::optional<std::uint64_t> firstAnswer;
  for (const Json& e : RunEvents(romeo_, mark, "garden_send")) {
    if (e["name"] == "SecretCombine") {
      sent.push_back(e["seq"]);
    }
  }
  for (const Json& e : RunEvents(romeo_, mark, "garden_receive")) {
    if (e["name"] == "SecretCombine" && !firstAnswer) {
      firstAnswer = e["seq"];
    }
  }
  ASSERT_EQ(sent.size(), 3u);
  ASSERT_TRUE(firstAnswer);
  EXPECT_LT(sent[1], *firstAnswer);
  EXPECT_EQ((*doneB)["progress"], 3);
  EXPECT_EQ((*doneB)["stopped"], false);
  EXPECT_EQ((*doneB)["mixed"], runB.products + runB.seeds);
  EXPECT_EQ((*doneB)["dens"], runB.dens * kFailedUnitDens);
  ConfirmRewards(romeo_, mark, (runB.products + runB.seeds > 0) + (runB.dens > 0));
  // Let a late resend show itself, if there were one.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  stored = Stored();
  EXPECT_EQ(StoredCount(stored.mySecretItem, kVerdant), verdant - 3);
  EXPECT_EQ(StoredCount(stored.mySecretItem, 83), dew - 3 - 12);
  EXPECT_EQ(StoredCount(stored.myManagement, kSprout), sprouts + 2 + runB.products);
  EXPECT_EQ(StoredCount(stored.mySeed, kSeed), seeds + runB.seeds);
  EXPECT_EQ(StoredDens("romeo"), romeoDens + kFailedUnitDens * (1 + runB.dens));
  ExpectBagsMatchTheStore("the run with a held answer");
  ASSERT_TRUE(Act(romeo_, "mix-close"));

  // Juliet's auto run of 5 Sprout Boosters ends with its final message.
  const Tally runC = Count(units_, 6, 5);
  const std::uint32_t julietDens = StoredDens("juliet");
  ASSERT_TRUE(Act(juliet_, "mix-close"));
  ASSERT_TRUE(Act(juliet_, "automix-open"));
  ASSERT_TRUE(Act(juliet_, "automix-select " + std::to_string(kSprout)));
  ASSERT_TRUE(Act(juliet_, "automix-next"));
  ASSERT_TRUE(Act(juliet_, "automix-qty 5"));
  ASSERT_TRUE(Act(juliet_, "automix-mix"));
  mark = juliet_.lastSeq();
  ASSERT_TRUE(Act(juliet_, "automix-confirm"));
  const std::optional<Json> doneC = WaitForEvent(juliet_, "mix_done", mark, seconds(90));
  ASSERT_TRUE(doneC);
  EXPECT_EQ((*doneC)["screen"], "automix");
  EXPECT_EQ((*doneC)["progress"], 5);
  EXPECT_EQ((*doneC)["stopped"], false);
  const int rate = runC.products * 100 / 5;  // a multiple of 20: no rounding
  EXPECT_EQ((*doneC)["text"],
            "You have successfully mixed " + std::to_string(runC.products) +
                "/5 Sprout Booster and received " + std::to_string(runC.dens * kFailedUnitDens) +
                " DENs.\nGrowth Supplement success rate is " + std::to_string(rate) + "%.");
  stored = Stored();
  EXPECT_EQ(StoredCount(stored.mySecretItem, kVerdant), verdant - 3 - 5);
  EXPECT_EQ(StoredCount(stored.myManagement, kSprout), sprouts + 2 + runB.products + runC.products);
  EXPECT_EQ(StoredCount(stored.mySeed, kSeed), seeds + runB.seeds + runC.seeds);
  EXPECT_EQ(StoredDens("juliet"), julietDens + kFailedUnitDens * runC.dens);
  ExpectBagsMatchTheStore("juliet's auto run");

  // Romeo's optimized run of 10, timed against ten units of the server's
  // pace (a figure, not a bound).
  const Tally runD = Count(units_, 11, 10);
  double paced = 0;
  for (std::size_t i = 11; i < 21 && i < units_.size(); ++i) {
    paced += (units_[i] == Unit::kDens ? 4.5 : 9.0) / kClockSpeed;
  }
  ASSERT_TRUE(Act(romeo_, "mix-open"));
  AimAt(romeo_, kSprout, 10);
  ASSERT_TRUE(Act(romeo_, "mix"));
  mark = romeo_.lastSeq();
  const auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(Act(romeo_, "mix-confirm"));
  const std::optional<Json> doneD = WaitForEvent(romeo_, "mix_done", mark, seconds(120));
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  ASSERT_TRUE(doneD);
  EXPECT_EQ((*doneD)["progress"], 10);
  EXPECT_EQ((*doneD)["mixed"], runD.products + runD.seeds);
  EXPECT_EQ((*doneD)["dens"], runD.dens * kFailedUnitDens);
  ConfirmRewards(romeo_, mark, (runD.products + runD.seeds > 0) + (runD.dens > 0));
  RecordProperty("run_of_10_seconds", std::to_string(wall));
  RecordProperty("ten_product_paces_seconds", std::to_string(10 * 9.0 / kClockSpeed));
  RecordProperty("drawn_paces_seconds", std::to_string(paced));
  std::cout << "optimized run of 10: " << wall << " s; 10 x the product pace "
            << 10 * 9.0 / kClockSpeed << " s; the pace of the units drawn " << paced << " s\n";
  stored = Stored();
  EXPECT_EQ(StoredCount(stored.mySecretItem, kVerdant), verdant - 3 - 5 - 10);
  EXPECT_EQ(StoredCount(stored.mySecretItem, 83), dew - 3 - 12 - 10 - 20);
  ExpectBagsMatchTheStore("romeo's run of 10");
}

}  // namespace
}  // namespace bloomlet::testing
