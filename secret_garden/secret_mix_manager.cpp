/*
 * Runs the mixing panel, from the rows and the chosen target to the mix itself. LoadMixMenu fills
 * the rows, SelectCraftItem picks a target, and SetTargetCount redraws the amounts and checks the
 * stock. A mix passes through SecretMix, a popup for management recipes, ConfirmMix, the animation
 * and then SecretMixServer. That either sends the whole quantity at once or starts an optimized
 * run of single units, where GainReward takes the answers and FinishOptimized closes the run.
 * mixPending_ spans the animation and autoMix_ the optimized run; while either is set, no second
 * mix starts.
 */
#include "secret_garden/secret_mix_manager.h"

#include <algorithm>

#include "access/i_message_box.h"
#include "base/log.h"
#include "data/components/auxiliary_data.h"
#include "engine/animator.h"
#include "engine/button.h"
#include "engine/format.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/slider.h"
#include "engine/text.h"
#include "garden_protocol/garden_server_manager.h"
#include "garden_protocol/i_garden_requests.h"
#include "garden_protocol/i_secret_reward_display.h"
#include "secret_garden/secret_mix_good.h"

namespace bloomlet::secret_garden {

namespace {

constexpr const char* kTag = "[Secret Mix Manager] ";
// A recipe has three material slots, and the picture and count holders are matched to them by
// index.
constexpr std::size_t kSlotCount = 3;

void ShowText(engine::Scene& scene, const std::string& text, bool confirm) {
  scene.Use<access::IMessageBox>([&](access::IMessageBox& box) { box.ShowMessage(text, confirm); });
}

void CloseText(engine::Scene& scene) {
  scene.Use<access::IMessageBox>([](access::IMessageBox& box) { box.CloseMessage(); });
}

void SetShown(const engine::Ref<engine::Node>& node, bool shown) {
  if (node) {
    node->SetActive(shown);
  }
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) {
    text->SetText(value);
  }
}

void SetPicture(const engine::Ref<engine::Image>& image,
                std::shared_ptr<const engine::Sprite> sprite) {
  if (image) {
    // A null sprite hides the whole node, which is how slots are emptied. The test has to come
    // before the move, which leaves the pointer empty.
    image->node().SetActive(sprite != nullptr);
    image->SetSprite(std::move(sprite));
  }
}

std::string GainedText(const std::string& name, std::int32_t mixed, std::int32_t dens) {
  std::string text = "Gained " + std::to_string(mixed) + " " + name;
  // The DENs part is left out at zero: 2 mixed and 1500 DENs end in ", 1,500 DENs.", while 0 DENs
  // stop after the name.
  if (dens != 0) {
    text += ", " + engine::FormatGrouped(static_cast<std::int64_t>(dens)) + " DENs";
  }
  return text + ".";
}

}  // namespace

std::string SecretMixManager::PopupText(bool optimized, std::int32_t count,
                                        const std::string& name) {
  const std::string prefix =
      optimized
          ? "Optimizing Potions/Boosters is enabled.\n\nDue to the delay enforced by KRO's Garden "
            "Server, please note that it will take approximately 10 seconds to mix 1 "
            "booster/potion.\n\nConfirm to mix "
          : "Optimizing Potions/Boosters is disabled. Mixing outcome will be similar to mixing on "
            "Danzora PC.\n\nConfirm to mix ";
  return prefix + engine::FormatGrouped(static_cast<std::int64_t>(count)) + " " + name +
         (optimized ? "? " : "?");
}

std::string SecretMixManager::ProgressText(const std::string& name, std::int32_t progress,
                                           std::int32_t total, std::int32_t mixed,
                                           std::int32_t dens) {
  return "Please note that it takes approximately 10 seconds to mix 1 booster.\n\nMixing " + name +
         "... [" + std::to_string(progress) + "/" + std::to_string(total) + "]\n\n" +
         GainedText(name, mixed, dens);
}

void SecretMixManager::OnAwake() {
  scene().Provide<garden::ISecretMixScreen>(this);
}

void SecretMixManager::OnDestroyed() {
  scene().Withdraw<garden::ISecretMixScreen>(this);
}

void SecretMixManager::Start() {
  const auto check = [](bool present, const char* name) {
    if (!present) {
      Log::Warning(std::string(kTag) + name + " is not setup!");
    }
  };
  check(bool(mixPanel), "Mix Panel");
  check(bool(mixScreen), "Mix Screen");
  check(bool(rowList), "Row List");
  check(bool(rowTemplate), "Row Prefab");
  check(bool(btnMix), "Mix Button");
  check(bool(slider), "Slider");
  check(bool(confirmPopup), "Confirmation Popup");
  // A wrong size is only warned about, so the code that walks these lists checks their bounds
  // itself.
  check(selectionImage.size() == kSlotCount, "Selection Image");
  check(holderMixCount.size() == kSlotCount, "Holder Mix Count");
  check(holderShortageCount.size() == kSlotCount, "Holder Shortage Count");
  if (slider) {
    // SliderMixCount cuts the slider value down to an integer, so the slider is held to whole
    // numbers within the allowed counts.
    slider->SetWholeNumbers(true);
    slider->SetRange(kMinCount, kMaxCount);
  }
}

bool SecretMixManager::IsShowing() const {
  return mixPanel && mixPanel->activeSelf();
}

bool SecretMixManager::IsPopupShowing() const {
  return confirmPopup && confirmPopup->activeSelf();
}

bool SecretMixManager::IsMixScreenShowing() const {
  return mixScreen && mixScreen->activeSelf();
}

void SecretMixManager::LoadMixUI(bool show) {
  SetShown(mixPanel, show);
  if (show) {
    // Comes before LoadMixMenu, which reads the tab and the target that are reset here.
    ResetAll();
    LoadMixMenu();
  }
}

void SecretMixManager::ResetAll() {
  SetMixItemMode(MixItem::Craft);
  targetSN = 0;
  targetRequirement.reset();
  ResetMix();
  SetShown(confirmPopup, false);
}

void SecretMixManager::ResetMix() {
  // Empties the target area only; targetSN, targetRequirement and the row highlights are left to
  // the callers.
  for (const auto& holder : holderMixCount) {
    if (holder) {
      poolItemNumber.Draw(*holder, 0);
    }
  }
  for (const auto& holder : holderShortageCount) {
    SetShown(holder, false);
  }
  for (const auto& image : selectionImage) {
    SetPicture(image, nullptr);
  }
  SetPicture(targetImage, nullptr);
  SetText(targetName, "");
  SetText(targetQuantity, "");
  SetShown(btnMix, false);
  SetShown(canMix, false);
  SetQuantityControls(false);
  targetCount_ = kMinCount;
  if (slider) {
    // Set without notifying, so that the reset does not come back as a quantity change by the
    // user.
    slider->SetValueWithoutNotify(static_cast<float>(kMinCount));
  }
}

void SecretMixManager::SetQuantityControls(bool enabled) {
  if (slider) {
    slider->SetInteractable(enabled);
  }
  if (btnIncrease) {
    btnIncrease->SetInteractable(enabled);
  }
  if (btnDecrease) {
    btnDecrease->SetInteractable(enabled);
  }
}

void SecretMixManager::SetMixItemMode(MixItem mode) {
  mixItem = mode;
  if (tabCraft) {
    tabCraft->SetSprite(mode == MixItem::Craft ? tabOn : tabOff);
  }
  if (tabMaterial) {
    tabMaterial->SetSprite(mode == MixItem::Material ? tabOn : tabOff);
  }
}

void SecretMixManager::LoadCraft() {
  // Pressing the tab that is already open rebuilds nothing.
  if (mixItem != MixItem::Craft) {
    SetMixItemMode(MixItem::Craft);
    LoadMixMenu();
  }
}

void SecretMixManager::LoadMaterials() {
  if (mixItem != MixItem::Material) {
    SetMixItemMode(MixItem::Material);
    LoadMixMenu();
  }
}

SecretMixItem* SecretMixManager::TakeRow() {
  // A recycled row still holds the values of its last use, so LoadMixMenu has to set the fields
  // its tab relies on.
  while (!poolItem.empty()) {
    engine::Ref<SecretMixItem> pooled = poolItem.front();
    poolItem.erase(poolItem.begin());
    if (pooled) {
      return pooled.get();
    }
  }
  if (!rowTemplate) {
    return nullptr;
  }
  engine::Node& rowNode = rowTemplate.Instantiate(rowList ? *rowList : node());
  SecretMixItem* row = rowNode.GetComponent<SecretMixItem>();
  if (row == nullptr) {
    Log::Warning(std::string(kTag) + "Unable to get Secret Mix Item Component!");
    scene().Destroy(rowNode);
  }
  return row;
}

void SecretMixManager::ReturnAllRows() {
  for (const auto& row : itemList) {
    if (!row) {
      continue;
    }
    // Done while the row is still listed, so that a recycled row does not come back highlighted.
    row->SetSelected(false);
    if (poolParent) {
      row->node().SetParent(*poolParent);
    }
    row->node().SetActive(false);
    poolItem.push_back(row);
  }
  itemList.clear();
}

void SecretMixManager::LoadMixMenu() {
  ReturnAllRows();
  engine::Scene& s = scene();
  // The caller must set ItemSN, itemCount and mixItem first, because the node name and Refresh are
  // built from them.
  const auto place = [this, &s](SecretMixItem& row, const SecretMixGood& good) {
    engine::Node& rowNode = row.node();
    if (rowList) {
      rowNode.SetParent(*rowList);
    }
    rowNode.SetActive(true);
    rowNode.SetName("Mix Item [SN: " + std::to_string(row.ItemSN) + "]");
    row.itemName = good.name;
    row.ItemFileName = good.fileName;
    row.Refresh(s.resources().LoadSprite(good.PicturePath()));
    itemList.emplace_back(&row);
  };
  if (mixItem == MixItem::Material) {
    garden::GardenItemList owned;
    if (const auto* garden = garden::GardenServerManager::Instance(s)) {
      // Sorting works on this copy and leaves the garden's own order alone.
      owned = garden->mySecretItem;
    }
    // Stable, so entries with the same SN keep the order in which the garden lists them.
    std::ranges::stable_sort(owned, {}, &garden::GardenItemInfo::dwItemSN);
    for (const garden::GardenItemInfo& item : owned) {
      const auto good = FindMixMaterial(s, item.dwItemSN);
      if (!good) {
        Log::Warning(std::string(kTag) + "Unable to get Accessories CSV Information (ID: " +
                     std::to_string(item.dwItemSN) + ")");
        continue;
      }
      SecretMixItem* row = TakeRow();
      if (row == nullptr) {
        // Without a row here the next item would fare no better, so the filling stops; an unknown
        // good above only skips itself.
        break;
      }
      row->ItemSN = item.dwItemSN;
      row->itemCount = item.dwItemCount;
      row->mixItem = MixItem::Material;
      place(*row, *good);
    }
  } else if (const auto* table = data::SecretMixData::Instance(s)) {
    for (const auto& [target, recipe] : table->dictSecretMixReq) {
      const auto good = FindMixGood(s, static_cast<std::uint32_t>(target));
      if (!good) {
        Log::Warning(std::string(kTag) +
                     "Unable to get Accessories/Management CSV Information (ID: " +
                     std::to_string(target) + ")");
        continue;
      }
      SecretMixItem* row = TakeRow();
      if (row == nullptr) {
        break;
      }
      row->ItemSN = static_cast<std::uint32_t>(target);
      row->itemCount = 0;
      row->ItemReqSN1 = recipe.itemSN1;
      row->ItemReqCount1 = recipe.itemCount1;
      row->ItemReqSN2 = recipe.itemSN2;
      row->ItemReqCount2 = recipe.itemCount2;
      row->ItemReqSN3 = recipe.itemSN3;
      row->ItemReqCount3 = recipe.itemCount3;
      row->ItemMixMode = recipe.itemMixMode;
      row->mixItem = MixItem::Craft;
      place(*row, *good);
    }
  }
  // The rows are new, so the target has to be highlighted again; passing true keeps this from
  // toggling it off.
  SelectCraftItem(targetSN, true);
}

void SecretMixManager::SelectCraftItem(std::uint32_t itemSN, bool resume) {
  // The target and quantity hold still while their mix goes on.
  if (!resume && Busy()) {
    return;
  }
  // Choosing the current target again clears it: with target 5, a press on 5 gives 0, while a
  // resume with 5 keeps 5.
  targetSN = (itemSN == targetSN && !resume) ? 0 : itemSN;
  for (const auto& row : itemList) {
    if (row) {
      row->SetSelected(targetSN != 0 && row->ItemSN == targetSN);
    }
  }
  if (targetSN == 0) {
    targetRequirement.reset();
    SetShown(btnMix, false);
    ResetMix();
    return;
  }
  // The recipe, quantity and pictures are still those of the same target, so a resume ends with
  // the highlight.
  if (resume) {
    return;
  }
  // A new target may raise the shortage message once more.
  bAlertInsufficient = false;
  for (const auto& holder : holderShortageCount) {
    SetShown(holder, false);
  }
  // Emptied before the lookup, so that an unknown target cannot keep the previous target's recipe.
  targetRequirement.reset();
  if (const auto* table = data::SecretMixData::Instance(scene())) {
    if (const data::MixItemRequirement* recipe =
            table->GetMixItemRequirement(static_cast<int>(targetSN))) {
      targetRequirement = *recipe;
    }
  }
  // Runs before ShowTarget, which displays the quantity set here. It is also where a fresh target
  // gets its first stock check.
  SetTargetCount(kMinCount);
  ShowTarget();
}

void SecretMixManager::ShowTarget() {
  if (!targetRequirement) {
    Log::Warning(std::string(kTag) + "Unable to fetch target requirement.");
    return;
  }
  engine::Scene& s = scene();
  const auto good = FindMixGood(s, targetSN);
  if (!good) {
    Log::Warning(std::string(kTag) + "Unable to get Accessories/Management CSV Information (ID: " +
                 std::to_string(targetSN) + ")");
    return;
  }
  SetPicture(targetImage, s.resources().LoadSprite(good->PicturePath()));
  SetText(targetName, good->name);
  SetText(targetQuantity, std::to_string(targetCount_));
  if (slider) {
    slider->SetValueWithoutNotify(static_cast<float>(targetCount_));
  }
  const std::vector<Slot> slots = Slots();
  for (std::size_t i = 0; i < slots.size() && i < selectionImage.size(); ++i) {
    // An SN of 0 marks an unused slot, which shows no picture and a count of 0.
    if (slots[i].sn == 0) {
      SetPicture(selectionImage[i], nullptr);
      if (i < holderMixCount.size() && holderMixCount[i]) {
        poolItemNumber.Draw(*holderMixCount[i], 0);
      }
      continue;
    }
    const auto material = FindMixMaterial(s, static_cast<std::uint32_t>(slots[i].sn));
    if (!material) {
      Log::Warning(std::string(kTag) + "Unable to get Accessories CSV Information (ID: " +
                   std::to_string(slots[i].sn) + ")");
      return;
    }
    SetPicture(selectionImage[i], s.resources().LoadSprite(material->PicturePath()));
  }
  // Reached only if none of the catalogue lookups above failed.
  SetQuantityControls(true);
}

std::vector<SecretMixManager::Slot> SecretMixManager::Slots() const {
  if (!targetRequirement) {
    return {};
  }
  const data::MixItemRequirement& r = *targetRequirement;
  // Unused slots stay in the result with SN 0, so that an index here matches the index of the
  // picture and count holders.
  return {{r.itemSN1, r.itemCount1}, {r.itemSN2, r.itemCount2}, {r.itemSN3, r.itemCount3}};
}

std::uint32_t SecretMixManager::Owned(std::int32_t sn) const {
  const auto* garden = garden::GardenServerManager::Instance(scene());
  if (garden == nullptr) {
    return 0;
  }
  // Takes the first entry with this SN; further entries are not added to it.
  const auto it = std::ranges::find(garden->mySecretItem, static_cast<std::uint32_t>(sn),
                                    &garden::GardenItemInfo::dwItemSN);
  return it == garden->mySecretItem.end() ? 0 : it->dwItemCount;
}

std::int32_t SecretMixManager::Required(int slot) const {
  const std::vector<Slot> slots = Slots();
  // An index out of range, an unused slot and a missing recipe (Slots is then empty) all mean that
  // nothing is required.
  if (slot < 0 || static_cast<std::size_t>(slot) >= slots.size() || slots[slot].sn == 0) {
    return 0;
  }
  // Recipe counts are per unit: 2 per unit at a quantity of 3 makes 6.
  return slots[slot].count * targetCount_;
}

std::int32_t SecretMixManager::Shortage(int slot) const {
  const std::int32_t required = Required(slot);
  if (required == 0) {
    return 0;
  }
  // Widened to 64 bits because Owned is unsigned: with 5 required and 8 owned, 32-bit arithmetic
  // would wrap to a huge number, whereas here the result is -3 and counts as no shortage.
  const std::int64_t shortage =
      static_cast<std::int64_t>(required) - Owned(Slots()[static_cast<std::size_t>(slot)].sn);
  return shortage > 0 ? static_cast<std::int32_t>(shortage) : 0;
}

void SecretMixManager::SetTargetCount(std::int32_t count) {
  // The count is kept within range and stored even without a target; only the drawing and the
  // stock check below need one.
  targetCount_ = std::clamp(count, kMinCount, kMaxCount);
  if (targetSN == 0 || !targetRequirement) {
    return;
  }
  SetText(targetQuantity, std::to_string(targetCount_));
  if (slider) {
    // Set without notifying, since a notification could lead through SliderMixCount back into this
    // method.
    slider->SetValueWithoutNotify(static_cast<float>(targetCount_));
  }
  DrawCounts();
  CheckSufficientToMix();
}

void SecretMixManager::DrawCounts() {
  for (int i = 0; i < static_cast<int>(kSlotCount); ++i) {
    const auto index = static_cast<std::size_t>(i);
    if (index < holderMixCount.size() && holderMixCount[index]) {
      poolItemNumber.Draw(*holderMixCount[index], static_cast<std::uint32_t>(Required(i)));
    }
    // Shortage holders are optional, and a missing one must not keep the remaining slots from
    // being drawn.
    if (index >= holderShortageCount.size() || !holderShortageCount[index]) {
      continue;
    }
    const std::int32_t shortage = Shortage(i);
    engine::Node& holder = *holderShortageCount[index];
    if (shortage > 0) {
      poolItemShortageNumber.Draw(holder, static_cast<std::uint32_t>(shortage));
    }
    // With no shortage the holder is hidden and its old digits stay in place until the next Draw
    // clears them.
    holder.SetActive(shortage > 0);
  }
}

bool SecretMixManager::CheckSufficientToMix() {
  bool sufficient = targetSN != 0 && targetRequirement.has_value();
  if (sufficient) {
    const auto* garden = garden::GardenServerManager::Instance(scene());
    for (const Slot& slot : Slots()) {
      if (slot.sn == 0) {
        continue;
      }
      // Multiplied in 64 bits, so a large recipe count cannot overflow before the comparison.
      const std::int64_t required = static_cast<std::int64_t>(slot.count) * targetCount_;
      // A material with no entry at all fails, and so does each used slot when there is no garden
      // manager.
      bool found = false;
      bool enough = true;
      if (garden != nullptr) {
        for (const garden::GardenItemInfo& item : garden->mySecretItem) {
          if (item.dwItemSN == static_cast<std::uint32_t>(slot.sn)) {
            found = true;
            // Entries with the same SN are not added up; each has to cover the need alone, so
            // entries of 3 and 9 fail a need of 5.
            enough = enough && item.dwItemCount >= required;
          }
        }
      }
      if (!found || !enough) {
        sufficient = false;
        break;
      }
    }
  }
  SetShown(btnMix, sufficient);
  SetShown(canMix, sufficient);
  // The message shows once and then stays quiet, or each step of the slider would bring it up
  // again. Choosing a target or calling ResetShortageNumbers allows it again.
  if (!sufficient && targetSN != 0 && !bAlertInsufficient) {
    ShowText(scene(), kInsufficient, true);
    bAlertInsufficient = true;
  }
  return sufficient;
}

void SecretMixManager::ResetShortageNumbers() {
  bAlertInsufficient = false;
  for (const auto& holder : holderShortageCount) {
    SetShown(holder, false);
  }
  // Setting the same quantity again is what redraws the counts and repeats the stock check.
  SetTargetCount(targetCount_);
}

void SecretMixManager::IncreaseQty() {
  if (Busy()) {
    return;
  }
  // The limits are tested here although SetTargetCount clamps, so a press at the maximum causes no
  // redraw or new stock check.
  if (targetSN != 0 && targetCount_ < kMaxCount) {
    SetTargetCount(targetCount_ + 1);
  }
}

void SecretMixManager::DecreaseQty() {
  if (Busy()) {
    return;
  }
  if (targetSN != 0 && targetCount_ > kMinCount) {
    SetTargetCount(targetCount_ - 1);
  }
}

void SecretMixManager::SliderMixCount() {
  if (Busy()) {
    return;
  }
  // Movements of a slider that is switched off, or without a target, are ignored.
  if (slider && slider->interactable() && targetSN != 0) {
    SetTargetCount(static_cast<std::int32_t>(slider->value()));
  }
}

bool SecretMixManager::IsManagementRecipe() const {
  return targetRequirement && targetRequirement->itemMixMode == kManagementMixMode;
}

std::string SecretMixManager::TargetName() const {
  if (const auto good = FindMixGood(scene(), targetSN)) {
    return good->name;
  }
  return {};
}

void SecretMixManager::SecretMix() {
  if (autoMix_ || mixPending_ || !targetRequirement) {
    return;
  }
  const bool hadAlert = bAlertInsufficient;
  // Pretending that the message was already shown makes the check silent; the real value is put
  // back right after it.
  bAlertInsufficient = true;
  const bool sufficient = CheckSufficientToMix();
  bAlertInsufficient = hadAlert;
  if (!sufficient) {
    return;
  }
  // Only management recipes can run optimized, so only they ask first; the others go straight to
  // the animation.
  if (!IsManagementRecipe()) {
    ConfirmMix();
    return;
  }
  std::string name;
  if (const auto good = FindMixManagement(scene(), targetSN)) {
    name = good->name;
  } else {
    // An unknown name is no reason to stop: the popup still opens, with the name left blank.
    Log::Warning(std::string(kTag) +
                 "Unable to get Management CSV Information (ID: " + std::to_string(targetSN) + ")");
  }
  SetText(confirmText, PopupText(bPotionOptimized, targetCount_, name));
  SetShown(confirmPopup, true);
}

void SecretMixManager::CancelMix() {
  SetShown(confirmPopup, false);
}

void SecretMixManager::TogglePotionOptimized() {
  bPotionOptimized = !bPotionOptimized;
  // This marker stands for the switched-off state, so it is shown when the option is off.
  SetShown(optimizedOff, !bPotionOptimized);
  if (bPotionOptimized) {
    ShowText(scene(), kOptimizedEnabled, true);
  }
}

void SecretMixManager::ShowMixScreen(bool show) {
  SetShown(mixScreen, show);
}

void SecretMixManager::ConfirmMix() {
  // Tested again because time passes between the opening of the popup and its confirmation.
  if (autoMix_ || mixPending_ || !targetRequirement) {
    return;
  }
  SetShown(confirmPopup, false);
  engine::Animator* animator =
      mixScreen ? mixScreen->GetComponentInChildren<engine::Animator>(true) : nullptr;
  // The end of the animation is what sends the mix, so without an animator mixPending_ would stay
  // set and block later mixes. Hence the return before any flag changes.
  if (animator == nullptr) {
    Log::Warning(std::string(kTag) + "Unable to get Animator Component!");
    return;
  }
  // Fixed at this moment, so switching the option during the animation does not change the mix
  // already started.
  autoMix_ = bPotionOptimized && IsManagementRecipe();
  // Set before the animation plays, since SecretMixServer ignores an animation end that finds no
  // pending mix.
  mixPending_ = true;
  ShowMixScreen(true);
  animator->Play(kMixState, 0);
}

void SecretMixManager::SecretMixServer() {
  // Lets a stray animation end pass without effect, for example after CloseMixUI has dropped the
  // pending mix.
  if (!mixPending_) {
    return;
  }
  mixPending_ = false;
  const bool hadAlert = bAlertInsufficient;
  bAlertInsufficient = true;
  // The stock may have changed during the animation, so it is checked again, silently as in
  // SecretMix.
  const bool sufficient = CheckSufficientToMix();
  bAlertInsufficient = hadAlert;
  if (!sufficient) {
    // With mixPending_ already cleared, this frees the panel for another attempt.
    autoMix_ = false;
    ShowMixScreen(false);
    return;
  }
  if (autoMix_) {
    StartOptimized();
  } else {
    SendWholeQuantity();
  }
}

void SecretMixManager::SendWholeQuantity() {
  // SecretMixServer calls this only after a successful stock check, which implies that a recipe is
  // present.
  const data::MixItemRequirement r = *targetRequirement;
  const auto times = [this](std::int32_t count) {
    // Materials are sent as totals: 2 per unit at a quantity of 5 goes out as 10, next to a target
    // count of 5.
    return static_cast<std::uint32_t>(count) * static_cast<std::uint32_t>(targetCount_);
  };
  const auto sn = [](std::int32_t value) { return static_cast<std::uint32_t>(value); };
  const std::uint32_t target = targetSN;
  const std::uint32_t count = static_cast<std::uint32_t>(targetCount_);
  scene().Use<garden::IGardenRequests>([&](garden::IGardenRequests& requests) {
    requests.SendSecretCombine(static_cast<std::uint8_t>(r.itemMixMode), target, count,
                               sn(r.itemSN1), times(r.itemCount1), sn(r.itemSN2),
                               times(r.itemCount2), sn(r.itemSN3), times(r.itemCount3));
  });
}

void SecretMixManager::StartOptimized() {
  // A routine or a delayed MixNext left from an earlier run would otherwise send into this one.
  StopAllRoutines();
  CancelInvoke("MixNext");
  mixCount = 0;
  iMixProgress = 0;
  denCount = 0;
  seedCount = 0;
  // Has to come before Report, which reads the quantity from run_.
  run_.Start(targetCount_);
  Report(SecretMixReport::Kind::Progress,
         ProgressText(TargetName(), 0, targetCount_, mixCount, denCount));
  // Started before the first request, so that this one is watched as well.
  StartRoutine(MixFailSafe());
  SendAutoMix();
}

void SecretMixManager::SendAutoMix() {
  if (!autoMix_ || !targetRequirement || !run_.CanSend()) {
    return;
  }
  const data::MixItemRequirement r = *targetRequirement;
  const std::uint32_t target = targetSN;
  const auto sn = [](std::int32_t value) { return static_cast<std::uint32_t>(value); };
  const bool sent = scene().Use<garden::IGardenRequests>([&](garden::IGardenRequests& requests) {
    // One unit per request, so the recipe counts go out as they are, unlike the totals in
    // SendWholeQuantity.
    requests.SendSecretCombine(static_cast<std::uint8_t>(r.itemMixMode), target, 1, sn(r.itemSN1),
                               sn(r.itemCount1), sn(r.itemSN2), sn(r.itemCount2), sn(r.itemSN3),
                               sn(r.itemCount3));
  });
  // Only a request that found a receiver is counted as sent.
  if (sent) {
    run_.Sent();
  }
}

engine::Routine SecretMixManager::MixFailSafe() {
  // run_ gets two ways to act on a silent server: ask for a unit again, or end the run as stopped.
  return run_.FailSafe(
      autoMix_, kFailSafeSeconds, [this] { SendAutoMix(); }, [this] { FinishOptimized(true); });
}

void SecretMixManager::GainReward(std::uint32_t itemSN, std::uint32_t itemCount) {
  // Rewards outside an optimized run have no part in these counters.
  if (!autoMix_) {
    return;
  }
  run_.Answered();
  iMixProgress = run_.answers();
  if (itemSN == 0) {
    // SN 0 stands for DENs, and here the amount is added up; products and seeds count one per
    // answer, whatever itemCount says.
    denCount += static_cast<std::int32_t>(itemCount);
  } else if (itemSN == kSpecialSeed && targetSN != kSpecialSeed) {
    ++seedCount;
  } else {
    ++mixCount;
  }
  // Tested before the next request is scheduled, so the last answer does not ask for one unit too
  // many.
  if (run_.Complete()) {
    FinishOptimized(false);
    return;
  }
  Report(SecretMixReport::Kind::Progress,
         ProgressText(TargetName(), iMixProgress, run_.quantity(), mixCount, denCount));
  // A request still waiting (a resend) is the next unit already.
  if (run_.Idle()) {
    // The pause before the next unit depends on whether this answer brought an item or DENs.
    Invoke(
        "MixNext", [this] { SendAutoMix(); },
        itemSN != 0 ? kWaitAfterProductSeconds : kWaitAfterDensSeconds);
  }
}

void SecretMixManager::Report(SecretMixReport::Kind kind, const std::string& text) {
  // FinishOptimized handles the message box for the other kinds itself, so only progress is shown
  // here.
  if (kind == SecretMixReport::Kind::Progress) {
    ShowText(scene(), text, false);
  }
  OnMixRun(
      SecretMixReport{kind, iMixProgress, run_.quantity(), mixCount, seedCount, denCount, text});
}

void SecretMixManager::FinishOptimized(bool stopped) {
  // Stopped first, so that neither the fail-safe nor a waiting MixNext can send while the run is
  // being closed.
  StopAllRoutines();
  CancelInvoke("MixNext");
  const std::string name = TargetName();
  // A stopped run leaves a message with what was gained, while a completed one closes the progress
  // text and lets the reward display speak.
  if (stopped) {
    const std::string text = "The garden server has stopped answering. Mixing ended after " +
                             std::to_string(iMixProgress) + "/" + std::to_string(run_.quantity()) +
                             ".\n\n" + GainedText(name, mixCount, denCount);
    ShowText(scene(), text, true);
    Report(SecretMixReport::Kind::Stopped, text);
  } else {
    CloseText(scene());
    Report(SecretMixReport::Kind::Done, "");
  }
  // Local copies, so nothing that the reward display sets off can change the amounts halfway
  // through.
  const std::uint32_t target = targetSN;
  const std::int32_t mixed = mixCount;
  const std::int32_t seeds = seedCount;
  const std::int32_t dens = denCount;
  scene().Use<garden::ISecretRewardDisplay>([&](garden::ISecretRewardDisplay& rewards) {
    // Each kind is handed over once with its total, and kinds with nothing gained are skipped: 4
    // mixed and 0 DENs make a single call.
    if (mixed > 0) {
      rewards.GainReward(true, 0, target, static_cast<std::uint32_t>(mixed), true);
    }
    if (seeds > 0) {
      rewards.GainReward(true, 0, kSpecialSeed, static_cast<std::uint32_t>(seeds), true);
    }
    if (dens > 0) {
      rewards.GainReward(true, 0, 0, static_cast<std::uint32_t>(dens), true);
    }
  });
  // Cleared only now, because the reports and rewards above still read the counters and run_.
  autoMix_ = false;
  mixCount = 0;
  iMixProgress = 0;
  denCount = 0;
  seedCount = 0;
  run_.Clear();
  ShowMixScreen(false);
  // Rebuilds the rows, so the material tab takes its counts from the garden's current list.
  LoadMixMenu();
}

void SecretMixManager::StopAutoMix() {
  // Ends the run quietly, with no report and no reward display, unlike FinishOptimized.
  autoMix_ = false;
  StopAllRoutines();
  CancelInvoke("MixNext");
  run_.Clear();
}

void SecretMixManager::SecretMixDone() {
  ShowMixScreen(false);
}

void SecretMixManager::SecretMixReset() {
  ShowMixScreen(false);
  LoadMixMenu();
  if (targetSN != 0) {
    // LoadMixMenu only highlights the target again, so the amounts and the stock check are
    // refreshed here, with the quantity kept.
    SetTargetCount(targetCount_);
  }
}

void SecretMixManager::CloseMixUI() {
  // Remembered now because StopAutoMix clears the flag. The message box is closed only if a run
  // was showing its progress there, so other messages stay open.
  const bool wasRunning = autoMix_;
  SetShown(mixPanel, false);
  SetShown(confirmPopup, false);
  ShowMixScreen(false);
  // An animation that still reports its end after this sends nothing.
  mixPending_ = false;
  StopAutoMix();
  if (wasRunning) {
    CloseText(scene());
  }
}

}  // namespace bloomlet::secret_garden
