/*
 * Fills one reused panel with the picture, name, quantity and price of the rewards the player
 * gains. Coupon rewards enter through GainReward, wait in rewardList and are taken out one at a
 * time by LoadNextItem, while slot machine rewards enter through GainGachaReward and go onto the
 * panel at once, past the queue. Both paths store the reward in the panel first, because the
 * loaders read it from there. OnRewardShown is raised after the loader has run, so listeners see a
 * filled panel. The scene offers this object as its garden::IRewardDisplay between OnAwake and
 * OnDestroyed.
 */
#include "economy/reward_manager.h"

#include <string>

#include "access/i_message_box.h"
#include "base/log.h"
#include "data/components/accessories_data.h"
#include "data/components/auxiliary_data.h"
#include "data/components/item_data.h"
#include "data/components/management_data.h"
#include "data/components/plant_data.h"
#include "economy/gachapon_manager.h"
#include "economy/i_garden_page.h"
#include "engine/animator.h"
#include "engine/format.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/text.h"

namespace bloomlet::economy {

namespace {

// A panel may lack some of its parts, so an unset one is skipped here instead of being checked in
// every loader.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) {
    text->SetText(value);
  }
}

void ShowText(const engine::Ref<engine::Text>& text, bool show) {
  if (text) {
    text->node().SetActive(show);
  }
}

void SetPicture(Reward& panel, std::shared_ptr<const engine::Sprite> sprite) {
  if (panel.itemImage) {
    // The null test has to come before the move, which leaves `sprite` empty. A null sprite hides
    // the picture's node.
    panel.itemImage->node().SetActive(sprite != nullptr);
    panel.itemImage->SetSprite(std::move(sprite));
  }
}

// Plays `animation` on the panel's animator; none hides it.
void PlayAnimation(Reward& panel, const std::shared_ptr<const engine::AnimationSet>& animation) {
  if (!panel.animator) {
    return;
  }
  // Hiding leaves the old controller in place. Showing calls SetController even for the set
  // already in use, which restarts it from its default state.
  panel.animator->node().SetActive(animation != nullptr);
  if (animation) {
    panel.animator->SetController(animation);
  }
}

// "#,#": thousands separators.
std::string Cost(std::int64_t amount) {
  return engine::FormatGrouped(amount);
}

}  // namespace

void RewardManager::OnAwake() {
  scene().Provide<garden::IRewardDisplay>(this);
}

void RewardManager::OnDestroyed() {
  scene().Withdraw<garden::IRewardDisplay>(this);
}

// Finds the Reward under GainItem once and keeps it in `reward`; the search is repeated only while
// that reference is empty. Callers must handle null, which follows a logged warning when GainItem
// is unset or holds no Reward.
Reward* RewardManager::Panel() {
  if (!GainItem) {
    Log::Warning("[Reward Manager] Gain Item is not setup. Unable to load item!");
    return nullptr;
  }
  if (!reward) {
    reward = GainItem->GetComponentInChildren<Reward>(true);
  }
  if (!reward) {
    Log::Warning("[Reward Manager] Cannot obtain Reward Component!");
    return nullptr;
  }
  return reward.get();
}

// This also tells GainReward whether the panel is busy: while it is true, new coupon rewards only
// join the queue.
bool RewardManager::IsShowing() const {
  return GainItem && GainItem->activeSelf();
}

void RewardManager::ShowPanel(bool show) {
  if (GainItem) {
    GainItem->SetActive(show);
  }
}

void RewardManager::GainReward(bool isMe, RewardType rewardType, std::uint8_t byID,
                               std::uint8_t page, std::uint32_t dwDenAmount,
                               std::uint16_t wHeartAmount, std::uint32_t dwItemSN,
                               std::uint16_t wItemPeriod, std::uint8_t byGender) {
  bool samePage = true;
  // With no IGardenPage in the scene there is nothing to compare, and the page counts as the same
  // one.
  if (const auto* garden = scene().Find<IGardenPage>()) {
    samePage = garden->IsGardenSamePage(page);
  }
  // Rewards of other players or for another garden page are dropped here and never reach the
  // queue.
  if (!isMe || !samePage) {
    return;
  }
  rewardList.push_back(
      {byID, rewardType, dwDenAmount, wHeartAmount, dwItemSN, wItemPeriod, byGender});
  // An open panel, whether it shows a coupon or a slot machine reward, is left as it is and the
  // new entry waits for a later LoadNextItem(false). The panel is opened before loading, since
  // LoadNextItem closes it again if it finds no Reward component.
  if (!IsShowing()) {
    ShowPanel(true);
    LoadNextItem(false);
  }
}

void RewardManager::LoadNextItem(bool isGacha) {
  Reward* panel = Panel();
  // A slot machine reward never came from the queue, so closing it takes nothing out of
  // rewardList, even when coupon rewards are waiting there.
  if (rewardList.empty() || isGacha || panel == nullptr) {
    ShowPanel(false);
    if (isGacha) {
      if (auto* machine = GachaponManager::Instance(scene())) {
        machine->ShowGachapon(true);
      }
    }
    return;
  }
  // The entry is copied into the panel before pop_front destroys it. The loaders then work on the
  // panel's own copy.
  panel->data = rewardList.front();
  rewardList.pop_front();
  LoadItem(*panel);
  OnRewardShown(*panel);
}

// Drops the waiting rewards along with the one on show. If the queue were kept, its old entries
// would be shown first at the next GainReward.
void RewardManager::CancelReward() {
  rewardList.clear();
  ShowPanel(false);
}

void RewardManager::LoadItem(Reward& panel) {
  // The panel still carries the last reward, so its digits, slot machine mark and animation are
  // removed before the new one is filled in.
  panel.ClearNumberHolder();
  panel.bIsGachaItem = false;
  PlayAnimation(panel, nullptr);
  const RewardData& data = panel.data;
  switch (data.rewardType) {
    case RewardType::Dens:
    case RewardType::Hearts: {
      // Both kinds show their amount as digit pictures and not in txtQuantity. A reward of 250
      // dens, for example, hides quantity and cost, starts denAnimatorController and calls
      // DisplayNumber with 250 at denNPos.
      const bool dens = data.rewardType == RewardType::Dens;
      SetPicture(panel, nullptr);
      SetText(panel.txtName, dens ? "Dens Reward" : "Couple Point Item");
      ShowText(panel.txtQuantity, false);
      ShowText(panel.txtCost, false);
      SetText(panel.txtDescription, dens ? "Congratulations! Gained bonus Den Item."
                                         : "Congratulations! Gained bonus Couple Point Item.");
      PlayAnimation(panel, dens ? denAnimatorController : coupleAnimatorController);
      panel.DisplayNumber(dens ? data.dwDenAmount : data.wHeartAmount,
                          dens ? panel.denNPos : panel.coupleNPos);
      break;
    }
    case RewardType::Item:
      LoadAvatarItem(panel);
      break;
    case RewardType::Seed:
      LoadSeed(panel);
      break;
    case RewardType::Garden:
      break;
  }
}

// Serves coupon items and most slot machine items alike. It reads only dwItemSN and wItemPeriod
// from the panel, so both must be set beforehand. Without AvatarData the name is empty and both
// prices are 0.
void RewardManager::LoadAvatarItem(Reward& panel) {
  const RewardData& data = panel.data;
  const auto* avatars = data::AvatarData::Instance(scene());
  const int sn = static_cast<int>(data.dwItemSN);
  const std::string name = avatars != nullptr ? avatars->GetAvatarName(sn) : std::string();
  const std::int64_t cash = avatars != nullptr ? avatars->GetAvatarCash(sn) : 0;
  const std::int64_t den = avatars != nullptr ? avatars->GetAvatarDen(sn) : 0;
  SetText(panel.txtName, name);
  SetText(panel.txtDescription, "Congratulations! Gained bonus " + name + ".");
  ShowText(panel.txtQuantity, true);
  ShowText(panel.txtCost, true);
  const std::string period = std::to_string(data.wItemPeriod);
  if (data.dwItemSN == kDensX2SN) {
    SetPicture(panel, itemDensX2);
    SetText(panel.txtQuantity, period + " Ticket");
    // The price shown is six times the table's cash price, so a table price of 5 reads "30 Cash".
    // The period is used as the number of tickets here.
    SetText(panel.txtCost, Cost(6 * cash) + " Cash");
  } else if (cash < 2) {
    // A cash price of 0 or 1 counts as no cash price, so the item is shown with its den price and
    // no time limit. With cash 1 and den 12000 the panel reads "Indefinite" and "12,000 Dens";
    // with cash 30 and a period of 7 it reads "7 Days" and "30 Cash".
    SetPicture(panel, itemBox);
    SetText(panel.txtQuantity, "Indefinite");
    SetText(panel.txtCost, Cost(den) + " Dens");
  } else {
    SetPicture(panel, itemBox);
    SetText(panel.txtQuantity, period + " Days");
    SetText(panel.txtCost, Cost(cash) + " Cash");
  }
}

void RewardManager::LoadSeed(Reward& panel) {
  const auto* plants = data::PlantData::Instance(scene());
  const data::PlantCSVData* seed =
      plants != nullptr ? plants->GetPlantCSVData(static_cast<int>(panel.data.dwItemSN)) : nullptr;
  if (seed == nullptr) {
    return;
  }
  SetText(panel.txtName, seed->name);
  SetPicture(panel, scene().resources().LoadSprite("Sprites/Plants/" + seed->fileName));
  ShowText(panel.txtQuantity, true);
  ShowText(panel.txtCost, true);
  SetText(panel.txtQuantity, "1 Qty");
  // The threshold is the same as for avatar items: a cash price of 1 still shows the den price,
  // and 2 is the first to show as cash.
  SetText(panel.txtCost, seed->cash > 1 ? Cost(seed->cash) + " Cash" : Cost(seed->den) + " Dens");
}

void RewardManager::GainGachaReward(RewardType rewardType, std::uint32_t dwItemSN,
                                    std::uint32_t dwItemDuration, std::uint32_t dwItemCount) {
  ShowPanel(true);
  Reward* panel = Panel();
  if (panel == nullptr) {
    return;
  }
  // Starting from an empty RewardData keeps the amounts, period and ID of an earlier coupon reward
  // out of this one.
  panel->data = RewardData{};
  panel->data.rewardType = rewardType;
  panel->data.dwItemSN = dwItemSN;
  // Couple points arrive as an item count, but LoadGachaAvatarItem draws its digits from
  // wHeartAmount, so the count is moved there.
  if (dwItemSN == kCouplePointsSN) {
    panel->data.wHeartAmount = static_cast<std::uint16_t>(dwItemCount);
  }
  panel->dwItemDuration = dwItemDuration;
  panel->dwItemCount = dwItemCount;
  LoadGachaItem(*panel);
  OnRewardShown(*panel);
}

void RewardManager::LoadGachaItem(Reward& panel) {
  panel.ClearNumberHolder();
  panel.bIsGachaItem = true;
  // Only couple points play one; the last reward's must not stay on.
  PlayAnimation(panel, nullptr);
  if (panel.data.rewardType == RewardType::Garden) {
    LoadGardenGood(panel);
  } else if (panel.data.rewardType == RewardType::Item) {
    LoadGachaAvatarItem(panel);
  }
}

void RewardManager::LoadGardenGood(Reward& panel) {
  const int sn = static_cast<int>(panel.data.dwItemSN);
  const std::string count = std::to_string(panel.dwItemCount);
  std::string name;
  std::string picture;
  std::string quantity;
  const auto* goods = data::ManagementData::Instance(scene());
  const auto* items = data::ItemData::Instance(scene());
  const auto* accessories = data::AccessoriesData::Instance(scene());
  const auto* plants = data::PlantData::Instance(scene());
  // The serial number alone does not tell which table it belongs to, so the tables are tried in
  // turn: managements, items, accessories, plants. The first match wins, which makes this order
  // matter for a number found in more than one. A table that is not available is passed over.
  if (const auto* good = goods != nullptr ? goods->GetManagementCSVData(sn) : nullptr) {
    name = good->name;
    picture = "Sprites/Managements/" + good->fileName;
    // This one good reads "1 Qty" whatever the count; another good with a count of 3 reads "3
    // Qty".
    quantity = panel.data.dwItemSN == kTimedGoodSN ? "1 Qty" : count + " Qty";
  } else if (const auto* item = items != nullptr ? items->GetItemCSVData(sn) : nullptr) {
    name = item->name;
    picture = "Sprites/Items/" + item->fileName;
    // Items are the only group here measured by duration, so 7 gives "7 Days" and the count is not
    // shown.
    quantity = std::to_string(panel.dwItemDuration) + " Days";
  } else if (const auto* accessory =
                 accessories != nullptr ? accessories->GetAccessoriesCSVData(sn) : nullptr) {
    name = accessory->name;
    picture = "Sprites/Accessories/" + accessory->fileName;
    quantity = count + " Qty";
  } else if (const auto* seed = plants != nullptr ? plants->GetPlantCSVData(sn) : nullptr) {
    name = seed->name;
    picture = "Sprites/Plants/" + seed->fileName;
    quantity = count + " Qty";
  } else {
    const std::string text =
        "Error in loading Garden Gachapon Data [Item: " + std::to_string(sn) + "]";
    scene().Use<access::IMessageBox>(
        [&text](access::IMessageBox& box) { box.ShowMessage(text, true); });
    return;
  }
  SetText(panel.txtName, name);
  SetText(panel.txtDescription, "Congratulations! Gained bonus " + name + ".");
  SetPicture(panel, scene().resources().LoadSprite(picture));
  ShowText(panel.txtQuantity, true);
  SetText(panel.txtQuantity, quantity);
  ShowText(panel.txtCost, false);
}

void RewardManager::LoadGachaAvatarItem(Reward& panel) {
  const std::uint32_t sn = panel.data.dwItemSN;
  // Couple points have no price or name lookup: they get the same look as a Hearts coupon, with
  // the amount in digit pictures.
  if (sn == kCouplePointsSN) {
    SetPicture(panel, nullptr);
    SetText(panel.txtName, "Couple Point Item");
    SetText(panel.txtDescription, "Congratulations! Gained bonus Couple Point Item.");
    ShowText(panel.txtQuantity, false);
    ShowText(panel.txtCost, false);
    PlayAnimation(panel, coupleAnimatorController);
    panel.DisplayNumber(panel.data.wHeartAmount, panel.coupleNPos);
    return;
  }
  if (sn != kCouplePointX2SN && sn != kExpX2SN) {
    // LoadAvatarItem takes its period from the coupon field, so the spin's duration must be copied
    // there first. A duration of 30 then reads "30 Days" for an item with a cash price of 2 or
    // more.
    panel.data.wItemPeriod = static_cast<std::uint16_t>(panel.dwItemDuration);
    LoadAvatarItem(panel);
    return;
  }
  const auto* avatars = data::AvatarData::Instance(scene());
  const int key = static_cast<int>(sn);
  const std::string name = avatars != nullptr ? avatars->GetAvatarName(key) : std::string();
  const std::int64_t cash = avatars != nullptr ? avatars->GetAvatarCash(key) : 0;
  SetText(panel.txtName, name);
  SetText(panel.txtDescription, "Congratulations! Gained bonus " + name + ".");
  // Only the two serial numbers let through above get here, so whatever is not kCouplePointX2SN is
  // kExpX2SN.
  SetPicture(panel, sn == kCouplePointX2SN ? itemCouplePointX2 : itemExpX2);
  ShowText(panel.txtQuantity, true);
  ShowText(panel.txtCost, true);
  // These two are counted in tickets from dwItemCount, not from the duration, and are priced at
  // six times the table's cash price.
  SetText(panel.txtQuantity, std::to_string(panel.dwItemCount) + " Ticket");
  SetText(panel.txtCost, Cost(6 * cash) + " Cash");
}

}  // namespace bloomlet::economy
