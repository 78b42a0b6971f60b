/*
 * Keeps a pooled list of coupon entries for the garden page on screen and runs paced collections
 * of that page's coupons. The kind flags decide which entries are visible and which coupons a run
 * may take. A collection goes from StartCollect through the popup to ConfirmCollect, which stages
 * coupons from the garden's records and starts CollectRun. That routine sends the requests, while
 * ReceiveItem and ReceiveItemInterrupted raise collectCount towards itemToCollect. The flag
 * collectAll_ marks a live run, and a routine that finds it cleared stops without a summary.
 */
#include "field/item_collect_manager.h"

#include <algorithm>

#include "access/i_message_box.h"
#include "base/log.h"
#include "engine/format.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "field/action_manager.h"
#include "field/coupon.h"
#include "field/field_context.h"
#include "field/request_throttle.h"
#include "garden_protocol/garden_server_manager.h"
#include "garden_protocol/i_garden_requests.h"

namespace bloomlet::field {

namespace {

bool IsItem(CouponType type) {
  return type == CouponType::GiftBox || type == CouponType::Seed;
}

struct Counts {
  std::int32_t dens = 0;
  std::int32_t hearts = 0;
  std::int32_t items = 0;
};

// The counts stay zero when the scene provides no ICouponCounts, which callers then treat as
// nothing to collect.
Counts PageCounts(engine::Scene& scene) {
  Counts counts;
  scene.Use<ICouponCounts>([&counts](const ICouponCounts& c) {
    counts = {c.denCount(), c.heartCount(), c.itemCount()};
  });
  return counts;
}

// Half a kind's count, rounded down, but never nothing of one.
std::int32_t Planned(CollectMode mode, std::int32_t count) {
  // Half of 1 stays 1, so a lone coupon can still be collected, and a negative count becomes 0.
  // From 2 up the division below rounds down: 5 gives 2.
  if (mode == CollectMode::All || count <= 1) {
    return std::max(count, 0);
  }
  return count / 2;
}

void Append(std::string& text, const char* part) {
  if (!text.empty()) {
    text += ", ";
  }
  text += part;
}

// A zero amount adds neither text nor separator, so 0 dens and 7 hearts give just "7 Hearts".
void AppendGain(std::string& text, std::int32_t amount, const char* unit) {
  if (amount != 0) {
    if (!text.empty()) {
      text += ", ";
    }
    text += engine::FormatGrouped(static_cast<std::int64_t>(amount)) + unit;
  }
}

}  // namespace

void ItemCollectManager::OnAwake() {
  scene().Provide<garden::IItemCollection>(this);
}

void ItemCollectManager::OnDestroyed() {
  // The scene would otherwise keep a pointer to a destroyed manager.
  scene().Withdraw<garden::IItemCollection>(this);
}

void ItemCollectManager::Start() {
  if (!confirmPopup) {
    Log::Warning("[Item Collect Manager] Confirm Popup is not setup!");
  }
}

std::string ItemCollectManager::ConfirmText(CollectMode mode, bool dens, bool hearts, bool gifts) {
  std::string kinds;
  if (dens) {
    Append(kinds, "Dens");
  }
  if (hearts) {
    Append(kinds, "Hearts");
  }
  if (gifts) {
    Append(kinds, "Giftbox");
  }
  return std::string("Confirm collect ") + (mode == CollectMode::Half ? "half of " : "") +
         "all items? [" + kinds + "]";
}

std::string ItemCollectManager::CollectedText(std::int32_t dens, std::int32_t hearts,
                                              std::int32_t items) {
  std::string gains;
  AppendGain(gains, dens, " Dens");
  AppendGain(gains, hearts, " Hearts");
  AppendGain(gains, items, " Items");
  return "You have collected " + gains + ".";
}

std::string ItemCollectManager::ProgressText(std::int32_t done, std::int32_t total) {
  return "Collecting items in progress [" + std::to_string(done) + "/" + std::to_string(total) +
         "] ..";
}

void ItemCollectManager::ShowText(engine::Scene& scene, const std::string& text, bool confirm) {
  scene.Use<access::IMessageBox>([&](access::IMessageBox& box) { box.ShowMessage(text, confirm); });
}

bool ItemCollectManager::IsWindowOpen() const {
  return window && window->activeSelf();
}

// Hiding leaves the list alone. Showing also resets the action state and applies the kind flags
// again, which brings the empty notice up to date after removals made while the window was closed.
void ItemCollectManager::ShowItemCollect(bool isShow) {
  if (window) {
    window->SetActive(isShow);
  }
  if (!isShow) {
    return;
  }
  if (ActionManager* actions = ActionManager::Instance(scene())) {
    actions->ResetActionState();
  }
  ProcessItemShowHide();
}

void ItemCollectManager::CloseItemCollect() {
  ShowItemCollect(false);
  // CollectRun tests this after each wait; when it finds the flag false it ends without showing
  // totals.
  collectAll_ = false;
}

// Moves the node under poolNode when there is one and switches it off in either case. The caller
// must take the entry out of itemList, or it would sit in both lists.
void ItemCollectManager::ReturnToPool(ItemCollect& entry) {
  engine::Node& entryNode = entry.node();
  if (poolNode) {
    entryNode.SetParent(*poolNode);
  }
  entryNode.SetActive(false);
  poolItem.emplace_back(&entry);
}

void ItemCollectManager::ResetItemCollect() {
  for (const auto& entry : itemList) {
    if (entry) {
      ReturnToPool(*entry);
    }
  }
  itemList.clear();
  collectAll_ = false;
}

// Reuses the spare entry that has waited longest, discards references whose component is gone, and
// builds a new entry from the template once the pool is empty. Returns null if the template has no
// ItemCollect. The caller must fill in the fields, since a pooled entry still carries the values
// of its former coupon.
ItemCollect* ItemCollectManager::TakeEntry() {
  while (!poolItem.empty()) {
    engine::Ref<ItemCollect> pooled = poolItem.front();
    poolItem.erase(poolItem.begin());
    if (pooled) {
      return pooled.get();
    }
  }
  engine::Node& parent = scrollContent ? *scrollContent : node();
  engine::Node& entryNode = itemTemplate.Instantiate(parent);
  ItemCollect* entry = entryNode.GetComponent<ItemCollect>();
  if (entry == nullptr) {
    Log::Warning("[Item Collect Manager] Unable to get Item Collect Component!");
    // The new node already hangs under the list's parent and would stay there as a row without a
    // coupon.
    scene().Destroy(entryNode);
  }
  return entry;
}

void ItemCollectManager::AddItemCollect(std::uint8_t byCouponIdx, std::uint8_t byCouponType,
                                        std::uint32_t value, std::uint32_t page) {
  if (!IsPageOnScreen(scene(), static_cast<std::int32_t>(page)) || !itemTemplate) {
    return;
  }
  // The raw byte is checked before the cast, so a value past Seed adds no entry.
  if (byCouponType > static_cast<std::uint8_t>(CouponType::Seed)) {
    return;
  }
  ItemCollect* entry = TakeEntry();
  if (entry == nullptr) {
    return;
  }
  const auto type = static_cast<CouponType>(byCouponType);
  engine::Node& entryNode = entry->node();
  // A pooled entry may still hang under poolNode and has to move back to the list. The scale is
  // set after the move, so that the change of parent has no say in it.
  if (scrollContent) {
    entryNode.SetParent(*scrollContent);
  }
  entryNode.SetLocalScale({1, 1, 1});
  entryNode.SetActive(true);
  entryNode.SetName(std::string(Coupon::KindName(type)) + " [ID: " + std::to_string(byCouponIdx) +
                    "]");
  entry->CouponId = byCouponIdx;
  entry->couponType = type;
  entry->CouponValue = value;
  entry->CouponPage = page;
  entry->Show();
  itemList.emplace_back(entry);
  // The entry was switched on above whatever its kind; this hides it again if that kind is
  // switched off, and updates the empty notice.
  ProcessItemShowHide();
}

void ItemCollectManager::RemoveItemCollect(std::uint8_t byCouponIdx) {
  const auto it = std::ranges::find_if(itemList, [byCouponIdx](const engine::Ref<ItemCollect>& e) {
    return e && e->CouponId == byCouponIdx;
  });
  if (it == itemList.end()) {
    return;
  }
  // Pooling comes first, because erase invalidates the iterator that leads to the entry.
  ReturnToPool(**it);
  itemList.erase(it);
  if (IsWindowOpen()) {
    ProcessItemShowHide();
  }
}

bool ItemCollectManager::IsSelected(CouponType kind) const {
  switch (kind) {
    case CouponType::Dens:
      return bCollectDen;
    case CouponType::Hearts:
      return bCollectHearts;
    case CouponType::GiftBox:
    case CouponType::Seed:
      break;
  }
  return bCollectGift;
}

void ItemCollectManager::ToggleCollection(CouponType kind) {
  switch (kind) {
    case CouponType::Dens:
      bCollectDen = !bCollectDen;
      break;
    case CouponType::Hearts:
      bCollectHearts = !bCollectHearts;
      break;
    case CouponType::GiftBox:
      bCollectGift = !bCollectGift;
      break;
    case CouponType::Seed:
      // Seeds have no flag of their own; IsSelected lets them follow the gift box flag.
      return;
  }
  ProcessItemShowHide();
}

// Adds up the page counters, not the entries in itemList. With 4 dens, 2 hearts and 3 items and
// hearts switched off, the result is 7.
std::int32_t ItemCollectManager::SelectedCount() const {
  const Counts counts = PageCounts(scene());
  return (bCollectDen ? counts.dens : 0) + (bCollectHearts ? counts.hearts : 0) +
         (bCollectGift ? counts.items : 0);
}

void ItemCollectManager::ProcessItemShowHide() {
  for (const auto& entry : itemList) {
    if (entry) {
      entry->node().SetActive(IsSelected(entry->couponType));
    }
  }
  if (noItemText) {
    noItemText->SetActive(SelectedCount() == 0);
  }
}

// Only prepares the confirmation; no request goes out before ConfirmCollect, which uses the
// collectMode stored here and reads the kind flags again.
void ItemCollectManager::StartCollect(CollectMode mode) {
  if (ActionManager* actions = ActionManager::Instance(scene()); actions && !actions->CanAction()) {
    ShowText(scene(), kPage2Locked, true);
    return;
  }
  collectMode = mode;
  if (SelectedCount() == 0) {
    ShowText(scene(), kNothingToCollect, true);
    return;
  }
  if (confirmText) {
    confirmText->SetText(ConfirmText(mode, bCollectDen, bCollectHearts, bCollectGift));
  }
  if (confirmPopup) {
    confirmPopup->SetActive(true);
  }
}

void ItemCollectManager::CancelCollect() {
  if (confirmPopup) {
    confirmPopup->SetActive(false);
  }
}

// Turns planned numbers into actual coupons: it walks the records in order and takes coupons of
// the page on screen until each kind's quota is used up. With 5 dens and 1 heart in Half mode the
// quotas are 2 and 1, so the first two Dens coupons and the Hearts coupon are staged. The result
// is shorter when the records hold fewer than planned.
std::vector<ItemCollectManager::Staged> ItemCollectManager::StageRun() {
  const Counts counts = PageCounts(scene());
  std::int32_t dens = bCollectDen ? Planned(collectMode, counts.dens) : 0;
  std::int32_t hearts = bCollectHearts ? Planned(collectMode, counts.hearts) : 0;
  std::int32_t items = bCollectGift ? Planned(collectMode, counts.items) : 0;
  std::vector<Staged> staged;
  const auto* garden = garden::GardenServerManager::Instance(scene());
  if (garden == nullptr) {
    return staged;
  }
  const auto page = static_cast<std::uint32_t>(GardenPageOnScreen(scene()));
  for (const garden::GardenCouponInfo& coupon : garden->myCouponData) {
    // A quota is never below zero, so a sum of 0 means that each one is used up.
    if (dens + hearts + items == 0) {
      break;
    }
    if (coupon.dwGardenPage != page) {
      continue;
    }
    const auto type = static_cast<CouponType>(coupon.byCouponType);
    // Gift boxes and seeds draw on the same quota; a coupon of an unknown type has none and is
    // skipped.
    std::int32_t* left = type == CouponType::Dens     ? &dens
                         : type == CouponType::Hearts ? &hearts
                         : IsItem(type)               ? &items
                                                      : nullptr;
    if (left != nullptr && *left > 0) {
      --*left;
      staged.push_back({coupon.byCouponIdx, coupon.dwGardenPage});
    }
  }
  return staged;
}

void ItemCollectManager::ConfirmCollect() {
  CancelCollect();
  // Totals left from an earlier run must be gone before this one counts its answers.
  collectCount = 0;
  cDens = 0;
  cHearts = 0;
  cGiftbox = 0;
  std::vector<Staged> staged = StageRun();
  // Only what is really on the field is waited for; the counters may be ahead
  // of the records.
  itemToCollect = static_cast<std::int32_t>(staged.size());
  if (staged.empty()) {
    ShowText(scene(), kNothingToCollect, true);
    return;
  }
  // This must be set before the routine starts, because CollectRun gives up at its first coupon
  // when the flag is false.
  collectAll_ = true;
  ShowText(scene(), ProgressText(1, itemToCollect), false);
  // The routine takes the vector by value, so it still owns the coupons across its waits, after
  // this function has returned.
  StartRoutine(CollectRun(std::move(staged)));
}

bool ItemCollectManager::IsOnField(const Staged& coupon) const {
  const auto* garden = garden::GardenServerManager::Instance(scene());
  return garden != nullptr &&
         std::ranges::any_of(garden->myCouponData, [&coupon](const garden::GardenCouponInfo& c) {
           // The same id on another page does not count as this coupon.
           return c.byCouponIdx == coupon.couponId && c.dwGardenPage == coupon.page;
         });
}

// A planned coupon that the partner opened meanwhile is not asked for: the
// answer of the partner's opening counted it already.
engine::Routine ItemCollectManager::CollectRun(std::vector<Staged> staged) {
  const double gap =
      CurrentGardenMode(scene()) == GardenMode::SecretGarden ? kSecretSendSeconds : kSendSeconds;
  bool sentSincePause = false;
  for (const Staged& coupon : staged) {
    // The pause comes before a send, not after it, so there is none before the first request,
    // after the last one, or for a coupon that is already gone. At the normal gap of 2 seconds,
    // three coupons are requested at about 0, 2 and 4 seconds.
    if (sentSincePause && IsOnField(coupon)) {
      co_await engine::WaitSeconds{gap};
      sentSincePause = false;
    }
    if (!collectAll_) {
      // Closed or reset: no answer of this run is counted any more.
      co_return;
    }
    // The records are looked up again, since the coupon may have been opened during the pause.
    if (!IsOnField(coupon)) {
      continue;
    }
    scene().Use<garden::IGardenRequests>([coupon](garden::IGardenRequests& r) {
      r.SendOpenCoupon(coupon.couponId, static_cast<std::uint8_t>(coupon.page));
    });
    sentSincePause = true;
  }
  // The requests are out, and the answers raise collectCount from outside this routine. The wait
  // ends when the count reaches itemToCollect or the flag is cleared.
  while (collectAll_ && collectCount < itemToCollect) {
    co_await engine::WaitSeconds{kWaitStepSeconds};
  }
  if (!collectAll_) {
    co_return;
  }
  collectAll_ = false;
  ShowText(scene(), CollectedText(cDens, cHearts, cGiftbox), true);
}

void ItemCollectManager::ReceiveItem(CouponType byCouponType, std::uint8_t page,
                                     std::uint32_t value) {
  // Answers for a page that is not on screen change neither the totals nor collectCount.
  if (!IsPageOnScreen(scene(), page)) {
    return;
  }
  switch (byCouponType) {
    case CouponType::Dens:
      cDens += static_cast<std::int32_t>(value);
      break;
    case CouponType::Hearts:
      cHearts += static_cast<std::int32_t>(value);
      break;
    case CouponType::GiftBox:
    case CouponType::Seed:
      // A gift box or seed counts as 1 whatever its value, while dens and hearts add theirs: two
      // coupons of 600 dens make 1200.
      ++cGiftbox;
      break;
  }
  ShowText(scene(), ProgressText(collectCount + 1, itemToCollect), false);
  ++collectCount;
}

// Counts an answer without a gain, so that the run can still reach itemToCollect while the totals
// stay as they are.
void ItemCollectManager::ReceiveItemInterrupted(std::uint8_t /*page*/) {
  ShowText(scene(), ProgressText(collectCount, itemToCollect), false);
  ++collectCount;
}

}  // namespace bloomlet::field
