/*
 * Drives the two bloomlet-cli clients through commands and compares what they show with what the
 * services' database holds. EnterBoth has to run before the helpers that look at a garden on
 * screen; the Stored helpers need no client and open the database afresh on each call. The Expect
 * helpers read clients and database in rounds until they agree, and report a mismatch only when
 * the last round is still unequal.
 */
#include "e2e/couple_test.h"

#include <thread>
#include <vector>

#include "services/store/garden_store.h"
#include "services/store/store.h"

namespace bloomlet::testing {
namespace {

services::StoreOptions StoreOf(const RunningServices& services) {
  services::StoreOptions options;
  options.path = (services.dataDir() / "bloomlet.db").string();
  return options;
}

}  // namespace

std::string Grouped(std::uint64_t value) {
  std::string digits = std::to_string(value);
  // Works from the right, so an inserted comma never shifts a position still to be visited:
  // 1234567 gets one at 4, then one at 1, giving 1,234,567. The index is signed because one or two
  // digits start it below zero, which must skip the loop.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
    digits.insert(static_cast<std::size_t>(at), ",");
  }
  return digits;
}

std::optional<nlohmann::json> CouponOf(const nlohmann::json& field, int id) {
  for (const nlohmann::json& coupon : field["coupons"]) {
    if (coupon["id"] == id) {
      return coupon;
    }
  }
  return std::nullopt;
}

CoupleTest::CoupleTest(const RunningServices& services, const std::vector<std::string>& cliFlags)
    : running_(services),
      romeo_(services, "romeo", cliFlags),
      juliet_(services, "juliet", cliFlags) {}

void CoupleTest::EnterBoth() {
  // Both logins go out before either is waited for, so the two clients load side by side.
  for (Cli* cli : {&romeo_, &juliet_}) {
    cli->Send({"login " + cli->name() + " " +
               running_.Account(cli->name())["password"].get<std::string>()});
  }
  for (Cli* cli : {&romeo_, &juliet_}) {
    // Each outer limit is 10 seconds longer than the wait-for's own, so the client can report its
    // timeout before Act gives up. A failed assertion leaves only this method, so the caller has
    // to check HasFatalFailure.
    ASSERT_TRUE(Act(*cli, "wait-for garden_loaded 60", seconds(70)));
    ASSERT_TRUE(Act(*cli, "wait-for garden_screen call=CheckPage2Garden 30", seconds(40)));
  }
}

bool CoupleTest::Act(Cli& cli, const std::string& line, seconds limit) {
  const std::optional<Json> done = cli.Command(line, {&Other(cli)}, limit);
  // EXPECT rather than ASSERT, because googletest's fatal assertions need a void function; the
  // caller decides from the result whether to go on.
  EXPECT_TRUE(done && (*done)["ok"] == true)
      << cli.name() << ": " << line << " -> " << (done ? done->dump() : "no answer");
  return done && (*done)["ok"] == true;
}

std::optional<CoupleTest::Json> CoupleTest::Received(Cli& cli, const std::string& name,
                                                     std::uint64_t afterSeq, seconds limit) {
  return cli.WaitFor(
      [&name](const Json& e) { return e["event"] == "garden_receive" && e["name"] == name; },
      afterSeq, limit, {&Other(cli)});
}

CoupleTest::Json CoupleTest::FieldWhen(Cli& cli, const std::function<bool(const Json&)>& accept,
                                       seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  Json field;
  for (;;) {
    if (const std::optional<Json> seen = cli.Field({&Other(cli)})) {
      field = *seen;
      if (accept(field)) {
        return field;
      }
    }
    // Checked only after a reading, so even a zero limit gets one look. If no reading ever came,
    // the field returned is JSON null.
    if (std::chrono::steady_clock::now() > end) {
      ADD_FAILURE() << cli.name() << " never saw the expected field: " << field.dump();
      return field;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
}

bool CoupleTest::SendOpening(Cli& cli, const std::string& line) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    // Marked anew before each attempt, so that an OpenCoupon sent earlier can't count as this
    // one's. An attempt without a garden_send within a second is repeated, ten in all; a failed
    // command ends the loop at once.
    const std::uint64_t mark = cli.lastSeq();
    if (!Act(cli, line)) {
      return false;
    }
    const auto sent = cli.WaitFor(
        [](const Json& e) { return e["event"] == "garden_send" && e["name"] == "OpenCoupon"; },
        mark, seconds(1), {&Other(cli)});
    if (sent) {
      return true;
    }
  }
  ADD_FAILURE() << cli.name() << ": " << line << " never sent its request";
  return false;
}

std::uint32_t CoupleTest::WeddingSN() const {
  services::Store store(StoreOf(running_));
  const auto account = store.Accounts().FindByName("romeo");
  const auto couple = account ? store.Accounts().FindCoupleOf(account->userSN) : std::nullopt;
  EXPECT_TRUE(couple);
  return couple ? couple->weddingSN : 0;
}

services::GardenState CoupleTest::Stored() const {
  const services::StoreOptions options = StoreOf(running_);
  const auto stored = services::GardenStore(options.path).Load(WeddingSN());
  EXPECT_TRUE(stored);
  return stored.value_or(services::GardenState{});
}

std::uint32_t CoupleTest::StoredDens(const std::string& userName) const {
  services::Store store(StoreOf(running_));
  const auto account = store.Accounts().FindByName(userName);
  EXPECT_TRUE(account) << userName;
  return account ? account->wallet.den : 0;
}

std::uint32_t CoupleTest::StoredCouplePoints() const {
  services::Store store(StoreOf(running_));
  const auto account = store.Accounts().FindByName("romeo");
  const auto couple = account ? store.Accounts().FindCoupleOf(account->userSN) : std::nullopt;
  EXPECT_TRUE(couple);
  return couple ? couple->coupleExp : 0;
}

void CoupleTest::ExpectBalancesMatchTheStore(const std::string& step) {
  SCOPED_TRACE(step);
  Json seen;
  Json stored;
  for (int attempt = 0; attempt < 6; ++attempt) {
    seen = Json::object();
    for (Cli* cli : {&romeo_, &juliet_}) {
      const std::optional<Json> snapshot = cli->Snapshot({&Other(*cli)});
      ASSERT_TRUE(snapshot);
      const Json& user = (*snapshot)["profile"]["userInfo"];
      seen[cli->name()] = {user["dwUserDen"], user["dwCoupleExp"],
                           (*snapshot)["screen"]["couplePoint"]};
    }
    const std::uint32_t points = StoredCouplePoints();
    const std::string pointText = Grouped(points);
    // The screen shows couple points as grouped text, so 1200 has to appear both as the number
    // 1200 and as 1,200.
    stored = {{"romeo", {StoredDens("romeo"), points, pointText}},
              {"juliet", {StoredDens("juliet"), points, pointText}}};
    if (seen == stored) {
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
  // Reached only after six unequal rounds, so it is bound to fail; it prints both sides.
  EXPECT_EQ(seen, stored);
}

void CoupleTest::ExpectGardensMatchTheStore(const std::string& step, const Shown& shown,
                                            const Kept& kept) {
  SCOPED_TRACE(step);
  Json r;
  Json j;
  Json s;
  for (int attempt = 0; attempt < 6; ++attempt) {
    const std::optional<Json> rs = romeo_.Snapshot({&juliet_});
    const std::optional<Json> js = juliet_.Snapshot({&romeo_});
    ASSERT_TRUE(rs && js);
    r = shown((*rs)["garden"]);
    j = shown((*js)["garden"]);
    // The garden is read after both snapshots, and both must match it in the same round; a match
    // by one client in an earlier round doesn't count.
    s = kept(Stored());
    if (r == s && j == s) {
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
  EXPECT_EQ(r, s) << "romeo";
  EXPECT_EQ(j, s) << "juliet";
}

void CoupleTest::ExpectCouponsMatchTheStore(const std::string& step) {
  ExpectGardensMatchTheStore(
      step,
      [](const Json& garden) {
        // One row per coupon, such as [3, 0, 0, 1250]. Arrays compare in order, so the client must
        // list its coupons in the stored order too.
        Json list = Json::array();
        for (const Json& c : garden["myCouponData"]) {
          list.push_back({c["byCouponIdx"], c["dwGardenPage"], c["byCouponType"], c["dwDen"]});
        }
        return list;
      },
      [](const services::GardenState& stored) {
        Json list = Json::array();
        for (const auto& c : stored.myCouponData) {
          list.push_back({c.byCouponIdx, c.dwGardenPage, c.byCouponType, c.dwDen});
        }
        return list;
      });
}

}  // namespace bloomlet::testing
