// Romeo collects all the coupons of the page in a paced run while Juliet
// opens one of them from her item collection: each coupon is paid once, the
// run ends with what Romeo got, and both clients hold what the store holds.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/couple_test.h"
#include "services/store/garden_store.h"

namespace bloomlet::testing {
namespace {

using Json = nlohmann::json;
using std::chrono::seconds;

constexpr double kClockSpeed = 60;
constexpr int kSeededCoupons = 6;
constexpr std::uint32_t kDens = 1250;

// An OpenCoupon answer read from its payload: result, byMe, page, id, kind,
// then the Dens of a Den coupon.
struct Opened {
  int result = 0;
  int byMe = 0;
  int id = 0;
  int kind = 0;
  std::uint32_t dens = 0;
};

Opened ReadOpened(const Json& event) {
  const std::string hex = event["payload"];
  const auto byte = [&hex](std::size_t i) {
    return i * 2 + 2 <= hex.size() ? std::stoi(hex.substr(i * 2, 2), nullptr, 16) : 0;
  };
  Opened opened;
  opened.result = byte(0);
  if (opened.result == 0) {
    opened.byMe = byte(1);
    opened.id = byte(3);
    opened.kind = byte(4);
    if (opened.kind == 0) {
      opened.dens =
          static_cast<std::uint32_t>(byte(5) | byte(6) << 8 | byte(7) << 16 | byte(8) << 24);
    }
  }
  return opened;
}

std::vector<Opened> OpeningsSeen(const Cli& cli, std::uint64_t afterSeq, std::uint64_t untilSeq) {
  std::vector<Opened> seen;
  for (const Json& e : cli.Events("garden_receive")) {
    const std::uint64_t seq = e["seq"];
    if (e["name"] == "OpenCoupon" && seq > afterSeq && seq <= untilSeq) {
      seen.push_back(ReadOpened(e));
    }
  }
  return seen;
}

class CouponCollect : public CoupleTest {
 protected:
  static void SetUpTestSuite() { services_ = new RunningServices(kClockSpeed); }
  static void TearDownTestSuite() {
    delete services_;
    services_ = nullptr;
  }

  CouponCollect() : CoupleTest(*services_) {}

  // Den coupons on page 0 of the couple's garden, written before anyone
  // enters it (so the garden server reads them with the garden).
  void SeedCoupons() {
    std::set<int> taken;
    for (const auto& coupon : Stored().myCouponData) {
      taken.insert(coupon.byCouponIdx);
    }
    const std::uint32_t weddingSN = WeddingSN();
    services::GardenStore store((services_->dataDir() / "bloomlet.db").string());
    services::GardenStore::Batch batch(store);
    int id = 1;
    for (int i = 0; i < kSeededCoupons; ++i, ++id) {
      while (taken.count(id) != 0) {
        ++id;
      }
      services::GardenCoupon coupon;
      coupon.byCouponIdx = static_cast<std::uint8_t>(id);
      coupon.dwGardenPage = 0;
      coupon.dwXPos = static_cast<std::uint32_t>(4 + i) * 32 + 119;
      coupon.dwYPos = 7 * 32 + 34;
      coupon.byCouponType = 0;
      coupon.dwDen = kDens;
      batch.PutCoupon(weddingSN, coupon);
    }
    batch.Commit();
  }

  static RunningServices* services_;
};
RunningServices* CouponCollect::services_ = nullptr;

TEST_F(CouponCollect, ARunRacingThePartnerPaysEachCouponOnceAndEndsWithWhatItGot) {
  SeedCoupons();
  EnterBoth();
  if (HasFatalFailure()) {
    return;
  }
  // The run stages the page's coupons in record order; every one is a Den
  // coupon here.
  std::vector<int> staged;
  std::map<int, std::uint32_t> value;
  for (const auto& coupon : Stored().myCouponData) {
    if (coupon.dwGardenPage == 0) {
      ASSERT_EQ(coupon.byCouponType, 0) << "coupon " << int{coupon.byCouponIdx};
      staged.push_back(coupon.byCouponIdx);
      value[coupon.byCouponIdx] = coupon.dwDen;
    }
  }
  ASSERT_GE(staged.size(), static_cast<std::size_t>(kSeededCoupons));
  for (Cli* cli : {&romeo_, &juliet_}) {
    FieldWhen(*cli, [&](const Json& f) { return f["coupons"].size() == staged.size(); });
  }
  ExpectCouponsMatchTheStore("entered");
  const std::uint32_t romeoDens = StoredDens("romeo");
  const std::uint32_t julietDens = StoredDens("juliet");

  // Juliet takes the last staged coupon long before the run reaches it
  // (the run sends one every 2 seconds).
  const std::uint64_t romeoStart = romeo_.lastSeq();
  const std::uint64_t julietStart = juliet_.lastSeq();
  ASSERT_TRUE(Act(romeo_, "collect-run all"));
  const int taken = staged.back();
  ASSERT_TRUE(SendOpening(juliet_, "collect " + std::to_string(taken)));
  const std::optional<Json> reward = juliet_.WaitFor(
      [](const Json& e) { return e["event"] == "reward"; }, julietStart, seconds(10), {&romeo_});
  ASSERT_TRUE(reward);
  EXPECT_EQ((*reward)["amount"], std::to_string(value[taken]));

  const std::optional<Json> end = romeo_.WaitFor(
      [](const Json& e) {
        return e["event"] == "message_box" &&
               e["text"].get<std::string>().rfind("You have collected ", 0) == 0;
      },
      romeoStart, seconds(2 * static_cast<long>(staged.size()) + 30), {&juliet_});
  ASSERT_TRUE(end) << "the run did not end";
  // The run ends with what Romeo's own answers gave him.
  std::uint32_t gained = 0;
  for (const Opened& opened : OpeningsSeen(romeo_, romeoStart, (*end)["seq"])) {
    if (opened.result == 0 && opened.byMe == 1) {
      gained += opened.dens;
    }
  }
  EXPECT_GT(gained, 0U);
  EXPECT_EQ((*end)["text"], "You have collected " + Grouped(gained) + " Dens.");

  // Romeo's run asks nothing for Juliet's coupon, gone before its turn, so
  // nothing of his is refused.
  char takenPayload[8];
  std::snprintf(takenPayload, sizeof takenPayload, "00%02X", static_cast<unsigned>(taken));
  for (const Json& sent : romeo_.Events("garden_send")) {
    if (sent["name"] == "OpenCoupon" && sent["seq"].get<std::uint64_t>() > romeoStart) {
      EXPECT_NE(sent["payload"], std::string(takenPayload));
    }
  }
  for (const Opened& opened : OpeningsSeen(romeo_, romeoStart, romeo_.lastSeq())) {
    EXPECT_EQ(opened.result, 0) << "coupon " << opened.id;
  }

  // Every coupon was paid once, each Den coupon to both balances.
  for (Cli* cli : {&romeo_, &juliet_}) {
    FieldWhen(
        *cli, [](const Json& f) { return f["coupons"].empty(); }, seconds(30));
  }
  std::map<int, int> paid;
  std::uint32_t total = 0;
  for (const Opened& opened : OpeningsSeen(juliet_, julietStart, juliet_.lastSeq())) {
    if (opened.result == 0) {
      ++paid[opened.id];
      total += opened.dens;
    }
  }
  std::map<int, int> once;
  std::uint32_t expectedTotal = 0;
  for (const int id : staged) {
    once[id] = 1;
    expectedTotal += value[id];
  }
  EXPECT_EQ(paid, once);
  EXPECT_EQ(total, expectedTotal);
  EXPECT_EQ(StoredDens("romeo"), romeoDens + expectedTotal);
  EXPECT_EQ(StoredDens("juliet"), julietDens + expectedTotal);
  ExpectCouponsMatchTheStore("collected");
  ExpectBalancesMatchTheStore("collected");
}

}  // namespace
}  // namespace bloomlet::testing
