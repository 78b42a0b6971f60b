// The king worm, released on the first page as the garden is read, walks on
// both partners' fields; both hammer it at once: it dies once, drops its
// three coupons over three columns once, and the store agrees.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/couple_test.h"

namespace bloomlet::testing {
namespace {

using Json = nlohmann::json;
using std::chrono::seconds;

constexpr double kClockSpeed = 60;

bool HasKingBug(const Json& field) {
  for (const Json& bug : field["bugs"]) {
    if (bug["king"] == true) {
      return true;
    }
  }
  return false;
}

// The coupon x of the column `ahead` columns after x, as the client counts.
std::uint32_t ColumnAfter(std::uint32_t x, std::uint32_t ahead) {
  return ((x - 119) / 32 + ahead) * 32 + 119;
}

class KingWorm : public CoupleTest {
 protected:
  static void SetUpTestSuite() {
    services_ = new RunningServices(kClockSpeed, {"--king-worm-on-load"});
  }
  static void TearDownTestSuite() {
    delete services_;
    services_ = nullptr;
  }

  KingWorm() : CoupleTest(*services_) {}

  // The garden messages `name` that reached `cli` after `afterSeq`.
  static std::vector<Json> ReceivedAll(const Cli& cli, const std::string& name,
                                       std::uint64_t afterSeq) {
    std::vector<Json> found;
    for (const Json& e : cli.Events("garden_receive")) {
      if (e["name"] == name && e["seq"].get<std::uint64_t>() > afterSeq) {
        found.push_back(e);
      }
    }
    return found;
  }

  static RunningServices* services_;
};
RunningServices* KingWorm::services_ = nullptr;

TEST_F(KingWorm, BothPartnersHammerItItDiesOnceAndPaysOnce) {
  EnterBoth();
  if (HasFatalFailure()) {
    return;
  }
  EXPECT_EQ(Stored().byKingWorm, 1);
  for (Cli* cli : {&romeo_, &juliet_}) {
    FieldWhen(*cli, HasKingBug);
    ASSERT_TRUE(Act(*cli, "tool bug"));
  }
  const std::size_t couponsBefore = Stored().myCouponData.size();
  const std::uint64_t romeoMark = romeo_.lastSeq();
  const std::uint64_t julietMark = juliet_.lastSeq();
  // Both fingers come down together; each hit is sent a second later.
  romeo_.Send({"hit king"});
  juliet_.Send({"hit king"});
  for (Cli* cli : {&romeo_, &juliet_}) {
    const std::optional<Json> done =
        cli->WaitFor([](const Json& e) { return e["event"] == "done"; },
                     cli == &romeo_ ? romeoMark : julietMark, seconds(30), {&Other(*cli)});
    ASSERT_TRUE(done && (*done)["ok"] == true) << cli->name() << (done ? done->dump() : "");
  }
  for (Cli* cli : {&romeo_, &juliet_}) {
    FieldWhen(*cli, [](const Json& f) { return !HasKingBug(f); });
  }
  // Every kill request sent has had its answer (and the drops theirs).
  std::vector<Json> drops;
  for (int attempt = 0; attempt < 50; ++attempt) {
    romeo_.Collect();
    juliet_.Collect();
    drops = ReceivedAll(romeo_, "ItemDrop", romeoMark);
    const std::size_t sent = ReceivedAll(romeo_, "KingWorm", romeoMark).size();
    if (drops.size() >= 3 && sent >= 1) {
      break;
    }
    romeo_.Field({&juliet_});
  }
  std::size_t requests = 0;
  int kills = 0;
  std::size_t refusals = 0;
  for (Cli* cli : {&romeo_, &juliet_}) {
    const std::uint64_t mark = cli == &romeo_ ? romeoMark : julietMark;
    for (const Json& sent : cli->Events("garden_send")) {
      requests += sent["name"] == "KingWorm" && sent["seq"].get<std::uint64_t>() > mark ? 1 : 0;
    }
    for (const Json& answer : ReceivedAll(*cli, "KingWorm", mark)) {
      if (answer["fields"]["result"] == 0) {
        ++kills;
      } else {
        // A request that came second found no worm.
        EXPECT_EQ(answer["fields"]["result"], 2) << cli->name() << answer.dump();
        ++refusals;
      }
    }
  }
  ASSERT_GE(requests, 1U);
  EXPECT_EQ(kills, 2) << "the kill goes to both partners, once";
  EXPECT_EQ(refusals, requests - 1);
  RecordProperty("kill_requests", static_cast<int>(requests));

  // Three coupons over three columns of one row, on both fields.
  ASSERT_EQ(drops.size(), 3U);
  const std::uint32_t x = drops[0]["fields"]["dwXPos"];
  const std::uint32_t y = drops[0]["fields"]["dwYPos"];
  for (std::uint32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(drops[i]["fields"]["dwXPos"], i == 0 ? x : ColumnAfter(x, i));
    EXPECT_EQ(drops[i]["fields"]["dwYPos"], y);
  }
  for (Cli* cli : {&romeo_, &juliet_}) {
    FieldWhen(*cli, [&](const Json& f) {
      for (const Json& drop : drops) {
        const auto coupon = CouponOf(f, drop["fields"]["byCouponIdx"]);
        if (!coupon || (*coupon)["x"] != drop["fields"]["dwXPos"] ||
            (*coupon)["y"] != drop["fields"]["dwYPos"]) {
          return false;
        }
      }
      return true;
    });
  }
  const auto stored = Stored();
  EXPECT_EQ(stored.byKingWorm, 0);
  EXPECT_EQ(stored.myCouponData.size(), couponsBefore + 3);
  ExpectCouponsMatchTheStore("killed");
  ExpectBalancesMatchTheStore("killed");
}

}  // namespace
}  // namespace bloomlet::testing
