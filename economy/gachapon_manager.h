#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine/singleton.h"
#include "garden_protocol/i_gachapon_manager.h"

namespace bloomlet::engine {
class Animator;
class Button;
class Node;
class Text;
struct AnimationSet;
}  // namespace bloomlet::engine

namespace bloomlet::economy {

// The garden slot machine: a normal and a golden machine, their counters,
// spins and recharges. The spin animations' end events ask the server for
// the result.
class GachaponManager : public engine::Singleton<GachaponManager>, public garden::IGachaponManager {
 public:
  static constexpr std::uint32_t kGoldenRechargeCash = 3500;
  static constexpr std::array<std::uint32_t, 8> kRechargeDens{50000,   200000,  400000,  1000000,
                                                              2000000, 3000000, 4000000, 5000000};

  // Which machine the open recharge popup is for.
  bool bIsGoldenRecharge = false;

  engine::Ref<engine::Node> gachaponPanel;
  engine::Ref<engine::Node> gachaponChoice;
  engine::Ref<engine::Node> gachaponAnim;
  engine::Ref<engine::Animator> gachaponAnimator;
  engine::Ref<engine::Node> gachaponGoldenAnim;
  engine::Ref<engine::Animator> gachaponGoldenAnimator;
  engine::Ref<engine::Node> gachaponRestPicture;
  engine::Ref<engine::Node> rechargePopup;
  engine::Ref<engine::Text> txtRechargeMessage;
  engine::Ref<engine::Text> txtGachaCount;
  engine::Ref<engine::Text> txtGachaRecharge;
  engine::Ref<engine::Text> txtGachaGoldCount;
  engine::Ref<engine::Text> txtGachaGoldRecharge;
  engine::Ref<engine::Button> btnGacha;
  engine::Ref<engine::Button> btnGachaRecharge;
  engine::Ref<engine::Button> btnGachaGold;
  engine::Ref<engine::Button> btnGachaGoldRecharge;
  std::vector<std::shared_ptr<const engine::AnimationSet>> gachaponAnimClips;

  void ShowGachapon(bool show);
  void ResetGachapon() override;
  void UpdateGachaCountText() override;
  void SuspendGacha() override;
  bool AwaitsSpinResult() const override { return awaitingResult_; }
  bool ShowRechargeRefusal(const std::string& text) override;
  void StartGacha();
  void StartGoldenGacha();
  void ShowRechargeGachaPopup();
  void ShowRechargeGachaGoldenPopup();
  void ConfirmRechargeGacha();
  void ShowGachaRechargePopup(bool show);
  // The normal machine's next recharge price in Dens.
  std::uint32_t GetDenCost() const;
  // The price for an allowance and the recharges left.
  static std::uint32_t RechargeDens(std::int32_t allowance, std::uint8_t rechargesLeft);

  // End events of the spin animations.
  void FinishAnimation();
  void FinishGoldenAnimation();

  bool IsOpen() const;

  void Start() override;

 protected:
  void OnAwake() override;
  void OnDestroyed() override;

 private:
  bool awaitingResult_ = false;
};

}  // namespace bloomlet::economy
