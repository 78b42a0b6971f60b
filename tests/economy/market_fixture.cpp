/*
 * Builds the scene that the market tests run in and turns its state into text that is easy to
 * compare. The constructor provides the fakes, loads the catalogues, creates the profile and
 * garden records, and then builds both markets from one template, each with its own purchase
 * panel. Tests then change the records, open a market with Open() and read it back through
 * RowTexts(), Row() and Notice().
 */
#include "market_fixture.h"

#include <filesystem>

#include "data/components/accessories_data.h"
#include "data/components/auxiliary_data.h"
#include "data/components/item_data.h"
#include "data/components/management_data.h"
#include "data/components/plant_data.h"
#include "data/table_paths.h"
#include "economy/market_tab_button.h"
#include "engine/button.h"
#include "engine/dropdown.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/prefab.h"
#include "engine/scroll_view.h"
#include "engine/text.h"

namespace bloomlet::economy::testing {

namespace {

// Like AddButton(), creates the child in the parent's own scene, so callers need only the parent
// node.
engine::Text& AddText(engine::Node& parent, const std::string& name) {
  return parent.scene().CreateNode(name, &parent).AddComponent<engine::Text>();
}

engine::Button& AddButton(engine::Node& parent, const std::string& name) {
  return parent.scene().CreateNode(name, &parent).AddComponent<engine::Button>();
}

// Each catalogue component is put on its node before the setups that load its table. Plants, items
// and accessories have an ordinary and a secret setup, and both read the same table file, so one
// edit to a table can change both markets.
void BuildCatalogues(engine::Scene& scene) {
  engine::Node& root = scene.CreateNode("GameData");
  engine::Node& plants = scene.CreateNode("PlantData", &root);
  plants.AddComponent<data::PlantData>();
  plants.AddComponent<data::PlantDataSetup>().LoadPlantCSVData(data::kPlantTablePath);
  plants.AddComponent<data::SecretPlantDataSetup>().LoadPlantCSVData(data::kPlantTablePath);
  engine::Node& items = scene.CreateNode("ItemData", &root);
  items.AddComponent<data::ItemData>();
  items.AddComponent<data::ItemDataSetup>().LoadItemCSVData(data::kItemTablePath);
  items.AddComponent<data::SecretItemDataSetup>().LoadItemCSVData(data::kItemTablePath);
  engine::Node& accessories = scene.CreateNode("AccessoriesData", &root);
  accessories.AddComponent<data::AccessoriesData>();
  accessories.AddComponent<data::AccessoriesDataSetup>().LoadAccessoriesCSVData(
      data::kAccessoriesTablePath);
  accessories.AddComponent<data::SecretAccessoriesDataSetup>().LoadAccessoriesCSVData(
      data::kAccessoriesTablePath);
  engine::Node& management = scene.CreateNode("ManagementData", &root);
  management.AddComponent<data::ManagementData>();
  management.AddComponent<data::ManagementDataSetup>().LoadManagementCSVData(
      data::kManagementTablePath);
  scene.CreateNode("Language", &root).AddComponent<data::LanguageData>();
}

// The prefab holds a building function and not a finished node, so every reference in a row points
// to children made under that same row.
engine::Prefab RowTemplate() {
  return engine::Prefab("Row", [](engine::Node& row) {
    row.AddComponent<engine::Button>();
    MarketItem& item = row.AddComponent<MarketItem>();
    item.txtName = &AddText(row, "Name");
    item.txtCost = &AddText(row, "Cost");
    item.imgItem = &row.scene().CreateNode("Picture", &row).AddComponent<engine::Image>();
    // The array's own size sets the number of badge nodes, so no entry is left unset if that size
    // changes.
    for (std::size_t i = 0; i < item.badges.size(); ++i) {
      item.badges[i] = &row.scene().CreateNode("Badge" + std::to_string(i), &row);
    }
    item.btnPurchase = &AddButton(row, "Purchase");
    item.btnUse = &AddButton(row, "Use");
    item.btnUnuse = &AddButton(row, "Unuse");
  });
}

// Both panels hang under the scene root, so the root's child count, taken before the new panel is
// added, keeps their names apart.
Purchase& BuildPurchase(engine::Node& parent) {
  engine::Scene& scene = parent.scene();
  engine::Node& panel =
      scene.CreateNode("Purchase Panel " + std::to_string(parent.childCount()), &parent);
  // Hidden from the start, so a test that finds the panel showing knows that a purchase was
  // loaded.
  panel.SetActive(false);
  engine::Node& node = scene.CreateNode("Purchase", &panel);
  Purchase& purchase = node.AddComponent<Purchase>();
  purchase.txtName = &AddText(node, "Name");
  purchase.txtCost = &AddText(node, "Cost");
  purchase.txtFixedQuantity = &AddText(node, "Fixed");
  purchase.txtDescription = &AddText(node, "Description");
  purchase.dropdownSelection =
      &scene.CreateNode("Dropdown", &node).AddComponent<engine::Dropdown>();
  purchase.confirmPurchase = &scene.CreateNode("Confirm", &node);
  purchase.imgItem = &scene.CreateNode("Picture", &node).AddComponent<engine::Image>();
  return purchase;
}

// A template, so that the couple and the secret market get the same nodes and wiring; the manager
// type only has to offer the fields assigned here.
template <typename Market>
Market& BuildMarket(engine::Scene& scene, const std::string& name) {
  engine::Node& panel = scene.CreateNode(name);
  panel.SetActive(false);
  // Held until the function returns, so that the components do not awake before the fields set
  // after AddComponent() are in place.
  const auto batch = scene.DeferAwake();
  engine::Node& node = scene.CreateNode(name + " Manager", &panel);
  // The order is the one in which the tab test reads marketTabButton: 0 for seeds, 1 for
  // accessories.
  for (const MarketTab tab :
       {MarketTab::Seed, MarketTab::Accessory, MarketTab::Management, MarketTab::Item}) {
    engine::Node& tabNode =
        scene.CreateNode(name + " Tab " + std::to_string(static_cast<int>(tab)), &node);
    MarketTabButton& button = tabNode.AddComponent<MarketTabButton>();
    button.marketTab = tab;
    button.tabButton = &tabNode.AddComponent<engine::Button>();
    button.tabEnable = &scene.CreateNode("On", &tabNode);
    button.tabDisable = &scene.CreateNode("Off", &tabNode);
  }
  Market& market = node.AddComponent<Market>();
  engine::Node& scroll = scene.CreateNode("Scroll", &node);
  market.shopScroll = &scroll.AddComponent<engine::ScrollView>();
  market.shopScroll->content = &scene.CreateNode("Content", &scroll);
  market.poolParent = &scene.CreateNode("Pool", &node);
  // Rows parked under an inactive parent stay out of sight whatever their own active flag says.
  market.poolParent->SetActive(false);
  market.rowTemplate = RowTemplate();
  market.confirmPurchase = &BuildPurchase(scene.Root());
  market.marketNotice = &scene.CreateNode("Notice", &node);
  market.marketNotice->SetActive(false);
  // The text sits two levels down, under a frame. Notice() relies on this, as it takes the first
  // child and searches for the text below it.
  AddText(scene.CreateNode("Frame", market.marketNotice.get()), "Text");
  market.txtDens = &AddText(node, "Dens");
  market.txtBankBookDens = &AddText(node, "Bank");
  market.txtCash = &AddText(node, "Cash");
  market.myItem = &scene.CreateNode("My Item", &node);
  market.myShop = &scene.CreateNode("My Shop", &node);
  market.checkOn = &scene.CreateNode("Check On", &node);
  market.checkOff = &scene.CreateNode("Check Off", &node);
  market.imgBankCheck = &scene.CreateNode("Bank Check", &node);
  return market;
}

}  // namespace

// The order matters for the requests: the recorder is provided after GardenServerManager is
// created, so that it replaces the manager's own. The final frame lets the finished components run
// once before a test begins.
MarketTest::MarketTest() : scene(std::filesystem::path(BLOOMLET_SOURCE_DIR) / "assets/Resources") {
  scene.Provide<IGardenPage>(&page);
  scene.Provide<ui::IMarketActions>(&actions);
  scene.Provide<ui::ISecretActionStart>(&actions);
  BuildCatalogues(scene);
  profile = &scene.CreateNode("Profile").AddComponent<access::DZServerInfo>();
  records = &scene.CreateNode("Garden").AddComponent<garden::GardenServerManager>();
  // In place of the garden server client's own requests.
  scene.Provide<garden::IGardenRequests>(&requests);
  bank = &scene.CreateNode("Bank").AddComponent<CoupleBankBookManager>();
  couple = &BuildMarket<CoupleMarketManager>(scene, "Couple Market");
  secret = &BuildMarket<SecretMarketManager>(scene, "Secret Market");
  Frame();
}

// The fakes are withdrawn while the scene still exists. They are also declared before the scene in
// the class, so they outlive it when the members are destroyed in reverse order.
MarketTest::~MarketTest() {
  scene.Withdraw<IGardenPage>(&page);
  scene.Withdraw<ui::IMarketActions>(&actions);
  scene.Withdraw<ui::ISecretActionStart>(&actions);
  scene.Withdraw<garden::IGardenRequests>(&requests);
}

// Keeps the order of the market's rows, so tests can check sorting too. A row reads like "Sunbell
// | 800 DENS | 1", with the shown badge last.
std::vector<std::string> MarketTest::RowTexts(MarketManager& market) const {
  std::vector<std::string> texts;
  for (const MarketItem* row : market.Rows()) {
    texts.push_back(row->nameText() + " | " + row->costText() + " | " +
                    std::to_string(row->badgeShown()));
  }
  return texts;
}

// Null means that no row has this number, which tests use to check that a good is not offered; use
// the result directly only for goods known to be listed.
MarketItem* MarketTest::Row(MarketManager& market, std::uint32_t sn) const {
  for (MarketItem* row : market.Rows()) {
    if (row->ItemSN == sn) {
      return row;
    }
  }
  return nullptr;
}

// A hidden notice gives "(hidden)" and not an empty string, because a visible notice may have an
// empty text. Passing true includes inactive children in the search.
std::string MarketTest::Notice(const MarketManager& market) const {
  if (!market.marketNotice || !market.marketNotice->activeSelf()) {
    return "(hidden)";
  }
  return market.marketNotice->GetChild(0).GetComponentInChildren<engine::Text>(true)->text();
}

// The mode is set before the market is shown, so that showing it already works with the right
// list, and the tab is chosen last.
void MarketTest::Open(MarketManager& market, MarketShopItem mode, MarketTab tab) {
  market.marketShopItem = mode;
  market.ShowMarket(true);
  market.SetTab(tab);
}

}  // namespace bloomlet::economy::testing
