// The stand-in services and two headless clients, one per partner of the demo
// couple, as separate processes over real sockets and HTTPS: both log in (one
// by the web login with its PIN, one by user name and password), both gardens
// load, and what each client holds is what the services stored.

#include <time.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/cli_client.h"
#include "e2e/running_services.h"
#include "services/store/garden_store.h"
#include "services/store/store.h"
#include "support/child_process.h"

namespace bloomlet::testing {
namespace {

using Json = nlohmann::json;
using std::chrono::seconds;

constexpr double kClockSpeed = 60;  // garden seconds per real second
constexpr int kDay = 86400;

// Seconds since local midnight in the time zone of the test process, so 13:05:09 gives 47109.
int TimeOfDay(double unixSeconds) {
  const std::time_t at = static_cast<std::time_t>(std::floor(unixSeconds));
  std::tm local{};
  localtime_r(&at, &local);
  return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

// Brings a difference of times into 0 to 86399. The remainder keeps its sign in C++, so -100 stays
// -100 at first; adding a day makes it 86300.
int Wrap(int seconds) {
  return ((seconds % kDay) + kDay) % kDay;
}

// An expiry of 0 means no end date and gives an empty text; others become local time to the
// minute. strftime returns the length it wrote, which becomes the string's length.
std::string ExpiryText(services::GardenSeconds expiresAt) {
  if (expiresAt == 0) {
    return {};
  }
  const std::time_t at = static_cast<std::time_t>(expiresAt);
  std::tm local{};
  localtime_r(&at, &local);
  char text[32];
  return std::string(text, std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local));
}

// Where the garden clock stood at a real time in [from, to], given when the
// services started: the clock starts at real time and runs kClockSpeed times
// as fast.
struct GardenTimeWindow {
  double low = 0;
  double high = 0;
};
// At real time t the clock stands at t + (speed - 1) * (t - start). The start is only known to lie
// between startedBefore and readyAt, so the latest start gives the low end and the earliest the
// high end. At speed 60 each second of doubt about the start widens the window by 59 garden
// seconds; one more second is allowed at either end.
GardenTimeWindow GardenClockBetween(const RunningServices& s, double from, double to) {
  const double speed = s.clockSpeed();
  return {from - 1 + (speed - 1) * (from - s.readyAt()),
          to + 1 + (speed - 1) * (to - s.startedBefore())};
}

Json Bag(const std::vector<services::GardenBagItem>& bag) {
  Json list = Json::array();
  for (const auto& item : bag) {
    list.push_back({{"dwItemSN", item.dwItemSN}, {"dwItemCount", item.dwItemCount}});
  }
  return list;
}

// Sorts its own copy by dwItemSN, then by dwItemCount, so two entries of the same item land in one
// fixed order and equal bags compare equal whatever order they came in.
Json SortedBySN(Json list) {
  std::sort(list.begin(), list.end(), [](const Json& a, const Json& b) {
    return std::make_pair(a["dwItemSN"].get<std::uint32_t>(),
                          a["dwItemCount"].get<std::uint32_t>()) <
           std::make_pair(b["dwItemSN"].get<std::uint32_t>(),
                          b["dwItemCount"].get<std::uint32_t>());
  });
  return list;
}

// The client's garden records against the stored garden.
void ExpectGardenMatches(const Json& garden, const services::GardenState& stored,
                         GardenTimeWindow atItemList) {
  const Json& info = garden["gardenInfo"];
  EXPECT_EQ(info["dwGardenPoint"], stored.dwGardenPoint);
  EXPECT_EQ(info["dwWaterCount"], stored.dwWaterCount);
  EXPECT_EQ(info["byWaterTank"], stored.byWaterTank);
  EXPECT_EQ(info["dwFertilizerCount"], stored.dwFertilizerCount);
  EXPECT_EQ(info["dwVitaminCount"], stored.dwVitaminCount);
  EXPECT_EQ(info["dwGardenBgId"], stored.dwGardenBgId);
  EXPECT_EQ(info["byFieldIndex"], stored.byFieldIndex);
  EXPECT_EQ(info["byFieldType"], stored.byFieldType);
  EXPECT_EQ(info["byIsMandrakePet"], stored.byIsMandrakePet);
  EXPECT_EQ(info["byBugCount"], stored.myBugData.size());

  // Bags: seeds above SN 444 stay out; the management bag comes sorted.
  std::vector<services::GardenBagItem> seeds;
  std::copy_if(stored.mySeed.begin(), stored.mySeed.end(), std::back_inserter(seeds),
               [](const auto& s) { return s.dwItemSN <= 444; });
  EXPECT_EQ(garden["mySeed"], Bag(seeds));
  EXPECT_EQ(garden["myAccessories"], Bag(stored.myAccessories));
  // The first check ignores order and compares contents only; the second demands that the client's
  // own list is already sorted.
  EXPECT_EQ(SortedBySN(garden["myManagement"]), SortedBySN(Bag(stored.myManagement)));
  EXPECT_EQ(garden["myManagement"], SortedBySN(garden["myManagement"]));

  // JSON objects are equal only with the same keys, so a field added to the client's flower
  // records fails here until it is added to these rows. The two moving fields are expected as
  // constant 0 instead of being taken from the store.
  Json flowers = Json::array();
  for (const auto& f : stored.myFlowerData) {
    flowers.push_back({{"dwSeedSN", f.dwSeedSN},
                       {"byFlowerID", f.byFlowerID},
                       {"byGardenPage", f.byGardenPage},
                       {"byXPos", f.byXPos},
                       {"byYPos", f.byYPos},
                       {"byWaterState", f.byWaterState},
                       {"byCleanState", f.byCleanState},
                       {"byFertilizerState", f.byFertilizerState},
                       {"byGrowthLevel", f.byGrowthLevel},
                       {"byGrowthPoint", f.byGrowthPoint},
                       {"byVitamin", f.byVitamin},
                       {"bySoilState", f.bySoilState},
                       {"byMovingGender", 0},
                       {"byMoving", 0}});
  }
  EXPECT_EQ(garden["myFlowerData"], flowers);
  Json placed = Json::array();
  for (const auto& a : stored.myAccessoriesData) {
    placed.push_back({{"dwItemSN", a.dwItemSN},
                      {"byGardenPage", a.byGardenPage},
                      {"byFieldItemID", a.byFieldItemID},
                      {"byXPos", a.byXPos},
                      {"byYPos", a.byYPos},
                      {"byMovingGender", 0},
                      {"byMoving", 0}});
  }
  EXPECT_EQ(garden["myAccessoriesData"], placed);
  Json coupons = Json::array();
  for (const auto& c : stored.myCouponData) {
    coupons.push_back({{"dwXPos", c.dwXPos},
                       {"dwYPos", c.dwYPos},
                       {"dwDen", c.dwDen},
                       {"byCouponIdx", c.byCouponIdx},
                       {"byCouponType", c.byCouponType},
                       {"dwGardenPage", c.dwGardenPage}});
  }
  EXPECT_EQ(garden["myCouponData"], coupons);
  Json bugs = Json::array();
  for (const auto& b : stored.myBugData) {
    bugs.push_back(
        {{"BugIndex", b.BugIndex}, {"BugHP", b.BugHP}, {"byGardenPage", b.byGardenPage}});
  }
  EXPECT_EQ(garden["myBugData"], bugs);

  // Timed special items, with the hours left when the list was sent.
  std::vector<services::GardenTimedItem> running;
  // An item is expected unless it had expired by the earliest moment the list could have been
  // sent.
  for (const auto& item : stored.myItem) {
    if (item.expiresAt == 0 || item.expiresAt > atItemList.low) {
      running.push_back(item);
    }
  }
  // Fatal, because the loop below indexes the client's list by position in the expected one.
  ASSERT_EQ(garden["myItem"].size(), running.size()) << garden["myItem"].dump();
  std::uint8_t expand = 0;
  bool loveCheck = false;
  bool bankBook = false;
  for (std::size_t i = 0; i < running.size(); ++i) {
    const Json& item = garden["myItem"][i];
    const services::GardenTimedItem& want = running[i];
    EXPECT_EQ(item["dwItemSN"], want.dwItemSN);
    EXPECT_EQ(item["szExpiryDate"], ExpiryText(want.expiresAt));
    const std::uint32_t hours = item["dwRemainHour"];
    if (want.expiresAt == 0) {
      EXPECT_EQ(hours, 0U);
    } else {
      // A later clock leaves fewer hours, so the high end of the window gives the lower bound.
      // With an expiry 7100 seconds after the high end and 9000 after the low one, 1 or 2 whole
      // hours pass.
      EXPECT_GE(hours, std::floor((want.expiresAt - atItemList.high) / 3600)) << want.dwItemSN;
      EXPECT_LE(hours, std::floor((want.expiresAt - atItemList.low) / 3600)) << want.dwItemSN;
    }
    // Three items set the expansion level, and the highest wins in whatever order they come. max
    // keeps a lower item from undoing a higher one, so 69 followed by 68 stays at 2; 3 is the top,
    // so it is assigned outright.
    switch (want.dwItemSN) {
      case 68:
        expand = std::max<std::uint8_t>(expand, 1);
        break;
      case 69:
        expand = std::max<std::uint8_t>(expand, 2);
        break;
      case 292:
        expand = 3;
        break;
      case 214:
        loveCheck = true;
        break;
      case 367:
        // This item counts only with an expiry date, and an earlier match isn't undone by a later
        // one without.
        bankBook = bankBook || want.expiresAt != 0;
        break;
      default:
        break;
    }
  }
  // The client learns these from the timed items alone.
  EXPECT_EQ(info["byExpandLevel"], expand);
  EXPECT_EQ(info["IsHaveDiaryLove"], loveCheck);
  EXPECT_EQ(info["IsHaveCoupleBank"], bankBook);

  // Helper animals and page flags.
  const Json& helpers = garden["helpers"];
  EXPECT_EQ(helpers["byDenMole"], stored.byDenMole);
  EXPECT_EQ(helpers["byHoneyBee"], stored.byHoneyBee);
  EXPECT_EQ(helpers["byQueenBee"], stored.byQueenBee);
  EXPECT_EQ(helpers["byOneTouch"], stored.byOneTouch);
  EXPECT_EQ(helpers["bySecondPage"], stored.bySecondPage);
  EXPECT_EQ(info["bySecondPage"], stored.bySecondPage);
}

// timeDiffSeconds is the server's time of day minus the client's when the
// answer came, and the server's time is the garden clock's.
void ExpectServerTimeOffset(const Cli& cli, const Json& snapshot, GardenTimeWindow garden) {
  const std::optional<Json> answer = cli.Last("garden_receive", "ServerTime");
  ASSERT_TRUE(answer);
  const Json& f = (*answer)["fields"];
  ASSERT_EQ(f["result"], 0);
  const int server =
      f["hour"].get<int>() * 3600 + f["minute"].get<int>() * 60 + f["second"].get<int>();
  // The time from the answer to the snapshot, taken off the snapshot's local time to get the local
  // time at the answer. Just after midnight that can go negative: 5 less 20 gives -15, which Wrap
  // evens out below.
  const double sinceAnswer = snapshot["t"].get<double>() - (*answer)["t"].get<double>();
  const int localThen =
      snapshot["localTime"]["secondsOfDay"].get<int>() - static_cast<int>(std::lround(sinceAnswer));
  const int diff = snapshot["garden"]["timeDiffSeconds"];
  // Shifting by half a day before and after Wrap gives the signed error nearest zero, from -43200
  // to 43199: a raw difference of 86399 across midnight becomes -1, not almost a day.
  const int off = Wrap(diff - (server - localThen) + kDay / 2) - kDay / 2;
  EXPECT_LE(std::abs(off), 2) << "timeDiffSeconds " << diff << ", server " << server << ", local "
                              << localThen;
  // Counts forward from the low end, so a window over midnight works: 10 seconds past midnight
  // against a low of 86390 gives 20. The result stays below a day, so the check has force only
  // while the window is shorter than that.
  const int fromLow = Wrap(server - TimeOfDay(garden.low));
  EXPECT_LE(fromLow, garden.high - garden.low + 1) << "server time of day " << server;
}

// The tests of this suite share one RunningServices, created before the first and deleted after
// the last, so a test can't count on services that no other test has used.
class EndToEnd : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { services_ = new RunningServices(kClockSpeed); }
  static void TearDownTestSuite() {
    delete services_;
    services_ = nullptr;
  }
  static RunningServices* services_;
};
RunningServices* EndToEnd::services_ = nullptr;

// Each client gets its whole script up front and runs it to quit; only then are the recorded
// events and the database examined.
TEST_F(EndToEnd, BothPartnersLogInAndHoldWhatTheServicesStored) {
  const RunningServices& services = *services_;
  const Json& romeo = services.Account("romeo");
  const Json& juliet = services.Account("juliet");
  Cli husband(services, "romeo");
  Cli wife(services, "juliet");
  const std::vector<std::string> enter = {
      "wait-for garden_loaded 60",
      // The timed items (42) are in once the slot machine counters were
      // asked for; the helper flags (43) once the page check ran.
      "wait-for garden_send name=GachaKingWormInfo 30",
      "wait-for garden_screen call=CheckPage2Garden 30",
      "snapshot",
      "quit",
  };
  // Taken before the first command is sent and paired with endAt after both clients have ended, so
  // the garden clock readings the clients received fall between the two. Taken after the sends, it
  // could miss an early answer.
  const double loginAt = UnixNow();
  husband.Send({"login-web romeo " + romeo["password"].get<std::string>() + " " +
                romeo["pin"].get<std::string>()});
  wife.Send({"login juliet " + juliet["password"].get<std::string>()});
  husband.Send(enter);
  wife.Send(enter);
  // The three waits in a script may take 120 seconds together, which leaves 30 for everything
  // else.
  RunToEnd({&husband, &wife}, seconds(150));
  const double endAt = UnixNow();
  EXPECT_EQ(husband.Wait(), 0);
  EXPECT_EQ(wife.Wait(), 0);
  // Compared with an empty list instead of tested for emptiness, so a failure prints the commands
  // concerned.
  EXPECT_EQ(FailedCommands(husband), std::vector<std::string>{});
  EXPECT_EQ(FailedCommands(wife), std::vector<std::string>{});

  services::StoreOptions options;
  options.path = (services.dataDir() / "bloomlet.db").string();
  services::Store store(options);
  const GardenTimeWindow window = GardenClockBetween(services, loginAt, endAt);
  const Json& gardenServer = services.clientConfig()["garden_server"];

  // A fatal assertion in this loop ends the whole test, so Juliet goes unchecked when one fails
  // for Romeo. Inside the two Expect helpers it ends only the helper, and the loop goes on.
  for (const auto& [cli, who] : {std::pair{&husband, "romeo"}, std::pair{&wife, "juliet"}}) {
    SCOPED_TRACE(who);
    const std::optional<Json> snapshot = cli->Last("snapshot");
    ASSERT_TRUE(snapshot);
    const std::optional<services::Account> account = store.Accounts().FindByName(who);
    ASSERT_TRUE(account);
    const std::optional<services::Couple> couple = store.Accounts().FindCoupleOf(account->userSN);
    ASSERT_TRUE(couple);
    const std::optional<services::GardenState> stored =
        services::GardenStore(store.Path()).Load(couple->weddingSN);
    ASSERT_TRUE(stored);

    const Json& user = (*snapshot)["profile"]["userInfo"];
    EXPECT_EQ(user["dwUserSN"], account->userSN);
    EXPECT_EQ(user["szUserName"], account->gameName);
    EXPECT_EQ(user["byUserGender"], static_cast<int>(account->gender));
    EXPECT_EQ(user["dwWeddingSN"], couple->weddingSN);
    EXPECT_EQ(user["dwUserDen"], account->wallet.den);
    EXPECT_EQ(user["dwUserCash"], account->wallet.cash);
    EXPECT_EQ(user["dwUserEventCash"], account->wallet.eventCash);
    EXPECT_EQ(user["byUserCoupleLevel"], couple->coupleLevel);
    EXPECT_EQ(user["dwCoupleExp"], couple->coupleExp);
    EXPECT_EQ(user["dwUserCCU"], "[redacted]");
    EXPECT_EQ((*snapshot)["profile"]["szGardenIP"], gardenServer["host"]);
    EXPECT_EQ((*snapshot)["profile"]["wGardenPort"], gardenServer["port"]);

    const Json& garden = (*snapshot)["garden"];
    EXPECT_EQ(garden["isConnected"], true);
    EXPECT_EQ((*snapshot)["screen"]["gardenLoaded"], true);
    EXPECT_EQ((*snapshot)["screen"]["loginScreenShown"], false);
    ExpectGardenMatches(garden, *stored, window);
    ExpectServerTimeOffset(*cli, *snapshot, window);

    // The garden entry went out as the protocol has it.
    const std::optional<Json> login = cli->Last("garden_send", "Login");
    ASSERT_TRUE(login);
    EXPECT_EQ((*login)["fields"]["dwUserSN"], account->userSN);
    // The payload is hex text with two characters a byte, so these eight characters stand for
    // bytes 4 to 7, which have to be masked in the event.
    EXPECT_EQ((*login)["payload"].get<std::string>().substr(8, 8), "********");
    const std::optional<Json> enterGarden = cli->Last("garden_send", "LoadGarden");
    ASSERT_TRUE(enterGarden);
    EXPECT_EQ((*enterGarden)["fields"]["dwWeddingSN"], couple->weddingSN);
  }
  EXPECT_EQ(wife.Last("snapshot").value()["profile"]["userInfo"]["szLoginID"], "INPP.juliet");

  // No password or PIN of either partner in anything either client printed.
  for (const Json* account : {&romeo, &juliet}) {
    // Juliet's PIN is looked for as well, though her login doesn't use it.
    for (const char* secret : {"password", "pin"}) {
      const std::string value = (*account)[secret];
      EXPECT_EQ(husband.output().find(value), std::string::npos) << secret;
      EXPECT_EQ(wife.output().find(value), std::string::npos) << secret;
    }
  }
}

// Neither client may get as far as a loaded garden. The expected message is part of each script's
// wait-for, so a wrong or absent one shows up in FailedCommands.
TEST_F(EndToEnd, RefusedLoginsShowTheServicesAnswers) {
  const RunningServices& services = *services_;
  Cli wrongPin(services, "wrong-pin");
  Cli wrongPassword(services, "wrong-password");
  const std::string pin = services.Account("pinlock")["pin"];
  // Has to differ from the real PIN whatever that is, so the second choice steps in when the
  // account's PIN is the first one.
  const std::string otherPin = pin == "000000" ? "111111" : "000000";
  wrongPin.Send({"login-web pinlock " + services.Account("pinlock")["password"].get<std::string>() +
                     " " + otherPin,
                 "wait-for message_box text=\"Invalid Pin.\" 60", "quit"});
  wrongPassword.Send({"login juliet not-her-password",
                      "wait-for message_box \"text=Invalid Username or Password!\" 60", "quit"});
  RunToEnd({&wrongPin, &wrongPassword}, seconds(120));
  EXPECT_EQ(FailedCommands(wrongPin), std::vector<std::string>{});
  EXPECT_EQ(FailedCommands(wrongPassword), std::vector<std::string>{});
  EXPECT_TRUE(wrongPin.Events("garden_loaded").empty());
  EXPECT_TRUE(wrongPassword.Events("garden_loaded").empty());
  // The account's real PIN never showed.
  EXPECT_EQ(wrongPin.output().find(pin), std::string::npos);
}

}  // namespace
}  // namespace bloomlet::testing
