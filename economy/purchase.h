#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "economy/market_types.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace bloomlet::engine {
class Dropdown;
class Image;
class Node;
class Text;
struct Sprite;
}  // namespace bloomlet::engine

namespace bloomlet::economy {

// The purchase panel: one good, its quantity or rental period, the total,
// and the buy request.
class Purchase : public engine::Component {
 public:
  static constexpr std::int64_t kThrottleSeconds = 3;

  std::uint32_t itemSN = 0;
  std::uint32_t itemCost = 0;
  std::uint32_t itemQty = 1;
  int itemLogo = 0;
  SalesType salesType = SalesType::DENS;
  ItemType itemType = ItemType::Seed;
  std::uint64_t totalCost = 0;

  // Parts (authoring data). Badges in the order New, Hot, R, F, D.
  engine::Ref<engine::Image> imgItem;
  engine::Ref<engine::Text> txtName;
  engine::Ref<engine::Text> txtCost;
  engine::Ref<engine::Text> txtFixedQuantity;
  engine::Ref<engine::Text> txtDescription;
  engine::Ref<engine::Dropdown> dropdownSelection;
  engine::Ref<engine::Node> confirmPurchase;
  std::array<engine::Ref<engine::Node>, 5> badges;

  void LoadConfirmPurchase(std::uint32_t SN, std::uint32_t cost, const std::string& itemName,
                           const std::string& fileName, int logo,
                           std::shared_ptr<const engine::Sprite> image, SalesType sType,
                           ItemType iType);
  void ShowConfirmPurchase(bool isActive);
  bool IsShowing() const;
  void PurchaseItem();
  void DropdownValueChanged();
  static bool IsWaterFertilizer(SalesType sType, ItemType iType) {
    return iType == ItemType::Management && sType == SalesType::DENS;
  }
  void ShowDropdown(bool bShow);
  void ShowPurchaseError(const std::string& message);
  // The rental period sent with the request, in days.
  std::uint32_t Period() const;

  // The drop-down's listener is added when the panel wakes (it is first
  // shown) and removed when it is destroyed.
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void WriteCostText();
  int selected() const;
  std::uint64_t listener_ = 0;
};

}  // namespace bloomlet::economy
