/*
 * Queues gained rewards and shows them one after another on a single panel. GainReward adds to
 * rewardList and opens the panel if it is closed; each LoadNextItem, also called by the panel's
 * button, takes the next entry, copies it to the panel and lets LoadItem fill in texts and
 * picture. When the queue is empty the same call closes the panel and, if a mix was among the
 * rewards, has the mix manager reset its shortage numbers.
 */
#include "secret_garden/secret_reward_manager.h"

#include <cctype>
#include <optional>
#include <string>

#include "base/log.h"
#include "data/components/auxiliary_data.h"
#include "data/components/plant_data.h"
#include "engine/format.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "secret_garden/secret_mix_good.h"
#include "secret_garden/secret_mix_manager.h"

namespace bloomlet::secret_garden {

namespace {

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

std::string Grouped(std::uint32_t value) {
  return engine::FormatGrouped(static_cast<std::int64_t>(value));
}

// The description's key: the file name with its first letter in upper case.
std::string DescriptionKey(std::string fileName) {
  if (!fileName.empty()) {
    // std::toupper needs a value in the unsigned char range, hence the inner cast; "rose" becomes
    // "Rose".
    fileName[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(fileName[0])));
  }
  return fileName;
}

}  // namespace

void SecretRewardManager::OnAwake() {
  scene().Provide<garden::ISecretRewardDisplay>(this);
}

void SecretRewardManager::OnDestroyed() {
  scene().Withdraw<garden::ISecretRewardDisplay>(this);
}

SecretReward* SecretRewardManager::Panel() {
  if (!GainItem) {
    Log::Warning("[Reward Manager] Gain Item is not setup. Unable to load item!");
    return nullptr;
  }
  // The component found is kept in reward, so later calls skip the search.
  if (!reward) {
    reward = GainItem->GetComponentInChildren<SecretReward>(true);
  }
  if (!reward) {
    Log::Warning("[Secret Reward Manager] Cannot obtain Reward Component!");
    return nullptr;
  }
  return reward.get();
}

bool SecretRewardManager::IsShowing() const {
  return GainItem && GainItem->activeSelf();
}

void SecretRewardManager::GainReward(bool isMe, std::uint8_t byCouponID, std::uint32_t dwItemSN,
                                     std::uint32_t dens, bool mixing) {
  if (!isMe) {
    return;
  }
  if (mixing) {
    // Set but not cleared here, so a plain reward queued after a mix does not cancel the recount
    // at the end.
    bMixing = true;
  }
  rewardList.push_back({byCouponID, dwItemSN, dens});
  // While the panel is open the reward just waits its turn. A non-null Panel() also guarantees
  // GainItem for the lines below.
  if (!IsShowing() && Panel() != nullptr) {
    GainItem->SetActive(true);
    LoadNextItem();
  }
}

void SecretRewardManager::LoadNextItem() {
  SecretReward* panel = Panel();
  if (panel == nullptr) {
    return;
  }
  if (rewardList.empty()) {
    GainItem->SetActive(false);
    if (bMixing) {
      bMixing = false;
      if (auto* mix = SecretMixManager::Instance(scene())) {
        mix->ResetShortageNumbers();
      }
    }
    return;
  }
  // Copied, since a reference to the front would dangle after pop_front.
  const SecretRewardData next = rewardList.front();
  rewardList.pop_front();
  panel->byID = next.byCouponID;
  panel->dwItemSN = next.dwItemSN;
  panel->dwDenAmount = next.dwDens;
  LoadItem(*panel);
  // Raised after LoadItem, so listeners run once the panel holds the new entry's values.
  OnRewardShown(*panel);
}

void SecretRewardManager::CancelReward() {
  rewardList.clear();
  if (GainItem) {
    GainItem->SetActive(false);
  }
}

void SecretRewardManager::LoadItem(SecretReward& panel) {
  // Digits from an earlier Dens reward go first; item rewards draw none of their own.
  panel.ClearNumberHolder();
  engine::Scene& s = scene();
  if (panel.dwItemSN == 0) {
    if (panel.itemImage) {
      panel.itemImage->SetSprite(panel.imgDens);
    }
    SetText(panel.txtName, "Dens Item");
    ShowText(panel.txtQuantity, false);
    ShowText(panel.txtCost, true);
    SetText(panel.txtCost, Grouped(panel.dwDenAmount) + " Den");
    SetText(panel.txtDescription, "You gained Dens due to failed mixing.");
    panel.DisplayNumber(panel.dwDenAmount);
    return;
  }
  // Mixed goods are searched first; the plant catalogue is the fallback, and its seeds take their
  // picture from "Sprites/Plants/".
  std::optional<SecretMixGood> good = FindMixGood(s, panel.dwItemSN);
  if (!good) {
    const auto* plants = data::PlantData::Instance(s);
    if (const auto* seed = plants != nullptr
                               ? plants->GetPlantCSVData(static_cast<int>(panel.dwItemSN))
                               : nullptr) {
      good = SecretMixGood{seed->name, seed->fileName, "Sprites/Plants/"};
    }
  }
  if (!good) {
    return;
  }
  // The Dens branch hides this text, so it must be shown again for an item.
  ShowText(panel.txtQuantity, true);
  SetText(panel.txtQuantity, panel.dwItemSN == kSpecialSeed ? "Special Seed" : "Material Item");
  SetText(panel.txtName, good->name);
  std::string description;
  if (const auto* language = data::LanguageData::Instance(s)) {
    description = language->GetLanguageString(DescriptionKey(good->fileName));
  }
  SetText(panel.txtDescription, description);
  // For items this text holds the count: 3 shows "3 piece(s)", and 0 hides it.
  ShowText(panel.txtCost, panel.dwDenAmount != 0);
  if (panel.dwDenAmount != 0) {
    SetText(panel.txtCost, Grouped(panel.dwDenAmount) + " piece(s)");
  }
  if (panel.itemImage) {
    panel.itemImage->SetSprite(s.resources().LoadSprite(good->PicturePath()));
  }
}

}  // namespace bloomlet::secret_garden
