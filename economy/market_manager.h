#pragma once

// The garden's shop and inventory screen. Two screens share this class: the
// couple market and the secret market. The garden mode, not the screen,
// decides which catalogues, bags and picture folders a list uses; it also
// decides which of the two is the current market.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/event.h"
#include "economy/market_types.h"
#include "engine/component.h"
#include "engine/prefab.h"
#include "engine/ref.h"
#include "garden_protocol/i_couple_market.h"
#include "garden_protocol/i_secret_market.h"
#include "ui/market_openers.h"

namespace bloomlet::engine {
class Image;
class Node;
class ScrollView;
class Scene;
class Text;
struct Sprite;
}  // namespace bloomlet::engine

namespace bloomlet::economy {

class MarketItem;
class MarketTabButton;
class Purchase;

// What one row shows.
struct MarketRow {
  std::uint32_t sn = 0;
  std::string name;
  std::string fileName;
  Category category = Category::Shop;
  std::uint32_t count = 0;
  std::uint32_t cost = 0;
  int logo = 0;
  Currency currency = Currency::Den;
  SalesType salesType = SalesType::DENS;
  ItemType itemType = ItemType::Seed;
  std::string duration;
};

class MarketManager : public engine::Component {
 public:
  MarketTab marketTab = MarketTab::Seed;
  MarketShopItem marketShopItem = MarketShopItem::Shop;
  std::deque<engine::Ref<engine::Node>> poolItem;
  std::vector<engine::Ref<MarketTabButton>> marketTabButton;

  // Parts (authoring data).
  // The market panel that is shown and hidden, and whose children hold the
  // tab buttons; the screen's parent object when unset.
  engine::Ref<engine::Node> marketPanel;
  engine::Ref<engine::ScrollView> shopScroll;
  engine::Prefab rowTemplate;
  engine::Ref<engine::Node> poolParent;
  engine::Ref<Purchase> confirmPurchase;
  engine::Ref<engine::Node> marketNotice;
  engine::Ref<engine::Text> txtDens;
  engine::Ref<engine::Text> txtBankBookDens;
  engine::Ref<engine::Text> txtCash;
  engine::Ref<engine::Node> myItem;
  engine::Ref<engine::Node> myShop;
  engine::Ref<engine::Node> checkOn;
  engine::Ref<engine::Node> checkOff;
  engine::Ref<engine::Node> imgBankCheck;

  // Raised with each notice text shown, and after the currency labels are
  // written.
  bloomlet::Event<const std::string&> OnNotice;
  bloomlet::Event<> OnCurrencyValue;

  void ShowMarket(bool show);
  bool IsShowing() const;
  void SetTab(MarketTab tab);
  void LoadTab(MarketTab tab);
  void SetDefaultTab() { SetTab(MarketTab::Seed); }
  void SetShopMode() { marketShopItem = MarketShopItem::Shop; }
  void SetItemMode() { marketShopItem = MarketShopItem::Item; }
  void ToggleShopItem();
  void LoadShopTab();
  void RefreshMarketPage();
  void LoadPurchaseItem(std::uint32_t SN, std::uint32_t cost, const std::string& itemName,
                        const std::string& fileName, int logo,
                        std::shared_ptr<const engine::Sprite> image, SalesType sType,
                        ItemType iType);
  void HidePurchaseItem();
  void LoadPurchaseMessage(PurchaseMessage msgType, const std::string& msg, MarketTab iType,
                           std::uint32_t itemSN);
  void UpdateCurrencyValue();
  void UseBankBookDens();
  void UpdateUseBankBookDensCheckBox();
  void SetupMarketTab();
  void ResetTabButtons();
  // The rows in list order.
  std::vector<MarketItem*> Rows() const;

  std::optional<SalesType> GetSeedSalesType(std::uint32_t sn) const;
  std::optional<SalesType> GetAccessorySalesType(std::uint32_t sn) const;
  std::optional<SalesType> GetManagementSalesType(std::uint32_t sn) const;
  std::optional<SalesType> GetItemSalesType(std::uint32_t sn) const;
  std::string GetSeedName(std::uint32_t sn) const;
  std::string GetAccessoryName(std::uint32_t sn) const;
  std::string GetManagementName(std::uint32_t sn) const;
  std::string GetItemName(std::uint32_t sn) const;

  void OnEnable() override;
  void Start() override;

 private:
  void ClearChildObject();
  MarketItem* CreateMarketItem(const MarketRow& row);
  engine::Node* TakeRow();
  void PoolRow(engine::Node& row);
  void AddRows(const std::vector<MarketRow>& rows);
  std::vector<MarketRow> ShopRows() const;
  std::vector<MarketRow> MyItemRows() const;
  void ScrollToTop();
  std::shared_ptr<const engine::Sprite> Picture(ItemType type, const std::string& fileName) const;
  engine::Node& Panel() const;
};

// The current market: the secret one in the secret garden, else the couple
// one. Null when that screen is absent.
MarketManager* CurrentMarket(engine::Scene& scene);

class CoupleMarketManager final : public MarketManager,
                                  public garden::ICoupleMarket,
                                  public ui::ICoupleMarketOpener {
 public:
  static CoupleMarketManager* Instance(const engine::Scene& scene);

  void RefreshMarketPage() override { MarketManager::RefreshMarketPage(); }
  void LoadPurchaseMessage(PurchaseMessage msgType, const std::string& msg, MarketTab iType,
                           std::uint32_t itemSN) override {
    MarketManager::LoadPurchaseMessage(msgType, msg, iType, itemSN);
  }
  void LoadShopTab() override { MarketManager::LoadShopTab(); }
  void UpdateCurrencyValue() override { MarketManager::UpdateCurrencyValue(); }
  void ShowOwnItems(int tab) override;

  void Awake() override;
  void OnDestroy() override;

 private:
  bool isDuplicate_ = false;
};

class SecretMarketManager final : public MarketManager,
                                  public garden::ISecretMarket,
                                  public ui::ISecretMarketOpener {
 public:
  static SecretMarketManager* Instance(const engine::Scene& scene);

  void RefreshMarketPage() override { MarketManager::RefreshMarketPage(); }
  void LoadPurchaseMessage(PurchaseMessage msgType, const std::string& msg, MarketTab iType,
                           std::uint32_t itemSN) override {
    MarketManager::LoadPurchaseMessage(msgType, msg, iType, itemSN);
  }
  void UpdateCurrencyValue() override { MarketManager::UpdateCurrencyValue(); }
  void ShowOwnItems(int tab) override;

  void Awake() override;
  void OnDestroy() override;

 private:
  bool isDuplicate_ = false;
};

}  // namespace bloomlet::economy
