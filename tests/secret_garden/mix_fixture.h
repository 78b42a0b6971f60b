#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "access/i_message_box.h"
#include "engine/clock.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "garden_protocol/garden_server_manager.h"
#include "garden_protocol/i_secret_reward_display.h"
#include "secret_garden/secret_auto_mix_manager.h"
#include "secret_garden/secret_mix_manager.h"
#include "support/recording_garden_requests.h"

namespace bloomlet::secret_garden::testing {

// Goods of the fixture's catalogues and recipes.
inline constexpr std::uint32_t kRosemary = 80;
inline constexpr std::uint32_t kDew = 83;
inline constexpr std::uint32_t kPollen = 84;
inline constexpr std::uint32_t kEssence = 87;  // 2 rosemary + 1 dew, mode 1
inline constexpr std::uint32_t kBooster = 92;  // 1 essence + 2 dew, mode 2
inline constexpr std::uint32_t kSachet = 76;   // 2 rosemary + 3 pollen, mode 1
inline constexpr std::uint32_t kSeed = 270;

struct ShownMessage {
  std::string text;
  bool confirm = false;
};

class RecordingMessageBox final : public access::IMessageBox {
 public:
  std::vector<ShownMessage> shown;
  int closes = 0;
  void ShowMessage(const std::string& m, bool confirm) override { shown.push_back({m, confirm}); }
  void ShowErrorMessage(const std::string& m, bool confirm) override {
    shown.push_back({"Error: " + m, confirm});
  }
  void CloseMessage() override { ++closes; }
  std::vector<std::string> Texts() const;
};

// What the mixing screens queued on the secret reward panel.
class RecordingRewards final : public garden::ISecretRewardDisplay {
 public:
  std::vector<std::string> queued;
  void GainReward(bool isMe, std::uint8_t id, std::uint32_t sn, std::uint32_t dens,
                  bool mixing) override;
  void CancelReward() override { queued.push_back("CancelReward"); }
};

// A scene with the garden records, a small catalogue and recipe table, the
// mixing and auto-mixing screens with their parts, recorded requests,
// messages and rewards; the first frame has run. Time steps in frames of
// 0.05 s.
class MixTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.05;
  static constexpr double kAnimationSeconds = 1.0;

  MixTest();
  ~MixTest() override;

  void Frame(double seconds = kFrame);
  void Run(double seconds);
  void Own(garden::GardenItemList items) { garden->mySecretItem = std::move(items); }
  // Confirms the panel's mix and lets the mix animation end.
  void MixAndAnimate();
  // The digits drawn under amount (or shortage) holder `slot`; "-" when the
  // holder is hidden.
  std::string Amount(int slot) const;
  std::string ShortageShown(int slot) const;
  std::vector<std::string> CombinesSent() const;
  std::vector<double> CombineTimes() const;

  bloomlet::testing::RecordingGardenRequests requests;
  RecordingMessageBox messageBox;
  RecordingRewards rewards;
  engine::Scene scene;
  garden::GardenServerManager* garden = nullptr;
  SecretMixManager* mix = nullptr;
  SecretAutoMixManager* autoMix = nullptr;
};

}  // namespace bloomlet::secret_garden::testing
