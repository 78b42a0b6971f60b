/*
 * Lists the secret field's herbs as pooled rows and runs the collect-all over them. ConfirmCollect
 * copies the herb records and starts CollectRun, which sends one request per herb and then waits.
 * Answers come in through ReceiveItem and ReceiveItemInterrupted, which move the counters that the
 * waiting loop reads. collectAll_ marks a run in progress, and clearing it makes the waiting loop
 * end without a result message.
 */
#include "secret_garden/secret_item_collect_manager.h"

#include <algorithm>

#include "access/i_action_manager.h"
#include "access/i_menu_manager.h"
#include "access/i_message_box.h"
#include "base/log.h"
#include "engine/format.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "garden_protocol/garden_server_manager.h"
#include "garden_protocol/i_garden_requests.h"

namespace bloomlet::secret_garden {

namespace {

void ShowText(engine::Scene& scene, const std::string& text, bool confirm) {
  scene.Use<access::IMessageBox>([&](access::IMessageBox& box) { box.ShowMessage(text, confirm); });
}

}  // namespace

std::string SecretItemCollectManager::ProgressText(std::int32_t done, std::int32_t total) {
  return "Collecting items in progress [" + std::to_string(done) + "/" + std::to_string(total) +
         "] ..";
}

std::string SecretItemCollectManager::CollectedText(std::int32_t herbs) {
  if (herbs == 0) {
    return "You have collected ";
  }
  return "You have collected " + engine::FormatGrouped(static_cast<std::int64_t>(herbs)) +
         " Herbs.";
}

void SecretItemCollectManager::OnAwake() {
  scene().Provide<garden::ISecretItemCollection>(this);
}

void SecretItemCollectManager::OnDestroyed() {
  scene().Withdraw<garden::ISecretItemCollection>(this);
}

void SecretItemCollectManager::Start() {
  const auto check = [](bool present, const char* name) {
    if (!present) {
      Log::Warning(std::string("[Secret Item Collect Manager] ") + name + " is not setup!");
    }
  };
  check(bool(collectPanel), "Collect Panel");
  check(bool(noItemText), "No Item Text");
  check(bool(listView), "List View");
  check(bool(itemTemplate), "Item Prefab");
  check(bool(confirmationPopup), "Confirmation Popup");
}

bool SecretItemCollectManager::NoHerbs() const {
  const auto* garden = garden::GardenServerManager::Instance(scene());
  // A missing garden manager counts as having no herbs.
  return garden == nullptr || garden->mySecretCouponData.empty();
}

bool SecretItemCollectManager::IsShowing() const {
  return collectPanel && collectPanel->activeSelf();
}

void SecretItemCollectManager::ShowItemCollect(bool isShow) {
  scene().Use<access::IMenuManager>([](access::IMenuManager& menu) { menu.CloseMenu(); });
  if (collectPanel) {
    collectPanel->SetActive(isShow);
  }
  if (isShow) {
    scene().Use<access::IActionManager>(
        [](access::IActionManager& actions) { actions.ResetActionState(); });
    // The panel may have been hidden while the records changed, so the empty text is brought up to
    // date on opening.
    ProcessItemShowHide();
  }
}

void SecretItemCollectManager::ProcessItemShowHide() {
  if (noItemText) {
    // Follows the garden's records and not itemList, so a record has to be removed before this
    // runs for the text to appear with the last herb.
    noItemText->SetActive(NoHerbs());
  }
}

bool SecretItemCollectManager::CanCollect() const {
  return !collectAll_ && !NoHerbs();
}

void SecretItemCollectManager::LoadConfirmation() {
  if (NoHerbs()) {
    ShowText(scene(), kNothingToCollect, true);
    return;
  }
  if (confirmationPopup) {
    confirmationPopup->SetActive(true);
  }
}

void SecretItemCollectManager::CancelCollect() {
  if (confirmationPopup) {
    confirmationPopup->SetActive(false);
  }
}

void SecretItemCollectManager::ConfirmCollect() {
  CancelCollect();
  const auto* garden = garden::GardenServerManager::Instance(scene());
  std::vector<Herb> herbs;
  if (garden != nullptr) {
    // The run works on its own copy, so the records may change while requests are still going out.
    for (const auto& c : garden->mySecretCouponData) {
      herbs.push_back({c.byCouponID, c.dwXPos, c.dwYPos});
    }
  }
  // An earlier run would share the counters reset below, so it is stopped before the new one
  // starts.
  StopAllRoutines();
  cHerbs = 0;
  collectCount = 0;
  itemToCollect = static_cast<std::int32_t>(herbs.size());
  collectAll_ = true;
  sinceLastAnswer_ = 0;
  ShowText(scene(), ProgressText(0, itemToCollect), false);
  StartRoutine(CollectRun(std::move(herbs)));
}

// The requests go out even when the window closes meanwhile.
engine::Routine SecretItemCollectManager::CollectRun(std::vector<Herb> herbs) {
  // Sending does not look at collectAll_; it is StopAllRoutines that cuts it short. Hiding the
  // panel with ShowItemCollect(false) does neither, while CloseItemCollect does both.
  for (const Herb& herb : herbs) {
    scene().Use<garden::IGardenRequests>(
        [herb](garden::IGardenRequests& r) { r.SendSecretOpenCoupon(herb.id, herb.x, herb.y); });
    co_await engine::WaitSeconds{kSendSeconds};
  }
  // The clock advances only in the loop below, so sending time does not count towards the limit:
  // 150 herbs take about 15 seconds to send, longer than the 10 second timeout.
  sinceLastAnswer_ = 0;
  // Waiting ends when the run is cancelled, when each herb has its answer, or after 10 seconds of
  // silence. Counted sets the clock back to zero, so slow but steady answers can keep a run going
  // for much longer.
  while (collectAll_ && collectCount < itemToCollect && sinceLastAnswer_ < kAnswerTimeoutSeconds) {
    co_await engine::WaitSeconds{kWaitStepSeconds};
    sinceLastAnswer_ += kWaitStepSeconds;
  }
  // A cancelled run leaves without a result message.
  if (!collectAll_) {
    co_return;
  }
  collectAll_ = false;
  ShowText(scene(), CollectedText(cHerbs), true);
}

void SecretItemCollectManager::Counted() {
  // Relies on callers passing on answers only during a run, because the progress text is shown
  // without a look at collectAll_.
  ++collectCount;
  sinceLastAnswer_ = 0;
  ShowText(scene(), ProgressText(collectCount, itemToCollect), false);
}

void SecretItemCollectManager::ReceiveItem() {
  // Only herbs really received count here, while collectCount takes both kinds of answer: three
  // herbs with one interrupted end at [3/3] and a result of 2 Herbs.
  ++cHerbs;
  Counted();
}

void SecretItemCollectManager::ReceiveItemInterrupted() {
  Counted();
}

void SecretItemCollectManager::CloseItemCollect() {
  if (collectPanel) {
    collectPanel->SetActive(false);
  }
  CancelCollect();
  StopCollectAll();
}

void SecretItemCollectManager::StopCollectAll() {
  collectAll_ = false;
  StopAllRoutines();
}

SecretItemCollect* SecretItemCollectManager::TakeRow() {
  // The oldest spare row is used first, and entries whose row no longer exists are dropped on the
  // way.
  while (!poolItem.empty()) {
    engine::Ref<SecretItemCollect> pooled = poolItem.front();
    poolItem.erase(poolItem.begin());
    if (pooled) {
      return pooled.get();
    }
  }
  engine::Node& parent = listView ? *listView : node();
  // AddItemCollect has already checked itemTemplate, so another caller of TakeRow must do the
  // same.
  engine::Node& rowNode = itemTemplate.Instantiate(parent);
  SecretItemCollect* row = rowNode.GetComponent<SecretItemCollect>();
  if (row == nullptr) {
    Log::Warning("[Secret Item Collect Manager] Unable to get Secret Item Collect Component!");
    scene().Destroy(rowNode);
  }
  return row;
}

void SecretItemCollectManager::ReturnToPool(SecretItemCollect& row) {
  engine::Node& rowNode = row.node();
  if (poolParent) {
    rowNode.SetParent(*poolParent);
  }
  rowNode.SetActive(false);
  // The row is still in itemList at this point; callers have to drop it there, or the same row
  // would be both listed and spare.
  poolItem.emplace_back(&row);
}

void SecretItemCollectManager::AddItemCollect(std::uint8_t byCouponId, std::uint32_t xPos,
                                              std::uint32_t yPos) {
  if (!itemTemplate) {
    return;
  }
  SecretItemCollect* row = TakeRow();
  if (row == nullptr) {
    return;
  }
  engine::Node& rowNode = row->node();
  // A pooled row may still hang under poolParent, so it is moved back to the list before it is
  // shown.
  if (listView) {
    rowNode.SetParent(*listView);
  }
  rowNode.SetActive(true);
  rowNode.SetName("Herbs [ID: " + std::to_string(byCouponId) + "]");
  row->CouponId = byCouponId;
  row->XPos = xPos;
  row->YPos = yPos;
  itemList.emplace_back(row);
  ProcessItemShowHide();
}

void SecretItemCollectManager::RemoveItemCollect(std::uint8_t byCouponIdx) {
  const auto it =
      std::ranges::find_if(itemList, [byCouponIdx](const engine::Ref<SecretItemCollect>& r) {
        return r && r->CouponId == byCouponIdx;
      });
  if (it != itemList.end()) {
    // Returned before the erase, which would invalidate the iterator.
    ReturnToPool(**it);
    itemList.erase(it);
  }
  ProcessItemShowHide();
}

void SecretItemCollectManager::ResetItemCollect() {
  for (const auto& row : itemList) {
    if (row) {
      ReturnToPool(*row);
    }
  }
  itemList.clear();
  collectAll_ = false;
  ProcessItemShowHide();
}

}  // namespace bloomlet::secret_garden
