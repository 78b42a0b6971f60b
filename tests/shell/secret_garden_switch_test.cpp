// Switching between the couple garden and the secret garden on the whole
// client scene, against a garden peer over a loopback socket: entry and exit
// requests, their refusals, and the page control on the way back.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "access/dz_server_info.h"
#include "engine/application.h"
#include "engine/scene.h"
#include "engine/widget_driver.h"
#include "garden_protocol/fake_garden_peer.h"
#include "garden_protocol/garden_server_manager.h"
#include "garden_protocol/garden_test_support.h"
#include "net/session_args.h"
#include "scene/client_scene.h"
#include "shell/garden_manager.h"
#include "shell/garden_mode.h"
#include "support/temp_folder.h"
#include "ui/message_box_manager.h"

namespace bloomlet::scene {
namespace {

using garden::testing::FakeGardenPeer;
using garden::testing::ServerMessage;

// Opcodes, found in the fourth byte of a message. The answer to a request carries the same opcode
// as the request.
constexpr std::uint8_t kEnter = 44;
constexpr std::uint8_t kExit = 46;
constexpr std::uint8_t kMale = 1;

// A secret garden that the user has accepted, with no herbs or coupons.
Bytes SecretGardenLoaded() {
  // The first byte after the opcode is the result, 0 for success. A refusal is the same message
  // cut off after a result other than 0.
  ServerMessage m(kEnter);
  m.Byte(0).DWord(3).Byte(1).Byte(1);
  // One byte per tile, with the count taken from the manager, so the message keeps its length
  // right when that constant changes.
  for (std::size_t i = 0; i < garden::GardenServerManager::kSecretTileCount; ++i) {
    m.Byte(1);
  }
  m.DWord(0).DWord(0).Byte(0).Byte(0);
  return m.Build();
}

// Messages too short to hold an opcode are passed over instead of being read past their end.
int Count(const std::vector<Bytes>& messages, std::uint8_t opcode) {
  return static_cast<int>(std::count_if(messages.begin(), messages.end(), [opcode](const Bytes& m) {
    return m.size() > 3 && m[3] == opcode;
  }));
}

// Pairs a client with a peer that answers entry and exit requests according to two result codes
// the tests can change. The peer is declared before the client because its port goes into the
// client's profile, and so it also outlives the client.
class SecretGardenSwitch : public ::testing::Test {
 protected:
  SecretGardenSwitch() : folder_("bloomlet-secret-switch") {
    ClientSceneOptions options;
    options.settingsFolder = folder_.path();
    client_ = std::make_unique<ClientScene>(std::move(options));
    const auto lock = client_->profile().Lock();
    client_->profile().szGardenIP = "127.0.0.1";
    client_->profile().wGardenPort = peer_.port();
    client_->profile().userInfo.byUserGender = kMale;
    // The result is looked up when a request arrives, so storing a new code changes the next
    // answer without setting another responder.
    peer_.SetResponder([this](const Bytes& message) {
      if (message[3] == kEnter) {
        peer_.Send(enterResult_ == 0 ? SecretGardenLoaded()
                                     : ServerMessage(kEnter).Byte(enterResult_).Build());
      } else if (message[3] == kExit) {
        peer_.Send(ServerMessage(kExit).Byte(exitResult_).Build());
      }
    });
  }

  engine::Scene& scene() { return client_->scene(); }
  shell::GardenManager& screen() { return client_->gardenScreen(); }
  garden::GardenServerManager& garden() { return client_->garden(); }

  // Connected to the peer, with the couple garden on screen.
  void EnterTheGarden() {
    garden().ConnectToGardenServer();
    // The peer must first have received something from the client; after that, frames are run
    // until the client counts itself as connected.
    ASSERT_TRUE(peer_.WaitFor([](const auto& m) { return !m.empty(); }));
    ASSERT_TRUE(RunUntil([&] { return garden().isConnected(); }));
    screen().LoadGarden();
  }
  // Presses `button` and waits for the peer to have `count` of `opcode`.
  bool PressAndSee(const std::string& button, std::uint8_t opcode, int count) {
    // A button that cannot be pressed is reported by name here; otherwise the caller would see
    // only false, the same as for a request that never arrived.
    if (!engine::PressButton(scene(), button)) {
      ADD_FAILURE() << button << " cannot be pressed";
      return false;
    }
    // `count` is the total since the peer started, so a second try waits for 2. No frames are run
    // here, so a test that needs the client's reaction follows up with RunUntil or MessageShown.
    return peer_.WaitFor([&](const auto& messages) { return Count(messages, opcode) >= count; },
                         std::chrono::seconds(3));
  }
  // Runs frames until `done` holds, for at most five seconds of real time. The condition is tested
  // first, so one that already holds costs no frame.
  bool RunUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) {
        return false;
      }
      client_->Frame(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  bool MessageShown(const std::string& text) {
    return RunUntil([&] { return client_->messageBox().message() == text; });
  }

  testing::TempFolder folder_;
  FakeGardenPeer peer_;
  std::unique_ptr<ClientScene> client_;
  std::atomic<std::uint8_t> enterResult_{0};
  std::atomic<std::uint8_t> exitResult_{0};
};

TEST_F(SecretGardenSwitch, ARefusedEntryLeavesTheButtonWorkingAndThePage2OfferShown) {
  EnterTheGarden();
  // Without the second page, page index 1 shows the offer to buy it, and the refused entry must
  // leave that offer in place.
  garden().gardenInfo.bySecondPage = 0;
  screen().LoadGardenPage(1);
  enterResult_ = 2;
  ASSERT_TRUE(PressAndSee("BtnSG", kEnter, 1));
  // Waiting for the message proves that the refusal has been handled, so the checks below look at
  // the state after it and not before.
  ASSERT_TRUE(MessageShown("[Garden Server] [Load Secret Garden] Code 2"));
  EXPECT_FALSE(screen().isChangingGarden());
  EXPECT_EQ(screen().gardenMode(), shell::GardenMode::Garden);
  EXPECT_TRUE(engine::IsShown(scene(), "BtnPage2Expand"));

  enterResult_ = 0;
  ASSERT_TRUE(PressAndSee("BtnSG", kEnter, 2)) << "a second try goes out";
  EXPECT_TRUE(RunUntil([&] { return screen().gardenMode() == shell::GardenMode::SecretGarden; }));
}

TEST_F(SecretGardenSwitch, AnEntryAnsweredWithTheSilentCodeCanBeTriedAgain) {
  EnterTheGarden();
  enterResult_ = 1;
  ASSERT_TRUE(PressAndSee("BtnSG", kEnter, 1));
  // Code 1 brings no message to wait for, so the end of the change itself is awaited.
  ASSERT_TRUE(RunUntil([&] { return !screen().isChangingGarden(); }));
  EXPECT_EQ(client_->messageBox().message().find("Secret Garden"), std::string::npos);
  // A button that still blocked would send nothing, and the count would stay at 1.
  ASSERT_TRUE(PressAndSee("BtnSG", kEnter, 2));
}

TEST_F(SecretGardenSwitch, ARefusedExitLeavesTheWayBackOpen) {
  EnterTheGarden();
  ASSERT_TRUE(PressAndSee("BtnSG", kEnter, 1));
  ASSERT_TRUE(RunUntil([&] { return screen().gardenMode() == shell::GardenMode::SecretGarden; }));
  // Set only once the secret garden is on screen; the entry before it is answered with success.
  exitResult_ = 5;
  ASSERT_TRUE(PressAndSee("BtnCG", kExit, 1));
  ASSERT_TRUE(MessageShown("[Garden Server] [Exit Secret Garden] Error Code 5"));
  EXPECT_FALSE(screen().isChangingGarden());
  EXPECT_EQ(screen().gardenMode(), shell::GardenMode::SecretGarden);

  exitResult_ = 0;
  ASSERT_TRUE(PressAndSee("BtnCG", kExit, 2));
  EXPECT_TRUE(RunUntil([&] { return screen().gardenMode() == shell::GardenMode::Garden; }));
  EXPECT_TRUE(engine::IsShown(scene(), "GardenPage"));
}

TEST_F(SecretGardenSwitch, AnEntryThatCannotBeSentIsNotLeftUnderWay) {
  // The garden is loaded without ever connecting, so the press has no session to send through.
  screen().LoadGarden();
  ASSERT_TRUE(engine::PressButton(scene(), "BtnSG"));
  EXPECT_FALSE(screen().isChangingGarden()) << "no session: nothing went out";
}

TEST_F(SecretGardenSwitch, LoggingOutInTheSecretGardenAndBackInShowsThePageControl) {
  screen().LoadGarden();
  // Delivers the loaded message directly, without the peer, because only the screen's switch
  // matters here.
  garden().OnPacketReceived(net::ReceiveArgs(SecretGardenLoaded()));
  client_->Frame(1.0 / 60);
  ASSERT_EQ(screen().gardenMode(), shell::GardenMode::SecretGarden);
  // Confirms that the page control is hidden at this point; otherwise finding it shown after the
  // new login would prove nothing.
  ASSERT_FALSE(engine::IsShown(scene(), "GardenPage"));

  ASSERT_TRUE(engine::PressButton(scene(), "BtnSettings"));
  ASSERT_TRUE(engine::PressButton(scene(), "BtnLogout"));
  ASSERT_TRUE(engine::PressButton(scene(), "BtnConfirmLogout"));
  ASSERT_TRUE(client_->loginScreen().activeSelf());

  screen().LoadGarden();
  EXPECT_TRUE(engine::IsShown(scene(), "GardenPage"));
  EXPECT_EQ(engine::ReadText(scene(), "TxtGardenPage"), "Garden Page 1");
  ASSERT_TRUE(engine::PressButton(scene(), "BtnNextPage"));
  // The page index starts at 0 while the label starts at 1, so index 1 reads "Garden Page 2".
  EXPECT_EQ(screen().iGardenPage(), 1);
  EXPECT_EQ(engine::ReadText(scene(), "TxtGardenPage"), "Garden Page 2");
}

}  // namespace
}  // namespace bloomlet::scene
