#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "economy/market_types.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace bloomlet::engine {
class Button;
class Image;
class Text;
struct AnimationSet;
struct Sprite;
}  // namespace bloomlet::engine

namespace bloomlet::economy {

// One row of the market list: a good of the shop or of My Items. Its texts
// and buttons follow from its fields through the setters below.
class MarketItem : public engine::Component {
 public:
  std::uint32_t ItemSN = 0;
  std::string itemName;
  std::string ItemFileName;
  Category category = Category::Shop;
  std::uint32_t itemCount = 0;
  std::uint32_t itemCost = 0;
  Currency currency = Currency::Den;
  int itemLogo = 0;
  SalesType ItemSalesType = SalesType::DENS;
  ItemType itemType = ItemType::Seed;
  std::string itemDuration;

  // Parts (authoring data). Badges in the order New, Hot, R, F, D.
  engine::Ref<engine::Text> txtName;
  engine::Ref<engine::Text> txtCost;
  engine::Ref<engine::Image> imgItem;
  std::array<engine::Ref<engine::Node>, 5> badges;
  engine::Ref<engine::Button> btnPurchase;
  engine::Ref<engine::Button> btnUse;
  engine::Ref<engine::Button> btnUnuse;
  // The row's own button, found on the row when it wakes.
  engine::Ref<engine::Button> btnAction;
  std::shared_ptr<const engine::AnimationSet> animSow;
  std::shared_ptr<const engine::AnimationSet> animSettings;
  std::shared_ptr<const engine::AnimationSet> animNutrients;
  std::shared_ptr<const engine::AnimationSet> animExpansion;

  // Setters, in the order a row is filled.
  void SetItemSN(std::uint32_t sn) { ItemSN = sn; }
  void SetItemName(const std::string& name);
  void SetItemFileName(const std::string& fileName) { ItemFileName = fileName; }
  void SetCategory(Category value);
  void SetItemCount(std::uint32_t count);
  void SetItemCost(std::uint32_t cost);
  void SetItemLogo(int logo);
  void SetCurrency(Currency value);
  void SetItemSalesType(SalesType type) { ItemSalesType = type; }
  void SetItemType(ItemType type) { itemType = type; }
  void SetItemDuration(const std::string& duration);
  void SetActionEnabled();
  void SetPicture(std::shared_ptr<const engine::Sprite> picture);

  // The buttons.
  void LoadPurchaseItem();
  void UseGardenItem();
  void UnuseGardenItem();
  // The row tap: starts an action from My Items.
  void OnRowTap();
  // The count followed by " Left".
  void UpdateCountText();
  void UpdateUnusedButton();

  std::string costText() const;
  std::string nameText() const;
  // The badge code shown; 0 for none.
  int badgeShown() const;

  void Awake() override;
  void Start() override;

 private:
  void ShowButtons();
};

}  // namespace bloomlet::economy
