#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/prefab.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/singleton.h"
#include "field/item_collect.h"
#include "garden_protocol/i_item_collection.h"

namespace bloomlet::engine {
class Node;
class Scene;
class Text;
}  // namespace bloomlet::engine

namespace bloomlet::field {

enum class CollectMode { Half = 0, All = 1 };

// The item collection window: one entry per coupon of the page on screen,
// kind switches, and the paced collect-half and collect-all runs.
class ItemCollectManager : public engine::Singleton<ItemCollectManager>,
                           public garden::IItemCollection {
 public:
  static constexpr double kSendSeconds = 2.0;
  static constexpr double kSecretSendSeconds = 0.1;
  static constexpr double kWaitStepSeconds = 0.1;
  static constexpr const char* kPage2Locked =
      "You need to unlock Garden Page 2 before collecting items.";
  static constexpr const char* kNothingToCollect = "You do not have any items to collect!";

  CollectMode collectMode = CollectMode::All;
  bool bCollectDen = true;
  bool bCollectHearts = true;
  bool bCollectGift = true;
  std::int32_t itemToCollect = 0;
  std::int32_t collectCount = 0;
  std::int32_t cDens = 0;
  std::int32_t cHearts = 0;
  std::int32_t cGiftbox = 0;
  // Entries in the list, in the order they were added, and spare ones.
  std::vector<engine::Ref<ItemCollect>> itemList;
  std::vector<engine::Ref<ItemCollect>> poolItem;

  // Screen parts (authoring data; each may be missing).
  engine::Ref<engine::Node> window;
  engine::Ref<engine::Node> noItemText;
  engine::Ref<engine::Node> scrollContent;
  engine::Prefab itemTemplate;
  engine::Ref<engine::Node> poolNode;
  engine::Ref<engine::Node> confirmPopup;
  engine::Ref<engine::Text> confirmText;

  // "Confirm collect half of all items? [Dens, Giftbox]".
  static std::string ConfirmText(CollectMode mode, bool dens, bool hearts, bool gifts);
  // "You have collected 1,200 Dens, 3 Items.".
  static std::string CollectedText(std::int32_t dens, std::int32_t hearts, std::int32_t items);
  // "Collecting items in progress [1/3] ..".
  static std::string ProgressText(std::int32_t done, std::int32_t total);
  // The message box, when there is one.
  static void ShowText(engine::Scene& scene, const std::string& text, bool confirm);

  void ShowItemCollect(bool isShow);
  void ResetItemCollect();
  void AddItemCollect(std::uint8_t byCouponIdx, std::uint8_t byCouponType, std::uint32_t value,
                      std::uint32_t page) override;
  void RemoveItemCollect(std::uint8_t byCouponIdx);
  void ToggleCollection(CouponType kind);
  bool IsSelected(CouponType kind) const;
  void CollectHalf() { StartCollect(CollectMode::Half); }
  void CollectAll() { StartCollect(CollectMode::All); }
  void ConfirmCollect();
  void CancelCollect();
  void ProcessItemShowHide();

  // garden::IItemCollection
  bool bCollectAll() const override { return collectAll_; }
  void ReceiveItem(CouponType byCouponType, std::uint8_t page, std::uint32_t value) override;
  void ReceiveItemInterrupted(std::uint8_t page) override;
  void CloseItemCollect() override;

  void Start() override;

 protected:
  void OnAwake() override;
  void OnDestroyed() override;

 private:
  struct Staged {
    std::uint8_t couponId = 0;
    std::uint32_t page = 0;
  };

  void StartCollect(CollectMode mode);
  std::int32_t SelectedCount() const;
  std::vector<Staged> StageRun();
  // The coupon is still in the garden's records.
  bool IsOnField(const Staged& coupon) const;
  engine::Routine CollectRun(std::vector<Staged> staged);
  ItemCollect* TakeEntry();
  void ReturnToPool(ItemCollect& entry);
  bool IsWindowOpen() const;

  bool collectAll_ = false;
};

}  // namespace bloomlet::field
