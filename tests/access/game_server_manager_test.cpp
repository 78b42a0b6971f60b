#include "access/game_server_manager.h"

#include <gtest/gtest.h>

#include <thread>

#include "access/dz_server_info.h"
#include "access_test_support.h"
#include "engine/widget_driver.h"
#include "net/packet.h"

namespace bloomlet::access::testing {
namespace {

struct Request {
  std::uint8_t category = 0;
  std::uint8_t type = 0;
  net::Packet fields;
};

// A request has a word and a double word ahead of its category and type, while a reply built by
// Plain has only the word. Afterwards fields stands at the first value of the request, and each
// read moves it on, so tests must read in order.
Request Read(const Bytes& frame) {
  Request r;
  r.fields.ReadPacket(frame, true);
  r.fields.ReadWord();
  r.fields.ReadDWord();
  r.category = r.fields.ReadByte();
  r.type = r.fields.ReadByte();
  return r;
}

Bytes Plain(std::initializer_list<std::uint8_t> head,
            const std::function<void(net::Packet&)>& fields = {}) {
  net::Packet p;
  p.WriteWord(0);
  for (const std::uint8_t b : head) {
    p.WriteByte(b);
  }
  // Calling an empty std::function throws, so replies made of head bytes alone skip it.
  if (fields) {
    fields(p);
  }
  return p.GetPacket();
}

Bytes Reply(std::initializer_list<std::uint8_t> head,
            const std::function<void(net::Packet&)>& fields = {}) {
  return Q7KFrame(Plain(head, fields));
}

Bytes UserInfoPlain(std::uint8_t bonus) {
  return Plain({10, 0}, [bonus](net::Packet& p) {
    p.WriteSafeString("InfoName");
    p.WriteSafeString("rose01");
    // The 0xFFFF and 0xFFFFFFFF values fill places that no test checks, so a read that slips by a
    // field stands out.
    p.WriteWord(0xFFFF);
    p.WriteByte(2);  // gender
    p.WriteDWord(0xFFFFFFFF);
    p.WriteDWord(1234);  // experience
    p.WriteDWord(0xFFFFFFFF);
    p.WriteByte(17);     // level
    p.WriteDWord(5000);  // Dens
    p.WriteDWord(60);    // cash
    p.WriteDWord(7);     // event cash
    p.WriteDWord(88);    // power
    p.WriteByte(bonus);
    // Any bonus but 0 is followed by one more word. A reader that missed it would take 0xEEEE as
    // the start of the couple points and shift everything after it.
    if (bonus != 0) {
      p.WriteWord(0xEEEE);
    }
    p.WriteDWord(900);  // couple points
    p.WriteByte(3);     // couple level
    p.WriteDWord(0xFFFFFFFF);
    p.WriteWord(0xFFFF);
  });
}

// A user info reply whose bonus byte announces two bytes it does not hold.
Bytes CutUserInfo() {
  Bytes plain = UserInfoPlain(0);
  plain.resize(plain.size() - 12);
  plain.push_back(1);
  return plain;
}

constexpr const char* kGameServerFailure =
    "Unable to connect to Danzora Game Server.\nPlease try again later.\n\nDo note that if the "
    "game is down or facing issues, you may not be able to access Bloomlet as well.";

Bytes UserInfo(std::uint8_t bonus) {
  return Q7KFrame(UserInfoPlain(bonus));
}

class GameServerTest : public AccessTest {
 protected:
  GameServerTest() {
    // Leaves in the store what a login would have put there, which the connection needs: address,
    // port, user number and key.
    const auto lock = info->Lock();
    info->szMainGSIP = "127.0.0.1";
    info->serverInfo.gameServerPort = gamePeer.port();
    info->userInfo.dwUserSN = 4242;
    info->userInfo.dwUserCCU = 0xC0FFEE;
  }
  ~GameServerTest() override {
    // A thread still joinable when destroyed ends the program. Joining here also keeps the
    // components alive while it runs, since the base class is destroyed after this body.
    if (connector_.joinable()) {
      connector_.join();
    }
  }

  // Answers every request of the chain; `override` may answer first.
  void Serve(std::uint8_t bonus,
             std::function<std::optional<std::vector<Bytes>>(const Request&)> override = {}) {
    // The captures are copies, because the responder outlives this call and runs on the peer's
    // thread.
    gamePeer.SetResponder([bonus, override](const Bytes& frame) -> std::vector<Bytes> {
      const Request r = Read(frame);
      if (override) {
        // An override that returns nullopt leaves the request to the switch below; an empty list
        // means that no reply is sent at all.
        if (auto answer = override(r)) {
          return *answer;
        }
      }
      switch (r.category) {
        case 0:
          // Category 0 carries both the verification, type 22, and the pings, type 0, which get no
          // answer.
          return r.type == 22 ? std::vector<Bytes>{Reply({0, 22, 1})} : std::vector<Bytes>{};
        case 1:
          return {Reply({1, 0, 0}, [](net::Packet& p) { p.WriteSafeString("LoginName"); })};
        case 10:
          return {UserInfo(bonus)};
        case 31:
          // The numbers differ by direction: the request is 31 and 12, its reply 30 and 13.
          return {Reply({30, 13, 0}, [](net::Packet& p) {
            p.WriteWord(0);
            p.WriteByte(5);
          })};
        case 9:
          return {Reply({9, 10, 0, 1})};
        default:
          return {};
      }
    });
  }

  // Connects the way the login reply handler does: from another thread.
  void Connect() {
    connector_ = std::thread([this] { game->ConnectToGameServer(); });
  }

  std::vector<Request> Requests() const {
    std::vector<Request> all;
    for (const Bytes& frame : gamePeer.Received()) {
      all.push_back(Read(frame));
    }
    return all;
  }

  std::thread connector_;
};

TEST_F(GameServerTest, ChainReadsTheProfileEntersTheGardenAndLeavesThreeSecondsLater) {
  Serve(0);
  Connect();
  ASSERT_TRUE(RunUntil([&] { return garden.connects == 1; }));
  EXPECT_TRUE(box.Showed("Connecting to Game Server ..."));
  ASSERT_TRUE(RunUntil([&] { return screen.Count("LoadCoupleLevelSprite") == 1; }));
  EXPECT_EQ(screen.Count("UpdateCouplePoint"), 1);

  std::vector<Request> sent = Requests();
  ASSERT_GE(sent.size(), 5u);
  EXPECT_EQ(sent[0].category, 0);
  EXPECT_EQ(sent[0].type, 22);
  EXPECT_EQ(sent[0].fields.ReadDWord(), 4242u);
  EXPECT_EQ(sent[0].fields.ReadDWord(), 0xC0FFEEu);
  EXPECT_EQ(sent[1].category, 1);
  EXPECT_EQ(sent[1].fields.ReadDWord(), 4242u);
  EXPECT_EQ(sent[2].category, 10);
  EXPECT_EQ(sent[3].category, 31);
  EXPECT_EQ(sent[3].type, 12);
  EXPECT_EQ(sent[3].fields.ReadSafeString(), "InfoName");  // the later of the two names
  EXPECT_EQ(sent[4].category, 9);
  EXPECT_EQ(sent[4].fields.ReadByte(), 1);
  // One relay at a time: each carries the token of the reply before it.
  const std::vector<std::string> texts = RelayTexts();
  ASSERT_GE(texts.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(texts[i].substr(texts[i].rfind('~') + 1), i == 0 ? "" : "tok" + std::to_string(i))
        << "relay " << i;
  }
  {
    const auto lock = info->Lock();
    EXPECT_EQ(info->userInfo.byUserCoupleLevel, 5);
    EXPECT_EQ(info->userInfo.byHomePremium, 1);
    EXPECT_EQ(info->userInfo.szUserName, "InfoName");
  }

  // Still connected a little before 3 s of scene time, gone after.
  RunFrames(150);
  EXPECT_TRUE(game->isConnected());
  ASSERT_TRUE(RunUntil([&] { return !game->isConnected() && !gamePeer.connected(); }));

  // Pings find no session any more: nothing is relayed.
  const auto relayed = RelayTexts().size();
  RunFrames(700);
  EXPECT_EQ(RelayTexts().size(), relayed);
  EXPECT_EQ(garden.connects, 1);
}

class LocationBonus : public GameServerTest, public ::testing::WithParamInterface<std::uint8_t> {};

TEST_P(LocationBonus, ChangesTheLengthNotTheFields) {
  // Checks the helper first: the extra word adds two bytes for 1 and for 9 alike.
  EXPECT_EQ(UserInfoPlain(GetParam()).size() - UserInfoPlain(0).size(), GetParam() == 0 ? 0u : 2u);
  // No couple level reply, so the couple level is the user info's.
  Serve(GetParam(), [](const Request& r) -> std::optional<std::vector<Bytes>> {
    if (r.category == 31) {
      return std::vector<Bytes>{};
    }
    return std::nullopt;
  });
  Connect();
  ASSERT_TRUE(RunUntil([&] { return garden.connects == 1; }));
  const auto lock = info->Lock();
  const GameUserInfo& u = info->userInfo;
  EXPECT_EQ(u.szUserName, "InfoName");
  EXPECT_EQ(u.szUserID, "rose01");
  EXPECT_EQ(u.byUserGender, 2);
  EXPECT_EQ(u.dwUserExp, 1234u);
  EXPECT_EQ(u.byUserLevel, 17);
  EXPECT_EQ(u.dwUserDen, 5000u);
  EXPECT_EQ(u.dwUserCash, 60u);
  EXPECT_EQ(u.dwUserEventCash, 7u);
  EXPECT_EQ(u.dwUserPower, 88u);
  EXPECT_EQ(u.byHaveIPBonus, GetParam());
  EXPECT_EQ(u.dwCoupleExp, 900u);
  // With the couple level reply withheld, the 3 from the user info stays.
  EXPECT_EQ(u.byUserCoupleLevel, 3);
}

// 0 has no extra word; 1 and 9 show that any other value brings exactly one and is stored as it
// came.
INSTANTIATE_TEST_SUITE_P(Cases, LocationBonus, ::testing::Values(0, 1, 9));

TEST_F(GameServerTest, VerifyReplyWithAnotherCheckByteStopsTheChain) {
  Serve(0, [](const Request& r) -> std::optional<std::vector<Bytes>> {
    if (r.category == 0 && r.type == 22) {
      // The code is the good 1, but the type is 21 instead of 22.
      return std::vector<Bytes>{Reply({0, 21, 1})};
    }
    return std::nullopt;
  });
  Connect();
  ASSERT_TRUE(RunUntil([&] { return gamePeer.Received().size() == 1; }));
  // One second of frames gives a wrongly sent logon time to arrive.
  RunFrames(60);
  EXPECT_EQ(gamePeer.Received().size(), 1u);
  EXPECT_EQ(RelayTexts().size(), 1u);
  // The chain only halts: the connection stays open and no error is shown, unlike a refusal with a
  // code.
  EXPECT_TRUE(game->isConnected());
  EXPECT_EQ(box.shown.size(), 1u);  // "Connecting to Game Server ..." only
}

struct RefusalCase {
  std::uint8_t category;
  std::uint8_t type;
  Bytes reply;
  std::string message;
};

class GameRefusals : public GameServerTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(GameRefusals, ShowTheCodeAndDisconnect) {
  const RefusalCase c = GetParam();
  Serve(0, [c](const Request& r) -> std::optional<std::vector<Bytes>> {
    // Only the request under test gets the refusal; those before it are answered normally, so the
    // chain reaches that point.
    if (r.category == c.category && r.type == c.type) {
      return std::vector<Bytes>{c.reply};
    }
    return std::nullopt;
  });
  Connect();
  ASSERT_TRUE(WaitForMessage(c.message)) << box.Last();
  ASSERT_TRUE(RunUntil([&] { return !game->isConnected(); }));
  EXPECT_EQ(garden.connects, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameRefusals,
    ::testing::Values(RefusalCase{0, 22, Reply({0, 22, 0}), "Game Server Error Verifying. Code 0"},
                      RefusalCase{1, 0, Reply({1, 0, 2}), "Game Server Login Error Code 2"},
                      // Cut short of their fields: a failed step, never a passed one.
                      RefusalCase{0, 22, Reply({0}), "Game Server Error Verifying. Code 0"},
                      RefusalCase{0, 22, Reply({0, 22}), "Game Server Error Verifying. Code 0"},
                      RefusalCase{1, 0, Reply({1, 0, 0}), "Game Server Login Error Code 0"},
                      RefusalCase{1, 0, Reply({1, 0, 0, 9, 'x'}), "Game Server Login Error Code 0"},
                      RefusalCase{10, 0, Q7KFrame(CutUserInfo()), kGameServerFailure},
                      RefusalCase{9, 0, Reply({9, 10, 0}), kGameServerFailure}));

TEST_F(GameServerTest, CutCoupleLevelIsLeftOut) {
  Serve(0, [](const Request& r) -> std::optional<std::vector<Bytes>> {
    if (r.category == 31) {
      return std::vector<Bytes>{Reply({30, 13, 0}, [](net::Packet& p) { p.WriteWord(0); })};
    }
    return std::nullopt;
  });
  Connect();
  ASSERT_TRUE(RunUntil([&] { return garden.connects == 1; }));
  RunFrames(10);
  EXPECT_EQ(screen.Count("LoadCoupleLevelSprite"), 0);
  const auto lock = info->Lock();
  EXPECT_EQ(info->userInfo.byUserCoupleLevel, 3);  // from the user info
}

TEST_F(GameServerTest, UnreachableServerReturnsTheLoginScreenToItsButtons) {
  {
    const auto lock = info->Lock();
    // Replaces the fake server's port with one that has no listener, so the connection attempt
    // fails.
    info->serverInfo.gameServerPort = static_cast<std::uint16_t>(engine::testing::UnusedPort());
  }
  // Hidden first, so the last check passes only if the failure brings the buttons back.
  scene.Find("LoginButtons")->SetActive(false);
  Connect();
  ASSERT_TRUE(WaitForMessage(
      "Unable to connect to Danzora Game Server.\nPlease try again later.\n\nDo note that if the "
      "game is down or facing issues, you may not be able to access Bloomlet as well."));
  ASSERT_TRUE(RunUntil([&] { return engine::IsShown(scene, "LoginButtons"); }));
}

TEST_F(GameServerTest, PingsEveryTenSecondsOnceVerified) {
  Serve(0, [](const Request& r) -> std::optional<std::vector<Bytes>> {
    // Without the logon reply the garden is not entered, so the disconnect three seconds after
    // entry does not cut the session short before a ping is due.
    if (r.category == 1) {
      return std::vector<Bytes>{};  // the chain waits at the logon
    }
    return std::nullopt;
  });
  Connect();
  // The two frames are the verification and the logon, so the next one must be the ping.
  ASSERT_TRUE(RunUntil([&] { return gamePeer.Received().size() == 2; }));
  RunFrames(500);  // 8.3 s
  EXPECT_EQ(gamePeer.Received().size(), 2u);
  ASSERT_TRUE(RunUntil([&] { return gamePeer.Received().size() == 3; }));
  const Request ping = Read(gamePeer.Received()[2]);
  EXPECT_EQ(ping.category, 0);
  EXPECT_EQ(ping.type, 0);
}

}  // namespace
}  // namespace bloomlet::access::testing
