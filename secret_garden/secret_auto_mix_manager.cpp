/*
 * Runs the auto-mix screen: a product is picked, a quantity is set within what the owned materials
 * allow, and a confirmed run then mixes that many units one request at a time. ConfirmMix clears
 * the totals and sends the first unit; after that GainReward drives the run, since each answer
 * books a result and then sends the next unit, schedules it or ends the run. A fail-safe routine
 * runs beside it to resend or give up. autoMix_ marks a run in progress and locks the quantity,
 * while run_ keeps the account of requests and answers. FinishRun reports the totals before it
 * clears them and reloads the materials.
 */
#include "secret_garden/secret_auto_mix_manager.h"

#include <algorithm>
#include <limits>

#include "access/i_message_box.h"
#include "base/log.h"
#include "data/components/auxiliary_data.h"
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
#include "secret_garden/secret_mix_good.h"

namespace bloomlet::secret_garden {

namespace {

constexpr const char* kTag = "[Secret Auto Mix Manager] ";

void ShowText(engine::Scene& scene, const std::string& text, bool confirm) {
  scene.Use<access::IMessageBox>([&](access::IMessageBox& box) { box.ShowMessage(text, confirm); });
}

void ShowError(engine::Scene& scene, const std::string& text) {
  scene.Use<access::IMessageBox>(
      [&](access::IMessageBox& box) { box.ShowErrorMessage(text, true); });
}

void CloseText(engine::Scene& scene) {
  scene.Use<access::IMessageBox>([](access::IMessageBox& box) { box.CloseMessage(); });
}

void SetShown(const engine::Ref<engine::Node>& node, bool shown) {
  if (node) {
    node->SetActive(shown);
  }
}

std::string Grouped(std::int32_t value) {
  return engine::FormatGrouped(static_cast<std::int64_t>(value));
}

// Seeds and DENs are named only when there are some, while the mixed count is given even at 0: 5
// mixed, 2 seeds and 0 DENs of "Tonic" read "Gained 2 Seeds, 5 Tonic."
std::string GainedText(const std::string& name, std::int32_t mixed, std::int32_t seeds,
                       std::int32_t dens) {
  std::string text = "Gained ";
  if (seeds != 0) {
    text += std::to_string(seeds) + " Seeds, ";
  }
  text += std::to_string(mixed) + " " + name;
  if (dens != 0) {
    text += ", " + Grouped(dens) + " DENs";
  }
  return text + ".";
}

// Ingredients 87 to 91 are the essences that potions and boosters start from.
bool IsEssence(std::uint32_t sn) {
  return sn >= 87 && sn <= 91;
}

}  // namespace

std::string SecretAutoMixManager::ProgressText(const std::string& name, std::int32_t progress,
                                               std::int32_t total, std::int32_t mixed,
                                               std::int32_t seeds, std::int32_t dens) {
  return "Mixing " + name + "... [" + std::to_string(progress) + "/" + std::to_string(total) +
         "]\n\n" + GainedText(name, mixed, seeds, dens);
}

// Integer arithmetic throughout, in 64 bits so that part × 100 can't overflow. 1 of 8 gives
// quotient 12 and remainder 4; twice 4 equals the whole, a tie, and 12 is even, so it stays 12. 3
// of 8 gives 37 with the same tie, and 37 is odd, so it becomes 38.
std::int32_t SecretAutoMixManager::RatePercent(std::int32_t part, std::int32_t whole) {
  if (whole <= 0) {
    return 0;
  }
  const std::int64_t scaled = static_cast<std::int64_t>(part) * 100;
  std::int64_t quotient = scaled / whole;
  const std::int64_t twice = (scaled % whole) * 2;
  if (twice > whole || (twice == whole && quotient % 2 != 0)) {
    ++quotient;
  }
  return static_cast<std::int32_t>(quotient);
}

// Registers this object under its interface, through which other code can query, feed or stop a
// run; OnDestroyed must withdraw it so that the scene keeps no pointer to a dead object.
void SecretAutoMixManager::OnAwake() {
  scene().Provide<garden::ISecretAutoMix>(this);
}

void SecretAutoMixManager::OnDestroyed() {
  scene().Withdraw<garden::ISecretAutoMix>(this);
}

// A missing part only logs a warning, so later code tests a part before using it.
void SecretAutoMixManager::Start() {
  const auto check = [](bool present, const char* name) {
    if (!present) {
      Log::Warning(std::string(kTag) + name + " is not setup!");
    }
  };
  check(bool(autoMixPanel), "Auto Mix Panel");
  check(bool(selectionPage), "Selection Page");
  check(bool(quantityPage), "Quantity Page");
  check(bool(confirmPopup), "Confirmation Popup");
  check(bool(requirementTemplate), "Requirement Prefab");
  check(bool(slider), "Slider");
  if (slider) {
    // Whole steps keep the slider in line with the unit count that SliderMixCount casts from it.
    slider->SetWholeNumbers(true);
  }
}

bool SecretAutoMixManager::IsShowing() const {
  return autoMixPanel && autoMixPanel->activeSelf();
}

bool SecretAutoMixManager::IsPopupShowing() const {
  return confirmPopup && confirmPopup->activeSelf();
}

// Unlike the two checks above, this one also turns false when a parent is hidden, because hiding
// the panel leaves the page's own flag as it was.
bool SecretAutoMixManager::IsQuantityPageShowing() const {
  return quantityPage && quantityPage->activeInHierarchy();
}

// Materials are searched before managements, and the table that has the item decides the picture
// folder. On failure the three output strings are left untouched.
bool SecretAutoMixManager::LoadSecretMixData(std::uint32_t sn, std::string& name, std::string& path,
                                             std::string& fileName) const {
  std::optional<SecretMixGood> good = FindMixMaterial(scene(), sn);
  std::string folder = "/SG Accessories/";
  if (!good) {
    good = FindMixManagement(scene(), sn);
    folder = "/Managements/";
  }
  if (!good) {
    Log::Warning("[Secret Mix Selection] Unable to find CSV Data (" + std::to_string(sn) + ")");
    return false;
  }
  name = good->name;
  path = folder;
  fileName = good->fileName;
  return true;
}

// An item that isn't in the list, or a scene without a garden manager, counts as 0 owned.
std::uint32_t SecretAutoMixManager::Owned(std::uint32_t sn) const {
  const auto* garden = garden::GardenServerManager::Instance(scene());
  if (garden == nullptr) {
    return 0;
  }
  const auto it = std::ranges::find(garden->mySecretItem, sn, &garden::GardenItemInfo::dwItemSN);
  return it == garden->mySecretItem.end() ? 0 : it->dwItemCount;
}

// Opening starts over with no product chosen. Closing also hides the confirmation popup, but
// leaves a run going; CloseAutoMix is the one that ends it.
void SecretAutoMixManager::ShowAutoMixMenu(bool show) {
  SetShown(autoMixPanel, show);
  if (show) {
    LoadSelectionUI(true);
  } else {
    SetShown(confirmPopup, false);
  }
}

// Without reset only the pages are switched, so the chosen product and the state of the rows
// survive. With reset the choice is dropped and each row is checked again against the items owned
// now.
void SecretAutoMixManager::LoadSelectionUI(bool reset) {
  SetShown(selectionPage, true);
  SetShown(quantityPage, false);
  if (!reset) {
    return;
  }
  selectedItemSN = 0;
  if (selectionList) {
    selectionList->SetLocalPosition({314, 70, 0});
  }
  engine::Scene& s = scene();
  const auto* table = data::SecretMixData::Instance(s);
  for (const auto& row : selections) {
    if (!row) {
      continue;
    }
    std::vector<data::MixItemSelection> recipe;
    if (table != nullptr && table->GetMixRequirements(static_cast<int>(row->ItemSN), recipe)) {
      // A row is available when each ingredient is covered by one owned entry with at least the
      // needed count; the counts of several entries are not added up.
      row->bIsItemAvail = std::ranges::all_of(recipe, [this](const data::MixItemSelection& item) {
        const auto* garden = garden::GardenServerManager::Instance(scene());
        return garden != nullptr &&
               std::ranges::any_of(garden->mySecretItem, [&item](const garden::GardenItemInfo& g) {
                 return g.dwItemSN == static_cast<std::uint32_t>(item.itemSN) &&
                        g.dwItemCount >= static_cast<std::uint32_t>(item.count);
               });
      });
    } else {
      Log::Warning("[Secret Mix Selection] Unable to fetch Mix Requirements - " +
                   std::to_string(row->ItemSN));
    }
    const bool available = row->bIsItemAvail;
    if (row->frame) {
      row->frame->SetSprite(available ? spriteFrame : spriteDisabled);
    }
    if (row->button) {
      row->button->SetInteractable(available);
    }
    std::string name;
    std::string path;
    std::string fileName;
    if (LoadSecretMixData(row->ItemSN, name, path, fileName)) {
      if (row->txtName) {
        row->txtName->SetText(name);
        row->txtName->SetColor(available ? SecretMixSelection::kAvailable
                                         : SecretMixSelection::kUnavailable);
      }
      if (row->itemImage) {
        row->itemImage->SetSprite(
            s.resources().LoadSprite("Sprites" + path + fileName + (available ? "" : "_disabled")));
      }
    }
  }
}

void SecretAutoMixManager::SelectMixItem(std::uint32_t sn) {
  selectedItemSN = sn;
  for (const auto& row : selections) {
    // Unavailable rows are skipped so that they keep their disabled frame.
    if (row && row->bIsItemAvail && row->frame) {
      row->frame->SetSprite(row->ItemSN == sn ? spriteSelected : spriteFrame);
    }
  }
}

void SecretAutoMixManager::ShowAutoMixUI() {
  if (selectedItemSN == 0) {
    ShowText(scene(), kSelectFirst, true);
    return;
  }
  LoadAutoMixUI();
}

// Switches to the quantity page and fills it for the selected product. szName set here is reused
// by the confirmation, progress and result texts.
void SecretAutoMixManager::LoadAutoMixUI() {
  SetShown(selectionPage, false);
  SetShown(quantityPage, true);
  if (selectedItemSN == 0) {
    Log::Warning(std::string(kTag) + "Selected Item SN is 0.");
    return;
  }
  SetShown(modeBoxes, IsBooster(selectedItemSN));
  ShowModeChecks();
  if (LoadSecretMixData(selectedItemSN, szName, szPath, szFileName)) {
    if (productName) {
      productName->SetText(szName);
    }
    if (productImage) {
      productImage->SetSprite(scene().resources().LoadSprite("Sprites" + szPath + szFileName));
    }
  }
  PopulateMixData();
}

// Hides the current rows and hands them to the pool for TakeRequirementRow, which saves creating
// them again for the next product. References to rows that no longer exist are dropped.
void SecretAutoMixManager::ReturnRequirementRows() {
  for (const auto& row : requirementRows) {
    if (!row) {
      continue;
    }
    if (requirementPool) {
      row->node().SetParent(*requirementPool);
    }
    row->node().SetActive(false);
    poolRequirement.push_back(row);
  }
  requirementRows.clear();
}

// Reuses the longest-pooled row first, passing over references whose row is gone, and creates one
// only when the pool is empty. Returns null if there is no template or if the new node lacks the
// component; such a node is destroyed again.
SecretAutoMixRequirement* SecretAutoMixManager::TakeRequirementRow() {
  while (!poolRequirement.empty()) {
    engine::Ref<SecretAutoMixRequirement> pooled = poolRequirement.front();
    poolRequirement.erase(poolRequirement.begin());
    if (pooled) {
      return pooled.get();
    }
  }
  if (!requirementTemplate) {
    return nullptr;
  }
  engine::Node& rowNode =
      requirementTemplate.Instantiate(requirementList ? *requirementList : node());
  auto* row = rowNode.GetComponent<SecretAutoMixRequirement>();
  if (row == nullptr) {
    Log::Warning(std::string(kTag) + "Unable to get Auto Mix Requirement!");
    scene().Destroy(rowNode);
  }
  return row;
}

// Rebuilds the ingredient rows and the largest possible quantity, which the scarcest ingredient
// sets: needing 2 with 7 owned allows 3 units, needing 1 with 2 owned allows 2, so the maximum is
// 2. The chosen quantity goes back to 0. Without a recipe both numbers become 0 and the slider has
// no room to move.
void SecretAutoMixManager::PopulateMixData() {
  ReturnRequirementRows();
  mixRequirements.clear();
  const auto* table = data::SecretMixData::Instance(scene());
  if (table == nullptr ||
      !table->GetMixRequirements(static_cast<int>(selectedItemSN), mixRequirements)) {
    Log::Warning(std::string(kTag) + "Unable to populate Mix Requirement.");
    iMixMaximum = 0;
    iMixCurrent = 0;
    ResetSlider();
    return;
  }
  // Starts at the largest value so that the first ingredient sets the limit.
  std::int32_t maximum = std::numeric_limits<std::int32_t>::max();
  for (const data::MixItemSelection& item : mixRequirements) {
    const auto sn = static_cast<std::uint32_t>(item.itemSN);
    const std::uint32_t owned = Owned(sn);
    // The division drops any remainder, as a partly covered unit can't be mixed. A needed count of
    // 0 or less allows no units and also avoids dividing by zero.
    const std::int64_t possible =
        item.count > 0 ? owned / static_cast<std::uint32_t>(item.count) : 0;
    maximum = std::min<std::int64_t>(maximum, possible);
    SecretAutoMixRequirement* row = TakeRequirementRow();
    if (row == nullptr) {
      break;
    }
    row->ItemSN = sn;
    row->ItemMixReq = item.count;
    row->ItemCount = owned;
    if (requirementList) {
      row->node().SetParent(*requirementList);
    }
    row->node().SetActive(true);
    row->node().SetName("Auto Mix Requirement [SN: " + std::to_string(sn) + "]");
    std::string name;
    std::string path;
    std::string fileName;
    if (row->itemImage && LoadSecretMixData(sn, name, path, fileName)) {
      row->itemImage->SetSprite(scene().resources().LoadSprite("Sprites" + path + fileName));
    }
    requirementRows.emplace_back(row);
  }
  // With no ingredients the loop never lowers the starting value, so the maximum is forced to 0.
  iMixMaximum = mixRequirements.empty() ? 0 : maximum;
  iMixCurrent = 0;
  // Must follow the loop, because it writes the counts into the rows just added.
  UpdateMixSelectedCount();
  ResetSlider();
}

void SecretAutoMixManager::ResetSlider() {
  if (slider) {
    slider->SetRange(0, static_cast<float>(iMixMaximum));
    // Set without notification so that a change made by code doesn't come back as if the player
    // had moved the slider.
    slider->SetValueWithoutNotify(0);
  }
}

// Refreshes the total and each ingredient row, so it has to be called after each change of
// iMixCurrent or iMixMaximum.
void SecretAutoMixManager::UpdateMixSelectedCount() {
  if (txtCount) {
    txtCount->SetText(std::to_string(iMixCurrent) + "/" + std::to_string(iMixMaximum));
  }
  for (const auto& row : requirementRows) {
    if (row) {
      row->ShowCount(iMixCurrent);
    }
  }
}

void SecretAutoMixManager::IncreaseMixCount() {
  // The quantity is locked during a run because the progress texts and success rates use
  // iMixCurrent as their total.
  if (autoMix_ || iMixCurrent >= iMixMaximum) {
    return;
  }
  ++iMixCurrent;
  if (slider) {
    slider->SetValueWithoutNotify(static_cast<float>(iMixCurrent));
  }
  UpdateMixSelectedCount();
}

void SecretAutoMixManager::DecreaseMixCount() {
  if (autoMix_ || iMixCurrent <= 0) {
    return;
  }
  --iMixCurrent;
  if (slider) {
    slider->SetValueWithoutNotify(static_cast<float>(iMixCurrent));
  }
  UpdateMixSelectedCount();
}

void SecretAutoMixManager::SliderMixCount() {
  if (autoMix_ || !slider) {
    return;
  }
  // Clamped so that the quantity stays between 0 and what the materials allow, whatever the slider
  // holds.
  iMixCurrent = std::clamp(static_cast<std::int32_t>(slider->value()), 0, iMixMaximum);
  UpdateMixSelectedCount();
}

void SecretAutoMixManager::ShowModeChecks() {
  if (potionCheck) {
    potionCheck->SetSprite(mixingMode == MixingMode::PotionOptimized ? spriteChecked
                                                                     : spriteUnchecked);
  }
  if (seedCheck) {
    seedCheck->SetSprite(mixingMode == MixingMode::SeedOptimized ? spriteChecked : spriteUnchecked);
  }
}

void SecretAutoMixManager::SelectPotionOptimized() {
  mixingMode = MixingMode::PotionOptimized;
  ShowModeChecks();
}

// Only tells the player that the mode is disabled; mixingMode and the check boxes stay as they
// are.
void SecretAutoMixManager::SelectSeedsOptimized() {
  ShowError(scene(), kSeedDisabled);
}

// Asks before a run starts; nothing is sent until ConfirmMix. A quantity of 0 gets an error in
// place of the popup.
void SecretAutoMixManager::LoadConfirmationPopup() {
  if (autoMix_) {
    return;
  }
  if (iMixCurrent == 0) {
    ShowError(scene(), "You need to mix at least 1 " + szName + ".");
    return;
  }
  if (confirmText) {
    confirmText->SetText("Do you wish to proceed to mix " + Grouped(iMixCurrent) + " " + szName +
                         "?\n\nPlease ensure that you have a stable internet connection for "
                         "better gains. During mixing, it is normal for the progress to pause "
                         "momentarily.");
  }
  SetShown(confirmPopup, true);
}

void SecretAutoMixManager::CancelMix() {
  SetShown(confirmPopup, false);
}

// Starts a run. The totals and the prepared request are cleared first, so nothing from the
// previous run or product is carried over, and autoMix_ and run_ must be set before SendAutoMix,
// which sends nothing without them.
void SecretAutoMixManager::ConfirmMix() {
  if (autoMix_ || iMixCurrent <= 0 || selectedItemSN == 0) {
    return;
  }
  SetShown(confirmPopup, false);
  autoMix_ = true;
  iMixProgress = 0;
  mixCount = 0;
  seedCount = 0;
  denCount = 0;
  bSetupMixPacket = false;
  type = 1;
  itemSN = {};
  itemCount = {};
  // Ends a leftover fail-safe or delayed send, which would otherwise act on the new run.
  StopAllRoutines();
  CancelInvoke("MixNext");
  run_.Start(iMixCurrent);
  Report(SecretMixReport::Kind::Progress,
         ProgressText(szName, 0, iMixCurrent, mixCount, seedCount, denCount));
  StartRoutine(MixFailSafe());
  SendAutoMix();
}

void SecretAutoMixManager::SendAutoMix() {
  if (!bSetupMixPacket) {
    // Sorts a copy, so mixRequirements keeps its own order. The request has three ingredient
    // slots, filled by ascending number, with unused ones left at 0: ingredients 90 and 12 give
    // itemSN {12, 90, 0}, and since 90 is an essence, type becomes 2.
    std::vector<data::MixItemSelection> sorted = mixRequirements;
    std::ranges::stable_sort(sorted, {}, &data::MixItemSelection::itemSN);
    for (std::size_t i = 0; i < sorted.size() && i < itemSN.size(); ++i) {
      itemSN[i] = static_cast<std::uint32_t>(sorted[i].itemSN);
      itemCount[i] = static_cast<std::uint32_t>(sorted[i].count);
      if (IsEssence(itemSN[i])) {
        type = 2;
      }
    }
    bSetupMixPacket = true;
  }
  // Checked here because the first send, the answers, the delayed send and the fail-safe all come
  // through this method, and a delayed call may find the run over or not ready for another
  // request.
  if (!autoMix_ || !run_.CanSend()) {
    return;
  }
  const std::uint32_t target = selectedItemSN;
  const bool sent = scene().Use<garden::IGardenRequests>([&](garden::IGardenRequests& requests) {
    requests.SendSecretCombine(type, target, 1, itemSN[0], itemCount[0], itemSN[1], itemCount[1],
                               itemSN[2], itemCount[2]);
  });
  // The unit is booked as sent only if the call reports success; otherwise run_ doesn't count it.
  if (sent) {
    run_.Sent();
  }
}

// Hands run_ the two ways out of a silence: sending again, or ending the run as stopped.
engine::Routine SecretAutoMixManager::MixFailSafe() {
  return run_.FailSafe(
      autoMix_, kFailSafeSeconds, [this] { SendAutoMix(); }, [this] { FinishRun(true); });
}

// Books one answer as one unit of the run. Number 0 means DENs, the only case where gainedCount
// matters; the special seed adds one seed, and any other number adds one mixed product. Answers
// that arrive when no run is on are ignored.
void SecretAutoMixManager::GainReward(std::uint32_t gainedSN, std::uint32_t gainedCount) {
  if (!autoMix_) {
    return;
  }
  run_.Answered();
  iMixProgress = run_.answers();
  if (gainedSN == 0) {
    denCount += static_cast<std::int32_t>(gainedCount);
  } else if (gainedSN == kSpecialSeed) {
    ++seedCount;
  } else {
    ++mixCount;
  }
  // Tested before the progress report, so the last answer leads straight to the result text.
  if (run_.Complete()) {
    FinishRun(false);
    return;
  }
  Report(SecretMixReport::Kind::Progress,
         ProgressText(szName, iMixProgress, iMixCurrent, mixCount, seedCount, denCount));
  // A request still waiting (a resend) is the next unit already.
  if (!run_.Idle()) {
    return;
  }
  // Products other than boosters go on at once. For a booster the pace depends on the last result:
  // in potion mode a product sends the next unit immediately, while a seed or DENs waits
  // kOffAimWaitSeconds; seed mode does the reverse.
  bool atOnce = true;
  if (IsBooster(selectedItemSN)) {
    const bool seedOrDens = gainedSN == 0 || gainedSN == kSpecialSeed;
    atOnce = mixingMode == MixingMode::PotionOptimized ? !seedOrDens : seedOrDens;
  }
  if (atOnce) {
    SendAutoMix();
  } else {
    // Scheduled under a name so that FinishRun, StopAutoMix and ConfirmMix can cancel it.
    Invoke(
        "MixNext", [this] { SendAutoMix(); }, kOffAimWaitSeconds);
  }
}

// Shows progress texts itself, while FinishRun shows the end text with confirm set. Listeners get
// both kinds. The totals and run_ are read here, so call it before they are cleared.
void SecretAutoMixManager::Report(SecretMixReport::Kind kind, const std::string& text) {
  if (kind == SecretMixReport::Kind::Progress) {
    ShowText(scene(), text, false);
  }
  OnMixRun(
      SecretMixReport{kind, iMixProgress, run_.quantity(), mixCount, seedCount, denCount, text});
}

// Ends a run that is complete or, with stopped set, one that got no more answers; the stopped text
// then replaces the normal result.
void SecretAutoMixManager::FinishRun(bool stopped) {
  StopAllRoutines();
  CancelInvoke("MixNext");
  std::string text;
  if (!IsBooster(selectedItemSN)) {
    text = "You have mixed " + std::to_string(mixCount) + " " + szName + ".";
  } else if (mixingMode == MixingMode::SeedOptimized) {
    text = "You have successfully obtained " + std::to_string(seedCount) + " seeds, " +
           std::to_string(mixCount) + " " + szName + " and received " + Grouped(denCount) +
           " DENs in a total of " + std::to_string(iMixCurrent) + " mix.\nSeed success rate is " +
           std::to_string(RatePercent(seedCount, iMixCurrent)) + "%.";
  } else {
    text = "You have successfully mixed " + std::to_string(mixCount) + "/" +
           std::to_string(iMixCurrent) + " " + szName + " and received " +
           std::to_string(denCount) + " DENs.\nGrowth Supplement success rate is " +
           std::to_string(RatePercent(mixCount, iMixCurrent)) + "%.";
  }
  if (stopped) {
    text = "The garden server has stopped answering. Mixing ended after " +
           std::to_string(iMixProgress) + "/" + std::to_string(iMixCurrent) + ".\n\n" +
           GainedText(szName, mixCount, seedCount, denCount);
  }
  ShowText(scene(), text, true);
  Report(stopped ? SecretMixReport::Kind::Stopped : SecretMixReport::Kind::Done, text);
  // Cleared only after the report, so listeners still see bAutoMix() as true while they handle the
  // end of the run.
  autoMix_ = false;
  iMixProgress = 0;
  mixCount = 0;
  seedCount = 0;
  denCount = 0;
  run_.Clear();
  // Comes last because it sets iMixCurrent back to 0, which the texts above still need, and works
  // out the maximum from the materials left.
  PopulateMixData();
}

// Ends the run silently: no result text and no OnMixRun event. The totals keep their values until
// the next ConfirmMix clears them.
void SecretAutoMixManager::StopAutoMix() {
  autoMix_ = false;
  StopAllRoutines();
  CancelInvoke("MixNext");
  run_.Clear();
}

void SecretAutoMixManager::CloseAutoMix() {
  // Read before StopAutoMix clears the flag. The message box is closed only if a run was on, so a
  // message from elsewhere isn't taken away.
  const bool wasRunning = autoMix_;
  SetShown(autoMixPanel, false);
  SetShown(confirmPopup, false);
  StopAutoMix();
  if (wasRunning) {
    CloseText(scene());
  }
}

}  // namespace bloomlet::secret_garden
