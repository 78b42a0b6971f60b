#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/prefab.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/singleton.h"
#include "garden_protocol/i_secret_item_collection.h"
#include "secret_garden/secret_item_collect.h"

namespace bloomlet::engine {
class Node;
}

namespace bloomlet::secret_garden {

// The herb collection window: one row per herb on the secret field, and the
// paced collect-all.
class SecretItemCollectManager : public engine::Singleton<SecretItemCollectManager>,
                                 public garden::ISecretItemCollection {
 public:
  static constexpr double kSendSeconds = 0.1;
  static constexpr double kWaitStepSeconds = 0.1;
  // A run whose answers stop coming for this long ends with what it got.
  static constexpr double kAnswerTimeoutSeconds = 10.0;
  static constexpr const char* kNothingToCollect = "You do not have any items to collect!";

  std::int32_t collectCount = 0;
  std::int32_t itemToCollect = 0;
  std::int32_t cHerbs = 0;
  // Rows in the list, in the order they were added, and spare ones.
  std::vector<engine::Ref<SecretItemCollect>> itemList;
  std::vector<engine::Ref<SecretItemCollect>> poolItem;

  // Screen parts (authoring data; each may be missing).
  engine::Ref<engine::Node> collectPanel;
  engine::Ref<engine::Node> noItemText;
  engine::Ref<engine::Node> listView;
  engine::Prefab itemTemplate;
  engine::Ref<engine::Node> poolParent;
  engine::Ref<engine::Node> confirmationPopup;

  // "Collecting items in progress [1/3] ..".
  static std::string ProgressText(std::int32_t done, std::int32_t total);
  // "You have collected 1,200 Herbs.", or "You have collected " for none.
  static std::string CollectedText(std::int32_t herbs);

  void ShowItemCollect(bool isShow);
  bool IsShowing() const;
  void LoadConfirmation();
  void ConfirmCollect();
  void CancelCollect();
  // There are herbs to collect and no collect-all is going on.
  bool CanCollect() const;
  void AddItemCollect(std::uint8_t byCouponId, std::uint32_t xPos, std::uint32_t yPos) override;
  void RemoveItemCollect(std::uint8_t byCouponIdx);
  void ResetItemCollect();
  // Ends a collect-all: no further herb is asked for and no answer counted.
  void StopCollectAll();

  // garden::ISecretItemCollection
  bool bCollectAll() const override { return collectAll_; }
  void ReceiveItem() override;
  void ReceiveItemInterrupted() override;
  void CloseItemCollect() override;

  void Start() override;

 protected:
  void OnAwake() override;
  void OnDestroyed() override;

 private:
  struct Herb {
    std::uint8_t id = 0;
    std::uint32_t x = 0;
    std::uint32_t y = 0;
  };

  engine::Routine CollectRun(std::vector<Herb> herbs);
  SecretItemCollect* TakeRow();
  void ReturnToPool(SecretItemCollect& row);
  void ProcessItemShowHide();
  void Counted();
  bool NoHerbs() const;

  bool collectAll_ = false;
  double sinceLastAnswer_ = 0;
};

}  // namespace bloomlet::secret_garden
