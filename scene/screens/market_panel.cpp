/*
 * Builds two market windows, Couple and Secret, from one function template; they differ only in
 * the manager's type and in the prefix of their node names. Each build puts the manager on its own
 * node, then makes a hidden panel and hands the manager pointers to the widgets it drives. Clicks
 * go the other way, through lambdas that hold the manager, tab or row by reference. Rows are only
 * described here, as a prefab that the manager receives with a hidden node for spares. A purchase
 * panel is tied to each manager last, and the windows of both markets go back to the caller.
 */
#include "scene/screens/market_panel.h"

#include <memory>
#include <string>

#include "economy/market_item.h"
#include "economy/market_manager.h"
#include "economy/market_tab_button.h"
#include "economy/purchase.h"
#include "engine/box_hit_area.h"
#include "engine/button.h"
#include "engine/grid_layout.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/prefab.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/scroll_view.h"
#include "engine/text.h"
#include "scene/screens/canvas_style.h"
#include "scene/screens/market_badges.h"
#include "scene/screens/purchase_panel.h"
#include "shell/garden_manager.h"

namespace bloomlet::scene {
namespace {

using engine::Vec2;

// Serves as the row's hit area, its picture and the content grid's cell, so the three stay in
// step. Four rows with gaps of 10 take 4 * 212 + 3 * 10 = 878, which fits the scroll width of 900;
// a wider row needs a wider scroll or fewer columns.
constexpr Vec2 kRowSize{212, 74};
constexpr Vec2 kScrollSize{900, 400};
constexpr ButtonStyle kRowButton = Fitted({74, 24}, Look::Primary, 13);

// `name` goes into node names and `words` onto the button, so the words can change without
// breaking a lookup by node name.
struct Tab {
  economy::MarketTab tab;
  const char* name;
  const char* words;
};
constexpr Tab kTabs[] = {{economy::MarketTab::Seed, "Seeds", "Seeds"},
                         {economy::MarketTab::Accessory, "Accessories", "Accessories"},
                         {economy::MarketTab::Management, "Goods", "Care goods"},
                         {economy::MarketTab::Item, "Items", "Items"}};

// The button lies inside the row's own hit area, so its area is raised to order 1 to take the
// press instead of the row tap. The hit area is used without a null check: AddButton has to have
// put one on the node.
engine::Button& AddRowButton(engine::Node& row, const std::string& name, const char* words) {
  engine::Button& button = AddButton(row, name, {62, -22}, kRowButton, words);
  button.node().GetComponent<engine::BoxHitArea>()->SetOrder(1);
  return button;
}

// One row; each copy gets its own number in its node names.
engine::Prefab RowTemplate(const std::string& market) {
  // The count is shared, so copies of the prefab's function go on with one numbering instead of
  // each starting again. It is raised before use, so the first row is number 1. Each market has a
  // count of its own; the market's prefix keeps the names apart.
  auto made = std::make_shared<int>(0);
  return engine::Prefab(market + "Row", [market, made](engine::Node& row) {
    const std::string n = std::to_string(++*made);
    engine::Scene& scene = row.scene();
    row.SetName(market + "Row" + n);
    row.AddComponent<engine::BoxHitArea>(kRowSize);
    row.AddComponent<engine::Image>(scene.resources().LoadSprite("Sprites/UI/panel"))
        .SetSize(kRowSize);
    auto& button = row.AddComponent<engine::Button>();
    auto& item = row.AddComponent<economy::MarketItem>();
    // The handler refers to a component on the same node as the button, so the two live and die
    // with the row.
    button.onClick.Add([&item] { item.OnRowTap(); });
    item.btnAction = &button;
    item.imgItem = &AddNode(row, market + "RowImage" + n, {-72, 0}).AddComponent<engine::Image>();
    item.imgItem->SetSize({56, 56});
    // Slot i of the item takes entry i of kBadges, so both must keep the same order and the item
    // may not have more slots than the table has entries. The underscore keeps names unique:
    // without it, code 1 in row 23 and code 12 in row 3 would both end in "123".
    for (std::size_t i = 0; i < item.badges.size(); ++i) {
      engine::Node& badge = AddNode(
          row, market + "RowBadge" + std::to_string(kBadges[i].code) + "_" + n, {-72, 26}, false);
      badge.AddComponent<engine::Image>(scene.resources().LoadSprite(kBadges[i].picture))
          .SetSize({40, 20});
      item.badges[i] = &badge;
    }
    item.txtName =
        &AddText(row, market + "RowName" + n, {-36, 20}, {14, kInk, engine::Text::Alignment::Left});
    item.txtCost = &AddText(row, market + "RowCost" + n, {-36, 0},
                            {14, kSoftInk, engine::Text::Alignment::Left});
    // Buy, Use and Unuse stand on the same spot and all start active, so whatever drives the row
    // has to leave no more than one of them showing.
    item.btnPurchase = &AddRowButton(row, "Btn" + market + "RowBuy" + n, "Buy");
    item.btnPurchase->onClick.Add([&item] { item.LoadPurchaseItem(); });
    item.btnUse = &AddRowButton(row, "Btn" + market + "RowUse" + n, "Use");
    item.btnUse->onClick.Add([&item] { item.UseGardenItem(); });
    item.btnUnuse = &AddRowButton(row, "Btn" + market + "RowUnuse" + n, "Unuse");
    item.btnUnuse->onClick.Add([&item] { item.UnuseGardenItem(); });
  });
}

void BuildTabs(engine::Node& screen, const std::string& market) {
  // Steps of 220 put the four tabs at -330, -110, 110 and 330, even about the centre. A fifth tab
  // needs a new start as well as a new entry.
  float x = -330;
  for (const Tab& tab : kTabs) {
    engine::Button& button = AddButton(screen, "Btn" + market + "Tab" + tab.name, {x, 222},
                                       Fitted({200, 42}, Look::Blue, 18), tab.words);
    auto& tabButton = button.node().AddComponent<economy::MarketTabButton>();
    tabButton.marketTab = tab.tab;
    tabButton.tabButton = &button;
    tabButton.tabImage = button.node().GetComponent<engine::Image>();
    engine::Node& on = AddNode(button.node(), market + "Tab" + tab.name + "On", {0, -24}, false);
    on.AddComponent<engine::Image>(screen.scene().resources().LoadSprite("Sprites/UI/button_rose"))
        .SetSize({180, 8});
    tabButton.tabEnable = &on;
    // Has no picture: it only gives the tab a node to switch for the unselected state, opposite
    // the bar under the selected one.
    tabButton.tabDisable = &AddNode(button.node(), market + "Tab" + tab.name + "Off");
    button.onClick.Add([&tabButton] { tabButton.OnTap(); });
    x += 220;
  }
}

void BuildNotice(engine::Node& screen, const std::string& market, economy::MarketManager& manager) {
  engine::Node& notice = AddNode(screen, market + "MarketNotice", {0, 0}, false);
  engine::Node& body = AddNode(notice, market + "NoticeBody");
  // Goes in before the OK button and its label, so that the message is the first text under the
  // notice.
  AddText(body, market + "NoticeText", {0, 30}, {20, kInk, engine::Text::Alignment::Center, 460});
  AddBackdrop(body, market + "NoticePanel", {0, 0}, {520, 190}, "Sprites/UI/panel");
  // Within the body, which stays the notice's first child: the manager writes
  // the first text it holds.
  AddShade(body);
  AddButton(body, "Btn" + market + "NoticeOk", {0, -50}, Fitted({150, 44}, Look::Primary), "OK")
      .onClick.Add([&notice] { notice.SetActive(false); });
  manager.marketNotice = &notice;
}

// Captions align right and amounts align left from 10 units further on, so the gap stays the same
// however long an amount grows. The zeros stand until the manager writes the real amounts.
void BuildPurse(engine::Node& screen, const std::string& market, economy::MarketManager& manager) {
  constexpr float kY = -262;
  constexpr TextStyle kCaption{16, kSoftInk, engine::Text::Alignment::Right};
  constexpr TextStyle kAmount{20, kInk, engine::Text::Alignment::Left};
  AddText(screen, market + "DensCaption", {-370, kY}, kCaption, "Dens");
  manager.txtDens = &AddText(screen, "Txt" + market + "Dens", {-360, kY}, kAmount, "0");
  AddText(screen, market + "CashCaption", {-150, kY}, kCaption, "Cash");
  manager.txtCash = &AddText(screen, "Txt" + market + "Cash", {-140, kY}, kAmount, "0");
  engine::Button& check = AddButton(screen, "Btn" + market + "BankCheck", {110, kY},
                                    Fitted({200, 40}, Look::Secondary, 15), "Pay from bank");
  check.onClick.Add([&manager] { manager.UseBankBookDens(); });
  engine::Scene& scene = screen.scene();
  manager.imgBankCheck = &check.node();
  // The empty box and the tick share one spot. The tick starts hidden, so the choice to pay from
  // the bank starts off.
  manager.checkOff = &AddNode(check.node(), market + "CheckOff", {-84, 0});
  manager.checkOff
      ->AddComponent<engine::Image>(scene.resources().LoadSprite("Sprites/UI/check_box"))
      .SetSize({24, 24});
  manager.checkOn = &AddNode(check.node(), market + "CheckOn", {-84, 0}, false);
  manager.checkOn->AddComponent<engine::Image>(scene.resources().LoadSprite("Sprites/UI/check"))
      .SetSize({24, 24});
  AddText(screen, market + "BankCaption", {300, kY}, kCaption, "Bank");
  manager.txtBankBookDens = &AddText(screen, "Txt" + market + "BankDens", {310, kY}, kAmount, "0");
}

// `Manager` has to derive from MarketManager, since the helpers fill its fields through that base.
// The concrete type is returned.
template <typename Manager>
Manager& BuildMarket(engine::Node& canvas, const std::string& market) {
  engine::Scene& scene = canvas.scene();
  // Held until the function returns, so that Awake finds the pointers set below already filled.
  // The caller sets confirmPurchase only afterwards, so Awake can't count on that one.
  const auto batch = scene.DeferAwake();
  // The manager stays awake while its panel is hidden.
  auto& manager = AddNode(canvas, market + "MarketManager").AddComponent<Manager>();
  engine::Node& screen = AddNode(canvas, market + "Market", kCanvasCentre, false);
  AddBackdrop(screen, market + "MarketPanel", {0, 0}, {960, 640}, "Sprites/UI/panel");
  AddShade(screen);
  manager.marketPanel = &screen;
  BuildTabs(screen, market);
  // Both titles share one place and start active; the mode decides which of them is to show.
  manager.myShop = &AddText(screen, market + "MyShop", {-360, 280}, {28, kInk}, "Shop").node();
  manager.myItem = &AddText(screen, market + "MyItem", {-360, 280}, {28, kInk}, "My Items").node();
  AddButton(screen, "Btn" + market + "MarketMode", {-120, 280}, Fitted({200, 42}, Look::Secondary),
            "Shop / My items")
      .onClick.Add([&manager] { manager.ToggleShopItem(); });
  AddButton(screen, "Btn" + market + "MarketClose", {380, 280}, Fitted({140, 42}, Look::Blue),
            "Close")
      .onClick.Add([&manager] { manager.ShowMarket(false); });
  engine::Node& scroll = AddNode(screen, market + "ShopScroll", {0, -10});
  scroll.AddComponent<engine::BoxHitArea>(kScrollSize);
  manager.shopScroll = &scroll.AddComponent<engine::ScrollView>();
  engine::Node& content = AddNode(scroll, market + "ShopContent");
  content.AddComponent<engine::GridLayout>(kRowSize, Vec2{10, 8}, 4);
  manager.shopScroll->content = &content;
  manager.poolParent = &AddNode(screen, market + "Pool", {}, false);
  manager.rowTemplate = RowTemplate(market);
  BuildPurse(screen, market, manager);
  BuildNotice(screen, market, manager);
  return manager;
}

}  // namespace

std::vector<engine::Ref<engine::Node>> BuildMarketPanels(engine::Node& canvas,
                                                         shell::GardenManager& garden) {
  // The buttons stand on the garden screen, under the counters.
  constexpr ButtonStyle kOpen = Fitted({160, 44}, Look::Primary);
  // Without a garden HUD on the canvas the two buttons go on the canvas itself, at the same
  // coordinates, so the markets can still be opened.
  engine::Node* hud = canvas.Find("GardenScreen/GardenHud");
  engine::Node& buttons = hud != nullptr ? *hud : canvas;
  AddButton(buttons, "BtnShop", {1160, 200}, kOpen, "Shop").onClick.Add([&garden] {
    garden.ShowShop();
  });
  AddButton(buttons, "BtnMyItems", {1160, 140}, kOpen, "My items").onClick.Add([&garden] {
    garden.ShowMyItems();
  });
  std::vector<engine::Ref<engine::Node>> windows;
  for (const char* market : {"Couple", "Secret"}) {
    // The comparison goes through std::string because == on two char pointers would compare
    // addresses. The casts give both branches one type, which the conditional operator needs for
    // two different manager classes.
    economy::MarketManager& manager =
        std::string(market) == "Couple"
            ? static_cast<economy::MarketManager&>(
                  BuildMarket<economy::CoupleMarketManager>(canvas, market))
            : static_cast<economy::MarketManager&>(
                  BuildMarket<economy::SecretMarketManager>(canvas, market));
    economy::Purchase& purchase = BuildPurchasePanel(canvas, market);
    manager.confirmPurchase = &purchase;
    windows.emplace_back(manager.marketPanel);
    // The Purchase component sits one level below its window, so its parent is listed.
    windows.emplace_back(purchase.node().parent());
  }
  return windows;
}

}  // namespace bloomlet::scene
