/*
 * Runs the garden slot machine's panel from choice to spin to recharge, while the outcome stays
 * with the server. A spin method checks the counter and starts an animation; the animation's end
 * event lands in a Finish method, which marks the result as awaited and sends the request.
 * Recharges go through a popup that fixes which machine is meant before ConfirmRechargeGacha sends
 * the request. The counters come from GardenServerManager's gardenInfo and are not changed here,
 * so the labels move only when UpdateGachaCountText runs again.
 */
#include "economy/gachapon_manager.h"

#include <string>

#include "access/i_action_manager.h"
#include "access/i_message_box.h"
#include "base/log.h"
#include "data/components/auxiliary_data.h"
#include "engine/animator.h"
#include "engine/button.h"
#include "engine/format.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "garden_protocol/garden_actions.h"
#include "garden_protocol/garden_server_manager.h"

namespace bloomlet::economy {

namespace {

void Show(const engine::Ref<engine::Node>& node, bool show) {
  if (node) {
    node->SetActive(show);
  }
}

// A count of 0 also turns the button off, so an empty spin or recharge cannot be started from it.
// Label and button are each optional.
void Count(const engine::Ref<engine::Text>& text, const engine::Ref<engine::Button>& button,
           std::uint8_t count) {
  if (text) {
    text->SetText(std::to_string(count));
  }
  if (button) {
    button->SetInteractable(count != 0);
  }
}

// "#,##": thousands separated.
std::string Price(std::uint32_t value) {
  return engine::FormatGrouped(static_cast<std::int64_t>(value));
}

}  // namespace

// Garden code reaches this object through IGachaponManager. OnDestroyed withdraws the same
// pointer, so the registration does not outlive the object.
void GachaponManager::OnAwake() {
  scene().Provide<garden::IGachaponManager>(this);
}

void GachaponManager::OnDestroyed() {
  scene().Withdraw<garden::IGachaponManager>(this);
}

void GachaponManager::Start() {
  if (gachaponAnimClips.empty()) {
    Log::Warning("[Gachapon Manager] Gachapon Animation Clips is not setup!");
  }
  for (std::size_t i = 0; i < gachaponAnimClips.size(); ++i) {
    if (!gachaponAnimClips[i]) {
      Log::Warning("[Gachapon Manager] Gachapon Animation Clip " + std::to_string(i) +
                   " is not setup!");
    }
  }
}

bool GachaponManager::IsOpen() const {
  return gachaponPanel && gachaponPanel->activeSelf();
}

void GachaponManager::ShowGachapon(bool show) {
  engine::Scene& s = scene();
  if (!show) {
    // Closing drops the wait for a result even if the panel is already hidden. The cancel icon
    // goes out only when the panel was open, so a second close sends nothing.
    awaitingResult_ = false;
    if (IsOpen()) {
      Show(gachaponPanel, false);
      s.Use<garden::IGardenRequests>([](garden::IGardenRequests& r) { r.SendCancelIcon(); });
    }
    return;
  }
  s.Use<access::IActionManager>([](access::IActionManager& a) { a.ResetActionState(); });
  // The panel must be active before ResetGachapon: UpdateGachaCountText returns early while IsOpen
  // is false, and the counters would keep their old text.
  Show(gachaponPanel, true);
  ResetGachapon();
  s.Use<garden::IGardenRequests>([](garden::IGardenRequests& r) {
    r.SendUserAction(true, garden::USERACTION_ACTION, garden::ACTION_GACHAPON);
    r.SendRequestNewGardenInfo();
  });
}

// Back to the choice screen, with both spin animations and the recharge popup hidden and the wait
// for a result ended. The normal machine's animator is switched off here and on again by
// StartGacha.
void GachaponManager::ResetGachapon() {
  awaitingResult_ = false;
  UpdateGachaCountText();
  if (gachaponAnimator) {
    gachaponAnimator->SetEnabled(false);
  }
  Show(gachaponRestPicture, true);
  Show(gachaponChoice, true);
  Show(gachaponAnim, false);
  Show(gachaponGoldenAnim, false);
  Show(rechargePopup, false);
}

void GachaponManager::UpdateGachaCountText() {
  const auto* garden = garden::GardenServerManager::Instance(scene());
  if (!IsOpen() || garden == nullptr) {
    return;
  }
  const garden::UserGardenInfo& info = garden->gardenInfo;
  Count(txtGachaCount, btnGacha, info.byGachaCount);
  Count(txtGachaRecharge, btnGachaRecharge, info.byGachaRecharge);
  Count(txtGachaGoldCount, btnGachaGold, info.byGachaGoldCount);
  Count(txtGachaGoldRecharge, btnGachaGoldRecharge, info.byGachaGoldRecharge);
}

// Unlike ShowGachapon(false), this sends no cancel icon and leaves awaitingResult_ alone, so
// AwaitsSpinResult still reports a spin whose result is due.
void GachaponManager::SuspendGacha() {
  Show(gachaponPanel, false);
}

// Starts only the animation. The result is requested in FinishAnimation, and the spin count is not
// lowered here. Missing garden data counts as no spins left.
void GachaponManager::StartGacha() {
  const auto* garden = garden::GardenServerManager::Instance(scene());
  if (garden == nullptr || garden->gardenInfo.byGachaCount == 0) {
    scene().Use<access::IMessageBox>(
        [](access::IMessageBox& box) { box.ShowMessage("Insufficient Gacha Spins!", true); });
    return;
  }
  Show(gachaponChoice, false);
  Show(gachaponAnim, true);
  if (gachaponAnimator) {
    // The controller is swapped before the animator is enabled and played, so "Gacha" starts in
    // the chosen set. Without any sets the animator keeps the controller it has.
    if (!gachaponAnimClips.empty()) {
      const int pick = scene().random().Range(0, static_cast<int>(gachaponAnimClips.size()));
      gachaponAnimator->SetController(gachaponAnimClips[pick]);
    }
    gachaponAnimator->SetEnabled(true);
    gachaponAnimator->Play("Gacha", 0);
  }
  Show(gachaponRestPicture, false);
}

void GachaponManager::StartGoldenGacha() {
  const auto* garden = garden::GardenServerManager::Instance(scene());
  if (garden == nullptr || garden->gardenInfo.byGachaGoldCount == 0) {
    scene().Use<access::IMessageBox>(
        [](access::IMessageBox& box) { box.ShowMessage("Insufficient Gacha Spins!", true); });
    return;
  }
  // The golden machine has a single animation, so no controller is picked, and the rest picture
  // stays as it is.
  Show(gachaponChoice, false);
  Show(gachaponGoldenAnim, true);
  if (gachaponGoldenAnimator) {
    gachaponGoldenAnimator->Play("Golden", 0);
  }
}

void GachaponManager::FinishAnimation() {
  // Set before the request goes out, so that an answer handled at once already finds
  // AwaitsSpinResult true.
  awaitingResult_ = true;
  scene().Use<garden::IGardenRequests>([](garden::IGardenRequests& r) { r.SendGardenGacha(); });
}

void GachaponManager::FinishGoldenAnimation() {
  awaitingResult_ = true;
  scene().Use<garden::IGardenRequests>([](garden::IGardenRequests& r) { r.SendGachaGolden(); });
}

std::uint32_t GachaponManager::RechargeDens(std::int32_t allowance, std::uint8_t rechargesLeft) {
  // The index is the number of recharges already used. With an allowance of 5 and 3 left, k is 2
  // and the price 400,000. From the seventh used recharge on, the last price of 5,000,000 holds.
  // More recharges left than the allowance gives a negative difference, which wraps to a huge
  // unsigned value and also ends at the last price.
  const auto k = static_cast<std::uint32_t>(allowance - static_cast<std::int32_t>(rechargesLeft));
  return k < kRechargeDens.size() - 1 ? kRechargeDens[k] : kRechargeDens.back();
}

// Without garden data the answer is the highest price. Without the recharge table the allowance is
// 0, so any recharge left also leads to the highest price.
std::uint32_t GachaponManager::GetDenCost() const {
  const auto* garden = garden::GardenServerManager::Instance(scene());
  const auto* table = data::GardenRechargeData::Instance(scene());
  if (garden == nullptr) {
    return kRechargeDens.back();
  }
  const std::int32_t allowance =
      table != nullptr ? table->GetGardenGachaRechargeAllowance(garden->gardenInfo.dwGardenPoint)
                       : 0;
  return RechargeDens(allowance, garden->gardenInfo.byGachaRecharge);
}

void GachaponManager::ShowRechargeGachaPopup() {
  const auto* garden = garden::GardenServerManager::Instance(scene());
  const std::uint8_t left = garden != nullptr ? garden->gardenInfo.byGachaRecharge : 0;
  if (left == 0) {
    scene().Use<access::IMessageBox>([](access::IMessageBox& box) {
      box.ShowErrorMessage("Error recharging. You have insufficient recharge.", true);
    });
    return;
  }
  // ConfirmRechargeGacha takes no argument and reads this flag, so it has to match the text before
  // the popup opens.
  bIsGoldenRecharge = false;
  if (txtRechargeMessage) {
    txtRechargeMessage->SetText(engine::FormatText(
        "The Garden Slot Machine recharge cost {0} DENs.\nWould you like to recharge?\nYou still "
        "have {1} remaining charges.",
        {Price(GetDenCost()), std::to_string(left)}));
  }
  ShowGachaRechargePopup(true);
}

void GachaponManager::ShowRechargeGachaGoldenPopup() {
  const auto* garden = garden::GardenServerManager::Instance(scene());
  const std::uint8_t left = garden != nullptr ? garden->gardenInfo.byGachaGoldRecharge : 0;
  if (left == 0) {
    scene().Use<access::IMessageBox>([](access::IMessageBox& box) {
      box.ShowErrorMessage("Error recharging. You have insufficient recharge.", true);
    });
    return;
  }
  bIsGoldenRecharge = true;
  if (txtRechargeMessage) {
    txtRechargeMessage->SetText(engine::FormatText(
        "The Garden Gold Slot Machine recharge cost {0} Cash.\nWould you like to recharge?\nYou "
        "still have {1} remaining charges.",
        {Price(kGoldenRechargeCash), std::to_string(left)}));
  }
  ShowGachaRechargePopup(true);
}

// False tells the caller that the panel is closed and that no message was shown here.
bool GachaponManager::ShowRechargeRefusal(const std::string& text) {
  if (!IsOpen()) {
    return false;
  }
  scene().Use<access::IMessageBox>(
      [&text](access::IMessageBox& box) { box.ShowErrorMessage(text, true); });
  return true;
}

void GachaponManager::ShowGachaRechargePopup(bool show) {
  Show(rechargePopup, show);
}

void GachaponManager::ConfirmRechargeGacha() {
  ShowGachaRechargePopup(false);
  const bool golden = bIsGoldenRecharge;
  scene().Use<garden::IGardenRequests>(
      [golden](garden::IGardenRequests& r) { r.SendRefilGacha(golden); });
}

}  // namespace bloomlet::economy
