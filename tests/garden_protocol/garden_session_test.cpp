// The garden session over a real loopback socket against a fake garden peer.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "base/log_capture.h"
#include "fake_garden_peer.h"
#include "garden_protocol/garden_actions.h"
#include "garden_protocol/garden_requests.h"
#include "garden_protocol/i_garden_requests.h"
#include "garden_test_support.h"
#include "garden_wire/shop_messages.h"

namespace bloomlet::garden {
namespace {

using ::testing::ElementsAre;
using testing::FakeGardenPeer;
using testing::GardenScene;
using testing::ServerMessage;
using ::testing::StartsWith;

// An upper limit for a stuck test only; the waits end as soon as their condition holds.
constexpr auto kTimeout = std::chrono::seconds(10);

bool Contains(const std::vector<std::string>& calls, const std::string& call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// The opcode is the fourth byte, after the size word and the marker. The size check comes first so
// that a shorter message is skipped, not read past its end.
bool HasOpcode(const std::vector<Bytes>& messages, std::uint8_t opcode) {
  return std::any_of(messages.begin(), messages.end(),
                     [opcode](const Bytes& m) { return m.size() > 3 && m[3] == opcode; });
}

// The layout of a LoadGarden success with one seed entry and one plant, enough to tell a loaded
// garden from an empty one.
Bytes SmallGarden() {
  ServerMessage m(2);
  m.Byte(0).DWord(800).DWord(12).Byte(0).DWord(5).DWord(3).DWord(41);
  // One seed entry, 4 pieces of 101, then zero accessories and zero management items.
  m.DWord(1).DWord(101).DWord(4).DWord(0).DWord(0);
  m.Byte(0).Byte(0).Byte(0).Byte(0);
  // One plant: ID 3, seed 101, page 0, at 1, 1. Its nine state bytes are on the next line.
  m.Byte(1).Byte(3).DWord(101).Byte(0).Byte(1).Byte(1);
  m.Byte(5).Byte(5).Byte(5).Byte(1).Byte(0).Byte(0).Byte(0).Byte(0).Byte(0);
  m.Byte(0).Word(0);
  m.Byte(0).Byte(0).Byte(0).Byte(0).Byte(0);
  return m.Build();
}

class GardenSession : public ::testing::Test {
 protected:
  GardenSession() {
    // Held to the end of the constructor, as the profile is shared data that is read and written
    // under its lock.
    auto lock = garden.profile->Lock();
    garden.profile->szGardenIP = "127.0.0.1";
    garden.profile->wGardenPort = peer.port();
    // The tests look for these values again in the requests: 11, 22 and 1 in the login, "Ann" in
    // the couple request and gender 2 in the user actions.
    garden.profile->userInfo.dwUserSN = 11;
    garden.profile->userInfo.dwUserCCU = 22;
    garden.profile->userInfo.byHomePremium = 1;
    garden.profile->userInfo.byUserGender = 2;
    garden.profile->userInfo.szUserName = "Ann";
  }

  // Runs frames on this (the main) thread until `done` holds.
  bool FramesUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kTimeout;
    // The condition is tested before the first frame, so one that already holds runs no frame at
    // all.
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) {
        return false;
      }
      garden.Frame();
      // Gives the socket threads time to deliver the next message instead of spinning.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // A peer that lets the user in: login, couple info, server time, garden.
  void AnswerTheEntry(std::function<void()> afterGarden = {}) {
    // afterGarden is copied into the responder, which outlives this call. Whatever the callback
    // itself refers to must live as long as the peer may still answer.
    peer.SetResponder([this, afterGarden](const Bytes& message) {
      switch (message[3]) {
        case 0:
          peer.Send(ServerMessage(0).Byte(0).DWord(500).DWord(60).DWord(7).Build());
          break;
        case 6:
          peer.Send(ServerMessage(6).Byte(0).DWord(4242).DWord(0).DWord(0).Build());
          break;
        case 69:
          peer.Send(ServerMessage(69).Byte(0).Word(12).Word(0).Word(0).Build());
          break;
        case 2:
          peer.Send(SmallGarden());
          // Calling an empty std::function would throw.
          if (afterGarden) {
            afterGarden();
          }
          break;
        // Later requests such as 73 and 106 get no reply, and the tests do not depend on one.
        default:
          break;
      }
    });
  }

  // Declared before the scene so that it is destroyed after it: the client side goes first, while
  // its peer still exists.
  FakeGardenPeer peer;
  GardenScene garden;
  GardenServerManager& manager = *garden.manager;
  std::vector<std::string>& calls = garden.receivers.calls;
};

// Each answer leads to the next request: login, couple info, server time, garden. Opcodes 73, 102
// and 106 come after the garden.
TEST_F(GardenSession, EntryChainLoadsTheGardenAndHandlesThePushes) {
  AnswerTheEntry([this] {
    peer.Send(ServerMessage(42)
                  .Byte(0)
                  .DWord(2)
                  .DWord(214)
                  .SafeString("")
                  .DWord(0)
                  .DWord(367)
                  .SafeString("2031-01-01")
                  .DWord(7200)
                  .Build());
    peer.Send(ServerMessage(43).Byte(0).Byte(0).Byte(1).Byte(0).Byte(1).Byte(0).Build());
  });
  manager.ConnectToGardenServer();

  // Both sides have to be waited for. The call shows that the last push was applied, but the final
  // requests may still be on their way to the peer.
  ASSERT_TRUE(FramesUntil([&] {
    return Contains(calls, "EnableOneTouch(true)") && peer.ReceivedOpcodes().size() >= 7;
  }));
  EXPECT_TRUE(manager.isConnected());
  // 102 asks for the couple bank and depends on item 367 in the pushed list; the next test pushes
  // no 367 and sees no 102.
  EXPECT_THAT(peer.ReceivedOpcodes(), ElementsAre(0, 6, 69, 2, 73, 102, 106));
  const std::vector<Bytes> sent = peer.Received();
  EXPECT_EQ(sent[0], requests::GardenLogin(11, 22, 1));
  EXPECT_EQ(sent[1], requests::RequestCoupleInfo("Ann"));
  // 4242 is the wedding SN from the couple info answer, so this request could not have been built
  // before that answer was applied.
  EXPECT_EQ(sent[3], requests::RequestGardenEnter(4242, 0));
  EXPECT_EQ(sent[5], requests::RequestCoupleBankInfo(0));

  // The first text comes from connecting itself. An exact list also proves that no failure text
  // was shown on the way.
  EXPECT_THAT(calls, ElementsAre("ShowMessage(Connecting to Garden Server ..., false)",
                                 "ChangeGardenBackground(41, false)", "LoadGarden",
                                 "UpdateGardenRewardCount", "UpdateGardenPoint", "CheckPage2Garden",
                                 "EnableOneTouch(true)"));
  {
    const auto lock = garden.profile->Lock();
    EXPECT_EQ(garden.profile->userInfo.dwUserDen, 500u);
    EXPECT_EQ(garden.profile->userInfo.dwWeddingSN, 4242u);
  }
  EXPECT_EQ(manager.gardenInfo.dwGardenPoint, 800u);
  EXPECT_EQ(manager.mySeed, (GardenItemList{{101, 4}}));
  ASSERT_EQ(manager.myFlowerData.size(), 1u);
  EXPECT_EQ(manager.myFlowerData[0].byFlowerID, 3);
  // Item 214 counts as owned even with 0 seconds left, whereas the bank book 367 needs time
  // remaining and has 7200 seconds, or 2 hours.
  EXPECT_TRUE(manager.gardenInfo.IsHaveDiaryLove);
  EXPECT_TRUE(manager.gardenInfo.IsHaveCoupleBank);
  EXPECT_EQ(manager.myItem, (GardenSpecialItemList{{214, "", 0}, {367, "2031-01-01", 2}}));
  EXPECT_EQ(manager.gardenInfo.byHoneyBee, 1);
}

// What the two message events saw, and on which threads.
struct ObservedTraffic {
  // Guards the four containers below, since sending and receiving are reported from different
  // threads.
  std::mutex mutex;
  std::vector<Bytes> sent;
  std::vector<Bytes> received;
  std::set<std::thread::id> sendThreads;
  std::set<std::thread::id> receiveThreads;
};

TEST_F(GardenSession, MessageEventsSeeTheEntryChainInOrder) {
  const std::vector<Bytes> pushes = {
      ServerMessage(42).Byte(0).DWord(1).DWord(214).SafeString("").DWord(0).Build(),
      ServerMessage(43).Byte(0).Byte(0).Byte(1).Byte(0).Byte(1).Byte(0).Build()};
  AnswerTheEntry([&] {
    for (const Bytes& push : pushes) {
      peer.Send(push);
    }
  });
  ObservedTraffic seen;
  manager.OnMessageSent.Add([&](const Bytes& message) {
    const std::lock_guard lock(seen.mutex);
    seen.sent.push_back(message);
    seen.sendThreads.insert(std::this_thread::get_id());
  });
  manager.OnMessageReceived.Add([&](std::span<const Byte> message) {
    const std::lock_guard lock(seen.mutex);
    seen.received.emplace_back(message.begin(), message.end());
    seen.receiveThreads.insert(std::this_thread::get_id());
  });
  // No session yet: nothing goes out, so nothing is seen.
  manager.SendRequestServerTime();
  manager.ConnectToGardenServer();

  ASSERT_TRUE(FramesUntil([&] { return Contains(calls, "EnableOneTouch(true)"); }));
  ASSERT_TRUE(peer.WaitFor([](const auto& m) { return m.size() >= 6; }));

  const std::lock_guard lock(seen.mutex);
  // Exactly what reached the server, in the order it left.
  EXPECT_EQ(seen.sent, peer.Received());
  EXPECT_THAT(peer.ReceivedOpcodes(), ElementsAre(0, 6, 69, 2, 73, 106));
  const std::vector<Bytes> answers = {
      ServerMessage(0).Byte(0).DWord(500).DWord(60).DWord(7).Build(),
      ServerMessage(6).Byte(0).DWord(4242).DWord(0).DWord(0).Build(),
      ServerMessage(69).Byte(0).Word(12).Word(0).Word(0).Build(),
      SmallGarden(),
      pushes[0],
      pushes[1]};
  EXPECT_EQ(seen.received, answers);
  EXPECT_EQ(seen.sendThreads, std::set{std::this_thread::get_id()});
  ASSERT_EQ(seen.receiveThreads.size(), 1u);
  EXPECT_NE(*seen.receiveThreads.begin(), std::this_thread::get_id());
}

TEST_F(GardenSession, ConnectFailureReturnsToLoginWithTheError) {
  {
    const auto lock = garden.profile->Lock();
    // Nothing listens there, so the connection attempt fails.
    garden.profile->wGardenPort = testing::UnusedPort();
  }
  manager.ConnectToGardenServer();
  ASSERT_TRUE(FramesUntil([&] { return calls.size() >= 4; }));
  EXPECT_FALSE(manager.isConnected());
  // The wait accepts four or more; this demands exactly four and protects the indexing below.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0], "ShowMessage(Connecting to Garden Server ..., false)");
  EXPECT_EQ(calls[1], "RestoreLogin");
  EXPECT_EQ(calls[2], "DisconnectFromServer");
  // Only the start and the end are compared, because the socket error in the middle differs
  // between systems.
  EXPECT_THAT(calls[3], StartsWith("ShowMessage(Unable to connect to Garden Server.\n[Error] "
                                   "SocketException: "));
  EXPECT_THAT(calls[3], ::testing::EndsWith(", true)"));
}

TEST_F(GardenSession, LostConnectionReturnsToLogin) {
  // No responder is set, so the session stays at its login request.
  manager.ConnectToGardenServer();
  ASSERT_TRUE(peer.WaitFor([](const auto& m) { return HasOpcode(m, 0); }));
  // Lets pending work run, then the list is cleared so that the connecting text does not count
  // among the calls below.
  garden.Frame();
  calls.clear();

  peer.CloseConnection();
  ASSERT_TRUE(FramesUntil([&] { return calls.size() >= 3; }));
  EXPECT_THAT(calls, ElementsAre("RestoreLogin", "DisconnectFromServer",
                                 "ShowMessage(Disconnected from Garden Server., true)"));
  EXPECT_FALSE(manager.isConnected());
}

TEST_F(GardenSession, SecretGardenRequestsFollowTheLoadedFlag) {
  manager.ConnectToGardenServer();
  ASSERT_TRUE(peer.WaitFor([](const auto& m) { return HasOpcode(m, 0); }));

  // Before the secret garden is loaded, water and exit send nothing, and the two cancel calls have
  // no action to cancel. Only the enter request goes out, as 44. Once the flag is set it turns
  // round: entering again sends nothing and water goes out as 51.
  manager.SendSecretWater(5, 2, 3);
  manager.SendExitSecretGarden();
  manager.SendSecretCancelIcon();
  manager.SendCancelIcon();
  manager.SendRequestSecretGardenEnter();
  manager.isSecretGardenLoaded = true;
  manager.SendRequestSecretGardenEnter();
  manager.SendSecretWater(5, 2, 3);
  manager.SendSecretUserAction(true, SECRET_ACTION_WATER);
  manager.SendUserAction(true, USERACTION_ACTION, ACTION_WATER);
  manager.SendCancelIcon();
  // Serves as an end mark. TCP keeps the order, so once 69 has arrived, anything sent earlier has
  // arrived too and a missing opcode was never sent.
  manager.SendRequestServerTime();

  ASSERT_TRUE(peer.WaitFor([](const auto& m) { return HasOpcode(m, 69); }));
  EXPECT_THAT(peer.ReceivedOpcodes(), ElementsAre(0, 44, 51, 57, 29, 29, 69));
  const std::vector<Bytes> sent = peer.Received();
  EXPECT_EQ(sent[3], requests::SecretUserAction(true, 2, SECRET_ACTION_WATER));
  // Cancelling repeats the last action as hidden: same kind and same ACTION_WATER, with gender 2
  // from the profile.
  EXPECT_EQ(sent[5], requests::UserAction(false, USERACTION_ACTION, 2, ACTION_WATER));
  // Cancelling leaves the remembered action in place.
  EXPECT_EQ(manager.bCurrentAction, ACTION_WATER);
  EXPECT_EQ(manager.bSecretCurrentAction, SECRET_ACTION_WATER);
}

TEST_F(GardenSession, TheScreensReachTheRequestsThroughTheScene) {
  manager.ConnectToGardenServer();
  ASSERT_TRUE(peer.WaitFor([](const auto& m) { return HasOpcode(m, 0); }));

  ASSERT_EQ(garden.scene.Find<IGardenRequests>(), &manager);
  garden.scene.Use<IGardenRequests>(
      [](IGardenRequests& requests) { requests.SendWaterFlower(7, 5, 6, 1); });

  ASSERT_TRUE(peer.WaitFor([](const auto& m) { return HasOpcode(m, 11); }));
  EXPECT_THAT(peer.ReceivedOpcodes(), ElementsAre(0, 11));
  garden.scene.Destroy(*garden.node);
  garden.Frame();
  EXPECT_EQ(garden.scene.Find<IGardenRequests>(), nullptr);
}

TEST_F(GardenSession, RequestsWithoutASessionSendNothing) {
  manager.SendRequestServerTime();
  manager.SendPlantSeed(101, 1, 1, 0);
  EXPECT_FALSE(manager.isConnected());
  manager.ConnectToGardenServer();
  ASSERT_TRUE(peer.WaitFor([](const auto& m) { return HasOpcode(m, 0); }));
  manager.DisconnectFromGardenServer();
  manager.SendRequestServerTime();
  garden.Frame();
  // The peer reads a connection to its end before it takes the next one.
  manager.ConnectToGardenServer();
  // The second login acts as the end mark here: two zeros with nothing between them show that the
  // request made after disconnecting was not sent.
  ASSERT_TRUE(peer.WaitFor([](const auto& m) { return m.size() >= 2; }));
  EXPECT_THAT(peer.ReceivedOpcodes(), ElementsAre(0, 0));
}

// A user name the one-byte length cannot carry is never cut: the request is
// not sent, the log says why, and the entry goes on with the server time.
TEST_F(GardenSession, CoupleInfoWithANameTooLongIsNotSent) {
  {
    auto lock = garden.profile->Lock();
    garden.profile->userInfo.szUserName = std::string(300, 'a');
  }
  LogCapture log;
  AnswerTheEntry();
  manager.ConnectToGardenServer();
  ASSERT_TRUE(FramesUntil([&] {
    const std::vector<std::uint8_t> sent = peer.ReceivedOpcodes();
    return std::ranges::find(sent, 69) != sent.end();
  }));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "RequestCoupleInfo"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "longer than 255 bytes"));
  EXPECT_THAT(peer.ReceivedOpcodes(), ElementsAre(0, 69));
}

TEST_F(GardenSession, ReconnectStartsWithEmptyRecordsAndDropsOldMessages) {
  AnswerTheEntry();
  manager.ConnectToGardenServer();
  ASSERT_TRUE(FramesUntil([&] { return !manager.myFlowerData.empty(); }));

  // Counts the calls instead of clearing the list, so that one extra update from the old
  // connection would show.
  const auto pointUpdates = [&] {
    return std::count(calls.begin(), calls.end(), "UpdateGardenPoint");
  };
  const auto updatesBefore = pointUpdates();
  // Parsed on the old connection but not yet applied when the new one starts.
  garden.Receive(ServerMessage(36).Byte(0).DWord(999).Build());
  // The second connection gets no answers, so any value that turns up in the records can only come
  // from the old one.
  peer.SetResponder({});
  manager.ConnectToGardenServer();
  // The records are already empty when the call returns, with no frame needed.
  EXPECT_TRUE(manager.myFlowerData.empty());
  EXPECT_TRUE(manager.mySeed.empty());
  EXPECT_EQ(manager.gardenInfo.dwGardenPoint, 0u);

  ASSERT_TRUE(peer.WaitFor([](const auto& m) {
    return std::count_if(m.begin(), m.end(), [](const Bytes& b) { return b[3] == 0; }) == 2;
  }));
  // Two frames give the stale change every chance to run; points of 999 would give it away.
  garden.Frame();
  garden.Frame();
  EXPECT_EQ(peer.connections(), 2);
  EXPECT_EQ(manager.gardenInfo.dwGardenPoint, 0u);
  EXPECT_EQ(pointUpdates(), updatesBefore);
}

TEST_F(GardenSession, ConnectFromAnotherThreadRunsOnTheMainThread) {
  // After the join the call has returned, yet no connection exists until the main thread runs a
  // frame.
  std::thread([this] { manager.ConnectToGardenServer(); }).join();
  EXPECT_EQ(peer.connections(), 0);
  garden.Frame();
  ASSERT_TRUE(peer.WaitFor([](const auto& m) { return HasOpcode(m, 0); }));
}

// The receive thread hammers the records with changes while the main thread
// drains frames and reads them: every change must appear whole.
TEST_F(GardenSession, MainThreadSeesEachChangeWhole) {
  constexpr std::uint32_t kChanges = 1000;
  peer.SetResponder([this](const Bytes& message) {
    // Only the login starts the burst. The main thread sends a request per round, and answering
    // those as well would start it over and over.
    if (message[3] != 0) {
      return;
    }
    for (std::uint32_t i = 1; i <= kChanges; ++i) {
      if (i % 8 == 0) {
        // The count runs from 1 to 5 and is also used as item number and hours. For i = 8 it is 4:
        // four items numbered 4 with 14400 seconds each, so a list caught half filled would not
        // match its own size.
        const std::uint32_t count = i % 5 + 1;
        ServerMessage items(42);
        items.Byte(0).DWord(count);
        for (std::uint32_t k = 0; k < count; ++k) {
          items.DWord(count).SafeString("2030").DWord(3600 * count);
        }
        peer.Send(items.Build());
        peer.Send(ServerMessage(43)
                      .Byte(0)
                      .Byte(i % 2)
                      .Byte(i % 2)
                      .Byte(i % 2)
                      .Byte(0)
                      .Byte(i % 2)
                      .Build());
      }
      // Sent after the items and flags of the same round, so points of i mean that those were
      // queued before it.
      peer.Send(ServerMessage(36).Byte(0).DWord(i).Build());
    }
  });
  manager.ConnectToGardenServer();

  std::uint32_t lastPoint = 0;
  bool whole = true;
  ASSERT_TRUE(FramesUntil([&] {
    const std::uint32_t point = manager.gardenInfo.dwGardenPoint;
    // Points may jump when one frame applies several changes, but must never go back.
    whole = whole && point >= lastPoint;
    lastPoint = point;
    for (const GardenSpecialItemInfo& item : manager.myItem) {
      whole = whole && item.dwItemSN == manager.myItem.size() &&
              item.dwRemainHour == manager.myItem.size();
    }
    const UserGardenInfo& info = manager.gardenInfo;
    // These four flags are sent with the same value, so a mix of 0 and 1 would mean a half-applied
    // message. One touch is sent as 0 and left out.
    whole = whole && info.byDenMole == info.byHoneyBee && info.byHoneyBee == info.byQueenBee &&
            info.byQueenBee == info.bySecondPage;
    // Keeps sending on the connection while the other thread is receiving on it.
    manager.SendRequestServerTime();
    return point == kChanges;
  }));
  EXPECT_TRUE(whole);
  // An empty list passes the loop above without checking anything. Round 1000 is a multiple of 8
  // and pushes one item, so the list must hold something at the end.
  EXPECT_FALSE(manager.myItem.empty());
}

TEST_F(GardenSession, CareAnswersAndThePartnersActionsArriveInOrder) {
  AnswerTheEntry([this] {
    peer.Send(ServerMessage(8).Byte(0).Byte(9).DWord(101).Byte(0).Byte(4).Byte(5).Build());
    peer.Send(ServerMessage(11).Byte(0).Byte(9).Byte(5).Byte(2).Build());
    peer.Send(ServerMessage(26).Byte(0).Byte(9).Byte(3).Byte(4).Byte(2).Byte(0).Build());
    peer.Send(ServerMessage(29).Byte(0).Byte(USERACTION_PLANT).Byte(1).Byte(1).Byte(9).Build());
  });
  manager.ConnectToGardenServer();

  ASSERT_TRUE(FramesUntil([&] { return Contains(calls, "ToggleMovePlant(true, 9)"); }));
  const auto first = std::find(calls.begin(), calls.end(), "LoadGarden");
  ASSERT_NE(first, calls.end());
  const std::vector<std::string> care(first + 3, calls.end());
  EXPECT_THAT(care, ElementsAre("RemoveWaterNotification(11, 0)", "RemoveDustNotification(11, 0)",
                                "AddWaterNotification(11, Ann, 0)",
                                "AddDustNotification(11, Ann, 0)", "RefreshMarketPage",
                                "PlantSeed(true, 9, 101, 4, 5, 0, 1, 0, 5, 5, 5, 0, 0, 0)",
                                "AddWaterNotification(11, Ann, 0)", "UpdateWaterPlant(9, 5, 2)",
                                "UpdateWaterCount", "UpdateStatusPlant(9, 3, 4, 2, 0)",
                                "ToggleMovePlant(true, 9)"));
  EXPECT_EQ(manager.mySeed, (GardenItemList{{101, 3}}));
  EXPECT_EQ(manager.gardenInfo.dwWaterCount, 11u);
  ASSERT_EQ(manager.myFlowerData.size(), 2u);
  const GardenFlowerInfo& sown = manager.myFlowerData[1];
  EXPECT_EQ(sown.byWaterState, 3);
  EXPECT_EQ(sown.byCleanState, 4);
  EXPECT_EQ(sown.byGrowthLevel, 2);
  EXPECT_EQ(sown.byMoving, 1);
}

// A purchase answered over the session: the bag and the buyer's purse change
// on the main thread, read there while the receive thread parses.
TEST_F(GardenSession, APurchaseFillsTheBagAndThePurseOnTheMainThread) {
  AnswerTheEntry([this] {
    peer.Send(
        wire::Encode(wire::BuyCountableItemAnswer{0, 1, 101, 5, 450, 30, 2, 0, "", 0, 0, 90}));
    peer.Send(wire::Encode(wire::BuyCountableItemAnswer{0, 0, 12, 10, 1, 1, 1, 0, "", 0, 1, 1}));
  });
  manager.ConnectToGardenServer();

  ASSERT_TRUE(FramesUntil([&] { return Contains(calls, "UpdateWaterCount"); }));
  EXPECT_TRUE(Contains(calls, "LoadPurchaseMessage(0, , 1, 101)"));
  EXPECT_EQ(manager.mySeed, (GardenItemList{{101, 9}}));
  EXPECT_EQ(manager.gardenInfo.dwCoupleBankDen, 90u);
  const auto lock = garden.profile->Lock();
  EXPECT_EQ(garden.profile->userInfo.dwUserDen, 450u);
  EXPECT_EQ(garden.profile->userInfo.dwUserCash, 30u);
}

}  // namespace
}  // namespace bloomlet::garden
