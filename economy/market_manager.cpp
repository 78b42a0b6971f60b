/*
 * Fills and runs the market screen of two gardens, the couple garden and the secret one, which
 * share the list code and differ in which instance they claim and which interfaces they provide.
 * The tab and the shop/own mode are the shared state: changing either ends in LoadShopTab, which
 * parks the shown rows in a pool, builds plain MarketRow records from the catalogues or the garden
 * records, and turns them into row nodes, reusing parked ones first. RefreshMarketPage instead
 * updates the own-goods list in place. The rest drives the purchase dialog, the notice, the
 * currency texts and the bank book check box.
 */
#include "economy/market_manager.h"

#include <algorithm>
#include <cctype>

#include "access/dz_server_info.h"
#include "base/log.h"
#include "data/components/accessories_data.h"
#include "data/components/item_data.h"
#include "data/components/management_data.h"
#include "data/components/plant_data.h"
#include "economy/couple_bank_book_manager.h"
#include "economy/i_garden_page.h"
#include "economy/market_item.h"
#include "economy/market_rules.h"
#include "economy/market_tab_button.h"
#include "economy/purchase.h"
#include "engine/format.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/scroll_view.h"
#include "engine/singleton.h"
#include "engine/text.h"
#include "garden_protocol/garden_server_manager.h"

namespace bloomlet::economy {

namespace {

constexpr const char* kTag = "[Market Manager] ";

// Accepts an unset reference and does nothing, so callers can switch optional parts without
// testing them first.
void SetActive(const engine::Ref<engine::Node>& node, bool active) {
  if (node) {
    node->SetActive(active);
  }
}

void LogMissing(bool present, const char* part) {
  if (!present) {
    Log::Warning(std::string(kTag) + part + " is not setup!");
  }
}

// With no garden page in the scene the answer is false, so the couple garden's market, catalogues
// and pictures are the default.
bool InSecretGarden(const engine::Scene& scene) {
  const auto* page = scene.Find<IGardenPage>();
  return page != nullptr && page->IsSecretGarden();
}

// Changes the first byte only. The cast to unsigned char matters because std::toupper is undefined
// for negative values, which a plain char can hold for non-ASCII text.
std::string FirstUpper(std::string text) {
  if (!text.empty()) {
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  }
  return text;
}

std::string UnknownName(std::uint32_t sn) {
  return "[Item Code: " + std::to_string(sn) + "]";
}

void LogCatalogueMiss(const char* catalogue, std::uint32_t sn) {
  Log::Warning(std::string(kTag) + "Unable to get " + catalogue +
               " CSV Information (ID: " + std::to_string(sn) + ")");
}

// Works for each catalogue because the record types share field names. The sales type is converted
// by its number, so the record's enum and the market's SalesType must keep the same values. The
// count is left at MarketRow's default, as shop goods have no stock.
template <typename Record>
MarketRow ShopRow(const Record& record, ItemType type, Price price) {
  MarketRow row;
  row.sn = static_cast<std::uint32_t>(record.SN);
  row.name = record.name;
  row.fileName = record.fileName;
  row.category = Category::Shop;
  row.cost = price.cost;
  row.currency = price.currency;
  row.logo = record.logo;
  row.salesType = static_cast<SalesType>(record.salesType);
  row.itemType = type;
  return row;
}

// Starts from the shop row and then overrides what differs for an owned good: its category, the
// count held, and the logo, which is set to 0 so that no badge shows.
template <typename Record>
MarketRow OwnRow(const Record& record, ItemType type, std::uint32_t count, Price price) {
  MarketRow row = ShopRow(record, type, price);
  row.category = Category::MyItem;
  row.count = count;
  row.logo = 0;
  return row;
}

// The shop's goods of one catalogue array: New first, then catalogue order.
template <typename Record, typename Keep>
std::vector<MarketRow> ShopList(const std::vector<Record>& records, ItemType type, Keep keep) {
  // Pointers into the catalogue spare copying whole records while sorting. They hold because the
  // vector is not changed before the rows are built. Hidden goods are dropped before keep is
  // asked.
  std::vector<const Record*> kept;
  for (const Record& record : records) {
    if (record.salesType != Record::SalesType::HIDDEN && keep(record)) {
      kept.push_back(&record);
    }
  }
  // The partition must be stable to preserve catalogue order inside both groups: with B and D
  // marked New, A B C D becomes B D A C.
  std::stable_partition(kept.begin(), kept.end(),
                        [](const Record* r) { return r->logo == kBadgeNew; });
  std::vector<MarketRow> rows;
  rows.reserve(kept.size());
  for (const Record* record : kept) {
    rows.push_back(ShopRow(*record, type, ShopPrice(*record)));
  }
  return rows;
}

// Can yield null, which callers have to handle: MyItemRows then lists nothing, while ShopRows
// hands the null on to OfferStateOf.
const garden::GardenServerManager* Records(const engine::Scene& scene) {
  return garden::GardenServerManager::Instance(scene);
}

}  // namespace

// ---- the two screens

CoupleMarketManager* CoupleMarketManager::Instance(const engine::Scene& scene) {
  return scene.Instance<CoupleMarketManager>();
}

void CoupleMarketManager::Awake() {
  // A second copy of the screen fails to claim the instance and stops here, so it neither replaces
  // the first one's interfaces nor collects tab buttons. The flag set here is what OnDestroy
  // checks.
  if (!engine::ClaimInstance(*this, &isDuplicate_)) {
    return;
  }
  scene().Provide<garden::ICoupleMarket>(this);
  scene().Provide<ui::ICoupleMarketOpener>(this);
  SetupMarketTab();
}

void CoupleMarketManager::OnDestroy() {
  // A duplicate provided nothing in Awake, so it must withdraw nothing; otherwise its destruction
  // would touch the registration of the screen that is still in use.
  if (isDuplicate_) {
    return;
  }
  scene().Withdraw<garden::ICoupleMarket>(this);
  scene().Withdraw<ui::ICoupleMarketOpener>(this);
  engine::ReleaseInstance(*this);
}

void CoupleMarketManager::ShowOwnItems(int tab) {
  // SetTab already fills the list and ShowMarket fills it again once the panel is switched on, so
  // the mode has to be chosen before both.
  SetItemMode();
  SetTab(static_cast<MarketTab>(tab));
  ShowMarket(true);
}

SecretMarketManager* SecretMarketManager::Instance(const engine::Scene& scene) {
  return scene.Instance<SecretMarketManager>();
}

void SecretMarketManager::Awake() {
  // Same claim as in the couple market, but for this class's own instance, so one screen of each
  // kind can exist side by side.
  if (!engine::ClaimInstance(*this, &isDuplicate_)) {
    return;
  }
  scene().Provide<garden::ISecretMarket>(this);
  scene().Provide<ui::ISecretMarketOpener>(this);
  SetupMarketTab();
}

void SecretMarketManager::OnDestroy() {
  if (isDuplicate_) {
    return;
  }
  scene().Withdraw<garden::ISecretMarket>(this);
  scene().Withdraw<ui::ISecretMarketOpener>(this);
  engine::ReleaseInstance(*this);
}

void SecretMarketManager::ShowOwnItems(int tab) {
  SetItemMode();
  SetTab(static_cast<MarketTab>(tab));
  ShowMarket(true);
}

MarketManager* CurrentMarket(engine::Scene& scene) {
  // Decided anew on each call from the garden page, so callers should ask again after a change of
  // garden instead of keeping the pointer.
  if (InSecretGarden(scene)) {
    return SecretMarketManager::Instance(scene);
  }
  return CoupleMarketManager::Instance(scene);
}

// ---- life

void MarketManager::Start() {
  // A missing part is only reported and Start carries on; the one exception is the row template,
  // whose absence ends Start early.
  LogMissing(static_cast<bool>(shopScroll), "Shop Scroll");
  LogMissing(static_cast<bool>(poolParent), "Pool Parent");
  LogMissing(static_cast<bool>(confirmPurchase), "Confirm Purchase");
  LogMissing(static_cast<bool>(marketNotice), "Market Notice");
  LogMissing(static_cast<bool>(txtDens), "Dens Text");
  LogMissing(static_cast<bool>(txtBankBookDens), "Bank Book Dens Text");
  LogMissing(static_cast<bool>(txtCash), "Cash Text");
  LogMissing(static_cast<bool>(myItem), "My Item");
  LogMissing(static_cast<bool>(myShop), "My Shop");
  LogMissing(static_cast<bool>(imgBankCheck), "Bank Check");
  if (!rowTemplate) {
    LogMissing(false, "Item Template");
    return;
  }
  poolItem.clear();
}

void MarketManager::OnEnable() {
  UpdateCurrencyValue();
}

engine::Node& MarketManager::Panel() const {
  // Falls back from the assigned panel to the parent node, and to this node only when it has no
  // parent. ShowMarket and IsShowing both go through here, so they act on the same node.
  if (marketPanel) {
    return *marketPanel;
  }
  return node().parent() != nullptr ? *node().parent() : node();
}

void MarketManager::SetupMarketTab() {
  // Cleared first so that a repeated call does not list buttons twice. Without an assigned panel
  // the search starts at this node, not at the parent as in Panel().
  marketTabButton.clear();
  engine::Node& screen = marketPanel ? *marketPanel : node();
  for (MarketTabButton* button : screen.GetComponentsInChildren<MarketTabButton>(true)) {
    marketTabButton.emplace_back(button);
  }
}

void MarketManager::ResetTabButtons() {
  for (const engine::Ref<MarketTabButton>& button : marketTabButton) {
    if (button) {
      button->SetActive(false);
    }
  }
}

// ---- showing

void MarketManager::ShowMarket(bool show) {
  // Hiding also closes the purchase dialog, so it does not stay open for a market that is gone.
  // The list and the check box are rebuilt in both directions, not just when showing.
  Panel().SetActive(show);
  if (show) {
    UpdateCurrencyValue();
  } else {
    HidePurchaseItem();
  }
  LoadShopTab();
  UpdateUseBankBookDensCheckBox();
}

bool MarketManager::IsShowing() const {
  return Panel().activeInHierarchy();
}

void MarketManager::SetTab(MarketTab tab) {
  // The tab is stored before the list loads, because LoadShopTab reads it from the field. Every
  // button is switched off first, then the first one that belongs to the tab is switched on; a
  // further button for the same tab would stay off.
  marketTab = tab;
  ResetTabButtons();
  for (const engine::Ref<MarketTabButton>& button : marketTabButton) {
    if (button && button->marketTab == tab) {
      button->SetActive(true);
      break;
    }
  }
  LoadShopTab();
}

void MarketManager::LoadTab(MarketTab tab) {
  // Changes the list without touching the tab buttons; use SetTab when the highlighted button has
  // to follow.
  marketTab = tab;
  LoadShopTab();
}

void MarketManager::ToggleShopItem() {
  // The tab is kept, so toggling on the Seed tab moves between the seeds on sale and the seeds
  // owned.
  marketShopItem =
      marketShopItem == MarketShopItem::Shop ? MarketShopItem::Item : MarketShopItem::Shop;
  LoadShopTab();
}

// ---- the list

engine::Node* MarketManager::TakeRow() {
  // Takes the row that has waited longest. Entries whose node no longer exists are dropped on the
  // way, and a new row is instantiated only once the queue is used up. A reused row is still
  // inactive, still sits under the pool parent and still holds its former good, so the caller must
  // set it up completely.
  while (!poolItem.empty()) {
    engine::Ref<engine::Node> row = poolItem.front();
    poolItem.pop_front();
    if (row) {
      return row.get();
    }
  }
  if (!rowTemplate || !shopScroll || shopScroll->content == nullptr) {
    return nullptr;
  }
  return &rowTemplate.Instantiate(*shopScroll->content);
}

void MarketManager::PoolRow(engine::Node& row) {
  // Moving the row out of the scroll content is what removes it from the list, since Rows() and
  // ClearChildObject read the content's children. Without a pool parent it is merely hidden.
  poolItem.emplace_back(&row);
  if (poolParent) {
    row.SetParent(*poolParent);
  }
  row.SetActive(false);
}

void MarketManager::ClearChildObject() {
  if (!shopScroll || shopScroll->content == nullptr) {
    return;
  }
  // Works on a copy because PoolRow moves each node to another parent and so changes the child
  // list during the loop. Rows are parked last to first: A B C enters the queue as C B A, and C is
  // the first of them to be reused.
  const std::vector<engine::Node*> rows = shopScroll->content->children();
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    PoolRow(**it);
  }
}

std::vector<MarketItem*> MarketManager::Rows() const {
  // Returns a separate vector, so a caller may pool rows while looping over it, as
  // RefreshMarketPage does. Children without a MarketItem are passed over.
  std::vector<MarketItem*> rows;
  if (shopScroll && shopScroll->content != nullptr) {
    for (engine::Node* child : shopScroll->content->children()) {
      if (auto* row = child->GetComponent<MarketItem>()) {
        rows.push_back(row);
      }
    }
  }
  return rows;
}

std::shared_ptr<const engine::Sprite> MarketManager::Picture(ItemType type,
                                                             const std::string& fileName) const {
  // The folder depends on both the kind of good and the garden, so the same file name can lead to
  // a different picture in the secret garden.
  return scene().resources().LoadSprite(PictureFolder(type, InSecretGarden(scene())) + fileName);
}

MarketItem* MarketManager::CreateMarketItem(const MarketRow& data) {
  // Turns one record into a visible row. Returns null when no node can be had or the node lacks a
  // MarketItem; AddRows ignores that result and goes on with the next record.
  engine::Node* node = TakeRow();
  if (node == nullptr) {
    return nullptr;
  }
  auto* row = node->GetComponent<MarketItem>();
  if (row == nullptr) {
    Log::Warning(std::string(kTag) + "Unable to get Item Settings Component!");
    // A node without the component could never serve as a row, so it is destroyed instead of going
    // back to the pool, where it would be taken again.
    scene().Destroy(*node);
    return nullptr;
  }
  // Switched on ahead of the setters because the row looks up its own button when it wakes. The
  // new parent and the unit scale then undo what a reused row brings from the pool.
  node->SetActive(true);
  node->SetParent(*shopScroll->content);
  node->SetLocalScale({1, 1, 1});
  row->SetItemSN(data.sn);
  row->SetItemName(data.name);
  row->SetItemFileName(data.fileName);
  row->SetCategory(data.category);
  row->SetItemCount(data.count);
  row->SetItemCost(data.cost);
  row->SetItemLogo(data.logo);
  row->SetCurrency(data.currency);
  row->SetItemSalesType(data.salesType);
  row->SetItemType(data.itemType);
  row->SetItemDuration(data.duration);
  // Set a second time because the first call ran while count, cost and currency could still be
  // those of the good a reused row showed before. SetActionEnabled follows once the fields are
  // complete.
  row->SetCategory(data.category);
  row->SetActionEnabled();
  if (auto picture = Picture(data.itemType, data.fileName)) {
    row->SetPicture(std::move(picture));
  }
  return row;
}

void MarketManager::AddRows(const std::vector<MarketRow>& rows) {
  for (const MarketRow& row : rows) {
    CreateMarketItem(row);
  }
}

void MarketManager::ScrollToTop() {
  // Dereferences the scroll view and its content unchecked; LoadShopTab tests both before it calls
  // this.
  engine::Node* content = shopScroll->content;
  engine::Vec3 position = content->localPosition();
  position.y = 0;
  content->SetLocalPosition(position);
  shopScroll->SetVerticalNormalizedPosition(1);
}

void MarketManager::LoadShopTab() {
  // The pool parent is required too: without it, cleared rows would stay under the content and
  // count as part of the new list.
  if (!shopScroll || shopScroll->content == nullptr || !poolParent) {
    return;
  }
  // Clearing comes before adding so that the old rows can be reused at once. With an empty pool,
  // going from eight rows to five reuses five and leaves three parked.
  ClearChildObject();
  const bool own = marketShopItem == MarketShopItem::Item;
  SetActive(myItem, own);
  SetActive(myShop, !own);
  AddRows(own ? MyItemRows() : ShopRows());
  ScrollToTop();
}

std::vector<MarketRow> MarketManager::ShopRows() const {
  const engine::Scene& s = scene();
  const bool secret = InSecretGarden(s);
  // Worked out once per list and captured by reference in the Item filter. That is fine because
  // ShopList finishes before this function returns.
  const OfferState offer = OfferStateOf(Records(s));
  switch (marketTab) {
    case MarketTab::Seed:
      if (const auto* plants = data::PlantData::Instance(s)) {
        // The two gardens have separate plant tables. The conditional picks one by reference, so
        // no table is copied, and ShopList's pointers refer to the catalogue itself. If the
        // catalogue is not there, the tab ends up empty.
        return ShopList(secret ? plants->sgPlantCSVData : plants->plantCSVData, ItemType::Seed,
                        [](const data::PlantCSVData& p) { return p.purchasable; });
      }
      break;
    case MarketTab::Accessory:
      if (const auto* accessories = data::AccessoriesData::Instance(s)) {
        return ShopList(
            secret ? accessories->sgAccessoriesCSVData : accessories->accessoriesCSVData,
            ItemType::Accessory, [](const auto&) { return true; });
      }
      break;
    case MarketTab::Management:
      if (const auto* management = data::ManagementData::Instance(s)) {
        // Both gardens share this one catalogue, so the nutrient has to be filtered out by its
        // serial number when the secret garden is open.
        return ShopList(management->managementCSVData, ItemType::Management,
                        [secret](const data::ManagementCSVData& m) {
                          return !(secret && m.SN == static_cast<int>(kNutrientSN));
                        });
      }
      break;
    case MarketTab::Item:
      if (const auto* items = data::ItemData::Instance(s)) {
        return ShopList(secret ? items->sgItemCSVData : items->itemCSVData, ItemType::Item,
                        [&offer](const data::ItemCSVData& i) {
                          return IsOffered(static_cast<std::uint32_t>(i.SN), offer);
                        });
      }
      break;
    case MarketTab::Null:
      break;
  }
  return {};
}

std::vector<MarketRow> MarketManager::MyItemRows() const {
  const engine::Scene& s = scene();
  const auto* garden = Records(s);
  // Without garden records nothing is known to be owned, so the list is empty. Below, a good that
  // its catalogue does not know is logged and gets no row, as a row needs the record's name, file
  // and price.
  if (garden == nullptr) {
    return {};
  }
  const bool secret = InSecretGarden(s);
  std::vector<MarketRow> rows;
  switch (marketTab) {
    case MarketTab::Seed: {
      const auto* plants = data::PlantData::Instance(s);
      for (const garden::GardenItemInfo& seed : secret ? garden->mySecretSeed : garden->mySeed) {
        const auto* record =
            plants != nullptr ? plants->GetPlantCSVData(static_cast<int>(seed.dwItemSN)) : nullptr;
        if (record == nullptr) {
          LogCatalogueMiss("Plant", seed.dwItemSN);
          continue;
        }
        rows.push_back(OwnRow(*record, ItemType::Seed, seed.dwItemCount, ShopPrice(*record)));
      }
      break;
    }
    case MarketTab::Accessory: {
      const auto* accessories = data::AccessoriesData::Instance(s);
      // A copy on purpose: the secret garden's goods are sorted by serial number for display, and
      // the garden manager's own list must keep its order. Goods with equal serial numbers stay in
      // their original sequence.
      garden::GardenItemList bag = secret ? garden->mySecretItem : garden->myAccessories;
      if (secret) {
        std::stable_sort(bag.begin(), bag.end(),
                         [](const auto& a, const auto& b) { return a.dwItemSN < b.dwItemSN; });
      }
      for (const garden::GardenItemInfo& good : bag) {
        const auto* record =
            accessories != nullptr
                ? accessories->GetAccessoriesCSVData(static_cast<int>(good.dwItemSN))
                : nullptr;
        if (record == nullptr) {
          LogCatalogueMiss("Accessories", good.dwItemSN);
          continue;
        }
        rows.push_back(OwnRow(*record, ItemType::Accessory, good.dwItemCount, ShopPrice(*record)));
      }
      break;
    }
    case MarketTab::Management: {
      const auto* management = data::ManagementData::Instance(s);
      // Some management goods are kept as plain counters in the garden info and not as entries of
      // a bag. They come first, followed by the listed goods from myManagement.
      for (const StockCounter& counter : StockCounters(garden->gardenInfo, secret)) {
        const auto* record = management != nullptr
                                 ? management->GetManagementCSVData(static_cast<int>(counter.sn))
                                 : nullptr;
        if (record == nullptr) {
          LogCatalogueMiss("Management", counter.sn);
          break;
        }
        rows.push_back(OwnRow(*record, ItemType::Management, counter.count, ShopPrice(*record)));
      }
      for (const garden::GardenItemInfo& good : garden->myManagement) {
        if (!IsListedManagement(good.dwItemSN, secret)) {
          continue;
        }
        const auto* record = management != nullptr
                                 ? management->GetManagementCSVData(static_cast<int>(good.dwItemSN))
                                 : nullptr;
        if (record == nullptr) {
          LogCatalogueMiss("Management", good.dwItemSN);
          continue;
        }
        rows.push_back(OwnRow(*record, ItemType::Management, good.dwItemCount, ShopPrice(*record)));
      }
      break;
    }
    case MarketTab::Item: {
      const auto* items = data::ItemData::Instance(s);
      for (const garden::GardenSpecialItemInfo& good : garden->myItem) {
        if (!IsListedItem(good.dwItemSN, secret)) {
          continue;
        }
        const auto* record =
            items != nullptr ? items->GetItemCSVData(static_cast<int>(good.dwItemSN)) : nullptr;
        if (record == nullptr) {
          LogCatalogueMiss("Item", good.dwItemSN);
          continue;
        }
        // Each entry is its own row with a count of 1, because owned items are told apart by their
        // duration, not by a stack size. Two entries with the same serial number give two rows.
        MarketRow row = OwnRow(*record, ItemType::Item, 1, ShopPrice(*record));
        row.duration = ItemDuration(good);
        rows.push_back(std::move(row));
      }
      break;
    }
    case MarketTab::Null:
      break;
  }
  return rows;
}

void MarketManager::RefreshMarketPage() {
  // Only a visible list of owned goods needs matching against the records; a shop list does not
  // show what the player holds.
  if (!IsShowing() || marketShopItem != MarketShopItem::Item || !shopScroll ||
      shopScroll->content == nullptr) {
    return;
  }
  const auto* garden = Records(scene());
  if (garden == nullptr) {
    return;
  }
  // Holds the rows the list should have. Each shown row that finds its match updates itself and
  // takes the match out, so what is left at the end is new. Shown A with 3 and B with 1, against
  // records of A with 2 and C with 5: A changes to 2, B is pooled and C is appended.
  std::vector<MarketRow> remaining = MyItemRows();
  std::vector<std::uint32_t> countersShown;
  for (MarketItem* row : Rows()) {
    if (row->category != Category::MyItem) {
      continue;
    }
    if (row->itemType == ItemType::Management && IsStockCounter(row->ItemSN)) {
      // Counters are read straight from the garden info. The matching record is removed before the
      // zero test, so a counter that has run out is pooled and cannot be added again below.
      const std::uint32_t count = CounterOf(garden->gardenInfo, row->ItemSN);
      countersShown.push_back(row->ItemSN);
      std::erase_if(remaining, [row](const MarketRow& r) { return r.sn == row->ItemSN; });
      if (count == 0) {
        PoolRow(row->node());
        continue;
      }
      row->SetItemCount(count);
      row->UpdateCountText();
      continue;
    }
    // Takes the first match still left. Two shown rows with the same serial number therefore pair
    // with two different records, and if only one record remains the second row is pooled.
    const auto found = std::find_if(remaining.begin(), remaining.end(), [row](const MarketRow& r) {
      return r.sn == row->ItemSN && r.itemType == row->itemType;
    });
    if (found == remaining.end()) {
      PoolRow(row->node());
      continue;
    }
    // Items show a duration and the other kinds a count, so just the part that can have changed is
    // redrawn.
    if (row->itemType == ItemType::Item) {
      row->SetItemDuration(found->duration);
      row->UpdateUnusedButton();
    } else {
      row->SetItemCount(found->count);
      row->UpdateCountText();
    }
    // Must stay the last use of the match, since erasing invalidates the iterator.
    remaining.erase(found);
  }
  // New goods go in without a reload or a call to ScrollToTop, so an update does not send the
  // player back to the top of the list.
  AddRows(remaining);
}

// ---- purchases

void MarketManager::LoadPurchaseItem(std::uint32_t SN, std::uint32_t cost,
                                     const std::string& itemName, const std::string& fileName,
                                     int logo, std::shared_ptr<const engine::Sprite> image,
                                     SalesType sType, ItemType iType) {
  if (!confirmPurchase) {
    return;
  }
  // The dialog is filled before it is shown, so it does not open with the previous good.
  confirmPurchase->LoadConfirmPurchase(SN, cost, itemName, fileName, logo, std::move(image), sType,
                                       iType);
  confirmPurchase->ShowConfirmPurchase(true);
}

void MarketManager::HidePurchaseItem() {
  if (confirmPurchase) {
    confirmPurchase->ShowConfirmPurchase(false);
  }
}

void MarketManager::LoadPurchaseMessage(PurchaseMessage msgType, const std::string& msg,
                                        MarketTab iType, std::uint32_t itemSN) {
  // Only a success builds its own sentence; for other message types the text passed in is shown
  // unchanged.
  std::string text = msg;
  if (msgType == PurchaseMessage::Success) {
    // Stays empty for a good its catalogue does not know. An empty optional never equals DENS, so
    // such a good gets the plain sentence even while the bank book is switched on.
    std::optional<SalesType> sales;
    std::string name;
    switch (iType) {
      case MarketTab::Seed:
        sales = GetSeedSalesType(itemSN);
        name = GetSeedName(itemSN);
        break;
      case MarketTab::Accessory:
        sales = GetAccessorySalesType(itemSN);
        name = GetAccessoryName(itemSN);
        break;
      case MarketTab::Management:
        sales = GetManagementSalesType(itemSN);
        name = GetManagementName(itemSN);
        break;
      case MarketTab::Item:
        sales = GetItemSalesType(itemSN);
        name = GetItemName(itemSN);
        break;
      case MarketTab::Null:
        break;
    }
    const auto* bank = CoupleBankBookManager::Instance(scene());
    const bool fromBank = bank != nullptr && bank->bUseBankBookDens;
    // Without a tab there is no good to name, so the notice is shown with empty text. Otherwise, a
    // good sold for DENS with the bank book in use gets the bank sentence, and anything else gets
    // the plain one.
    if (iType == MarketTab::Null) {
      text.clear();
    } else if (sales == SalesType::DENS && fromBank) {
      text = engine::FormatText(
          "You've successfully purchased {0} with the balance of your couple bank account.",
          {name});
    } else {
      text = engine::FormatText("You've successfully purchased {0}.", {name});
    }
  }
  // Without a notice node the function ends here and OnNotice is not called either.
  if (!marketNotice) {
    return;
  }
  if (marketNotice->childCount() > 0) {
    if (auto* label = marketNotice->GetChild(0).GetComponentInChildren<engine::Text>(true)) {
      label->SetText(text);
    }
  }
  marketNotice->SetActive(true);
  OnNotice(text);
}

void MarketManager::UpdateCurrencyValue() {
  const engine::Scene& s = scene();
  if (const auto* garden = Records(s); garden != nullptr && txtBankBookDens) {
    txtBankBookDens->SetText(
        engine::FormatGrouped(std::int64_t{garden->gardenInfo.dwCoupleBankDen}));
  }
  if (const auto* profile = access::DZServerInfo::Instance(s)) {
    // The lock covers reading the user's balances and ends with this block, so OnCurrencyValue
    // below runs without it. That hook is called even when no text could be updated.
    const auto lock = profile->Lock();
    if (txtDens) {
      txtDens->SetText(engine::FormatGrouped(std::int64_t{profile->userInfo.dwUserDen}));
    }
    if (txtCash) {
      txtCash->SetText(engine::FormatGrouped(std::int64_t{profile->userInfo.dwUserCash}));
    }
  }
  OnCurrencyValue();
}

void MarketManager::UseBankBookDens() {
  const auto* garden = Records(scene());
  // Missing garden records count as not owning the bank book: the player gets the message, and
  // neither the setting nor the check box changes.
  if (garden == nullptr || !garden->gardenInfo.IsHaveCoupleBank) {
    ShowMarketMessage(scene(), "You can only use after purchasing Couple Bank Book.");
    return;
  }
  if (auto* bank = CoupleBankBookManager::Instance(scene())) {
    bank->bUseBankBookDens = !bank->bUseBankBookDens;
  }
  UpdateUseBankBookDensCheckBox();
}

void MarketManager::UpdateUseBankBookDensCheckBox() {
  const auto* bank = CoupleBankBookManager::Instance(scene());
  // No bank book manager reads as off. The two marks get opposite states, so they are never both
  // switched on here.
  const bool on = bank != nullptr && bank->bUseBankBookDens;
  SetActive(checkOn, on);
  SetActive(checkOff, !on);
}

// ---- lookups

std::optional<SalesType> MarketManager::GetSeedSalesType(std::uint32_t sn) const {
  // An empty result means the catalogue or the record is missing, which keeps an unknown good
  // apart from one with a real sales type. The accessory, management and item lookups follow the
  // same rule.
  const auto* plants = data::PlantData::Instance(scene());
  const auto* record = plants != nullptr ? FindSeed(*plants, sn) : nullptr;
  return record != nullptr ? std::optional(static_cast<SalesType>(record->salesType))
                           : std::nullopt;
}

std::optional<SalesType> MarketManager::GetAccessorySalesType(std::uint32_t sn) const {
  const auto* accessories = data::AccessoriesData::Instance(scene());
  const auto* record =
      accessories != nullptr ? accessories->GetAccessoriesCSVData(static_cast<int>(sn)) : nullptr;
  return record != nullptr ? std::optional(static_cast<SalesType>(record->salesType))
                           : std::nullopt;
}

std::optional<SalesType> MarketManager::GetManagementSalesType(std::uint32_t sn) const {
  const auto* management = data::ManagementData::Instance(scene());
  const auto* record =
      management != nullptr ? management->GetManagementCSVData(static_cast<int>(sn)) : nullptr;
  return record != nullptr ? std::optional(static_cast<SalesType>(record->salesType))
                           : std::nullopt;
}

std::optional<SalesType> MarketManager::GetItemSalesType(std::uint32_t sn) const {
  const auto* items = data::ItemData::Instance(scene());
  const auto* record = items != nullptr ? items->GetItemCSVData(static_cast<int>(sn)) : nullptr;
  // The item record already uses the market's own SalesType, so unlike the other three lookups it
  // needs no cast.
  return record != nullptr ? std::optional(record->salesType) : std::nullopt;
}

std::string MarketManager::GetSeedName(std::uint32_t sn) const {
  const auto* plants = data::PlantData::Instance(scene());
  const auto* record = plants != nullptr ? FindSeed(*plants, sn) : nullptr;
  // A record named "rose" gives "Rose"; when serial number 12 has no record, the result is "[Item
  // Code: 12]". The purchase sentence therefore has a name to show in either case, and the other
  // name lookups work alike.
  return record != nullptr ? FirstUpper(record->name) : UnknownName(sn);
}

std::string MarketManager::GetAccessoryName(std::uint32_t sn) const {
  const auto* accessories = data::AccessoriesData::Instance(scene());
  const auto* record =
      accessories != nullptr ? accessories->GetAccessoriesCSVData(static_cast<int>(sn)) : nullptr;
  return record != nullptr ? FirstUpper(record->name) : UnknownName(sn);
}

std::string MarketManager::GetManagementName(std::uint32_t sn) const {
  const auto* management = data::ManagementData::Instance(scene());
  const auto* record =
      management != nullptr ? management->GetManagementCSVData(static_cast<int>(sn)) : nullptr;
  return record != nullptr ? FirstUpper(record->name) : UnknownName(sn);
}

std::string MarketManager::GetItemName(std::uint32_t sn) const {
  const auto* items = data::ItemData::Instance(scene());
  const auto* record = items != nullptr ? items->GetItemCSVData(static_cast<int>(sn)) : nullptr;
  return record != nullptr ? FirstUpper(record->name) : UnknownName(sn);
}

}  // namespace bloomlet::economy
