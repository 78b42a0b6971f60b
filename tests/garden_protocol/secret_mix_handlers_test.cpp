/*
 * Drives message 60, the answer to a secret mix, through the garden handlers and checks what it
 * does to the user's bags, purse and screens. MixAnswer builds the bytes, Handle delivers them,
 * and the tests then compare the manager's item lists, the profile's Dens and the recorded calls.
 * MixScreens stands in the scene for the real screens and writes into the call list the fixture
 * also uses, so the order of calls across screens can be checked. Its two running flags decide
 * whether an answer reaches the reward panel or a running sequence.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "garden_handler_fixture.h"
#include "garden_protocol/i_secret_auto_mix.h"
#include "garden_protocol/i_secret_mix_screen.h"
#include "garden_protocol/i_secret_reward_display.h"

namespace bloomlet::garden {
namespace {

using testing::CallText;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::ServerMessage;

// The two mixing screens and the secret reward panel, recorded into the
// shared call list.
class MixScreens final : public ISecretMixScreen,
                         public ISecretAutoMix,
                         public ISecretRewardDisplay {
 public:
  explicit MixScreens(std::vector<std::string>& calls) : calls_(calls) {}

  // A class has one override per signature, so the auto-mix screen is an object of its own: that
  // lets the two running flags differ and keeps "AutoMixStop" apart from "MixStop" in the list.
  // The recording methods go through owner, which is null until ProvideIn sets it.
  struct Screen final : ISecretAutoMix {
    MixScreens* owner = nullptr;
    bool running = false;
    bool bAutoMix() const override { return running; }
    void GainReward(std::uint32_t sn, std::uint32_t count) override {
      owner->calls_.push_back(CallText("AutoMixGainReward", sn, count));
    }
    void StopAutoMix() override { owner->calls_.push_back("AutoMixStop"); }
    void CloseAutoMix() override { owner->calls_.push_back("CloseAutoMix"); }
  };

  bool bAutoMix() const override { return mixRunning; }
  void GainReward(std::uint32_t sn, std::uint32_t count) override {
    calls_.push_back(CallText("MixGainReward", sn, count));
  }
  void SecretMixDone() override { calls_.push_back("SecretMixDone"); }
  void SecretMixReset() override { calls_.push_back("SecretMixReset"); }
  void LoadMixMenu() override { calls_.push_back("LoadMixMenu"); }
  void StopAutoMix() override { calls_.push_back("MixStop"); }
  void CloseMixUI() override { calls_.push_back("CloseMixUI"); }
  void CloseAutoMix() override {}
  void GainReward(bool isMe, std::uint8_t id, std::uint32_t sn, std::uint32_t dens,
                  bool mixing) override {
    calls_.push_back(CallText("GainReward", isMe, id, sn, dens, mixing));
  }
  void CancelReward() override { calls_.push_back("CancelReward"); }

  // The owner is set before the scene can hand out autoMix. Lookups of ISecretAutoMix get autoMix
  // and not this object, although MixScreens implements that interface too.
  void ProvideIn(engine::Scene& scene) {
    autoMix.owner = this;
    scene.Provide<ISecretMixScreen>(this);
    scene.Provide<ISecretAutoMix>(&autoMix);
    scene.Provide<ISecretRewardDisplay>(this);
  }
  void WithdrawFrom(engine::Scene& scene) {
    scene.Withdraw<ISecretMixScreen>(this);
    scene.Withdraw<ISecretAutoMix>(&autoMix);
    scene.Withdraw<ISecretRewardDisplay>(this);
  }

  bool mixRunning = false;
  Screen autoMix;

 private:
  std::vector<std::string>& calls_;
};

struct Spent {
  std::uint32_t sn = 0;
  std::uint32_t count = 0;
};

// A mix answer laid out by its mode: mode 1 has an unused dword before the
// good made, mode 2 one after it.
Bytes MixAnswer(std::uint8_t complete, std::uint8_t mode, std::uint32_t gained, std::uint32_t dens,
                std::vector<Spent> spent, std::uint32_t gainCount) {
  // The leading 0 is the result of an accepted mix; a refusal carries a nonzero code there, as the
  // test with code 24 shows.
  ServerMessage m(60);
  m.Byte(0).Byte(complete).Byte(mode);
  if (mode == 1) {
    m.DWord(0);
  }
  m.DWord(gained);
  if (mode == 2) {
    m.DWord(0);
  }
  m.DWord(0).DWord(dens);
  // The layout has three spent slots, so a shorter list is padded with zero pairs: {{87, 1}} goes
  // out as 87, 1, 0, 0, 0, 0. A longer list would be cut to three.
  spent.resize(3);
  for (const Spent& s : spent) {
    m.DWord(s.sn).DWord(s.count);
  }
  m.DWord(gainCount);
  return m.Build();
}

class SecretMixHandlers : public testing::GardenHandlerTest {
 protected:
  SecretMixHandlers() {
    screens.ProvideIn(garden.scene);
    manager.mySecretItem = {{80, 9}, {83, 3}, {87, 2}};
    garden.profile->userInfo.dwUserDen = 1000;
  }
  // The scene holds plain pointers into screens, so they are withdrawn here, before the member is
  // destroyed and while the base fixture's scene still exists.
  ~SecretMixHandlers() override { screens.WithdrawFrom(garden.scene); }

  MixScreens screens{calls};
};

TEST_F(SecretMixHandlers, AModeOneMixAddsWhatItMadeAndTakesWhatItSpent) {
  Handle(MixAnswer(1, 1, 87, 0, {{80, 9}, {83, 2}}, 3));
  // 80 reaches exactly 0 and leaves the bag; 87 grows by the count made.
  EXPECT_EQ(manager.mySecretItem, (GardenItemList{{83, 1}, {87, 5}}));
  // The answer brings no Dens, so the panel gets a single entry, and it comes before the mix
  // screen is told that the mix is done.
  EXPECT_THAT(calls,
              ElementsAre("GainReward(true, 0, 87, 3, true)", "SecretMixDone", "LoadMixMenu"));
}

// The serial number picks the bag, and the complete byte tells whose mix it was. Dens reach the
// purse for this user's mix alone (1000 + 500 = 1500), while goods and spent items count for both
// partners.
TEST_F(SecretMixHandlers, AModeTwoMixFillsTheBagItsGoodBelongsTo) {
  const struct {
    const char* name;
    std::uint8_t complete;
    std::uint32_t gained;
    std::uint32_t dens;
    std::uint32_t count;
    GardenItemList management;
    GardenItemList seeds;
    std::uint32_t purse;
  } cases[] = {
      {"booster", 1, 92, 0, 2, {{92, 2}}, {}, 1000},
      {"page elixir", 1, 371, 0, 1, {{371, 1}}, {}, 1000},
      {"failed unit", 1, 0, 500, 0, {}, {}, 1500},
      {"special seed counts once", 1, 270, 0, 3, {}, {{270, 1}}, 1000},
      {"a secret item changes no bag", 1, 88, 0, 1, {}, {}, 1000},
      {"the partner's Dens are not this user's", 0, 0, 500, 0, {}, {}, 1000},
      {"the partner's booster is the couple's", 0, 93, 0, 1, {{93, 1}}, {}, 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so bags and purse are put back before each answer; otherwise
    // the booster of the first case would still be there in the second.
    manager.myManagement.clear();
    manager.mySeed.clear();
    manager.mySecretItem = {{87, 5}, {83, 4}};
    garden.profile->userInfo.dwUserDen = 1000;
    Handle(MixAnswer(c.complete, 2, c.gained, c.dens, {{87, 1}, {83, 2}}, c.count));
    EXPECT_EQ(manager.myManagement, c.management);
    EXPECT_EQ(manager.mySeed, c.seeds);
    EXPECT_EQ(garden.profile->userInfo.dwUserDen, c.purse);
    EXPECT_EQ(manager.mySecretItem, (GardenItemList{{87, 4}, {83, 2}}));
  }
}

// A mix that brings both a good and Dens makes two panel entries, the good first. The Dens entry
// has serial number 0 and its amount in the place of the count.
TEST_F(SecretMixHandlers, ThisUsersMixQueuesTheGoodAndTheDensOnTheRewardPanel) {
  Handle(MixAnswer(1, 2, 92, 500, {{87, 1}}, 1));
  EXPECT_THAT(calls,
              ElementsAre("GainReward(true, 0, 92, 1, true)", "GainReward(true, 0, 0, 500, true)",
                          "SecretMixDone", "LoadMixMenu"));
}

// The stock is the couple's: 9 - 3 = 6, 3 - 1 = 2 and 2 + 1 = 3. With no mix of this user to
// finish, the screen is reset and no reward is shown.
TEST_F(SecretMixHandlers, ThePartnersMixTakesTheStockAndRedrawsTheShortages) {
  Handle(MixAnswer(0, 1, 87, 0, {{80, 3}, {83, 1}}, 1));
  EXPECT_EQ(manager.mySecretItem, (GardenItemList{{80, 6}, {83, 2}, {87, 3}}));
  EXPECT_THAT(calls, ElementsAre("SecretMixReset", "LoadMixMenu"));
}

TEST_F(SecretMixHandlers, ARunningSequenceTakesThisUsersAnswersOnly) {
  const struct {
    const char* name;
    bool optimized;
    Bytes answer;
    std::vector<std::string> calls;
  } cases[] = {
      {"a product", true, MixAnswer(1, 2, 92, 0, {{87, 1}}, 1), {"MixGainReward(92, 1)"}},
      {"Dens before the good",
       true,
       MixAnswer(1, 2, 0, 500, {{87, 1}}, 0),
       {"MixGainReward(0, 500)"}},
      {"the partner's unit", true, MixAnswer(0, 2, 92, 0, {{87, 1}}, 1), {}},
      {"an auto-mix run",
       false,
       MixAnswer(1, 2, 270, 0, {{87, 1}}, 1),
       {"AutoMixGainReward(270, 1)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Calls pile up over the cases, so the list is emptied to compare one answer at a time.
    // Exactly one of the two flags is then set.
    calls.clear();
    screens.mixRunning = c.optimized;
    screens.autoMix.running = !c.optimized;
    Handle(c.answer);
    EXPECT_EQ(calls, c.calls);
  }
}

// Only the mix screen is marked as running, yet both screens are told to stop.
TEST_F(SecretMixHandlers, ARefusalResetsThePanelTellsTheCodeAndEndsTheRuns) {
  screens.mixRunning = true;
  const GardenItemList before = manager.mySecretItem;
  Handle(ServerMessage(60).Byte(24).Build());
  EXPECT_EQ(manager.mySecretItem, before);
  EXPECT_EQ(garden.profile->userInfo.dwUserDen, 1000u);
  EXPECT_THAT(calls, ElementsAre("SecretMixReset",
                                 "ShowMessage([Garden Server] [Secret Combine] Code 24, true)",
                                 "MixStop", "AutoMixStop"));
}

// The payload ends after the mode byte, so the read fails before an item or a screen is touched.
TEST_F(SecretMixHandlers, AShortAnswerChangesNothing) {
  const GardenItemList before = manager.mySecretItem;
  Handle(ServerMessage(60).Byte(0).Byte(1).Byte(1).Build());
  EXPECT_EQ(manager.mySecretItem, before);
  EXPECT_THAT(calls, IsEmpty());
}

}  // namespace
}  // namespace bloomlet::garden
