/*
 * One row of a market list, used both for goods on sale and for goods the user owns. The setters
 * fill it in, and their order matters: ItemSN and category decide the buttons, the count or cost
 * writes the cost label, SetCurrency appends to that text, and SetItemDuration may replace it.
 * Taps lead out of the row: buying goes to the current market, using sends a garden request, and
 * tapping an owned row starts an action in the garden and closes the market. The couple garden and
 * the secret garden take different paths.
 */
#include "economy/market_item.h"

#include "base/dispatcher.h"
#include "base/log.h"
#include "economy/i_garden_page.h"
#include "economy/market_manager.h"
#include "economy/market_rules.h"
#include "engine/button.h"
#include "engine/format.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "garden_protocol/garden_actions.h"
#include "garden_protocol/garden_server_manager.h"
#include "garden_protocol/i_garden_requests.h"
#include "garden_protocol/i_sound_service.h"
#include "ui/audio_manager.h"
#include "ui/i_market_actions.h"
#include "ui/i_secret_action_start.h"

namespace bloomlet::economy {

namespace {

// Runs parallel to badges: the code at an index belongs to the badge node at the same index, and
// both SetItemLogo and badgeShown rely on it. Reordering one means reordering the other.
constexpr std::array<int, 5> kBadgeCodes{kBadgeNew, kBadgeHot, kBadgeR, kBadgeF, kBadgeD};

void Show(const engine::Ref<engine::Button>& button, bool show) {
  if (button) {
    button->node().SetActive(show);
  }
}

// Without a garden page the answer is false, so callers fall back to the couple garden's rules.
bool InSecretGarden(const engine::Scene& scene) {
  const auto* page = scene.Find<IGardenPage>();
  return page != nullptr && page->IsSecretGarden();
}

std::uint32_t CurrentBackground(const engine::Scene& scene) {
  const auto* garden = garden::GardenServerManager::Instance(scene);
  return garden != nullptr ? garden->gardenInfo.dwGardenBgId : 0;
}

void HideMarket(MarketManager* market) {
  if (market != nullptr) {
    market->ShowMarket(false);
  }
}

void PlaySound(engine::Scene& scene, garden::SoundEffect effect) {
  scene.Use<garden::ISoundService>([effect](garden::ISoundService& s) { s.PlaySound(effect); });
}

void Click(engine::Scene& scene) {
  if (auto* audio = ui::AudioManager::Instance(scene)) {
    audio->AudioClick();
  }
}

}  // namespace

// A button assigned beforehand is kept; otherwise the one on the row's own node is taken.
void MarketItem::Awake() {
  if (!btnAction) {
    btnAction = node().GetComponent<engine::Button>();
  }
}

void MarketItem::Start() {
  if (!txtName) {
    Log::Warning("Item Name Component is not setup!");
  }
  if (!txtCost) {
    Log::Warning("Item Cost Component is not setup!");
  }
  if (!imgItem) {
    Log::Warning("Item Image Component is not setup!");
  }
}

void MarketItem::SetItemName(const std::string& name) {
  itemName = name;
  if (txtName) {
    txtName->SetText(name);
  }
}

// ShowButtons reads ItemSN as well, so the number has to be set before the category for the
// buttons to come out right.
void MarketItem::SetCategory(Category value) {
  category = value;
  ShowButtons();
}

// The count is always stored, but it reaches the label only for an owned row. SetItemCost does the
// same for a shop row, so the two share txtCost without overwriting each other, provided the
// category is set first.
void MarketItem::SetItemCount(std::uint32_t count) {
  itemCount = count;
  if (category == Category::MyItem && txtCost) {
    txtCost->SetText(engine::FormatGrouped(std::int64_t{count}));
  }
}

void MarketItem::SetItemCost(std::uint32_t cost) {
  itemCost = cost;
  if (category == Category::Shop && txtCost) {
    txtCost->SetText(engine::FormatGrouped(std::int64_t{cost}));
  }
}

// At most the badges whose code equals the logo are lit; a logo that matches no code turns them
// all off.
void MarketItem::SetItemLogo(int logo) {
  itemLogo = logo;
  for (std::size_t i = 0; i < badges.size(); ++i) {
    if (badges[i]) {
      badges[i]->SetActive(kBadgeCodes[i] == logo);
    }
  }
}

// Appends to what the label already holds, so it must follow SetItemCount or SetItemCost and run
// once for each. A shop row costing 3500 in Cash goes from "3,500" to "3,500 CASH"; a second call
// would add the suffix again. An owned row gets " Left" whatever the currency.
void MarketItem::SetCurrency(Currency value) {
  currency = value;
  if (!txtCost) {
    return;
  }
  const char* suffix = category == Category::MyItem ? " Left"
                       : currency == Currency::Cash ? " CASH"
                                                    : " DENS";
  txtCost->SetText(txtCost->text() + suffix);
}

// An empty duration keeps the count or price. Otherwise the duration replaces the whole label,
// suffix included, so this comes after SetCurrency. An end date containing "2090" stands for an
// item that does not run out.
void MarketItem::SetItemDuration(const std::string& duration) {
  itemDuration = duration;
  if (duration.empty() || !txtCost) {
    return;
  }
  txtCost->SetText(duration.find("2090") != std::string::npos ? "Permanent" : duration);
}

// The cases mirror the branches of OnRowTap, so a row can be tapped only where a tap does
// something. A new tap action needs a case in both places. Shop rows are never enabled, since they
// are bought through btnPurchase.
void MarketItem::SetActionEnabled() {
  bool enabled = false;
  if (category == Category::MyItem) {
    switch (itemType) {
      case ItemType::Seed:
        enabled = true;
        break;
      case ItemType::Accessory:
        enabled = !InSecretGarden(scene());
        break;
      case ItemType::Item:
        enabled = ItemSN == kSecretExpansionSN;
        break;
      case ItemType::Management:
        enabled = IsBooster(ItemSN);
        break;
    }
  }
  if (btnAction) {
    btnAction->SetEnabled(enabled);
  }
}

void MarketItem::SetPicture(std::shared_ptr<const engine::Sprite> picture) {
  if (imgItem) {
    imgItem->SetEnabled(true);
    imgItem->SetSprite(std::move(picture));
  }
}

void MarketItem::ShowButtons() {
  const bool own = category == Category::MyItem;
  Show(btnPurchase, !own);
  const auto* couple = CoupleMarketManager::Instance(scene());
  // The unuse button needs an owned row with the background now in use, outside the secret garden
  // and on the couple market's Item tab. If one of these fails, an owned background gets the use
  // button instead, so the two are never both shown here.
  const bool unuse = own && ItemSN == CurrentBackground(scene()) && !InSecretGarden(scene()) &&
                     couple != nullptr && couple->marketTab == MarketTab::Item;
  Show(btnUnuse, unuse);
  Show(btnUse, own && IsBackground(ItemSN) && !unuse);
}

// Writes number and suffix together from the stored itemCount, so unlike SetItemCount it needs no
// SetCurrency afterwards and can be repeated.
void MarketItem::UpdateCountText() {
  if (txtCost) {
    txtCost->SetText(engine::FormatGrouped(std::int64_t{itemCount}) + " Left");
  }
}

// Swaps the use and unuse buttons by the current background alone, without the garden and tab
// conditions of ShowButtons. Rows that are not switchable backgrounds keep their buttons.
void MarketItem::UpdateUnusedButton() {
  if (!IsSwitchableBackground(ItemSN)) {
    return;
  }
  const bool current = category == Category::MyItem && ItemSN == CurrentBackground(scene());
  Show(btnUse, !current);
  Show(btnUnuse, current);
}

std::string MarketItem::costText() const {
  return txtCost ? txtCost->text() : std::string();
}

std::string MarketItem::nameText() const {
  return txtName ? txtName->text() : std::string();
}

int MarketItem::badgeShown() const {
  for (std::size_t i = 0; i < badges.size(); ++i) {
    if (badges[i] && badges[i]->activeSelf()) {
      return kBadgeCodes[i];
    }
  }
  return 0;
}

// ---- buttons

void MarketItem::LoadPurchaseItem() {
  engine::Scene& s = scene();
  const auto* garden = garden::GardenServerManager::Instance(s);
  std::string refusal;
  // The Den Mole Collector is refused to owners of either bee, and the Honey Bee to owners of the
  // Queen Bee. The Queen Bee is tested first, so she is the one named when both are owned. Without
  // garden data nothing is refused here.
  if (garden != nullptr && ItemSN == kDenMoleSN) {
    if (garden->gardenInfo.byQueenBee == 1) {
      refusal = "You cannot purchase the Den Mole Collector if you have purchased the Queen Bee.";
    } else if (garden->gardenInfo.byHoneyBee == 1) {
      refusal = "You cannot purchase the Den Mole Collector if you have purchased the Honey Bee.";
    }
  } else if (garden != nullptr && ItemSN == kHoneyBeeSN && garden->gardenInfo.byQueenBee == 1) {
    refusal = "You cannot purchase the Honey Bee if you have purchased the Queen Bee.";
  }
  if (!refusal.empty()) {
    // The text is captured by value because the dispatcher may run the call after this method has
    // returned.
    dispatcher().Invoke([&s, refusal] { ShowMarketMessage(s, refusal); });
    return;
  }
  // The market takes over with everything it needs to offer the purchase; the row itself sends no
  // request.
  if (MarketManager* market = CurrentMarket(s)) {
    market->LoadPurchaseItem(ItemSN, itemCost, itemName, ItemFileName, itemLogo,
                             imgItem ? imgItem->sprite() : nullptr, ItemSalesType, itemType);
  }
}

void MarketItem::UseGardenItem() {
  engine::Scene& s = scene();
  // A background is changed by request alone, and the market stays open. Only management goods go
  // on to the booster path below.
  if (itemType == ItemType::Item) {
    s.Use<garden::IGardenRequests>(
        [this](garden::IGardenRequests& r) { r.SendChangeGardenBackground(ItemSN); });
    return;
  }
  if (itemType != ItemType::Management) {
    return;
  }
  auto* actions = s.Find<ui::IMarketActions>();
  // With no market actions in the scene the use is allowed; otherwise CanAction decides. The
  // market closes after a refusal too.
  const bool allowed = actions == nullptr || actions->CanAction();
  if (allowed) {
    const auto* page = s.Find<IGardenPage>();
    const auto onPage = static_cast<std::uint8_t>(page != nullptr ? page->iGardenPage() : 0);
    // The page is read before the request is built, so the booster goes to the couple garden page
    // now on screen, or to page 0 without a garden page. The item number is narrowed to 16 bits
    // and must fit.
    s.Use<garden::IGardenRequests>([this, onPage](garden::IGardenRequests& r) {
      r.SendUseSpecialItem(static_cast<std::uint16_t>(ItemSN), onPage);
    });
  } else {
    ShowMarketMessage(s, "You need to unlock Garden Page 2 before using boosters.");
  }
  HideMarket(CoupleMarketManager::Instance(s));
}

// Sends background 0, where UseGardenItem sends the row's own number.
void MarketItem::UnuseGardenItem() {
  scene().Use<garden::IGardenRequests>(
      [](garden::IGardenRequests& r) { r.SendChangeGardenBackground(0); });
}

void MarketItem::OnRowTap() {
  engine::Scene& s = scene();
  MarketManager* market = CurrentMarket(s);
  // Taps count only while the market lists items; in its other mode, or without a market, they are
  // ignored.
  if (market == nullptr || market->marketShopItem != MarketShopItem::Item) {
    return;
  }
  const bool secret = InSecretGarden(s);
  auto* actions = s.Find<ui::IMarketActions>();
  using State = ui::IMarketActions::State;
  // Starting the action is skipped when the scene has no IMarketActions. The sound, the closing of
  // the market and the request in the branches below do not depend on it.
  const auto start = [actions](State state, const char* text, const auto& animation) {
    if (actions != nullptr) {
      actions->StartMarketAction(state, text, animation);
    }
  };
  // Secret garden sowing is tested first and handed over whole to ISecretActionStart, so no
  // ACTION_SOW is sent from here. The plain seed branch after it can then assume the couple
  // garden.
  if (itemType == ItemType::Seed && secret) {
    s.Use<ui::ISecretActionStart>(
        [this](ui::ISecretActionStart& a) { a.StartSecretSow(ItemSN, animSow); });
    HideMarket(SecretMarketManager::Instance(s));
  } else if (itemType == ItemType::Seed) {
    // The seed is stored before the Sow state starts, so the state finds the right one. The
    // accessory and booster branches keep the same order: id, state, sound, close, then the user
    // action for the server.
    if (actions != nullptr) {
      actions->SetPlantSeedId(ItemSN);
    }
    start(State::Sow, "Sow", animSow);
    PlaySound(s, garden::SoundEffect::Plant);
    HideMarket(CoupleMarketManager::Instance(s));
    s.Use<garden::IGardenRequests>([](garden::IGardenRequests& r) {
      r.SendUserAction(true, garden::USERACTION_ACTION, garden::ACTION_SOW);
    });
  } else if (itemType == ItemType::Accessory && !secret) {
    if (actions != nullptr) {
      actions->SetAccessoryId(ItemSN);
    }
    start(State::Settings, "Settings", animSettings);
    PlaySound(s, garden::SoundEffect::Plant);
    HideMarket(CoupleMarketManager::Instance(s));
    s.Use<garden::IGardenRequests>([](garden::IGardenRequests& r) {
      r.SendUserAction(true, garden::USERACTION_ACTION, garden::ACTION_ITEM);
    });
  } else if (itemType == ItemType::Management && IsBooster(ItemSN)) {
    if (actions != nullptr) {
      actions->SetBoosterId(ItemSN);
    }
    start(State::Nutrients, "Nutrients", animNutrients);
    Click(s);
    HideMarket(CoupleMarketManager::Instance(s));
    s.Use<garden::IGardenRequests>([](garden::IGardenRequests& r) {
      r.SendUserAction(true, garden::USERACTION_ACTION, garden::ACTION_NUTRIENTS);
    });
  } else if (itemType == ItemType::Item && ItemSN == kSecretExpansionSN) {
    // Expansion needs only the animation, as there is a single such item. Like secret sowing, it
    // closes the secret market rather than the couple market and sends no user action from here.
    s.Use<ui::ISecretActionStart>(
        [this](ui::ISecretActionStart& a) { a.StartSecretExpansion(animExpansion); });
    Click(s);
    HideMarket(SecretMarketManager::Instance(s));
  }
}

}  // namespace bloomlet::economy
