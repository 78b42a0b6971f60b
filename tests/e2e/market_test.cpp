// The shop between both partners of the demo couple, against the services:
// what a purchase costs the buyer, what it gives the couple on both screens,
// and the purchase ledger.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/couple_test.h"
#include "services/store/garden_purchase.h"
#include "services/store/garden_store.h"

namespace bloomlet::testing {
namespace {

using Json = nlohmann::json;
using std::chrono::seconds;

constexpr double kClockSpeed = 1;
// The demo partners' wallets: Dens, Cash, Event Cash.
constexpr std::uint32_t kDemoDens = 50000;
// The extension test counts this wallet and Event Cash as one sum, 5,000 + 100 = 5,100, so it
// holds however a Cash purchase is split between the two.
constexpr std::uint32_t kDemoCash = 5000;
constexpr std::uint32_t kDemoEventCash = 100;
// The count in a buy command multiplies the price: 5 Sunbell cost 5 * 800 = 4,000 Dens. The bank
// test also leans on this price, as it needs a balance that covers one seed but not two.
constexpr std::uint32_t kSunbell = 401;
constexpr std::uint32_t kSunbellPrice = 800;

// The services start once for the suite, not once per test. The constructor dereferences
// services_, which works because GoogleTest runs SetUpTestSuite before it builds the first
// fixture.
class Market : public CoupleTest {
 protected:
  static void SetUpTestSuite() { services_ = new RunningServices(kClockSpeed); }
  static void TearDownTestSuite() {
    delete services_;
    services_ = nullptr;
  }

  Market() : CoupleTest(*services_) {}

  // A row of the market listing `line` shows, by SN.
  std::optional<Json> RowOf(Cli& cli, const std::string& line, std::uint32_t sn) {
    const std::optional<Json> done = cli.Command(line, {&Other(cli)});
    // A command that fails is recorded as a test failure here, while a listing without the row
    // returns nullopt quietly. The caller decides whether an absent row matters, which lets the
    // rental check below poll for one.
    if (!done || (*done)["ok"] != true) {
      ADD_FAILURE() << cli.name() << ": " << line << " -> " << (done ? done->dump() : "none");
      return std::nullopt;
    }
    for (const Json& row : (*done)["rows"]) {
      if (row["sn"] == sn) {
        return row;
      }
    }
    return std::nullopt;
  }

  // The market notice `cli` shows after `mark`.
  std::optional<std::string> NoticeAfter(Cli& cli, std::uint64_t mark) {
    // Take the mark before sending the command that causes the notice; otherwise a quick notice
    // falls at or before it, or an older one is matched. The wait gives up after 10 seconds.
    const std::optional<Json> notice =
        cli.WaitFor([](const Json& e) { return e["event"] == "market_notice"; }, mark, seconds(10),
                    {&Other(cli)});
    // A timeout gives nullopt, which compares unequal to any expected text, so callers may pass
    // the result straight to EXPECT_EQ.
    return notice ? std::optional<std::string>((*notice)["text"]) : std::nullopt;
  }

  // Reads the couple's purchases straight from the database file, opening the store anew at each
  // call. The tests take back() as the latest purchase, so they depend on Purchases returning rows
  // oldest first.
  std::vector<services::GardenPurchase> Ledger() const {
    return services::GardenStore((running_.dataDir() / "bloomlet.db").string())
        .Purchases(WeddingSN());
  }

  // Both partners' `bag` is the stored one.
  void ExpectBagMatchesTheStore(const std::string& step, const char* bag,
                                std::vector<services::GardenBagItem> services::GardenState::*kept) {
    // Both sides are reduced to arrays of [SN, count] pairs so that they can be compared. `bag`
    // and `kept` must name the same bag, once as the client's JSON key and once as the stored
    // member.
    ExpectGardensMatchTheStore(
        step,
        [bag](const Json& garden) {
          Json list = Json::array();
          for (const Json& item : garden[bag]) {
            // With a number first, the braces make a two-element JSON array, not an object entry.
            list.push_back({item["dwItemSN"], item["dwItemCount"]});
          }
          return list;
        },
        [kept](const services::GardenState& stored) {
          Json list = Json::array();
          for (const auto& item : stored.*kept) {
            list.push_back({item.dwItemSN, item.dwItemCount});
          }
          return list;
        });
  }

  // Both partners' garden flag `field` is `value`, as stored.
  void ExpectBothShow(const std::string& field, int value) {
    for (Cli* cli : {&romeo_, &juliet_}) {
      // A fatal failure here leaves this helper but not the test that called it.
      const std::optional<Json> snapshot = cli->Snapshot({&Other(*cli)});
      ASSERT_TRUE(snapshot);
      EXPECT_EQ((*snapshot)["garden"]["gardenInfo"][field], value) << cli->name() << " " << field;
    }
  }

  // A missing snapshot reads as 0, so the balance checks fail on it instead of throwing.
  std::uint32_t ProfileValue(Cli& cli, const std::string& field) {
    const std::optional<Json> snapshot = cli.Snapshot({&Other(cli)});
    return snapshot ? (*snapshot)["profile"]["userInfo"][field].get<std::uint32_t>() : 0;
  }

  static RunningServices* services_;
};
RunningServices* Market::services_ = nullptr;

TEST_F(Market, SeedsBoughtByOnePartnerFillTheCouplesBagAndOnlyTheBuyerPays) {
  EnterBoth();
  // A fatal assertion inside EnterBoth ends that function alone, so the test has to stop itself
  // before it uses clients that may not have entered.
  if (HasFatalFailure()) {
    return;
  }
  const std::optional<Json> row = RowOf(romeo_, "market shop seed", kSunbell);
  ASSERT_TRUE(row);
  EXPECT_EQ((*row)["text"], "800 DENS");
  EXPECT_EQ((*row)["badge"], 1);

  const std::uint64_t julietMark = juliet_.lastSeq();
  const std::uint64_t mark = romeo_.lastSeq();
  const std::optional<Json> bought = romeo_.Command("buy 401 5", {&juliet_});
  ASSERT_TRUE(bought && (*bought)["ok"] == true) << (bought ? bought->dump() : "none");
  EXPECT_EQ((*bought)["cost"], "4,000 DENS");
  EXPECT_EQ(NoticeAfter(romeo_, mark), "You've successfully purchased Sunbell.");
  ExpectBagMatchesTheStore("bought", "mySeed", &services::GardenState::mySeed);
  // 50,000 - 4,000 leaves Romeo 46,000, while Juliet's wallet must be untouched although the seeds
  // are in her bag too.
  EXPECT_EQ(StoredDens("romeo"), kDemoDens - 5 * kSunbellPrice);
  EXPECT_EQ(StoredDens("juliet"), kDemoDens);
  ExpectBalancesMatchTheStore("bought");
  // Takes in what has reached Juliet so far; a market notice numbered above her mark would mean
  // that Romeo's purchase was announced to her as well.
  juliet_.Collect();
  for (const Json& notice : juliet_.Events("market_notice")) {
    EXPECT_LE(notice["seq"].get<std::uint64_t>(), julietMark) << notice.dump();
  }
  const std::vector<services::GardenPurchase> ledger = Ledger();
  ASSERT_FALSE(ledger.empty());
  EXPECT_EQ(ledger.back().dwItemSN, kSunbell);
  EXPECT_EQ(ledger.back().count, 5U);
  // The ledger keeps the total, 4,000, not the price of one seed.
  EXPECT_EQ(ledger.back().price, 5 * kSunbellPrice);
  EXPECT_EQ(ledger.back().currency, services::PurchaseCurrency::kDens);

  // Romeo sows one from My Items.
  const std::uint64_t sowMark = romeo_.lastSeq();
  ASSERT_TRUE(Act(romeo_, "tool sow 401"));
  ASSERT_TRUE(Act(romeo_, "tap 3 6"));
  const std::optional<Json> sown = Received(romeo_, "PlantSeed", sowMark);
  ASSERT_TRUE(sown);
  EXPECT_EQ((*sown)["fields"]["result"], 0);
  ExpectBagMatchesTheStore("sown", "mySeed", &services::GardenState::mySeed);

  // Juliet buys water: both counters rise, her Dens pay.
  ASSERT_TRUE(RowOf(juliet_, "market shop management", 12));
  const std::uint64_t waterMark = juliet_.lastSeq();
  ASSERT_TRUE(Act(juliet_, "buy 12 10"));
  ASSERT_TRUE(NoticeAfter(juliet_, waterMark));
  ExpectGardensMatchTheStore(
      "water", [](const Json& garden) { return garden["gardenInfo"]["dwWaterCount"]; },
      [](const services::GardenState& stored) { return Json(stored.dwWaterCount); });
  // The couple starts with 30 water and Juliet adds 10. At 100 Dens each that leaves her 50,000 -
  // 1,000 = 49,000.
  EXPECT_EQ(Stored().dwWaterCount, 30U + 10U);
  EXPECT_EQ(StoredDens("juliet"), kDemoDens - 10U * 100U);
  ExpectBalancesMatchTheStore("water");

  // More Dens than she has.
  ASSERT_TRUE(RowOf(juliet_, "market shop seed", 409));
  const std::uint64_t shortMark = juliet_.lastSeq();
  // The refusal relies on 100 of these costing more than the 49,000 Dens she has left, that is,
  // over 490 each. The balance check after it shows that a refused purchase takes nothing.
  ASSERT_TRUE(Act(juliet_, "buy 409 100"));
  EXPECT_EQ(NoticeAfter(juliet_, shortMark), "Insufficient DENS.");
  EXPECT_EQ(StoredDens("juliet"), kDemoDens - 10U * 100U);
}

TEST_F(Market, ExtensionsOpenTheFieldAndGardenPageTwoUnlocksPageTwoOnBothScreens) {
  EnterBoth();
  if (HasFatalFailure()) {
    return;
  }
  std::uint32_t cash = kDemoCash + kDemoEventCash;
  for (const std::uint32_t sn : {69U, 292U}) {
    ASSERT_TRUE(RowOf(romeo_, "market shop item", sn)) << sn;
    const std::uint64_t mark = romeo_.lastSeq();
    ASSERT_TRUE(Act(romeo_, "buy " + std::to_string(sn) + " -"));
    ASSERT_TRUE(NoticeAfter(romeo_, mark)) << sn;
  }
  ExpectGardensMatchTheStore(
      "extensions", [](const Json& garden) { return garden["gardenInfo"]["byExpandLevel"]; },
      [](const services::GardenState& stored) { return Json(stored.byExpandLevel); });
  ExpectBothShow("byExpandLevel", 3);
  // The running sum goes from 5,100 to 4,050 here and to 3,150 after Garden Page 2.
  cash -= 450 + 600;

  const std::optional<Json> page2 = RowOf(romeo_, "market shop item", 495);
  ASSERT_TRUE(page2);
  EXPECT_EQ((*page2)["text"], "900 CASH");
  const std::uint64_t mark = romeo_.lastSeq();
  ASSERT_TRUE(Act(romeo_, "buy 495 -"));
  EXPECT_EQ(NoticeAfter(romeo_, mark), "You've successfully purchased Garden Page 2.");
  ExpectGardensMatchTheStore(
      "page 2", [](const Json& garden) { return garden["gardenInfo"]["bySecondPage"]; },
      [](const services::GardenState& stored) { return Json(stored.bySecondPage); });
  ExpectBothShow("bySecondPage", 1);
  cash -= 900;
  EXPECT_EQ(ProfileValue(romeo_, "dwUserCash") + ProfileValue(romeo_, "dwUserEventCash"), cash);
  EXPECT_EQ(ProfileValue(juliet_, "dwUserCash"), kDemoCash);

  // A 90-day rental: its hours in My Items.
  ASSERT_TRUE(RowOf(juliet_, "market shop item", 294));
  const std::optional<Json> rental = juliet_.Command("buy 294 90", {&romeo_});
  ASSERT_TRUE(rental && (*rental)["ok"] == true);
  EXPECT_EQ((*rental)["cost"], "500 CASH");
  EXPECT_EQ((*rental)["period"], 90);
  std::optional<Json> row;
  // The row may not be listed as soon as the purchase is answered, so the listing is asked for up
  // to 20 times, until it appears.
  for (int attempt = 0; attempt < 20 && !row; ++attempt) {
    row = RowOf(juliet_, "market items item", 294);
  }
  ASSERT_TRUE(row);
  const std::string hours = (*row)["text"];
  // 90 days are 90 * 24 = 2,160 hours; 2,159 is accepted because some of the first hour may have
  // passed by the time the row is read.
  EXPECT_TRUE(hours == "2,160 Hours" || hours == "2,159 Hours") << hours;
  const std::vector<services::GardenPurchase> ledger = Ledger();
  ASSERT_FALSE(ledger.empty());
  EXPECT_EQ(ledger.back().dwItemSN, 294U);
  EXPECT_EQ(ledger.back().period, 90U);
  EXPECT_EQ(ledger.back().price, 500U);
}

TEST_F(Market, BothPartnersPayingFromOneBankBalanceAtOnceGetOnePurchase) {
  EnterBoth();
  if (HasFatalFailure()) {
    return;
  }
  const std::uint32_t bank = Stored().dwCoupleBankDen;
  // The race needs a balance from 800 to 1,599: enough for one seed, too little for two. Outside
  // that range both purchases could succeed or both fail, and the test would prove nothing.
  ASSERT_GE(bank, kSunbellPrice);
  ASSERT_LT(bank, 2 * kSunbellPrice);
  // A purchase's answer tells the buyer the bank balance, which the purchase
  // panel checks before it pays from the bank.
  for (Cli* cli : {&romeo_, &juliet_}) {
    ASSERT_TRUE(RowOf(*cli, "market shop seed", kSunbell));
    const std::uint64_t mark = cli->lastSeq();
    // `bank` was read before these two purchases and the final check expects it to be down by a
    // single price, so they must be paid from the partners' own Dens.
    ASSERT_TRUE(Act(*cli, "buy 401 1"));
    ASSERT_TRUE(NoticeAfter(*cli, mark));
    // The purchase panel takes one request in 3 seconds.
    ASSERT_TRUE(Act(*cli, "wait 3.5"));
    const std::optional<Json> checked = cli->Command("bank-check", {&Other(*cli)});
    ASSERT_TRUE(checked && (*checked)["checked"] == true) << cli->name();
  }
  // Counted after the preparatory purchases, so that the race alone accounts for the difference. A
  // bag without Sunbell counts as 0, written 0U because both returns of the lambda must have the
  // same type.
  const std::uint32_t seeds = [this] {
    for (const auto& item : Stored().mySeed) {
      if (item.dwItemSN == kSunbell) {
        return item.dwItemCount;
      }
    }
    return 0U;
  }();
  const std::uint64_t romeoMark = romeo_.lastSeq();
  const std::uint64_t julietMark = juliet_.lastSeq();
  // Send does not wait for an answer as Command does, so both requests are out before either
  // result is awaited.
  romeo_.Send({"buy 401 1"});
  juliet_.Send({"buy 401 1"});
  std::vector<std::string> notices;
  for (Cli* cli : {&romeo_, &juliet_}) {
    const std::optional<std::string> notice =
        NoticeAfter(*cli, cli == &romeo_ ? romeoMark : julietMark);
    ASSERT_TRUE(notice) << cli->name();
    notices.push_back(*notice);
  }
  const std::string served =
      "You've successfully purchased Sunbell with the balance of your couple bank account.";
  // Either partner may win, so both orders pass, but two successes or two refusals do not.
  EXPECT_TRUE((notices[0] == served && notices[1] == "Insufficient DENS.") ||
              (notices[1] == served && notices[0] == "Insufficient DENS."))
      << notices[0] << " / " << notices[1];
  const services::GardenState stored = Stored();
  EXPECT_EQ(stored.dwCoupleBankDen, bank - kSunbellPrice);
  std::uint32_t now = 0;
  for (const auto& item : stored.mySeed) {
    if (item.dwItemSN == kSunbell) {
      now = item.dwItemCount;
    }
  }
  EXPECT_EQ(now, seeds + 1);
  // Whoever lost the race, the wallets on the two screens must add up to the stored ones.
  EXPECT_EQ(StoredDens("romeo") + StoredDens("juliet"),
            ProfileValue(romeo_, "dwUserDen") + ProfileValue(juliet_, "dwUserDen"));
  ExpectBagMatchesTheStore("bank", "mySeed", &services::GardenState::mySeed);
  const std::vector<services::GardenPurchase> ledger = Ledger();
  ASSERT_FALSE(ledger.empty());
  EXPECT_EQ(ledger.back().currency, services::PurchaseCurrency::kBankDens);
  // The newest entry is the winner's, with the whole 800 drawn from the bank.
  EXPECT_EQ(ledger.back().bankDens, kSunbellPrice);
}

}  // namespace
}  // namespace bloomlet::testing
