/*
 * Drives the daily love check: it draws the couple's state from gardenInfo, sends the user's mark
 * and message, and plays what the server reports back. LoadMarkData is the one place that turns
 * the state into visible nodes, and it does nothing while the panel is closed. A mark goes out
 * through SendMarkHeart, while PlayMarkAnimation and ReceiveMarkReward are the incoming side. When
 * a mark animation ends, its event calls PlayHeartGlow. MayMark decides whether a partner's button
 * is live, both on redraw and after a click.
 */
#include "economy/mark_manager.h"

#include <algorithm>
#include <string>

#include "access/dz_server_info.h"
#include "access/i_action_manager.h"
#include "access/i_message_box.h"
#include "base/log.h"
#include "economy/mark_reward.h"
#include "engine/animation_set.h"
#include "engine/animator.h"
#include "engine/button.h"
#include "engine/input_field.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "garden_protocol/garden_server_manager.h"

namespace bloomlet::economy {

namespace {

void Show(const engine::Ref<engine::Node>& node, bool show) {
  if (node) {
    node->SetActive(show);
  }
}

// The profile is read under its own lock, which is held until the return value has been copied.
// Without a profile the result is 0, which matches neither Gender value, so EntryOf finds no entry
// and MayMark is false.
std::uint8_t UserGender(const engine::Scene& scene) {
  const auto* profile = access::DZServerInfo::Instance(scene);
  if (profile == nullptr) {
    return 0;
  }
  const auto lock = profile->Lock();
  return profile->userInfo.byUserGender;
}

std::string GenderName(MarkManager::Gender gender) {
  return std::to_string(static_cast<int>(gender));
}

}  // namespace

void MarkManager::OnAwake() {
  scene().Provide<garden::IMarkManager>(this);
}

void MarkManager::OnDestroyed() {
  scene().Withdraw<garden::IMarkManager>(this);
}

void MarkManager::Start() {
  for (const MarkData& entry : markData) {
    if (!entry.btnClick) {
      Log::Warning("[Mark Manager] Button Click " + GenderName(entry.gender) + " is not setup");
    }
  }
  if (!markObj) {
    Log::Warning("[Mark Manager] Mark Object is not setup!");
  }
}

bool MarkManager::IsOpen() const {
  return markObj && markObj->activeSelf();
}

// Each marked day raises the mask by 5.625 from -62: day 0 gives -62, day 8 gives -17 and day 23
// gives 67.375. From day 24 LoadMarkData shows heartMax instead and leaves the mask alone.
float MarkManager::HeartFillY(std::uint8_t byDay) {
  return heartFillStart + heartFillAdd * static_cast<float>(byDay);
}

MarkManager::MarkData* MarkManager::EntryOf(std::uint8_t gender) {
  for (MarkData& entry : markData) {
    if (static_cast<std::uint8_t>(entry.gender) == gender) {
      return &entry;
    }
  }
  return nullptr;
}

void MarkManager::ShowMark(bool show) {
  auto* garden = garden::GardenServerManager::Instance(scene());
  if (garden == nullptr || !garden->gardenInfo.IsHaveDiaryLove) {
    scene().Use<access::IMessageBox>([](access::IMessageBox& box) {
      box.ShowMessage("Please purchase Daily Love Check from Shop before using this feature.",
                      true);
    });
    return;
  }
  // The panel has to be active before LoadMarkData, which returns early while IsOpen is false.
  Show(markObj, show);
  if (show) {
    LoadMarkData();
    scene().Use<access::IActionManager>([](access::IActionManager& a) { a.ResetActionState(); });
    return;
  }
  // On closing, the message is sent only if it differs from the stored one, so just looking at the
  // panel causes no request.
  if (markText && markText->text() != garden->gardenInfo.szDailyMarkMsg) {
    const std::string text = markText->text();
    scene().Use<garden::IGardenRequests>(
        [&text](garden::IGardenRequests& r) { r.SendMarkText(text); });
  }
}

void MarkManager::LoadMarkData() {
  const auto* garden = garden::GardenServerManager::Instance(scene());
  if (!IsOpen() || garden == nullptr) {
    return;
  }
  const garden::UserGardenInfo& info = garden->gardenInfo;
  if (markText) {
    // Set without notifying, so that filling in the stored message does not look like the user's
    // typing to the field's listeners.
    markText->SetTextWithoutNotify(info.szDailyMarkMsg);
  }
  if (dayCount && markReward) {
    // The number is capped at 24, so a day count of 30 still reads 24 beside the full heart.
    markReward->LoadNumber(*dayCount, std::min(info.byDay, kFullDays));
  }
  Show(heartMax, info.byDay >= kFullDays);
  Show(heartNormal, info.byDay < kFullDays);
  if (heartMask && info.byDay < kFullDays) {
    const engine::Vec3 at = heartMask->localPosition();
    heartMask->SetLocalPosition({at.x, HeartFillY(info.byDay), 0});
  }
  for (MarkData& entry : markData) {
    // State 1 means the partner can still mark and state 0 that the mark is done. Any other value
    // shows neither indicator nor done, only the disabled button.
    const std::uint8_t state = entry.gender == Gender::Male ? info.byMaleState : info.byFemaleState;
    Show(entry.indicator, state == 1);
    Show(entry.done, state == 0);
    Show(entry.animButton, state == 1);
    Show(entry.btnDisable, state != 1);
    if (entry.btnClick) {
      entry.btnClick->SetInteractable(MayMark(entry));
    }
  }
}

// Both conditions are needed: the entry must be the user's own gender, and its state must be 1. A
// partner's open mark therefore never enables the user's click.
bool MarkManager::MayMark(const MarkData& entry) const {
  const auto* garden = garden::GardenServerManager::Instance(scene());
  if (garden == nullptr || static_cast<std::uint8_t>(entry.gender) != UserGender(scene())) {
    return false;
  }
  const garden::UserGardenInfo& info = garden->gardenInfo;
  return (entry.gender == Gender::Male ? info.byMaleState : info.byFemaleState) == 1;
}

void MarkManager::SendMarkHeart() {
  MarkData* entry = EntryOf(UserGender(scene()));
  if (entry == nullptr) {
    return;
  }
  // The button goes off at once, so that a quick second tap does not send another mark while the
  // first is under way.
  if (entry->btnClick) {
    entry->btnClick->SetInteractable(false);
    // Back as the day's state has it: once the mark is in, it stays off.
    const auto gender = static_cast<std::uint8_t>(entry->gender);
    Invoke(
        [this, gender] {
          MarkData* again = EntryOf(gender);
          if (again != nullptr && again->btnClick) {
            again->btnClick->SetInteractable(MayMark(*again));
          }
        },
        kButtonRestoreSeconds);
  }
  scene().Use<garden::IGardenRequests>([](garden::IGardenRequests& r) { r.SendAddHeartMark(); });
}

void MarkManager::PlayMarkAnimation(std::uint8_t byGender) {
  MarkData* entry = EntryOf(byGender);
  if (entry == nullptr || !entry->animation) {
    return;
  }
  // The glow from an earlier mark is cleared first, so that it lights up anew when this animation
  // ends.
  Show(heartGlow, false);
  entry->animation->SetActive(true);
  // From the start, also when the last one is still on screen; their end
  // events light the heart.
  for (engine::Animator* animator :
       entry->animation->GetComponentsInChildren<engine::Animator>(true)) {
    if (animator->controller()) {
      animator->Play(animator->controller()->defaultState, 0);
    }
  }
}

void MarkManager::PlayHeartGlow() {
  Show(heartGlow, true);
}

// The reward view waits 1.23 seconds while rewardAnimation plays. The item and quantity are
// captured by value because the call has long returned by then, and markReward is tested only when
// the delay is over.
void MarkManager::ReceiveMarkReward(std::uint16_t itemID, std::uint16_t qty) {
  Show(rewardAnimation, true);
  Invoke(
      [this, itemID, qty] {
        if (markReward) {
          markReward->node().SetActive(true);
          markReward->ShowReward(itemID, qty);
        }
      },
      kRewardDelaySeconds);
}

}  // namespace bloomlet::economy
